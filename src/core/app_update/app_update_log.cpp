#include "core/app_update/app_update_log.h"

#include "core/app_update/app_update_file_name.h"
#include "core/platform/app_paths.h"

#include <QDir>
#include <QFile>

namespace kivo::AppUpdateLog {

QString updateFolderPath() {
  return QDir::toNativeSeparators(QDir(AppPaths::temporaryDir()).filePath(QStringLiteral("kivo-updates")));
}

QString logPath() {
  return QDir::toNativeSeparators(QDir(updateFolderPath()).filePath(QLatin1String(kUpdateLogFileName)));
}

QByteArray formatLine(const QDateTime& time, const QString& message) {
  const QString stamp = time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  return (QLatin1Char('[') + stamp + QLatin1String("] ") + message).toUtf8() + "\r\n";
}

void append(const QString& message, const QDateTime& time) {
  try {
    if (!QDir().mkpath(updateFolderPath())) return;
    QFile file(logPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(formatLine(time, message));
    file.flush();
  } catch (...) {
    // Logging never fails the update it describes.
  }
}

}  // namespace kivo::AppUpdateLog
