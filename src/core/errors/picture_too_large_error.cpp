#include "core/errors/picture_too_large_error.h"

#include "core/utils/file_utils.h"
#include "core/widgets/widget_theme.h"

namespace kivo {

namespace {

// `name` as it stands in the sentence; the bound in megabytes of the file or megapixels claimed.
QString pictureTooLargeText(const QString& name, PictureBound bound, bool arabic) {
  const bool pixels = bound == PictureBound::pixels;
  const QString limit = pixels ? QString::number(kMaxPicturePixels / 1'000'000)
                               : QString::number(kMaxPictureFileBytes / (1024 * 1024));
  if (arabic) {
    return QStringLiteral("الملف ") + name + QStringLiteral(" أكبر من ") + limit +
           (pixels ? QStringLiteral(" ميجابكسل") : QStringLiteral(" ميجابايت")) + QStringLiteral("، أكبر من أن يكون صورة.");
  }
  return name + QStringLiteral(" is larger than ") + limit + (pixels ? QStringLiteral(" megapixels") : QStringLiteral(" MB")) +
         QStringLiteral(", too large for a picture.");
}

}  // namespace

PictureTooLargeError::PictureTooLargeError(QString fileName, PictureBound bound)
    : std::runtime_error(pictureTooLargeText(fileName, bound, false).toStdString()),
      m_fileName(std::move(fileName)),
      m_bound(bound) {}

// The name keeps its own direction inside the sentence of either language.
QString PictureTooLargeError::text(bool arabic) const {
  return pictureTooLargeText(dataRun(m_fileName), m_bound, arabic);
}

}  // namespace kivo
