#pragma once

#include "core/notifications/windows_dashboard_background_notifier.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kivo {

// How the Windows notifier reaches processes and the environment; tests record instead.
struct WindowsNotifierProcesses {
  // Runs a program directly (no shell) and waits for it, ignoring its exit code and output.
  // Throws std::exception when it cannot be started.
  std::function<QCoro::Task<void>(QString program, QStringList arguments)> runAndWait;
  // Starts a program detached and hidden; false when it cannot be started.
  std::function<bool(QString program, QStringList arguments)> startDetached;
  // The environment variable "APPDATA" ("" when unset).
  std::function<QString()> appData;

  // QProcess, the detached start of this platform and the process environment.
  static WindowsNotifierProcesses system();
};

// The notifier on Windows: two PowerShell scripts in the notifier folder, started at logon by the
// Run value, a Startup-folder command file and a scheduled task, each named
// "KivoDashboardNotifier", and stopped by a scan of the process list for their command lines.
class WindowsScriptNotifierPlatform final : public DashboardNotifierPlatform {
public:
  explicit WindowsScriptNotifierPlatform(WindowsNotifierProcesses processes);

  QCoro::Task<void> writeHelpers(DashboardNotifierPaths paths) override;
  QCoro::Task<void> ensureStarters(DashboardNotifierPaths paths) override;
  QCoro::Task<void> stopRetired(DashboardNotifierPaths paths) override;
  QCoro::Task<void> stopHelpers(DashboardNotifierPaths paths) override;
  QCoro::Task<void> removeStarters(DashboardNotifierPaths paths) override;
  QCoro::Task<void> startWatchdog(DashboardNotifierPaths paths) override;

  // "%APPDATA%\Microsoft\Windows\Start Menu\Programs\Startup\KivoDashboardNotifier.cmd"; "" without APPDATA.
  QString startupLauncherPath() const;

private:
  QCoro::Task<void> runQuietly(QString program, QStringList arguments);
  QCoro::Task<void> stopHelper(QString scriptPath);

  WindowsNotifierProcesses m_processes;
};

}  // namespace kivo
