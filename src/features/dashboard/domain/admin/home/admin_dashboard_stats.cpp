/*
 * Turns the administration's statistics reply into typed records. AdminDashboardStats::fromJson is
 * the entry point: it cuts the reply into named blocks and hands each to the reader of its record,
 * and the reporting block is split once more in the same way. Four small helpers carry the reading
 * policy, so lenient counts and amounts, strict numbers and absent blocks are treated alike in
 * every record. Nothing is caught here, so a strict number of the wrong kind ends the whole read.
 */
#include "features/dashboard/domain/admin/home/admin_dashboard_stats.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// A JSON number or absent: 0 when absent, another kind (a numeric text included) throws.
double statsStrictNumber(const Json& object, std::string_view key) { return json::readStrictNumber(object, key).value_or(0.0); }

std::int64_t statsCount(const Json& object, std::string_view key) { return admin_json::asInt(admin_json::at(object, key)); }

double statsAmount(const Json& object, std::string_view key) { return admin_json::asDouble(admin_json::at(object, key)); }

// An absent block becomes an empty object, so the nested readers run without a check of their own;
// even a strict number then finds no key and gives 0.
const Json& statsBlock(const Json& object, std::string_view key) { return admin_json::asMap(admin_json::at(object, key)); }

}  // namespace

AdminOrdersStats AdminOrdersStats::fromJson(const Json& json) {
  // The values fill the fields by position, so their order must follow the declaration; swapping
  // two counts would still compile and show figures under the wrong names.
  return {statsCount(json, "total"), statsCount(json, "today"), statsCount(json, "pending"), statsCount(json, "completed"),
          statsAmount(json, "revenue")};
}

AdminWalletStats AdminWalletStats::fromJson(const Json& json) {
  return {statsAmount(json, "totalBalance"), statsAmount(json, "available"), statsAmount(json, "pending"),
          statsCount(json, "transactions"), statsAmount(json, "transactionsChange")};
}

AdminProductsStats AdminProductsStats::fromJson(const Json& json) {
  return {statsCount(json, "total"), statsCount(json, "active"), statsCount(json, "inactive"), statsCount(json, "lowStock"),
          statsAmount(json, "totalChange")};
}

AdminUsersStats AdminUsersStats::fromJson(const Json& json) {
  // Six counts of one type in declaration order: a field inserted in the middle of the struct
  // needs its value at the same place here.
  return {statsCount(json, "total"),   statsCount(json, "active"),    statsCount(json, "admins"),
          statsCount(json, "sellers"), statsCount(json, "customers"), statsCount(json, "delivery")};
}

AdminReportingOrdersStats AdminReportingOrdersStats::fromJson(const Json& json) {
  return {statsCount(json, "pending"), statsCount(json, "preparing"), statsCount(json, "assignedToDelivery"),
          statsCount(json, "completed"), statsCount(json, "cancelled")};
}

AdminReportingPaymentsStats AdminReportingPaymentsStats::fromJson(const Json& json) {
  return {statsCount(json, "pending"), statsCount(json, "paid"), statsCount(json, "failed"), statsCount(json, "refunded")};
}

AdminReportingRisksStats AdminReportingRisksStats::fromJson(const Json& json) {
  return {statsCount(json, "unassignedDeliveryOrders"), statsCount(json, "lowStockProducts"), statsCount(json, "inactiveStores")};
}

AdminReportingStats AdminReportingStats::fromJson(const Json& json) {
  return {AdminReportingOrdersStats::fromJson(statsBlock(json, "orders")),
          AdminReportingPaymentsStats::fromJson(statsBlock(json, "payments")),
          AdminReportingRisksStats::fromJson(statsBlock(json, "risks"))};
}

AdminRidesSummary AdminRidesSummary::fromJson(const Json& json) {
  AdminRidesSummary s;
  s.total = statsCount(json, "total");
  s.completed = statsCount(json, "completed");
  s.active = statsCount(json, "active");
  s.cancelled = statsCount(json, "cancelled");
  // A fares value of "12.5" as text throws here, while the same text in a lenient amount would not
  // fail the reply.
  s.fares = statsStrictNumber(json, "fares");
  s.commission = statsStrictNumber(json, "commission");
  s.captainsTotal = statsCount(json, "captainsTotal");
  s.captainsPending = statsCount(json, "captainsPending");
  s.captainsOnline = statsCount(json, "captainsOnline");
  return s;
}

AdminDeliveryOfficesSummary AdminDeliveryOfficesSummary::fromJson(const Json& json) {
  return {statsCount(json, "totalSettlements"), statsStrictNumber(json, "settlementsNet")};
}

AdminDashboardStats AdminDashboardStats::fromJson(const Json& json) {
  // Null unless the value is an object; the pointer is used only within this call.
  const Json* governorate = admin_json::nullableMap(admin_json::at(json, "governorate"));
  AdminDashboardStats stats;
  stats.orders = AdminOrdersStats::fromJson(statsBlock(json, "orders"));
  stats.wallet = AdminWalletStats::fromJson(statsBlock(json, "wallet"));
  stats.products = AdminProductsStats::fromJson(statsBlock(json, "products"));
  stats.users = AdminUsersStats::fromJson(statsBlock(json, "users"));
  stats.reporting = AdminReportingStats::fromJson(statsBlock(json, "reporting"));
  stats.rides = AdminRidesSummary::fromJson(statsBlock(json, "rides"));
  stats.deliveryOffices = AdminDeliveryOfficesSummary::fromJson(statsBlock(json, "deliveryOffices"));
  // Without a governorate object the name stays none, which keeps it distinct from an empty name.
  if (governorate) stats.governorateName = admin_json::optionalText(*governorate, "name");
  return stats;
}

}  // namespace kivo
