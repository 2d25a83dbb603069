/*
 * Turns a ride record into what the route map shows: positions, the points to route through,
 * titles and the navigation target. The functions keep no state between calls, and the ride's
 * status text decides most of the choices. Record fields are read leniently, so a missing or
 * mistyped coordinate becomes an empty optional rather than an error. The rest is arithmetic on
 * headings and point lists for the moving vehicle.
 */
#include "features/rides/presentation/widgets/ride_route_plan.h"

#include "core/utils/fixed_decimals.h"

#include "core/utils/json_read.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <numbers>
#include <string>

namespace kivo::ride_route {

namespace {

const QString kInProgress = QStringLiteral("in_progress");

const Json& nullJson() {
  static const Json instance;
  return instance;
}

// The result refers into `object` or to the shared null, so `object` must outlive it. Returning
// null for a missing key lets callers test the type once instead of checking for presence first.
const Json& member(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? *value : nullJson();
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double positiveModulo(double value, double modulus) {
  // fmod keeps the sign of the value: -20 by 360 gives -20, which becomes 340.
  const double r = std::fmod(value, modulus);
  return r < 0 ? r + modulus : r;
}

}  // namespace

std::optional<MapLatLng> parseLatLng(const Json& latitude, const Json& longitude) {
  // The type check comes first because get<double> throws on text or null.
  if (!latitude.is_number() || !longitude.is_number()) return std::nullopt;
  const double lat = latitude.get<double>();
  const double lng = longitude.get<double>();
  if (!std::isfinite(lat) || !std::isfinite(lng)) return std::nullopt;
  // Only the pair is refused: latitude 0 with longitude 31 is a position here, though
  // launchGoogleNavigation goes by the label when either is 0.
  if (lat == 0 && lng == 0) return std::nullopt;
  return MapLatLng{lat, lng};
}

std::optional<MapLatLng> readLatLng(const Json& record, std::string_view latKey, std::string_view lngKey) {
  return parseLatLng(member(record, latKey), member(record, lngKey));
}

QList<MapLatLng> parsePointList(const Json& value) {
  QList<MapLatLng> points;
  if (!value.is_array()) return points;
  for (const Json& entry : value) {
    if (!entry.is_object()) continue;
    if (const auto p = readLatLng(entry, "lat", "lng")) points.append(*p);
  }
  return points;
}

QString rideStatus(const Json& ride) { return json::readText(ride, "status"); }

QString rideIdText(const Json& ride) { return json::readText(ride, "id"); }

bool isScooterVehicle(const Json& ride) {
  // The first key found decides, even when its value names no two-wheeler: a "vehicle_type" of
  // "car" on the ride ends the search before the captain's records are read.
  const Json* kind = json::find(ride, "vehicle_type");
  if (!kind) kind = json::find(member(ride, "captain"), "vehicle_type");
  if (!kind) kind = json::find(member(ride, "captain_info"), "vehicle_type");
  if (!kind) kind = json::find(member(ride, "captain_info"), "vehicle_name");
  if (!kind) return false;
  const QString text = json::toText(*kind).toLower();
  static const QStringList kTwoWheelers{QStringLiteral("scooter"), QStringLiteral("motorcycle"),
                                        QStringLiteral("bike"),    QStringLiteral("سكوتر"),
                                        QStringLiteral("موتسيكل"), QStringLiteral("دراجة")};
  for (const QString& word : kTwoWheelers) {
    // Matches a part of the lower-cased text, so "Electric Scooter" counts as well.
    if (text.contains(word)) return true;
  }
  return false;
}

double captainHeading(const Json& ride) {
  const Json& value = member(ride, "captain_heading");
  if (!value.is_number()) return 0;
  const double heading = value.get<double>();
  return std::isfinite(heading) ? heading : 0;
}

std::optional<QList<MapLatLng>> routeRequestPoints(const Json& ride) {
  const auto pickup = readLatLng(ride, "pickup_lat", "pickup_lng");
  const auto dropoff = readLatLng(ride, "dropoff_lat", "dropoff_lng");
  const auto captain = readLatLng(ride, "captain_lat", "captain_lng");
  const QList<MapLatLng> stops = parsePointList(member(ride, "waypoints"));
  // One known end is enough to go on, so the list can hold a single point, for example a drop-off
  // without pickup or stops. Callers must allow for that.
  if (!pickup && !dropoff) return std::nullopt;

  const QString status = rideStatus(ride);
  QList<MapLatLng> points;
  if (status == kInProgress) {
    // The start falls back from captain to pickup to the default centre. With neither known, two
    // stops and a drop-off, the list has four points: centre, both stops, drop-off.
    points.append(captain ? *captain : pickup ? *pickup : kDefaultCenter);
    points.append(stops);
    if (dropoff) points.append(*dropoff);
  } else if ((status == QLatin1String("accepted") || status == QLatin1String("arriving")) && captain && pickup) {
    // Before the ride starts only the leg to the pickup matters, so stops and drop-off are left
    // out. If the captain or the pickup is unknown, the branch below gives the whole planned trip
    // instead.
    points = {*captain, *pickup};
  } else {
    if (pickup) points.append(*pickup);
    points.append(stops);
    if (dropoff) points.append(*dropoff);
  }
  return points;
}

double calculateBearing(const MapLatLng& from, const MapLatLng& to) {
  const double phi1 = radians(from.latitude);
  const double phi2 = radians(to.latitude);
  const double deltaLambda = radians(to.longitude - from.longitude);
  const double y = std::sin(deltaLambda) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda);
  const double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180, so due west along the equator comes out as -90 and is shifted to 270.
  return positiveModulo(degrees + 360.0, 360.0);
}

double interpolatedHeading(double fromHeading, double toHeading, double t) {
  // From 350 to 10 the difference is -340, wrapped to 20, and halfway gives 360, returned as 0.
  // From 10 to 350 it is 340, reduced to -20, so the turn goes back through north. An exact half
  // turn stays 180 and goes clockwise.
  double d = positiveModulo(toHeading - fromHeading, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return positiveModulo(fromHeading + d * t, 360.0);
}

MapLatLng findNextRoutePoint(const QList<MapLatLng>& route, const MapLatLng& position) {
  if (route.size() < 2) return position;
  qsizetype nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (qsizetype i = 0; i < route.size(); ++i) {
    const double dLat = route[i].latitude - position.latitude;
    const double dLng = route[i].longitude - position.longitude;
    // Squared degrees are enough, since the value only ranks the points and is never returned.
    const double distance = dLat * dLat + dLng * dLng;
    // The strict comparison keeps the earliest of equally near points.
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return route[std::min(nearest + 1, route.size() - 1)];
}

QList<MapLatLng> displayRoutePoints(const QList<MapLatLng>& route, const std::optional<MapLatLng>& glidePosition,
                                    const QString& status) {
  if (route.isEmpty()) return route;
  const bool captainMoving = status == QLatin1String("accepted") || status == QLatin1String("arriving") ||
                             status == kInProgress;
  if (!glidePosition || !captainMoving) return route;
  QList<MapLatLng> shown{*glidePosition};
  // The vehicle replaces the first point: route A, B, C with the vehicle at V is drawn as V, B, C.
  // A route of one point leaves only V.
  shown.append(route.mid(1));
  return shown;
}

QString routeChipText(double distanceKm, int durationMinutes) {
  // Written as a negation so that NaN, which fails every comparison, also gives no text.
  if (!(distanceKm > 0)) return {};
  const QString km = formatFixedDecimals(distanceKm, 1);
  if (durationMinutes >= 1) return km + QStringLiteral(" كم • ") + QString::number(durationMinutes) + QStringLiteral(" د");
  return km + QStringLiteral(" كم");
}

QString routeTitle(const Json& ride, bool arabic) {
  const QString status = rideStatus(ride);
  // An accepted ride that has "customer_confirmed_at" passes this test by and ends at the pickup
  // title below, as does any status not named here.
  if (status == QLatin1String("accepted") && !json::has(ride, "customer_confirmed_at")) {
    return arabic ? QStringLiteral("بانتظار تأكيد العميل لبدء الملاحة") : QStringLiteral("Waiting client confirmation");
  }
  if (status == kInProgress) {
    return arabic ? QStringLiteral("المسار نحو وجهة الوصول") : QStringLiteral("Route to Destination");
  }
  if (status == QLatin1String("arrived")) {
    return arabic ? QStringLiteral("وصل الكابتن لنقطة الانطلاق") : QStringLiteral("Arrived at pickup");
  }
  return arabic ? QStringLiteral("المسار نحو نقطة الركوب") : QStringLiteral("Route to Pickup");
}

QString targetAddress(const Json& ride) {
  return json::readText(ride, rideStatus(ride) == kInProgress ? "dropoff_address" : "pickup_address");
}

NavigationTarget navigationTarget(const Json& ride) {
  // One status test picks both label and position, so they name the same place. An unknown
  // position stays empty, the case in which launchGoogleNavigation goes by the label.
  const bool inProgress = rideStatus(ride) == kInProgress;
  NavigationTarget target;
  target.label = targetAddress(ride);
  target.position = inProgress ? readLatLng(ride, "dropoff_lat", "dropoff_lng")
                               : readLatLng(ride, "pickup_lat", "pickup_lng");
  return target;
}

}  // namespace kivo::ride_route
