// The captain home's data: the full load, the silent 5-second read and the online switch. The
// faces it shows are in captain_home_faces.cpp.

#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/platform/geolocation.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "features/rides/domain/ride_json_read.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

namespace captain {

// is_captain is tested first, so a status is not even read unless the flag is exactly true. No
// status, or one not named here, gives suspended; "approved" is the single value that opens the
// dashboard.
HomeFace homeFaceFor(const Json& dashboard) {
  if (!json::readBoolExactTrue(dashboard, "is_captain")) return HomeFace::notRegistered;
  const std::optional<QString> status = jsonText(dashboard, "status");
  if (!status) return HomeFace::suspended;
  if (*status == QLatin1String("not_registered")) return HomeFace::notRegistered;
  if (*status == QLatin1String("pending")) return HomeFace::pending;
  if (*status == QLatin1String("rejected")) return HomeFace::rejected;
  if (*status == QLatin1String("approved")) return HomeFace::dashboard;
  return HomeFace::suspended;
}

// Both limits are exclusive: a width of 900 still gives 2 columns and 901 gives 4, while 550 gives
// 1.
int figureColumnsFor(int width) { return width > 900 ? 4 : width > 550 ? 2 : 1; }

int pageColumnsFor(int width) { return width > 800 ? 3 : 2; }

double homeRatingAverage(const Json& dashboard) {
  const Json* record = json::find(dashboard, "captain");
  if (!record || !record->is_object()) return 5.0;
  return jsonNumber(*record, "rating_avg").value_or(5.0);
}

std::int64_t homeRatingCount(const Json& dashboard) {
  const Json* record = json::find(dashboard, "captain");
  if (!record || !record->is_object()) return 0;
  const Json* count = json::find(*record, "rating_count");
  return count && count->is_number() ? json::toIntTruncating(*count) : 0;
}

QString homeRatingText(double rating) { return json::toText(Json(rating)); }

}  // namespace captain

// m_loading starts out true, so the first render puts up the spinner before the first read is
// sent.
CaptainHomeScreen::CaptainHomeScreen(CaptainScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(captain::withDefaults(std::move(deps))), m_host(this) {
  setObjectName(QStringLiteral("captainHomeScreen"));
  buildFrame();
  render();
  runDetached(loadDashboard());
  // The silent read runs from creation to disposal, whether the home is covered or not.
  QPointer<CaptainHomeScreen> self(this);
  m_refreshTimer = m_deps.time->createTimer(true, [self] {
    if (self) runDetached(self->silentRefresh());
  });
  m_refreshTimer->start(kRefreshEvery);
}

CaptainHomeScreen::~CaptainHomeScreen() = default;

bool CaptainHomeScreen::arabic() const { return prefersArabic(this); }

QString CaptainHomeScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The titles are picked in the current language at the time of the call, so a language change
// needs a new frame.
void CaptainHomeScreen::buildFrame() {
  QPointer<CaptainHomeScreen> self(this);
  m_host.frame(captain::captainPageOptions(
      text("Captain Command Center", "لوحة تحكم الكابتن"),
      text("Live performance, active trips & ratings", "المتابعة الحية للأرباح، المشاوير، والتقييمات"),
      text("Refresh", "تحديث البيانات"), QStringLiteral("captainHomeRefresh"), this, [this] { startLoad(); },
      [self]() -> QCoro::Task<void> {
        if (self) co_await self->loadDashboard();
      }));
  // changeEvent compares against this and skips the rebuild when a locale change leaves the choice
  // of language the same.
  m_frameArabic = arabic();
}

void CaptainHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    render();
  }
}

void CaptainHomeScreen::startLoad() { runDetached(loadDashboard()); }

// Takes two numbers: one orders this read among all reads, silent ones included, the other ranks
// it among full loads only.
QCoro::Task<void> CaptainHomeScreen::loadDashboard() {
  const quint64 number = ++m_readNumber;
  const quint64 load = ++m_fullLoadNumber;
  m_loading = true;
  render();
  QPointer<CaptainHomeScreen> self(this);
  auto reading = captain::sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainDashboard(); });
  captain::CaptainReply answer = co_await std::move(reading);
  // The screen can be destroyed during the wait, so no member may be touched before this check.
  if (!self) co_return;
  // If loads 1 and 2 overlap, the answer to load 1 leaves the spinner up, since load 2 is still
  // the newest.
  if (load == m_fullLoadNumber) m_loading = false;
  // An answer older than one already shown is dropped.
  if (number > m_appliedNumber) {
    // Say full read 4 is overtaken by silent read 5: m_appliedNumber is then 5, and the late
    // answer 4 is ignored, failure or not. A failure does not raise m_appliedNumber, so an older
    // read still on its way may yet succeed and clear the error.
    if (answer) {
      m_appliedNumber = number;
      m_dashboard = std::move(answer.reply);
      m_error.reset();
    } else {
      m_error = captain::failureText(answer.failure);
    }
  }
  // Needed even for a dropped answer, because m_loading may have changed.
  render();
}

QCoro::Task<void> CaptainHomeScreen::silentRefresh() {
  if (m_refreshing || m_switching) co_return;
  m_refreshing = true;
  const quint64 number = ++m_readNumber;
  QPointer<CaptainHomeScreen> self(this);
  auto reading = captain::sendCaptainRequest(m_deps.http, [](RidesRepository& rides) { return rides.fetchCaptainDashboard(); });
  captain::CaptainReply answer = co_await std::move(reading);
  if (!self) co_return;
  // Cleared on success and failure alike; left set, it would make every later silent read return
  // at once.
  m_refreshing = false;
  // A failed background read shows nothing; the held dashboard stays.
  if (answer && number > m_appliedNumber) {
    m_appliedNumber = number;
    m_dashboard = std::move(answer.reply);
    m_error.reset();
    // During a full load this keeps the spinner, as buildBody looks at m_loading first.
    render();
  }
}

QCoro::Task<void> CaptainHomeScreen::toggleOnline() {
  if (m_switching) co_return;
  const Json current = m_dashboard.value_or(Json::object());
  // Only going online can be refused here; a captain already online skips the service check and
  // can go offline.
  if (!json::readBoolExactTrue(current, "is_online") && !ride_strict::notFalse(current, "is_service_enabled")) {
    captain::refuseGoingOnline(this, current, QColor(0xE65100), m_deps);
    co_return;
  }
  // Blocks a second switch and keeps new silent reads from starting until the answer is in.
  m_switching = true;
  render();
  QPointer<CaptainHomeScreen> self(this);
  auto switching = captain::switchOnline(m_deps, kPositionLimit);
  captain::CaptainReply answer = co_await std::move(switching);
  if (!self) co_return;
  if (answer) {
    // The state comes from the reply, not from flipping the old value, and is written into the
    // held document so that the next render shows it without waiting for a read.
    if (m_dashboard) (*m_dashboard)["is_online"] = json::readBoolExactTrue(*answer.reply, "is_online");
  } else {
    captain::showCaptainSnack(this, QStringLiteral("تعذر تغيير حالة الاتصال: ") + captain::failureText(answer.failure), m_deps);
  }
  // Must come before the silentRefresh below, which returns at once while this flag is set.
  m_switching = false;
  render();
  if (answer) co_await silentRefresh();
}

void CaptainHomeScreen::goTo(const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(location);
}

void CaptainHomeScreen::open(const QString& location) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(location);
}

void CaptainHomeScreen::render() {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  Shown next{m_loading, m_error.has_value(), m_dashboard, m_switching, arabic(), user && user->isAdminPortalUser()};
  // A silent read that brings an equal document stops here, so the widgets are not replaced every
  // 5 seconds and rebuilt is not emitted.
  if (m_shown && *m_shown == next && m_host.body()) return;
  m_shown = std::move(next);
  m_host.setBody(buildBody(m_host.bodyParent()));
  emit rebuilt();
}

QWidget* CaptainHomeScreen::buildBody(QWidget* parent) {
  // With neither a document nor an error there is nothing to show yet, so this counts as loading
  // too.
  if (m_loading || (!m_dashboard && !m_error)) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("captainHomeLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 80, 0, 80);
    column->addWidget(new KivoSpinner(34, 3, KivoColor::primary(), holder), 0, Qt::AlignCenter);
    return holder;
  }
  // The error view appears only when no document is held; after a failed reload the earlier
  // dashboard stays on screen.
  if (!m_dashboard) return buildErrorView(parent);
  switch (captain::homeFaceFor(*m_dashboard)) {
    case captain::HomeFace::notRegistered: return buildNotRegisteredView(parent);
    case captain::HomeFace::pending: return buildPendingView(parent);
    case captain::HomeFace::rejected: return buildRejectedView(parent);
    case captain::HomeFace::suspended: return buildSuspendedView(parent);
    case captain::HomeFace::dashboard: break;
  }
  return buildDashboardBody(parent);
}

}  // namespace kivo
