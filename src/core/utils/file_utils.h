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

// The most pixels a picture the user picks may claim in its header: the largest phone camera
// takes some 200 megapixels (16,320 x 12,240), so no photo comes near it, while a header claiming
// 100,000 x 100,000 (a file of a few bytes) is refused before anything decodes it.
inline constexpr qint64 kMaxPicturePixels = 250'000'000;

// Whether the header of the picture file at `path` claims more than kMaxPicturePixels; false for a
// file whose header does not read as a picture (what reads it then says so in its own way).
bool pictureClaimsTooManyPixels(const QString& path);

// The bytes of a picture file: none when the path is blank, no file is there or it cannot be
// read; PictureTooLargeError when it holds more than kMaxPictureFileBytes, of which no more than
// the bound is ever read, or when its header claims more than kMaxPicturePixels (nothing is read).
std::optional<QByteArray> readPictureFileBytes(const QString& path);

}  // namespace kivo
