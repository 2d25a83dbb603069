/*
 * Arranges items in rows whose column count and width shares depend on the width inside the
 * margins. arrange() does the work for both measuring and placing: heightForWidth() passes no list
 * and uses only the height, while setGeometry() passes one and applies the recorded rectangles, so
 * the two cannot disagree. Cells are computed left to right and mirrored last for a right-to-left
 * parent. The height of the last width asked for is cached until invalidate(), so a change that
 * affects the arrangement has to call it.
 */
#include "core/widgets/responsive_columns_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace kivo {

namespace {

int itemHeightAt(const QLayoutItem* item, int width) {
  const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
  // The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
  // undefined.
  return std::clamp(height, item->minimumSize().height(), std::max(item->minimumSize().height(), item->maximumSize().height()));
}

}  // namespace

// A negative stackGap means the stacked items use rowGap.
ResponsiveColumnsLayout::ResponsiveColumnsLayout(Columns columns, int columnGap, int rowGap, int stackGap, QWidget* parent)
    : KivoItemsLayout(parent),
      m_columns(std::move(columns)),
      m_columnGap(columnGap),
      m_rowGap(rowGap),
      m_stackGap(stackGap < 0 ? rowGap : stackGap) {
  setContentsMargins(0, 0, 0, 0);
}

ResponsiveColumnsLayout::Columns ResponsiveColumnsLayout::from(int from, std::vector<int> wide) {
  // from(600, {2, 1}) gives two columns, the first twice as wide, at 600, and a single column at
  // 599.
  return [from, wide = std::move(wide)](int width) { return width >= from ? wide : std::vector<int>{1}; };
}

void ResponsiveColumnsLayout::setCellAlignment(QWidget* widget, Qt::Alignment inRow, Qt::Alignment stacked) {
  m_alignments.append({widget, inRow, stacked});
  invalidate();
}

QRect ResponsiveColumnsLayout::alignedCell(const QLayoutItem* item, QRect cell, bool stacked) const {
  for (const CellAlignment& entry : m_alignments) {
    if (entry.widget != item->widget()) continue;
    const Qt::Alignment alignment = (stacked ? entry.stacked : entry.inRow) & Qt::AlignHorizontal_Mask;
    // Without a horizontal alignment the widget fills its cell.
    if (!alignment) return cell;
    // Placed in reading order here; the cell is mirrored afterwards for right to left.
    const int own = std::min(cell.width(), item->sizeHint().width());
    // The widget keeps its preferred width, but no more than the cell's: 120 centred in a cell of
    // 300 starts 90 in. The height stays that of the cell.
    return QStyle::alignedRect(Qt::LeftToRight, QStyle::visualAlignment(Qt::LeftToRight, alignment), QSize(own, cell.height()), cell);
  }
  return cell;
}

// Takes the full width with margins, whereas sharesAt() expects them already removed.
int ResponsiveColumnsLayout::columnsAt(int width) const {
  const QMargins m = contentsMargins();
  return int(sharesAt(width - m.left() - m.right()).size());
}

std::vector<int> ResponsiveColumnsLayout::sharesAt(int innerWidth) const {
  std::vector<int> shares = m_columns ? m_columns(innerWidth) : std::vector<int>{1};
  // Shares of zero or less drop their column, so {2, 0, 1} makes two columns. With the fallback
  // below there is at least one positive share, and arrange() never divides by zero.
  shares.erase(std::remove_if(shares.begin(), shares.end(), [](int share) { return share <= 0; }), shares.end());
  if (shares.empty()) shares.push_back(1);
  return shares;
}

void ResponsiveColumnsLayout::addItem(QLayoutItem* item) {
  KivoItemsLayout::addItem(item);
  invalidate();
}

QLayoutItem* ResponsiveColumnsLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  invalidate();
  return m_items.takeAt(index);
}

void ResponsiveColumnsLayout::invalidate() {
  // No width asked for is -1, so the next heightForWidth() measures again.
  m_cachedWidth = -1;
  QLayout::invalidate();
}

int ResponsiveColumnsLayout::heightForWidth(int width) const {
  if (width != m_cachedWidth) {
    // The height of 0 does no harm, as arrange() reads only the position and the width.
    m_cachedHeight = arrange(QRect(0, 0, width, 0), nullptr);
    m_cachedWidth = width;
  }
  return m_cachedHeight;
}

QSize ResponsiveColumnsLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  // Wide enough for the widest single item, as when stacked; the height covers just the margins
  // because the real one depends on the width.
  return QSize(size.width() + m.left() + m.right(), m.top() + m.bottom());
}

QSize ResponsiveColumnsLayout::sizeHint() const {
  // As wide as the widgets side by side would like; the height comes from heightForWidth.
  int width = 0;
  for (const QLayoutItem* item : m_items) {
    if (!item->isEmpty()) width += item->sizeHint().width() + m_columnGap;
  }
  const QMargins m = contentsMargins();
  width = std::max(1, width + m.left() + m.right());
  return QSize(width, heightForWidth(width));
}

void ResponsiveColumnsLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  std::vector<Placed> placed;
  arrange(rect, &placed);
  for (const Placed& cell : placed) cell.item->setGeometry(cell.rect);
}

int ResponsiveColumnsLayout::arrange(const QRect& rect, std::vector<Placed>* placed) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int width = std::max(0, area.width());
  QList<QLayoutItem*> items;
  for (QLayoutItem* item : m_items) {
    if (!item->isEmpty()) items.append(item);  // hidden widgets take neither room nor a gap
  }
  const std::vector<int> shares = sharesAt(width);
  const int columns = int(shares.size());
  // A rule that returns 0 or more replaces all three gaps at this width; a negative result keeps
  // the configured ones.
  const int ruled = m_gapRule ? m_gapRule(width) : -1;
  const int columnGap = ruled >= 0 ? ruled : m_columnGap;
  const int rowGap = ruled >= 0 ? ruled : m_rowGap;
  const int stackGap = ruled >= 0 ? ruled : m_stackGap;
  const QWidget* owner = parentWidget();
  const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : Qt::LeftToRight;
  int y = area.y();

  if (columns == 1) {
    for (int i = 0; i < items.size(); ++i) {
      const int height = itemHeightAt(items[i], width);
      if (placed) {
        const QRect cell = alignedCell(items[i], QRect(area.x(), y, width, height), true);
        placed->push_back({items[i], QStyle::visualRect(direction, area, cell)});
      }
      // The gap goes between items only, not after the last.
      y += height + (i + 1 < items.size() ? stackGap : 0);
    }
  } else {
    // Each cell its share of the width, rounded down (a cell measures itself by its exact share,
    // so no cell gets a pixel more than that), starting where the shares before it end.
    const qint64 total = std::accumulate(shares.begin(), shares.end(), qint64(0));
    // Held at 0 when the gaps alone exceed the width: three columns with gaps of 20 in a width of
    // 30 would otherwise leave -10.
    const qint64 free = std::max(0, width - columnGap * (columns - 1));
    std::vector<int> lefts(columns);
    std::vector<int> widths(columns);
    qint64 running = 0;
    for (int c = 0; c < columns; ++c) {
      // Width 320, gap 20 and shares {2, 1} leave 300 free: the first cell starts at 0 and is 200
      // wide, the second starts at 220 and is 100 wide. The 64-bit product cannot overflow before
      // the division.
      lefts[c] = int(free * running / total) + c * columnGap;
      widths[c] = int(free * shares[c] / total);
      running += shares[c];
    }
    for (int first = 0; first < items.size(); first += columns) {
      // The last row may be short: five items in two columns end with a row of one, which keeps
      // its column's width.
      const int last = std::min<int>(int(items.size()), first + columns);
      int rowHeight = 0;
      // The row's full height has to be known before any cell is placed, since equal heights
      // stretch each cell to it.
      for (int i = first; i < last; ++i) rowHeight = std::max(rowHeight, itemHeightAt(items[i], widths[i - first]));
      if (placed) {
        for (int i = first; i < last; ++i) {
          const int c = i - first;
          const QRect cell = alignedCell(
              items[i], QRect(area.x() + lefts[c], y, widths[c], m_equalHeights ? rowHeight : itemHeightAt(items[i], widths[c])),
              false);
          // Mirrors within the area: a cell 200 wide at 0 in a width of 320 moves to 120 for right
          // to left.
          placed->push_back({items[i], QStyle::visualRect(direction, area, cell)});
        }
      }
      y += rowHeight + (last < items.size() ? rowGap : 0);
    }
  }
  const QMargins m = contentsMargins();
  // Subtracting area.y() makes the result independent of where the rectangle lies, so measuring at
  // 0 and placing elsewhere give the same height.
  return y - area.y() + m.top() + m.bottom();
}

}  // namespace kivo
