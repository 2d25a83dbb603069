/*
 * Resolves a relative reference to an existing path under a folder by making both sides canonical
 * and comparing them as text.
 */
#include "features/dashboard/data/common/folder_file_reference.h"

#include <QDir>
#include <QFileInfo>

namespace kivo {

std::optional<QString> fileInsideFolder(const QString& reference, const QString& folder) {
  QString path = reference.trimmed();
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.isEmpty() || QDir::isAbsolutePath(path) || folder.trimmed().isEmpty()) return std::nullopt;
  const QString root = QFileInfo(folder.trimmed()).canonicalFilePath();
  if (root.isEmpty()) return std::nullopt;
  const QString joined = QFileInfo(QDir(root).filePath(path)).canonicalFilePath();
  // Canonical paths resolve ".." and symbolic links: what lies outside the folder is refused.
  const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  // The slash at the end of the prefix keeps siblings out: with root /a/b, the path /a/bc/x does
  // not start with /a/b/.
  if (joined.isEmpty() || !joined.startsWith(inside)) return std::nullopt;
  return joined;
}

}  // namespace kivo
