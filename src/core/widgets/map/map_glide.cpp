/*
 * Stateless helpers for gliding between positions and headings: the initial great-circle bearing,
 * a linear blend and an easing curve.
 */
#include "core/widgets/map/map_glide.h"

#include <cmath>
#include <numbers>

namespace kivo {

double trackingBearing(const MapLatLng& from, const MapLatLng& to) {
  const double toRadians = std::numbers::pi / 180.0;
  const double phi1 = from.latitude * toRadians;
  const double phi2 = to.latitude * toRadians;
  const double deltaLambda = (to.longitude - from.longitude) * toRadians;
  const double y = std::sin(deltaLambda) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda);
  // atan2 yields -180 to 180, so a full turn is added before wrapping: due west, -90, becomes 270.
  const double bearing = std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0);
  return bearing >= 360.0 ? 0.0 : bearing;
}

double blendTrackingHeading(double from, double to, double t) { return from + (to - from) * t; }

double easeInOutCubic(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The halves mirror each other and meet at 0.5: 0.25 gives 0.0625 and 0.75 gives 0.9375.
  return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

}  // namespace kivo
