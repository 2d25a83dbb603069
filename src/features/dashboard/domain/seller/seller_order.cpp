#include "features/dashboard/domain/seller/seller_order.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <initializer_list>
#include <string_view>

namespace kivo {

namespace {

using Keys = std::initializer_list<std::string_view>;

using seller_json::firstPresent;

using seller_json::firstUsableText;
using seller_json::isUsableText;

// The first usable text among candidates already taken in their text forms.
QString pickFirst(std::initializer_list<QString> candidates) {
  for (const QString& candidate : candidates) {
    const QString trimmed = candidate.trimmed();
    if (isUsableText(trimmed)) return trimmed;
  }
  return {};
}

QString displayNameFrom(const Json& object) {
  return firstUsableText(object, {"name", "full_name", "fullName", "label", "title", "username"});
}

QString phoneFrom(const Json& object) {
  const QString phone = firstUsableText(
      object, {"phone", "phone_number", "phoneNumber", "mobile", "mobile_number", "mobileNumber", "whatsapp",
               "contact", "tel"});
  if (!phone.isEmpty()) return phone;
  const Json* user = json::find(object, "user");
  return user && user->is_object() ? phoneFrom(*user) : QString();
}

// The first present value of `keys` when it is an object; an empty object otherwise (a later key
// holding an object is not consulted).
const Json& nestedObject(const Json& object, Keys keys) {
  return seller_json::asMap(firstPresent(object, keys));
}

// The raw driver/courier value as a name candidate. Only a scalar counts: an object or list
// printed as text is not a name.
QString rawNameCandidate(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value || value->is_object() || value->is_array()) return {};
  return json::toText(*value);
}

std::optional<QString> textOrNull(const Json& object, Keys keys) {
  const Json* value = json::findAny(object, keys);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

std::optional<QString> nullWhenEmpty(QString text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString textOf(const Json& object, std::string_view key) { return json::readText(object, key); }

}  // namespace

SellerOrder SellerOrder::fromJson(const Json& json) {
  const Json& driver = nestedObject(json, {"driver", "courier", "deliveryDriver", "delivery_driver",
                                           "deliveryDriverUser", "delivery_driver_user", "deliveryPartner",
                                           "delivery_partner"});
  const Json& delivery = nestedObject(json, {"delivery", "deliveryUser", "delivery_profile", "deliveryProfile"});
  const Json& review = nestedObject(json, {"sellerReview", "seller_review"});

  SellerOrder order;
  order.id = textOf(json, "id");
  order.displayId = firstUsableText(json, {"display_id", "displayId"});
  if (QString source = firstUsableText(json, {"source", "orderSource", "order_source"}); !source.isEmpty()) {
    order.source = source;
  }
  if (const Json* mode = json::findAny(json, {"cashSettlementMode", "cash_settlement_mode"})) {
    order.cashSettlementMode = nullWhenEmpty(json::toText(*mode).trimmed());
  }
  order.storeOrderAlertMessage = firstUsableText(json, {"storeOrderAlertMessage", "store_order_alert_message"});
  if (const Json* type = json::find(json, "fulfillment_type")) order.fulfillmentType = json::toText(*type);
  if (const Json* mode = json::find(json, "delivery_management_mode")) order.deliveryManagementMode = json::toText(*mode);
  order.customerName = textOf(json, "customerName");
  order.phone = textOf(json, "phone");
  order.address = textOf(json, "address");
  order.total = seller_json::asDouble(firstPresent(json, {"total"}));
  order.platformFeeSeller = seller_json::asDouble(firstPresent(json, {"platformFeeSeller", "platform_fee_seller"}));
  order.paymentMethod = firstUsableText(json, {"paymentMethod", "payment_method"});
  order.status = firstUsableText(json, {"status", "statusLabel", "status_label"});
  order.createdAt = firstUsableText(json, {"createdAt", "created_at", "created", "date", "orderedAt", "ordered_at"});
  order.createdAtIso = firstUsableText(json, {"createdAtIso", "created_at_iso", "created_at"});
  order.cancelledAt = textOrNull(json, {"cancelledAt", "cancelled_at"});
  order.cancelledAtIso = textOrNull(json, {"cancelledAtIso", "cancelled_at_iso"});
  if (const Json* items = json::find(json, "items"); items && items->is_array()) {
    order.items.reserve(items->size());
    for (const Json& element : *items) order.items.push_back(SellerOrderItem::fromJson(seller_json::asMap(element)));
  }

  order.deliveryUserId = nullWhenEmpty(pickFirst({
      firstUsableText(json, {"delivery_user_id", "deliveryUserId", "delivery_id", "deliveryId"}),
      firstUsableText(driver, {"id", "user_id", "userId"}),
      firstUsableText(delivery, {"id", "user_id", "userId"}),
  }));
  order.driverName = nullWhenEmpty(pickFirst({
      firstUsableText(json, {"driverName", "driver_name", "courierName", "courier_name", "deliveryDriverName",
                             "delivery_driver_name", "delivery_partner_name", "deliveryPartnerName"}),
      displayNameFrom(driver),
      displayNameFrom(delivery),
      rawNameCandidate(json, "driver"),
      rawNameCandidate(json, "courier"),
  }));
  order.driverPhone = nullWhenEmpty(pickFirst({
      firstUsableText(json, {"driverPhone", "driver_phone", "courierPhone", "courier_phone", "deliveryDriverPhone",
                             "delivery_driver_phone", "delivery_partner_phone", "deliveryPartnerPhone",
                             "deliveryPhone", "delivery_phone"}),
      phoneFrom(driver),
      phoneFrom(delivery),
  }));

  order.cashConfirmedAt = textOrNull(json, {"cashConfirmedAt", "cash_confirmed_at"});
  if (const Json* prep = json::findAny(json, {"prepMinutes", "prep_minutes"})) order.prepMinutes = seller_json::asInt(*prep);
  order.prepReadyAt = textOrNull(json, {"prepReadyAt", "prep_ready_at"});
  order.prepDriverNotifiedAt = textOrNull(json, {"prepDriverNotifiedAt", "prep_driver_notified_at"});
  order.prepReadyNotifiedAt = textOrNull(json, {"prepReadyNotifiedAt", "prep_ready_notified_at"});
  order.notes = textOrNull(json, {"notes", "customer_notes", "customer_note", "customerNote", "note", "order_notes"});
  order.sellerEditReason = textOrNull(json, {"sellerEditReason", "seller_edit_reason"});
  if (!review.empty()) order.sellerReview = SellerReviewItem::fromJson(review);
  order.deliveryNote = textOrNull(json, {"deliveryNote", "delivery_note", "delivery_notes"});
  order.deliveryProofImage = json::readStrictString(json, "deliveryProofImage");
  order.manualDepositRequired = json::isExactTrue(firstPresent(json, {"manualDepositRequired", "manual_deposit_required"}));
  order.manualDepositReceiptUrl = textOrNull(json, {"manualDepositReceiptUrl", "manual_deposit_receipt_url"});
  order.sellerLat = seller_json::nullableDouble(firstPresent(json, {"sellerLat", "seller_lat"}));
  order.sellerLng = seller_json::nullableDouble(firstPresent(json, {"sellerLng", "seller_lng"}));
  order.sellerLocationLabel = textOrNull(json, {"sellerLocationLabel", "seller_location_label"});
  order.customerLat = seller_json::nullableDouble(firstPresent(json, {"customerLat", "customer_lat"}));
  order.customerLng = seller_json::nullableDouble(firstPresent(json, {"customerLng", "customer_lng"}));
  order.customerLocationLabel = textOrNull(json, {"customerLocationLabel", "customer_location_label"});
  order.storeOrderNumber =
      nullWhenEmpty(firstUsableText(json, {"storeOrderNumber", "store_order_number", "orderNumber", "order_number"}));
  order.driverPaidStore = json::isExactTrue(firstPresent(json, {"driverPaidStore", "driver_paid_store"}));
  order.deliveryFee = seller_json::asDouble(firstPresent(json, {"deliveryFee", "delivery_fee"}));
  order.subtotal = seller_json::asDouble(firstPresent(json, {"subtotal", "subtotal_amount"}));
  return order;
}

}  // namespace kivo
