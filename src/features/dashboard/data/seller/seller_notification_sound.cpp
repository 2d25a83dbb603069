/*
 * Keeps one custom alert sound for the seller as a copied file plus two preference entries, its
 * path and its shown name. Saving copies the file first and records the choice afterwards, reading
 * checks that the copy still exists, and clearing undoes both parts. Playback is handed to the
 * shared alarm object.
 */
#include "features/dashboard/data/seller/seller_notification_sound.h"

#include "core/audio/seller_order_alert_sound.h"
#include "core/platform/app_paths.h"
#include "core/settings/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace kivo {

namespace {

// The stored copy has this fixed name and varies just in its extension, which lets earlier copies
// be found by prefix.
constexpr auto kSellerSoundBaseName = "auto_print_alert";

// A null pointer selects the shared preferences, which is what the default arguments in the header
// lead to.
Preferences& soundPreferences(Preferences* preferences) { return preferences ? *preferences : Preferences::instance(); }

QString slashed(const QString& path) {
  QString text = path.trimmed();
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return text;
}

}  // namespace

QString sellerNotificationSoundFolder() {
  return QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("seller_sounds"));
}

QString sellerNotificationSoundDisplayName(const QString& path) {
  const QString text = slashed(path);
  if (text.isEmpty()) return {};
  return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QString sellerNotificationSoundFileExtension(const QString& path) {
  const QString text = slashed(path);
  const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash belongs to a folder: in "my.sounds/bell" the dot is at 2 and the
  // slash at 9, so there is no extension. Without a slash the index is -1 and the dot counts.
  if (dot < 0 || dot < text.lastIndexOf(QLatin1Char('/'))) return {};
  return text.mid(dot).toLower();
}

QString sellerNotificationSoundStorageFile(const QString& pickedPath) {
  const QString folder = sellerNotificationSoundFolder();
  if (!QDir().mkpath(folder)) throw std::runtime_error(("Cannot create the folder " + folder).toStdString());
  QString extension = sellerNotificationSoundFileExtension(pickedPath);
  if (extension.isEmpty()) extension = QStringLiteral(".wav");
  return QDir(folder).filePath(QString::fromLatin1(kSellerSoundBaseName) + extension);
}

// Nothing in the body suspends, so the file work is done on the calling thread before the caller
// gets the task back.
QCoro::Task<SellerNotificationSound> saveSellerNotificationSoundFile(QString pickedPath, Preferences* preferences) {
  const QString target = sellerNotificationSoundStorageFile(pickedPath);
  QFile picked(pickedPath.trimmed());
  if (!picked.open(QIODevice::ReadOnly)) {
    throw std::runtime_error(("Cannot read the file " + picked.fileName() + ": " + picked.errorString()).toStdString());
  }
  // The sound is held in memory before the clean-up below, because the picked file may itself lie
  // in the storage folder and be removed there.
  const QByteArray sound = picked.readAll();
  picked.close();

  QDir folder(sellerNotificationSoundFolder());
  const QString targetName = QFileInfo(target).fileName();
  for (const QString& name : folder.entryList({QString::fromLatin1(kSellerSoundBaseName) + QLatin1Char('*')}, QDir::Files)) {
    if (name != targetName) folder.remove(name);  // a copy that cannot be removed stays
  }

  QSaveFile copy(target);
  // The old target stays in place until commit succeeds; a short write is caught by comparing the
  // byte counts.
  if (!copy.open(QIODevice::WriteOnly) || copy.write(sound) != sound.size() || !copy.commit()) {
    throw std::runtime_error(("Cannot write the file " + target + ": " + copy.errorString()).toStdString());
  }
  Preferences& store = soundPreferences(preferences);
  const SellerNotificationSound chosen{sellerNotificationSoundDisplayName(pickedPath), target};
  // Recorded after the copy is in place, so the stored path is not set to a file that was never
  // written.
  if (!store.setString(SellerOrderAlertSound::kCustomSoundPathKey, chosen.path) || !store.setString(kSellerSoundFileNameKey, chosen.displayName)) {
    throw std::runtime_error("The sound choice could not be saved.");
  }
  co_return chosen;
}

QCoro::Task<std::optional<SellerNotificationSound>> readSellerNotificationSound(Preferences* preferences) {
  Preferences& store = soundPreferences(preferences);
  const QString path = store.getString(SellerOrderAlertSound::kCustomSoundPathKey).value_or(QString()).trimmed();
  if (path.isEmpty()) co_return std::nullopt;
  // A folder at that path counts as missing too. Both entries go together, so no name is left
  // behind without its sound.
  if (!QFileInfo(path).isFile()) {
    store.remove(SellerOrderAlertSound::kCustomSoundPathKey);
    store.remove(kSellerSoundFileNameKey);
    co_return std::nullopt;
  }
  QString name = store.getString(kSellerSoundFileNameKey).value_or(QString()).trimmed();
  // Without a stored name the copy's own file name is shown, such as "auto_print_alert.mp3".
  if (name.isEmpty()) name = sellerNotificationSoundDisplayName(path);
  co_return SellerNotificationSound{name, path};
}

QCoro::Task<void> clearSellerNotificationSound(Preferences* preferences) {
  Preferences& store = soundPreferences(preferences);
  // The path must be read before its entry is removed, or the file to delete would be unknown.
  const QString path = store.getString(SellerOrderAlertSound::kCustomSoundPathKey).value_or(QString()).trimmed();
  store.remove(SellerOrderAlertSound::kCustomSoundPathKey);
  store.remove(kSellerSoundFileNameKey);
  if (!path.isEmpty() && QFileInfo(path).isFile()) QFile::remove(path);
  co_return;
}

QCoro::Task<bool> playSellerCustomNotificationSound() {
  const bool started = co_await SellerOrderAlertSound::instance().playCustomSoundOnce();
  co_return started;
}

}  // namespace kivo
