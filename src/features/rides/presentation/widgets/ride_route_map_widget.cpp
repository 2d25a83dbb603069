/*
 * Shows one ride as a card with a text header, a map carrying markers and route lines, and a
 * navigation button. A new record comes in through setRide, which starts the captain's glide,
 * redraws, and asks for a road route when the status or the captain's report changed. The route
 * answer arrives later through a coroutine and counts only if its generation number is still the
 * latest. Two positions, two headings and a start time describe the glide, and the marker and the
 * route line are both computed from them on each tick. The refresh methods can be called
 * repeatedly, as they rebuild what is shown from the stored state.
 */
#include "features/rides/presentation/widgets/ride_route_map_widget.h"

#include "core/theme/kivo_role.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/ui/layout_builder.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/presentation/widgets/ride_route_markers.h"
#include "features/rides/presentation/widgets/ride_route_navigation.h"
#include "features/rides/presentation/widgets/ride_route_plan.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMarginsF>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace kivo {

using namespace std::chrono_literals;
using namespace ride_route;

namespace {

constexpr int kButtonSize = 36;
constexpr int kEdgeInset = 12;
constexpr int kButtonGap = 8;
constexpr auto kFrameInterval = 16ms;
// Gives the layout time to apply the new map height before the camera is fitted to it; see
// toggleExpanded.
constexpr auto kExpandFitDelay = 150ms;
constexpr double kFollowZoom = 15.5;
constexpr double kSinglePointZoom = 15;
constexpr double kFitPadding = 42;

const QColor kSlate(0x1E, 0x29, 0x3B);
const QColor kGold(0xD4, 0xA1, 0x3A);
const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kBeige(0xE9, 0xE7, 0xDF);
const QColor kLightBeige(0xF7, 0xF3, 0xEA);
const QColor kDarkBrown(0x3E, 0x27, 0x23);
const QColor kTan(0xC8, 0xB8, 0x9A);
const QColor kBlueAccent(0x44, 0x8A, 0xFF);

// Returns a shared empty value when the key is absent, so callers can compare or parse without a
// null check, and a key missing from both records compares as equal. Otherwise the result refers
// into `ride` and must not outlive it.
const Json& valueOf(const Json& ride, const char* key) {
  static const Json none;
  const Json* value = json::find(ride, key);
  return value ? *value : none;
}

// One line, cut with an ellipsis at whatever width the header leaves it; text() stays whole.
class RouteElidedLabel : public QLabel {
public:
  using QLabel::QLabel;

protected:
  // The cut is worked out at each paint from the current width, so a resize needs no extra
  // handling. TextSingleLine turns a line break inside an address into a space.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shown);
  }
};

std::optional<MapLatLng> captainOf(const Json& ride) { return readLatLng(ride, "captain_lat", "captain_lng"); }

// Makes a new effect for each call, because Qt lets a graphics effect sit on one widget only and
// the widget takes ownership of it.
QGraphicsDropShadowEffect* shadow(QObject* parent, double blur, double dy, double opacity) {
  auto* effect = new QGraphicsDropShadowEffect(parent);
  effect->setBlurRadius(blur);
  effect->setOffset(0, dy);
  effect->setColor(withAlpha(Qt::black, opacity));
  return effect;
}

}  // namespace

RideRouteMapWidget::RideRouteMapWidget(Json ride, bool isCaptainView, int height, QWidget* parent, TimeSource* time,
                                       RoadRouteSettings routing)
    : QFrame(parent), m_ride(std::move(ride)), m_captainView(isCaptainView), m_height(height),
      m_time(time ? time : &TimeSource::system()) {
  // Has to come before the settings are moved into the service, so that routing and the glide run
  // on the same clock unless the caller chose another for routing.
  if (!routing.timeSource) routing.timeSource = m_time;
  m_routeService = std::make_unique<RoadRouteService>(std::move(routing));
  m_glideTimer = m_time->createTimer(true, [this] { glideTick(); });

  setObjectName(QStringLiteral("rideRouteMap"));
  setAttribute(Qt::WA_StyledBackground);
  const KivoColor border = m_captainView ? KivoColor::fixed(kGold).at(0.5) : KivoColor::fixed(QColor(0xE0, 0xE0, 0xE0));
  setLook(this, KivoLook{.role = KivoRole::card, .tint = KivoColor::fixed(Qt::white), .side = border,
                         .shape = {.radius = 20, .borderWidth = 1.5}});
  // The panel's own shadow: a drop-shadow effect renders the whole card (map and all) into a
  // picture on every change, and the map, painting itself meanwhile, is left out of it.
  auto* cardShadow = new KivoShadowEffect(this);
  cardShadow->setBlurRadius(18);
  cardShadow->setOffset(QPointF(0, 4));
  cardShadow->setColor(withAlpha(Qt::black, 0.08));
  // Equal to the card's own corner radius, so that the shadow follows its outline.
  cardShadow->setCornerRadius(20);
  setGraphicsEffect(cardShadow);

  const QColor headerText = m_captainView ? QColor(Qt::white) : kDarkBrown;
  auto* header = new QFrame(this);
  header->setObjectName(QStringLiteral("routeHeader"));
  // The top corners repeat the card's radius of 20, while the bottom ones are square so the header
  // meets the map without a gap.
  setRole(header, KivoRole::softBox, KivoColor::fixed(m_captainView ? kSlate : kLightBeige),
          KivoShape{.radius = 20, .bottomRadius = 0});
  m_badge = new QLabel;
  m_subtitle = new RouteElidedLabel;
  m_subtitle->setObjectName(QStringLiteral("routeSubtitle"));
  {
    QFont font = m_subtitle->font();
    font.setPixelSize(11);
    m_subtitle->setFont(font);
    setTextColor(m_subtitle, withAlpha(headerText, 0.75));
  }
  {
    using namespace ui;
    // bindTo fills m_title and m_chip while this block is built, so code that uses either of them,
    // such as the chip's look below, must stay after it.
    Row{
        margins(14, 10, 14, 10),
        spacing(10),
        Widget(m_badge).name(QStringLiteral("routeBadge")).fixedSize(34, 34),
        Column{
            spacing(2),
            Text(QString()).name(QStringLiteral("routeTitle")).font(13, 700).color(headerText).bindTo(m_title),
            Widget(m_subtitle),
        }.stretch(1),
        Text(QString()).name(QStringLiteral("distanceChip")).font(11, 700).bindTo(m_chip).align(Qt::AlignVCenter),
    }.attachTo(header);
  }
  m_badge->setAlignment(Qt::AlignCenter);
  setRole(m_badge, KivoRole::tintedBox, KivoColor::fixed(kGold).at(0.18), KivoShape{.radius = 17});
  m_subtitle->setMinimumWidth(0);
  // With the Ignored policy the label's text no longer sets a width for the layout: a long address
  // takes the space left over and is elided, where it would otherwise widen the whole card.
  m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The gold wash is laid over the header's own colour here, so the chip keeps its design's
  // colours whatever the theme.
  const QColor headerFill = m_captainView ? kSlate : kLightBeige;
  // Mixes one fifth gold with four fifths header colour into an opaque fill. On the captain's
  // slate header the red channel is 0.2 * 212 + 0.8 * 30, about 66.
  const QColor chipFill = QColor::fromRgbF(0.2 * kGold.redF() + 0.8 * headerFill.redF(), 0.2 * kGold.greenF() + 0.8 * headerFill.greenF(),
                                           0.2 * kGold.blueF() + 0.8 * headerFill.blueF());
  setLook(m_chip, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::fixed(chipFill),
                           .ink = m_captainView ? KivoColor::fixed(Qt::white) : KivoColor::fixed(kDarkBrown),
                           .shape = {.radius = 10, .padding = QMargins(8, 3, 8, 3)}});

  m_mapArea = new QWidget(this);
  m_mapArea->setObjectName(QStringLiteral("mapArea"));
  m_mapArea->setFixedHeight(m_height);
  m_map = new KivoMapView(m_mapArea, m_time);
  m_map->setObjectName(QStringLiteral("rideMap"));
  m_map->setTileLayer(kivoMapTileLayer(this));
  m_map->setBackgroundColor(QColor(0xE0, 0xE0, 0xE0));
  // The first view centres on the captain, else the pickup, else the dropoff, else the default
  // centre. It only has to do until a route answer fits the camera to the whole ride.
  const auto start = captainOf(m_ride) ? captainOf(m_ride)
                     : readLatLng(m_ride, "pickup_lat", "pickup_lng")
                         ? readLatLng(m_ride, "pickup_lat", "pickup_lng")
                         : readLatLng(m_ride, "dropoff_lat", "dropoff_lng");
  m_map->move(start.value_or(kDefaultCenter), kInitialZoom);
  // The two filters serve different ends: the map's paint events tell that it has been drawn, and
  // the area's resize events place the overlays again.
  m_map->installEventFilter(this);
  m_mapArea->installEventFilter(this);

  const QString id = rideIdText(m_ride);
  // The buttons are direct children of the map area and belong to no layout, so layoutOverlays has
  // to position them. The ride id in the names tells the buttons of several cards apart.
  auto makeButton = [this](const QString& name, auto onClick) {
    auto* button = new QToolButton(m_mapArea);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, onClick);
    return button;
  };
  m_followButton = makeButton(QStringLiteral("follow_captain_") + id, [this] { toggleFollow(); });
  m_fitRouteButton = makeButton(QStringLiteral("fit_route_") + id, [this] { scheduleFitMapBounds(); });
  m_recenterButton = makeButton(QStringLiteral("map_fit_") + id, [this] { scheduleFitMapBounds(); });
  m_expandButton = makeButton(QStringLiteral("map_expand_") + id, [this] { toggleExpanded(); });
  for (QToolButton* raised : {m_recenterButton, m_expandButton}) raised->setGraphicsEffect(shadow(raised, 8, 2, 0.3));
  // Only looks that stay constant are set here. The follow button's colours and the expand
  // button's icon depend on state, so refresh and refreshTexts set those.
  styleRoundButton(m_fitRouteButton, kSlate, Qt::white);
  m_fitRouteButton->setIcon(rideRouteIcon(RideRouteIcon::cropFrame, kSlate, 18));
  styleRoundButton(m_recenterButton, Qt::black, Qt::white);
  m_recenterButton->setIcon(rideRouteIcon(RideRouteIcon::myLocation, Qt::black, 18));
  styleRoundButton(m_expandButton, Qt::black, Qt::white);

  m_routingPill = new QFrame(m_mapArea);
  m_routingPill->setObjectName(QStringLiteral("routingPill"));
  setRole(m_routingPill, KivoRole::softBox, KivoColor::fixed(Qt::black).at(0.75), KivoShape{.radius = 20});
  {
    using namespace ui;
    Row{
        margins(10, 6, 12, 6),
        spacing(6),
        Widget(new KivoSpinner(12, 1.6, Qt::white)),
        Text(QString()).name(QStringLiteral("routingText")).font(11).color(Qt::white).bindTo(m_routingText),
    }.attachTo(m_routingPill);
  }

  const KivoShape navigateShape{.radius = 12, .padding = QMargins(10, 10, 10, 10), .weight = 700};
  const KivoLook navigateLook =
      m_captainView ? KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(kSlate),
                               .ink = KivoColor::fixed(Qt::white), .shape = navigateShape}
                    : KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(kBeige),
                               .ink = KivoColor::fixed(kDarkBrown), .side = KivoColor::fixed(kTan), .shape = navigateShape};
  {
    using namespace ui;
    // The map area goes into the layout as a single item of fixed height; what floats over the map
    // is kept out of it.
    Column{
        Widget(header),
        Widget(m_mapArea),
        Row{
            margins(12, 10, 12, 12),
            Button(QString())
                .name(QStringLiteral("navigate"))
                .look(navigateLook)
                .stretch(1)
                .with([this](QPushButton& b) {
                  b.setIcon(rideRouteIcon(RideRouteIcon::navigation, m_captainView ? QColor(Qt::white) : kDarkBrown, 18));
                  b.setCursor(Qt::PointingHandCursor);
                })
                .bindTo(m_navigateButton)
                .onClick(this, [this] { openNavigation(); }),
        },
    }.attachTo(this);
  }

  // Both ends of the glide start at the same place, so the captain first appears standing still.
  // Without a position they stay empty until applyCaptainReport receives one.
  if (const auto captain = captainOf(m_ride)) {
    m_fromPosition = m_toPosition = captain;
    m_fromHeading = m_toHeading = captainHeading(m_ride);
  }
  refreshMarkers();
  loadRoute();
  // Needed even after loadRoute, which returns without refreshing when the ride yields no points
  // to route.
  refresh();
}

RideRouteMapWidget::~RideRouteMapWidget() {
  // Must be set before the service is destroyed. A request ended by that can resume requestRoute
  // right here, while its QPointer is still set because the QWidget part of the card is not yet
  // gone; this flag is what stops applyRouteAnswer from touching the card.
  m_closing = true;
  m_glideTimer.reset();
  m_routeService.reset();  // aborts the routing requests in flight; their answers find the card closing
}

// ---- Record updates ------------------------------------------------------------------------------

void RideRouteMapWidget::setRide(Json ride) {
  // The old record is kept for the comparison below, which decides whether a new route is worth
  // asking for.
  const Json previous = std::move(m_ride);
  applyCaptainReport(ride);
  m_ride = std::move(ride);
  refreshMarkers();
  refresh();

  bool unchanged = true;
  // Only these four keys lead to a new route request. A change elsewhere, such as in an address,
  // is already on screen through the refresh above.
  for (const char* key : {"status", "captain_lat", "captain_lng", "captain_heading"}) {
    if (!(valueOf(previous, key) == valueOf(m_ride, key))) unchanged = false;
  }
  if (unchanged) return;
  loadRoute();
  const auto captain = captainOf(m_ride);
  // Keeps the zoom the user has chosen and centres on the reported position, not the gliding one,
  // so the marker catches up with the camera. Nothing moves until the map has been painted once.
  if (m_following && captain && m_mapDrawn) m_map->move(*captain, m_map->zoom());
}

// Turns a reported position into a glide. A record without a position leaves the last known one in
// place, and the first position ever reported is taken over without any movement.
void RideRouteMapWidget::applyCaptainReport(const Json& ride) {
  const auto reported = captainOf(ride);
  if (!reported) return;
  if (!m_toPosition) {
    m_fromPosition = m_toPosition = reported;
    return;
  }
  // The same position again must not restart the glide, or a marker still on its way would slow
  // down and start anew with each record.
  if (*reported == *m_toPosition) return;

  // Starts from where the marker is drawn now, so a report arriving mid-glide causes no jump.
  // Halfway from latitude 30.00 to 30.10 the marker is at 30.05, and a new target of 30.20 is
  // approached from there.
  const MapLatLng from = currentCaptainPosition().value_or(*m_toPosition);
  double heading = captainHeading(ride);
  // Zero is treated as no heading given. The direction of travel stands in for it, or, when the
  // marker is already on the reported spot, the direction to the next route point; if neither can
  // be had, it stays zero.
  if (heading == 0) {
    if (!(from == *reported)) heading = calculateBearing(from, *reported);
    else if (m_routePoints.size() >= 2) heading = calculateBearing(*reported, findNextRoutePoint(m_routePoints, *reported));
  }
  // Read before the headings and the start time change, since it is computed from the old glide.
  // Reading it later would make the marker snap round.
  const double fromHeading = currentCaptainHeading();
  m_fromPosition = from;
  m_toPosition = reported;
  m_fromHeading = fromHeading;
  m_toHeading = heading;
  startGlide();
}

// ---- Route ---------------------------------------------------------------------------------------

void RideRouteMapWidget::loadRoute() {
  const auto planned = routeRequestPoints(m_ride);
  // With nothing to plan, the present route stays, and so does the generation number, so a request
  // still out can deliver its answer.
  if (!planned) return;
  const QList<MapLatLng>& points = *planned;
  // Numbers the loads so that late answers can be told apart: if load 5 starts while load 4 is
  // out, the answer to 4 no longer matches and is not drawn.
  const quint64 generation = ++m_routeGeneration;

  // Fewer than two points, or two equal ones, give no road to look up, so the points are used
  // directly and no request is sent.
  if (points.size() < 2 || (points.size() == 2 && points[0] == points[1])) {
    m_routePoints = points.size() == 2 ? QList<MapLatLng>{points[0]} : points;
    // An answer still out for an earlier load is stale now, so nothing else would clear the flag.
    m_routing = false;
    refresh();
    return;
  }
  m_routing = true;
  refresh();
  // The returned task is not kept: a QCoro task starts at once and runs on by itself after its
  // handle is dropped.
  requestRoute(QPointer<RideRouteMapWidget>(this), m_routeService.get(), points, generation);
}

// Goes through `self` because the card may be deleted while the request is awaited. The points are
// taken by value for the same reason: the coroutine outlives the caller's list and needs them
// again for the straight route.
QCoro::Task<> RideRouteMapWidget::requestRoute(QPointer<RideRouteMapWidget> self, RoadRouteService* service,
                                               QList<MapLatLng> points, quint64 generation) {
  std::optional<RoadRoute> route;
  try {
    RoadRoute answer = co_await service->fetchRoute(points);
    // Assigned only once the answer is complete, so `route` is still empty after a failure, which
    // applyRouteAnswer reads as a call for the straight line.
    route = std::move(answer);
  } catch (...) {
    // Any failure draws the straight route; the card never reports it.
  }
  if (!self) co_return;
  self->applyRouteAnswer(generation, route, points);
}

void RideRouteMapWidget::applyRouteAnswer(quint64 generation, const std::optional<RoadRoute>& route,
                                          const QList<MapLatLng>& straight) {
  // Covers the time during destruction when the QPointer check in requestRoute still passes.
  if (m_closing) return;
  const bool newest = generation == m_routeGeneration;
  if (newest) {
    if (route) {
      m_routePoints = route->points;
      m_distanceKm = route->distanceKm;
      m_durationMinutes = route->durationMinutes;
    } else {
      m_routePoints = straight;
    }
    // Cleared before refresh, which reads it to hide the routing pill.
    m_routing = false;
    refresh();
    scheduleFitMapBounds();
  }
  // Sent for outdated answers too, with false, so a listener sees each answer that reaches a
  // living card. It comes last, so nothing here touches the card after the listeners have run.
  emit routeAnswerArrived(newest);
}

// Uses the gliding position instead of the reported one, so that the line keeps step with the
// marker in each frame.
QList<MapLatLng> RideRouteMapWidget::displayedRoutePoints() const {
  return displayRoutePoints(m_routePoints, currentCaptainPosition(), rideStatus(m_ride));
}

// ---- Camera --------------------------------------------------------------------------------------

void RideRouteMapWidget::scheduleFitMapBounds() {
  // After the next frame, so the map has its final size; dropped when the card is gone.
  QMetaObject::invokeMethod(this, [this] { fitMapBounds(); }, Qt::QueuedConnection);
}

// Gathers the pickup, stops, dropoff, captain and the two ends of the route. The captain's place
// comes from the record, so the view already takes in the spot a running glide is heading for.
void RideRouteMapWidget::fitMapBounds() {
  QList<MapLatLng> points;
  if (const auto p = readLatLng(m_ride, "pickup_lat", "pickup_lng")) points << *p;
  points << parsePointList(valueOf(m_ride, "waypoints"));
  if (const auto p = readLatLng(m_ride, "dropoff_lat", "dropoff_lng")) points << *p;
  if (const auto p = captainOf(m_ride)) points << *p;
  if (!m_routePoints.isEmpty()) points << m_routePoints.first() << m_routePoints.last();
  // Without points the view stays as it is. A single point spans no area from which a zoom could
  // follow, so it gets a fixed one.
  if (points.isEmpty()) return;
  if (points.size() == 1) {
    m_map->move(points.first(), kSinglePointZoom);
    return;
  }
  m_map->fitCamera(points, QMarginsF(kFitPadding, kFitPadding, kFitPadding, kFitPadding), 0);
}

// ---- Glide ---------------------------------------------------------------------------------------

void RideRouteMapWidget::startGlide() {
  // Set before the two refreshes, which then compute a progress of zero and draw the marker at its
  // starting place. Starting again during a glide simply begins a new one on the same timer.
  m_glideStartMs = m_time->nowMs();
  m_glideTimer->start(kFrameInterval);
  refreshCaptain();
  refreshLines();
}

// Gives the eased share of the way covered. Before the first glide it is 1, meaning at the target,
// and the clamp holds it there once the time is up. After a quarter of the time, the cubic curve
// gives 4 * 0.25^3 = 0.0625, so the marker starts gently.
double RideRouteMapWidget::glideProgress() const {
  if (!m_glideStartMs) return 1;
  const double linear = std::clamp(double(m_time->nowMs() - *m_glideStartMs) / kGlideMs, 0.0, 1.0);
  static const QEasingCurve curve(QEasingCurve::InOutCubic);
  return curve.valueForProgress(linear);
}

void RideRouteMapWidget::glideTick() {
  // The timer stops before the refreshes, and they still run: this last pass has a progress of 1
  // and puts the marker exactly on its target.
  if (m_time->nowMs() - m_glideStartMs.value_or(0) >= kGlideMs) m_glideTimer->stop();
  refreshCaptain();
  refreshLines();
}

// Falls back to the record when no glide position is stored, and to the one stored end if the
// other is missing. Otherwise it interpolates both coordinates: from latitude 30.00 to 30.04 at a
// progress of 0.25 gives 30.01.
std::optional<MapLatLng> RideRouteMapWidget::currentCaptainPosition() const {
  if (!m_fromPosition && !m_toPosition) return captainOf(m_ride);
  if (!m_fromPosition || !m_toPosition) return m_fromPosition ? m_fromPosition : m_toPosition;
  const double t = glideProgress();
  return MapLatLng{m_fromPosition->latitude + (m_toPosition->latitude - m_fromPosition->latitude) * t,
                   m_fromPosition->longitude + (m_toPosition->longitude - m_fromPosition->longitude) * t};
}

double RideRouteMapWidget::currentCaptainHeading() const {
  return interpolatedHeading(m_fromHeading, m_toHeading, glideProgress());
}

// ---- Controls ------------------------------------------------------------------------------------

void RideRouteMapWidget::toggleFollow() {
  m_following = !m_following;
  // Runs when following is switched off as well as on, so either press brings the captain to the
  // centre at the follow zoom.
  if (const auto captain = captainOf(m_ride)) m_map->move(*captain, kFollowZoom);
  refresh();
}

void RideRouteMapWidget::toggleExpanded() {
  m_expanded = !m_expanded;
  refresh();
  // refresh has only set the new fixed height; the camera fit waits, because fitting at the old
  // size would choose the wrong zoom.
  m_time->singleShot(kExpandFitDelay, this, [this] { scheduleFitMapBounds(); });
}

void RideRouteMapWidget::openNavigation() {
  const NavigationTarget target = navigationTarget(m_ride);
  // The coordinates are filled in together or not at all, so the launcher gets either a full
  // position or just the label.
  std::optional<double> latitude, longitude;
  if (target.position) {
    latitude = target.position->latitude;
    longitude = target.position->longitude;
  }
  // The error callback may run after the card is gone, so it holds a guarded pointer and its own
  // copy of the clock pointer and never uses `this`.
  QPointer<RideRouteMapWidget> guard(this);
  TimeSource* time = m_time;
  launchGoogleNavigation(target.label, latitude, longitude, [guard, time](const QString& error) {
    if (!guard) return;
    showKivoSnackBar(guard, QStringLiteral("تعذر فتح الخريطة الخارجية: ") + error, std::nullopt, {},
                     std::chrono::seconds(3), KivoSnackBarTone::error, *time);
  });
}

// ---- What is shown -------------------------------------------------------------------------------

void RideRouteMapWidget::refresh() {
  // The texts come first because they also set the layout direction and the pill's wording, and
  // layoutOverlays at the end needs both, along with the new map height. Place markers are not
  // renewed here; callers that may have changed them call refreshMarkers first.
  refreshTexts();
  refreshLines();
  refreshCaptain();
  m_mapArea->setFixedHeight(m_expanded ? kExpandedHeight : m_height);
  m_routingPill->setVisible(m_routing);
  // Follows the current record, not the stored glide, so the button goes away when a record
  // carries no captain position.
  m_followButton->setVisible(captainOf(m_ride).has_value());
  // The arguments are foreground, then background: white on amber while following, slate on white
  // otherwise.
  styleRoundButton(m_followButton, m_following ? QColor(Qt::white) : kSlate, m_following ? kAmber : QColor(Qt::white));
  m_followButton->setIcon(rideRouteIcon(RideRouteIcon::car, m_following ? QColor(Qt::white) : kSlate, 18));
  layoutOverlays();
}

void RideRouteMapWidget::refreshTexts() {
  const bool arabic = prefersArabic(this);
  // layoutOverlays reads this direction to choose the side of the map on which the controls stand.
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const QString status = rideStatus(m_ride);
  const RideRouteIcon icon = status == QLatin1String("in_progress") ? RideRouteIcon::flag
                             : status == QLatin1String("arrived")   ? RideRouteIcon::pin
                                                                    : RideRouteIcon::navigation;
  static const char* const kIconNames[] = {"navigation", "flag", "pin"};
  m_badge->setProperty("icon", QString::fromLatin1(kIconNames[icon == RideRouteIcon::flag ? 1 : icon == RideRouteIcon::pin ? 2 : 0]));
  m_badge->setPixmap(rideRouteIcon(icon, m_captainView ? kGold : QColor(0xB8, 0x86, 0x0B), 18).pixmap(18, 18));

  m_title->setText(routeTitle(m_ride, arabic));
  const QString target = targetAddress(m_ride);
  m_subtitle->setVisible(!target.isEmpty());
  m_subtitle->setText(target);
  m_subtitle->setToolTip(target);
  // A distance or duration not yet known is passed as zero, and the chip is hidden when that
  // leaves it no text.
  const QString chip = routeChipText(m_distanceKm.value_or(0), m_durationMinutes.value_or(0));
  m_chip->setText(chip);
  m_chip->setVisible(!chip.isEmpty());

  m_followButton->setToolTip(pickText(this, QStringLiteral("Follow Captain Live"), QStringLiteral("تتبع حركة الكابتن مباشرة")));
  m_fitRouteButton->setToolTip(pickText(this, QStringLiteral("Fit Whole Route"), QStringLiteral("إظهار المسار كاملاً")));
  m_recenterButton->setToolTip(pickText(this, QStringLiteral("Fit Bounds"), QStringLiteral("إعادة التمركز")));
  m_expandButton->setToolTip(m_expanded ? pickText(this, QStringLiteral("Collapse"), QStringLiteral("تصغير الخريطة"))
                                        : pickText(this, QStringLiteral("Expand"), QStringLiteral("تكبير الخريطة")));
  m_expandButton->setIcon(
      rideRouteIcon(m_expanded ? RideRouteIcon::exitFullscreen : RideRouteIcon::fullscreen, Qt::black, 18));
  m_routingText->setText(pickText(this, QStringLiteral("Routing..."), QStringLiteral("جاري رسم المسار...")));
  m_navigateButton->setText(
      arabic ? (m_captainView ? QStringLiteral("فتح الملاحة الصوتية (خرائط Google) 🧭")
                              : QStringLiteral("تتبع المسار في خرائط Google 🧭"))
             : QStringLiteral("Turn-by-Turn GPS Navigation 🧭"));
}

// Also runs on every glide tick, since the displayed route depends on the moving captain. A line
// needs at least two points, so shorter lists are left out.
void RideRouteMapWidget::refreshLines() {
  QList<MapPolyline> lines;
  const QList<MapLatLng> track = parsePointList(valueOf(m_ride, "track_points"));
  const QList<MapLatLng> shown = displayedRoutePoints();
  if (track.size() >= 2) lines << MapPolyline{track, withAlpha(kBlueAccent, 0.6), 3.5};
  if (shown.size() >= 2) {
    const bool scooter = isScooterVehicle(m_ride);
    const QColor halo = scooter ? QColor(0xFF, 0x98, 0x00) : kGold;
    const QColor line = scooter ? QColor(0xEA, 0x58, 0x0C) : QColor(0xC7, 0x92, 0x2A);
    lines << MapPolyline{shown, withAlpha(halo, 0.35), 8} << MapPolyline{shown, line, 5};
  }
  // Handing over an equal list would make work for the map on each tick, so it is compared first.
  if (!(lines == m_map->polylines())) m_map->setPolylines(std::move(lines));
}

void RideRouteMapWidget::refreshMarkers() {
  const bool arabic = prefersArabic(this);
  // Holds everything the place markers are built from. The language is part of it because the
  // labels are passed to the markers when they are created, so switching it means building them
  // again.
  MarkerKey key{readLatLng(m_ride, "pickup_lat", "pickup_lng"), parsePointList(valueOf(m_ride, "waypoints")),
                readLatLng(m_ride, "dropoff_lat", "dropoff_lng"), arabic};
  // Returns without updating the captain, which is why setRide, changeEvent and the constructor go
  // on to call refresh.
  if (m_markerKey == key) return;
  for (const int id : std::as_const(m_placeMarkers)) dropMarker(id);
  m_placeMarkers.clear();
  // The captain is drawn above the others, so it is added again after them.
  dropMarker(m_captainMarker);
  // Id and avatar are cleared together, so that refreshCaptain creates a new marker instead of
  // updating the removed one.
  m_captainMarker = 0;
  m_captainAvatar = nullptr;

  if (key.pickup) {
    auto* marker = new RideRouteEndpointMarker(RideRouteEndpointMarker::Kind::pickup,
                                               arabic ? QStringLiteral("الركوب") : QStringLiteral("Pickup"));
    marker->setObjectName(QStringLiteral("pickupMarker"));
    m_placeMarkers << m_map->addMarker(marker, *key.pickup, RideRouteEndpointMarker::kSize);
  }
  for (qsizetype i = 0; i < key.stops.size(); ++i) {
    // Stops are numbered from 1 in the order of the list.
    auto* marker = new RideRouteStopMarker(int(i + 1));
    marker->setObjectName(QStringLiteral("stopMarker"));
    m_placeMarkers << m_map->addMarker(marker, key.stops[i], RideRouteStopMarker::kSize);
  }
  if (key.dropoff) {
    auto* marker = new RideRouteEndpointMarker(RideRouteEndpointMarker::Kind::dropoff,
                                               arabic ? QStringLiteral("الوصول") : QStringLiteral("Dropoff"));
    marker->setObjectName(QStringLiteral("dropoffMarker"));
    m_placeMarkers << m_map->addMarker(marker, *key.dropoff, RideRouteEndpointMarker::kSize);
  }
  m_markerKey = std::move(key);
  // Adds the captain again after the place markers, which keeps it on top.
  refreshCaptain();
}

void RideRouteMapWidget::dropMarker(int id) {
  // Zero stands for no marker, so callers can drop one without checking whether it exists.
  if (!id) return;
  // Out of the card at once (the map deletes it later), so it is never found or drawn again.
  if (QWidget* widget = m_map->markerWidget(id)) {
    widget->hide();
    widget->setParent(nullptr);
  }
  m_map->removeMarker(id);
}

// Brings the captain's marker in line with the glide: removed when no position is known, created
// when missing, otherwise updated in place, which spares building a widget on each tick.
void RideRouteMapWidget::refreshCaptain() {
  const auto position = currentCaptainPosition();
  if (!position) {
    dropMarker(m_captainMarker);
    m_captainMarker = 0;
    m_captainAvatar = nullptr;
    return;
  }
  const bool scooter = isScooterVehicle(m_ride);
  const double heading = currentCaptainHeading();
  if (!m_captainMarker || !m_captainAvatar) {
    auto* avatar = new RideRouteCaptainAvatar(scooter, heading);
    avatar->setObjectName(QStringLiteral("captainMarker"));
    m_captainAvatar = avatar;
    m_captainMarker = m_map->addMarker(avatar, *position, RideRouteCaptainAvatar::kSize);
    // The new avatar already received its vehicle kind, heading and position on creation, so there
    // is nothing left to update.
    return;
  }
  m_captainAvatar->setScooter(scooter);
  m_captainAvatar->setHeading(heading);
  m_map->setMarkerPoint(m_captainMarker, *position);
}

void RideRouteMapWidget::styleRoundButton(QToolButton* button, const QColor& foreground, const QColor& background) {
  // A radius of half the button size, 18 of 36, makes the button a circle.
  setLook(button, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(background), .ink = KivoColor::fixed(foreground),
                           .shape = {.radius = kButtonSize / 2, .padding = QMargins()}});
  // The colours are also kept as properties, where they can be read back from the button itself.
  button->setProperty("foreground", foreground);
  button->setProperty("background", background);
}

// Places everything inside the map area by hand, so it must run again after a change of size,
// direction or pill text. The filter on the area and refresh take care of that.
void RideRouteMapWidget::layoutOverlays() {
  const int w = m_mapArea->width();
  const int h = m_mapArea->height();
  m_map->setGeometry(0, 0, w, h);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // x of a box `width` wide whose end edge sits `inset` in from the area's end edge.
  auto endX = [w, rtl](int inset, int width) { return rtl ? inset : w - inset - width; };

  // The re-centre / expand row sits in the end corner; the follow / fit column stands above it,
  // so every button stays reachable.
  const int rowY = h - kEdgeInset - kButtonSize;
  // In an area 400 wide, the expand button lands at 400 - 12 - 36 = 352 and the re-centre button
  // at 400 - 56 - 36 = 308. Right to left they stand at 12 and 56.
  m_expandButton->move(endX(kEdgeInset, kButtonSize), rowY);
  m_recenterButton->move(endX(kEdgeInset + kButtonSize + kButtonGap, kButtonSize), rowY);
  // Each step up is a button plus a gap, 44 in all: with a height of 260 the row is at 212, the
  // fit button at 168 and the follow button at 124.
  const int fitY = rowY - kButtonGap - kButtonSize;
  m_fitRouteButton->move(endX(kEdgeInset, kButtonSize), fitY);
  m_followButton->move(endX(kEdgeInset, kButtonSize), fitY - kButtonGap - kButtonSize);

  // The pill's width changes with the language, so it is measured again before the end edge is
  // worked out from it.
  m_routingPill->adjustSize();
  m_routingPill->move(endX(10, m_routingPill->width()), 10);
  // The overlays share a parent with the map and would be hidden if it came to lie above them.
  for (QWidget* overlay : {static_cast<QWidget*>(m_followButton), static_cast<QWidget*>(m_fitRouteButton),
                           static_cast<QWidget*>(m_recenterButton), static_cast<QWidget*>(m_expandButton),
                           static_cast<QWidget*>(m_routingPill)}) {
    overlay->raise();
  }
}

// Only observes: the events are passed on to the base class, so the map and its area still handle
// them as usual.
bool RideRouteMapWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_map && event->type() == QEvent::Paint) m_mapDrawn = true;
  if (watched == m_mapArea && event->type() == QEvent::Resize) layoutOverlays();
  return QFrame::eventFilter(watched, event);
}

void RideRouteMapWidget::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // m_title is checked because the event can only be handled once the header has been built. The
  // markers are renewed before refresh, since their labels are in the old language.
  if (event->type() == QEvent::LocaleChange && m_title) {
    refreshMarkers();
    refresh();
  }
}

}  // namespace kivo
