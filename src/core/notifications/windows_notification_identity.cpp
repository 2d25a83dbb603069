#include "core/notifications/windows_notification_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kivo {

namespace {
const QString kIconAsset = QStringLiteral("assets/images/brevantkivo_app_icon.png");
// The engine's asset folder inside the project folder "data" beside the executable.
const QString kInstalledAssetFolder = QStringLiteral("data/kivo_assets");
}  // namespace

LocalNotificationSettings WindowsNotificationIdentity::initializationSettings() {
  return LocalNotificationSettings{
      .appName = QString::fromLatin1(kAppName),
      .appUserModelId = QString::fromLatin1(kAppUserModelId),
      .toastActivatorId = QString::fromLatin1(kToastActivatorId),
      .iconPath = appIconPath(),
  };
}

QString WindowsNotificationIdentity::appIconPath() {
  return appIconPath(QCoreApplication::applicationFilePath(), QDir::currentPath());
}

QString WindowsNotificationIdentity::appIconPath(const QString& executableFile, const QString& workingFolder) {
  const QDir executableFolder = QFileInfo(executableFile).absoluteDir();
  const QString candidates[] = {
      QDir::toNativeSeparators(executableFolder.filePath(kInstalledAssetFolder + QLatin1Char('/') + kIconAsset)),
      QDir::toNativeSeparators(QDir(workingFolder).filePath(kIconAsset)),
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return QDir::toNativeSeparators(executableFile);
}

}  // namespace kivo
