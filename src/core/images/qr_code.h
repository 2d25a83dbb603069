#pragma once

// QR codes over libqrencode: a text becomes its module matrix (automatic version, the given error
// correction level, 8-bit mode), which a QPainter draws as square modules into any box.
//
//   const QrMatrix code = encodeQrMatrix(link, QrErrorLevel::high);
//   drawQrMatrix(painter, code, QRectF(12, 12, 160, 160));

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace kivo {

enum class QrErrorLevel { low, medium, quartile, high };

struct QrMatrix {
  int size = 0;                // modules per side; 0 for none
  std::vector<bool> modules;   // row by row, true for a dark module
  bool dark(int x, int y) const { return modules[std::size_t(y) * std::size_t(size) + std::size_t(x)]; }
  bool operator==(const QrMatrix&) const = default;
};

// The code of `text` (as UTF-8). Throws std::runtime_error when the text does not fit a code.
QrMatrix encodeQrMatrix(const QString& text, QrErrorLevel level);

// Draws the dark modules in `color` as squares filling `box` (the smaller side, centred); the
// light ones are left as they are, so the caller paints the background.
void drawQrMatrix(QPainter& painter, const QrMatrix& code, const QRectF& box, const QColor& color = Qt::black);

// The code on white, `pixels` square, for a label.
QImage renderQrImage(const QrMatrix& code, int pixels, const QColor& color = Qt::black);

}  // namespace kivo
