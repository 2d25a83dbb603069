/*
 * Value types for the sections of the worker's dashboard, gathered by value in one payload, so a
 * default-constructed payload is already complete and can be shown before a reply is parsed. The
 * static fromJson functions fill them, mostly by position, which makes the member order part of
 * the contract with the .cpp file. The earnings breakdown is declared here too, but it is the
 * finance payload that holds it.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

struct DeliveryDashboardProfile {
  bool isActive = false;
  double ratingAvg = 0.0;
  QString availabilityStatus = QStringLiteral("offline");
  // Kept as the text that was sent, with no parsing into a time; no value means that no such text
  // was read.
  std::optional<QString> breakUntil;

  static DeliveryDashboardProfile fromJson(const Json& json);
  bool operator==(const DeliveryDashboardProfile&) const = default;
};

struct DeliveryDashboardCards {
  std::int64_t totalOperationsThisMonth = 0;
  double amountsDue = 0.0;
  double amountsAvailable = 0.0;

  static DeliveryDashboardCards fromJson(const Json& json);
  bool operator==(const DeliveryDashboardCards&) const = default;
};

// Whether the cash the worker holds is over the allowed limit.
struct DeliveryCashAlert {
  // The flag and the excess are read from separate keys and neither is worked out from the other,
  // so test the flag rather than infer it from the amount.
  bool isOverLimit = false;
  double excessAmount = 0.0;

  static DeliveryCashAlert fromJson(const Json& json);
  bool operator==(const DeliveryCashAlert&) const = default;
};

struct DeliveryShiftSummary {
  std::int64_t completedOrders = 0;
  std::int64_t cancelledOrders = 0;
  double distanceKm = 0.0;
  double cashCollected = 0.0;
  double earnings = 0.0;

  static DeliveryShiftSummary fromJson(const Json& json);
  bool operator==(const DeliveryShiftSummary&) const = default;
};

// A new member belongs at the same position in the list inside fromJson; put in the middle of only
// one of the two, it would shift the values after it.
struct DeliveryPerformance {
  std::int64_t acceptedCount = 0;
  std::int64_t completedCount = 0;
  std::int64_t cancelledCount = 0;
  double acceptanceRate = 0.0;
  double completionRate = 0.0;
  double cancellationRate = 0.0;
  double avgPickupMinutes = 0.0;
  double avgDeliveryMinutes = 0.0;

  static DeliveryPerformance fromJson(const Json& json);
  bool operator==(const DeliveryPerformance&) const = default;
};

// An order offered to the worker; read as the order list's rows are, with the id from "id" only.
struct DeliveryAvailableOrder {
  QString id;
  QString displayId;
  QString pickupLabel;
  QString dropoffLabel;
  double amount = 0.0;
  std::optional<QString> matchType;
  // Stays empty when no fee was read, so a fee of 0.0 can be told from a missing one.
  std::optional<double> deliveryFee;
  // Starts as true, so a default-constructed order says the fee is known while deliveryFee is
  // empty; fromJson replaces it with the flag of the parsed row.
  bool deliveryFeeKnown = true;
  std::optional<QString> pickupName;
  std::optional<QString> pickupAddress;
  std::optional<QString> dropoffAddress;
  // The four coordinates are optional one by one, so a latitude can be present without its
  // longitude; check both before placing a point.
  std::optional<double> pickupLat;
  std::optional<double> pickupLng;
  std::optional<double> dropoffLat;
  std::optional<double> dropoffLng;
  std::optional<double> distanceKm;
  std::optional<QString> orderSource;

  // Depends on orderSource alone, so it gives an answer for a default-constructed order too.
  bool isSellerDeliveryRequest() const;

  static DeliveryAvailableOrder fromJson(const Json& json);
  bool operator==(const DeliveryAvailableOrder&) const = default;
};

struct DeliveryAvailableOrdersSection {
  std::vector<DeliveryAvailableOrder> items;

  static DeliveryAvailableOrdersSection fromJson(const Json& json);
  bool operator==(const DeliveryAvailableOrdersSection&) const = default;
};

// Monthly operations by label; a null label reads as the text "null".
struct DeliveryDashboardChart {
  // Paired with monthlyOperations by index. The two lists are read separately and their lengths
  // are not matched, so check both sizes before indexing.
  QStringList labels;
  std::vector<std::int64_t> monthlyOperations;

  static DeliveryDashboardChart fromJson(const Json& json);
  bool operator==(const DeliveryDashboardChart&) const = default;
};

// Five separate amounts with no net figure; a caller that needs one must combine them and choose
// the signs itself.
struct DeliveryEarningsBreakdown {
  double deliveryFees = 0.0;
  double bonus = 0.0;
  double deductions = 0.0;
  double fines = 0.0;
  double remittedCash = 0.0;

  static DeliveryEarningsBreakdown fromJson(const Json& json);
  bool operator==(const DeliveryEarningsBreakdown&) const = default;
};

// The worker's home dashboard.
struct DeliveryDashboardPayload {
  DeliveryDashboardProfile profile;
  bool hasActiveOrder = false;
  DeliveryDashboardCards cards;
  DeliveryCashAlert cashAlert;
  DeliveryShiftSummary shiftSummary;
  DeliveryPerformance performance;
  DeliveryAvailableOrdersSection availableOrders;
  DeliveryDashboardChart chart;  // empty unless "chart" is an object

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static DeliveryDashboardPayload fromJson(const Json& json);
  bool operator==(const DeliveryDashboardPayload&) const = default;
};

}  // namespace kivo
