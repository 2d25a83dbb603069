#include "core/platform/image_picker.h"

#include "core/errors/picture_too_large_error.h"
#include "core/platform/app_paths.h"
#include "core/platform/file_dialogs.h"
#include "core/utils/file_utils.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

namespace {

// The gallery of the desktop: the file dialog over the picture files, opening where the user
// keeps pictures.
class FileDialogImagePicker final : public ImagePicker {
public:
  QCoro::Task<std::optional<PickedImage>> pickImage(QWidget* context, ImagePickOptions options) override {
    FileOpenOptions pictures;
    pictures.extensions = {QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("webp"),
                           QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("heic")};
    const bool arabic = prefersArabic(context);
    pictures.filterLabel = arabic ? QStringLiteral("الصور") : QStringLiteral("Images");
    QPointer<QWidget> page(context);
    const std::optional<QStringList> files = co_await FileDialogs::current().openFiles(context, pictures);
    if (!files) co_return std::nullopt;
    const QFileInfo chosen(files->front());
    // A file far larger than any picture is refused as it is picked, before anything reads it.
    if (chosen.size() > kMaxPictureFileBytes) {
      if (page) showKivoSnackBar(page, PictureTooLargeError(chosen.fileName()).text(arabic));
      co_return std::nullopt;
    }
    // So is one whose header claims more pixels than any photo has, before anything decodes it.
    if (pictureClaimsTooManyPixels(chosen.filePath())) {
      if (page) showKivoSnackBar(page, PictureTooLargeError(chosen.fileName(), PictureBound::pixels).text(arabic));
      co_return std::nullopt;
    }
    co_return prepareImage(files->front(), options);
  }
};

ImagePicker* g_imagePicker = nullptr;

}  // namespace

QCoro::Task<std::optional<PickedImage>> ImagePicker::capturePhoto(QWidget* context) {
  // The file as it is; captureImageOrNone prepares it as it prepares a camera's photo.
  const ImagePickOptions asItIs;
  co_return co_await pickImage(context, asItIs);
}

QCoro::Task<std::optional<PickedImage>> captureImageOrNone(QWidget* context, ImagePickOptions options) {
  std::optional<PickedImage> photo;
  try {
    photo = co_await ImagePicker::current().capturePhoto(context);
  } catch (...) {
    co_return std::nullopt;
  }
  if (!photo) co_return std::nullopt;
  co_return prepareImage(photo->path, options);
}

ImagePicker& ImagePicker::current() {
  static FileDialogImagePicker dialog;
  return g_imagePicker ? *g_imagePicker : dialog;
}

void ImagePicker::setCurrent(ImagePicker* picker) { g_imagePicker = picker; }

PickedImage prepareImage(const QString& path, const ImagePickOptions& options) {
  const QFileInfo info(path);
  PickedImage unchanged{path, info.fileName()};
  if (!options.maxSize) return unchanged;
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return unchanged;
  const QSize limit = options.maxSize->expandedTo(QSize(1, 1));
  if (image.width() <= limit.width() && image.height() <= limit.height()) return unchanged;
  const QImage scaled = image.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A folder of its own per pick, so two pictures of the same name never overwrite each other.
  QTemporaryDir folder(QDir(AppPaths::temporaryDir()).filePath(QStringLiteral("kivo-picked-XXXXXX")));
  if (!folder.isValid()) return unchanged;
  folder.setAutoRemove(false);
  const QString name = info.completeBaseName() + QStringLiteral(".jpg");
  const QString target = QDir(folder.path()).filePath(name);
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || !scaled.save(&file, "JPEG", std::clamp(options.quality, 1, 100)) ||
      !file.commit()) {
    folder.remove();
    return unchanged;
  }
  return PickedImage{target, name};
}

std::optional<QByteArray> readPickedPicture(QWidget* context, const QString& path) {
  try {
    return readPictureFileBytes(path);
  } catch (const PictureTooLargeError& refused) {
    if (context) showKivoSnackBar(context, refused.text(prefersArabic(context)));
    return std::nullopt;
  }
}

QCoro::Task<std::optional<PickedImage>> pickImageOrNone(QWidget* context, ImagePickOptions options) {
  std::optional<PickedImage> picked;
  try {
    picked = co_await ImagePicker::current().pickImage(context, options);
  } catch (...) {
    picked.reset();
  }
  co_return picked;
}

}  // namespace kivo
