/*
 * Shows one store's page: hero pictures, offers, categories, search and a product grid that grows
 * page by page. Building the screen sets up a fixed frame and calls load(), which fetches a
 * payload, copies its first product page into the working list through resetContent() and rebuilds
 * everything below the bar in redrawBody(). Later changes of category, search text or page touch
 * only the working list and go through redrawProducts(). Two counters, one for page loads and one
 * for product requests, let a late reply notice that newer work has begun and drop itself. The
 * screen can go away during a request, so coroutines check a QPointer before using it again.
 */
#include "features/customer/presentation/store/store_info_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/frontend_origin.h"
#include "core/network/public_files.h"
#include "core/platform/share_sheet.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/presentation/customer_shared/cart_badge.h"
#include "features/customer/presentation/customer_shared/layout_reset.h"
#include "features/customer/presentation/customer_shared/store_stamps.h"
#include "features/customer/presentation/home/home_carousels.h"
#include "features/customer/presentation/home/home_pager.h"
#include "features/customer/presentation/home/home_products_grid.h"
#include "features/customer/presentation/store/store_page_labels.h"
#include "features/customer/presentation/store/store_page_rules.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <exception>

namespace kivo {

namespace {

// A rounded chip with an optional icon or dot and one text.
QFrame* storeChip(const QString& text, const QString& icon, const KivoColor& tone, QWidget* parent, const QString& name) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(name);
  setRole(chip, KivoRole::tintedBox, tone.at(0.14), {.radius = 12});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(8, 3, 10, 3);
  row->setSpacing(4);
  // An empty icon name leaves the icon out altogether, so the text then starts right at the left
  // margin.
  if (!icon.isEmpty()) row->addWidget(new KivoIconLabel(icon, 14, tone, chip));
  auto* label = store::pageLabel(text, 12, QFont::Bold, chip, "chip-text");
  row->addWidget(label);
  return chip;
}

// Chips that wrap onto further rows, 8 pixels apart and 6 between rows.
class StoreChipFlow : public QWidget {
public:
  explicit StoreChipFlow(QWidget* parent) : QWidget(parent) {}
  void add(QWidget* chip) {
    // Chips become children of the flow, so they are deleted along with it and their geometry is
    // in its coordinates. Each add lays out all the chips again, which keeps the minimum height
    // right before the first resize.
    chip->setParent(this);
    m_chips << chip;
    relayout();
  }
  QSize sizeHint() const override { return {width(), heightFor(width())}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return heightFor(w); }

protected:
  void resizeEvent(QResizeEvent*) override { relayout(); }

private:
  // Walks the chips as relayout() does, but only measures; the two must keep the same wrapping
  // rule or the reserved height will not fit the rows. For chips 100, 90 and 120 wide and 22 high
  // in a width of 300, the third would end at 206 + 120 = 326, so it wraps to y = 28 and the
  // height is 50.
  int heightFor(int w) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* chip : m_chips) {
      const QSize s = chip->sizeHint();
      // The x > 0 test keeps a chip wider than the whole row on the row it starts, instead of
      // leaving an empty row above it. The gap after the last chip is not counted against the
      // width.
      if (x > 0 && x + s.width() > w) {
        x = 0;
        y += line + 6;
        line = 0;
      }
      x += s.width() + 8;
      line = std::max(line, s.height());
    }
    return y + line;
  }
  void relayout() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0, line = 0;
    for (QWidget* chip : m_chips) {
      const QSize s = chip->sizeHint();
      if (x > 0 && x + s.width() > width()) {
        x = 0;
        y += line + 6;
        line = 0;
      }
      // Right-to-left mirrors the running x instead of reversing the list, so the first chip still
      // comes first in reading order. In a width of 300, a 90 wide chip at x = 108 lands at 300 -
      // 108 - 90 = 102.
      chip->setGeometry(rtl ? width() - x - s.width() : x, y, s.width(), s.height());
      x += s.width() + 8;
      line = std::max(line, s.height());
    }
    // The minimum height makes the enclosing layout keep room for every row even where it does not
    // ask heightForWidth(). It is set again on each resize because the number of rows depends on
    // the width.
    setMinimumHeight(y + line);
    updateGeometry();
  }
  QList<QWidget*> m_chips;
};

// The picture shown without a store picture and while one loads: a diagonal brand gradient with
// a storefront icon.
QWidget* storePlaceholder(const KivoColor& iconColor, QWidget* parent) {
  // The gradient is the box, which takes whatever size it is given; the icon keeps its 64.
  auto* box = new QFrame(parent);
  // The box ignores size hints in both directions, so the 64 pixel icon inside cannot hold the
  // picture area to a minimum size.
  box->setObjectName(QStringLiteral("store-placeholder"));
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setLook(box, {.role = KivoRole::tintedBox,
                .tint = KivoColor::primary().at(0.18),
                .shape = {.radius = 16},
                .fillTo = KivoColor::secondary().at(0.22),
                .diagonal = true});
  auto* centre = new QVBoxLayout(box);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(new KivoIconLabel(QStringLiteral("storefront"), 64, iconColor, box), 0, Qt::AlignCenter);
  return box;
}

// A box of a fixed width-to-height ratio with a picture (or pager) filling it and overlays on it.
class StoreHeroArea : public QWidget {
public:
  StoreHeroArea(double ratio, QWidget* parent) : QWidget(parent), m_ratio(ratio) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  bool hasHeightForWidth() const override { return true; }
  // The height follows from the width: at 16:9 a width of 640 gives 360, at 16:7 it gives 280. The
  // fraction is cut off, not rounded.
  int heightForWidth(int w) const override { return int(w / m_ratio); }
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }
  // Only stores the layers; the base gets its geometry in resizeEvent(). Callers therefore set the
  // layers and placeOverlays before the area is laid out, or nothing moves until the next change
  // of size.
  void setLayers(QWidget* base, QList<QWidget*> overlays) {
    m_base = base;
    m_overlays = std::move(overlays);
  }
  // Called with the area's rectangle on every resize, after the base has been sized. It may stay
  // empty, as it does for the pause banner's picture, which has nothing on top.
  std::function<void(const QRect&)> placeOverlays;

protected:
  void resizeEvent(QResizeEvent*) override {
    // Pins the height that belongs to the new width, so a surrounding column cannot squeeze the
    // picture out of its ratio.
    setMinimumHeight(heightForWidth(width()));
    if (m_base) m_base->setGeometry(rect());
    if (placeOverlays) placeOverlays(rect());
  }

private:
  double m_ratio;
  QWidget* m_base = nullptr;
  QList<QWidget*> m_overlays;
};

}  // namespace

// ---- Offers section ---------------------------------------------------------------------------

StoreOffersSection::StoreOffersSection(std::vector<CatalogPromotion> promotions, StorefrontDeps deps, QWidget* parent)
    : QWidget(parent), m_promotions(std::move(promotions)) {
  // Builds the heading, one card per offer in a pager and, from two offers on, the dots. The timer
  // is started last, when the pager it drives is already filled.
  setObjectName(QStringLiteral("store-offers"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(store::pageLabel(store::pageText(this, "Offers", "العروض"), 17, QFont::Black, this, "store-offers-heading"));
  m_pager = new HomePager(0.96, 8, this);
  m_pager->setObjectName(QStringLiteral("store-offers-pager"));
  m_pager->setFixedHeight(195);
  QList<QWidget*> cards;
  for (const CatalogPromotion& promotion : m_promotions) {
    cards << new HomeOfferCard(promotion, deps, m_pager, &store::storePromotionSubtitle);
  }
  m_pager->setPages(cards);
  column->addWidget(m_pager);
  // With a single offer m_dots is left unset, which is why the page handler below tests it before
  // use.
  if (m_promotions.size() > 1) {
    m_dots = new HomePageDots({QSize(18, 8), QSize(8, 8), 2, 0.75}, this);
    m_dots->setObjectName(QStringLiteral("store-offers-dots"));
    m_dots->setState(int(m_promotions.size()), 0);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
  }
  // m_index is taken from the pager's own signal, so a swipe by hand moves the starting point of
  // the next automatic step as well.
  connect(m_pager, &HomePager::pageChanged, this, [this](int index) {
    m_index = index;
    if (m_dots) m_dots->setState(int(m_promotions.size()), index);
  });
  // The clock can be handed in through the deps, and the system clock stands in when it is not.
  // The callback holds a QPointer because the timer belongs to the clock's side and is not a child
  // of this widget.
  TimeSource& clock = deps.time ? *deps.time : TimeSource::system();
  m_timer = clock.createTimer(true, [guard = QPointer<StoreOffersSection>(this)] {
    if (guard) guard->tick();
  });
  m_timer->start(kAdvanceInterval);
}

StoreOffersSection::~StoreOffersSection() {
  if (m_timer) m_timer->stop();
}

// Steps to the next offer and wraps at the end: with three offers and m_index 2, (2 + 1) % 3 leads
// back to 0. The early return covers one offer, which has nowhere to go, and none, where the
// remainder would divide by zero. m_index itself is updated by pageChanged, not here.
void StoreOffersSection::tick() {
  if (m_promotions.size() < 2) return;
  const int next = (m_index + 1) % int(m_promotions.size());
  m_pager->animateTo(next, kAdvanceMs, QEasingCurve::OutCubic);
}

// ---- Store page ---------------------------------------------------------------------------------

StoreInfoScreen::StoreInfoScreen(QString id, StoreInfoScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_idText(std::move(id)), m_deps(std::move(deps)) {
  // The order matters: buildFrame() creates the bar and the scroll area that redrawCartButton(),
  // retint() and load() write to without checking. load() runs as a coroutine up to its first
  // wait, so the loading state is already drawn when the constructor returns.
  setObjectName(QStringLiteral("storeInfoScreen"));
  bool ok = false;
  const qlonglong parsed = m_idText.toLongLong(&ok, 10);
  // An id that is not a whole decimal number, such as "12a", leaves m_routeId empty. load() then
  // sends no request, while the title can still show the text as it was given.
  if (ok) m_routeId = parsed;
  if (m_deps.storefront.http) m_repository.emplace(*m_deps.storefront.http);
  buildFrame();
  connect(&CartStore::instance(), &CartStore::countsChanged, this, &StoreInfoScreen::redrawCartButton);
  redrawCartButton();
  retint();
  load();
}

StoreInfoScreen::~StoreInfoScreen() {
  if (m_searchTimer) m_searchTimer->stop();
  // The scroll area is a child and is destroyed by the QWidget base, after this class's own part
  // is gone but before QObject cuts the connections. A value change from the dying scroll bar
  // would otherwise run the lambda on members that no longer exist.
  if (m_scroll) disconnect(m_scroll->verticalScrollBar(), nullptr, this, nullptr);
}

TimeSource& StoreInfoScreen::time() const {
  return m_deps.storefront.time ? *m_deps.storefront.time : TimeSource::system();
}

// Puts the store's path on the public site's address: id 42 gives a link ending in
// /s/42?openApp=1. Path, query and fragment are all set here, so nothing of them carries over from
// the guessed base.
QUrl StoreInfoScreen::storeShareLink(const QUrl& backendBaseUri, std::int64_t storeId) {
  QUrl link = guessFrontendBaseUri(backendBaseUri);
  link.setPath(QStringLiteral("/s/") + QString::number(storeId));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("openApp"), QStringLiteral("1"));
  link.setQuery(query);
  link.setFragment(QString());
  return link;
}

// Creates the parts that live as long as the screen: the bar, the scroll area and the
// pull-to-refresh around it. m_body is an empty column in the scroll area, into which redrawBody()
// puts one replaceable content widget.
void StoreInfoScreen::buildFrame() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("storeAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 8, 6);
  m_back = store::pageBarButton(bar, "storeBack");
  connect(m_back, &QToolButton::clicked, this, &StoreInfoScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = store::pageLabel(QString(), 18, QFont::Black, bar, "storeTitle");
  // With an ignored width the title takes whatever the two buttons leave, so a long store name
  // cannot widen the window.
  m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barRow->addWidget(m_title, 1);
  m_cart = store::pageBarButton(bar, "storeCartButton");
  // The count is a badge over the bag, as on the cart tab; the room for it is always kept.
  m_cart->setIconSize(cartBadgeIconSize(22));
  connect(m_cart, &QToolButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/customer/cart"));
  });
  barRow->addWidget(m_cart);
  barRow->addSpacing(8);
  column->addWidget(bar);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("storeList"));
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  m_body = new QVBoxLayout(inner);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_body->setSpacing(0);
  m_scroll->setWidget(inner);
  // Takes the same steps as refresh(), but awaits load(), so the pull's task ends only when the
  // loading does. Nothing captured is read after the await, so it does not matter if the screen
  // has gone by then.
  m_pull = new KivoPullToRefresh(m_scroll, [guard = QPointer<StoreInfoScreen>(this)]() -> QCoro::Task<void> {
    if (!guard) co_return;
    guard->m_loadState = LoadState::loading;
    guard->m_titleName.reset();
    guard->resetContent();
    co_await guard->load();
  });
  column->addWidget(m_pull, 1);
  // Turns the scroll position into the distance still below the view: a maximum of 2400 and a
  // value of 2100 leave 300. The clamp keeps the distance from going negative while the range is
  // changing.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    reachedWithin(std::max(0, bar->maximum() - bar->value()));
  });
}

// Refreshes the parts of the bar that depend on language, direction and colours. The back arrow
// has to point the other way in a right-to-left layout, and the title is set again because its
// fallback text is translated.
void StoreInfoScreen::retint() {
  const KivoTheme theme = themeFor(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_back->setIcon(iconFor(rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(store::pageText(this, "Back", "رجوع"));
  m_title->setText(titleText());
  redrawCartButton();
}

void StoreInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The theme, the language and the reading direction come with the parent the router gives the page.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::PaletteChange) {
    // An event can arrive while the bar does not exist yet, and retint() would then write through
    // a null m_back.
    if (!m_back) return;
    retint();
    // The loading page holds only a spinner and no text, and load() draws the body again when it
    // ends, so a redraw at that point would gain nothing.
    if (m_loadState != LoadState::loading) redrawBody();
  }
}

// Prefers the loaded name; until one is known, or if it is blank, the title is built from the raw
// id text, such as "Store #42". The text form is used so that an id that did not parse can be
// shown too.
QString StoreInfoScreen::titleText() const {
  if (m_titleName && !m_titleName->trimmed().isEmpty()) return *m_titleName;
  return store::pageText(this, "Store #", "متجر رقم ") + m_idText;
}

// Adds up all of the cart's counts and draws the sum as a badge. If cartBadgeText() gives no text,
// the plain icon is used and the accessible name is just the tooltip; with a badge "3" the name
// reads "Cart 3", so the number is not only visible in the picture.
void StoreInfoScreen::redrawCartButton() {
  std::int64_t sum = 0;
  for (const std::int64_t count : CartStore::counts()) sum += count;
  const std::optional<QString> badge = cartBadgeText(sum);
  m_cart->setIcon(cartBadgedIcon(QStringLiteral("shopping_bag"), KivoIconStyle::outlined, KivoColor::onSurface(), badge,
                                 KivoColor::error(), 22));
  m_cart->setProperty("badgeText", badge.value_or(QString()));
  m_cart->setToolTip(store::pageText(this, "Cart", "السلة"));
  m_cart->setAccessibleName(badge ? m_cart->toolTip() + QLatin1Char(' ') + *badge : m_cart->toolTip());
}

void StoreInfoScreen::handleBack() {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  // The page may be the first on the stack, with nothing beneath it to return to; back then leads
  // to the home page.
  if (navigator->canPop()) navigator->pop();
  else navigator->go(QStringLiteral("/customer/home"));
}

// Reports the event as handled in every case, even when no navigator was found and nothing moved.
bool StoreInfoScreen::handleSystemBack() {
  handleBack();
  return true;
}

// The loading state and the cleared name come first so that the redraw inside load() shows the
// spinner with the fallback title. resetContent() still copies the previous payload here; it is
// called for stopping the search timer and making running product requests outdated.
void StoreInfoScreen::refresh() {
  m_loadState = LoadState::loading;
  m_titleName.reset();
  resetContent();
  load();
}

// Gathers everything the page needs in one payload. All members are read before the first wait and
// the repository is copied into the coroutine, so after that it works on its own locals and can
// finish even if the screen is gone.
QCoro::Task<StorePayload> StoreInfoScreen::fetchPayload(std::int64_t id) {
  CatalogRepository repository = *m_repository;
  // Without settings the three place values stay unset. The city then goes out as an empty string
  // to the calls that take a plain string, and the others carry an empty optional.
  std::optional<QString> city, region, governorate;
  if (m_deps.settings) {
    city = m_deps.settings->city();
    region = m_deps.settings->region();
    governorate = m_deps.settings->governorate();
  }
  CatalogFilter filter;
  filter.sort = CatalogSort::latest;
  filter.sellerId = id;
  filter.city = city;
  filter.region = region;
  filter.includeInactive = true;
  CatalogPromotionsRequest promotionsRequest;
  promotionsRequest.governorate = governorate;
  CatalogCategoriesRequest categoriesRequest;
  categoriesRequest.sellerId = id;
  categoriesRequest.includeInactive = true;
  // All five run at once; every one is awaited before a failure is passed on.
  auto productsTask = repository.fetchProducts(filter, 1, kPerPage);
  auto storesTask = repository.fetchStores(filter, 1);
  auto promotionsTask = repository.fetchPromotions(city.value_or(QString()), 20, region, promotionsRequest);
  auto activitiesTask = repository.fetchStoreActivities();
  auto categoriesTask = repository.fetchCategories(city.value_or(QString()), region, categoriesRequest);
  // Only the first failure, in the order of the awaits, is kept and thrown on after all five have
  // ended. One failed request therefore fails the whole payload, and the parts that did arrive are
  // dropped with it.
  std::exception_ptr failure;
  StorePayload payload;
  Paginated<CatalogStore> stores;
  std::vector<CatalogPromotion> promotions;
  try { payload.products = co_await std::move(productsTask); } catch (...) { failure = std::current_exception(); }
  try { stores = co_await std::move(storesTask); } catch (...) { if (!failure) failure = std::current_exception(); }
  try { promotions = co_await std::move(promotionsTask); } catch (...) { if (!failure) failure = std::current_exception(); }
  try { payload.activities = co_await std::move(activitiesTask); } catch (...) { if (!failure) failure = std::current_exception(); }
  try { payload.categories = co_await std::move(categoriesTask); } catch (...) { if (!failure) failure = std::current_exception(); }
  if (failure) std::rethrow_exception(failure);
  if (!stores.data.empty()) payload.store = stores.data.front();
  // The promotions request names a place but no store, so offers of other stores can be in the
  // reply; only those with this store's id are kept.
  for (const CatalogPromotion& promotion : promotions) {
    if (promotion.store.id == id) payload.promotions.push_back(promotion);
  }
  co_return payload;
}

// Fetches the payload and moves the page from loading to done or failed. Each call takes a new
// generation number: if a refresh starts load 3 while load 2 is waiting, load 2 finds the counter
// at 3 and ends without touching the page.
QCoro::Task<void> StoreInfoScreen::load() {
  const int generation = ++m_loadGeneration;
  m_loadState = LoadState::loading;
  redrawBody();
  QPointer<StoreInfoScreen> self(this);
  StorePayload payload;
  bool failed = false;
  // Without a numeric id or a repository nothing is fetched and failed stays false, so the page
  // ends as done with an empty payload and not with the retry card.
  if (m_routeId && m_repository) {
    try {
      payload = co_await fetchPayload(*m_routeId);
    } catch (...) {
      failed = true;
    }
  }
  // self is tested first because reading m_loadGeneration already needs the living screen.
  if (!self || generation != m_loadGeneration) co_return;
  if (failed) {
    m_loadState = LoadState::failed;
    redrawBody();
    co_return;
  }
  // The new payload has to be in place before resetContent(), which copies the product list and
  // page numbers from it, and both before redrawBody(), which draws from them.
  m_payload = std::move(payload);
  m_loadState = LoadState::done;
  const QString name = !m_payload.products.data.empty() ? m_payload.products.data.front().store.name.trimmed()
                       : m_payload.store                 ? m_payload.store->name.trimmed()
                                                         : QString();
  // A blank name leaves m_titleName as it is, so titleText() can go on using its fallback.
  if (!name.isEmpty()) m_titleName = name;
  resetContent();
  redrawBody();
}

// Prefers the store record that comes with the first product and falls back to the one from the
// store list, which is needed for a store that has no products.
std::optional<CatalogStore> StoreInfoScreen::shownStore() const {
  if (!m_payload.products.data.empty()) return m_payload.products.data.front().store;
  return m_payload.store;
}

// Either sign is enough: the unfiltered first reply counted no products, or the store record
// itself states a count of zero. A record without a count decides nothing.
bool StoreInfoScreen::isComingSoon() const {
  if (m_payload.products.total == 0) return true;
  const std::optional<CatalogStore> store = shownStore();
  return store && store->productsCount && *store->productsCount == 0;
}

// Falls back from the loaded store to the id of the route, and to 0 if that did not parse.
std::int64_t StoreInfoScreen::storeId() const {
  if (const std::optional<CatalogStore> store = shownStore()) return store->id;
  return m_routeId.value_or(0);
}

// Applies the search text to the products already loaded, so typing has an effect before any
// request is answered.
std::vector<CatalogProduct> StoreInfoScreen::shownProducts() const { return store::filterStoreProducts(m_products, m_query); }

// Returns the working list to the payload's first page, with no category and no search. Raising
// the generation makes running product requests outdated, and since an outdated reply leaves
// without clearing m_loading, it has to be cleared here.
void StoreInfoScreen::resetContent() {
  ++m_productGeneration;
  if (m_searchTimer) m_searchTimer->stop();
  m_products = m_payload.products.data;
  m_currentPage = m_payload.products.currentPage;
  m_lastPage = m_payload.products.lastPage;
  m_loading = false;
  m_category.reset();
  m_query.reset();
  if (m_search) {
    // Without the blocker, clearing the field would emit textChanged and lead into
    // handleSearchChanged(), which starts the search timer that was just stopped.
    const QSignalBlocker block(m_search);
    m_search->clear();
  }
}

// Switches the category and reloads from page one. Taps are ignored while products are loading,
// and an unset category counts the same as an empty one, so "All" tapped twice does nothing.
void StoreInfoScreen::selectCategory(std::optional<QString> category) {
  if (m_loading) return;
  if (category.value_or(QString()) == m_category.value_or(QString())) return;
  m_category = std::move(category);
  m_loading = true;
  if (m_categoryStrip) {
    // The strip is rebuilt because each chip's weight and selected look are fixed when it is made.
    // The old one is deleted later, not at once: the tapped chip lives in it and its click handler
    // is still running.
    QWidget* fresh = buildCategoryStrip(m_categoryStrip->parentWidget());
    if (auto* layout = m_categoryStrip->parentWidget()->layout()) delete layout->replaceWidget(m_categoryStrip, fresh);  // the old item is ours to free
    m_categoryStrip->deleteLater();
    m_categoryStrip = fresh;
  }
  redrawProducts();
  reloadProducts();
}

// Loads page one for the current category and search. With neither set, the payload's first page
// is put back without a request; the generation was raised before that, so a slower earlier reply
// cannot overwrite it.
QCoro::Task<void> StoreInfoScreen::reloadProducts() {
  const int generation = ++m_productGeneration;
  const QString query = m_query.value_or(QString()).trimmed();
  const QString category = m_category.value_or(QString());
  if (category.isEmpty() && query.isEmpty()) {
    m_products = m_payload.products.data;
    m_currentPage = m_payload.products.currentPage;
    m_lastPage = m_payload.products.lastPage;
    m_loading = false;
    redrawProducts();
    co_return;
  }
  if (!m_repository) co_return;
  CatalogFilter filter;
  filter.sort = CatalogSort::latest;
  filter.sellerId = storeId();
  if (!query.isEmpty()) filter.q = query;
  if (!category.isEmpty()) filter.categories = QStringList{category};
  filter.includeInactive = true;
  co_await requestProducts(generation, filter, 1, false);
}

// Fetches one page and replaces the working list with it, or merges it in when append is set.
// productRequestSettled reports true when the reply or failure belonged to the current generation
// and false when it was outdated. A destroyed screen emits nothing.
QCoro::Task<void> StoreInfoScreen::requestProducts(int generation, CatalogFilter filter, int page, bool append) {
  CatalogRepository repository = *m_repository;
  QPointer<StoreInfoScreen> self(this);
  try {
    Paginated<CatalogProduct> reply = co_await repository.fetchProducts(filter, page, kPerPage);
    if (!self) co_return;
    if (generation != m_productGeneration) {
      // m_loading is left alone here, because by now it describes the newer request that took over
      // the generation.
      emit productRequestSettled(false);
      co_return;
    }
    m_products = append ? store::mergeProductPages(m_products, reply.data) : std::move(reply.data);
    m_currentPage = reply.currentPage;
    m_lastPage = reply.lastPage;
  } catch (...) {
    // A failed request keeps what is shown and only ends the loading state.
    if (!self) co_return;
    if (generation != m_productGeneration) {
      emit productRequestSettled(false);
      co_return;
    }
  }
  // Reached after success and failure alike. After a failure m_currentPage has not moved, so the
  // next loadMore() asks for the same page again.
  m_loading = false;
  redrawProducts();
  emit productRequestSettled(true);
}

// Appends the next page: at page 1 of 3 it asks for page 2, and at page 3 of 3 it returns at once.
// m_loading is set before the request goes out, so the many scroll signals near the end of the
// list start one request and not one each.
QCoro::Task<void> StoreInfoScreen::loadMore() {
  if (m_loading || m_currentPage >= m_lastPage || !m_repository) co_return;
  const int generation = ++m_productGeneration;
  m_loading = true;
  redrawProducts();
  CatalogFilter filter;
  filter.sellerId = storeId();
  const QString query = m_query.value_or(QString()).trimmed();
  if (!query.isEmpty()) filter.q = query;
  if (m_category && !m_category->isEmpty()) filter.categories = QStringList{*m_category};
  filter.includeInactive = true;
  const int next = int(m_currentPage + 1);
  co_await requestProducts(generation, filter, next, true);
}

// Shared by the vertical list, both pagers and the category strip, so coming near the end of any
// of them loads more products. Nothing happens until the page itself has loaded.
void StoreInfoScreen::reachedWithin(int remaining) {
  if (m_loadState == LoadState::done && remaining < kLoadMoreWithin) loadMore();
}

void StoreInfoScreen::watchPager(HomePager* pager) {
  connect(pager, &HomePager::pageChanged, this, [this, pager] { reachedWithin(int(pager->remainingExtent())); });
}

// Searches in two stages: the loaded products are filtered at once, and the server is asked once
// typing has paused for kSearchDelay. Text of spaces only counts as no search.
void StoreInfoScreen::handleSearchChanged(const QString& text) {
  const QString trimmed = text.trimmed();
  m_query = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  if (m_searchClear) m_searchClear->setVisible(m_query.has_value());
  redrawProducts();
  // The timer is made on first use and then reused. It reads the query only when it fires, through
  // reloadProducts(), so it sends the latest text.
  if (!m_searchTimer) {
    m_searchTimer = time().createTimer(false, [guard = QPointer<StoreInfoScreen>(this)] {
      if (!guard) return;
      guard->m_loading = true;
      guard->redrawProducts();
      guard->reloadProducts();
    });
  }
  // Each change starts the wait again, so a word typed quickly leads to one request instead of one
  // per letter.
  m_searchTimer->stop();
  m_searchTimer->start(kSearchDelay);
}

// Shares the store's name and its link on two lines, with the name passed separately as well. If
// no store is known there is nothing to link to, and it returns quietly.
QCoro::Task<void> StoreInfoScreen::shareStore() {
  const std::optional<CatalogStore> store = shownStore();
  if (!store) co_return;
  const QString name = store->name;
  const QUrl link = storeShareLink(m_deps.backendBaseUri, store->id);
  ShareContent content{name + QLatin1Char('\n') + link.toString(QUrl::FullyEncoded), name};
  co_await ShareSheet::current().share(this, content);
}

// ---- Drawing ------------------------------------------------------------------------------------

void StoreInfoScreen::redrawBody() {
  // Rebuilds everything below the bar for the current load state. The pointers are cleared first
  // because they lead into the old content; the loading and failed branches return early and leave
  // them null, and code such as redrawProducts() relies on that to know there is no grid.
  m_title->setText(titleText());
  m_search = nullptr;
  m_searchClear = nullptr;
  m_countPill = nullptr;
  m_categoryStrip = nullptr;
  m_offers = nullptr;
  m_heroPager = nullptr;
  m_heroCounter = nullptr;
  m_grid = nullptr;
  m_empty = nullptr;
  m_footer = nullptr;
  if (m_content) {
    m_body->removeWidget(m_content);
    // Deleted later because the call may come from a widget inside the old content, as when a tap
    // on "Retry" runs through refresh() and load() to here.
    m_content->deleteLater();
  }
  QWidget* inner = m_scroll->widget();
  m_content = new QWidget(inner);
  m_body->addWidget(m_content);
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  const KivoTheme theme = themeFor(this);
  if (m_loadState == LoadState::loading) {
    column->addSpacing(220);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), m_content);
    spinner->setObjectName(QStringLiteral("store-loading"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return;
  }
  if (m_loadState == LoadState::failed) {
    auto* card = new GlassCard(m_content);
    card->setObjectName(QStringLiteral("store-failed"));
    auto* cardColumn = new QVBoxLayout(card->content());
    auto* text = store::pageLabel(store::pageText(this, "Failed to load store.", "تعذر تحميل المتجر."), 15, QFont::Bold, card, "store-failed-text");
    text->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(text);
    auto* retry = new QPushButton(store::pageText(this, "Retry", "إعادة المحاولة"), card);
    retry->setObjectName(QStringLiteral("store-retry"));
    retry->setDefault(true);
    connect(retry, &QPushButton::clicked, this, &StoreInfoScreen::refresh);
    cardColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(card);
    column->addStretch(1);
    return;
  }

  const std::optional<CatalogStore> store = shownStore();
  column->addWidget(buildHero(m_content));
  if (store && store->isOrdersPaused) {
    column->addSpacing(14);
    column->addWidget(buildPauseBanner(*store, m_content));
  }
  if (!m_payload.promotions.empty()) {
    column->addSpacing(16);
    m_offers = new StoreOffersSection(m_payload.promotions, m_deps.storefront, m_content);
    watchPager(m_offers->pager());
    column->addWidget(m_offers);
  }
  column->addSpacing(16);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(store::pageLabel(store::pageText(this, "Products", "المنتجات"), 17, QFont::Black, m_content, "store-products-heading"));
  // Made without text, as redrawProducts() at the end of this method fills it in. It shows how
  // many products are listed right now after filtering, not the store's total.
  m_countPill = store::pageLabel(QString(), 12, QFont::Bold, m_content, "store-products-count");
  setLook(m_countPill, {.role = KivoRole::tintedBox,
                       .tint = KivoColor::primary().at(0.14),
                       .ink = KivoColor::primaryText(),
                       .shape = {.radius = 10, .padding = QMargins(8, 2, 8, 2)}});
  heading->addWidget(m_countPill);
  heading->addStretch(1);
  column->addLayout(heading);
  column->addSpacing(12);

  auto* searchBox = new QFrame(m_content);
  searchBox->setObjectName(QStringLiteral("store-search-box"));
  setRole(searchBox, KivoRole::card, std::nullopt, {.radius = 14});
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(10, 4, 6, 4);
  searchRow->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), searchBox));
  m_search = new QLineEdit(searchBox);
  m_search->setObjectName(QStringLiteral("store-search"));
  m_search->setFrame(false);
  m_search->setPlaceholderText(store::pageText(this, "Search products, stores", "ابحث عن منتجات أو متاجر"));
  setRole(m_search, KivoRole::bareInput);
  searchRow->addWidget(m_search, 1);
  m_searchClear = new QToolButton(searchBox);
  m_searchClear->setObjectName(QStringLiteral("store-search-clear"));
  m_searchClear->setAutoRaise(true);
  m_searchClear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
  m_searchClear->setVisible(false);
  // The field is cleared with its signal blocked and the handler is then called by hand, so the
  // change is handled exactly once.
  connect(m_searchClear, &QToolButton::clicked, this, [this] {
    {
      const QSignalBlocker block(m_search);
      m_search->clear();
    }
    handleSearchChanged(QString());
  });
  searchRow->addWidget(m_searchClear);
  // The text is put back before textChanged is connected, so restoring it does not count as typing
  // and starts no new request.
  if (m_query) {
    m_search->setText(*m_query);  // a redraw keeps the search
    m_searchClear->setVisible(true);
  }
  connect(m_search, &QLineEdit::textChanged, this, &StoreInfoScreen::handleSearchChanged);
  column->addWidget(searchBox);
  column->addSpacing(14);

  // The strip is built only if at least one category name is not blank; otherwise it would hold
  // nothing but "All".
  bool anyCategory = false;
  for (const QString& name : m_payload.categories) anyCategory = anyCategory || !name.trimmed().isEmpty();
  if (anyCategory) {
    m_categoryStrip = buildCategoryStrip(m_content);
    column->addWidget(m_categoryStrip);
    column->addSpacing(12);
  }

  m_grid = new LazyProductGrid(m_deps.storefront, m_scroll, m_content);
  m_grid->setObjectName(QStringLiteral("store-grid"));
  m_grid->setColumnsRule(&store::storeGridColumnsFor);
  column->addWidget(m_grid);
  m_empty = store::pageLabel(store::pageText(this, "No products found", "لا توجد منتجات"), 14, QFont::DemiBold, m_content, "store-empty");
  m_empty->setAlignment(Qt::AlignCenter);
  setRole(m_empty, KivoRole::mutedText);
  m_empty->setContentsMargins(0, 24, 0, 24);
  column->addWidget(m_empty);
  m_footer = new QWidget(m_content);
  m_footer->setObjectName(QStringLiteral("store-footer"));
  // redrawProducts() casts the footer's layout to QVBoxLayout without a check, so it has to be
  // installed before the first call.
  new QVBoxLayout(m_footer);
  column->addWidget(m_footer);
  column->addStretch(1);
  redrawProducts();
}

// Brings the count, grid, empty note and footer in line with the working list. While the page is
// loading or has failed there is no grid, and the call does nothing.
void StoreInfoScreen::redrawProducts() {
  if (!m_grid) return;
  const std::vector<CatalogProduct> shown = shownProducts();
  m_countPill->setText(QString::number(shown.size()));
  // While loading, the grid stays visible even with no products, so "No products found" does not
  // appear before the reply is in.
  const bool showGrid = !shown.empty() || m_loading;
  m_grid->setVisible(showGrid);
  m_empty->setVisible(!showGrid);
  m_grid->setProducts(shown);
  auto* footer = static_cast<QVBoxLayout*>(m_footer->layout());
  // A tap on "Load more" comes through here while that same button is still handling its click, so
  // the old footer widgets must not be deleted on the spot.
  replaceLaterAllWidgetsOf(footer);
  const KivoTheme theme = themeFor(this);
  // The footer has three forms: a spinner during a request, a button while further pages exist,
  // and plain space after the last page. The button also serves a list too short to scroll, which
  // gives no scroll signal to load by.
  if (m_loading) {
    footer->setContentsMargins(0, 16, 0, 16);
    auto* spinner = new KivoSpinner(24, 2, KivoColor::primary(), m_footer);
    spinner->setObjectName(QStringLiteral("store-footer-loading"));
    footer->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_currentPage < m_lastPage) {
    footer->setContentsMargins(0, 8, 0, 8);
    auto* more = new QPushButton(store::pageText(this, "Load more", "تحميل المزيد"), m_footer);
    more->setObjectName(QStringLiteral("store-load-more"));
    setLook(more, {.role = KivoRole::outlinedButton,
                   .ink = KivoColor::primaryText(),
                   .side = KivoColor::primary(),
                   .shape = {.radius = 12, .padding = QMargins(18, 6, 18, 6)}});
    connect(more, &QPushButton::clicked, this, [this] { loadMore(); });
    footer->addWidget(more, 0, Qt::AlignHCenter);
  } else {
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addSpacing(24);
  }
}

QWidget* StoreInfoScreen::buildCategoryStrip(QWidget* parent) {
  const store::PageChipStrip strip = store::pageChipStrip(parent, "store-categories", 44);
  QScrollArea* scroll = strip.scroll;
  QWidget* row = strip.row;
  QHBoxLayout* layout = strip.layout;
  const KivoTheme theme = themeFor(parent);
  auto chip = [&](const QString& text, std::optional<QString> value, int index) {
    // An unset value and an empty one are compared as equal, so "All" is the selected chip when no
    // category is set.
    const bool selected = value.value_or(QString()) == m_category.value_or(QString());
    auto* button = new QPushButton(text, row);
    button->setObjectName(QStringLiteral("store-category-") + QString::number(index));
    button->setCheckable(true);
    button->setChecked(selected);
    setRole(button, KivoRole::chip, std::nullopt,
            {.radius = 16, .padding = QMargins(14, 6, 14, 6), .weight = selected ? 800 : 500});
    setSelected(button, selected);
    connect(button, &QPushButton::clicked, this, [this, value, button] {
      // A click on a checkable button has already flipped it. This sets it back to the true
      // selection, so a tap that selectCategory() refuses, because of loading or an unchanged
      // choice, does not leave the wrong chip marked.
      button->setChecked(value.value_or(QString()) == m_category.value_or(QString()));
      selectCategory(value);
    });
    layout->addWidget(button);
  };
  chip(store::pageText(parent, "All", "الكل"), std::nullopt, 0);
  // Blank names get no chip but still use up a number, so the object names follow the position in
  // the payload: for "Fruit", "" and "Bread" the chips are 1 and 3, with 0 for "All".
  int index = 1;
  for (const QString& name : m_payload.categories) {
    if (!name.trimmed().isEmpty()) chip(name, name, index);
    ++index;
  }
  layout->addStretch(1);
  scroll->setWidget(row);
  connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, scroll] {
    const QScrollBar* bar = scroll->horizontalScrollBar();
    reachedWithin(std::max(0, bar->maximum() - bar->value()));
  });
  return scroll;
}

// Builds the top card: pictures with overlays, the name and the chips. It also works without a
// store record; share button, state, activity and distance are then left out, while a general name
// and the rating chip remain.
QWidget* StoreInfoScreen::buildHero(QWidget* parent) {
  const std::optional<CatalogStore> store = shownStore();
  const KivoTheme theme = themeFor(parent);
  const KivoColor muted = KivoColor::mutedText();
  const bool arabic = prefersArabic(parent);
  auto* card = new GlassCard(parent);
  card->setObjectName(QStringLiteral("store-hero"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* area = new StoreHeroArea(16.0 / 9.0, card->content());
  area->setObjectName(QStringLiteral("store-hero-pictures"));
  const QStringList pictures = store::storeHeroPictures(store, m_payload.products.data);
  QWidget* base = nullptr;
  // Without pictures m_heroPager stays null, as redrawBody() set it, and the placeholder itself
  // becomes the base layer.
  if (pictures.isEmpty()) {
    base = storePlaceholder(muted, area);
  } else {
    m_heroPager = new HomePager(1.0, 0, area);
    m_heroPager->setObjectName(QStringLiteral("store-hero-pager"));
    QList<QWidget*> pages;
    for (const QString& path : pictures) {
      KivoNetworkImage::Options options;
      options.cacheWidth = 900;
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(path, m_deps.storefront.apiBase), storePlaceholder(muted, nullptr),
                                         options, m_heroPager);
      image->setObjectName(QStringLiteral("store-hero-picture"));
      pages << image;
    }
    m_heroPager->setPages(pages);
    watchPager(m_heroPager);
    base = m_heroPager;
  }
  QList<QWidget*> overlays;
  // The counter needs at least two pictures, which also means that m_heroPager exists for the
  // connection below.
  if (pictures.size() >= 2) {
    m_heroCounter = store::pageLabel(QStringLiteral("1 / ") + QString::number(pictures.size()), 12, QFont::Bold, area, "store-hero-counter");
    setLook(m_heroCounter, {.role = KivoRole::tintedBox,
                            .tint = KivoColor::fixed(QColor(0, 0, 0, 148)),
                            .ink = KivoColor::fixed(Qt::white),
                            .shape = {.radius = 10, .padding = QMargins(8, 3, 8, 3)}});
    // The pager counts from zero, so index 2 of 5 pictures reads "3 / 5". The label is fitted
    // again each time because "10 / 12" is wider than "9 / 12".
    connect(m_heroPager, &HomePager::pageChanged, m_heroCounter, [counter = m_heroCounter, count = pictures.size()](int index) {
      counter->setText(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count));
      counter->adjustSize();
    });
    m_heroCounter->adjustSize();
    overlays << m_heroCounter;
  }
  QToolButton* share = nullptr;
  if (store) {
    share = new QToolButton(area);
    share->setObjectName(QStringLiteral("store-share"));
    share->setIcon(iconFor(QStringLiteral("share"), 18, Qt::white));
    share->setIconSize(QSize(18, 18));
    share->setToolTip(store::pageText(parent, "Share", "مشاركة"));
    setRole(share, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 110)), {.radius = 16, .padding = QMargins(7, 7, 7, 7)});
    connect(share, &QToolButton::clicked, this, [this] { shareStore(); });
    overlays << share;
  }
  ComingSoonStoreStamp* stamp = nullptr;
  if (isComingSoon()) {
    stamp = new ComingSoonStoreStamp(false, area);
    stamp->setObjectName(QStringLiteral("store-coming-soon"));
    overlays << stamp;
  }
  area->setLayers(base, overlays);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The three overlays are children of the area that keeps this callback, and each may be null.
  // The counter goes to the bottom at the leading side, the share button to the top at the
  // trailing side and the stamp to the middle; raise() keeps them above the base. The direction is
  // captured by value, and a change of direction rebuilds the body.
  area->placeOverlays = [counter = m_heroCounter, share, stamp, rtl](const QRect& box) {
    if (counter) {
      const QSize s = counter->sizeHint();
      counter->setGeometry(rtl ? box.right() - 10 - s.width() : 10, box.bottom() - 10 - s.height(), s.width(), s.height());
      counter->raise();
    }
    if (share) {
      const QSize s = share->sizeHint();
      share->setGeometry(rtl ? 10 : box.right() - 10 - s.width(), 10, s.width(), s.height());
      share->raise();
    }
    if (stamp) {
      const QSize s = stamp->sizeHint();
      stamp->setGeometry(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height());
      stamp->raise();
    }
  };
  column->addWidget(area);

  auto* name = store::pageLabel(store ? store->name : store::pageText(parent, "Store", "المتجر"), 20, QFont::Black, card->content(), "store-name");
  name->setWordWrap(true);
  // Word wrap alone would let a long name grow without limit. The cap leaves room for two lines
  // and 2 spare pixels, so a line spacing of 24 gives 50.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(name);

  auto* chips = new StoreChipFlow(card->content());
  chips->setObjectName(QStringLiteral("store-chips"));
  if (store) {
    if (store->isOpen) {
      chips->add(storeChip(arabic ? QStringLiteral("مفتوح") : QStringLiteral("Open"), QStringLiteral("circle"),
                           KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)), chips, QStringLiteral("store-chip-open")));
    } else {
      chips->add(storeChip(arabic ? QStringLiteral("مغلق") : QStringLiteral("Closed"), QStringLiteral("circle"),
                           KivoColor::fixed(QColor(0xDC, 0x26, 0x26)), chips, QStringLiteral("store-chip-closed")));
    }
    if (store->isOrdersPaused) {
      chips->add(storeChip(arabic ? QStringLiteral("الطلبات متوقفة مؤقتاً") : QStringLiteral("Orders paused"),
                           QStringLiteral("pause_circle"), KivoColor::fixed(QColor(0xD9, 0x77, 0x06)), chips, QStringLiteral("store-chip-paused")));
    }
    if (store->workingHoursLabel && !store->workingHoursLabel->trimmed().isEmpty()) {
      chips->add(storeChip(*store->workingHoursLabel, QStringLiteral("schedule"), KivoColor::fixed(QColor(0x25, 0x63, 0xEB)), chips,
                           QStringLiteral("store-chip-hours")));
    }
  }
  // The rating chip is shown in every case. A rating of 4.5 from 120 votes reads "4.5 (120)", the
  // brackets are left out when there are no votes, and a rating of zero or below reads "0.0".
  const double rating = store ? store->rating : 0.0;
  QString ratingText = rating > 0 ? formatFixedDecimals(rating, 1) : QStringLiteral("0.0");
  if (store && store->ratingCount > 0) ratingText += QStringLiteral(" (") + QString::number(store->ratingCount) + QLatin1Char(')');
  chips->add(storeChip(ratingText, QStringLiteral("star"), KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)), chips, QStringLiteral("store-chip-rating")));
  if (store) {
    // Starts from the raw activity key, so a key that is not among the loaded activities is still
    // shown as it is; a match replaces it with the label in the page's language.
    QString activityLabel = store->activity;
    for (const CatalogStoreActivity& activity : m_payload.activities) {
      if (activity.key == store->activity) {
        activityLabel = activity.labelForLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        break;
      }
    }
    chips->add(storeChip(activityLabel, QStringLiteral("restaurant_menu"), KivoColor::primary(), chips,
                         QStringLiteral("store-chip-activity")));
    if (store->distanceKm) {
      chips->add(storeChip(formatFixedDecimals(*store->distanceKm, 1) + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km")),
                           QStringLiteral("near_me"), KivoColor::mutedText(), chips, QStringLiteral("store-chip-distance")));
    }
  }
  column->addWidget(chips);
  return card;
}

// Builds the notice for a store that has paused its orders, with picture and resume time only
// where they are given. The parameter is called store like the namespace, but names before :: are
// looked up without regard to variables, so store::pageLabel still reaches the namespace.
QWidget* StoreInfoScreen::buildPauseBanner(const CatalogStore& store, QWidget* parent) {
  const KivoColor amber = KivoColor::fixed(QColor(0xD9, 0x77, 0x06));
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("store-paused"));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = amber.at(0.10), .side = amber.at(0.35), .shape = {.radius = 16}});
  auto* column = new QVBoxLayout(banner);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  // Trimmed before the test, so a path of spaces counts as no picture and reserves no empty area.
  const QString image = store.ordersPauseImage.value_or(QString()).trimmed();
  if (!image.isEmpty()) {
    auto* placeholder = new KivoIconLabel(QStringLiteral("image"), 32, amber, nullptr);
    placeholder->setAlignment(Qt::AlignCenter);
    auto* area = new StoreHeroArea(16.0 / 7.0, banner);
    auto* picture = new KivoNetworkImage(resolvePublicImageUrl(image, m_deps.storefront.apiBase), placeholder, {}, area);
    picture->setObjectName(QStringLiteral("store-paused-picture"));
    area->setLayers(picture, {});
    column->addWidget(area);
  }
  auto* headingRow = new QHBoxLayout;
  headingRow->addWidget(new KivoIconLabel(QStringLiteral("pause_circle"), 20, amber, banner));
  headingRow->addWidget(store::pageLabel(store::pageText(parent, "Orders Temporarily Paused", "استقبال الطلبات متوقف مؤقتاً"), 15,
                                   QFont::Black, banner, "store-paused-heading"),
                        1);
  column->addLayout(headingRow);
  // The store's own message takes precedence; a missing or blank one is replaced by the general
  // notice.
  const QString message = store.ordersPauseMessage.value_or(QString()).trimmed();
  auto* text = store::pageLabel(!message.isEmpty() ? message
                                             : store::pageText(parent,
                                                         "Sorry, this store is not accepting new orders at this time. You can still browse products.",
                                                         "نعتذر، المتجر لا يستقبل طلبات جديدة في الوقت الحالي. يمكنك تصفح المنتجات فقط."),
                          13, QFont::Normal, banner, "store-paused-message");
  text->setWordWrap(true);
  column->addWidget(text);
  // The chip depends on resumeTimeText() returning a text for the pause end and the current time.
  // The time comes from the same replaceable clock as the search timer.
  if (const std::optional<QString> resume = store::resumeTimeText(store.ordersPauseUntil, time().now(), prefersArabic(parent))) {
    auto* chip = storeChip(store::pageText(parent, "Expected resume time: ", "موعد استئناف الطلبات المتوقع: ") + *resume,
                           QStringLiteral("timer"), amber, banner, QStringLiteral("store-paused-resume"));
    column->addWidget(chip, 0, Qt::AlignLeading);
  }
  return banner;
}

}  // namespace kivo
