/*
 * Holds the data of the office's home page as plain values, with counters, alerts and waiting
 * orders nested in one payload. The members are declared in the order in which the readers fill
 * them by position, so a new member belongs at the end or needs the reader changed with it.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

struct DeliveryOfficeDashboardSummary {
  std::int64_t todayOrders = 0;
  std::int64_t activeOrders = 0;
  std::int64_t pendingMembers = 0;
  std::int64_t liveDrivers = 0;

  static DeliveryOfficeDashboardSummary fromJson(const Json& json);
  bool operator==(const DeliveryOfficeDashboardSummary&) const = default;
};

struct DeliveryOfficeAlert {
  QString type;
  std::int64_t count = 0;
  QString message;

  static DeliveryOfficeAlert fromJson(const Json& json);
  bool operator==(const DeliveryOfficeAlert&) const = default;
};

struct DeliveryOfficeUnassignedOrder {
  QString orderId;
  QString displayId;
  QString seller;
  // Compared exactly by the defaulted equality, with no rounding tolerance.
  double totalAmount = 0.0;

  static DeliveryOfficeUnassignedOrder fromJson(const Json& json);
  bool operator==(const DeliveryOfficeUnassignedOrder&) const = default;
};

// The office's home page.
struct DeliveryOfficeDashboardPayload {
  DeliveryOfficeDashboardSummary summary;
  std::vector<DeliveryOfficeAlert> alerts;
  std::vector<DeliveryOfficeUnassignedOrder> unassignedOrders;

  static DeliveryOfficeDashboardPayload fromJson(const Json& json);
  // List order counts: the same alerts in another order make two payloads unequal.
  bool operator==(const DeliveryOfficeDashboardPayload&) const = default;
};

}  // namespace kivo
