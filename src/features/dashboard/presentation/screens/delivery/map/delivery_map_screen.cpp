/*
 * Shows a delivery worker's live map with a top bar, a notice, round buttons and a panel for the
 * next stop. The first show runs start(): position stream, first fix, a visible refresh, then a
 * timer of silent ones. Positions, payloads and road lines are written to members, and
 * scheduleRedraw gathers the changes into one redraw that derives orders and tour afresh. With a
 * focused order the camera follows the worker, otherwise it fits all stops, and a recent gesture
 * holds both back. Coroutines and delayed callbacks test a QPointer, since the screen may go away
 * while they wait.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_screen.h"

#include "core/config/maps_hosts.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/query_params.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/geolocation.h"
#include "core/platform/screen_awake.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_delivery_motorcycle_marker.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/map/map_circle_pin.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_pins.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_sources.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_position_stream.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_road_route.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

using namespace delivery;

namespace {

// Where the camera stands until a position or a stop gives it a better place.
constexpr MapLatLng kLiveMapFallbackCentre{30.3626, 30.4973};
const QColor kLiveMapLightGold(0xE8, 0xC9, 0x7E);

QToolButton* liveMapIconButton(const QString& icon, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(iconFor(icon, 22, KivoColor::onSurface()));
  button->setIconSize(QSize(22, 22));
  setRole(button, KivoRole::iconButton);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A floating round button of the map's right edge.
QToolButton* liveMapFloatingButton(const QString& icon, const QString& name, QWidget* parent) {
  auto* button = liveMapIconButton(icon, name, parent);
  // The radius of 23 set below is half this size, which makes the button a circle.
  button->setFixedSize(46, 46);
  setRole(button, KivoRole::outlinedButton, std::nullopt, KivoShape{.radius = 23, .padding = QMargins(0, 0, 0, 0)});
  setLook(button, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::card(), .ink = KivoColor::onSurface(),
                           .side = KivoColor::border(), .shape = {.radius = 23, .padding = QMargins(0, 0, 0, 0)}});
  return button;
}

// A card with wrapped text needs more height as it gets narrower, so its height is asked for at
// the width it will really get.
int liveMapHeightAt(const QWidget* widget, int width) {
  return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

QLabel* liveMapLabel(const QString& text, QWidget* parent, int pixelSize = 0, int weight = QFont::Normal) {
  auto* label = new QLabel(text, parent);
  // Order labels and addresses reach these labels; as plain text, characters such as < are shown
  // and not read as markup.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  return label;
}

}  // namespace

// m_routes is built from m_deps.time. Members are initialised in the order of their declaration,
// so m_deps has to stay declared before m_routes. No order is loaded here; that waits for the
// first show.
DeliveryMapScreen::DeliveryMapScreen(std::optional<QString> focusedOrderId, DeliveryScreenDeps deps, DeliveryLinkOpener opener,
                                     QWidget* parent)
    : QWidget(parent), m_focusedOrderId(std::move(focusedOrderId)), m_deps(std::move(deps)), m_opener(std::move(opener)),
      m_routes(std::make_unique<DeliveryRoadRouteClient>(m_deps.time)) {
  setObjectName(QStringLiteral("DeliveryMapScreen"));
  // An opener without a clock of its own shares the screen's, so both run on the same time source.
  if (!m_opener.time) m_opener.time = m_deps.time;
  m_map = new KivoMapView(this, m_deps.time);
  m_map->setObjectName(QStringLiteral("deliveryLiveMapView"));
  // Light tiles in every theme: the roads read best on them.
  m_map->setTileLayer(kivoMapTileLayer(nullptr));
  m_map->move(kLiveMapFallbackCentre, kInitialZoom);
  // Lets eventFilter see the map's first real size, which is what makes the camera ready for
  // fitting.
  m_map->installEventFilter(this);
  connect(m_map, &KivoMapView::cameraChanged, this, [this](bool byGesture) {
    const double before = m_mapRotation;
    // The view's turn is stored the other way round: a view rotation of 90 becomes 270, and 0
    // becomes 360 and then 0.
    m_mapRotation = std::fmod(360.0 - m_map->rotation(), 360.0);
    // A rounding rest such as 359.9999999999 is snapped to 0, because fitMapIfNeeded compares the
    // rotation with exactly 0.
    if (std::abs(m_mapRotation) < 1e-9 || std::abs(m_mapRotation - 360.0) < 1e-9) m_mapRotation = 0;
    // Camera moves made by the screen itself leave no mark, so they do not hold back the next
    // automatic fit.
    if (byGesture) m_lastGestureMs = time().nowMs();
    // The motorcycle keeps pointing along the road as the map turns.
    if (m_position && m_mapRotation != before) scheduleRedraw();
  });
  buildOverlays();
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
    if (state == AppLifecycle::State::resumed) {
      setScreenAwake(true);
      // Asked again on return, since the location permission may have changed while the app was in
      // the background.
      runDetached(ensureLocationStream());
      runDetached(refresh(true));
    } else {
      // Minimised or hidden: the display may sleep; the poll and the stream go on.
      setScreenAwake(false);
    }
  });
  setScreenAwake(true);
  // Called directly and not queued, so the overlays have their texts, visibility and places before
  // the first show.
  redraw();
}

DeliveryMapScreen::~DeliveryMapScreen() {
  setScreenAwake(false);
  // The sources of callbacks go first. A QPointer to this screen is cleared only in the base class
  // destructor, so a callback arriving during this one would still find it set.
  m_refreshTimer.reset();
  m_positionStream.reset();
  m_routes.reset();
}

TimeSource& DeliveryMapScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

QString DeliveryMapScreen::text(const char* english, const char* arabic) const { return deliveryLang(deliveryArabic(this), english, arabic); }

// A blank id counts as no focus, so the screen then behaves as the overview.
bool DeliveryMapScreen::isFocusedView() const { return m_focusedOrderId && !m_focusedOrderId->trimmed().isEmpty(); }

void DeliveryMapScreen::setScreenAwake(bool on) { ScreenAwake::instance().setAwake(on); }

void DeliveryMapScreen::setFocusedOrderId(const std::optional<QString>& orderId) {
  if (orderId == m_focusedOrderId) return;
  m_focusedOrderId = orderId;
  // What belonged to the order before is dropped. Clearing the camera mark and the gesture time
  // lets the camera go to the new order at once, even just after the user moved the map.
  m_focusFallbackRow.reset();
  m_trackingPath.reset();
  m_trackingOrderId.reset();
  m_fitSignature.reset();
  m_cameraPositioned = false;
  m_lastGestureMs.reset();
  scheduleRedraw();
  runDetached(refresh(true));
}

// Worked out on each call from the feed, the order list and the focused lookup, so callers see the
// latest of all three. Before the first feed an empty list takes its place.
std::vector<DeliveryMapOrderRow> DeliveryMapScreen::effectiveOrders() const {
  const std::vector<DeliveryMapOrderRow> none;
  return mergeEffectiveOrders(m_payload ? m_payload->orders : none, m_listRows, m_focusFallbackRow);
}

std::optional<DeliveryMapOrderRow> DeliveryMapScreen::primaryOrder() const {
  return delivery::primaryOrder(effectiveOrders(), isFocusedView() ? m_focusedOrderId : std::nullopt);
}

std::vector<OptimizedStop> DeliveryMapScreen::tour() const { return computeOptimizedStops(effectiveOrders(), m_position); }

// ---- Start and loading --------------------------------------------------------------------------

void DeliveryMapScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget is shown again after each hide; the flag keeps the start sequence to one run.
  if (m_started) return;
  m_started = true;
  QPointer<DeliveryMapScreen> self(this);
  // Deferred to the event loop, so the show event is finished before loading starts.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->start());
  });
}

QCoro::Task<void> DeliveryMapScreen::start() {
  QPointer<DeliveryMapScreen> self(this);
  // The stream comes first, so live positions can already arrive while the slower single fix below
  // is awaited.
  co_await ensureLocationStream();
  if (!self) co_return;
  Geolocation& geolocation = m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
  try {
    const std::optional<GeoPosition> last = co_await geolocation.getLastKnownPosition();
    if (!self) co_return;
    // The last known position may be old, so it fills in only when the stream has not delivered
    // one yet.
    if (last && !m_position) {
      m_position = MapLatLng{last->latitude, last->longitude};
      scheduleRedraw();
    }
    const GeoPosition current = co_await geolocation.getCurrentPosition(kFirstFixLimit);
    if (!self) co_return;
    m_position = MapLatLng{current.latitude, current.longitude};
    // As reported; an unknown heading (negative or not a number) is none.
    m_heading = std::isfinite(current.heading) && current.heading >= 0 ? std::optional<double>(current.heading) : std::nullopt;
    scheduleRedraw();
    // Forced, so in the focused view the first fix centres the map whatever the distance or the
    // last gesture.
    followDriverIfNeeded(true);
  } catch (...) {
    // No fix: the map starts without the worker.
  }
  if (!self) co_return;
  // Awaited before the timer exists, so no periodic refresh falls into the first load. refresh
  // catches loading errors itself, so the timer also starts after a failed first load.
  co_await refresh(false);
  if (!self) co_return;
  m_refreshTimer = time().createTimer(true, [self] {
    if (self) runDetached(self->refresh(true));
  });
  m_refreshTimer->start(kRefreshEvery);
}

QCoro::Task<void> DeliveryMapScreen::refresh(bool silent) {
  QPointer<DeliveryMapScreen> self(this);
  // Only a visible refresh holds others off; of overlapping silent ones the newest answer counts.
  if (m_loading || !m_deps.http) co_return;
  // Raised before the request is sent. If refresh 4 is still waiting when refresh 5 starts, the
  // answer or error of 4 finds the number 5 here and is ignored.
  const int generation = ++m_refreshGeneration;
  m_loading = !silent;
  // An old error disappears when a new attempt begins, and comes back only if that attempt fails
  // too.
  m_error.clear();
  scheduleRedraw();
  try {
    DeliveryRepository repository(*m_deps.http);
    DeliveryMapPayload payload = co_await repository.fetchMap();
    if (!self) co_return;
    if (generation == m_refreshGeneration) {
      m_payload = payload;
      if (isFocusedView()) {
        // Forgetting the path makes the route build below fetch it again, so it grows with the
        // worker's trip.
        m_trackingPath.reset();
        m_trackingOrderId.reset();
      }
      scheduleRedraw();
      // The missing orders are filled in before the fit and the road lines, because both start
      // from effectiveOrders.
      co_await ensureFocusOrderFallback(payload.orders);
      if (!self) co_return;
      co_await ensureMenuOrdersFallback();
      if (!self) co_return;
      fitAfterNextFrame();
      // Not awaited: the road requests can take long, and the refresh with its spinner should not
      // last until they are done.
      runDetached(ensureRoutes());
    }
  } catch (...) {
    if (!self) co_return;
    if (generation == m_refreshGeneration) m_error = formatError(std::current_exception(), deliveryArabic(this));
  }
  if (!self) co_return;
  // A silent refresh that began before a visible one may end during it, and must not switch off
  // the other's spinner.
  if (!silent) m_loading = false;
  scheduleRedraw();
  emit refreshed();
}

QCoro::Task<void> DeliveryMapScreen::ensureLocationStream() {
  QPointer<DeliveryMapScreen> self(this);
  Geolocation& geolocation = m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
  bool started = false;
  try {
    const bool available = co_await deliveryLocationAvailable(geolocation);
    if (!self) co_return;
    if (available) {
      // The old stream is dropped before the new one is opened, so two streams do not deliver the
      // same positions side by side.
      m_positionStream.reset();
      m_positionStream = geolocation.positionStream(
          kDistanceFilterMeters,
          [self](const GeoPosition& position) {
            if (self) self->applyPosition(position);
          },
          [](const QString&) {});
      started = true;
    }
  } catch (...) {
    started = false;
  }
  // An unavailable location and a thrown error lead to the same notice. When the location is
  // merely unavailable, a stream opened earlier is left as it was.
  if (!self || started) co_return;
  m_locationUnavailable = true;
  scheduleRedraw();
}

void DeliveryMapScreen::applyPosition(const GeoPosition& position) {
  const MapLatLng point{position.latitude, position.longitude};
  // Must run before m_position is replaced: the bearing is taken from the previous point to the
  // new one.
  m_heading = resolveHeading(position.heading, point, m_position, m_heading);
  m_position = point;
  scheduleRedraw();
  QPointer<DeliveryMapScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    // Until the camera has followed once the move is forced; after that the gesture hold and the
    // movement limits of followDriverIfNeeded apply.
    if (self) self->followDriverIfNeeded(!self->m_followPoint);
  });
  // Asked on each position update; the reuse rules of the route builders decide whether a request
  // is really sent.
  runDetached(ensureRoutes());
}

// ---- Camera -------------------------------------------------------------------------------------

bool DeliveryMapScreen::eventFilter(QObject* watched, QEvent* event) {
  // The map is ready once it has a size to draw into.
  if (watched == m_map && event->type() == QEvent::Resize && !m_mapReady && !m_map->size().isEmpty()) handleMapReady();
  // An overlay whose content changed (a panel body shown, a longer notice) is placed again at its new height.
  if (event->type() == QEvent::LayoutRequest && (watched == m_panel || watched == m_notice || watched == m_topBar)) layoutOverlays();
  // The events are only observed here; the watched widgets still handle them.
  return QWidget::eventFilter(watched, event);
}

void DeliveryMapScreen::handleMapReady() {
  m_mapReady = true;
  // fitMapIfNeeded leaves this mark when it is called too early, and the postponed fit is made up
  // for once.
  if (!m_fitPending) return;
  m_fitPending = false;
  fitAfterNextFrame();
}

// Put off to a later turn of the event loop, so a fit asked for in the middle of a state change
// sees the finished state.
void DeliveryMapScreen::fitAfterNextFrame() {
  QPointer<DeliveryMapScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->fitMapIfNeeded();
  });
}

// The camera may move when forced, when it was never placed, or when no gesture is known.
// Otherwise the last gesture must be longer ago than kGestureHold.
bool DeliveryMapScreen::shouldAutoFit(bool force) const {
  if (force || !m_cameraPositioned || !m_lastGestureMs) return true;
  return time().nowMs() - *m_lastGestureMs > std::chrono::milliseconds(kGestureHold).count();
}

void DeliveryMapScreen::rotateMapTo(double degrees) {
  // The map view turns clockwise; the screen's rotation is the turn the other way, so that
  // following puts the heading up.
  m_map->rotate(std::fmod(360.0 - degrees, 360.0));
}

void DeliveryMapScreen::fitMapIfNeeded() {
  // Without a size no zoom can be worked out, so the wish is remembered for handleMapReady.
  if (!m_mapReady) {
    m_fitPending = true;
    return;
  }
  if (isFocusedView()) {
    if (!m_position && !m_cameraPositioned) {
      // Without the worker's position the map starts on the order's target (its store before the
      // pickup), as the starting centre would have had the order been known when the map opened.
      const RouteTargets targets = routeTargets(primaryOrder());
      // The store is the second choice for an order on its way to a customer whose coordinates are
      // unknown.
      if (const std::optional<MapLatLng> centre = targets.target ? targets.target : targets.pickup) {
        m_map->move(*centre, kInitialZoom);
        m_cameraPositioned = true;
      }
      return;
    }
    // Forced until the camera has been placed once, so the first view does not depend on how far
    // the worker has moved.
    followDriverIfNeeded(!m_cameraPositioned);
    return;
  }
  if (!shouldAutoFit()) return;
  // The overview is shown with north up. This comes before the signature test, so a map left
  // turned is straightened even when there is nothing new to fit.
  if (m_mapRotation != 0) rotateMapTo(0);
  const std::vector<DeliveryMapOrderRow> orders = effectiveOrders();
  if (orders.empty()) return;
  const std::vector<OptimizedStop> stops = computeOptimizedStops(orders, m_position);
  QList<MapLatLng> points;
  if (m_position) points << *m_position;
  for (const OptimizedStop& stop : stops) points << stop.point;
  // The bends of the road can reach beyond the stops, so its points count towards the visible area
  // too.
  if (m_overviewRoute) points << *m_overviewRoute;
  // Serves the case of a single point: a lone stop without a position, or the worker's position
  // when no stop can be visited.
  const std::optional<MapLatLng> anchor = stops.empty() ? m_position : std::optional<MapLatLng>(stops.front().point);
  QStringList signature{QStringLiteral("menu")};
  if (const std::optional<QString> me = meKey()) signature << QStringLiteral("me:") + *me;
  signature << QStringLiteral("stops:") + QString::number(stops.size());
  signature << QStringLiteral("multiRoute:") + QString::number(m_overviewRoute ? m_overviewRoute->size() : 0);
  const QString joined = signature.join(QLatin1Char('|'));
  // An unchanged signature leaves the camera alone. It reads, for example,
  // "menu|me:30.3626,30.4973|stops:3|multiRoute:0", so a move of a few metres mostly changes
  // nothing, while a finished road line does.
  if (m_fitSignature == joined) return;
  m_fitSignature = joined;
  if (points.size() >= 2) {
    m_map->fitCamera(points, QMarginsF(kFitPadding, kFitPadding, kFitPadding, kFitPadding));
    m_cameraPositioned = true;
  } else if (anchor) {
    m_map->move(*anchor, kFallbackZoom);
    m_cameraPositioned = true;
  }
}

void DeliveryMapScreen::followDriverIfNeeded(bool force) {
  if (!isFocusedView() || !shouldAutoFit(force) || !m_position) return;
  // Without a known heading the map keeps its present turn and only its centre moves.
  const double angle = m_heading.value_or(m_mapRotation);
  // The camera rests only while both changes are small. A worker who moved 1 m but turned by 20
  // degrees still turns the map, since 20 is not below 12.
  if (!force && m_followPoint && distanceM(*m_followPoint, *m_position) < 3 && headingDeltaDeg(m_mapRotation, angle) < 12) return;
  m_map->move(*m_position, kFollowZoom);
  rotateMapTo(angle);
  m_followPoint = m_position;
  m_cameraPositioned = true;
}

// ---- Navigation ---------------------------------------------------------------------------------

QString DeliveryMapScreen::fullRouteLink(const std::vector<OptimizedStop>& stops) const {
  // Slashes at the end are cut off below, so the joined link has exactly one before "maps".
  QString base = mapsBaseUrl();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const auto pair = [](const MapLatLng& point) { return formatReal(point.latitude) + QLatin1Char(',') + formatReal(point.longitude); };
  QString link = base + QStringLiteral("/maps/dir/?api=1");
  if (m_position) link += QStringLiteral("&origin=") + pair(*m_position);
  if (!stops.empty()) link += QStringLiteral("&destination=") + pair(stops.back().point);
  QStringList waypoints;
  // The last stop is the destination and the ones before it are waypoints: of three stops, the
  // first two go here. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for
  // an empty list.
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) waypoints << pair(stops[i].point);
  link += QStringLiteral("&waypoints=") + waypoints.join(QLatin1Char('|'));
  link += QStringLiteral("&travelmode=driving");
  return link;
}

// Takes the stops by value, so they live in the coroutine itself and do not depend on the caller's
// vector after a suspension.
QCoro::Task<void> DeliveryMapScreen::openAllStopsInGoogleMaps(std::vector<OptimizedStop> stops) {
  if (stops.empty()) co_return;
  if (stops.size() == 1) {
    co_await launchExternalMapNavigation(this, stops.front().point.latitude, stops.front().point.longitude, m_opener);
    co_return;
  }
  // Normalised as an address; the outcome is not reported.
  const QString link = QUrl(fullRouteLink(stops), QUrl::TolerantMode).toString(QUrl::FullyEncoded);
  // A launch function handed in with the opener takes the place of the platform's own.
  if (m_opener.launch) {
    co_await m_opener.launch(link, UrlLaunchMode::externalApplication);
  } else {
    co_await launchUrl(link, UrlLaunchMode::externalApplication);
  }
}

QCoro::Task<void> DeliveryMapScreen::openExternalNavigationFallback() {
  // Destinations are tried in turn: the focused order's present target, then the first stop of the
  // tour, and at last a message that there is none.
  if (isFocusedView()) {
    const QString focused = m_focusedOrderId->trimmed();
    std::optional<DeliveryMapOrderRow> order;
    for (const DeliveryMapOrderRow& row : effectiveOrders()) {
      if (row.id == focused) order = row;
      if (order) break;
    }
    // The looked-up row is a second chance when the merged orders do not contain the focused id.
    if (!order) order = m_focusFallbackRow;
    if (order) {
      const DeliveryMapPoint point = order->phase == QLatin1String("to_customer") ? order->dropoff : order->pickup;
      // Without both coordinates the search goes on with the tour below.
      if (point.lat && point.lng) {
        co_await openNavigationMenu(this, point.label, point.lat, point.lng, m_opener);
        co_return;
      }
    }
  }
  const std::vector<OptimizedStop> stops = tour();
  if (!stops.empty()) {
    const OptimizedStop& first = stops.front();
    const QString label = first.label.isEmpty() ? first.address : first.label;
    co_await openNavigationMenu(this, label, first.point.latitude, first.point.longitude, m_opener);
    co_return;
  }
  showPlainSnackBar(this,
                    text("No destination currently available for external navigation",
                         "لا توجد وجهة حالية محددة لفتح الملاحة الخارجية"),
                    std::chrono::seconds(4), time());
}

void DeliveryMapScreen::goBack() { leavePage(this, QStringLiteral("/delivery/orders"), false); }

// ---- What is shown ------------------------------------------------------------------------------

void DeliveryMapScreen::buildOverlays() {
  // The overlays are built once, without their texts. retranslate fills in the fixed ones, and
  // redraw sets the changing ones and decides what is visible.
  m_topBar = new GlassCard(GlassCard::Options{QMargins(8, 6, 8, 6), 20, true}, this);
  m_topBar->setObjectName(QStringLiteral("deliveryMapTopBar"));
  auto* bar = new QHBoxLayout(m_topBar->content());
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(6);
  m_back = liveMapIconButton(QStringLiteral("arrow_back"), QStringLiteral("deliveryMapBack"), m_topBar->content());
  connect(m_back, &QToolButton::clicked, this, &DeliveryMapScreen::goBack);
  bar->addWidget(m_back);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  auto* dot = new QLabel(m_topBar->content());
  dot->setFixedSize(8, 8);
  setRole(dot, KivoRole::badge, KivoColor::fixed(kMapGreen), KivoShape{.radius = 4, .padding = QMargins(0, 0, 0, 0)});
  titleRow->addWidget(dot, 0, Qt::AlignVCenter);
  m_title = liveMapLabel(QString(), m_topBar->content(), 16, QFont::Black);
  m_title->setObjectName(QStringLiteral("deliveryMapTitle"));
  titleRow->addWidget(m_title, 1);
  titles->addLayout(titleRow);
  m_subtitle = liveMapLabel(QString(), m_topBar->content(), 12);
  m_subtitle->setObjectName(QStringLiteral("deliveryMapSubtitle"));
  // With its width ignored, a long subtitle does not push the buttons out of the bar; it is
  // shortened to the room it gets.
  m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setRole(m_subtitle, KivoRole::mutedText);
  titles->addWidget(m_subtitle);
  bar->addLayout(titles, 1);
  m_external = liveMapIconButton(QStringLiteral("near_me"), QStringLiteral("deliveryMapExternal"), m_topBar->content());
  connect(m_external, &QToolButton::clicked, this, [this] { runDetached(openExternalNavigationFallback()); });
  bar->addWidget(m_external);
  m_refresh = liveMapIconButton(QStringLiteral("refresh"), QStringLiteral("deliveryMapRefresh"), m_topBar->content());
  connect(m_refresh, &QToolButton::clicked, this, [this] { runDetached(refresh(false)); });
  // A layout on the button itself centres the spinner where the icon stands; redrawTopBar takes
  // the icon away while the spinner shows.
  auto* refreshBox = new QHBoxLayout(m_refresh);
  refreshBox->setContentsMargins(0, 0, 0, 0);
  m_refreshSpinner = new KivoSpinner(18, 2, KivoColor::primaryText(), m_refresh);
  refreshBox->addWidget(m_refreshSpinner, 0, Qt::AlignCenter);
  m_refreshSpinner->hide();
  bar->addWidget(m_refresh);

  m_notice = new GlassCard(GlassCard::Options{QMargins(12, 8, 8, 8), 16, true}, this);
  m_notice->setObjectName(QStringLiteral("deliveryMapNotice"));
  auto* noticeRow = new QHBoxLayout(m_notice->content());
  noticeRow->setContentsMargins(0, 0, 0, 0);
  noticeRow->setSpacing(8);
  m_noticeIcon = new KivoIconLabel(QStringLiteral("location_off"), 20, KivoColor::error(), m_notice->content());
  noticeRow->addWidget(m_noticeIcon, 0, Qt::AlignTop);
  m_noticeText = liveMapLabel(QString(), m_notice->content(), 13);
  m_noticeText->setObjectName(QStringLiteral("deliveryMapNoticeText"));
  m_noticeText->setWordWrap(true);
  // Room for two lines and 2 spare pixels, so a long error message cannot cover the map.
  m_noticeText->setMaximumHeight(m_noticeText->fontMetrics().lineSpacing() * 2 + 2);
  noticeRow->addWidget(m_noticeText, 1);
  m_noticeExternal = new QPushButton(m_notice->content());
  m_noticeExternal->setObjectName(QStringLiteral("deliveryMapNoticeExternal"));
  setRole(m_noticeExternal, KivoRole::textButton);
  connect(m_noticeExternal, &QPushButton::clicked, this, [this] { runDetached(openExternalNavigationFallback()); });
  noticeRow->addWidget(m_noticeExternal, 0, Qt::AlignVCenter);
  m_notice->hide();

  m_floating = new QWidget(this);
  m_floating->setObjectName(QStringLiteral("deliveryMapFloating"));
  auto* floating = new QVBoxLayout(m_floating);
  floating->setContentsMargins(0, 0, 0, 0);
  floating->setSpacing(10);
  m_recenter = liveMapFloatingButton(QStringLiteral("two_wheeler"), QStringLiteral("deliveryMapRecenter"), m_floating);
  // Forced, so neither a recent gesture nor a small movement holds it back.
  connect(m_recenter, &QToolButton::clicked, this, [this] { followDriverIfNeeded(true); });
  m_zoomIn = liveMapFloatingButton(QStringLiteral("add"), QStringLiteral("deliveryMapZoomIn"), m_floating);
  connect(m_zoomIn, &QToolButton::clicked, this, [this] { m_map->move(m_map->center(), m_map->zoom() + 1); });
  m_zoomOut = liveMapFloatingButton(QStringLiteral("remove"), QStringLiteral("deliveryMapZoomOut"), m_floating);
  connect(m_zoomOut, &QToolButton::clicked, this, [this] { m_map->move(m_map->center(), m_map->zoom() - 1); });
  floating->addWidget(m_recenter);
  floating->addWidget(m_zoomIn);
  floating->addWidget(m_zoomOut);

  m_panel = new GlassCard(GlassCard::Options{QMargins(14, 10, 14, 12), 22, true}, this);
  m_panel->setObjectName(QStringLiteral("deliveryMapPanel"));
  auto* panelColumn = new QVBoxLayout(m_panel->content());
  panelColumn->setContentsMargins(0, 0, 0, 0);
  // A holder inside the card: redrawPanel replaces what is in it, while the card and its event
  // filter stay the same.
  m_panelContent = new QWidget(m_panel->content());
  panelColumn->addWidget(m_panelContent);
  new QVBoxLayout(m_panelContent);
  m_panelContent->layout()->setContentsMargins(0, 0, 0, 0);
  m_panel->hide();
  // Their layout requests reach eventFilter, which places the overlays again when one needs
  // another height.
  for (QWidget* overlay : {static_cast<QWidget*>(m_topBar), static_cast<QWidget*>(m_notice), static_cast<QWidget*>(m_panel)}) {
    overlay->installEventFilter(this);
  }
  retranslate();
}

// Called once when the overlays are built and again when the language or the reading direction
// changes. Texts that depend on the orders are left to the redraw.
void DeliveryMapScreen::retranslate() {
  m_back->setToolTip(text("Back", "رجوع"));
  m_back->setAccessibleName(m_back->toolTip());
  m_back->setIcon(iconFor(isRightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_title->setText(text("Live Navigation", "الملاحة الحية"));
  m_subtitle->setAlignment(readingStart(this));
  m_external->setToolTip(text("External Navigation", "فتح في خرائط Google / Waze"));
  m_external->setAccessibleName(m_external->toolTip());
  m_refresh->setToolTip(text("Refresh", "تحديث"));
  m_refresh->setAccessibleName(m_refresh->toolTip());
  m_recenter->setToolTip(text("Recenter Rider", "توسيط الطيار"));
  m_recenter->setAccessibleName(m_recenter->toolTip());
  m_zoomIn->setToolTip(text("Zoom in", "تكبير"));
  m_zoomIn->setAccessibleName(m_zoomIn->toolTip());
  m_zoomOut->setToolTip(text("Zoom out", "تصغير"));
  m_zoomOut->setAccessibleName(m_zoomOut->toolTip());
  m_noticeExternal->setText(text("External", "خرائط خارجية"));
  // An empty key matches no built panel, so the next redraw builds it again with the new texts and
  // arrow directions.
  m_panelKey.clear();
}

void DeliveryMapScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) {
    retranslate();
    scheduleRedraw();
  }
}

void DeliveryMapScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOverlays();
}

// Many calls in one turn of the event loop lead to a single redraw. The screen is the timer's
// context object, so nothing runs after it is destroyed.
void DeliveryMapScreen::scheduleRedraw() {
  if (m_redrawQueued) return;
  m_redrawQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before drawing, so a change reported during the redraw queues another one and is not
    // lost.
    m_redrawQueued = false;
    redraw();
  });
}

void DeliveryMapScreen::redraw() {
  const std::vector<DeliveryMapOrderRow> orders = effectiveOrders();
  // Worked out once and handed on, so the map, the bar and the panel show the same tour.
  const std::vector<OptimizedStop> stops = computeOptimizedStops(orders, m_position);
  redrawMap(orders, stops);
  redrawTopBar(orders, stops);
  const bool showNotice = m_locationUnavailable || !m_error.isEmpty();
  if (showNotice) {
    // The permission notice stays over any load error.
    m_noticeIcon->setIconName(m_locationUnavailable ? QStringLiteral("location_off") : QStringLiteral("error_outline"));
    m_noticeText->setText(m_locationUnavailable ? text("Location permission is required to show your live position.",
                                                       "صلاحية الموقع مطلوبة لعرض موقعك الحالي.")
                                                : m_error);
  }
  m_notice->setVisible(showNotice);
  redrawPanel(orders, stops);
  // Comes after the visibility is settled, because hidden overlays are given no room.
  layoutOverlays();
  emit redrawn();
}

void DeliveryMapScreen::redrawMap(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<OptimizedStop>& stops) {
  // Two or more orders share one line through all stops. A single order has its own pair: worker
  // to target, and store to customer.
  const bool multi = orders.size() >= 2;
  const std::optional<DeliveryMapOrderRow> primary = delivery::primaryOrder(orders, isFocusedView() ? m_focusedOrderId : std::nullopt);
  const RouteTargets targets = routeTargets(primary);
  QList<MapPolyline> lines;
  if (multi) {
    if (m_overviewRoute && m_overviewRoute->size() >= 2) {
      lines << MapPolyline{*m_overviewRoute, kMapGold, 5};
    } else if (!stops.empty()) {
      // Until the road is known, a paler and thinner line joins the worker and the stops directly.
      QList<MapLatLng> straight;
      if (m_position) straight << *m_position;
      for (const OptimizedStop& stop : stops) straight << stop.point;
      if (straight.size() >= 2) lines << MapPolyline{straight, kLiveMapLightGold, 4};
    }
  } else {
    if (m_driverRoute && m_driverRoute->size() >= 2) {
      lines << MapPolyline{*m_driverRoute, kMapGold, 5};
    } else if (m_position && targets.target) {
      // Takes the place of the driver's road until a usable one has arrived.
      lines << MapPolyline{{*m_position, *targets.target}, kMapGold, 5};
    }
    if (m_legRoute && m_legRoute->size() >= 2) lines << MapPolyline{*m_legRoute, kMapGreen, 5};
  }
  m_map->setPolylines(lines);

  // The markers are made anew on each redraw, so no pointer to one should be kept beyond it.
  m_map->clearMarkers();
  if (multi && !stops.empty()) {
    for (const OptimizedStop& stop : stops) m_map->addMarker(new OptimizedStopPin(stop), stop.point, QSizeF(46, 46), Qt::AlignCenter, false);
  } else {
    // Also used for several orders without a tour. Two orders that are not picked up and lack
    // store coordinates give no stops, yet their customers still get home pins.
    for (const DeliveryMapOrderRow& row : orders) {
      if (const std::optional<MapLatLng> pickup = pointToLatLng(row.pickup)) {
        auto* pin = new MapCirclePin(QStringLiteral("store"), routeColorForOrder(row.id), 20);
        pin->setObjectName(QStringLiteral("deliveryMapStorePin"));
        m_map->addMarker(pin, *pickup, QSizeF(42, 42), Qt::AlignCenter, false);
      }
      if (const std::optional<MapLatLng> dropoff = pointToLatLng(row.dropoff)) {
        auto* pin = new MapCirclePin(QStringLiteral("home"), kMapGreen, 20);
        pin->setObjectName(QStringLiteral("deliveryMapHomePin"));
        m_map->addMarker(pin, *dropoff, QSizeF(42, 42), Qt::AlignCenter, false);
      }
    }
    // The flag stands on the same point as the store or home pin; it is added after that pin and
    // is larger, 50 against 42 pixels.
    if (targets.target) {
      auto* flag = new MapCirclePin(QStringLiteral("flag"), kMapFlagOrange, 24);
      flag->setObjectName(QStringLiteral("deliveryMapTargetPin"));
      m_map->addMarker(flag, *targets.target, QSizeF(50, 50), Qt::AlignCenter, false);
    }
  }
  if (m_position) {
    // Gets the map's rotation along with the heading, which is why a turn of the map also asks for
    // a redraw.
    auto* rider = new KivoDeliveryMotorcycleMarker(m_heading, m_mapRotation, 50);
    rider->setObjectName(QStringLiteral("deliveryMapRider"));
    m_map->addMarker(rider, *m_position, QSizeF(72, 72), Qt::AlignCenter, false);
  }
}

void DeliveryMapScreen::redrawTopBar(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<OptimizedStop>& stops) {
  const bool arabic = deliveryArabic(this);
  QString subtitle;
  if (orders.size() >= 2) {
    // The number of stops is not that of the orders: two orders waiting at their stores with full
    // coordinates make 4 stops.
    const QString n = QString::number(stops.size());
    const QString m = QString::number(orders.size());
    subtitle = arabic ? QStringLiteral("أسرع مسار (") + n + QStringLiteral(" محطات لـ ") + m + QStringLiteral(" طلبات)")
                      : n + QStringLiteral(" stops for ") + m + QStringLiteral(" orders");
  } else if (const std::optional<DeliveryMapOrderRow> primary =
                 delivery::primaryOrder(orders, isFocusedView() ? m_focusedOrderId : std::nullopt)) {
    subtitle = primary->phase == QLatin1String("to_customer") ? text("To Customer", "توصيل للعميل") : text("To Store", "استلام من المتجر");
  } else {
    subtitle = text("Moving...", "جاري التحرك...");
  }
  m_subtitle->setToolTip(subtitle);
  m_subtitle->setText(m_subtitle->fontMetrics().elidedText(subtitle, Qt::ElideRight, std::max(40, m_subtitle->width())));
  // The whole text is kept beside the shortened one, so layoutOverlays can shorten it afresh when
  // the bar's width changes.
  m_subtitle->setProperty("fullText", subtitle);
  m_refreshSpinner->setVisible(m_loading);
  // The icon and the spinner share one place, so only one of them is shown at a time.
  m_refresh->setIcon(m_loading ? QIcon() : iconFor(QStringLiteral("refresh"), 22, KivoColor::onSurface()));
}

void DeliveryMapScreen::redrawPanel(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<OptimizedStop>& stops) {
  const bool arabic = deliveryArabic(this);
  const bool multi = orders.size() >= 2;
  if (orders.empty()) {
    m_panel->hide();
    // Without this, the same orders coming back would match the old key and find the panel
    // unchanged since it was hidden.
    m_panelKey.clear();
    return;
  }
  std::optional<double> distanceKm;
  // Measured directly to the first stop, not along the road, and turned from metres into
  // kilometres.
  if (!stops.empty() && m_position) distanceKm = distanceM(*m_position, stops.front().point) / 1000.0;
  // Built again only when what it shows changed.
  QStringList keyParts{QString::number(orders.size()), m_panelExpanded ? QStringLiteral("open") : QStringLiteral("closed"),
                       arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                       distanceKm ? formatFixedDecimals(*distanceKm, 1) : QString()};
  // The distance enters the key with one decimal, so going from 1240 m to 1210 m leaves it at 1.2
  // and does not rebuild the panel.
  for (const OptimizedStop& stop : stops) {
    keyParts << QString::number(stop.sequence) + stop.orderId + (stop.pickup ? QStringLiteral("p") : QStringLiteral("d")) +
                    stop.label + stop.address;
  }
  // Joined with a control character that labels hardly contain, so neighbouring parts do not run
  // into each other.
  const QString key = keyParts.join(QLatin1Char('\x1f'));
  m_panel->show();
  // Keeping the widgets spares needless work on each position update, and leaves the scroll
  // position of the stop chips as it was.
  if (key == m_panelKey) return;
  m_panelKey = key;

  QLayout* column = m_panelContent->layout();
  // takeAt hands the item over to the caller, so it is deleted here. The widget is hidden at once,
  // so the old and new bodies do not show together, and deleted later, when its own events are
  // done.
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  auto* body = new QWidget(m_panelContent);
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(10);
  column->addWidget(body);
  // Shown as soon as it is built, not when the layout gets round to it, so the panel is measured with it.
  const auto showBody = qScopeGuard([body] { body->show(); });

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("auto_awesome"), 20, KivoColor::fixed(kMapGold), body));
  const QString n = QString::number(stops.size());
  QLabel* title = liveMapLabel(multi ? (arabic ? QStringLiteral("أسرع خط سير للمحطات (") + n + QStringLiteral(" محطات)")
                                               : QStringLiteral("Optimized Route (") + n + QStringLiteral(" stops)"))
                                     : text("Current Destination", "الوجهة الحالية"),
                               body, 15, QFont::Black);
  title->setObjectName(QStringLiteral("deliveryMapPanelTitle"));
  header->addWidget(title, 1);
  QToolButton* toggle = liveMapIconButton(m_panelExpanded ? QStringLiteral("expand_more") : QStringLiteral("expand_less"),
                                          QStringLiteral("deliveryMapPanelToggle"), body);
  toggle->setAccessibleName(title->text());
  // Only the flag changes here. The key contains "open" or "closed", so the queued redraw builds
  // the panel anew, this button included, after the click has been handled.
  connect(toggle, &QToolButton::clicked, this, [this] {
    m_panelExpanded = !m_panelExpanded;
    scheduleRedraw();
  });
  header->addWidget(toggle);
  rows->addLayout(header);
  // A collapsed panel consists of its header. The guard above shows the body on this way out too.
  if (!m_panelExpanded) return;

  if (!stops.empty()) {
    const OptimizedStop& next = stops.front();
    // Gold for a store and green for a customer, the same colours as the numbered pins on the map.
    const QColor tint = next.pickup ? kMapGold : kMapGreen;
    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("deliveryMapNextStop"));
    setRole(card, KivoRole::tintedBox, KivoColor::fixed(tint).at(0.14), KivoShape{.radius = 16});
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(12, 10, 12, 10);
    lines->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    const QString kind = next.pickup ? text("Pickup", "استلام") : text("Dropoff", "تسليم");
    auto* badge = liveMapLabel(text("Stop ", "المحطة ") + QString::number(next.sequence) + QStringLiteral(": ") + kind, card, 12,
                               QFont::Black);
    badge->setObjectName(QStringLiteral("deliveryMapNextStopBadge"));
    setRole(badge, KivoRole::pill, KivoColor::fixed(tint));
    top->addWidget(badge);
    auto* orderLabel = liveMapLabel(latinRun(next.orderLabel), card, 13, QFont::Bold);
    orderLabel->setObjectName(QStringLiteral("deliveryMapNextStopOrder"));
    orderLabel->setAlignment(readingStart(this));
    top->addWidget(orderLabel, 1);
    // The distance is left out while the worker's position is unknown.
    if (distanceKm) {
      auto* distance = liveMapLabel(latinRun(formatFixedDecimals(*distanceKm, 1)) + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km")),
                                    card, 13, QFont::Black);
      distance->setObjectName(QStringLiteral("deliveryMapNextStopDistance"));
      top->addWidget(distance);
    }
    lines->addLayout(top);
    auto* place = new QHBoxLayout;
    place->setSpacing(6);
    place->addWidget(new KivoIconLabel(next.pickup ? QStringLiteral("store") : QStringLiteral("person_pin_circle"), 18,
                                       KivoColor::fixed(tint), card));
    auto* label = liveMapLabel(next.label, card, 14, QFont::Bold);
    label->setObjectName(QStringLiteral("deliveryMapNextStopLabel"));
    // A long name must not widen the panel; the tooltip carries the whole of it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment(readingStart(this));
    label->setToolTip(next.label);
    place->addWidget(label, 1);
    lines->addLayout(place);
    // Empty when the point has no label of its own. The line above then shows the general word for
    // store or customer, and no second line follows.
    if (!next.address.isEmpty()) {
      auto* address = liveMapLabel(next.address, card, 12);
      address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      address->setAlignment(readingStart(this));
      setRole(address, KivoRole::mutedText);
      lines->addWidget(address);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The wide buttons carry no icon: in a right-to-left row it would stand apart from the label.
    auto* navigate = new QPushButton(text("External Nav", "ملاحة خارجية"), card);
    navigate->setObjectName(QStringLiteral("deliveryMapNextStopNavigate"));
    setRole(navigate, KivoRole::filledButton);
    // Copied for the click handler, which runs long after the stops this reference points into are
    // gone.
    const MapLatLng point = next.point;
    connect(navigate, &QPushButton::clicked, this, [this, point] {
      runDetached(launchExternalMapNavigation(this, point.latitude, point.longitude, m_opener));
    });
    buttons->addWidget(navigate, 1);
    auto* open = new QPushButton(text("Order", "الطلب"), card);
    open->setObjectName(QStringLiteral("deliveryMapNextStopOrderButton"));
    setRole(open, KivoRole::outlinedButton);
    const QString orderId = next.orderId;
    connect(open, &QPushButton::clicked, this, [this, orderId] {
      // A navigation function handed in with the dependencies goes before the navigator found from
      // this widget.
      if (m_deps.push) {
        m_deps.push(QStringLiteral("/delivery/orders/") + orderId);
      } else if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
        navigator->push(QStringLiteral("/delivery/orders/") + orderId);
      }
    });
    buttons->addWidget(open, 1);
    lines->addLayout(buttons);
    rows->addWidget(card);
  }

  // With a single stop the card above already says everything, so the strip and the full route
  // button are left out.
  if (stops.size() >= 2) {
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("deliveryMapStopChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (std::size_t i = 0; i < stops.size(); ++i) {
      if (i > 0) {
        // The arrow points the way the row is read, from one stop to the next.
        chips->addWidget(new KivoIconLabel(isRightToLeft() ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 14,
                                           KivoColor::mutedText(), strip));
      }
      const OptimizedStop& stop = stops[i];
      auto* chip = liveMapLabel(QString::number(stop.sequence) + QLatin1Char(' ') +
                                    (stop.pickup ? text("Pickup", "استلام") : text("Dropoff", "تسليم")),
                                strip, 12, QFont::Bold);
      chip->setObjectName(QStringLiteral("deliveryMapStopChip"));
      setRole(chip, KivoRole::pill, KivoColor::fixed(stop.pickup ? kMapGold : kMapGreen));
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    // The strip was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(strip);
    // The 12 extra pixels leave room for a horizontal scroll bar under the chips.
    scroll->setFixedHeight(strip->sizeHint().height() + 12);
    rows->addWidget(scroll);
    auto* full = new QPushButton(text("Open Full Route in Google Maps", "فتح خط السير بالكامل في خرائط Google"), body);
    full->setObjectName(QStringLiteral("deliveryMapFullRoute"));
    setRole(full, KivoRole::outlinedButton);
    // The handler keeps its own copy, since the vector behind the reference ends with the redraw.
    const std::vector<OptimizedStop> all = stops;
    connect(full, &QPushButton::clicked, this, [this, all] { runDetached(openAllStopsInGoogleMaps(all)); });
    rows->addWidget(full);
  }
}

void DeliveryMapScreen::layoutOverlays() {
  // The map fills the whole screen and the overlays lie over its edges.
  m_map->setGeometry(rect());
  const int margin = 12;
  // Never negative, even when the screen is narrower than both margins. At 1000 pixels this is
  // 976; the bar is held to 720 and begins at 140.
  const int width = std::max(0, this->width() - 2 * margin);
  const int barWidth = std::min(width, 720);
  const int barLeft = (this->width() - barWidth) / 2;
  m_topBar->setGeometry(barLeft, margin, barWidth, liveMapHeightAt(m_topBar, barWidth));
  // bottom() is the last row inside the rectangle, so adding 8 leaves 7 free rows.
  int y = m_topBar->geometry().bottom() + 8;
  if (m_notice->isVisible()) {
    m_notice->setGeometry(barLeft, y, barWidth, liveMapHeightAt(m_notice, barWidth));
    y = m_notice->geometry().bottom() + 8;
  }
  // From here the places are worked out upwards: the panel stands on the bottom margin, and the
  // round buttons stand above it or, without it, on the margin itself.
  int bottom = height() - margin;
  if (m_panel->isVisible()) {
    const int panelWidth = std::min(width, 720);
    // As tall as it asks, so the next stop stays whole, within the room under the top bar.
    const int panelHeight = std::min(liveMapHeightAt(m_panel, panelWidth), std::max(120, bottom - y));
    // With a height of 800 the bottom is 788, so a panel of 300 starts at 488 and the buttons end
    // above 478. In a very low window the panel may still take up to 120 pixels.
    m_panel->setGeometry((this->width() - panelWidth) / 2, bottom - panelHeight, panelWidth, panelHeight);
    bottom = m_panel->geometry().top() - 10;
  }
  const QSize floating = m_floating->sizeHint();
  m_floating->setGeometry(this->width() - margin - floating.width(), bottom - floating.height(), floating.width(),
                          floating.height());
  // The last one raised lies on top, so where the room is too small the panel covers the others.
  m_topBar->raise();
  m_notice->raise();
  m_floating->raise();
  m_panel->raise();
  const QString full = m_subtitle->property("fullText").toString();
  // Shortened from the full text and not from what is shown, so a wider bar brings back the words
  // cut off before.
  if (!full.isEmpty()) m_subtitle->setText(m_subtitle->fontMetrics().elidedText(full, Qt::ElideRight, std::max(40, m_subtitle->width())));
}

}  // namespace kivo
