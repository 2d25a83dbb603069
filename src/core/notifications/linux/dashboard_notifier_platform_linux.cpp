/*
 * Installs, starts and stops the background helper that runs beside the application on Linux.
 * Starting goes through a login autostart entry and a detached process, both passing --watchdog
 * and --config with the configuration path. Stopping finds helpers by the ids in their lock files
 * and then by a scan of /proc, matching program name and that same path each time, so helpers of
 * another configuration are left alone. The object also holds the signed-in lock while the
 * application announces by itself.
 */
#include "core/notifications/linux/dashboard_notifier_platform_linux.h"

#include "core/app_update/time_source_sleep.h"
#include "core/notifications/detached_process.h"
#include "core/notifications/linux/dashboard_notifier_locks.h"
#include "core/platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <signal.h>
#include <unistd.h>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kStopPoll{50};
constexpr int kStopPolls = 60;  // 3 s for a helper to end after SIGTERM

// Quotes one argument for an Exec line. The four characters special inside double quotes get a
// backslash, and a percent sign is doubled so that it isn't read as a field code: a$b% becomes
// "a\$b%%", quotes included.
QString quotedExecArgument(const QString& argument) {
  QString quoted;
  for (const QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
      quoted += QLatin1Char('\\');
    }
    quoted += c;
  }
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Signal 0 delivers nothing and just tests whether the process can be signalled, so one that
// belongs to another user counts as not alive here.
bool processAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0; }

}  // namespace

// Every process that runs `program` for this configuration, other than this one.
QList<long> LinuxDashboardNotifierPlatform::processesOf(const QString& program, const QString& configPath) {
  QList<long> found;
  const long self = static_cast<long>(::getpid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const long pid = entry.toLong(&numeric);
    // /proc also holds directories that aren't processes, such as "sys"; toLong rejects them.
    // Leaving out our own id keeps stopHelpers from ending its caller.
    if (numeric && pid != self && runsOurProgram(pid, program, configPath)) found << pid;
  }
  return found;
}

LinuxDashboardNotifierPlatform::LinuxDashboardNotifierPlatform(QString program) : m_program(std::move(program)) {
  if (m_program.isEmpty()) m_program = QDir(AppPaths::executableDir()).filePath(QStringLiteral("kivo_dashboard_notifier"));
}

// The handle is -1 when no lock is held, which releaseLock ignores.
LinuxDashboardNotifierPlatform::~LinuxDashboardNotifierPlatform() { dashboard_notifier_locks::releaseLock(m_signedInLock); }

QString LinuxDashboardNotifierPlatform::autostartEntryPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("autostart/KivoDashboardNotifier.desktop"));
}

QString LinuxDashboardNotifierPlatform::desktopEntryExec(const QString& program, const QStringList& arguments) {
  QStringList parts{quotedExecArgument(program)};
  for (const QString& argument : arguments) parts << quotedExecArgument(argument);
  // The entry's string values escape backslashes and line breaks once more.
  QString exec = parts.join(QLatin1Char(' '));
  // Backslashes go first; done after the line breaks, this would double the backslash of each new
  // \n as well. A dollar sign, already \$ from the quoting, ends up as \\$ in the file.
  exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  exec.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  exec.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return exec;
}

QString LinuxDashboardNotifierPlatform::autostartEntry(const QString& program, const QString& configPath) {
  return QStringLiteral("[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Brevant Kivo dashboard notifier\n"
                        "Comment=Announces new orders while Brevant Kivo is closed\n"
                        "Exec=") +
         desktopEntryExec(program, {QStringLiteral("--watchdog"), QStringLiteral("--config"), configPath}) +
         QStringLiteral("\nTerminal=false\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n");
}

// Reads the arguments of a process, separated by NUL bytes, from /proc. The program matches by
// file name alone, so a copy in another folder counts too, while the configuration path has to be
// the same text.
bool LinuxDashboardNotifierPlatform::runsOurProgram(long pid, const QString& program, const QString& configPath) {
  QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> args = file.readAll().split('\0');
  // A zombie has an empty cmdline, which splits into one empty name and fails here. That lets the
  // wait in stopHelpers end even though kill() still finds the process.
  if (args.isEmpty() || QFileInfo(QFile::decodeName(args.at(0))).fileName() != QFileInfo(program).fileName()) return false;
  // The bound leaves room for a value after the option, so a trailing --config without one doesn't
  // match.
  for (qsizetype i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == "--config" && QFile::decodeName(args.at(i + 1)) == configPath) return true;
  }
  return false;
}

QCoro::Task<void> LinuxDashboardNotifierPlatform::writeHelpers(DashboardNotifierPaths) { co_return; }

QCoro::Task<void> LinuxDashboardNotifierPlatform::ensureStarters(DashboardNotifierPaths paths) {
  try {
    dashboard_notifier::writeFileAtomically(autostartEntryPath(), autostartEntry(m_program, paths.config).toUtf8());
  } catch (const std::exception&) {
    // Without the entry the notifier still runs until logout.
  }
  co_return;
}

QCoro::Task<void> LinuxDashboardNotifierPlatform::stopRetired(DashboardNotifierPaths) { co_return; }

// Works in two rounds: first the lock holders, watchdog before notifier, then whatever processesOf
// still finds. m_program is read again after each wait, so this object has to outlive the task.
QCoro::Task<void> LinuxDashboardNotifierPlatform::stopHelpers(DashboardNotifierPaths paths) {
  QList<long> targets;
  for (const QString& lock : {dashboard_notifier_locks::watchdogLockPath(), dashboard_notifier_locks::notifierLockPath()}) {
    if (!dashboard_notifier_locks::isLockHeld(lock)) continue;
    const std::optional<long> pid = dashboard_notifier_locks::recordedProcessId(lock);
    // The recorded id may have passed to an unrelated process, so it is checked before it gets a
    // signal.
    if (pid && runsOurProgram(*pid, m_program, paths.config)) targets << *pid;
  }
  // A helper started a moment ago may not hold its lock yet: the watchdog is ended first, so no
  // new notifier can appear, then any process of ours for this configuration goes too.
  bool scanned = false;
  while (true) {
    for (const long pid : targets) {
      ::kill(static_cast<pid_t>(pid), SIGTERM);
      // Wait for it to go, so its lock is free for the next start.
      for (int i = 0; i < kStopPolls && processAlive(pid) && runsOurProgram(pid, m_program, paths.config); ++i) {
        // Suspends the coroutine between polls. A helper that outlasts all 60 polls is signalled
        // again in the second round, so it can hold up the stop for about 6 s before the loop
        // gives up on it.
        TimeSourceSleep wait(TimeSource::system(), kStopPoll);
        co_await wait;
      }
    }
    if (scanned) break;
    scanned = true;
    targets = processesOf(m_program, paths.config);
  }
}

QCoro::Task<void> LinuxDashboardNotifierPlatform::removeStarters(DashboardNotifierPaths) {
  QFile::remove(autostartEntryPath());
  co_return;
}

QCoro::Task<void> LinuxDashboardNotifierPlatform::startWatchdog(DashboardNotifierPaths paths) {
  // A failure to start is ignored: the autostart entry starts it at the next login.
  detached_process::start(QFile::encodeName(m_program).toStdString(),
                          {"--watchdog", "--config", QFile::encodeName(paths.config).toStdString()});
  co_return;
}

// Repeated calls with the same value change nothing while the lock is held. If holdLock fails, the
// handle stays -1 and the next call with true tries again.
void LinuxDashboardNotifierPlatform::setApplicationAnnounces(bool announces) {
  if (announces && m_signedInLock < 0) {
    m_signedInLock = dashboard_notifier_locks::holdLock(dashboard_notifier_locks::applicationSignedInLockPath());
  } else if (!announces && m_signedInLock >= 0) {
    dashboard_notifier_locks::releaseLock(m_signedInLock);
    m_signedInLock = -1;
  }
}

std::unique_ptr<DashboardNotifierPlatform> DashboardNotifierPlatform::createForThisPlatform() {
  return std::make_unique<LinuxDashboardNotifierPlatform>();
}

}  // namespace kivo
