/*
 * Draws a car and a scooter seen from above with plain QPainter shapes. Both paint methods work
 * from the back layer to the front: a blurred shadow, then the parts that stick out at the sides,
 * then the body and the details on it, so the order of the fills decides what stays visible. The
 * marker widgets keep no state; their paintEvent opens a painter and passes it on with the
 * widget's size.
 */
#include "features/rides/presentation/widgets/vehicle_markers.h"

#include "core/widgets/map/blurred_shape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kivo {

namespace {

// Takes two opposite corners rather than a width and height, so a part can be pinned to the right
// or bottom edge with w - 2 or h - 2.
QPainterPath rounded(double x1, double y1, double x2, double y2, double radius) {
  QPainterPath p;
  p.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), radius, radius);
  return p;
}

QPainterPath quad(QPointF a, QPointF b, QPointF c, QPointF d) {
  QPainterPath p;
  p.moveTo(a);
  p.lineTo(b);
  p.lineTo(c);
  p.lineTo(d);
  p.closeSubpath();
  return p;
}

QColor black(double opacity) {
  QColor c(Qt::black);
  c.setAlphaF(float(opacity));
  return c;
}

}  // namespace

void TopDownCarPainter::paint(QPainter& p, const QSizeF& size) const {
  const double w = size.width(), h = size.height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintBlurredPath(p, rounded(2, 4, w - 2, h + 1, 8), black(0.35), 3.5);
  const QColor slate(0x1E, 0x29, 0x3B);
  // The side pieces span x = 0 to 2.5 while the body starts at 2, so they are filled first and the
  // body covers their inner half pixel. At a height of 48 they run from y = 14.4 to 19.4.
  p.fillPath(rounded(0, 0.30 * h, 2.5, 0.30 * h + 5, 1.5), slate);
  p.fillPath(rounded(w - 2.5, 0.30 * h, w, 0.30 * h + 5, 1.5), slate);
  const QPainterPath body = rounded(2, 2, w - 2, h - 2, 7.5);
  QLinearGradient paint(QPointF(0, 2), QPointF(0, h - 2));
  paint.setColorAt(0, QColor(0x33, 0x41, 0x55));
  paint.setColorAt(0.5, QColor(0x1E, 0x29, 0x3B));
  paint.setColorAt(1, QColor(0x0F, 0x17, 0x2A));
  p.fillPath(body, paint);
  p.strokePath(body, QPen(QColor(0xF5, 0x9E, 0x0B), 1.3));
  const QColor glass(0x64, 0x74, 0x8B);
  p.fillPath(quad({5.5, 0.26 * h}, {w - 5.5, 0.26 * h}, {w - 6.5, 0.40 * h}, {6.5, 0.40 * h}), glass);
  p.fillPath(rounded(6.5, 0.41 * h, w - 6.5, 0.67 * h, 2.5), QColor(0x0F, 0x17, 0x2A));
  p.fillPath(quad({6.5, 0.68 * h}, {w - 6.5, 0.68 * h}, {w - 5.5, 0.78 * h}, {5.5, 0.78 * h}), glass);
  p.fillPath(rounded(3.5, 2.5, 8, 5, 1), QColor(0xFF, 0xFB, 0xEB));
  p.fillPath(rounded(w - 8, 2.5, w - 3.5, 5, 1), QColor(0xFF, 0xFB, 0xEB));
  p.fillPath(rounded(3.5, h - 4.5, 8, h - 2.5, 1), QColor(0xEF, 0x44, 0x44));
  p.fillPath(rounded(w - 8, h - 4.5, w - 3.5, h - 2.5, 1), QColor(0xEF, 0x44, 0x44));
  p.restore();
}

void TopDownScooterPainter::paint(QPainter& p, const QSizeF& size) const {
  const double w = size.width(), h = size.height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shadow;
  shadow.addEllipse(QRectF(QPointF(4, 4), QPointF(w - 4, h)));
  paintBlurredPath(p, shadow, black(0.32), 2.5);
  p.setPen(QPen(QColor(0x1E, 0x29, 0x3B), 3, Qt::SolidLine, Qt::RoundCap));
  // The round caps add half of the 3-wide pen at both ends, so this line covers 0.5 to w - 0.5 and
  // stays inside the box.
  p.drawLine(QPointF(2, 0.28 * h), QPointF(w - 2, 0.28 * h));
  p.fillPath(rounded(0.3 * w, 3, 0.7 * w, h - 5, 4), QColor(0xEA, 0x58, 0x0C));
  p.fillPath(rounded(0.38 * w, 1, 0.62 * w, 8, 2), QColor(0x0F, 0x17, 0x2A));
  const QPointF helmet(0.5 * w, 0.45 * h);
  // Without this the 3-wide pen of the bar above would outline the circle.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF8, 0xFA, 0xFC));
  p.drawEllipse(helmet, 5.5, 5.5);
  // The visor: clockwise angles from +x (-144 over 108) in Qt's counter-clockwise terms.
  QPainterPath visor;
  const QRectF square(helmet.x() - 5.5, helmet.y() - 5.5, 11, 11);
  visor.moveTo(helmet);
  // The sweep runs from 144 down to 36 degrees, centred on 90, which is straight up, so the wedge
  // faces the nose.
  visor.arcTo(square, 144, -108);
  visor.closeSubpath();
  p.fillPath(visor, QColor(0x0F, 0x17, 0x2A));
  p.fillPath(rounded(0.38 * w, h - 8, 0.62 * w, h - 1, 2), QColor(0x0F, 0x17, 0x2A));
  p.restore();
}

TopDownCarMarker::TopDownCarMarker(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kSize);
}

void TopDownCarMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TopDownCarPainter().paint(p, QSizeF(size()));
}

TopDownScooterMarker::TopDownScooterMarker(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kSize);
}

void TopDownScooterMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TopDownScooterPainter().paint(p, QSizeF(size()));
}

}  // namespace kivo
