/*
 * Reads a product's review page: average, total, the list and the paging numbers, which come from
 * a nested object.
 */
#include "features/customer/domain/catalog_reviews_page.h"

#include "features/customer/domain/catalog_reading.h"

#include <algorithm>

namespace kivo {

// Reads nothing, so the list carries just how many entries were objects.
CatalogReview CatalogReview::fromJson(const Json& /*json*/) { return {}; }

CatalogReviewsPage CatalogReviewsPage::fromJson(const Json& json) {
  using namespace catalog;
  constexpr std::int64_t maxPage = 1'000'000;
  CatalogReviewsPage page;
  page.avg = realOf(json, "avg");
  page.total = truncatedIntOf(json::find(json, "total"));
  page.reviews = listOfObjects<CatalogReview>(json::find(json, "reviews"), CatalogReview::fromJson);
  static const Json noPaging = Json::object();
  const Json* paging = json::find(json, "pagination");
  // Both arms are named objects, so the reference binds without copying the paging object.
  const Json& pagination = paging && paging->is_object() ? *paging : noPaging;
  // A missing number reads as 0 and becomes 1; 2000000 becomes 1000000.
  page.currentPage = std::clamp<std::int64_t>(truncatedIntOf(json::find(pagination, "current_page")), 1, maxPage);
  page.lastPage = std::clamp<std::int64_t>(truncatedIntOf(json::find(pagination, "last_page")), 1, maxPage);
  return page;
}

}  // namespace kivo
