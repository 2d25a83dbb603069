/*
 * Reads one row of the office's order lists and decides whether an order is a pickup or a delivery
 * requested by a store. The two decisions are free functions over a text, so that the row and the
 * order details can share them; the row's methods only pass in their own field.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace {

// Trims the ends and lowers the case but leaves inner characters alone: " PickUp " becomes
// "pickup", while "pick up" keeps its blank and does not match.
QString folded(const QString& text) { return text.trimmed().toLower(); }

}  // namespace

bool isPickupFulfillment(const QString& fulfillmentType) { return folded(fulfillmentType) == u"pickup"; }

bool DeliveryOfficeOrderRow::isPickup() const { return isPickupFulfillment(fulfillmentType); }

// The whole folded text must match one of the two names, so an empty source or a longer name such
// as "store_app" gives false.
bool isStoreDeliveryRequestSource(const QString& orderSource) {
  const QString source = folded(orderSource);
  return source == u"seller_delivery_request" || source == u"store";
}

bool DeliveryOfficeOrderRow::isStoreDeliveryRequest() const { return isStoreDeliveryRequestSource(orderSource); }

DeliveryOfficeOrderRow DeliveryOfficeOrderRow::fromJson(const Json& json) {
  using office_json::text;
  const Json& row = office_json::asMap(json);
  DeliveryOfficeOrderRow r;
  r.orderId = text(row, {"order_id"});
  r.displayId = text(row, {"display_id"});
  r.status = text(row, {"status"});
  // An explicit fallback, so a row without a type reads as a delivery.
  r.fulfillmentType = text(row, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.orderSource = text(row, {"order_source"});
  r.sellerId = text(row, {"seller_id"});
  r.driver = text(row, {"driver"});
  r.supervisor = text(row, {"supervisor"});
  r.assignedAt = text(row, {"assigned_at"});
  r.acceptedAt = text(row, {"accepted_at"});
  r.customer = text(row, {"customer"});
  // Two keys can carry the address, with "customer_address" listed first.
  r.customerAddress = text(row, {"customer_address", "delivery_address"});
  r.seller = text(row, {"seller"});
  r.totalAmount = office_json::number(row, "total_amount");
  r.deliveryFee = office_json::number(row, "delivery_fee");
  r.prepMinutes = office_json::optionalInt(row, "prep_minutes");
  r.prepStartedAt = text(row, {"prep_started_at"});
  r.placedAt = text(row, {"placed_at"});
  r.deliveredAt = text(row, {"delivered_at"});
  r.cancelledAt = text(row, {"cancelled_at"});
  r.statusUpdatedAt = text(row, {"status_updated_at"});
  r.notes = text(row, {"notes"});
  r.driverPaidStore = office_json::flag(row, {"driver_paid_store", "driverPaidStore"});
  return r;
}

}  // namespace kivo
