/*
 * Queries the shop catalogue over HTTP and turns the replies into domain objects. The small
 * helpers first build a query that leaves out blank or absent values; the fetch methods then await
 * the GET and pick the list or object out of the reply. A reply of the wrong shape usually becomes
 * an empty or unknown result, but fetchProduct throws because it has no product to give. Errors of
 * the client reach the awaiting caller, except in fetchPromotionDetails, which answers with none
 * instead. The methods share only the client and need no order among themselves.
 */
#include "features/customer/data/catalog_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "features/customer/domain/catalog_reading.h"
#include "features/customer/domain/customer_reading.h"

#include <QSet>

#include <algorithm>

namespace kivo {

using customer::emptyObject;
using customer::objectOr;

namespace {

// Adds the trimmed text when it is present and not blank.
void addText(QueryParams& query, const QString& key, const std::optional<QString>& value) {
  if (!value) return;
  const QString trimmed = value->trimmed();
  if (!trimmed.isEmpty()) query.add(key, trimmed);
}

void addReal(QueryParams& query, const QString& key, const std::optional<double>& value) {
  // Presence decides, not the value, so a coordinate of 0.0 is sent too.
  if (value) query.add(key, *value);
}

// "limit", then the place texts of the offer and promotion lists.
QueryParams limitedPlaceQuery(int limit, const QString& city, const std::optional<QString>& region,
                              const std::optional<QString>& governorate) {
  QueryParams query;
  query.add(QStringLiteral("limit"), limit);
  // The plain city is wrapped in an optional by the call; an empty one therefore adds no key,
  // which the fallback of fetchPromotionDetails uses to ask without a place.
  addText(query, QStringLiteral("city"), city);
  addText(query, QStringLiteral("region"), region);
  addText(query, QStringLiteral("governorate"), governorate);
  return query;
}

RequestOptions withQuery(QueryParams query, const std::optional<CancelToken>& cancelToken) {
  RequestOptions options;
  options.query = std::move(query);
  // An absent token stays absent, and the request then cannot be cancelled through one.
  options.cancelToken = cancelToken;
  return options;
}

// The object of a reply that may arrive as JSON or as a text holding JSON (some catalogue
// endpoints answer text/plain with a byte-order mark). A text that is not JSON throws the
// parser's error; anything else gives none.
std::optional<Json> decodeJsonMap(const Json& data) {
  if (data.is_object()) return data;
  if (!data.is_string()) return std::nullopt;
  QString text = QString::fromStdString(data.get<std::string>()).trimmed();
  // An empty text counts as no object here; passed on, it would make the parser throw.
  if (text.isEmpty()) return std::nullopt;
  // The mark is not whitespace to trimmed(), so it needs a step of its own.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  Json parsed = json::parseBounded(text.toStdString());
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// Paging of a catalogue page: strict numbers, each falling back as the lists expect.
template <typename T>
void readPaging(Paginated<T>& page, const Json& paging, int requestedPage) {
  const std::optional<std::int64_t> current = json::readStrictTruncatedInt(paging, "current_page");
  const std::optional<std::int64_t> last = json::readStrictTruncatedInt(paging, "last_page");
  const std::optional<std::int64_t> total = json::readStrictTruncatedInt(paging, "total");
  // Order matters: the last page falls back on the current page set just before, and the total on
  // the items already in page.data. If the paging has none of the three numbers, page 3 with 12
  // items reads as current 3, last 3, total 12, so no further page seems to follow.
  page.currentPage = current.value_or(requestedPage);
  page.lastPage = last.value_or(page.currentPage);
  page.total = total.value_or(static_cast<std::int64_t>(page.data.size()));
}

// Keeps the first item of each lower-cased key and sorts by that key in code-unit order.
template <typename T, typename Key>
void uniqueSortedByLowerKey(std::vector<T>& items, Key&& keyOf) {
  QSet<QString> seen;
  std::vector<T> kept;
  for (T& item : items) {
    // The key is a string of its own, so it stays valid after the item is moved into kept. With
    // "Fruit" before "fruit" the first spelling survives.
    const QString key = keyOf(item).toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept.push_back(std::move(item));
  }
  // Keys are distinct by now, so no ties arise. Code-unit order is not the order of a language:
  // "z" comes before "é".
  std::stable_sort(kept.begin(), kept.end(),
                   [&keyOf](const T& a, const T& b) { return keyOf(a).toLower() < keyOf(b).toLower(); });
  items = std::move(kept);
}

}  // namespace

// The arguments are taken by value because the coroutine may be suspended after the caller's
// expression has ended; a reference to a temporary would then dangle. The same holds for the other
// fetch methods.
QCoro::Task<Paginated<CatalogProduct>> CatalogRepository::fetchProducts(CatalogFilter filter, int page, int perPage,
                                                                        CatalogProductsRequest request) {
  QueryParams query = filter.toQueryParameters(page, perPage);
  addText(query, QStringLiteral("refresh_seed"), request.refreshSeed);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/products"), withQuery(std::move(query), request.cancelToken));
  Paginated<CatalogProduct> result;
  // This early answer skips readPaging, so the page keeps the defaults of Paginated and not the
  // requested page number.
  if (!response.data.is_object()) co_return result;
  // The items have to be stored before readPaging runs, since a missing total is replaced by their
  // count.
  result.data = catalog::listOfObjects<CatalogProduct>(json::find(response.data, "data"), CatalogProduct::fromJson);
  const Json* meta = json::find(response.data, "meta");
  readPaging(result, meta ? objectOr(*meta) : emptyObject(), page);
  co_return result;
}

QCoro::Task<std::vector<CatalogProduct>> CatalogRepository::fetchOffers(QString city, int limit,
                                                                        std::optional<QString> region,
                                                                        CatalogOffersRequest request) {
  // A limit of 0 is sent as 1 and one of 500 as 200.
  QueryParams query = limitedPlaceQuery(std::clamp(limit, 1, 200), city, region, request.governorate);
  query.add(QStringLiteral("sort"), request.sort);
  // A position is sent only for the "nearest" sort and only as a pair; with one coordinate missing
  // the sort is still sent, without any position.
  if (request.sort == QLatin1String("nearest") && request.lat && request.lng) {
    query.add(QStringLiteral("lat"), *request.lat).add(QStringLiteral("lng"), *request.lng);
  }
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/offers"), withQuery(std::move(query), request.cancelToken));
  // A JSON reply and a text holding JSON are read alike. A reply with no object gives an empty
  // list, but a text that is not JSON throws from here to the caller.
  const std::optional<Json> body = decodeJsonMap(response.data);
  if (!body) co_return std::vector<CatalogProduct>{};
  co_return catalog::listOfObjects<CatalogProduct>(json::find(*body, "data"), CatalogProduct::fromJson);
}

QCoro::Task<CatalogProduct> CatalogRepository::fetchProduct(std::int64_t productId,
                                                            std::optional<CancelToken> cancelToken) {
  QueryParams query;
  // Sent with each call, so a caller showing the product should be ready for one that is inactive.
  query.add(QStringLiteral("include_inactive"), QStringLiteral("1"));
  const HttpResponse response = co_await m_http->get(QStringLiteral("/catalog/products/") + pathSegment(static_cast<qint64>(productId)),
                                                     withQuery(std::move(query), cancelToken));
  if (!response.data.is_object()) throw StateError(QStringLiteral("Unexpected response"));
  const Json* inner = json::find(response.data, "data");
  // The product may be wrapped in "data" or be the reply itself; a "data" that is not an object
  // makes the whole reply the source.
  co_return CatalogProduct::fromJson(inner && inner->is_object() ? *inner : response.data);
}

QCoro::Task<std::vector<CatalogPromotion>> CatalogRepository::fetchPromotions(QString city, int limit,
                                                                              std::optional<QString> region,
                                                                              CatalogPromotionsRequest request) {
  // The cap of 50 is also the number fetchPromotionDetails asks for; lowering it would shrink the
  // list that its fallback searches.
  QueryParams query = limitedPlaceQuery(std::clamp(limit, 1, 50), city, region, request.governorate);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/promotions"), withQuery(std::move(query), request.cancelToken));
  const std::optional<Json> body = decodeJsonMap(response.data);
  if (!body) co_return std::vector<CatalogPromotion>{};
  co_return catalog::listOfObjects<CatalogPromotion>(json::find(*body, "data"), CatalogPromotion::fromJson);
}

// Finds one promotion in two steps: first the details endpoint, then a search through the
// promotion list. Failures of either step are swallowed, a cancelled or broken request included,
// so none means "not found" as well as "could not be loaded".
QCoro::Task<std::optional<CatalogPromotion>> CatalogRepository::fetchPromotionDetails(QString promotionId) {
  // The trimmed id serves both the path and the comparison with the list; a blank one ends the
  // call before any request.
  const QString id = promotionId.trimmed();
  if (id.isEmpty()) co_return std::nullopt;
  try {
    const HttpResponse response = co_await m_http->get(QStringLiteral("/catalog/promotions/") + pathSegment(id));
    // A reply without an object under "data" does not end the search: control leaves the try block
    // normally and goes on to the list.
    if (const std::optional<Json> body = decodeJsonMap(response.data)) {
      if (const Json* data = json::find(*body, "data"); data && data->is_object()) {
        co_return CatalogPromotion::fromJson(*data);
      }
    }
  } catch (...) {
    // The details endpoint is younger than the list; the list below still knows the promotion.
  }
  // The second attempt stands after the handler and not inside it, because C++ does not allow
  // co_await in a catch block. It is reached after an error and after an unusable reply alike.
  try {
    const std::vector<CatalogPromotion> promotions = co_await fetchPromotions(QString(), 50);
    for (const CatalogPromotion& promotion : promotions) {
      // The ids have to match exactly, upper and lower case included.
      if (promotion.id == id) co_return promotion;
    }
  } catch (...) {
  }
  co_return std::nullopt;
}

// Takes only some of the filter's values and writes the query itself, unlike fetchProducts, which
// leaves that to the filter. The page number comes from the request and also serves as the
// fallback for the reply's current page.
QCoro::Task<Paginated<CatalogStore>> CatalogRepository::fetchStores(CatalogFilter filter, int perPage,
                                                                    CatalogStoresRequest request) {
  QueryParams query;
  query.add(QStringLiteral("page"), request.page).add(QStringLiteral("per_page"), perPage);
  query.add(QStringLiteral("sort"), catalogSortText(filter.sort));
  addText(query, QStringLiteral("q"), filter.q);
  addText(query, QStringLiteral("city"), filter.city);
  addText(query, QStringLiteral("region"), filter.region);
  // A seller id of 0 or below counts as no seller and is not sent.
  if (filter.sellerId && *filter.sellerId > 0) query.add(QStringLiteral("seller_id"), static_cast<qint64>(*filter.sellerId));
  addText(query, QStringLiteral("store_activity"), filter.storeActivity);
  // Half a position is of no use, so latitude and longitude go together or not at all.
  if (filter.lat && filter.lng) query.add(QStringLiteral("lat"), *filter.lat).add(QStringLiteral("lng"), *filter.lng);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/stores"), withQuery(std::move(query), request.cancelToken));
  Paginated<CatalogStore> result;
  if (!response.data.is_object()) co_return result;
  // This endpoint names its parts "stores" and "pagination", where the product list has "data" and
  // "meta". As there, the items come before the paging.
  result.data = catalog::listOfObjects<CatalogStore>(json::find(response.data, "stores"), CatalogStore::fromJson);
  const Json* paging = json::find(response.data, "pagination");
  readPaging(result, paging ? objectOr(*paging) : emptyObject(), request.page);
  co_return result;
}

// Each part of the place is optional and sent on its own; with an empty place the query has no
// keys. Unlike in fetchStores, the two coordinates are not tied together here, so a caller should
// fill both or neither.
QCoro::Task<CatalogHomeContent> CatalogRepository::fetchHomeContent(std::optional<CancelToken> cancelToken, CatalogPlace place) {
  QueryParams query;
  addText(query, QStringLiteral("city"), place.city);
  addText(query, QStringLiteral("region"), place.region);
  addText(query, QStringLiteral("governorate"), place.governorate);
  addReal(query, QStringLiteral("lat"), place.lat);
  addReal(query, QStringLiteral("lng"), place.lng);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/home-content"), withQuery(std::move(query), cancelToken));
  if (!response.data.is_object()) co_return CatalogHomeContent{};
  co_return CatalogHomeContent::fromJson(response.data);
}

QCoro::Task<ServiceAvailability> CatalogRepository::checkCoverage(std::optional<QString> city, std::optional<double> lat,
                                                                  std::optional<double> lng,
                                                                  std::optional<QString> governorate) {
  QueryParams query;
  addText(query, QStringLiteral("city"), city);
  addText(query, QStringLiteral("governorate"), governorate);
  if (lat && lng) query.add(QStringLiteral("lat"), *lat).add(QStringLiteral("lng"), *lng);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/check-location"), withQuery(std::move(query), std::nullopt));
  // An unreadable reply is reported as unknown, so callers can tell it from an answer that the
  // server really gave.
  if (!response.data.is_object()) co_return ServiceAvailability::unknown();
  co_return ServiceAvailability::fromJson(response.data);
}

QCoro::Task<std::vector<CatalogStore>> CatalogRepository::fetchHomeSectionStores(QString sectionId, CatalogPlace place,
                                                                                 std::optional<CancelToken> cancelToken) {
  const QString id = sectionId.trimmed();
  // A blank id would leave an empty segment in the middle of the path, so the answer is an empty
  // list without a request.
  if (id.isEmpty()) co_return std::vector<CatalogStore>{};
  QueryParams query;
  addText(query, QStringLiteral("city"), place.city);
  addText(query, QStringLiteral("region"), place.region);
  addReal(query, QStringLiteral("lat"), place.lat);
  addReal(query, QStringLiteral("lng"), place.lng);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/home-sections/") + pathSegment(id) + QStringLiteral("/stores"),
                           withQuery(std::move(query), cancelToken));
  co_return catalog::listOfObjects<CatalogStore>(json::find(response.data, "stores"), CatalogStore::fromJson);
}

// Shared by the two governorate lists, which differ only in their path. The path is held by value
// because the callers pass a temporary and return the task while the request may still be running.
QCoro::Task<std::vector<GovernorateItem>> CatalogRepository::fetchGovernorates(QString path) {
  const HttpResponse response = co_await m_http->get(path);
  co_return catalog::listOfObjects<GovernorateItem>(json::find(response.data, "governorates"), GovernorateItem::fromJson);
}

QCoro::Task<std::vector<GovernorateItem>> CatalogRepository::fetchActiveGovernorates() {
  // Not a coroutine itself: it hands on the task of fetchGovernorates, and errors appear when that
  // task is awaited.
  return fetchGovernorates(QStringLiteral("/catalog/governorates"));
}

QCoro::Task<std::vector<GovernorateItem>> CatalogRepository::fetchAllGovernorates() {
  return fetchGovernorates(QStringLiteral("/catalog/all-governorates"));
}

QCoro::Task<std::vector<CatalogStoreActivity>> CatalogRepository::fetchStoreActivities() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/catalog/store-activities"));
  std::vector<CatalogStoreActivity> activities =
      catalog::listOfObjects<CatalogStoreActivity>(json::find(response.data, "activities"), CatalogStoreActivity::fromJson);
  // Activities without a key go first; otherwise one of them would survive the duplicate check and
  // sort to the front.
  std::erase_if(activities, [](const CatalogStoreActivity& activity) { return activity.key.isEmpty(); });
  // Keys that differ only in case count as one activity, and the one the server listed first is
  // kept.
  uniqueSortedByLowerKey(activities, [](const CatalogStoreActivity& activity) { return activity.key; });
  co_return activities;
}

QCoro::Task<CatalogLocations> CatalogRepository::fetchLocations(std::optional<CancelToken> cancelToken) {
  // The empty query is there only to carry the cancel token.
  const HttpResponse response = co_await m_http->get(QStringLiteral("/catalog/locations"), withQuery({}, cancelToken));
  if (!response.data.is_object()) co_return CatalogLocations{};
  co_return CatalogLocations::fromJson(response.data);
}

QCoro::Task<QStringList> CatalogRepository::fetchCategories(QString city, std::optional<QString> region,
                                                            CatalogCategoriesRequest request) {
  // An id below 1 is treated as no seller, both for the check that follows and for the query.
  const bool hasSeller = request.sellerId && *request.sellerId >= 1;
  // Categories are asked for by city or by seller. With neither, the answer is an empty list and
  // nothing is sent; a region alone is not enough.
  if (city.trimmed().isEmpty() && !hasSeller) co_return QStringList{};
  QueryParams query;
  addText(query, QStringLiteral("city"), city);
  addText(query, QStringLiteral("region"), region);
  if (hasSeller) query.add(QStringLiteral("seller_id"), static_cast<qint64>(*request.sellerId));
  if (request.includeInactive) query.add(QStringLiteral("include_inactive"), QStringLiteral("1"));
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/catalog/categories"), withQuery(std::move(query), std::nullopt));
  std::vector<QString> names;
  if (const Json* list = json::find(response.data, "categories"); list && list->is_array()) {
    for (const Json& entry : *list) {
      if (!entry.is_string()) continue;
      // Trimming comes before the duplicate check, so " Fruit" and "fruit" fall together. From "
      // Fruit", "fruit" and "Bakery" the result is "Bakery", "Fruit".
      QString name = json::toText(entry).trimmed();
      if (!name.isEmpty()) names.push_back(std::move(name));
    }
  }
  uniqueSortedByLowerKey(names, [](const QString& name) { return name; });
  co_return QStringList(names.begin(), names.end());
}

QCoro::Task<CatalogReviewsPage> CatalogRepository::fetchProductReviews(std::optional<CancelToken> cancelToken,
                                                                       std::int64_t productId) {
  QueryParams query;
  // The page and its size are fixed, so a call brings the first 6 reviews at most if the server
  // keeps to the size; more would need new parameters.
  query.add(QStringLiteral("page"), 1).add(QStringLiteral("per_page"), 6);
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/products/") + pathSegment(static_cast<qint64>(productId)) + QStringLiteral("/reviews"),
                           withQuery(std::move(query), cancelToken));
  if (!response.data.is_object()) co_return CatalogReviewsPage{};
  co_return CatalogReviewsPage::fromJson(response.data);
}

}  // namespace kivo
