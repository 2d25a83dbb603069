#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The delivery worker's order list with the account state that decides whether new orders may be
// taken.
struct DeliveryOrdersPayload {
  bool isActive = false;
  bool walletBlocked = false;
  bool canAcceptOrders = true;
  std::optional<QString> walletBlockReason;
  std::int64_t hiddenOrdersCount = 0;
  std::vector<DeliveryOrderRow> orders;  // pickup orders left out

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static DeliveryOrdersPayload fromJson(const Json& json);
  bool operator==(const DeliveryOrdersPayload&) const = default;
};

}  // namespace kivo
