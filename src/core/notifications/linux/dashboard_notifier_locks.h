#pragma once

#include <QString>

#include <optional>

namespace kivo::dashboard_notifier_locks {

// The folder of the notifier's locks: XDG_RUNTIME_DIR, else the temporary folder.
QString lockFolder();
QString notifierLockPath();          // "KivoDashboardNotifier.lock"
QString watchdogLockPath();          // "KivoDashboardNotifierWatchdog.lock"
QString applicationSignedInLockPath();  // "KivoApp.signedin.lock"

// Takes the exclusive lock without waiting and records this process's id in the file; the lock
// lasts until release or the end of the process (it is not inherited by children). -1 when
// another process holds it or the file cannot be opened.
int holdLock(const QString& path);
void releaseLock(int handle);
// Whether some process holds the lock (a probe: it takes and drops the lock when free).
bool isLockHeld(const QString& path);
// The process id a holder recorded in the lock file.
std::optional<long> recordedProcessId(const QString& path);

}  // namespace kivo::dashboard_notifier_locks
