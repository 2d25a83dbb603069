/*
 * Stacks the app's own widget and a forced update page, and shows one of them by the latest
 * decision of the update service. refresh() fetches the decision and redraw() turns the state into
 * what is seen; redraw() also offers an optional update in a dialog or starts a forced one by
 * itself. A forced run that fails starts a countdown, whose end runs the update again. The
 * coroutines change the shared state and then call redraw(), and after each wait they first check
 * that the gate still exists.
 */
#include "core/widgets/update_gate/kivo_update_gate.h"

#include "core/theme/kivo_role.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace kivo {

namespace {

constexpr int kPageMaxWidth = 420;
constexpr int kPageMargin = 24;
constexpr int kCardPadding = 24;
constexpr int kGateIconSize = 52;
constexpr int kProgressHeight = 6;
constexpr int kProgressSteps = 1000;

QString forcedTitle(const QWidget* w) { return pickText(w, QStringLiteral("Update required"), QStringLiteral("تحديث مطلوب")); }
QString forcedMessage(const QWidget* w) {
  return pickText(w, QStringLiteral("A new version of Brevant Kivo is available. Please update the app to continue."),
                  QStringLiteral("يوجد إصدار جديد من Brevant Kivo. يرجى تحديث التطبيق للمتابعة."));
}
QString updateNowText(const QWidget* w) { return pickText(w, QStringLiteral("Update now"), QStringLiteral("تحديث الآن")); }
QString updatingText(const QWidget* w) {
  return pickText(w, QStringLiteral("Updating..."), QStringLiteral("جارٍ التحديث..."));
}
QString countdownText(const QWidget* w, int seconds) {
  return pickText(w, QStringLiteral("Retrying automatically in %1 seconds.").arg(seconds),
                  QStringLiteral("ستتم إعادة المحاولة خلال %1 ثانية.").arg(seconds));
}
QString openLogText(const QWidget* w) {
  return pickText(w, QStringLiteral("Open Update Log"), QStringLiteral("فتح سجل التحديث"));
}
QString unableToStartText(const QWidget* w) {
  return pickText(w, QStringLiteral("Unable to start update."), QStringLiteral("تعذر بدء التحديث."));
}
QString logMissingText(const QWidget* w) {
  return pickText(w, QStringLiteral("Update log file is not available yet."),
                  QStringLiteral("ملف سجل التحديث غير موجود بعد."));
}

// The optional-update dialog: a card over a dimmed barrier that covers the window; pressing the
// barrier closes it.
class OptionalUpdateDialog : public QWidget {
public:
  OptionalUpdateDialog(QWidget* window, std::function<void()> onUpdate) : QWidget(window) {
    setObjectName(QStringLiteral("appUpdateOptionalDialog"));
    // Closing frees the dialog, whether by a button or by the barrier, and the gate keeps no
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The barrier: black at 54 % over the whole window.
    setRole(this, KivoRole::page, KivoColor::fixed(QColor(0, 0, 0, 138)));

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("appUpdateOptionalCard"));
    setRole(m_card, KivoRole::softBox, KivoColor::card(), KivoShape{.radius = 16});
    m_card->setMaximumWidth(kPageMaxWidth);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(12);

    auto* title = new QLabel(pickText(window, QStringLiteral("New update available"), QStringLiteral("يوجد تحديث جديد")));
    title->setObjectName(QStringLiteral("appUpdateOptionalTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    auto* text = new QLabel(pickText(window, QStringLiteral("A newer version is available with fixes and improvements."),
                                     QStringLiteral("يتوفر إصدار أحدث يحتوي على تحسينات وإصلاحات.")));
    text->setObjectName(QStringLiteral("appUpdateOptionalMessage"));
    text->setWordWrap(true);
    auto* later = new QPushButton(pickText(window, QStringLiteral("Later"), QStringLiteral("لاحقًا")));
    later->setObjectName(QStringLiteral("appUpdateOptionalLater"));
    later->setFlat(true);
    auto* update = new QPushButton(updateNowText(window));
    update->setObjectName(QStringLiteral("appUpdateOptionalUpdateNow"));
    update->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(later);
    buttons->addWidget(update);
    column->addWidget(title);
    column->addWidget(text);
    column->addLayout(buttons);

    connect(later, &QPushButton::clicked, this, &QWidget::close);
    // close() only schedules the deletion, so this lambda and its onUpdate are still alive for the
    // call after it.
    connect(update, &QPushButton::clicked, this, [this, onUpdate] {
      close();
      if (onUpdate) onUpdate();
    });
    // A child widget is not resized with its parent unless a layout does it, so the dialog watches
    // the window's resizes.
    window->installEventFilter(this);
    fitToWindow();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) fitToWindow();
    return QWidget::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A press on the card that none of its widgets takes travels up to here too, so the position
    // decides whether it hit the barrier.
    if (!m_card->geometry().contains(event->position().toPoint())) close();
  }

private:
  void fitToWindow() {
    setGeometry(parentWidget()->rect());
    // A window 400 wide gives 400 - 48 = 352, one of 1000 gives the full 420, and one under 48
    // gives 0 and not a negative width.
    const int width = std::min(kPageMaxWidth, std::max(0, this->width() - 2 * kPageMargin));
    // The width is set before adjustSize() because the height of the wrapped message depends on
    // it.
    m_card->setFixedWidth(width);
    m_card->adjustSize();
    // A card taller than the window starts at the top edge, so its title stays in view.
    m_card->move((this->width() - m_card->width()) / 2, std::max(0, (this->height() - m_card->height()) / 2));
  }

  QFrame* m_card = nullptr;
};

}  // namespace

// `attempt` counts failures from 1: the waits are 10, 20 and 30 seconds, then 60 for each later
// one. A value below 1 also gives 60.
std::chrono::seconds AppUpdateGate::retryWaitFor(int attempt) {
  switch (attempt) {
    case 1:
      return std::chrono::seconds(10);
    case 2:
      return std::chrono::seconds(20);
    case 3:
      return std::chrono::seconds(30);
    default:
      return std::chrono::seconds(60);
  }
}

// m_time is initialised from m_options, so m_options has to be declared before it in the class. A
// null `child` is replaced by an empty widget, which gives the stack a page to show when no update
// is forced.
AppUpdateGate::AppUpdateGate(KivoHttpClient* httpClient, QString websiteUrl, QWidget* child,
                             AppUpdateGateOptions options, QWidget* parent)
    : QWidget(parent),
      m_httpClient(httpClient),
      m_websiteUrl(std::move(websiteUrl)),
      m_options(std::move(options)),
      m_time(m_options.timeSource ? m_options.timeSource : &TimeSource::system()) {
  setObjectName(QStringLiteral("appUpdateGate"));
  m_stack = new QStackedLayout(this);
  m_stack->setContentsMargins(0, 0, 0, 0);
  m_child = child ? child : new QWidget;
  m_stack->addWidget(m_child);

  // The forced page: a centred card on the scaffold background.
  m_forcedPage = new QWidget;
  m_forcedPage->setObjectName(QStringLiteral("appUpdateForcedPage"));
  setRole(m_forcedPage, KivoRole::page);
  auto* outer = new QVBoxLayout(m_forcedPage);
  outer->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("appUpdateForcedCard"));
  card->setMaximumWidth(kPageMaxWidth);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
  column->setSpacing(12);

  auto* icon = new QLabel;
  icon->setObjectName(QStringLiteral("appUpdateForcedIcon"));
  icon->setFixedSize(kGateIconSize, kGateIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(kGateIconSize, kGateIconSize));
  icon->setAlignment(Qt::AlignCenter);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("appUpdateForcedTitle"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setWordWrap(true);
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(24);
  titleFont.setWeight(QFont::ExtraBold);
  m_title->setFont(titleFont);
  m_message = new QLabel;
  m_message->setObjectName(QStringLiteral("appUpdateForcedMessage"));
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setWordWrap(true);
  m_updateButton = new QPushButton;
  m_updateButton->setObjectName(QStringLiteral("appUpdateNowButton"));
  m_updateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_countdown = new QLabel;
  m_countdown->setObjectName(QStringLiteral("appUpdateRetryCountdown"));
  m_countdown->setAlignment(Qt::AlignCenter);
  m_countdown->setWordWrap(true);
  QFont smallFont = m_countdown->font();
  smallFont.setPixelSize(12);
  m_countdown->setFont(smallFont);
  m_logButton = new QPushButton;
  m_logButton->setObjectName(QStringLiteral("appUpdateOpenLogButton"));
  m_logButton->setFlat(true);
  m_progressBar = new QProgressBar;
  m_progressBar->setObjectName(QStringLiteral("appUpdateProgressBar"));
  m_progressBar->setFixedHeight(kProgressHeight);
  m_progressBar->setTextVisible(false);

  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addWidget(m_title);
  column->addWidget(m_message);
  column->addWidget(m_updateButton);
  column->addWidget(m_countdown);
  column->addWidget(m_logButton, 0, Qt::AlignHCenter);
  column->addWidget(m_progressBar);
  outer->addStretch(1);
  outer->addWidget(card, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  m_stack->addWidget(m_forcedPage);

  connect(m_updateButton, &QPushButton::clicked, this, [this] { openUpdate(); });
  connect(m_logButton, &QPushButton::clicked, this, [this] { openUpdateLog(); });

  // These calls come last because they write into the widgets made above.
  retranslate();
  redraw();
  refresh();
}

AppUpdateGate::~AppUpdateGate() {
  // The timer's callback holds a bare `this`, so the timer goes first.
  m_retryTimer.reset();
  if (m_observedWindow) m_observedWindow->removeEventFilter(this);
}

// Each caller gets a service of its own and keeps it in a local, which holds it alive across the
// caller's co_await.
std::unique_ptr<AppUpdateService> AppUpdateGate::service() const {
  return std::make_unique<AppUpdateService>(m_httpClient.data(), m_websiteUrl, m_options.serviceOptions);
}

// Starting by itself and retrying both depend on this. With a forced decision whose download
// address is blank, the page is still shown, but an update starts only when its button is pressed.
bool AppUpdateGate::hasForcedInstaller() const {
  return m_decision && m_decision->forced && !m_decision->preferredDownloadUrl().trimmed().isEmpty();
}

// A silent check leaves the page now on show in place until the answer is there.
void AppUpdateGate::onAppResumed() { refresh(true); }

void AppUpdateGate::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The gate's window can change when the gate is reparented, so it is looked up at each show and
  // the event filter moves along with it.
  QWidget* top = window();
  if (top != m_observedWindow) {
    if (m_observedWindow) m_observedWindow->removeEventFilter(this);
    m_observedWindow = top;
    top->installEventFilter(this);
  }
}

bool AppUpdateGate::eventFilter(QObject* watched, QEvent* event) {
  // Paused only while the window is minimised or hidden; coming back from that is a resume.
  if (watched == m_observedWindow) {
    const QWidget* top = m_observedWindow;
    if (event->type() == QEvent::Hide || (event->type() == QEvent::WindowStateChange && top->isMinimized())) {
      m_paused = true;
    } else if ((event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) && m_paused &&
               top->isVisible() && !top->isMinimized()) {
      // Cleared before the check starts, so that a return which brings both a Show and a
      // WindowStateChange event counts as one resume.
      m_paused = false;
      onAppResumed();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AppUpdateGate::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

// Sets only the texts that do not depend on the state; those of the update button and the
// countdown are left to redraw().
void AppUpdateGate::retranslate() {
  m_title->setText(forcedTitle(this));
  m_message->setText(forcedMessage(this));
  m_logButton->setText(openLogText(this));
  redraw();
}

// Can be called after any change of state: the two steps that do more than draw, the optional
// dialog and the automatic start, are guarded by flags of their own and do not repeat with each
// redraw. While m_checking is set the child is shown, even if an earlier decision was forced.
void AppUpdateGate::redraw() {
  if (!m_checking && m_decision && !m_decision->forced && m_decision->available) showOptionalDialog();
  const bool forced = !m_checking && m_decision && m_decision->forced;
  if (!forced) {
    m_stack->setCurrentWidget(m_child);
    return;
  }
  tryAutoStartForcedWindowsUpdate();
  m_updateButton->setText(m_launching ? updatingText(this) : updateNowText(this));
  m_updateButton->setEnabled(!m_launching);
  // The countdown and the progress bar exclude each other, since a running update hides the
  // seconds.
  const bool counting = !m_launching && m_secondsLeft.has_value();
  m_countdown->setVisible(counting);
  if (counting) m_countdown->setText(countdownText(this, *m_secondsLeft));
  m_progressBar->setVisible(m_launching);
  if (m_progress) {
    m_progressBar->setRange(0, kProgressSteps);
    // The fraction is clamped before it is scaled to steps: 0.25 gives 250, and 1.2 gives 1000.
    m_progressBar->setValue(static_cast<int>(std::clamp(*m_progress, 0.0, 1.0) * kProgressSteps));
  } else {
    m_progressBar->setRange(0, 0);  // moves without a value
  }
  m_stack->setCurrentWidget(m_forcedPage);
}

QCoro::Task<void> AppUpdateGate::refresh(bool silent) {
  // The gate can be destroyed while the check is awaited; this pointer is then null, and no member
  // may be touched before it is tested.
  QPointer<AppUpdateGate> self(this);
  if (!silent) {
    m_checking = true;
    redraw();
  }
  const std::unique_ptr<AppUpdateService> updates = service();
  std::optional<AppUpdateDecision> found;
  bool ok = true;
  try {
    auto checking = updates->checkForUpdate();
    found = co_await checking;
  } catch (...) {
    ok = false;  // a failed check changes nothing until the next resume
  }
  if (!self) co_return;
  m_checking = false;
  if (ok) {
    m_decision = found;
    // An optional update found again on a later resume is not offered twice. The offer is renewed
    // only after a check that found nothing or a forced update.
    if (!found || found->forced) m_optionalOffered = false;
    if (!found || !found->forced) {
      // Without a forced update the countdown stops and the automatic start is armed again. If the
      // update is still forced, a running countdown goes on undisturbed.
      m_autoStartTried = false;
      clearRetryState();
    }
  }
  redraw();
}

void AppUpdateGate::openUpdate() {
  if (!m_decision || m_launching) return;
  runUpdate();
}

// Needs a decision in m_decision and no run under way; openUpdate() checks both.
QCoro::Task<void> AppUpdateGate::runUpdate() {
  QPointer<AppUpdateGate> self(this);
  // A press of the button during the countdown ends it here, otherwise its last tick would ask for
  // another start.
  m_retryTimer.reset();
  m_launching = true;
  m_progress.reset();
  m_secondsLeft.reset();
  redraw();
  const std::unique_ptr<AppUpdateService> updates = service();
  // A copy, because a check on resume can replace m_decision while the launch is awaited.
  const AppUpdateDecision decision = *m_decision;
  bool failed = false;
  try {
    // Progress may be reported after the gate is gone, so the callback tests the pointer too.
    auto launching = updates->launchUpdate(decision, [self](double fraction) {
      if (!self) return;
      self->m_progress = fraction;
      self->redraw();
    });
    co_await launching;
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    showKivoSnackBar(this, unableToStartText(this));
    // This only sets up the countdown; it appears with the redraw() below, once m_launching is
    // false.
    scheduleForcedRetryIfNeeded();
  } else {
    m_retryAttempts = 0;
  }
  m_launching = false;
  m_progress.reset();
  redraw();
}

// Called from within redraw(), so the start is posted to the event loop: runUpdate() calls
// redraw() itself and would otherwise re-enter it. The flag is set before posting, so redraws in
// between post nothing more. m_launching is tested again because the button may have been pressed
// meanwhile.
void AppUpdateGate::tryAutoStartForcedWindowsUpdate() {
  if (m_autoStartTried || m_launching || !hasForcedInstaller()) return;
  m_autoStartTried = true;
  QTimer::singleShot(0, this, [this] {
    if (!m_launching) openUpdate();
  });
}

void AppUpdateGate::scheduleForcedRetryIfNeeded() {
  if (!hasForcedInstaller()) return;
  m_retryTimer.reset();
  ++m_retryAttempts;
  // After the first failure this is 10. Nine ticks take it down to 1, and the tenth, finding 1,
  // starts the update, so the wait is ten seconds in all.
  m_secondsLeft = static_cast<int>(retryWaitFor(m_retryAttempts).count());
  m_retryTimer = m_time->createTimer(true, [this] { onRetryTick(); });
  m_retryTimer->start(std::chrono::seconds(1));
}

void AppUpdateGate::onRetryTick() {
  if (!m_secondsLeft || *m_secondsLeft <= 1) {
    // Dropped after this tick returns: a timer is never destroyed inside its own callback.
    if (m_retryTimer) {
      m_retryTimer->stop();
      // Moving the timer out also empties m_retryTimer, so the reset in runUpdate(), reached
      // through openUpdate() below, cannot destroy the timer whose callback is running.
      QTimer::singleShot(0, [finished = std::shared_ptr<KivoTimer>(std::move(m_retryTimer))] {});
    }
    m_secondsLeft.reset();
    openUpdate();
    return;
  }
  m_secondsLeft = *m_secondsLeft - 1;
  redraw();
}

void AppUpdateGate::clearRetryState() {
  m_retryTimer.reset();
  // With the count back at 0, the next failure waits 10 seconds again.
  m_retryAttempts = 0;
  m_secondsLeft.reset();
}

void AppUpdateGate::showOptionalDialog() {
  if (m_optionalOffered || !m_decision || m_decision->forced) return;
  // Set before the dialog is posted, so that another redraw cannot queue a second one.
  m_optionalOffered = true;
  QTimer::singleShot(0, this, [this] {
    QWidget* top = window();
    // The dialog belongs to the window and may outlive the gate, so its callback holds a guarded
    // pointer.
    auto* dialog = new OptionalUpdateDialog(top, [self = QPointer<AppUpdateGate>(this)] {
      if (self) self->openUpdate();
    });
    dialog->show();
    dialog->raise();
  });
}

QCoro::Task<void> AppUpdateGate::openUpdateLog() {
  QPointer<AppUpdateGate> self(this);
  const std::unique_ptr<AppUpdateService> updates = service();
  bool opened = false;
  try {
    auto opening = updates->openWindowsUpdateLog();
    opened = co_await opening;
  } catch (...) {
    // A failure to open the log and a log that is not there end in the same message.
    opened = false;
  }
  if (!self || opened) co_return;
  showKivoSnackBar(this, logMissingText(this));
}

}  // namespace kivo
