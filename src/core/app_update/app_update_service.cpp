#include "core/app_update/app_update_service.h"

#include "core/app_update/app_update_file_name.h"
#include "core/app_update/app_update_log.h"
#include "core/app_update/app_update_payload.h"
#include "core/app_update/app_update_script.h"
#include "core/app_update/time_source_sleep.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "kivo_version.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace kivo {

namespace {

constexpr qint64 kMaxErrorBody = 64 * 1024;

bool isAllowedExternalScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("ms-windows-store");
}

HttpErrorKind downloadErrorKind(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::OperationCanceledError:  // the transfer time-out aborts this way
    case QNetworkReply::TimeoutError:
      return HttpErrorKind::receiveTimeout;
    case QNetworkReply::SslHandshakeFailedError:
      return HttpErrorKind::badCertificate;
    default:
      return HttpErrorKind::connectionError;
  }
}

}  // namespace

QStringList commandInterpreterStart(const QString& program, const QStringList& arguments) {
  return QStringList{QStringLiteral("/c"), QStringLiteral("start"), QString(), program} + arguments;
}

bool isUpdaterHeartbeatLine(const QString& line, qint64 pid, const QString& installerPath) {
  if (!line.contains(QLatin1String("updater_started"))) return false;
  if (!line.toLower().contains(installerPath.toLower())) return false;
  const QString token = QStringLiteral(" pid=") + QString::number(pid);
  for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + 1)) {
    const qsizetype end = at + token.size();
    if (end == line.size() || line.at(end).isSpace()) return true;
  }
  return false;
}

AppUpdateService::AppUpdateService(KivoHttpClient* httpClient, QString websiteUrl, AppUpdateServiceOptions options)
    : m_httpClient(httpClient),
      m_websiteUrl(std::move(websiteUrl)),
      m_time(options.timeSource ? options.timeSource : &TimeSource::system()),
      m_openUrl(options.openUrl ? options.openUrl : ExternalUrlOpener([](const QUrl& url) {
        return QDesktopServices::openUrl(url);
      })),
      m_platform(options.platform ? *options.platform : AppUpdatePlatform::system()),
      m_options(std::move(options)) {}

QString AppUpdateService::runningVersion() { return QStringLiteral(KIVO_VERSION); }
QString AppUpdateService::runningBuildNumber() { return QStringLiteral(KIVO_BUILD_NUMBER); }

void AppUpdateService::log(const QString& message) { AppUpdateLog::append(message, m_time->now()); }

QCoro::Task<std::optional<AppUpdateDecision>> AppUpdateService::checkForUpdate() {
  if (!m_httpClient) throw StateError(QStringLiteral("The HTTP client is gone."));
  RequestOptions options;
  options.query = QueryParams{{QStringLiteral("platform"), QStringLiteral("windows")},
                              {QStringLiteral("version"), runningVersion()},
                              {QStringLiteral("build"), runningBuildNumber()}};
  auto request = m_httpClient->get(QStringLiteral("/app/version-check"), std::move(options));
  const HttpResponse response = co_await request;
  Json data = response.data;
  if (data.is_null()) data = Json::object();  // an empty body
  if (!data.is_object()) throw json::JsonReadError("The version check did not answer with a JSON object.");
  const AppUpdatePayload payload = AppUpdatePayload::fromMap(data, m_websiteUrl);
  co_return AppUpdateDecision::fromPayload(payload, runningVersion());
}

QCoro::Task<QString> AppUpdateService::windowsUpdateLogPath() { co_return AppUpdateLog::logPath(); }

QCoro::Task<bool> AppUpdateService::openWindowsUpdateLog() {
  const QString path = AppUpdateLog::logPath();
  if (!QFileInfo(path).isFile()) co_return false;
  co_return m_openUrl(QUrl::fromLocalFile(path));
}

QCoro::Task<QString> AppUpdateService::downloadWindowsInstaller(AppUpdateDecision decision,
                                                                UpdateProgressCallback onProgress) {
  const QString address = decision.preferredDownloadUrl().trimmed();
  if (address.isEmpty()) throw AppUpdateException(AppUpdateException::noInstallerUrl());
  const QString folder = AppUpdateLog::updateFolderPath();
  QDir().mkpath(folder);
  const QString path = QDir::toNativeSeparators(QDir(folder).filePath(installerFileNameFor(decision)));
  const QUrl url(address);

  // A request of its own: the installer host gets none of the service's token or cookies.
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  if (m_httpClient) {
    request.setTransferTimeout(static_cast<int>(m_httpClient->settings().timeouts.receive.count()));
  }

  auto file = std::make_shared<QSaveFile>(path);
  if (!file->open(QIODevice::WriteOnly)) {
    throw NetworkException(HttpErrorKind::unknown, QByteArrayLiteral("GET"), url);
  }
  QNetworkReply* reply = network.get(request);
  std::unique_ptr<QNetworkReply> owned(reply);
  auto writeFailed = std::make_shared<bool>(false);
  auto errorBody = std::make_shared<QByteArray>();
  auto isSuccessStatus = [reply] {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299;
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, writeFailed, errorBody, isSuccessStatus] {
    const QByteArray chunk = reply->readAll();
    if (!isSuccessStatus()) {
      if (errorBody->size() < kMaxErrorBody) errorBody->append(chunk.left(kMaxErrorBody - errorBody->size()));
      return;
    }
    if (file->write(chunk) != chunk.size()) *writeFailed = true;
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [onProgress, isSuccessStatus](qint64 received, qint64 total) {
                     if (onProgress && total > 0 && isSuccessStatus()) {
                       onProgress(static_cast<double>(received) / static_cast<double>(total));
                     }
                   });
  co_await reply;

  const QByteArray rest = reply->readAll();
  if (!rest.isEmpty()) {
    if (isSuccessStatus()) {
      if (file->write(rest) != rest.size()) *writeFailed = true;
    } else {
      errorBody->append(rest.left(kMaxErrorBody));
    }
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (reply->error() != QNetworkReply::NoError && (!status.isValid() || reply->error() < 200)) {
    file->cancelWriting();
    throw NetworkException(downloadErrorKind(reply->error()), QByteArrayLiteral("GET"), url);
  }
  if (!isSuccessStatus()) {
    file->cancelWriting();
    HttpResponse response;
    response.statusCode = status.toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) response.headers.add(name, value);
    response.body = *errorBody;
    response.data = readResponseData(response.body, reply->rawHeader("content-type"));
    response.url = reply->url();
    throw ApiException(QByteArrayLiteral("GET"), url, std::move(response));
  }
  if (*writeFailed || !file->commit()) {
    file->cancelWriting();
    throw NetworkException(HttpErrorKind::unknown, QByteArrayLiteral("GET"), url);
  }
  co_return path;
}

bool AppUpdateService::launchExternal(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return false;
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (!isAllowedExternalScheme(scheme)) {
    log(QStringLiteral("launch_external_refused scheme=") + scheme);
    return false;
  }
  if (scheme != QLatin1String("ms-windows-store") && url.host().isEmpty()) return false;
  return m_openUrl(url);
}

QCoro::Task<void> AppUpdateService::launchUpdate(AppUpdateDecision decision, UpdateProgressCallback onProgress) {
  const QString download = decision.preferredDownloadUrl().trimmed();
  if (!m_platform.installerSupported) {
    // No signed Windows installer can run here: the update page is all that can be offered.
    log(QStringLiteral("launch_update_skipped reason=windows_installer_unsupported url=") + decision.url.trimmed());
    if (launchExternal(decision.url)) co_return;
    throw AppUpdateException(AppUpdateException::unableToStart());
  }
  if (!download.isEmpty()) {
    log(QStringLiteral("launch_update_start version=") + decision.latestVersion + QStringLiteral(" download=") +
        download);
    auto downloading = downloadWindowsInstaller(decision, std::move(onProgress));
    const QString path = co_await downloading;
    const QString failure = m_platform.verifySignature(path, expectedInstallerPublisher());
    if (!failure.isEmpty()) {
      QFile::remove(path);
      log(failure + QStringLiteral(" path=") + path);
      throw AppUpdateException(AppUpdateException::unableToStart());
    }
    log(QStringLiteral("download_complete path=") + path + QStringLiteral(" version=") + decision.latestVersion);
    auto updater = launchWindowsUpdater(path);
    const bool started = co_await updater;
    if (started) co_return;
  }
  if (launchExternal(download.isEmpty() ? decision.url : download)) co_return;
  throw AppUpdateException(AppUpdateException::unableToStart());
}

QCoro::Task<bool> AppUpdateService::launchWindowsUpdater(QString installerPath) {
  const qint64 pid = m_platform.processId();
  const QString executable = QDir::toNativeSeparators(m_platform.executablePath());
  const QString workingDir = QDir::toNativeSeparators(QFileInfo(executable).absolutePath());
  const QString folder = AppUpdateLog::updateFolderPath();
  const QString scriptPath = QDir::toNativeSeparators(QDir(folder).filePath(QLatin1String(kUpdaterScriptFileName)));
  const QString logPath = AppUpdateLog::logPath();

  QDir().mkpath(folder);
  bool scriptWritten = false;
  {
    QSaveFile script(scriptPath);
    if (script.open(QIODevice::WriteOnly)) {
      script.write(updaterScriptText(expectedInstallerPublisher()).toUtf8());
      scriptWritten = script.commit();
    }
  }
  log(QStringLiteral("launch_updater_script script=") + scriptPath + QStringLiteral(" installer=") + installerPath +
      QStringLiteral(" pid=") + QString::number(pid));
  // Only lines written after this point can be the script's heartbeat.
  const qint64 logOffset = QFileInfo(logPath).size();
  const QStringList arguments{QStringLiteral("-CurrentPid"), QString::number(pid),
                              QStringLiteral("-InstallerPath"), installerPath,
                              QStringLiteral("-AppExePath"), executable,
                              QStringLiteral("-AppWorkingDir"), workingDir,
                              QStringLiteral("-LogPath"), logPath};
  if (scriptWritten && launchPowerShellDetached(arguments, scriptPath)) {
    auto waiting = waitForWindowsUpdaterStart(pid, installerPath, logOffset);
    const bool heartbeat = co_await waiting;
    if (heartbeat) {
      TimeSourceSleep settle(*m_time, m_options.exitDelay);
      co_await settle;
      log(QStringLiteral("exiting_current_app_for_update"));
      if (m_platform.quitApplication) m_platform.quitApplication();
      co_return true;
    }
    log(QStringLiteral("launch_updater_script_no_heartbeat_fallback"));
  } else {
    log(QStringLiteral("launch_updater_script_failed_fallback"));
  }
  co_return launchLocalInstaller(installerPath);
}

QCoro::Task<bool> AppUpdateService::waitForWindowsUpdaterStart(qint64 pid, QString installerPath, qint64 logOffset) {
  const QString logPath = AppUpdateLog::logPath();
  const qint64 deadline = m_time->nowMs() + m_options.heartbeatTimeout.count();
  for (;;) {
    QFile file(logPath);
    if (file.open(QIODevice::ReadOnly) && file.seek(std::min(logOffset, file.size()))) {
      const QString text = QString::fromUtf8(file.readAll());
      for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (isUpdaterHeartbeatLine(line.trimmed(), pid, installerPath)) co_return true;
      }
    }
    if (m_time->nowMs() >= deadline) co_return false;
    TimeSourceSleep pause(*m_time, m_options.heartbeatInterval);
    co_await pause;
  }
}

bool AppUpdateService::launchPowerShellDetached(const QStringList& arguments, const QString& scriptPath) {
  if (!m_platform.startDetached) return false;
  QStringList all{QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                  QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"),       QStringLiteral("-File"),
                  scriptPath};
  all.append(arguments);
  if (m_platform.startDetached(QStringLiteral("powershell.exe"), all, QString())) return true;
  // A PowerShell that does not start by itself may still start through the command interpreter.
  return m_platform.startDetached(QStringLiteral("cmd.exe"), commandInterpreterStart(QStringLiteral("powershell.exe"), all),
                                  QString());
}

bool AppUpdateService::launchLocalInstaller(const QString& path) {
  log(QStringLiteral("launch_local_installer path=") + path);
  if (m_platform.openWithShell && m_platform.openWithShell(path)) return true;
  log(QStringLiteral("launch_local_installer_cmd path=") + path);
  if (m_platform.startDetached && m_platform.startDetached(QStringLiteral("cmd.exe"), commandInterpreterStart(path), QString())) {
    return true;
  }
  return m_openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kivo
