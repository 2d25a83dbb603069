/*
 * Reads one row of the admin orders board and derives a few facts from it. fromJson takes the
 * fields with lenient reads, works out whether there is a driver, and sets the deletion flags. The
 * methods then use only the kept fields: numericId and numericTotal parse their texts anew at each
 * call, and isDeletedOrAccountDeleted joins the flags with the status code.
 */
#include "features/dashboard/domain/admin/orders/admin_order_row.h"

#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

using admin_json::firstPresent;
using admin_json::optionalPickedText;
using admin_json::pickString;
using admin_json::plainText;

}  // namespace

std::int64_t AdminOrderRow::numericId() const { return admin_json::parseNumericId(id); }

bool AdminOrderRow::hasDiscount() const { return totalDiscount > 0 || (discountLabel && !discountLabel->isEmpty()); }

bool AdminOrderRow::isDeletedOrAccountDeleted() const {
  // Ignores case, while fromJson compares the status with the exact text "deleted". A status
  // "Deleted" alone therefore leaves isOrderDeleted false but still gives true here.
  return isOrderDeleted || isAccountDeleted || statusCode.toLower() == u"deleted";
}

double AdminOrderRow::numericTotal() const {
  QString kept;
  for (const QChar c : total) {
    // Grouping signs and currency signs fall out: "$1,250.50" becomes "1250.50" and reads as
    // 1250.5.
    if ((c >= u'0' && c <= u'9') || c == u'.') kept.append(c);
  }
  return seller_json::parseDecimalText(kept).value_or(0.0);
}

AdminOrderRow AdminOrderRow::fromJson(const Json& json) {
  const Json& row = admin_json::asMap(json);
  AdminOrderRow r;
  r.id = plainText(row, "id");
  r.fulfillmentType = admin_json::textOr(row, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.sourceLabel = pickString(row, {"sourceLabel", "source_label", "order_source"});
  r.seller = plainText(row, "seller");
  r.customer = plainText(row, "customer");
  r.total = plainText(row, "total");
  r.itemsCount = admin_json::asInt(admin_json::at(row, "items"));
  r.status = plainText(row, "status");
  r.statusCode = admin_json::textOr(row, {"status_code", "status"});
  r.paymentStatus = admin_json::textOr(row, {"payment_status"}, QStringLiteral("pending"));
  r.createdAt = plainText(row, "createdAt");
  // Set whenever one of the keys is found, so 0 minutes differs from no value.
  if (const Json* prep = firstPresent(row, {"prepMinutes", "prep_minutes"})) r.prepMinutes = admin_json::asInt(*prep);

  // The driver's name and id only decide whether the order has one; neither is kept.
  const QString driverName = pickString(row, {"driver", "driver_name", "delivery_driver"});
  const std::int64_t driverId = admin_json::asInt(admin_json::firstValue(row, {"driver_id", "driverId", "delivery_id"}));
  // One sign is enough. The id must be at least 1, so 0 means no driver, and a name of "n/a" in
  // upper or lower case does not count.
  r.hasDriver = admin_json::exactTrue(row, "has_driver") || driverId >= 1 ||
                (!driverName.isEmpty() && driverName.toUpper() != u"N/A");

  const admin_json::OrderDiscount discount = admin_json::readOrderDiscount(row);
  r.deliveryFeeDiscount = discount.deliveryFeeDiscount;
  r.isDeliveryCoupon = discount.isDeliveryCoupon;
  r.totalDiscount = discount.totalDiscount;
  r.discountLabel = discount.label;

  r.governorate = optionalPickedText(row, {"governorate", "delivery_address_region"});
  r.multiOrderGroupKey = optionalPickedText(row, {"multi_order_group_key", "multiOrderGroupKey"});
  r.notes = optionalPickedText(row, {"notes", "customer_notes", "customer_note", "customerNote", "note", "order_notes"});
  r.deliveryNote = optionalPickedText(row, {"delivery_note", "deliveryNote"});
  const Json* statusValue = firstPresent(row, {"status_code", "status"});
  // statusValue is a pointer that may be null, so it is tested before its text is read.
  r.isOrderDeleted = admin_json::anyExactTrue(row, {"is_deleted", "is_order_deleted"}) ||
                     (statusValue && admin_json::textForm(*statusValue) == u"deleted");
  r.isAccountDeleted = admin_json::anyExactTrue(row, {"is_account_deleted", "is_customer_deleted", "customer_is_deleted"});
  return r;
}

}  // namespace kivo
