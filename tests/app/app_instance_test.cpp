/*
 * Checks which numbered slot AppInstance takes by locking files in a temporary folder, and the
 * suffix that follows from it. The tests play other running instances by holding slot locks
 * themselves. AppInstance keeps its slot between calls, so a test that initialises it again calls
 * resetForTests() first.
 */
#include "core/config/app_instance.h"
#include "core/platform/instance_lock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using kivo::AppInstance;

namespace {

// Locks a slot's file the way another running instance would.
long long holdSlot(const QString& folder, int slot) {
  // Gives a handle to release later, or a negative value when the slot is already locked.
  return kivo::tryLockInstanceFile(AppInstance::lockFilePath(folder, slot).toStdString());
}

class AppInstanceTest : public ::testing::Test {
protected:
  // Runs before temp is destroyed, so the locks are released while their folder still exists.
  void TearDown() override {
    for (long long h : held) kivo::releaseInstanceLock(h);
    AppInstance::resetForTests();
  }
  QTemporaryDir temp;
  std::vector<long long> held;
};

}  // namespace

TEST_F(AppInstanceTest, TakesTheFirstFreeSlotAndItsSuffix) {
  AppInstance::initWith("", temp.path());
  EXPECT_EQ(AppInstance::slot(), 1);
  EXPECT_EQ(AppInstance::suffix(), "");
  EXPECT_TRUE(QFile::exists(temp.path() + "/kivo_app_slot_1.lock"));
  // Our own lock now keeps others off slot 1.
  EXPECT_LT(holdSlot(temp.path(), 1), 0);

  // Gives up our own lock on slot 1; otherwise holdSlot() below would be refused.
  AppInstance::resetForTests();
  held.push_back(holdSlot(temp.path(), 1));
  AppInstance::initWith("", temp.path());
  EXPECT_EQ(AppInstance::slot(), 2);
  EXPECT_EQ(AppInstance::suffix(), "_2");
}

TEST_F(AppInstanceTest, WhenSlotOneIsReleasedANewInstanceTakesItAgain) {
  held.push_back(holdSlot(temp.path(), 1));
  AppInstance::initWith("", temp.path());
  ASSERT_EQ(AppInstance::slot(), 2);
  kivo::releaseInstanceLock(held.back());
  held.pop_back();
  AppInstance::resetForTests();
  AppInstance::initWith("", temp.path());
  EXPECT_EQ(AppInstance::slot(), 1);
}

TEST_F(AppInstanceTest, AnEleventhInstanceSharesSlotOnesEmptySuffix) {
  // All ten slots are taken, so the instance falls back to slot 1 without owning its lock.
  for (int slot = 1; slot <= 10; ++slot) held.push_back(holdSlot(temp.path(), slot));
  AppInstance::initWith("", temp.path());
  EXPECT_EQ(AppInstance::slot(), 1);
  EXPECT_EQ(AppInstance::suffix(), "");
}

TEST_F(AppInstanceTest, BuildTimeNumberFixesTheSlotWithoutALockFile) {
  AppInstance::initWith(" 3 ", temp.path());
  EXPECT_EQ(AppInstance::slot(), 3);
  EXPECT_EQ(AppInstance::suffix(), "_3");
  EXPECT_FALSE(QFile::exists(temp.path() + "/kivo_app_slot_1.lock"));
  AppInstance::resetForTests();
  // Zero, negative, non-numeric and empty numbers are ignored, and the normal search finds slot 1
  // free.
  for (const char* ignored : {"0", "-2", "x", ""}) {
    AppInstance::initWith(ignored, temp.path());
    EXPECT_EQ(AppInstance::slot(), 1) << ignored;
    AppInstance::resetForTests();
  }
}

TEST_F(AppInstanceTest, WithoutATemporaryFolderTheSlotIsOne) {
  AppInstance::initWith("", "");
  EXPECT_EQ(AppInstance::slot(), 1);
}

// Classic POSIX record locks vanish when the process closes any descriptor of the file, so a lock
// of that kind would fail here.
TEST_F(AppInstanceTest, ClosingAnotherDescriptorOfTheFileKeepsTheLock) {
  AppInstance::initWith("", temp.path());
  ASSERT_EQ(AppInstance::slot(), 1);
  {
    QFile sameFile(AppInstance::lockFilePath(temp.path(), 1));
    ASSERT_TRUE(sameFile.open(QIODevice::ReadOnly));
  }  // closing it must not release our lock
  EXPECT_LT(holdSlot(temp.path(), 1), 0);
}
