#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace kivo::staff {

namespace {

constexpr int kPagedTableRadius = 16;

// The rows of a table as they were last laid out. A grid of cells that wrap their text answers a
// height-for-width question with the rows of that other width, or of none at all, until it is laid
// out again: what is painted follows the rows as they stand, taken when the grid is laid out.
class AdminTableLayout final : public QGridLayout {
public:
  explicit AdminTableLayout(QWidget* parent) : QGridLayout(parent) {}
  void setGeometry(const QRect& rect) override {
    QGridLayout::setGeometry(rect);
    std::vector<int> bottoms;
    for (int row = 0; row < rowCount(); ++row) bottoms.push_back(cellRect(row, 0).bottom());
    if (bottoms == rowBottoms) return;
    rowBottoms = std::move(bottoms);
    if (QWidget* drawn = parentWidget()) drawn->update();
  }
  std::vector<int> rowBottoms;
};

// The grid of a table: paints the tinted heading row and the dividers between rows. Each column
// keeps its cells' preferred width, so a table wider than its room scrolls sideways rather than
// squeezing a cell (a row's actions) below what it shows.
class AdminTableGrid : public QWidget {
public:
  explicit AdminTableGrid(QWidget* parent) : QWidget(parent) {}
  AdminTableLayout* grid = nullptr;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!grid || grid->rowBottoms.empty()) return;
    QPainter painter(this);
    const KivoTheme theme = themeFor(this);
    const std::vector<int>& bottoms = grid->rowBottoms;
    painter.fillRect(QRect(0, 0, width(), bottoms.front() + 1), withAlpha(theme.scheme.primary, theme.scheme.dark ? 0.14 : 0.06));
    painter.setPen(QPen(withAlpha(theme.dividerColor, theme.scheme.dark ? 0.35 : 0.6), 1));
    for (std::size_t row = 0; row + 1 < bottoms.size(); ++row) painter.drawLine(0, bottoms[row], width(), bottoms[row]);
  }
};

}  // namespace

AdminSidewaysScroll::AdminSidewaysScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("adminSidewaysScroll"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  // The area gives the content its size as it lays out; measured now, before it is styled in its
  // place, its size would be worked out for nothing.
  content->setAttribute(Qt::WA_Resized);
  setWidget(content);
  content->installEventFilter(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

bool AdminSidewaysScroll::scrollsAt(int width) const { return widget() && widget()->minimumSizeHint().width() > width; }

int AdminSidewaysScroll::heightForWidth(int width) const {
  if (!widget()) return 0;
  const int content = std::max(widget()->sizeHint().height(), widget()->minimumSizeHint().height());
  return content + (scrollsAt(width) ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize AdminSidewaysScroll::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  const int width = widget()->sizeHint().width();
  return QSize(width, heightForWidth(width));
}

QSize AdminSidewaysScroll::minimumSizeHint() const { return QSize(std::max(0, minimumWidth()), heightForWidth(width())); }

bool AdminSidewaysScroll::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

AdminDataTable::AdminDataTable(const QStringList& columns, const QList<QList<QWidget*>>& rows, QWidget* parent)
    : QWidget(parent), m_rows(int(rows.size())) {
  setObjectName(QStringLiteral("adminDataTable"));
  auto* grid = new AdminTableGrid(nullptr);
  grid->setObjectName(QStringLiteral("adminDataTableGrid"));
  m_grid = grid;
  auto* layout = new AdminTableLayout(grid);
  grid->grid = layout;
  m_layout = layout;
  m_layout->setContentsMargins(20, 0, 20, 0);
  m_layout->setHorizontalSpacing(22);
  m_layout->setVerticalSpacing(0);
  // The grid goes into its scroll area before it holds the cells, which are then styled once, for
  // their place in the window.
  m_scroll = new AdminSidewaysScroll(grid, this);
  for (int column = 0; column < columns.size(); ++column) {
    auto* heading = new QLabel(columns.at(column), grid);
    heading->setObjectName(QStringLiteral("adminDataTableHeading"));
    heading->setTextFormat(Qt::PlainText);
    setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 13});
    m_layout->addWidget(heading, 0, column, Qt::AlignLeft | Qt::AlignVCenter);
  }
  m_layout->setRowMinimumHeight(0, 48);
  for (int row = 0; row < rows.size(); ++row) {
    const QList<QWidget*>& cells = rows.at(row);
    for (int column = 0; column < cells.size(); ++column) {
      if (!cells.at(column)) continue;
      cells.at(column)->setParent(grid);
      m_layout->addWidget(cells.at(column), row + 1, column, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_layout->setRowMinimumHeight(row + 1, 52);
  }
  // The last column takes what the room leaves, so the table spans the section.
  if (!columns.isEmpty()) m_layout->setColumnStretch(int(columns.size()) - 1, 1);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(1, 1, 1, 1);
  frame->addWidget(m_scroll);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QWidget* AdminDataTable::cellAt(int row, int column) const {
  QLayoutItem* item = m_layout->itemAtPosition(row + 1, column);
  return item ? item->widget() : nullptr;
}

QLabel* AdminDataTable::headingAt(int column) const {
  QLayoutItem* item = m_layout->itemAtPosition(0, column);
  return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

void AdminDataTable::setHeadings(const QStringList& columns) {
  for (int column = 0; column < columns.size(); ++column) {
    if (QLabel* heading = headingAt(column)) heading->setText(columns.at(column));
  }
}

void AdminDataTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPagedTableRadius, kPagedTableRadius);
  painter.setPen(QPen(theme.scheme.dark ? withAlpha(theme.dividerColor, 0.3) : withAlpha(theme.brand.border, 0.8), 1));
  painter.drawPath(shape);
}

void AdminDataTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The rows are clipped to the panel's rounded corners.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(QRect(QPoint(0, 0), m_scroll->size())), kPagedTableRadius - 1, kPagedTableRadius - 1);
  m_scroll->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace kivo::staff
