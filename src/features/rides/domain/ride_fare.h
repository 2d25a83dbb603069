#pragma once

// The fare a rides screen shows at once, worked out on the device from the service's tariff
// before the service's own estimate arrives, and the trip distances it rests on.
//
//   ride_fare::legFare(pricing, "inside_city", "private_car", 8.3)   // 48.2
//   ride_fare::round1(2.25) == 2.3, ride_fare::roundWhole(71.5) == 72

#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_service_status.h"

#include <QList>
#include <QString>

#include <optional>

namespace kivo::ride_fare {

// One decimal, an exact tie away from zero (2.25 -> 2.3); a real again.
double round1(double value);
// The nearest whole number, an exact tie away from zero (71.5 -> 72); a real again.
double roundWhole(double value);

// A road distance in km from a straight one in metres: × 1.25, held within 0.5 to 999, one decimal.
double legKm(double meters);

// One place of a trip; none where its coordinates are unknown.
struct TripPoint {
  std::optional<double> lat;
  std::optional<double> lng;
  bool known() const { return lat && lng; }
};

// The legs of a trip and its whole distance.
struct TripDistances {
  QList<double> legs;
  double tripKm = 5;
};

// From the pickup to the first stop and between neighbouring stops with coordinates; the trip is
// at least 1 km. Without coordinates for the pickup or the first stop: no legs and 5 km.
TripDistances tripDistances(const TripPoint& pickup, const QList<TripPoint>& stops);

// The scope a long one-way trip inside the city is priced as (over 20 km: outside the city).
QString effectiveScope(const QString& tripScope, const QString& tripType, double distanceKm);

// The fare of one leg, not rounded.
double legFare(const RidePricing& pricing, const QString& scope, const QString& vehicleType, double distanceKm);

// What the local estimate is made of.
struct LocalEstimateInput {
  RidePricing pricing;
  std::optional<RideSurgeInfo> surge;  // the service status's
  QString tripScope;
  QString vehicleType;
  QString tripType;
  double tripKm = 5;
  QList<double> legDistances;
  int filledStops = 0;
  bool scheduled = false;
  std::optional<RideEstimate> shown;  // the estimate it replaces
};

// The estimate for the form; none with no filled stop.
std::optional<RideEstimate> localEstimate(const LocalEstimateInput& input);

// `tripKm` split over `count` equal legs, each held within 0.5 to 999 and given one decimal.
QList<double> equalLegs(double tripKm, int count);

// "12 km" / "12.1 كم": one decimal without a trailing ".0".
QString formatDisplayKm(double km, bool arabic = true);

}  // namespace kivo::ride_fare
