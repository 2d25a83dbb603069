#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

// A small layout layer for one-page receipts and tickets: columns, rows placed in the reading
// direction, boxes with fill, border and rounded corners, rules, flowing chips and tables with
// flexible column widths. Lengths are real-valued points. Each element carries its own text
// direction; a physical alignment (left or right edge) is given with Qt::AlignAbsolute.
namespace kivo::pdf {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline double mm(double millimetres) { return millimetres * kPointsPerMm; }

enum class Direction { Inherit, LeftToRight, RightToLeft };

struct Element;
using Node = std::shared_ptr<Element>;

struct LayoutContext {
  QPaintDevice* device = nullptr;
  bool rightToLeft = false;
};

// One element of the tree; measured for a given width, then painted at a place.
struct Element {
  virtual ~Element() = default;
  virtual double intrinsicWidth(const LayoutContext& context) const = 0;
  virtual double height(const LayoutContext& context, double width) const = 0;
  virtual void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width,
                     double height) const = 0;
  // Rows give the remaining width to flexible children; columns give them the remaining height.
  double flex = 0.0;
  Direction direction = Direction::Inherit;
};

struct TextStyle {
  double size = 7.0;
  bool bold = false;
  QColor color = Qt::black;
  // Qt::AlignLeading follows the text's direction; AlignLeft/AlignRight with AlignAbsolute are the
  // physical edges.
  Qt::Alignment align = Qt::AlignLeading;
  Direction direction = Direction::Inherit;
  QString family{};  // empty: the receipt font
};

Node text(const QString& content, const TextStyle& style);
// Vertical space in a column.
Node space(double points);
// Horizontal space in a row.
Node gap(double points);
// Takes the free height of a column (a footer at the foot of a frame).
Node filler();
// A line across the width, `thickness` high.
Node rule(double thickness, const QColor& color);
// An image scaled to fit `width` x `height` points, keeping its aspect, centred in that place.
Node image(const QImage& picture, double width, double height);

enum class CrossAlign { Stretch, Center, Start };
Node column(std::vector<Node> children, CrossAlign cross = CrossAlign::Stretch);
// Children placed from the right edge on a right-to-left row, from the left edge otherwise.
Node row(std::vector<Node> children, bool alignTop = false);

struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;
  static Insets all(double v) { return {v, v, v, v}; }
  static Insets symmetric(double across, double down) { return {across, down, across, down}; }
};

enum class BorderSides { All, TopAndBottom, Bottom };
struct BoxStyle {
  BoxStyle(Insets inner = {}, std::optional<QColor> background = std::nullopt, double border = 0.0,
           QColor borderTint = Qt::black, double cornerRadius = 0.0, BorderSides borderSides = BorderSides::All,
           std::optional<double> fixedWidth = std::nullopt)
      : padding(inner), fill(background), borderWidth(border), borderColor(borderTint), radius(cornerRadius),
        sides(borderSides), width(fixedWidth) {}
  Insets padding;
  std::optional<QColor> fill;
  double borderWidth = 0.0;  // 0: no border
  QColor borderColor = Qt::black;
  double radius = 0.0;
  BorderSides sides = BorderSides::All;
  std::optional<double> width;  // fixed width (chips)
  std::optional<double> minHeight;
};
Node box(Node child, const BoxStyle& style);

// Fixed-width children flowing in rows, `gap` between them in both directions.
Node flow(std::vector<Node> children, double gap);

struct TableRow {
  std::vector<Node> cells;
  std::optional<QColor> fill;
};
// Columns always run left to right in the order given, whatever the page direction.
Node table(std::vector<double> flexWidths, std::vector<TableRow> rows, double lineWidth, const QColor& lineColor);

// Whether a text, trimmed, is non-empty and made only of ASCII letters, digits, blanks and
// "+ - : / . ( )": such texts are laid out left to right on an Arabic page too.
bool shouldForceLtr(const QString& text);

struct DocumentInfo {
  QString title;
  QString creator;
  QString author;
};

struct PageSpec {
  double widthMm = 72.0;
  // The estimated height; when the content is taller, the page grows to hold it.
  double heightMm = 100.0;
  double marginLeftMm = 0, marginTopMm = 0, marginRightMm = 0, marginBottomMm = 0;
  bool rightToLeft = false;
  // The content spans the whole printable height (a frame around the page).
  bool fillPage = false;
  std::optional<DocumentInfo> info;
};

// The document of one page holding `content`; exactly widthMm wide. Throws when the font cannot
// be loaded or the document cannot be written.
QByteArray buildOnePagePdf(const PageSpec& page, const Node& content);
// A document of fixed pages of exactly widthMm x heightMm holding `blocks` one under the other
// inside the margins: a block that does not fit on what is left of a page begins the next page
// (one taller than a whole page stands alone on its page). Throws as buildOnePagePdf.
QByteArray buildFlowingPdf(const PageSpec& page, const std::vector<Node>& blocks);

// The family of the receipt font (Cairo, regular and bold), loaded once per process from the
// asset folder; throws std::runtime_error when a font file cannot be read.
QString receiptFontFamily();
// The folder holding "assets/fonts/..."; empty: the engine's asset folder.
void setReceiptFontAssetsFolder(const QString& folder);
// `relative` ("assets/images/...") inside that folder.
QString receiptAssetPath(const QString& relative);
// The family of a font asset, loaded once per file; throws std::runtime_error when the file
// cannot be read or loaded.
QString assetFontFamily(const QString& relative);

}  // namespace kivo::pdf
