#include "features/dashboard/domain/admin/admin_order_row.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

using admin_json::firstPresent;
using admin_json::optionalPickedText;
using admin_json::pickString;

std::int64_t intOf(const Json* value) { return value ? seller_json::asInt(*value) : 0; }
double doubleOf(const Json* value) { return value ? seller_json::asDouble(*value) : 0.0; }

bool anyTrue(const Json& row, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    if (json::readBoolExactTrue(row, key)) return true;
  }
  return false;
}

}  // namespace

std::int64_t AdminOrderRow::numericId() const { return admin_json::parseNumericId(id); }

bool AdminOrderRow::hasDiscount() const { return totalDiscount > 0 || (discountLabel && !discountLabel->isEmpty()); }

bool AdminOrderRow::isDeletedOrAccountDeleted() const {
  return isOrderDeleted || isAccountDeleted || statusCode.toLower() == u"deleted";
}

double AdminOrderRow::numericTotal() const {
  QString kept;
  for (const QChar c : total) {
    if ((c >= u'0' && c <= u'9') || c == u'.') kept.append(c);
  }
  return seller_json::parseDecimalText(kept).value_or(0.0);
}

AdminOrderRow AdminOrderRow::fromJson(const Json& json) {
  const Json& row = seller_json::asMap(json);
  AdminOrderRow r;
  r.id = json::readText(row, "id");
  r.fulfillmentType = admin_json::textOr(row, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.sourceLabel = pickString(row, {"sourceLabel", "source_label", "order_source"});
  r.seller = json::readText(row, "seller");
  r.customer = json::readText(row, "customer");
  r.total = json::readText(row, "total");
  r.itemsCount = intOf(json::find(row, "items"));
  r.status = json::readText(row, "status");
  r.statusCode = admin_json::textOr(row, {"status_code", "status"});
  r.paymentStatus = admin_json::textOr(row, {"payment_status"}, QStringLiteral("pending"));
  r.createdAt = json::readText(row, "createdAt");
  if (const Json* prep = firstPresent(row, {"prepMinutes", "prep_minutes"})) r.prepMinutes = seller_json::asInt(*prep);

  // The driver's name and id only decide whether the order has one; neither is kept.
  const QString driverName = pickString(row, {"driver", "driver_name", "delivery_driver"});
  const std::int64_t driverId = intOf(firstPresent(row, {"driver_id", "driverId", "delivery_id"}));
  r.hasDriver = json::readBoolExactTrue(row, "has_driver") || driverId >= 1 ||
                (!driverName.isEmpty() && driverName.toUpper() != u"N/A");

  const double rewardDiscount = doubleOf(firstPresent(row, {"reward_discount_amount", "rewardDiscountAmount"}));
  r.deliveryFeeDiscount = doubleOf(firstPresent(row, {"delivery_fee_discount", "deliveryFeeDiscount"}));
  r.isDeliveryCoupon = anyTrue(row, {"is_delivery_coupon", "isDeliveryCoupon"});
  r.totalDiscount = doubleOf(firstPresent(row, {"total_discount", "discount_amount"}));
  if (!(r.totalDiscount > 0)) r.totalDiscount = rewardDiscount + r.deliveryFeeDiscount;
  std::optional<QString> reason = optionalPickedText(row, {"discount_reason", "discountReason"});
  if (!reason) reason = admin_json::builtDiscountReason(rewardDiscount, r.deliveryFeeDiscount, r.isDeliveryCoupon);
  r.discountLabel = optionalPickedText(row, {"discount_label", "discountLabel"});
  if (!r.discountLabel && r.totalDiscount > 0) r.discountLabel = admin_json::builtDiscountLabel(r.totalDiscount, reason);

  r.governorate = optionalPickedText(row, {"governorate", "delivery_address_region"});
  r.multiOrderGroupKey = optionalPickedText(row, {"multi_order_group_key", "multiOrderGroupKey"});
  r.notes = optionalPickedText(row, {"notes", "customer_notes", "customer_note", "customerNote", "note", "order_notes"});
  r.deliveryNote = optionalPickedText(row, {"delivery_note", "deliveryNote"});
  const Json* statusValue = firstPresent(row, {"status_code", "status"});
  r.isOrderDeleted = anyTrue(row, {"is_deleted", "is_order_deleted"}) ||
                     (statusValue && json::toText(*statusValue) == u"deleted");
  r.isAccountDeleted = anyTrue(row, {"is_account_deleted", "is_customer_deleted", "customer_is_deleted"});
  return r;
}

}  // namespace kivo
