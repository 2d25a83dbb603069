/*
 * Reads one settlement from a flat object plus a nested list of its orders. Amounts, status and
 * times are copied as the service sent them, with no arithmetic and no check of one against
 * another.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeSettlement DeliveryOfficeSettlement::fromJson(const Json& json) {
  const Json& s = oj::asMap(json);
  DeliveryOfficeSettlement r;
  r.id = oj::text(s, {"id"});
  r.deliveryId = oj::text(s, {"delivery_id"});
  r.settlementDate = oj::text(s, {"settlement_date"});
  r.status = oj::text(s, {"status"});
  // Read from its own key and not taken from the list below, so the count and the number of rows
  // can differ.
  r.orderCount = oj::integer(s, "order_count");
  r.grossCollected = oj::number(s, "gross_collected");
  r.differenceAmount = oj::number(s, "difference_amount");
  r.commissionRate = oj::number(s, "commission_rate");
  r.commissionAmount = oj::number(s, "commission_amount");
  r.manualDeductionAmount = oj::number(s, "manual_deduction_amount");
  r.manualDeductionReason = oj::text(s, {"manual_deduction_reason"});
  r.lateDeductionAmount = oj::number(s, "late_deduction_amount");
  // The service's own figure; the deductions above are not subtracted again here.
  r.netAmount = oj::number(s, "net_amount");
  r.driverDeclaredAt = oj::text(s, {"driver_declared_at"});
  r.submittedAt = oj::text(s, {"submitted_at"});
  r.confirmedAt = oj::text(s, {"confirmed_at"});
  r.driverName = oj::text(s, {"driver_name"});
  r.receiverName = oj::text(s, {"receiver_name"});
  r.confirmedByName = oj::text(s, {"confirmed_by_name"});
  r.manualDeductionByName = oj::text(s, {"manual_deduction_by_name"});
  r.notes = oj::text(s, {"notes"});
  // Each order goes through the order row's reader, so its fallbacks apply here as well.
  r.orders = oj::records<DeliveryOfficeOrderRow>(s, "orders");
  return r;
}

}  // namespace kivo
