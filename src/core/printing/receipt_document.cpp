/*
 * Lays out receipts and documents as a tree of elements and writes them as PDF bytes, one unit to
 * a point. A parent settles a child's width, asks for its height at that width and paints it
 * there, so measuring and painting must follow the same width rules. Text direction travels down
 * the tree in LayoutContext. The two build functions load the receipt font, measure against the
 * PDF writer, paint, and pass the finished bytes to the printing module for the exact page size
 * and author. Fonts or a module that cannot be loaded raise std::runtime_error.
 */
#include "core/printing/receipt_document.h"

#include "core/platform/engine_binding.h"
#include "core/printing/module/printing_backend.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace kivo::pdf {

namespace {

// Replaces the engine's assets folder when set; empty means the engine's folder is used.
QString g_receiptFontFolder;

// An element's own direction wins; Inherit takes the one its parent resolved.
bool resolvedRightToLeft(const Element& element, const LayoutContext& context) {
  switch (element.direction) {
    case Direction::LeftToRight: return false;
    case Direction::RightToLeft: return true;
    case Direction::Inherit: break;
  }
  return context.rightToLeft;
}

// `element` is the child itself: containers call this before they measure or paint a child, so
// both passes see the same direction and a direction set high in the tree reaches all descendants
// that inherit.
LayoutContext childContext(const Element& element, const LayoutContext& context) {
  return LayoutContext{context.device, resolvedRightToLeft(element, context)};
}

// Keeps no layout between calls: measuring and painting each lay the text out again from the same
// font and options, so equal widths break into equal lines.
class TextElement final : public Element {
public:
  TextElement(QString content, TextStyle style) : m_content(std::move(content)), m_style(std::move(style)) {
    // Copied to the element so that a parent's childContext sees the direction given in the text
    // style.
    direction = m_style.direction;
  }

  double intrinsicWidth(const LayoutContext& context) const override {
    QTextLayout layout(m_content, font(), context.device);
    layout.setTextOption(option(context));
    layout.beginLayout();
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // A width no text reaches, so lines end only at forced breaks and the widest one is the
      // natural width.
      line.setLineWidth(1e6);
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // The small surplus keeps rounding from wrapping the last word when the text is later laid out
    // at exactly this width.
    return widest + 0.01;
  }

  double height(const LayoutContext& context, double width) const override {
    QTextLayout layout(m_content, font(), context.device);
    return laidOut(layout, context, width);
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width, double) const override {
    QTextLayout layout(m_content, font(), context.device);
    laidOut(layout, context, width);
    painter.setPen(m_style.color);
    layout.draw(&painter, QPointF(x, y));
  }

private:
  QFont font() const {
    QFont font(m_style.family.isEmpty() ? receiptFontFamily() : m_style.family);
    font.setPointSizeF(m_style.size);
    font.setWeight(m_style.bold ? QFont::Bold : QFont::Normal);
    // Hinting could snap glyphs to the coarse grid of 72 units per inch, while the PDF is shown
    // and printed much finer.
    font.setHintingPreference(QFont::PreferNoHinting);
    // One font only: a glyph it lacks is not taken from another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    return font;
  }

  QTextOption option(const LayoutContext& context) const {
    QTextOption option;
    option.setAlignment(m_style.align);
    option.setTextDirection(resolvedRightToLeft(*this, context) ? Qt::RightToLeft : Qt::LeftToRight);
    // Words are never broken (an Arabic word split in two reads wrong); a word wider than its
    // place runs over it.
    option.setWrapMode(QTextOption::WordWrap);
    // Takes the font's own unrounded metrics, so widths measured here do not depend on the
    // device's pixels.
    option.setUseDesignMetrics(true);
    return option;
  }

  // Stacks the lines from y = 0 and returns their total height; paint ignores the number and uses
  // the positions. The width is held at 1 or more, so a column squeezed to nothing still gets a
  // valid line width.
  double laidOut(QTextLayout& layout, const LayoutContext& context, double width) const {
    layout.setTextOption(option(context));
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max(width, 1.0));
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();
    return y;
  }

  QString m_content;
  TextStyle m_style;
};

// Serves as vertical space, horizontal gap and filler alike; it takes room in the layout and draws
// nothing.
class SpaceElement final : public Element {
public:
  SpaceElement(double width, double height) : m_width(width), m_height(height) {}
  double intrinsicWidth(const LayoutContext&) const override { return m_width; }
  double height(const LayoutContext&, double) const override { return m_height; }
  void paint(QPainter&, const LayoutContext&, double, double, double, double) const override {}

private:
  double m_width;
  double m_height;
};

class RuleElement final : public Element {
public:
  RuleElement(double thickness, QColor color) : m_thickness(thickness), m_color(color) {}
  // A rule has no natural width, so it shows only where its parent gives it one: in a stretching
  // column, as a flex child of a row or inside a box wide enough. A column that centres its
  // children would give it 0.
  double intrinsicWidth(const LayoutContext&) const override { return 0; }
  double height(const LayoutContext&, double) const override { return m_thickness; }
  void paint(QPainter& painter, const LayoutContext&, double x, double y, double width, double) const override {
    painter.fillRect(QRectF(x, y, width, m_thickness), m_color);
  }

private:
  double m_thickness;
  QColor m_color;
};

class ImageElement final : public Element {
public:
  ImageElement(QImage picture, double width, double height) : m_image(std::move(picture)), m_width(width), m_height(height) {}
  double intrinsicWidth(const LayoutContext&) const override { return m_width; }
  double height(const LayoutContext&, double) const override { return m_height; }
  void paint(QPainter& painter, const LayoutContext&, double x, double y, double width, double height) const override {
    // A missing picture draws nothing, but its place in the layout stays reserved.
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0) return;
    // Fits the picture into the smaller of the given and the wanted size, then centres it. A 200 x
    // 100 picture in a 50 x 50 place becomes 50 x 25 and starts 12.5 points below the top.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(std::min(width, m_width), std::min(height, m_height)),
                                                       Qt::KeepAspectRatio);
    const QRectF target(x + (width - fitted.width()) / 2, y + (height - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    painter.drawImage(target, m_image);
  }

private:
  QImage m_image;
  double m_width;
  double m_height;
};

// Stacks children from top to bottom. A child with flex stands for leftover height only: it adds
// nothing to the measured height and its own content is not painted.
class ColumnElement final : public Element {
public:
  ColumnElement(std::vector<Node> children, CrossAlign cross) : m_children(std::move(children)), m_cross(cross) {}

  double intrinsicWidth(const LayoutContext& context) const override {
    double widest = 0;
    for (const Node& child : m_children) widest = std::max(widest, child->intrinsicWidth(childContext(*child, context)));
    return widest;
  }

  double height(const LayoutContext& context, double width) const override {
    double total = 0;
    for (const Node& child : m_children) {
      if (child->flex > 0) continue;
      const LayoutContext inner = childContext(*child, context);
      total += child->height(inner, childWidth(*child, inner, width));
    }
    return total;
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width,
             double height) const override {
    // The column's own height is measured again to learn how much of the given height is left for
    // flex children. Given 100 with 70 of content, flexes of 1 and 2 take 10 and 20; given just
    // its own height, they take nothing.
    const double content = this->height(context, width);
    double flexTotal = 0;
    for (const Node& child : m_children) flexTotal += child->flex;
    const double spare = std::max(0.0, height - content);
    for (const Node& child : m_children) {
      const LayoutContext inner = childContext(*child, context);
      if (child->flex > 0) {
        y += spare * child->flex / flexTotal;
        continue;
      }
      const double w = childWidth(*child, inner, width);
      const double h = child->height(inner, w);
      double left = x;
      if (m_cross == CrossAlign::Center) left = x + (width - w) / 2;
      else if (m_cross == CrossAlign::Start && context.rightToLeft) left = x + width - w;
      child->paint(painter, inner, left, y, w, h);
      y += h;
    }
  }

private:
  // Used by height and paint alike, so text wraps in both passes at the same width. Without
  // stretching, a child gets its natural width, cut to the column's.
  double childWidth(const Element& child, const LayoutContext& inner, double width) const {
    if (m_cross == CrossAlign::Stretch) return width;
    return std::min(width, child.intrinsicWidth(inner));
  }

  std::vector<Node> m_children;
  CrossAlign m_cross;
};

// Places children side by side. Unlike in a column, flex children are painted here and share the
// width that is left.
class RowElement final : public Element {
public:
  RowElement(std::vector<Node> children, bool alignTop) : m_children(std::move(children)), m_alignTop(alignTop) {}

  double intrinsicWidth(const LayoutContext& context) const override {
    double total = 0;
    for (const Node& child : m_children) total += child->intrinsicWidth(childContext(*child, context));
    return total;
  }

  double height(const LayoutContext& context, double width) const override {
    const std::vector<double> widths = childWidths(context, width);
    double tallest = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
      // Heights are taken at the widths the children will really get, since a narrower text wraps
      // into more lines.
      tallest = std::max(tallest, m_children[i]->height(childContext(*m_children[i], context), widths[i]));
    }
    return tallest;
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width,
             double height) const override {
    const std::vector<double> widths = childWidths(context, width);
    // Rows run in the reading direction: the first child stands at the right edge of a
    // right-to-left row.
    double cursor = context.rightToLeft ? x + width : x;
    for (size_t i = 0; i < m_children.size(); ++i) {
      const Node& child = m_children[i];
      const LayoutContext inner = childContext(*child, context);
      const double w = widths[i];
      const double h = child->height(inner, w);
      // Without top alignment a child is centred: one 10 high in a row of 30 starts 10 below the
      // row's top.
      const double top = m_alignTop ? y : y + (height - h) / 2;
      const double left = context.rightToLeft ? cursor - w : cursor;
      child->paint(painter, inner, left, top, w, h);
      cursor = context.rightToLeft ? cursor - w : cursor + w;
    }
  }

private:
  // Children without flex get their natural width first, then the flex children divide the rest.
  // In a row of 200 with fixed widths of 50 and 30, flexes of 1 and 3 share 120 as 30 and 90.
  std::vector<double> childWidths(const LayoutContext& context, double width) const {
    std::vector<double> widths(m_children.size(), 0.0);
    double fixed = 0;
    double flexTotal = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
      const Node& child = m_children[i];
      if (child->flex > 0) {
        flexTotal += child->flex;
        continue;
      }
      widths[i] = child->intrinsicWidth(childContext(*child, context));
      fixed += widths[i];
    }
    // With no room left the flex children get 0; the fixed ones then keep their natural width,
    // even past the row's edge.
    const double spare = std::max(0.0, width - fixed);
    for (size_t i = 0; i < m_children.size(); ++i) {
      if (m_children[i]->flex > 0) widths[i] = spare * m_children[i]->flex / flexTotal;
    }
    // A row without flex children shrinks in proportion to fit: natural widths of 150 and 100 in
    // 200 are multiplied by 0.8 and become 120 and 80.
    if (fixed > width && flexTotal == 0 && fixed > 0) {
      for (double& w : widths) w *= width / fixed;
    }
    return widths;
  }

  std::vector<Node> m_children;
  bool m_alignTop;
};

// Draws the fill first and the border over it; save and restore keep the pen and brush changes
// away from the content painted next.
void paintFrame(QPainter& painter, const QRectF& area, const BoxStyle& style) {
  painter.save();
  const double inset = style.borderWidth / 2;
  const QRectF edge = area.adjusted(inset, inset, -inset, -inset);
  if (style.fill) {
    QPainterPath path;
    path.addRoundedRect(area, style.radius, style.radius);
    painter.fillPath(path, *style.fill);
  }
  if (style.borderWidth > 0) {
    QPen pen(style.borderColor, style.borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (style.sides == BorderSides::All) {
      painter.drawRoundedRect(edge, style.radius, style.radius);
    } else {
      // These kinds are straight lines over the full width, with no side lines and no rounding;
      // the bottom line below is common to both.
      if (style.sides == BorderSides::TopAndBottom) painter.drawLine(QPointF(area.left(), edge.top()), QPointF(area.right(), edge.top()));
      painter.drawLine(QPointF(area.left(), edge.bottom()), QPointF(area.right(), edge.bottom()));
    }
  }
  painter.restore();
}

// Wraps one child in padding, fill and border. The child is measured and painted at the box's
// width less across(), so both passes must keep using that helper.
class BoxElement final : public Element {
public:
  BoxElement(Node child, BoxStyle style) : m_child(std::move(child)), m_style(std::move(style)) {}

  double intrinsicWidth(const LayoutContext& context) const override {
    // A set width counts as the whole box, padding and border included. It is a natural width
    // only: a stretching parent still gives the box its own width.
    if (m_style.width) return *m_style.width;
    return m_child->intrinsicWidth(childContext(*m_child, context)) + across();
  }

  double height(const LayoutContext& context, double width) const override {
    // With a width of 100, padding of 5 on both sides and a border of 1 all round, the child is
    // measured at 88. The minimum height below applies to the whole box, not to the content.
    const double inner = m_child->height(childContext(*m_child, context), std::max(0.0, width - across())) + down();
    return std::max(inner, m_style.minHeight.value_or(0.0));
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width,
             double height) const override {
    paintFrame(painter, QRectF(x, y, width, height), m_style);
    const double border = edgeWidth(true);
    // Padding is mirrored in a right-to-left box: the left edge gets the value named right. Their
    // sum is the same, so across() needs no direction.
    const double left = context.rightToLeft ? m_style.padding.right : m_style.padding.left;
    const LayoutContext inner = childContext(*m_child, context);
    const double innerWidth = std::max(0.0, width - across());
    // The child receives all the height inside the box, not merely its own, so a row can centre
    // its children and a column can spread its fillers when the box is taller than its content.
    m_child->paint(painter, inner, x + border + left, y + edgeWidth(false) + m_style.padding.top, innerWidth,
                   std::max(0.0, height - down()));
  }

private:
  // Thickness of one side line for `true`, of the top line for `false`. Side lines exist only with
  // a full border, and the bottom-only kind has no top line, so absent lines take no space.
  double edgeWidth(bool sides) const {
    if (m_style.sides != BorderSides::All && sides) return 0;
    if (m_style.sides == BorderSides::Bottom && !sides) return 0;
    return m_style.borderWidth;
  }
  double across() const { return m_style.padding.left + m_style.padding.right + 2 * edgeWidth(true); }
  // Every kind of border has its bottom line; only the bottom-only kind lacks the top one.
  double down() const { return m_style.padding.top + m_style.padding.bottom + edgeWidth(false) + m_style.borderWidth; }

  Node m_child;
  BoxStyle m_style;
};

// Sets children one after another in the reading direction and starts a new line when the next one
// does not fit.
class FlowElement final : public Element {
public:
  FlowElement(std::vector<Node> children, double gap) : m_children(std::move(children)), m_gap(gap) {}

  double intrinsicWidth(const LayoutContext& context) const override {
    double total = 0;
    for (const Node& child : m_children) total += child->intrinsicWidth(childContext(*child, context)) + m_gap;
    // The sum above counts a gap after the last child too, which is taken off here; with no
    // children the result is held at 0.
    return std::max(0.0, total - m_gap);
  }

  double height(const LayoutContext& context, double width) const override {
    double total = 0;
    for (const Line& line : lines(context, width)) total += line.height + (total > 0 ? m_gap : 0);
    return total;
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width, double) const override {
    // Lines are worked out again from the same width as in height(), so the breaks match the
    // measured ones.
    for (const Line& line : lines(context, width)) {
      double cursor = context.rightToLeft ? x + width : x;
      for (size_t index : line.members) {
        const Node& child = m_children[index];
        const LayoutContext inner = childContext(*child, context);
        const double w = std::min(width, child->intrinsicWidth(inner));
        const double h = child->height(inner, w);
        child->paint(painter, inner, context.rightToLeft ? cursor - w : cursor, y, w, h);
        cursor += context.rightToLeft ? -(w + m_gap) : w + m_gap;
      }
      y += line.height + m_gap;
    }
  }

private:
  struct Line {
    std::vector<size_t> members;
    double height = 0;
  };

  // Groups child indices into lines; `used` is the width taken on the current line, gaps included.
  std::vector<Line> lines(const LayoutContext& context, double width) const {
    std::vector<Line> result;
    double used = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
      const LayoutContext inner = childContext(*m_children[i], context);
      // A child wider than the flow is narrowed to it, so its text wraps and its height is
      // measured at the narrowed width.
      const double w = std::min(width, m_children[i]->intrinsicWidth(inner));
      // With a width of 100 and a gap of 5, children of 40 and 50 take 95 and share a line; one of
      // 20 would need 120 and starts the next. The 0.001 absorbs rounding, so children that fill
      // the line exactly are not pushed down.
      if (result.empty() || (used > 0 && used + m_gap + w > width + 0.001)) {
        result.push_back({});
        used = 0;
      } else if (used > 0) {
        used += m_gap;
      }
      result.back().members.push_back(i);
      result.back().height = std::max(result.back().height, m_children[i]->height(inner, w));
      used += w;
    }
    return result;
  }

  std::vector<Node> m_children;
  double m_gap;
};

// A grid whose column widths come from the flex shares alone, not from the cells. A line of
// m_lineWidth stands before the first column and row and after each one, and cell positions leave
// room for it.
class TableElement final : public Element {
public:
  TableElement(std::vector<double> flexWidths, std::vector<TableRow> rows, double lineWidth, QColor lineColor)
      : m_flex(std::move(flexWidths)), m_rows(std::move(rows)), m_lineWidth(lineWidth), m_lineColor(lineColor) {}

  // Wider than any place it is put in: columns and flows cap a child at the width they have, so a
  // table there fills it.
  double intrinsicWidth(const LayoutContext&) const override { return 1e6; }

  double height(const LayoutContext& context, double width) const override {
    // One line more than there are rows: two rows of 20 with lines of 1 make 43.
    double total = m_lineWidth;
    for (const TableRow& row : m_rows) total += rowHeight(context, row, width) + m_lineWidth;
    return total;
  }

  void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width, double) const override {
    const std::vector<double> widths = columnWidths(width);
    double top = y + m_lineWidth;
    std::vector<double> rowTops;
    for (const TableRow& row : m_rows) {
      const double h = rowHeight(context, row, width);
      // Row fills go under the cells, and the grid is drawn after all rows so that no fill covers
      // a line.
      if (row.fill) painter.fillRect(QRectF(x, top, width, h), *row.fill);
      // Columns run from the left edge whatever the page direction.
      double left = x + m_lineWidth;
      // Cells beyond the column count are left out, and missing ones leave their place blank;
      // rowHeight stops at the same limit.
      for (size_t c = 0; c < row.cells.size() && c < widths.size(); ++c) {
        const Node& cell = row.cells[c];
        cell->paint(painter, childContext(*cell, context), left, top, widths[c], h);
        left += widths[c] + m_lineWidth;
      }
      rowTops.push_back(top);
      top += h + m_lineWidth;
    }
    if (m_lineWidth <= 0) return;
    const double bottom = top;
    painter.fillRect(QRectF(x, y, width, m_lineWidth), m_lineColor);
    for (double rowTop : rowTops) {
      // The first row's upper line is the table's top edge, already drawn above, so it is skipped
      // here.
      if (rowTop > y + m_lineWidth) painter.fillRect(QRectF(x, rowTop - m_lineWidth, width, m_lineWidth), m_lineColor);
    }
    painter.fillRect(QRectF(x, bottom - m_lineWidth, width, m_lineWidth), m_lineColor);
    double left = x;
    painter.fillRect(QRectF(left, y, m_lineWidth, bottom - y), m_lineColor);
    // Steps over one line and one column at a time. With columns of 25 and 75 and lines of 1, the
    // vertical lines start at 0, 26 and 102 from the left edge.
    for (double w : widths) {
      left += m_lineWidth + w;
      painter.fillRect(QRectF(left, y, m_lineWidth, bottom - y), m_lineColor);
    }
  }

private:
  std::vector<double> columnWidths(double width) const {
    const double total = std::accumulate(m_flex.begin(), m_flex.end(), 0.0);
    // The lines come off before the width is shared: in 103 with lines of 1, two columns leave
    // 100, which flexes of 1 and 3 split into 25 and 75. Shares that add up to 0 give columns of
    // no width instead of a division by zero.
    const double usable = std::max(0.0, width - m_lineWidth * double(m_flex.size() + 1));
    std::vector<double> widths;
    for (double f : m_flex) widths.push_back(total > 0 ? usable * f / total : 0);
    return widths;
  }

  double rowHeight(const LayoutContext& context, const TableRow& row, double width) const {
    const std::vector<double> widths = columnWidths(width);
    double tallest = 0;
    for (size_t c = 0; c < row.cells.size() && c < widths.size(); ++c) {
      tallest = std::max(tallest, row.cells[c]->height(childContext(*row.cells[c], context), widths[c]));
    }
    return tallest;
  }

  std::vector<double> m_flex;
  std::vector<TableRow> m_rows;
  double m_lineWidth;
  QColor m_lineColor;
};

// The written file's page boxes are whole points: the printing module sets each page to the
// exact size and fills the author field readers show.
QByteArray fixUpDocument(const QByteArray& written, double widthPt, double heightPt, const QString& author) {
  PrintingBackend* backend = printingBackend();
  // Without the module the build fails with an exception rather than handing out a file with
  // inexact page sizes.
  if (!backend) throw std::runtime_error("The printing module could not be loaded.");
  return backend->fixUpPdf(written, widthPt, heightPt, author);
}

}  // namespace

Node text(const QString& content, const TextStyle& style) { return std::make_shared<TextElement>(content, style); }
// Vertical space for columns; gap() below has width alone and is meant for rows.
Node space(double points) { return std::make_shared<SpaceElement>(0, points); }
Node gap(double points) { return std::make_shared<SpaceElement>(points, 0); }
// Takes up spare room: in a row it pushes later children sideways, in a column downwards, where it
// has an effect only if the column is given more height than its content needs.
Node filler() {
  auto node = std::make_shared<SpaceElement>(0, 0);
  node->flex = 1;
  return node;
}
Node rule(double thickness, const QColor& color) { return std::make_shared<RuleElement>(thickness, color); }
Node image(const QImage& picture, double width, double height) {
  return std::make_shared<ImageElement>(picture, width, height);
}
Node column(std::vector<Node> children, CrossAlign cross) { return std::make_shared<ColumnElement>(std::move(children), cross); }
Node row(std::vector<Node> children, bool alignTop) { return std::make_shared<RowElement>(std::move(children), alignTop); }
Node box(Node child, const BoxStyle& style) { return std::make_shared<BoxElement>(std::move(child), style); }
Node flow(std::vector<Node> children, double spacing) { return std::make_shared<FlowElement>(std::move(children), spacing); }
Node table(std::vector<double> flexWidths, std::vector<TableRow> rows, double lineWidth, const QColor& lineColor) {
  return std::make_shared<TableElement>(std::move(flexWidths), std::move(rows), lineWidth, lineColor);
}

// Tells whether a value is made up of Latin letters, digits, spaces and the listed signs, so that
// a phone number such as "+1 (20) 30" keeps its order in right-to-left text. One other character,
// such as % or an Arabic letter, makes it false, as does a blank value.
bool shouldForceLtr(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return false;
  for (const QChar c : trimmed) {
    const char16_t u = c.unicode();
    const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (!latin && u != ' ' && u != '+' && u != '-' && u != ':' && u != '/' && u != '.' && u != '(' && u != ')') {
      return false;
    }
  }
  return true;
}

// Must be called before the first font is loaded: the families cached below are not looked up
// again when the folder changes.
void setReceiptFontAssetsFolder(const QString& folder) { g_receiptFontFolder = folder; }

QString receiptAssetPath(const QString& relative) {
  const QString folder = g_receiptFontFolder.isEmpty() ? EngineBinding::assetsPath() : g_receiptFontFolder;
  return QDir(folder).filePath(relative);
}

// Registers a font file once and remembers its family under the relative path. Failures throw and
// are not remembered, so a later call tries again.
QString assetFontFamily(const QString& relative) {
  static QHash<QString, QString> families;
  if (const auto found = families.constFind(relative); found != families.cend()) return *found;
  QFile font(receiptAssetPath(relative));
  if (!font.open(QIODevice::ReadOnly)) throw std::runtime_error("The font " + relative.toStdString() + " could not be read.");
  const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
  // A negative id means the font database refused the data.
  const QStringList loaded = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (loaded.isEmpty()) throw std::runtime_error("The font " + relative.toStdString() + " could not be loaded.");
  families.insert(relative, loaded.front());
  return loaded.front();
}

QString receiptFontFamily() {
  static QString family;
  if (!family.isEmpty()) return family;
  const QString folder = g_receiptFontFolder.isEmpty() ? EngineBinding::assetsPath() : g_receiptFontFolder;
  QString loaded;
  // Both weights are registered, so that bold text finds a real bold face.
  for (const char* file : {"assets/fonts/cairo/Cairo-Regular.ttf", "assets/fonts/cairo/Cairo-Bold.ttf"}) {
    QFile font(QDir(folder).filePath(QString::fromLatin1(file)));
    if (!font.open(QIODevice::ReadOnly)) throw std::runtime_error("The receipt font could not be read.");
    const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) throw std::runtime_error("The receipt font could not be loaded.");
    loaded = families.front();
  }
  // Cached only after both files have loaded; a failure halfway leaves the cache empty and the
  // next call starts over.
  family = loaded;
  return family;
}

// Builds a page that grows with its content. The order matters: the font is loaded, the content
// measured, the page size set from that height, and only then the painter started, since it opens
// the first page at the size set by then.
QByteArray buildOnePagePdf(const PageSpec& page, const Node& content) {
  const QString family = receiptFontFamily();
  Q_UNUSED(family);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);  // one device unit is one point
  if (page.info) {
    writer.setTitle(page.info->title);
    writer.setCreator(page.info->creator);
  }
  // Measuring uses the writer as its device, so the text metrics are those it is painted with.
  const LayoutContext context{&writer, page.rightToLeft};
  const double widthPt = mm(page.widthMm);
  const double left = mm(page.marginLeftMm);
  const double right = mm(page.marginRightMm);
  const double top = mm(page.marginTopMm);
  const double bottom = mm(page.marginBottomMm);
  // Margins wider than the page still leave a width of 1, never a negative one.
  const double contentWidth = std::max(1.0, widthPt - left - right);
  const double contentHeight = content->height(childContext(*content, context), contentWidth);
  // The estimate stands while the content fits; taller content makes the page taller instead of
  // being cut off.
  const double heightPt = std::max(mm(page.heightMm), contentHeight + top + bottom);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point, QString(),
                                             QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  {
    // The inner block ends the painter before the buffer is closed and read; the PDF's closing
    // parts are written at that point.
    QPainter painter(&writer);
    if (!painter.isActive()) throw std::runtime_error("The document could not be written.");
    painter.setRenderHint(QPainter::Antialiasing);
    // A filled page hands the content the full height between the margins, which gives fillers and
    // centred rows room to spread; otherwise the content gets just what it needs.
    const double paintHeight = page.fillPage ? heightPt - top - bottom : contentHeight;
    content->paint(painter, childContext(*content, context), left, top, contentWidth, paintHeight);
  }
  buffer.close();
  return fixUpDocument(buffer.data(), widthPt, heightPt, page.info ? page.info->author : QString());
}

// Builds pages of one fixed size and lets the blocks run down them. A block is not split across
// pages, so long content should come as many small blocks.
QByteArray buildFlowingPdf(const PageSpec& page, const std::vector<Node>& blocks) {
  (void)receiptFontFamily();  // the font is loaded before anything is measured
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  if (page.info) {
    writer.setTitle(page.info->title);
    writer.setCreator(page.info->creator);
  }
  const double widthPt = mm(page.widthMm);
  const double heightPt = mm(page.heightMm);
  // Set once before painting, because newPage() keeps this layout and fixUpDocument gives all
  // pages the same size.
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point, QString(),
                                             QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  const LayoutContext context{&writer, page.rightToLeft};
  const double left = mm(page.marginLeftMm);
  const double top = mm(page.marginTopMm);
  const double contentWidth = std::max(1.0, widthPt - left - mm(page.marginRightMm));
  const double pageBottom = heightPt - mm(page.marginBottomMm);
  {
    QPainter painter(&writer);
    if (!painter.isActive()) throw std::runtime_error("The document could not be written.");
    painter.setRenderHint(QPainter::Antialiasing);
    double y = top;
    for (const Node& block : blocks) {
      const LayoutContext inner = childContext(*block, context);
      const double h = block->height(inner, contentWidth);
      // With a top of 20 and a bottom limit of 800, a block of 150 at y = 700 would end at 850, so
      // it moves to a new page at 20 and the next block starts at 170. The test y > top keeps a
      // block taller than the page from leaving an empty page before it; such a block runs past
      // the bottom margin.
      if (y > top && y + h > pageBottom) {
        if (!writer.newPage()) throw std::runtime_error("The document could not be written.");
        y = top;
      }
      // Blocks get exactly their measured height, so a column's vertical fillers have nothing to
      // share here.
      block->paint(painter, inner, left, y, contentWidth, h);
      y += h;
    }
  }
  // The painter has ended with the block above, so the buffer now holds the complete file.
  buffer.close();
  return fixUpDocument(buffer.data(), widthPt, heightPt, page.info ? page.info->author : QString());
}

}  // namespace kivo::pdf
