/*
 * Reads a saved address from JSON and composes the single line of text that stands for it.
 */
#include "features/customer/domain/customer_address.h"

#include "features/customer/domain/customer_reading.h"

#include <QStringList>

namespace kivo {

namespace {

// The address models' optional decimal: a number, or a non-blank numeric text; else none.
std::optional<double> coordinate(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  // A coordinate sent as text, such as "30.05", is parsed too, so both forms give the same number.
  return json::parseDecimalNumber(json::toText(*value));
}

}  // namespace

QString CustomerAddress::displayLabel() const {
  if (const QString trimmed = label.value_or(QString()).trimmed(); !trimmed.isEmpty()) return trimmed;
  QStringList parts;
  // Line "5 Nile St", a blank region and city "Giza" give "5 Nile St, Giza"; with all three blank,
  // id 7 gives "Address #7".
  for (const QString& part : {line1, region, city}) {
    if (const QString trimmed = part.trimmed(); !trimmed.isEmpty()) parts.append(trimmed);
  }
  if (!parts.isEmpty()) return parts.join(QStringLiteral(", "));
  return QStringLiteral("Address #%1").arg(id);
}

CustomerAddress CustomerAddress::fromJson(const Json& json) {
  using namespace customer;
  CustomerAddress address;
  if (const Json* id = json::find(json, "id")) {
    // Anything but an integer goes through its text form, so "12" gives 12; text that does not
    // parse leaves 0.
    address.id = id->is_number_integer() ? json::toIntLenient(*id) : json::parseDecimalInteger(json::toText(*id)).value_or(0);
  }
  address.label = json::readOptionalTrimmedText(json, "label");
  address.line1 = text(json, {"line1"});
  address.city = text(json, {"city"});
  address.region = text(json, {"region"});
  address.latitude = coordinate(json, "latitude");
  address.longitude = coordinate(json, "longitude");
  return address;
}

}  // namespace kivo
