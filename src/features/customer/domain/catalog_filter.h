#pragma once

#include "core/network/query_params.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo {

// The order of catalogue results, with the text the service reads.
enum class CatalogSort { featured, latest, nearest, rating, priceAsc, priceDesc };

// "featured", "latest", "nearest", "rating", "price-asc", "price-desc".
QString catalogSortText(CatalogSort sort);

// A change of a field that may be cleared: not passed (nullopt) keeps the field, a passed none
// clears it.
template <typename T>
using ClearableChange = std::optional<std::optional<T>>;

// What the customer is looking for in the catalogue.
struct CatalogFilter {
  std::optional<QString> q;
  std::optional<QString> city;
  std::optional<QString> region;
  std::optional<QString> governorate;
  std::optional<std::int64_t> sellerId;
  std::optional<QString> storeActivity;  // the key of a store activity
  QStringList categories;
  std::optional<double> priceMin;
  std::optional<double> priceMax;
  bool freeDelivery = false;
  bool arrivesThisWeek = false;
  bool includeInactive = false;  // also inactive products (a store's own page)
  CatalogSort sort = CatalogSort::latest;
  std::optional<double> lat;
  std::optional<double> lng;

  // The named changes of copyWith. The ten optional fields can be cleared; categories, the three
  // flags and the sort only replaced.
  struct Changes {
    ClearableChange<QString> q{};
    ClearableChange<QString> city{};
    ClearableChange<QString> region{};
    ClearableChange<QString> governorate{};
    ClearableChange<std::int64_t> sellerId{};
    ClearableChange<QString> storeActivity{};
    std::optional<QStringList> categories{};
    ClearableChange<double> priceMin{};
    ClearableChange<double> priceMax{};
    std::optional<bool> freeDelivery{};
    std::optional<bool> arrivesThisWeek{};
    std::optional<bool> includeInactive{};
    std::optional<CatalogSort> sort{};
    ClearableChange<double> lat{};
    ClearableChange<double> lng{};
  };
  CatalogFilter copyWith(const Changes& changes) const;

  // The query of the product search, in this order: "page", "per_page", "sort", "governorate"
  // (the region when there is none), "q", "city", "region", "seller_id", "store_activity",
  // "categories" (non-blank entries joined with ","), "price_min", "price_max", "free_delivery",
  // "arrives_this_week", "include_inactive" ("1"), "lat" and "lng" (only together).
  QueryParams toQueryParameters(int page, int perPage) const;

  bool operator==(const CatalogFilter&) const = default;
};

}  // namespace kivo
