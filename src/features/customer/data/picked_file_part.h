#pragma once

#include "core/network/multipart_form.h"
#include "features/customer/domain/picked_file.h"

#include <QString>

namespace kivo {

// Appends a picked file as the file part `partName`: the file name is the picked name trimmed
// (`fallbackName` when blank) and the content type follows its extension
// (`unknownContentType` when unknown). A non-blank path is read from disk, otherwise the
// handed-over contents are sent. Throws PickedFileError when neither can be read.
void addPickedFile(MultipartForm& form, const QString& partName, const PickedFile& file, const QString& fallbackName,
                   const QByteArray& unknownContentType = "application/octet-stream");

}  // namespace kivo
