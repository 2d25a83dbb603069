#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One line of a customer's order.
struct CustomerOrderItem {
  std::int64_t productId = 0;
  QString name;
  std::int64_t qty = 0;
  double price = 0.0;
  std::vector<SelectedProductOptionGroup> selectedOptions;

  // Never fails: a missing or malformed value takes its default.
  static CustomerOrderItem fromJson(const Json& json);
  bool operator==(const CustomerOrderItem&) const = default;
};

}  // namespace kivo
