#include "features/dashboard/domain/admin/admin_record_json_read.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo::admin_json {

QStringList textFormsKeepingNull(const Json& value) {
  QStringList texts;
  if (!value.is_array()) return texts;
  for (const Json& element : value) texts.append(element.is_null() ? QStringLiteral("null") : textForm(element));
  return texts;
}

bool flagDefaultOn(const Json& object, std::string_view key) { return seller_json::flagUnlessFalse(at(object, key)); }

std::optional<bool> optionalBoolean(const Json& object, std::string_view key) {
  const Json& value = at(object, key);
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

double strictNumberOr(const Json& object, std::string_view key, double fallback) {
  return json::readStrictNumber(object, key).value_or(fallback);
}

std::optional<std::int64_t> presentInt(const Json& object, std::string_view key) {
  if (const Json* value = json::find(object, key)) return asInt(*value);
  return std::nullopt;
}

std::optional<double> presentReal(const Json& object, std::string_view key) {
  if (const Json* value = json::find(object, key)) return asDouble(*value);
  return std::nullopt;
}

std::int64_t wholeInteger(const Json& value) {
  if (value.is_number_integer()) return asInt(value);
  return seller_json::parseIntegerText(textForm(value)).value_or(0);
}

const Json& strictObjectOrEmpty(const Json& object, std::string_view key) {
  static const Json empty = Json::object();
  const Json* value = json::readStrictObject(object, key);
  return value ? *value : empty;
}

}  // namespace kivo::admin_json
