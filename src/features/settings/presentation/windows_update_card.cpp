/*
 * Takes an update from the button press through the check to the download, and shows how far it
 * is. checkAndUpdate starts the coroutine run, which records its state in m_updating, m_progress
 * and m_latestVersion and calls redraw after changing them. redraw derives the card's texts, the
 * button and the bar from those fields alone, so it also serves a language change.
 */
#include "features/settings/presentation/windows_update_card.h"

#include "core/network/kivo_http_client.h"
#include "core/ui/layout_builder.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/queued_snack_bar.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace kivo {

namespace {
constexpr int kProgressSteps = 1000;
}

WindowsUpdateCard::WindowsUpdateCard(WindowsUpdateCardDeps deps, QWidget* parent)
    : SettingsCard(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("settingsUpdateCard"));
  auto* holder = new QWidget;
  using namespace ui;
  Column{
      Button(QString())
          .name(QStringLiteral("settingsUpdateButton"))
          .with([](QPushButton& b) {
            b.setIcon(iconFor(QStringLiteral("system_update"), 18, KivoColor::onPrimaryFill()));
            b.setIconSize(QSize(18, 18));
          })
          .onClick(this, [this] { checkAndUpdate(); })
          .bindTo(m_button),
      Space(10),
      Widget(new QProgressBar).name(QStringLiteral("settingsUpdateProgress")).with([this](QWidget& w) {
        m_progressBar = static_cast<QProgressBar*>(&w);
        m_progressBar->setTextVisible(false);
        m_progressBar->setFixedHeight(6);
      }),
  }.attachTo(holder);
  body()->addWidget(holder);
  // Needs the button and the bar, so it can't come before the column is attached.
  redraw();
}

void WindowsUpdateCard::checkAndUpdate() {
  if (m_updating) return;
  // The task isn't kept: run catches the failures of check and launch itself and reports them on
  // the card.
  run();
}

QCoro::Task<void> WindowsUpdateCard::run() {
  // The card can be destroyed while the coroutine waits, so this guarded pointer is tested after
  // each wait before a member is touched.
  QPointer<WindowsUpdateCard> self(this);
  // One service per check; it stays with this task, so a download goes on after the card left.
  auto service = std::make_unique<AppUpdateService>(m_deps.httpClient, m_deps.websiteUrl, m_deps.serviceOptions);
  // Set before the first wait, so a second press already finds the update running.
  m_updating = true;
  m_progress.reset();
  redraw();

  bool failed = false;
  std::optional<AppUpdateDecision> decision;
  try {
    auto checking = service->checkForUpdate();
    decision = co_await checking;
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;

  // No decision means nothing newer was found. A failed check also leaves the decision empty,
  // which is why the flag is tested with it.
  if (!failed && !decision) {
    showMessage(QStringLiteral("You already have the latest version."), QStringLiteral("أنت تستخدم أحدث إصدار بالفعل."));
  } else if (!failed) {
    // Nothing clears this value afterwards, so the subtitle goes on naming the version once the
    // run is over, even after a failed launch.
    m_latestVersion = decision->latestVersion;
    redraw();
    try {
      // The callback holds the guarded pointer instead of `this`, because progress can still be
      // reported after the card is gone.
      auto launching = service->launchUpdate(*decision, [self](double fraction) {
        if (!self) return;
        self->m_progress = fraction;
        self->redraw();
      });
      co_await launching;
    } catch (...) {
      failed = true;
    }
    if (!self) co_return;
  }
  // Failures of the check and of the launch meet here and share one message. The steps below run
  // for every outcome that leaves the card alive; without them the button would stay disabled.
  if (failed) showMessage(QStringLiteral("Unable to start update."), QStringLiteral("تعذر بدء التحديث."));
  m_updating = false;
  m_progress.reset();
  redraw();
}

void WindowsUpdateCard::showMessage(const QString& english, const QString& arabic) {
  showQueuedPlainSnackBar(this, pickText(this, english, arabic), kDefaultSnackBarDuration,
                          m_deps.time ? *m_deps.time : TimeSource::system());
}

void WindowsUpdateCard::changeEvent(QEvent* event) {
  SettingsCard::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) redraw();
}

void WindowsUpdateCard::redraw() {
  setTitle(pickText(this, QStringLiteral("App Update"), QStringLiteral("تحديث التطبيق")));
  setSubtitle(m_latestVersion
                  ? pickText(this, QStringLiteral("Latest available version: "), QStringLiteral("آخر إصدار متاح: ")) +
                        *m_latestVersion
                  : pickText(this, QStringLiteral("Download and launch the latest release from inside the app."),
                             QStringLiteral("نزّل وشغّل آخر إصدار من داخل التطبيق.")));
  m_button->setText(m_updating ? pickText(this, QStringLiteral("Updating..."), QStringLiteral("جارٍ التحديث..."))
                               : pickText(this, QStringLiteral("Check for Updates"), QStringLiteral("فحص وتحديث التطبيق")));
  m_button->setEnabled(!m_updating);
  m_progressBar->setVisible(m_updating);
  // No fraction exists until the first progress report, so the check itself shows a busy bar.
  // Later 0.25 becomes step 250 of 1000, and a fraction above 1 stops at 1000.
  if (m_progress) {
    m_progressBar->setRange(0, kProgressSteps);
    m_progressBar->setValue(static_cast<int>(std::clamp(*m_progress, 0.0, 1.0) * kProgressSteps));
  } else {
    m_progressBar->setRange(0, 0);  // moves without a value
  }
}

}  // namespace kivo
