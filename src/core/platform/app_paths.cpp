#include "core/platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kivo::AppPaths {

namespace {
constexpr auto kSupportFolderName = "brevant_kivo";
}

QString applicationSupportDir() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString dir = QDir(base).filePath(QString::fromLatin1(kSupportFolderName));
  QDir().mkpath(dir);
  return dir;
}

QString temporaryDir() {
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString executableDir() {
  if (!QCoreApplication::instance()) return {};
  const QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return {};
  return QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
}

}  // namespace kivo::AppPaths
