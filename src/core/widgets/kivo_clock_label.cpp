/*
 * Shows a short changing text in a widget whose kept width grows but does not shrink until the
 * font changes. setText() measures the text with reserveFor(): a wider result is stored in m_width
 * and asks for a new layout, any other goes to the repaint helper. paintEvent() lets that same
 * helper paint the backdrop before it draws the text.
 */
#include "core/widgets/kivo_clock_label.h"

#include "core/widgets/kivo_own_repaint.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kivo {

KivoClockLabel::KivoClockLabel(QWidget* parent) : QWidget(parent), m_repaint(new KivoOwnRepaint(this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measures the text with its digits replaced by 0, then adds the widest digit's excess over 0 once
// per digit. If 0 is 7 wide and the widest digit 8, "12:34" takes the width of "00:00" plus 4,
// then the margins and 1.
int KivoClockLabel::reserveFor(const QString& text) const {
  const QFontMetrics metrics(font());
  int widestDigit = 0;
  for (char digit = '0'; digit <= '9'; ++digit) widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(digit)));
  QString zeros = text;
  int digits = 0;
  for (QChar& unit : zeros) {
    if (unit.isDigit()) {
      ++digits;
      unit = QLatin1Char('0');
    }
  }
  const QMargins margins = contentsMargins();
  return metrics.horizontalAdvance(zeros) + digits * (widestDigit - metrics.horizontalAdvance(QLatin1Char('0'))) +
         margins.left() + margins.right() + 1;
}

void KivoClockLabel::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  const int reserve = reserveFor(text);
  // A narrower text leaves m_width alone: going from 10:00 to 9:59 keeps the wider room, so no
  // layout runs.
  if (reserve > m_width) {
    m_width = reserve;
    updateGeometry();
    update();
    return;
  }
  m_repaint->update();
}

QSize KivoClockLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  // Measuring again lets margins that grew since setText() count.
  return {std::max(m_width, reserveFor(m_text)), QFontMetrics(font()).height() + margins.top() + margins.bottom()};
}

void KivoClockLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  m_repaint->paintBackdrop(painter, event);
  painter.setLayoutDirection(layoutDirection());
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const QString shown = QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, area.width());
  // AlignLeading becomes left or right by the reading direction before it reaches drawText().
  painter.drawText(area, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading)) | Qt::AlignVCenter, shown);
}

void KivoClockLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Other digits: the width starts again from the text shown.
    m_width = reserveFor(m_text);
    updateGeometry();
  }
}

}  // namespace kivo
