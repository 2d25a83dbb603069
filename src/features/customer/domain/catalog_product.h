#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/catalog_store.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A discount attached to a product.
struct CatalogOffer {
  QString id;
  QString discountType;
  double discountValue = 0.0;
  bool isActive = false;  // only for JSON true
  std::optional<QString> startAt;
  std::optional<QString> endAt;

  static CatalogOffer fromJson(const Json& json);
  bool operator==(const CatalogOffer&) const = default;
};

// A product as the catalogue shows it. Prices are Egyptian pounds.
struct CatalogProduct {
  std::int64_t id = 0;
  QString name = QStringLiteral("Product");
  QString description;
  std::optional<QString> image;
  QStringList images;
  double price = 0.0;
  std::optional<double> originalPrice;
  double rating = 0.0;
  std::int64_t reviewsCount = 0;
  std::optional<QString> tag;
  std::optional<QString> delivery;
  QString category = QStringLiteral("General");
  std::optional<QString> sku;
  std::int64_t stockQuantity = 0;
  bool requiresDeposit = false;
  std::optional<double> depositAmount;
  bool freeDelivery = false;
  bool arrivesThisWeek = false;
  std::vector<CatalogOffer> offers;
  CatalogStore store;
  std::vector<ProductOptionGroup> optionGroups;  // only named groups with values
  bool isActive = true;
  bool isAvailableForOrder = true;
  bool isWeight = false;
  QString weightUnit = QStringLiteral("kg");
  std::optional<double> minWeight;
  std::optional<double> maxWeight;
  std::optional<double> weightStep;

  bool hasOptions() const { return !optionGroups.empty(); }

  // Lenient, except the texts "name", "description", "tag", "delivery", "category", "sku",
  // "image" (and its aliases), the booleans "free_delivery", "arrives_this_week", "is_active",
  // "is_available_for_order", the object "store" and the store's own strict keys: another kind
  // throws json::JsonReadError, which fails the whole reply.
  static CatalogProduct fromJson(const Json& json);
  bool operator==(const CatalogProduct&) const = default;
};

}  // namespace kivo
