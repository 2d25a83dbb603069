#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The figures of one of the store's drivers. The two averages are none when the service has
// none yet, which the screens show apart from a real 0.
struct SellerDriverPerformanceItem {
  QString driverId;
  QString driver;  // the driver's name
  QString phone;
  std::int64_t assignedOrders = 0;
  std::int64_t deliveredOrders = 0;
  std::optional<double> avgAcceptanceMinutes;
  std::optional<double> avgArrivalMinutes;

  static SellerDriverPerformanceItem fromJson(const Json& json);
  bool operator==(const SellerDriverPerformanceItem&) const = default;
};

}  // namespace kivo
