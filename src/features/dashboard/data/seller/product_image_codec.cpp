/*
 * Turns picture bytes into a QImage and back with Qt's image classes, working in memory
 * throughout. The object has no state of its own, so standard() can give the same const instance
 * to every caller.
 */
#include "features/dashboard/data/seller/product_image_codec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace kivo {

std::optional<QImage> ProductImageCodec::decode(const QByteArray& bytes) const {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // The rotation goes into the pixels here, because encodeJpeg() writes no orientation tag.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

QByteArray ProductImageCodec::encodeJpeg(const QImage& image, int quality) const {
  QImage opaque = image;
  if (image.hasAlphaChannel()) {
    // JPEG has no transparency; Qt would turn transparent areas black.
    opaque = QImage(image.size(), QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so the fill must come before the painting.
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(opaque);
  return bytes;
}

QImage ProductImageCodec::resized(const QImage& image, int width, int height) const {
  // The result has exactly the size asked for: 4000x3000 scaled to 800x800 comes out squeezed. A
  // caller that wants the proportions kept must pass matching numbers, such as 800x600.
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const ProductImageCodec& ProductImageCodec::standard() {
  static const ProductImageCodec codec;
  return codec;
}

}  // namespace kivo
