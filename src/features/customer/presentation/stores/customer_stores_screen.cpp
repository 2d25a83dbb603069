/*
 * Shows the customer a scrolling list of stores with a search field, activity chips and a filter
 * sheet. Each choice ends in applyFilter(), which replaces m_filter, empties m_stores and asks for
 * page 1; loadPage() adds a reply to m_stores, and redraw() rebuilds the rows from it. Scrolling
 * near the end asks for the next page. The newest request owns m_token, and a request whose token
 * was cancelled leaves the shared state alone when it resumes. The coroutines can outlive the
 * screen, so they hold a QPointer to it and test that before they touch members after a wait.
 */
#include "features/customer/presentation/stores/customer_stores_screen.h"

#include "core/theme/kivo_role.h"

#include "features/customer/presentation/customer_shared/tap_target.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/platform/geolocation.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/failed_load_view.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/customer_shared/filter_sheets.h"
#include "features/customer/presentation/customer_shared/layout_reset.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/customer_shared/store_stamps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kivo {

namespace {

using namespace std::chrono_literals;

QString storesText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A store row: a glass card that opens the store when tapped or when Enter is pressed on it.
class StoreRowCard : public TapTarget<GlassCard> {
public:
  StoreRowCard(std::function<void()> onTap, QWidget* parent) : TapTarget<GlassCard>(std::move(onTap), rowOptions(), parent) {}

protected:
  void focusInEvent(QFocusEvent* event) override {
    GlassCard::focusInEvent(event);
    // Asks for a repaint as the card gains focus, on top of what the base class does with the
    // event.
    update();
  }

private:
  static Options rowOptions() {
    Options options;
    options.padding = QMargins(12, 12, 12, 12);
    options.borderRadius = 20;
    return options;
  }
};

// Knows two codes: a widget that doesn't prefer Arabic gets the English labels.
QString languageOf(const QWidget* widget) { return prefersArabic(widget) ? QStringLiteral("ar") : QStringLiteral("en"); }

}  // namespace

// Builds the parts that stay for the screen's life: the bar, the search field, the chip strip and
// the scroll area. Chips and rows are left to redrawChips() and redraw(), which throw their
// widgets away and make them anew.
CustomerStoresScreen::CustomerStoresScreen(CustomerStoresScreenDeps deps, std::optional<QString> activity, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customer-stores"));
  m_filter.sort = CatalogSort::rating;
  // The customer's saved place narrows the list from the start. Without settings the filter keeps
  // its own defaults for city and region.
  if (m_deps.settings) {
    m_filter.city = m_deps.settings->city();
    m_filter.region = m_deps.settings->region();
  }
  // A blank activity counts as none given, so the list isn't filtered by an empty key.
  const QString key = activity.value_or(QString()).trimmed();
  if (!key.isEmpty()) m_filter.storeActivity = key;

  const KivoTheme theme = themeFor(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // App bar.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("stores-app-bar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 8, 6);
  m_back = new QToolButton(bar);
  m_back->setObjectName(QStringLiteral("stores-back"));
  m_back->setIconSize(QSize(22, 22));
  m_back->setAutoRaise(true);
  connect(m_back, &QToolButton::clicked, this, &CustomerStoresScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel(bar);
  m_title->setObjectName(QStringLiteral("stores-title"));
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(20);
  titleFont.setWeight(QFont::Black);
  m_title->setFont(titleFont);
  barRow->addWidget(m_title, 1);
  m_filters = new QToolButton(bar);
  m_filters->setObjectName(QStringLiteral("stores-filter-button"));
  m_filters->setIcon(iconFor(QStringLiteral("tune"), 22, KivoColor::primary()));
  m_filters->setIconSize(QSize(22, 22));
  m_filters->setAutoRaise(true);
  connect(m_filters, &QToolButton::clicked, this, [this] { openFilters(); });
  barRow->addWidget(m_filters);
  outer->addWidget(bar);

  // Has no parent yet; setWidget() below hands it to the scroll area, which then owns it.
  auto* holder = new QWidget;
  holder->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(12);

  GlassCard::Options searchOptions;
  searchOptions.padding = QMargins(6, 6, 6, 6);
  searchOptions.borderRadius = 18;
  auto* searchCard = new GlassCard(searchOptions, holder);
  auto* searchRow = new QHBoxLayout(searchCard->content());
  searchRow->setContentsMargins(0, 0, 0, 0);
  m_search = new QLineEdit(searchCard);
  m_search->setObjectName(QStringLiteral("stores-search"));
  m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::onSurface()), QLineEdit::LeadingPosition);
  m_search->setMinimumHeight(40);
  searchRow->addWidget(m_search);
  column->addWidget(searchCard);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString trimmed = text.trimmed();
    // Runs at each change of the text, without a delay; the request for the earlier text is
    // cancelled by loadPage(). Blank text is passed as an empty optional, which takes the search
    // off instead of looking for blanks.
    applyFilter(m_filter.copyWith({.q = trimmed.isEmpty() ? std::optional<QString>() : std::optional<QString>(trimmed)}));
  });

  auto* chipScroll = new QScrollArea(holder);
  chipScroll->setObjectName(QStringLiteral("stores-chips"));
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setFixedHeight(42);
  chipScroll->setWidgetResizable(true);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->viewport()->setAutoFillBackground(false);
  m_chips = new QWidget(chipScroll);
  m_chips->setAutoFillBackground(false);
  m_chipRow = new QHBoxLayout(m_chips);
  m_chipRow->setContentsMargins(0, 0, 0, 0);
  m_chipRow->setSpacing(8);
  chipScroll->setWidget(m_chips);
  // Stays hidden until redrawChips() finds activities to show, so an empty strip takes no room
  // above the list.
  chipScroll->hide();
  column->addWidget(chipScroll);

  auto* listHost = new QWidget(holder);
  m_list = new QVBoxLayout(listHost);
  m_list->setContentsMargins(0, 0, 0, 0);
  m_list->setSpacing(10);
  column->addWidget(listHost);
  // Takes up the spare height, so that a short list stays at the top instead of spreading over the
  // page.
  column->addStretch(1);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("stores-scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  // The page behind shows through the viewport, so a scroll repaints it whole instead of moving
  // old pixels (which would drag the frame's rounded corner down the margins).
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_scroll->viewport(), qOverload<>(&QWidget::update));
  m_scroll->setWidget(holder);
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomerStoresScreen::maybeLoadMore);
  // A list can change its height without being scrolled, for instance when a short page has just
  // been drawn. Listening to the range as well lets the next page load then, without waiting for
  // the user to scroll.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CustomerStoresScreen::maybeLoadMore);
  QPointer<CustomerStoresScreen> self(this);
  m_pull = new KivoPullToRefresh(m_scroll, [self]() -> QCoro::Task<void> {
    // The returned task ends when the reload has ended. The pointer is tested because the callback
    // may be called after the screen has gone.
    if (self) co_await self->loadInitial();
  }, 2.5);
  outer->addWidget(m_pull, 1);

  retranslate();
  redraw();
}

void CustomerStoresScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first load starts when the list is first shown, never at creation.
  if (m_shown) return;
  // Set before the load, so that hiding and showing the page again keeps the list instead of
  // starting over.
  m_shown = true;
  loadInitial();
}

void CustomerStoresScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language and direction come with the parent the router gives the page.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) {
    // Texts, icons and the mirrored positions inside the rows are fixed when they are drawn, so
    // all of them are made again. The stores come from m_stores; nothing is fetched.
    retranslate();
    redrawChips();
    redraw();
  }
}

void CustomerStoresScreen::retranslate() {
  const KivoTheme theme = themeFor(this);
  // Back points towards the reading start, which is on the right in a right-to-left layout.
  m_back->setIcon(iconFor(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                          22, KivoColor::onSurface()));
  m_back->setToolTip(storesText(this, "Back", "رجوع"));
  // The button shows just an icon, so a screen reader needs the words from here.
  m_back->setAccessibleName(m_back->toolTip());
  m_title->setText(storesText(this, "Stores", "المتاجر"));
  m_filters->setToolTip(storesText(this, "Filters", "الفلاتر"));
  m_filters->setAccessibleName(m_filters->toolTip());
  m_search->setPlaceholderText(storesText(this, "Search products, stores", "ابحث عن منتجات أو متاجر"));
}

CustomerStoresScreen::~CustomerStoresScreen() {
  // Stops a store request still under way, whose reply would have no screen to go to.
  if (m_token) m_token->cancel();
}

// A geolocation given in the dependencies takes the place of the shared instance.
Geolocation& CustomerStoresScreen::geolocation() const {
  return m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
}

// Takes the stores by value, since it sorts them in place. Nearest compares distance first; each
// other sort value goes straight to rating, then number of ratings, then name without regard to
// case. Ratings 4.5 (10), 4.5 (30) and 4.8 (2) come out as 4.8, 4.5 (30), 4.5 (10). Full ties keep
// the order they came in.
std::vector<CatalogStore> CustomerStoresScreen::ordered(std::vector<CatalogStore> stores, CatalogSort sort) {
  const bool nearest = sort == CatalogSort::nearest;
  std::stable_sort(stores.begin(), stores.end(), [nearest](const CatalogStore& a, const CatalogStore& b) {
    if (nearest) {
      // A store without a distance counts as infinitely far and goes last. Two such stores are
      // equal here, as infinity equals infinity, and are then ranked by rating.
      const double da = a.distanceKm.value_or(std::numeric_limits<double>::infinity());
      const double db = b.distanceKm.value_or(std::numeric_limits<double>::infinity());
      if (da != db) return da < db;
    }
    if (a.rating != b.rating) return a.rating > b.rating;
    if (a.ratingCount != b.ratingCount) return a.ratingCount > b.ratingCount;
    return a.name.toLower() < b.name.toLower();
  });
  return stores;
}

std::vector<CatalogStore> CustomerStoresScreen::orderedStores() const {
  // Ranks all stores loaded so far, not page by page, so a store from a later page can appear
  // above rows that were already shown.
  return ordered(std::vector<CatalogStore>(m_stores.begin(), m_stores.end()), m_filter.sort);
}

QString CustomerStoresScreen::activityLabelFor(const std::vector<CatalogStoreActivity>& activities, const QString& key,
                                               const QString& languageCode) {
  // The key must match exactly. An unknown key is returned as it is, so a row shows the raw key
  // when the activities couldn't be loaded.
  for (const CatalogStoreActivity& activity : activities) {
    if (activity.key == key) return activity.labelForLanguageCode(languageCode);
  }
  return key;
}

// Ignores case and outer blanks, unlike the label lookup. A key outside this list gets the general
// storefront icon.
QString CustomerStoresScreen::activityIconFor(const QString& key) {
  const QString k = key.trimmed().toLower();
  if (k == QLatin1String("bakery")) return QStringLiteral("bakery_dining");
  if (k == QLatin1String("pizza") || k == QLatin1String("food")) return QStringLiteral("local_pizza");
  if (k == QLatin1String("butcher")) return QStringLiteral("set_meal");
  if (k == QLatin1String("pharmacy")) return QStringLiteral("medical_services");
  if (k == QLatin1String("grocery")) return QStringLiteral("shopping_basket");
  if (k == QLatin1String("electronics")) return QStringLiteral("devices");
  if (k == QLatin1String("clothes") || k == QLatin1String("fashion")) return QStringLiteral("checkroom");
  if (k == QLatin1String("perfumes")) return QStringLiteral("spa");
  if (k == QLatin1String("accessories")) return QStringLiteral("watch");
  if (k == QLatin1String("gifts")) return QStringLiteral("card_giftcard");
  return QStringLiteral("storefront");
}

// Starts over from page 1 but keeps m_filter, so a pull to refresh or a retry reloads the same
// selection.
QCoro::Task<void> CustomerStoresScreen::loadInitial() {
  QPointer<CustomerStoresScreen> self(this);
  m_currentPage = 1;
  m_lastPage = 1;
  m_stores.clear();
  m_error.reset();
  redraw();
  // A QCoro task starts running when it is called, so both requests are under way before the first
  // wait and run side by side.
  auto locations = loadLocations();
  auto activities = loadActivities();
  // Both are awaited before the stores because the rows take their activity labels from
  // m_activities, and loadPage() draws the rows. The two tasks catch their own failures, so the
  // stores are asked for even if both fail.
  co_await std::move(locations);
  co_await std::move(activities);
  if (!self) co_return;
  co_await loadPage(1);
}

QCoro::Task<void> CustomerStoresScreen::loadActivities() {
  if (!m_deps.storefront.http) co_return;
  QPointer<CustomerStoresScreen> self(this);
  try {
    // Lives in the coroutine's frame, so it is still there when the reply arrives.
    CatalogRepository repository(*m_deps.storefront.http);
    std::vector<CatalogStoreActivity> activities = co_await repository.fetchStoreActivities();
    // The reply goes into a local first; a member may be written only once the screen is known to
    // exist.
    if (!self) co_return;
    m_activities = std::move(activities);
    redrawChips();
  } catch (...) {
    // The chips keep what they had.
  }
}

QCoro::Task<void> CustomerStoresScreen::loadLocations() {
  if (!m_deps.storefront.http) co_return;
  QPointer<CustomerStoresScreen> self(this);
  try {
    CatalogRepository repository(*m_deps.storefront.http);
    CatalogLocations locations = co_await repository.fetchLocations();
    if (!self) co_return;
    // Nothing is redrawn, as the locations are used when the filter sheet opens. A failure leaves
    // the earlier ones in place.
    m_locations = std::move(locations);
  } catch (...) {
  }
}

// The single way to change the filter after construction. The stores must be emptied here because
// loadPage() adds to m_stores and would otherwise mix the results of two filters.
void CustomerStoresScreen::applyFilter(CatalogFilter filter) {
  m_filter = std::move(filter);
  m_currentPage = 1;
  m_lastPage = 1;
  m_stores.clear();
  // The chips read their state from m_filter, so this has to come after the new filter is stored.
  redrawChips();
  redraw();
  // A load still running is cancelled by the new one: the list ends up with the new filter's stores.
  loadPage(1);
}

QCoro::Task<void> CustomerStoresScreen::loadPage(int page) {
  if (!m_deps.storefront.http) co_return;
  // Cancels the request before it, then makes this one the newest. Typing "a" and then "ab"
  // cancels the request for "a"; when that one resumes, it finds its own token cancelled and
  // stops.
  if (m_token) m_token->cancel();
  const CancelToken token;
  m_token = token;
  m_loading = true;
  m_error.reset();
  redraw();
  QPointer<CustomerStoresScreen> self(this);
  // A copy, so that a filter chosen during the wait doesn't alter what this request asks for.
  const CatalogFilter filter = m_filter;
  std::exception_ptr failure;
  Paginated<CatalogStore> reply;
  try {
    CatalogRepository repository(*m_deps.storefront.http);
    CatalogStoresRequest request;
    request.page = page;
    request.cancelToken = token;
    reply = co_await repository.fetchStores(filter, kPerPage, request);
  } catch (...) {
    // Kept for later, so that the test below covers a failure as well as a reply: an error from a
    // cancelled request is never shown.
    failure = std::current_exception();
  }
  // Must come before m_loading is cleared, because after a cancel that flag belongs to the newer
  // request.
  if (!self || token.isCancelled()) co_return;
  m_loading = false;
  if (failure) {
    // The page numbers stay as they were, so scrolling can ask for the failed page again.
    m_error = formatAppError(this, failure);
    m_refused = isRefusal(failure);
  } else {
    // Keyed by id: a store that turns up again on a later page replaces its entry instead of
    // showing twice.
    for (const CatalogStore& store : reply.data) m_stores.insert(store.id, store);
    m_currentPage = reply.currentPage;
    m_lastPage = reply.lastPage;
  }
  redraw();
}

void CustomerStoresScreen::maybeLoadMore() {
  // The m_loading test is essential: loadPage() cancels the running request, so without it each
  // scroll step near the end would cancel the page under way and start it again. Pages 1 of 1, the
  // state after a reset, load nothing more.
  if (m_loading || m_currentPage >= m_lastPage) return;
  const QScrollBar* bar = m_scroll->verticalScrollBar();
  if (bar->maximum() - bar->value() < kLoadMoreWithin) loadPage(int(m_currentPage + 1));
}

QCoro::Task<void> CustomerStoresScreen::openFilters() {
  QPointer<CustomerStoresScreen> self(this);
  const std::optional<CatalogFilter> chosen = co_await StoreFilterSheet::show(this, m_activities, m_filter, m_locations);
  // A sheet closed without a choice leaves the filter and the list untouched.
  if (!self || !chosen) co_return;
  // The position is found before the filter is applied, so that the first request for the nearest
  // sort already carries it.
  const CatalogFilter withPosition = co_await withLocationForNearestSort(*chosen);
  if (!self) co_return;
  applyFilter(withPosition);
}

// Makes the filter fit its sort. Sorts other than nearest lose their coordinates, nearest with
// both coordinates passes unchanged, and nearest without them asks the device. When no position
// can be had, the sort falls back to rating.
QCoro::Task<CatalogFilter> CustomerStoresScreen::withLocationForNearestSort(CatalogFilter filter) {
  if (filter.sort != CatalogSort::nearest) co_return filter.copyWith({.lat = std::optional<double>(), .lng = std::optional<double>()});
  if (filter.lat && filter.lng) co_return filter;
  QPointer<CustomerStoresScreen> self(this);
  // Fetched before the first wait: the steps below then need no member of the screen, which may be
  // gone by then.
  Geolocation& geo = geolocation();
  try {
    const bool enabled = co_await geo.isLocationServiceEnabled();
    if (enabled) {
      LocationPermission permission = co_await geo.checkPermission();
      // Asks the user when the permission is denied, but not when it is denied for good; that case
      // goes to the fallback.
      if (permission == LocationPermission::denied) permission = co_await geo.requestPermission();
      if (permission != LocationPermission::denied && permission != LocationPermission::deniedForever) {
        const GeoPosition position = co_await geo.currentPosition(LocationAccuracy::low, kPositionTimeLimit);
        co_return filter.copyWith({.lat = std::optional<double>(position.latitude), .lng = std::optional<double>(position.longitude)});
      }
    }
  } catch (...) {
    // No position: the fallback below.
  }
  // The message needs the screen, while the filter returned below is the coroutine's own and works
  // without it.
  if (self) {
    showKivoSnackBar(this, storesText(this, "Location unavailable.", "الموقع غير متاح."), std::nullopt, {}, 3s,
                     KivoSnackBarTone::error, m_deps.storefront.time ? *m_deps.storefront.time : TimeSource::system());
  }
  co_return filter.copyWith({.sort = CatalogSort::rating, .lat = std::optional<double>(), .lng = std::optional<double>()});
}

void CustomerStoresScreen::handleBack() {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  // A page that was opened directly has nothing below it to return to, so back leads to the
  // customer's home.
  if (navigator->canPop()) navigator->pop();
  else navigator->go(QStringLiteral("/customer/home"));
}

void CustomerStoresScreen::redrawChips() {
  // The scroll area is two levels up, since setWidget() makes the chip holder a child of the
  // viewport.
  auto* chipScroll = m_chips->parentWidget() ? m_chips->parentWidget()->parentWidget() : nullptr;
  // This can run inside the click of one of these chips, by way of applyFilter(), so the old
  // buttons must not be destroyed on the spot.
  replaceLaterAllWidgetsOf(m_chipRow);
  if (chipScroll) chipScroll->setVisible(!m_activities.empty());
  if (m_activities.empty()) return;
  // A blank selection means All. Both sides are trimmed and lower-cased, so a key passed to the
  // constructor matches whatever its case.
  const QString selected = m_filter.storeActivity.value_or(QString()).trimmed().toLower();
  auto chip = [this](const QString& text, const QString& icon, bool on) {
    auto* button = new QPushButton(text, m_chips);
    button->setCheckable(true);
    button->setChecked(on);
    setRole(button, KivoRole::chip);
    button->setCursor(Qt::PointingHandCursor);
    // The chips are drawn again at every choice, so the icon takes the colour of the chip's state.
    if (!icon.isEmpty()) button->setIcon(iconFor(icon, 16, on ? KivoColor::onPrimaryFill() : KivoColor::primaryText()));
    m_chipRow->addWidget(button);
    return button;
  };
  QPushButton* all = chip(storesText(this, "All", "الكل"), QString(), selected.isEmpty());
  all->setObjectName(QStringLiteral("stores-chip-all"));
  connect(all, &QPushButton::clicked, this, [this] { applyFilter(m_filter.copyWith({.storeActivity = std::optional<QString>()})); });
  const QString language = languageOf(this);
  for (const CatalogStoreActivity& activity : m_activities) {
    QPushButton* button = chip(activity.labelForLanguageCode(language), activityIconFor(activity.key),
                               activity.key.trimmed().toLower() == selected && !selected.isEmpty());
    button->setObjectName(QStringLiteral("stores-chip-") + activity.key);
    // Copied for the handler, because `activity` refers to an element of m_activities, which a
    // reload replaces. Tapping the chip that is on applies the same key again and reloads; it
    // doesn't switch it off.
    const QString key = activity.key;
    connect(button, &QPushButton::clicked, this,
            [this, key] { applyFilter(m_filter.copyWith({.storeActivity = std::optional<QString>(key)})); });
  }
  m_chipRow->addStretch(1);
}

// Rebuilds the list area from m_error, m_loading and m_stores. A failure with no stores takes the
// whole area, and a failure with stores puts a card above the rows that stay. The order of the
// blocks is the order on the page.
void CustomerStoresScreen::redraw() {
  replaceLaterAllWidgetsOf(m_list);
  QWidget* host = m_list->parentWidget();
  const KivoTheme theme = themeFor(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QPointer<CustomerStoresScreen> self(this);
  auto retry = [self]() -> QCoro::Task<void> {
    if (self) co_await self->loadInitial();
  };
  // The full view is for a list with nothing to show. If page 2 fails, the stores of page 1 remain
  // and the smaller card below is used.
  if (m_error && m_stores.isEmpty()) {
    m_list->addWidget(failedLoadView(m_refused, retry, m_deps.storefront.time ? *m_deps.storefront.time : TimeSource::system(),
                                     QStringLiteral("stores-maintenance"), host));
  } else if (m_error) {
    auto* card = new GlassCard(host);
    card->setObjectName(QStringLiteral("stores-error"));
    auto* row = new QHBoxLayout(card->content());
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(*m_error, card);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* again = new QPushButton(storesText(this, "Retry", "إعادة المحاولة"), card);
    again->setObjectName(QStringLiteral("stores-retry"));
    connect(again, &QPushButton::clicked, this, [self] {
      // Starts again from page 1 and clears the rows, rather than repeating just the page that
      // failed.
      if (self) self->loadInitial();
    });
    row->addWidget(again);
    m_list->addWidget(card);
  }
  // The empty text is kept for a finished load without stores. During a first load this branch is
  // taken with no rows to draw, which leaves the spinner alone on the page.
  if (m_loading || !m_stores.isEmpty() || m_error) {
    const QString language = languageOf(this);
    for (const CatalogStore& store : orderedStores()) {
      // Copied for the tap handler, which runs long after the sorted list of this loop has gone.
      const std::int64_t id = store.id;
      auto* card = new StoreRowCard(
          [self, id] {
            if (!self) return;
            if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
              navigator->push(QStringLiteral("/customer/store/") + QString::number(id));
            }
          },
          host);
      card->setObjectName(QStringLiteral("store-row-") + QString::number(id));
      auto* row = new QHBoxLayout(card->content());
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      auto* logoArea = new QWidget(card);
      logoArea->setFixedSize(64, 64);
      auto* placeholder = new KivoIconLabel(QStringLiteral("storefront"), 26, KivoColor::primary());
      placeholder->setAlignment(Qt::AlignCenter);
      setRole(placeholder, KivoRole::tintedBox, KivoColor::primary().at(0.1), KivoShape{.radius = 14});
      KivoNetworkImage::Options options;
      options.width = 56;
      options.height = 56;
      const QString logo = store.logo.value_or(QString()).trimmed();
      auto* image = new KivoNetworkImage(logo.isEmpty() ? std::nullopt
                                                         : std::optional<QString>(resolvePublicImageUrl(logo, m_deps.storefront.apiBase)),
                                         placeholder, options, logoArea);
      // Positions set by hand aren't mirrored by Qt, so the reading direction is worked out here.
      // The 56-pixel picture in the 64-pixel box starts at 0, or at 64 - 56 = 8 to touch the right
      // edge.
      image->setGeometry(rtl ? 8 : 0, 0, 56, 56);
      if (isCatalogStoreComingSoon(store)) {
        auto* stamp = new ComingSoonStoreStamp(true, logoArea);
        const QSize size = stamp->sizeHint();
        // The stamp sits in the bottom corner at the reading start. Its lower edge is at 64 and
        // the picture's at 56, so it hangs 8 pixels below the picture; being created later, it is
        // drawn on top.
        stamp->setGeometry(rtl ? 64 - size.width() : 0, 64 - size.height(), size.width(), size.height());
      }
      row->addWidget(logoArea);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(3);
      auto* name = new QLabel(store.name, card);
      name->setAlignment(readingStartAlignment(this));
      name->setObjectName(QStringLiteral("store-row-name"));
      QFont nameFont = name->font();
      nameFont.setPixelSize(15);
      nameFont.setWeight(QFont::Black);
      name->setFont(nameFont);
      texts->addWidget(name);
      auto* line = new QHBoxLayout;
      line->setSpacing(4);
      line->addWidget(new KivoIconLabel(activityIconFor(store.activity), 14, KivoColor::mutedText(), card), 0, Qt::AlignTop);
      QString details = activityLabelFor(m_activities, store.activity, language) + QStringLiteral(" • ") +
                        formatFixedDecimals(store.rating, 1) + QStringLiteral(" (") + QString::number(store.ratingCount) +
                        QLatin1Char(')');
      // The distance is added for the nearest sort alone, and when the store has one: "Bakery •
      // 4.5 (12) • 1.3 km".
      if (m_filter.sort == CatalogSort::nearest && store.distanceKm) {
        details += QStringLiteral(" • ") + formatFixedDecimals(*store.distanceKm, 1) + QStringLiteral(" km");
      }
      auto* detail = new QLabel(details, card);
      detail->setObjectName(QStringLiteral("store-row-details"));
      detail->setWordWrap(true);
      detail->setAlignment(readingStartAlignment(this, Qt::AlignTop));
      // Leaves room for two lines: with a line spacing of 16 the limit is 34 pixels, and further
      // lines are cut off.
      detail->setMaximumHeight(detail->fontMetrics().lineSpacing() * 2 + 2);
      setRole(detail, KivoRole::mutedText);
      line->addWidget(detail, 1);
      texts->addLayout(line);
      row->addLayout(texts, 1);
      row->addWidget(new KivoIconLabel(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                                       KivoColor::mutedText(), card));
      m_list->addWidget(card);
    }
  } else {
    auto* empty = new QLabel(storesText(this, "No stores yet.", "لا توجد متاجر بعد."), host);
    empty->setObjectName(QStringLiteral("stores-empty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(120);
    m_list->addWidget(empty);
  }
  // Added last, so that while a further page loads the spinner stands under the rows already
  // there.
  if (m_loading) {
    auto* spinner = new KivoSpinner(26, 2.5, KivoColor::primary(), host);
    spinner->setObjectName(QStringLiteral("stores-loading"));
    m_list->addWidget(spinner, 0, Qt::AlignHCenter);
  }
}

}  // namespace kivo
