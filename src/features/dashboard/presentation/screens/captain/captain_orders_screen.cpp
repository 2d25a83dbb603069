// The trip centre's data and the radar: the full load, the 4-second poll with the new-request
// announcement and the position reports, the online switch, accepting and skipping requests. The
// active ride and its steps are in captain_active_ride.cpp.

#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"

#include "core/audio/alert_sound_player.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/geolocation.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "features/rides/domain/ride_json_read.h"
#include "features/rides/presentation/widgets/ride_route_map_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace captain;

namespace {

// QColor built from a plain RGB number ignores the alpha byte, so six hex digits give an opaque
// colour. The paler fills and borders below are taken from these with at().
const KivoColor kRadarGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kRadarRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kRadarOrange = KivoColor::fixed(QColor(0xEF6C00));
const KivoColor kRadarGrey = KivoColor::fixed(QColor(0x9E9E9E));

// The open ride requests for the radar: the service's list when it holds only ride objects,
// else (and when the request fails) none.
QCoro::Task<QList<Json>> radarRequests(KivoHttpClient* http) {
  try {
    // The repository is a local of the coroutine, so it stays alive in the coroutine's frame until
    // the awaited listing has finished.
    RidesRepository repository = captainRepo(http);
    auto listing = repository.fetchAvailableRides();
    const QList<Json> rides = co_await std::move(listing);
    for (const Json& ride : rides) {
      // One entry that is not an object empties the whole result: a list of ride, null, ride gives
      // no rides, not two.
      if (!ride.is_object()) co_return QList<Json>();
    }
    co_return rides;
  } catch (...) {
    // The failure stops here, so a good dashboard still reaches the screen when the listing fails.
    // Callers cannot tell this case from a list that is really empty, and the radar then shows its
    // no-rides text.
    co_return QList<Json>();
  }
}

// Makes the same test as activeRide(): a missing, null or non-object value means no ride. The two
// must agree, because buildContent() dereferences activeRide() without a check once contentFor()
// has chosen the active ride.
bool radarHasActiveRide(const Json& dashboard) {
  const Json* ride = json::find(dashboard, "active_ride");
  return ride && ride->is_object();
}

}  // namespace

// The frame is built before the first render() because that call puts a body into it. m_loading
// starts as true, so the first body is the spinner, and polling begins after the first full load
// has been started.
CaptainOrdersScreen::CaptainOrdersScreen(CaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_host(this) {
  setObjectName(QStringLiteral("captainOrdersScreen"));
  buildFrame();
  render();
  runDetached(loadAll());
  startPolling();
}

// Defined here because the header only forward-declares KivoTimer, and the unique_ptr members need
// the complete type to delete their timers.
CaptainOrdersScreen::~CaptainOrdersScreen() = default;

CaptainOrdersScreen::View CaptainOrdersScreen::contentFor(const Json& dashboard) {
  // The ride comes first, so a ride under way stays on screen even if the service is paused or the
  // captain is offline. Without a ride, is_online true with is_service_enabled false gives the
  // paused view and not the radar.
  if (radarHasActiveRide(dashboard)) return View::activeRide;
  if (!ride_strict::notFalse(dashboard, "is_service_enabled")) return View::servicePaused;
  if (json::readBoolExactTrue(dashboard, "is_online")) return View::radar;
  return View::offline;
}

CaptainOrdersScreen::View CaptainOrdersScreen::view() const {
  // Loading wins over a dashboard already held, so a full reload replaces the content with the
  // spinner. A poll never sets m_loading and so leaves the content visible.
  if (m_loading) return View::loading;
  // The error view needs both an error and no dashboard. After a failed reload the earlier
  // dashboard is shown again and the error text stays hidden.
  if (!m_dashboard) return m_error ? View::error : View::loading;
  return contentFor(*m_dashboard);
}

bool CaptainOrdersScreen::waitingTickerRunning() const { return m_waitingTimer && m_waitingTimer->isActive(); }

bool CaptainOrdersScreen::arabic() const { return prefersArabic(this); }

QString CaptainOrdersScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The pointer leads into m_dashboard and is good only until that is replaced. Code that suspends
// must take a copy first, as silentPoll() does for the position report.
const Json* CaptainOrdersScreen::activeRide() const {
  if (!m_dashboard) return nullptr;
  const Json* ride = json::find(*m_dashboard, "active_ride");
  return ride && ride->is_object() ? ride : nullptr;
}

// Marks the number as applied as well as testing it, so call it once and only when the answer will
// be used. Example: a load takes 5 and a poll takes 6; the poll finishes first and sets 6, then
// the load's 5 fails the test and its older data is dropped.
bool CaptainOrdersScreen::takesAnswer(quint64 number) {
  if (number <= m_appliedNumber) return false;
  m_appliedNumber = number;
  return true;
}

void CaptainOrdersScreen::buildFrame() {
  QPointer<CaptainOrdersScreen> self(this);
  m_host.frame(captainPageOptions(text("Live Rides Station", "الطلبات المباشرة والمشوار"),
                                  text("Active ride control center & dispatch stream", "المشوار النشط وغرفة استقبال الطلبات الحية"),
                                  text("Refresh", "تحديث"), QStringLiteral("captainOrdersRefresh"), this, [this] { startLoad(); },
                                  [self]() -> QCoro::Task<void> {
                                    // The frame may call this after the screen is gone, hence the
                                    // check. Awaiting the load makes this task end when the load
                                    // ends, while the refresh button's handler above starts a load
                                    // and returns at once.
                                    if (self) co_await self->loadAll();
                                  }));
  // Remembered so that changeEvent() can tell a real switch of language from other locale changes.
  m_frameArabic = arabic();
}

void CaptainOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame's titles are fixed when it is built, so a new language needs a new frame before the
  // body is redrawn. A locale change that keeps the same language choice costs nothing.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

void CaptainOrdersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The active ride stacks its map and panel below 720 of window width.
  if (m_shown && m_shown->narrow != isNarrow(this)) render();
}

void CaptainOrdersScreen::startLoad() { runDetached(loadAll()); }

void CaptainOrdersScreen::startPolling() {
  QPointer<CaptainOrdersScreen> self(this);
  // The callback does not wait for the previous poll, so a slow network can leave two polls
  // running together. Their answer numbers keep the older one from overwriting the newer.
  m_pollTimer = m_deps.time->createTimer(true, [self] {
    if (self) runDetached(self->silentPoll());
  });
  m_pollTimer->start(kPollEvery);
}

QCoro::Task<void> CaptainOrdersScreen::loadAll() {
  // Two counters with different jobs: this number orders the answer among loads, polls and
  // switches, while the next one only tells which full load is the latest and may remove the
  // spinner.
  const quint64 number = nextAnswer();
  const quint64 load = ++m_fullLoadNumber;
  m_loading = true;
  render();
  QPointer<CaptainOrdersScreen> self(this);
  auto reading = sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainDashboard(); });
  CaptainReply answer = co_await std::move(reading);
  // The screen can be destroyed during any wait, so self is tested after each co_await before a
  // member is touched.
  if (!self) co_return;
  QList<Json> rides;
  // Requests only for an online captain without a ride, whatever the service flag says.
  if (answer && json::readBoolExactTrue(*answer.reply, "is_online") && !radarHasActiveRide(*answer.reply)) {
    auto listing = radarRequests(m_deps.http);
    rides = co_await std::move(listing);
    if (!self) co_return;
  }
  // With loads 1 and 2 running, the end of load 1 leaves the spinner up because load 2 is still
  // pending. This stands apart from takesAnswer(): the latest load must clear the spinner even
  // when its data is dropped.
  if (load == m_fullLoadNumber) m_loading = false;
  if (answer) {
    // The dashboard and the ride list are replaced together under one number, so the radar does
    // not mix the requests of one read with the state of another.
    if (takesAnswer(number)) {
      m_dashboard = std::move(answer.reply);
      m_availableRides = std::move(rides);
      m_error.reset();
      checkWaitingTimer(activeRide());
    }
  } else if (number > m_appliedNumber) {
    // Recorded only if nothing newer has been applied. The failed number is not marked as applied,
    // so if 7 fails, a slower good answer 6 can still be taken while the last applied number is
    // below 6.
    m_error = failureText(answer.failure);
  }
  render();
}

QCoro::Task<void> CaptainOrdersScreen::silentPoll() {
  // While an action or a switch runs, the poll is skipped and not postponed; the next tick tries
  // again.
  if (busy() || m_toggling) co_return;
  const quint64 number = nextAnswer();
  QPointer<CaptainOrdersScreen> self(this);
  auto reading = sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainDashboard(); });
  CaptainReply answer = co_await std::move(reading);
  // A failed poll changes nothing on screen.
  if (!self || !answer) co_return;
  // Refers into the reply, so it must not be read after the reply has been moved into m_dashboard
  // further down.
  const Json& fresh = *answer.reply;
  QList<Json> rides;
  // Stricter than the full load: with the service paused nothing is fetched, so no request is
  // announced while the radar is hidden.
  if (json::readBoolExactTrue(fresh, "is_online") && ride_strict::notFalse(fresh, "is_service_enabled") && !radarHasActiveRide(fresh)) {
    auto listing = radarRequests(m_deps.http);
    rides = co_await std::move(listing);
    if (!self) co_return;
  }
  // Tested after the last wait and before the announcements, so an outdated poll neither rings nor
  // marks ids as seen.
  if (!takesAnswer(number)) co_return;
  // Each request is announced once while the screen lives.
  for (const Json& ride : rides) {
    const std::optional<std::int64_t> id = rideIdOf(ride);
    // A ride without a readable id stays in the list but is not announced. Only this loop fills
    // the set, so requests that a full load showed first are announced by the next poll that lists
    // them. Three new ids in one poll start the sound three times.
    if (!id || m_seenRideIds.contains(*id)) continue;
    m_seenRideIds.insert(*id);
    m_deps.alerts->playSystemAlert();
  }
  m_dashboard = std::move(answer.reply);
  m_availableRides = std::move(rides);
  const Json* ride = activeRide();
  checkWaitingTimer(ride);
  render();
  // A copy, since the report waits for a position and m_dashboard may be replaced or reset to
  // another ride meanwhile.
  std::optional<Json> reported = ride ? std::optional<Json>(*ride) : std::nullopt;
  // Detached, so the poll ends without waiting for the position or for the report to be sent.
  runDetached(autoUpdateLocation(std::move(reported)));
}

QCoro::Task<void> CaptainOrdersScreen::autoUpdateLocation(std::optional<Json> activeRide) {
  QPointer<CaptainOrdersScreen> self(this);
  std::optional<GeoPosition> position;
  try {
    // The 3-second limit is shorter than the 4-second poll interval, which keeps one position
    // request from running far into the next tick's.
    auto asking = m_deps.geolocation->currentPosition(LocationAccuracy::high, kPositionLimit);
    GeoPosition fix = co_await std::move(asking);
    position = fix;
  } catch (...) {
    // Without a position there is nothing to report, and the captain is not told.
    co_return;
  }
  if (!self) co_return;
  try {
    RidesRepository repository = captainRepo(m_deps.http);
    if (!activeRide) {
      // Reads the current dashboard and not the state at the time of the poll, so a captain who
      // went offline during the wait sends no idle position.
      if (m_dashboard && json::readBoolExactTrue(*m_dashboard, "is_online")) {
        auto sending = repository.updateCaptainIdleLocation(position->latitude, position->longitude);
        co_await std::move(sending);
      }
    } else if (const std::optional<std::int64_t> id = rideIdOf(*activeRide)) {
      // The id comes from the copy passed in, so the position goes to the ride the poll saw. A
      // ride without a readable id sends nothing. No member is used after this wait, so self needs
      // no further test.
      auto sending = repository.captainUpdateLocation(*id, position->latitude, position->longitude);
      co_await std::move(sending);
    }
  } catch (...) {
    // Nothing is retried: the next poll reports again.
  }
}

QCoro::Task<void> CaptainOrdersScreen::toggleOnline() {
  if (m_toggling) co_return;
  const Json current = m_dashboard.value_or(Json::object());
  // Refuses only the way to online: a captain who is already online can still go offline while the
  // service is paused. Without a dashboard the empty object counts as not online.
  if (!json::readBoolExactTrue(current, "is_online") && !ride_strict::notFalse(current, "is_service_enabled")) {
    refuseGoingOnline(this, current, QColor(0xE64A19), m_deps);
    co_return;
  }
  // Set before the first wait, so a second press returns at the top and polls step aside until the
  // switch is over.
  m_toggling = true;
  const quint64 number = nextAnswer();
  QPointer<CaptainOrdersScreen> self(this);
  auto switching = switchOnline(m_deps, kPositionLimit);
  CaptainReply answer = co_await std::move(switching);
  if (!self) co_return;
  if (answer) {
    // The new state is read from the reply and not assumed to be the opposite of the old one. Only
    // this field changes, and the rest of the dashboard waits for the poll below. If a full load
    // started during the switch and was applied first, its higher number makes this answer drop
    // out.
    if (m_dashboard && takesAnswer(number)) (*m_dashboard)["is_online"] = json::readBoolExactTrue(*answer.reply, "is_online");
    render();
  } else {
    showCaptainSnack(this, QStringLiteral("تعذر تغيير حالة الاتصال: ") + failureText(answer.failure), m_deps);
  }
  // Must be cleared before the poll below, which returns at once while m_toggling is set.
  m_toggling = false;
  // Loads the requests of a captain who has just gone online.
  if (answer) co_await silentPoll();
}

QCoro::Task<std::optional<Json>> CaptainOrdersScreen::runRideAction(RideAction action) {
  // A count and not a flag, because a cancel may overlap another step: two running actions make 2,
  // the first to end leaves 1, and the screen stays busy until the second ends. The render() that
  // follows draws the buttons disabled.
  ++m_busyCount;
  render();
  QPointer<CaptainOrdersScreen> self(this);
  auto sending = sendCaptainRequest(m_deps.http, std::move(action.request));
  CaptainReply answer = co_await std::move(sending);
  if (!self) co_return std::nullopt;
  if (answer) {
    // The message is made and shown before the reload, so the captain does not wait for the
    // dashboard to learn that the action worked.
    const QString message = action.success ? action.success(*answer.reply) : QString();
    if (!message.isEmpty()) {
      if (action.plainSuccess) {
        showCaptainSnack(this, message, m_deps);
      } else {
        showCaptainSuccessSnack(this, message, m_deps);
      }
    }
    if (action.reload) {
      // The count is still raised here, so the buttons stay disabled and polls stay away until the
      // new dashboard is in. A failed reload does not turn the action into a failure.
      co_await loadAll();
      if (!self) co_return std::nullopt;
    }
  } else {
    showCaptainSnack(this, action.failurePrefix + action.describe(answer.failure), m_deps);
  }
  --m_busyCount;
  render();
  co_return answer.reply;
}

QCoro::Task<void> CaptainOrdersScreen::acceptRide(std::int64_t rideId) {
  // Tested before runRideAction() raises the count, so a second press on this or another card is
  // dropped while the first request runs.
  if (busy()) co_return;
  RideAction action;
  // The id is captured by value because the request outlives the click that started it. The
  // default reload stays on, so the full load can replace the radar with the accepted ride.
  action.request = [rideId](RidesRepository& rides) { return rides.acceptCaptainRide(rideId); };
  action.success = [](const Json&) { return QStringLiteral("تم قبول المشوار بنجاح! جاري تحميل المسار... 🚖"); };
  action.failurePrefix = QStringLiteral("تعذر قبول المشوار: ");
  auto running = runRideAction(std::move(action));
  co_await std::move(running);
}

QCoro::Task<void> CaptainOrdersScreen::skipRide(std::int64_t rideId) {
  if (busy()) co_return;
  QPointer<CaptainOrdersScreen> self(this);
  RideAction action;
  action.request = [rideId](RidesRepository& rides) { return rides.skipCaptainRide(rideId); };
  // No reload: the card is taken out of the local list below, which avoids the spinner for a mere
  // skip.
  action.reload = false;
  action.failurePrefix = QStringLiteral("تعذر تخطي المشوار: ");
  auto running = runRideAction(std::move(action));
  const std::optional<Json> reply = co_await std::move(running);
  // A failed skip keeps the card, so it can be tried again; runRideAction() has already shown the
  // reason.
  if (!self || !reply) co_return;
  // Every listed ride of that id goes, 12 and 12.0 alike; no message.
  m_availableRides.removeIf([rideId](const Json& ride) { return hasRideId(ride, rideId); });
  // The redraw inside runRideAction() still contained the card. The list is part of the Shown
  // comparison, so this call rebuilds the body without it.
  render();
}

void CaptainOrdersScreen::render() {
  // The snapshot of what the body depends on. Anything new that changes the body must be added to
  // Shown, or render() will not redraw for it. The values follow the field order, and five of them
  // are bool, so swapping two would still compile.
  Shown next{m_loading, m_error.has_value(), m_dashboard, m_availableRides, busy(), arabic(), isNarrow(this)};
  if (m_shown && *m_shown == next && m_host.body()) {
    // Most quiet polls can end here: the widgets stay as they are and just the waiting label is
    // brought up to date, without the rebuilt() signal.
    refreshWaitingLabel();
    return;
  }
  m_shown = std::move(next);
  // The new body goes in before the map is tested below. A map taken over by it is then a
  // descendant of the body and survives; with the order reversed, the old body would be tested.
  m_host.setBody(buildBody(m_host.bodyParent()));
  // A map no longer shown goes with its ride.
  if (m_map && !m_host.body()->isAncestorOf(m_map)) {
    m_map->deleteLater();
    m_map = nullptr;
    // Cleared together with the map, so no ride id is left pointing to a map that is going away.
    m_mapRideId.reset();
  }
  emit rebuilt();
}

QWidget* CaptainOrdersScreen::buildBody(QWidget* parent) {
  const View shown = view();
  if (shown == View::loading) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainOrdersLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  if (shown == View::error) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    auto* label = captainLabel(m_error.value_or(QString()), KivoRole::errorText, holder);
    label->setObjectName(QStringLiteral("captainOrdersError"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return holder;
  }
  return buildContent(parent);
}

QWidget* CaptainOrdersScreen::buildContent(QWidget* parent) {
  // view() has ruled out loading and error before this is reached, so m_dashboard holds a value.
  // The default case serves the offline view, as contentFor() returns neither loading nor error.
  switch (contentFor(*m_dashboard)) {
    case View::activeRide: return buildActiveRideCenter(*activeRide(), parent);
    case View::servicePaused: return buildServiceDisabledView(parent);
    case View::radar: return buildAvailableRidesStream(parent);
    default: return buildOfflineBanner(parent);
  }
}

QWidget* CaptainOrdersScreen::buildAvailableRidesStream(QWidget* parent) {
  auto* stream = new QWidget(parent);
  stream->setObjectName(QStringLiteral("captainRadar"));
  auto* column = new QVBoxLayout(stream);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* strip = new QFrame(stream);
  strip->setObjectName(QStringLiteral("captainRadarStrip"));
  setLook(strip, {.role = KivoRole::tintedBox, .tint = kRadarGreen.at(0.10), .side = kRadarGreen.at(0.35),
                  .shape = KivoShape{.radius = 14}});
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(14, 8, 8, 8);
  stripRow->setSpacing(10);
  stripRow->addWidget(new KivoSpinner(16, 2, kRadarGreen, strip), 0, Qt::AlignVCenter);
  auto* scanning = captainLabel(text("Radar active: Scanning for nearby ride requests...",
                                     "الرادار نشط: جاري البحث عن طلبات جديدة قريبة منك..."),
                                KivoRole::tintedText, strip, 700);
  setTint(scanning, kRadarGreen);
  stripRow->addWidget(scanning, 1);
  QToolButton* offline = captainIconButton(QStringLiteral("power_settings_new"), 22, kRadarRed, text("Go Offline", "إيقاف الاتصال"),
                                          QStringLiteral("captainGoOffline"), strip);
  // The same toggle as the offline banner's button; toggleOnline() works out from the dashboard
  // whether going online has to be refused.
  connect(offline, &QToolButton::clicked, this, [this] { runDetached(toggleOnline()); });
  stripRow->addWidget(offline, 0, Qt::AlignVCenter);
  column->addWidget(strip);
  if (m_availableRides.isEmpty()) {
    auto* empty = new QWidget(stream);
    empty->setObjectName(QStringLiteral("captainRadarEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 40, 0, 40);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("radar"), 80, kRadarGrey, empty), 0, Qt::AlignHCenter);
    auto* none = captainLabel(text("No available rides right now", "لا توجد طلبات مشاوير متاحة حالياً"), KivoRole::strongText,
                              empty, 800, 17);
    none->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(none);
    auto* stay = captainLabel(text("Stay online, incoming requests will appear here instantly",
                                   "ابق متصلاً، ستظهر الطلبات تلقائياً فور طلب الركاب"),
                              KivoRole::mutedText, empty);
    stay->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(stay);
    column->addWidget(empty);
    // Returns early, so the strip with its offline button is present with and without requests.
    return stream;
  }
  for (const Json& ride : m_availableRides) column->addWidget(buildAvailableRideCard(ride, stream));
  return stream;
}

QWidget* CaptainOrdersScreen::buildAvailableRideCard(const Json& ride, QWidget* parent) {
  const bool ar = arabic();
  const RideRequestCard request = readRideRequest(ride);
  const QString id = QString::number(request.id);
  auto* card = new QFrame(parent);
  // The id in the names of the card and its two buttons tells the cards apart; the labels inside
  // share the same names on all cards.
  card->setObjectName(QStringLiteral("captainRideRequest_") + id);
  setLook(card, {.role = KivoRole::card, .shape = KivoShape{.radius = 18}});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  const KivoColor vehicle = vehicleColor(request.vehicleType);
  auto* chip = new QFrame(card);
  chip->setObjectName(QStringLiteral("captainRideVehicle"));
  setLook(chip, {.role = KivoRole::tintedBox, .tint = vehicle.at(0.14), .shape = KivoShape{.radius = 14}});
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 12, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new KivoIconLabel(vehicleIcon(request.vehicleType), 18, vehicle, chip));
  auto* vehicleText = captainLabel(vehicleLabel(request.vehicleType, ar), KivoRole::tintedText, chip, 700);
  vehicleText->setWordWrap(false);
  setTint(vehicleText, vehicle);
  chipRow->addWidget(vehicleText);
  head->addWidget(chip, 0, Qt::AlignVCenter);
  head->addStretch(1);
  auto* fare = captainLabel(money(request.fare, ar), KivoRole::tintedText, card, 900, 20);
  fare->setObjectName(QStringLiteral("captainRideFare"));
  fare->setWordWrap(false);
  setTint(fare, kRadarGreen);
  head->addWidget(fare, 0, Qt::AlignVCenter);
  column->addLayout(head);
  column->addWidget(captainDivider(card));
  column->addWidget(captainIconLine(QStringLiteral("my_location"), kRadarGreen, inReadingDirection(this, request.pickup), card,
                                    QStringLiteral("captainRidePickup"), false));
  column->addWidget(captainIconLine(QStringLiteral("location_on"), kRadarRed, inReadingDirection(this, request.dropoff), card,
                                    QStringLiteral("captainRideDropoff"), false));
  // The distance is optional, and without it the line is left out instead of showing an empty
  // value.
  if (request.distance) {
    auto* distance = captainLabel(ar ? QStringLiteral("المسافة التقديرية: ") + *request.distance + QStringLiteral(" كم")
                                     : QStringLiteral("Estimated distance: ") + *request.distance + QStringLiteral(" km"),
                                  KivoRole::mutedText, card);
    distance->setObjectName(QStringLiteral("captainRideDistance"));
    column->addWidget(distance);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  const std::int64_t rideId = request.id;
  auto* accept = captainButton(text("Accept Ride", "قبول المشوار 🚖"), QStringLiteral("check_circle"), KivoRole::filledButton,
                               kRadarGreen, QStringLiteral("captainAccept_") + id, card);
  // Disabled by any running action, not just one for this ride. The buttons come back through a
  // rebuild, because busy() is part of the Shown comparison.
  accept->setEnabled(!busy());
  connect(accept, &QPushButton::clicked, this, [this, rideId] { runDetached(acceptRide(rideId)); });
  // Stretch 3 against 2 for Skip: in a row 500 wide, less the spacing of 10, Accept gets about 294
  // and Skip about 196.
  buttons->addWidget(accept, 3);
  auto* skip = captainButton(text("Skip", "تخطي"), QString(), KivoRole::outlinedButton, std::nullopt, QStringLiteral("captainSkip_") + id,
                             card);
  skip->setEnabled(!busy());
  connect(skip, &QPushButton::clicked, this, [this, rideId] { runDetached(skipRide(rideId)); });
  buttons->addWidget(skip, 2);
  column->addLayout(buttons);
  return card;
}

QWidget* CaptainOrdersScreen::buildOfflineBanner(QWidget* parent) {
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("captainOffline"));
  setLook(banner, {.role = KivoRole::card, .shape = KivoShape{.radius = 20}});
  auto* column = new QVBoxLayout(banner);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(12);
  column->addWidget(captainIconDisc(QStringLiteral("wifi_off"), 44, kRadarGrey, 96, banner, 0.18), 0, Qt::AlignHCenter);
  auto* title = captainLabel(text("You are currently offline", "أنت غير متصل حالياً"), KivoRole::strongText, banner, 800, 19);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* hint = captainLabel(text("Go online to activate the radar and start receiving rides",
                                 "اتصل لتفعيل الرادار واستقبال طلبات المشاوير القريبة منك"),
                            KivoRole::mutedText, banner);
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  auto* online = captainButton(text("Go Online Now", "الاتصال الآن واستقبال الطلبات"), QStringLiteral("wifi"), KivoRole::filledButton,
                               kRadarGreen, QStringLiteral("captainGoOnline"), banner);
  connect(online, &QPushButton::clicked, this, [this] { runDetached(toggleOnline()); });
  // The alignment keeps the button at its own width; without it the column would stretch it across
  // the banner.
  column->addWidget(online, 0, Qt::AlignHCenter);
  return banner;
}

QWidget* CaptainOrdersScreen::buildServiceDisabledView(QWidget* parent) {
  const Json& data = *m_dashboard;
  auto* view = new QFrame(parent);
  view->setObjectName(QStringLiteral("captainServicePaused"));
  setLook(view, {.role = KivoRole::card, .side = kRadarOrange.at(0.4), .shape = KivoShape{.radius = 20}});
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(12);
  column->addWidget(captainIconDisc(QStringLiteral("pause_circle"), 48, kRadarOrange, 100, view, 0.16), 0, Qt::AlignHCenter);
  // The service's own title is shown as it came, whatever the language of the screen; the
  // translated text is used when there is none. The message below follows the same rule.
  auto* title = captainLabel(jsonText(data, "service_title").value_or(text("Ride Service Paused by Admin", "خدمة المشاوير متوقفة مؤقتاً من قبل الإدارة")),
                             KivoRole::strongText, view, 800, 19);
  title->setObjectName(QStringLiteral("captainServicePausedTitle"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* message = captainLabel(
      jsonText(data, "service_message")
          .value_or(text("Ride service has been paused by admin for maintenance. Dispatching will resume shortly.",
                         "تم إيقاف خدمة المشاوير مؤقتاً للصيانة أو التحديثات.\nسيتم إعادة تفعيل استقبال المشاوير تلقائياً فور إعادة تشغيلها.")),
      KivoRole::mutedText, view);
  message->setObjectName(QStringLiteral("captainServicePausedMessage"));
  message->setAlignment(Qt::AlignCenter);
  column->addWidget(message);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch(1);
  auto* check = captainButton(text("Check Status", "فحص وإعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                              kRadarOrange, QStringLiteral("captainCheckStatus"), view);
  // A full load with the spinner, so the press has a visible effect even if the service is still
  // paused.
  connect(check, &QPushButton::clicked, this, [this] { startLoad(); });
  buttons->addWidget(check);
  auto* home = captainButton(text("Home", "الرئيسية"), QStringLiteral("home"), KivoRole::outlinedButton, std::nullopt,
                             QStringLiteral("captainGoHome"), view);
  connect(home, &QPushButton::clicked, this, [this] {
    // Does nothing when no navigator is found for this widget.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/captain/home"));
  });
  buttons->addWidget(home);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return view;
}

}  // namespace kivo
