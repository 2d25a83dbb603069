#pragma once

#include "core/notifications/local_notification_service.h"

#include <QString>

namespace kivo {

// The one identity every notification of the application is shown under.
class WindowsNotificationIdentity {
public:
  static constexpr const char* kAppName = "Brevant Kivo";
  static constexpr const char* kAppUserModelId = "com.kivo.app";
  static constexpr const char* kToastActivatorId = "6f1c2a9e-4b7d-4e3a-9c58-2d1e7b0a4f63";

  // The settings above with the icon path found anew at each call. Never fails.
  static LocalNotificationSettings initializationSettings();
  // The first that exists as a file: the installed icon asset next to the executable
  // (<exe folder>/data/<asset folder>/assets/images/brevantkivo_app_icon.png), the icon under
  // the working folder (assets/images/brevantkivo_app_icon.png), else the executable itself.
  static QString appIconPath();
  // The same search from a given executable and working folder.
  static QString appIconPath(const QString& executableFile, const QString& workingFolder);
};

}  // namespace kivo
