#pragma once

// How picked product pictures are named, typed and matched with the addresses the service
// returns. Internal to the catalogue tools; public for their tests.

#include "core/network/http_headers.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kivo {

// One picture as the file or image picker hands it over. When `path` is not blank the bytes are
// read from it; otherwise `bytes` are the picture.
struct PickedProductImage {
  QString path = {};
  QString name = {};  // the display name; may be empty
  QByteArray bytes = {};
  bool operator==(const PickedProductImage&) const = default;
};

namespace product_images {

// "<slug>-<microseconds since the epoch>.<extension>": the slug of the name's stem keeps only
// a-z and 0-9 ("product-image" when nothing is left); the extension is `forcedExtension`, else
// the name's own, and "jpg" unless it is one of jpg, jpeg, png, webp, gif, bmp, heic, heif.
QString safeUploadFilename(const QString& name, const std::optional<QString>& forcedExtension = std::nullopt);

// image/png, image/webp, image/gif, image/bmp, image/heic or image/heif by the extension;
// image/jpeg for anything else.
QByteArray mediaTypeForImageFilename(const QString& name);

// The wait a refused upload asks for: a Retry-After of integer text above 0, or of an ISO 8601
// moment not before `now`, plus one second; none for anything else.
std::optional<std::chrono::milliseconds> retryAfterDelay(const HttpHeaders& headers, const QDateTime& now);

// The addresses in an upload reply (a list, or "images"/"files" of the object or of its "data"
// object); entries without an address and blank addresses are dropped, the rest kept as sent.
QStringList extractImageUrls(const Json& body);

// The file name the picker's entry goes by: its display name, else the last piece of its path
// (split at "/" and "\"), else "image.jpg".
QString pickedImageName(const PickedProductImage& file);

// The picked picture's bytes; a file that cannot be read throws StateError, one larger than any
// picture PictureTooLargeError before it is read whole.
QByteArray pickedImageBytes(const PickedProductImage& file);

}  // namespace product_images

}  // namespace kivo
