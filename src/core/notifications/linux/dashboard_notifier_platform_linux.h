#pragma once

#include "core/notifications/windows_dashboard_background_notifier.h"

#include <QString>
#include <QStringList>

namespace kivo {

// The notifier on Linux: the program kivo_dashboard_notifier beside the application, started at
// login by the XDG autostart entry "KivoDashboardNotifier.desktop" (in watchdog mode), stopped by
// the process id it recorded in its lock, checked against /proc first.
class LinuxDashboardNotifierPlatform final : public DashboardNotifierPlatform {
public:
  // `program`: kivo_dashboard_notifier beside the running executable when empty.
  explicit LinuxDashboardNotifierPlatform(QString program = {});
  ~LinuxDashboardNotifierPlatform() override;

  QCoro::Task<void> writeHelpers(DashboardNotifierPaths paths) override;
  QCoro::Task<void> ensureStarters(DashboardNotifierPaths paths) override;
  QCoro::Task<void> stopRetired(DashboardNotifierPaths paths) override;
  QCoro::Task<void> stopHelpers(DashboardNotifierPaths paths) override;
  QCoro::Task<void> removeStarters(DashboardNotifierPaths paths) override;
  QCoro::Task<void> startWatchdog(DashboardNotifierPaths paths) override;
  void setApplicationAnnounces(bool announces) override;

  QString program() const { return m_program; }
  // "$XDG_CONFIG_HOME/autostart/KivoDashboardNotifier.desktop".
  static QString autostartEntryPath();
  // The entry's text: the watchdog of this configuration.
  static QString autostartEntry(const QString& program, const QString& configPath);
  // The Exec value of a desktop entry running `program` with `arguments` (every one quoted by
  // the desktop-entry rules, then escaped as the entry's string value).
  static QString desktopEntryExec(const QString& program, const QStringList& arguments);
  // Whether /proc says `pid` runs `program` for this configuration.
  static bool runsOurProgram(long pid, const QString& program, const QString& configPath);
  // Every process that runs `program` for this configuration, other than this one.
  static QList<long> processesOf(const QString& program, const QString& configPath);

private:
  QString m_program;
  int m_signedInLock = -1;
};

}  // namespace kivo
