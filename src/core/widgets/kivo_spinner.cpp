/*
 * Draws the progress rings, one as a widget and one painted into a button's icon, plus two line
 * icons made of the same kind of arcs. In both rings an endless animation runs from 0 to 360
 * degrees each second, and its steps ask for the repaint or the new icon. The widget's animation
 * runs only while it is shown, is meant to turn and has no known share, so setProgress, setTurning
 * and showEvent check all of this before they start it. Arc angles are in sixteenths of a degree
 * and grow counter-clockwise, hence the minus signs for clockwise motion.
 */
#include "core/widgets/kivo_spinner.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_own_repaint.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace kivo {

KivoSpinner::KivoSpinner(int size, double strokeWidth, QColor color, QWidget* parent)
    : QWidget(parent), m_stroke(strokeWidth), m_color(color), m_turn(new QVariantAnimation(this)),
      m_ownRepaint(new KivoOwnRepaint(this)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_turn->setStartValue(0.0);
  m_turn->setEndValue(360.0);
  m_turn->setDuration(1000);
  m_turn->setLoopCount(-1);
  // Each step of the turn repaints the ring alone, not the page or the card it turns on.
  connect(m_turn, &QVariantAnimation::valueChanged, m_ownRepaint, &KivoOwnRepaint::update);
}

KivoSpinner::KivoSpinner(int size, double strokeWidth, const KivoColor& color, QWidget* parent)
    : KivoSpinner(size, strokeWidth, QColor(), parent) {
  // Once this is set color() resolves it at each call, so the invalid QColor passed on above is
  // never used.
  m_themeColor = color;
}

QColor KivoSpinner::color() const { return m_themeColor ? m_themeColor->resolve(themeFor(this)) : m_color; }

void KivoSpinner::setProgress(std::optional<double> fraction) {
  // A share outside the range counts as the nearer end: 1.2 draws a full ring.
  if (fraction) fraction = std::clamp(*fraction, 0.0, 1.0);
  m_progress = fraction;
  if (m_progress) {
    m_turn->stop();
  } else if (isVisible() && m_turning) {
    m_turn->start();
  }
  update();
}

void KivoSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_turning && !m_progress) m_turn->start();
}

void KivoSpinner::setTurning(bool turning) {
  if (turning == m_turning) return;
  m_turning = turning;
  if (!turning) {
    m_turn->stop();
    // Stopping leaves the last angle in place; going back to time 0 makes the ring stand at its
    // start.
    m_turn->setCurrentTime(0);
  } else if (isVisible() && !m_progress) {
    m_turn->start();
  }
  update();
}

bool KivoSpinner::isTurning() const { return m_turn->state() == QAbstractAnimation::Running; }

void KivoSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_turn->stop();
}

void KivoSpinner::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  m_ownRepaint->paintBackdrop(painter, event);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color(), m_stroke, Qt::SolidLine, Qt::RoundCap));
  // A pen paints half its width on either side of the path. With a stroke of 2 in a widget of 14
  // the ring is 12 wide and nothing is cut off.
  const double inset = m_stroke / 2;
  const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // A share of 0.25 gives a span of -1440, a quarter turn.
  if (m_progress) {
    // From the top, clockwise.
    painter.drawArc(ring, 90 * 16, -static_cast<int>(*m_progress * 360 * 16));
    return;
  }
  const int start = static_cast<int>(-m_turn->currentValue().toDouble() * 16);
  painter.drawArc(ring, start, 270 * 16);
}

namespace {
// Twice the pixels at a ratio of 2: size 16 gives 32 by 32 pixels, while callers still draw in
// units of 0 to 16.
QPixmap canvas(int size) {
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  return pixmap;
}
}  // namespace

KivoButtonSpinner::KivoButtonSpinner(QAbstractButton* button, int size, QColor color)
    : QObject(button), m_button(button), m_size(size), m_color(color), m_turn(new QVariantAnimation(this)) {
  m_turn->setStartValue(0.0);
  m_turn->setEndValue(360.0);
  m_turn->setDuration(1000);
  m_turn->setLoopCount(-1);
  connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) { showFrame(angle.toDouble()); });
}

bool KivoButtonSpinner::isRunning() const { return m_turn->state() == QAbstractAnimation::Running; }

void KivoButtonSpinner::setRunning(bool running, const QIcon& idleIcon) {
  if (!running) {
    // The animation stops first, so no later step can paint over the idle icon.
    m_turn->stop();
    m_button->setIcon(idleIcon);
    return;
  }
  // A repeated call leaves the running ring alone instead of throwing it back to angle 0.
  if (isRunning()) return;
  showFrame(0);
  m_turn->start();
}

void KivoButtonSpinner::showFrame(double angle) {
  QPixmap pixmap = canvas(m_size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // For size 16 the stroke is 2 and the inset 1 + 1.6 = 2.6, which leaves a ring 10.8 wide.
  const double stroke = std::max(1.5, m_size / 8.0);
  p.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
  const double inset = stroke / 2 + m_size * 0.1;
  p.drawArc(QRectF(inset, inset, m_size - 2 * inset, m_size - 2 * inset), static_cast<int>(-angle * 16), 270 * 16);
  p.end();
  m_button->setIcon(QIcon(pixmap));
}

QIcon refreshIcon(const KivoColor& color, int size) {
  return themedIcon(size, color, [](const QColor& c, int side, qreal ratio) {
    // The colour arrives here as a QColor, so this calls the other overload and not itself.
    return refreshIcon(c, side).pixmap(QSize(side, side), ratio);
  });
}

QIcon refreshIcon(const QColor& color, int size) {
  QPixmap pixmap = canvas(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(QPen(color, s / 10, Qt::SolidLine, Qt::RoundCap));
  const QRectF ring(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
  // The arc leaves the 60 degrees at the upper right open for the arrow head.
  p.drawArc(ring, 60 * 16, 300 * 16);
  QPainterPath head;  // arrow head at the arc's open end
  head.moveTo(s * 0.62, s * 0.12);
  head.lineTo(s * 0.86, s * 0.2);
  head.lineTo(s * 0.68, s * 0.38);
  head.closeSubpath();
  p.fillPath(head, color);
  p.end();
  return QIcon(pixmap);
}

QIcon syncProblemIcon(const QColor& color, int size) {
  QPixmap pixmap = canvas(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(QPen(color, s / 10, Qt::SolidLine, Qt::RoundCap));
  // From the top counter-clockwise for 250 degrees; the exclamation mark stands in the gap on the
  // right.
  p.drawArc(QRectF(s * 0.1, s * 0.15, s * 0.7, s * 0.7), 90 * 16, 250 * 16);
  p.drawLine(QPointF(s * 0.82, s * 0.25), QPointF(s * 0.82, s * 0.58));
  p.drawPoint(QPointF(s * 0.82, s * 0.78));
  p.end();
  return QIcon(pixmap);
}

}  // namespace kivo
