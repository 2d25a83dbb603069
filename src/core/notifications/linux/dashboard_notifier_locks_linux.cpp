/*
 * Marks running processes with advisory flock locks on small files. The descriptor that holdLock
 * returns is the claim, and the process id written into the file tells others whom to signal. The
 * kernel drops the lock once its last descriptor closes, even after a crash, so a leftover file
 * proves nothing: ask isLockHeld before relying on recordedProcessId.
 */
#include "core/notifications/linux/dashboard_notifier_locks.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kivo::dashboard_notifier_locks {

QString lockFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").trimmed();
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
  return QDir::tempPath();
}

QString notifierLockPath() { return QDir(lockFolder()).filePath(QStringLiteral("KivoDashboardNotifier.lock")); }
QString watchdogLockPath() { return QDir(lockFolder()).filePath(QStringLiteral("KivoDashboardNotifierWatchdog.lock")); }
QString applicationSignedInLockPath() { return QDir(lockFolder()).filePath(QStringLiteral("KivoApp.signedin.lock")); }

int holdLock(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The file is emptied after the lock is won, so a caller that loses the race leaves the holder's
  // id intact.
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  return fd;
}

void releaseLock(int handle) {
  if (handle < 0) return;
  ::flock(handle, LOCK_UN);
  ::close(handle);
}

bool isLockHeld(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // also drops the probe's own lock
  return held;
}

std::optional<long> recordedProcessId(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  bool ok = false;
  const long pid = QString::fromLatin1(file.read(32)).trimmed().toLong(&ok);
  // Zero and negative ids would make kill() address process groups, and 1 is init.
  if (!ok || pid <= 1) return std::nullopt;
  return pid;
}

}  // namespace kivo::dashboard_notifier_locks
