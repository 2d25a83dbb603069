/*
 * Draws the icons, place markers and captain's vehicle of the ride route map with QPainter. Shapes
 * are laid out as fractions of their box side, so pinPath and paintFlag serve both the icons and
 * the 32-px symbol of the endpoint marker. rideRouteIcon paints once into a pixmap, while the
 * marker widgets repaint from their stored members on each paint event. Only the captain avatar
 * has setters: they store the new value and ask for a repaint, and the vehicle itself comes from
 * the painters in vehicle_markers.h.
 */
#include "features/rides/presentation/widgets/ride_route_markers.h"

#include "features/rides/presentation/widgets/vehicle_markers.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <utility>

namespace kivo {

namespace {

QPainterPath pinPath(const QRectF& box) {
  // A teardrop pointing down: the round head in the upper part, the tip at the bottom centre.
  const double w = box.width();
  // All lengths follow the width, so the box should be about square. For a 32-px box the head has
  // radius 10.24 and centre (16, 12.16), and the tip lies at y 30.08, just inside the bottom edge.
  const double r = w * 0.32;
  const QPointF head(box.center().x(), box.top() + w * 0.38);
  QPainterPath p;
  p.moveTo(box.center().x(), box.bottom() - w * 0.06);
  p.cubicTo(head.x() - r * 0.4, box.bottom() - w * 0.3, head.x() - r, head.y() + r * 0.6, head.x() - r, head.y());
  // Qt counts angles counter-clockwise from three o'clock, so starting at 180 and sweeping -180
  // runs from the left side over the top to the right side, where the second curve takes over.
  p.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), 180, -180);
  p.cubicTo(head.x() + r, head.y() + r * 0.6, head.x() + r * 0.4, box.bottom() - w * 0.3, box.center().x(),
            box.bottom() - w * 0.06);
  p.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(head, r * 0.42, r * 0.42);
  // The hole is cut out rather than painted, so whatever lies behind the pin shows through it.
  return p.subtracted(hole);
}

void paintFlag(QPainter& p, const QRectF& box, const QColor& color) {
  const double w = box.width();
  p.fillRect(QRectF(box.left() + w * 0.22, box.top() + w * 0.12, w * 0.08, w * 0.78), color);
  QPainterPath cloth;
  cloth.moveTo(box.left() + w * 0.30, box.top() + w * 0.14);
  cloth.lineTo(box.left() + w * 0.82, box.top() + w * 0.14);
  cloth.lineTo(box.left() + w * 0.70, box.top() + w * 0.31);
  cloth.lineTo(box.left() + w * 0.82, box.top() + w * 0.48);
  cloth.lineTo(box.left() + w * 0.30, box.top() + w * 0.48);
  cloth.closeSubpath();
  p.fillPath(cloth, color);
}

// Paints into the square from (0, 0) to (s, s). Pen and brush are left changed, so the caller must
// not count on the painter's earlier state.
void paintIcon(QPainter& p, RideRouteIcon kind, const QColor& color, double s) {
  const QRectF box(0, 0, s, s);
  // Line width grows with the icon but stays at least 1.5: 2 for a size of 24, and 1.5 for 18 or
  // less.
  QPen pen(color, std::max(1.5, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (kind) {
    case RideRouteIcon::navigation: {
      QPainterPath arrow;
      arrow.moveTo(s * 0.5, s * 0.1);
      arrow.lineTo(s * 0.85, s * 0.88);
      arrow.lineTo(s * 0.5, s * 0.7);
      arrow.lineTo(s * 0.15, s * 0.88);
      arrow.closeSubpath();
      p.fillPath(arrow, color);
      break;
    }
    case RideRouteIcon::flag: paintFlag(p, box, color); break;
    case RideRouteIcon::pin: p.fillPath(pinPath(box), color); break;
    case RideRouteIcon::car: {
      QPainterPath body;
      body.addRoundedRect(QRectF(s * 0.12, s * 0.42, s * 0.76, s * 0.3), s * 0.08, s * 0.08);
      QPainterPath roof;
      roof.moveTo(s * 0.26, s * 0.44);
      roof.lineTo(s * 0.34, s * 0.24);
      roof.lineTo(s * 0.66, s * 0.24);
      roof.lineTo(s * 0.74, s * 0.44);
      roof.closeSubpath();
      // The roof reaches down to 0.44 while the body starts at 0.42; uniting them fills that
      // overlap as one shape.
      p.fillPath(body.united(roof), color);
      p.setBrush(color);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(s * 0.3, s * 0.74), s * 0.09, s * 0.09);
      p.drawEllipse(QPointF(s * 0.7, s * 0.74), s * 0.09, s * 0.09);
      break;
    }
    case RideRouteIcon::cropFrame: {
      p.setPen(pen);
      p.drawLine(QPointF(s * 0.28, s * 0.12), QPointF(s * 0.28, s * 0.72));
      p.drawLine(QPointF(s * 0.28, s * 0.72), QPointF(s * 0.88, s * 0.72));
      p.drawLine(QPointF(s * 0.12, s * 0.28), QPointF(s * 0.72, s * 0.28));
      p.drawLine(QPointF(s * 0.72, s * 0.28), QPointF(s * 0.72, s * 0.88));
      break;
    }
    case RideRouteIcon::myLocation: {
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(box.center(), s * 0.3, s * 0.3);
      p.drawLine(QPointF(s * 0.5, s * 0.06), QPointF(s * 0.5, s * 0.2));
      p.drawLine(QPointF(s * 0.5, s * 0.8), QPointF(s * 0.5, s * 0.94));
      p.drawLine(QPointF(s * 0.06, s * 0.5), QPointF(s * 0.2, s * 0.5));
      p.drawLine(QPointF(s * 0.8, s * 0.5), QPointF(s * 0.94, s * 0.5));
      // The pen is still set here, so the dot grows by half a line width: at size 24 its radius is
      // 2.88 + 1 = 3.88.
      p.setBrush(color);
      p.drawEllipse(box.center(), s * 0.12, s * 0.12);
      break;
    }
    case RideRouteIcon::fullscreen:
    case RideRouteIcon::exitFullscreen: {
      p.setPen(pen);
      const bool out = kind == RideRouteIcon::fullscreen;
      const double a = 0.16, b = 0.4;
      // Corner brackets: pointing outwards to expand, inwards to collapse.
      for (const auto& [cx, cy] : {std::pair{a, a}, std::pair{1 - a, a}, std::pair{a, 1 - a}, std::pair{1 - a, 1 - a}}) {
        const double dx = (cx < 0.5 ? 1 : -1) * (b - a);
        const double dy = (cy < 0.5 ? 1 : -1) * (b - a);
        // Top left as an example: to expand, the corner sits at 0.16 and its arms run to 0.4; to
        // collapse, it sits at 0.4 and its arms run back to 0.16. Flipping the sign of sx and sy
        // is what turns the bracket round.
        const QPointF corner = out ? QPointF(cx * s, cy * s) : QPointF((cx + dx) * s, (cy + dy) * s);
        const double sx = out ? dx : -dx;
        const double sy = out ? dy : -dy;
        p.drawLine(corner, corner + QPointF(sx * s, 0));
        p.drawLine(corner, corner + QPointF(0, sy * s));
      }
      break;
    }
  }
}

}  // namespace

// The pixmap has twice the pixels in each direction and a device pixel ratio of 2, so painting
// still uses logical units: size 20 gives 40 by 40 pixels, yet paintIcon receives 20.
QIcon rideRouteIcon(RideRouteIcon kind, const QColor& color, int size) {
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  // A new pixmap holds undefined pixels, so it has to be cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, kind, color, size);
  // Painting must end before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}

RideRouteEndpointMarker::RideRouteEndpointMarker(Kind kind, QString label, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_label(std::move(label)) {
  setFixedSize(kSize);
  setAttribute(Qt::WA_TranslucentBackground);
}

void RideRouteEndpointMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool pickup = m_kind == Kind::pickup;
  const QColor labelColor = pickup ? QColor(0x2E, 0x7D, 0x32) : QColor(0xC6, 0x28, 0x28);
  const QColor iconColor = pickup ? QColor(0x16, 0xA3, 0x4A) : QColor(0xDC, 0x26, 0x26);

  QFont font = this->font();
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  // The chip is the text plus 6 px on each side, capped at the widget: a 40-px text gives a 52-px
  // chip starting at x 10, while a text over 60 px gets the full 72 and is clipped by drawText.
  const double labelWidth = std::min(double(width()), metrics.horizontalAdvance(m_label) + 12);
  const QRectF labelRect((width() - labelWidth) / 2, 2, labelWidth, metrics.height() + 4);
  QPainterPath chip;
  chip.addRoundedRect(labelRect, 6, 6);
  p.fillPath(chip, labelColor);
  p.setPen(Qt::white);
  p.drawText(labelRect, Qt::AlignCenter, m_label);

  const QRectF iconBox((width() - 32) / 2.0, labelRect.bottom() + 2, 32, 32);
  // pinPath and paintFlag get a box at the origin, so the painter is moved instead. This has to
  // follow the label, which is placed in widget coordinates.
  p.translate(iconBox.topLeft());
  if (pickup) p.fillPath(pinPath(QRectF(0, 0, 32, 32)), iconColor);
  else paintFlag(p, QRectF(0, 0, 32, 32), iconColor);
}

RideRouteStopMarker::RideRouteStopMarker(int number, QWidget* parent) : QWidget(parent), m_number(number) {
  setFixedSize(kSize);
  setAttribute(Qt::WA_TranslucentBackground);
}

void RideRouteStopMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(0xFF, 0xA0, 0x00));
  // The 2-px pen straddles the outline, so the 1-px inset keeps the whole border inside the
  // widget.
  p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
  QFont font = this->font();
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
}

RideRouteCaptainAvatar::RideRouteCaptainAvatar(bool scooter, double heading, QWidget* parent)
    : QWidget(parent), m_scooter(scooter), m_heading(heading) {
  setFixedSize(kSize);
  setAttribute(Qt::WA_TranslucentBackground);
}

void RideRouteCaptainAvatar::setHeading(double degrees) {
  // An unchanged heading costs no repaint, which matters when positions are refreshed often during
  // a glide.
  if (degrees == m_heading) return;
  m_heading = degrees;
  update();
}

void RideRouteCaptainAvatar::setScooter(bool scooter) {
  if (scooter == m_scooter) return;
  m_scooter = scooter;
  update();
}

void RideRouteCaptainAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF vehicle = m_scooter ? QSizeF(TopDownScooterMarker::kSize) : QSizeF(TopDownCarMarker::kSize);
  // Transforms apply to the drawing in reverse order: the vehicle is first centred on the origin,
  // then turned, then moved to the middle of the widget. In another order it would swing round a
  // corner instead of its own centre.
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(m_heading);
  p.translate(-vehicle.width() / 2, -vehicle.height() / 2);
  if (m_scooter) TopDownScooterPainter().paint(p, vehicle);
  else TopDownCarPainter().paint(p, vehicle);
}

}  // namespace kivo
