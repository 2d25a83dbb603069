/*
 * Polls an order's courier position, moves it smoothly between fixes, and loads the road lines
 * drawn for that order. The free functions at the top turn loosely typed JSON and order records
 * into checked coordinates, keys and labels; the tracker builds on them. ensureTrackingStarted
 * seeds the state from the order record and starts polling, and each poll updates trail, courier
 * and phase and may refresh the whole record, which in turn may load the store-to-customer route.
 * Flags keep one request of each kind in flight, and every coroutine checks that the tracker still
 * exists after its wait. Views redraw on changed, and on glideFrame while the courier moves.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_tracking.h"

#include "core/network/kivo_http_client.h"
#include "core/network/outside_http_client.h"
#include "core/network/road_route_service.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/geodesic_distance.h"
#include "core/utils/json_read.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/map/map_glide.h"
#include "features/dashboard/data/admin/admin_repository.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kivo::admin {

using namespace std::chrono_literals;

// ---- Rules -------------------------------------------------------------------------------------

std::optional<double> asRouteCoordinate(const Json& value, bool latitude) {
  // Numbers and numeric text are both accepted. Null, unreadable text, NaN, infinity and values
  // beyond 90 for a latitude or 180 for a longitude give none; the bounds themselves pass, so 90
  // is valid and 90.1 is not.
  std::optional<double> number;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (!value.is_null()) {
    number = json::parseDecimalNumber(json::toText(value));
  }
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double bound = latitude ? 90.0 : 180.0;
  if (*number < -bound || *number > bound) return std::nullopt;
  return number;
}

std::optional<MapLatLng> routePositionOf(const Json& point) {
  if (!point.is_object()) return std::nullopt;
  const Json* lat = json::find(point, "lat");
  const Json* lng = json::find(point, "lng");
  // Half a position is useless on a map, so a missing or invalid coordinate drops the whole point
  // instead of standing in as 0.
  if (!lat || !lng) return std::nullopt;
  const std::optional<double> latitude = asRouteCoordinate(*lat, true);
  const std::optional<double> longitude = asRouteCoordinate(*lng, false);
  if (!latitude || !longitude) return std::nullopt;
  return MapLatLng{*latitude, *longitude};
}

QList<MapLatLng> routePositionsOf(const Json& points) {
  QList<MapLatLng> positions;
  if (!points.is_array()) return positions;
  for (const Json& point : points) {
    // A bad point is skipped and its neighbours are kept, so the result can be shorter than the
    // input, or empty.
    if (const std::optional<MapLatLng> position = routePositionOf(point)) positions.append(*position);
  }
  return positions;
}

std::optional<MapLatLng> orderStorePosition(const AdminOrderDetailsOrder& order) {
  if (!order.sellerLat || !order.sellerLng) return std::nullopt;
  return MapLatLng{*order.sellerLat, *order.sellerLng};
}

std::optional<MapLatLng> orderCustomerPosition(const AdminOrderDetailsOrder& order) {
  if (!order.customerLat || !order.customerLng) return std::nullopt;
  return MapLatLng{*order.customerLat, *order.customerLng};
}

// Matches by substring, so "order delivered" and "cancelled" both count as final. The Arabic words
// are looked for in the text as given, since lower-casing does not concern them.
bool orderTrackingFinal(const QString& status) {
  const QString lower = status.toLower();
  return lower.contains(QLatin1String("delivered")) || lower.contains(QLatin1String("completed")) ||
         lower.contains(QLatin1String("cancel")) || status.contains(QStringLiteral("مكتمل")) ||
         status.contains(QStringLiteral("ملغي"));
}

// Identifies a route by its two ends, so a held route can be matched to an order. Six decimals
// absorb tiny numeric noise: 30.5, 31.25 becomes "30.500000,31.250000", then "->" and the
// customer. None unless both ends are known.
std::optional<QString> orderRouteKey(const AdminOrderDetailsOrder& order) {
  const std::optional<MapLatLng> store = orderStorePosition(order);
  const std::optional<MapLatLng> customer = orderCustomerPosition(order);
  if (!store || !customer) return std::nullopt;
  const auto six = [](double value) { return formatFixedDecimals(value, 6); };
  return six(store->latitude) + QLatin1Char(',') + six(store->longitude) + QStringLiteral("->") + six(customer->latitude) +
         QLatin1Char(',') + six(customer->longitude);
}

std::optional<AdminRoadRoute> readAdminRoadRoute(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const Json* routes = json::find(reply, "routes");
  if (!routes || !routes->is_array() || routes->empty()) return std::nullopt;
  const Json& first = routes->front();
  if (!first.is_object()) return std::nullopt;
  const Json* geometry = json::find(first, "geometry");
  if (!geometry || !geometry->is_object()) return std::nullopt;
  const Json* coordinates = json::find(*geometry, "coordinates");
  // A line needs two points. The count is tested again after the loop, because invalid pairs are
  // dropped there.
  if (!coordinates || !coordinates->is_array() || coordinates->size() < 2) return std::nullopt;
  AdminRoadRoute route;
  for (const Json& pair : *coordinates) {
    if (!pair.is_array() || pair.size() < 2) continue;
    // Pairs come longitude first, as in GeoJSON, while MapLatLng takes latitude first. Swapping
    // the indexes would mirror the route or lose it to the range check.
    const std::optional<double> longitude = asRouteCoordinate(pair[0], false);
    const std::optional<double> latitude = asRouteCoordinate(pair[1], true);
    if (latitude && longitude) route.points.append(MapLatLng{*latitude, *longitude});
  }
  if (route.points.size() < 2) return std::nullopt;
  // A missing or null distance still gives a usable line without a length, but a distance of
  // another type rejects the whole route. Metres become kilometres: 5230 gives 5.23.
  if (const Json* distance = json::find(first, "distance"); distance && !distance->is_null()) {
    if (!distance->is_number()) return std::nullopt;
    route.distanceKm = distance->get<double>() / 1000.0;
  }
  return route;
}

std::optional<double> orderMetres(const MapLatLng& a, const MapLatLng& b) {
  return geodesicDistanceMetres(a.latitude, a.longitude, b.latitude, b.longitude);
}

// Spots an order whose two ends nearly coincide although their labels name different places: at
// most 25 m apart, both labels non-blank and unequal. Such positions say nothing about the real
// distance.
bool looksLikeCollapsedApproximation(const AdminOrderDetailsOrder& order) {
  const std::optional<MapLatLng> store = orderStorePosition(order);
  const std::optional<MapLatLng> customer = orderCustomerPosition(order);
  if (!store || !customer) return false;
  const std::optional<double> metres = orderMetres(*store, *customer);
  if (!metres || *metres > 25) return false;
  const QString storeLabel = order.sellerLocationLabel.value_or(QString()).trimmed();
  const QString customerLabel = order.customerLocationLabel.value_or(QString()).trimmed();
  return !storeLabel.isEmpty() && !customerLabel.isEmpty() && storeLabel != customerLabel;
}

std::optional<double> straightOrderDistanceKm(const AdminOrderDetailsOrder& order) {
  const std::optional<MapLatLng> store = orderStorePosition(order);
  const std::optional<MapLatLng> customer = orderCustomerPosition(order);
  // Collapsed ends give no distance, so that a misleading 0 km is not shown for two differently
  // named places.
  if (!store || !customer || looksLikeCollapsedApproximation(order)) return std::nullopt;
  const std::optional<double> metres = orderMetres(*store, *customer);
  if (!metres) return std::nullopt;
  // Whole kilometres only, as a straight line is a rough figure: 3400 m gives 3.
  return std::round(*metres / 1000.0);
}

QString distanceLabel(double km, bool arabic) {
  // One decimal from 10 km up, two below: 12.34 gives "12.3 km" and 3 gives "3.00 km".
  return formatFixedDecimals(km, km >= 10 ? 1 : 2) + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km"));
}

// The place the courier is heading for. An empty phase counts as the way to the store; a phase not
// listed here has no target, and the match is exact, including case.
std::optional<MapLatLng> courierLegTarget(const QString& phase, const AdminOrderDetailsOrder& order) {
  if (phase == u"to_customer") return orderCustomerPosition(order);
  if (phase.isEmpty() || phase == u"to_store") return orderStorePosition(order);
  return std::nullopt;
}

// ---- The tracker -------------------------------------------------------------------------------

namespace {

QString adminTrackingTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Sets `field` to `value` when the value has text; true when that changed the field.
bool adminTrackingAdopt(std::optional<QString>& field, const QString& value) {
  // An empty value means the reply did not carry the field, so what is already known stays.
  if (value.isEmpty() || field == value) return false;
  field = value;
  return true;
}

// An unknown distance counts as not near, which makes the caller load afresh instead of trusting a
// held line.
bool adminTrackingNear(const std::optional<double>& metres, double limit) { return metres && *metres < limit; }

}  // namespace

AdminOrderTracking::AdminOrderTracking(QString orderId, KivoHttpClient* http, TimeSource& time, QString routingBaseUrl,
                                       Hooks hooks, QObject* parent)
    : QObject(parent), m_orderId(std::move(orderId)), m_http(http), m_time(time), m_routingBase(std::move(routingBaseUrl)),
      m_hooks(std::move(hooks)) {
  OutsideClientSettings settings;
  settings.connectTimeout = 5s;
  settings.receiveTimeout = 8s;
  settings.sendTimeout = 8s;
  settings.timeSource = &m_time;
  m_routing = new OutsideHttpClient(std::move(settings), this);
  m_glide = m_time.createTimer(true, [this] { glideTick(); });
}

AdminOrderTracking::~AdminOrderTracking() {
  // The timers go first so that no callback runs during the teardown. The client is deleted here
  // instead of being left to the QObject parent, which would delete it only after this class's
  // members are gone.
  m_timer.reset();
  m_glide.reset();
  delete m_routing;  // ends the route requests in flight
  m_routing = nullptr;
}

bool AdminOrderTracking::gliding() const { return m_glideRunning && m_glideFrom && m_glideTo; }

std::optional<MapLatLng> AdminOrderTracking::currentDriverPos() const {
  if (!gliding()) return m_lastDriver;
  // Clamped because a caller may ask after the glide's time is up but before a tick has ended it.
  // With the curve at 0.5, a glide from 30.0 to 30.2 is drawn at 30.1.
  const double progress = std::clamp(double(m_time.nowMs() - m_glideStartMs) / double(kGlideDuration.count()), 0.0, 1.0);
  const double e = easeInOutCubic(progress);
  return MapLatLng{m_glideFrom->latitude + (m_glideTo->latitude - m_glideFrom->latitude) * e,
                   m_glideFrom->longitude + (m_glideTo->longitude - m_glideFrom->longitude) * e};
}

std::optional<double> AdminOrderTracking::currentDriverHeading() const {
  if (!gliding()) return m_heading;
  // Uses the same clock and curve as the position, so turning and moving end together.
  const double progress = std::clamp(double(m_time.nowMs() - m_glideStartMs) / double(kGlideDuration.count()), 0.0, 1.0);
  return blendTrackingHeading(m_glideHeadingFrom, m_glideHeadingTo, easeInOutCubic(progress));
}

void AdminOrderTracking::glideTick() {
  if (!m_glideRunning) return;
  // The last tick still emits a frame: with the glide over, currentDriverPos gives m_lastDriver,
  // and the view needs one more draw to land there.
  if (m_time.nowMs() - m_glideStartMs >= kGlideDuration.count()) {
    m_glideRunning = false;
    m_glide->stop();
  }
  emit glideFrame();
}

void AdminOrderTracking::setAutoFollow(bool on) {
  if (m_autoFollow == on) return;
  m_autoFollow = on;
  emit changed();
}

void AdminOrderTracking::startTimer() {
  // The callback holds a guarded pointer, so a tick after the tracker's end does nothing.
  QPointer<AdminOrderTracking> self(this);
  m_timer = m_time.createTimer(true, [self] {
    if (self) runDetached(self->pollDriverLocation());
  });
  m_timer->start(kPollInterval);
}

// May be called again with each new record. It fills only what is still empty, so an older record
// does not overwrite what the polls have brought.
void AdminOrderTracking::ensureTrackingStarted(const AdminOrderDetailsOrder& order) {
  bool seeded = false;
  if (!m_lastDriver && order.driverLat && order.driverLng) {
    m_lastDriver = MapLatLng{*order.driverLat, *order.driverLng};
    seeded = true;
  }
  if (!m_heading) m_heading = order.driverHeading;
  if (!m_phase && !adminTrackingTrimmed(order.driverPhase).isEmpty()) m_phase = adminTrackingTrimmed(order.driverPhase);
  if (!m_updatedAt && !adminTrackingTrimmed(order.driverLocationUpdatedAt).isEmpty()) {
    m_updatedAt = adminTrackingTrimmed(order.driverLocationUpdatedAt);
  }
  if (!m_driverName && !order.driver.trimmed().isEmpty()) m_driverName = order.driver.trimmed();
  if (m_trail.isEmpty() && !order.driverTrack.empty()) {
    for (const Json& point : order.driverTrack) {
      if (const std::optional<MapLatLng> position = routePositionOf(point)) m_trail.append(*position);
    }
    // The trail was empty before this block, so any point in it now is new.
    seeded = seeded || !m_trail.isEmpty();
  }
  // The status on screen wins over the record's, as it may already be ahead of it; the record's
  // serves when nothing is shown.
  const QString shown = m_hooks.shownStatus ? m_hooks.shownStatus() : QString();
  const QString status = (shown.isEmpty() ? order.status : shown).trimmed().toLower();
  if (orderTrackingFinal(status)) {
    m_timer.reset();
  } else if (!m_timer) {
    // Polls at once, since the timer's first tick comes only after a full interval. An existing
    // timer means polling is already under way.
    runDetached(pollDriverLocation());
    startTimer();
  }
  if (seeded) emit changed();
}

QCoro::Task<void> AdminOrderTracking::pollDriverLocation() {
  // A slow reply must not overlap the next tick, so a tick during a running poll is dropped. Each
  // later exit with a live tracker has to clear m_pollRunning, or polling would stop for good.
  if (m_pollRunning || !m_http) co_return;
  m_pollRunning = true;
  ++m_pollCount;
  QPointer<AdminOrderTracking> self(this);
  Json reply;
  bool fetched = false;
  try {
    AdminRepository repository(*m_http);
    // The page's own id: a record without an id of its own is still this page's order.
    auto fetching = repository.fetchOrderTracking(m_orderId);
    reply = co_await std::move(fetching);
    fetched = true;
  } catch (...) {
  }
  // The tracker may have been destroyed during the wait; no member may be touched before this
  // test.
  if (!self) co_return;
  if (!fetched || !reply.is_object()) {
    m_pollRunning = false;
    co_return;
  }

  const Json* statusValue = json::find(reply, "status");
  const QString status = statusValue ? json::toText(*statusValue).trimmed() : QString();
  const QString shown = (m_hooks.shownStatus ? m_hooks.shownStatus() : QString()).trimmed();
  // The full record is refreshed when the polled status differs from the shown one, and on polls
  // 3, 6, 9 and so on. The count rises before the fetch, so a failed third poll passes without its
  // refresh.
  if ((!status.isEmpty() && !shown.isEmpty() && status != shown) || m_pollCount % 3 == 0) runDetached(silentRefreshOrder());
  // Only further polls end here; the position in this last reply is still applied below.
  if (orderTrackingFinal(status)) m_timer.reset();

  bool changedState = false;
  if (const Json* track = json::find(reply, "track"); track && track->is_array() && !track->empty()) {
    QList<MapLatLng> trail = routePositionsOf(*track);
    // The reply's trail replaces the held one whole, but only when it has a valid point and
    // differs.
    if (!trail.isEmpty() && trail != m_trail) {
      m_trail = std::move(trail);
      changedState = true;
    }
  }

  const Json* driverValue = json::find(reply, "driver");
  const Json driver = driverValue && driverValue->is_object() ? *driverValue : Json::object();
  const Json* latValue = json::find(driver, "lat");
  const Json* lngValue = json::find(driver, "lng");
  const std::optional<double> lat = latValue ? asRouteCoordinate(*latValue, true) : std::nullopt;
  const std::optional<double> lng = lngValue ? asRouteCoordinate(*lngValue, false) : std::nullopt;
  std::optional<double> heading;
  if (const Json* value = json::find(driver, "heading")) {
    heading = value->is_number() ? std::optional<double>(value->get<double>()) : json::parseDecimalNumber(json::toText(*value));
  }
  // The phase beside the driver takes precedence over the one inside it.
  const Json* phaseValue = json::find(reply, "phase");
  if (!phaseValue || phaseValue->is_null()) phaseValue = json::find(driver, "phase");
  const QString phase = phaseValue ? json::toText(*phaseValue).trimmed() : QString();
  const QString updatedAt = json::readText(driver, "updated_at").trimmed();
  const QString name = json::readText(driver, "name").trimmed();

  if (!lat || !lng) {
    // No valid fix: the courier stays as it was.
    m_pollRunning = false;
    if (changedState) emit changed();
    co_return;
  }
  const MapLatLng fix{*lat, *lng};
  // Steps at or below the threshold on both axes are left out, so a standing courier does not pile
  // up points. The empty test must come first, as last() needs an element.
  if (m_trail.isEmpty() || std::abs(fix.latitude - m_trail.last().latitude) > kTrailStepDegrees ||
      std::abs(fix.longitude - m_trail.last().longitude) > kTrailStepDegrees) {
    m_trail.append(fix);
    changedState = true;
  }
  // The glide starts from the drawn position, not the last fix. If a fix arrives halfway through a
  // glide, the marker turns off from there instead of jumping.
  const std::optional<MapLatLng> drawn = currentDriverPos();
  // The first known position is set directly, as there is nothing to glide from.
  if (!drawn) {
    m_lastDriver = fix;
    m_heading = heading;
    changedState = true;
    if (m_autoFollow) emit followCourier(fix);
  } else if (!(fix == *drawn)) {
    // Read before the glide fields are overwritten, since a running glide computes its heading
    // from them.
    const std::optional<double> drawnHeading = currentDriverHeading();
    m_glide->stop();
    m_glideFrom = *drawn;
    m_glideTo = fix;
    // The direction of travel stands in for whichever heading is missing, at the start or the end
    // of the glide.
    const double bearing = trackingBearing(*drawn, fix);
    m_glideHeadingFrom = drawnHeading.value_or(bearing);
    m_glideHeadingTo = heading.value_or(bearing);
    // Holds the glide's target from the start; currentDriverPos hides it until the glide is over.
    m_lastDriver = fix;
    m_heading = m_glideHeadingTo;
    m_glideStartMs = m_time.nowMs();
    m_glideRunning = true;
    m_glide->start(kGlideFrame);
    changedState = true;
    if (m_autoFollow) emit followCourier(fix);
  }
  // The adopt call stands left of the || on purpose: on the right it would be skipped once
  // changedState is true, and the new value would be lost.
  changedState = adminTrackingAdopt(m_phase, phase) || changedState;
  changedState = adminTrackingAdopt(m_updatedAt, updatedAt) || changedState;
  changedState = adminTrackingAdopt(m_driverName, name) || changedState;
  m_pollRunning = false;
  if (changedState) emit changed();
}

// Fetches the full record in the background and hands it to the page. A failure changes nothing
// and is not reported.
QCoro::Task<void> AdminOrderTracking::silentRefreshOrder() {
  if (m_silentRefreshing || !m_http) co_return;
  m_silentRefreshing = true;
  QPointer<AdminOrderTracking> self(this);
  std::optional<AdminOrderDetails> details;
  try {
    AdminRepository repository(*m_http);
    auto fetching = repository.fetchOrderDetails(m_orderId);
    details = co_await std::move(fetching);
  } catch (...) {
    details.reset();
  }
  if (!self) co_return;
  m_silentRefreshing = false;
  if (!details) co_return;
  // Copied before the record is moved into the hook, because the route check below still needs it.
  const AdminOrderDetailsOrder order = details->order;
  if (m_hooks.showRecord) m_hooks.showRecord(std::move(*details));
  // The hook runs page code, which may have destroyed the tracker.
  if (!self) co_return;
  const bool positioned = orderStorePosition(order) || orderCustomerPosition(order) || (order.driverLat && order.driverLng) ||
                          m_lastDriver.has_value();
  if (positioned) ensureRouteLoaded(order);
}

void AdminOrderTracking::ensureRouteLoaded(const AdminOrderDetailsOrder& order) {
  const std::optional<QString> key = orderRouteKey(order);
  if (!key || m_routeLoading) return;
  // A held route is kept while its ends are the same and it has both points and length. One that
  // came without a length is asked for again on the next call.
  if (*key != m_routeKey || !m_routePoints || !m_routeDistanceKm) {
    runDetached(loadRouteForOrder(*orderStorePosition(order), *orderCustomerPosition(order), *key));
  }
}

// Keeps two outcomes apart: failed means the request threw, while a reply without a usable road
// leaves the route empty and failed false. Exceptions do not reach the callers.
QCoro::Task<AdminOrderTracking::RoadFetch> AdminOrderTracking::fetchRoad(MapLatLng from, MapLatLng to) {
  RoadFetch result;
  try {
    const QUrl url = RoadRouteService::routeUrl(m_routingBase, QList<MapLatLng>{from, to});
    auto requesting = m_routing->get(url);
    const HttpResponse response = co_await std::move(requesting);
    result.route = readAdminRoadRoute(response.data);
  } catch (...) {
    result.failed = true;
  }
  co_return result;
}

QCoro::Task<void> AdminOrderTracking::loadRouteForOrder(MapLatLng store, MapLatLng customer, QString key) {
  // Set before the first wait, so a second call meanwhile is turned away by ensureRouteLoaded.
  m_routeLoading = true;
  QPointer<AdminOrderTracking> self(this);
  auto fetching = fetchRoad(store, customer);
  const RoadFetch fetched = co_await std::move(fetching);
  if (!self) co_return;
  m_routeLoading = false;
  // Without a new route the old one stays with its old key; routeFor and distanceKm compare keys,
  // so it is not shown for other ends.
  if (!fetched.route) co_return;
  m_routeKey = key;
  m_routePoints = fetched.route->points;
  m_routeDistanceKm = fetched.route->distanceKm;
  emit changed();
}

void AdminOrderTracking::ensureActiveLegLoaded(const MapLatLng& courier, const MapLatLng& target) {
  if (m_legLoading) return;
  // A public service: never two leg requests within 6 s, held leg or not, failures included.
  if (m_legRequestedAtMs && m_time.nowMs() - *m_legRequestedAtMs < kLegSpacing.count()) return;
  // The held leg still serves while the courier is near its start and the target near its end.
  // Both are measured from the held leg, so small moves add up until a new one is due.
  if (m_legStart && m_legTarget && m_legPoints && adminTrackingNear(orderMetres(courier, *m_legStart), kLegStartMoveMetres) &&
      adminTrackingNear(orderMetres(target, *m_legTarget), kLegTargetMoveMetres)) {
    return;
  }
  // Stamped when the request starts, so the spacing holds whatever its outcome.
  m_legRequestedAtMs = m_time.nowMs();
  runDetached(loadActiveLeg(courier, target));
}

QCoro::Task<void> AdminOrderTracking::loadActiveLeg(MapLatLng from, MapLatLng to) {
  m_legLoading = true;
  QPointer<AdminOrderTracking> self(this);
  auto fetching = fetchRoad(from, to);
  const RoadFetch fetched = co_await std::move(fetching);
  if (!self) co_return;
  m_legLoading = false;
  // The ends are stored only with a received leg, so they describe the line that is held and not
  // the last attempt.
  if (fetched.route) {
    m_legStart = from;
    m_legTarget = to;
    m_legPoints = fetched.route->points;
    emit changed();
  } else if (fetched.failed && m_legTarget && m_legPoints) {
    // The old leg led elsewhere once the target moved on.
    const std::optional<double> moved = orderMetres(to, *m_legTarget);
    // If only the courier moved, the old leg stays as the best line at hand. An unmeasurable move
    // counts as too far; dropping the points also makes ensureActiveLegLoaded ask again once the
    // spacing allows.
    if (!moved || *moved > kLegDropMetres) {
      m_legPoints.reset();
      emit changed();
    }
  }
}

std::optional<double> AdminOrderTracking::distanceKm(const AdminOrderDetailsOrder& order) const {
  const std::optional<QString> key = orderRouteKey(order);
  // The road length is used only when the held route belongs to this order's ends; until then the
  // rounded straight line fills in.
  if (key && *key == m_routeKey && m_routeDistanceKm) return m_routeDistanceKm;
  return straightOrderDistanceKm(order);
}

// Gives an empty list, not a straight line, when no loaded route matches the order's present ends.
QList<MapLatLng> AdminOrderTracking::routeFor(const AdminOrderDetailsOrder& order) const {
  const std::optional<QString> key = orderRouteKey(order);
  if (key && *key == m_routeKey && m_routePoints && m_routePoints->size() >= 2) return *m_routePoints;
  return {};
}

}  // namespace kivo::admin
