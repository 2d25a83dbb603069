#include "core/notifications/windows_dashboard_notifier_platform.h"

#include "core/notifications/detached_process.h"
#include "core/notifications/windows_notifier_scripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <qcoro/qcoroprocess.h>

#include <stdexcept>

namespace kivo {

namespace {

namespace scripts = windows_notifier_scripts;

const QString kRunKey = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QCoro::Task<void> runWithQProcess(QString program, QStringList arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  auto started = qCoro(process).start();
  if (!co_await std::move(started)) throw std::runtime_error("cannot start " + program.toStdString());
  co_await qCoro(process).waitForFinished(std::chrono::minutes(2));
}

QStringList runValueArguments(const QString& watchdogScript) {
  return {QStringLiteral("add"), kRunKey, QStringLiteral("/v"), QStringLiteral("KivoDashboardNotifier"), QStringLiteral("/t"),
          QStringLiteral("REG_SZ"), QStringLiteral("/d"), scripts::watchdogCommandLine(watchdogScript), QStringLiteral("/f")};
}

QStringList retiredRunValueArguments() {
  return {QStringLiteral("delete"), kRunKey, QStringLiteral("/v"), QStringLiteral("KivoSellerOrderNotifier"), QStringLiteral("/f")};
}

}  // namespace

WindowsNotifierProcesses WindowsNotifierProcesses::system() {
  WindowsNotifierProcesses processes;
  processes.runAndWait = runWithQProcess;
  processes.startDetached = [](QString program, QStringList arguments) {
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    return detached_process::start(program.toStdString(), args);
  };
  processes.appData = [] { return qEnvironmentVariable("APPDATA"); };
  return processes;
}

WindowsScriptNotifierPlatform::WindowsScriptNotifierPlatform(WindowsNotifierProcesses processes)
    : m_processes(std::move(processes)) {}

QString WindowsScriptNotifierPlatform::startupLauncherPath() const {
  const QString appData = m_processes.appData ? m_processes.appData() : QString();
  if (appData.trimmed().isEmpty()) return {};
  return appData + QStringLiteral("\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\KivoDashboardNotifier.cmd");
}

QCoro::Task<void> WindowsScriptNotifierPlatform::runQuietly(QString program, QStringList arguments) {
  try {
    co_await m_processes.runAndWait(std::move(program), std::move(arguments));
  } catch (const std::exception&) {
    // PowerShell missing or refused: the next sync tries again.
  }
}

QCoro::Task<void> WindowsScriptNotifierPlatform::writeHelpers(DashboardNotifierPaths paths) {
  dashboard_notifier::writeUtf8BomFile(paths.notifierScript, scripts::notifierScript(paths.config));
  dashboard_notifier::writeUtf8BomFile(paths.watchdogScript, scripts::watchdogScript(paths.notifierScript, paths.config));
  co_return;
}

QCoro::Task<void> WindowsScriptNotifierPlatform::ensureStarters(DashboardNotifierPaths paths) {
  // The Run value: a failure to start "reg" ends the sync.
  const QString reg = QString::fromLatin1("reg");
  co_await m_processes.runAndWait(reg, runValueArguments(paths.watchdogScript));
  co_await m_processes.runAndWait(reg, retiredRunValueArguments());
  if (const QString launcher = startupLauncherPath(); !launcher.isEmpty()) {
    try {
      const QByteArray text = scripts::startupLauncher(paths.watchdogScript).toLocal8Bit();
      dashboard_notifier::writeFileAtomically(QDir::fromNativeSeparators(launcher), text);
    } catch (const std::exception&) {
    }
  }
  co_await runQuietly(QString::fromLatin1("powershell.exe"),
                      scripts::scheduledTaskArguments(scripts::registerScheduledTaskCommand(paths.watchdogScript)));
}

QCoro::Task<void> WindowsScriptNotifierPlatform::stopHelper(QString scriptPath) {
  co_await runQuietly(QString::fromLatin1("powershell"), scripts::stopHelperArguments(scriptPath));
}

QCoro::Task<void> WindowsScriptNotifierPlatform::stopRetired(DashboardNotifierPaths paths) {
  co_await stopHelper(paths.retiredScript);
}

QCoro::Task<void> WindowsScriptNotifierPlatform::stopHelpers(DashboardNotifierPaths paths) {
  co_await stopHelper(paths.watchdogScript);
  co_await stopHelper(paths.notifierScript);
}

QCoro::Task<void> WindowsScriptNotifierPlatform::removeStarters(DashboardNotifierPaths) {
  if (const QString launcher = startupLauncherPath(); !launcher.isEmpty()) {
    const QString path = QDir::fromNativeSeparators(launcher);
    if (QFileInfo::exists(path)) QFile::remove(path);
  }
  co_await runQuietly(QString::fromLatin1("powershell.exe"), scripts::scheduledTaskArguments(scripts::removeScheduledTaskCommand()));
}

QCoro::Task<void> WindowsScriptNotifierPlatform::startWatchdog(DashboardNotifierPaths paths) {
  if (m_processes.startDetached) {
    m_processes.startDetached(QString::fromLatin1("powershell.exe"), scripts::startHelperArguments(paths.watchdogScript));
  }
  co_return;
}

}  // namespace kivo
