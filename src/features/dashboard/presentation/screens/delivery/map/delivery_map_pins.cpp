/*
 * Paints one numbered stop of a tour as a round map pin. The constructor keeps its own copy of the
 * stop and sets the tooltip from it; paintEvent draws from that copy alone, from back to front:
 * shadow, circle, icon, number.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_pins.h"

#include "core/widgets/kivo_icon.h"

#include <QPainter>

namespace kivo::delivery {

OptimizedStopPin::OptimizedStopPin(OptimizedStop stop, QWidget* parent) : QWidget(parent), m_stop(std::move(stop)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("deliveryStopPin"));
  setToolTip(m_stop.orderLabel + QStringLiteral(" · ") + m_stop.label);
}

void OptimizedStopPin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The bottom margin is larger to leave room for the shadow, drawn 2 pixels lower. In a 46 by 46
  // widget the circle spans 3 to 41 vertically and the shadow ends at 43.
  const QRectF circle = QRectF(rect()).adjusted(4, 3, -4, -5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 45));
  painter.drawEllipse(circle.translated(0, 2));
  painter.setBrush(m_stop.pickup ? kMapGold : kMapGreen);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(circle);
  const QPixmap glyph = iconPixmap(m_stop.pickup ? QStringLiteral("store") : QStringLiteral("home"), 16, Qt::white,
                                   devicePixelRatioF());
  // Half of the 16 pixel icon is taken off to centre it; it ends 21 pixels below the circle's top,
  // just where the number's box begins.
  painter.drawPixmap(QPointF(circle.center().x() - 8, circle.top() + 5), glyph);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setWeight(QFont::Black);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QRectF number(circle.left(), circle.top() + 20, circle.width(), 14);
  painter.drawText(number, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_stop.sequence));
}

}  // namespace kivo::delivery
