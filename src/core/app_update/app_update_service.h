#pragma once

#include "core/app_update/app_update_decision.h"
#include "core/app_update/app_update_exception.h"
#include "core/app_update/app_update_platform.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace kivo {

class KivoHttpClient;
class TimeSource;

// Receives the download fraction from 0 to 1.
using UpdateProgressCallback = std::function<void(double fraction)>;
// Asks the system to open an address in an external application; true when it was handed over.
using ExternalUrlOpener = std::function<bool(const QUrl& address)>;

struct AppUpdateServiceOptions {
  TimeSource* timeSource = nullptr;  // the system clock when null
  ExternalUrlOpener openUrl;         // QDesktopServices::openUrl when empty
  std::optional<AppUpdatePlatform> platform;  // AppUpdatePlatform::system() when absent
  std::chrono::milliseconds heartbeatTimeout{4000};
  std::chrono::milliseconds heartbeatInterval{250};
  std::chrono::milliseconds exitDelay{700};
};

// The version check and the self-update. It keeps no state between calls; everything lives in
// the update folder. Keep the service alive until the task of a call has finished.
class AppUpdateService {
public:
  AppUpdateService(KivoHttpClient* httpClient, QString websiteUrl, AppUpdateServiceOptions options = {});

  // GET /app/version-check for this version and build; none when no update is available or
  // required. Transport errors and a malformed reply (json::JsonReadError) pass through.
  QCoro::Task<std::optional<AppUpdateDecision>> checkForUpdate();

  // Downloads the installer and hands it to the updater (the application then ends), or opens the
  // update page. AppUpdateException "Unable to start update." when nothing could be opened or the
  // installer's signature failed; download errors pass through.
  QCoro::Task<void> launchUpdate(AppUpdateDecision decision, UpdateProgressCallback onProgress = {});

  // The full path of the downloaded installer. AppUpdateException "No downloadable Windows
  // installer URL." without an address; a failed download leaves no file behind.
  QCoro::Task<QString> downloadWindowsInstaller(AppUpdateDecision decision, UpdateProgressCallback onProgress = {});

  QCoro::Task<QString> windowsUpdateLogPath();
  // True when the log exists and its opening was handed to the system; false before any update.
  QCoro::Task<bool> openWindowsUpdateLog();

  // The running application's version text and build number.
  static QString runningVersion();
  static QString runningBuildNumber();

private:
  bool launchExternal(const QString& address);
  QCoro::Task<bool> launchWindowsUpdater(QString installerPath);
  QCoro::Task<bool> waitForWindowsUpdaterStart(qint64 pid, QString installerPath, qint64 logOffset);
  bool launchLocalInstaller(const QString& path);
  bool launchPowerShellDetached(const QStringList& arguments, const QString& scriptPath);
  void log(const QString& message);

  QPointer<KivoHttpClient> m_httpClient;
  QString m_websiteUrl;
  TimeSource* m_time;
  ExternalUrlOpener m_openUrl;
  AppUpdatePlatform m_platform;
  AppUpdateServiceOptions m_options;
};

// The arguments of cmd.exe that start `program` with `arguments` through its "start" and an
// empty window title: "/c", "start", "", program, arguments. Each stays one argument; the
// Windows side quotes them for the interpreter's own reading of its line.
QStringList commandInterpreterStart(const QString& program, const QStringList& arguments = {});

// True when `line` (one log line) is the updater's heartbeat for this process and installer:
// it holds "updater_started", the installer path (any letter case) and " pid=<pid>" as a token.
bool isUpdaterHeartbeatLine(const QString& line, qint64 pid, const QString& installerPath);

}  // namespace kivo
