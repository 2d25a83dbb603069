/*
 * Places child items left to right, or right to left under an RTL parent, and starts a new line
 * when the next one would not fit. One routine, arrange, both measures and places, so the height
 * reported for a width matches what setGeometry then produces. The layout owns the items handed to
 * it until takeAt gives one back.
 */
#include "features/rides/presentation/widgets/zone_landmark_picker_flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace kivo {

ZoneLandmarkFlowLayout::ZoneLandmarkFlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

ZoneLandmarkFlowLayout::~ZoneLandmarkFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ZoneLandmarkFlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* ZoneLandmarkFlowLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ZoneLandmarkFlowLayout::takeAt(int index) {
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ZoneLandmarkFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize ZoneLandmarkFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  return size;
}

QSize ZoneLandmarkFlowLayout::sizeHint() const {
  // As wide as about ten chips; the real height comes from heightForWidth.
  int width = 0;
  for (int i = 0; i < std::min<qsizetype>(10, m_items.size()); ++i) width += m_items.at(i)->sizeHint().width() + m_gap;
  return QSize(width, arrange(QRect(0, 0, std::max(width, 1), 0), false));
}

void ZoneLandmarkFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Returns the height used; items move only when apply is true. With width 100, gap 6 and three
// 40-wide chips, the second ends at 86 and the third would end at 132, so it wraps.
int ZoneLandmarkFlowLayout::arrange(const QRect& rect, bool apply) const {
  const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  int x = 0;
  int y = rect.y();
  int lineHeight = 0;
  for (QLayoutItem* item : m_items) {
    const QSize hint = item->sizeHint();
    // The x > 0 test keeps an item wider than the whole line on a line of its own, without an
    // empty line before it.
    if (x > 0 && x + hint.width() > rect.width()) {
      x = 0;
      y += lineHeight + m_gap;
      lineHeight = 0;
    }
    if (apply) {
      // QRect::right() is x + width - 1, hence the + 1.
      const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
      item->setGeometry(QRect(QPoint(left, y), hint));
    }
    x += hint.width() + m_gap;
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y();
}

}  // namespace kivo
