/*
 * Builds the worker's order payload from the service's answer. The nested profile is settled
 * first, then the account flags, the block reason and the hidden count, and last the rows; a block
 * stated in either the body or the profile closes order taking.
 */
#include "features/dashboard/domain/delivery/delivery_orders_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

DeliveryOrdersPayload DeliveryOrdersPayload::fromJson(const Json& json) {
  const Json& body = seller_json::asMap(json);
  static const Json noProfile = Json::object();
  const Json* profileValue = json::find(body, "profile");
  const Json& profile = profileValue ? seller_json::asMap(*profileValue) : noProfile;

  DeliveryOrdersPayload payload;
  payload.isActive = json::readBoolExactTrue(profile, "is_active");
  const Json* canAccept = json::find(profile, "can_accept_orders");
  // Only a real boolean false in the profile blocks, so a missing key or a 0 does not. The type
  // test must stay before get<bool>(), which throws on other types.
  payload.walletBlocked = json::readBoolExactTrue(body, "wallet_blocked") ||
                          (canAccept && canAccept->is_boolean() && !canAccept->get<bool>());
  payload.canAcceptOrders = !payload.walletBlocked;
  payload.walletBlockReason = delivery_json::optionalText(body, {"wallet_block_reason"});
  if (!payload.walletBlockReason) payload.walletBlockReason = delivery_json::optionalText(profile, {"wallet_block_reason"});
  // Taken as sent: pickup rows dropped below are not added to it.
  if (const Json* count = json::find(body, "hidden_orders_count")) payload.hiddenOrdersCount = delivery_json::dInt(*count);
  if (const Json* orders = json::find(body, "orders"); orders && orders->is_array()) {
    for (const Json& element : *orders) {
      DeliveryOrderRow row = DeliveryOrderRow::fromJson(element);
      // The worker's list never shows orders the customer collects at the store.
      if (!row.isPickup()) payload.orders.push_back(std::move(row));
    }
  }
  return payload;
}

}  // namespace kivo
