#include "core/widgets/kivo_shadow_effect.h"

#include <QBackingStore>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo {

namespace {

// One box pass of half-width `half` along rows (step 1) or columns (step width) of an alpha plane;
// outside the plane counts as transparent.
void boxPass(std::vector<int>& plane, int width, int height, int half, bool alongRows) {
  const int lines = alongRows ? height : width;
  const int length = alongRows ? width : height;
  const int step = alongRows ? 1 : width;
  const int span = 2 * half + 1;
  std::vector<int> line(std::size_t(length), 0);
  for (int l = 0; l < lines; ++l) {
    const int start = alongRows ? l * width : l;
    for (int i = 0; i < length; ++i) line[std::size_t(i)] = plane[std::size_t(start + i * step)];
    int sum = 0;
    for (int i = 0; i <= half && i < length; ++i) sum += line[std::size_t(i)];
    for (int i = 0; i < length; ++i) {
      plane[std::size_t(start + i * step)] = (sum + span / 2) / span;
      const int entering = i + half + 1;
      const int leaving = i - half;
      if (entering < length) sum += line[std::size_t(entering)];
      if (leaving >= 0) sum -= line[std::size_t(leaving)];
    }
  }
}

// The pictures made so far, by size and look, shared by every shadow alike: a page built again (a
// language switch) or a list of cards of one size makes each picture once.
struct KeptShadow {
  QImage picture;
  QRect inside;
};
QHash<QString, KeptShadow>& keptShadows() {
  static QHash<QString, KeptShadow> kept;
  return kept;
}
constexpr qsizetype kKeptShadowsAtMost = 96;

}  // namespace

KivoShadowEffect::KivoShadowEffect(QObject* parent) : QGraphicsEffect(parent) {}

void KivoShadowEffect::setOffset(QPointF offset) {
  if (offset == m_offset) return;
  m_offset = offset;
  updateBoundingRect();
}

void KivoShadowEffect::setBlurRadius(double radius) {
  radius = std::max(0.0, radius);
  if (radius == m_blur) return;
  m_blur = radius;
  forget();
  updateBoundingRect();
}

void KivoShadowEffect::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  forget();
  update();
}

void KivoShadowEffect::setCornerRadius(double radius) {
  if (radius == m_corner) return;
  m_corner = radius;
  forget();
  update();
}

void KivoShadowEffect::forget() {
  m_kept = QImage();
  m_keptInside = QRect();
  m_keptSize = QSize();
  m_keptRatio = 0;
}

QRectF KivoShadowEffect::boundingRectFor(const QRectF& rect) const {
  return rect.united(rect.translated(m_offset).adjusted(-m_blur, -m_blur, m_blur, m_blur));
}

QImage KivoShadowEffect::shadowFor(QSize size, double ratio) const {
  if (size.isEmpty() || ratio <= 0) return {};
  const int pad = int(std::ceil(m_blur * ratio));
  const int half = int(std::lround(m_blur * ratio / 3.0));
  const double corner = m_corner * ratio;
  const double panelWidth = size.width() * ratio;
  const double panelHeight = size.height() * ratio;
  // Away from its corners, a side's shadow is the same all along it: the shadow of a panel just
  // longer than its two corners and the blur's reach (shorter by whole pixels, so its edges fall
  // as the panel's do), its middle line drawn out, is the panel's. A page-long card is blurred as
  // a small one.
  const double least = 2 * (corner + 3 * half) + 4;
  const int moreX = std::max(0, int(std::floor(panelWidth - least)));
  const int moreY = std::max(0, int(std::floor(panelHeight - least)));
  const int smallWidth = int(std::ceil(panelWidth - moreX)) + 2 * pad;
  const int smallHeight = int(std::ceil(panelHeight - moreY)) + 2 * pad;

  // The small panel's shape, fully opaque, in the middle of its padded picture.
  QImage shape(smallWidth, smallHeight, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(pad, pad, panelWidth - moreX, panelHeight - moreY), corner, corner);
    painter.fillPath(path, Qt::black);
  }

  // Three box passes each way come close to a Gaussian reaching about the blur radius.
  std::vector<int> alpha(std::size_t(smallWidth) * std::size_t(smallHeight));
  for (int y = 0; y < smallHeight; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < smallWidth; ++x) alpha[std::size_t(y * smallWidth + x)] = qAlpha(row[x]);
  }
  if (half > 0) {
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(alpha, smallWidth, smallHeight, half, true);
      boxPass(alpha, smallWidth, smallHeight, half, false);
    }
  }

  // The small picture's line at the middle of each side stands for the `more` lines left out.
  const int middleX = pad + int(std::ceil(corner + 3 * half)) + 1;
  const int middleY = pad + int(std::ceil(corner + 3 * half)) + 1;
  const auto from = [](int at, int middle, int more) { return at < middle ? at : (at < middle + more ? middle : at - more); };
  QRgb inColour[256];
  const int a = m_color.alpha();
  for (int level = 0; level < 256; ++level) {
    const int coverage = level * a / 255;
    inColour[level] = qRgba(m_color.red() * coverage / 255, m_color.green() * coverage / 255, m_color.blue() * coverage / 255, coverage);
  }
  const int width = smallWidth + moreX;
  const int height = smallHeight + moreY;
  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const int* line = alpha.data() + std::size_t(from(y, middleY, moreY)) * std::size_t(smallWidth);
    auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = inColour[std::clamp(line[from(x, middleX, moreX)], 0, 255)];
  }
  shadow.setDevicePixelRatio(ratio);
  return shadow;
}

void KivoShadowEffect::draw(QPainter* painter) {
  const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
  if (painter->isActive() && m_color.alpha() > 0 && !source.isEmpty()) {
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QSize size = source.size().toSize();
    if (m_kept.isNull() || m_keptSize != size || m_keptRatio != ratio) {
      const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(ratio)
                              .arg(m_blur)
                              .arg(m_color.rgba(), 0, 16)
                              .arg(m_corner);
      QHash<QString, KeptShadow>& shared = keptShadows();
      auto found = shared.constFind(key);
      if (found == shared.constEnd()) {
        if (shared.size() >= kKeptShadowsAtMost) shared.clear();
        KeptShadow made;
        made.picture = shadowFor(size, ratio);
        made.inside = uniformInside(made.picture, ratio);
        found = shared.insert(key, made);
      }
      m_kept = found->picture;
      m_keptInside = found->inside;
      m_keptSize = size;
      m_keptRatio = ratio;
      ++m_made;
    }
    const double pad = std::ceil(m_blur * ratio) / ratio;
    const QPointF at = source.topLeft() + m_offset - QPointF(pad, pad);
    const QPointF onDevice = painter->deviceTransform().map(at);
    const bool whole = std::abs(onDevice.x() - std::round(onDevice.x())) < 1e-6 &&
                       std::abs(onDevice.y() - std::round(onDevice.y())) < 1e-6 &&
                       painter->deviceTransform().type() <= QTransform::TxTranslate;
    if (m_keptInside.isEmpty() || !whole || m_drawWholeForTests) {
      painter->drawImage(at, m_kept);
    } else {
      // The inside of the shadow is one colour: filled, it costs a fraction of blending that much
      // picture (which the raster engine splits over threads at every repaint of a large card).
      const QRect in = m_keptInside;
      const int w = m_kept.width();
      const int h = m_kept.height();
      const auto part = [&](const QRect& pixels) {
        if (pixels.isEmpty()) return;
        painter->drawImage(QRectF(at + QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio), m_kept,
                           QRectF(pixels));
      };
      part(QRect(0, 0, w, in.top()));
      part(QRect(0, in.bottom() + 1, w, h - in.bottom() - 1));
      part(QRect(0, in.top(), in.left(), in.height()));
      part(QRect(in.right() + 1, in.top(), w - in.right() - 1, in.height()));
      painter->fillRect(QRectF(at + QPointF(in.topLeft()) / ratio, QSizeF(in.size()) / ratio), m_color);
    }
  }
  drawPanel(painter);
}

void KivoShadowEffect::drawPanel(QPainter* painter) {
  auto* panel = qobject_cast<QWidget*>(parent());
  if (!painter->isActive() || !panel || panel->graphicsEffect() != this) {
    drawSource(painter);
    return;
  }
  // A panel not laid out yet has nothing to draw; the shadow's reach still asks it to.
  if (panel->size().isEmpty()) return;
  // Qt's own way of drawing the panel lets an effect inside it (a card in the card, a faded badge,
  // a chip's shadow) draw nothing: its painter starts on the picture this one holds. On the
  // window's own picture Qt made this painter for the effect alone and draws the panel's widgets
  // with painters of their own: done with the shadow, it lets go.
  QBackingStore* store = panel->window()->backingStore();
  if (store && painter->device() == store->paintDevice()) {
    painter->end();
    drawSource(painter);
    return;
  }
  // Into another picture (a grab of the window, a page that fades) this painter may be the one
  // that every widget drawn there shares, which must go on: the panel is drawn into a picture of
  // its own, where the effects inside find it free, and laid in.
  // A panel of no size has nothing to lay in (and no picture to draw it into).
  if (panel->size().isEmpty()) return;
  const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  QPixmap picture(panel->size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  panel->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  painter->drawPixmap(QPointF(0, 0), picture);
}

QRect KivoShadowEffect::uniformInside(const QImage& shadow, double ratio) const {
  // Deeper than the rounded corner and the blur's reach, every pixel is fully covered.
  const int pad = int(std::ceil(m_blur * ratio));
  const int inset = pad + int(std::ceil((m_corner + m_blur) * ratio)) + 2;
  const QRect inside = shadow.rect().adjusted(inset, inset, -inset, -inset);
  if (inside.width() < 8 || inside.height() < 8) return {};
  // The pixel a fill of the colour leaves, as the paint engine works it out.
  QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  probe.fill(Qt::transparent);
  {
    QPainter painter(&probe);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, 1, 1), m_color);
  }
  const QRgb fill = reinterpret_cast<const QRgb*>(probe.constScanLine(0))[0];
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shadow.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (row[x] != fill) return {};
    }
  }
  return inside;
}

}  // namespace kivo
