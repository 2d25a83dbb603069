/*
 * Settles which slot number this process uses and turns it into the suffix that keeps side-by-side
 * copies apart. A valid build-time number decides alone; otherwise the first lock file that can be
 * taken does. The result is process-wide state, so init() has to run before slot() or suffix() is
 * read, as both report slot 1 until then.
 */
#include "core/config/app_instance.h"

#include "core/platform/app_paths.h"
#include "kivo_build_config.h"

#include <QDir>

#include "core/platform/instance_lock.h"

namespace kivo {

namespace {

int g_slot = 1;
long long g_lockHandle = -1;  // kept open, and so locked, until the process ends

void releaseLock() {
  releaseInstanceLock(g_lockHandle);
  g_lockHandle = -1;
}

}  // namespace

void AppInstance::init() { initWith(QString::fromUtf8(KIVO_INSTANCE_NUMBER), AppPaths::temporaryDir()); }

void AppInstance::initWith(const QString& buildTimeNumber, const QString& temporaryFolder) {
  bool ok = false;
  // Empty or non-numeric text leaves ok false and "0" fails the range test, so both go on to the
  // lock files; "12" gives slot 12, since kSlotCount bounds only the search.
  const int fixed = buildTimeNumber.trimmed().toInt(&ok);
  if (ok && fixed >= 1) {
    g_slot = fixed;
    return;
  }
  g_slot = 1;
  if (temporaryFolder.isEmpty()) return;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const long long handle = tryLockInstanceFile(lockFilePath(temporaryFolder, slot).toStdString());
    if (handle >= 0) {
      // On a repeated call, the earlier lock is given up only once a new one is held.
      releaseLock();
      g_lockHandle = handle;
      g_slot = slot;
      return;
    }
  }
  // Every slot is held by another instance: share slot 1's suffix.
}

int AppInstance::slot() { return g_slot; }

QString AppInstance::suffix() { return g_slot < 2 ? QString() : QStringLiteral("_%1").arg(g_slot); }

QString AppInstance::lockFilePath(const QString& temporaryFolder, int slot) {
  return QDir::toNativeSeparators(QDir(temporaryFolder).filePath(QStringLiteral("kivo_app_slot_%1.lock").arg(slot)));
}

void AppInstance::resetForTests() {
  releaseLock();
  g_slot = 1;
}

}  // namespace kivo
