#pragma once

// The geometry the two delivery maps share: distances in whole metres, the point and target
// rules, the visiting order of several orders' stops (nearest first, each drop-off after its
// pickup), headings, the texts that key the road lines, and the colour of an order's store pin.
// Free functions of their arguments; none of them fails.
//
//   const auto tour = delivery::computeOptimizedStops(orders, workerPosition);
//   tour.front().pickup  // true: the first stop is a store

#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace kivo::delivery {

// The distance on the WGS-84 ellipsoid in whole metres (halves away from zero); 0 for one point
// twice and for a distance that cannot be worked out.
double distanceM(const MapLatLng& a, const MapLatLng& b);

// A point's coordinate when both its latitude and its longitude are present and finite.
std::optional<MapLatLng> pointToLatLng(const DeliveryMapPoint& point);

// An order's store, customer and current target: the customer when the phase is exactly
// "to_customer" (as received: no trimming, letter case counts), otherwise the store.
struct RouteTargets {
  std::optional<MapLatLng> pickup;
  std::optional<MapLatLng> dropoff;
  std::optional<MapLatLng> target;
};
RouteTargets routeTargets(const std::optional<DeliveryMapOrderRow>& row);

// One stop of a tour over several orders.
struct OptimizedStop {
  int sequence = 0;  // from 1
  QString orderId;
  QString orderLabel;  // the display id, or "ORD-" and the id when it is empty
  bool pickup = false;
  MapLatLng point;
  QString label;    // the point's label, or "المتجر" / "العميل" when it is blank
  QString address;  // the point's label trimmed
  bool operator==(const OptimizedStop&) const = default;
};

// The tour from `start` (none: from nowhere, every distance 0): repeatedly the nearest remaining
// stop, scanning the pickups before the drop-offs, a drop-off only once its order is picked up;
// ties go to the pickup and to the earlier order. An order already on its way to the customer
// ("to_customer" after trimming, in any letter case) has only its drop-off.
std::vector<OptimizedStop> computeOptimizedStops(const std::vector<DeliveryMapOrderRow>& rows,
                                                 const std::optional<MapLatLng>& start);

// The store pin colour of an order: one of eight, by a hash of the id's UTF-16 code units that
// is the same in every run; #1E88E5 for an empty id.
QColor routeColorForOrder(const QString& orderId);

// The heading after a position update: the reported one when it is finite and within 0..360;
// else the bearing from the previous point when the worker moved at least 2 m; else the last one.
std::optional<double> resolveHeading(double reportedHeading, const MapLatLng& point,
                                     const std::optional<MapLatLng>& previous, const std::optional<double>& lastHeading);
// The initial great-circle bearing from one point to another, 0 up to 360 degrees.
double initialBearingDeg(const MapLatLng& from, const MapLatLng& to);
// The smaller angle between two headings, 0 to 180 degrees.
double headingDeltaDeg(double a, double b);

// "lat,lng" with every number in its shortest form ("30.3626,31.0"): the leg and target keys.
QString exactPointKey(const MapLatLng& point);
// "lat,lng" with four decimals ("30.3626,30.4973"): the worker's key and the overview key.
QString roundedPointKey(const MapLatLng& point);

}  // namespace kivo::delivery
