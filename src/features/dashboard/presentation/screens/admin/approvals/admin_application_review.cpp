/*
 * Runs the shared life of an application review page. The first show calls build, which makes the
 * frame and starts the subclass's load; that load brackets its request with beginLoad and endLoad,
 * and render draws whatever body() says the state is. Load numbers settle which answer counts when
 * builds overlap. Decisions take a separate path through decide, guarded by m_deciding, which also
 * drives the two buttons. Since the page can be destroyed during a wait, the coroutines hold it by
 * QPointer and look again after resuming.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_application_review.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_application_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo::admin {

// The repository is a local of the task, so it lasts until the answer is in. `http` is only a
// reference and the two member pointers sit in the closure, so the caller keeps both alive until
// the task ends.
ApplicationDecision decisionBy(QCoro::Task<void> (AdminRepository::*approve)(std::int64_t),
                               QCoro::Task<void> (AdminRepository::*reject)(std::int64_t)) {
  return [approve, reject](KivoHttpClient& http, std::int64_t id, bool approving) -> QCoro::Task<void> {
    AdminRepository repository(http);
    auto sending = (repository.*(approving ? approve : reject))(id);
    co_await std::move(sending);
  };
}

AdminApplicationReview::AdminApplicationReview(QString id, AdminScreenDeps deps, ApplicationReviewSetup setup, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(withDefaults(std::move(deps))), m_setup(std::move(setup)) {
  setObjectName(m_setup.screenName);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_bodyHost = new QWidget;
  m_bodyHost->setObjectName(m_setup.names + QStringLiteral("Body"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  QPointer<AdminApplicationReview> self(this);
  // A new look builds the page again, which asks for the details again.
  onThemeChange(this, [self] {
    if (self && self->m_frame) self->build();
  });
}

QString AdminApplicationReview::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

DashboardPage* AdminApplicationReview::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

bool AdminApplicationReview::isCompact() const {
  const QWidget* top = window();
  // The window's width counts, not the page's own: 719 is compact, 720 is not.
  return (top ? top->width() : width()) < kCompactBelow;
}

// A page that has not yet asked counts as loading, so it does not show a failure before its first
// request. A running load also hides details held from an earlier one; only a finished load
// without details is a failure.
AdminApplicationReview::Body AdminApplicationReview::body() const {
  if (m_loading || !m_started) return Body::loading;
  return hasDetails() ? Body::shown : Body::failed;
}

void AdminApplicationReview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show builds; showing the page again keeps its frame and details.
  if (!m_frame) build();
}

void AdminApplicationReview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A resize is not a new build: only the action bar follows the width.
  if (!m_frame || isCompact() == m_builtCompact) return;
  // Narrowing from 900 to 700 gets here, from 900 to 800 does not. The body is drawn again from
  // the state already held, without another request.
  buildFrame();
  render();
}

void AdminApplicationReview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are picked while building, so a language change needs a new build.
  if (event->type() == QEvent::LocaleChange && m_frame) build();
}

QWidget* AdminApplicationReview::buildActionBar() {
  // Kept so that resizeEvent can tell a crossed limit from an ordinary resize.
  m_builtCompact = isCompact();
  QPointer<AdminApplicationReview> self(this);
  auto* approve = new QPushButton(text("Approve", "موافقة"));
  approve->setObjectName(QStringLiteral("approveBtn"));
  approve->setAutoDefault(false);
  setRole(approve, KivoRole::filledButton);
  approve->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()));
  connect(approve, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->approve());
  });
  auto* reject = new QPushButton(text("Reject", "رفض"));
  reject->setObjectName(QStringLiteral("rejectBtn"));
  reject->setAutoDefault(false);
  setRole(reject, KivoRole::outlinedButton);
  reject->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::primaryText()));
  connect(reject, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->reject());
  });
  m_approveButton = approve;
  m_rejectButton = reject;
  // A bar rebuilt while a decision is being sent must start disabled, as new buttons are enabled
  // by default.
  syncDecisionButtons();
  return new AdminApplicationActions(m_builtCompact, new DashboardBackButton, approve, reject);
}

void AdminApplicationReview::syncDecisionButtons() {
  if (m_approveButton) m_approveButton->setEnabled(!m_deciding);
  if (m_rejectButton) m_rejectButton->setEnabled(!m_deciding);
}

// The frame comes first because render does nothing without one, and beginLoad relies on render to
// show the loading state.
void AdminApplicationReview::build() {
  buildFrame();
  runDetached(load());
}

void AdminApplicationReview::buildFrame() {
  DashboardPage::Options options;
  options.title = m_setup.title.in(this) + bidiLtr(m_id);
  options.actions = {buildActionBar()};
  // The action bar holds the page's only back button.
  options.showBackButton = false;
  options.maxWidth = 1160;
  options.scrollable = true;
  replaceDashboardPageFrame(this, m_frame, m_bodyHost, std::move(options));
}

quint64 AdminApplicationReview::beginLoad() {
  m_started = true;
  m_loading = true;
  const quint64 number = ++m_loadNumber;
  render();
  return number;
}

// If a theme change starts load 2 while load 1 is out, answer 1 is refused and the page stays
// loading until answer 2 arrives. Nothing is drawn here: the caller stores the details, then calls
// render.
bool AdminApplicationReview::endLoad(quint64 number) {
  if (number != m_loadNumber) return false;
  m_loading = false;
  return true;
}

void AdminApplicationReview::render() {
  if (!m_frame) return;
  clearDashboardColumn(m_bodyLayout);
  QWidget* made = nullptr;
  // buildShown may rely on having details, since this state requires hasDetails().
  if (body() == Body::shown) {
    made = buildShown(m_bodyHost);
  } else {
    DashboardEmptyState::Options options;
    if (body() == Body::failed) {
      options.title = text("Failed", "فشل");
      options.message = text("Could not load application details.", "تعذر تحميل تفاصيل الطلب.");
      options.icon = QStringLiteral("error_outline");
    } else {
      options.title = text("Loading", "جارٍ التحميل");
      options.message = text("Fetching application…", "جارٍ تحميل الطلب…");
      options.icon = QStringLiteral("hourglass_top");
    }
    made = new DashboardEmptyState(options, m_bodyHost);
    made->setObjectName(m_setup.names + QStringLiteral("State"));
  }
  m_bodyLayout->addWidget(made);
  // A child created under an already visible parent starts hidden, so it is shown before
  // rendered() goes out.
  made->show();
  emit rendered();
}

// Calling this directly still asks for confirmation. The task also ends normally when the user
// declines or sending fails, so its end does not mean the application was approved.
QCoro::Task<void> AdminApplicationReview::approve() {
  auto deciding = decide(true);
  co_await std::move(deciding);
}

QCoro::Task<void> AdminApplicationReview::reject() {
  auto deciding = decide(false);
  co_await std::move(deciding);
}

QCoro::Task<void> AdminApplicationReview::decide(bool approving) {
  QPointer<AdminApplicationReview> self(this);
  if (m_deciding) co_return;
  const std::int64_t id = admin_json::parseNumericId(m_id);
  // An id without digits would decide on application 0.
  if (id == 0) {
    showAdminSnack(this, text("Unexpected error", "خطأ غير متوقع"), m_deps);
    co_return;
  }
  const QString shownId = bidiLtr(m_id);
  const QString title = approving ? m_setup.approveTitle.in(this) : m_setup.rejectTitle.in(this);
  const QString message = approving ? pickText(this, QStringLiteral("Approve ") + shownId + QLatin1Char('?'),
                                               QStringLiteral("هل تريد الموافقة على ") + shownId + QStringLiteral("؟"))
                                    : pickText(this, QStringLiteral("Reject ") + shownId + QLatin1Char('?'),
                                               QStringLiteral("هل تريد رفض ") + shownId + QStringLiteral("؟"));
  const QString label = approving ? text("Approve", "موافقة") : text("Reject", "رفض");
  auto asking = confirm(this, title, message, label);
  const bool confirmed = co_await std::move(asking);
  // The flag is not set while the dialog is open, so two questions can be pending at once; the
  // second look lets only the first confirmed one send. `self` is tested before it is read because
  // the page may have gone meanwhile.
  if (!confirmed || !self || self->m_deciding) co_return;
  self->m_deciding = true;
  self->syncDecisionButtons();
  const AdminScreenDeps deps = self->m_deps;
  // Copied into this coroutine, so that the closure behind the running task outlives the page if
  // it closes during the wait.
  const auto send = self->m_setup.decide;
  try {
    auto sending = send(connectedHttp(deps.http), id, approving);
    co_await std::move(sending);
    if (!self) co_return;
    // Reset before going back, since the navigation may take the page down; nothing touches it
    // afterwards.
    self->m_deciding = false;
    self->syncDecisionButtons();
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) runDashboardBack(*navigator, navigator->currentLocation());
  } catch (...) {
    if (self) {
      // The page stays open with both buttons enabled again, so the decision can be retried. If
      // the page has gone, the error is dropped.
      self->m_deciding = false;
      self->syncDecisionButtons();
      showAdminSnack(self, formatError(self, std::current_exception()), deps);
    }
  }
}

}  // namespace kivo::admin
