#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kivo {

// The bytes of a local file; none when the path is blank or no file exists there.
std::optional<QByteArray> readFileBytes(const QString& path);

// The most a picture file the user picks (a receipt, a product, profile or document photo) may
// hold: a 200-megapixel phone photo is about 30 MB, so no picture comes near it, while a wrong
// file of hundreds of megabytes is refused before it is read whole.
inline constexpr qint64 kMaxPictureFileBytes = 64LL * 1024 * 1024;

// The bytes of a picture file: none when the path is blank, no file is there or it cannot be
// read; PictureTooLargeError when it holds more than kMaxPictureFileBytes, of which no more than
// the bound is ever read.
std::optional<QByteArray> readPictureFileBytes(const QString& path);

}  // namespace kivo
