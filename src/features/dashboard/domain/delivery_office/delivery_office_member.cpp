/*
 * Reads an office member, alone or with the details page around it. The details reader combines
 * the membership, an order summary, two order lists, past settlements and an optional preview of
 * the current one. Order rows and settlements are read by their own types, so their rules hold
 * here too.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_member.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeMember DeliveryOfficeMember::fromJson(const Json& json) {
  const Json& m = oj::asMap(json);
  const Json* userValue = json::find(m, "user");
  const Json& user = userValue ? oj::asMap(*userValue) : oj::asMap(Json());
  DeliveryOfficeMember r;
  r.id = oj::text(m, {"id"});
  r.userId = oj::text(m, {"user_id"});
  r.role = oj::text(m, {"role"});
  r.status = oj::text(m, {"status"});
  // The optional readers keep a rate or limit that was not sent apart from a real 0.
  r.commissionRate = oj::optionalNumber(m, "commission_rate");
  r.maxActiveOrders = oj::optionalInt(m, "max_active_orders");
  r.acceptingOrdersPaused = oj::flag(m, {"accepting_orders_paused"});
  r.shiftStart = oj::text(m, {"shift_start"});
  r.shiftEnd = oj::text(m, {"shift_end"});
  r.notes = oj::text(m, {"notes"});
  // Name and phone come from the nested "user" object, while the wallet balance below comes from
  // the membership itself.
  r.name = oj::text(user, {"name"});
  r.phone = oj::text(user, {"phone"});
  r.walletBalance = oj::optionalNumber(m, "wallet_balance");
  return r;
}

DeliveryOfficeMemberOrderSummary DeliveryOfficeMemberOrderSummary::fromJson(const Json& json) {
  const Json& s = oj::asMap(json);
  return {oj::integer(s, "total_orders"), oj::integer(s, "active_orders"), oj::integer(s, "completed_orders"), oj::number(s, "gross_collected"),
          oj::optionalNumber(s, "avg_rating")};
}

DeliveryOfficeDriverSettlementPreview DeliveryOfficeDriverSettlementPreview::fromJson(const Json& json) {
  const Json& p = oj::asMap(json);
  DeliveryOfficeDriverSettlementPreview r;
  r.settlementDate = oj::text(p, {"settlement_date"});
  r.orderCount = oj::integer(p, "order_count");
  r.expectedAmount = oj::number(p, "expected_amount");
  // The choice rests on whether the key is found, not on its value: an "actual_amount" of 0 beside
  // an "invoice_amount" of 250 gives 0, and without "actual_amount" the result is 250.
  r.actualAmount = oj::number(p, json::find(p, "actual_amount") ? "actual_amount" : "invoice_amount");
  r.commissionRate = oj::number(p, "commission_rate");
  r.commissionAmount = oj::number(p, "commission_amount");
  r.manualDeductionAmount = oj::number(p, "manual_deduction_amount");
  r.lateDeductionAmount = oj::number(p, "late_deduction_amount");
  // Both net amounts are read as sent, not worked out from the commission and deductions above.
  r.officeNetAmount = oj::number(p, "office_net_amount");
  r.driverNetAmount = oj::number(p, "driver_net_amount");
  r.orders = oj::records<DeliveryOfficeOrderRow>(p, "orders");
  return r;
}

DeliveryOfficeMemberDetailsPayload DeliveryOfficeMemberDetailsPayload::fromJson(const Json& json) {
  const Json& body = oj::asMap(json);
  DeliveryOfficeMemberDetailsPayload r;
  r.member = oj::record<DeliveryOfficeMember>(body, "member");
  r.summary = oj::record<DeliveryOfficeMemberOrderSummary>(body, "summary");
  // The service does the split into active and completed; no status is checked here.
  r.activeOrders = oj::records<DeliveryOfficeOrderRow>(body, "active_orders");
  r.completedOrders = oj::records<DeliveryOfficeOrderRow>(body, "completed_orders");
  r.settlements = oj::records<DeliveryOfficeSettlement>(body, "settlements");
  // Without this test the assignment would always fill the optional, and a member with no preview
  // would appear to have one full of defaults.
  if (json::find(body, "current_settlement_preview")) {
    r.currentSettlementPreview = oj::record<DeliveryOfficeDriverSettlementPreview>(body, "current_settlement_preview");
  }
  return r;
}

}  // namespace kivo
