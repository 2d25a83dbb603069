#pragma once

#include "core/utils/fixed_decimals.h"

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// What the ride route map reads from a ride record, and the route arithmetic it draws with.
namespace kivo::ride_route {

// Cairo, where a route starts when neither the captain nor the pickup is known.
inline constexpr MapLatLng kDefaultCenter = kDefaultMapCenter;

// A position needs two numbers; anything else, and the pair 0, 0, is no position.
std::optional<MapLatLng> parseLatLng(const Json& latitude, const Json& longitude);
std::optional<MapLatLng> readLatLng(const Json& record, std::string_view latKey, std::string_view lngKey);
// The positions of a list of {"lat", "lng"} maps, in order; a non-list gives none, entries that
// are not maps or hold no position are skipped.
QList<MapLatLng> parsePointList(const Json& value);

// The status text; "" when missing.
QString rideStatus(const Json& ride);
// The ride id in its text form, the suffix of the card's control names.
QString rideIdText(const Json& ride);
// Whether the captain drives a two-wheeler (scooter, motorcycle, bike...) rather than a car.
bool isScooterVehicle(const Json& ride);
// The captain's reported heading in degrees; 0 when missing or not a number.
double captainHeading(const Json& ride);

// The points the route goes through for the record's status; none when the record knows neither
// the pickup nor the drop-off (no route at all).
std::optional<QList<MapLatLng>> routeRequestPoints(const Json& ride);

// Initial great-circle bearing from `from` to `to`, degrees in [0, 360).
double calculateBearing(const MapLatLng& from, const MapLatLng& to);
// The heading `t` of the way from `fromHeading` to `toHeading`, turning the short way round.
double interpolatedHeading(double fromHeading, double toHeading, double t);
// The route point after the one nearest to `position` (the last one when the nearest is last);
// `position` itself when the route has fewer than two points.
MapLatLng findNextRoutePoint(const QList<MapLatLng>& route, const MapLatLng& position);
// The route as drawn: while the captain heads to the pickup or the destination, it starts at the
// moving vehicle instead of the route's first point.
QList<MapLatLng> displayRoutePoints(const QList<MapLatLng>& route, const std::optional<MapLatLng>& glidePosition,
                                    const QString& status);

// "12.3 كم • 28 د", "12.3 كم" when under a minute; "" when the distance is not above 0.
QString routeChipText(double distanceKm, int durationMinutes);

// The header title for the record's status.
QString routeTitle(const Json& ride, bool arabic);
// "dropoff_address" while in progress, else "pickup_address"; "" when absent.
QString targetAddress(const Json& ride);

// Where turn-by-turn navigation leads: the drop-off while in progress, else the pickup.
struct NavigationTarget {
  QString label;
  std::optional<MapLatLng> position;
  bool operator==(const NavigationTarget&) const = default;
};
NavigationTarget navigationTarget(const Json& ride);

}  // namespace kivo::ride_route
