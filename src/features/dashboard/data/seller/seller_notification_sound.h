#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class Preferences;

inline const QString kSellerSoundFileNameKey = QStringLiteral("kivo.seller.auto_print.sound_file_name");

// The seller's own new-order sound as it is kept: the name shown and the stored copy's path.
struct SellerNotificationSound {
  QString displayName;
  QString path;
  bool operator==(const SellerNotificationSound&) const = default;
};

// "seller_sounds" in the application-support folder.
QString sellerNotificationSoundFolder();
// The last component of a path ("/" or "\" separated, trimmed); "" for a blank one.
QString sellerNotificationSoundDisplayName(const QString& path);
// The extension with its dot, lower-cased (".mp3"); "" when the last component has none.
QString sellerNotificationSoundFileExtension(const QString& path);
// "auto_print_alert" and the picked file's extension (".wav" without one) in the storage folder,
// which is created when missing. Throws when it cannot be created.
QString sellerNotificationSoundStorageFile(const QString& pickedPath);

// Copies the picked file over the stored copy (written atomically, so picking the stored copy
// itself keeps it), removes the copies of earlier choices with other extensions and remembers
// the choice. Throws when the folder, the copy or the preferences cannot be written.
QCoro::Task<SellerNotificationSound> saveSellerNotificationSoundFile(QString pickedPath, Preferences* preferences = nullptr);
// The remembered choice; none when there is none, and none (forgetting it) when its file is gone.
QCoro::Task<std::optional<SellerNotificationSound>> readSellerNotificationSound(Preferences* preferences = nullptr);
// Forgets the choice and deletes its copy (a copy that cannot be deleted is left).
QCoro::Task<void> clearSellerNotificationSound(Preferences* preferences = nullptr);
// Plays the stored sound once through the new-order alarm; false when none is stored or it
// did not start.
QCoro::Task<bool> playSellerCustomNotificationSound();

}  // namespace kivo
