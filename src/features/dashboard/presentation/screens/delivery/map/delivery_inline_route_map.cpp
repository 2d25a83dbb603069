/*
 * Shows one order's stops and roads on a small map, fed by two independent sources: the polled map
 * feed and the device position. The first show event starts the position stream, then loads the
 * feed, then starts the repeating timer. A new payload or position redraws at once and asks for
 * road routes, which take the place of the straight lines when they arrive. Camera fits are posted
 * to the event loop and wait until the map has a size. The coroutines may outlive the widget, so
 * they check a QPointer to it after each wait before touching members.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_inline_route_map.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/platform/geolocation.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/map/map_circle_pin.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_pins.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_position_stream.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_road_route.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo::delivery {

namespace {

const QColor kInlineWorkerPurple(0x67, 0x3A, 0xB7);
const QColor kInlineStoreBlue(0x21, 0x96, 0xF3);
const QColor kInlineCustomerGreen(0x4C, 0xAF, 0x50);
const QColor kInlineLegBlue(0x03, 0xA9, 0xF4);
// The centre shown until the first fit finds a point to frame.
constexpr MapLatLng kInlineFallbackCentre{30.3626, 30.4973};

}  // namespace

InlineDeliveryRouteMap::InlineDeliveryRouteMap(QString orderId, DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(std::move(orderId)), m_deps(std::move(deps)),
      m_routes(std::make_unique<DeliveryRoadRouteClient>(m_deps.time)) {
  setObjectName(QStringLiteral("deliveryInlineRouteMap"));
  auto* cell = new QGridLayout(this);
  cell->setContentsMargins(0, 0, 0, 0);
  m_map = new KivoMapView(this, m_deps.time);
  m_map->setObjectName(QStringLiteral("deliveryInlineMapView"));
  // Light tiles in every theme: the roads read best on them.
  m_map->setTileLayer(kivoMapTileLayer(nullptr));
  m_map->move(kInlineFallbackCentre, 13);
  m_map->installEventFilter(this);
  // Only moves by hand are timed. Counting the camera changes made by fitMapIfNeeded() would let
  // each fit hold back the next one.
  connect(m_map, &KivoMapView::cameraChanged, this, [this](bool byGesture) {
    if (byGesture) m_lastGestureMs = time().nowMs();
  });
  cell->addWidget(m_map, 0, 0);
  // Shares the map's grid cell and is created after it, so it lies over the map's top left corner.
  m_spinnerBadge = new QWidget(this);
  m_spinnerBadge->setObjectName(QStringLiteral("deliveryInlineMapLoading"));
  setRole(m_spinnerBadge, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 140)), KivoShape{.radius = 10});
  auto* badge = new QVBoxLayout(m_spinnerBadge);
  badge->setContentsMargins(6, 6, 6, 6);
  badge->addWidget(new KivoSpinner(16, 2, QColor(Qt::white), m_spinnerBadge));
  m_spinnerBadge->hide();
  cell->addWidget(m_spinnerBadge, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  // Both calls come last: redraw() uses the map and the badge, which must exist by then.
  updateHeight();
  redraw();
}

// Ends the timer, the stream and every road request still out.
InlineDeliveryRouteMap::~InlineDeliveryRouteMap() {
  // The timer and the stream go first because their callbacks lead to ensureRoutes(), which uses
  // the route client.
  m_refreshTimer.reset();
  m_positionStream.reset();
  m_routes.reset();
}

TimeSource& InlineDeliveryRouteMap::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

int InlineDeliveryRouteMap::heightFor(int windowHeight) { return windowHeight >= 760 ? 300 : 240; }

void InlineDeliveryRouteMap::updateHeight() {
  const QWidget* top = window();
  // Without a window other than itself the height counts as 0, which gives the smaller size of
  // 240.
  setFixedHeight(heightFor(top && top != this ? top->height() : 0));
}

void InlineDeliveryRouteMap::setOrderId(const QString& orderId) {
  if (orderId == m_orderId) return;
  m_orderId = orderId;
  redraw();
}

std::optional<DeliveryMapOrderRow> InlineDeliveryRouteMap::shownOrder() const {
  if (!m_payload || m_payload->orders.empty()) return std::nullopt;
  const QString wanted = m_orderId.trimmed();
  if (!wanted.isEmpty()) {
    for (const DeliveryMapOrderRow& row : m_payload->orders) {
      if (row.id == wanted) return row;
    }
  }
  return m_payload->orders.front();
}

void InlineDeliveryRouteMap::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateHeight();
  // Repeated at each show because the widget may have moved to another window; installing the same
  // filter twice on one object does not double its calls.
  if (QWidget* top = window(); top && top != this) top->installEventFilter(this);
  if (m_started) return;
  m_started = true;
  QPointer<InlineDeliveryRouteMap> self(this);
  // Posted so that the loading starts after the show event has been handled.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->start());
  });
}

void InlineDeliveryRouteMap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rounded corners, as the cards around it.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 16, 16);
  // The mask is a fixed pixel region, so it has to be rebuilt for each new size.
  m_map->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

// Watches two objects: the map, for its first usable size, and the window, whose height decides
// this widget's height. Events are only observed and still reach their targets.
bool InlineDeliveryRouteMap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // The map is ready once it has a size to draw into.
    if (watched == m_map && !m_mapReady && !m_map->size().isEmpty()) handleMapReady();
    if (watched == window()) updateHeight();
  }
  return QWidget::eventFilter(watched, event);
}

// Runs once per widget. The timer is created only after the first load has ended, whether or not
// that load brought a payload, and its refreshes are silent, so they do not raise the spinner.
QCoro::Task<void> InlineDeliveryRouteMap::start() {
  QPointer<InlineDeliveryRouteMap> self(this);
  co_await ensureLocationStream();
  if (!self) co_return;
  co_await refresh(false);
  if (!self) co_return;
  m_refreshTimer = time().createTimer(true, [self] {
    if (self) runDetached(self->refresh(true));
  });
  m_refreshTimer->start(kRefreshEvery);
}

QCoro::Task<void> InlineDeliveryRouteMap::refresh(bool silent) {
  QPointer<InlineDeliveryRouteMap> self(this);
  if (m_loading || !m_deps.http) co_return;
  // Only a visible refresh raises the mark; of overlapping silent ones the newest answer counts.
  const int generation = ++m_refreshGeneration;
  m_loading = !silent;
  redraw();
  std::optional<DeliveryMapPayload> payload;
  try {
    DeliveryRepository repository(*m_deps.http);
    payload = co_await repository.fetchMap();
  } catch (...) {
    payload.reset();  // the last payload stays, without a word
  }
  if (!self) co_return;
  // A silent refresh leaves the mark alone, since a visible one may have started while it waited
  // and still be running.
  if (!silent) m_loading = false;
  if (payload && generation == m_refreshGeneration) {
    m_payload = std::move(payload);
    // Runs after the redraw below. ensureRoutes() posts a second fit once the roads are known, so
    // the camera frames the stops first and the roads later.
    QTimer::singleShot(0, this, [self] {
      if (self) self->fitMapIfNeeded();
    });
    runDetached(ensureRoutes());
  }
  redraw();
  emit refreshed();
}

// Called only from start(), so when location is unavailable at that moment no later attempt is
// made.
QCoro::Task<void> InlineDeliveryRouteMap::ensureLocationStream() {
  QPointer<InlineDeliveryRouteMap> self(this);
  Geolocation& geolocation = m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
  try {
    const bool available = co_await deliveryLocationAvailable(geolocation);
    if (!self || !available) co_return;
    m_positionStream.reset();
    m_positionStream = geolocation.positionStream(
        kDistanceFilterMeters,
        [self](const GeoPosition& position) {
          if (!self) return;
          self->m_position = MapLatLng{position.latitude, position.longitude};
          self->redraw();
          runDetached(self->ensureRoutes());
        },
        [](const QString&) {});
  } catch (...) {
    // Without positions the map shows the order alone.
  }
}

QCoro::Task<void> InlineDeliveryRouteMap::ensureRoutes() {
  QPointer<InlineDeliveryRouteMap> self(this);
  // One build at a time: a call during a running build is dropped, not queued, and the next
  // position or payload asks again.
  if (m_routesRunning || !m_payload || !m_position || m_payload->orders.empty()) co_return;
  const RouteTargets targets = routeTargets(shownOrder());
  if (!targets.target) co_return;
  m_routesRunning = true;
  // Copied before the wait because the stream may change m_position, and a refresh the payload,
  // while the request is out.
  const MapLatLng from = *m_position;
  const MapLatLng to = *targets.target;
  DeliveryRoadRouteClient* routes = m_routes.get();
  const std::optional<QList<MapLatLng>> driver = co_await routes->fetchOsrmRoute(from, to);
  if (!self) co_return;
  std::optional<QList<MapLatLng>> leg;
  // The store to customer road needs both ends; without them the leg stays empty and clears any
  // earlier one.
  if (targets.pickup && targets.dropoff) {
    const MapLatLng pickup = *targets.pickup;
    const MapLatLng dropoff = *targets.dropoff;
    leg = co_await routes->fetchOsrmRoute(pickup, dropoff);
    if (!self) co_return;
  }
  // Absent answers replace earlier lines too: the straight lines take over.
  m_driverRoute = driver;
  m_legRoute = leg;
  m_routesRunning = false;
  redraw();
  QTimer::singleShot(0, this, [self] {
    if (self) self->fitMapIfNeeded();
  });
  emit routesBuilt();
}

// A gesture holds back fits only once the camera has been placed. With a gesture at 100000 ms, a
// fit at 120000 ms is still refused, as exactly 20 s is not enough; one at 120001 ms goes through.
bool InlineDeliveryRouteMap::shouldAutoFit() const {
  if (!m_cameraPositioned || !m_lastGestureMs) return true;
  return time().nowMs() - *m_lastGestureMs > std::chrono::milliseconds(kGestureHold).count();
}

void InlineDeliveryRouteMap::handleMapReady() {
  m_mapReady = true;
  // However many fits were asked for before the map had a size, the flag makes them one.
  if (!m_fitPending) return;
  m_fitPending = false;
  QPointer<InlineDeliveryRouteMap> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->fitMapIfNeeded();
  });
}

void InlineDeliveryRouteMap::fitMapIfNeeded() {
  if (!m_mapReady) {
    m_fitPending = true;
    return;
  }
  if (!shouldAutoFit()) return;
  const RouteTargets targets = routeTargets(shownOrder());
  QList<MapLatLng> points;
  for (const std::optional<MapLatLng>& point : {m_position, targets.target, targets.pickup, targets.dropoff}) {
    if (point) points << *point;
  }
  if (m_driverRoute) points << *m_driverRoute;
  if (m_legRoute) points << *m_legRoute;
  // A frame needs two points. The road points count too, so a road that bends away from its ends
  // stays in view.
  if (points.size() >= 2) {
    m_map->fitCamera(points, QMarginsF(28, 28, 28, 28));
    m_cameraPositioned = true;
    return;
  }
  // With a single known point the camera centres on it at zoom 15. With none it stays where it is
  // and is not marked as placed, so a later fit can still do it.
  for (const std::optional<MapLatLng>& point : {m_position, targets.target, targets.pickup, targets.dropoff}) {
    if (!point) continue;
    m_map->move(*point, 15);
    m_cameraPositioned = true;
    return;
  }
}

// Rebuilds all lines and pins from the current state, so it can be called after any change and in
// any order with the others.
void InlineDeliveryRouteMap::redraw() {
  m_spinnerBadge->setVisible(m_loading);
  const RouteTargets targets = routeTargets(shownOrder());
  QList<MapPolyline> lines;
  // A road of fewer than two points cannot form a line and counts as absent; the straight line
  // then needs both the worker's position and a target.
  if (m_driverRoute && m_driverRoute->size() >= 2) {
    lines << MapPolyline{*m_driverRoute, kInlineWorkerPurple, 4};
  } else if (m_position && targets.target) {
    lines << MapPolyline{{*m_position, *targets.target}, kInlineWorkerPurple, 4};
  }
  if (m_legRoute && m_legRoute->size() >= 2) {
    lines << MapPolyline{*m_legRoute, kInlineLegBlue, 4};
  } else if (targets.pickup && targets.dropoff) {
    lines << MapPolyline{{*targets.pickup, *targets.dropoff}, kInlineLegBlue, 4};
  }
  m_map->setPolylines(lines);
  // Pins are made anew at each draw, so the old ones must go first or they would pile up.
  m_map->clearMarkers();
  const auto pin = [this](const std::optional<MapLatLng>& at, const char* icon, const QColor& colour, double size,
                          const char* name) {
    if (!at) return;
    // Only the 48 px target flag passes the 44 limit and gets the larger icon of 24; the 40 px
    // pins get 20.
    auto* marker = new MapCirclePin(QString::fromLatin1(icon), colour, size > 44 ? 24 : 20);
    marker->setObjectName(QString::fromLatin1(name));
    m_map->addMarker(marker, *at, QSizeF(size, size), Qt::AlignCenter, false);
  };
  pin(m_position, "my_location", kInlineWorkerPurple, 40, "deliveryInlineWorkerPin");
  pin(targets.pickup, "store", kInlineStoreBlue, 40, "deliveryInlineStorePin");
  pin(targets.dropoff, "home", kInlineCustomerGreen, 40, "deliveryInlineCustomerPin");
  pin(targets.target, "flag", kMapFlagOrange, 48, "deliveryInlineTargetPin");
}

}  // namespace kivo::delivery
