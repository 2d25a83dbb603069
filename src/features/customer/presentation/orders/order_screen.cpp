/*
 * Draws the customer's orders as tappable cards and keeps the fetched pages in memory, so that
 * searching and choosing a status are answered from what is already loaded. Loads, filter changes,
 * language changes and theme changes set their fields first and then call rebuildList, which
 * throws the old widgets away and draws anew from those fields. A generation number, raised by
 * refresh, decides which answer may still write to the list, since several requests can be under
 * way at once. The loading coroutines hold a QPointer to the screen and test it after waiting,
 * because the screen can be destroyed while a request runs.
 */
#include "features/customer/presentation/orders/order_screen.h"

#include "core/errors/format_app_error.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "core/utils/signal_or_gone.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/tap_target.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/orders/customer_order_labels.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

// The literals are decoded as UTF-8 because the Arabic ones are written directly in the source;
// the widget passed in decides which of the two is used.
QString ordersText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Builds a rounded label without a parent; it gets one when the row it is put in joins the card's
// layout. Plain text format keeps a server-supplied label from being read as markup, and the
// Maximum width policy stops the pill from stretching across the row.
QLabel* orderPill(const QString& text, const KivoColor& foreground, const KivoColor& background, const QString& name) {
  auto* pill = new QLabel(text);
  pill->setObjectName(name);
  pill->setTextFormat(Qt::PlainText);
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setLook(pill, KivoLook{.role = KivoRole::tintedBox, .tint = background, .ink = foreground,
                         .shape = {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 800, .pixelSize = 11}});
  return pill;
}

}  // namespace

// The order here is the order of the chips on screen. Apart from "all", which switches the status
// test off, the entries are compared literally with customerOrderDisplayStatus, so a spelling that
// differs from its results would match no order.
const QStringList& OrderScreen::statusFilters() {
  static const QStringList filters{"all",       "awaiting_payment", "pending",          "confirmed", "preparing",
                                   "assigned_to_delivery", "picked_up", "out_for_delivery", "delivered", "cancelled"};
  return filters;
}

// Builds the search field, chips and list container, then wraps them in the page. No request is
// sent from here; the first one waits for showEvent. The two rebuild calls come near the end
// because they need the chips, the list layout and the filter fields in place.
OrderScreen::OrderScreen(CustomerOrderScreensDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("orderScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  auto* content = new QWidget;
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(12);
  m_search = new QLineEdit(content);
  m_search->setObjectName(QStringLiteral("ordersSearch"));
  m_search->setClearButtonEnabled(true);
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // The query is stored trimmed, so typing only spaces counts as no search and leaves "Load more"
  // usable.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_query = text.trimmed();
    rebuildList();
  });
  contentLayout->addWidget(m_search);

  auto* chipsScroll = new QScrollArea(content);
  chipsScroll->setObjectName(QStringLiteral("ordersChipsScroll"));
  chipsScroll->setFrameShape(QFrame::NoFrame);
  chipsScroll->setWidgetResizable(true);
  chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipsScroll->setFixedHeight(58);
  m_chipsRow = new QWidget;
  m_chipsLayout = new QHBoxLayout(m_chipsRow);
  m_chipsLayout->setContentsMargins(0, 4, 0, 4);
  m_chipsLayout->setSpacing(8);
  for (const QString& status : statusFilters()) {
    auto* chip = new QPushButton(m_chipsRow);
    chip->setObjectName(QStringLiteral("ordersChip_") + status);
    chip->setCursor(Qt::PointingHandCursor);
    // The status is captured by value, as the loop's reference would not be valid by the time of a
    // click. Chips are redrawn too, because the previously chosen one has to lose its selected
    // look.
    connect(chip, &QPushButton::clicked, this, [this, status] {
      m_statusFilter = status;
      rebuildChips();
      rebuildList();
    });
    m_chips.insert(status, chip);
    m_chipsLayout->addWidget(chip);
  }
  m_chipsLayout->addStretch(1);
  chipsScroll->setWidget(m_chipsRow);
  contentLayout->addWidget(chipsScroll);

  m_list = new QWidget(content);
  m_list->setObjectName(QStringLiteral("ordersList"));
  m_listLayout = new QVBoxLayout(m_list);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(10);
  contentLayout->addWidget(m_list);
  contentLayout->addStretch(1);

  CustomerPageOptions options;
  options.title = ordersText(this, "Orders", "الطلبات");
  options.content = content;
  // The page keeps this callback, so it holds a guarded pointer and does nothing if the screen is
  // gone when it is called.
  QPointer<OrderScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->handlePullToRefresh();
  };
  m_page = new CustomerPage(std::move(options), this);
  column->addWidget(m_page);
  // The sender is a process-wide object that outlives the screen; the connection is kept so the
  // destructor can cut it.
  m_refreshListener =
      connect(&CustomerPageRefresh::instance(), &CustomerPageRefresh::ordersChanged, this, &OrderScreen::onPageRefresh);
  m_search->setPlaceholderText(ordersText(this, "Search orders...", "ابحث في الطلبات..."));
  rebuildChips();
  rebuildList();
  // The cards' headings are rich text written in the theme's muted colour.
  onThemeChange(this, [this] { rebuildList(); });
}

// Cut here, while the members still exist. The QObject base would also disconnect, but only after
// this class's own fields are destroyed.
OrderScreen::~OrderScreen() { disconnect(m_refreshListener); }

TimeSource& OrderScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// The first show starts the first load. Later shows pass through without one, so returning to the
// screen reloads only if ordersChanged or a pull asks for it.
void OrderScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  refresh();
}

// Texts are fixed when a widget is built, so a language change has to write them again: title,
// placeholder and chips in place, the cards by rebuilding them. The title label belongs to the
// page and is found by its object name; renaming it there would leave the old language standing.
void OrderScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    if (auto* title = m_page->findChild<QLabel*>(QStringLiteral("customerPageTitle"))) {
      title->setText(ordersText(this, "Orders", "الطلبات"));
    }
    m_search->setPlaceholderText(ordersText(this, "Search orders...", "ابحث في الطلبات..."));
    rebuildChips();
    rebuildList();
  }
}

// A signal that arrives while the screen is hidden is dropped, not remembered. The reload runs on
// the next turn of the event loop, outside the sender's emit, and visibility is tested again
// because the screen may have been hidden in between. Several signals in a row start several
// loads, of which the last one wins by its generation.
void OrderScreen::onPageRefresh() {
  if (!isVisible()) return;
  QPointer<OrderScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible()) self->refresh();
  });
}

// Starts a new first-page load and makes any earlier one stale by raising m_generation.
// m_loadFailed is left as it was, so a sync banner from the last failure stays up during the
// retry.
void OrderScreen::refresh() {
  // The shown orders stay until the new first page arrives.
  const quint64 generation = ++m_generation;
  // Set before rebuildList, which reads it to choose the spinner when there are no orders yet and
  // passes it to the banner when there are.
  m_loadRunning = true;
  rebuildList();
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // handle. Its end is announced by loadFinished.
  loadFirstPage(generation);
}

// Refreshes and completes when that load is over, so the caller can await the result. If a newer
// load takes over, the old one returns without a signal; the newer one's loadFinished then wakes
// this wait. For example, a pull starts generation 4 and a counter change starts 5: the signal of
// 5 arrives, 5 differs from 4, and the loop ends.
QCoro::Task<void> OrderScreen::handlePullToRefresh() {
  refresh();
  QPointer<OrderScreen> self(this);
  const quint64 generation = m_generation;
  // The running flag is tested before the first wait because a load can end inside refresh itself,
  // as it does without a service client. Its signal has then already gone out, and waiting for it
  // would hang.
  while (self && self->m_generation == generation && self->m_loadRunning) {
    co_await untilSignalOrGone(self.data(), &OrderScreen::loadFinished);
  }
}

// Fetches page 1 and records the outcome, unless the screen is gone or a newer load has started.
// The result is held in locals until that is known, so a stale answer leaves no trace in the
// fields.
QCoro::Task<void> OrderScreen::loadFirstPage(quint64 generation) {
  QPointer<OrderScreen> self(this);
  std::optional<Paginated<CustomerOrderSummary>> page;
  bool refused = false;
  try {
    // A missing client is thrown into the same handler as a failed request, so both end in the
    // failed state.
    if (!m_deps.http) throw std::runtime_error("no service client");
    CustomerOrdersRepository repository(*m_deps.http);
    page = co_await repository.fetchOrders(1, kPageSize);
  } catch (...) {
    page.reset();
    // Must be asked inside the handler; outside it there is no current exception to classify.
    refused = isRefusal(std::current_exception());
  }
  if (!self || generation != m_generation) co_return;  // a newer load owns the list
  m_loadRunning = false;
  m_loadFailed = !page.has_value();
  m_loadRefused = refused;
  // On failure the old pages and page number stay, which is what lets rebuildList show them under
  // a banner. On success the pages added by "Load more" are dropped with the old data, so counting
  // restarts at 1 and the next request is for page 2.
  if (page) {
    m_pageData = std::move(page);
    m_pageNumber = 1;
  }
  rebuildList();
  // Sent last, so that whoever waits on it reads the final flags and the redrawn list.
  emit loadFinished();
}

// Appends the next page to the orders shown. The guard on m_loadingMore keeps a second call from
// fetching the same page twice. It does not raise m_generation, so it leaves a running first-page
// load valid, while a refresh that starts meanwhile makes this page void.
QCoro::Task<void> OrderScreen::loadMore() {
  if (!m_pageData || !m_pageData->hasMore() || m_loadingMore || !m_deps.http) co_return;
  m_loadingMore = true;
  rebuildList();
  QPointer<OrderScreen> self(this);
  // Worked out before the wait, since a refresh may set m_pageNumber back to 1 while the request
  // runs.
  const int requested = m_pageNumber + 1;
  const quint64 generation = m_generation;
  std::optional<Paginated<CustomerOrderSummary>> next;
  try {
    CustomerOrdersRepository repository(*m_deps.http);
    next = co_await repository.fetchOrders(requested, kPageSize);
  } catch (...) {
    next.reset();  // the shown orders stay; the button is offered again
  }
  if (!self) co_return;
  // A first page that arrived meanwhile starts the list over; this page no longer follows it.
  if (next && m_pageData && generation == m_generation) {
    // The older orders go in front, and the new page's object replaces the old one so that hasMore
    // now speaks for the latest page. With 10 orders shown from page 1 and 10 arriving as page 2,
    // the list holds 20, m_pageNumber becomes 2 and the next request asks for page 3.
    std::vector<CustomerOrderSummary> orders = std::move(m_pageData->data);
    orders.insert(orders.end(), next->data.begin(), next->data.end());
    next->data = std::move(orders);
    m_pageData = std::move(next);
    m_pageNumber = requested;
  }
  // Cleared on success, failure and a discarded page alike; otherwise the button would stay
  // disabled with its spinner.
  m_loadingMore = false;
  rebuildList();
}

// Returns a copy, empty until a first page has arrived.
std::vector<CustomerOrderSummary> OrderScreen::shownOrders() const {
  return m_pageData ? m_pageData->data : std::vector<CustomerOrderSummary>{};
}

// Applies the search and the chip together, so an order has to pass both, and keeps the order of
// the loaded pages.
std::vector<CustomerOrderSummary> OrderScreen::narrowedOrders() const {
  std::vector<CustomerOrderSummary> narrowed;
  if (!m_pageData) return narrowed;
  const QString query = m_query.toLower();
  for (const CustomerOrderSummary& order : m_pageData->data) {
    // The number matches on any run of its digits: "12" finds orders 12, 120 and 512. The seller's
    // name is compared in lower case, and an order without a seller can match by number only.
    if (!query.isEmpty() && !QString::number(order.id).contains(query) &&
        !order.seller.value_or(QString()).toLower().contains(query)) {
      continue;
    }
    if (m_statusFilter != QLatin1String("all") && customerOrderDisplayStatus(order) != m_statusFilter) continue;
    narrowed.push_back(order);
  }
  return narrowed;
}

// Updates the existing buttons instead of recreating them, so it may run inside a chip's own
// click.
void OrderScreen::rebuildChips() {
  const bool arabic = prefersArabic(this);
  for (auto it = m_chips.begin(); it != m_chips.end(); ++it) {
    const QString& status = it.key();
    QPushButton* chip = it.value();
    chip->setText(status == QLatin1String("all") ? ordersText(this, "All", "الكل")
                                                  : customerOrderStatusLabel(status, arabic));
    const bool selected = status == m_statusFilter;
    // A click on a checkable button flips its checked state by itself. Setting it again from
    // m_statusFilter keeps the chosen chip checked when it is clicked a second time.
    chip->setCheckable(true);
    chip->setChecked(selected);
    setLook(chip, selected ? KivoLook{.role = KivoRole::chip, .shape = {.radius = 14, .padding = QMargins(14, 6, 14, 6), .weight = 800}}
                           : KivoLook{.role = KivoRole::chip, .tint = KivoColor::divider().at(1.0), .ink = KivoColor::mutedText(),
                                      .side = KivoColor::divider().at(0.45),
                                      .shape = {.radius = 14, .padding = QMargins(14, 6, 14, 6), .weight = 800}});
    setSelected(chip, selected);
  }
}

// Redraws the list from the fields and sets m_listState to match. The checks run from no data at
// all to data present: spinner, failed view, empty view, then the cards with an optional banner
// above and "Load more" below. Having orders outranks a failed load, so an error does not hide
// what was already fetched.
void OrderScreen::rebuildList() {
  // Both lookups are emptied first, so that cardFor and loadMoreButton do not hand out widgets
  // that are about to go.
  m_cards.clear();
  m_loadMore = nullptr;
  // takeAt passes the layout item to the caller, hence the delete below. The widget itself is
  // deleted later because this can run from within its own signal, as when "Load more" is clicked
  // and loadMore redraws at once.
  while (QLayoutItem* item = m_listLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the tree at once, so nothing finds the old drawing; deleted once its events ran.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  const bool hasOrders = m_pageData && !m_pageData->data.empty();
  if (!m_pageData && m_loadRunning) {
    m_listState = ListState::loading;
    auto* box = new QWidget(m_list);
    box->setObjectName(QStringLiteral("ordersLoading"));
    box->setMinimumHeight(240);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), box), 0, Qt::AlignCenter);
    m_listLayout->addWidget(box);
    return;
  }
  if (!m_pageData && m_loadFailed) {
    m_listState = ListState::unavailable;
    QPointer<OrderScreen> self(this);
    const KivoRetryAction retry = [self]() -> QCoro::Task<void> {
      if (self) co_await self->handlePullToRefresh();
    };
    m_listLayout->addWidget(failedLoadView(m_loadRefused, retry, time(), QStringLiteral("ordersMaintenance"), m_list));
    return;
  }
  // Reached with an empty first page, and also before the first show, when nothing has been loaded
  // or failed yet.
  if (!hasOrders) {
    m_listState = ListState::empty;
    DashboardEmptyState::Options options;
    options.title = ordersText(this, "No results.", "لا توجد نتائج.");
    options.message = ordersText(this, "No orders yet.", "لا توجد طلبات بعد.");
    auto* empty = new DashboardEmptyState(options, m_list);
    empty->setObjectName(QStringLiteral("ordersEmpty"));
    m_listLayout->addWidget(empty);
    return;
  }
  m_listState = ListState::shown;
  // Here orders are present, so the failed load is the latest refresh and what is shown may be out
  // of date.
  if (m_loadFailed) {
    QPointer<OrderScreen> self(this);
    auto* banner = new KivoSyncHintBanner(
        [self]() -> QCoro::Task<void> {
          if (self) co_await self->handlePullToRefresh();
        },
        ordersText(this, "Notice: Could not refresh orders right now", "تنبيه: تعذر تحديث حالة الطلبات حالياً"),
        ordersText(this, "Your previous orders remain visible. Reconnecting automatically in the background...",
                   "طلباتك السابقة محفوظة وتظهر أمامك لمتابعتها، وجاري محاولة إعادة الاتصال تلقائياً."),
        m_loadRunning, m_list);
    banner->setObjectName(QStringLiteral("ordersSyncBanner"));
    m_listLayout->addWidget(banner);
  }
  const std::vector<CustomerOrderSummary> narrowed = narrowedOrders();
  // Leaves before the "Load more" part, so a search without matches shows this panel alone.
  if (narrowed.empty()) {
    auto* panel = new GlassCard(m_list);
    panel->setObjectName(QStringLiteral("ordersNoMatch"));
    auto* layout = new QVBoxLayout(panel->content());
    const bool narrowing = !m_query.isEmpty() || m_statusFilter != QLatin1String("all");
    auto* text = new QLabel(narrowing ? ordersText(this, "No orders match your search.", "لا توجد طلبات مطابقة لبحثك.")
                                      : ordersText(this, "No orders yet.", "لا توجد طلبات بعد."),
                            panel->content());
    text->setObjectName(QStringLiteral("ordersNoMatchText"));
    layout->addWidget(text);
    m_listLayout->addWidget(panel);
    return;
  }
  for (const CustomerOrderSummary& order : narrowed) {
    QWidget* card = buildCard(order);
    m_cards.insert(order.id, card);
    m_listLayout->addWidget(card);
  }
  // Judged by the last page received, not by how many cards the filters left.
  if (m_pageData->hasMore()) {
    auto* button = new QPushButton(m_loadingMore ? QString() : ordersText(this, "Load more", "تحميل المزيد"), m_list);
    button->setObjectName(QStringLiteral("ordersLoadMore"));
    button->setMinimumHeight(42);
    // Narrowing works on the pages already here; another page would come in unfiltered.
    button->setEnabled(!m_loadingMore && m_query.isEmpty() && m_statusFilter == QLatin1String("all"));
    if (m_loadingMore) {
      auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), button);
      auto* layout = new QHBoxLayout(button);
      layout->addWidget(spinner, 0, Qt::AlignCenter);
    }
    connect(button, &QPushButton::clicked, this, [this] { loadMore(); });
    m_loadMore = button;
    m_listLayout->addWidget(button);
  }
}

// Builds one card: heading with fulfilment pill, then date, expected time, items and discount
// where there is something to say, and the status pill beside them.
QWidget* OrderScreen::buildCard(const CustomerOrderSummary& order) {
  const KivoTheme theme = themeFor(this);  // the heading's rich text carries the muted colour
  const bool arabic = prefersArabic(this);
  // Copied out because the order passed in belongs to a list local to rebuildList, which is gone
  // by the time the card is tapped.
  const std::int64_t id = order.id;
  auto* card = new TapTarget<GlassCard>(
      [this, id] {
        // Without a navigator around the screen, a tap does nothing.
        if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
          navigator->push(QStringLiteral("/customer/order/") + QString::number(id));
        }
      },
      GlassCard::Options{QMargins(16, 14, 16, 14), 20}, m_list);
  card->setObjectName(QStringLiteral("orderCard"));
  card->setProperty("orderId", QVariant::fromValue<qint64>(id));
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(4);

  const QString orderWord = ordersText(this, "Order ", "الطلب ") + QString::number(id);
  const QString store = order.seller.value_or(QString()).trimmed();
  auto* headingRow = new QHBoxLayout;
  headingRow->setSpacing(8);
  auto* heading = new QLabel(card->content());
  heading->setObjectName(QStringLiteral("orderCardHeading"));
  heading->setTextFormat(Qt::RichText);
  // The paragraph reads in the screen's direction, whatever script the store's name is in.
  const QString mark = layoutDirection() == Qt::RightToLeft ? QStringLiteral("&#x200F;") : QStringLiteral("&#x200E;");
  // The heading is rich text, so the store's name is escaped; otherwise a "<" in it would be read
  // as markup. The three values go into one arg call, which fills the places in a single pass, so
  // a name containing "%2" is kept as written. A name of spaces counts as missing, and the order
  // number then takes the bold place.
  if (!store.isEmpty()) {
    heading->setText(mark + QStringLiteral("<span style='font-weight:900'>%1</span>&nbsp;&nbsp;<span style='color:%2'>%3</span>")
                         .arg(store.toHtmlEscaped(), theme.brand.mutedText.name(), orderWord.toHtmlEscaped()));
  } else {
    heading->setText(mark + QStringLiteral("<span style='font-weight:900'>%1</span>").arg(orderWord.toHtmlEscaped()));
  }
  headingRow->addWidget(heading);
  const bool pickup = customerOrderIsPickup(order);
  headingRow->addWidget(pickup ? orderPill(ordersText(this, "Store pickup", "استلام من المحل"), KivoColor::fixed(0x92400E),
                                           KivoColor::fixed(0xFEF3C7), QStringLiteral("orderCardFulfillment"))
                               : orderPill(ordersText(this, "Delivery", "توصيل"), KivoColor::primaryText(),
                                           KivoColor::primary().at(0.12), QStringLiteral("orderCardFulfillment")));
  headingRow->addStretch(1);
  lines->addLayout(headingRow);

  // Adds one muted line below those already there, so the order of the calls is the order on the
  // card.
  const auto muted = [&](const QString& text, const QString& name) {
    auto* label = new QLabel(text, card->content());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setRole(label, KivoRole::mutedText);
    label->setAlignment(readingStartAlignment(this));
    lines->addWidget(label);
  };
  // A missing date is passed as empty text, and the line is left out when no text comes back.
  if (const std::optional<QString> placed = momentText(order.placedAt.value_or(QString()), arabic, DateForm::shortDate)) {
    muted(*placed, QStringLiteral("orderCardPlacedAt"));
  }
  if (const std::optional<QString> eta = customerOrderFoodOrEtaText(order, arabic)) {
    auto* label = new QLabel(ordersText(this, "ETA: ", "الوقت المتوقع: ") + *eta, card->content());
    label->setObjectName(QStringLiteral("orderCardEta"));
    label->setTextFormat(Qt::PlainText);
    setRole(label, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 800});
    label->setAlignment(readingStartAlignment(this));
    lines->addWidget(label);
  }
  QString itemsLine;
  // Several items are summed up as count and total, such as "3 Items • " followed by the amount. A
  // single named item is shown by its name, and with neither the order number fills the line, so
  // it is not left blank.
  if (order.itemsCount() > 1) {
    itemsLine = QString::number(order.itemsCount()) + QStringLiteral(" ") + ordersText(this, "Items", "العناصر") +
                QStringLiteral(" • ") + formatEgp(order.total, arabic, 2);
  } else if (!order.items.empty() && !order.items.front().name.isEmpty()) {
    itemsLine = order.items.front().name;
  } else {
    itemsLine = orderWord;
  }
  muted(itemsLine, QStringLiteral("orderCardItems"));
  if (order.hasDiscount()) {
    auto* badgeRow = new QHBoxLayout;
    // A deep red, which reads on the light red (#DC2626 would not: 3.9 : 1).
    badgeRow->addWidget(orderPill(customerOrderDiscountBadge(order), KivoColor::fixed(0xB91C1C), KivoColor::fixed(0xFEE2E2),
                                  QStringLiteral("orderCardDiscount")));
    badgeRow->addStretch(1);
    lines->addLayout(badgeRow);
  }
  row->addLayout(lines, 1);
  // The colour comes from the same display status the chips filter by; the pill uses it in full
  // for the text and at 0.22 for the background.
  const QString display = customerOrderDisplayStatus(order);
  const KivoColor color = customerOrderStatusColor(display);
  row->addWidget(orderPill(customerOrderStatusLabel(order, arabic), color, color.at(0.22),
                           QStringLiteral("orderCardStatus")),
                 0, Qt::AlignVCenter);
  return card;
}

}  // namespace kivo
