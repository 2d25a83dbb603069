/*
 * Paints the blog header's picture from plain shapes and keeps the result as an image. A paint
 * event reads the two theme colours, compares them and the needed pixel size with those of the
 * kept image, and draws the shapes again only on a difference. Otherwise it just copies the image
 * to the widget.
 */
#include "features/blog/presentation/blog_hero_art.h"

#include "core/widgets/widget_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace kivo {

BlogHeroArt::BlogHeroArt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("blogHeroArt"));
  setFixedSize(240, 160);
  setAttribute(Qt::WA_TranslucentBackground);
}

QColor BlogHeroArt::accentColor() const { return themeFor(this).scheme.secondary; }

QColor BlogHeroArt::mutedColor() const { return themeFor(this).brand.mutedText; }

bool BlogHeroArt::shouldRepaint(const QColor& oldAccent, const QColor& oldMuted, const QColor& accent, const QColor& muted) {
  return oldAccent != accent || oldMuted != muted;
}

// Positions are fractions of the size, but the pen width, radii and corners are fixed, so another
// size moves the shapes without scaling their thickness.
void BlogHeroArt::paintHero(QPainter& painter, const QSizeF& size, const QColor& accent, const QColor& muted) {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The route.
  QPainterPath route(QPointF(0.08 * w, 0.80 * h));
  route.cubicTo(QPointF(0.30 * w, 0.50 * h), QPointF(0.42 * w, 0.88 * h), QPointF(0.56 * w, 0.68 * h));
  route.cubicTo(QPointF(0.70 * w, 0.48 * h), QPointF(0.82 * w, 0.44 * h), QPointF(0.92 * w, 0.62 * h));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withAlpha(accent, 0.35), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(route);
  // The pins: a halo of the accent under a disc of the muted colour.
  painter.setPen(Qt::NoPen);
  // The first pin stands on a control point of the route, which pulls the curve without lying on
  // it. The halo of that pin has a radius of 1.7 * 7 = 11.9.
  for (const auto& [centre, radius] : {std::pair{QPointF(0.30 * w, 0.50 * h), 7.0}, std::pair{QPointF(0.76 * w, 0.42 * h), 6.0}}) {
    painter.setBrush(withAlpha(accent, 0.18));
    painter.drawEllipse(centre, 1.7 * radius, 1.7 * radius);
    painter.setBrush(withAlpha(muted, 0.55));
    painter.drawEllipse(centre, radius, radius);
  }
  // The van: body, cab, wheels.
  painter.setBrush(withAlpha(accent, 0.9));
  // Body and cab meet at 0.46 + 0.28 = 0.74 of the width and share a lower edge at 0.80 of the
  // height.
  painter.drawRoundedRect(QRectF(0.46 * w, 0.62 * h, 0.28 * w, 0.18 * h), 10, 10);
  painter.setBrush(withAlpha(accent, 0.75));
  painter.drawRoundedRect(QRectF(0.74 * w, 0.66 * h, 0.10 * w, 0.14 * h), 10, 10);
  painter.setBrush(withAlpha(muted, 0.9));
  painter.drawEllipse(QPointF(0.52 * w, 0.84 * h), 10, 10);
  painter.drawEllipse(QPointF(0.78 * w, 0.84 * h), 10, 10);
  painter.restore();
}

void BlogHeroArt::paintEvent(QPaintEvent*) {
  const QColor accent = accentColor();
  const QColor muted = mutedColor();
  const qreal ratio = devicePixelRatioF();
  // At a ratio of 1.5 the 240 x 160 widget needs 360 x 240 pixels. The first paint always draws,
  // because the empty image has size 0 x 0.
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (m_picture.size() != pixels || shouldRepaint(m_pictureAccent, m_pictureMuted, accent, muted)) {
    m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so that the painter works in widget units.
    m_picture.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels until it is filled.
    m_picture.fill(Qt::transparent);
    QPainter picture(&m_picture);
    paintHero(picture, QSizeF(size()), accent, muted);
    m_pictureAccent = accent;
    m_pictureMuted = muted;
    ++m_drawings;
  }
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), m_picture);
}

}  // namespace kivo
