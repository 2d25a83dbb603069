/*
 * Reads a single order in full for the worker, from the "order" part of the reply. Unlike the row
 * reader it assigns the members one by one, because the value of the goods may have to be derived
 * from amounts read just before it. Many fields accept several spellings of their key, tried in
 * the order given. Items and timeline steps are read by their own small readers.
 */
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"

#include <algorithm>

namespace kivo {

namespace dj = delivery_json;

DeliveryOrderDetailItem DeliveryOrderDetailItem::fromJson(const Json& json) {
  const Json& item = dj::dMap(json);
  return {dj::text(item, {"name"}), dj::integer(item, "qty")};
}

DeliveryTimelineEvent DeliveryTimelineEvent::fromJson(const Json& json) {
  const Json& event = dj::dMap(json);
  return {dj::text(event, {"label"}), dj::optionalText(event, {"at"})};
}

// An order without a source is passed on as an empty optional, leaving the answer for that case to
// the shared helper.
bool DeliveryOrderDetail::isSellerDeliveryRequest() const { return dj::isSellerDeliveryRequestSource(orderSource); }

DeliveryOrderDetail DeliveryOrderDetail::fromJson(const Json& json) {
  const Json& order = dj::dMap(json);
  DeliveryOrderDetail d;
  d.id = dj::text(order, {"id"});
  d.displayId = dj::text(order, {"display_id"});
  d.status = dj::text(order, {"status"});
  d.phase = dj::optionalText(order, {"phase"});
  d.pickupName = dj::text(order, {"pickup_name"});
  d.pickupAddress = dj::text(order, {"pickup_address"});
  d.dropoffAddress = dj::text(order, {"dropoff_address"});
  d.pickupLat = dj::optionalDouble(order, {"pickup_lat"});
  d.pickupLng = dj::optionalDouble(order, {"pickup_lng"});
  d.dropoffLat = dj::optionalDouble(order, {"dropoff_lat"});
  d.dropoffLng = dj::optionalDouble(order, {"dropoff_lng"});
  d.customerName = dj::text(order, {"customer_name"});
  d.customerPhone = dj::text(order, {"customer_phone"});
  // The amount, the two fees and the discount must be set before orderAmount, whose fallback uses
  // them. With amount 100, delivery 15, service 5 and discount 10, the goods come to 100 - 15 - 5
  // + 10 = 90. With amount 10, delivery 15 and nothing else the sum is -5, which is raised to 0.
  d.amount = dj::real(order, "amount");
  d.serviceFee = dj::optionalDouble(order, {"service_fee", "serviceFee"}).value_or(0.0);
  // Unlike the list row, the detail prefers the snake_case fee.
  d.deliveryFee = dj::optionalDouble(order, {"delivery_fee", "deliveryFee"}).value_or(0.0);
  d.rewardDiscountAmount = dj::optionalDouble(order, {"reward_discount_amount", "rewardDiscountAmount"}).value_or(0.0);
  // The amount to collect is what the customer pays once the points the platform makes good are
  // taken off: the items are worth that much more.
  d.orderAmount = dj::optionalDouble(order, {"orderAmount", "order_amount"})
                      .value_or(std::max(0.0, d.amount - d.deliveryFee - d.serviceFee + d.rewardDiscountAmount));
  // deliveryFee has already turned a missing fee into 0.0, so the number alone cannot tell a free
  // delivery from an unsent fee; this flag is kept beside it.
  d.deliveryFeeKnown = dj::deliveryFeeKnownIn(order);
  d.eta = dj::optionalText(order, {"eta"});
  d.items = dj::records<DeliveryOrderDetailItem>(order, "items");
  // The same six keys in the same order as in the list row; keep both in step, or one order could
  // show different notes in the list and in the detail.
  d.notes = dj::optionalText(order, {"notes", "customer_notes", "customer_note", "customerNote", "note", "order_notes"});
  d.cancelReason = dj::optionalText(order, {"cancel_reason"});
  d.deliveryNote = dj::optionalText(order, {"delivery_note", "deliveryNote", "delivery_notes"});
  d.proofImage = dj::optionalText(order, {"proof_image"});
  d.timeline = dj::records<DeliveryTimelineEvent>(order, "timeline");
  d.orderSource = dj::optionalText(order, {"order_source", "orderSource"});
  // A null pointer means that neither key was found, and the points then keep their initial 0.
  if (const Json* points = dj::firstPresent(order, {"reward_points_redeemed", "rewardPointsRedeemed"})) {
    d.rewardPointsRedeemed = dj::dInt(*points);
  }
  return d;
}

DeliveryOrderDetailPayload DeliveryOrderDetailPayload::fromJson(const Json& json) {
  // A reply without "order" gives an order of default values, so a caller that must detect this
  // can look for an empty id.
  return {dj::record<DeliveryOrderDetail>(dj::dMap(json), "order")};
}

}  // namespace kivo
