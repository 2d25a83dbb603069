#pragma once

#include "core/notifications/dashboard_background_notifier.h"
#include "core/notifications/dashboard_notifier_files.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class Preferences;
class TimeSource;

// The platform's half of the background notifier: the helpers' own files, their start at logon
// and their processes. Windows runs PowerShell scripts; Linux runs kivo_dashboard_notifier.
class DashboardNotifierPlatform {
public:
  virtual ~DashboardNotifierPlatform() = default;
  // Writes what the helpers run (the scripts on Windows). Throws when a file cannot be written.
  virtual QCoro::Task<void> writeHelpers(DashboardNotifierPaths paths) = 0;
  // Puts the logon starters in place; failures are the platform's to swallow.
  virtual QCoro::Task<void> ensureStarters(DashboardNotifierPaths paths) = 0;
  // Ends the retired seller notifier, if it still runs.
  virtual QCoro::Task<void> stopRetired(DashboardNotifierPaths paths) = 0;
  // Ends the watchdog, then the notifier.
  virtual QCoro::Task<void> stopHelpers(DashboardNotifierPaths paths) = 0;
  // Removes the starters that would start the helpers again at logon.
  virtual QCoro::Task<void> removeStarters(DashboardNotifierPaths paths) = 0;
  // Starts the watchdog detached (it starts the notifier).
  virtual QCoro::Task<void> startWatchdog(DashboardNotifierPaths paths) = 0;
  // Called with true once the application announces the user's notifications itself (a seller or
  // administrator signed in), false when it stops.
  virtual void setApplicationAnnounces(bool /*announces*/) {}

  // The platform this program runs on.
  static std::unique_ptr<DashboardNotifierPlatform> createForThisPlatform();
};

// Hands the turn from one sync to the next.
class DashboardNotifierSyncQueue : public QObject {
  Q_OBJECT
public:
  bool running = false;
  quint64 issued = 0;  // the number of the newest call

signals:
  void finished();
};

struct WindowsDashboardBackgroundNotifierOptions {
  // The signed-in user's bearer token, trimmed; none when nobody is signed in. Required.
  std::function<std::optional<QString>()> token;
  std::unique_ptr<DashboardNotifierPlatform> platform;  // this platform's when null
  Preferences* preferences = nullptr;                   // the shared store when null
  QString supportFolder;                                // the application-support folder when empty
  TimeSource* timeSource = nullptr;                     // the system clock when null
  // The built-in sounds as files (ensureBundledKivo…SoundFile when empty).
  std::function<std::optional<QString>()> bundledNotificationSound;
  std::function<std::optional<QString>()> bundledNewOrderSound;
  QString appIconPath;  // WindowsNotificationIdentity::appIconPath() when empty
  // Runs before each step of a sync (tests hold a sync up there); none when empty.
  std::function<QCoro::Task<void>(QString step)> beforeStep;
};

// Keeps the dashboards' background notifier in line with who is signed in: writes its
// configuration (the token protected for the current user), its starters, and restarts or stops
// it. Calls run one after another; a call made while one runs waits, and of several waiting
// calls only the newest runs (each rewrites everything, so the skipped ones have nothing left
// to say).
class WindowsDashboardBackgroundNotifier final : public DashboardBackgroundNotifier {
public:
  explicit WindowsDashboardBackgroundNotifier(WindowsDashboardBackgroundNotifierOptions options);
  ~WindowsDashboardBackgroundNotifier() override;

  QCoro::Task<void> sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) override;

  // The configuration a sync writes for these values (the token already protected).
  DashboardNotifierConfig configurationFor(bool isAdminPortalUser, const QString& apiBaseUrl, bool isSellerPortalUser,
                                           const QString& protectedToken, const DashboardNotifierPaths& paths) const;
  DashboardNotifierPaths paths() const;

private:
  QCoro::Task<void> runSync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser);
  QCoro::Task<void> step(const char* name);

  WindowsDashboardBackgroundNotifierOptions m_options;
  std::unique_ptr<DashboardNotifierSyncQueue> m_queue;
};

}  // namespace kivo
