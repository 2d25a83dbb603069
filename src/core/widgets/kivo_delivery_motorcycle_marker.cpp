/*
 * Draws a motorcycle and rider from above as layered vector shapes, and shows them in a square
 * widget inside a ring. The painter class holds the theme's colours and draws unturned; the widget
 * holds heading, map rotation and size, and turns the coordinate system before it calls paint().
 * The widget's setters store their value and ask for a repaint, except that a theme or palette
 * change goes through refreshPainter(), which repaints when the colours differ. Within paint() the
 * order of the steps is the stacking order, so moving one changes what covers what.
 */
#include "core/widgets/kivo_delivery_motorcycle_marker.h"

#include "core/widgets/map/blurred_shape.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace kivo {

namespace {

const QColor kGoldColor(0xD4, 0xA1, 0x3A);

QPainterPath roundedRect(double x1, double y1, double x2, double y2, double radius) {
  QPainterPath p;
  p.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), radius, radius);
  return p;
}

// The first point needs moveTo(), since a new path starts at (0, 0) and lineTo() would draw an
// edge from there.
QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath p;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first) p.moveTo(pt);
    else p.lineTo(pt);
    first = false;
  }
  p.closeSubpath();
  return p;
}

// Leaves the painter without a pen and with this brush; line() sets its own pen, while fill() and
// edge() use neither.
void dot(QPainter& p, QPointF centre, double radius, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(centre, radius, radius);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
}

void fill(QPainter& p, const QPainterPath& path, const QColor& color) { p.fillPath(path, color); }

void edge(QPainter& p, const QPainterPath& path, const QColor& color, double width) {
  p.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

// kGoldColor has to stay defined above this line, so that it is set before it is copied.
const QColor KivoDeliveryMotorcycleMarker::kGold = kGoldColor;

TopDownMotorcycleWithRiderPainter::TopDownMotorcycleWithRiderPainter(QColor bodyColor, QColor riderColor, bool isDark)
    : m_body(bodyColor), m_rider(riderColor), m_dark(isDark) {}

// The body and rider colours swap contrast: a dark body with a light rider on the dark theme, the
// reverse on the light one.
TopDownMotorcycleWithRiderPainter TopDownMotorcycleWithRiderPainter::forTheme(bool dark) {
  return dark ? TopDownMotorcycleWithRiderPainter(QColor(0x2E, 0x27, 0x1D), QColor(0xFF, 0xF7, 0xE6), true)
              : TopDownMotorcycleWithRiderPainter(QColor(0xF3, 0xEE, 0xE3), QColor(0x22, 0x1F, 0x18), false);
}

// The dark flag is compared too, because paint() picks the fork, tank and box centre colours from
// it directly.
bool TopDownMotorcycleWithRiderPainter::shouldRepaint(const TopDownMotorcycleWithRiderPainter& previous) const {
  return m_body != previous.m_body || m_rider != previous.m_rider || m_dark != previous.m_dark;
}

// Works in design units with (0, 0) at the picture's centre and negative y towards the nose. The
// width alone sets the scale: at 46 wide a unit is 46 / 44, about 1.05 pixels. The height just
// places the centre.
void TopDownMotorcycleWithRiderPainter::paint(QPainter& p, const QSizeF& size) const {
  const QColor gold = kGoldColor;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  const double s = size.width() / 44.0;
  p.scale(s, s);

  // 1 ground shadow
  paintBlurredPath(p, roundedRect(-11.5, -28, 13, 30, 10), withAlpha(Qt::black, 0.32), 4);
  // 2 headlight beam, reaching past the picture's top
  {
    QLinearGradient beam(QPointF(0, -29), QPointF(0, -48));
    beam.setColorAt(0, withAlpha(gold, 0.40));
    beam.setColorAt(1, withAlpha(gold, 0.0));
    // The beam widens from 9 units at the nose to 36 at its far end, while the gradient fades it
    // to nothing over the same 19 units.
    p.fillPath(polygon({{-4.5, -29}, {4.5, -29}, {18, -48}, {-18, -48}}), beam);
  }
  // 3 front wheel
  fill(p, roundedRect(-3, -32.5, 3, -17.5, 3), QColor(0x14, 0x14, 0x14));
  line(p, {0, -31}, {0, -19}, QColor(0x26, 0x26, 0x26), 0.8);
  // 4 fork cover
  fill(p, roundedRect(-3.8, -25.5, 3.8, -16.5, 2), m_dark ? QColor(0x2A, 0x2A, 0x2A) : QColor(0x38, 0x38, 0x38));
  line(p, {0, -25}, {0, -17}, gold, 0.6);
  // 5 rear wheel
  fill(p, roundedRect(-3.8, 16, 3.8, 32, 3.8), QColor(0x14, 0x14, 0x14));
  line(p, {0, 17.5}, {0, 30.5}, QColor(0x26, 0x26, 0x26), 0.8);
  // 6 exhaust
  line(p, {5, 0}, {6.5, 12}, QColor(0x55, 0x55, 0x55), 1.2);
  fill(p, roundedRect(5.6, 11.5, 9.4, 25, 1.9), QColor(0x8A, 0x8A, 0x8E));
  fill(p, roundedRect(6.4, 13, 7.2, 23, 0.4), QColor(0xC7, 0xC7, 0xCC));
  dot(p, {7.5, 24.6}, 1.1, QColor(0x1C, 0x1C, 0x1E));
  // 7 cowl
  const QPainterPath cowl = polygon({{-5.5, -17.5}, {5.5, -17.5}, {4, -27.5}, {-4, -27.5}});
  // Covers the rear part of the front wheel and most of the fork cover; the wheel stays visible
  // ahead of y = -27.5.
  fill(p, cowl, m_body);
  edge(p, cowl, gold, 1.1);
  // 8 headlights
  fill(p, roundedRect(-3.4, -28.6, -0.6, -26.8, 0.8), QColor(0xFF, 0xF9, 0xC4));
  fill(p, roundedRect(0.6, -28.6, 3.4, -26.8, 0.8), QColor(0xFF, 0xF9, 0xC4));
  // 9 indicators
  dot(p, {-6, -22}, 1.1, QColor(0xFF, 0xA0, 0x00));
  dot(p, {6, -22}, 1.1, QColor(0xFF, 0xA0, 0x00));
  // 10 handlebar
  line(p, {-16, -18}, {16, -18}, QColor(0x33, 0x33, 0x33), 2.4);
  // 11 grips and levers
  fill(p, roundedRect(-16.8, -19.3, -13.4, -16.7, 1.2), QColor(0x10, 0x10, 0x10));
  fill(p, roundedRect(13.4, -19.3, 16.8, -16.7, 1.2), QColor(0x10, 0x10, 0x10));
  line(p, {-13.8, -19.4}, {-9.8, -20.6}, QColor(0x9E, 0x9E, 0x9E), 0.9);
  line(p, {13.8, -19.4}, {9.8, -20.6}, QColor(0x9E, 0x9E, 0x9E), 0.9);
  // 12 mirrors
  for (const double side : {-1.0, 1.0}) {
    line(p, {side * 13, -18}, {side * 17, -22.5}, QColor(0x22, 0x22, 0x22), 1.0);
    // The corners are chosen per side rather than multiplied by it: -1 would swap left and right
    // and give a rectangle of negative width.
    const QRectF mirror(QPointF(side > 0 ? 14.5 : -19.5, -24.5), QPointF(side > 0 ? 19.5 : -14.5, -21.1));
    // line() has just set a pen for the mirror's stem, which would otherwise outline both
    // ellipses.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2C, 0x2C, 0x2C));
    p.drawEllipse(mirror);
    p.setBrush(QColor(0xB0, 0xBE, 0xC5));
    p.drawEllipse(mirror.adjusted(0.8, 0.7, -0.8, -0.7));
  }
  // 13 instrument panel
  fill(p, roundedRect(-3, -18.8, 3, -15.6, 0.5), QColor(0x1A, 0x1A, 0x1A));
  line(p, {-1.8, -17.2}, {1.8, -17.2}, QColor(0x00, 0xE6, 0x76), 0.6);
  // 14 tank and seat
  {
    QPainterPath tank;
    tank.moveTo(-3.5, -16.5);
    tank.lineTo(3.5, -16.5);
    tank.cubicTo(7, -12, 7.5, -5, 5, -2.5);
    tank.lineTo(-5, -2.5);
    // Mirrors the right flank with its control points in reverse order, as the path now runs back
    // towards the nose.
    tank.cubicTo(-7.5, -5, -7, -12, -3.5, -16.5);
    tank.closeSubpath();
    fill(p, tank, m_dark ? QColor(0x2D, 0x26, 0x1C) : QColor(0xE4, 0xDA, 0xC7));
    edge(p, tank, withAlpha(gold, 0.85), 1.0);
  }
  // 15 fuel cap
  dot(p, {0, -10.5}, 1.6, QColor(0xBD, 0xBD, 0xBD));
  dot(p, {0, -10.5}, 0.8, QColor(0x42, 0x42, 0x42));
  // 16 torso with shoulder straps
  fill(p, polygon({{-12, -2.5}, {12, -2.5}, {9.5, 6.5}, {-9.5, 6.5}}), m_rider);
  line(p, {-12, -2.5}, {-4.5, 5}, gold, 1.2);
  line(p, {12, -2.5}, {4.5, 5}, gold, 1.2);
  // 17 arms
  for (const double side : {-1.0, 1.0}) {
    QPainterPath arm;
    arm.moveTo(side * 10.5, -2.5);
    arm.lineTo(side * 14.5, -10.5);
    arm.lineTo(side * 15, -18);
    // The arm is an open path given its thickness by the stroke; it ends at (15, -18) on the
    // handlebar, where the glove covers its end.
    edge(p, arm, m_rider, 3.8);
  }
  // 18 gloves
  for (const double side : {-1.0, 1.0}) {
    dot(p, {side * 15, -18}, 2.2, QColor(0x1E, 0x1E, 0x1E));
    dot(p, {side * 15, -18}, 0.8, gold);
  }
  // 19 collar
  fill(p, roundedRect(-3.6, 0.5, 3.6, 2.9, 1.2), gold);
  // 20 helmet
  {
    QPainterPath helmet;
    helmet.addEllipse(QPointF(0, -6), 8.4, 7.4);
    // The helmet spans y from -13.4 to 1.4, so it has to follow the torso and the collar, whose
    // front edge it overlaps.
    fill(p, helmet, m_body);
    edge(p, helmet, gold, 1.3);
    line(p, {0, -13}, {0, 1}, gold, 1.4);
  }
  // 21 helmet details
  dot(p, {-2.2, -10.2}, 0.7, QColor(0x21, 0x21, 0x21));
  dot(p, {2.2, -10.2}, 0.7, QColor(0x21, 0x21, 0x21));
  dot(p, {-7, -6}, 0.9, QColor(0x33, 0x33, 0x33));
  dot(p, {7, -6}, 0.9, QColor(0x33, 0x33, 0x33));
  // 22 visor: the angles are clockwise from +x, Qt's arcs run the other way
  {
    const QRectF oval(QPointF(-7.3, -12.5), QPointF(7.3, 0.5));
    QPainterPath visor;
    // arcMoveTo() starts the path on the oval; without it arcTo() would first draw a line from (0,
    // 0). The sweep runs from 154.8 to 25.2 degrees, 64.8 to each side of straight ahead.
    visor.arcMoveTo(oval, 154.8);
    visor.arcTo(oval, 154.8, -129.6);
    edge(p, visor, QColor(0x0F, 0x17, 0x2A), 2.6);
    QPainterPath shine;
    shine.arcMoveTo(oval, 122.4);
    // Ends at 64.8 degrees, so the shine lies within the visor's arc.
    shine.arcTo(oval, 122.4, -57.6);
    edge(p, shine, withAlpha(Qt::white, 0.75), 0.8);
  }
  // 23 delivery box
  const QPainterPath box = roundedRect(-13, 6, 13, 24, 4.5);
  // Hides the torso's rear edge and the front half of the rear wheel, which shows again behind y =
  // 24.
  fill(p, box, m_body);
  edge(p, box, gold, 1.6);
  // 24 box details
  for (const QPointF rivet : {QPointF(-11, 8), QPointF(11, 8), QPointF(-11, 22), QPointF(11, 22)}) {
    dot(p, rivet, 0.8, QColor(0x21, 0x21, 0x21));
  }
  // The bands run to 12.2, where the inner side of the box's edge stroke lies: 13 less half of
  // 1.6.
  line(p, {-12.2, 11}, {12.2, 11}, withAlpha(gold, 0.85), 1.0);
  line(p, {-12.2, 19}, {12.2, 19}, withAlpha(gold, 0.85), 1.0);
  dot(p, {0, 15}, 3, withAlpha(gold, 0.85));
  dot(p, {0, 15}, 1.2, m_dark ? QColor(0x1E, 0x17, 0x05) : QColor(0xFF, 0xFB, 0xEB));
  line(p, {-11.5, 6}, {11.5, 6}, QColor(0x26, 0x26, 0x26), 0.8);
  // 25 tail light over its glow
  paintBlurredPath(p, roundedRect(-6, 23.4, 6, 26.4, 1), withAlpha(QColor(0xFF, 0x17, 0x44), 0.45), 2.5);
  fill(p, roundedRect(-5, 24, 5, 25.8, 0.9), QColor(0xFF, 0x17, 0x44));

  // Gives the caller back its transform, pen, brush and render hints.
  p.restore();
}

KivoDeliveryMotorcycleMarker::KivoDeliveryMotorcycleMarker(QWidget* parent)
    : KivoDeliveryMotorcycleMarker(std::nullopt, 0, kDefaultSize, parent) {}

// The painter has no default constructor, so it starts with the light colours; refreshPainter()
// then swaps them if the palette is dark.
KivoDeliveryMotorcycleMarker::KivoDeliveryMotorcycleMarker(std::optional<double> heading, double mapRotation,
                                                           double size, QWidget* parent)
    : QWidget(parent), m_heading(heading), m_mapRotation(mapRotation), m_painter(TopDownMotorcycleWithRiderPainter::forTheme(false)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMarkerSize(size);
  refreshPainter();
}

void KivoDeliveryMotorcycleMarker::setHeading(std::optional<double> heading) {
  // A heading that is not a finite number counts as none, and turn() then takes it as 0.
  if (heading && !std::isfinite(*heading)) heading.reset();
  m_heading = heading;
  update();
}

void KivoDeliveryMotorcycleMarker::setMapRotation(double degrees) {
  // The rotation is subtracted in turn(): a heading of 90 on a map rotated by 30 draws the picture
  // at 60.
  m_mapRotation = std::isfinite(degrees) ? degrees : 0;
  update();
}

void KivoDeliveryMotorcycleMarker::setMarkerSize(double size) {
  // Zero, negative and non-finite sizes fall back to the default. A size of 46 gives a square of
  // 68, which leaves 3 around the ring's diameter of 62.
  m_size = std::isfinite(size) && size > 0 ? size : kDefaultSize;
  const int side = int(std::ceil(m_size + 22));
  setFixedSize(side, side);
  update();
}

// An empty value hands the choice back to the palette.
void KivoDeliveryMotorcycleMarker::setDarkTheme(std::optional<bool> dark) {
  m_dark = dark;
  refreshPainter();
}

bool KivoDeliveryMotorcycleMarker::isDarkTheme() const {
  if (m_dark) return *m_dark;
  // Lightness runs from 0 to 255, so the lower half counts as dark.
  return palette().color(QPalette::Window).lightness() < 128;
}

void KivoDeliveryMotorcycleMarker::refreshPainter() {
  const TopDownMotorcycleWithRiderPainter next = TopDownMotorcycleWithRiderPainter::forTheme(isDarkTheme());
  if (next.shouldRepaint(m_painter)) {
    m_painter = next;
    update();
  }
}

void KivoDeliveryMotorcycleMarker::changeEvent(QEvent* event) {
  // With a theme set explicitly the colours come out equal, and refreshPainter() does nothing.
  if (event->type() == QEvent::PaletteChange) refreshPainter();
  QWidget::changeEvent(event);
}

QSize KivoDeliveryMotorcycleMarker::sizeHint() const {
  // Has to match the side computed in setMarkerSize(), which fixes the widget's real size.
  const int side = int(std::ceil(m_size + 22));
  return {side, side};
}

void KivoDeliveryMotorcycleMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2.0, height() / 2.0);
  // The ring.
  const double ring = (m_size + 16) / 2;
  p.setPen(QPen(withAlpha(kGoldColor, 0.25), 1.0));
  p.setBrush(withAlpha(kGoldColor, 0.15));
  // Half the pen's width is taken off the radius, so the outline's outer side falls exactly on the
  // ring: 30.5 + 0.5 = 31 at the default size.
  p.drawEllipse(centre, ring - 0.5, ring - 0.5);
  // The picture, turned about its centre; nothing clips it to its own box.
  const QSizeF picture(m_size, m_size * 1.35);
  // These three steps belong in this order: the origin moves to the widget's centre, the axes turn
  // clockwise there, then the origin moves to the picture's top-left corner, where paint() expects
  // it. Shifting before turning would swing the picture around the widget instead of on the spot.
  p.translate(centre);
  p.rotate(turn());
  p.translate(-picture.width() / 2, -picture.height() / 2);
  m_painter.paint(p, picture);
}

}  // namespace kivo
