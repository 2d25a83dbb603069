/*
 * Turns orders and stored JSON into remembered customers and back. A record taken from an order
 * gets its identity from normalizedLocalPosPhone, while one read from JSON keeps the stored
 * "normalizedPhone" as it stands, without deriving it again from "phone". Both paths read the time
 * through one fallback, so an unreadable time never stops a record.
 */
#include "features/dashboard/domain/seller/pos/local_pos_customer_record.h"

#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"

namespace kivo {

namespace {

QDateTime customerOrderTime(const QString& text) {
  return pos_json::parseIso(text).value_or(QDateTime::fromMSecsSinceEpoch(0));
}

}  // namespace

// "+20 (10) 12-34" gives "+20101234". A "+" stays wherever it stands and no country code is added,
// so "010" and "+2010" remain two identities.
QString normalizedLocalPosPhone(const QString& phone) {
  QString digits;
  for (const QChar c : phone) {
    if ((c >= u'0' && c <= u'9') || c == u'+') digits.append(c);
  }
  return digits;
}

LocalPosCustomerRecord LocalPosCustomerRecord::fromJson(const Json& json) {
  using namespace pos_json;
  return LocalPosCustomerRecord{
      .phone = text(json, "phone"),
      .normalizedPhone = text(json, "normalizedPhone"),
      .name = text(json, "name"),
      .address = text(json, "address"),
      .lastOrderAt = customerOrderTime(text(json, "lastOrderAt")),
  };
}

std::optional<LocalPosCustomerRecord> LocalPosCustomerRecord::fromOrder(const LocalPosOrder& order) {
  const QString phone = order.customerPhone.trimmed();
  const QString normalized = normalizedLocalPosPhone(phone);
  // Tested after normalising, since a phone such as "n/a" is not empty yet leaves no identity to
  // file the customer under.
  if (normalized.isEmpty()) return std::nullopt;
  return LocalPosCustomerRecord{
      .phone = phone,
      .normalizedPhone = normalized,
      .name = order.customerName.trimmed(),
      .address = order.deliveryAddress.trimmed(),
      .lastOrderAt = customerOrderTime(order.createdAtIso),
  };
}

Json LocalPosCustomerRecord::toJson() const {
  Json json = Json::object();
  json["phone"] = phone.toStdString();
  json["normalizedPhone"] = normalizedPhone.toStdString();
  json["name"] = name.toStdString();
  json["address"] = address.toStdString();
  json["lastOrderAt"] = pos_json::isoText(lastOrderAt).toStdString();
  return json;
}

}  // namespace kivo
