/*
 * Holds the catalogue search criteria as a value: copyWith derives a changed copy and leaves the
 * original alone, and toQueryParameters writes the criteria out for the request. Text is cleaned
 * only in that last step, so two filters whose q differs in outer spaces compare unequal yet send
 * the same q.
 */
#include "features/customer/domain/catalog_filter.h"

namespace kivo {

namespace {

// The outer optional tells whether a change was passed, the inner one is the new value. With a
// priceMin of 5, an outer nullopt keeps 5, a passed empty inner optional clears it and a passed 8
// sets 8. A plain std::nullopt makes the outer one empty and therefore keeps the field.
template <typename T>
void applyClearable(std::optional<T>& field, const ClearableChange<T>& change) {
  if (change) field = *change;
}

// For fields that have no unset state; a passed false or empty list is a real change and is
// applied.
template <typename T>
void applyReplacing(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

// The text trimmed when present and not blank.
std::optional<QString> sendable(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

QString catalogSortText(CatalogSort sort) {
  switch (sort) {
    case CatalogSort::featured:
      return QStringLiteral("featured");
    case CatalogSort::latest:
      return QStringLiteral("latest");
    case CatalogSort::nearest:
      return QStringLiteral("nearest");
    case CatalogSort::rating:
      return QStringLiteral("rating");
    case CatalogSort::priceAsc:
      return QStringLiteral("price-asc");
    case CatalogSort::priceDesc:
      return QStringLiteral("price-desc");
  }
  // Reached only by a value outside the enumerators, for example from a cast; it matches the
  // default sort of CatalogFilter.
  return QStringLiteral("latest");
}

CatalogFilter CatalogFilter::copyWith(const Changes& changes) const {
  CatalogFilter out = *this;
  applyClearable(out.q, changes.q);
  applyClearable(out.city, changes.city);
  applyClearable(out.region, changes.region);
  applyClearable(out.governorate, changes.governorate);
  applyClearable(out.sellerId, changes.sellerId);
  applyClearable(out.storeActivity, changes.storeActivity);
  applyReplacing(out.categories, changes.categories);
  applyClearable(out.priceMin, changes.priceMin);
  applyClearable(out.priceMax, changes.priceMax);
  applyReplacing(out.freeDelivery, changes.freeDelivery);
  applyReplacing(out.arrivesThisWeek, changes.arrivesThisWeek);
  applyReplacing(out.includeInactive, changes.includeInactive);
  applyReplacing(out.sort, changes.sort);
  applyClearable(out.lat, changes.lat);
  applyClearable(out.lng, changes.lng);
  return out;
}

QueryParams CatalogFilter::toQueryParameters(int page, int perPage) const {
  QueryParams query;
  query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  query.add(QStringLiteral("sort"), catalogSortText(sort));
  // The choice is made by presence, before trimming, so a blank governorate does not give way to
  // the region. With only the region "North" set, "North" is sent under both governorate and
  // region.
  if (const auto value = sendable(governorate ? governorate : region)) query.add(QStringLiteral("governorate"), *value);
  if (const auto value = sendable(q)) query.add(QStringLiteral("q"), *value);
  if (const auto value = sendable(city)) query.add(QStringLiteral("city"), *value);
  if (const auto value = sendable(region)) query.add(QStringLiteral("region"), *value);
  // Ids of zero or below count as no seller. The cast is there because std::int64_t and qint64 are
  // different types on some platforms.
  if (sellerId && *sellerId > 0) query.add(QStringLiteral("seller_id"), static_cast<qint64>(*sellerId));
  if (const auto value = sendable(storeActivity)) query.add(QStringLiteral("store_activity"), *value);
  if (!categories.isEmpty()) {
    QStringList kept;
    for (const QString& category : categories) {
      // Trimming serves only the test; a kept category goes out with its own spaces.
      if (!category.trimmed().isEmpty()) kept.append(category);
    }
    query.add(QStringLiteral("categories"), kept.join(QLatin1Char(',')));
  }
  // Prices and coordinates are tested for presence, so a value of 0 is sent as well.
  if (priceMin) query.add(QStringLiteral("price_min"), *priceMin);
  if (priceMax) query.add(QStringLiteral("price_max"), *priceMax);
  if (freeDelivery) query.add(QStringLiteral("free_delivery"), true);
  if (arrivesThisWeek) query.add(QStringLiteral("arrives_this_week"), true);
  if (includeInactive) query.add(QStringLiteral("include_inactive"), QStringLiteral("1"));
  if (lat && lng) query.add(QStringLiteral("lat"), *lat).add(QStringLiteral("lng"), *lng);
  return query;
}

}  // namespace kivo
