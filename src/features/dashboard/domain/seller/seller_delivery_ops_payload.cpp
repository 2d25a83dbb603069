/*
 * Reads the delivery board: the orders being delivered, the store's own drivers and the nearby
 * drivers of the service. The three lists are filled independently from one response, and nothing
 * here links an assignment to a driver record. An assignment names its driver by text, so matching
 * the two is left to the caller.
 */
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerInternalDriver SellerInternalDriver::fromJson(const Json& json) {
  // The three flags are read separately and not reconciled: a driver can be available and still
  // have an active order. Each is false unless the JSON holds the boolean true.
  return SellerInternalDriver{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .phone = json::readText(json, "phone"),
      .isActive = json::readBoolExactTrue(json, "is_active"),
      .available = json::readBoolExactTrue(json, "available"),
      .hasActiveOrder = json::readBoolExactTrue(json, "has_active_order"),
  };
}

SellerNearbyDriver SellerNearbyDriver::fromJson(const Json& json) {
  SellerNearbyDriver driver{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .phone = json::readText(json, "phone"),
      .vehicle = json::readText(json, "vehicle"),
      .capacity = seller_json::asInt(seller_json::at(json, "capacity")),
      .distanceKm = std::nullopt,
  };
  // The distance is set only when the lookup finds a value, which keeps an unknown distance apart
  // from 0 km. Reading it straight through asDouble would lose that difference.
  if (const Json* distance = json::find(json, "distance_km")) driver.distanceKm = seller_json::asDouble(*distance);
  return driver;
}

SellerDeliveryOpsAssignment SellerDeliveryOpsAssignment::fromJson(const Json& json) {
  // The key style is mixed: "orderId" is camelCase, while "delivery_id" and
  // "delivery_management_mode" are snake_case. Without a management mode the value is "platform",
  // the same as the header's default.
  return SellerDeliveryOpsAssignment{
      .id = json::readText(json, "id"),
      .orderId = json::readText(json, "orderId"),
      .customer = json::readText(json, "customer"),
      .address = json::readText(json, "address"),
      .driver = json::readText(json, "driver"),
      .deliveryId = delivery_json::optionalText(json, {"delivery_id"}),
      .deliveryManagementMode = delivery_json::optionalText(json, {"delivery_management_mode"}).value_or("platform"),
      .status = json::readText(json, "status"),
      .eta = json::readText(json, "eta"),
  };
}

SellerDeliveryOpsPayload SellerDeliveryOpsPayload::fromJson(const Json& json) {
  return SellerDeliveryOpsPayload{
      .assignments = seller_json::recordList<SellerDeliveryOpsAssignment>(json, "assignments"),
      .internalDrivers = seller_json::recordList<SellerInternalDriver>(json, "internal_drivers"),
      .nearbyDrivers = seller_json::recordList<SellerNearbyDriver>(json, "nearby_drivers"),
  };
}

}  // namespace kivo
