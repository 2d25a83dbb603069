/*
 * Reads one driver's performance figures. Order counts are plain numbers, while the two average
 * times stay empty when no value is found.
 */
#include "features/dashboard/domain/seller/seller_driver_performance_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

// Checks for the value before converting it, so that a missing average is not taken for 0 minutes.
std::optional<double> presentReal(const Json& json, std::string_view key) {
  if (const Json* value = json::find(json, key)) return seller_json::asDouble(*value);
  return std::nullopt;
}

}  // namespace

SellerDriverPerformanceItem SellerDriverPerformanceItem::fromJson(const Json& json) {
  // The counts are independent; deliveredOrders is not capped at assignedOrders.
  return SellerDriverPerformanceItem{
      .driverId = json::readText(json, "driver_id"),
      .driver = json::readText(json, "driver"),
      .phone = json::readText(json, "phone"),
      .assignedOrders = seller_json::asInt(seller_json::at(json, "assigned_orders")),
      .deliveredOrders = seller_json::asInt(seller_json::at(json, "delivered_orders")),
      .avgAcceptanceMinutes = presentReal(json, "avg_acceptance_minutes"),
      .avgArrivalMinutes = presentReal(json, "avg_arrival_minutes"),
  };
}

}  // namespace kivo
