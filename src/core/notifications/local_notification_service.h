#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kivo {

// The identity under which the application's desktop notifications appear.
struct LocalNotificationSettings {
  QString appName{};
  QString appUserModelId{};
  QString toastActivatorId{};  // a GUID, lower-case 8-4-4-4-12
  QString iconPath{};

  bool operator==(const LocalNotificationSettings&) const = default;
};

// How a toast presents itself beyond its texts: the sound, the picture and how insistent it is.
// Windows shows it as a balloon of the program's notification-area icon, with the system's
// notification sound and the program's icon; freedesktop notifications get the files on disk as
// hints.
struct LocalToastDetails {
  QString soundAsset{};     // "assets/sounds/…"
  QString systemSound{};    // used where the sound asset cannot play
  QString soundFile{};      // the sound asset copied to disk; empty: none
  QString imageAsset{};     // "assets/images/…"
  QString imageFile{};      // the image on disk; empty: none
  QString imageAltText{};
  bool silent = false;      // no sound of the notification's own
  bool longDuration = false;
  bool urgent = false;

  bool operator==(const LocalToastDetails&) const = default;
};

// Desktop notifications of the platform: show, withdraw, and hand back the payload of the one
// the user clicks. One implementation per platform; tests install their own.
class LocalNotificationService {
public:
  using TapHandler = std::function<void(const QString& payload)>;

  virtual ~LocalNotificationService() = default;

  // Connects to the platform's notification service; false when there is none (nothing fails
  // later: show and cancel then do nothing). Each call installs `onTap` in place of the last one.
  virtual QCoro::Task<bool> initialize(LocalNotificationSettings settings, TapHandler onTap) = 0;
  // The payload of the notification that launched the application; none when it was not
  // launched by one.
  virtual QCoro::Task<std::optional<QString>> launchPayload() = 0;
  // Shows a notification; a second one with the same id replaces the first.
  virtual QCoro::Task<void> show(int id, QString title, QString body, QString payload,
                                 LocalToastDetails details = LocalToastDetails()) = 0;
  // Withdraws the notification shown under `id`, if it is still there.
  virtual QCoro::Task<void> cancel(int id) = 0;

  // The platform's service (or the one installed for tests).
  static LocalNotificationService& instance();
  // Installs `service` as instance(); nullptr restores the platform's. Not owned.
  static void setInstanceForTests(LocalNotificationService* service);
};

}  // namespace kivo
