#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One line of a seller order.
struct SellerOrderItem {
  std::int64_t id = 0;
  std::optional<QString> productId;
  QString section;  // the preparation section whose ticket prints the line
  QStringList categories;
  QString name;
  std::int64_t qty = 0;
  double price = 0.0;  // unit price
  std::vector<SelectedProductOptionGroup> selectedOptions;
  QString notes;

  // Never fails: missing or malformed values take their defaults.
  static SellerOrderItem fromJson(const Json& json);
  bool operator==(const SellerOrderItem&) const = default;
};

}  // namespace kivo
