#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One of the latest orders on the seller's home page.
struct SellerLatestOrder {
  QString id;
  QString customerName;
  double total = 0.0;
  QString fulfillmentType = QStringLiteral("delivery");
  QString status;

  static SellerLatestOrder fromJson(const Json& json);
  bool operator==(const SellerLatestOrder&) const = default;
};

// The figures of the seller's home page. Each figure falls back to a nested key path when its
// flat camelCase key is missing or null.
struct SellerDashboardStats {
  bool storeOpen = false;
  std::int64_t ordersToday = 0;
  double revenueToday = 0.0;
  std::int64_t lowStockCount = 0;
  double rating = 0.0;
  std::vector<SellerLatestOrder> latestOrders;

  static SellerDashboardStats fromJson(const Json& json);
  SellerDashboardStats copyWith(std::int64_t ordersToday, double revenueToday) const;
  bool operator==(const SellerDashboardStats&) const = default;
};

// The home page's order status code of a status as the service writes it ("Canceled" and
// "cancelled." are "cancelled"); an unknown status gives its lower-cased form when that holds an
// underscore, else the trimmed status unchanged.
QString sellerOrderStatusCode(const QString& status);

}  // namespace kivo
