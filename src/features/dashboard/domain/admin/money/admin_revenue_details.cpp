/*
 * Turns the admin revenue reply into plain value structs. AdminRevenueDetails::fromJson is the
 * entry: it narrows the reply to an object, hands the summary to one reader and each list to the
 * row reader of its type. Amounts spelled in two ways go through revenueAmount, the others are
 * read directly. Nothing is caught here, so a strict text that fails in one recent order ends the
 * whole read.
 */
#include "features/dashboard/domain/admin/money/admin_revenue_details.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// Joins the choice of key and the conversion: {"totalRevenue": null, "total_revenue": 12.5} gives
// 12.5, because a null does not win over the later key.
double revenueAmount(const Json& object, std::initializer_list<std::string_view> keys) {
  return admin_json::asDouble(admin_json::firstValue(object, keys));
}

}  // namespace

AdminRevenueSummary AdminRevenueSummary::fromJson(const Json& json) {
  AdminRevenueSummary s;
  s.totalRevenue = revenueAmount(json, {"totalRevenue", "total_revenue"});
  s.currentMonthRevenue = revenueAmount(json, {"currentMonthRevenue", "current_month_revenue"});
  s.lastMonthRevenue = revenueAmount(json, {"lastMonthRevenue", "last_month_revenue"});
  s.revenueChange = revenueAmount(json, {"revenueChange", "revenue_change"});
  s.sellerFeesRevenue = revenueAmount(json, {"sellerFeesRevenue", "seller_fees_revenue"});
  s.deliveryFeesRevenue = revenueAmount(json, {"deliveryFeesRevenue", "delivery_fees_revenue"});
  s.completedOrders = admin_json::asInt(admin_json::firstValue(json, {"completedOrders", "completed_orders"}));
  s.avgRevenuePerOrder = revenueAmount(json, {"avgRevenuePerOrder", "avg_revenue_per_order"});
  s.ridesCommissionRevenue = revenueAmount(json, {"ridesCommissionRevenue", "rides_commission_revenue"});
  s.officeSettlementsNet = revenueAmount(json, {"officeSettlementsNet", "office_settlements_net"});
  s.combinedTotalRevenue = revenueAmount(json, {"combinedTotalRevenue", "combined_total_revenue"});
  return s;
}

AdminRevenuePoint AdminRevenuePoint::fromJson(const Json& json) {
  // Filled by position, so the values must stay in the order label, totalRevenue, orders, as the
  // struct declares them.
  return {admin_json::plainText(json, "label"), revenueAmount(json, {"totalRevenue", "total_revenue"}),
          admin_json::asInt(admin_json::at(json, "orders"))};
}

AdminRevenueActorRow AdminRevenueActorRow::fromJson(const Json& json) {
  // Here the count comes before the amount, the reverse of AdminRevenuePoint.
  return {admin_json::plainText(json, "name"), admin_json::asInt(admin_json::at(json, "orders")),
          admin_json::asDouble(admin_json::at(json, "revenue"))};
}

std::int64_t AdminRevenueOrderRow::numericId() const { return admin_json::parseNumericId(id); }

AdminRevenueOrderRow AdminRevenueOrderRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminRevenueOrderRow r;
  r.id = plainText(json, "id");
  r.seller = plainText(json, "seller");
  r.customer = plainText(json, "customer");
  r.status = plainText(json, "status");
  r.total = asDouble(at(json, "total"));
  r.platformRevenue = revenueAmount(json, {"platformRevenue", "platform_revenue"});
  r.createdAt = textOr(json, {"createdAt", "created_at"});
  r.deliveredAt = optionalText(json, "deliveredAt");
  // Runs only when the first key gave none, so a "delivered_at" of a wrong kind does not fail the
  // read while "deliveredAt" has a value.
  if (!r.deliveredAt) r.deliveredAt = strictOptionalText(json, {"delivered_at"});
  return r;
}

AdminRevenueDetails AdminRevenueDetails::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  AdminRevenueDetails d;
  // The summary's reader gets an object in any case: without a "summary" it sees an empty one and
  // yields zeros.
  d.summary = AdminRevenueSummary::fromJson(asMap(at(body, "summary")));
  d.monthly = mappedRecords<AdminRevenuePoint>(firstPresent(body, {"monthly"}));
  d.daily = mappedRecords<AdminRevenuePoint>(firstPresent(body, {"daily"}));
  d.topSellers = mappedRecords<AdminRevenueActorRow>(firstPresent(body, {"topSellers", "top_sellers"}));
  d.topDrivers = mappedRecords<AdminRevenueActorRow>(firstPresent(body, {"topDrivers", "top_drivers"}));
  d.recentOrders = mappedRecords<AdminRevenueOrderRow>(firstPresent(body, {"recentOrders", "recent_orders"}));
  return d;
}

}  // namespace kivo
