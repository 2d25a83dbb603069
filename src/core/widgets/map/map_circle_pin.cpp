/*
 * Paints a round map pin in layers, each over the last: shadow, coloured disc, then the white
 * glyph centred on the disc rather than on the widget.
 */
#include "core/widgets/map/map_circle_pin.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QPainter>

namespace kivo {

MapCirclePin::MapCirclePin(QString icon, QColor color, int iconSize, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_color(std::move(color)), m_iconSize(iconSize) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void MapCirclePin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The larger bottom inset leaves room for the shadow, drawn 2 pixels lower: a 40 by 40 widget
  // gets a 30 by 30 circle.
  const QRectF circle = QRectF(rect()).adjusted(5, 4, -5, -6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 40));
  painter.drawEllipse(circle.translated(0, 2));
  painter.setBrush(withAlpha(m_color, 0.92));
  painter.drawEllipse(circle);
  const QPixmap glyph = iconPixmap(m_icon, m_iconSize, Qt::white, devicePixelRatioF());
  const double half = m_iconSize / 2.0;
  painter.drawPixmap(QPointF(circle.center().x() - half, circle.center().y() - half), glyph);
}

}  // namespace kivo
