/*
 * Draws two small tilted labels, each a rounded box with a soft shadow and white text. Both
 * widgets go through the same two helpers: sizeHint() measures the text through stampSizeFor(),
 * and paintEvent() measures it again and draws it through paintStamp(). The pixel size and padding
 * passed to the two must therefore agree, or the box no longer fits the room reserved for it. The
 * text is looked up on each call rather than stored.
 */
#include "features/customer/presentation/customer_shared/store_stamps.h"

#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivo {

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

QFont stampFont(const QWidget* widget, int pixelSize) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Black);
  return font;
}

// The extra height covers the rise of the turned box: at 0.14 radian a box 100 wide rises about 14
// pixels, and 15 are reserved. A steeper angle would need a larger factor than 0.15.
QSize stampSizeFor(const QWidget* widget, const QString& text, int pixelSize, QMargins padding) {
  const QFontMetrics metrics(stampFont(widget, pixelSize));
  const QSize box(metrics.horizontalAdvance(text) + padding.left() + padding.right(),
                  metrics.height() + padding.top() + padding.bottom());
  // Room for the box turned a little, plus its shadow.
  return QSize(box.width() + 8, box.height() + int(box.width() * 0.15) + 8);
}

void paintStamp(QWidget* widget, const QString& text, int pixelSize, QMargins padding, double radians,
                const QColor& fill, int shadowBlur) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  // With the origin at the widget's centre, the box turns about its own middle and stays centred
  // when a layout gives more room than the hint.
  painter.translate(widget->width() / 2.0, widget->height() / 2.0);
  // Qt turns clockwise for positive degrees, so the minus sign lifts the right end: 0.14 radian
  // becomes about -8 degrees.
  painter.rotate(-radians * kRadiansToDegrees);
  const QFontMetrics metrics(stampFont(widget, pixelSize));
  const QSizeF box(metrics.horizontalAdvance(text) + padding.left() + padding.right(),
                   metrics.height() + padding.top() + padding.bottom());
  const QRectF rect(-box.width() / 2, -box.height() / 2, box.width(), box.height());
  // Faint black layers, largest first, overlap towards the box and so darken near its edge. A blur
  // of 5 spreads from 2.5 pixels down to 0.5 on each side.
  for (int i = shadowBlur; i > 0; --i) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 10));
    painter.drawRoundedRect(rect.translated(0, 1).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), 6, 6);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(QColor(255, 255, 255, 230), 1.2));
  painter.drawRoundedRect(rect, 6, 6);
  painter.setFont(stampFont(widget, pixelSize));
  painter.setPen(Qt::white);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace

ComingSoonStoreStamp::ComingSoonStoreStamp(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact) {
  setObjectName(QStringLiteral("coming-soon-stamp"));
  // Clicks pass through to the widget beneath, so the stamp doesn't block what it covers.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ComingSoonStoreStamp::text() const {
  return prefersArabic(this) ? QStringLiteral("قريبًا") : QStringLiteral("Coming soon").toUpper();
}

QSize ComingSoonStoreStamp::sizeHint() const {
  return stampSizeFor(this, text(), m_compact ? 9 : 14, m_compact ? QMargins(6, 2, 6, 2) : QMargins(14, 6, 14, 6));
}

void ComingSoonStoreStamp::paintEvent(QPaintEvent*) {
  paintStamp(this, text(), m_compact ? 9 : 14, m_compact ? QMargins(6, 2, 6, 2) : QMargins(14, 6, 14, 6), 0.14,
             withAlpha(themeFor(this).scheme.primary, 0.92), m_compact ? 2 : 5);
}

void ComingSoonStoreStamp::changeEvent(QEvent* event) {
  // The width follows the text, so layouts must ask sizeHint() again when the wording may have
  // changed.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) updateGeometry();
  QWidget::changeEvent(event);
}

ClosedStoreStamp::ClosedStoreStamp(bool, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("closed-stamp"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ClosedStoreStamp::text() const {
  return prefersArabic(this) ? QStringLiteral("مغلق الآن") : QStringLiteral("Closed now");
}

QSize ClosedStoreStamp::sizeHint() const { return stampSizeFor(this, text(), 9, QMargins(6, 2, 6, 2)); }

void ClosedStoreStamp::paintEvent(QPaintEvent*) {
  paintStamp(this, text(), 9, QMargins(6, 2, 6, 2), 0.1, QColor(0xDC, 0x26, 0x26), 2);
}

void ClosedStoreStamp::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace kivo
