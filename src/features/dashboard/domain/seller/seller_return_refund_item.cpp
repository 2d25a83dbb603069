/*
 * Reads one cancelled or refunded order from the service's JSON, taking texts through the json
 * readers and the amount through the lenient seller_json ones.
 */
#include "features/dashboard/domain/seller/seller_return_refund_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerReturnRefundItem SellerReturnRefundItem::fromJson(const Json& json) {
  // A total sent as the text "12.5" still reads as 12.5, while an unreadable one becomes 0.
  return SellerReturnRefundItem{
      .id = json::readText(json, "id"),
      .customer = json::readText(json, "customer"),
      .total = seller_json::asDouble(seller_json::at(json, "total")),
      .paymentMethod = json::readText(json, "payment_method"),
      .paymentStatus = json::readText(json, "payment_status"),
      .cancelReason = json::readText(json, "cancel_reason"),
      .updatedAt = json::readText(json, "updated_at"),
      .isRefunded = json::readBoolExactTrue(json, "is_refunded"),
  };
}

}  // namespace kivo
