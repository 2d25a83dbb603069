/*
 * Reads one office order in full, together with the drivers offered for it. The payload reader
 * passes "order" to the details reader, which in turn reads the items and the optional customer
 * review, and passes "drivers" to the option reader. The pickup and store request tests are
 * borrowed from the order row's functions, so the list and the details page classify an order
 * alike.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeOrderItem DeliveryOfficeOrderItem::fromJson(const Json& json) {
  const Json& i = oj::asMap(json);
  // Filled by position, so the keys must stay in the struct's member order.
  return {oj::text(i, {"name"}), oj::integer(i, "qty"), oj::number(i, "price")};
}

DeliveryOfficeOrderReview DeliveryOfficeOrderReview::fromJson(const Json& json) {
  const Json& r = oj::asMap(json);
  return {oj::integer(r, "rating"), oj::text(r, {"comment"}), oj::text(r, {"customer_name"})};
}

DeliveryOfficeDriverOption DeliveryOfficeDriverOption::fromJson(const Json& json) {
  const Json& d = oj::asMap(json);
  return {oj::text(d, {"user_id"}), oj::text(d, {"name"})};
}

// Worked out from the stored text on every call, so it follows a later change of fulfillmentType;
// " Pickup " counts as pickup.
bool DeliveryOfficeOrderDetails::isPickup() const { return isPickupFulfillment(fulfillmentType); }

bool DeliveryOfficeOrderDetails::isStoreDeliveryRequest() const { return isStoreDeliveryRequestSource(orderSource); }

DeliveryOfficeOrderDetails DeliveryOfficeOrderDetails::fromJson(const Json& json) {
  const Json& o = oj::asMap(json);
  DeliveryOfficeOrderDetails r;
  // The identifier comes under "id" here, while the order row reads its own from "order_id".
  r.id = oj::text(o, {"id"});
  r.displayId = oj::text(o, {"display_id"});
  r.status = oj::text(o, {"status"});
  // The fallback matches the member's default, so an order without a type is not taken for pickup.
  r.fulfillmentType = oj::text(o, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.orderSource = oj::text(o, {"order_source"});
  r.customerName = oj::text(o, {"customer_name"});
  r.customerPhone = oj::text(o, {"customer_phone"});
  r.customerAddress = oj::text(o, {"customer_address"});
  // Optional because 0.0 is a valid coordinate and could not stand for a missing one.
  r.customerLat = oj::optionalNumber(o, "customer_lat");
  r.customerLng = oj::optionalNumber(o, "customer_lng");
  r.sellerName = oj::text(o, {"seller_name"});
  r.driverName = oj::text(o, {"driver_name"});
  r.assignedDriverName = oj::text(o, {"assigned_driver_name"});
  r.assignedDriverId = oj::text(o, {"assigned_driver_id"});
  r.assignedAt = oj::text(o, {"assigned_at"});
  r.totalAmount = oj::number(o, "total_amount");
  r.deliveryFee = oj::number(o, "delivery_fee");
  r.prepMinutes = oj::optionalInt(o, "prep_minutes");
  r.prepStartedAt = oj::text(o, {"prep_started_at"});
  r.prepReadyAt = oj::text(o, {"prep_ready_at"});
  r.paymentMethod = oj::text(o, {"payment_method"});
  r.paymentStatus = oj::text(o, {"payment_status"});
  r.placedAt = oj::text(o, {"placed_at"});
  r.deliveredAt = oj::text(o, {"delivered_at"});
  r.cancelledAt = oj::text(o, {"cancelled_at"});
  r.statusUpdatedAt = oj::text(o, {"status_updated_at"});
  r.notes = oj::text(o, {"notes"});
  // Both key spellings, snake case and camel case, are passed for this field and the next.
  r.driverPaidStore = oj::flag(o, {"driver_paid_store", "driverPaidStore"});
  r.storeOrderNumber = oj::text(o, {"store_order_number", "storeOrderNumber"});
  // Stricter than a plain presence test: a text or a list leaves the review unset, while an empty
  // object still gives one.
  if (const Json* review = json::find(o, "delivery_review"); review && review->is_object()) {
    r.deliveryReview = DeliveryOfficeOrderReview::fromJson(*review);
  }
  r.items = oj::records<DeliveryOfficeOrderItem>(o, "items");
  return r;
}

DeliveryOfficeOrderDetailsPayload DeliveryOfficeOrderDetailsPayload::fromJson(const Json& json) {
  const Json& body = oj::asMap(json);
  return {oj::record<DeliveryOfficeOrderDetails>(body, "order"), oj::records<DeliveryOfficeDriverOption>(body, "drivers")};
}

}  // namespace kivo
