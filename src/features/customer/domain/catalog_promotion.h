#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_store.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// A promotion of a store, possibly a bundle of products.
struct CatalogPromotion {
  QString id;
  QString name;  // as sent: not trimmed, not repaired
  std::optional<QString> imageUrl;
  QString type;
  QString value;
  QString target;
  QString targetType;
  QString discountKind;
  std::optional<double> discountValue;
  QString bundleBenefit;
  std::optional<QString> startsAt;
  std::optional<QString> endsAt;
  CatalogStore store;
  std::vector<CatalogProduct> products;

  // "type" trimmed and lower-cased is "bundle".
  bool isBundle() const;

  // Reads the store and every product fully: a strict-kind failure inside any of them throws
  // json::JsonReadError for the whole promotion.
  static CatalogPromotion fromJson(const Json& json);
  bool operator==(const CatalogPromotion&) const = default;
};

}  // namespace kivo
