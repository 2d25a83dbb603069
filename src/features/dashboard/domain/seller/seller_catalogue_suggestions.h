#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A named set of option groups a seller applies to many products.
struct SellerProductOptionTemplate {
  QString id;
  QString name;
  std::vector<ProductOptionGroup> optionGroups;
  std::int64_t groupsCount = 0;
  std::int64_t valuesCount = 0;
  QString updatedAt;

  static SellerProductOptionTemplate fromJson(const Json& json);
  bool operator==(const SellerProductOptionTemplate&) const = default;
};

// A ready-made product the service proposes for the store's activity. Read from camelCase keys
// only, apart from its images.
struct SellerSuggestedProduct {
  QString id;
  QString name;
  QString description;
  QString sku;
  QString category;
  QStringList categories;
  std::optional<QString> image;  // a present "image" of another kind than text fails the read
  QStringList images;
  double price = 0.0;
  std::int64_t stock = 0;
  std::int64_t alertThreshold = 0;
  bool availableToday = false;
  bool requiresDeposit = false;
  double depositAmount = 0.0;
  bool alreadyAdded = false;  // the store already has it
  double rating = 0.0;
  std::int64_t reviews = 0;

  static SellerSuggestedProduct fromJson(const Json& json);
  bool operator==(const SellerSuggestedProduct&) const = default;
};

}  // namespace kivo
