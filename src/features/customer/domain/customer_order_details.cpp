/*
 * Reads the full order in two layers: the summary reader fills the inherited fields, then the
 * fields that only the order page needs are read from the same object. Times are kept as the text
 * that was sent and are not parsed here.
 */
#include "features/customer/domain/customer_order_details.h"

#include "features/customer/domain/customer_reading.h"

namespace kivo {

CustomerOrderDetails CustomerOrderDetails::fromJson(const Json& reply) {
  using namespace customer;
  const Json& json = objectOr(reply);
  CustomerOrderDetails details;
  // The cast limits the assignment to the inherited part. The reader must be named with its class,
  // since a bare fromJson here would mean this very function.
  static_cast<CustomerOrderSummary&>(details) = CustomerOrderSummary::fromJson(json);
  details.deliveryFeeBase = real(json, {"delivery_fee_base"});
  details.deliveryFeeDiscount = real(json, {"delivery_fee_discount"});
  details.deliveryAddress = optionalText(json, {"delivery_address"});
  // Optional, so an order without a delivery id differs from id 0, whereas the fees above are
  // plain numbers.
  details.deliveryId = optionalInteger(json, "delivery_id");
  details.updatedAt = optionalText(json, {"updated_at"});
  details.deliveryAssignedAt = optionalText(json, {"delivery_assigned_at"});
  details.deliveryPickedUpAt = optionalText(json, {"delivery_picked_up_at"});
  details.deliveryDeliveredAt = optionalText(json, {"delivery_delivered_at"});
  details.prepMinutes = optionalInteger(json, "prep_minutes");
  details.prepReadyAt = optionalText(json, {"prep_ready_at"});
  details.sellerPhone = optionalText(json, {"seller_phone"});
  details.customer = optionalText(json, {"customer"});
  details.customerPhone = optionalText(json, {"customer_phone"});
  details.cancelReason = optionalText(json, {"cancel_reason"});
  details.sellerEditReason = optionalText(json, {"seller_edit_reason"});
  details.sellerEditedAt = optionalText(json, {"seller_edited_at"});
  details.notes = optionalText(json, {"notes"});
  details.deliveryNote = optionalText(json, {"delivery_note"});
  return details;
}

}  // namespace kivo
