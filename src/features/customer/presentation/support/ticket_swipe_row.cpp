/*
 * Turns mouse and key input on a row into a tap or a removal request, and paints the box behind
 * the sliding content. A press notes its x, moves slide the content, and the release decides by
 * distance between a tap, a request and a slide back. After a request the row stays displaced and
 * m_asking refuses new presses until settle() is called.
 */
#include "features/customer/presentation/support/ticket_swipe_row.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kivo {

TicketSwipeRow::TicketSwipeRow(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_content);
  setFocusPolicy(Qt::StrongFocus);
}

void TicketSwipeRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TicketSwipeRow::settle() {
  m_asking = false;
  m_dragging = false;
  m_pressed = false;
  setOffset(0);
}

// The content is moved by hand from its layout position, keeping its y; update() is needed because
// paintEvent() draws only at a non-zero offset.
void TicketSwipeRow::setOffset(int offset) {
  m_offset = offset;
  m_content->move(offset, m_content->y());
  update();
}

void TicketSwipeRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_asking) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_pressed = true;
  m_dragging = false;
  m_pressX = int(event->position().x());
  event->accept();
}

void TicketSwipeRow::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  const int moved = int(event->position().x()) - m_pressX;
  // Once set, the flag stays until the release, so dragging out and back to the start is not taken
  // for a tap.
  if (!m_dragging && std::abs(moved) >= QApplication::startDragDistance()) m_dragging = true;
  if (!m_dragging) return;
  // Only towards the start of the line: leftwards in English, rightwards in Arabic.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  setOffset(rightToLeft ? std::clamp(moved, 0, width()) : std::clamp(moved, -width(), 0));
}

void TicketSwipeRow::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed || event->button() != Qt::LeftButton) return;
  m_pressed = false;
  if (!m_dragging) {
    emit tapped();
    return;
  }
  m_dragging = false;
  // At width 400 a drag of 160 pixels asks, while one of 159 slides back.
  if (std::abs(m_offset) >= width() * kDismissShare) {
    m_asking = true;
    emit dismissRequested();
    return;
  }
  setOffset(0);
}

void TicketSwipeRow::paintEvent(QPaintEvent*) {
  if (m_offset == 0) return;
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter.fillPath(box, withAlpha(theme.scheme.error, 0.12));
  const int size = 24;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // At width 400 the icon starts at x 356, or at 20 in a right-to-left layout.
  const int x = rightToLeft ? 20 : width() - 20 - size;
  painter.drawPixmap(x, (height() - size) / 2, iconPixmap(QStringLiteral("delete"), size, theme.scheme.error, devicePixelRatioF()));
}

}  // namespace kivo
