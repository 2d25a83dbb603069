// The operations of AdminRepository on the platform's pricing settings, a store's delivery
// pricing override and a store's delivery zones.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// Extends the store's zone collection by one zone. The slash after "delivery-zones" belongs here
// because a segment follows; listing and adding use the path without it.
QString storeZonePath(const QString& storeId, const QString& zoneId) {
  return adminStorePath(storeId, "/delivery-zones/") + seller_portal::idSegment(zoneId);
}

// Unwraps the reply of adding and updating, which carries the zone under "zone": from {"zone":
// {"fee": 2}} only the inner {"fee": 2} reaches fromJson.
SellerDeliveryZone zoneOfReply(const HttpResponse& response) {
  return SellerDeliveryZone::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(response.data), "zone")));
}

}  // namespace

QCoro::Task<AdminPricingSettings> AdminRepository::fetchPricingSettings() {
  const QString path = QStringLiteral("/admin/pricing-settings");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminPricingSettings::fromJson(response.data);
}

// Sends the whole settings object and returns what the service answers, not the value passed in.
// Callers should show the returned settings, since those are what the service reported back.
QCoro::Task<AdminPricingSettings> AdminRepository::updatePricingSettings(AdminPricingSettings settings) {
  const QString path = QStringLiteral("/admin/pricing-settings");
  Json body = settings.toJson();
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminPricingSettings::fromJson(response.data);
}

QCoro::Task<AdminStoreDeliveryPricing> AdminRepository::updateStoreDeliveryPricing(
    std::int64_t sellerId, bool freeDeliveryToday, std::optional<double> freeDeliveryMinOrderAmount,
    std::optional<double> deliveryDiscountPercent) {
  // The seller's id is numeric here, so it is formatted directly instead of going through
  // adminStorePath, which the zone operations use with a text id.
  const QString path = QStringLiteral("/admin/stores/") + QString::number(sellerId) + QStringLiteral("/delivery-pricing");
  Json body = Json::object();
  body["free_delivery_today"] = freeDeliveryToday;
  // Both optional figures are written under their keys even when they have no value, so a call
  // covers all three settings. A caller changing one must pass the other two along.
  body["free_delivery_min_order_amount"] = valueOrNull(freeDeliveryMinOrderAmount);
  body["delivery_discount_percent"] = valueOrNull(deliveryDiscountPercent);
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  // The pricing sits under "store_delivery_pricing" in the reply, so it is taken out before
  // parsing, much as zoneOfReply does for a zone.
  co_return AdminStoreDeliveryPricing::fromJson(
      admin_json::asMap(admin_json::at(admin_json::asMap(response.data), "store_delivery_pricing")));
}

QCoro::Task<SellerDeliverySettingsPayload> AdminRepository::fetchStoreDeliveryZones(QString storeId) {
  const QString path = adminStorePath(storeId, "/delivery-zones");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  // Here the reply's top level is the payload itself, with no wrapping key to remove.
  co_return SellerDeliverySettingsPayload::fromJson(admin_json::asMap(response.data));
}

QCoro::Task<SellerDeliveryZone> AdminRepository::addStoreDeliveryZone(QString storeId, QString name, double fee, double min,
                                                                      std::optional<QString> eta) {
  const QString path = adminStorePath(storeId, "/delivery-zones");
  Json body = Json::object();
  body["name"] = seller_portal::utf8(name.trimmed());
  body["fee"] = fee;
  // The type is fixed, and "active" below starts as true; the caller has no parameter for either.
  body["type"] = "area";
  body["min"] = min;
  // The test is whether an eta was given, not whether it has text, so a blank one goes out as an
  // empty string.
  if (eta) body["eta"] = seller_portal::utf8(eta->trimmed());
  body["active"] = true;
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return zoneOfReply(response);
}

QCoro::Task<SellerDeliveryZone> AdminRepository::updateStoreDeliveryZone(QString storeId, QString zoneId,
                                                                         AdminDeliveryZoneChanges changes) {
  const QString path = storeZonePath(storeId, zoneId);
  // A partial update: only the fields that hold a value are sent. Changing the fee to 2.5 sends
  // {"fee": 2.5}, and a change set with nothing in it sends an empty object.
  Json body = Json::object();
  if (changes.name) body["name"] = seller_portal::utf8(changes.name->trimmed());
  if (changes.fee) body["fee"] = *changes.fee;
  if (changes.min) body["min"] = *changes.min;
  if (changes.eta) body["eta"] = seller_portal::utf8(changes.eta->trimmed());
  // Tests the presence of the flag and not its value, so switching a zone off still sends false.
  if (changes.active) body["active"] = *changes.active;
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return zoneOfReply(response);
}

QCoro::Task<void> AdminRepository::deleteStoreDeliveryZone(QString storeId, QString zoneId) {
  const QString path = storeZonePath(storeId, zoneId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

}  // namespace kivo
