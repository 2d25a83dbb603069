/*
 * Turns the loosely shaped JSON of a tracking reply into positions, names, phones and status
 * texts, and builds and reads the road route request between courier and customer. The functions
 * keep no state. A caller first unwraps the reply with normalizeTrackingRecord, picks a point from
 * the record, and then passes that point to the readers for position, heading, name or phone.
 * Since fields may come under several names, each reader has its list of keys in order of
 * preference, and missing data comes back as an empty value, not as an error.
 */
#include "features/customer/presentation/orders/order_tracking_reading.h"

#include "core/network/outside_http_client.h"
#include "core/network/query_params.h"
#include "core/utils/json_read.h"

namespace kivo {

namespace {

// The first of `keys` whose value is not null.
const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  // A null counts as absent, so {"lat": null, "latitude": 30.1} read with both keys gives the
  // second value.
  for (std::string_view key : keys) {
    const Json* value = json::find(object, key);
    if (value && !value->is_null()) return value;
  }
  return nullptr;
}

// The first key that is not null decides, even when its value is no object: with "store" holding a
// text, "pickup" is not tried and the result is an empty object. Callers therefore get an object
// in either case.
Json objectUnder(const Json& record, std::initializer_list<std::string_view> keys) {
  const Json* value = firstPresent(record, keys);
  return value && value->is_object() ? *value : Json::object();
}

// Unlike firstPresent, this also passes over blank texts: {"name": "  ", "label": "Home"} read
// with both keys gives "Home".
QString firstText(const Json& object, std::initializer_list<std::string_view> keys) {
  if (!object.is_object()) return QString();
  for (std::string_view key : keys) {
    const Json* value = json::find(object, key);
    if (!value || value->is_null()) continue;
    const QString text = json::toText(*value).trimmed();
    if (!text.isEmpty()) return text;
  }
  return QString();
}

// Gives whole numbers a decimal part: "31" becomes "31.0", while "30.05" stays. Texts with an "e"
// are exponent forms, and those with an "n" are nan or inf; a suffix would spoil them.
QString withPointZero(double value) {
  QString text = shortestDecimal(value);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n'))) {
    text += QStringLiteral(".0");
  }
  return text;
}

}  // namespace

// Removes one wrapper at most. An object under "data" wins over one under "tracking", and a reply
// with neither is taken to be the record itself. Anything but an object becomes an empty object,
// so the readers find no fields in it.
Json normalizeTrackingRecord(const Json& reply) {
  if (!reply.is_object()) return Json::object();
  if (const Json* data = json::find(reply, "data"); data && data->is_object()) return *data;
  if (const Json* tracking = json::find(reply, "tracking"); tracking && tracking->is_object()) return *tracking;
  return reply;
}

QString trackingStatus(const Json& record) {
  const Json* value = firstPresent(record, {"status"});
  return value ? json::toText(*value) : QString();
}

// A missing phase reads as "inactive", one of the keys trackingPhaseLabel knows. An empty text
// that was sent stays empty.
QString trackingPhase(const Json& record) {
  const Json* value = firstPresent(record, {"phase"});
  return value ? json::toText(*value) : QStringLiteral("inactive");
}

Json trackingStorePoint(const Json& record) { return objectUnder(record, {"store", "pickup", "from", "origin"}); }

Json trackingCustomerPoint(const Json& record) {
  return objectUnder(record, {"customer", "dropoff", "to", "destination"});
}

// An empty "driver" object is treated as missing, so the location keys get their turn.
Json trackingCourierViewPoint(const Json& record) {
  if (const Json* driver = json::find(record, "driver"); driver && driver->is_object() && !driver->empty()) return *driver;
  return objectUnder(record, {"currentLocation", "current_location", "location", "driver_location"});
}

// Stricter than trackingCourierViewPoint: without a filled "driver" it accepts "current_location"
// alone, so the two can give different answers for the same record.
Json trackingCourierMovePoint(const Json& record) {
  if (const Json* driver = json::find(record, "driver"); driver && driver->is_object() && !driver->empty()) return *driver;
  return objectUnder(record, {"current_location"});
}

// The time on the courier's own point comes first. The record's "updated_at" is the last resort,
// after its "driver_updated_at".
QString trackingCourierUpdatedAt(const Json& record) {
  const QString own = firstText(trackingCourierViewPoint(record), {"updated_at"});
  return own.isEmpty() ? firstText(record, {"driver_updated_at", "updated_at"}) : own;
}

// Needs both coordinates; one alone gives no position. The key is chosen before the conversion, so
// a "lat" that cannot be read as a number is not replaced by "latitude".
std::optional<MapLatLng> trackingPointPosition(const Json& point) {
  if (!point.is_object()) return std::nullopt;
  const Json* lat = firstPresent(point, {"lat", "latitude"});
  const Json* lng = firstPresent(point, {"lng", "longitude"});
  const std::optional<double> latitude = lat ? json::toOptionalDoubleLenient(*lat) : std::nullopt;
  const std::optional<double> longitude = lng ? json::toOptionalDoubleLenient(*lng) : std::nullopt;
  if (!latitude || !longitude) return std::nullopt;
  return MapLatLng{*latitude, *longitude};
}

std::optional<double> trackingPointHeading(const Json& point) {
  if (!point.is_object()) return std::nullopt;
  const Json* heading = firstPresent(point, {"heading", "current_heading"});
  return heading ? json::toOptionalDoubleLenient(*heading) : std::nullopt;
}

QString trackingDisplayName(const Json& point) { return firstText(point, {"name", "full_name", "fullName", "label", "title"}); }

// Looks at the point itself, then at the "user" object inside it, and so on, with the outermost
// phone winning. The walk stops at the first level without a "user" object and after eight levels
// at the latest.
QString trackingPointPhone(const Json& point) {
  const Json* current = &point;
  for (int depth = 0; depth < 8 && current && current->is_object(); ++depth) {
    const QString phone = firstText(*current, {"phone", "phone_number", "phoneNumber", "mobile", "mobile_number",
                                               "mobileNumber", "whatsapp", "contact", "tel"});
    if (!phone.isEmpty()) return phone;
    current = json::find(*current, "user");
  }
  return QString();
}

QString trackingSecondaryLabel(const Json& point) { return firstText(point, {"zone", "region", "city", "address"}); }

// Case and outer spaces are ignored for the match, but an unknown phase is returned exactly as it
// came.
QString trackingPhaseLabel(const QString& phase, bool arabic) {
  const QString key = phase.trimmed().toLower();
  if (key == QLatin1String("to_store")) return arabic ? QStringLiteral("إلى المتجر") : QStringLiteral("To store");
  if (key == QLatin1String("to_customer")) return arabic ? QStringLiteral("إلى العميل") : QStringLiteral("To customer");
  if (key == QLatin1String("inactive")) return arabic ? QStringLiteral("غير نشط") : QStringLiteral("Inactive");
  return phase;
}

// Entries without a readable position are left out, which includes plain number pairs, as
// trackingPointPosition wants objects. Fewer than two points make no line, so the result is then
// empty.
QList<MapLatLng> trackingServicePath(const Json& record) {
  const Json* list = firstPresent(record, {"path", "route", "polyline_points"});
  QList<MapLatLng> points;
  if (!list || !list->is_array()) return points;
  for (const Json& item : *list) {
    if (const std::optional<MapLatLng> position = trackingPointPosition(item)) points.append(*position);
  }
  if (points.size() < 2) points.clear();
  return points;
}

// Either source is enough. The phase has to match exactly, while the status is searched for
// fragments, so "picked_up" counts through "picked".
bool trackingCourierOnTheWay(const QString& status, const QString& phase) {
  const QString lower = status.toLower();
  return phase == QLatin1String("to_customer") || lower.contains(QLatin1String("picked")) ||
         lower.contains(QLatin1String("out_for_delivery")) || lower.contains(QLatin1String("out for delivery")) ||
         status.contains(QStringLiteral("تم الاستلام"));
}

// "cancel" covers both "canceled" and "cancelled". "out_for_delivery" is not final, since it
// contains "delivery" but not "delivered".
bool trackingStatusIsFinal(const QString& orderStatus) {
  const QString lower = orderStatus.toLower();
  return lower.contains(QLatin1String("delivered")) || lower.contains(QLatin1String("cancel")) ||
         lower.contains(QStringLiteral("مكتمل")) || lower.contains(QStringLiteral("ملغي"));
}

// Rounding to four decimals, about 11 metres of latitude, gives nearby positions the same key:
// latitudes 30.04442 and 30.04438 both become 30.0444. Latitude comes first here, unlike in the
// request path.
QString roadRouteKey(const MapLatLng& courier, const MapLatLng& customer) {
  const auto fixed = [](double value) { return QString::number(value, 'f', 4); };
  return fixed(courier.latitude) + QLatin1Char(',') + fixed(courier.longitude) + QStringLiteral("->") +
         fixed(customer.latitude) + QLatin1Char(',') + fixed(customer.longitude);
}

// The path puts longitude before latitude. A courier at latitude 30.5, longitude 31.25 and a
// customer at 30, 31 give "/route/v1/driving/31.25,30.5;31.0,30.0".
QString trackingRoadRoutePath(const MapLatLng& courier, const MapLatLng& customer) {
  return QStringLiteral("/route/v1/driving/") + withPointZero(courier.longitude) + QLatin1Char(',') +
         withPointZero(courier.latitude) + QLatin1Char(';') + withPointZero(customer.longitude) + QLatin1Char(',') +
         withPointZero(customer.latitude);
}

// The query asks for GeoJSON geometry, the form trackingRoadRouteFromReply reads; the two have to
// change together. It is already encoded, so strict mode takes it without trying to correct it.
QUrl trackingRoadRouteUrl(const QString& baseUrl, const MapLatLng& courier, const MapLatLng& customer) {
  QUrl url = joinOutsideUrl(baseUrl, trackingRoadRoutePath(courier, customer));
  const QueryParams query{{QStringLiteral("overview"), QStringLiteral("full")},
                          {QStringLiteral("geometries"), QStringLiteral("geojson")}};
  url.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
  return url;
}

// Reads the first route and ignores alternatives. A level that is missing or of the wrong type
// ends in an empty list, which callers get instead of an error.
QList<MapLatLng> trackingRoadRouteFromReply(const Json& reply) {
  QList<MapLatLng> points;
  if (!reply.is_object()) return points;
  const Json* routes = json::find(reply, "routes");
  if (!routes || !routes->is_array() || routes->empty() || !(*routes)[0].is_object()) return points;
  const Json* geometry = json::find((*routes)[0], "geometry");
  if (!geometry || !geometry->is_object()) return points;
  const Json* coordinates = json::find(*geometry, "coordinates");
  if (!coordinates || !coordinates->is_array() || coordinates->size() < 2) return points;
  for (const Json& pair : *coordinates) {
    if (!pair.is_array() || pair.size() < 2) continue;
    // GeoJSON pairs hold longitude first, so the values change places here: [31.25, 30.5] becomes
    // latitude 30.5, longitude 31.25.
    const std::optional<double> longitude = json::toOptionalDoubleLenient(pair[0]);
    const std::optional<double> latitude = json::toOptionalDoubleLenient(pair[1]);
    if (longitude && latitude) points.append(MapLatLng{*latitude, *longitude});
  }
  // Checked again after the loop, because unreadable pairs may have been skipped and left a single
  // point.
  if (points.size() < 2) points.clear();
  return points;
}

}  // namespace kivo
