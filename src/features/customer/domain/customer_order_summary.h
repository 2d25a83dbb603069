#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_order_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One order as the customer's order list shows it. Times and the store stay the service's texts.
struct CustomerOrderSummary {
  std::int64_t id = 0;
  std::optional<QString> publicId;
  QString status;
  double total = 0.0;
  double subtotal = 0.0;
  double deliveryFee = 0.0;
  double discountAmount = 0.0;
  std::optional<QString> discountReason;
  std::optional<QString> discountLabel;
  double rewardDiscountAmount = 0.0;
  std::optional<QString> eta;
  std::optional<QString> placedAt;
  std::optional<QString> seller;
  QString storeActivity;
  std::vector<CustomerOrderItem> items;
  std::optional<QString> paymentStatus;
  std::optional<QString> paymentMethod;
  QString fulfillmentType = QStringLiteral("delivery");
  double platformFeeCustomer = 0.0;
  QString deliveryManagementMode = QStringLiteral("platform");
  std::optional<QString> driverName;
  std::optional<QString> driverPhone;
  std::optional<QString> cancelledAt;
  bool canCustomerConfirmPickup = false;

  // The number people see: the public id trimmed, else the numeric id.
  QString displayId() const;
  // A discount amount, a reward discount or a non-blank reason; the label plays no part.
  bool hasDiscount() const;
  // The quantities of all lines added up.
  std::int64_t itemsCount() const;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static CustomerOrderSummary fromJson(const Json& json);
  bool operator==(const CustomerOrderSummary&) const = default;
};

}  // namespace kivo
