/*
 * Exercises the preferences store on a real file: plain and deferred writes, lists, damaged
 * content and failing storage. Reads return an optional that is empty for an absent key or a value
 * of another kind, and writes return whether they succeeded. To see what has reached the disk, the
 * tests open another store over the same path. A folder put in the file's place makes reading and
 * writing fail for real.
 */
#include "core/settings/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

QString pathIn(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("preferences.ini")); }

TEST(PreferencesTest, WriteAfterAFailureIsJudgedAfresh) {
  QTemporaryDir dir;
  Preferences store(pathIn(dir));
  ASSERT_TRUE(store.setString("kivo.a", "1"));
  ASSERT_TRUE(QFile::remove(pathIn(dir)));
  ASSERT_TRUE(QDir().mkpath(pathIn(dir)));
  EXPECT_FALSE(store.setString("kivo.b", "2"));
  // Removing a key is a write as well and fails the same way.
  EXPECT_FALSE(store.remove("kivo.a"));

  // Once the path is free again the next write succeeds in the same store object: an earlier
  // failure must not stick.
  ASSERT_TRUE(QDir(pathIn(dir)).removeRecursively());
  EXPECT_TRUE(store.setString("kivo.c", "3"));
  EXPECT_EQ(Preferences(pathIn(dir)).getString("kivo.c"), QStringLiteral("3"));
}

// A deferred value reads back at once; the file gets it, and what else was held, with the next
// write of any key, once it has waited its hold, or when the store ends, and only then.
TEST(PreferencesTest, ADeferredValueReadsBackAtOnceAndReachesTheFileWithTheNextWrite) {
  QTemporaryDir dir;
  // Each call opens a new store, so it shows the file alone and not what the store under test
  // still holds.
  const auto inFile = [&dir](const char* key) { return Preferences(pathIn(dir)).getString(key); };
  {
    // Lives in an inner block so that its destructor, which writes held values, runs before the
    // last two checks.
    Preferences store(pathIn(dir));
    ASSERT_TRUE(store.setString("kivo.seen", "t0"));
    // The last two arguments are the present time and the longest hold, both in milliseconds. Time
    // is passed in, so the test needs no waiting.
    ASSERT_TRUE(store.setStringDeferred("kivo.seen", "t1", 1000, 10000));
    ASSERT_TRUE(store.setStringDeferred("kivo.other", "o1", 5000, 10000));
    EXPECT_EQ(store.getString("kivo.seen"), QStringLiteral("t1"));
    EXPECT_TRUE(store.contains("kivo.other"));
    EXPECT_EQ(inFile("kivo.seen"), QStringLiteral("t0"));
    EXPECT_EQ(inFile("kivo.other"), std::nullopt);

    // A plain write takes what is held along.
    ASSERT_TRUE(store.setString("kivo.plain", "p"));
    EXPECT_FALSE(store.hasDeferred());
    EXPECT_EQ(inFile("kivo.seen"), QStringLiteral("t1"));
    EXPECT_EQ(inFile("kivo.other"), QStringLiteral("o1"));

    // Held from 20 s on, written once 10 s have gone by.
    ASSERT_TRUE(store.setStringDeferred("kivo.seen", "t2", 20000, 10000));
    // 29999 - 20000 = 9999 ms, one short of the hold, so the file keeps t1. At 30000 the full
    // 10000 ms are reached and t4 is written. The hold counts from the first deferral, t2; counted
    // from t3 it would have lasted just 1 ms.
    ASSERT_TRUE(store.setStringDeferred("kivo.seen", "t3", 29999, 10000));
    EXPECT_EQ(inFile("kivo.seen"), QStringLiteral("t1"));
    ASSERT_TRUE(store.setStringDeferred("kivo.seen", "t4", 30000, 10000));
    EXPECT_EQ(inFile("kivo.seen"), QStringLiteral("t4"));

    // Removing a held key leaves nothing of it to write later.
    ASSERT_TRUE(store.setStringDeferred("kivo.other", "o2", 31000, 10000));
    ASSERT_TRUE(store.remove("kivo.other"));
    EXPECT_EQ(store.getString("kivo.other"), std::nullopt);
    ASSERT_TRUE(store.setStringDeferred("kivo.seen", "t5", 32000, 10000));
  }
  // The store's end writes what it still held.
  EXPECT_EQ(inFile("kivo.seen"), QStringLiteral("t5"));
  EXPECT_EQ(inFile("kivo.other"), std::nullopt);
}

TEST(PreferencesTest, TextListsReadBackAsWrittenAfterAReopen) {
  QTemporaryDir dir;
  // The empty list must come back as an empty list and not as absent; commas, outer spaces and
  // empty items must survive the file format.
  const QList<QStringList> lists{{}, {"/seller/orders"}, {"a, b", " spaced ", "", "l"}};
  for (const QStringList& list : lists) {
    // The temporary store ends with this statement, so the next line reads the list from the file.
    ASSERT_TRUE(Preferences(pathIn(dir)).setStringList("kivo.list", list));
    EXPECT_EQ(Preferences(pathIn(dir)).getStringList("kivo.list"), list);
  }
  Preferences store(pathIn(dir));
  store.setString("kivo.text", "l");
  EXPECT_EQ(store.getStringList("kivo.text"), std::nullopt);  // a text is no list
  EXPECT_EQ(store.getString("kivo.list"), std::nullopt);
  EXPECT_EQ(store.getStringList("kivo.absent"), std::nullopt);
}

TEST(PreferencesTest, DamagedFileYieldsWhatItHoldsAndIsRewrittenOnTheNextWrite) {
  QTemporaryDir dir;
  {
    Preferences store(pathIn(dir));
    ASSERT_TRUE(store.setInt("kivo.theme", 2));
  }
  QFile file(pathIn(dir));
  ASSERT_TRUE(file.open(QIODevice::Append));
  // A section header without its bracket and a quote that never closes, appended after valid
  // content.
  file.write("\n[broken\nx=\"unterminated\n");
  file.close();

  Preferences store(pathIn(dir));
  // Damage is not a load failure: that is kept for a file that cannot be read at all, and writing
  // stays possible here.
  EXPECT_FALSE(store.loadFailed());
  EXPECT_EQ(store.getInt("kivo.theme"), 2);
  EXPECT_TRUE(store.setBool("kivo.has_launched", true));
  Preferences reopened(pathIn(dir));
  EXPECT_EQ(reopened.getBool("kivo.has_launched"), true);
  // The rewrite must carry over the value salvaged from the damaged file, not just the new one.
  EXPECT_EQ(reopened.getInt("kivo.theme"), 2);
}

TEST(PreferencesTest, UnreadableFileIsReportedAndWritesFail) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(pathIn(dir)));
  Preferences store(pathIn(dir));
  EXPECT_TRUE(store.loadFailed());
  EXPECT_FALSE(store.setInt("kivo.theme", 1));
}

TEST(PreferencesTest, TestHookFailsWritesWithoutTouchingTheFile) {
  QTemporaryDir dir;
  Preferences store(pathIn(dir));
  ASSERT_TRUE(store.setString("kivo.city", "Luxor"));
  store.setWritesFailForTests(true);
  EXPECT_FALSE(store.setString("kivo.city", "Qena"));
  EXPECT_FALSE(store.remove("kivo.city"));
  // Read through a second store, as this one's memory is not what the test is about.
  EXPECT_EQ(Preferences(pathIn(dir)).getString("kivo.city"), QStringLiteral("Luxor"));
}

}  // namespace
}  // namespace kivo
