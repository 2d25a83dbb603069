/*
 * Builds one entry of the customer's order list from the service's JSON and derives the figures
 * shown with it. Fields are read independently, with aliases for keys that come in several
 * spellings, and each order line is delegated to CustomerOrderItem. The derived methods compute
 * from the stored fields on each call and cache nothing.
 */
#include "features/customer/domain/customer_order_summary.h"

#include "features/customer/domain/customer_reading.h"

namespace kivo {

using customer::optionalText;

namespace {

double doubleOf(const Json& json, std::initializer_list<std::string_view> keys) { return customer::real(json, keys); }

}  // namespace

QString CustomerOrderSummary::displayId() const {
  // A public id of blanks only counts as missing, so order 17 then shows as "17".
  if (const QString trimmed = publicId.value_or(QString()).trimmed(); !trimmed.isEmpty()) return trimmed;
  return QString::number(id);
}

bool CustomerOrderSummary::hasDiscount() const {
  // Negative amounts do not count as a discount.
  return discountAmount > 0 || rewardDiscountAmount > 0 || !discountReason.value_or(QString()).trimmed().isEmpty();
}

std::int64_t CustomerOrderSummary::itemsCount() const {
  std::int64_t count = 0;
  // Adds quantities rather than counting lines: quantities 2 and 3 give 5.
  for (const CustomerOrderItem& item : items) count += item.qty;
  return count;
}

CustomerOrderSummary CustomerOrderSummary::fromJson(const Json& json) {
  const Json& order = customer::objectOr(json);
  CustomerOrderSummary s;
  s.id = json::readIntLenient(order, "id");
  // The first key present wins even when its text is blank; displayId then falls back to the
  // numeric id instead of trying the later keys.
  s.publicId = optionalText(order, {"public_id", "publicId", "order_number", "display_id", "code"});
  s.status = json::readText(order, "status");
  const double customerTotal = doubleOf(order, {"customer_total"});
  // Zero counts as not given: a "customer_total" of 0 with a "total" of 42.5 gives 42.5.
  s.total = customerTotal != 0.0 ? customerTotal : doubleOf(order, {"total"});
  s.subtotal = doubleOf(order, {"subtotal"});
  s.deliveryFee = doubleOf(order, {"delivery_fee"});
  s.discountAmount = doubleOf(order, {"discount_amount", "total_discount"});
  s.discountReason = optionalText(order, {"discount_reason"});
  s.discountLabel = optionalText(order, {"discount_label"});
  s.rewardDiscountAmount = doubleOf(order, {"reward_discount_amount"});
  s.eta = optionalText(order, {"eta"});
  s.placedAt = optionalText(order, {"placed_at"});
  s.seller = optionalText(order, {"seller"});
  s.storeActivity = json::readTrimmedText(order, "store_activity");
  if (const Json* items = json::find(order, "items"); items && items->is_array()) {
    s.items.reserve(items->size());
    // An entry that is not an object still becomes a line with default values, so the list keeps
    // its length.
    for (const Json& item : *items) s.items.push_back(CustomerOrderItem::fromJson(customer::objectOr(item)));
  }
  s.paymentStatus = optionalText(order, {"payment_status"});
  s.paymentMethod = optionalText(order, {"payment_method"});
  // The fallback serves a missing key only; an empty text that is present stays empty.
  s.fulfillmentType = customer::textOr(order, "fulfillment_type", QStringLiteral("delivery"));
  s.platformFeeCustomer = doubleOf(order, {"platform_fee_customer"});
  s.deliveryManagementMode = customer::textOr(order, "delivery_management_mode", QStringLiteral("platform"));
  s.driverName = optionalText(order, {"driver_name", "delivery"});
  s.driverPhone = optionalText(order, {"driver_phone", "delivery_phone"});
  s.cancelledAt = optionalText(order, {"cancelled_at", "cancelledAt"});
  if (const Json* confirm = json::findAny(order, {"can_customer_confirm_pickup", "canCustomerConfirmPickup"})) {
    s.canCustomerConfirmPickup = json::toBoolLenient(*confirm);
  }
  return s;
}

}  // namespace kivo
