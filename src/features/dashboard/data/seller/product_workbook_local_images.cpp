/*
 * Resolves one picture reference from a product import to a file on the seller's disk and returns
 * its bytes, or nothing. Text tests on prefixes and file ending come first, then the path is made
 * concrete, and last the file is read and decoded. A refused reference gives an empty result, not
 * an error.
 */
#include "features/dashboard/data/seller/product_workbook_import.h"

#include "core/errors/picture_too_large_error.h"
#include "core/utils/file_utils.h"
#include "features/dashboard/data/common/folder_file_reference.h"
#include "features/dashboard/data/seller/product_image_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kivo::product_import {

namespace {

bool localImportIsWebOrStorage(const QString& reference) {
  return reference.startsWith(QLatin1String("http://")) || reference.startsWith(QLatin1String("https://")) ||
         reference.startsWith(QLatin1String("/storage/")) || reference.startsWith(QLatin1String("storage/"));
}

// The whole path is lower-cased first, so "Cake.JPG" passes; "cake.jpg.txt" does not, because the
// test looks at the end.
bool localImportHasPictureEnding(const QString& path) {
  const QString lower = path.toLower();
  for (const char* ending : {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp", ".heic", ".heif"}) {
    if (lower.endsWith(QLatin1String(ending))) return true;
  }
  return false;
}

}  // namespace

std::optional<PickedProductImage> resolveLocalImportImage(const QString& reference, const std::optional<QString>& folder,
                                                          const ProductImageCodec& codec) {
  QString path = reference.trimmed();
  if (path.isEmpty() || localImportIsWebOrStorage(path)) return std::nullopt;
  // Turning the slashes has to come before the second storage test: "\storage\a.jpg" slips past
  // the first one and is caught only as "/storage/a.jpg".
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Storage paths are the service's, never the seller's disk; refused before the absolute test.
  if (path.startsWith(QLatin1String("/storage/")) || path.startsWith(QLatin1String("storage/"))) return std::nullopt;
  if (!localImportHasPictureEnding(path)) return std::nullopt;
  QString candidate;
  if (QDir::isAbsolutePath(path)) {
    candidate = path;
  } else {
    // A relative path needs the picked folder; without one, or when the lookup finds nothing, the
    // reference is refused. An absolute path ignores the folder.
    const std::optional<QString> inside = folder ? fileInsideFolder(path, *folder) : std::nullopt;
    if (!inside) return std::nullopt;
    candidate = *inside;
  }
  const QFileInfo info(candidate);
  std::optional<QByteArray> read;
  try {
    read = readPictureFileBytes(info.absoluteFilePath());
  } catch (const PictureTooLargeError&) {
    return std::nullopt;  // no product photo: the reference stays text
  }
  // Decoding is just a test here and its image is dropped. A text file renamed to ".jpg" passes
  // the ending test and stops at this line.
  if (!read || read->isEmpty() || !codec.decode(*read)) return std::nullopt;
  const QByteArray& bytes = *read;
  // The bytes that were checked are the bytes that go up.
  return PickedProductImage{QString(), info.fileName(), bytes};
}

}  // namespace kivo::product_import
