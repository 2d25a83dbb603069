/*
 * Checks startup helpers and two caches: platform packages register in order even when one fails,
 * the image cache repair runs once per epoch, reading a file tells an absent file from an empty
 * one, and decoded images are dropped by count and by bytes. The repair tests share a fixture that
 * fills a disk cache, a memory cache and four folders under a temporary home. The epoch number in
 * the preferences decides whether a repair deletes anything.
 */
#include "app/platform_packages.h"
#include "core/images/decoded_image_cache.h"
#include "core/images/image_cache_repair.h"
#include "core/images/network_image_cache.h"
#include "core/settings/preferences.h"
#include "core/utils/file_utils.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kivo;

TEST(PlatformPackages, RegistersInOrderAndAFailureDoesNotStopTheNext) {
  QStringList order;
  // The broken entry records itself before it throws, so order proves that it was reached, while
  // the returned list holds only the names that failed.
  std::vector<PlatformPackage> packages = {
      {"first", [&] { order << "first"; }},
      {"broken", [&]() { order << "broken"; throw std::runtime_error("no backend"); }},
      {"last", [&] { order << "last"; }},
  };
  EXPECT_EQ(registerPlatformPackages(packages), QStringList{"broken"});
  EXPECT_EQ(order, (QStringList{"first", "broken", "last"}));

  // Names are compared in order, so adding, dropping or moving a default package means changing
  // this list too.
  QStringList names;
  for (const auto& p : defaultPlatformPackages()) names << p.name;
  EXPECT_EQ(names, (QStringList{"file picking", "file selection", "local notifications", "image picking",
                                "package information", "platform folders", "sharing", "key-value preferences",
                                "URL launching", "keeping the display awake"}));
}

namespace {

class ImageCacheRepairTest : public ::testing::Test {
protected:
  // prefs and disk are built from home's path, which works because home is declared before them;
  // members are initialized in declaration order.
  ImageCacheRepairTest()
      : prefs(QDir(home.path()).filePath("prefs.ini")), disk(QDir(home.path()).filePath("images")) {
    tmp = home.tempDir();
    disk.put("https://x.example/a.png", "png-bytes");
    decoded.put("a", QImage(4, 4, QImage::Format_ARGB32));
    // Two folders the repair has to delete and two it has to leave. Each holds a nested file, so a
    // removal that handles only empty folders would not pass.
    for (const char* name : {"libCachedImageData", "DefaultCache", "my_cache_stuff", "cache"}) {
      QDir(tmp).mkpath(QString(name) + "/inner");
      QFile f(QDir(tmp).filePath(QString(name) + "/inner/file"));
      f.open(QIODevice::WriteOnly);
    }
  }
  bool exists(const char* name) const { return QDir(QDir(tmp).filePath(name)).exists(); }

  test::TempHome home;
  Preferences prefs;
  NetworkImageCache disk;
  DecodedImageCache decoded;
  QString tmp;
};

}  // namespace

TEST_F(ImageCacheRepairTest, EmptiesTheCachesOnceAndWritesTheEpoch) {
  clearCorruptImageCacheOnceWith(prefs, disk, decoded, tmp);
  EXPECT_FALSE(disk.contains("https://x.example/a.png"));
  EXPECT_EQ(decoded.count(), 0);
  EXPECT_FALSE(exists("libCachedImageData"));
  EXPECT_FALSE(exists("DefaultCache"));
  // Other folders, even with "cache" in their names, stay.
  EXPECT_TRUE(exists("my_cache_stuff"));
  EXPECT_TRUE(exists("cache"));
  EXPECT_EQ(prefs.getInt("kivo.image_cache_epoch"), 3);

  // Once the epoch is current nothing is deleted any more.
  disk.put("https://x.example/b.png", "b");
  // The folder is put back so that its survival can only mean that the second run skipped the
  // deletion.
  QDir(tmp).mkpath("DefaultCache");
  clearCorruptImageCacheOnceWith(prefs, disk, decoded, tmp);
  EXPECT_TRUE(disk.contains("https://x.example/b.png"));
  EXPECT_TRUE(exists("DefaultCache"));
}

TEST_F(ImageCacheRepairTest, AnOlderEpochRepairsAndANewerOneDoesNot) {
  // 2 is below the current epoch 3, so the repair runs. The 7 further down is above it, so nothing
  // is deleted and the 7 is not lowered to 3.
  prefs.setInt("kivo.image_cache_epoch", 2);
  clearCorruptImageCacheOnceWith(prefs, disk, decoded, tmp);
  EXPECT_FALSE(exists("DefaultCache"));

  QDir(tmp).mkpath("DefaultCache");
  prefs.setInt("kivo.image_cache_epoch", 7);
  clearCorruptImageCacheOnceWith(prefs, disk, decoded, tmp);
  EXPECT_TRUE(exists("DefaultCache"));
  EXPECT_EQ(prefs.getInt("kivo.image_cache_epoch"), 7);
}

TEST_F(ImageCacheRepairTest, AFailureStillWritesTheEpoch) {
  // Nobody, not even root, can delete the entries of /proc: emptying this cache fails.
  NetworkImageCache unremovable(QStringLiteral("/proc/self/fdinfo"));
  clearCorruptImageCacheOnceWith(prefs, unremovable, decoded, tmp);
  // With the epoch written in spite of the failure, a later run does not try the repair again.
  EXPECT_EQ(prefs.getInt("kivo.image_cache_epoch"), 3);
  // The failure ended the guarded steps early.
  EXPECT_TRUE(exists("DefaultCache"));
}

TEST(ReadFileBytes, BlankOrMissingPathsGiveNone) {
  test::TempHome home;
  const QString empty = QDir(home.path()).filePath("empty.bin");
  QFile f(empty);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString full = QDir(home.path()).filePath("full.bin");
  QFile g(full);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  // The length is given because the first byte is zero, which would end a plain C string at once.
  g.write(QByteArray("\x00\x01\x02", 3));
  g.close();

  EXPECT_EQ(readFileBytes("  "), std::nullopt);
  EXPECT_EQ(readFileBytes(QDir(home.path()).filePath("missing.bin")), std::nullopt);
  EXPECT_EQ(readFileBytes(home.path()), std::nullopt);  // a folder is not a file
  // An empty file is a successful read of no bytes, unlike the cases above.
  EXPECT_EQ(readFileBytes(empty), QByteArray());
  EXPECT_EQ(readFileBytes(full), QByteArray("\x00\x01\x02", 3));
}

TEST(DecodedImageCache, KeepsWithinItsCountAndByteLimits) {
  DecodedImageCache cache;
  cache.setMaximumSize(2);
  cache.put("a", QImage(10, 10, QImage::Format_ARGB32));
  cache.put("b", QImage(10, 10, QImage::Format_ARGB32));
  cache.get("a");  // a is now the most recently used
  // With room for two, c pushes out b, since the get moved a ahead of it.
  cache.put("c", QImage(10, 10, QImage::Format_ARGB32));
  EXPECT_EQ(cache.count(), 2);
  EXPECT_FALSE(cache.get("a").isNull());
  EXPECT_TRUE(cache.get("b").isNull());
  // 10 x 10 pixels of 4 bytes make 400 bytes, exactly one image, so lowering the limit drops one
  // of the two at once, without waiting for the next put.
  cache.setMaximumSizeBytes(10 * 10 * 4);
  EXPECT_EQ(cache.count(), 1);
}
