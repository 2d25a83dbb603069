#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One membership of a person in the office. The member operations take the membership `id`;
// order assignment and settlements name the person by `userId`.
struct DeliveryOfficeMember {
  QString id;
  QString userId;
  QString role;    // "manager", "supervisor", "customer_service" or "driver"
  QString status;  // "pending", "active" or "suspended"
  std::optional<double> commissionRate;
  std::optional<std::int64_t> maxActiveOrders;
  bool acceptingOrdersPaused = false;
  QString shiftStart;
  QString shiftEnd;
  QString notes;
  QString name;   // of the "user" object
  QString phone;  // of the "user" object
  std::optional<double> walletBalance;

  // Exact comparisons: "Driver" is not a driver.
  bool isDriver() const { return role == u"driver"; }
  bool isPending() const { return status == u"pending"; }

  static DeliveryOfficeMember fromJson(const Json& json);
  bool operator==(const DeliveryOfficeMember&) const = default;
};

struct DeliveryOfficeMemberOrderSummary {
  std::int64_t totalOrders = 0;
  std::int64_t activeOrders = 0;
  std::int64_t completedOrders = 0;
  double grossCollected = 0.0;
  std::optional<double> avgRating;

  static DeliveryOfficeMemberOrderSummary fromJson(const Json& json);
  bool operator==(const DeliveryOfficeMemberOrderSummary&) const = default;
};

// One driver's settlement for one day as the service works it out before it is declared.
struct DeliveryOfficeDriverSettlementPreview {
  QString settlementDate;
  std::int64_t orderCount = 0;
  double expectedAmount = 0.0;
  double actualAmount = 0.0;  // "actual_amount", else "invoice_amount"
  double commissionRate = 0.0;
  double commissionAmount = 0.0;
  double manualDeductionAmount = 0.0;
  double lateDeductionAmount = 0.0;
  double officeNetAmount = 0.0;
  double driverNetAmount = 0.0;
  std::vector<DeliveryOfficeOrderRow> orders;

  static DeliveryOfficeDriverSettlementPreview fromJson(const Json& json);
  bool operator==(const DeliveryOfficeDriverSettlementPreview&) const = default;
};

// One member with their work and settlements.
struct DeliveryOfficeMemberDetailsPayload {
  DeliveryOfficeMember member;
  DeliveryOfficeMemberOrderSummary summary;
  std::vector<DeliveryOfficeOrderRow> activeOrders;
  std::vector<DeliveryOfficeOrderRow> completedOrders;
  std::vector<DeliveryOfficeSettlement> settlements;
  // None when the key is absent or null; any other value that is not an object gives a preview of
  // defaults.
  std::optional<DeliveryOfficeDriverSettlementPreview> currentSettlementPreview;

  static DeliveryOfficeMemberDetailsPayload fromJson(const Json& json);
  bool operator==(const DeliveryOfficeMemberDetailsPayload&) const = default;
};

}  // namespace kivo
