#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// The user's membership of a delivery office.
struct DeliveryOfficeContext {
  QString role{};    // trimmed, lower-cased: "manager", "supervisor", "customer_service" or "driver"
  QString status{};  // trimmed, lower-cased, for example "active"
  std::optional<double> commissionRate{};

  bool isManager() const;
  bool isSupervisor() const;
  bool isCustomerService() const;
  bool isDriver() const;

  // "role" and "status" in their text form, trimmed and lower-cased ("" when absent);
  // "commission_rate" the number written in its text form, none when absent or not a number.
  static DeliveryOfficeContext fromJson(const Json& json);
  bool operator==(const DeliveryOfficeContext&) const = default;
};

}  // namespace kivo
