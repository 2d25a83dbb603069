#pragma once

#include "core/app_update/app_update_decision.h"
#include "core/app_update/app_update_service.h"
#include "core/utils/time_source.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;

namespace kivo {

class KivoHttpClient;

struct AppUpdateGateOptions {
  TimeSource* timeSource = nullptr;         // the retry countdown's clock; the system clock when null
  AppUpdateServiceOptions serviceOptions;   // handed to every service the gate creates
};

// Stands between the application frame and every screen: checks for a new version at start and
// on every resume, offers an optional update once, and replaces everything with a blocking page
// when the running version is no longer supported (starting the update by itself and retrying
// on a growing schedule).
class AppUpdateGate : public QWidget {
  Q_OBJECT

public:
  // `child` is the router's content (an empty box when null); the gate takes it over.
  AppUpdateGate(KivoHttpClient* httpClient, QString websiteUrl, QWidget* child, AppUpdateGateOptions options = {},
                QWidget* parent = nullptr);
  ~AppUpdateGate() override;

  // The application came back from being minimised or hidden: a silent check.
  void onAppResumed();

  bool isChecking() const { return m_checking; }
  bool isLaunching() const { return m_launching; }
  const std::optional<AppUpdateDecision>& decision() const { return m_decision; }
  std::optional<double> progress() const { return m_progress; }
  std::optional<int> secondsLeft() const { return m_secondsLeft; }
  int retryAttempts() const { return m_retryAttempts; }
  QWidget* child() const { return m_child; }

  // The wait before forced retry number `attempt` (1-based): 10, 20, 30, then 60 s.
  static std::chrono::seconds retryWaitFor(int attempt);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::unique_ptr<AppUpdateService> service() const;
  QCoro::Task<void> refresh(bool silent = false);
  void openUpdate();
  QCoro::Task<void> runUpdate();
  void tryAutoStartForcedWindowsUpdate();
  void scheduleForcedRetryIfNeeded();
  void onRetryTick();
  void clearRetryState();
  void showOptionalDialog();
  QCoro::Task<void> openUpdateLog();
  void redraw();
  void retranslate();
  bool hasForcedInstaller() const;

  QPointer<KivoHttpClient> m_httpClient;
  QString m_websiteUrl;
  AppUpdateGateOptions m_options;
  TimeSource* m_time;

  bool m_checking = true;
  std::optional<AppUpdateDecision> m_decision;
  bool m_launching = false;
  std::optional<double> m_progress;
  bool m_optionalOffered = false;
  bool m_autoStartTried = false;
  int m_retryAttempts = 0;
  std::optional<int> m_secondsLeft;
  std::unique_ptr<KivoTimer> m_retryTimer;

  QPointer<QWidget> m_observedWindow;
  bool m_paused = false;

  QStackedLayout* m_stack = nullptr;
  QWidget* m_child = nullptr;
  QWidget* m_forcedPage = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_updateButton = nullptr;
  QLabel* m_countdown = nullptr;
  QPushButton* m_logButton = nullptr;
  QProgressBar* m_progressBar = nullptr;
};

}  // namespace kivo
