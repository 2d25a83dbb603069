/*
 * Holds the deductions review as plain values: the same metrics record repeated for four periods,
 * and a list of orders that carry their own fee split. Totals and orders are stored independently,
 * so neither can be assumed to add up to the other.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// What was deducted from delivery fees in one period.
struct DeductionPeriodMetrics {
  double totalDeducted = 0.0;
  double officeNet = 0.0;
  double adminShare = 0.0;
  std::int64_t ordersCount = 0;

  static DeductionPeriodMetrics fromJson(const Json& json);
  bool operator==(const DeductionPeriodMetrics&) const = default;
};

// The periods can overlap, as today may also lie in this week and this month, so adding the four
// together would count orders more than once.
struct DeductionsReviewSummary {
  DeductionPeriodMetrics today;
  DeductionPeriodMetrics yesterday;
  DeductionPeriodMetrics thisWeek;
  DeductionPeriodMetrics thisMonth;

  static DeductionsReviewSummary fromJson(const Json& json);
  bool operator==(const DeductionsReviewSummary&) const = default;
};

// One delivered order with the split of its delivery fee.
struct DeliveryOfficeDeductionOrder {
  QString id;
  QString displayId;
  QString sourceLabel;
  bool isSellerRequest = false;
  QString storeName;
  QString destinationArea;
  QString driverName;
  double deliveryFee = 0.0;
  double totalDeducted = 0.0;
  double officeNet = 0.0;
  double adminShare = 0.0;
  double storeMarkup = 0.0;
  // An empty optional and an empty text are different values, also for the defaulted equality.
  std::optional<QString> deliveredAt;

  static DeliveryOfficeDeductionOrder fromJson(const Json& json);
  bool operator==(const DeliveryOfficeDeductionOrder&) const = default;
};

struct DeliveryOfficeDeductionsReviewPayload {
  DeductionsReviewSummary summary;
  std::vector<DeliveryOfficeDeductionOrder> orders;

  static DeliveryOfficeDeductionsReviewPayload fromJson(const Json& json);
  bool operator==(const DeliveryOfficeDeductionsReviewPayload&) const = default;
};

}  // namespace kivo
