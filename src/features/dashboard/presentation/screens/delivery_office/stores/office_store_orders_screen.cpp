/*
 * Shows one store of a delivery office on two tabs, its products and its running orders, and lets
 * permitted users search, switch, add and edit products. reload() gathers stores, orders and
 * products and puts them into m_data in one step; rebuild() draws from m_data through
 * fillHeader(), fillProducts() and fillOrders(), inside a view that buildLoadedView() sets up
 * beforehand. A product that was switched or edited goes into m_data through
 * upsertProductInCache() without a new load. State changes ask for a redraw with
 * scheduleRebuild(), which merges several requests into one. canConfirm() and canToggleProducts()
 * decide both which controls are built and which product requests may start.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_orders_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_product_editor.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace kivo::office {

namespace {

// May not be larger than the number of products the service puts on a page.
// loadAllOfficeStoreProducts() takes a shorter reply for the last one, so with 100 here and pages
// of 50 it would stop after the first page.
constexpr int kStoreProductsPerRequest = 100;

// A card that runs `onTap` on a click or Enter.
class StorePageTapCard : public GlassCard {
public:
  StorePageTapCard(const Options& options, std::function<void()> onTap, QWidget* parent)
      : GlassCard(options, parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // The card must be reachable with Tab for keyPressEvent() to get its keys; a click gives it no
    // focus.
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  // Counts as a tap only when the left button is released over the card, so a press can be called
  // off by dragging away from it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
      // The tap may lead to another screen and destroy this card, and m_onTap with it. The copy on
      // the stack keeps the running function alive, and nothing of the card is touched after the
      // call.
      const std::function<void()> tap = m_onTap;
      tap();
      return;
    }
    GlassCard::mouseReleaseEvent(event);
  }
  // Space works like Enter. Other keys go to the base class, so the usual key handling is kept.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      // Copied for the same reason as in mouseReleaseEvent().
      const std::function<void()> tap = m_onTap;
      tap();
      return;
    }
    GlassCard::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// The box is returned without a parent, so the receiver has to take ownership of it.
QWidget* storePagePicturePlaceholder(const QString& icon) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* mark = new KivoIconLabel(icon, 34, KivoColor::mutedText(), box);
  mark->setAlignment(Qt::AlignCenter);
  column->addWidget(mark);
  setRole(box, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  return box;
}

// Widgets are hidden at once but deleted later, because the call can come from a widget in the
// column itself: a press on the pagination bar leads through setProductPage() to the clearing of
// the list that holds the bar. takeAt() hands over the layout item, which is deleted here; it does
// not own its widget. Widgets inside nested layouts would be missed, so the columns cleared this
// way hold only widgets, spacing and stretches.
void clearStorePageColumn(QVBoxLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

// Fetches page after page and joins them in the service's order. A product can slide onto the next
// page when the list changes between two requests, so an id already seen is skipped and its first
// copy kept. A failing page ends the whole walk with its exception, never with a partial list. The
// parameters are taken by value because the coroutine goes on after the caller's temporaries may
// be gone.
QCoro::Task<std::vector<SellerProductItem>> loadAllOfficeStoreProducts(DeliveryOfficeRepository repository, QString sellerId) {
  std::vector<SellerProductItem> products;
  QSet<QString> seen;
  for (int page = 1;; ++page) {
    PagedResponse<std::vector<SellerProductItem>> reply = co_await repository.fetchStoreProducts(sellerId, page);
    // Counts what was received, repeats included, so a full page with some repeated products is
    // not mistaken for a short last one.
    const std::size_t received = reply.data.size();
    for (SellerProductItem& product : reply.data) {
      if (seen.contains(product.id)) continue;
      seen.insert(product.id);
      products.push_back(std::move(product));
    }
    // Either sign ends the walk: the page count the service reports, or a page that is not full.
    // With 230 products the pages bring 100, 100 and 30, and the third ends it on both counts.
    if (page >= reply.pagination.lastPage || received < std::size_t(kStoreProductsPerRequest)) break;
  }
  co_return products;
}

// `query` has to arrive trimmed and in lower case, as matchingProducts() prepares it; only the
// product's side is lowered here. The parts are joined with spaces and searched as one text, so a
// query can also span two neighbours: name "Tea" with description "Hot" matches "tea hot".
bool officeStoreProductMatches(const SellerProductItem& product, const QString& query) {
  if (query.isEmpty()) return true;
  QStringList parts{product.name, product.description, product.sku, product.section};
  parts << product.categories;
  // Add-on groups and their values are searched too, so the label of an add-on finds the products
  // that offer it.
  for (const ProductOptionGroup& group : product.optionGroups) {
    parts << group.name;
    for (const ProductOptionValue& value : group.values) parts << value.label;
  }
  return parts.join(QLatin1Char(' ')).toLower().contains(query);
}

// Takes 72 percent of the window's height, which is first held between 420 and 960, and drops the
// fraction. A window 720 high gives 518; anything up to 420 gives 302 and anything from 960 gives
// 691.
int officeStoreTabAreaHeight(int windowHeight) { return int(0.72 * double(std::clamp(windowHeight, 420, 960))); }

// ---- The screen ------------------------------------------------------------------------------------

DeliveryOfficeStoreOrdersScreen::DeliveryOfficeStoreOrdersScreen(QString sellerId, OfficeScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_sellerId(std::move(sellerId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOfficeStoreOrdersScreen"));
  m_column = startDashboardScreen(this, m_body, 14);
  // Holds the spinner or the failure. The loaded view is added to the same column later, and
  // rebuild() shows one of the two and hides the other.
  m_stateView = new QWidget(m_body);
  m_stateColumn = new QVBoxLayout(m_stateView);
  m_stateColumn->setContentsMargins(0, 0, 0, 0);
  m_column->addWidget(m_stateView);
  rebuildFrame();
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
  // F5 reloads only while the focus is in this screen or one of its children, so other widgets of
  // the window keep the key for themselves.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [self] {
    if (self) runDetached(self->reload());
  });
  // Draws a first view right away instead of waiting for the redraw that reload() queues.
  rebuild();
  runDetached(reload());
}

DeliveryOfficeStoreOrdersScreen::~DeliveryOfficeStoreOrdersScreen() = default;

TimeSource& DeliveryOfficeStoreOrdersScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// The user is asked for at each call instead of being stored, so a change of role counts from the
// next check on.
bool DeliveryOfficeStoreOrdersScreen::canConfirm() const {
  return officeUserMayConfirm(m_deps.currentUser ? m_deps.currentUser() : std::nullopt);
}

// The wider of the two rights: whoever may confirm has it, and so does a supervisor of the office.
// It covers seeing, searching and switching products, while adding and editing them need
// canConfirm().
bool DeliveryOfficeStoreOrdersScreen::canToggleProducts() const {
  if (canConfirm()) return true;
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isSupervisor();
}

void DeliveryOfficeStoreOrdersScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(3), time()); }

void DeliveryOfficeStoreOrdersScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    // Every text of the loaded view is in the page's language: it is built again.
    if (m_loaded) {
      m_loaded->hide();
      m_loaded->deleteLater();
      // With the pointer cleared, rebuild() builds a new view in the new language. m_data stays,
      // so no request is needed for it.
      m_loaded = nullptr;
    }
    scheduleRebuild();
  }
}

// The height of the tab area depends on the window, so it is set again with each resize.
void DeliveryOfficeStoreOrdersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTabArea();
}

void DeliveryOfficeStoreOrdersScreen::rebuildFrame() {
  DashboardPage::Options options;
  options.title = officeText(officeArabic(this), "Store", "المطعم");
  options.showBackButton = false;  // the header card carries the way back
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  // Awaits the same reload() that F5 and the constructor start, so its failure reaches whoever
  // awaits the refresh.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_pageFrame, m_body, std::move(options));
}

// ---- Loading ---------------------------------------------------------------------------------------

QCoro::Task<void> DeliveryOfficeStoreOrdersScreen::reload() {
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  // Each load takes a new number, and only the holder of the latest may write its result. If F5
  // starts load 2 while load 1 is waiting, load 1 finds 2 in m_generation when it ends and its
  // result is dropped.
  const quint64 generation = ++m_generation;
  m_state = LoadState::running;
  scheduleRebuild();
  std::optional<OfficeStorePageData> loaded;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so a missing client ends like any other failed load, with the state
    // set and a message to show.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    DeliveryOfficeRepository repository(*m_deps.http);
    // QCoro tasks start running when they are created, so both requests are under way before the
    // first is awaited and the wait is that of the slower one.
    QCoro::Task<std::vector<DeliveryOfficeStoreRow>> storesRequest = repository.fetchStores();
    QCoro::Task<std::vector<DeliveryOfficeOrderRow>> ordersRequest = repository.fetchOrders();
    // Both answers are awaited even when the first request fails, so neither task is abandoned
    // while it may still use `repository`. If both fail, the stores' failure is the one reported.
    std::exception_ptr first;
    std::vector<DeliveryOfficeStoreRow> stores;
    std::vector<DeliveryOfficeOrderRow> orders;
    try {
      stores = co_await std::move(storesRequest);
    } catch (...) {
      first = std::current_exception();
    }
    try {
      orders = co_await std::move(ordersRequest);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
    // The lines below read members, which are gone if the screen was destroyed during the
    // requests.
    if (!self) co_return;
    OfficeStorePageData data;
    // Without the right no products are requested. The list then stays empty, its figures read 0
    // and the products tab shows a lock notice in place of a list.
    if (canToggleProducts()) data.products = co_await loadAllOfficeStoreProducts(repository, m_sellerId);
    // Kept when no row has this seller's id, so the page still opens with the orders and products
    // that were found.
    data.store = DeliveryOfficeStoreRow::empty();
    for (const DeliveryOfficeStoreRow& store : stores) {
      if (store.sellerId == m_sellerId) {
        data.store = store;
        break;
      }
    }
    for (DeliveryOfficeOrderRow& order : orders) {
      // The request names no store, so the orders are narrowed to this seller here. Delivered and
      // cancelled ones are kept in the data and passed over where they are counted and drawn.
      if (order.sellerId == m_sellerId) data.orders.push_back(std::move(order));
    }
    loaded = std::move(data);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self && generation == m_generation) {
    // Only a complete load replaces m_data, so store, orders and products change together or not
    // at all.
    if (loaded) m_data = std::move(loaded);
    m_failure = failure;
    m_state = failure ? LoadState::failed : LoadState::succeeded;
    scheduleRebuild();
  }
  // Passed on after the page has recorded it, and also when this load was outdated by a newer one.
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> DeliveryOfficeStoreOrdersScreen::toggleProduct(SellerProductItem product, bool value) {
  // One request per product at a time: a second press before the answer would race the first.
  if (!m_deps.http || m_toggling.contains(product.id) || !canToggleProducts()) co_return;
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  const bool arabic = officeArabic(this);
  const QString id = product.id;
  // From here until the answer productCard() draws this product's switch disabled. Each of the
  // three endings below takes the id out again if the screen still exists; an id left behind would
  // block the product's switch for good.
  m_toggling.insert(id);
  scheduleRebuild();
  DeliveryOfficeRepository repository(*m_deps.http);
  try {
    // The product the service returns goes into the cache, not the value that was pressed, so the
    // card shows what was really stored.
    const SellerProductItem saved = co_await repository.updateStoreProduct(m_sellerId, id, value);
    if (!self) co_return;
    m_toggling.remove(id);
    // Queues the redraw itself, which is why this branch has no scheduleRebuild() of its own as
    // the failing ones do.
    upsertProductInCache(saved);
    snack(value ? officeText(arabic, "Product enabled.", "تم إتاحة المنتج.") : officeText(arabic, "Product disabled.", "تم إيقاف المنتج."));
  } catch (const HttpClientException& error) {
    if (!self) co_return;
    // The cached product was not touched, so the redraw brings the switch back enabled and in its
    // old position.
    m_toggling.remove(id);
    scheduleRebuild();
    snack(officeDioMessage(error, arabic));
  } catch (...) {
    if (!self) co_return;
    m_toggling.remove(id);
    scheduleRebuild();
  }
}

// Replaces the product with the same id where it stands, or puts an unknown one at the front, so a
// product just added appears first when no search hides it. With A and B cached, a new C gives C,
// A, B, and a changed B gives A, B. Before the first successful load there is no list to change
// and the call does nothing.
void DeliveryOfficeStoreOrdersScreen::upsertProductInCache(const SellerProductItem& product) {
  if (!m_data) return;
  std::vector<SellerProductItem> products;
  const bool known = std::any_of(m_data->products.begin(), m_data->products.end(),
                                 [&](const SellerProductItem& cached) { return cached.id == product.id; });
  if (known) {
    products = m_data->products;
    for (SellerProductItem& cached : products) {
      if (cached.id == product.id) cached = product;
    }
  } else {
    products.push_back(product);
    products.insert(products.end(), m_data->products.begin(), m_data->products.end());
  }
  m_data->products = std::move(products);
  scheduleRebuild();
}

// An empty `product` asks for a new one, which here only decides the closing message. What the
// editor returns goes straight into the cache without a reload; when it returns nothing, the page
// stays as it is.
QCoro::Task<void> DeliveryOfficeStoreOrdersScreen::editProduct(std::optional<SellerProductItem> product) {
  if (!m_deps.http || !canConfirm()) co_return;
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  const bool arabic = officeArabic(this);
  const bool adding = !product.has_value();
  OfficeStoreProductEditorDeps editor;
  editor.http = m_deps.http;
  editor.sellerId = m_sellerId;
  editor.apiBase = m_deps.apiBase;
  editor.arabic = arabic;
  const std::optional<SellerProductItem> saved = co_await editOfficeStoreProduct(this, editor, product);
  if (!self || !saved) co_return;
  upsertProductInCache(*saved);
  snack(adding ? officeText(arabic, "Product added.", "تمت إضافة المنتج.") : officeText(arabic, "Product updated.", "تم تحديث المنتج."));
}

// Filters the cached products afresh on each call and keeps their order. fillHeader() counts the
// result and fillProducts() lists it, so the figure and the list agree. The query is trimmed and
// lowered here because officeStoreProductMatches() relies on it; with an empty search all products
// match.
std::vector<SellerProductItem> DeliveryOfficeStoreOrdersScreen::matchingProducts() const {
  std::vector<SellerProductItem> matches;
  if (!m_data) return matches;
  const QString query = m_search ? m_search->text().trimmed().toLower() : QString();
  for (const SellerProductItem& product : m_data->products) {
    if (officeStoreProductMatches(product, query)) matches.push_back(product);
  }
  return matches;
}

// Used by the pagination bar, and with page 1 by each change of the search, as a page of the old
// result may not exist in the new one. It refills only the header and the product list; the search
// field lies outside both, so it keeps its focus and cursor during typing.
void DeliveryOfficeStoreOrdersScreen::setProductPage(int page) {
  m_productPage = page;
  if (!m_loaded || !m_data) return;
  fillHeader();  // the search figure follows the search
  fillProducts();
}

void DeliveryOfficeStoreOrdersScreen::setTab(Tab tab) {
  // Remembered before the check, so a view that is built later opens on this tab.
  m_tab = tab;
  if (!m_tabs) return;
  // The enum's value is used as the index, so buildLoadedView() must add the two pages in the
  // enum's order.
  m_tabs->setCurrentIndex(int(tab));
  setSelected(m_productsTab, tab == Tab::products);
  setSelected(m_ordersTab, tab == Tab::orders);
}

// ---- View ------------------------------------------------------------------------------------------

void DeliveryOfficeStoreOrdersScreen::scheduleRebuild() {
  // Requests made before the timer fires share one rebuild. The zero timer also waits until
  // control is back in the event loop, so a widget whose signal led here ends its handler before
  // the cards are replaced.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the rebuild, so a change requested during it queues another pass instead of
    // being lost.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}

void DeliveryOfficeStoreOrdersScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearStorePageColumn(m_stateColumn);
  if (m_data) {
    // Shown data stays on screen during a reload and after a failed one.
    m_stateView->hide();
    // Built when missing and only refilled afterwards, so the search text and the chosen tab
    // survive a reload.
    if (!m_loaded) buildLoadedView();
    m_loaded->show();
    fillHeader();
    fillProducts();
    fillOrders();
  } else {
    if (m_loaded) m_loaded->hide();
    m_stateView->show();
    if (m_state == LoadState::running) {
      auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_stateView);
      spinner->setObjectName(QStringLiteral("officeStorePageSpinner"));
      m_stateColumn->addSpacing(40);
      m_stateColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    } else {
      DashboardEmptyState::Options options;
      options.title = officeText(arabic, "Could not load store data", "تعذر تحميل بيانات المطعم");
      // A page without data may also have no recorded failure, and then the general text is shown.
      options.message = m_failure ? officeErrorText(m_failure, arabic)
                                  : officeText(arabic, "No data available to display.", "لا توجد بيانات متاحة للعرض.");
      options.icon = QStringLiteral("error_outline");
      auto* failed = new DashboardEmptyState(options, m_stateView);
      failed->setObjectName(QStringLiteral("officeStorePageFailed"));
      m_stateColumn->addWidget(failed);
    }
    m_stateColumn->addStretch(1);
  }
  emit rebuilt();
}

// Builds the lasting parts of the page and leaves the header, product and order columns empty for
// the fill methods. The user's rights are read here, so the search row, the add button or the lock
// notice stay as built until the whole view is built again.
void DeliveryOfficeStoreOrdersScreen::buildLoadedView() {
  const bool arabic = officeArabic(this);
  m_loaded = new QWidget(m_body);
  m_loaded->setObjectName(QStringLiteral("officeStorePageLoaded"));
  auto* column = new QVBoxLayout(m_loaded);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  m_column->addWidget(m_loaded);

  auto* header = new QWidget(m_loaded);
  m_headerColumn = new QVBoxLayout(header);
  m_headerColumn->setContentsMargins(0, 0, 0, 0);
  m_headerColumn->setSpacing(14);
  column->addWidget(header);

  // The two tabs; their labels are Arabic in both languages.
  auto* tabRow = new QWidget(m_loaded);
  auto* tabs = new QHBoxLayout(tabRow);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(8);
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  const auto tabButton = [&](const QString& text, const QString& name, Tab tab) {
    auto* button = new QPushButton(text, tabRow);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    setRole(button, KivoRole::tab, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(18, 8, 18, 8), .weight = 700});
    connect(button, &QPushButton::clicked, this, [self, tab] {
      if (self) self->setTab(tab);
    });
    tabs->addWidget(button);
    return button;
  };
  m_productsTab = tabButton(QStringLiteral("المنتجات"), QStringLiteral("officeStoreProductsTab"), Tab::products);
  m_ordersTab = tabButton(QStringLiteral("الطلبات"), QStringLiteral("officeStoreOrdersTab"), Tab::orders);
  tabs->addStretch(1);
  column->addWidget(tabRow);

  m_tabs = new QStackedWidget(m_loaded);
  m_tabs->setObjectName(QStringLiteral("officeStoreTabArea"));
  column->addWidget(m_tabs);

  // Products.
  auto* productsPage = new QWidget(m_tabs);
  auto* productsColumn = new QVBoxLayout(productsPage);
  productsColumn->setContentsMargins(0, 0, 0, 0);
  productsColumn->setSpacing(12);
  if (canToggleProducts()) {
    auto* searchRow = new QWidget(productsPage);
    auto* searchLayout = new QBoxLayout(QBoxLayout::LeftToRight, searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(10);
    m_search = new QLineEdit(searchRow);
    m_search->setObjectName(QStringLiteral("officeStoreSearch"));
    m_search->setPlaceholderText(officeText(arabic, "Search products and add-ons", "بحث في المنتجات والإضافات"));
    m_search->setAccessibleName(m_search->placeholderText());
    m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    // Follows textChanged, so each keystroke and the clear button filter at once, without a
    // request to the service.
    connect(m_search, &QLineEdit::textChanged, this, [self] {
      if (self) self->setProductPage(1);
    });
    searchLayout->addWidget(m_search, 1);
    if (canConfirm()) {
      m_addProduct = officeButton(officeText(arabic, "Add product", "إضافة منتج"), QStringLiteral("add"), KivoRole::filledButton,
                                  std::nullopt, QStringLiteral("officeStoreAddProduct"), searchRow);
      connect(m_addProduct, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->editProduct(std::nullopt));
      });
      searchLayout->addWidget(m_addProduct);
      // From 520 wide the field and the button share a row; below that the button drops under the
      // field. Only the layout's direction changes, so the field keeps its text and focus.
      followOfficeWidth(searchRow, [searchLayout](int width) {
        searchLayout->setDirection(width >= 520 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
      });
    }
    productsColumn->addWidget(searchRow);
    auto* scroll = new QScrollArea(productsPage);
    scroll->setObjectName(QStringLiteral("officeStoreProductScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* list = new QWidget(scroll);
    m_productColumn = new QVBoxLayout(list);
    m_productColumn->setContentsMargins(0, 0, 6, 0);
    m_productColumn->setSpacing(10);
    scroll->setWidget(list);
    productsColumn->addWidget(scroll, 1);
  } else {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "You cannot view products", "لا تملك صلاحية عرض المنتجات");
    options.message = officeText(arabic, "Store product access is limited to managers and supervisors.",
                                 "عرض وتعديل منتجات المطعم متاح للمدير والمشرف فقط.");
    options.icon = QStringLiteral("lock");
    auto* denied = new DashboardEmptyState(options, productsPage);
    denied->setObjectName(QStringLiteral("officeStoreProductsDenied"));
    productsColumn->addWidget(denied);
    productsColumn->addStretch(1);
  }
  m_tabs->addWidget(productsPage);

  // Orders.
  auto* ordersScroll = new QScrollArea(m_tabs);
  ordersScroll->setObjectName(QStringLiteral("officeStoreOrdersScroll"));
  ordersScroll->setWidgetResizable(true);
  ordersScroll->setFrameShape(QFrame::NoFrame);
  auto* ordersList = new QWidget(ordersScroll);
  m_ordersColumn = new QVBoxLayout(ordersList);
  m_ordersColumn->setContentsMargins(0, 0, 6, 0);
  m_ordersColumn->setSpacing(10);
  ordersScroll->setWidget(ordersList);
  m_tabs->addWidget(ordersScroll);

  // Called once both pages are in the stack, as an index without a page would select nothing. It
  // restores the remembered tab, so a change of language does not throw the user back to the other
  // one.
  setTab(m_tab);
  // An earlier resize found no tab area to size, so the height is set here for the first time.
  placeTabArea();
}

void DeliveryOfficeStoreOrdersScreen::placeTabArea() {
  if (!m_tabs) return;
  const QWidget* top = window();
  // With a fixed height the product and order lists scroll inside their own areas instead of
  // making the page longer.
  m_tabs->setFixedHeight(officeStoreTabAreaHeight(top ? top->height() : height()));
}

// Reads m_data without a check, unlike the other two fill methods, so callers must make sure that
// data is there; rebuild() and setProductPage() both do.
void DeliveryOfficeStoreOrdersScreen::fillHeader() {
  const bool arabic = officeArabic(this);
  clearStorePageColumn(m_headerColumn);
  QWidget* holder = m_headerColumn->parentWidget();
  const DeliveryOfficeStoreRow& store = m_data->store;
  const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; };

  auto* card = new GlassCard(GlassCard::Options{}, holder);
  card->setObjectName(QStringLiteral("officeStoreHeader"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* back = new DashboardBackButton(card);
  back->setObjectName(QStringLiteral("officeStoreBack"));
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  connect(back, &QToolButton::clicked, this, [self] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) runDashboardBack(*navigator, QStringLiteral("/delivery-office/stores/") + self->m_sellerId);
  });
  titleRow->addWidget(back);
  QLabel* name = officeLabel(orDash(store.storeName), KivoRole::strongText, card, 900, 22, true);
  name->setObjectName(QStringLiteral("officeStoreTitle"));
  // Qt mirrors plain left and right in a right-to-left layout. AlignAbsolute turns that off, so
  // the side picked by language is the side that is used.
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  titleRow->addWidget(name, 1);
  column->addLayout(titleRow);
  auto* facts = new QWidget(card);
  auto* flow = new KivoFlowLayout(facts, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(officeKv(officeText(arabic, "Seller", "اسم البائع"), orDash(store.sellerName), facts, QStringLiteral("officeStoreSeller")));
  flow->addWidget(officeKv(officeText(arabic, "Phone", "الهاتف"), orDash(store.phone), facts, QStringLiteral("officeStorePhone")));
  flow->addWidget(officeKv(officeText(arabic, "Status", "الحالة"),
                           store.isActive ? officeText(arabic, "Active", "نشط") : officeText(arabic, "Inactive", "غير نشط"), facts,
                           QStringLiteral("officeStoreStatus")));
  flow->addWidget(officeKv(officeText(arabic, "Store now", "المتجر الآن"),
                           store.isStoreOpen ? officeText(arabic, "Open", "مفتوح") : officeText(arabic, "Closed", "مغلق"), facts,
                           QStringLiteral("officeStoreNow")));
  column->addWidget(facts);
  m_headerColumn->addWidget(card);

  const std::vector<SellerProductItem>& products = m_data->products;
  const auto available = std::count_if(products.begin(), products.end(), [](const SellerProductItem& p) { return p.availableToday; });
  // The same test as in fillOrders(), so this figure equals the number of order cards on the other
  // tab.
  const auto active = std::count_if(m_data->orders.begin(), m_data->orders.end(), [](const DeliveryOfficeOrderRow& o) {
    return !isDeliveredStatus(o.status) && !isCancelledStatus(o.status);
  });
  // While the search is empty the last figure equals the first.
  QList<DashboardStatItem> figures{
      {officeText(arabic, "Products", "المنتجات"), QString::number(products.size()), QStringLiteral("inventory_2")},
      {officeText(arabic, "Available", "المتاح"), QString::number(available), QStringLiteral("check_circle")},
      {officeText(arabic, "Active orders", "الطلبات الشغالة"), QString::number(active), QStringLiteral("local_shipping")},
      {officeText(arabic, "Search results", "نتائج البحث"), QString::number(matchingProducts().size()), QStringLiteral("search")},
  };
  auto* stats = new DashboardStatsRow(figures, holder);
  stats->setObjectName(QStringLiteral("officeStoreFigures"));
  m_headerColumn->addWidget(stats);
}

void DeliveryOfficeStoreOrdersScreen::fillProducts() {
  // There is no product column to fill for a user who was given the lock notice.
  if (!m_productColumn || !m_data) return;
  const bool arabic = officeArabic(this);
  clearStorePageColumn(m_productColumn);
  QWidget* list = m_productColumn->parentWidget();
  const std::vector<SellerProductItem> matches = matchingProducts();
  const int pages = officePageCount(qsizetype(matches.size()));
  // The remembered page can lie past the end once there are fewer matches, so it is limited for
  // drawing. std::clamp() needs an upper bound no lower than 1, which officePageCount() has to
  // give even for an empty result.
  const int page = std::clamp(m_productPage, 1, pages);
  if (matches.empty()) {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "No products", "لا توجد منتجات");
    options.message = officeText(arabic, "No matching products.", "لا توجد نتائج مطابقة.");
    options.icon = QStringLiteral("inventory_2");
    auto* empty = new DashboardEmptyState(options, list);
    empty->setObjectName(QStringLiteral("officeStoreProductsEmpty"));
    m_productColumn->addWidget(empty);
  } else {
    // Pages count from 1 and the list from 0: page 1 starts at index 0, page 3 after two full
    // pages. The upper bound is cut at the end of the list, as the last page may not be full.
    const std::size_t from = std::size_t(page - 1) * std::size_t(kOfficePageSize);
    const std::size_t to = std::min(matches.size(), from + std::size_t(kOfficePageSize));
    for (std::size_t i = from; i < to; ++i) m_productColumn->addWidget(productCard(matches[i], list));
  }
  if (pages > 1) {
    QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
    auto* bar = new OfficePaginationBar(page, pages, qsizetype(matches.size()), arabic,
                                        [self](int chosen) {
                                          if (self) self->setProductPage(chosen);
                                        },
                                        list);
    bar->setObjectName(QStringLiteral("officePaginationBar"));
    m_productColumn->addWidget(bar);
  }
  // Takes up the spare height, so a few cards stay together at the top.
  m_productColumn->addStretch(1);
}

void DeliveryOfficeStoreOrdersScreen::fillOrders() {
  if (!m_ordersColumn || !m_data) return;
  const bool arabic = officeArabic(this);
  clearStorePageColumn(m_ordersColumn);
  QWidget* list = m_ordersColumn->parentWidget();
  // Counts the cards, not the stored orders: a store whose orders are all delivered or cancelled
  // has a filled list and still needs the empty notice.
  int shown = 0;
  for (const DeliveryOfficeOrderRow& order : m_data->orders) {
    if (isDeliveredStatus(order.status) || isCancelledStatus(order.status)) continue;
    m_ordersColumn->addWidget(orderCard(order, list));
    ++shown;
  }
  if (shown == 0) {
    DashboardEmptyState::Options options;
    options.title = officeText(arabic, "No active orders", "لا توجد طلبات شغالة");
    options.message = officeText(arabic, "There are no running orders for this store.", "لا توجد طلبات جارية لهذا المطعم الآن.");
    options.icon = QStringLiteral("receipt_long");
    auto* empty = new DashboardEmptyState(options, list);
    empty->setObjectName(QStringLiteral("officeStoreOrdersEmpty"));
    m_ordersColumn->addWidget(empty);
  }
  m_ordersColumn->addStretch(1);
}

QWidget* DeliveryOfficeStoreOrdersScreen::productCard(const SellerProductItem& product, QWidget* parent) {
  const bool arabic = officeArabic(this);
  GlassCard::Options options;
  options.padding = QMargins(14, 14, 14, 14);
  options.borderRadius = 20;
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeStoreProductCard"));
  card->setProperty("productId", product.id);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);

  KivoNetworkImage::Options pictureOptions;
  pictureOptions.width = 92;
  pictureOptions.height = 92;
  // The first image serves as the cover. A blank address counts as no picture, so it is not
  // resolved or requested, and the placeholder's icon differs between the two cases.
  const QString cover = product.images.isEmpty() ? QString() : product.images.front();
  auto* picture = new KivoNetworkImage(cover.trimmed().isEmpty() ? std::optional<QString>() : resolvePublicImageUrl(cover, m_deps.apiBase),
                                       storePagePicturePlaceholder(cover.trimmed().isEmpty() ? QStringLiteral("restaurant")
                                                                                             : QStringLiteral("hide_image")),
                                       pictureOptions, card);
  picture->setObjectName(QStringLiteral("officeStoreProductPicture"));
  picture->setFixedSize(92, 92);
  row->addWidget(picture, 0, Qt::AlignTop);

  auto* texts = new QWidget(card);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  QLabel* name = officeLabel(product.name, KivoRole::strongText, texts, 800, 16);
  name->setObjectName(QStringLiteral("officeStoreProductName"));
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  column->addWidget(name);
  const bool blank = product.description.trimmed().isEmpty();
  QLabel* description = officeLabel(blank ? officeText(arabic, "No description", "بدون وصف") : product.description, KivoRole::mutedText, texts);
  description->setObjectName(QStringLiteral("officeStoreProductDescription"));
  // Room for two lines and 2 pixels more: with a line spacing of 17 that is 36. Longer
  // descriptions are cut off, so one product cannot fill the whole list.
  description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(description);

  auto* pills = new QWidget(texts);
  auto* flow = new KivoFlowLayout(pills, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(officePlainPill(officeText(arabic, "Price", "السعر") + QStringLiteral(": ") + formatFixedDecimals(product.price, 2), pills));
  flow->addWidget(officePlainPill(officeText(arabic, "Stock", "المخزون") + QStringLiteral(": ") + QString::number(product.stock), pills));
  flow->addWidget(officePill(product.availableToday ? officeText(arabic, "Available", "متاح") : officeText(arabic, "Unavailable", "غير متاح"),
                             KivoColor::fixed(product.availableToday ? kOfficeGreen : kOfficeRed), pills,
                             QStringLiteral("officeStoreProductAvailability")));
  // Blank values are left out here and below, as they would make empty pills.
  if (!product.sku.trimmed().isEmpty()) flow->addWidget(officePlainPill(QStringLiteral("SKU: ") + product.sku, pills));
  if (!product.section.trimmed().isEmpty()) flow->addWidget(officePlainPill(product.section, pills));
  for (const QString& category : product.categories) {
    if (!category.trimmed().isEmpty()) flow->addWidget(officePlainPill(category, pills));
  }
  column->addWidget(pills);

  if (!product.optionGroups.empty()) {
    column->addWidget(officeLabel(officeText(arabic, "Add-ons", "الإضافات"), KivoRole::strongText, texts, 700, 13));
    auto* groups = new QWidget(texts);
    auto* groupFlow = new KivoFlowLayout(groups, 6);
    groupFlow->setContentsMargins(0, 0, 0, 0);
    for (const ProductOptionGroup& group : product.optionGroups) {
      // The number is that of the group's choices: "Size" with three values reads "Size (3)".
      groupFlow->addWidget(officePill(group.name + QStringLiteral(" (") + QString::number(group.values.size()) + QLatin1Char(')'),
                                      KivoColor::fixed(kOfficeViolet), groups, QStringLiteral("officeStoreProductGroup")));
    }
    column->addWidget(groups);
  }

  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  if (canToggleProducts()) {
    auto* available = new QCheckBox(officeText(arabic, "Available", "متاح"), texts);
    available->setObjectName(QStringLiteral("officeStoreProductSwitch"));
    setRole(available, KivoRole::switchToggle, KivoColor::fixed(kOfficeGreen));
    available->setChecked(product.availableToday);
    // Read from m_toggling and not from the old switch, since the cards are replaced at each
    // redraw while a request may still be running.
    available->setEnabled(!m_toggling.contains(product.id));
    // The switch shows the cached product until the service answers.
    connect(available, &QCheckBox::clicked, this, [self, available, product](bool checked) {
      if (!self) return;
      // `clicked` comes after the box has already turned over, so it is turned back here;
      // setChecked() emits no `clicked`, so this does not repeat itself. For an unavailable
      // product a press brings `checked` as true, the box returns to off, and true is what is
      // sent.
      available->setChecked(product.availableToday);
      runDetached(self->toggleProduct(product, checked));
    });
    actions->addWidget(available);
  }
  actions->addStretch(1);
  if (canConfirm()) {
    QPushButton* edit = officeButton(officeText(arabic, "Edit", "تعديل"), QStringLiteral("edit"), KivoRole::outlinedButton, std::nullopt,
                                     QStringLiteral("officeStoreProductEdit"), texts);
    // The handler keeps its own copy of the product, as the reference points into a list that
    // fillProducts() drops when it returns.
    connect(edit, &QPushButton::clicked, this, [self, product] {
      if (self) runDetached(self->editProduct(product));
    });
    actions->addWidget(edit);
  }
  column->addLayout(actions);
  row->addWidget(texts, 1);
  return card;
}

QWidget* DeliveryOfficeStoreOrdersScreen::orderCard(const DeliveryOfficeOrderRow& order, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeStoreOrdersScreen> self(this);
  // Copied for the tap handler, because `order` lies in m_data, which a reload can replace while
  // the card is still on screen.
  const QString id = order.orderId;
  GlassCard::Options options;
  options.padding = QMargins(14, 12, 14, 12);
  options.borderRadius = 18;
  auto* card = new StorePageTapCard(
      options,
      [self, id] {
        if (!self) return;
        // Without a navigator around the screen a tap does nothing.
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(QStringLiteral("/delivery-office/orders/") + id);
      },
      parent);
  card->setObjectName(QStringLiteral("officeStoreOrderCard"));
  card->setProperty("orderId", id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  // An order without a display number is named by its id, so id 57 reads "#57".
  QLabel* number = officeLabel(order.displayId.isEmpty() ? QStringLiteral("#") + id : order.displayId, KivoRole::strongText, card, 800, 15);
  number->setObjectName(QStringLiteral("officeStoreOrderNumber"));
  top->addWidget(number);
  top->addWidget(officePill(order.status, KivoColor::fixed(kOfficeBlue), card, QStringLiteral("officeStoreOrderStatus")));
  top->addStretch(1);
  column->addLayout(top);
  auto* pills = new QWidget(card);
  auto* flow = new KivoFlowLayout(pills, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(officePlainPill(officeText(arabic, "Customer", "العميل") + QStringLiteral(": ") + dataRun(order.customer), pills));
  flow->addWidget(officePlainPill(officeText(arabic, "Driver", "السائق") + QStringLiteral(": ") +
                                      (order.driver.isEmpty() ? QStringLiteral("-") : order.driver),
                                  pills));
  flow->addWidget(officePlainPill(officeText(arabic, "Total", "الإجمالي") + QStringLiteral(": ") + officeMoney(order.totalAmount), pills));
  flow->addWidget(officePlainPill(officeText(arabic, "Placed", "وقت الطلب") + QStringLiteral(": ") + formatOfficeIsoDate(order.placedAt, arabic),
                                  pills));
  column->addWidget(pills);
  auto* open = new QHBoxLayout;
  open->addWidget(officeLabel(officeText(arabic, "Tap to open details", "اضغط لعرض التفاصيل"), KivoRole::primaryText, card, 700, 13));
  // Points the way the text is read: to the left in Arabic, to the right in English.
  open->addWidget(new KivoIconLabel(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 16, KivoColor::primaryText(), card));
  open->addStretch(1);
  column->addLayout(open);
  return card;
}

}  // namespace kivo::office
