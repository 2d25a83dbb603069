#pragma once

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kivo {

// How the tracking page reads a tracking reply. No reader fails: missing or malformed values
// give empty objects, no position or the fallbacks below.

// The record inside a reply: an object under "data", else under "tracking", else the reply.
Json normalizeTrackingRecord(const Json& reply);
// The status text (empty when absent) and the phase ("inactive" when absent).
QString trackingStatus(const Json& record);
QString trackingPhase(const Json& record);
// The point objects of the record (empty objects when absent or not objects).
Json trackingStorePoint(const Json& record);
Json trackingCustomerPoint(const Json& record);
// The courier as the map shows it ("driver" when it is a non-empty object, else the location
// keys) and as a refresh moves the marker ("driver", else "current_location").
Json trackingCourierViewPoint(const Json& record);
Json trackingCourierMovePoint(const Json& record);
// The courier's update time: the courier's own, else the record's.
QString trackingCourierUpdatedAt(const Json& record);

// "lat"/"latitude" and "lng"/"longitude", numbers or numeric texts; (0, 0) is a position.
std::optional<MapLatLng> trackingPointPosition(const Json& point);
// "heading", else "current_heading".
std::optional<double> trackingPointHeading(const Json& point);
QString trackingDisplayName(const Json& point);
// The first phone-like key, else the same inside "user" (and its own "user").
QString trackingPointPhone(const Json& point);
QString trackingSecondaryLabel(const Json& point);
QString trackingPhaseLabel(const QString& phase, bool arabic);
// The service's own path ("path", "route" or "polyline_points"): the points that have both
// coordinates, in order; fewer than two give none.
QList<MapLatLng> trackingServicePath(const Json& record);

// The courier is on the way: phase "to_customer", or a status that says picked up or out for
// delivery (in English or Arabic).
bool trackingCourierOnTheWay(const QString& status, const QString& phase);
// The order counts as finished for the poll: its status names delivery or cancellation.
bool trackingStatusIsFinal(const QString& orderStatus);

// "30.0444,31.2357->30.0500,31.2400": both positions with four decimals.
QString roadRouteKey(const MapLatLng& courier, const MapLatLng& customer);
// "/route/v1/driving/<lng>,<lat>;<lng>,<lat>", each number in its shortest form keeping ".0".
QString trackingRoadRoutePath(const MapLatLng& courier, const MapLatLng& customer);
QUrl trackingRoadRouteUrl(const QString& baseUrl, const MapLatLng& courier, const MapLatLng& customer);
// The positions of the first route's GeoJSON line; none unless at least two are readable.
QList<MapLatLng> trackingRoadRouteFromReply(const Json& reply);

}  // namespace kivo
