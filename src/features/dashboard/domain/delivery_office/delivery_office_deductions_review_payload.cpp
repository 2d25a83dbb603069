/*
 * Reads the deductions review: fee totals for four periods and the delivered orders. Control goes
 * from the payload to the summary and from there to one metrics record per period, while the
 * orders are read from a list beside it. The amounts are taken as sent; nothing here adds up the
 * orders or checks them against the totals.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_deductions_review_payload.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeductionPeriodMetrics DeductionPeriodMetrics::fromJson(const Json& json) {
  const Json& m = oj::asMap(json);
  // Three amounts in a row share a type, so a swap here would compile and show the office's net as
  // the admin's share.
  return {oj::number(m, "total_deducted"), oj::number(m, "office_net"), oj::number(m, "admin_share"), oj::integer(m, "orders_count")};
}

DeductionsReviewSummary DeductionsReviewSummary::fromJson(const Json& json) {
  const Json& s = oj::asMap(json);
  return {oj::record<DeductionPeriodMetrics>(s, "today"), oj::record<DeductionPeriodMetrics>(s, "yesterday"),
          oj::record<DeductionPeriodMetrics>(s, "this_week"), oj::record<DeductionPeriodMetrics>(s, "this_month")};
}

DeliveryOfficeDeductionOrder DeliveryOfficeDeductionOrder::fromJson(const Json& json) {
  const Json& o = oj::asMap(json);
  // Assigned by name rather than by position, so the struct's member order does not matter here.
  DeliveryOfficeDeductionOrder r;
  r.id = oj::text(o, {"id"});
  r.displayId = oj::text(o, {"display_id"});
  r.sourceLabel = oj::text(o, {"source_label"});
  r.isSellerRequest = oj::flag(o, {"is_seller_request"});
  r.storeName = oj::text(o, {"store_name"});
  r.destinationArea = oj::text(o, {"destination_area"});
  r.driverName = oj::text(o, {"driver_name"});
  r.deliveryFee = oj::number(o, "delivery_fee");
  r.totalDeducted = oj::number(o, "total_deducted");
  r.officeNet = oj::number(o, "office_net");
  r.adminShare = oj::number(o, "admin_share");
  r.storeMarkup = oj::number(o, "store_markup");
  // Set only when the key is found, which keeps "no delivery time" apart from an empty text.
  if (json::find(o, "delivered_at")) r.deliveredAt = oj::text(o, {"delivered_at"});
  return r;
}

DeliveryOfficeDeductionsReviewPayload DeliveryOfficeDeductionsReviewPayload::fromJson(const Json& json) {
  const Json& body = oj::asMap(json);
  return {oj::record<DeductionsReviewSummary>(body, "summary"), oj::records<DeliveryOfficeDeductionOrder>(body, "orders")};
}

}  // namespace kivo
