#pragma once

#include "core/widgets/kivo_items_layout.h"

#include <QLayout>
#include <QList>

#include <functional>
#include <vector>

namespace kivo {

// Lays its widgets out in rows of columns whose number and width shares follow the width it is
// given: the columns rule answers, for the width inside the margins, the share of each column
// (one entry stacks the widgets at full width). Widgets are taken in order, as many to a row as there are columns; a
// short last row leaves its remaining cells empty with their share of the width. Rows read in
// the reading direction (right to left in Arabic).
class ResponsiveColumnsLayout : public KivoItemsLayout {
public:
  using Columns = std::function<std::vector<int>(int width)>;

  // `columnGap` between the cells of a row, `rowGap` between rows; `stackGap` between widgets
  // when they stand one under the other (the row gap when negative).
  ResponsiveColumnsLayout(Columns columns, int columnGap, int rowGap, int stackGap = -1, QWidget* parent = nullptr);

  // A rule of fixed breakpoints: `wide` shares from `from` on, else one column.
  static Columns from(int from, std::vector<int> wide);

  void setStackGap(int gap) {
    m_stackGap = gap;
    invalidate();
  }
  // Gaps that follow the width: `gap` answers, for the width inside the margins, the one gap
  // between the cells of a row, between rows and between stacked widgets.
  void setGapRule(std::function<int(int width)> gap) {
    m_gapRule = std::move(gap);
    invalidate();
  }
  // Cells of a row take the row's height (else each keeps its own height, top-aligned).
  void setEqualHeights(bool equal) { m_equalHeights = equal; }
  // `widget` keeps its own width inside its cell, at `inRow` in rows and at `stacked` when the
  // widgets stand one under the other (an empty alignment: the cell's whole width).
  void setCellAlignment(QWidget* widget, Qt::Alignment inRow, Qt::Alignment stacked);

  // The number of columns for a layout `width` wide (margins included).
  int columnsAt(int width) const;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

private:
  struct Placed {
    QLayoutItem* item;
    QRect rect;
  };
  int arrange(const QRect& rect, std::vector<Placed>* placed) const;
  std::vector<int> sharesAt(int innerWidth) const;

  Columns m_columns;
  std::function<int(int width)> m_gapRule;
  int m_columnGap;
  int m_rowGap;
  int m_stackGap;
  bool m_equalHeights = false;
  struct CellAlignment {
    QWidget* widget;
    Qt::Alignment inRow;
    Qt::Alignment stacked;
  };
  QList<CellAlignment> m_alignments;
  QRect alignedCell(const QLayoutItem* item, QRect cell, bool stacked) const;
  mutable int m_cachedWidth = -1;
  mutable int m_cachedHeight = 0;
};

}  // namespace kivo
