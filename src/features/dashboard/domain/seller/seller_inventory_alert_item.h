#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>

namespace kivo {

// A product the service reports as low in stock.
struct SellerInventoryAlertItem {
  QString id;  // the product's id
  QString name;
  std::int64_t stock = 0;
  std::int64_t min = 0;  // the minimum stock level shown beside the stock
  bool availableToday = false;

  static SellerInventoryAlertItem fromJson(const Json& json);
  bool operator==(const SellerInventoryAlertItem&) const = default;
};

}  // namespace kivo
