#pragma once

#include "core/network/cancel_token.h"
#include "features/customer/domain/catalog_filter.h"
#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/domain/catalog_locations.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/domain/catalog_reviews_page.h"
#include "features/customer/domain/catalog_store.h"
#include "features/customer/domain/catalog_store_activity.h"
#include "features/customer/domain/governorate_item.h"
#include "features/customer/domain/paginated.h"
#include "features/customer/domain/service_availability.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The named parameters of the catalogue operations.
struct CatalogProductsRequest {
  std::optional<CancelToken> cancelToken{};
  QString refreshSeed{};  // sent as "refresh_seed" when not blank
};

struct CatalogOffersRequest {
  std::optional<QString> governorate{};
  std::optional<double> lat{};
  std::optional<double> lng{};
  QString sort = QStringLiteral("latest");  // "lat" and "lng" go only with "nearest"
  std::optional<CancelToken> cancelToken{};
};

struct CatalogPromotionsRequest {
  std::optional<QString> governorate{};
  std::optional<CancelToken> cancelToken{};
};

struct CatalogStoresRequest {
  int page = 1;
  std::optional<CancelToken> cancelToken{};
};

struct CatalogPlace {
  std::optional<QString> city{};
  std::optional<QString> region{};
  std::optional<QString> governorate{};
  std::optional<double> lat{};
  std::optional<double> lng{};
};

struct CatalogCategoriesRequest {
  std::optional<std::int64_t> sellerId{};  // sent when above 0
  bool includeInactive = false;          // "include_inactive" = "1"
};

// The customer's read access to the public catalogue: one GET per operation, no state, no cache.
// Texts given as city, region, governorate, section or promotion id are trimmed, and a blank one
// is left out of the query. Transport failures, error statuses and cancellations reach the caller
// unchanged (except for fetchPromotionDetails); a reply of the wrong shape gives the empty result,
// and a value of the wrong kind under a strict key fails with json::JsonReadError.
class CatalogRepository {
public:
  explicit CatalogRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /catalog/products with the filter's query; paging from "meta".
  QCoro::Task<Paginated<CatalogProduct>> fetchProducts(CatalogFilter filter, int page, int perPage,
                                                       CatalogProductsRequest request = CatalogProductsRequest());

  // GET /catalog/offers, "limit" clamped to 1 .. 200; products that carry offers.
  QCoro::Task<std::vector<CatalogProduct>> fetchOffers(QString city, int limit, std::optional<QString> region = {},
                                                       CatalogOffersRequest request = CatalogOffersRequest());

  // GET /catalog/products/<id>?include_inactive=1; a reply that is not an object fails with the
  // StateError "Unexpected response".
  QCoro::Task<CatalogProduct> fetchProduct(std::int64_t productId, std::optional<CancelToken> cancelToken = {});

  // GET /catalog/promotions, "limit" clamped to 1 .. 50.
  QCoro::Task<std::vector<CatalogPromotion>> fetchPromotions(QString city, int limit, std::optional<QString> region = {},
                                                             CatalogPromotionsRequest request = CatalogPromotionsRequest());

  // GET /catalog/promotions/<id>; when that fails or says nothing usable, the promotion of that
  // id among the first 50 of the list. Never fails: none when nothing is found.
  QCoro::Task<std::optional<CatalogPromotion>> fetchPromotionDetails(QString promotionId);

  // GET /catalog/stores with page, per_page, sort, q, city, region, seller_id, store_activity and
  // the position; paging from "pagination".
  QCoro::Task<Paginated<CatalogStore>> fetchStores(CatalogFilter filter, int perPage,
                                                   CatalogStoresRequest request = CatalogStoresRequest());

  // GET /catalog/home-content; "lat" and "lng" each when given.
  QCoro::Task<CatalogHomeContent> fetchHomeContent(std::optional<CancelToken> cancelToken,
                                                   CatalogPlace place = CatalogPlace());

  // GET /catalog/check-location; "lat" and "lng" only together.
  QCoro::Task<ServiceAvailability> checkCoverage(std::optional<QString> city, std::optional<double> lat,
                                                 std::optional<double> lng, std::optional<QString> governorate = {});

  // GET /catalog/home-sections/<id>/stores with city, region and the position (each when
  // given); a blank section id gives none without a request.
  QCoro::Task<std::vector<CatalogStore>> fetchHomeSectionStores(QString sectionId, CatalogPlace place = CatalogPlace(),
                                                                std::optional<CancelToken> cancelToken = {});

  // GET /catalog/governorates (the active ones) and /catalog/all-governorates.
  QCoro::Task<std::vector<GovernorateItem>> fetchActiveGovernorates();
  QCoro::Task<std::vector<GovernorateItem>> fetchAllGovernorates();

  // GET /catalog/store-activities: blank keys dropped, one per key in any letter case (the
  // first), sorted by the lower-cased key.
  QCoro::Task<std::vector<CatalogStoreActivity>> fetchStoreActivities();

  // GET /catalog/locations.
  QCoro::Task<CatalogLocations> fetchLocations(std::optional<CancelToken> cancelToken = {});

  // GET /catalog/categories; no request without a city and a seller. Names trimmed, one per name
  // in any letter case (the first form), sorted by the lower-cased name.
  QCoro::Task<QStringList> fetchCategories(QString city, std::optional<QString> region = {},
                                           CatalogCategoriesRequest request = CatalogCategoriesRequest());

  // GET /products/<id>/reviews?page=1&per_page=6.
  QCoro::Task<CatalogReviewsPage> fetchProductReviews(std::optional<CancelToken> cancelToken, std::int64_t productId);

private:
  QCoro::Task<std::vector<GovernorateItem>> fetchGovernorates(QString path);

  KivoHttpClient* m_http;
};

}  // namespace kivo
