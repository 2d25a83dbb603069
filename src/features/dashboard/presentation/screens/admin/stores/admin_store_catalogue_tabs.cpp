// The store page's orders and products tabs: the shared search, the status filter, the pages of
// 20, the selection across pages, and the product switches and deletions, which patch the shown
// details instead of loading them again.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using namespace admin;

namespace {

// Lines whose parts stand side by side from `from` wide and one under the other below it.
class StoreCatalogueLines : public QWidget {
public:
  // The width in pixels at which the wide arrangement starts; a width equal to it already counts
  // as wide.
  StoreCatalogueLines(int from, QWidget* parent) : QWidget(parent), m_from(from) {}
  // Lines and the arrange callback should be in place before the first resize. One added later
  // keeps its own direction until the width next crosses the limit.
  void addLine(QBoxLayout* line) { m_lines << line; }
  void onArrange(std::function<void(bool wide)> arrange) { m_arrange = std::move(arrange); }
  bool isWide() const { return m_wide; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool wide = width() >= m_from;
    // Layout work is done on the first resize and then when the limit is crossed. With a limit of
    // 700, going from 900 to 800 changes nothing, while 800 to 650 stacks the lines. The
    // m_arranged flag is needed because m_wide starts as true: without it a widget that opens wide
    // would skip its first arrangement.
    if (wide == m_wide && m_arranged) return;
    m_wide = wide;
    m_arranged = true;
    // Qt mirrors LeftToRight in a right-to-left layout, so the same value serves Arabic too.
    for (QBoxLayout* line : m_lines) line->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Runs after the directions are set, so the callback can adjust size policies and move widgets
    // for the new arrangement.
    if (m_arrange) m_arrange(wide);
  }

private:
  int m_from;
  QList<QBoxLayout*> m_lines;
  std::function<void(bool)> m_arrange;
  bool m_wide = true;
  bool m_arranged = false;
};

// An order row: reacts to a press, Enter or Space only when it leads somewhere.
class StoreOrderRowTile : public QFrame {
public:
  StoreOrderRowTile(std::function<void()> open, QWidget* parent) : QFrame(parent), m_open(std::move(open)) {
    // An empty callback marks a row that leads nowhere: it gets no hand cursor and no keyboard
    // focus, and both event handlers below pass their events to QFrame.
    if (m_open) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and within the row's bounds, so a press dragged off the row and let go
    // outside opens nothing.
    if (m_open && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      // Opening a screen may destroy this row while the call runs. The copy on the stack keeps the
      // captured values alive until it returns, and the handler leaves without touching the row
      // again.
      const auto open = m_open;
      open();
      return;
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Key_Return is the main key and Key_Enter the one on the number pad; both are needed for the
    // row to answer like a button.
    if (m_open && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      // Copied for the same reason as in the mouse handler: the row may be gone when the call
      // returns.
      const auto open = m_open;
      open();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_open;
};

KivoColor storeOrderToneColor(StoreOrderTone tone) {
  switch (tone) {
    case StoreOrderTone::delivered: return store_tone::green();
    case StoreOrderTone::cancelled: return store_tone::red();
    case StoreOrderTone::waiting: return store_tone::amber();
    case StoreOrderTone::moving: return KivoColor::fixed(QColor(0x25, 0x63, 0xEB));
    // Leaves the switch for the slate colour below, which also covers a value outside the
    // enumeration. Having no default case lets a compiler warn when a new tone has no colour here.
    case StoreOrderTone::other: break;
  }
  return store_tone::slate();
}

// Makes the buttons of both the products header and the product rows, so they share padding,
// radius and text size. The busy flag changes the icon to an hourglass and nothing else; a caller
// that wants the button locked during a request must also pass enabled as false.
QPushButton* storeCatalogueButton(QWidget* parent, const char* objectName, const QString& label, const QString& icon, KivoRole role,
                                  std::optional<KivoColor> tint, bool enabled, bool busy) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoDefault(false);
  setRole(button, role, tint, KivoShape{.radius = 12, .padding = QMargins(12, 8, 12, 8), .weight = 700, .pixelSize = 13});
  // A filled button uses the ink meant for a filled ground, whatever its tint. Otherwise the icon
  // takes the tint, or the primary text colour when there is none.
  const KivoColor ink = role == KivoRole::filledButton ? KivoColor::onPrimaryFill() : tint.value_or(KivoColor::primaryText());
  button->setIcon(iconFor(busy ? QStringLiteral("hourglass_top") : icon, 18, ink));
  button->setEnabled(enabled);
  return button;
}

QWidget* storeTileIcon(QWidget* parent, const QString& icon, const KivoColor& tone) {
  auto* tile = new QFrame(parent);
  // The fixed square keeps the texts of neighbouring rows aligned, whatever icon is shown.
  tile->setFixedSize(44, 44);
  // The ground is the icon's own tone at 14 percent, so one colour argument sets both.
  setRole(tile, KivoRole::tintedBox, tone.at(0.14), KivoShape{.radius = 12});
  auto* layout = new QHBoxLayout(tile);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new KivoIconLabel(icon, 22, tone, tile), 0, Qt::AlignCenter);
  return tile;
}

}  // namespace

// ---- Search, filter, pages and selection -------------------------------------------------------

void AdminStoreInfoScreen::setQuery(const QString& text) {
  // The timer is made on the first keystroke and then reused. Its callback holds a guarded
  // pointer, since it can fire after the screen is gone.
  if (!m_searchDebounce) {
    QPointer<AdminStoreInfoScreen> self(this);
    m_searchDebounce = m_deps.time->createTimer(false, [self] {
      if (!self) return;
      // Typed and applied text are kept apart: the field shows what was typed, while the lists
      // filter by the trimmed text. Adding a blank after "milk" still gives "milk", so nothing is
      // drawn again and the current pages stay.
      const QString applied = self->m_typedQuery.trimmed();
      if (applied == self->m_query) return;
      self->m_query = applied;
      // Both tabs share the query, so both go back to their first page. Otherwise page 3 of the
      // old result could be asked of a result with one page.
      self->m_ordersPage = 1;
      self->m_productsPage = 1;
      self->render();
    });
  }
  // Stored before the field is touched, because the timer reads this value and not the field.
  m_typedQuery = text;
  // Covers a query set from code. When the call comes from typing the texts are already equal, and
  // leaving the field alone keeps the cursor where it is. QLineEdit emits textEdited for user
  // edits alone, so setText() doesn't lead back here.
  if (m_search && m_search->text() != text) m_search->setText(text);
  // Restarting the wait on each call means a fast typist causes one render, after the last
  // keystroke, instead of one per letter.
  m_searchDebounce->stop();
  m_searchDebounce->start(kSearchDebounce);
}

// Applies at once, without the wait that typing has.
void AdminStoreInfoScreen::clearQuery() {
  m_typedQuery.clear();
  if (m_search) m_search->clear();
  // Cancels a wait still running from the last keystroke, which has nothing left to apply.
  if (m_searchDebounce) m_searchDebounce->stop();
  // Text that was typed but not yet applied has not filtered anything, so emptying the field is
  // enough and the lists need no render.
  if (m_query.isEmpty()) return;
  m_query.clear();
  m_ordersPage = 1;
  m_productsPage = 1;
  render();
}

void AdminStoreInfoScreen::setProductStatusFilter(const QString& filter) {
  m_productStatusFilter = filter;
  // The filter changes how many products match, so the old page number no longer means the same
  // rows. The orders page stays, because this filter doesn't touch orders.
  m_productsPage = 1;
  render();
}

void AdminStoreInfoScreen::setOrdersPage(int page) {
  if (page == m_ordersPage) return;
  // Stored as asked for, without a check against the page count. The tab passes it through
  // storeTabShownPage() when it draws, since the count can change between renders.
  m_ordersPage = page;
  render();
}

void AdminStoreInfoScreen::setProductsPage(int page) {
  if (page == m_productsPage) return;
  // Like the orders page, the number is matched to the current page count when the tab is drawn.
  m_productsPage = page;
  render();
}

std::vector<AdminStoreProductSummary> AdminStoreInfoScreen::filteredProducts() const {
  // A new vector is built on each call, from the loaded details, the status filter and the applied
  // query. Callers that keep a reference to an element must keep the vector too. Without details
  // the result is empty.
  return m_details ? filterStoreProducts(m_details->products, m_productStatusFilter, m_query) : std::vector<AdminStoreProductSummary>();
}

std::vector<AdminStoreOrderSummary> AdminStoreInfoScreen::filteredOrders() const {
  // Orders are narrowed by the query alone; the status filter belongs to the products tab.
  return m_details ? filterStoreOrders(m_details->orders, m_query) : std::vector<AdminStoreOrderSummary>();
}

void AdminStoreInfoScreen::setProductSelected(std::int64_t numericId, bool selected) {
  // Requests name products by number, so an id that gives no positive number can't enter the
  // selection.
  if (numericId <= 0) return;
  const auto at = std::find(m_selectedProductIds.begin(), m_selectedProductIds.end(), numericId);
  // Nothing to do when the product is already in the wanted state. This check also keeps
  // duplicates out of the list and guarantees that the erase below has a valid position.
  if (selected == (at != m_selectedProductIds.end())) return;
  if (selected) {
    m_selectedProductIds.push_back(numericId);
  } else {
    m_selectedProductIds.erase(at);
  }
  render();
}

void AdminStoreInfoScreen::setShownPageSelected(bool selected) {
  // Uses the same filter, page and size as the drawn tab, so the tick reaches exactly the rows on
  // view. Products picked on other pages keep their state.
  const std::vector<AdminStoreProductSummary> products = filteredProducts();
  const int shown = storeTabShownPage(m_productsPage, storeTabPageCount(products.size()));
  // With 45 matching products and page 3 shown, this starts at index 40 and the loop ends at 45,
  // the smaller of 45 and 60. The arithmetic needs a page number of at least 1.
  const std::size_t from = std::size_t(shown - 1) * kStoreTabPageSize;
  for (std::size_t i = from; i < std::min(products.size(), from + kStoreTabPageSize); ++i) {
    const std::int64_t id = admin_json::parseNumericId(products[i].id);
    // Rows without a usable number have no tick box, so they are passed over here too.
    if (id <= 0) continue;
    const auto at = std::find(m_selectedProductIds.begin(), m_selectedProductIds.end(), id);
    // Checks membership first, so a product already picked by hand isn't added a second time.
    if (selected && at == m_selectedProductIds.end()) m_selectedProductIds.push_back(id);
    if (!selected && at != m_selectedProductIds.end()) m_selectedProductIds.erase(at);
  }
  // One render after the loop, where calling setProductSelected() per row would draw up to 20
  // times.
  render();
}

void AdminStoreInfoScreen::clearProductSelection() {
  // With nothing picked there is nothing to redraw.
  if (m_selectedProductIds.empty()) return;
  m_selectedProductIds.clear();
  render();
}

QString AdminStoreInfoScreen::directionText(const QString& english, const QString& arabic) const {
  // The confirmations and messages of the product actions choose their language by layout
  // direction through this method, while the tabs use text().
  return layoutDirection() == Qt::RightToLeft ? arabic : english;
}

// ---- The tabs ------------------------------------------------------------------------------------

QWidget* AdminStoreInfoScreen::searchField(QWidget* parent, bool products) {
  QPointer<AdminStoreInfoScreen> self(this);
  // One field serves both tabs and outlives the rebuilt body, so its text and cursor survive a
  // render. A field made anew on each render would lose them while the user types.
  if (!m_search) {
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("adminStoreSearch"));
    m_search->setClearButtonEnabled(false);
    m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    // Listens to textEdited, not textChanged, so setText() and clear() called from code don't
    // start another search.
    connect(m_search, &QLineEdit::textEdited, this, [self](const QString& text) {
      if (self) self->setQuery(text);
    });
  }
  // Set on each build because the hint depends on the tab and on the current language, while the
  // field itself is kept.
  m_search->setPlaceholderText(products ? text("Search products by name, category, price...", "بحث باسم المنتج، التصنيف، السعر...")
                                        : text("Search by order ID, customer, amount...", "بحث برقم الطلب، اسم العميل، المبلغ..."));
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("adminStoreSearchBox"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Moves the field out of its former box into the new one. Qt hides a widget when its parent
  // changes, which is why show() follows; without it the field would stay invisible.
  m_search->setParent(box);
  row->addWidget(m_search, 1);
  m_search->show();
  // Follows the applied query, not the typed text, so the clear button appears with the render
  // that applies the search.
  if (!m_query.trimmed().isEmpty()) {
    auto* clear = new QToolButton(box);
    clear->setObjectName(QStringLiteral("adminStoreSearchClear"));
    clear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::onSurface()));
    clear->setToolTip(text("Clear", "مسح"));
    connect(clear, &QToolButton::clicked, this, [self] {
      if (self) self->clearQuery();
    });
    row->addWidget(clear);
  }
  return box;
}

// Builds the tab anew from the loaded details on each call: search, title line with count and sum,
// then either an empty notice or the rows of the shown page and the pager.
QWidget* AdminStoreInfoScreen::buildOrdersTab(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminStoreOrdersTab"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(searchField(card, false));
  const std::vector<AdminStoreOrderSummary> orders = filteredOrders();
  const bool arabic = prefersArabic(this);
  double collected = 0;
  // The count and the sum cover the whole search result, not just the shown page. Two matching
  // orders of 120.4 and 80 read "EGP 200", even if they stand on different pages.
  for (const AdminStoreOrderSummary& order : orders) collected += order.total;
  auto* titleRow = new QWidget(card);
  auto* titleFlow = new KivoFlowLayout(titleRow, 8);
  auto* title = new QLabel(text("Store orders", "طلبات المتجر"), titleRow);
  title->setObjectName(QStringLiteral("adminStoreOrdersTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  titleFlow->addWidget(title);
  QWidget* count = adminStorePill(QString::number(orders.size()) + QLatin1Char(' ') + text("orders", "طلب"), KivoColor::primary(), {}, titleRow);
  count->setObjectName(QStringLiteral("adminStoreOrdersCount"));
  titleFlow->addWidget(count);
  QWidget* sum = adminStorePill(text("Collected", "إجمالي المحصل") + QStringLiteral(": ") + latinRun(QStringLiteral("EGP ") + formatFixedDecimals(collected, 0)),
                                store_tone::figureGreen(), QStringLiteral("payments"), titleRow);
  sum->setObjectName(QStringLiteral("adminStoreOrdersCollected"));
  titleFlow->addWidget(sum);
  column->addWidget(titleRow);
  // Returns after the search field and title are in place, so a search without results can still
  // be changed or cleared.
  if (orders.empty()) {
    column->addWidget(buildAdminEmptyState(card, QStringLiteral("receipt_long"), text("No orders found", "لا توجد طلبات مطابقة للبحث"), QString()));
    return card;
  }
  const int pages = storeTabPageCount(orders.size());
  // The stored page may lie beyond the result after a reload, so the rows and the pager use this
  // value instead of m_ordersPage.
  const int shown = storeTabShownPage(m_ordersPage, pages);
  QPointer<AdminStoreInfoScreen> self(this);
  // Page 2 starts at index 20 and ends before 40, or earlier when the list runs out.
  const std::size_t from = std::size_t(shown - 1) * kStoreTabPageSize;
  for (std::size_t i = from; i < std::min(orders.size(), from + kStoreTabPageSize); ++i) {
    const AdminStoreOrderSummary& order = orders[i];
    const std::int64_t number = admin_json::parseNumericId(order.id);
    // Stays empty for an order whose id gives no positive number; the tile then takes no focus and
    // reacts to nothing.
    std::function<void()> open;
    if (number > 0) {
      open = [self, number] {
        if (!self) return;
        // The navigator is looked up at the moment of the press, and a screen without one simply
        // does nothing.
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/admin/order/") + QString::number(number));
      };
    }
    auto* row = new StoreOrderRowTile(std::move(open), card);
    row->setObjectName(QStringLiteral("adminStoreOrderRow"));
    // Keeps the id as received, so a row can be told apart from its siblings that share one object
    // name.
    row->setProperty("orderId", order.id);
    setRole(row, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    line->addWidget(storeTileIcon(row, QStringLiteral("shopping_bag"), KivoColor::primary()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* id = new QLabel(QStringLiteral("#") + bidiLtr(order.id), row);
    id->setObjectName(QStringLiteral("adminStoreOrderId"));
    setRole(id, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
    head->addWidget(id);
    QWidget* status = adminStorePill(storeOrderStatusLabel(order.status, arabic), storeOrderToneColor(storeOrderTone(order.status)), {}, row);
    status->setObjectName(QStringLiteral("adminStoreOrderStatus"));
    head->addWidget(status);
    // The stretch holds the id and status together at the start of the line instead of spreading
    // them over the width.
    head->addStretch(1);
    texts->addLayout(head);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(6);
    meta->addWidget(new KivoIconLabel(QStringLiteral("person"), 14, KivoColor::mutedText(), row));
    auto* customer = new QLabel(order.customer, row);
    setRole(customer, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
    meta->addWidget(customer);
    meta->addSpacing(8);
    meta->addWidget(new KivoIconLabel(QStringLiteral("calendar_today"), 14, KivoColor::mutedText(), row));
    auto* date = new QLabel(latinRun(order.date), row);
    setRole(date, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    meta->addWidget(date);
    meta->addStretch(1);
    texts->addLayout(meta);
    // The text column takes the spare width, which pushes the total to the end of the row.
    line->addLayout(texts, 1);
    auto* total = new QLabel(latinRun(QStringLiteral("EGP ") + formatFixedDecimals(order.total, 0)), row);
    total->setObjectName(QStringLiteral("adminStoreOrderTotal"));
    setLook(total, KivoLook{.role = KivoRole::tintedText, .tint = KivoColor::primary(), .shape = KivoShape{.weight = 800, .pixelSize = 14}});
    line->addWidget(total);
    // Tests the number because the callback has been moved into the tile. The arrow thus appears
    // on exactly the rows that open something.
    if (number > 0) {
      // The icon is picked by direction so that it points towards the end of the line: left in a
      // right-to-left layout, right otherwise.
      line->addWidget(new KivoIconLabel(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                        20, KivoColor::mutedText(), row));
    }
    row->setAccessibleName(QStringLiteral("#") + order.id);
    column->addWidget(row);
  }
  if (pages > 1) {
    auto* pager = new AdminPaginationBar(
        shown, pages, std::int64_t(orders.size()),
        shown > 1 ? std::function<void()>([self, shown] {
          if (self) self->setOrdersPage(shown - 1);
        })
                  : std::function<void()>(),
        shown < pages ? std::function<void()>([self, shown] {
          if (self) self->setOrdersPage(shown + 1);
        })
                      : std::function<void()>(),
        [self](int page) {
          if (self) self->setOrdersPage(page);
        },
        card);
    pager->setObjectName(QStringLiteral("adminStoreOrdersPager"));
    column->addWidget(pager);
  }
  return card;
}

QWidget* AdminStoreInfoScreen::buildProductsTab(QWidget* parent, const AdminStoreDetails& details) {
  (void)details;
  // Rights and busy flags are read anew on each build, so a change of either shows after the next
  // render. The product rows come from filteredProducts().
  const AdminStorePermissions rights = permissions();
  // Any one of the three rights is enough for tick boxes; which bulk buttons appear is decided
  // right by right below.
  const bool selectable = rights.canActivateProducts || rights.canDeactivateProducts || rights.canDeleteProducts;
  // While a bulk request runs, the ticks and selection buttons are locked. A successful request
  // clears the whole selection, so a product ticked in the meantime would be dropped without
  // having been changed.
  const bool bulkBusy = busy(Busy::togglingProducts) || busy(Busy::deletingProducts);
  QPointer<AdminStoreInfoScreen> self(this);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminStoreProductsTab"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Shown for a bulk switch and also while single products wait for their answer. Deletions don't
  // bring it up.
  if (busy(Busy::togglingProducts) || !m_togglingProductIds.isEmpty()) {
    auto* progress = new QProgressBar(card);
    progress->setObjectName(QStringLiteral("adminStoreProductsProgress"));
    // A range from 0 to 0 makes Qt draw a moving bar without a percentage, as the progress of the
    // request isn't known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(3);
    column->addWidget(progress);
  }

  const std::vector<AdminStoreProductSummary> products = filteredProducts();
  // Holds two lines, search with tools and title with filter, which are stacked when the header
  // becomes narrower than its limit.
  auto* header = new StoreCatalogueLines(kProductsHeaderInRowsFrom, card);
  header->setObjectName(QStringLiteral("adminStoreProductsHeader"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(10);
  auto* first = new QBoxLayout(QBoxLayout::LeftToRight);
  first->setSpacing(10);
  // The stretch of 1 against 0 for the tools gives the spare width to the search field.
  first->addWidget(searchField(header, true), 1);
  auto* tools = new QWidget(header);
  tools->setObjectName(QStringLiteral("adminStoreProductsTools"));
  auto* toolsFlow = new KivoFlowLayout(tools, 8);
  QPushButton* add = storeCatalogueButton(tools, "adminStoreProductsAdd", text("Add Product", "إضافة منتج"), QStringLiteral("add"),
                                          KivoRole::filledButton, store_tone::green(), true, false);
  // Locked with an hourglass while an import runs, so a second one can't be started from here. The
  // export button follows its own flag, and the two don't block each other.
  QPushButton* import = storeCatalogueButton(tools, "adminStoreProductsImport", text("Import Excel", "استيراد إكسل"),
                                             QStringLiteral("upload_file"), KivoRole::outlinedButton, std::nullopt,
                                             !busy(Busy::importing), busy(Busy::importing));
  QPushButton* exporting = storeCatalogueButton(tools, "adminStoreProductsExport", text("Export Excel", "تصدير إكسل"),
                                                QStringLiteral("download"), KivoRole::filledButton, store_tone::sky(),
                                                !busy(Busy::exporting), busy(Busy::exporting));
  // The product actions are coroutines and a click handler can't await them, so they are started
  // detached. The guarded pointer covers a screen that is already gone.
  connect(add, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->openCreateProductDialog());
  });
  connect(import, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->importProductsExcel());
  });
  connect(exporting, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->exportProductsExcel());
  });
  for (QPushButton* button : {add, import, exporting}) toolsFlow->addWidget(button);
  first->addWidget(tools, 0);
  headerColumn->addLayout(first);
  // Registered with the header so that the line turns vertical when space is short.
  header->addLine(first);

  auto* second = new QBoxLayout(QBoxLayout::LeftToRight);
  second->setSpacing(10);
  auto* titleRow = new QWidget(header);
  auto* titleLine = new QHBoxLayout(titleRow);
  titleLine->setContentsMargins(0, 0, 0, 0);
  titleLine->setSpacing(8);
  auto* title = new QLabel(text("Store products", "منتجات المتجر"), titleRow);
  title->setObjectName(QStringLiteral("adminStoreProductsTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  titleLine->addWidget(title);
  // Counts the products left by filter and search, over all pages.
  QWidget* count = adminStorePill(QString::number(products.size()) + QLatin1Char(' ') + text("items", "منتج"), store_tone::sky(), {}, titleRow);
  count->setObjectName(QStringLiteral("adminStoreProductsCount"));
  titleLine->addWidget(count);
  titleLine->addStretch(1);
  second->addWidget(titleRow, 1);
  // Makes a tap handler for one filter value. The inner lambda keeps the bare pointer until the
  // tap, so the argument must be a string literal or something that lives as long.
  const auto filterTo = [self](const char* value) {
    return [self, value] {
      if (self) self->setProductStatusFilter(QString::fromLatin1(value));
    };
  };
  AdminTopSectionSwitcherOptions segments;
  segments.firstLabel = text("All", "الكل");
  segments.firstIcon = QStringLiteral("apps");
  // Whatever isn't "active" or "inactive" counts as All, so exactly one segment is marked even for
  // an empty or unknown filter value.
  segments.firstSelected = m_productStatusFilter != QLatin1String("active") && m_productStatusFilter != QLatin1String("inactive");
  segments.onFirstTap = filterTo("all");
  segments.secondLabel = text("Active", "نشط");
  segments.secondIcon = QStringLiteral("visibility");
  segments.secondSelected = m_productStatusFilter == QLatin1String("active");
  segments.onSecondTap = filterTo("active");
  segments.thirdLabel = text("Hidden", "مخفي");
  segments.thirdIcon = QStringLiteral("visibility_off");
  segments.thirdSelected = m_productStatusFilter == QLatin1String("inactive");
  segments.onThirdTap = filterTo("inactive");
  auto* filter = new AdminTopSectionSwitcher(std::move(segments), header);
  filter->setObjectName(QStringLiteral("adminStoreProductsFilter"));
  const char* const filterNames[] = {"adminStoreProductsFilterAll", "adminStoreProductsFilterActive", "adminStoreProductsFilterHidden"};
  // Stops at the shorter of the two lists, so a switcher with fewer buttons isn't read past its
  // end.
  for (int i = 0; i < filter->tabButtons().size() && i < 3; ++i) filter->tabButtons()[i]->setObjectName(QString::fromLatin1(filterNames[i]));
  second->addWidget(filter, 0);
  headerColumn->addLayout(second);
  header->addLine(second);
  // In a wide header the filter keeps at least 330 pixels and the tools take no more than their
  // size hint, leaving the rest to the search field. In a narrow one both limits are lifted. The
  // bare pointers are children of the header that owns this callback, so they last as long as it
  // can be called.
  header->onArrange([filter, tools](bool wide) {
    filter->setMinimumWidth(wide ? 330 : 0);
    tools->setSizePolicy(wide ? QSizePolicy::Maximum : QSizePolicy::Preferred, QSizePolicy::Preferred);
  });
  column->addWidget(header);

  const int pages = storeTabPageCount(products.size());
  // The rows, the selection bar and the pager below share this page number, so they agree even
  // when the stored page no longer exists.
  const int shown = storeTabShownPage(m_productsPage, pages);
  const std::size_t from = std::size_t(shown - 1) * kStoreTabPageSize;
  // With 61 products on page 4, the range runs from 60 to 61 and holds one row. An empty result
  // gives an empty range, which also hides the selection bar.
  const std::size_t to = std::min(products.size(), from + kStoreTabPageSize);

  if (selectable && to > from) {
    auto* bar = new QWidget(card);
    bar->setObjectName(QStringLiteral("adminStoreProductsSelection"));
    auto* flow = new KivoFlowLayout(bar, 8);
    // Two flags are needed because allSelected starts as true. On a page where no id is usable the
    // loop changes neither, and the box would be ticked with nothing selected if anySelectable
    // weren't checked too.
    bool anySelectable = false;
    bool allSelected = true;
    for (std::size_t i = from; i < to; ++i) {
      const std::int64_t id = admin_json::parseNumericId(products[i].id);
      // A row without a usable id can't be ticked, so it must not keep the box from showing that
      // the page is fully selected.
      if (id <= 0) continue;
      anySelectable = true;
      if (std::find(m_selectedProductIds.begin(), m_selectedProductIds.end(), id) == m_selectedProductIds.end()) allSelected = false;
    }
    auto* all = new QCheckBox(text("Select all on page", "تحديد الكل في الصفحة"), bar);
    all->setObjectName(QStringLiteral("adminStoreProductsSelectAll"));
    all->setChecked(anySelectable && allSelected);
    all->setEnabled(!bulkBusy);
    // Uses clicked, which comes from the user; the setChecked() call above doesn't emit it and so
    // can't change the selection.
    connect(all, &QCheckBox::clicked, this, [self](bool on) {
      if (self) self->setShownPageSelected(on);
    });
    flow->addWidget(all);
    if (!m_selectedProductIds.empty()) {
      // The number covers the whole selection, including other pages and products the filter now
      // hides. Three picked on page 1 and two on page 2 read " (5)", and the buttons act on those
      // five.
      const QString n = QStringLiteral(" (") + QString::number(m_selectedProductIds.size()) + QLatin1Char(')');
      // Show and Hide share one flag, so both carry the hourglass whichever was pressed.
      const bool toggling = busy(Busy::togglingProducts);
      if (rights.canActivateProducts) {
        QPushButton* show = storeCatalogueButton(bar, "adminStoreProductsShowSelected", text("Show selected", "إظهار المحدد") + n,
                                                 QStringLiteral("visibility"), KivoRole::filledButton, store_tone::green(), !bulkBusy, toggling);
        connect(show, &QPushButton::clicked, this, [self] {
          if (self) runDetached(self->bulkToggleSelectedProducts(true));
        });
        flow->addWidget(show);
      }
      if (rights.canDeactivateProducts) {
        QPushButton* hide = storeCatalogueButton(bar, "adminStoreProductsHideSelected", text("Hide selected", "إخفاء المحدد") + n,
                                                 QStringLiteral("visibility_off"), KivoRole::filledButton, store_tone::amber(), !bulkBusy, toggling);
        connect(hide, &QPushButton::clicked, this, [self] {
          if (self) runDetached(self->bulkToggleSelectedProducts(false));
        });
        flow->addWidget(hide);
      }
      if (rights.canDeleteProducts) {
        QPushButton* remove = storeCatalogueButton(bar, "adminStoreProductsDeleteSelected", text("Delete selected", "حذف المحدد") + n,
                                                   QStringLiteral("delete"), KivoRole::filledButton, store_tone::red(), !bulkBusy,
                                                   busy(Busy::deletingProducts));
        connect(remove, &QPushButton::clicked, this, [self] {
          if (self) runDetached(self->bulkDeleteSelectedProducts());
        });
        flow->addWidget(remove);
      }
      // Needs no right of its own, since it changes the selection and sends nothing.
      QPushButton* none = storeCatalogueButton(bar, "adminStoreProductsDeselect", text("Deselect all", "إلغاء التحديد"),
                                               QStringLiteral("deselect"), KivoRole::outlinedButton, std::nullopt, !bulkBusy, false);
      connect(none, &QPushButton::clicked, this, [self] {
        if (self) self->clearProductSelection();
      });
      flow->addWidget(none);
    }
    column->addWidget(bar);
  }

  if (products.empty()) {
    column->addWidget(buildAdminEmptyState(card, QStringLiteral("inventory_2"), text("No products found", "لا توجد منتجات مطابقة"), QString()));
  } else {
    // The row gets a reference into the local list, so it must copy what its click handlers need
    // later.
    for (std::size_t i = from; i < to; ++i) column->addWidget(buildProductRow(card, products[i], selectable));
  }
  // A single page needs no pager.
  if (pages > 1) {
    auto* pager = new AdminPaginationBar(
        shown, pages, std::int64_t(products.size()),
        shown > 1 ? std::function<void()>([self, shown] {
          if (self) self->setProductsPage(shown - 1);
        })
                  : std::function<void()>(),
        shown < pages ? std::function<void()>([self, shown] {
          if (self) self->setProductsPage(shown + 1);
        })
                      : std::function<void()>(),
        [self](int page) {
          if (self) self->setProductsPage(page);
        },
        card);
    pager->setObjectName(QStringLiteral("adminStoreProductsPager"));
    column->addWidget(pager);
  }
  return card;
}

// Builds one product line with its tick, texts, price and buttons. An id without a positive number
// leaves out the tick and the Delete button and locks View.
QWidget* AdminStoreInfoScreen::buildProductRow(QWidget* parent, const AdminStoreProductSummary& product, bool selectable) {
  const AdminStorePermissions rights = permissions();
  const bool bulkBusy = busy(Busy::togglingProducts) || busy(Busy::deletingProducts);
  const std::int64_t number = admin_json::parseNumericId(product.id);
  QPointer<AdminStoreInfoScreen> self(this);
  // No line is registered here: the widget serves as a width watcher, and the callback set at the
  // end moves the buttons.
  auto* row = new StoreCatalogueLines(kProductRowInOneLineFrom, parent);
  row->setObjectName(QStringLiteral("adminStoreProductRow"));
  row->setProperty("productId", product.id);
  auto* frame = new QVBoxLayout(row);
  frame->setContentsMargins(0, 0, 0, 0);
  auto* box = new QFrame(row);
  setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  frame->addWidget(box);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  // The tick needs both a bulk right and a number the bulk requests can send.
  if (selectable && number > 0) {
    auto* tick = new QCheckBox(box);
    tick->setObjectName(QStringLiteral("adminStoreProductCheck"));
    tick->setChecked(std::find(m_selectedProductIds.begin(), m_selectedProductIds.end(), number) != m_selectedProductIds.end());
    tick->setEnabled(!bulkBusy);
    tick->setAccessibleName(product.name);
    // Reports the new state to setProductSelected(), which stores it by number, so the tick
    // survives a change of page or filter.
    connect(tick, &QCheckBox::clicked, this, [self, number](bool on) {
      if (self) self->setProductSelected(number, on);
    });
    top->addWidget(tick);
  }
  top->addWidget(storeTileIcon(box, QStringLiteral("fastfood"), store_tone::sky()));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* id = new QLabel(QStringLiteral("#") + bidiLtr(product.id), box);
  id->setObjectName(QStringLiteral("adminStoreProductId"));
  id->setAlignment(readingStart(this));  // a Latin id would otherwise sit at the left in Arabic
  setRole(id, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 11});
  texts->addWidget(id);
  auto* name = new ClampedTextLabel(product.name, 1, box);
  name->setObjectName(QStringLiteral("adminStoreProductName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  texts->addWidget(name);
  auto* pills = new QHBoxLayout;
  pills->setSpacing(6);
  // Without a category the pill is left out, as an empty one would still take up space.
  if (!product.category.isEmpty()) {
    QWidget* category = adminStorePill(product.category, store_tone::slate(), {}, box);
    category->setObjectName(QStringLiteral("adminStoreProductCategory"));
    pills->addWidget(category);
  }
  QWidget* state = product.isActive ? adminStorePill(text("Active", "نشط"), store_tone::green(), {}, box)
                                    : adminStorePill(text("Hidden", "مخفي"), store_tone::red(), {}, box);
  state->setObjectName(QStringLiteral("adminStoreProductState"));
  pills->addWidget(state);
  pills->addStretch(1);
  texts->addLayout(pills);
  // The texts stretch, so price and actions sit at the end of the row.
  top->addLayout(texts, 1);
  auto* price = new QLabel(latinRun(QStringLiteral("EGP ") + formatFixedDecimals(product.price, 0)), box);
  price->setObjectName(QStringLiteral("adminStoreProductPrice"));
  setLook(price, KivoLook{.role = KivoRole::tintedText, .tint = KivoColor::primary(), .shape = KivoShape{.weight = 800, .pixelSize = 14}});
  top->addWidget(price);

  auto* actions = new QWidget(box);
  actions->setObjectName(QStringLiteral("adminStoreProductActions"));
  auto* actionLine = new QHBoxLayout(actions);
  actionLine->setContentsMargins(0, 0, 0, 0);
  actionLine->setSpacing(6);
  const bool toggling = productToggling(product.id);
  // The right asked for depends on where the switch leads: hiding an active product needs the
  // right to deactivate, showing a hidden one the right to activate.
  const bool mayToggle = product.isActive ? rights.canDeactivateProducts : rights.canActivateProducts;
  // Locked while this product waits for its answer or a bulk switch runs. The hourglass appears
  // for its own request alone, so the user sees which row is working.
  QPushButton* toggle = storeCatalogueButton(actions, "adminStoreProductToggle", product.isActive ? text("Hide", "إخفاء") : text("Show", "إظهار"),
                                             product.isActive ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                                             KivoRole::outlinedButton, std::nullopt, mayToggle && !toggling && !busy(Busy::togglingProducts),
                                             toggling);
  // The parameter refers to an element of a list that is gone once the tab is built. The handlers
  // capture this copy, which also fixes the state the user saw when pressing.
  const AdminStoreProductSummary shownProduct = product;
  connect(toggle, &QPushButton::clicked, this, [self, shownProduct] {
    if (self) runDetached(self->toggleProductStatus(shownProduct));
  });
  actionLine->addWidget(toggle);
  QPushButton* view = storeCatalogueButton(actions, "adminStoreProductView", text("View", "عرض"), QStringLiteral("open_in_new"),
                                           KivoRole::outlinedButton, std::nullopt, number > 0, false);
  connect(view, &QPushButton::clicked, this, [self, number] {
    if (!self || number <= 0) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/admin/product/") + QString::number(number));
  });
  actionLine->addWidget(view);
  // Collected so the arrange callback can resize exactly the buttons that were built; Delete joins
  // the list when it exists.
  QList<QPushButton*> buttons{toggle, view};
  if (rights.canDeleteProducts && number > 0) {
    QPushButton* remove = storeCatalogueButton(actions, "adminStoreProductDelete", text("Delete", "حذف"), QStringLiteral("delete"),
                                               KivoRole::outlinedButton, store_tone::red(), !busy(Busy::deletingProducts), false);
    // The helper passes just a tint, so the look is set again with red text and a red border as
    // well. The shape repeats the helper's values to keep the button the same size as its
    // neighbours.
    setLook(remove, KivoLook{.role = KivoRole::outlinedButton, .tint = store_tone::red(), .ink = store_tone::red(), .side = store_tone::red(),
                             .shape = KivoShape{.radius = 12, .padding = QMargins(12, 8, 12, 8), .weight = 700, .pixelSize = 13}});
    connect(remove, &QPushButton::clicked, this, [self, shownProduct] {
      if (self) runDetached(self->deleteSingleProduct(shownProduct));
    });
    actionLine->addWidget(remove);
    buttons << remove;
  }
  top->addWidget(actions);
  column->addLayout(top);
  auto* divider = new QFrame(box);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  // The row is built in its wide form, which has no divider; the first narrow arrangement shows
  // it.
  divider->hide();
  column->addWidget(divider);
  // An empty line that receives the actions when the row is narrow.
  auto* under = new QHBoxLayout;
  under->setContentsMargins(0, 0, 0, 0);
  column->addLayout(under);
  // Narrower than a line, the actions share the width under a divider.
  row->onArrange([top, under, actions, divider, buttons](bool wide) {
    if (wide) {
      // Removed from one line before being added to the other, as a widget may stand in a single
      // layout at a time. Both lines belong to the same box, so the widget keeps its parent and
      // its handlers.
      under->removeWidget(actions);
      top->addWidget(actions);
    } else {
      top->removeWidget(actions);
      under->addWidget(actions, 1);
    }
    divider->setVisible(!wide);
    // Narrow, the buttons expand to fill the line between them; wide, they go back to their
    // preferred width.
    for (QPushButton* button : buttons) button->setSizePolicy(wide ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
  });
  row->setAccessibleName(product.name);
  return row;
}

// ---- Product actions -----------------------------------------------------------------------------

void AdminStoreInfoScreen::patchProducts(const std::function<void(std::vector<AdminStoreProductSummary>&)>& patch) {
  // The details may be absent by the time an answer arrives, and then there is nothing to patch.
  if (!m_details) return;
  // Changes a copy and shows it as new details, so the shown list isn't altered halfway. The patch
  // runs before this method returns, which is why callers may capture their locals by reference.
  std::vector<AdminStoreProductSummary> products = m_details->products;
  patch(products);
  showLocalDetails(m_details->copyWith(std::move(products)));
}

namespace {

AdminRepository storeCatalogueRepository(KivoHttpClient* http) {
  // Thrown instead of returning an empty repository. The callers make this call inside their try
  // block, so a missing client ends as a message like a failed request.
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return AdminRepository(*http);
}

}  // namespace

// Takes the product by value: the coroutine goes on after the click handler returns, and a
// reference would then point to nothing. Success patches the list in place, failure shows a
// message and leaves the old state.
QCoro::Task<void> AdminStoreInfoScreen::toggleProductStatus(AdminStoreProductSummary product) {
  const std::int64_t number = admin_json::parseNumericId(product.id);
  // One press, one request: this product's switch waits for its own answer.
  if (number <= 0 || productToggling(product.id) || busy(Busy::togglingProducts)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // Marked and drawn before the request is sent, so the switch is already locked while the answer
  // is awaited.
  m_togglingProductIds.insert(product.id);
  render();
  // The target is fixed from the state that was pressed. The patch after the answer uses this same
  // value, not whatever the list holds by then.
  const bool activate = !product.isActive;
  KivoHttpClient* http = m_deps.http;
  try {
    AdminRepository repository = storeCatalogueRepository(http);
    if (activate) {
      auto showing = repository.activateProduct(number);
      co_await std::move(showing);
    } else {
      auto hiding = repository.deactivateProduct(number);
      co_await std::move(hiding);
    }
    // The screen may have been closed during the wait. From here on members are reached through
    // the guarded pointer, not through this.
    if (!self) co_return;
    const QString id = product.id;
    // Cleared before the patch, so the row drawn from the patched list no longer counts as
    // waiting.
    self->m_togglingProductIds.remove(id);
    self->patchProducts([&](std::vector<AdminStoreProductSummary>& products) {
      for (AdminStoreProductSummary& item : products) {
        // The flag and the status word are changed together, so the filter and the pill can't
        // disagree. The word is stored in English in both languages, as the pill has its own
        // translated text.
        if (item.id == id) item = item.copyWith(activate, activate ? QStringLiteral("Active") : QStringLiteral("Inactive"));
      }
    });
    co_return;
  } catch (...) {
    if (self) self->snack(formatError(self, std::current_exception()));
  }
  // Reached after a failure, since the successful path returns inside the try block. The mark is
  // removed and the row drawn again with its unchanged state.
  if (!self) co_return;
  self->m_togglingProductIds.remove(product.id);
  self->render();
}

QCoro::Task<void> AdminStoreInfoScreen::deleteSingleProduct(AdminStoreProductSummary product) {
  // The number is worked out before the question is asked and is used for the request, the
  // selection and the list alike.
  const std::int64_t number = admin_json::parseNumericId(product.id);
  if (number <= 0 || busy(Busy::deletingProducts) || busy(Busy::togglingProducts)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  const QString quoted = QLatin1Char('"') + product.name + QLatin1Char('"');
  auto asking = confirm(this, directionText(QStringLiteral("Delete Product"), QStringLiteral("حذف المنتج")),
                        directionText(QStringLiteral("Are you sure you want to delete ") + quoted + QLatin1Char('?'),
                                      QStringLiteral("هل أنت متأكد من حذف ") + quoted + QStringLiteral("؟ سيتم حذفه (Soft Delete).")),
                        directionText(QStringLiteral("Delete"), QStringLiteral("حذف")));
  // The screen can be closed while the question is open, so the next line checks both the answer
  // and the screen.
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  KivoHttpClient* http = self->m_deps.http;
  try {
    AdminRepository repository = storeCatalogueRepository(http);
    auto deleting = repository.deleteProduct(number);
    co_await std::move(deleting);
    if (!self) co_return;
    self->snack(self->directionText(QStringLiteral("Product deleted successfully"), QStringLiteral("تم حذف المنتج بنجاح")), std::chrono::seconds(4));
    auto& selected = self->m_selectedProductIds;
    // Dropped from the selection too; otherwise the bulk buttons would go on counting a deleted
    // product and send its number.
    selected.erase(std::remove(selected.begin(), selected.end(), number), selected.end());
    self->patchProducts([number](std::vector<AdminStoreProductSummary>& products) {
      // Compares parsed numbers, the same form the request used, and takes out the matching entry
      // without a reload.
      products.erase(std::remove_if(products.begin(), products.end(),
                                    [number](const AdminStoreProductSummary& item) { return admin_json::parseNumericId(item.id) == number; }),
                     products.end());
    });
  } catch (...) {
    // After a failure the product stays in the list and in the selection, so the deletion can be
    // tried again.
    if (self) self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
  }
}

QCoro::Task<void> AdminStoreInfoScreen::bulkToggleSelectedProducts(bool activate) {
  // Switching and deleting exclude each other, because both work on the same selection and clear
  // it when they succeed.
  if (m_selectedProductIds.empty() || busy(Busy::togglingProducts) || busy(Busy::deletingProducts)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // Copied because the selection is cleared before the patch and the message use the ids. It also
  // ties the patch to what was sent.
  const std::vector<std::int64_t> ids = m_selectedProductIds;
  // Set before the request so that the buttons that read this flag are locked while it runs.
  setBusy(Busy::togglingProducts, true);
  KivoHttpClient* http = m_deps.http;
  try {
    AdminRepository repository = storeCatalogueRepository(http);
    if (activate) {
      auto showing = repository.bulkActivateProducts(ids);
      co_await std::move(showing);
    } else {
      auto hiding = repository.bulkDeactivateProducts(ids);
      co_await std::move(hiding);
    }
    if (!self) co_return;
    // Cleared before the patch, so the list is shown again without ticks. A failed request skips
    // this and keeps the selection.
    self->m_selectedProductIds.clear();
    self->patchProducts([&](std::vector<AdminStoreProductSummary>& products) {
      for (AdminStoreProductSummary& item : products) {
        // The patch walks the full loaded list, not the filtered one, so selected products hidden
        // by the filter or on another page are updated as well.
        if (std::find(ids.begin(), ids.end(), admin_json::parseNumericId(item.id)) == ids.end()) continue;
        item = item.copyWith(activate, activate ? QStringLiteral("Active") : QStringLiteral("Inactive"));
      }
    });
    // Counts the ids sent, so five selected products read "5" even if one of them has since left
    // the loaded list.
    const QString n = QString::number(ids.size());
    self->snack(activate ? self->directionText(QStringLiteral("Successfully showed ") + n + QStringLiteral(" products"),
                                               QStringLiteral("تم إظهار ") + n + QStringLiteral(" منتج بنجاح"))
                         : self->directionText(QStringLiteral("Successfully hid ") + n + QStringLiteral(" products"),
                                               QStringLiteral("تم إخفاء ") + n + QStringLiteral(" منتج بنجاح")),
                std::chrono::seconds(4));
  } catch (...) {
    if (self) {
      self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
      // The one-by-one fallback may have switched some of them: the stored states are read again.
      self->startRefresh();
    }
  }
  // Both the successful and the failed path end here, so an error can't leave the buttons locked.
  if (self) self->setBusy(Busy::togglingProducts, false);
}

QCoro::Task<void> AdminStoreInfoScreen::bulkDeleteSelectedProducts() {
  if (m_selectedProductIds.empty() || busy(Busy::deletingProducts) || busy(Busy::togglingProducts)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // Copied before the question is asked, so the number the user confirms is the number deleted,
  // even if the selection changes in the meantime.
  const std::vector<std::int64_t> ids = m_selectedProductIds;
  const QString n = QString::number(ids.size());
  auto asking = confirm(this, directionText(QStringLiteral("Delete Selected Products"), QStringLiteral("حذف المنتجات المحددة")),
                        directionText(QStringLiteral("Are you sure you want to delete ") + n +
                                          QStringLiteral(" products? They will be soft-deleted to preserve order history."),
                                      QStringLiteral("هل أنت متأكد من حذف ") + n +
                                          QStringLiteral(" منتج؟ سيتم حذفها (Soft Delete) بحيث لن تظهر للعملاء مع الحفاظ على سجل الطلبات السابقة.")),
                        directionText(QStringLiteral("Delete ") + n + QStringLiteral(" items"), QStringLiteral("حذف ") + n + QStringLiteral(" منتج")));
  const bool confirmed = co_await std::move(asking);
  // The flags are checked a second time because another bulk action may have started while the
  // question was open.
  if (!confirmed || !self || self->busy(Busy::deletingProducts) || self->busy(Busy::togglingProducts)) co_return;
  // Set after the confirmation, so declining leaves no flag to take back.
  self->setBusy(Busy::deletingProducts, true);
  KivoHttpClient* http = self->m_deps.http;
  try {
    AdminRepository repository = storeCatalogueRepository(http);
    auto deleting = repository.bulkDeleteProducts(ids);
    co_await std::move(deleting);
    if (!self) co_return;
    self->snack(self->directionText(QStringLiteral("Successfully deleted ") + n + QStringLiteral(" products"),
                                    QStringLiteral("تم حذف ") + n + QStringLiteral(" منتج بنجاح")),
                std::chrono::seconds(4));
    // The deleted products made up the selection, so it is emptied before the list is shown
    // without them.
    self->m_selectedProductIds.clear();
    self->patchProducts([&ids](std::vector<AdminStoreProductSummary>& products) {
      // Moves the kept products to the front in their order and cuts off the rest; an id that is
      // no longer in the list is simply not found.
      products.erase(std::remove_if(products.begin(), products.end(),
                                    [&ids](const AdminStoreProductSummary& item) {
                                      return std::find(ids.begin(), ids.end(), admin_json::parseNumericId(item.id)) != ids.end();
                                    }),
                     products.end());
    });
  } catch (...) {
    // List and selection stay as they were after a failure, so the same products can be tried
    // again.
    if (self) self->snack(formatError(self, std::current_exception()), std::chrono::seconds(4));
  }
  // Runs after success and failure alike; a screen that is gone has no flag to reset.
  if (self) self->setBusy(Busy::deletingProducts, false);
}

}  // namespace kivo
