/*
 * Holds the state of the customer's home page and fills it with separate requests for products,
 * offers, home content, activities and locations. After construction the state changes through
 * emitIfOpen(), which also signals the change and does nothing once closed. The products, offers
 * and home-content loads join a running request with the same key, or cancel the older one and
 * start their own. init() starts these next to a warm-up that looks for the customer's place and
 * loads the three again if the filter changed. Generation counters and cancel tokens mark answers
 * as outdated, and coroutines test a QPointer after waiting.
 */
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include "core/network/query_params.h"
#include "core/platform/geolocation.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/utils/time_source.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <set>

namespace kivo {

namespace {

const QString kFallbackCityName = QStringLiteral("القاهرة");

bool homeIsBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Blank and missing text both become none, so a fallback can be chosen with one test: " Giza "
// gives "Giza", while three spaces give none.
std::optional<QString> homeTrimmedOrNone(const std::optional<QString>& text) {
  if (homeIsBlank(text)) return std::nullopt;
  return text->trimmed();
}

QString homeTrimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

Json homeOptionalReal(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

QString homeJsonText(const Json& json) { return QString::fromStdString(json.dump()); }

// The location part of the offers and home-content keys.
Json homePlaceKey(const CatalogFilter& filter) {
  Json key = Json::object();
  key["city"] = homeTrimmedOrEmpty(filter.city).toStdString();
  key["region"] = homeTrimmedOrEmpty(filter.region).toStdString();
  key["lat"] = homeOptionalReal(filter.lat);
  key["lng"] = homeOptionalReal(filter.lng);
  return key;
}

// Built from the query the first page would send, so two filters share a key when they ask for the
// same thing. A non-empty seed is part of it, which makes a forced refresh differ from an ordinary
// load of the same filter.
QString productsRequestKey(const CatalogFilter& filter, const QString& seed) {
  QueryParams query = filter.toQueryParameters(1, CustomerHomeCubit::kProductsPerPage);
  if (!seed.isEmpty()) query.add(QStringLiteral("refresh_seed"), seed);
  Json key = Json::object();
  for (const auto& [name, value] : query.items()) key[name.toStdString()] = value.toStdString();
  return homeJsonText(key);
}

QString offersRequestKey(const CatalogFilter& filter) {
  Json key = homePlaceKey(filter);
  key["limit"] = CustomerHomeCubit::kOffersLimit;
  return homeJsonText(key);
}

QString newRefreshSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return QString::number(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void sortByLowerCase(QStringList& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

CatalogHomeSection defaultSection(const char* id, const QString& name) {
  CatalogHomeSection section;
  section.id = QString::fromLatin1(id);
  section.name = name;
  return section;
}

// One slot for the whole process, shared by the cubits that come and go, so a newly opened page
// can start with what an earlier one loaded.
std::optional<CatalogHomeContent>& lastGoodHomeContentSlot() {
  static std::optional<CatalogHomeContent> content;
  return content;
}

// Saving the place is started and not awaited; its failure is not the view model's.
QCoro::Task<void> saveHomeLocationSwallowing(QPointer<KivoSettingsController> settings, std::optional<QString> city,
                                             std::optional<QString> region, std::optional<double> lat,
                                             std::optional<double> lng) {
  if (!settings) co_return;
  try {
    co_await settings->setCustomerLocation(city, region, lat, lng, std::nullopt);
  } catch (...) {
  }
}

}  // namespace

QString loadStatusText(LoadStatus status) {
  switch (status) {
    case LoadStatus::idle: return QStringLiteral("LoadStatus.idle");
    case LoadStatus::loading: return QStringLiteral("LoadStatus.loading");
    case LoadStatus::success: return QStringLiteral("LoadStatus.success");
    case LoadStatus::failure: return QStringLiteral("LoadStatus.failure");
  }
  return {};
}

// Replaces the fields that are set in the changes and keeps the rest. Because the outer optional
// says whether to replace, an error is cleared by setting a null exception_ptr; leaving the field
// out would keep the old error.
CustomerHomeState CustomerHomeState::copyWith(const Changes& c) const {
  CustomerHomeState next = *this;
  if (c.filter) next.filter = *c.filter;
  if (c.storeActivities) next.storeActivities = *c.storeActivities;
  if (c.storeActivitiesStatus) next.storeActivitiesStatus = *c.storeActivitiesStatus;
  if (c.storeActivitiesError) next.storeActivitiesError = *c.storeActivitiesError;
  if (c.homeContent) next.homeContent = *c.homeContent;
  if (c.homeContentStatus) next.homeContentStatus = *c.homeContentStatus;
  if (c.homeContentError) next.homeContentError = *c.homeContentError;
  if (c.offers) next.offers = *c.offers;
  if (c.offersStatus) next.offersStatus = *c.offersStatus;
  if (c.offersError) next.offersError = *c.offersError;
  if (c.products) next.products = *c.products;
  if (c.featuredStores) next.featuredStores = *c.featuredStores;
  if (c.currentPage) next.currentPage = *c.currentPage;
  if (c.lastPage) next.lastPage = *c.lastPage;
  if (c.loadingMore) next.loadingMore = *c.loadingMore;
  if (c.productsStatus) next.productsStatus = *c.productsStatus;
  if (c.locationsStatus) next.locationsStatus = *c.locationsStatus;
  if (c.productsError) next.productsError = *c.productsError;
  if (c.locationsError) next.locationsError = *c.locationsError;
  if (c.locations) next.locations = *c.locations;
  if (c.outsideServiceArea) next.outsideServiceArea = *c.outsideServiceArea;
  return next;
}

// The first call wins; done is set before the signal so that code run by it already sees the load
// as ended.
void CustomerHomeSharedLoad::finish() {
  if (done) return;
  done = true;
  emit finished();
}

// Takes the shared_ptr by value to keep the load alive during the wait, even after the cubit has
// dropped its own. A finished load returns at once: its signal has already been sent, and waiting
// for it would not end.
QCoro::Task<void> CustomerHomeSharedLoad::waitFor(std::shared_ptr<CustomerHomeSharedLoad> load) {
  if (!load || load->done) co_return;
  co_await qCoro(load.get(), &CustomerHomeSharedLoad::finished);
}

CustomerHomeCubit::CustomerHomeCubit(CatalogRepository repository, KivoSettingsController& settings,
                                     CustomerHomeServices services, QObject* parent)
    : QObject(parent), m_repository(repository), m_settings(settings), m_services(std::move(services)) {
  if (!m_services.geolocation) m_services.geolocation = &Geolocation::instance();
  if (!m_services.reverseLookup) m_services.reverseLookup = defaultReverseGeocodingLookup();
  if (!m_services.time) m_services.time = &TimeSource::system();

  // The saved place: a blank city takes the region with it; a blank region falls back to the
  // saved governorate; the point stands on its own.
  CatalogFilter filter;
  filter.sort = CatalogSort::rating;
  if (const auto city = homeTrimmedOrNone(m_settings.city())) {
    filter.city = city;
    filter.region = homeTrimmedOrNone(m_settings.region());
    if (!filter.region) filter.region = homeTrimmedOrNone(m_settings.governorate());
  }
  filter.lat = m_settings.lat();
  filter.lng = m_settings.lng();
  m_state.filter = filter;
  m_state.homeContent = lastGoodHomeContentSlot().value_or(defaultHomeContent());
}

// m_closed is set first, so code woken by the steps below can no longer publish. The loads are
// finished so that coroutines waiting in waitFor() resume now rather than when a cancelled request
// returns.
CustomerHomeCubit::~CustomerHomeCubit() {
  m_closed = true;
  for (auto* token : {&m_productsCancel, &m_offersCancel, &m_locationsCancel, &m_featuredCancel, &m_homeContentCancel}) {
    if (*token) (*token)->cancel();
  }
  for (auto* load : {&m_productsLoad, &m_offersLoad, &m_homeContentLoad}) {
    if (*load) (*load)->finish();
  }
}

// The way to publish after construction. Once closed, the state stays frozen and no signal goes
// out, so a late answer that ends up here changes nothing.
void CustomerHomeCubit::emitIfOpen(const CustomerHomeState::Changes& changes) {
  if (m_closed) return;
  m_state = m_state.copyWith(changes);
  emit changed();
}

// The sort moves from latest to rating first, because the warm-up and the loads copy the filter as
// they start. None of the four tasks is awaited: QCoro tasks run as soon as they are created, so
// the page loads while the warm-up is still looking for a place.
QCoro::Task<void> CustomerHomeCubit::init() {
  if (m_state.filter.sort == CatalogSort::latest) {
    emitIfOpen({.filter = m_state.filter.copyWith({.sort = CatalogSort::rating})});
  }
  warmSupportingData();
  loadHomeContent();
  loadOffers();
  loadProducts();
  co_return;
}

// ----- products -----

QCoro::Task<void> CustomerHomeCubit::loadProducts(bool forceRefresh) {
  // Loads page 1 for the current filter. An ordinary call with the key of the running load waits
  // for that one; a different key cancels it and starts anew. A forced refresh carries a fresh
  // seed and does not join a running load.
  if (m_closed) co_return;
  const CatalogFilter filter = m_state.filter;
  const QString seed = forceRefresh ? newRefreshSeed() : QString();
  const QString key = productsRequestKey(filter, seed);
  if (!forceRefresh && m_productsLoad && m_productsLoad->key == key) {
    co_await CustomerHomeSharedLoad::waitFor(m_productsLoad);
    co_return;
  }
  if (m_productsCancel) m_productsCancel->cancel();
  const CancelToken token;
  m_productsCancel = token;
  // Raised for each new load, so that loadMore() and the featured stores can tell that the list
  // they belong to has been replaced.
  const int generation = ++m_productsGeneration;
  auto load = std::make_shared<CustomerHomeSharedLoad>(key);
  m_productsLoad = load;
  QPointer<CustomerHomeCubit> self(this);
  co_await runProductsLoad(filter, seed, token, generation);
  // The local shared_ptr keeps this valid even if the cubit has gone. The member is cleared only
  // if it still points to this load; a newer one may have taken its place during the wait.
  load->finish();
  if (self && m_productsLoad == load) m_productsLoad.reset();
}

// Empties the list at once, so products of the old filter are not shown while the new ones load,
// then publishes page 1 or the error. A cancelled load publishes neither, since a newer load or
// the closing has taken over by then.
QCoro::Task<void> CustomerHomeCubit::runProductsLoad(CatalogFilter filter, QString seed, CancelToken token,
                                                     int generation) {
  QPointer<CustomerHomeCubit> self(this);
  emitIfOpen({.products = std::vector<CatalogProduct>{},
              .featuredStores = std::vector<CatalogStore>{},
              .currentPage = 1,
              .lastPage = 1,
              .loadingMore = false,
              .productsStatus = LoadStatus::loading,
              .productsError = std::exception_ptr()});
  Paginated<CatalogProduct> page;
  try {
    // Arguments are named: gcc 12 destroys aggregate temporaries of a co_await expression twice.
    CatalogProductsRequest request{.cancelToken = token, .refreshSeed = seed};
    page = co_await m_repository.fetchProducts(filter, 1, kProductsPerPage, std::move(request));
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (!self || token.isCancelled() || m_closed) co_return;
    emitIfOpen({.products = std::vector<CatalogProduct>{},
                .featuredStores = std::vector<CatalogStore>{},
                .currentPage = 1,
                .lastPage = 1,
                .loadingMore = false,
                .productsStatus = LoadStatus::failure,
                .productsError = error});
    co_return;
  }
  if (!self || token.isCancelled() || m_closed || m_productsGeneration != generation) co_return;
  emitIfOpen({.products = spreadProductsByStore(dedupeProductsById(std::move(page.data))),
              .currentPage = page.currentPage,
              .lastPage = page.lastPage,
              .productsStatus = LoadStatus::success});
  loadFeaturedStoresAfterProducts(generation);
}

// Fetches the featured stores for the same place, sorted by rating whatever the products use. A
// failure is swallowed and leaves the list as the products load emptied it. The result is
// published only if that products load is still the newest: started at generation 3, it is dropped
// once the counter stands at 4.
QCoro::Task<void> CustomerHomeCubit::loadFeaturedStoresAfterProducts(int generation) {
  QPointer<CustomerHomeCubit> self(this);
  // The handle of the products load that started this one (it is the newest: the generation
  // matched just before).
  const std::optional<CancelToken> productsToken = m_productsCancel;
  if (m_featuredCancel) m_featuredCancel->cancel();
  const CancelToken token;
  m_featuredCancel = token;
  const CatalogFilter filter = m_state.filter.copyWith({.sort = CatalogSort::rating});
  std::vector<CatalogStore> stores;
  try {
    CatalogStoresRequest request{.page = 1, .cancelToken = token};
    auto page = co_await m_repository.fetchStores(filter, kFeaturedStoresPerPage, std::move(request));
    if (!self) co_return;
    stores = (token.isCancelled() || m_closed) ? m_state.featuredStores : std::move(page.data);
  } catch (...) {
    co_return;
  }
  if (!self || (productsToken && productsToken->isCancelled()) || m_closed || m_productsGeneration != generation) {
    co_return;
  }
  emitIfOpen({.featuredStores = std::move(stores)});
}

// Appends the next page: with page 1 of 3 shown it asks for page 2, and with page 3 of 3 it does
// nothing. It also declines while a first page or another page is loading. A failure resets
// loadingMore and keeps the list and page number, so the same page can be asked for again.
QCoro::Task<void> CustomerHomeCubit::loadMore() {
  if (m_closed || m_state.loadingMore || m_state.productsStatus == LoadStatus::loading ||
      m_state.currentPage >= m_state.lastPage) {
    co_return;
  }
  QPointer<CustomerHomeCubit> self(this);
  // Read and not raised: a new products load during the wait makes the two differ, and this page
  // is dropped. loadingMore needs no reset then, as the new load has already cleared it.
  const int generation = m_productsGeneration;
  emitIfOpen({.loadingMore = true});
  Paginated<CatalogProduct> page;
  try {
    const CatalogFilter filter = m_state.filter;
    const int next = static_cast<int>(m_state.currentPage + 1);
    page = co_await m_repository.fetchProducts(filter, next, kProductsPerPage);
  } catch (...) {
    if (!self || m_closed) co_return;
    emitIfOpen({.loadingMore = false});
    co_return;
  }
  if (!self || m_closed || m_productsGeneration != generation) co_return;
  std::vector<CatalogProduct> joined = m_state.products;
  joined.insert(joined.end(), std::make_move_iterator(page.data.begin()), std::make_move_iterator(page.data.end()));
  emitIfOpen({.products = spreadProductsByStore(dedupeProductsById(std::move(joined))),
              .currentPage = page.currentPage,
              .lastPage = page.lastPage,
              .loadingMore = false,
              .productsStatus = LoadStatus::success});
}

// A later copy replaces the earlier one but takes over its place: ids 5, 7, 5 give two products,
// the second copy of 5 followed by 7.
std::vector<CatalogProduct> CustomerHomeCubit::dedupeProductsById(std::vector<CatalogProduct> products) {
  std::vector<CatalogProduct> result;
  QHash<std::int64_t, std::size_t> positions;
  for (CatalogProduct& product : products) {
    const auto it = positions.constFind(product.id);
    if (it != positions.constEnd()) {
      result[*it] = std::move(product);
    } else {
      positions.insert(product.id, result.size());
      result.push_back(std::move(product));
    }
  }
  return result;
}

// Deals out the products in rounds, one per store, open stores before closed ones and otherwise in
// order of first appearance. Four products from stores A, A, A, B become A, B, A, A: round one
// takes one of each, and once B is used up A fills the rest. Lists shorter than three come back as
// they are.
std::vector<CatalogProduct> CustomerHomeCubit::spreadProductsByStore(std::vector<CatalogProduct> products) {
  if (products.size() < 3) return products;
  struct StoreGroup {
    std::int64_t storeId = 0;
    bool isOpen = true;
    std::vector<CatalogProduct> items;
    std::size_t next = 0;
    bool hasMore() const { return next < items.size(); }
  };
  std::vector<StoreGroup> groups;
  QHash<std::int64_t, std::size_t> index;
  for (CatalogProduct& product : products) {
    const std::int64_t storeId = product.store.id;
    auto it = index.constFind(storeId);
    if (it == index.constEnd()) {
      it = index.insert(storeId, groups.size());
      groups.push_back(StoreGroup{storeId, product.store.isOpen, {}, 0});
    }
    groups[*it].items.push_back(std::move(product));
  }
  // Must run after the grouping is complete, since it reorders groups and the positions held in
  // index may no longer match.
  std::stable_partition(groups.begin(), groups.end(), [](const StoreGroup& g) { return g.isOpen; });

  std::vector<CatalogProduct> result;
  result.reserve(products.size());
  std::optional<std::int64_t> lastStore;
  for (;;) {
    std::vector<StoreGroup*> active;
    for (StoreGroup& group : groups) {
      if (group.hasMore()) active.push_back(&group);
    }
    if (active.empty()) break;
    const bool several = active.size() >= 2;
    bool moved = false;
    for (StoreGroup* group : active) {
      if (several && lastStore && *lastStore == group->storeId) continue;
      result.push_back(std::move(group->items[group->next++]));
      lastStore = group->storeId;
      moved = true;
    }
    if (!moved) {
      StoreGroup* first = active.front();
      result.push_back(std::move(first->items[first->next++]));
      lastStore = first->storeId;
    }
  }
  return result;
}

// ----- offers -----

QCoro::Task<void> CustomerHomeCubit::loadOffers() {
  // Joins and cancels as loadProducts() does, but with no forced form and no generation: the
  // cancel token alone tells whether an answer is outdated.
  if (m_closed) co_return;
  const CatalogFilter filter = m_state.filter;
  const QString key = offersRequestKey(filter);
  if (m_offersLoad && m_offersLoad->key == key) {
    co_await CustomerHomeSharedLoad::waitFor(m_offersLoad);
    co_return;
  }
  if (m_offersCancel) m_offersCancel->cancel();
  const CancelToken token;
  m_offersCancel = token;
  auto load = std::make_shared<CustomerHomeSharedLoad>(key);
  m_offersLoad = load;
  QPointer<CustomerHomeCubit> self(this);
  co_await runOffersLoad(filter, token);
  load->finish();
  if (self && m_offersLoad == load) m_offersLoad.reset();
}

// Asks for promotions first and, if that fails or gives none, for products with offers, which are
// turned into promotions. The state becomes failure only when the second request throws.
QCoro::Task<void> CustomerHomeCubit::runOffersLoad(CatalogFilter filter, CancelToken token) {
  QPointer<CustomerHomeCubit> self(this);
  emitIfOpen({.offersStatus = LoadStatus::loading, .offersError = std::exception_ptr()});
  const QString city = homeTrimmedOrEmpty(filter.city);
  std::vector<CatalogPromotion> offers;
  std::exception_ptr promotionsError;
  try {
    CatalogPromotionsRequest request{.governorate = filter.governorate, .cancelToken = token};
    offers = co_await m_repository.fetchPromotions(city, kOffersLimit, filter.region, std::move(request));
  } catch (...) {
    // Only remembered here: the second request may still give offers, and a co_await is not
    // allowed inside a handler.
    promotionsError = std::current_exception();
    offers.clear();
  }
  if (!self) co_return;
  if (offers.empty()) {
    try {
      CatalogOffersRequest request{.governorate = filter.governorate, .lat = filter.lat, .lng = filter.lng,
                                   .cancelToken = token};
      const auto products = co_await m_repository.fetchOffers(city, kOffersLimit, filter.region, std::move(request));
      if (!self) co_return;
      offers = legacyPromotionsFromOfferProducts(products);
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      if (!self || token.isCancelled() || m_closed) co_return;
      emitIfOpen({.offers = std::vector<CatalogPromotion>{}, .offersStatus = LoadStatus::failure, .offersError = error});
      co_return;
    }
  }
  if (token.isCancelled() || m_closed) co_return;
  // If the promotions request failed and the second one gave nothing, the status is success with
  // an empty list, yet the first error is kept beside it. With offers to show, that error is
  // dropped.
  const std::exception_ptr kept = offers.empty() ? promotionsError : std::exception_ptr();
  emitIfOpen({.offers = std::move(offers), .offersStatus = LoadStatus::success, .offersError = kept});
}

// Turns products into promotions by gathering the ones that share an active offer. A product with
// two active offers of different keys lands in two groups. The groups point into the caller's
// vector, which must stay unchanged until the products are copied at the end.
std::vector<CatalogPromotion> CustomerHomeCubit::legacyPromotionsFromOfferProducts(
    const std::vector<CatalogProduct>& products) {
  struct OfferGroup {
    QString key;
    std::vector<const CatalogProduct*> products;
  };
  std::vector<OfferGroup> groups;
  QHash<QString, std::size_t> index;
  for (const CatalogProduct& product : products) {
    for (const CatalogOffer& offer : product.offers) {
      if (!offer.isActive) continue;
      QString key = offer.id.trimmed();
      if (key.isEmpty()) {
        // Without an id, the store, type, value and dates stand in for it, so two products of
        // store 12 with the same discount and period still form one promotion.
        key = QString::number(product.store.id) + QLatin1Char('-') + offer.discountType + QLatin1Char('-') +
              formatReal(offer.discountValue) + QLatin1Char('-') + offer.startAt.value_or(QString()) +
              QLatin1Char('-') + offer.endAt.value_or(QString());
      }
      auto it = index.constFind(key);
      if (it == index.constEnd()) {
        it = index.insert(key, groups.size());
        groups.push_back(OfferGroup{key, {}});
      }
      groups[*it].products.push_back(&product);
    }
  }
  std::vector<CatalogPromotion> promotions;
  promotions.reserve(groups.size());
  for (const OfferGroup& group : groups) {
    const CatalogProduct& first = *group.products.front();
    // The search cannot come up empty: a product enters a group through an active offer.
    const auto offer = std::find_if(first.offers.begin(), first.offers.end(), [](const CatalogOffer& o) { return o.isActive; });
    CatalogPromotion promotion;
    promotion.id = group.key;
    promotion.name = first.name;
    promotion.imageUrl = first.image;
    promotion.type = QStringLiteral("Discount");
    promotion.value = offer->discountType + QLatin1Char(' ') + formatReal(offer->discountValue);
    promotion.target = QStringLiteral("Selected products");
    promotion.targetType = QStringLiteral("Product");
    promotion.discountKind =
        offer->discountType == QLatin1String("fixed_amount") ? QStringLiteral("Amount") : QStringLiteral("Percent");
    promotion.discountValue = offer->discountValue;
    promotion.bundleBenefit = QString();
    promotion.startsAt = offer->startAt;
    promotion.endsAt = offer->endAt;
    promotion.store = first.store;
    for (const CatalogProduct* product : group.products) promotion.products.push_back(*product);
    promotions.push_back(std::move(promotion));
  }
  return promotions;
}

// ----- home content -----

CatalogHomeContent CustomerHomeCubit::defaultHomeContent() {
  // Built in, so the page has a banner and sections before anything has loaded and when the
  // service cannot be reached.
  CatalogHomeContent content;
  CatalogHomeBanner banner;
  banner.id = QStringLiteral("default_banner_1");
  banner.title = QStringLiteral("بريفانت كيفو");
  banner.imageUrl = QStringLiteral("assets/images/play_feature_graphic_1024x500.png");
  content.banners.push_back(banner);
  content.sections = {
      defaultSection("section_food", QStringLiteral("مطاعم")),
      defaultSection("section_grocery", QStringLiteral("البقالة")),
      defaultSection("section_cosmetics", QStringLiteral("منظفات")),
      defaultSection("section_sweets", QStringLiteral("حلويات")),
      defaultSection("section_perfumes", QStringLiteral("عطور")),
      defaultSection("section_pharmacy", QStringLiteral("أدوية")),
      defaultSection("section_produce", QStringLiteral("خضراوات وفواكه")),
      defaultSection("section_drinks", QStringLiteral("مشروبات")),
  };
  return content;
}

const std::optional<CatalogHomeContent>& CustomerHomeCubit::lastGoodHomeContent() { return lastGoodHomeContentSlot(); }

void CustomerHomeCubit::resetLastGoodHomeContentForTests() { lastGoodHomeContentSlot().reset(); }

// The key holds just the place, so with a changed search or sort a call joins the running load and
// does not start another.
QCoro::Task<void> CustomerHomeCubit::loadHomeContent() {
  if (m_closed) co_return;
  const CatalogFilter filter = m_state.filter;
  const QString key = homeJsonText(homePlaceKey(filter));
  if (m_homeContentLoad && m_homeContentLoad->key == key) {
    co_await CustomerHomeSharedLoad::waitFor(m_homeContentLoad);
    co_return;
  }
  if (m_homeContentCancel) m_homeContentCancel->cancel();
  const CancelToken token;
  m_homeContentCancel = token;
  auto load = std::make_shared<CustomerHomeSharedLoad>(key);
  m_homeContentLoad = load;
  QPointer<CustomerHomeCubit> self(this);
  co_await runHomeContentLoad(filter, token);
  load->finish();
  if (self && m_homeContentLoad == load) m_homeContentLoad.reset();
}

// Does not report a failure: when the request throws, the status is success with the last good or
// built-in content. Missing banners and sections are filled in separately, so one part from the
// service can stand beside the other from a fallback.
QCoro::Task<void> CustomerHomeCubit::runHomeContentLoad(CatalogFilter filter, CancelToken token) {
  QPointer<CustomerHomeCubit> self(this);
  emitIfOpen({.homeContentStatus = LoadStatus::loading, .homeContentError = std::exception_ptr()});
  const std::optional<QString> savedGovernorate = homeTrimmedOrNone(m_settings.governorate());
  const CatalogPlace place{.city = filter.city,
                           .region = filter.region,
                           .governorate = savedGovernorate ? savedGovernorate : filter.region,
                           .lat = filter.lat,
                           .lng = filter.lng};
  CatalogHomeContent content;
  try {
    content = co_await m_repository.fetchHomeContent(token, place);
  } catch (...) {
    if (!self || token.isCancelled() || m_closed) co_return;
    emitIfOpen({.homeContent = lastGoodHomeContentSlot().value_or(defaultHomeContent()),
                .homeContentStatus = LoadStatus::success,
                .homeContentError = std::exception_ptr()});
    co_return;
  }
  if (!self) co_return;
  // A place without banners of its own borrows those of a request without a place. For a city that
  // gives 0 banners and 3 sections, with 2 banners and 5 sections from the second request, the
  // result is 2 banners and the city's own 3 sections.
  if (content.banners.empty() && (!homeIsBlank(filter.city) || filter.lat)) {
    try {
      CatalogPlace nowhere;
      const CatalogHomeContent everywhere = co_await m_repository.fetchHomeContent(token, std::move(nowhere));
      if (!self) co_return;
      if (!everywhere.banners.empty()) {
        content.banners = everywhere.banners;
        if (content.sections.empty()) content.sections = everywhere.sections;
      }
    } catch (...) {
      if (!self) co_return;
    }
  }
  const std::optional<CatalogHomeContent>& lastGood = lastGoodHomeContentSlot();
  const CatalogHomeContent fallback = defaultHomeContent();
  if (content.banners.empty()) {
    content.banners = lastGood && !lastGood->banners.empty() ? lastGood->banners : fallback.banners;
  }
  if (content.sections.empty()) {
    content.sections = lastGood && !lastGood->sections.empty() ? lastGood->sections : fallback.sections;
  }
  // Stored before the cancel test, so an answer the page no longer wants still serves as the
  // fallback for later loads. By now both parts have been through the fallbacks.
  lastGoodHomeContentSlot() = content;
  if (token.isCancelled() || m_closed) co_return;
  emitIfOpen({.homeContent = std::move(content),
              .homeContentStatus = LoadStatus::success,
              .homeContentError = std::exception_ptr()});
}

// ----- store activities, locations, search, categories -----

QCoro::Task<void> CustomerHomeCubit::loadStoreActivities() {
  if (m_closed) co_return;
  QPointer<CustomerHomeCubit> self(this);
  emitIfOpen({.storeActivitiesStatus = LoadStatus::loading, .storeActivitiesError = std::exception_ptr()});
  try {
    auto activities = co_await m_repository.fetchStoreActivities();
    if (!self) co_return;
    emitIfOpen({.storeActivities = std::move(activities), .storeActivitiesStatus = LoadStatus::success});
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (!self) co_return;
    // A failure empties the list, unlike in loadLocations(), which keeps the places it had.
    emitIfOpen({.storeActivities = std::vector<CatalogStoreActivity>{},
                .storeActivitiesStatus = LoadStatus::failure,
                .storeActivitiesError = error});
  }
}

// A new call cancels the one before, whose answer is then ignored. After a failure, earlier
// locations stay in the state, so the city fallbacks can still use them.
QCoro::Task<void> CustomerHomeCubit::loadLocations() {
  if (m_closed) co_return;
  QPointer<CustomerHomeCubit> self(this);
  if (m_locationsCancel) m_locationsCancel->cancel();
  const CancelToken token;
  m_locationsCancel = token;
  emitIfOpen({.locationsStatus = LoadStatus::loading, .locationsError = std::exception_ptr()});
  try {
    auto locations = co_await m_repository.fetchLocations(token);
    if (!self || token.isCancelled() || m_closed) co_return;
    emitIfOpen({.locationsStatus = LoadStatus::success, .locations = std::move(locations)});
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (!self || token.isCancelled() || m_closed) co_return;
    emitIfOpen({.locationsStatus = LoadStatus::failure, .locationsError = error});
  }
}

// The text reaches the filter at once, but the products load waits until no further change has
// come for kSearchDebounce: each call stops the one timer and starts it again. When it fires,
// loadProducts() reads the filter as it stands then.
void CustomerHomeCubit::setSearchQuery(const QString& text) {
  emitIfOpen({.filter = m_state.filter.copyWith({.q = std::optional<QString>(text)})});
  if (m_closed) return;
  if (!m_searchDebounce) {
    m_searchDebounce = m_services.time->createTimer(false, [this] { loadProducts(); });
  }
  m_searchDebounce->stop();
  m_searchDebounce->start(kSearchDebounce);
}

// Collects distinct category names in product order and sorts them at the end. The cap applies
// before the sort, so the products seen first decide which names make it in. Names are compared
// exactly, so two spellings that differ in case both count.
QStringList CustomerHomeCubit::deriveCategoriesFromProducts(const std::vector<CatalogProduct>& products) {
  QStringList names;
  std::set<QString> seen;
  for (const CatalogProduct& product : products) {
    if (names.size() >= kDerivedCategoriesCap) break;
    const QString name = product.category.trimmed();
    if (name.isEmpty() || !seen.insert(name).second) continue;
    names.append(name);
  }
  sortByLowerCase(names);
  return names;
}

// Without a city no request is made and the names come from the loaded products. Otherwise the
// service's names are joined with those of the products and cached under city and region, "Giza|"
// when there is no region. A failed request gives the products' names without caching them, so the
// next call asks again.
QCoro::Task<QStringList> CustomerHomeCubit::getAvailableCategories() {
  const QString city = homeTrimmedOrEmpty(m_state.filter.city);
  const QString region = homeTrimmedOrEmpty(m_state.filter.region);
  if (city.isEmpty()) co_return deriveCategoriesFromProducts(m_state.products);
  const QString key = city + QLatin1Char('|') + region;
  if (m_categoriesKey == key && !m_categories.isEmpty()) co_return m_categories;
  QPointer<CustomerHomeCubit> self(this);
  QStringList fetched;
  try {
    const std::optional<QString> regionArgument = region.isEmpty() ? std::nullopt : std::optional(region);
    fetched = co_await m_repository.fetchCategories(city, regionArgument);
  } catch (...) {
    if (!self) co_return QStringList{};
    co_return deriveCategoriesFromProducts(m_state.products);
  }
  if (!self) co_return QStringList{};
  QStringList names;
  std::set<QString> seen;
  for (const QString& raw : fetched) {
    const QString name = raw.trimmed();
    if (!name.isEmpty() && seen.insert(name).second) names.append(name);
  }
  for (const QString& name : deriveCategoriesFromProducts(m_state.products)) {
    if (seen.insert(name).second) names.append(name);
  }
  sortByLowerCase(names);
  m_categoriesKey = key;
  m_categories = names;
  co_return names;
}

void CustomerHomeCubit::clearCategoriesCache() {
  m_categoriesKey.clear();
  m_categories.clear();
}

// ----- location -----

void CustomerHomeCubit::saveLocation(std::optional<QString> city, std::optional<double> lat, std::optional<double> lng,
                                     std::optional<QString> region) {
  saveHomeLocationSwallowing(QPointer<KivoSettingsController>(&m_settings), std::move(city), std::move(region), lat, lng);
}

// Loads locations and activities side by side and waits for both, because detection may need the
// city list. Then it settles the place, by detection or else by the fallback. If the filter's
// place or sort or the service-area flag differs from the snapshot, the three content loads run
// again; if not, those started by init() stand.
QCoro::Task<void> CustomerHomeCubit::warmSupportingData() {
  QPointer<CustomerHomeCubit> self(this);
  m_warming = true;
  const CatalogFilter before = m_state.filter;
  const bool outsideBefore = m_state.outsideServiceArea;
  auto locations = loadLocations();
  auto activities = loadStoreActivities();
  co_await locations;
  co_await activities;
  // Closing does not end the warm-up: what it saves still counts once the page has gone.
  if (!self) co_return;
  co_await tryAutoDetectLocation();
  if (!self) co_return;
  ensureServiceCityFallback();
  const CatalogFilter& now = m_state.filter;
  if (!m_closed && (now.city != before.city || now.region != before.region || now.sort != before.sort ||
                    now.lat != before.lat || now.lng != before.lng || m_state.outsideServiceArea != outsideBefore)) {
    auto home = loadHomeContent();
    auto offers = loadOffers();
    auto products = loadProducts();
    co_await home;
    co_await offers;
    co_await products;
    if (!self) co_return;
  }
  m_warming = false;
  if (m_deleteAfterWarmUp) deleteLater();
}

// Runs once per cubit and ends quietly when the location service is off, permission is refused or
// the position cannot be read; in those cases the filter stays as it was.
QCoro::Task<void> CustomerHomeCubit::tryAutoDetectLocation() {
  if (m_detectionTried) co_return;
  m_detectionTried = true;
  if (m_state.outsideServiceArea) co_return;
  QPointer<CustomerHomeCubit> self(this);
  Geolocation* geolocation = m_services.geolocation;
  GeoPosition position;
  try {
    const bool enabled = co_await geolocation->isLocationServiceEnabled();
    if (!self || !enabled) co_return;
    LocationPermission permission = co_await geolocation->checkPermission();
    if (!self) co_return;
    if (permission == LocationPermission::denied) {
      permission = co_await geolocation->requestPermission();
      if (!self) co_return;
    }
    if (permission == LocationPermission::denied || permission == LocationPermission::deniedForever) co_return;
    position = co_await geolocation->currentPosition(LocationAccuracy::low, kDetectionTimeLimit);
    if (!self) co_return;
  } catch (...) {
    co_return;
  }

  std::optional<QString> name;
  try {
    const QString arabic = QStringLiteral("ar");
    const auto address = co_await m_services.reverseLookup(position.latitude, position.longitude, arabic);
    if (!self) co_return;
    if (address) name = homeTrimmedOrNone(address->city);
  } catch (...) {
    if (!self) co_return;
  }
  // The first name found wins: the looked-up city, then the filter's, the saved one, the first in
  // the service's list, and last the built-in name. The coordinates come from the device whichever
  // name is used.
  if (!name) name = homeTrimmedOrNone(m_state.filter.city);
  if (!name) name = homeTrimmedOrNone(m_settings.city());
  if (!name && m_state.locations && !m_state.locations->cities.isEmpty()) name = m_state.locations->cities.front();
  if (!name) name = kFallbackCityName;

  bool outside = false;
  const int coverageGeneration = ++m_coverageGeneration;
  // Once closed nothing is published, so the coverage answer would go nowhere.
  if (!m_closed) {
    try {
      const std::optional<double> lat = position.latitude;
      const std::optional<double> lng = position.longitude;
      const ServiceAvailability answer = co_await m_repository.checkCoverage(name, lat, lng, std::nullopt);
      if (!self) co_return;
      outside = !answer.isServed;
    } catch (...) {
      if (!self) co_return;
      outside = false;  // a failed check counts as inside
    }
  }
  // Region is given as a set outer value holding none, which clears it, since the old region need
  // not belong to the detected city. A sort that moves from rating to latest is itself a
  // difference that makes the warm-up load again.
  const CatalogFilter filter = m_state.filter.copyWith({.city = std::optional<QString>(name),
                                                        .region = std::optional<QString>(),
                                                        .sort = CatalogSort::latest,
                                                        .lat = std::optional<double>(position.latitude),
                                                        .lng = std::optional<double>(position.longitude)});
  // A newer check (a place chosen meanwhile) decides the flag; the detected place still applies.
  if (coverageGeneration == m_coverageGeneration) {
    emitIfOpen({.filter = filter, .outsideServiceArea = outside});
  } else {
    emitIfOpen({.filter = filter});
  }
  saveLocation(name, position.latitude, position.longitude, std::nullopt);
}

// Gives a filter without a city the saved one, or else the first city of the service's list. A
// point already in the filter is kept and the saved one fills the gaps. The second choice is
// saved, while the first came from the settings and needs no saving; with neither, the filter
// stays without a city.
void CustomerHomeCubit::ensureServiceCityFallback() {
  if (!homeIsBlank(m_state.filter.city)) return;
  const CatalogFilter& filter = m_state.filter;
  if (const auto savedCity = homeTrimmedOrNone(m_settings.city())) {
    emitIfOpen({.filter = filter.copyWith({.city = std::optional<QString>(savedCity),
                                           .region = std::optional<std::optional<QString>>(homeTrimmedOrNone(m_settings.region())),
                                           .governorate = std::optional<std::optional<QString>>(
                                               homeTrimmedOrNone(m_settings.governorate())),
                                           .lat = std::optional<std::optional<double>>(filter.lat ? filter.lat : m_settings.lat()),
                                           .lng = std::optional<std::optional<double>>(filter.lng ? filter.lng : m_settings.lng())})});
    return;
  }
  if (m_state.locations && !m_state.locations->cities.isEmpty()) {
    const QString city = m_state.locations->cities.front();
    const std::optional<double> lat = filter.lat ? filter.lat : m_settings.lat();
    const std::optional<double> lng = filter.lng ? filter.lng : m_settings.lng();
    emitIfOpen({.filter = filter.copyWith({.city = std::optional<QString>(city),
                                           .region = std::optional<QString>(),
                                           .sort = CatalogSort::latest,
                                           .lat = std::optional<std::optional<double>>(lat),
                                           .lng = std::optional<std::optional<double>>(lng)})});
    saveLocation(city, lat, lng, std::nullopt);
  }
}

// Asks whether the place is served and updates the flag. With neither a city nor a latitude there
// is nothing to ask. Each check raises the counter, so of two under way only the later one may set
// the flag.
QCoro::Task<void> CustomerHomeCubit::checkLocationCoverage() {
  const CatalogFilter filter = m_state.filter;
  if (homeTrimmedOrEmpty(filter.city).isEmpty() && !filter.lat) co_return;
  if (m_closed) co_return;
  QPointer<CustomerHomeCubit> self(this);
  const int generation = ++m_coverageGeneration;
  try {
    const ServiceAvailability answer = co_await m_repository.checkCoverage(filter.city, filter.lat, filter.lng, filter.region);
    if (!self || generation != m_coverageGeneration) co_return;
    emitIfOpen({.outsideServiceArea = !answer.isServed});
  } catch (...) {
    // The flag keeps its value.
  }
}

// Copies the saved place into the filter and loads the page again. The filter is published before
// the loads start, because they read it from the state; the outside flag drops to false until the
// new check answers. The products load is forced and so gets a new seed.
void CustomerHomeCubit::syncLocationFromSettings() {
  if (m_closed) return;
  // An answer still on its way belongs to the place being replaced.
  ++m_coverageGeneration;
  const CatalogFilter filter =
      m_state.filter.copyWith({.city = std::optional<std::optional<QString>>(homeTrimmedOrNone(m_settings.city())),
                               .region = std::optional<std::optional<QString>>(homeTrimmedOrNone(m_settings.region())),
                               .lat = std::optional<std::optional<double>>(m_settings.lat()),
                               .lng = std::optional<std::optional<double>>(m_settings.lng())});
  emitIfOpen({.filter = filter, .outsideServiceArea = false});
  clearCategoriesCache();
  checkLocationCoverage();
  loadHomeContent();
  loadOffers();
  loadProducts(true);
}

// Publishes a new filter, saves its place and loads the page again. A blank city is replaced by
// the current one. While the city stays the same, missing coordinates are taken over; for a new
// city they stay empty, as the old point would belong to the old city.
void CustomerHomeCubit::applyFilter(CatalogFilter filter) {
  if (m_closed) return;
  ++m_coverageGeneration;
  const CatalogFilter& current = m_state.filter;
  const bool cityChanged = filter.city != current.city;
  if (homeIsBlank(filter.city)) filter.city = current.city;
  if (!cityChanged) {
    if (!filter.lat) filter.lat = current.lat;
    if (!filter.lng) filter.lng = current.lng;
  }
  emitIfOpen({.filter = filter, .outsideServiceArea = false});
  clearCategoriesCache();
  saveLocation(filter.city, filter.lat, filter.lng, filter.region);
  checkLocationCoverage();
  loadHomeContent();
  loadOffers();
  loadProducts();
}

// Closes the cubit and takes charge of its end. With no warm-up running the unique_ptr destroys it
// on return; otherwise ownership is released and the cubit deletes itself when
// warmSupportingData() ends.
void CustomerHomeCubit::closeAfterWarmUp(std::unique_ptr<CustomerHomeCubit> cubit) {
  if (!cubit) return;
  cubit->close();
  if (!cubit->m_warming) return;
  CustomerHomeCubit* running = cubit.release();
  running->m_deleteAfterWarmUp = true;
  // It never outlives the settings it saves to.
  running->setParent(&running->m_settings);
}

// Nothing here waits, so the cubit is closed when the call returns. The shared loads are dropped
// without finish(), because the coroutine behind each one holds its own pointer and ends it.
// Stopping the timer keeps a pending search from starting a load.
QCoro::Task<void> CustomerHomeCubit::close() {
  if (m_searchDebounce) m_searchDebounce->stop();
  for (auto* load : {&m_productsLoad, &m_offersLoad, &m_homeContentLoad}) load->reset();
  for (auto* token : {&m_productsCancel, &m_offersCancel, &m_locationsCancel, &m_featuredCancel, &m_homeContentCancel}) {
    if (*token) (*token)->cancel();
  }
  m_closed = true;
  co_return;
}

}  // namespace kivo
