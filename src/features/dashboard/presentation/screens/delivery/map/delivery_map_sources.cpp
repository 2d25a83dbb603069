/*
 * Gathers delivery orders from several replies into one list for the map, and reads coordinates
 * out of loosely shaped tracking JSON. An order detail can become a list row, and a list row a map
 * row; mergeEffectiveOrders folds feed, list and focus rows together by id, with preferRicherOrder
 * settling clashes, and primaryOrder picks one from the result. For tracking, normalizeTracking
 * unwraps a reply and pathPointsFromTracking reads the line from it. Apart from findOrderById,
 * which waits on the repository, these are plain computations without shared state.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_sources.h"

#include "core/utils/json_read.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"

#include <algorithm>
#include <cmath>

namespace kivo::delivery {

namespace {

// Rows by order id, in the order their id first came.
void mergeRicher(std::vector<DeliveryMapOrderRow>& merged, const DeliveryMapOrderRow& row) {
  for (DeliveryMapOrderRow& held : merged) {
    if (held.id == row.id) {
      // preferRicherOrder returns a reference to one of its arguments, so when the held row wins
      // this assigns it to itself and changes nothing.
      held = preferRicherOrder(held, row);
      return;
    }
  }
  merged.push_back(row);
}

// A number, or a text holding a decimal number.
std::optional<double> trackingNumber(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) return json::parseDecimalNumber(QString::fromStdString(value->get<std::string>()));
  return std::nullopt;
}

}  // namespace

bool hasPointCoords(const DeliveryMapPoint& point) { return pointToLatLng(point).has_value(); }

std::optional<double> rowDistanceKm(const DeliveryMapOrderRow& row) {
  const std::optional<MapLatLng> pickup = pointToLatLng(row.pickup);
  const std::optional<MapLatLng> dropoff = pointToLatLng(row.dropoff);
  if (!pickup || !dropoff) return std::nullopt;
  return distanceM(*pickup, *dropoff) / 1000.0;
}

// The score runs from 0 to 6. A row with both labels but only store coordinates gets 2 + 1 + 1 = 4
// and loses to one with both coordinates and a single label, at 5.
int coordsScore(const DeliveryMapOrderRow& row) {
  int score = 0;
  if (hasPointCoords(row.pickup)) score += 2;
  if (!row.pickup.label.trimmed().isEmpty()) score += 1;
  if (!row.dropoff.label.trimmed().isEmpty()) score += 1;
  if (hasPointCoords(row.dropoff)) score += 2;
  return score;
}

const DeliveryMapOrderRow& preferRicherOrder(const DeliveryMapOrderRow& present, const DeliveryMapOrderRow& other) {
  const std::optional<double> presentKm = rowDistanceKm(present);
  const std::optional<double> otherKm = rowDistanceKm(other);
  // Distance outranks the score here: a row scoring 6 whose points lie 2000 km apart loses to one
  // scoring 5 whose points lie 12 km apart. When both are far or both near, the score decides.
  if (presentKm && otherKm) {
    const bool presentFar = *presentKm > 1500;
    const bool otherFar = *otherKm > 1500;
    if (presentFar != otherFar) return presentFar ? other : present;
  }
  // The strict comparison keeps `present` on a tie, so in the merge a feed row gives way to a list
  // row only when that one is really better.
  return coordsScore(other) > coordsScore(present) ? other : present;
}

std::vector<DeliveryMapOrderRow> mergeEffectiveOrders(const std::vector<DeliveryMapOrderRow>& feed,
                                                      const std::vector<DeliveryMapOrderRow>& listRows,
                                                      const std::optional<DeliveryMapOrderRow>& focusRow) {
  std::vector<DeliveryMapOrderRow> merged;
  for (const DeliveryMapOrderRow& row : feed) {
    // Within the feed the later row replaces the earlier outright, even when it has fewer
    // coordinates; richness only counts against the other two sources.
    const auto held = std::find_if(merged.begin(), merged.end(), [&](const DeliveryMapOrderRow& m) { return m.id == row.id; });
    if (held == merged.end()) {
      merged.push_back(row);
    } else {
      *held = row;
    }
  }
  for (const DeliveryMapOrderRow& row : listRows) mergeRicher(merged, row);
  if (focusRow) mergeRicher(merged, *focusRow);
  // QString orders by UTF-16 code units, so "10" comes before "9".
  std::stable_sort(merged.begin(), merged.end(),
                   [](const DeliveryMapOrderRow& a, const DeliveryMapOrderRow& b) { return a.id < b.id; });
  return merged;
}

std::optional<DeliveryMapOrderRow> primaryOrder(const std::vector<DeliveryMapOrderRow>& orders,
                                                const std::optional<QString>& focusedId) {
  if (orders.empty()) return std::nullopt;
  const QString focused = focusedId.value_or(QString()).trimmed();
  if (!focused.isEmpty()) {
    for (const DeliveryMapOrderRow& row : orders) {
      if (row.id == focused) return row;
    }
  }
  return orders.front();
}

QString firstNonEmpty(const QStringList& candidates) {
  for (const QString& candidate : candidates) {
    const QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return QString();
}

DeliveryMapPoint resolveOrderPoint(const QStringList& candidates, std::optional<double> lat, std::optional<double> lng) {
  DeliveryMapPoint point;
  point.label = firstNonEmpty(candidates);
  // Both coordinates are set or neither, so a point never carries half a position; NaN and
  // infinity count as missing.
  if (lat && lng && std::isfinite(*lat) && std::isfinite(*lng)) {
    point.lat = lat;
    point.lng = lng;
  }
  return point;
}

DeliveryMapOrderRow mapOrderFromOrderRow(const DeliveryOrderRow& row) {
  DeliveryMapOrderRow mapped;
  mapped.id = row.id;
  mapped.displayId = row.displayId;
  // A missing or unknown phase ends as "to_store", so a mapped row holds one of just two phase
  // values.
  const bool toCustomer = row.phase.value_or(QString()).trimmed().toLower() == QLatin1String("to_customer");
  mapped.phase = toCustomer ? QStringLiteral("to_customer") : QStringLiteral("to_store");
  mapped.pickup = resolveOrderPoint({row.pickupName.value_or(QString()), row.pickupAddress.value_or(QString()), row.pickupLabel},
                                    row.pickupLat, row.pickupLng);
  mapped.dropoff = resolveOrderPoint({row.dropoffAddress.value_or(QString()), row.dropoffLabel}, row.dropoffLat, row.dropoffLng);
  return mapped;
}

DeliveryOrderRow orderRowFromDetail(const DeliveryOrderDetail& detail) {
  // Without coordinates a row made here scores at most 2 once mapped, so in a merge it cannot
  // displace a row that has a position and a label.
  DeliveryOrderRow row;
  row.id = detail.id;
  row.displayId = detail.displayId;
  row.pickupName = detail.pickupName;
  row.pickupLabel = detail.pickupName;
  row.pickupAddress = detail.pickupAddress;
  row.dropoffAddress = detail.dropoffAddress;
  row.dropoffLabel = detail.dropoffAddress;
  row.status = detail.status;
  row.phase = detail.phase;
  return row;
}

QCoro::Task<std::optional<DeliveryOrderRow>> findOrderById(KivoHttpClient& http, QString orderId) {
  DeliveryRepository repository(http);
  try {
    const DeliveryOrderDetailPayload detail = co_await repository.fetchOrder(orderId);
    // A failure of any kind is swallowed, and the search goes on to the lists.
    co_return orderRowFromDetail(detail.order);
  } catch (...) {
  }
  // Capturing orderId by reference is sound across the waits because it is a by-value parameter,
  // kept in the coroutine's own frame.
  const auto inList = [&orderId](const DeliveryOrdersPayload& payload) -> std::optional<DeliveryOrderRow> {
    for (const DeliveryOrderRow& row : payload.orders) {
      if (row.id == orderId) return row;
    }
    return std::nullopt;
  };
  try {
    const DeliveryOrdersPayload current = co_await repository.fetchOrders(std::nullopt);
    // A list that loads but lacks the order falls through to the completed ones, just as a failed
    // load does.
    if (std::optional<DeliveryOrderRow> found = inList(current)) co_return found;
  } catch (...) {
  }
  try {
    const std::optional<QString> completed = QStringLiteral("completed");
    const DeliveryOrdersPayload done = co_await repository.fetchOrders(completed);
    if (std::optional<DeliveryOrderRow> found = inList(done)) co_return found;
  } catch (...) {
  }
  co_return std::nullopt;
}

// The result refers into `reply`, so the reply must outlive it. A "data" that is not an object,
// such as a text, is passed over in favour of "tracking".
const Json& normalizeTracking(const Json& reply) {
  if (const Json* data = json::find(reply, "data"); data && data->is_object()) return *data;
  if (const Json* tracking = json::find(reply, "tracking"); tracking && tracking->is_object()) return *tracking;
  return reply;
}

std::optional<MapLatLng> latLngFromDynamicMap(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const std::optional<double> lat = trackingNumber(json::findAny(entry, {"lat", "latitude"}));
  const std::optional<double> lng = trackingNumber(json::findAny(entry, {"lng", "longitude"}));
  if (!lat || !lng) return std::nullopt;
  return MapLatLng{*lat, *lng};
}

std::optional<QList<MapLatLng>> pathPointsFromTracking(const Json& tracking) {
  const Json* path = json::findAny(tracking, {"path", "route", "polyline_points"});
  // If the key found holds something other than a list, the result is none; the remaining names
  // are not tried.
  if (!path || !path->is_array()) return std::nullopt;
  QList<MapLatLng> points;
  for (const Json& entry : *path) {
    // Unreadable entries are skipped and the order of the rest is kept: three entries with one
    // broken still give a path of two points.
    if (const std::optional<MapLatLng> point = latLngFromDynamicMap(entry)) points << *point;
  }
  if (points.size() < 2) return std::nullopt;
  return points;
}

}  // namespace kivo::delivery
