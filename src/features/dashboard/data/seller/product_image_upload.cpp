/*
 * Prepares picked product pictures for upload and interprets what the server answers. On the way
 * out, a picked file gives its name and bytes, and the name is turned into a plain, time-stamped
 * upload name and a media type. On the way back, the answer's JSON is reduced to a list of
 * addresses, or its retry-after header to a waiting time. The functions share no changing state; a
 * picture that cannot be read is reported by an exception, while an absent address or delay is
 * simply left out.
 */
#include "features/dashboard/data/seller/product_image_upload.h"

#include "core/errors/state_error.h"
#include "core/utils/file_utils.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace kivo::product_images {

namespace {

QString extensionOf(const QString& name) {
  const qsizetype point = name.lastIndexOf(u'.');
  // A name without a point is taken whole, so plain "png" counts as the extension png.
  return (point < 0 ? name : name.mid(point + 1)).toLower();
}

// An entry's address: a text as it is, an object's first present of path, url, full_url,
// public_url, image, any other value in its text form; none for null.
std::optional<QString> urlFromEntry(const Json& entry) {
  if (entry.is_null()) return std::nullopt;
  if (entry.is_object()) {
    const Json& value = seller_json::firstPresent(entry, {"path", "url", "full_url", "public_url", "image"});
    if (value.is_null()) return std::nullopt;
    return json::toText(value);
  }
  return json::toText(entry);
}

// The first present of "images" and "files" of `object` (null when neither is).
const Json& imageEntries(const Json& object) { return seller_json::firstPresent(object, {"images", "files"}); }

}  // namespace

// For example, " My Photo (1).PNG " is trimmed, split into "My Photo (1)" and "png", and slugged
// to "my-photo-1-", which loses its last hyphen: the result is "my-photo-1-<microseconds>.png".
QString safeUploadFilename(const QString& name, const std::optional<QString>& forcedExtension) {
  QString base = name.trimmed();
  if (base.isEmpty()) base = QStringLiteral("image");
  const qsizetype point = base.lastIndexOf(u'.');
  // A point in first place does not split the name: ".png" keeps the stem ".png" and gets the
  // extension jpg. A point in last place, as in "photo.", splits off the stem but also gives jpg.
  const QString stem = point >= 1 ? base.left(point) : base;
  QString extension;
  if (forcedExtension) {
    // Used as given, without lower-casing, and still checked against the list below: "png" is
    // kept, "PNG" ends as jpg.
    extension = *forcedExtension;
  } else if (point > 0 && point < base.size() - 1) {
    extension = base.mid(point + 1).toLower();
  } else {
    extension = QStringLiteral("jpg");
  }
  static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
  QString slug = stem.toLower().replace(others, QStringLiteral("-"));
  while (slug.startsWith(u'-')) slug.remove(0, 1);
  while (slug.endsWith(u'-')) slug.chop(1);
  // Reached when the stem has no letter a-z and no digit, for example a name written wholly in
  // Arabic.
  if (slug.isEmpty()) slug = QStringLiteral("product-image");
  static const std::array<const char*, 8> kept{"jpg", "jpeg", "png", "webp", "gif", "bmp", "heic", "heif"};
  const bool known = std::any_of(kept.begin(), kept.end(), [&](const char* e) { return extension == QLatin1String(e); });
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // The microseconds keep two pictures with the same name apart. An extension outside the list,
  // such as tiff, becomes jpg; the bytes are not converted here.
  return slug + u'-' + QString::number(micros) + u'.' + (known ? extension : QStringLiteral("jpg"));
}

QByteArray mediaTypeForImageFilename(const QString& name) {
  const QString extension = extensionOf(name);
  for (const char* type : {"png", "webp", "gif", "bmp", "heic", "heif"}) {
    if (extension == QLatin1String(type)) return QByteArray("image/") + type;
  }
  // Covers jpg and jpeg as well as unknown extensions, in line with the jpg that
  // safeUploadFilename() falls back to.
  return "image/jpeg";
}

std::optional<std::chrono::milliseconds> retryAfterDelay(const HttpHeaders& headers, const QDateTime& now) {
  const std::optional<QByteArray> header = headers.value("retry-after");
  if (!header) return std::nullopt;
  const QString value = QString::fromUtf8(*header).trimmed();
  if (value.isEmpty()) return std::nullopt;
  if (const std::optional<std::int64_t> seconds = seller_json::parseIntegerText(value)) {
    // One second is added so that the retry does not come too early: "30" gives 31 seconds. Zero
    // or a negative number gives no delay.
    if (*seconds > 0) return std::chrono::seconds(*seconds) + std::chrono::seconds(1);
    return std::nullopt;
  }
  // A value that is no integer is tried as a date. A moment 2500 ms ahead of `now` gives 3500 ms,
  // one equal to `now` gives 1000 ms, and a past one gives none.
  const std::optional<QDateTime> moment = seller_json::parseDateTime(Json(value.toStdString()));
  if (!moment) return std::nullopt;
  const qint64 ahead = now.msecsTo(*moment);
  if (ahead < 0) return std::nullopt;
  return std::chrono::milliseconds(ahead) + std::chrono::seconds(1);
}

QStringList extractImageUrls(const Json& body) {
  const Json* entries = nullptr;
  if (body.is_array()) {
    entries = &body;
  } else if (body.is_object()) {
    // The body's own list comes before the one under "data", which is tried only when the first is
    // not an array. An empty array still counts as found.
    if (const Json& own = imageEntries(body); own.is_array()) {
      entries = &own;
    } else if (const Json& data = seller_json::at(body, "data"); data.is_object() && imageEntries(data).is_array()) {
      entries = &imageEntries(data);
    }
  }
  QStringList urls;
  if (!entries) return urls;
  for (const Json& entry : *entries) {
    // Null and blank entries are dropped, so the list can be shorter than the answer's and
    // positions need not match. Order and duplicates stay, and the address is added untrimmed.
    if (const std::optional<QString> url = urlFromEntry(entry); url && !url->trimmed().isEmpty()) urls.append(*url);
  }
  return urls;
}

QString pickedImageName(const PickedProductImage& file) {
  if (!file.name.trimmed().isEmpty()) return file.name;
  const QString path = file.path.trimmed();
  if (path.isEmpty()) return QStringLiteral("image.jpg");
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  // Splits at both kinds of slash on every platform, so "C:\pics\a.png" gives "a.png".
  return path.split(separators).last();
}

QByteArray pickedImageBytes(const PickedProductImage& file) {
  const QString path = file.path.trimmed();
  // The bytes held in memory count only when there is no path; otherwise the file is read, even if
  // bytes are present.
  if (path.isEmpty()) return file.bytes;
  if (std::optional<QByteArray> bytes = readPictureFileBytes(path)) return std::move(*bytes);
  // Opened again only to obtain the system's reason for the error text.
  QFile picked(path);
  picked.open(QIODevice::ReadOnly);
  throw StateError(QStringLiteral("The picked image could not be read: %1 (%2)").arg(path, picked.errorString()));
}

}  // namespace kivo::product_images
