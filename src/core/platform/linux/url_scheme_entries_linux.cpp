/*
 * Registers the application as the handler of a URL scheme for the current user, in two steps. It
 * first writes a desktop entry that launches the executable with the URL, then edits mimeapps.list
 * so that the scheme's MIME type points to that entry. Both files go through the same atomic
 * write, which throws on failure, so a failed first step leaves mimeapps.list untouched.
 */
#include "core/platform/url_scheme_entries.h"
#include "core/platform/url_scheme_registration.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace kivo {

namespace {

QString desktopFileName(const QString& scheme) { return QStringLiteral("brevant-kivo-%1-handler.desktop").arg(scheme); }

// Desktop entry values quote arguments with double quotes and escape \, ", ` and $.
QString quotedExec(const QString& path) {
  QString escaped = path;
  // The backslash must come first: a"b becomes a\"b, whereas a later backslash pass would double
  // the one just added for the quote.
  for (const char* c : {"\\", "\"", "`", "$"}) escaped.replace(QLatin1String(c), QStringLiteral("\\") + QLatin1String(c));
  return QStringLiteral("\"%1\"").arg(escaped);
}

void writeAtomically(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // Until commit() succeeds the old file stays in place, so a failed or short write loses nothing.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    throw std::runtime_error(("could not write " + path).toStdString());
  }
}

// Sets one key of the [Default Applications] group, keeping every other line as it was.
QByteArray withDefaultHandler(const QByteArray& existing, const QString& mimeType, const QString& desktopFile) {
  QStringList lines = QString::fromUtf8(existing).split(QLatin1Char('\n'));
  // A final newline yields an empty last element; it is dropped here because the return adds one
  // newline back. Empty input thus becomes an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const QString entry = mimeType + QLatin1Char('=') + desktopFile;
  int group = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].trimmed() == QLatin1String("[Default Applications]")) {
      group = i;
      break;
    }
  }
  if (group < 0) {
    lines << QStringLiteral("[Default Applications]") << entry;
  } else {
    int i = group + 1;
    bool replaced = false;
    // The scan ends at the next group header or the end of the list, and i is then the insertion
    // point. With the group at 0, one other key at 1 and a new header at 2, the entry goes in at
    // 2.
    for (; i < lines.size() && !lines[i].trimmed().startsWith(QLatin1Char('[')); ++i) {
      if (lines[i].trimmed().startsWith(mimeType + QLatin1Char('='))) {
        lines[i] = entry;
        replaced = true;
      }
    }
    if (!replaced) lines.insert(i, entry);
  }
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace

void writeUrlSchemeEntries(const std::string& schemeUtf8, const std::string& descriptionUtf8, const std::string&,
                           const std::string& executableUtf8) {
  const QString scheme = QString::fromStdString(schemeUtf8);
  const QString executablePath = QString::fromStdString(executableUtf8);
  const QString applications =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("applications"));
  const QString name = desktopFileName(scheme);
  const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme;
  // The three-argument arg() fills all markers in one pass, so a "%2" inside the description stays
  // literal. %u is no marker and reaches the file for the launcher to replace with the URL.
  const QByteArray entry = QStringLiteral("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Brevant Kivo\n"
                                          "Comment=%1\n"
                                          "Exec=%2 %u\n"
                                          "NoDisplay=true\n"
                                          "Terminal=false\n"
                                          "MimeType=%3;\n")
                               .arg(QString::fromStdString(descriptionUtf8), quotedExec(executablePath), mimeType)
                               .toUtf8();
  writeAtomically(QDir(applications).filePath(name), entry);

  const QString mimeApps =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("mimeapps.list"));
  QFile current(mimeApps);
  QByteArray existing;
  // A missing file leaves this empty, and the result is then just the group and its one entry.
  if (current.open(QIODevice::ReadOnly)) existing = current.readAll();
  writeAtomically(mimeApps, withDefaultHandler(existing, mimeType, name));
}

}  // namespace kivo
