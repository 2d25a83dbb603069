#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One product of the seller's catalogue. The screens build changed copies of it (after an
// availability toggle, for example), so every field is plain.
struct SellerProductItem {
  QString id;
  QString name;
  QString description;
  QStringList categories;
  QString section;  // the kitchen section its tickets go to
  double price = 0.0;
  std::int64_t alertThreshold = 0;  // the stock level of its inventory alert
  std::int64_t prepMinutes = 0;
  bool requiresDeposit = false;
  double depositAmount = 0.0;
  std::int64_t stock = 0;
  bool availableToday = false;
  QString sku;
  QString tag;
  double rating = 0.0;
  std::int64_t orders = 0;  // how often it was ordered
  QString updatedAt;
  QStringList images;
  std::vector<ProductOptionGroup> optionGroups;
  bool isWeight = false;
  QString weightUnit = QStringLiteral("kg");
  std::optional<double> minWeight;
  std::optional<double> maxWeight;
  std::optional<double> weightStep;

  // Reads the camelCase key first, except for the weight fields, whose snake_case key comes
  // first; a weight product is one whose "is_weight" or "isWeight" holds true.
  static SellerProductItem fromJson(const Json& json);
  bool operator==(const SellerProductItem&) const = default;
};

// Products whose names the service considers the same.
struct SellerDuplicateProductGroup {
  QString displayName;
  std::vector<SellerProductItem> products;

  static SellerDuplicateProductGroup fromJson(const Json& json);
  bool operator==(const SellerDuplicateProductGroup&) const = default;
};

// One stock movement of a product.
struct SellerStockHistoryItem {
  QString product;  // the product's name as the service reports it
  QString actionKey;
  QString direction;
  std::int64_t quantity = 0;
  std::int64_t beforeQuantity = 0;
  std::int64_t afterQuantity = 0;
  QString note;

  static SellerStockHistoryItem fromJson(const Json& json);
  bool operator==(const SellerStockHistoryItem&) const = default;
};

}  // namespace kivo
