/*
 * Paints a path with soft edges by drawing it into a mask in device pixels, blurring the mask with
 * box passes and colouring the result. The caller's transform is applied to the path before
 * blurring, so the finished image is drawn without it.
 */
#include "core/widgets/map/blurred_shape.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo {

namespace {

// One box-blur pass of radius r along rows (horizontal) or columns, on an alpha buffer.
void boxPass(std::vector<float>& a, int w, int h, int r, bool horizontal) {
  if (r <= 0) return;
  std::vector<float> out(a.size());
  const int lines = horizontal ? h : w;
  const int len = horizontal ? w : h;
  const float norm = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float {
      // Cells beyond the edge count as transparent, so the blur fades out there.
      if (i < 0 || i >= len) return 0.0f;
      return horizontal ? a[size_t(l * w + i)] : a[size_t(i * w + l)];
    };
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < len; ++i) {
      (horizontal ? out[size_t(l * w + i)] : out[size_t(i * w + l)]) = sum * norm;
      // The window slides by taking in one cell and dropping another, so the cost does not grow
      // with r. With r = 1, going from cell 0 to 1 adds cell 2 and drops cell -1.
      sum += at(i + r + 1) - at(i - r);
    }
  }
  a.swap(out);
}

}  // namespace

void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& color, double sigma) {
  const QTransform t = painter.worldTransform();
  // The root of the area factor is the mean scale: doubling both axes gives a determinant of 4 and
  // a scale of 2.
  const double scale = std::sqrt(std::abs(t.determinant()));
  const double deviceSigma = sigma * scale;
  if (deviceSigma < 0.5) {
    painter.fillPath(path, color);
    return;
  }
  const QPainterPath device = t.map(path);
  // Room for three sigmas on each side, 12 pixels for a sigma of 4.
  const int margin = int(std::ceil(deviceSigma * 3));
  const QRect box = device.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
  // A shape this large is left undrawn, which bounds the buffers below.
  if (box.isEmpty() || box.width() > 4096 || box.height() > 4096) return;

  QImage mask(box.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-box.topLeft());
    p.fillPath(device, Qt::black);
  }
  const int w = box.width(), h = box.height();
  std::vector<float> alpha(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < w; ++x) alpha[size_t(y * w + x)] = line[x] / 255.0f;
  }
  // Three box passes approximate the Gaussian closely.
  const int r = std::max(1, int(std::lround((std::sqrt(4.0 * deviceSigma * deviceSigma + 1.0) - 1.0) / 2.0)));
  // A device sigma of 4 gives r = 4, a window of 9 cells.
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(alpha, w, h, r, true);
    boxPass(alpha, w, h, r, false);
  }
  QImage shadow(box.size(), QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = std::clamp(int(std::lround(alpha[size_t(y * w + x)] * color.alpha())), 0, 255);
      line[x] = qRgba(color.red(), color.green(), color.blue(), a);
    }
  }
  painter.save();
  // The box is already in device pixels; the old transform would apply a second time.
  painter.resetTransform();
  painter.drawImage(box.topLeft(), shadow);
  painter.restore();
}

}  // namespace kivo
