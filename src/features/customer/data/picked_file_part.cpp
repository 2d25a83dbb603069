/*
 * Turns a picked file into one part of a multipart form. The name is settled first because the
 * content type is derived from it, and the part is appended only once the contents are there, so a
 * failed read adds nothing to the form.
 */
#include "features/customer/data/picked_file_part.h"

#include "core/utils/file_utils.h"

#include <QMimeDatabase>

namespace kivo {

void addPickedFile(MultipartForm& form, const QString& partName, const PickedFile& file, const QString& fallbackName,
                   const QByteArray& unknownContentType) {
  QString fileName = file.name.trimmed();
  if (fileName.isEmpty()) fileName = fallbackName;
  // MatchExtension judges by the name alone, without opening the file: "scan.png" gives image/png.
  // For an unknown extension Qt returns its default type, which isDefault() catches.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  const QByteArray contentType = type.isValid() && !type.isDefault() ? type.name().toUtf8() : unknownContentType;
  const QString path = file.path.trimmed();
  // Every file picked here is a picture; one larger than any throws PictureTooLargeError unread.
  std::optional<QByteArray> data = path.isEmpty() ? file.bytes : readPictureFileBytes(path);
  if (!data) {
    throw PickedFileError("Cannot read the file \"" + (path.isEmpty() ? fileName : path).toStdString() + "\"");
  }
  form.addFile(partName, fileName, *data, contentType);
}

}  // namespace kivo
