// The live map's orders beyond its feed (the order list, the focused-order lookup, the tracking
// path) and its road lines (the focused pair of lines with their reuse rules, the overview line
// through every stop).

#include "features/dashboard/presentation/screens/delivery/map/delivery_map_screen.h"

#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_sources.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_road_route.h"

#include <QScopeGuard>
#include <QStringList>

namespace kivo {

using namespace delivery;

// ---- Order sources ----------------------------------------------------------------------------

QCoro::Task<void> DeliveryMapScreen::ensureMenuOrdersFallback() {
  // The screen can be destroyed while a request is awaited. After each await self is tested before
  // a member is touched; the coroutines below follow the same rule.
  QPointer<DeliveryMapScreen> self(this);
  if (isFocusedView() || m_listLoadRunning || !m_deps.http) co_return;
  m_listLoadRunning = true;
  std::optional<DeliveryOrdersPayload> listed;
  try {
    DeliveryRepository repository(*m_deps.http);
    listed = co_await repository.fetchOrders(std::nullopt);
  } catch (...) {
    listed.reset();  // the rows held so far stay
  }
  if (!self) co_return;
  // Reached after success and failure alike, because the catch above swallows errors; otherwise
  // one failed load would block all later ones.
  m_listLoadRunning = false;
  if (!listed) co_return;
  // Built from nothing, so orders the new list no longer holds drop out.
  std::vector<DeliveryMapOrderRow> rows;
  for (const DeliveryOrderRow& order : listed->orders) {
    DeliveryMapOrderRow row;
    const auto held = std::find_if(m_listRows.begin(), m_listRows.end(), [&](const DeliveryMapOrderRow& r) { return r.id == order.id; });
    // A complete row is kept as it is; the list reads it again only to fill what it lacks.
    if (held != m_listRows.end() && hasPointCoords(held->pickup) && hasPointCoords(held->dropoff) &&
        !held->displayId.trimmed().isEmpty()) {
      row = *held;
    } else {
      row = mapOrderFromOrderRow(order);
    }
    // An id listed twice keeps the place of its first row and the content of its last.
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const DeliveryMapOrderRow& r) { return r.id == row.id; });
    if (same == rows.end()) {
      rows.push_back(std::move(row));
    } else {
      *same = std::move(row);
    }
  }
  m_listRows = std::move(rows);
  scheduleRedraw();
}

QCoro::Task<void> DeliveryMapScreen::ensureFocusOrderFallback(std::vector<DeliveryMapOrderRow> payloadOrders) {
  QPointer<DeliveryMapScreen> self(this);
  if (!isFocusedView()) {
    if (m_focusFallbackRow) {
      m_focusFallbackRow.reset();
      scheduleRedraw();
    }
    co_return;
  }
  const QString focused = m_focusedOrderId->trimmed();
  const auto inFeed = std::find_if(payloadOrders.begin(), payloadOrders.end(),
                                   [&](const DeliveryMapOrderRow& row) { return row.id == focused; });
  if (inFeed != payloadOrders.end() && inFeed->pickup.lat && inFeed->pickup.lng && inFeed->dropoff.lat &&
      inFeed->dropoff.lng) {
    const std::optional<double> km = rowDistanceKm(*inFeed);
    // An order whose store and customer lie more than 1500 km apart is looked up like one without
    // coordinates. A distance that cannot be worked out does not count against the feed.
    if (!km || *km <= 1500) {
      // The feed describes the order well enough.
      if (m_focusFallbackRow) {
        m_focusFallbackRow.reset();
        scheduleRedraw();
      }
      co_return;
    }
  }
  // The row found for this order is used again on later refreshes, so an order is not looked up
  // again while its row is held.
  if (m_focusFallbackRunning || (m_focusFallbackRow && m_focusFallbackRow->id == focused) || !m_deps.http) co_return;
  m_focusFallbackRunning = true;
  const std::optional<DeliveryOrderRow> found = co_await findOrderById(*m_deps.http, focused);
  if (!self) co_return;
  m_focusFallbackRunning = false;
  // A lookup for an order no longer focused is dropped.
  if (!isFocusedView() || m_focusedOrderId->trimmed() != focused) co_return;
  if (found) {
    m_focusFallbackRow = mapOrderFromOrderRow(*found);
  } else {
    m_focusFallbackRow.reset();
  }
  scheduleRedraw();
}

// Keeps the tracking path of one order, named by m_trackingOrderId. A refresh in the focused view
// clears both members, which makes the next route build ask again.
QCoro::Task<void> DeliveryMapScreen::ensureFocusedTrackingPath(std::optional<DeliveryMapOrderRow> primary) {
  QPointer<DeliveryMapScreen> self(this);
  const QString id = primary ? primary->id.trimmed() : QString();
  if (id.isEmpty()) {
    m_trackingPath.reset();
    m_trackingOrderId.reset();
    co_return;
  }
  if (m_trackingOrderId == id || !m_deps.http) co_return;
  std::optional<QList<MapLatLng>> path;
  try {
    DeliveryRepository repository(*m_deps.http);
    const Json reply = co_await repository.fetchOrderTracking(id);
    path = pathPointsFromTracking(normalizeTracking(reply));
  } catch (...) {
    path.reset();
  }
  if (!self) co_return;
  m_trackingPath = path;
  // Without a path the id is not kept either, so the next build asks again.
  m_trackingOrderId = path ? std::optional<QString>(id) : std::nullopt;
}

// ---- Road lines -------------------------------------------------------------------------------

std::optional<QString> DeliveryMapScreen::meKey() const {
  if (!m_position) return std::nullopt;
  return roundedPointKey(*m_position);
}

int DeliveryMapScreen::roadRouteRequests() const { return m_routes ? m_routes->requestsStarted() : 0; }

// The number of orders decides first: with two or more, the overview line is built even when one
// order is focused.
QCoro::Task<void> DeliveryMapScreen::ensureRoutes() {
  const std::vector<DeliveryMapOrderRow> orders = effectiveOrders();
  if (orders.size() >= 2) {
    co_await ensureOverviewRoutes(orders);
  } else if (isFocusedView()) {
    co_await ensureFocusedRoutes();
  } else {
    co_await ensureMenuRoutes();
  }
}

QCoro::Task<void> DeliveryMapScreen::ensureMenuRoutes() {
  if (m_driverRoute || m_legRoute || m_legKey || m_driverTargetKey) {
    m_driverRoute.reset();
    m_legRoute.reset();
    m_legKey.reset();
    m_driverTargetKey.reset();
    scheduleRedraw();
  }
  // One order on the overview draws a straight line, but its road still enters the camera's fit.
  const std::vector<DeliveryMapOrderRow> orders = effectiveOrders();
  if (!orders.empty()) co_await ensureOverviewRoutes(orders);
}

QCoro::Task<void> DeliveryMapScreen::ensureFocusedRoutes() {
  QPointer<DeliveryMapScreen> self(this);
  // Tested again after the tracking path is awaited, since another call may have begun its build
  // in the meantime. The flag is set only further down, so the first test alone would let two
  // builds run together.
  if (m_focusedBuildRunning) co_return;
  co_await ensureFocusedTrackingPath(primaryOrder());
  if (!self || m_focusedBuildRunning) co_return;
  const RouteTargets targets = routeTargets(primaryOrder());
  if (!targets.pickup && !targets.dropoff && !targets.target) {
    if (m_driverRoute || m_legRoute || m_legKey || m_driverTargetKey) {
      m_driverRoute.reset();
      m_legRoute.reset();
      m_legKey.reset();
      m_driverTargetKey.reset();
      scheduleRedraw();
    }
    co_return;
  }
  // A path of at least two points replaces both road lines, so neither road is requested while it
  // exists.
  const std::optional<QList<MapLatLng>> tracking =
      m_trackingPath && m_trackingPath->size() >= 2 ? m_trackingPath : std::nullopt;
  m_focusedBuildRunning = true;
  // Runs on each way out of the build from here on, so the flag cannot stay set, and the camera is
  // fitted to whatever was built.
  const auto finished = qScopeGuard([self] {
    if (!self) return;
    self->m_focusedBuildRunning = false;
    self->fitAfterNextFrame();
  });
  // Copied before the awaits, because a position update may change m_position while a road is
  // being fetched.
  const std::optional<MapLatLng> position = m_position;
  DeliveryRoadRouteClient* routes = m_routes.get();

  std::optional<QList<MapLatLng>> driver;
  if (!tracking && position && targets.target) {
    const QString targetKey = exactPointKey(*targets.target);
    const qint64 now = time().nowMs();
    // The earlier request still stands only if it is recent, began close to the present position
    // and had the same target. Any one of these failing starts a new one.
    const bool reuse = m_driverRequestMs && now - *m_driverRequestMs < std::chrono::milliseconds(kRouteReuseFor).count() &&
                       m_driverRequestPosition && distanceM(*m_driverRequestPosition, *position) < kRouteReuseWithinMeters &&
                       m_driverTargetKey == targetKey;
    if (!reuse) {
      // A request counts whatever its answer: a failed one is not repeated within the same bounds.
      m_driverRequestMs = now;
      m_driverRequestPosition = position;
      m_driverTargetKey = targetKey;
      const MapLatLng from = *position;
      const MapLatLng to = *targets.target;
      driver = co_await routes->fetchOsrmRoute(from, to);
      if (!self) co_return;
    }
  } else {
    // Forgetting the target makes the reuse test fail, so a road is asked for as soon as a target
    // is drawn again.
    m_driverTargetKey.reset();
  }

  std::optional<QString> legKey;
  std::optional<QList<MapLatLng>> leg;
  bool legChanged = false;
  if (!tracking && targets.pickup && targets.dropoff) {
    legKey = exactPointKey(*targets.pickup) + QStringLiteral("->") + exactPointKey(*targets.dropoff);
    // The leg depends on two fixed points, so it is fetched once per pair. The key is stored even
    // when the fetch fails, and the straight line then stays until the pair changes.
    if (legKey != m_legKey) {
      legChanged = true;
      const MapLatLng from = *targets.pickup;
      const MapLatLng to = *targets.dropoff;
      leg = co_await routes->fetchOsrmRoute(from, to);
      if (!self) co_return;
    }
  }

  if (tracking) {
    m_driverRoute = tracking;
  } else if (position && targets.target && driver) {
    // Without a new answer, through reuse or a failed request, the driver line held so far stays
    // on the map.
    m_driverRoute = driver;
  }
  if (!tracking && legKey) {
    m_legKey = legKey;
    if (leg) {
      m_legRoute = leg;
    } else if (!m_legRoute || legChanged) {
      // A new pair without its road gets the straight line, never the road of the pair before.
      m_legRoute = QList<MapLatLng>{*targets.pickup, *targets.dropoff};
    }
  } else {
    m_legRoute.reset();
    m_legKey.reset();
  }
  scheduleRedraw();
  emit routesBuilt();
}

QCoro::Task<void> DeliveryMapScreen::ensureOverviewRoutes(std::vector<DeliveryMapOrderRow> rows) {
  QPointer<DeliveryMapScreen> self(this);
  QList<MapLatLng> points;
  if (m_position) points << *m_position;
  for (const OptimizedStop& stop : computeOptimizedStops(rows, m_position)) points << stop.point;
  // One point makes no line: a lone stop without the worker's position, or a position without
  // stops.
  if (points.size() < 2) {
    const bool had = m_overviewRoute.has_value();
    m_overviewRoute.reset();
    m_overviewKey.reset();
    if (had) scheduleRedraw();
    co_return;
  }
  QStringList parts;
  for (const MapLatLng& point : points) parts << roundedPointKey(point);
  const QString key = parts.join(QStringLiteral("->"));
  const qint64 now = time().nowMs();
  const bool wanted = key != m_overviewKey || !m_overviewRoute;
  // The pause applies to a changed key as well, so a moving worker does not start a new series of
  // requests with each update.
  const bool rested = !m_overviewMs || now - *m_overviewMs >= std::chrono::milliseconds(kRouteReuseFor).count();
  if (!wanted || m_overviewBuildRunning || !rested) co_return;
  m_overviewBuildRunning = true;
  const auto finished = qScopeGuard([self] {
    if (self) self->m_overviewBuildRunning = false;
  });
  const qint64 startedAt = now;
  DeliveryRoadRouteClient* routes = m_routes.get();
  QList<MapLatLng> line;
  // One request per neighbouring pair, each awaited before the next: the worker and four stops are
  // 5 points and 4 requests.
  for (qsizetype i = 0; i + 1 < points.size(); ++i) {
    const MapLatLng from = points.at(i);
    const MapLatLng to = points.at(i + 1);
    const std::optional<QList<MapLatLng>> piece = co_await routes->fetchOsrmRoute(from, to);
    if (!self) co_return;
    if (piece) {
      line << *piece;
    } else {
      // A failed piece becomes a straight segment, so the line stays joined from the first point
      // to the last.
      line << from << to;
    }
  }
  // The pause is counted from the start of the build, and the key is the one read then. If the
  // stops changed meanwhile, the next call sees a different key and builds again.
  m_overviewMs = startedAt;
  m_overviewRoute = line;
  m_overviewKey = key;
  scheduleRedraw();
  fitAfterNextFrame();
  emit routesBuilt();
}

}  // namespace kivo
