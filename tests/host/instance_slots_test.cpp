#include "core/config/app_instance.h"
#include "core/platform/instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/qtry.h"

#include <gtest/gtest.h>

namespace {

QString slotsBinDir() {
  const QByteArray dir = qgetenv("KIVO_TEST_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}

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
    p->setProgram(QDir(slotsBinDir()).filePath("kivo_app"));
    p->start();
  }
  ASSERT_TRUE(first.waitForStarted(5000));
  ASSERT_TRUE(second.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(slotIsHeld(temp.path(), 1) && slotIsHeld(temp.path(), 2), 15000);
  EXPECT_FALSE(slotIsHeld(temp.path(), 3));
  for (QProcess* p : {&first, &second}) {
    p->terminate();
    p->waitForFinished(5000);
  }
  // Once both ended, slot 1 is free again for the next program.
  EXPECT_FALSE(slotIsHeld(temp.path(), 1));
}
