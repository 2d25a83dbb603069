/*
 * Carries an office page through its loads and repaints. startOfficeScreen puts up the frame,
 * draws a first view and launches reload(). beginOfficeLoad marks the load running and gives it a
 * number, and finishOfficeLoad stores the outcome. Both only queue a rebuild, so a subclass's
 * rebuild() reads m_state and m_failure on a later turn of the event loop.
 */
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_spinner.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo::office {

OfficeLoadedScreen::OfficeLoadedScreen(OfficeScreenDeps deps, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(objectName);
  m_column = startDashboardScreen(this, m_body, 12);
}

OfficeLoadedScreen::~OfficeLoadedScreen() = default;

// Calls frameOptions(), rebuild() and reload(), which are pure virtual here, so the base
// constructor cannot do this work itself.
void OfficeLoadedScreen::startOfficeScreen() {
  rebuildFrame();
  QPointer<OfficeLoadedScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 answers only while the focus is on this page or a widget inside it.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  rebuild();
  runDetached(reload());
}

TimeSource& OfficeLoadedScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

KivoHttpClient& OfficeLoadedScreen::officeHttp() const {
  if (!m_deps.http) throw std::logic_error("The page has no service client.");
  return *m_deps.http;
}

void OfficeLoadedScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

void OfficeLoadedScreen::rebuildFrame() {
  DashboardPage::Options options = frameOptions();
  QPointer<OfficeLoadedScreen> self(this);
  // The guarded pointer turns null with the page, so a refresh that comes late does nothing.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

void OfficeLoadedScreen::scheduleRebuild() {
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<OfficeLoadedScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before rebuild(), so a request made during the rebuild queues another one instead of
    // being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

quint64 OfficeLoadedScreen::beginOfficeLoad() {
  m_state = LoadState::running;
  scheduleRebuild();
  // The first load gets 1; if a second starts before it ends, that one gets 2 and
  // isLatestOfficeLoad(1) turns false.
  return ++m_generation;
}

// Compares no load numbers: the caller must ask isLatestOfficeLoad first, or an older answer would
// replace the state of a newer load.
void OfficeLoadedScreen::finishOfficeLoad(std::exception_ptr failure) {
  m_failure = std::move(failure);
  m_state = m_failure ? LoadState::failed : LoadState::succeeded;
  scheduleRebuild();
}

void OfficeLoadedScreen::addOfficeSpinner(const QString& name) {
  auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_body);
  spinner->setObjectName(name);
  m_column->addSpacing(40);
  m_column->addWidget(spinner, 0, Qt::AlignHCenter);
}

void OfficeLoadedScreen::addOfficeLoadFailure(const QString& title, const QString& name, const QString& retryName) {
  const bool arabic = officeArabic(this);
  DashboardEmptyState::Options failed;
  failed.title = title;
  failed.message = officeErrorText(m_failure, arabic);
  failed.icon = QStringLiteral("error_outline");
  if (!retryName.isEmpty()) {
    QPushButton* retry = officeButton(officeText(arabic, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), KivoRole::filledButton,
                                      std::nullopt, retryName, nullptr);
    QPointer<OfficeLoadedScreen> self(this);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    failed.action = retry;
  }
  auto* state = new DashboardEmptyState(failed, m_body);
  state->setObjectName(name);
  m_column->addWidget(state);
}

}  // namespace kivo::office
