/*
 * Builds the full order of the admin detail screen from one JSON reply.
 * AdminOrderDetails::fromJson unwraps "order" and AdminOrderDetailsOrder::fromJson reads it field
 * by field, giving nested objects and lists to the readers of the line, assignment, audit and
 * review types. Lenient reads fall back to a default, strict ones throw json::JsonReadError. No
 * reader here catches it, so the throw passes through every level and no half-filled order reaches
 * the caller.
 */
#include "features/dashboard/domain/admin/orders/admin_order_details.h"

#include "features/dashboard/domain/admin/admin_detail_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// The first present of the order's own keys, else `driverKey` inside its "driver" object.
const Json& orderDriverValue(const Json& order, std::initializer_list<std::string_view> keys, std::string_view driverKey) {
  // A key of the order itself wins even when the "driver" object has a value too. The result is a
  // reference that may point into the order, so it must not outlive it.
  if (const Json* own = admin_json::firstPresent(order, keys)) return *own;
  return admin_json::at(admin_json::at(order, "driver"), driverKey);
}

std::vector<Json> readOrderDriverTrack(const Json& order) {
  std::vector<Json> track;
  // Looks at all three keys before choosing one. With no list under them the track is simply
  // empty, so {"driverTrack": "x"} alone is accepted.
  const bool anyList = admin_json::at(order, "driverTrack").is_array() || admin_json::at(order, "driver_track").is_array() ||
                       admin_json::at(order, "track").is_array();
  if (!anyList) return track;
  // Cannot be null here: at least one of the three keys holds a list, so one of them is present.
  const Json* first = admin_json::firstPresent(order, {"driverTrack", "driver_track", "track"});
  // With {"driverTrack": "x", "track": []} the text comes first and the later list does not
  // replace it, so the read fails.
  if (!first->is_array()) throw json::JsonReadError("the driver track is not a list");
  for (const Json& point : *first) {
    // Points of another kind are skipped without an error; the rest keep their order.
    if (point.is_object()) track.push_back(point);
  }
  return track;
}

}  // namespace

AdminOrderLineItem AdminOrderLineItem::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& line = asMap(json);
  // Filled by position: id, name, qty, price. Swapping the two texts would still compile.
  return {plainText(line, "id"), plainText(line, "name"), asInt(at(line, "qty")), asDouble(at(line, "price"))};
}

AdminOrderLineItemWithImage AdminOrderLineItemWithImage::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& line = asMap(json);
  AdminOrderLineItemWithImage item;
  // Fills the inherited fields through the base reader, so both line types read id, name, qty and
  // price alike.
  static_cast<AdminOrderLineItem&>(item) = AdminOrderLineItem::fromJson(line);
  // Both ids are optional, so a line without one can be told from a line whose id is 0.
  item.itemId = asNullableInt(firstValue(line, {"itemId", "item_id"}));
  item.productId = asNullableInt(firstValue(line, {"productId", "product_id"}));
  item.notes = strictOptionalText(line, {"notes"});
  item.image = plainText(line, "image");
  item.selectedOptions = mappedRecords<SelectedProductOptionGroup>(firstPresent(line, {"selectedOptions", "selected_options"}));
  return item;
}

AdminOrderDeliveryAssignment AdminOrderDeliveryAssignment::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& assignment = asMap(json);
  AdminOrderDeliveryAssignment a;
  a.officeName = pickString(assignment, {"officeName", "office_name"});
  a.driverName = pickString(assignment, {"driverName", "driver_name"});
  a.assignedByName = pickString(assignment, {"assignedByName", "assigned_by_name"});
  a.supervisorName = pickString(assignment, {"supervisorName", "supervisor_name"});
  a.assignedAt = strictOptionalText(assignment, {"assignedAt", "assigned_at"});
  a.notes = strictOptionalText(assignment, {"notes"});
  // Called only for the check: the value is dropped, yet a number under "acceptedAt" still makes
  // the read throw. Without this call and the next, such a reply would pass.
  strictOptionalText(assignment, {"acceptedAt", "accepted_at"});
  strictOptionalText(assignment, {"deliveredAt", "delivered_at"});
  return a;
}

AdminOrderAuditEvent AdminOrderAuditEvent::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& event = asMap(json);
  AdminOrderAuditEvent e;
  e.action = pickString(event, {"action"});
  e.label = pickString(event, {"label"});
  e.actorName = pickString(event, {"actorName", "actor_name"});
  e.actorRole = pickString(event, {"actorRole", "actor_role"});
  e.targetName = pickString(event, {"targetName", "target_name"});
  e.summary = pickString(event, {"summary"});
  // asMap gives an empty object for anything that is not one, so users of details can look up keys
  // without testing its kind.
  e.details = asMap(at(event, "details"));
  e.createdAt = strictOptionalText(event, {"createdAt", "created_at"});
  return e;
}

bool AdminOrderDetailsOrder::hasDiscount() const {
  // Either sign is enough: a total of 0 with the label "Free delivery" counts as a discount, while
  // a total of 0 with an empty label does not.
  return totalDiscount > 0 || (discountLabel && !discountLabel->isEmpty());
}

AdminOrderDetailsOrder AdminOrderDetailsOrder::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& order = asMap(json);
  AdminOrderDetailsOrder o;
  o.id = plainText(order, "id");
  // The field's own initial value, "delivery", is passed as the fallback, so the default is
  // written in one place, the header.
  o.fulfillmentType = textOr(order, {"fulfillment_type"}, o.fulfillmentType);
  o.seller = plainText(order, "seller");
  // In each pair the snake_case key goes first here; reordering the keys could change the id
  // chosen when a reply carries several of them.
  o.customerId = pickString(order, {"customer_id", "customerId", "customer_user_id", "customerUserId"});
  o.customer = plainText(order, "customer");
  o.customerPhone = pickString(order, {"customer_phone", "customerPhone", "phone"});
  o.total = asDouble(at(order, "total"));
  // {"total": 90} gives 90 for both totals, while {"customer_total": 80, "total": 90} gives a
  // customerTotal of 80 and leaves total at 90.
  o.customerTotal = asDouble(firstValue(order, {"customer_total", "customerTotal", "total"}));
  // Read once, so that amount, reason and label come from the same reading. AdminOrderRow uses the
  // same function, which keeps the board and the detail in step.
  const OrderDiscount discount = readOrderDiscount(order);
  o.totalDiscount = discount.totalDiscount;
  o.discountReason = discount.reason;
  o.discountLabel = discount.label;
  o.platformFeeCustomer = asDouble(firstValue(order, {"platform_fee_customer", "platformFeeCustomer"}));
  o.platformFeeSeller = asDouble(firstValue(order, {"platform_fee_seller", "platformFeeSeller"}));
  o.platformFeeDelivery = asDouble(firstValue(order, {"platform_fee_delivery", "platformFeeDelivery"}));
  o.paymentMethod = strictOptionalText(order, {"paymentMethod", "payment_method"});
  o.paymentStatus = strictOptionalText(order, {"paymentStatus", "payment_status"});
  o.cashConfirmedAt = strictOptionalText(order, {"cashConfirmedAt", "cash_confirmed_at"});
  o.settledAt = strictOptionalText(order, {"settledAt", "settled_at"});
  o.itemsCount = asInt(at(order, "items"));
  o.status = plainText(order, "status");
  o.createdAt = plainText(order, "createdAt");
  o.placedAt = plainText(order, "placedAt");
  o.deliveredAt = strictOptionalText(order, {"deliveredAt"});
  o.deliveryAddress = parseDeliveryAddress(order);
  o.driver = plainText(order, "driver");
  o.driverPhone = pickString(
      order, {"driver_phone", "driverPhone", "delivery_phone", "deliveryPhone", "courier_phone", "courierPhone"});
  o.driverId = asNullableInt(firstValue(order, {"driverId", "driver_id", "deliveryId", "delivery_id"}));
  o.prepMinutes = asNullableInt(firstValue(order, {"prepMinutes", "prep_minutes"}));
  o.prepStartedAt = strictOptionalText(order, {"prepStartedAt", "prep_started_at"});
  o.prepReadyAt = strictOptionalText(order, {"prepReadyAt", "prep_ready_at"});
  o.deliveryAssignedAt = strictOptionalText(order, {"deliveryAssignedAt", "delivery_assigned_at"});
  o.deliveryPickedUpAt = strictOptionalText(order, {"deliveryPickedUpAt", "delivery_picked_up_at"});
  o.customerNote = strictOptionalText(order, {"customerNote", "customer_note", "notes"});
  o.confirmedAt = strictOptionalText(order, {"confirmedAt", "confirmed_at"});
  o.confirmedBy = strictOptionalText(order, {"confirmedBy", "confirmed_by"});
  strictOptionalText(order, {"confirmedByRole", "confirmed_by_role"});
  o.cancelledAt = strictOptionalText(order, {"cancelledAt", "cancelled_at"});
  o.cancelReason = strictOptionalText(order, {"cancelReason", "cancel_reason"});
  o.cancelledBy = strictOptionalText(order, {"cancelledBy", "cancelled_by", "cancelled_by_name"});
  o.cancelledByRole = strictOptionalText(order, {"cancelledByRole", "cancelled_by_role"});
  // A number here is turned into text instead of failing the read, unlike the strict texts around
  // it.
  o.cancelledById = optionalTextForm(order, {"cancelledById", "cancelled_by_id"});
  o.deletedAt = strictOptionalText(order, {"deletedAt", "deleted_at"});
  o.deletedBy = strictOptionalText(order, {"deletedBy", "deleted_by"});
  strictOptionalText(order, {"deletedByRole", "deleted_by_role"});
  // The field stays unset when nullableMap gives no object, which keeps "no assignment" apart from
  // an assignment with blank names.
  if (const Json* assignment = nullableMap(at(order, "deliveryAssignment"))) {
    o.deliveryAssignment = AdminOrderDeliveryAssignment::fromJson(*assignment);
  }
  o.auditTrail = mappedRecords<AdminOrderAuditEvent>(firstPresent(order, {"auditTrail", "audit_trail"}));
  // Each coordinate is checked alone, so a latitude can be set while its longitude is not. Test
  // both before using a position.
  o.sellerLat = asNullableLatitude(firstValue(order, {"sellerLat", "seller_lat"}));
  o.sellerLng = asNullableLongitude(firstValue(order, {"sellerLng", "seller_lng"}));
  o.sellerLocationLabel = strictOptionalText(order, {"sellerLocationLabel", "seller_location_label"});
  o.customerLat = asNullableLatitude(firstValue(order, {"customerLat", "customer_lat"}));
  o.customerLng = asNullableLongitude(firstValue(order, {"customerLng", "customer_lng"}));
  o.customerLocationLabel = strictOptionalText(order, {"customerLocationLabel", "customer_location_label"});
  // The fallback works per value, not per position: {"driverLat": 33.3, "driver": {"lat": 33.1,
  // "lng": 44.4}} gives latitude 33.3 from the order and longitude 44.4 from the driver object.
  o.driverLat = asNullableLatitude(orderDriverValue(order, {"driverLat", "driver_lat"}, "lat"));
  o.driverLng = asNullableLongitude(orderDriverValue(order, {"driverLng", "driver_lng"}, "lng"));
  o.driverHeading = asDouble(orderDriverValue(order, {"driverHeading", "driver_heading"}, "heading"));
  const Json& updatedAt = orderDriverValue(order, {"driverLocationUpdatedAt", "driver_location_updated_at"}, "updated_at");
  // A null must not reach textForm: the field has to stay unset when neither the order nor its
  // driver object has a time. The phase below follows the same rule.
  if (!updatedAt.is_null()) o.driverLocationUpdatedAt = textForm(updatedAt);
  const Json& phase = orderDriverValue(order, {"driverPhase", "driver_phase"}, "phase");
  if (!phase.is_null()) o.driverPhase = textForm(phase);
  o.driverTrack = readOrderDriverTrack(order);
  o.deliveryFee = asDouble(at(order, "deliveryFee"));
  o.sellerReview = AdminEntityReview::fromOptional(at(order, "sellerReview"));
  o.deliveryReview = AdminEntityReview::fromOptional(at(order, "deliveryReview"));
  o.orderReview = AdminEntityReview::fromOptional(at(order, "orderReview"));
  o.productReviews = mappedRecords<AdminProductReviewItem>(firstPresent(order, {"productReviews"}));
  o.lineItems = mappedRecords<AdminOrderLineItemWithImage>(firstPresent(order, {"lineItems"}));
  return o;
}

AdminOrderDetails AdminOrderDetails::fromJson(const Json& json) {
  // The two asMap calls cover a reply that is no object and an "order" that is none; both are read
  // as an empty order instead of failing.
  return {AdminOrderDetailsOrder::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(json), "order")))};
}

}  // namespace kivo
