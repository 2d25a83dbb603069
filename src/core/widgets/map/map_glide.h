#pragma once

#include "core/widgets/map/map_lat_lng.h"

namespace kivo {

// How a live marker glides from one reported position to the next.

// Initial bearing from `from` to `to`, degrees clockwise from north in [0, 360).
double trackingBearing(const MapLatLng& from, const MapLatLng& to);
// The marker's heading part-way through a move: a plain blend of the two numbers, so 350 to 10
// turns back through 180 rather than across north.
double blendTrackingHeading(double from, double to, double t);
// The ease-in-out cubic curve over 0..1 (values outside are held at the ends).
double easeInOutCubic(double t);

}  // namespace kivo
