#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The platform figures of the administration's home and reports pages. The reply uses camelCase
// keys only (no snake_case alias is read) and each field is named after its key. Counts read with
// admin_json::asInt, amounts and percentages with admin_json::asDouble, so a missing or malformed
// value gives 0 and a missing or non-object block gives a record of zeros; only the few *strict
// numbers* below must be JSON numbers or absent, else json::JsonReadError fails the whole reply.

struct AdminOrdersStats {
  std::int64_t total = 0;
  std::int64_t today = 0;
  std::int64_t pending = 0;
  std::int64_t completed = 0;
  double revenue = 0.0;

  static AdminOrdersStats fromJson(const Json& json);
  bool operator==(const AdminOrdersStats&) const = default;
};

// The wallets of all users together.
struct AdminWalletStats {
  double totalBalance = 0.0;
  double available = 0.0;
  double pending = 0.0;
  std::int64_t transactions = 0;
  double transactionsChange = 0.0;  // this month, in percent

  static AdminWalletStats fromJson(const Json& json);
  bool operator==(const AdminWalletStats&) const = default;
};

struct AdminProductsStats {
  std::int64_t total = 0;
  std::int64_t active = 0;
  std::int64_t inactive = 0;
  std::int64_t lowStock = 0;
  double totalChange = 0.0;  // this month, in percent

  static AdminProductsStats fromJson(const Json& json);
  bool operator==(const AdminProductsStats&) const = default;
};

struct AdminUsersStats {
  std::int64_t total = 0;
  std::int64_t active = 0;
  std::int64_t admins = 0;
  std::int64_t sellers = 0;
  std::int64_t customers = 0;
  std::int64_t delivery = 0;

  static AdminUsersStats fromJson(const Json& json);
  bool operator==(const AdminUsersStats&) const = default;
};

// Orders by status.
struct AdminReportingOrdersStats {
  std::int64_t pending = 0;
  std::int64_t preparing = 0;
  std::int64_t assignedToDelivery = 0;
  std::int64_t completed = 0;
  std::int64_t cancelled = 0;

  static AdminReportingOrdersStats fromJson(const Json& json);
  bool operator==(const AdminReportingOrdersStats&) const = default;
};

// Orders by payment state.
struct AdminReportingPaymentsStats {
  std::int64_t pending = 0;
  std::int64_t paid = 0;
  std::int64_t failed = 0;
  std::int64_t refunded = 0;

  static AdminReportingPaymentsStats fromJson(const Json& json);
  bool operator==(const AdminReportingPaymentsStats&) const = default;
};

struct AdminReportingRisksStats {
  std::int64_t unassignedDeliveryOrders = 0;  // delivery orders without a delivery worker
  std::int64_t lowStockProducts = 0;
  std::int64_t inactiveStores = 0;

  static AdminReportingRisksStats fromJson(const Json& json);
  bool operator==(const AdminReportingRisksStats&) const = default;
};

struct AdminReportingStats {
  AdminReportingOrdersStats orders;
  AdminReportingPaymentsStats payments;
  AdminReportingRisksStats risks;

  static AdminReportingStats fromJson(const Json& json);
  bool operator==(const AdminReportingStats&) const = default;
};

struct AdminRidesSummary {
  std::int64_t total = 0;
  std::int64_t completed = 0;
  std::int64_t active = 0;
  std::int64_t cancelled = 0;
  double fares = 0.0;       // strict number
  double commission = 0.0;  // strict number
  std::int64_t captainsTotal = 0;
  std::int64_t captainsPending = 0;
  std::int64_t captainsOnline = 0;

  static AdminRidesSummary fromJson(const Json& json);
  bool operator==(const AdminRidesSummary&) const = default;
};

struct AdminDeliveryOfficesSummary {
  std::int64_t totalSettlements = 0;
  double settlementsNet = 0.0;  // strict number

  static AdminDeliveryOfficesSummary fromJson(const Json& json);
  bool operator==(const AdminDeliveryOfficesSummary&) const = default;
};

struct AdminDashboardStats {
  AdminOrdersStats orders;
  AdminWalletStats wallet;
  AdminProductsStats products;
  AdminUsersStats users;
  AdminReportingStats reporting;
  AdminRidesSummary rides;
  AdminDeliveryOfficesSummary deliveryOffices;
  // The "name" of a governorate administrator's "governorate" object, untrimmed; none when
  // "governorate" is no object or has no name.
  std::optional<QString> governorateName;

  static AdminDashboardStats fromJson(const Json& json);
  bool operator==(const AdminDashboardStats&) const = default;
};

}  // namespace kivo
