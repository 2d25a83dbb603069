#include "core/notifications/application_link_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kivo {

QString applicationLinkForRoute(const QString& route) {
  QString path = route.trimmed();
  if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  return QStringLiteral("kivo://") + path;
}

bool openApplicationLink(const QString& link, const QString& programPath) {
  const QFileInfo program(programPath);
  if (program.isFile() && program.isExecutable() &&
      QProcess::startDetached(program.absoluteFilePath(), {link}, program.absolutePath())) {
    return true;
  }
  return QDesktopServices::openUrl(QUrl(link));
}

}  // namespace kivo
