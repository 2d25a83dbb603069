#include "core/errors/picture_too_large_error.h"

#include "core/utils/file_utils.h"
#include "core/widgets/widget_theme.h"

namespace kivo {

namespace {

// `name` as it stands in the sentence.
QString pictureTooLargeText(const QString& name, bool arabic) {
  const QString megabytes = QString::number(kMaxPictureFileBytes / (1024 * 1024));
  return arabic ? QStringLiteral("الملف ") + name + QStringLiteral(" أكبر من ") + megabytes + QStringLiteral(" ميجابايت، أكبر من أن يكون صورة.")
                : name + QStringLiteral(" is larger than ") + megabytes + QStringLiteral(" MB, too large for a picture.");
}

}  // namespace

PictureTooLargeError::PictureTooLargeError(QString fileName)
    : std::runtime_error(pictureTooLargeText(fileName, false).toStdString()), m_fileName(std::move(fileName)) {}

// The name keeps its own direction inside the sentence of either language.
QString PictureTooLargeError::text(bool arabic) const { return pictureTooLargeText(dataRun(m_fileName), arabic); }

}  // namespace kivo
