#include "features/dashboard/domain/customer_service/customer_service_order_details.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

using Keys = std::initializer_list<std::string_view>;

// The text form of the first present key, as sent; none when every key is missing or that text
// is blank (a later key is not read then).
std::optional<QString> csOrderNonBlankText(const Json& object, Keys keys) {
  std::optional<QString> text = admin_json::optionalTextForm(object, keys);
  if (text && text->trimmed().isEmpty()) return std::nullopt;
  return text;
}

// asDouble of the first present key; none when every key is missing.
std::optional<double> csOrderOptionalReal(const Json& object, Keys keys) {
  const Json* value = admin_json::firstPresent(object, keys);
  if (!value) return std::nullopt;
  return admin_json::asDouble(*value);
}

double csOrderReal(const Json& object, Keys keys) { return admin_json::asDouble(admin_json::firstValue(object, keys)); }

// The text form of the first present key, trimmed; none when that is empty. "null" stays.
std::optional<QString> csOrderFirstTrimmedText(const Json& object, Keys keys) {
  const QString text = admin_json::textOr(object, keys).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

bool csOrderFirstIsTrue(const Json& object, Keys keys) {
  const Json& value = admin_json::firstValue(object, keys);
  return value.is_boolean() && value.get<bool>();
}

}  // namespace

CustomerServiceOrderLineItem CustomerServiceOrderLineItem::fromJson(const Json& json) {
  const Json& l = admin_json::asMap(json);
  CustomerServiceOrderLineItem r;
  r.name = admin_json::plainText(l, "name");
  r.qty = admin_json::asInt(admin_json::at(l, "qty"));
  r.price = admin_json::asDouble(admin_json::at(l, "price"));
  if (QString image = admin_json::plainText(l, "image"); !image.isEmpty()) r.image = std::move(image);
  return r;
}

CustomerServiceOrderTrackingLocation CustomerServiceOrderTrackingLocation::fromJson(const Json& json) {
  const Json& l = admin_json::asMap(json);
  return {admin_json::asDouble(admin_json::at(l, "lat")), admin_json::asDouble(admin_json::at(l, "lng")),
          admin_json::plainText(l, "label")};
}

CustomerServiceOrderTrackingCheckpoint CustomerServiceOrderTrackingCheckpoint::fromJson(const Json& json) {
  const Json& c = admin_json::asMap(json);
  return {admin_json::plainText(c, "label"), admin_json::plainText(c, "timestamp"), admin_json::plainText(c, "status"),
          admin_json::optionalText(c, "description")};
}

CustomerServiceOrderTracking CustomerServiceOrderTracking::fromJson(const Json& json) {
  const Json& t = admin_json::asMap(json);
  CustomerServiceOrderTracking r;
  r.courier = csOrderNonBlankText(t, {"courier"});
  r.phone = csOrderNonBlankText(t, {"phone"});
  r.vehicle = csOrderNonBlankText(t, {"vehicle"});
  r.eta = csOrderNonBlankText(t, {"eta"});
  for (const char* key : {"currentLocation", "current_location"}) {
    if (const Json* location = admin_json::nullableMap(admin_json::at(t, key))) {
      r.currentLocation = CustomerServiceOrderTrackingLocation::fromJson(*location);
      break;
    }
  }
  r.checkpoints = admin_json::mappedRecords<CustomerServiceOrderTrackingCheckpoint>(
      admin_json::firstPresent(t, {"checkpoints", "tracking_checkpoints"}));
  return r;
}

CustomerServiceOrderDetails CustomerServiceOrderDetails::fromJson(const Json& json) {
  const Json& o = admin_json::asMap(json);
  CustomerServiceOrderDetails r;
  r.id = admin_json::plainText(o, "id");
  r.fulfillmentType = admin_json::textOr(o, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.seller = admin_json::plainText(o, "seller");
  r.customer = admin_json::plainText(o, "customer");
  r.total = admin_json::asDouble(admin_json::at(o, "total"));
  r.customerTotal = csOrderReal(o, {"customerTotal", "customer_total", "total"});

  // The amounts as the administration reads them; the reason and label from the first present
  // key only, without skipping "null".
  const admin_json::OrderDiscount discount = admin_json::readOrderDiscount(o);
  r.totalDiscount = discount.totalDiscount;
  std::optional<QString> reason = csOrderFirstTrimmedText(o, {"discount_reason", "discountReason"});
  if (!reason) reason = admin_json::builtDiscountReason(discount.rewardDiscount, discount.deliveryFeeDiscount, discount.isDeliveryCoupon);
  r.discountLabel = csOrderFirstTrimmedText(o, {"discount_label", "discountLabel"});
  if (!r.discountLabel && r.totalDiscount > 0) r.discountLabel = admin_json::builtDiscountLabel(r.totalDiscount, reason);

  r.platformFeeCustomer = csOrderReal(o, {"platformFeeCustomer", "platform_fee_customer"});
  r.platformFeeSeller = csOrderReal(o, {"platformFeeSeller", "platform_fee_seller"});
  r.platformFeeDelivery = csOrderReal(o, {"platformFeeDelivery", "platform_fee_delivery"});
  r.paymentMethod = csOrderNonBlankText(o, {"paymentMethod", "payment_method"});
  r.paymentStatus = csOrderNonBlankText(o, {"paymentStatus", "payment_status"});
  r.cashConfirmedAt = admin_json::optionalTextForm(o, {"cashConfirmedAt", "cash_confirmed_at"});
  r.settledAt = admin_json::optionalTextForm(o, {"settledAt", "settled_at"});
  r.itemsCount = admin_json::asInt(admin_json::at(o, "items"));
  r.status = admin_json::plainText(o, "status");
  r.statusRaw = admin_json::optionalTextForm(o, {"status_raw", "statusRaw"});
  r.deliveryId = admin_json::optionalTextForm(o, {"delivery_id", "deliveryId"});
  r.canResetDelivery = csOrderFirstIsTrue(o, {"can_reset_delivery", "canResetDelivery"});
  r.createdAt = admin_json::plainText(o, "createdAt");
  r.placedAt = admin_json::plainText(o, "placedAt");
  r.deliveredAt = admin_json::optionalText(o, "deliveredAt");
  r.deliveryAddress = admin_json::optionalText(o, "deliveryAddress");
  r.driver = admin_json::optionalText(o, "driver");
  if (const Json* minutes = admin_json::firstPresent(o, {"prepMinutes", "prep_minutes"})) r.prepMinutes = admin_json::asInt(*minutes);
  r.prepStartedAt = admin_json::optionalTextForm(o, {"prepStartedAt", "prep_started_at"});
  r.prepReadyAt = admin_json::optionalTextForm(o, {"prepReadyAt", "prep_ready_at"});
  r.deliveryAssignedAt = admin_json::optionalTextForm(o, {"deliveryAssignedAt", "delivery_assigned_at"});
  r.deliveryPickedUpAt = admin_json::optionalTextForm(o, {"deliveryPickedUpAt", "delivery_picked_up_at"});
  r.cancelledAt = admin_json::optionalTextForm(o, {"cancelledAt", "cancelled_at"});
  r.sellerLat = csOrderOptionalReal(o, {"sellerLat", "seller_lat"});
  r.sellerLng = csOrderOptionalReal(o, {"sellerLng", "seller_lng"});
  r.sellerLocationLabel = admin_json::optionalTextForm(o, {"sellerLocationLabel", "seller_location_label"});
  r.customerLat = csOrderOptionalReal(o, {"customerLat", "customer_lat"});
  r.customerLng = csOrderOptionalReal(o, {"customerLng", "customer_lng"});
  r.customerLocationLabel = admin_json::optionalTextForm(o, {"customerLocationLabel", "customer_location_label"});
  r.deliveryFee = csOrderReal(o, {"deliveryFee", "delivery_fee"});
  r.lineItems = admin_json::mappedRecords<CustomerServiceOrderLineItem>(admin_json::firstPresent(o, {"lineItems", "line_items", "items"}));
  if (const Json* tracking = admin_json::nullableMap(admin_json::at(o, "tracking"))) {
    r.tracking = CustomerServiceOrderTracking::fromJson(*tracking);
  }
  return r;
}

}  // namespace kivo
