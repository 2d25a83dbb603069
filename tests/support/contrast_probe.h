#pragma once

// Reading colours off a picture of a widget, as a person would see them: the background is the
// colour most of an area shows, the text the colour that stands out most against it.

#include "core/theme/kivo_color.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace kivo::test {

// The colour most pixels of `area` show.
inline QColor dominantColor(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect box = area.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  }
  QRgb best = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  }
  return QColor::fromRgb(best);
}

// The pixel of `area` that differs most from `background` by contrast: the core of the text.
inline QColor mostContrastingColor(const QImage& image, const QRect& area, const QColor& background) {
  QColor best = background;
  double most = 1.0;
  const QRect box = area.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = QColor::fromRgb(image.pixel(x, y) | 0xFF000000u);
      const double ratio = contrastRatio(c, background);
      if (ratio > most) {
        most = ratio;
        best = c;
      }
    }
  }
  return best;
}

// What a text in `area` shows: its background, its ink and the contrast between them.
struct TextSample {
  QColor background;
  QColor ink;
  double contrast = 1.0;
};

inline TextSample sampleText(const QImage& image, const QRect& area) {
  TextSample sample;
  sample.background = dominantColor(image, area);
  sample.ink = mostContrastingColor(image, area, sample.background);
  sample.contrast = contrastRatio(sample.ink, sample.background);
  return sample;
}

// Channel distance of two colours (0 for the same colour).
inline int colorDistance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The most any colour channel of one pixel differs between two pictures of the same size (0 when
// they look the same).
inline int largestChannelDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// How many pixels of two pictures of the same size differ by more than `tolerance` in some channel.
inline int pixelsDifferingBeyond(const QImage& a, const QImage& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > tolerance) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace kivo::test
