/*
 * Turns order rows and raw coordinates into what the maps draw: target points, a visiting order,
 * headings, text keys and pin colours. Row points pass through pointToLatLng first, so the later
 * steps work on finite coordinates. computeOptimizedStops gathers one pickup and one drop-off
 * candidate per order id, then takes the nearest allowed one again and again, measuring with
 * distanceM. resolveHeading falls back on distanceM and initialBearingDeg when the device reports
 * no usable heading. No state is kept between calls.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"

#include "core/network/query_params.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/geodesic_distance.h"

#include <QSet>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace kivo::delivery {

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

// A stop not yet visited, under its order's id.
struct TourCandidate {
  QString orderId;
  QString orderLabel;
  MapLatLng point;
  QString label;
  QString address;
};

TourCandidate tourCandidate(const DeliveryMapOrderRow& row, const DeliveryMapPoint& point, const MapLatLng& at,
                            bool pickup) {
  TourCandidate candidate;
  candidate.orderId = row.id;
  candidate.orderLabel = row.displayId.isEmpty() ? QStringLiteral("ORD-") + row.id : row.displayId;
  candidate.point = at;
  candidate.address = point.label.trimmed();
  candidate.label = candidate.address.isEmpty() ? (pickup ? QStringLiteral("المتجر") : QStringLiteral("العميل")) : point.label;
  return candidate;
}

// Recorded under the order's id: a later row of the same id takes the earlier one's place.
void recordCandidate(std::vector<TourCandidate>& candidates, TourCandidate candidate) {
  // The replaced entry keeps its place in the list, so the order of scanning, and with it the
  // choice between equal distances, follows the first row of an id.
  for (TourCandidate& held : candidates) {
    if (held.orderId == candidate.orderId) {
      held = std::move(candidate);
      return;
    }
  }
  candidates.push_back(std::move(candidate));
}

// Looser than the comparison in routeTargets: " TO_CUSTOMER " counts as picked up here, while
// routeTargets takes it as not yet picked up and aims at the store.
bool isPickedUpPhase(const QString& phase) { return phase.trimmed().toLower() == QLatin1String("to_customer"); }

}  // namespace

double distanceM(const MapLatLng& a, const MapLatLng& b) {
  const std::optional<double> metres = geodesicDistanceMetres(a.latitude, a.longitude, b.latitude, b.longitude);
  // The zero stands in for a missing result, so callers can compare distances without handling an
  // empty value.
  return metres && std::isfinite(*metres) ? *metres : 0.0;
}

std::optional<MapLatLng> pointToLatLng(const DeliveryMapPoint& point) {
  // Presence is tested, not the value, so a latitude or longitude of 0 is a valid coordinate.
  if (!point.lat || !point.lng || !std::isfinite(*point.lat) || !std::isfinite(*point.lng)) return std::nullopt;
  return MapLatLng{*point.lat, *point.lng};
}

RouteTargets routeTargets(const std::optional<DeliveryMapOrderRow>& row) {
  if (!row) return {};
  RouteTargets targets;
  targets.pickup = pointToLatLng(row->pickup);
  targets.dropoff = pointToLatLng(row->dropoff);
  // The target can be empty while the other point is known: an order on its way to a customer
  // without coordinates has a pickup but no target.
  targets.target = row->phase == QLatin1String("to_customer") ? targets.dropoff : targets.pickup;
  return targets;
}

std::vector<OptimizedStop> computeOptimizedStops(const std::vector<DeliveryMapOrderRow>& rows,
                                                 const std::optional<MapLatLng>& start) {
  std::vector<OptimizedStop> tour;
  if (rows.empty()) return tour;
  std::vector<TourCandidate> pickups;
  std::vector<TourCandidate> dropoffs;
  QSet<QString> pickedUp;
  for (const DeliveryMapOrderRow& row : rows) {
    const std::optional<MapLatLng> pickup = pointToLatLng(row.pickup);
    const std::optional<MapLatLng> dropoff = pointToLatLng(row.dropoff);
    if (!isPickedUpPhase(row.phase) && pickup) recordCandidate(pickups, tourCandidate(row, row.pickup, *pickup, true));
    if (dropoff) recordCandidate(dropoffs, tourCandidate(row, row.dropoff, *dropoff, false));
    // Orders already picked up are entered before the tour starts, so their drop-offs compete from
    // the first step.
    if (isPickedUpPhase(row.phase)) pickedUp.insert(row.id);
  }
  const std::size_t stops = pickups.size() + dropoffs.size();
  std::optional<MapLatLng> current = start;
  int sequence = 1;
  while (tour.size() < stops) {
    // Starting from infinity lets the first allowed candidate win at whatever finite distance it
    // has.
    double best = std::numeric_limits<double>::infinity();
    std::vector<TourCandidate>* chosenList = nullptr;
    std::size_t chosen = 0;
    const auto scan = [&](std::vector<TourCandidate>& candidates, bool needsPickup) {
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (needsPickup && !pickedUp.contains(candidates[i].orderId)) continue;
        const double distance = current ? distanceM(*current, candidates[i].point) : 0.0;
        // Strictly less, so the first of several equal candidates stays chosen. Without a start
        // all distances are 0, and the tour opens with the first pickup.
        if (distance < best) {
          best = distance;
          chosenList = &candidates;
          chosen = i;
        }
      }
    };
    scan(pickups, false);
    scan(dropoffs, true);
    // Reached when the remaining drop-offs wait for a pickup that was never recorded. One order
    // with customer coordinates but no store coordinates gives stops = 1, nothing can be chosen,
    // and the tour ends empty instead of looping forever.
    if (!chosenList) break;
    const bool pickup = chosenList == &pickups;
    // Copied before the erase, which shifts the later elements and would leave a reference
    // pointing at another stop.
    TourCandidate stop = (*chosenList)[chosen];
    chosenList->erase(chosenList->begin() + std::ptrdiff_t(chosen));
    if (pickup) pickedUp.insert(stop.orderId);
    tour.push_back(OptimizedStop{sequence++, stop.orderId, stop.orderLabel, pickup, stop.point, stop.label, stop.address});
    current = stop.point;
  }
  return tour;
}

QColor routeColorForOrder(const QString& orderId) {
  static const QColor palette[] = {QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47), QColor(0x8E, 0x24, 0xAA),
                                   QColor(0xE5, 0x39, 0x35), QColor(0x00, 0x89, 0x7B), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0x39, 0x49, 0xAB), QColor(0x6D, 0x4C, 0x41)};
  std::uint64_t hash = 0;
  // The mask keeps the hash within 31 bits after each unit, and 31 times that fits easily in 64
  // bits. For "12" the steps give 49, then 31 * 49 + 50 = 1569, and 1569 % 8 = 1 picks the second
  // colour.
  for (const QChar unit : orderId) hash = (31 * hash + unit.unicode()) & 0x7FFFFFFFu;
  return palette[hash % 8];
}

double initialBearingDeg(const MapLatLng& from, const MapLatLng& to) {
  const double phi1 = from.latitude * kDegreesToRadians;
  const double phi2 = to.latitude * kDegreesToRadians;
  // The difference goes only into sine and cosine, so crossing the 180th meridian needs no special
  // case: from 179 to -179 gives -358 degrees, which has the same sine and cosine as 2.
  const double deltaLambda = (to.longitude - from.longitude) * kDegreesToRadians;
  const double y = std::sin(deltaLambda) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda);
  // atan2 gives -180 to 180 degrees; adding 360 before the remainder removes the sign. Due west is
  // -90, then 270; due east is 90, then 450, then 90.
  return std::fmod(std::atan2(y, x) / kDegreesToRadians + 360.0, 360.0);
}

std::optional<double> resolveHeading(double reportedHeading, const MapLatLng& point,
                                     const std::optional<MapLatLng>& previous, const std::optional<double>& lastHeading) {
  if (std::isfinite(reportedHeading) && reportedHeading >= 0 && reportedHeading <= 360) return reportedHeading;
  if (!previous) return lastHeading;
  // Below 2 m the last heading is kept, since the bearing between two nearly equal positions
  // mostly reflects measuring noise.
  if (distanceM(*previous, point) >= 2) return initialBearingDeg(*previous, point);
  return lastHeading;
}

double headingDeltaDeg(double a, double b) {
  // The remainder handles full turns, the next line the short way round: 350 and 10 differ by 340,
  // which becomes 20; 360 and 0 give 0.
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

QString exactPointKey(const MapLatLng& point) {
  return formatReal(point.latitude) + QLatin1Char(',') + formatReal(point.longitude);
}

QString roundedPointKey(const MapLatLng& point) {
  // Four decimals are steps of about 11 m in latitude, so small movements mostly leave the key
  // unchanged.
  return formatFixedDecimals(point.latitude, 4) + QLatin1Char(',') + formatFixedDecimals(point.longitude, 4);
}

}  // namespace kivo::delivery
