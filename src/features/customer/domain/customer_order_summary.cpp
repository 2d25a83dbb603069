#include "features/customer/domain/customer_order_summary.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {

// The text form of the first present key; nullopt when none is present.
std::optional<QString> optionalText(const Json& json, std::initializer_list<std::string_view> keys) {
  if (const Json* value = json::findAny(json, keys)) return json::toText(*value);
  return std::nullopt;
}

QString textOr(const Json& json, std::string_view key, const QString& fallback) {
  return optionalText(json, {key}).value_or(fallback);
}

double doubleOf(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json* value = json::findAny(json, keys);
  return value ? json::toDoubleLenient(*value) : 0.0;
}

// A boolean as it is, a number when not 0, a text "true", "1" or "yes" (trimmed, any case).
bool isYes(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (!value.is_string()) return false;
  const QString text = json::toText(value).trimmed().toLower();
  return text == u"true" || text == u"1" || text == u"yes";
}

}  // namespace

QString CustomerOrderSummary::displayId() const {
  if (const QString trimmed = publicId.value_or(QString()).trimmed(); !trimmed.isEmpty()) return trimmed;
  return QString::number(id);
}

bool CustomerOrderSummary::hasDiscount() const {
  return discountAmount > 0 || rewardDiscountAmount > 0 || !discountReason.value_or(QString()).trimmed().isEmpty();
}

std::int64_t CustomerOrderSummary::itemsCount() const {
  std::int64_t count = 0;
  for (const CustomerOrderItem& item : items) count += item.qty;
  return count;
}

CustomerOrderSummary CustomerOrderSummary::fromJson(const Json& json) {
  static const Json empty = Json::object();
  const Json& order = json.is_object() ? json : empty;
  CustomerOrderSummary s;
  s.id = json::readIntLenient(order, "id");
  s.publicId = optionalText(order, {"public_id", "publicId", "order_number", "display_id", "code"});
  s.status = json::readText(order, "status");
  const double customerTotal = doubleOf(order, {"customer_total"});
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
    for (const Json& item : *items) s.items.push_back(CustomerOrderItem::fromJson(item.is_object() ? item : empty));
  }
  s.paymentStatus = optionalText(order, {"payment_status"});
  s.paymentMethod = optionalText(order, {"payment_method"});
  s.fulfillmentType = textOr(order, "fulfillment_type", QStringLiteral("delivery"));
  s.platformFeeCustomer = doubleOf(order, {"platform_fee_customer"});
  s.deliveryManagementMode = textOr(order, "delivery_management_mode", QStringLiteral("platform"));
  s.driverName = optionalText(order, {"driver_name", "delivery"});
  s.driverPhone = optionalText(order, {"driver_phone", "delivery_phone"});
  s.cancelledAt = optionalText(order, {"cancelled_at", "cancelledAt"});
  if (const Json* confirm = json::findAny(order, {"can_customer_confirm_pickup", "canCustomerConfirmPickup"})) {
    s.canCustomerConfirmPickup = isYes(*confirm);
  }
  return s;
}

}  // namespace kivo
