#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// A cancelled or refunded order.
struct SellerReturnRefundItem {
  QString id;  // the order's id
  QString customer;
  double total = 0.0;
  QString paymentMethod;
  QString paymentStatus;
  QString cancelReason;
  QString updatedAt;
  bool isRefunded = false;

  static SellerReturnRefundItem fromJson(const Json& json);
  bool operator==(const SellerReturnRefundItem&) const = default;
};

}  // namespace kivo
