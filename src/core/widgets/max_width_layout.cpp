/*
 * Lays out a single item at a capped width, centred and top-aligned inside the margins.
 * innerWidthAt() is the one place that width is worked out; heightForWidth() and setGeometry()
 * both go through it, so the height reported to the parent layout is the height the item is then
 * given.
 */
#include "core/widgets/max_width_layout.h"

#include <QWidget>

#include <algorithm>

namespace kivo {

MaxWidthLayout::MaxWidthLayout(int maxWidth, QMargins margins, QWidget* parent) : QLayout(parent), m_maxWidth(maxWidth) {
  setContentsMargins(margins);
}

// Deletes the layout item only; a QWidgetItem does not own its widget, which stays with its parent
// widget.
MaxWidthLayout::~MaxWidthLayout() { delete m_item; }

void MaxWidthLayout::addItem(QLayoutItem* item) {
  delete m_item;  // one widget only: a second one replaces the first
  m_item = item;
  invalidate();
}

QLayoutItem* MaxWidthLayout::takeAt(int index) {
  if (index != 0 || !m_item) return nullptr;
  QLayoutItem* item = m_item;
  m_item = nullptr;
  invalidate();
  return item;
}

// With a maximum of 1100 and side margins of 16, a width of 1200 gives 1100, 600 gives 568, and 20
// gives 0 rather than a negative width.
int MaxWidthLayout::innerWidthAt(int width) const {
  const QMargins m = contentsMargins();
  return std::max(0, std::min(m_maxWidth, width - m.left() - m.right()));
}

int MaxWidthLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  if (!m_item || m_item->isEmpty()) return m.top() + m.bottom();
  const int inner = innerWidthAt(width);
  const int height = m_item->hasHeightForWidth() ? m_item->heightForWidth(inner) : m_item->sizeHint().height();
  return std::max(height, m_item->minimumSize().height()) + m.top() + m.bottom();
}

QSize MaxWidthLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  const QSize inner = m_item && !m_item->isEmpty() ? m_item->minimumSize() : QSize();
  return QSize(std::min(inner.width(), m_maxWidth) + m.left() + m.right(), m.top() + m.bottom());
}

QSize MaxWidthLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  const int width = (m_item ? std::min(m_maxWidth, m_item->sizeHint().width()) : 0) + m.left() + m.right();
  return QSize(width, heightForWidth(width));
}

void MaxWidthLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (!m_item || m_item->isEmpty()) return;
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const int inner = innerWidthAt(rect.width());
  const int height = heightForWidth(rect.width()) - m.top() - m.bottom();
  // With the same numbers and a rect 1200 wide at x 0, the area is 1168 wide from x 16, which
  // leaves 68 over, so the item starts at 16 + 34 = 50.
  m_item->setGeometry(QRect(area.x() + (area.width() - inner) / 2, area.y(), inner, height));
}

QWidget* centeredColumn(QWidget* child, int maxWidth, QMargins margins) {
  auto* holder = new QWidget;
  auto* layout = new MaxWidthLayout(maxWidth, margins, holder);
  layout->addWidget(child);
  return holder;
}

}  // namespace kivo
