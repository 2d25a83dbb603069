/*
 * Breaks items into lines with one routine, arrange(), that either measures or places them.
 * heightForWidth() and sizeHint() measure, setGeometry() places, and as both share the line
 * breaking, the height reported for a width matches the lines placed in it. The items come from
 * the base class's list and keep its order.
 */
#include "core/widgets/kivo_flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace kivo {

KivoFlowLayout::KivoFlowLayout(QWidget* parent, int spacing) : KivoItemsLayout(parent), m_gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

int KivoFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// The widest and the tallest item minimum together, so that any single item fits on a line of its
// own.
QSize KivoFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  return size;
}

QSize KivoFlowLayout::sizeHint() const {
  // As wide as about ten chips; the real height comes from heightForWidth.
  int width = 0;
  for (int i = 0; i < std::min<qsizetype>(10, m_items.size()); ++i) width += m_items.at(i)->sizeHint().width() + m_gap;
  return QSize(width, arrange(QRect(0, 0, std::max(width, 1), 0), false));
}

void KivoFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int KivoFlowLayout::arrange(const QRect& rect, bool apply) const {
  const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  // Hidden widgets take neither room nor a gap.
  QList<QLayoutItem*> items;
  for (QLayoutItem* item : m_items)
    if (!item->isEmpty()) items.append(item);
  int y = rect.y();
  int lineHeight = 0;
  int index = 0;
  const int total = int(items.size());
  while (index < total) {
    // One line: as many items as fit (at least one).
    int end = index;
    int lineWidth = 0;
    lineHeight = 0;
    while (end < total) {
      const QSize hint = items[end]->sizeHint();
      const int next = end == index ? hint.width() : lineWidth + m_gap + hint.width();
      // The first item is taken even when it is too wide, or the outer loop would never advance.
      // At width 100 with gap 6, items of 40, 40 and 30 add up to 40, 86 and 122, so the third
      // starts a new line.
      if (end > index && next > rect.width()) break;
      lineWidth = next;
      lineHeight = std::max(lineHeight, hint.height());
      ++end;
    }
    if (apply) {
      const int spare = std::max(0, rect.width() - lineWidth);
      // Centring wins when both flags are set.
      const int shift = m_centered ? spare / 2 : m_alignEnd ? spare : 0;
      int x = shift;
      for (int i = index; i < end; ++i) {
        const QSize hint = items[i]->sizeHint();
        // QRect::right() is the last pixel inside, hence the + 1 to reach the edge.
        const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
        const int top = (items[i]->alignment() & Qt::AlignVCenter) ? y + (lineHeight - hint.height()) / 2 : y;
        items[i]->setGeometry(QRect(QPoint(left, top), hint));
        x += hint.width() + m_gap;
      }
    }
    index = end;
    if (index < total) y += lineHeight + m_gap;
  }
  // y is the top of the last line here: two lines of 20 with gap 6 give 26 + 20 = 46.
  return total == 0 ? 0 : y + lineHeight - rect.y();
}

}  // namespace kivo
