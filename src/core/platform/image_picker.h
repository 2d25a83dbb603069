#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace kivo {

// How a picked image is handed over: the JPEG quality (1 to 100) used when it has to be
// re-encoded, and the largest size it may have (none: any size).
struct ImagePickOptions {
  int quality = 100;
  std::optional<QSize> maxSize;
};

// A picked image: the file to send and the name to send it under.
struct PickedImage {
  QString path;
  QString name;
  bool operator==(const PickedImage&) const = default;
};

// The gallery: the customer picks one image file. Screens pick through current(); tests put their
// own in place. The desktop's gallery refuses a file larger than any picture (kMaxPictureFileBytes),
// or one whose header claims more pixels than any photo (kMaxPicturePixels), as it is picked: it
// says so in a snack bar over the context and answers none.
class ImagePicker {
public:
  virtual ~ImagePicker() = default;
  // None when the customer cancels.
  virtual QCoro::Task<std::optional<PickedImage>> pickImage(QWidget* context, ImagePickOptions options) = 0;
  // One photo from the camera, as the camera wrote it; none when the user cancels. Without a
  // camera (the desktop has no camera source) the photo is picked from a file, as pickImage does.
  virtual QCoro::Task<std::optional<PickedImage>> capturePhoto(QWidget* context);

  static ImagePicker& current();
  // Puts `picker` in place of the file dialog (nullptr: the dialog again). The caller keeps it alive.
  static void setCurrent(ImagePicker* picker);
};

// Picks through current(); a picker that fails counts as no pick (screens show nothing for it).
QCoro::Task<std::optional<PickedImage>> pickImageOrNone(QWidget* context, ImagePickOptions options);

// A photo from the camera (or, without one, from a file) through current(), prepared by
// prepareImage with `options`; a failure counts as no photo.
QCoro::Task<std::optional<PickedImage>> captureImageOrNone(QWidget* context, ImagePickOptions options);

// The bytes of a picked picture for a screen: none when it cannot be read, and none when it holds
// more than any picture (kMaxPictureFileBytes) or claims more pixels than any photo
// (kMaxPicturePixels), with the refusal in a snack bar over `context`; such a file is never read
// whole.
std::optional<QByteArray> readPickedPicture(QWidget* context, const QString& path);

// The chosen file as it is handed over: unchanged unless it is above the largest size; then it is
// scaled down to fit, keeping its proportions, and written as a JPEG at the given quality into a
// temporary file named after the original with ".jpg". A file that is no readable image, or
// cannot be written smaller, is handed over unchanged.
PickedImage prepareImage(const QString& path, const ImagePickOptions& options);

}  // namespace kivo
