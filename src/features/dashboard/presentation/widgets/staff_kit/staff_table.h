#pragma once

// The sideways-scrolling row and the data table of the staff pages' lists (the administration's
// and customer service's).

#include <QList>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace kivo::staff {

// A row that scrolls sideways when its content is wider than its room, and is exactly as tall as
// its content (with the scroll bar while it shows).
class AdminSidewaysScroll : public QScrollArea {
  Q_OBJECT
public:
  explicit AdminSidewaysScroll(QWidget* content, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // Whether the content is wider than `width`.
  bool scrollsAt(int width) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A data table of one page: the heading row (48 high, tinted) and one row of cell widgets per
// item (52 to 64 high, faint dividers), 20 px side margins and 22 px between columns, at least as
// wide as its room and scrolled sideways when wider, in a bordered panel with rounded corners.
class AdminDataTable : public QWidget {
  Q_OBJECT
public:
  AdminDataTable(const QStringList& columns, const QList<QList<QWidget*>>& rows, QWidget* parent = nullptr);
  int rowCount() const { return m_rows; }
  // The cell widget at `row` (0 is the first data row) and `column`; nullptr outside the table.
  QWidget* cellAt(int row, int column) const;
  QLabel* headingAt(int column) const;
  // New texts for the headings there are (a change of language), in column order.
  void setHeadings(const QStringList& columns);
  AdminSidewaysScroll* scroller() const { return m_scroll; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  AdminSidewaysScroll* m_scroll;
  QWidget* m_grid;
  QGridLayout* m_layout;
  int m_rows;
};

}  // namespace kivo::staff
