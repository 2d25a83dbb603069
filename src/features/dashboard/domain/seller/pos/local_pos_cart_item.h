#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One line of the point-of-sale cart.
struct LocalPosCartItem {
  QString lineKey;  // tells apart lines of one product with different options
  QString productId;
  QString name;
  QString sku;
  double unitPrice = 0.0;
  std::int64_t qty = 0;
  std::vector<SelectedProductOptionGroup> selectedOptions;
  QString selectionSummary;

  // {"lineKey", "productId", "name", "sku", "unitPrice", "qty", "selectedOptions" (each group as
  // the stored lines write it), "selectedSummary"}.
  Json toJson() const;
  bool operator==(const LocalPosCartItem&) const = default;
};

}  // namespace kivo
