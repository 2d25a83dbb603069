#include "core/app_update/app_update_file_name.h"

#include "core/app_update/app_update_decision.h"

#include <QUrl>

namespace kivo {

namespace {
bool isSafeChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '_' ||
         u == '-';
}
}  // namespace

QString sanitizeFileName(const QString& name) {
  const QString simplified = name.simplified();
  QString safe;
  safe.reserve(simplified.size());
  for (const QChar c : simplified) safe.append(isSafeChar(c) ? c : QLatin1Char('_'));
  return safe;
}

QString defaultInstallerFileName(const QString& latestVersion) {
  const QString version = sanitizeFileName(latestVersion);
  return QStringLiteral("Brevant-Kivo-Setup-") + (version.isEmpty() ? QStringLiteral("latest") : version) +
         QStringLiteral(".exe");
}

QString fileNameFromUrl(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.isEmpty()) return {};
  const QString path = url.path(QUrl::FullyDecoded);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return path.mid(slash + 1).trimmed();
}

QString installerFileNameFor(const AppUpdateDecision& decision) {
  QString name = decision.downloadName.trimmed();
  if (name.isEmpty()) name = fileNameFromUrl(decision.preferredDownloadUrl());
  name = sanitizeFileName(name);
  const bool reserved = name.compare(QLatin1String(kUpdaterScriptFileName), Qt::CaseInsensitive) == 0 ||
                        name.compare(QLatin1String(kUpdateLogFileName), Qt::CaseInsensitive) == 0;
  if (reserved || !hasInstallerExtension(name)) return defaultInstallerFileName(decision.latestVersion.trimmed());
  return name;
}

}  // namespace kivo
