#include "core/config/app_instance.h"
#include "core/platform/instance_lock.h"
#include "support/test_timeouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QString slotsBinDir() {
  const QByteArray dir = qgetenv("KIVO_TEST_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}

// Whether some process holds the slot's lock, seen in the kernel's lock table, so that looking
// never takes the lock for a moment (a program starting at that moment would skip the slot).
bool slotIsHeldBySomebody(const QString& folder, int slot) {
  struct stat info {};
  const QByteArray path = QFile::encodeName(kivo::AppInstance::lockFilePath(folder, slot));
  if (::stat(path.constData(), &info) != 0) return false;
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QByteArray inode = ":" + QByteArray::number(static_cast<qulonglong>(info.st_ino)) + " ";
  for (const QByteArray& line : locks.readAll().split('\n')) {
    if (line.contains("FLOCK") && line.contains(inode)) return true;
  }
  return false;
}

QString heldSlots(const QString& folder) {
  QStringList held;
  for (int slot = 1; slot <= kivo::AppInstance::kSlotCount; ++slot) {
    if (slotIsHeldBySomebody(folder, slot)) held << QString::number(slot);
  }
  return held.join(QLatin1Char(','));
}

// Takes the lock for a moment when it is free; only for after the programs have settled.
bool slotIsHeld(const QString& folder, int slot) {
  const long long handle = kivo::tryLockInstanceFile(kivo::AppInstance::lockFilePath(folder, slot).toStdString());
  if (handle < 0) return true;
  kivo::releaseInstanceLock(handle);
  return false;
}

}  // namespace

TEST(InstanceSlots, TwoProgramsStartedTogetherHoldSlotsOneAndTwo) {
  QTemporaryDir temp;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", temp.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess first, second;
  for (QProcess* p : {&first, &second}) {
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setProgram(QDir(slotsBinDir()).filePath("kivo_app"));
    p->start();
  }
  ASSERT_TRUE(first.waitForStarted(5000));
  ASSERT_TRUE(second.waitForStarted(5000));
  const bool settled = kivo::test::waitFor([&] { return heldSlots(temp.path()) == QStringLiteral("1,2"); }, 30000);
  if (!settled) {
    for (QProcess* p : {&first, &second}) {
      ADD_FAILURE() << "held slots \"" << heldSlots(temp.path()).toStdString() << "\"; the program is "
                    << (p->state() == QProcess::Running ? "running" : "ended") << " and wrote:\n"
                    << p->readAll().toStdString();
    }
  }
  EXPECT_FALSE(slotIsHeld(temp.path(), 3));
  for (QProcess* p : {&first, &second}) {
    p->terminate();
    p->waitForFinished(5000);
  }
  // Once both ended, slot 1 is free again for the next program.
  EXPECT_FALSE(slotIsHeld(temp.path(), 1));
}
