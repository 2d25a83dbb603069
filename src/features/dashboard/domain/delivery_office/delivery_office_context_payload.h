#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The office the signed-in member belongs to, with the defaults it applies to its drivers.
struct DeliveryOfficeOverview {
  QString name;
  double defaultCommissionRate = 0.0;  // percent
  double lateDeductionPerMinute = 0.0;
  std::optional<std::int64_t> defaultMaxActiveOrders;

  static DeliveryOfficeOverview fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOverview&) const = default;
};

// The signed-in member's office; the answer's membership block is not kept.
struct DeliveryOfficeContextPayload {
  DeliveryOfficeOverview office;

  static DeliveryOfficeContextPayload fromJson(const Json& json);
  bool operator==(const DeliveryOfficeContextPayload&) const = default;
};

}  // namespace kivo
