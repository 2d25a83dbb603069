/*
 * Shows one order to the seller and carries out the actions on it: status moves, driver
 * assignment, cash confirmation, item edits and printing. refresh() loads the order, adoptOrder()
 * stores it and can start the driver lookup, and rebuild() replaces the whole body with one drawn
 * from the order, the driver information and the busy flags. Buttons go through runAction() to a
 * coroutine that prompts where needed and, for changes to the order, hands its service calls to
 * runFlagged(). Two generation counters discard answers that were overtaken, and a QPointer tells
 * a coroutine after a wait whether the screen still exists.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_screen.h"

#include "core/theme/kivo_role.h"

#include "core/network/public_files.h"
#include "core/settings/preferences.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/data/seller/seller_pdf_printing.h"
#include "features/dashboard/presentation/screens/seller/printing/section_ticket_routing.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_board_auto_print.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"
#include "features/dashboard/presentation/screens/seller/orders/preparation_minutes_dialog.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_edit_dialog.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_route_map.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_dialogs.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// The context widget decides the language at the moment of the call, so a text doesn't follow a
// later switch; changeEvent() rebuilds the views for that. Both literals are read as UTF-8, which
// the Arabic ones need.
QString detailText(const QWidget* context, const char* english, const char* arabic) {
  return prefersArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// An absent value and one of spaces only both come back empty, so callers need a single isEmpty()
// test.
QString detailBlank(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Wrapping is on by default; callers that need a single line switch it off afterwards.
QLabel* detailLabel(const QString& text, QWidget* parent, const QString& objectName = {}, int weight = QFont::Normal) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  if (weight != QFont::Normal) {
    QFont font = label->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
  }
  return label;
}

// The text colour at 70 %, and at 72 % (74 % in dark) for secondary lines.
KivoColor detailMuted() { return KivoColor::onSurface().at(0.7); }
KivoColor detailDim() {
  return KivoColor::byBrightness(KivoColor::onSurface().at(0.72), KivoColor::onSurface().at(0.74));
}

// Scales the font the label has now, so 10 pt becomes 8.8 pt. Set any other font property first,
// and call it once per label, because a second call would shrink the text again.
QLabel* detailSmall(QLabel* label, const KivoColor& colour) {
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.88);
  label->setFont(font);
  setRole(label, KivoRole::tintedText, colour);
  return label;
}

// An icon before a muted text.
QWidget* detailIconRow(const QString& icon, QWidget* text, QWidget* parent, const QString& objectName, bool hug = false) {
  auto* row = new QWidget(parent);
  row->setObjectName(objectName);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new KivoIconLabel(icon, 18, detailMuted(), row), 0, Qt::AlignTop);
  // Callers may pass a text widget made without a parent; from here on the row owns it.
  text->setParent(row);
  layout->addWidget(text, hug ? 0 : 1);
  if (hug) layout->addStretch(1);  // a left-to-right value stays beside its icon in both directions
  return row;
}

QPushButton* detailButton(const QString& text, const QString& icon, bool filled, QWidget* parent, const QString& objectName) {
  return seller::sellerActionButton(text, icon, filled, parent, objectName);
}

// Summary and customer side by side (6 : 5) where the detail is wide enough on a desktop screen,
// else one under the other.
class SellerDetailTopRow : public QWidget {
public:
  // The stacked direction and the false "sideBySide" property have to agree, because resizeEvent()
  // acts only when the property differs from the wanted layout.
  SellerDetailTopRow(QWidget* summary, QWidget* customer, QWidget* parent)
      : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)), m_summary(summary), m_customer(customer) {
    setObjectName(QStringLiteral("sellerDetailTopRow"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_layout->addWidget(summary, 0, Qt::AlignTop);
    m_layout->addWidget(customer, 0, Qt::AlignTop);
    setProperty("sideBySide", false);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Both widths count: a 1400 wide window with a 1160 wide row puts the cards side by side,
    // while the same window with a 1100 wide row stacks them.
    const bool side = detailCardsSideBySide(window()->width(), width());
    if (side == property("sideBySide").toBool()) return;
    setProperty("sideBySide", side);
    m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // At a row width of 1160 and a gap of 12, the 6 : 5 shares come to about 626 and 522. When
    // stacked the factors go back to 0, since they would otherwise divide the height between the
    // cards.
    m_layout->setStretchFactor(m_summary, side ? 6 : 0);
    m_layout->setStretchFactor(m_customer, side ? 5 : 0);
  }

private:
  QBoxLayout* m_layout;
  QWidget* m_summary;
  QWidget* m_customer;
};

// The order's figures as tiles: 1 column below 360, 2 below 860, else 3; gaps of 8.
class SellerOrderInfoGrid : public QWidget {
public:
  // The "columns" property starts at 0, a count that orderInfoGridColumns() doesn't return, so the
  // first resize is sure to place the tiles.
  explicit SellerOrderInfoGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("sellerDetailInfoGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(8);
    setProperty("columns", 0);
  }
  // Only creates the tile and records it; resizeEvent() puts it into the grid. Tiles must
  // therefore be added before the first resize, as a later one would stay unplaced until the
  // column count changes. `key` becomes part of the tile's object name.
  void addTile(const QString& icon, const QString& label, const QString& value, const QString& key) {
    auto* tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("sellerDetailInfo_") + key);
    setRole(tile, KivoRole::softBox, softSurfaceTint(0.62, 0.22), KivoShape{.radius = 14});
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto* badge = new KivoIconLabel(icon, 20, KivoColor::primary(), tile);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    setRole(badge, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 10});
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = detailSmall(detailLabel(label, tile), detailDim());
    name->setWordWrap(false);
    // With an ignored width hint a long label can't force the tile wider; it is cut off instead,
    // since wrapping is off too.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto* shown = detailLabel(value, tile, QStringLiteral("sellerDetailInfoValue"), QFont::Bold);
    // Limits the value to two lines: a line spacing of 17 gives a maximum height of 36. Longer
    // text is cut off, which keeps one long value from stretching its row of tiles.
    shown->setMaximumHeight(shown->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    m_tiles << tile;
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int columns = orderInfoGridColumns(width());
    if (columns == property("columns").toInt()) return;
    setProperty("columns", columns);
    // Each tile leaves the grid before any is placed again, otherwise it would keep its old cell
    // beside the new one.
    for (QWidget* tile : m_tiles) m_grid->removeWidget(tile);
    // Fills row by row: with 3 columns the tile at index 4 lands in row 1, column 1, and with 2
    // columns in row 2, column 0.
    for (int i = 0; i < m_tiles.size(); ++i) m_grid->addWidget(m_tiles[i], i / columns, i % columns);
    // Runs over all three possible columns, not just those in use. After a change from 3 to 2 the
    // third would otherwise keep its stretch and hold a share of the width empty.
    for (int c = 0; c < 3; ++c) m_grid->setColumnStretch(c, c < columns ? 1 : 0);
  }

private:
  QGridLayout* m_grid;
  QList<QWidget*> m_tiles;
};

// The lines as a table from 640 wide, else stacked.
class SellerOrderLinesBox : public QWidget {
public:
  // Takes over two finished versions of the same lines and starts with the stacked one. Both stay
  // alive for the life of the box, so a resize only switches visibility and builds nothing.
  SellerOrderLinesBox(QWidget* table, QWidget* stacked, QWidget* parent) : QWidget(parent), m_table(table), m_stacked(stacked) {
    setObjectName(QStringLiteral("sellerDetailLines"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    table->setParent(this);
    stacked->setParent(this);
    column->addWidget(table);
    column->addWidget(stacked);
    place(false);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place(width() >= 640);
  }

private:
  // Shows exactly one of the two versions and records the choice in the "tableLayout" property.
  void place(bool table) {
    setProperty("tableLayout", table);
    m_table->setVisible(table);
    m_stacked->setVisible(!table);
  }
  QWidget* m_table;
  QWidget* m_stacked;
};

// The minimum width gives one-digit and two-digit quantities a badge of similar size, so the
// badges line up from row to row.
QLabel* qtyBadge(std::int64_t qty, QWidget* parent) {
  auto* badge = new QLabel(QString::number(qty), parent);
  badge->setObjectName(QStringLiteral("sellerDetailQtyBadge"));
  badge->setAlignment(Qt::AlignCenter);
  badge->setMinimumWidth(32);
  setRole(badge, KivoRole::tintedBox,
          KivoColor::byBrightness(KivoColor::primary().at(0.10), KivoColor::primary().at(0.16)),
          KivoShape{.radius = 11, .padding = QMargins(10, 2, 10, 2), .weight = 800});
  return badge;
}

QFrame* lineBox(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("sellerDetailLine"));
  setRole(box, KivoRole::softBox, softSurfaceTint(0.58, 0.2), KivoShape{.radius = 12});
  return box;
}

// Builds each line twice, once for the table and once for the stacked view, and lets
// SellerOrderLinesBox pick one by width. The subtotal is added up from `items`, while `total` is
// printed as handed in, so the two can differ and neither is derived from the other here.
QWidget* buildLineItemsCard(const QWidget* context, const std::vector<SellerOrderItem>& items, double total, QWidget* parent) {
  const bool ar = prefersArabic(context);
  const KivoColor dim = detailDim();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sellerDetailLineItems"), column, 20);
  auto* head = new QHBoxLayout;
  head->addWidget(detailLabel(detailText(context, "Line items", "بنود الطلب"), card, {}, QFont::Bold), 1);
  head->addWidget(detailSmall(detailLabel(detailText(context, "Items", "العناصر") + QStringLiteral(": ") +
                                              QString::number(items.size()),
                                          card, QStringLiteral("sellerDetailLineCount")),
                              dim));
  column->addLayout(head);
  if (items.empty()) {
    column->addWidget(detailLabel(detailText(context, "No items.", "لا توجد عناصر."), card, QStringLiteral("sellerDetailNoItems")));
  } else {
    auto* table = new QWidget(card);
    auto* tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(8);
    // The heading and each line are layouts of their own, with no grid between them. They line up
    // only because all of them use the same 5 : 2 : 3 : 3 shares, so change the shares here and
    // not in a single row.
    const auto shareRow = [](QWidget* a, QWidget* b, QWidget* c, QWidget* d) {
      auto* row = new QHBoxLayout;
      row->addWidget(a, 5);
      row->addWidget(b, 2, Qt::AlignCenter);
      row->addWidget(c, 3);
      row->addWidget(d, 3);
      return row;
    };
    // Trailing alignment follows the layout direction: amounts sit on the right in English and on
    // the left in Arabic.
    const auto endLabel = [](QLabel* label) {
      label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
      return label;
    };
    tableColumn->addLayout(shareRow(detailSmall(detailLabel(detailText(context, "Product", "المنتج"), table), dim),
                                    detailSmall(detailLabel(detailText(context, "Qty", "الكمية"), table), dim),
                                    endLabel(detailSmall(detailLabel(detailText(context, "Price", "السعر"), table), dim)),
                                    endLabel(detailSmall(detailLabel(detailText(context, "Total", "الإجمالي"), table), dim))));
    auto* stacked = new QWidget(card);
    auto* stackedColumn = new QVBoxLayout(stacked);
    stackedColumn->setContentsMargins(0, 0, 0, 0);
    stackedColumn->setSpacing(8);
    for (const SellerOrderItem& item : items) {
      // Same product as in sellerOrderLinesSubtotal(), so the line totals shown add up to the
      // subtotal: 3 units at 12.5 give 37.5.
      const double lineTotal = static_cast<double>(item.qty) * item.price;
      const QString summary = sellerItemSelectionSummary(item, ar);
      // Makes a new block on each call, because the table and the stacked view both need one and a
      // widget can have only one parent.
      const auto nameBlock = [&](QWidget* owner) {
        auto* block = new QWidget(owner);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(2);
        auto* name = detailLabel(item.name, block, QStringLiteral("sellerDetailLineName"), QFont::Bold);
        // Two lines for the name and, below, three for the selected options; the rest is cut off
        // so that a long text can't blow up a line.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        blockColumn->addWidget(name);
        if (!summary.trimmed().isEmpty()) {
          auto* options = detailSmall(detailLabel(summary, block, QStringLiteral("sellerDetailLineOptions")), dim);
          options->setMaximumHeight(options->fontMetrics().lineSpacing() * 3 + 2);
          blockColumn->addWidget(options);
        }
        return block;
      };
      auto* tableLine = lineBox(table);
      auto* tableLineLayout = new QVBoxLayout(tableLine);
      tableLineLayout->setContentsMargins(10, 8, 10, 8);
      auto* totalLabel = endLabel(detailLabel(formatSellerEgp(lineTotal, ar), tableLine, QStringLiteral("sellerDetailLineTotal"), QFont::Bold));
      tableLineLayout->addLayout(shareRow(nameBlock(tableLine), qtyBadge(item.qty, tableLine),
                                          endLabel(detailLabel(formatSellerEgp(item.price, ar), tableLine)), totalLabel));
      tableColumn->addWidget(tableLine);

      auto* stackedLine = lineBox(stacked);
      auto* stackedLayout = new QVBoxLayout(stackedLine);
      stackedLayout->setContentsMargins(10, 8, 10, 8);
      stackedLayout->addWidget(nameBlock(stackedLine));
      auto* priceRow = new QHBoxLayout;
      priceRow->addWidget(qtyBadge(item.qty, stackedLine));
      auto* prices = detailSmall(detailLabel(formatSellerEgp(item.price, ar) + QStringLiteral("  •  ") + formatSellerEgp(lineTotal, ar),
                                             stackedLine, QStringLiteral("sellerDetailLinePriceRow")),
                                 dim);
      prices->setWordWrap(false);
      priceRow->addWidget(prices, 1);
      stackedLayout->addLayout(priceRow);
      stackedColumn->addWidget(stackedLine);
    }
    // The box becomes the parent of both versions, which until now belonged to the card.
    column->addWidget(new SellerOrderLinesBox(table, stacked, card));
  }
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  auto* subtotalRow = new QHBoxLayout;
  // Drawn for an empty order as well, where the subtotal is formatted from 0.
  subtotalRow->addWidget(detailLabel(detailText(context, "Subtotal", "الإجمالي الفرعي"), card), 1);
  subtotalRow->addWidget(detailLabel(formatSellerEgp(sellerOrderLinesSubtotal(items), ar), card, QStringLiteral("sellerDetailSubtotal")));
  column->addLayout(subtotalRow);
  auto* totalRow = new QHBoxLayout;
  auto* totalName = detailLabel(detailText(context, "Total", "الإجمالي"), card, {}, QFont::Bold);
  auto* totalValue = detailLabel(formatSellerEgp(total, ar), card, QStringLiteral("sellerDetailTotal"), QFont::Bold);
  setRole(totalName, KivoRole::primaryText);
  setRole(totalValue, KivoRole::primaryText);
  totalRow->addWidget(totalName, 1);
  totalRow->addWidget(totalValue);
  column->addLayout(totalRow);
  return card;
}

// A picture 220 high across the card, cropped to fill, opening the preview when clicked.
class SellerDetailPicture : public KivoNetworkImage {
public:
  // An empty address is handed on as no address at all, not as an empty string. The placeholder
  // and the options are computed while the base class is still being constructed, so neither may
  // touch a member of this class.
  SellerDetailPicture(const QString& url, const QString& icon, std::function<void()> onTap, QWidget* parent)
      : KivoNetworkImage(url.isEmpty() ? std::nullopt : std::optional<QString>(url), placeholder(icon, parent), options(), parent),
        m_onTap(std::move(onTap)) {
    setFixedHeight(220);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Opening the preview waits for the next turn of the event loop, so the dialog doesn't start
    // inside this mouse handler. With the picture as the timer's context, the tap is dropped if a
    // rebuild deletes the picture first.
    if (event->button() == Qt::LeftButton && m_onTap) QTimer::singleShot(0, this, m_onTap);
    KivoNetworkImage::mouseReleaseEvent(event);
  }

private:
  static KivoNetworkImage::Options options() {
    KivoNetworkImage::Options result;
    result.height = 220;
    return result;
  }
  // The box is created without a parent and handed to the base class; `context` serves only to
  // find the theme from which the icon colour is resolved.
  static QWidget* placeholder(const QString& icon, QWidget* context) {
    auto* box = new QLabel;
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(iconPixmap(icon, 40, detailMuted().resolve(themeFor(context))));
    setRole(box, KivoRole::softBox, KivoColor::divider().at(0.08), KivoShape{.radius = 14});
    box->setFixedHeight(220);
    return box;
  }
  std::function<void()> m_onTap;
};

}  // namespace

// The order of the steps matters. startSellerScreenBody() supplies the layout and container that
// buildPage() and rebuild() use, and refresh() comes last because it draws the loading view at
// once. Without an http client there is no repository, and refresh() then returns before drawing
// anything.
SellerOrderDetailScreen::SellerOrderDetailScreen(QString orderId, SellerOrderDetailScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(std::move(orderId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerOrderDetailScreen"));
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  SellerBoardPrintingDeps printing;
  printing.http = m_deps.http;
  printing.preferences = m_deps.preferences;
  printing.time = m_deps.time;
  printing.sellerId = m_deps.sellerId;
  m_printing = new SellerBoardAutoPrint(this, std::move(printing));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  runDetached(refresh());
}

SellerOrderDetailScreen::~SellerOrderDetailScreen() = default;

// Puts a page frame around the container, replacing the one in m_frame. Runs once at construction
// and again when the language changes, as the title is fixed text. m_frameArabic remembers the
// language the frame was built in.
void SellerOrderDetailScreen::buildPage() {
  DashboardPage::Options options;
  options.title = detailText(this, "Order summary", "ملخص الطلب");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  // The frame keeps the refresh callback, so it captures a QPointer and does nothing once the
  // screen is gone.
  QPointer<SellerOrderDetailScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

// The clock passed in wins, and a null pointer falls back to the system clock. preferences() below
// works the same way with the shared instance, so the rest of the code never tests these two for
// null.
TimeSource& SellerOrderDetailScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

Preferences& SellerOrderDetailScreen::preferences() const {
  return m_deps.preferences ? *m_deps.preferences : Preferences::instance();
}

bool SellerOrderDetailScreen::arabic() const { return prefersArabic(this); }

void SellerOrderDetailScreen::showSnack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

void SellerOrderDetailScreen::showFailure(std::exception_ptr failure) { showSnack(formatSellerError(failure, arabic())); }

void SellerOrderDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is replaced only when the language itself flips. The body is redrawn on each
    // locale change, because its texts and amounts were formatted when it was built.
    if (arabic() != m_frameArabic) buildPage();
    rebuild();
  }
}

// ---- Loads -----------------------------------------------------------------------------------

QCoro::Task<void> SellerOrderDetailScreen::refresh() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (!repository) co_return;
  // Each load takes the next number and compares it after the wait. If load 4 is still running
  // when load 5 starts, the answer to 4 finds the counter at 5 and is dropped.
  const int generation = ++m_orderGeneration;
  // Raising the driver counter as well stops a lookup made for the previous order from writing its
  // driver back after the reset below.
  ++m_driverGeneration;
  m_driverInfo.reset();
  m_view = View::loading;
  rebuild();
  QPointer<SellerOrderDetailScreen> guard(this);
  // Stays empty when the load throws, so success and failure meet again at the single guard check
  // below.
  std::optional<SellerOrder> loaded;
  try {
    SellerOrder order = co_await repository->fetchOrder(m_orderId);
    loaded = std::move(order);
  } catch (...) {
    // Shown as the failed view below.
  }
  // An overtaken load leaves the view alone and emits no orderLoadFinished(); the newer load or
  // the adopted order is now responsible for what is shown.
  if (!guard || generation != m_orderGeneration) co_return;
  if (loaded) {
    adoptOrder(std::move(*loaded), true);
  } else {
    m_view = View::failed;
    rebuild();
  }
  emit orderLoadFinished();
}

// The one place where an order becomes the shown one. Pass `reloadDriver` true when the change may
// bring another driver; with false, the driver found earlier stays on the customer card. The call
// redraws, so widgets of the old body must not be used after it.
void SellerOrderDetailScreen::adoptOrder(SellerOrder order, bool reloadDriver) {
  ++m_orderGeneration;  // an order in hand supersedes a load still running
  m_order = std::move(order);
  m_view = View::loaded;
  // Before rebuild(), because starting the lookup clears m_driverInfo and the new body must not
  // show the driver of the earlier state.
  if (reloadDriver) startDriverLoad(*m_order);
  rebuild();
}

// Looks the driver up in the background while the order is already on screen. Until the answer
// comes, the customer card has only the order's own driver fields to show.
void SellerOrderDetailScreen::startDriverLoad(SellerOrder order) {
  const int generation = ++m_driverGeneration;
  m_driverInfo.reset();
  QPointer<SellerOrderDetailScreen> guard(this);
  runDetached([guard, generation, order = std::move(order)]() -> QCoro::Task<void> {
    if (!guard) co_return;
    std::optional<OrderDriverInfo> info = co_await guard->fetchDriverInfo(order);
    // Only the newest lookup may write. An empty answer is stored too and the view redrawn, since
    // "no driver found" is also a result.
    if (!guard || generation != guard->m_driverGeneration) co_return;
    guard->m_driverInfo = std::move(info);
    guard->rebuild();
    emit guard->driverInfoLoaded();
  });
}

QCoro::Task<std::optional<OrderDriverInfo>> SellerOrderDetailScreen::fetchDriverInfo(SellerOrder order) {
  // The repository and the order id are copied before the first wait, so no member is read
  // afterwards and the lookup can finish without the screen. m_repository must be set, as it is
  // used here without a test.
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  const QString orderId = m_orderId;
  std::optional<SellerDeliveryOpsPayload> ops;
  try {
    SellerDeliveryOpsPayload loaded = co_await repository->fetchDeliveryOps();
    ops = std::move(loaded);
  } catch (...) {
    // Without the delivery operations there is no driver information.
  }
  if (!ops) co_return std::nullopt;
  const DriverInfoFromOps fromOps = driverInfoFromDeliveryOps(*ops, orderId, order);
  // The delivery operations have the last word unless they ask for tracking, even when they give
  // no driver. Tracking costs a second request and is made only in the undecided case.
  if (!fromOps.askTracking) co_return fromOps.info;
  std::optional<OrderDriverInfo> tracked;
  try {
    const Json tracking = co_await repository->fetchOrderTracking(orderId.trimmed());
    tracked = driverInfoFromTracking(tracking);
  } catch (...) {
    // A tracking failure names no driver.
  }
  // Failures of both requests end as "no driver" and not as an exception, so a missing driver
  // never turns a loaded order into a failed view.
  co_return tracked;
}

// ---- Actions ---------------------------------------------------------------------------------

void SellerOrderDetailScreen::runAction(std::function<QCoro::Task<void>()> action) {
  // On the next turn: the pressed control belongs to the view the action redraws.
  QTimer::singleShot(0, this, [action = std::move(action)] { runDetached(action()); });
}

// Runs one service step with a busy flag held. `flag` points to the member to set, m_updating or
// m_confirmingCash, and the first rebuild() draws the controls that read it as disabled. `step` is
// taken by value, so the closure and its captures stay in this coroutine's frame for as long as
// the step runs. Callers test the flag themselves; this method doesn't refuse a second run.
QCoro::Task<void> SellerOrderDetailScreen::runFlagged(bool SellerOrderDetailScreen::*flag,
                                                      std::function<QCoro::Task<void>()> step) {
  this->*flag = true;
  rebuild();
  QPointer<SellerOrderDetailScreen> guard(this);
  std::exception_ptr failure;
  try {
    co_await step();
  } catch (...) {
    // Kept until the guard has been checked, because showing the message needs a living screen.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showFailure(failure);
  // The step's own adoptOrder() redrew while the flag was still set. Clear it first and then
  // rebuild, or the controls would stay disabled.
  this->*flag = false;
  rebuild();
  emit actionFinished();
}

// Moves the order to `code`. Cancelling asks for a reason and confirming asks for the preparation
// minutes; the other codes go straight to the service. Dismissing a prompt ends the action with no
// request made and no actionFinished().
QCoro::Task<void> SellerOrderDetailScreen::setStatus(QString code) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_updating || !repository) co_return;
  QPointer<SellerOrderDetailScreen> guard(this);
  SellerStatusChangeOptions options;
  if (code == QLatin1String("cancelled")) {
    const std::optional<QString> reason = co_await promptCancelReason();
    if (!guard || !reason) co_return;
    options.cancelReason = reason->trimmed();
  } else if (code == QLatin1String("confirmed")) {
    const std::optional<int> minutes = co_await promptPreparationMinutes(this, arabic());
    if (!guard || !minutes) co_return;
    options.prepMinutes = *minutes;
  }
  // Asked a second time because a prompt may have stayed open for long, and another action can
  // have set the flag meanwhile.
  if (m_updating) co_return;
  // The order of the calls counts: the status is changed first, then the cash is confirmed where
  // that applies, so that printing and the view both get the latest order. The view takes it over
  // only after printing has ended. The guard is tested after each wait, before `this` is used
  // again.
  const std::function<QCoro::Task<void>()> step = [this, guard, repository, code, options]() -> QCoro::Task<void> {
    SellerOrder updated = co_await repository->updateOrderStatus(m_orderId, code, options);
    if (!guard) co_return;
    SellerOrder shown = co_await autoConfirmCashIfNeeded(code, std::move(updated));
    if (!guard) co_return;
    if (code == QLatin1String("confirmed") && m_printing) {
      // The receipt unless the order printed automatically, then the section tickets; a
      // printing failure leaves the confirmation as it is.
      co_await m_printing->printConfirmedOrder(shown);
      if (!guard) co_return;
    }
    // A status move through this path assigns no driver, so the driver information already loaded
    // is kept.
    adoptOrder(std::move(shown), false);
    showSnack(detailText(this, "Status updated.", "تم تحديث الحالة."));
  };
  co_await runFlagged(&SellerOrderDetailScreen::m_updating, step);
}

// Returns an order in every case: the one from the cash confirmation if that succeeds, else the
// one passed in. Its failure is swallowed, so setStatus() still reports the status change as done.
QCoro::Task<SellerOrder> SellerOrderDetailScreen::autoConfirmCashIfNeeded(QString code, SellerOrder order) {
  if (!shouldAutoConfirmDetailCash(order, code)) co_return order;
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  std::optional<SellerOrder> confirmed;
  try {
    SellerOrder answer = co_await repository->confirmCashReceived(order.id);
    confirmed = std::move(answer);
  } catch (...) {
    // The status change stands; the cash button stays for the seller.
  }
  co_return confirmed.value_or(order);
}

// Returns the trimmed reason, or none when the dialog was cancelled or dismissed. After the wait
// it reads only the shared `reason`, neither the dialog nor the screen.
QCoro::Task<std::optional<QString>> SellerOrderDetailScreen::promptCancelReason() {
  auto* dialog = new KivoDialog(this);
  QPointer<QDialog> guard = dialog;
  dialog->setObjectName(QStringLiteral("sellerCancelReasonDialog"));
  const QString title = detailText(this, "Cancellation reason", "سبب الإلغاء");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(320, 520);
  dialog->setLayoutDirection(layoutDirection());
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(detailLabel(title, dialog, {}, QFont::Bold));
  auto* field = new QPlainTextEdit(dialog);
  field->setObjectName(QStringLiteral("sellerCancelReasonField"));
  field->setPlaceholderText(detailText(this, "Enter the reason for cancelling this order", "اكتب سبب إلغاء الطلب"));
  // The field grows with the font: a line spacing of 18 gives a height between 70 and 106, which
  // is 3 to 5 lines plus 16 for the frame and margins.
  const int line = field->fontMetrics().lineSpacing();
  field->setMinimumHeight(line * 3 + 16);
  field->setMaximumHeight(line * 5 + 16);
  column->addWidget(field);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(detailText(this, "Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("sellerCancelReasonCancel"));
  // Stops Enter from triggering Cancel when that button has the focus.
  cancel->setAutoDefault(false);
  setRole(cancel, KivoRole::outlinedButton);
  auto* confirm = new QPushButton(detailText(this, "Confirm", "تأكيد"), dialog);
  confirm->setObjectName(QStringLiteral("sellerCancelReasonConfirm"));
  buttons->addWidget(cancel, 1);
  buttons->addWidget(confirm, 1);
  column->addLayout(buttons);
  // Shared between the dialog's handlers and this coroutine, so the text can still be read
  // whatever has become of the field when the wait ends.
  auto reason = std::make_shared<QString>();
  const QString tooShort = detailText(this, "Enter at least 3 characters", "اكتب 3 أحرف على الأقل");
  // Taken now so that the handler below captures the clock and not the screen.
  TimeSource* clock = &time();
  // Counts the characters after trimming, so two letters surrounded by spaces are refused. Returns
  // false without closing the dialog, and leaves it to the caller whether to show a message.
  const auto accept = [dialog, field, reason] {
    const QString trimmed = field->toPlainText().trimmed();
    if (trimmed.size() < 3) return false;
    *reason = trimmed;
    dialog->accept();
    return true;
  };
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(confirm, &QPushButton::clicked, dialog, [dialog, accept, tooShort, clock] {
    if (!accept()) showPlainSnackBar(dialog, tooShort, std::chrono::seconds(2), *clock);
  });
  // Ctrl+Enter submits the field; a short reason then does nothing.
  auto* submit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), field);
  // Limits the shortcut to the moments when the field itself has the focus; it doesn't fire from
  // the buttons.
  submit->setContext(Qt::WidgetShortcut);
  connect(submit, &QShortcut::activated, dialog, [accept] { accept(); });
  field->setFocus();
  const int result = co_await openKivoDialog(dialog);
  // An accepted dialog must also have left a reason; an empty one is treated like a cancellation.
  if (result != QDialog::Accepted || reason->isEmpty()) co_return std::nullopt;
  co_return *reason;
}

QCoro::Task<void> SellerOrderDetailScreen::confirmCashReceived() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  // Has its own flag, apart from m_updating, so the button can show its own progress while the
  // other controls stay enabled.
  if (m_confirmingCash || !repository) co_return;
  QPointer<SellerOrderDetailScreen> guard(this);
  const std::function<QCoro::Task<void>()> step = [this, guard, repository]() -> QCoro::Task<void> {
    SellerOrder confirmed = co_await repository->confirmCashReceived(m_orderId);
    if (!guard) co_return;
    adoptOrder(std::move(confirmed), false);
    showSnack(detailText(this, "Cash confirmed.", "تم تأكيد الدفع النقدي."));
  };
  co_await runFlagged(&SellerOrderDetailScreen::m_confirmingCash, step);
}

// Hands the delivery to the platform: the status change also sets the delivery mode, and only then
// are nearby drivers asked for. The order shown afterwards is the answer to the first call, since
// the second one's result isn't used.
QCoro::Task<void> SellerOrderDetailScreen::requestPlatformDriver() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_updating || !repository) co_return;
  QPointer<SellerOrderDetailScreen> guard(this);
  const std::function<QCoro::Task<void>()> step = [this, guard, repository]() -> QCoro::Task<void> {
    SellerStatusChangeOptions options;
    options.deliveryManagementMode = QStringLiteral("platform");
    SellerOrder updated = co_await repository->updateOrderStatus(m_orderId, QStringLiteral("assigned_to_delivery"), options);
    co_await repository->requestNearbyDrivers(m_orderId);
    if (!guard) co_return;
    // Reloads the driver, because the delivery mode and possibly the driver have just changed.
    adoptOrder(std::move(updated), true);
    showSnack(detailText(this, "A delivery driver was requested for this order.", "تم طلب عامل توصيل لهذا الطلب."));
  };
  co_await runFlagged(&SellerOrderDetailScreen::m_updating, step);
}

// Works in two phases. The first loads the store's drivers with m_updating held by hand; the
// second, after the dialog, runs the assignment through runFlagged(). The flag is released in
// between so that the dialog doesn't count as a running update.
QCoro::Task<void> SellerOrderDetailScreen::chooseStoreDriver() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_updating || !repository) co_return;
  m_updating = true;
  rebuild();
  QPointer<SellerOrderDetailScreen> guard(this);
  std::vector<SellerInternalDriver> active;
  std::exception_ptr failure;
  try {
    const std::vector<SellerInternalDriver> drivers = co_await repository->fetchDeliveryDrivers();
    for (const SellerInternalDriver& driver : drivers) {
      // Inactive drivers are left out before the test for an empty list, so a store with only
      // inactive drivers is treated as having none.
      if (driver.isActive) active.push_back(driver);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Has to be cleared before going on: requestPlatformDriver() returns at once while m_updating is
  // set, and the test after the dialog would stop as well.
  m_updating = false;
  rebuild();
  if (failure) {
    showFailure(failure);
    emit actionFinished();
    co_return;
  }
  // With no active store driver there is nothing to choose, and the order goes to the platform's
  // drivers without a further question. That call emits actionFinished() itself.
  if (active.empty()) {
    co_await requestPlatformDriver();
    co_return;
  }
  const std::optional<QString> driverId = co_await chooseStoreDriverDialog(this, active);
  if (!guard) co_return;
  // No choice was made, or another action started while the dialog was open. The signal is still
  // emitted, so whoever waits for the end of the action isn't left waiting.
  if (!driverId || m_updating) {
    emit actionFinished();
    co_return;
  }
  const QString chosen = *driverId;
  const std::function<QCoro::Task<void>()> step = [this, guard, repository, chosen]() -> QCoro::Task<void> {
    SellerStatusChangeOptions options;
    options.deliveryManagementMode = QStringLiteral("seller_managed");
    // The order is first moved to "assigned_to_delivery" in the store-managed mode, then the
    // driver is attached by a second call.
    SellerOrder updated = co_await repository->updateOrderStatus(m_orderId, QStringLiteral("assigned_to_delivery"), options);
    co_await repository->assignDeliveryDriver(m_orderId, chosen);
    if (!guard) co_return;
    adoptOrder(std::move(updated), true);
    showSnack(detailText(this, "The order was assigned to a store driver.", "تم إسناد الطلب لسائق المحل."));
    // `updated` was answered before the driver was attached, so it can lack the driver. The reload
    // fetches the order anew; it runs detached, so runFlagged() can release the flag without
    // waiting for it.
    runDetached(refresh());
  };
  co_await runFlagged(&SellerOrderDetailScreen::m_updating, step);
}

// Loads the products, lets the seller edit, then sends the changed lines with the reason.
// m_updating is set only for that last part, so it is tested before the load and again after the
// dialog.
QCoro::Task<void> SellerOrderDetailScreen::editOrderItems() {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_updating || !repository || !m_order) co_return;
  // A copy, since m_order can be replaced by a refresh while the products load or the dialog is
  // open. The dialog works on the order as it was when the button was pressed.
  const SellerOrder order = *m_order;
  QPointer<SellerOrderDetailScreen> guard(this);
  std::vector<SellerProductItem> products;
  std::exception_ptr failure;
  try {
    PagedResponse<std::vector<SellerProductItem>> page = co_await repository->fetchProducts(1, 100);
    products = std::move(page.data);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    showFailure(failure);
    emit actionFinished();
    co_return;
  }
  const std::optional<SellerOrderEditPayload> payload = co_await editSellerOrderItems(this, order, std::move(products));
  if (!guard) co_return;
  if (!payload || m_updating) {
    emit actionFinished();
    co_return;
  }
  // Converted before the step starts, so the request doesn't depend on the payload any more.
  const Json lines = editedOrderItemsJson(payload->items);
  const QString reason = payload->reason;
  const std::function<QCoro::Task<void>()> step = [this, guard, repository, lines, reason]() -> QCoro::Task<void> {
    SellerOrder updated = co_await repository->updateOrderItems(m_orderId, lines, reason);
    if (!guard) co_return;
    adoptOrder(std::move(updated), true);
    showSnack(detailText(this, "Order updated and customer notified.", "تم تعديل الطلب وإرسال إشعار للعميل."));
  };
  co_await runFlagged(&SellerOrderDetailScreen::m_updating, step);
}

// A missing callback counts as an empty id, which still goes through the same normalisation as a
// real one.
QString SellerOrderDetailScreen::sellerId() const {
  const QString id = m_deps.sellerId ? m_deps.sellerId().trimmed() : QString();
  return SellerPosDeviceStore::normalizeSellerId(id);
}

// Prints the cashier receipt: load the printer configuration, pick the printer for this order,
// build the PDF, then send it. It sets no busy flag, so the page stays usable while it runs.
// Success shows no message of its own; only a failure does.
QCoro::Task<void> SellerOrderDetailScreen::printOrder() {
  if (!m_deps.http || !m_order) co_return;
  KivoHttpClient* http = m_deps.http;
  const SellerOrder order = *m_order;
  // The language, client, clock, order and seller id are all gathered before the first wait. The
  // job reads no member after that and isn't cut short when the screen closes; the guard is needed
  // only for the result.
  const SellerPrintingContext context{arabic(), http, &time()};
  const QString seller = sellerId();
  QPointer<SellerOrderDetailScreen> guard(this);
  std::exception_ptr failure;
  try {
    const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*http, seller);
    const QString printer = resolveCashierPrinterUrlForSellerOrder(config, order);
    const QByteArray pdf = co_await buildPrintableSellerOrderPdf(context, order);
    co_await printSellerPdfBytes(pdf, QStringLiteral("kivo-order-cashier-") + order.id + QStringLiteral(".pdf"), printer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showFailure(failure);
  emit actionFinished();
}

// Prints the section tickets again from a copy of the order, whatever was printed before. Unlike
// printOrder() it can tell the seller something half way, so the guard is also tested inside the
// try block before each message.
QCoro::Task<void> SellerOrderDetailScreen::reprintSectionTickets() {
  if (!m_deps.http || !m_order) co_return;
  KivoHttpClient* http = m_deps.http;
  const SellerOrder order = *m_order;
  const SellerPrintingContext context{arabic(), http, &time()};
  const QString seller = sellerId();
  QPointer<SellerOrderDetailScreen> guard(this);
  std::exception_ptr failure;
  try {
    const SellerSectionPrinterConfig config = co_await loadEffectiveSellerSectionPrinterConfig(*http, seller);
    if (!guard) co_return;
    // Printing switched off in the settings is an answer and not an error: the seller is told,
    // nothing is sent, and the action still ends with its signal.
    if (!config.sectionPrintingEnabled) {
      showSnack(arabic() ? QStringLiteral("طباعة الأقسام مقفولة من إعدادات الطابعة.")
                         : QStringLiteral("Section printing is disabled in printer settings."));
      emit actionFinished();
      co_return;
    }
    co_await printSellerOrderSectionTickets(context, order, seller);
    if (!guard) co_return;
    showSnack(arabic() ? QStringLiteral("تمت إعادة طباعة إيصالات الأقسام.") : QStringLiteral("Section tickets were reprinted."));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showFailure(failure);
  emit actionFinished();
}

// Shows the store's message for an order at most once. m_shownAlertKeys remembers it while this
// screen lives, the preference remembers it beyond that. The key is made from the order id and the
// message together.
QCoro::Task<void> SellerOrderDetailScreen::showOrderAlertIfNeeded(SellerOrder order) {
  const QString message = order.storeOrderAlertMessage.trimmed();
  if (message.isEmpty()) co_return;
  const QString key = orderAlertAckKey(order.id, message);
  if (m_shownAlertKeys.contains(key)) co_return;
  // Recorded before the dialog opens. A rebuild while it is open schedules this method again, and
  // without the entry a second dialog would appear over the first.
  m_shownAlertKeys.insert(key);
  if (preferences().getBool(key).value_or(false)) co_return;
  QPointer<SellerOrderDetailScreen> guard(this);
  co_await showStoreAlertDialog(this, message);
  if (!guard) co_return;
  // Written only after the dialog has closed. If the screen goes away first, nothing is stored and
  // the message can appear again next time.
  preferences().setBool(key, true);
}

void SellerOrderDetailScreen::openImagePreview(const QString& address, const QString& title) {
  runDetached(showDepositReceiptPreview(this, resolvePublicImageUrl(address, m_deps.apiBase), title));
}

// ---- View ------------------------------------------------------------------------------------

void SellerOrderDetailScreen::rebuild() {
  if (!m_bodyLayout) return;
  // The old body may contain the control whose signal led here, so it is deleted later, not at
  // once. Removing and hiding it right away keeps both bodies from being visible together in the
  // meantime.
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  m_body = buildBody();
  m_bodyLayout->addWidget(m_body);
  // A widget added to a parent that is already visible stays hidden until it is shown.
  m_body->show();
  if (m_view == View::loaded && m_order) {
    QPointer<SellerOrderDetailScreen> guard(this);
    // Scheduled after each redraw of a loaded order; showOrderAlertIfNeeded() sorts out the
    // repeats. The order is copied into the timer, because m_order may hold another one by the
    // time it fires.
    QTimer::singleShot(0, this, [guard, order = *m_order] {
      if (guard) runDetached(guard->showOrderAlertIfNeeded(order));
    });
  }
  emit rebuilt();
}

QWidget* SellerOrderDetailScreen::buildBody() {
  // Parented at once: the views read the theme through their parents.
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerDetailBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Without an order to show, the body is one message. Any state other than loading gets the
  // failure text and the retry button.
  if (m_view != View::loaded || !m_order) {
    DashboardEmptyState::Options options;
    if (m_view == View::loading) {
      options.title = detailText(this, "Loading", "جارٍ التحميل");
      options.message = detailText(this, "Loading order…", "جارٍ تحميل الطلب…");
    } else {
      options.title = detailText(this, "Failed", "فشل");
      options.message = detailText(this, "Failed to load order.", "تعذر تحميل الطلب.");
      auto* retry = detailButton(detailText(this, "Retry", "إعادة المحاولة"), QStringLiteral("refresh"), true, body,
                                 QStringLiteral("sellerDetailRetry"));
      connect(retry, &QPushButton::clicked, this, [this] { runAction([this] { return refresh(); }); });
      options.action = retry;
    }
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(m_view == View::loading ? QStringLiteral("sellerDetailLoading") : QStringLiteral("sellerDetailFailed"));
    column->addWidget(state);
    column->addStretch(1);
    return body;
  }
  // This reference holds only while the body is being built, as the next adoptOrder() replaces
  // m_order. Handlers connected below must capture a copy or read the member again when they run.
  const SellerOrder& order = *m_order;
  column->addWidget(new SellerDetailTopRow(buildSummaryCard(order, body), buildCustomerCard(order, body), body));
  column->addWidget(buildLineItemsCard(this, order.items, order.total, body));
  column->addWidget(buildExtraCards(order, body));
  column->addStretch(1);
  return body;
}

// Builds the card from the rules for the order: each button exists only if its rule allows it, and
// m_updating or m_confirmingCash merely disables it. A new action should follow the same split and
// go through runAction(), since its button disappears with the next rebuild.
QWidget* SellerOrderDetailScreen::buildSummaryCard(const SellerOrder& order, QWidget* parent) {
  const bool ar = arabic();
  const QString code = detailStatusCode(order);
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sellerDetailSummary"), column, 20);

  auto* heading = new KivoFlowLayout(nullptr, 8);
  // A blank display id falls back to the order id: id 57 gives "Order #57".
  const QString title = order.displayId.trimmed().isEmpty() ? detailText(this, "Order #", "طلب رقم ") + order.id : order.displayId;
  auto* titleLabel = detailLabel(title, card, QStringLiteral("sellerDetailTitle"), QFont::Black);
  QFont titleFont = titleLabel->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
  titleLabel->setFont(titleFont);
  heading->addWidget(titleLabel);
  const StatusBadgeColors colours = sellerOrderStatusBadgeColors(code);
  auto* badge = statusBadge(colours.background, colours.foreground, detailStatusText(order, code, ar), card);
  badge->setObjectName(QStringLiteral("sellerDetailStatus"));
  heading->addWidget(badge);
  // Both conditions are needed here and for the receipt card in buildExtraCards(); keep them
  // equal, or the badge would announce a receipt the page doesn't show.
  if (order.manualDepositRequired && !detailBlank(order.manualDepositReceiptUrl).isEmpty()) {
    auto* receipt = statusBadge(KivoColor::secondary(), KivoColor::onSecondary(), detailText(this, "Receipt uploaded", "تم رفع الإيصال"), card);
    receipt->setObjectName(QStringLiteral("sellerDetailReceiptBadge"));
    heading->addWidget(receipt);
  }
  // Both print buttons depend on the status alone and stay enabled while an update runs, because
  // printing works on a copy of the order.
  if (canPrintSellerOrder(code)) {
    auto* print = detailButton(detailText(this, "Print order", "طباعة الطلب"), QStringLiteral("print"), false, card,
                               QStringLiteral("sellerDetailPrintOrder"));
    connect(print, &QPushButton::clicked, this, [this] { runAction([this] { return printOrder(); }); });
    heading->addWidget(print);
    auto* sections = detailButton(detailText(this, "Print sections", "طباعة الأقسام"), QStringLiteral("receipt"), false, card,
                                  QStringLiteral("sellerDetailPrintSections"));
    connect(sections, &QPushButton::clicked, this, [this] { runAction([this] { return reprintSectionTickets(); }); });
    heading->addWidget(sections);
  }
  if (canEditSellerOrderItems(order)) {
    auto* edit = detailButton(detailText(this, "Edit order", "تعديل الطلب"), QStringLiteral("edit"), true, card,
                              QStringLiteral("sellerDetailEdit"));
    edit->setEnabled(!m_updating);
    connect(edit, &QPushButton::clicked, this, [this] { runAction([this] { return editOrderItems(); }); });
    heading->addWidget(edit);
  }
  column->addLayout(heading);

  auto* grid = new SellerOrderInfoGrid(card);
  const QString na = detailText(this, "N/A", "غير متاح");
  grid->addTile(QStringLiteral("schedule"), detailText(this, "Created", "تاريخ الإنشاء"),
                order.createdAt.trimmed().isEmpty() ? na : order.createdAt, QStringLiteral("created"));
  grid->addTile(QStringLiteral("list_alt"), detailText(this, "Items", "العناصر"), QString::number(order.items.size()),
                QStringLiteral("items"));
  grid->addTile(QStringLiteral("payments"), detailText(this, "Total", "الإجمالي"), formatSellerEgp(order.total, ar),
                QStringLiteral("total"));
  grid->addTile(QStringLiteral("credit_card"), detailText(this, "Payment", "الدفع"),
                order.paymentMethod.trimmed().isEmpty() ? na : order.paymentMethod, QStringLiteral("payment"));
  // The extra tile needs both the cancelled status and a recorded time.
  if (seller::sellerOrderStatusCode(order.status) == QLatin1String("cancelled") && !detailBlank(order.cancelledAt).isEmpty()) {
    grid->addTile(QStringLiteral("event_busy"), detailText(this, "Cancelled at", "وقت الإلغاء"), detailBlank(order.cancelledAt),
                  QStringLiteral("cancelled"));
  }
  column->addWidget(grid);

  const KivoColor muted = detailMuted();
  // Adds an icon row to the card. The label starts without a parent and is taken over by
  // detailIconRow(); its object name is that of the row plus "Text".
  const auto mutedRow = [&](const QString& icon, const QString& text, const QString& objectName) {
    auto* label = detailLabel(text, nullptr, objectName + QStringLiteral("Text"));
    setRole(label, KivoRole::tintedText, muted);
    column->addWidget(detailIconRow(icon, label, card, objectName));
  };
  if (!detailBlank(order.cashConfirmedAt).isEmpty()) {
    mutedRow(QStringLiteral("check_circle"),
             detailText(this, "Cash confirmed", "تم تأكيد الدفع النقدي") + QStringLiteral(": ") + detailBlank(order.cashConfirmedAt),
             QStringLiteral("sellerDetailCashConfirmed"));
  }
  if (!detailBlank(order.sellerEditReason).isEmpty()) {
    mutedRow(QStringLiteral("sticky_note_2"),
             detailText(this, "Last update reason", "سبب آخر تعديل") + QStringLiteral(": ") + detailBlank(order.sellerEditReason),
             QStringLiteral("sellerDetailEditReason"));
  }
  // A zero fee is left out completely, not shown as 0.
  if (order.platformFeeSeller > 0) {
    auto* fee = new QWidget(card);
    auto* feeRow = new QHBoxLayout(fee);
    feeRow->setContentsMargins(0, 0, 0, 0);
    feeRow->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 18, muted, fee));
    auto* feeName = detailLabel(detailText(this, "Seller fee", "رسوم البائع"), fee);
    setRole(feeName, KivoRole::tintedText, muted);
    feeRow->addWidget(feeName, 1);
    feeRow->addWidget(detailLabel(formatSellerEgp(order.platformFeeSeller, ar), fee, QStringLiteral("sellerDetailFeeValue"), QFont::Bold));
    auto* section = new SellerExpandableSection(detailText(this, "Fee", "الرسوم"), QString(), fee, false, card);
    section->setObjectName(QStringLiteral("sellerDetailFee"));
    column->addWidget(section);
  }
  if (canConfirmSellerOrderCash(order)) {
    auto* cash = detailButton(m_confirmingCash ? detailText(this, "Confirming...", "جارٍ التأكيد...")
                                               : detailText(this, "Confirm cash received", "تأكيد استلام النقد"),
                              QStringLiteral("check_circle"), true, card, QStringLiteral("sellerDetailConfirmCash"));
    // The spinner takes the place of the icon, 14 from the left edge and centred by height: a
    // button 40 high puts it at 11. Nothing has to stop it, as the rebuild at the end of the
    // action replaces the button.
    if (m_confirmingCash) {
      cash->setIcon(QIcon());
      auto* ring = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), cash);
      ring->move(14, (cash->sizeHint().height() - 18) / 2);
    }
    cash->setEnabled(!m_confirmingCash);
    connect(cash, &QPushButton::clicked, this, [this] { runAction([this] { return confirmCashReceived(); }); });
    column->addWidget(cash);
  }
  if (showsDetailStatusControl(order)) {
    column->addWidget(detailLabel(detailText(this, "Update status", "تحديث الحالة"), card, {}, QFont::Bold));
    auto* status = new QComboBox(card);
    status->setObjectName(QStringLiteral("sellerDetailStatusControl"));
    for (const QString& option : detailStatusOptionsFor(code, order.fulfillmentType, order)) {
      // The visible text is translated, so the status code travels as the item's data and is what
      // setStatus() receives.
      status->addItem(detailStatusText(order, option, ar), option);
    }
    // detailStatusOptionsFor() puts the current status first, so index 0 is the order's present
    // state.
    status->setCurrentIndex(0);
    status->setEnabled(!m_updating);
    // activated() fires only for a choice made by the user, so filling the box and setting its
    // index above send no status change.
    connect(status, &QComboBox::activated, this, [this, status](int index) {
      // Read now, because by the time runAction() starts the action a rebuild may have removed the
      // box.
      const QString chosen = status->itemData(index).toString();
      runAction([this, chosen] { return setStatus(chosen); });
    });
    column->addWidget(status);
  }
  if (showsDetailDriverButtons(order)) {
    auto* drivers = new KivoFlowLayout(nullptr, 8);
    auto* store = detailButton(detailText(this, "Assign to store driver", "إسناد لسائق المحل"), QStringLiteral("person_add"), true, card,
                               QStringLiteral("sellerDetailStoreDriver"));
    auto* platform = detailButton(detailText(this, "Request app driver", "طلب عامل من الأب"), QStringLiteral("navigation"), false, card,
                                  QStringLiteral("sellerDetailAppDriver"));
    // Both driver actions change the status through m_updating, so they are locked together with
    // the status control and the edit button.
    store->setEnabled(!m_updating);
    platform->setEnabled(!m_updating);
    connect(store, &QPushButton::clicked, this, [this] { runAction([this] { return chooseStoreDriver(); }); });
    connect(platform, &QPushButton::clicked, this, [this] { runAction([this] { return requestPlatformDriver(); }); });
    drivers->addWidget(store);
    drivers->addWidget(platform);
    column->addLayout(drivers);
  }
  // Keeps the content at the top when the card is taller than it needs.
  column->addStretch(1);
  return card;
}

QWidget* SellerOrderDetailScreen::buildCustomerCard(const SellerOrder& order, QWidget* parent) {
  const KivoColor muted = detailMuted();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sellerDetailCustomer"), column, 20);
  column->addWidget(detailLabel(order.customerName, card, QStringLiteral("sellerDetailCustomerName"), QFont::Bold));
  const QString na = detailText(this, "N/A", "غير متاح");
  const QString phone = order.phone.trimmed();
  auto* phoneText = new CopyablePhoneText(phone.isEmpty() ? na : phone);
  phoneText->setObjectName(QStringLiteral("sellerDetailPhone"));
  setRole(phoneText, KivoRole::tintedText, muted);
  // The last argument keeps the phone next to its icon. Otherwise the text would take the whole
  // width, and a left-to-right number could end up at the far edge in the Arabic layout.
  column->addWidget(detailIconRow(QStringLiteral("call"), phoneText, card, QStringLiteral("sellerDetailPhoneRow"), true));

  // Called at each rebuild with the m_driverInfo of that moment: first often without loaded
  // information, then again once the driver lookup has answered.
  const DetailDriverRow driver = detailDriverRow(order, m_driverInfo);
  if (driver.shown) {
    auto* lines = new QWidget(card);
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(2);
    QString name = driver.name;
    // Distinguishes a driver about whom nothing is known, shown as unavailable from the server,
    // from one whose phone is known but whose name is missing, shown as N/A.
    if (driver.name.isEmpty() && driver.phone.isEmpty()) {
      name = detailText(this, "Unavailable (server)", "غير متاح من الخادم");
    } else if (driver.name.isEmpty()) {
      name = na;
    }
    auto* nameLabel = detailLabel(detailText(this, "Driver: ", "المندوب: ") + dataRun(name), lines, QStringLiteral("sellerDetailDriverName"));
    setRole(nameLabel, KivoRole::tintedText, muted);
    linesColumn->addWidget(nameLabel);
    auto* phoneRow = new QHBoxLayout;
    auto* phoneName = detailLabel(detailText(this, "Phone", "الهاتف") + QLatin1Char(':'), lines);
    phoneName->setWordWrap(false);
    setRole(phoneName, KivoRole::tintedText, muted);
    phoneRow->addWidget(phoneName);
    // A plain label for the missing phone and the copyable one for a real number, so the notice
    // can't be copied as if it were a phone. Both get the same name and colour below.
    QLabel* phoneValue = nullptr;
    if (driver.phone.isEmpty()) {
      phoneValue = detailLabel(detailText(this, "Driver phone not available", "رقم المندوب غير متاح"), lines);
    } else {
      phoneValue = new CopyablePhoneText(driver.phone, lines);
    }
    phoneValue->setObjectName(QStringLiteral("sellerDetailDriverPhone"));
    setRole(phoneValue, KivoRole::tintedText, muted);
    phoneRow->addWidget(phoneValue);
    phoneRow->addStretch(1);
    linesColumn->addLayout(phoneRow);
    column->addWidget(detailIconRow(QStringLiteral("local_shipping"), lines, card, QStringLiteral("sellerDetailDriver")));
  }
  if (order.fulfillmentType.toLower() == QLatin1String("pickup")) {
    // The banner's ambers are fixed colours: the box uses the first at 10 % and its edge at 18 %,
    // the text and icon the darker second one.
    const QColor amber(0xB0, 0x89, 0x00);
    const QColor amberText(0x7A, 0x5A, 0x00);
    auto* banner = new QFrame(card);
    banner->setObjectName(QStringLiteral("sellerDetailPickup"));
    setLook(banner, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::fixed(amber).at(0.10),
                             .side = KivoColor::fixed(amber).at(0.18), .shape = {.radius = 12}});
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 18, amberText, banner));
    auto* text = detailLabel(detailText(this, "Order is marked for store pickup", "الطلب محدد للاستلام من المحل"), banner, {}, QFont::Bold);
    setLook(text, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::fixed(amberText)});
    row->addWidget(text, 1);
    column->addWidget(banner);
  }
  const QString address = order.address.trimmed();
  if (!address.isEmpty()) {
    auto* addressText = detailLabel(address, nullptr, QStringLiteral("sellerDetailAddressText"));
    setRole(addressText, KivoRole::tintedText, muted);
    column->addWidget(detailIconRow(QStringLiteral("place"), addressText, card, QStringLiteral("sellerDetailAddress")));
  }
  auto* maps = detailButton(detailText(this, "Open in Maps", "فتح في الخرائط"), QStringLiteral("map"), false, card,
                            QStringLiteral("sellerDetailMaps"));
  // The button stays visible without an address but can't be pressed, unlike the address row
  // above, which is left out.
  maps->setEnabled(!address.isEmpty());
  // The order is captured by value because the parameter refers to m_order, which can change
  // before the click. The dialog opens on the next turn of the event loop, outside the click
  // handler.
  connect(maps, &QPushButton::clicked, this, [this, order] {
    QTimer::singleShot(0, this, [this, order] { runDetached(showOrderRouteMapDialog(this, order, m_deps.launchUrl)); });
  });
  column->addWidget(maps, 0, Qt::AlignLeading);
  column->addStretch(1);
  return card;
}

// Collects the optional cards in one box: delivery proof, rating, deposit receipt and customer
// note, each only when the order has something for it. `column` is set anew by each sellerCard()
// call, so the rows of a card must be added before the next card is made.
QWidget* SellerOrderDetailScreen::buildExtraCards(const SellerOrder& order, QWidget* parent) {
  const KivoColor muted = detailMuted();
  auto* box = new QWidget(parent);
  auto* cards = new QVBoxLayout(box);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(12);
  QVBoxLayout* column = nullptr;

  const QString proof = detailBlank(order.deliveryProofImage);
  const QString deliveryNote = detailBlank(order.deliveryNote);
  // Either a picture or a note is enough for the card; inside, each part is tested again on its
  // own.
  if (!proof.isEmpty() || !deliveryNote.isEmpty()) {
    GlassCard* card = seller::sellerCard(box, QStringLiteral("sellerDetailProof"), column, 20);
    const QString title = detailText(this, "Delivery proof", "توثيق التسليم");
    column->addWidget(detailLabel(detailText(this, "Proof details", "تفاصيل التوثيق"), card, {}, QFont::Bold));
    if (!deliveryNote.isEmpty()) {
      column->addWidget(detailLabel(detailText(this, "Delivery note", "ملاحظة التسليم"), card, {}, QFont::DemiBold));
      column->addWidget(detailLabel(deliveryNote, card, QStringLiteral("sellerDetailDeliveryNote")));
    }
    if (!proof.isEmpty()) {
      // Captures the address and title by value, so the picture and the button below share one
      // handler that doesn't depend on the order staying the same.
      const auto open = [this, proof, title] { openImagePreview(proof, title); };
      column->addWidget(new SellerDetailPicture(resolvePublicImageUrl(proof, m_deps.apiBase), QStringLiteral("photo_camera"), open, card));
      auto* view = detailButton(detailText(this, "View", "عرض"), QStringLiteral("visibility"), false, card, QStringLiteral("sellerDetailViewProof"));
      connect(view, &QPushButton::clicked, this, open);
      column->addWidget(view, 0, Qt::AlignLeading);
    }
    cards->addWidget(card);
  }
  if (order.sellerReview) {
    const SellerReviewItem& review = *order.sellerReview;
    GlassCard* card = seller::sellerCard(box, QStringLiteral("sellerDetailRating"), column, 20);
    column->addWidget(detailLabel(detailText(this, "Rating", "التقييم"), card, {}, QFont::Bold));
    auto* stars = new QHBoxLayout;
    stars->setSpacing(2);
    // Keeps the number of filled stars between 0 and 5, whatever the rating says. A rating of 4
    // fills the stars at index 0 to 3 and leaves the one at index 4 empty.
    const std::int64_t filled = std::clamp<std::int64_t>(review.rating, 0, 5);
    for (int i = 0; i < 5; ++i) {
      auto* star = new KivoIconLabel(QStringLiteral("star"), 20, KivoColor::secondary(), card);
      if (i < filled) star->setIconStyle(KivoIconStyle::filled);
      star->setObjectName(i < filled ? QStringLiteral("sellerDetailStarFilled") : QStringLiteral("sellerDetailStarEmpty"));
      stars->addWidget(star);
    }
    stars->addWidget(detailLabel(QString::number(review.rating) + QStringLiteral("/5"), card, QStringLiteral("sellerDetailRatingValue"), QFont::Bold));
    if (!review.time.trimmed().isEmpty()) {
      auto* when = detailLabel(review.time.trimmed(), card);
      setRole(when, KivoRole::tintedText, muted);
      stars->addWidget(when);
    }
    stars->addStretch(1);
    column->addLayout(stars);
    if (!review.customer.trimmed().isEmpty()) {
      auto* who = detailLabel(review.customer.trimmed(), card);
      setRole(who, KivoRole::tintedText, muted);
      column->addWidget(who);
    }
    if (!review.comment.trimmed().isEmpty()) {
      column->addWidget(detailLabel(detailText(this, "Comment: ", "التعليق: ") + dataRun(review.comment.trimmed()), card));
    }
    // An absent reply is read as an empty one, so the dereference in the next line is reached only
    // when a reply exists.
    if (!review.reply.value_or(QString()).trimmed().isEmpty()) {
      column->addWidget(detailLabel(detailText(this, "Reply: ", "الرد: ") + dataRun(review.reply->trimmed()), card));
    }
    cards->addWidget(card);
  }
  const QString receipt = detailBlank(order.manualDepositReceiptUrl);
  if (order.manualDepositRequired && !receipt.isEmpty()) {
    GlassCard* card = seller::sellerCard(box, QStringLiteral("sellerDetailDeposit"), column, 20);
    const QString title = detailText(this, "Deposit receipt", "إيصال العربون");
    column->addWidget(detailLabel(title, card, {}, QFont::Bold));
    const auto open = [this, receipt, title] { openImagePreview(receipt, title); };
    column->addWidget(new SellerDetailPicture(resolvePublicImageUrl(receipt, m_deps.apiBase), QStringLiteral("receipt_long"), open, card));
    auto* view = detailButton(detailText(this, "View receipt", "عرض الإيصال"), QStringLiteral("visibility"), false, card,
                              QStringLiteral("sellerDetailViewReceipt"));
    connect(view, &QPushButton::clicked, this, open);
    column->addWidget(view, 0, Qt::AlignLeading);
    cards->addWidget(card);
  }
  // The customer's own note, separate from the delivery note in the proof card; one of only spaces
  // gives no card.
  const QString note = detailBlank(order.notes);
  if (!note.isEmpty()) {
    GlassCard* card = seller::sellerCard(box, QStringLiteral("sellerDetailNote"), column, 20);
    column->addWidget(detailLabel(detailText(this, "Customer note", "ملاحظة العميل"), card, {}, QFont::Bold));
    column->addWidget(detailLabel(note, card, QStringLiteral("sellerDetailNoteText")));
    cards->addWidget(card);
  }
  return box;
}

}  // namespace kivo
