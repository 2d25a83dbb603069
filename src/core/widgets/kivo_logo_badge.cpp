/*
 * Paints the product mark into a given rectangle, alone or on a gradient tile. The widget's own
 * paint event and outside callers share paintBadge(), so both get the same picture, with the
 * theme's colours read at each framed paint. The drop shadow is an effect on the widget and
 * therefore not part of what paintBadge() draws elsewhere.
 */
#include "core/widgets/kivo_logo_badge.h"

#include "core/platform/engine_binding.h"
#include "core/widgets/widget_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kivo {

namespace {
constexpr double kMarkRadius = 14;
constexpr double kFrameRadius = 18;
constexpr double kFrameInset = 6;

// Loaded once per asset folder; badges share the decoded mark.
QImage loadMark() {
  static QHash<QString, QImage> loaded;
  const QString path = EngineBinding::assetPath(QString::fromLatin1(kKivoMarkAsset));
  auto it = loaded.find(path);
  // A failed load is stored too, as a null image, and is not tried again for that path; drawMark()
  // then draws nothing.
  if (it == loaded.end()) it = loaded.insert(path, QImage(path));
  return *it;
}
}  // namespace

KivoLogoBadge::KivoLogoBadge(int size, bool framed, bool elevated, QWidget* parent)
    : QWidget(parent), m_size(size), m_framed(framed), m_elevated(elevated), m_mark(loadMark()) {
  setObjectName(QStringLiteral("kivo_logo_badge"));
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  // The shadow needs the frame: an unframed badge gets none, though isElevated() still reports the
  // flag.
  if (framed && elevated) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 10);
    shadow->setBlurRadius(18);
    shadow->setColor(withAlpha(Qt::black, 0.10));
    setGraphicsEffect(shadow);
  }
}

void KivoLogoBadge::drawMark(QPainter& painter, const QRectF& box) const {
  if (m_mark.isNull()) return;
  // Contain: the whole mark, centred, at the largest scale that fits.
  QSizeF size = m_mark.size();
  size.scale(box.size(), Qt::KeepAspectRatio);
  // A 200 x 100 mark in a 52 x 52 box is scaled to 52 x 26 and starts 13 below the top.
  const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
  QPainterPath clip;
  clip.addRoundedRect(target, kMarkRadius, kMarkRadius);
  // Keeps the clip from leaking into the caller's later drawing.
  painter.save();
  painter.setClipPath(clip);
  painter.drawImage(target, m_mark);
  painter.restore();
}

void KivoLogoBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBadge(painter, QRectF(0, 0, m_size, m_size));
}

void KivoLogoBadge::paintBadge(QPainter& painter, const QRectF& box) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!m_framed) {
    drawMark(painter, box);
    return;
  }
  const KivoTheme theme = themeFor(this);
  painter.save();
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0, withAlpha(theme.scheme.primary, 0.20));
  gradient.setColorAt(0.55, theme.brand.surface);
  gradient.setColorAt(1, theme.brand.softSurface);
  QPainterPath tile;
  // A pen of width 1 is centred on its path, so half a pixel of inset keeps the outline inside the
  // box: at size 64 the path runs from 0.5 to 63.5.
  const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
  tile.addRoundedRect(frame, kFrameRadius, kFrameRadius);
  painter.fillPath(tile, gradient);
  painter.setPen(QPen(theme.dividerColor, 1));
  painter.drawPath(tile);
  painter.restore();
  drawMark(painter, box.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset));
}

}  // namespace kivo
