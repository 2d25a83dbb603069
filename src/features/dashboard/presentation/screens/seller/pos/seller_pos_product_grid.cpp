/*
 * Shows the sellable products as a scrolling grid of tiles drawn by hand in one viewport, with no
 * child widget per product. A product becomes a PosTileView, with texts, accent and stock state
 * settled, and paintTile draws from that view. Painting, hit testing and keyboard scrolling take
 * their geometry from the same metrics and tileRect, so a click lands on the tile that was drawn.
 * Scroll position, hovered, pressed and current index are the shared state; handlers change them
 * and ask for a repaint. The product list has to go through setProducts, which brings the indexes
 * and the scroll range back in line with it.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_product_grid.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// All in logical pixels; the gap is the vertical space between the stacked parts inside one tile,
// not between tiles.
constexpr qreal kPosTileRadius = 16;
constexpr qreal kPosTilePadding = 12;
constexpr qreal kPosTileGap = 5;

// At most `maxLines` lines of `text` wrapped to `width`, the last one cut with an ellipsis.
QStringList posElidedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines;
  if (text.isEmpty() || width <= 0 || maxLines <= 0) return lines;
  // The layout does the word breaking, and lines have to be created between beginLayout and
  // endLayout. The early exits below use break rather than return so that endLayout still runs.
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text instead of just its own wrapped piece,
    // so the elision can see that something was left over. With maxLines 2, the first pass appends
    // a wrapped line and the second meets size 1, elides the rest and stops.
    if (lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart()).simplified();
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Copies the base font, so the family and other attributes of the widget's font carry over and
// only size and weight differ.
QFont posTileFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// A small rounded pill tinted with the accent; returns its width.
qreal paintPosTilePill(QPainter& painter, const QPointF& start, bool rtl, const QString& text, const QColor& accent,
                       const QFont& font, qreal maxWidth, bool dark) {
  const QFontMetricsF metrics(font);
  // The 16 is 8 pixels of padding on each side. A text 50 wide gives a pill of 66; with maxWidth
  // 60 the pill is 60 and the text is elided to 44.
  const qreal width = std::min(maxWidth, metrics.horizontalAdvance(text) + 16);
  const qreal height = metrics.height() + 6;
  // The start point is the corner at the reading edge, so in a right-to-left layout the pill grows
  // leftwards from it. The caller moves its x by the returned width in the same direction.
  const QRectF box(rtl ? start.x() - width : start.x(), start.y(), width, height);
  painter.setPen(QPen(withAlpha(accent, 0.35), 1));
  painter.setBrush(withAlpha(accent, dark ? 0.22 : 0.12));
  painter.drawRoundedRect(box, height / 2, height / 2);
  painter.setPen(dark ? accent.lighter(140) : accent.darker(115));
  painter.setFont(font);
  painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, width - 16));
  return width;
}

}  // namespace

// Turns a product and its cart quantity into what a tile shows, without touching a widget. The
// state is worked out first because both the accent and the state label depend on it.
PosTileView posTileView(const PosLocalProduct& product, std::int64_t cartQty,
                        const std::optional<QString>& highlightedProductId, bool arabic) {
  const PosStrings t(arabic);
  PosTileView view;
  view.state = posProductVisualState(product);
  view.accent = posInteractiveTileColor(product, view.state, highlightedProductId, cartQty);
  view.name = product.name;
  view.cartQty = std::max<std::int64_t>(0, cartQty);
  // Trimming makes a category of blanks count as empty, and paintTile then draws no category pill.
  view.category = product.primaryCategory.trimmed();
  view.stateLabel = posProductStateLabel(view.state, arabic);
  const QString description = product.description.trimmed();
  // A product without a description shows its category there instead. That fallback is not
  // trimmed, which is why paintTile trims again before testing for text.
  view.description = description.isEmpty() ? product.primaryCategory : description;
  view.sku = QStringLiteral("SKU: ") + (product.sku.isEmpty() ? QStringLiteral("-") : product.sku);
  // The 64-bit stock is clamped before the cast, so a huge count shows as the 32-bit limit instead
  // of wrapping to an unrelated number.
  view.stock = t.stock(static_cast<int>(std::clamp<std::int64_t>(product.stock, INT32_MIN, INT32_MAX)));
  view.price = t.egp(product.price);
  // Zero and negative stock both count as sold out. The tap handlers test the same condition on
  // the product itself.
  view.tappable = product.stock > 0;
  view.action = view.tappable ? (arabic ? QStringLiteral("إضافة للسلة") : QStringLiteral("Add to cart"))
                              : (arabic ? QStringLiteral("نفد المخزون") : QStringLiteral("Out of stock"));
  return view;
}

PosProductGrid::PosProductGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("posProductGrid"));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without tracking, Qt sends move events only while a button is held, and hover would not follow
  // the pointer.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(40);
}

// Replaces the list together with the quantity lookup. The lookup is kept and asked again whenever
// a tile view is built, so whatever it captures has to stay valid as long as the grid holds it.
void PosProductGrid::setProducts(std::vector<PosLocalProduct> products,
                                 std::function<std::int64_t(const QString&)> cartQty,
                                 std::optional<QString> highlightedProductId) {
  m_products = std::move(products);
  m_cartQty = std::move(cartQty);
  m_highlighted = std::move(highlightedProductId);
  // The inner max covers an empty list: productCount() - 1 would be -1, and clamp needs its upper
  // bound not below its lower one. The current index is then 0 with nothing behind it, so
  // keyPressEvent checks for an empty list first.
  m_current = std::clamp(m_current, 0, std::max(0, productCount() - 1));
  // An index pressed before the swap may now mean another product, so the press is dropped and its
  // release taps nothing.
  m_pressed = -1;
  if (m_hovered >= productCount()) m_hovered = -1;
  updateScrollRange();
  viewport()->update();
}

void PosProductGrid::setHighlightedProductId(std::optional<QString> productId) {
  if (productId == m_highlighted) return;
  m_highlighted = std::move(productId);
  viewport()->update();
}

PosGridShape PosProductGrid::shape() const { return posGridShapeFor(viewport()->width()); }

// Worked out afresh from the viewport width on each call, so there is no cached geometry to go
// stale after a resize or a new list.
PosProductGrid::Metrics PosProductGrid::metrics() const {
  Metrics m;
  const int width = viewport()->width();
  m.shape = posGridShapeFor(width);
  // Columns share what the gaps leave: with 3 columns, a gap of 10 and a width of 620, each tile
  // is (620 - 20) / 3 = 200 wide. The floor of 1 keeps the size positive in a very narrow
  // viewport, since indexAt and paintEvent divide by the row pitch.
  m.tileWidth = std::max(1.0, (width - (m.shape.columns - 1) * kPosGridColumnGap) / double(m.shape.columns));
  m.tileHeight = m.tileWidth / m.shape.aspect;
  // Division rounded up: 7 products in 3 columns give (7 + 2) / 3 = 3 rows, and none give 0.
  m.rows = (productCount() + m.shape.columns - 1) / m.shape.columns;
  m.contentHeight =
      m.rows == 0 ? 0
                  : static_cast<int>(std::ceil(m.rows * m.tileHeight + (m.rows - 1) * kPosGridRowGap)) + kPosGridBottomMargin;
  return m;
}

// The result is in viewport coordinates with the scroll offset already taken off, so it may lie
// outside the visible area. An index out of range gives a null rectangle, which ensureVisible
// tests for.
QRect PosProductGrid::tileRect(int index) const {
  if (index < 0 || index >= productCount()) return {};
  const Metrics m = metrics();
  const int row = index / m.shape.columns;
  int column = index % m.shape.columns;
  // Mirrors the column, so that in 3 columns the first product sits in column 2, at the right.
  // Callers work with plain indexes and need no mirroring of their own.
  if (layoutDirection() == Qt::RightToLeft) column = m.shape.columns - 1 - column;
  const double x = column * (m.tileWidth + kPosGridColumnGap);
  const double y = row * (m.tileHeight + kPosGridRowGap) - verticalScrollBar()->value();
  return QRectF(x, y, m.tileWidth, m.tileHeight).toAlignedRect().adjusted(0, 0, -1, -1);
}

PosTileView PosProductGrid::tileView(int index) const {
  const PosLocalProduct& product = productAt(index);
  return posTileView(product, m_cartQty ? m_cartQty(product.id) : 0, m_highlighted, posIsArabic(this));
}

int PosProductGrid::indexAt(const QPoint& point) const {
  const Metrics m = metrics();
  const double y = point.y() + verticalScrollBar()->value();
  // Floor, not a plain cast, because a point just above the content gives a small negative
  // quotient that a cast would turn into row 0.
  const int row = static_cast<int>(std::floor(y / (m.tileHeight + kPosGridRowGap)));
  if (row < 0 || row >= m.rows) return -1;
  // The row comes from arithmetic, but the column is found by asking tileRect, which already
  // handles mirroring and rounding. A point in a gap or in an unfilled place of the last row
  // matches no tile and gives -1.
  for (int column = 0; column < m.shape.columns; ++column) {
    const int index = row * m.shape.columns + column;
    if (index < productCount() && tileRect(index).contains(point)) return index;
  }
  return -1;
}

// Has to run whenever the product count or the viewport size changes. Content 900 high in a
// viewport of 600 gives a range of 0 to 300, and setRange pulls a scroll value beyond the new end
// back into it.
void PosProductGrid::updateScrollRange() {
  const Metrics m = metrics();
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, m.contentHeight - viewport()->height()));
}

void PosProductGrid::ensureVisible(int index) {
  const QRect box = tileRect(index);
  if (box.isNull()) return;
  QScrollBar* bar = verticalScrollBar();
  // Scrolls just far enough: a top of -30 at scroll 100 gives 70. At the lower edge, a bottom of
  // 650 in a viewport of 600 adds 51, because bottom() is the last pixel inside the box and has to
  // land on 599. The top is tested first, so it wins for a tile taller than the viewport.
  if (box.top() < 0) bar->setValue(bar->value() + box.top());
  else if (box.bottom() > viewport()->height()) bar->setValue(bar->value() + box.bottom() - viewport()->height() + 1);
}

void PosProductGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

// There are no child widgets to shift; tileRect reads the new scroll value during the repaint.
void PosProductGrid::scrollContentsBy(int, int) { viewport()->update(); }

bool PosProductGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) {
    // Coming back to the same tile has to count as a change in mouseMoveEvent; with the old index
    // kept, the hover would not be reported again.
    m_hovered = -1;
    hover(std::nullopt);
    viewport()->update();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void PosProductGrid::hover(std::optional<QString> productId) {
  if (m_onHover) m_onHover(std::move(productId));
}

void PosProductGrid::mouseMoveEvent(QMouseEvent* event) {
  const int index = indexAt(event->position().toPoint());
  // Moves within one tile do nothing, so the hover callback and the repaint happen once per
  // crossing. Entering a gap counts as a change too and reports no product.
  if (index != m_hovered) {
    m_hovered = index;
    viewport()->setCursor(index >= 0 && productAt(index).stock > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    hover(index >= 0 ? std::optional<QString>(productAt(index).id) : std::nullopt);
    viewport()->update();
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void PosProductGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_pressed = indexAt(event->position().toPoint());
    // A click also moves the keyboard position, so the arrow keys go on from the clicked tile. A
    // press in a gap leaves that position alone.
    if (m_pressed >= 0) m_current = m_pressed;
    viewport()->update();
  }
  event->accept();
}

void PosProductGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The press is taken into a local and cleared before anything else, so it is over even when the
  // release does not count as a tap.
  const int pressed = m_pressed;
  m_pressed = -1;
  viewport()->update();
  event->accept();
  // A tap needs press and release on the same tile: pressing tile 3 and letting go over tile 4 or
  // a gap cancels it.
  if (event->button() != Qt::LeftButton || pressed < 0 || indexAt(event->position().toPoint()) != pressed) return;
  // A copy, because the callback may lead to setProducts, which replaces the list while the
  // product is still in use.
  const PosLocalProduct product = productAt(pressed);
  if (product.stock > 0 && m_onTap) m_onTap(product);
}

void PosProductGrid::keyPressEvent(QKeyEvent* event) {
  if (productCount() == 0) return QAbstractScrollArea::keyPressEvent(event);
  const int columns = shape().columns;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int next = m_current;
  switch (event->key()) {
    case Qt::Key_Left:
      // Index 0 is at the right in a right-to-left layout, so the left key moves forward there.
      // Stepping past a row's end continues in the neighbouring row.
      next += rtl ? 1 : -1;
      break;
    case Qt::Key_Right:
      next += rtl ? -1 : 1;
      break;
    case Qt::Key_Up:
      next -= columns;
      break;
    case Qt::Key_Down:
      next += columns;
      break;
    case Qt::Key_Home:
      next = 0;
      break;
    case Qt::Key_End:
      next = productCount() - 1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
      event->accept();
      const PosLocalProduct product = productAt(m_current);
      if (product.stock > 0 && m_onTap) m_onTap(product);
      return;
    }
    default:
      // Other keys go to the base class, where Page Up and Page Down scroll the view without
      // moving the current tile.
      return QAbstractScrollArea::keyPressEvent(event);
  }
  event->accept();
  // Steps beyond the list stop at its ends: Up from index 1 in 3 columns gives -2 and lands on 0,
  // and Down from the last row lands on the last product.
  m_current = std::clamp(next, 0, productCount() - 1);
  ensureVisible(m_current);
  viewport()->update();
}

void PosProductGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The focus border depends on hasFocus() at paint time, so gaining or losing focus needs a
  // repaint.
  viewport()->update();
}

void PosProductGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void PosProductGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const Metrics m = metrics();
  if (m.rows == 0) return;
  const int scroll = verticalScrollBar()->value();
  const double pitch = m.tileHeight + kPosGridRowGap;
  // Only rows that touch the viewport are painted. With a pitch of 210, scroll 500 and height 600,
  // that is row 2 (500 / 210) to row 5 (1100 / 210).
  const int firstRow = std::max(0, static_cast<int>(std::floor(scroll / pitch)));
  const int lastRow = std::min(m.rows - 1, static_cast<int>(std::floor((scroll + viewport()->height()) / pitch)));
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < m.shape.columns; ++column) {
      const int index = row * m.shape.columns + column;
      if (index >= productCount()) break;
      paintTile(painter, QRectF(tileRect(index)), tileView(index), m.shape.columns == 1,
                hasFocus() && index == m_current, index == m_hovered, index == m_pressed);
    }
  }
}

// Lays out one tile from two ends: `bottom` moves up past the parts of fixed height, `top` moves
// down past the name and pills, and the description gets the space between them. Reordering the
// blocks changes the layout, since each one starts where the previous one left the cursor.
void PosProductGrid::paintTile(QPainter& painter, const QRectF& tile, const PosTileView& view, bool oneColumn,
                               bool focused, bool hovered, bool pressed) const {
  const KivoTheme theme = themeFor(this);
  const bool dark = theme.scheme.dark;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QColor accent = view.accent;
  painter.save();
  // The soft shadow, then the tinted card.
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(accent, 0.10));
  painter.drawRoundedRect(tile.adjusted(1, 3, -1, 2), kPosTileRadius, kPosTileRadius);
  painter.setBrush(theme.brand.card);
  painter.drawRoundedRect(tile, kPosTileRadius, kPosTileRadius);
  painter.setBrush(withAlpha(accent, dark ? 0.14 : 0.07));
  painter.setPen(QPen(focused ? QColor(0xD4, 0xA1, 0x3A) : withAlpha(accent, 0.55), focused ? 2.0 : 1.2));
  // The half pixel inset puts the centre of the border line on pixel centres, which keeps a thin
  // line sharp.
  painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), kPosTileRadius, kPosTileRadius);

  QPainterPath clip;
  clip.addRoundedRect(tile, kPosTileRadius, kPosTileRadius);
  // Set only now because the shadow reaches 2 pixels below the tile and would be cut off.
  painter.setClipPath(clip);
  const QRectF inner = tile.adjusted(kPosTilePadding, kPosTilePadding, -kPosTilePadding, -kPosTilePadding);
  const QColor text = theme.scheme.onSurface;
  const QColor muted = theme.brand.mutedText;
  const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;

  // From the bottom up: the last line, the price box, the SKU row and the rule take fixed room.
  const QFont smallBold = posTileFont(font(), 12, QFont::Bold);
  const QFont small = posTileFont(font(), 12, QFont::Medium);
  const QFont priceFont = posTileFont(font(), oneColumn ? 18 : 16, QFont::ExtraBold);
  const QFont nameFont = posTileFont(font(), oneColumn ? 17 : 15, QFont::Black);
  const qreal smallHeight = QFontMetricsF(smallBold).height();
  qreal bottom = inner.bottom();
  const QRectF actionBox(inner.left(), bottom - smallHeight, inner.width(), smallHeight);
  painter.setFont(smallBold);
  painter.setPen(dark ? accent.lighter(140) : accent.darker(110));
  painter.drawText(actionBox, Qt::AlignVCenter | start, view.action);
  bottom = actionBox.top() - kPosTileGap;

  const qreal priceHeight = QFontMetricsF(priceFont).height() + 10;
  const QRectF priceBox(inner.left(), bottom - priceHeight, inner.width(), priceHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(accent, dark ? 0.22 : 0.12));
  painter.drawRoundedRect(priceBox, 10, 10);
  painter.setFont(priceFont);
  painter.setPen(text);
  // Keeps 10 pixels free at the start and 34 at the end, where 8 of margin and the 20 pixel icon
  // go, plus 6 of clearance. Shifting by 24 swaps the two sides for right-to-left: 34 on the left,
  // 10 on the right.
  const QRectF priceText = priceBox.adjusted(10, 0, -34, 0).translated(rtl ? 24 : 0, 0);
  painter.drawText(priceText, Qt::AlignVCenter | start, QFontMetricsF(priceFont).elidedText(view.price, Qt::ElideRight, priceText.width()));
  const int iconSize = 20;
  const QRectF iconBox(rtl ? priceBox.left() + 8 : priceBox.right() - 8 - iconSize,
                       priceBox.center().y() - iconSize / 2.0, iconSize, iconSize);
  painter.drawPixmap(iconBox.toRect(), iconPixmap(view.tappable ? QStringLiteral("add_shopping_cart") : QStringLiteral("block"),
                                                  iconSize, accent, devicePixelRatioF()));
  bottom = priceBox.top() - kPosTileGap;

  const QRectF skuBox(inner.left(), bottom - smallHeight, inner.width(), smallHeight);
  painter.setFont(smallBold);
  // The stock text is measured first and shown in full; the SKU gets the rest and is elided. With
  // 200 available and a stock text 48 wide, the SKU has 200 - 58 = 142.
  const qreal stockWidth = QFontMetricsF(smallBold).horizontalAdvance(view.stock) + 2;
  painter.setPen(text);
  painter.drawText(skuBox, Qt::AlignVCenter | end, view.stock);
  painter.setFont(small);
  painter.setPen(muted);
  const QRectF skuText = skuBox.adjusted(rtl ? stockWidth + 8 : 0, 0, rtl ? 0 : -(stockWidth + 8), 0);
  painter.drawText(skuText, Qt::AlignVCenter | start, QFontMetricsF(small).elidedText(view.sku, Qt::ElideRight, skuText.width()));
  bottom = skuBox.top() - kPosTileGap;

  painter.setPen(QPen(withAlpha(accent, 0.7), 1.5));
  painter.drawLine(QPointF(inner.left(), bottom - 1), QPointF(inner.right(), bottom - 1));
  bottom -= 2 + kPosTileGap;

  // From the top down: the name with the cart pill, the pills, and the description in what is left;
  // the name and the description are the store's own words, each line in its own direction at the
  // page's start.
  qreal top = inner.top();
  // Both name lines give up this strip when the product is in the cart, on the side where the
  // quantity pill is drawn.
  const qreal pillReserve = view.cartQty > 0 ? 40 : 0;
  const QStringList nameLines = posElidedLines(view.name, nameFont, inner.width() - pillReserve, 2);
  const qreal nameLineHeight = QFontMetricsF(nameFont).height();
  painter.setFont(nameFont);
  painter.setPen(text);
  for (int i = 0; i < nameLines.size(); ++i) {
    // AlignAbsolute stops Qt from swapping left and right for a right-to-left run, so an Arabic
    // name on an English page still begins at the page's start.
    painter.drawText(QRectF(inner.left() + (rtl ? pillReserve : 0), top + i * nameLineHeight, inner.width() - pillReserve,
                            nameLineHeight),
                     Qt::AlignVCenter | Qt::AlignAbsolute | start, dataRun(nameLines.at(i)));
  }
  if (view.cartQty > 0) {
    const QString qty = QString::number(view.cartQty);
    const QFontMetricsF metrics(smallBold);
    // The minimum keeps short numbers in an evenly sized pill: one digit 7 wide would need 21 and
    // gets 26, while three digits get 35.
    const qreal width = std::max<qreal>(26, metrics.horizontalAdvance(qty) + 14);
    const QRectF pill(rtl ? inner.left() : inner.right() - width, top, width, metrics.height() + 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0xA8, 0x00));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(smallBold);
    painter.setPen(QColor(0x1F, 0x1F, 0x1F));
    painter.drawText(pill, Qt::AlignCenter, qty);
  }
  // An empty name still takes one line of height, so the next row does not move up to the quantity
  // pill.
  top += std::max<qsizetype>(1, nameLines.size()) * nameLineHeight + kPosTileGap;

  const QFont pillFont = posTileFont(font(), 11, QFont::Bold);
  if (!view.category.isEmpty() || !view.stateLabel.isEmpty()) {
    qreal x = rtl ? inner.right() : inner.left();
    const qreal available = inner.width();
    if (!view.category.isEmpty()) {
      // The category may take the whole row when it stands alone, otherwise 55 percent, with 45
      // for the state label. Of 200 pixels that is at most 110 and 90.
      const qreal width = paintPosTilePill(painter, QPointF(x, top), rtl, view.category, accent, pillFont,
                                           view.stateLabel.isEmpty() ? available : available * 0.55, dark);
      x += rtl ? -(width + 6) : width + 6;
    }
    if (!view.stateLabel.isEmpty())
      paintPosTilePill(painter, QPointF(x, top), rtl, view.stateLabel, accent, pillFont, available * 0.45, dark);
    // Has to match the pill height inside paintPosTilePill, which also adds 6 to the font height.
    top += QFontMetricsF(pillFont).height() + 6 + kPosTileGap;
  }

  const QFontMetricsF descriptionMetrics(small);
  const qreal room = bottom - top - 12;
  const int fit = static_cast<int>(std::floor(room / descriptionMetrics.height()));
  const int lines = std::min(oneColumn ? 4 : 2, fit);
  // On a tile too short for one line, fit is zero or negative and the description is left out
  // instead of running over the rule below it.
  if (lines >= 1 && !view.description.trimmed().isEmpty()) {
    const QStringList descriptionLines = posElidedLines(view.description, small, inner.width() - 16, lines);
    // Sized by the lines actually produced, so a short description gets a smaller box than the
    // limit allows.
    const QRectF box(inner.left(), top, inner.width(), descriptionLines.size() * descriptionMetrics.height() + 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(theme.brand.surface, dark ? 0.45 : 0.7));
    painter.drawRoundedRect(box, 10, 10);
    painter.setFont(small);
    painter.setPen(muted);
    for (int i = 0; i < descriptionLines.size(); ++i)
      painter.drawText(QRectF(box.left() + 8, box.top() + 6 + i * descriptionMetrics.height(), box.width() - 16,
                              descriptionMetrics.height()),
                       Qt::AlignVCenter | Qt::AlignAbsolute | start, dataRun(descriptionLines.at(i)));
  }

  // Painted last so that it tints the finished tile, stronger while pressed. Sold out tiles get no
  // such feedback, in line with their taps being ignored.
  if (view.tappable && (hovered || pressed)) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(QColor(0xC6, 0x28, 0x28), pressed ? 0.26 : 0.18));
    painter.drawRoundedRect(tile, kPosTileRadius, kPosTileRadius);
  }
  // Drops this tile's clip; paintEvent uses one painter for all tiles, and the next tile's shadow
  // and card would otherwise be cut to this one's outline.
  painter.restore();
}

}  // namespace kivo
