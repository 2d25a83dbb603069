/*
 * Encodes text as a square matrix of modules with libqrencode and paints it with QPainter, either
 * into a given box or as an image of its own.
 */
#include "core/images/qr_code.h"

#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace kivo {

namespace {

QRecLevel qrencodeLevel(QrErrorLevel level) {
  switch (level) {
    case QrErrorLevel::low: return QR_ECLEVEL_L;
    case QrErrorLevel::medium: return QR_ECLEVEL_M;
    case QrErrorLevel::quartile: return QR_ECLEVEL_Q;
    case QrErrorLevel::high: break;
  }
  return QR_ECLEVEL_H;
}

}  // namespace

QrMatrix encodeQrMatrix(const QString& text, QrErrorLevel level) {
  const QByteArray bytes = text.toUtf8();
  // Version 0 lets the library choose the smallest size that fits; the deleter frees its result,
  // also when the code below throws.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, qrencodeLevel(level)),
      &QRcode_free);
  if (!code) throw std::runtime_error("The text does not fit a QR code.");
  QrMatrix matrix;
  matrix.size = code->width;
  matrix.modules.resize(std::size_t(code->width) * std::size_t(code->width));
  // Only the lowest bit of each byte tells dark from light; the others describe the module's role.
  for (std::size_t i = 0; i < matrix.modules.size(); ++i) matrix.modules[i] = (code->data[i] & 1) != 0;
  return matrix;
}

void drawQrMatrix(QPainter& painter, const QrMatrix& code, const QRectF& box, const QColor& color) {
  if (code.size <= 0) return;
  const double side = std::min(box.width(), box.height());
  const double module = side / code.size;
  // Centres the code in the box: 25 modules in a 200 by 100 box have a side of 100, are 4 wide
  // each and start 50 from the left.
  const QPointF origin(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size; ++x) {
      // Each run of dark modules in a row is one rectangle, so neighbours leave no hairline gap.
      if (!code.dark(x, y)) continue;
      int end = x;
      while (end + 1 < code.size && code.dark(end + 1, y)) ++end;
      painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, (end - x + 1) * module, module));
      // Continues after the run: dark modules 3 to 5 give one rectangle three wide, and the loop
      // goes on at 6.
      x = end;
    }
  }
  painter.restore();
}

// The code fills the image to its edges, so a caller that needs a quiet zone must add it.
QImage renderQrImage(const QrMatrix& code, int pixels, const QColor& color) {
  QImage image(pixels, pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  drawQrMatrix(painter, code, QRectF(0, 0, pixels, pixels), color);
  return image;
}

}  // namespace kivo
