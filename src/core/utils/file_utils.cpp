/*
 * Reads local files whole into memory and reports a missing or unopenable one as no value.
 * Pictures take a guarded path: the size on disk is checked first, then the pixels the header
 * claims, and only then are the bytes read, chunk by chunk under the same size bound.
 */
#include "core/utils/file_utils.h"

#include "core/errors/picture_too_large_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace kivo {

std::optional<QByteArray> readFileBytes(const QString& path) {
  if (path.trimmed().isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool pictureClaimsTooManyPixels(const QString& path) {
  // The header alone: size() reads no pixel.
  const QSize claimed = QImageReader(path).size();
  if (!claimed.isValid()) return false;
  // Widened before the multiplication: 100,000 x 100,000 is 10,000,000,000, which a 32-bit int
  // cannot hold.
  return static_cast<qint64>(claimed.width()) * claimed.height() > kMaxPicturePixels;
}

std::optional<QByteArray> readPictureFileBytes(const QString& path) {
  if (path.trimmed().isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return std::nullopt;
  if (info.size() > kMaxPictureFileBytes) throw PictureTooLargeError(info.fileName());
  if (pictureClaimsTooManyPixels(path)) throw PictureTooLargeError(info.fileName(), PictureBound::pixels);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes;
  bytes.reserve(qsizetype(info.size()));
  for (;;) {
    const QByteArray chunk = file.read(1024 * 1024);
    if (chunk.isEmpty()) break;
    bytes += chunk;
    // A file that grew since it was looked at is read no further than the bound.
    if (bytes.size() > kMaxPictureFileBytes) throw PictureTooLargeError(info.fileName());
  }
  // An empty chunk ends the loop both at the end of the file and on a failed read, so only the
  // error state keeps a partly read picture from being returned.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

}  // namespace kivo
