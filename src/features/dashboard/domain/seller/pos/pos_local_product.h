#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kivo {

struct SellerProductItem;

// A store product as the point of sale keeps it on the device: sales count its stock down and
// cancellations put it back.
struct PosLocalProduct {
  QString id;
  QString name;
  QString description;
  QString sku;
  double price = 0.0;
  std::int64_t stock = 0;  // units on this device
  std::int64_t alertThreshold = 0;
  bool availableToday = false;  // offered by the service today; sold here either way
  QString primaryCategory;
  QString section;  // the preparation section whose tickets print it
  QStringList categories;
  std::vector<ProductOptionGroup> optionGroups;

  // Never fails. Every option group is read at position 0, so a group without an id is "group_1".
  static PosLocalProduct fromJson(const Json& json);
  // A service product with the description fetched apart; the primary category is its first
  // category, trimmed.
  static PosLocalProduct fromRemote(const SellerProductItem& product, const QString& description);
  Json toJson() const;
  // The same product with another stock.
  PosLocalProduct copyWith(std::int64_t newStock) const;

  // Name, description, sku, primary category, section and every category, lower-cased and joined
  // with one space (an empty part leaves two spaces).
  QString searchText() const;

  bool operator==(const PosLocalProduct&) const = default;
};

}  // namespace kivo
