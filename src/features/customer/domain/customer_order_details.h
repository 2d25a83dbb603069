#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_order_summary.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The full order of the order page: the summary's fields read by the same rules, and more.
struct CustomerOrderDetails : CustomerOrderSummary {
  double deliveryFeeBase = 0.0;
  double deliveryFeeDiscount = 0.0;
  std::optional<QString> deliveryAddress;
  std::optional<std::int64_t> deliveryId;
  std::optional<QString> updatedAt;
  std::optional<QString> deliveryAssignedAt;
  std::optional<QString> deliveryPickedUpAt;
  std::optional<QString> deliveryDeliveredAt;
  std::optional<std::int64_t> prepMinutes;
  std::optional<QString> prepReadyAt;
  std::optional<QString> sellerPhone;
  std::optional<QString> customer;
  std::optional<QString> customerPhone;
  std::optional<QString> cancelReason;
  std::optional<QString> sellerEditReason;
  std::optional<QString> sellerEditedAt;
  std::optional<QString> notes;
  std::optional<QString> deliveryNote;

  // Never fails: a non-object reads as an empty object.
  static CustomerOrderDetails fromJson(const Json& json);
  bool operator==(const CustomerOrderDetails&) const = default;
};

}  // namespace kivo
