/*
 * Builds the texts a link handler needs and passes them to the platform's writer, after
 * normalising the scheme.
 */
#include "core/platform/url_scheme_registration.h"

#include "core/platform/url_scheme_entries.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>

namespace kivo {

QString urlSchemeDescription(const QString& scheme) {
  if (scheme.isEmpty()) return QStringLiteral("URL:");
  return QStringLiteral("URL:") + scheme.left(1).toUpper() + scheme.mid(1);
}

QString urlSchemeOpenCommand(const QString& executablePath) {
  // Both places are filled in one pass, so the inserted "%1" stays literal for the system to
  // replace with the link: "C:\K\kivo.exe" "%1".
  return QStringLiteral("\"%1\" \"%2\"").arg(executablePath, QStringLiteral("%1"));
}

void registerUrlScheme(const QString& scheme, const QString& executablePath) {
  // " Kivo " becomes "kivo"; a scheme of blanks alone is rejected before anything is written.
  const QString normalized = scheme.trimmed().toLower();
  if (normalized.isEmpty()) throw std::invalid_argument("Scheme must not be empty.");
  writeUrlSchemeEntries(normalized.toStdString(), urlSchemeDescription(normalized).toStdString(),
                        urlSchemeOpenCommand(executablePath).toStdString(), executablePath.toStdString());
}

QCoro::Task<void> ensureUrlSchemeRegistered(QString scheme) {
  // The canonical path has symbolic links resolved, so the entry names the real executable.
  const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  registerUrlScheme(scheme, executable);
  co_return;
}

}  // namespace kivo
