/*
 * Reads the figures of the seller's home page and maps order statuses to fixed codes. Most figures
 * accept a flat key or a nested path, which lets one reader handle both response shapes. Latest
 * orders keep the status as read; sellerOrderStatusCode is a separate step for callers that need a
 * code.
 */
#include "features/dashboard/domain/seller/seller_dashboard_stats.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace kivo {

namespace {

// The flat key, or the nested path when the flat key is missing or null.
const Json& flatOrDeep(const Json& json, std::string_view key, std::initializer_list<std::string_view> path) {
  // Only null triggers the fallback, so a flat 0 wins: {"ordersToday": 0, "orders": {"today": 5}}
  // gives 0. The result is a reference, so the JSON must outlive its use.
  const Json& flat = seller_json::at(json, key);
  return flat.is_null() ? seller_json::deep(json, path) : flat;
}

}  // namespace

SellerLatestOrder SellerLatestOrder::fromJson(const Json& json) {
  SellerLatestOrder order;
  order.id = json::readText(json, "id");
  order.customerName = json::toText(seller_json::firstPresent(json, {"customerName", "customer"}));
  order.total = seller_json::asDouble(seller_json::at(json, "total"));
  // Assigned only when a value is present, so that the header's "delivery" default survives a
  // missing or null type.
  if (const Json& type = seller_json::firstPresent(json, {"fulfillment_type", "fulfillmentType"}); !type.is_null()) {
    order.fulfillmentType = json::toText(type);
  }
  order.status = json::readText(json, "status");
  return order;
}

SellerDashboardStats SellerDashboardStats::fromJson(const Json& json) {
  // The open flag and the latest orders have no nested fallback. A store counts as open only on
  // the JSON boolean true.
  return SellerDashboardStats{
      .storeOpen = json::isExactTrue(seller_json::firstPresent(json, {"storeOpen", "store_open"})),
      .ordersToday = seller_json::asInt(flatOrDeep(json, "ordersToday", {"orders", "today"})),
      .revenueToday = seller_json::asDouble(flatOrDeep(json, "revenueToday", {"orders", "revenueToday"})),
      .lowStockCount = seller_json::asInt(flatOrDeep(json, "lowStockCount", {"products", "lowStock"})),
      .rating = seller_json::asDouble(flatOrDeep(json, "rating", {"reviews", "rating"})),
      .latestOrders = seller_json::recordList<SellerLatestOrder>(json, "latestOrders"),
  };
}

SellerDashboardStats SellerDashboardStats::copyWith(std::int64_t orders, double revenue) const {
  // Both figures are replaced together; to keep one, pass its current value. The original is left
  // unchanged.
  SellerDashboardStats copy = *this;
  copy.ordersToday = orders;
  copy.revenueToday = revenue;
  return copy;
}

QString sellerOrderStatusCode(const QString& status) {
  const QString trimmed = status.trimmed();
  if (trimmed.isEmpty()) return {};
  const QString lower = trimmed.toLower();
  struct Code {
    std::initializer_list<const char*> spellings;
    const char* code;
  };
  // Spellings must be lower case, because they are compared with the lower-cased status. Rows that
  // list a code among their own spellings let an already converted status pass through unchanged.
  static const std::array<Code, 9> codes{{
      {{"waiting", "pending"}, "pending"},
      {{"awaiting payment", "awaiting_payment"}, "awaiting_payment"},
      {{"confirmed"}, "confirmed"},
      {{"preparing"}, "preparing"},
      {{"ready for delivery", "assigned to delivery", "assigned_to_delivery"}, "assigned_to_delivery"},
      {{"out for delivery", "out_for_delivery"}, "out_for_delivery"},
      {{"picked up", "picked_up"}, "picked_up"},
      {{"delivered"}, "delivered"},
      {{"cancelled", "canceled", "cancelled."}, "cancelled"},
  }};
  for (const Code& code : codes) {
    for (const char* spelling : code.spellings) {
      if (lower == QLatin1String(spelling)) return QString::fromLatin1(code.code);
    }
  }
  // "On_Hold" gives "on_hold", while "On Hold" keeps its capitals and space.
  return lower.contains(u'_') ? lower : trimmed;
}

}  // namespace kivo
