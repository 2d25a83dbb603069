#pragma once

#include <optional>

namespace kivo {

// The distance between two points on the WGS84 ellipsoid by Vincenty's inverse formula, in whole
// metres (a half away from zero). Coincident points give 0. None when the iteration does not
// settle within 200 rounds (nearly antipodal points) or the result is no finite number.
std::optional<double> geodesicDistanceMetres(double lat1, double lng1, double lat2, double lng2);

}  // namespace kivo
