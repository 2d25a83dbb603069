#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The platform's revenue for a period. Fields are named after their first key; where two keys
// are read ("totalRevenue", else "total_revenue") the first present and not null wins. Amounts
// read with admin_json::asDouble, counts with admin_json::asInt, texts are plain texts.

struct AdminRevenueSummary {
  double totalRevenue = 0.0;
  double currentMonthRevenue = 0.0;
  double lastMonthRevenue = 0.0;
  double revenueChange = 0.0;  // monthly change, in percent
  double sellerFeesRevenue = 0.0;
  double deliveryFeesRevenue = 0.0;
  std::int64_t completedOrders = 0;
  double avgRevenuePerOrder = 0.0;
  double ridesCommissionRevenue = 0.0;
  double officeSettlementsNet = 0.0;
  double combinedTotalRevenue = 0.0;

  static AdminRevenueSummary fromJson(const Json& json);
  bool operator==(const AdminRevenueSummary&) const = default;
};

// One point of the monthly or daily series.
struct AdminRevenuePoint {
  QString label;  // the month or day as the service names it
  double totalRevenue = 0.0;
  std::int64_t orders = 0;

  static AdminRevenuePoint fromJson(const Json& json);
  bool operator==(const AdminRevenuePoint&) const = default;
};

// A seller or delivery worker among those that brought the most revenue.
struct AdminRevenueActorRow {
  QString name;
  std::int64_t orders = 0;
  double revenue = 0.0;

  static AdminRevenueActorRow fromJson(const Json& json);
  bool operator==(const AdminRevenueActorRow&) const = default;
};

// A recent completed order with the platform's share of it.
struct AdminRevenueOrderRow {
  QString id;
  QString seller;
  QString customer;
  QString status;
  double total = 0.0;
  double platformRevenue = 0.0;
  QString createdAt;
  // The text form of "deliveredAt" of any kind; without one, "delivered_at", which must be a text
  // or null (another kind throws json::JsonReadError); none when both are missing.
  std::optional<QString> deliveredAt;

  // The digits of the id joined and read as a number; 0 when none.
  std::int64_t numericId() const;

  static AdminRevenueOrderRow fromJson(const Json& json);
  bool operator==(const AdminRevenueOrderRow&) const = default;
};

struct AdminRevenueDetails {
  AdminRevenueSummary summary;
  // Every element of a list is read (a non-object gives a row of defaults). Of a key pair
  // ("topSellers", else "top_sellers") only the first present is read: when it holds no list the
  // list is empty.
  std::vector<AdminRevenuePoint> monthly;
  std::vector<AdminRevenuePoint> daily;
  std::vector<AdminRevenueActorRow> topSellers;
  std::vector<AdminRevenueActorRow> topDrivers;
  std::vector<AdminRevenueOrderRow> recentOrders;

  static AdminRevenueDetails fromJson(const Json& json);
  bool operator==(const AdminRevenueDetails&) const = default;
};

}  // namespace kivo
