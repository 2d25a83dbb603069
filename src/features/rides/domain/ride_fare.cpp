/*
 * Works out trip distances and fares on the device without keeping any state. tripDistances turns
 * coordinates into road kilometres; localEstimate picks the scope, prices the trip or its legs
 * through legFare, then applies the trip type's factors, the minimum fare and an active surge.
 * legFare stays unrounded so that localEstimate rounds the fare only after combining legs and
 * factors.
 */
#include "features/rides/domain/ride_fare.h"

#include "core/network/map_place_search_service.h"
#include "core/utils/fixed_decimals.h"

#include <algorithm>
#include <cmath>

namespace kivo::ride_fare {

double round1(double value) { return formatFixedDecimals(value, 1).toDouble(); }

double roundWhole(double value) { return formatFixedDecimals(value, 0).toDouble(); }

// 4000 m gives 5.0 km; 100 m gives 0.125 km, which is raised to 0.5.
double legKm(double meters) { return round1(std::clamp(meters * 1.25 / 1000.0, 0.5, 999.0)); }

TripDistances tripDistances(const TripPoint& pickup, const QList<TripPoint>& stops) {
  TripDistances result;
  if (!pickup.known() || stops.isEmpty() || !stops.front().known()) return result;
  double meters = MapPlaceSearchService::distanceBetweenMeters(*pickup.lat, *pickup.lng, *stops.front().lat,
                                                               *stops.front().lng);
  result.legs.append(legKm(meters));
  for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
    const TripPoint& from = stops[i];
    const TripPoint& to = stops[i + 1];
    // An unknown stop drops both hops that touch it, and its neighbours are not joined directly.
    // The list can therefore hold fewer legs than stops, which localEstimate notices by comparing
    // counts.
    if (!from.known() || !to.known()) continue;
    const double hop = MapPlaceSearchService::distanceBetweenMeters(*from.lat, *from.lng, *to.lat, *to.lng);
    result.legs.append(legKm(hop));
    meters += hop;
  }
  // Uses the raw metres, not the rounded legs, so the two can differ: three hops of 100 m give
  // legs of 0.5 each but a trip of 1.0.
  result.tripKm = round1(std::max(meters * 1.25 / 1000.0, 1.0));
  return result;
}

QString effectiveScope(const QString& tripScope, const QString& tripType, double distanceKm) {
  // Exactly 20 km still counts as inside the city.
  if (distanceKm > 20 && tripScope == QLatin1String("inside_city") && tripType == QLatin1String("one_way")) {
    return QStringLiteral("outside_city");
  }
  return tripScope;
}

double legFare(const RidePricing& p, const QString& scope, const QString& vehicleType, double distanceKm) {
  const double d = std::clamp(distanceKm, 0.5, 9999.0);
  // Applies the 20 km limit again whatever the trip type, so a 25 km round trip is priced as
  // outside too, though effectiveScope leaves its scope alone.
  const bool outside = scope == QLatin1String("outside_city") || (d > 20 && scope == QLatin1String("inside_city"));
  const bool freight = scope == QLatin1String("freight") || vehicleType == QLatin1String("freight_truck");
  // Held to at least 1 km, so a threshold of zero cannot put the whole distance in the upper tier.
  const double threshold = std::max(p.longDistanceThresholdKm, 1.0);
  const bool tiered = p.tieredDistanceEnabled;
  // A scooter tariff counts as set when either its base or its km rate is positive. Otherwise
  // scooters fall through to the general tariff and take the percentage discount further down.
  if (vehicleType == QLatin1String("scooter") && (p.scooterBaseFare > 0 || p.scooterKmRate > 0)) {
    double distancePart = d * p.scooterKmRate;
    if (tiered && d > threshold) {
      const double above = p.scooterKmRateAboveThreshold > 0 ? p.scooterKmRateAboveThreshold : p.scooterKmRate;
      distancePart = p.scooterKmRate * threshold + (d - threshold) * above;
    }
    const double floor = p.scooterMinFare > 0 ? p.scooterMinFare : p.minFare;
    return std::max(p.scooterBaseFare + distancePart, floor);
  }
  double base = p.baseFareInside;
  double rate = p.kmRateInside;
  // Outside is tested before freight, so a freight truck on an outside trip takes the outside
  // rates, yet still skips the tiers below.
  if (outside) {
    base = p.baseFareOutside;
    rate = p.kmRateOutside;
  } else if (freight) {
    base = p.baseFareFreight;
    rate = p.kmRateFreight;
  }
  double distancePart = d * rate;
  if (tiered && d > threshold && !freight) {
    const double above = p.kmRateAboveThreshold > 0 ? p.kmRateAboveThreshold : rate;
    // Only the kilometres past the threshold get the second rate: with rate 4, upper rate 3 and
    // threshold 10, 15 km cost 40 + 15 = 55.
    distancePart = rate * threshold + (d - threshold) * above;
  }
  double fare = base + distancePart;
  if (vehicleType == QLatin1String("scooter")) fare *= 1 - p.scooterDiscountPercent / 100.0;
  if (vehicleType == QLatin1String("luxury")) fare *= 1.3;
  // The minimum comes after the multipliers, so a scooter discount cannot take the fare below it.
  return std::max(fare, p.minFare);
}

std::optional<RideEstimate> localEstimate(const LocalEstimateInput& in) {
  // Also protects the division by filledStops below.
  if (in.filledStops <= 0) return std::nullopt;
  const double d = std::max(in.tripKm, 0.5);
  const QString scope = effectiveScope(in.tripScope, in.tripType, d);
  double fare = 0;
  double shownKm = d;
  if (in.tripType == QLatin1String("round_trip")) {
    // The way back costs 80% of the way out: a one-way fare of 50 gives 90, while the shown
    // distance doubles.
    fare = roundWhole(legFare(in.pricing, scope, in.vehicleType, d) * 1.8);
    shownKm = round1(d * 2);
  } else if (in.tripType == QLatin1String("multi_stop")) {
    QList<double> legs = in.legDistances;
    // Legs that don't match the stops one for one are replaced by an even split: 10 km over 4
    // stops gives 2.5 each.
    if (legs.size() != in.filledStops) legs = QList<double>(in.filledStops, std::max(d / in.filledStops, 0.5));
    double sum = 0;
    double legsKm = 0;
    for (qsizetype i = 0; i < legs.size(); ++i) {
      const double leg = legFare(in.pricing, scope, in.vehicleType, legs[i]);
      // Every leg carries its own base and minimum fare, and those after the first count at 80%:
      // 20, 20 and 10 sum to 20 + 16 + 8 = 44.
      sum += i == 0 ? leg : leg * 0.8;
      legsKm += legs[i];
    }
    fare = roundWhole(sum);
    shownKm = std::max(d, round1(legsKm));
  } else {
    fare = roundWhole(legFare(in.pricing, scope, in.vehicleType, d));
  }
  // Rounding may have gone under a fractional minimum: 20.4 rounds to 20 and is raised back to
  // 20.4.
  fare = std::max(fare, in.pricing.minFare);

  std::optional<RideSurgeInfo> localSurge;
  if (!in.scheduled && in.surge && in.surge->active && in.surge->multiplier > 1) {
    const double surged = std::max(in.pricing.minFare, roundWhole(fare * in.surge->multiplier));
    RideSurgeInfo surge = *in.surge;
    surge.active = true;
    // The difference of the final fares, so fare minus amount gives the fare before surge: 50 at
    // 1.3 becomes 65 with an amount of 15.
    surge.amount = std::max(surged - fare, 0.0);
    localSurge = surge;
    fare = surged;
  }

  RideEstimate estimate;
  estimate.distanceKm = shownKm;
  estimate.durationMinutes = static_cast<std::int64_t>(std::max(roundWhole(2.5 * shownKm), 5.0));
  estimate.estimatedFare = fare;
  // The tariff doesn't yield these values, so they are carried over from the estimate being
  // replaced instead of falling back to defaults.
  if (in.shown) {
    estimate.adminCommission = in.shown->adminCommission;
    estimate.captainEarnings = in.shown->captainEarnings;
    estimate.rewardsInfo = in.shown->rewardsInfo;
    estimate.promo = in.shown->promo;
    estimate.userWalletBalance = in.shown->userWalletBalance;
    estimate.walletPaymentAllowed = in.shown->walletPaymentAllowed;
  } else {
    estimate.adminCommission = 0;
    estimate.captainEarnings = fare;
    estimate.userWalletBalance = 0;
    estimate.walletPaymentAllowed = true;
  }
  estimate.surge = localSurge ? localSurge : (in.shown ? in.shown->surge : std::nullopt);
  return estimate;
}

QList<double> equalLegs(double tripKm, int count) {
  if (count <= 0) return {};
  // Rounding each leg means the sum can miss the trip: 10 km over 3 gives 3.3 each, 9.9 together.
  return QList<double>(count, round1(std::clamp(tripKm / count, 0.5, 999.0)));
}

QString formatDisplayKm(double km, bool arabic) {
  QString text = formatFixedDecimals(km, 1);
  if (text.endsWith(QLatin1String(".0"))) text.chop(2);
  return text + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km"));
}

}  // namespace kivo::ride_fare
