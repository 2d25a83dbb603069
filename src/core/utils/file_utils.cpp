#include "core/utils/file_utils.h"

#include <QFile>
#include <QFileInfo>

namespace kivo {

std::optional<QByteArray> readFileBytes(const QString& path) {
  if (path.trimmed().isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace kivo
