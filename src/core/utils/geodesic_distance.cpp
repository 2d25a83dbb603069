/*
 * Computes the ground distance between two points given in degrees. Latitudes become reduced
 * latitudes on an auxiliary sphere, and the longitude difference on that sphere is refined until
 * it stops moving. The angles of the last round, kept in the variables declared ahead of the loop,
 * then feed a series that gives the length.
 */
#include "core/utils/geodesic_distance.h"

#include <cmath>
#include <numbers>

namespace kivo {

std::optional<double> geodesicDistanceMetres(double lat1, double lng1, double lat2, double lng2) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double b = (1 - f) * a;
  constexpr double toRadians = std::numbers::pi / 180.0;
  // Needs no wrapping at the 180th meridian: lambda enters only through its sine and cosine, and
  // 358 degrees has the same ones as -2.
  const double L = (lng2 - lng1) * toRadians;
  const double U1 = std::atan((1 - f) * std::tan(lat1 * toRadians));
  const double U2 = std::atan((1 - f) * std::tan(lat2 * toRadians));
  const double sinU1 = std::sin(U1);
  const double cosU1 = std::cos(U1);
  const double sinU2 = std::sin(U2);
  const double cosU2 = std::cos(U2);

  double lambda = L;
  double sinSigma = 0;
  double cosSigma = 0;
  double sigma = 0;
  double cosSqAlpha = 0;
  double cos2SigmaM = 0;
  bool settled = false;
  for (int round = 0; round < 200; ++round) {
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    sinSigma = std::sqrt((cosU2 * sinLambda) * (cosU2 * sinLambda) +
                         (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) * (cosU1 * sinU2 - sinU1 * cosU2 * cosLambda));
    // Leaving here also keeps the division by sinSigma below from being 0/0.
    if (sinSigma == 0) return 0.0;  // the same point
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSqAlpha = 1 - sinAlpha * sinAlpha;
    // On the equator cosSqAlpha is 0 and the term drops out.
    cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0.0;
    const double C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
    const double previous = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    // In radians: about 6 micrometres on the ground, far below the whole metre returned.
    if (std::abs(lambda - previous) <= 1e-12) {
      settled = true;
      break;
    }
  }
  // A NaN coordinate ends here too: no comparison with NaN holds, so all the rounds pass
  // unsettled.
  if (!settled) return std::nullopt;

  const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
  const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
  const double deltaSigma =
      B * sinSigma *
      (cos2SigmaM + B / 4 *
                        (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                         B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
  const double metres = b * A * (sigma - deltaSigma);
  if (!std::isfinite(metres)) return std::nullopt;
  return std::round(metres);
}

}  // namespace kivo
