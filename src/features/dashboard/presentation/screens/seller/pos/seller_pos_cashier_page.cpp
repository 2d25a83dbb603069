/*
 * Builds the cashier screen: bar, stats strip, category rail, product grid and bill, all children
 * of one body widget. User input travels from these panels through callbacks to the state, the
 * cart or the checkout, and their changed signals lead back to refresh, which hands the current
 * data to the panels again. Resizing takes its own path, from the body's event filter to arrange,
 * which moves the existing panels into a new layout. The rail differs from the other panels in
 * that it replaces its chips on each rebuild, so the tab order has to be set again afterwards.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_page.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_controller.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_bar.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_invoice_panel.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_product_grid.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

namespace {

const QColor kPosGold(0xD4, 0xA1, 0x3A);

}  // namespace

// ---- Category rail --------------------------------------------------------------------------

namespace {

// The rail's scrolling list: standing, it asks for the height of all its chips.
class PosRailScroll : public QScrollArea {
public:
  explicit PosRailScroll(QWidget* parent) : QScrollArea(parent) {}
  // Must agree with the orientation of the rail, since both size hints depend on it;
  // setOrientation sets it before it rebuilds the chips.
  Qt::Orientation orientation = Qt::Horizontal;
  QSize sizeHint() const override {
    QSize hint = QScrollArea::sizeHint();
    // QScrollArea limits its own hint to a multiple of the font height, which would cut off a long
    // list. The content's full height plus the frame on both sides replaces it.
    if (orientation == Qt::Vertical && widget()) hint.setHeight(widget()->sizeHint().height() + 2 * frameWidth());
    return hint;
  }
  QSize minimumSizeHint() const override {
    QSize hint = QScrollArea::minimumSizeHint();
    // Lets a standing rail shrink to 40 or less and scroll, instead of forcing the page to be
    // taller.
    if (orientation == Qt::Vertical) hint.setHeight(std::min(hint.height(), 40));
    return hint;
  }

protected:
  // QScrollArea installs itself as event filter on its content widget, which is why the content's
  // events arrive here. The call to the base must stay, because it keeps the scroll bars in step
  // with the content's size.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The chips settled their sizes: the rail asks for its height again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
};

}  // namespace

PosCategoryRail::PosCategoryRail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("posCategoryRail"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_card = new GlassCard(GlassCard::Options{QMargins(8, 6, 8, 6), 18}, this);
  outer->addWidget(m_card);
  auto* inner = new QVBoxLayout(m_card->content());
  inner->setContentsMargins(0, 0, 0, 0);
  m_scroll = new PosRailScroll(m_card->content());
  m_scroll->setObjectName(QStringLiteral("posCategoryScroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->viewport()->setAutoFillBackground(false);
  inner->addWidget(m_scroll);
  // Comes last because it needs m_scroll: it sets the scroll policies and builds the first, still
  // empty row.
  setOrientation(Qt::Horizontal);
}

void PosCategoryRail::setOrientation(Qt::Orientation orientation) {
  if (m_built && orientation == m_orientation) return;
  m_orientation = orientation;
  // The cast holds because the constructor creates m_scroll as a PosRailScroll; a different scroll
  // area there would break it.
  static_cast<PosRailScroll*>(m_scroll)->orientation = orientation;
  // Scrolling is possible only along the line of chips; the bar across it stays off.
  m_scroll->setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  m_scroll->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  rebuild();
}

void PosCategoryRail::setKeys(const QStringList& keys, const QString& selected) {
  // The page calls this on every refresh, so unchanged input must return here, or each change
  // elsewhere would replace the chips. The language is compared too, because the label of the
  // "all" chip depends on it.
  if (m_built && keys == m_keys && selected == m_selected && posIsArabic(this) == m_builtArabic) return;
  m_keys = keys;
  m_selected = selected;
  rebuild();
}

void PosCategoryRail::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void PosCategoryRail::rebuild() {
  m_built = true;
  m_builtArabic = posIsArabic(this);
  // Remembers which category had the keyboard focus, since its button is about to be replaced. If
  // the focus is outside the rail, or nowhere, the key stays empty and the rebuild does not take
  // the focus.
  QWidget* focused = QApplication::focusWidget();
  const QString focusedKey = m_chips.contains(qobject_cast<QPushButton*>(focused))
                                 ? focused->property("categoryKey").toString()
                                 : QString();
  // Cleared before the old row goes, so that the list never holds chips that are being deleted.
  m_chips.clear();
  if (QWidget* old = m_scroll->takeWidget()) {
    // A chip of the old row may be running this rebuild.
    old->hide();
    // takeWidget hands the old row over to the caller, so it has to be deleted here.
    old->deleteLater();
  }
  auto* row = new QWidget;
  row->setAutoFillBackground(false);
  QBoxLayout* box = m_orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(row))
                                                    : static_cast<QBoxLayout*>(new QVBoxLayout(row));
  box->setContentsMargins(2, 2, 2, 6);
  box->setSpacing(6);
  for (const QString& key : m_keys) {
    // The key "all" is the one with a translated label; other keys are shown as they are. The key
    // is also kept as a property, so finding a chip again does not depend on its text.
    auto* chip = new QPushButton(key == QLatin1String("all") ? bilingualText(posIsArabic(this), "All", "الكل") : key, row);
    chip->setObjectName(QStringLiteral("posCategoryChip"));
    chip->setProperty("categoryKey", key);
    chip->setCursor(Qt::PointingHandCursor);
    const bool selected = key == m_selected;
    chip->setProperty("selected", selected);
    if (selected) {
      // Framed and tinted in the cashier's gold in every theme.
      setLook(chip, KivoLook{.role = KivoRole::chip,
                             .tint = KivoColor::fixed(kPosGold),
                             .ink = KivoColor::fixed(kPosGold), .side = KivoColor::fixed(kPosGold),
                             .shape = {.radius = 14, .padding = QMargins(12, 6, 12, 6), .weight = 800}});
      auto* glow = new QGraphicsDropShadowEffect(chip);
      glow->setOffset(0, 3);
      glow->setBlurRadius(10);
      glow->setColor(withAlpha(kPosGold, 0.3));
      chip->setGraphicsEffect(glow);
    } else {
      setRole(chip, KivoRole::chip, std::nullopt, KivoShape{.radius = 14, .padding = QMargins(12, 6, 12, 6), .weight = 700});
    }
    QPointer<PosCategoryRail> self(this);
    // The key is captured by value: selecting a category can lead to a rebuild, which replaces
    // both the chips and m_keys.
    connect(chip, &QPushButton::clicked, this, [self, key] {
      if (self && self->m_onSelect) self->m_onSelect(key);
    });
    // Without an alignment the chips of a standing rail fill its whole width; in a lying rail they
    // keep their own height and are centred.
    box->addWidget(chip, 0, m_orientation == Qt::Vertical ? Qt::Alignment() : Qt::AlignVCenter);
    m_chips << chip;
    // The focus is set in the next turn of the event loop, when the new row is in place. With the
    // chip as context, the call is dropped if another rebuild deletes the chip first.
    if (!focusedKey.isEmpty() && key == focusedKey) QTimer::singleShot(0, chip, [chip] { chip->setFocus(); });
  }
  box->addStretch(1);
  m_scroll->setWidget(row);
  // Repeated after setWidget because QScrollArea turns the background fill of its content on in
  // that call.
  row->setAutoFillBackground(false);  // the card shows through
  m_scroll->updateGeometry();
}

// ---- Page -----------------------------------------------------------------------------------

SellerPosCashierPage::SellerPosCashierPage(SellerPosState& state, SellerPosCartController& controller, QWidget* parent)
    : QWidget(parent), m_state(state), m_cart(controller.cart()), m_checkout(controller.checkout()) {
  // The order of the steps below matters: the body comes first as parent of the panels, the
  // signals are connected once the panels exist, and arrange and refresh come last because they
  // use all of them.
  setObjectName(QStringLiteral("sellerPosCashierPage"));
  QPointer<SellerPosCashierPage> self(this);
  controller.setSkuFocus([self] {
    if (self) self->focusSku();
  });

  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("posCashierBody"));
  // The layout follows the body's width rather than the page's, since DashboardPage stands between
  // the two.
  m_body->installEventFilter(this);

  PosCashierBarActions actions;
  actions.syncProducts = [self] {
    if (self) runDetached(self->m_state.syncProducts());
  };
  actions.showDiscountDialog = [self] {
    if (self) runDetached(self->m_cart.showDiscountDialog());
  };
  actions.openPrinterSettings = [self] {
    if (self) self->pushRoute(QStringLiteral("/seller/pos/printer-settings"));
  };
  actions.openSectionPrinters = [self] {
    if (self) self->pushRoute(QStringLiteral("/seller/pos/section-printers"));
  };
  actions.openPrepSummary = [self] {
    if (self) self->pushRoute(QStringLiteral("/seller/prep-queue"));
  };
  actions.showHubConfig = [self] {
    if (!self) return;
    PosDeviceDialogDeps deps;
    // The hub is passed as a plain pointer, so the state must live as long as the dialog uses it.
    // The route callback checks the page again by itself, because it may run long after the dialog
    // was opened.
    deps.hub = &self->m_state.hub();
    deps.currentPath = [] { return QStringLiteral("/seller/pos"); };
    deps.goToRoute = [self](const QString& route) {
      if (!self) return;
      if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(route);
    };
    runDetached(showHubConfigDialog(self, std::move(deps)));
  };
  actions.openActiveOrders = [self] {
    if (self) self->pushRoute(QStringLiteral("/seller/pos/active-orders"));
  };
  actions.skuSubmitted = [self](const QString& text) {
    if (self) runDetached(self->m_cart.handleSkuSubmit(text));
  };
  actions.searchChanged = [self](const QString& text) {
    if (self) self->m_state.setSearchText(text);
  };
  m_bar = new SellerPosCashierBar(m_cart, std::move(actions), m_body);
  // The search text lives in the state, so a page created while a search is in force shows it in
  // its entry as well.
  if (m_bar->searchEntry()->text() != m_state.searchText()) m_bar->searchEntry()->setText(m_state.searchText());

  m_stats = buildStatsStrip();

  m_rail = new PosCategoryRail(m_body);
  m_rail->setOnSelect([self](const QString& key) {
    if (self) self->m_state.setSelectedCategory(key);
  });

  m_gridCard = new GlassCard(GlassCard::Options{QMargins(12, 12, 12, 0), 20}, m_body);
  m_gridCard->setObjectName(QStringLiteral("posProductsPanel"));
  m_gridStack = new QStackedWidget(m_gridCard->content());
  m_gridCard->setChild(m_gridStack);
  m_grid = new PosProductGrid(m_gridStack);
  m_grid->setOnTap([self](const PosLocalProduct& product) {
    if (self) runDetached(self->m_cart.addToCartFlow(product, false));
  });
  m_grid->setOnHover([self](std::optional<QString> productId) {
    if (self) self->m_state.setHighlightedProductId(std::move(productId));
  });
  // The grid must be added first: refresh switches by index, with 0 for the grid and 1 for the
  // empty message.
  m_gridStack->addWidget(m_grid);
  auto* empty = new QWidget(m_gridStack);
  empty->setObjectName(QStringLiteral("posProductsEmpty"));
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch(1);
  m_emptyTitle = new QLabel(empty);
  m_emptyTitle->setObjectName(QStringLiteral("posProductsEmptyTitle"));
  m_emptyTitle->setAlignment(Qt::AlignCenter);
  m_emptyTitle->setWordWrap(true);
  QFont titleFont = m_emptyTitle->font();
  titleFont.setBold(true);
  m_emptyTitle->setFont(titleFont);
  m_emptyHint = new QLabel(empty);
  m_emptyHint->setObjectName(QStringLiteral("posProductsEmptyHint"));
  m_emptyHint->setAlignment(Qt::AlignCenter);
  m_emptyHint->setWordWrap(true);
  emptyColumn->addWidget(m_emptyTitle);
  emptyColumn->addWidget(m_emptyHint);
  // With a stretch of 1 above and 2 below, the message sits a third of the way down the free
  // height.
  emptyColumn->addStretch(2);
  m_gridStack->addWidget(empty);

  m_invoice = new SellerPosInvoicePanel(m_cart, m_body);
  m_invoice->setOnCheckout([self] {
    if (self) self->checkout();
  });
  m_invoice->setOnDiscount([self] {
    if (self) runDetached(self->m_cart.showDiscountDialog());
  });

  DashboardPage::Options options;
  options.title = QStringLiteral("POS");
  options.hideHeader = true;
  options.padding = QMargins();
  options.maxWidth = DashboardPage::kNoLimit;
  // The page as a whole does not scroll, so the body keeps to the height it is given and the
  // stretch factors in arrange divide it.
  options.scrollable = false;
  options.showBackButton = false;
  options.body = m_body;
  options.path = QStringLiteral("/seller/pos");
  m_frame = new DashboardPage(std::move(options), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_frame);

  // Three sources share one slot. As refresh reads everything anew, it does not matter which of
  // them changed or in what order they report.
  connect(&m_state, &SellerPosState::changed, this, &SellerPosCashierPage::refresh);
  connect(&m_cart, &SellerPosCart::changed, this, &SellerPosCashierPage::refresh);
  connect(&m_checkout, &SellerPosCheckout::changed, this, &SellerPosCashierPage::refresh);
  // Covers a page that exists before the state has started; showEvent covers one that is shown
  // after that.
  connect(&m_state, &SellerPosState::startedUp, this, &SellerPosCashierPage::focusSku);

  // A width of 0 selects the narrow layout, so the panels are arranged before the first resize
  // event brings the real width.
  arrange(0);
  // The compact density of the cashier: dense filled entries with a gold border on the focused one.
  setRole(m_body, KivoRole::compactForm, KivoColor::fixed(kPosGold));
  refresh();
}

// The controller reaches this page only through a guard: it may outlive the page.
SellerPosCashierPage::~SellerPosCashierPage() = default;

int SellerPosCashierPage::bodyWidth() const { return m_body->width(); }

QWidget* SellerPosCashierPage::buildStatsStrip() {
  auto* card = new GlassCard(GlassCard::Options{QMargins(12, 10, 12, 10), 18}, m_body);
  card->setObjectName(QStringLiteral("posStatsStrip"));
  // The strip never grows beyond its size hint, which leaves the spare height to the grid.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The position ties these arrays to the labels and values in refreshStats: index 2 is the total
  // in all four. Adding or moving a figure means changing each of them and both loops.
  const char* colours[] = {"#004643", "#9A6C2F", "#D4A13A", "#7A5A41"};
  const char* names[] = {"posStatProducts", "posStatCartItems", "posStatTotal", "posStatLastScan"};
  for (int i = 0; i < 4; ++i) {
    const QColor colour = QColor::fromString(QLatin1String(colours[i]));
    auto* figure = new QWidget(card->content());
    figure->setObjectName(QLatin1String(names[i]));
    auto* line = new QHBoxLayout(figure);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* bar = new QWidget(figure);
    bar->setFixedSize(4, 30);
    setRole(bar, KivoRole::softBox, KivoColor::fixed(colour), KivoShape{.radius = 2});
    line->addWidget(bar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* label = new PosElidedLabel(figure);
    QFont labelFont = label->font();
    labelFont.setPixelSize(11);
    labelFont.setBold(true);
    label->setFont(labelFont);
    setLook(label, KivoLook{.role = KivoRole::bodyText, .ink = KivoColor::fixed(colour)});
    auto* value = new PosElidedLabel(figure);
    value->setObjectName(QStringLiteral("posStatValue"));
    QFont valueFont = value->font();
    valueFont.setPixelSize(15);
    valueFont.setWeight(QFont::ExtraBold);
    value->setFont(valueFont);
    texts->addWidget(label);
    texts->addWidget(value);
    line->addLayout(texts, 1);
    // Equal stretch gives the figures equal shares of the width; a text too long for its share is
    // cut with an ellipsis.
    row->addWidget(figure, 1);
    m_statLabels << label;
    m_statValues << value;
  }
  return card;
}

QStringList SellerPosCashierPage::statsValues() const {
  QStringList values;
  // Reads the full text, so the result does not depend on how much of it fits on the screen.
  for (const PosElidedLabel* value : m_statValues) values << value->fullText();
  return values;
}

bool SellerPosCashierPage::showsEmptyGrid() const { return m_gridStack->currentWidget() != m_grid; }

void SellerPosCashierPage::focusSku() { m_bar->focusSku(); }

void SellerPosCashierPage::pushRoute(const QString& route) {
  // Without a navigator above this page the request is dropped silently.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(route);
}

void SellerPosCashierPage::checkout() {
  // Asks the checkout at the moment of the click, so a request that is not possible right now does
  // nothing.
  if (m_checkout.canCheckout()) runDetached(m_checkout.checkout());
}

bool SellerPosCashierPage::eventFilter(QObject* watched, QEvent* event) {
  // The event is only watched, not consumed, so the body still handles its own resize. Its width
  // is already the new one at this point.
  if (watched == m_body && event->type() == QEvent::Resize) arrange(m_body->width());
  return QWidget::eventFilter(watched, event);
}

void SellerPosCashierPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focuses the scanner entry once, so showing the page again later leaves the focus alone. If the
  // state has not started yet, the flag stays unset and a later show can still do it.
  if (!m_focusedOnce && m_state.isStarted()) {
    m_focusedOnce = true;
    QPointer<SellerPosCashierPage> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->focusSku();
    });
  }
}

void SellerPosCashierPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) refresh();
}

// Works in two steps: a change of mode rebuilds the layout, a change of the bill's width only
// resizes the bill. Going from 1100 to 1200 does neither, as both are wide with a bill of 370;
// going from 801 to 901 stays medium and only widens the bill from 304 to 342.
void SellerPosCashierPage::arrange(int width) {
  const PosCashierLayout mode = posCashierLayoutFor(width);
  const int billWidth = posBillWidthFor(width);
  if (!m_arranged || mode != m_layout) {
    m_arranged = true;
    m_layout = mode;
    // Deleting a layout also deletes its nested layouts but not the widgets, which stay children
    // of the body. It has to go first, because Qt does not let a widget take a second layout.
    delete m_body->layout();
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    if (mode == PosCashierLayout::narrow) {
      column->setSpacing(6);
      m_rail->setOrientation(Qt::Horizontal);
      m_rail->setFixedHeight(46);
      column->addWidget(m_bar);
      column->addWidget(m_stats);
      column->addWidget(m_rail);
      column->addWidget(m_gridCard, 55);
      column->addWidget(m_invoice, 45);
    } else {
      column->setSpacing(8);
      column->addWidget(m_bar);
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      auto* middle = new QVBoxLayout;
      middle->setSpacing(8);
      if (mode == PosCashierLayout::wide) {
        m_rail->setOrientation(Qt::Vertical);
        // The other two modes fix the rail's height at 46 or 50, which sets both its minimum and
        // maximum. Both limits are released here, or the standing rail would stay that low.
        m_rail->setMinimumHeight(0);
        m_rail->setMaximumHeight(QWIDGETSIZE_MAX);
        m_rail->setFixedWidth(140);
        // Aligned to the top, the rail takes the height its chips ask for instead of stretching
        // down the whole row.
        row->addWidget(m_rail, 0, Qt::AlignTop);
      } else {
        m_rail->setOrientation(Qt::Horizontal);
        m_rail->setMinimumWidth(0);
        m_rail->setMaximumWidth(QWIDGETSIZE_MAX);
        m_rail->setFixedHeight(50);
      }
      middle->addWidget(m_stats);
      if (mode == PosCashierLayout::medium) middle->addWidget(m_rail);
      middle->addWidget(m_gridCard, 1);
      row->addLayout(middle, 1);
      row->addWidget(m_invoice);
      column->addLayout(row, 1);
    }
    if (mode != PosCashierLayout::wide) {
      // Releases the width of 140 that the wide mode fixes; otherwise the lying rail would stay
      // that narrow.
      m_rail->setMinimumWidth(0);
      m_rail->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // No computed width is negative, so the block below runs after every change of mode. Without
    // this, going from a body of 1100 to one of 370 would go unnoticed, as both give 370, and the
    // bill would keep its fixed width in the narrow column.
    m_billWidth = -1;
    applyTabOrder();
  }
  if (billWidth != m_billWidth) {
    m_billWidth = billWidth;
    // In the narrow layout the bill fills the column by itself, so the computed width serves only
    // to notice a change.
    if (mode == PosCashierLayout::narrow) {
      m_invoice->setMinimumWidth(0);
      m_invoice->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
      m_invoice->setFixedWidth(billWidth);
    }
  }
}

void SellerPosCashierPage::refreshStats() {
  const bool arabic = posIsArabic(this);
  const PosStrings t(arabic);
  const QStringList labels{bilingualText(posIsArabic(this), "Local Products", "منتجات المحل"), bilingualText(posIsArabic(this), "Cart Items", "عناصر السلة"),
                           bilingualText(posIsArabic(this), "Total", "الإجمالي"), bilingualText(posIsArabic(this), "Last Scan", "آخر Scan")};
  std::int64_t items = 0;
  // Counts units, not lines: two lines with quantities 2 and 3 show 5.
  for (const LocalPosCartItem& line : m_cart.lines()) items += line.qty;
  const std::optional<PosLocalProduct>& scanned = m_cart.lastScannedProduct();
  const QStringList values{QString::number(m_state.products().size()), QString::number(items),
                           posStatsTotalText(m_cart.cartTotal()), scanned ? t.egp(scanned->price) : QStringLiteral("-")};
  for (int i = 0; i < 4; ++i) {
    m_statLabels.at(i)->setFullText(labels.at(i));
    m_statValues.at(i)->setFullText(values.at(i));
  }
}

void SellerPosCashierPage::refresh() {
  PosCashierBarStatus status;
  status.syncingProducts = m_state.isSyncingProducts();
  status.lastSyncedAt = m_state.lastSyncedAt();
  status.activeOrders = static_cast<int>(m_state.orders().size());
  m_bar->refresh(status);
  refreshStats();
  m_rail->setKeys(m_state.categoryKeys(), m_state.selectedCategory());

  std::vector<PosLocalProduct> products = m_state.filteredProducts();
  // Read before the list is moved into the grid, since its content cannot be relied on afterwards.
  const bool empty = products.empty();
  QPointer<SellerPosCart> cart(&m_cart);
  // The grid gets a function rather than fixed quantities, so it reads the cart at the time it
  // asks. Once the cart is gone, the answer is 0.
  m_grid->setProducts(std::move(products), [cart](const QString& id) { return cart ? cart->cartQtyFor(id) : 0; },
                      m_state.highlightedProductId());
  m_gridStack->setCurrentIndex(empty ? 1 : 0);
  m_emptyTitle->setText(bilingualText(posIsArabic(this), "No local products match this search.", "لا توجد منتجات مطابقة لهذا البحث."));
  m_emptyHint->setText(bilingualText(posIsArabic(this), "Sync first or change filters.", "جرّب تغيير الفلاتر أو مزامنة المنتجات."));

  // Either source is enough: the panel is given true while the state or the checkout object
  // reports a running checkout.
  m_invoice->refresh(m_state.isCheckingOut() || m_checkout.isCheckingOut());
  // setKeys may have replaced the chips above, and new buttons are not yet in their place in the
  // tab order.
  applyTabOrder();
}

void SellerPosCashierPage::applyTabOrder() {
  // The focus runs through the bar, the chips, the grid and then the bill, whichever layout is in
  // force. setTabOrder links two widgets at a time, so the pairs must be set from front to back:
  // for A, B and C first A to B, then B to C.
  QList<QWidget*> chain = m_bar->focusChain();
  for (QPushButton* chip : m_rail->chips()) chain << chip;
  chain << m_grid;
  chain += m_invoice->focusChain();
  for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

}  // namespace kivo
