/*
 * Checks how a picked sound file becomes the seller's stored alert sound. Saving copies the file
 * into the sound folder under a fixed name and records its path and original name in the
 * preferences; reading, clearing and playing then work from that record. The folder and the
 * preferences must agree, so the tests change one and look at the other. Files are created under a
 * temporary home.
 */
#include "features/dashboard/data/seller/seller_notification_sound.h"

#include "core/audio/seller_order_alert_sound.h"
#include "core/settings/preferences.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

class SellerNotificationSoundTest : public ::testing::Test {
protected:
  QString picked(const QString& relative, const QByteArray& bytes) {
    const QString path = QDir(m_home.path()).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QStringList stored() const { return QDir(sellerNotificationSoundFolder()).entryList(QDir::Files); }
  Preferences& prefs() { return Preferences::instance(); }

  test::TempHome m_home;
};

TEST_F(SellerNotificationSoundTest, NamesAndExtensionsOfPickedPaths) {
  // Both separators are understood and outer spaces are trimmed. The dot in "my.sounds" belongs to
  // a folder and must not give "bell" an extension. The display name keeps its case, while the
  // extension is lowercased.
  const std::vector<std::tuple<QString, QString, QString>> cases{
      {"C:\\Users\\Mona\\Bell.MP3", "Bell.MP3", ".mp3"},
      {" /home/mona/alerts/ding.wav ", "ding.wav", ".wav"},
      {"/home/mona/my.sounds/bell", "bell", ""},
      {"bell", "bell", ""},
      {"   ", "", ""},
  };
  for (const auto& [path, name, extension] : cases) {
    EXPECT_EQ(sellerNotificationSoundDisplayName(path), name) << path.toStdString();
    EXPECT_EQ(sellerNotificationSoundFileExtension(path), extension) << path.toStdString();
  }
}

TEST_F(SellerNotificationSoundTest, SavingKeepsOneCopyUnderTheFixedName) {
  const SellerNotificationSound mp3 = runTask(saveSellerNotificationSoundFile(picked("music/Bell.MP3", "mp3-bytes")));
  EXPECT_EQ(mp3.displayName, QStringLiteral("Bell.MP3"));
  EXPECT_EQ(mp3.path, QDir(sellerNotificationSoundFolder()).filePath("auto_print_alert.mp3"));
  EXPECT_EQ(stored(), QStringList{"auto_print_alert.mp3"});
  EXPECT_EQ(prefs().getString(SellerOrderAlertSound::kCustomSoundPathKey), std::optional<QString>(mp3.path));
  EXPECT_EQ(prefs().getString(kSellerSoundFileNameKey), std::optional<QString>("Bell.MP3"));

  // Picking the stored copy itself keeps its sound.
  const SellerNotificationSound again = runTask(saveSellerNotificationSoundFile(mp3.path));
  QFile copy(again.path);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("mp3-bytes"));

  // A file without an extension is stored as .wav. The earlier .mp3 copy has to go as well, since
  // a new extension means a new file name and would otherwise leave two copies.
  runTask(saveSellerNotificationSoundFile(picked("my.sounds/chime", "plain")));
  EXPECT_EQ(stored(), QStringList{"auto_print_alert.wav"});
  // This time the target name already exists. QFile::copy does not overwrite, so the old file must
  // be out of the way first.
  runTask(saveSellerNotificationSoundFile(picked("ding.WAV", "wav-bytes")));
  EXPECT_EQ(stored(), QStringList{"auto_print_alert.wav"});
  const std::optional<SellerNotificationSound> read = runTask(readSellerNotificationSound());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->displayName, QStringLiteral("ding.WAV"));

  EXPECT_THROW(runTask(saveSellerNotificationSoundFile(QDir(m_home.path()).filePath("missing.mp3"))), std::runtime_error);
}

TEST_F(SellerNotificationSoundTest, AGoneCopyIsForgottenAndClearingRemovesIt) {
  const SellerNotificationSound saved = runTask(saveSellerNotificationSoundFile(picked("Bell.mp3", "x")));
  // With a blank stored name, reading falls back to the file name of the copy.
  prefs().setString(kSellerSoundFileNameKey, " ");
  ASSERT_EQ(runTask(readSellerNotificationSound()), (SellerNotificationSound{"auto_print_alert.mp3", saved.path}));

  // The copy vanishes while the preferences still point to it. Reading then returns nothing and
  // also removes both keys, so the stale path does not linger.
  ASSERT_TRUE(QFile::remove(saved.path));
  EXPECT_FALSE(runTask(readSellerNotificationSound()));
  EXPECT_FALSE(prefs().contains(SellerOrderAlertSound::kCustomSoundPathKey));
  EXPECT_FALSE(prefs().contains(kSellerSoundFileNameKey));

  runTask(saveSellerNotificationSoundFile(picked("Bell.mp3", "x")));
  runTask(clearSellerNotificationSound());
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(prefs().contains(SellerOrderAlertSound::kCustomSoundPathKey));
  runTask(clearSellerNotificationSound());  // nothing stored: nothing fails
  EXPECT_FALSE(runTask(playSellerCustomNotificationSound()));
}

}  // namespace
}  // namespace kivo
