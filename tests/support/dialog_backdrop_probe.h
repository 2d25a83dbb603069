#pragma once

// Whether a dialog shows the page behind it as the page stands: its dimmed picture of the page,
// compared with the page drawn again now (laid out, dimmed the same way), outside the card and its
// shadow.

#include "core/widgets/kivo_dialog.h"
#include "support/contrast_probe.h"

#include <QImage>
#include <QPainter>

namespace kivo::test {

// The share of the pixels around the card that differ between what `dialog` shows of its page and
// `window` as it stands now: 0 for a dialog over the page as laid out.
inline double dialogBackdropMismatch(KivoDialog* dialog, QWidget* window) {
  const QImage shown = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expected(shown.size(), QImage::Format_RGB32);
  {
    QPainter painter(&expected);
    paintModalBackdrop(painter, expected.rect(), grabBackdrop(window), dialog);
  }
  const QRect card = dialog->cardGeometry().adjusted(-12, -12, 12, 16);
  qint64 compared = 0;
  qint64 differ = 0;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      if (card.contains(x, y)) continue;
      ++compared;
      if (colorDistance(QColor::fromRgb(a[x]), QColor::fromRgb(b[x])) > 12) ++differ;
    }
  }
  return compared ? double(differ) / double(compared) : 0.0;
}

}  // namespace kivo::test
