#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace kivo {

// Decodes, resizes and JPEG-encodes product pictures for upload. The catalogue tools take it by
// reference so tests can replace it.
class ProductImageCodec {
public:
  virtual ~ProductImageCodec() = default;

  // The picture with its stored orientation applied, the format told from the content; none
  // when the bytes hold no picture Qt can decode (HEIC among them).
  virtual std::optional<QImage> decode(const QByteArray& bytes) const;
  // JPEG at `quality` (0-100); transparency is flattened onto white first.
  virtual QByteArray encodeJpeg(const QImage& image, int quality) const;
  virtual QImage resized(const QImage& image, int width, int height) const;

  static const ProductImageCodec& standard();
};

}  // namespace kivo
