/*
 * Fits seller content to the room it gets: action rows become a grid in phone windows and wrapped
 * lines elsewhere, and label/value rows are measured and painted by hand. The action widget leaves
 * placing to its layout, where arrange() both measures and places, so the height reported for a
 * width matches what is laid out at that width. The info row likewise uses one line step and one
 * line limit for its height and its painting. Phone or desktop is decided by the width of the
 * whole window, not of the widget.
 */
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivo::seller {

// Together with the phone test this makes three classes: phone below 600, neither from 600 to 999,
// desktop from 1000. A null context is in neither class.
bool isSellerDesktopViewport(const QWidget* context) { return context && context->window()->width() >= 1000; }

bool isSellerPhoneViewport(const QWidget* context) { return context && context->window()->width() < 600; }

// ---- Responsive action row -------------------------------------------------------------------

SellerActionWrapLayout::SellerActionWrapLayout(Options options, QWidget* parent) : KivoItemsLayout(parent), m_options(options) {
  setContentsMargins(0, 0, 0, 0);
}

bool SellerActionWrapLayout::inGrid() const { return parentWidget() && isSellerPhoneViewport(parentWidget()); }

int SellerActionWrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize SellerActionWrapLayout::minimumSize() const {
  QSize size;
  // Items can wrap down to one per line, so the minimum is the largest single item, not their sum.
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  return size;
}

QSize SellerActionWrapLayout::sizeHint() const {
  // Asks for the width of a single line. The loop adds one spacing too many, which is taken off
  // again: three items of 100 with a spacing of 8 give 324 - 8 = 316. With no items that would be
  // negative, hence the floor of 0.
  int width = 0;
  for (const QLayoutItem* item : m_items) width += item->sizeHint().width() + m_options.spacing;
  width = std::max(0, width - m_options.spacing);
  return QSize(width, arrange(QRect(0, 0, std::max(width, 1), 0), false));
}

void SellerActionWrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Returns the height the items take within the width of `rect`. With `apply` false no item is
// touched, which lets the const size queries run the same steps as setGeometry().
int SellerActionWrapLayout::arrange(const QRect& rect, bool apply) const {
  QList<QLayoutItem*> items;
  // Hidden widgets count as empty items, so they leave no hole in a row or cell.
  for (QLayoutItem* item : m_items) {
    if (!item->isEmpty()) items.append(item);
  }
  if (items.isEmpty()) return 0;
  const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  const auto place = [&](QLayoutItem* item, int x, int y, int width, int height) {
    // `x` counts from the start of the reading direction and is mirrored here, so the code below
    // needs no case for right to left. QRect::right() is the last pixel inside, hence the + 1: in
    // a rect from 0 with width 300, an item 100 wide at x 0 goes to 299 + 1 - 0 - 100 = 200.
    const int left = rtl ? rect.right() + 1 - x - width : rect.x() + x;
    // A grid cell is the button's whole size, whatever height its own policy asks for.
    if (QWidget* widget = item->widget()) {
      widget->setGeometry(QRect(left, y, width, height));
    } else {
      item->setGeometry(QRect(left, y, width, height));
    }
  };
  int y = rect.y();
  if (inGrid()) {
    const int columns = gridColumns();
    const int spacing = m_options.spacing;
    // With a width of 321, a spacing of 10 and 2 columns, a cell is 155.5. The second starts at
    // 165.5, rounded to 166, and is floored to 155 wide, so it ends exactly at 321. Flooring the
    // width keeps rounding from pushing the last cell past the edge. The column count has to be at
    // least 1, as it is the divisor here and the loop's step.
    const double cell = std::max(0.0, (rect.width() - spacing * (columns - 1)) / double(columns));
    for (int start = 0; start < items.size(); start += columns) {
      // Cells of a row share one height: that of the tallest button in it, but no less than 46.
      int rowHeight = 46;
      for (int i = start; i < std::min<int>(int(items.size()), start + columns); ++i) {
        rowHeight = std::max(rowHeight, items[i]->sizeHint().height());
      }
      if (apply) {
        for (int i = start; i < std::min<int>(int(items.size()), start + columns); ++i) {
          const int column = i - start;
          place(items[i], int(std::round(column * (cell + spacing))), y, int(std::floor(cell)), rowHeight);
        }
      }
      y += rowHeight + m_options.runSpacing;
    }
    // Each row added a gap after itself; the one after the last row is taken off again.
    return y - m_options.runSpacing - rect.y();
  }
  const Qt::Alignment horizontal = m_options.alignment & Qt::AlignHorizontal_Mask;
  int index = 0;
  while (index < items.size()) {
    int end = index;
    int lineWidth = 0;
    int lineHeight = 0;
    while (end < items.size()) {
      const QSize hint = items[end]->sizeHint();
      const int next = end == index ? hint.width() : lineWidth + m_options.spacing + hint.width();
      // The first item of a line is accepted whatever its width, otherwise an item wider than the
      // rect would keep the loop from advancing. With a width of 300, a spacing of 8 and items of
      // 120, 120 and 100, the line grows to 120, then 248; the third would make 356 and starts the
      // next line.
      if (end > index && next > rect.width()) break;
      lineWidth = next;
      lineHeight = std::max(lineHeight, hint.height());
      ++end;
    }
    if (apply) {
      const int spare = std::max(0, rect.width() - lineWidth);
      // The offset is in reading direction, so right alignment means the end of the line, which
      // place() puts on the left under right to left. A spare width of 52 gives offsets of 52, 26
      // or 0.
      int x = (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) ? spare : (horizontal & Qt::AlignHCenter) ? spare / 2 : 0;
      for (int i = index; i < end; ++i) {
        const QSize hint = items[i]->sizeHint();
        // Cuts down an item that sits alone on its line because it is wider than the rect.
        const int width = std::min(hint.width(), rect.width());
        place(items[i], x, y + (lineHeight - hint.height()) / 2, width, hint.height());
        x += width + m_options.spacing;
      }
    }
    y += lineHeight + m_options.runSpacing;
    index = end;
  }
  return y - m_options.runSpacing - rect.y();
}

SellerResponsiveActionWrap::SellerResponsiveActionWrap(const QList<QWidget*>& actions, SellerActionWrapLayout::Options options,
                                                       QWidget* parent)
    : QWidget(parent), m_layout(new SellerActionWrapLayout(options, this)) {
  setObjectName(QStringLiteral("sellerResponsiveActionWrap"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  for (QWidget* action : actions) {
    // Null entries are skipped, so a caller can list an optional action without testing it first.
    if (action) m_layout->addWidget(action);
  }
  if (actions.isEmpty()) setFixedHeight(0);
}

// Before it is placed in its window, the widget's window() is merely the top of the tree it is in,
// so sizes measured then may belong to the wrong form. Invalidating on show has them measured
// again.
bool SellerResponsiveActionWrap::event(QEvent* event) {
  // The grid follows the window's width, which this widget's own size does not always tell.
  if (event->type() == QEvent::Show || event->type() == QEvent::LayoutDirectionChange) m_layout->invalidate();
  return QWidget::event(event);
}

// ---- Empty message ---------------------------------------------------------------------------

QLabel* sellerSectionEmptyMessage(const QString& message, int height, QWidget* parent) {
  auto* text = new QLabel(message, parent);
  text->setObjectName(QStringLiteral("sellerSectionEmptyMessage"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setMinimumHeight(height);
  setRole(text, KivoRole::mutedText);
  return text;
}

// ---- Label/value row -------------------------------------------------------------------------

SellerCardInfoRow::SellerCardInfoRow(QString label, QString value, int maxLines, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_value(std::move(value)), m_maxLines(std::max(1, maxLines)) {
  setObjectName(QStringLiteral("sellerCardInfoRow"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes parent layouts ask heightForWidth(), as the row gets taller when its text wraps.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void SellerCardInfoRow::setValue(const QString& value) {
  m_value = value;
  // A new value may wrap into a different number of lines, so the layout has to ask for the height
  // again; a repaint alone would keep the old one.
  updateGeometry();
  update();
}

// Spreads the lines to 1.45 times the font height, rounded up: a height of 16 gives 23.2, so 24.
int SellerCardInfoRow::lineHeight() const { return int(std::ceil(fontMetrics().height() * 1.45)); }

namespace {

// The lines of the row's text at `width`, and whether it ran past `maxLines`.
int infoRowLineCount(const QString& text, const QFont& font, int width, Qt::LayoutDirection direction) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the next createLine(), since it decides where that line
    // begins. The count returned is not capped; heightForWidth() does that.
    line.setLineWidth(std::max(1, width));
    ++lines;
  }
  layout.endLayout();
  return lines;
}

}  // namespace

int SellerCardInfoRow::heightForWidth(int width) const {
  // Measures the whole text in the label's heavier weight, which generally runs wider than the
  // painted mix, so the height tends to cover the painted lines. Two lines of 24 give 2 * 24 + 10
  // = 58.
  QFont bold = font();
  bold.setWeight(QFont::ExtraBold);
  const int lines = std::min(m_maxLines, std::max(1, infoRowLineCount(text(), bold, width, layoutDirection())));
  return lines * lineHeight() + 10;
}

QSize SellerCardInfoRow::sizeHint() const {
  // Measured in the regular weight; the extra 8 leaves some room for the heavier label.
  const int width = fontMetrics().horizontalAdvance(text()) + 8;
  return QSize(width, heightForWidth(width));
}

QSize SellerCardInfoRow::minimumSizeHint() const { return QSize(40, lineHeight() + 10); }

void SellerCardInfoRow::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QString whole = text();
  // Counts two characters after the label as part of it, so text() has to put exactly two between
  // label and value. With a label of 5 characters the value's format starts at position 7.
  const int labelLength = int(m_label.size()) + 2;
  QFont bold = font();
  bold.setWeight(QFont::ExtraBold);
  QTextCharFormat labelFormat;
  labelFormat.setFont(bold);
  labelFormat.setForeground(theme.brand.mutedText);
  QTextCharFormat valueFormat;
  valueFormat.setForeground(theme.scheme.onSurface);
  QTextLayout layout(whole, font());
  layout.setFormats({{0, labelLength, labelFormat}, {labelLength, int(whole.size()) - labelLength, valueFormat}});
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  option.setAlignment(Qt::AlignLeading);
  layout.setTextOption(option);
  const int step = lineHeight();
  layout.beginLayout();
  QList<QTextLine> lines;
  int y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width());
    // Centres the line within its step, so lines of different font heights stay evenly spaced.
    line.setPosition(QPointF(0, y + (step - line.height()) / 2));
    lines << line;
    y += step;
  }
  layout.endLayout();
  // The entire text is laid out, though only the first m_maxLines lines are drawn; the surplus
  // tells that the last of them needs an ellipsis. The lines refer to `layout`, which therefore
  // has to outlive the drawing.
  const int shown = std::min<int>(m_maxLines, int(lines.size()));
  for (int i = 0; i < shown; ++i) {
    const QTextLine& line = lines[i];
    if (i == shown - 1 && lines.size() > shown) {
      // The last line that fits carries the ellipsis.
      const QString rest = whole.mid(line.textStart());
      // The elided line is drawn as one string with one font and colour, chosen by whether its
      // first character belongs to the label.
      const bool inLabel = line.textStart() < labelLength;
      painter.setFont(inLabel ? bold : font());
      painter.setPen(inLabel ? theme.brand.mutedText : theme.scheme.onSurface);
      const QRect box(0, i * step, width(), step);
      painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeading,
                       QFontMetrics(painter.font()).elidedText(rest, Qt::ElideRight, width()));
    } else {
      line.draw(&painter, QPointF(0, 0));
    }
  }
}

// ---- Label/value card ------------------------------------------------------------------------

SellerKeyValueCard::SellerKeyValueCard(const QString& title, const QList<QPair<QString, QString>>& rows, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sellerKeyValueCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 20}, this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QLabel(title, card->content());
  heading->setObjectName(QStringLiteral("sellerKeyValueTitle"));
  heading->setWordWrap(true);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  column->addWidget(heading);
  for (const auto& [label, value] : rows) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* name = new QLabel(label, card->content());
    name->setWordWrap(true);
    setRole(name, KivoRole::bodyText);
    auto* shown = new QLabel(value, card->content());
    shown->setObjectName(QStringLiteral("sellerKeyValueValue"));
    shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    shown->setWordWrap(true);
    setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    // Equal stretch gives name and value half of the row each, so the values line up from row to
    // row.
    row->addWidget(name, 1);
    row->addWidget(shown, 1);
    column->addLayout(row);
    // Keeps the value labels in the order of `rows`; the layout and the card own them.
    m_values << shown;
  }
}

}  // namespace kivo::seller
