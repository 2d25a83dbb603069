#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One customer in the agent's customer list.
struct CustomerServiceCustomerRow {
  QString id;
  QString name;
  QString email;
  std::int64_t ordersCount = 0;  // "orders"
  QString spent;                 // already formatted by the service
  QString joinedAt;

  static CustomerServiceCustomerRow fromJson(const Json& json);
  bool operator==(const CustomerServiceCustomerRow&) const = default;
};

// One customer in full. The service's "blockedUntil", "blockedReason" and the wallet's
// "available" are not kept.
struct CustomerServiceCustomerDetails {
  QString id;
  QString name;
  QString email;
  QString phone;
  QString city;
  QString address;
  std::int64_t totalOrders = 0;
  QString totalSpent;  // already formatted by the service
  QString joinedAt;
  bool isBlocked = false;
  // None when "wallet" is missing, not an object or empty; else its "balance" as a real (null
  // and unreadable text give 0).
  std::optional<double> walletBalance;

  // Throws json::JsonReadError when "isBlocked", or a non-empty wallet's own "isBlocked", is
  // neither a boolean nor null; every other value falls back to its default.
  static CustomerServiceCustomerDetails fromJson(const Json& json);
  bool operator==(const CustomerServiceCustomerDetails&) const = default;
};

// One recent order of a customer. The seller, address, driver, times, fee and lines the service
// also sends are not kept.
struct CustomerServiceCustomerOrderRow {
  QString id;
  QString date;
  QString total;  // already formatted by the service
  std::int64_t itemsCount = 0;  // "items"
  QString status;

  static CustomerServiceCustomerOrderRow fromJson(const Json& json);
  bool operator==(const CustomerServiceCustomerOrderRow&) const = default;
};

// A customer with their recent orders: "customer" and "orders" of the reply.
struct CustomerServiceCustomerDetailsPayload {
  CustomerServiceCustomerDetails customer;
  std::vector<CustomerServiceCustomerOrderRow> orders;

  // Throws json::JsonReadError as CustomerServiceCustomerDetails does.
  static CustomerServiceCustomerDetailsPayload fromJson(const Json& json);
  bool operator==(const CustomerServiceCustomerDetailsPayload&) const = default;
};

}  // namespace kivo
