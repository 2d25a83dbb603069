// The delivery desk operations of SellerPortalRepository: delivery requests, the store's own
// drivers, delivery zones, the operations board and cash remittances.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/seller/seller_portal_order_reply.h"

#include <stdexcept>

namespace kivo {

using namespace seller_portal;

namespace {

// Puts each delivery desk operation on the wire as one HTTP call through m_http and turns the JSON
// reply into domain types. The path helpers and reply readers of the anonymous namespace keep the
// operations consistent: order replies go through orderOf, zone replies through zoneOf and driver
// lists through listOf. Nothing is cached between calls, so a caller that shows drivers or zones
// must use the returned value or fetch again after a change.
QString requestPath(const QString& id, const char* action) {
  return QStringLiteral("/seller/delivery-requests/") + idSegment(id) + QLatin1Char('/') + QLatin1String(action);
}

// Shared by the two patch calls and the delete, so that all three address a zone in the same way.
QString zonePath(const QString& id) { return QStringLiteral("/seller/delivery-settings/zones/") + idSegment(id); }

// Reads the zone under the reply's "zone" key. The outer asMap turns a missing or non-object value
// into an empty object, so such a reply is parsed from that and not rejected here.
SellerDeliveryZone zoneOf(const Json& data) {
  return SellerDeliveryZone::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "zone")));
}

// An open count: an integer as it is, a real rounded, anything else only as integer text.
std::int64_t openCountOf(const Json& count) {
  if (count.is_number()) return seller_json::asInt(count);
  if (count.is_null()) return 0;
  // Text such as "12" counts as 12, while text that is no integer, such as "many", falls back to 0
  // and raises no error.
  return seller_json::parseIntegerText(json::toText(count)).value_or(0);
}

}  // namespace

// The scope and the four optional date and time bounds are handed to addTrimmed as they came, so
// no check for absent values is made here and the order of the bounds is not compared.
QCoro::Task<PagedResponse<std::vector<SellerOrder>>> SellerPortalRepository::fetchDeliveryRequests(
    int page, int perPage, QString scope, std::optional<QString> fromDate, std::optional<QString> toDate,
    std::optional<QString> fromTime, std::optional<QString> toTime, bool all) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  addTrimmed(options.query, QStringLiteral("scope"), scope);
  addTrimmed(options.query, QStringLiteral("from_date"), fromDate);
  addTrimmed(options.query, QStringLiteral("to_date"), toDate);
  addTrimmed(options.query, QStringLiteral("from_time"), fromTime);
  addTrimmed(options.query, QStringLiteral("to_time"), toTime);
  // The flag is sent as 1 or not at all; false never appears in the query. The page and per_page
  // values go along in both cases.
  if (all) options.query.add(QStringLiteral("all"), 1);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/delivery-requests"), std::move(options));
  co_return pageOf<SellerOrder>(response.data, "orders");
}

QCoro::Task<std::int64_t> SellerPortalRepository::fetchDeliveryRequestsOpenCount() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/delivery-requests/open-count"));
  co_return openCountOf(seller_json::at(seller_json::asMap(response.data), "count"));
}

// The idempotency key comes from the caller and none is made here, so a repeated attempt counts as
// the same request only when the caller passes the same key again.
QCoro::Task<SellerOrder> SellerPortalRepository::createDeliveryRequest(std::optional<QString> deliveryZoneId,
                                                                       QString destinationArea, QString idempotencyKey,
                                                                       QString storeOrderNumber, double deliveryFee,
                                                                       double orderAmount) {
  Json body = Json::object();
  body["order_amount"] = orderAmount;
  // A zone id made only of spaces is treated like an absent one: the key is left out of the body,
  // so the request names no zone.
  if (deliveryZoneId && !deliveryZoneId->trimmed().isEmpty()) {
    body["delivery_zone_id"] = seller_json::bodyId(*deliveryZoneId);
  }
  putTrimmed(body, "destination_area", destinationArea);
  body["delivery_fee"] = deliveryFee;
  putTrimmed(body, "store_order_number", storeOrderNumber);
  putTrimmed(body, "idempotency_key", idempotencyKey);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/delivery-requests"), std::move(body));
  co_return orderOf(response.data);
}

// Everything the service needs is in the path, so the body is an empty object. The returned order
// is read from the reply and not derived from a local copy.
QCoro::Task<SellerOrder> SellerPortalRepository::cancelDeliveryRequest(QString requestId) {
  const HttpResponse response = co_await m_http->post(requestPath(requestId, "cancel"), Json::object());
  co_return orderOf(response.data);
}

// Sends the wanted state and does not flip the current one: passing true twice asks for the same
// result both times.
QCoro::Task<SellerOrder> SellerPortalRepository::toggleDriverPaidStore(bool paid, QString requestId) {
  Json body = Json::object();
  body["driver_paid_store"] = paid;
  const HttpResponse response = co_await m_http->post(requestPath(requestId, "driver-paid"), std::move(body));
  co_return orderOf(response.data);
}

QCoro::Task<std::vector<SellerInternalDriver>> SellerPortalRepository::fetchDeliveryDrivers() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/delivery-drivers"));
  co_return listOf<SellerInternalDriver>(response.data, "drivers");
}

// The reply is read as a whole driver list under the same "drivers" key as in
// fetchDeliveryDrivers, so a caller can replace its list with the result. Both texts are sent
// untrimmed.
QCoro::Task<std::vector<SellerInternalDriver>> SellerPortalRepository::addDeliveryDriver(QString fullName, QString phone) {
  Json body = Json::object();
  body["full_name"] = utf8(fullName);
  body["phone"] = utf8(phone);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/delivery-drivers"), std::move(body));
  co_return listOf<SellerInternalDriver>(response.data, "drivers");
}

QCoro::Task<void> SellerPortalRepository::removeDeliveryDriver(QString driverId) {
  co_await m_http->del(QStringLiteral("/seller/delivery-drivers/") + idSegment(driverId));
}

QCoro::Task<SellerDeliverySettingsPayload> SellerPortalRepository::fetchDeliverySettings() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/delivery-settings"));
  co_return SellerDeliverySettingsPayload::fromJson(seller_json::asMap(response.data));
}

// The type decides which coverage field the body carries: "area" sends the areas, "radius" sends
// the distance, and other values send neither. The comparison is case-sensitive, so "Area" would
// match neither branch.
QCoro::Task<SellerDeliveryZone> SellerPortalRepository::addDeliveryZone(std::optional<QString> city, QString eta,
                                                                        QString name, QString type, double fee,
                                                                        double minimumOrder, QStringList areas,
                                                                        std::optional<double> radiusKm) {
  Json body = Json::object();
  body["type"] = utf8(type);
  body["name"] = utf8(name);
  // An absent city is sent as an explicit null, unlike in updateDeliveryZone, where an absent city
  // leaves the key out.
  body["city"] = city ? Json(utf8(*city)) : Json();
  if (type == QLatin1String("area")) body["areas"] = textArray(areas);
  // A radius zone keeps the radiusKm key even without a value and then sends null, whereas other
  // types omit the key altogether.
  if (type == QLatin1String("radius")) body["radiusKm"] = radiusKm ? Json(*radiusKm) : Json();
  body["fee"] = fee;
  body["min"] = minimumOrder;
  body["eta"] = utf8(eta);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/delivery-settings/zones"), std::move(body));
  co_return zoneOf(response.data);
}

// Name, fee and eta are part of every update, so the caller must pass their current values even
// when only something else changes. The fields in changes are sent only when they are set.
QCoro::Task<SellerDeliveryZone> SellerPortalRepository::updateDeliveryZone(QString zoneId, QString name, double fee,
                                                                           QString eta, SellerDeliveryZoneChanges changes) {
  Json body = Json::object();
  if (changes.type) body["type"] = utf8(*changes.type);
  body["name"] = utf8(name);
  if (changes.city) body["city"] = utf8(*changes.city);
  // A set but empty list is still sent as an empty array, which differs from an unset one that
  // leaves the key out. Neither areas nor radiusKm is tied to the type here, as it is in
  // addDeliveryZone.
  if (changes.areas) body["areas"] = textArray(*changes.areas);
  if (changes.radiusKm) body["radiusKm"] = *changes.radiusKm;
  body["fee"] = fee;
  if (changes.min) body["min"] = *changes.min;
  body["eta"] = utf8(eta);
  const HttpResponse response = co_await m_http->patch(zonePath(zoneId), std::move(body));
  co_return zoneOf(response.data);
}

// Patches the flag alone, so switching a zone on or off needs none of the name, fee and eta values
// that updateDeliveryZone demands.
QCoro::Task<SellerDeliveryZone> SellerPortalRepository::updateDeliveryZoneActive(bool active, QString zoneId) {
  Json body = Json::object();
  body["active"] = active;
  const HttpResponse response = co_await m_http->patch(zonePath(zoneId), std::move(body));
  co_return zoneOf(response.data);
}

QCoro::Task<void> SellerPortalRepository::deleteDeliveryZone(QString zoneId) { co_await m_http->del(zonePath(zoneId)); }

QCoro::Task<SellerDeliveryOpsPayload> SellerPortalRepository::fetchDeliveryOps() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/delivery-ops"));
  co_return SellerDeliveryOpsPayload::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<SellerCashRemittancesPayload> SellerPortalRepository::fetchCashRemittances() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/cash-remittances"));
  co_return SellerCashRemittancesPayload::fromJson(seller_json::asMap(response.data));
}

// Either id is enough, and both are sent when both are given.
QCoro::Task<SellerCashRemittanceConfirmResponse> SellerPortalRepository::confirmCashRemittance(
    std::optional<QString> deliveryId, std::optional<QString> orderId) {
  // An absent id and one made of spaces both become an empty string, so the checks below have a
  // single case to test.
  const QString delivery = deliveryId.value_or(QString()).trimmed();
  const QString order = orderId.value_or(QString()).trimmed();
  // The check runs before any request is made. Since this is a coroutine, the exception reaches
  // the caller when the task is awaited and not at the call itself.
  if (delivery.isEmpty() && order.isEmpty()) throw std::invalid_argument("deliveryId or orderId is required.");
  Json body = Json::object();
  if (!delivery.isEmpty()) body["delivery_id"] = seller_json::bodyId(delivery);
  if (!order.isEmpty()) body["order_id"] = seller_json::bodyId(order);
  co_await m_http->post(QStringLiteral("/seller/cash-remittances/confirm"), std::move(body));
  // The content of the reply is not read: the default object only tells that the post finished
  // without throwing.
  co_return SellerCashRemittanceConfirmResponse{};
}

}  // namespace kivo
