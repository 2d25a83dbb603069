#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"

#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// The fields the office row and the detail office share, with the same defaults.
template <typename Office>
Office readDeliveryOffice(const Json& json) {
  using namespace admin_json;
  Office o;
  o.id = plainText(json, "id");
  o.name = plainText(json, "name");
  o.code = plainText(json, "code");
  o.isActive = exactTrue(json, "is_active");
  o.defaultCommissionRate = asDouble(at(json, "default_commission_rate"));
  o.adminStoreRequestCutPercent = presentReal(json, "admin_store_request_cut_percent").value_or(o.adminStoreRequestCutPercent);
  o.adminAppOrderSharePercent = presentReal(json, "admin_app_order_share_percent").value_or(o.adminAppOrderSharePercent);
  o.lateDeductionPerMinute = asDouble(at(json, "late_deduction_per_minute"));
  o.defaultMaxActiveOrders = presentInt(json, "default_max_active_orders");
  o.managersCount = asInt(at(json, "managers_count"));
  o.supervisorsCount = asInt(at(json, "supervisors_count"));
  o.driversCount = asInt(at(json, "drivers_count"));
  return o;
}

}  // namespace

AdminDeliveryOfficeRow AdminDeliveryOfficeRow::fromJson(const Json& json) {
  return readDeliveryOffice<AdminDeliveryOfficeRow>(json);
}

AdminDeliveryOfficeDetailsOffice AdminDeliveryOfficeDetailsOffice::fromJson(const Json& json) {
  AdminDeliveryOfficeDetailsOffice office = readDeliveryOffice<AdminDeliveryOfficeDetailsOffice>(json);
  office.customerServiceCount = admin_json::asInt(admin_json::at(json, "customer_service_count"));
  return office;
}

AdminDeliveryOfficeDetailsSummary AdminDeliveryOfficeDetailsSummary::fromJson(const Json& json) {
  using namespace admin_json;
  return {asInt(at(json, "pending_members")), asInt(at(json, "submitted_settlements")), asInt(at(json, "active_orders"))};
}

AdminDeliveryOfficeDetailsMember AdminDeliveryOfficeDetailsMember::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& user = asMap(at(json, "user"));
  AdminDeliveryOfficeDetailsMember m;
  m.id = plainText(json, "id");
  m.role = plainText(json, "role");
  m.status = plainText(json, "status");
  m.name = plainText(user, "name");
  m.phone = plainText(user, "phone");
  const Json* balance = json::find(json, "wallet_balance");
  if (!balance) balance = json::find(user, "wallet_balance");
  if (balance) m.walletBalance = asDouble(*balance);
  m.shiftStart = plainText(json, "shift_start");
  m.shiftEnd = plainText(json, "shift_end");
  m.commissionRate = presentReal(json, "commission_rate");
  m.maxActiveOrders = presentInt(json, "max_active_orders");
  m.acceptingOrdersPaused = exactTrue(json, "accepting_orders_paused");
  return m;
}

AdminDeliveryOfficeDetailsStore AdminDeliveryOfficeDetailsStore::fromJson(const Json& json) {
  using namespace admin_json;
  return {plainText(json, "seller_id"), plainText(json, "store_name"), plainText(json, "seller_name"),
          plainText(json, "phone"),     exactTrue(json, "is_active"),  exactTrue(json, "is_store_open")};
}

AdminDeliveryOfficeDetailsOrder AdminDeliveryOfficeDetailsOrder::fromJson(const Json& json) {
  using namespace admin_json;
  return {plainText(json, "order_id"),   plainText(json, "display_id"), plainText(json, "status"),
          plainText(json, "driver"),     plainText(json, "supervisor"), plainText(json, "customer"),
          asDouble(at(json, "total_amount"))};
}

AdminDeliveryOfficeDetailsSettlement AdminDeliveryOfficeDetailsSettlement::fromJson(const Json& json) {
  using namespace admin_json;
  return {plainText(json, "settlement_date"),
          plainText(json, "status"),
          plainText(json, "driver_name"),
          asInt(at(json, "order_count")),
          asDouble(at(json, "gross_collected")),
          asDouble(at(json, "manual_deduction_amount")),
          plainText(json, "manual_deduction_reason"),
          asDouble(at(json, "office_net_amount"))};
}

bool AdminDeliveryOfficeChargingOperation::isTopup() const {
  return type.trimmed().toLower() != QLatin1String("deduct");
}

AdminDeliveryOfficeChargingOperation AdminDeliveryOfficeChargingOperation::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryOfficeChargingOperation c;
  c.driverId = plainText(json, "driver_id");
  c.driverName = plainText(json, "driver_name");
  c.driverPhone = plainText(json, "driver_phone");
  c.managerName = plainText(json, "manager_name");
  c.managerEmail = plainText(json, "manager_email");
  c.managerRole = textOr(json, {"manager_role"}, c.managerRole);
  c.amount = asDouble(at(json, "amount"));
  c.type = textOr(json, {"type"}, c.type);
  c.reason = plainText(json, "reason");
  c.notes = plainText(json, "notes");
  c.balanceAfter = presentReal(json, "balance_after");
  c.createdAt = plainText(json, "created_at");
  return c;
}

AdminDeliveryOfficeDetails AdminDeliveryOfficeDetails::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  AdminDeliveryOfficeDetails d;
  d.office = AdminDeliveryOfficeDetailsOffice::fromJson(asMap(at(body, "office")));
  d.members = mappedRecords<AdminDeliveryOfficeDetailsMember>(json::find(body, "members"));
  d.stores = mappedRecords<AdminDeliveryOfficeDetailsStore>(json::find(body, "stores"));
  d.orders = mappedRecords<AdminDeliveryOfficeDetailsOrder>(json::find(body, "orders"));
  d.settlements = mappedRecords<AdminDeliveryOfficeDetailsSettlement>(json::find(body, "settlements"));
  d.chargingOperations = mappedRecords<AdminDeliveryOfficeChargingOperation>(json::find(body, "charging_operations"));
  d.summary = AdminDeliveryOfficeDetailsSummary::fromJson(asMap(at(body, "summary")));
  return d;
}

AdminDeliveryOfficeSettlementRow AdminDeliveryOfficeSettlementRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryOfficeSettlementRow r;
  r.id = plainText(json, "id");
  r.officeId = plainText(json, "office_id");
  r.officeName = plainText(json, "office_name");
  r.officeCode = plainText(json, "office_code");
  r.deliveryId = plainText(json, "delivery_id");
  r.settlementDate = plainText(json, "settlement_date");
  r.status = plainText(json, "status");
  r.orderCount = asInt(at(json, "order_count"));
  r.grossCollected = asDouble(at(json, "gross_collected"));
  r.commissionAmount = asDouble(at(json, "commission_amount"));
  r.manualDeductionAmount = asDouble(at(json, "manual_deduction_amount"));
  r.manualDeductionReason = plainText(json, "manual_deduction_reason");
  r.lateDeductionAmount = asDouble(at(json, "late_deduction_amount"));
  r.officeNetAmount = asDouble(at(json, "office_net_amount"));
  r.driverName = plainText(json, "driver_name");
  r.adminSettlementId = plainText(json, "admin_settlement_id");
  return r;
}

AdminDeliveryOfficeAccountRow AdminDeliveryOfficeAccountRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryOfficeAccountRow r;
  r.officeId = plainText(json, "office_id");
  r.officeName = plainText(json, "office_name");
  r.officeCode = plainText(json, "office_code");
  r.settlementsCount = asInt(at(json, "settlements_count"));
  r.ordersCount = asInt(at(json, "orders_count"));
  r.grossCollected = asDouble(at(json, "gross_collected"));
  r.driverNetAmount = asDouble(at(json, "driver_net_amount"));
  r.officeNetAmount = asDouble(at(json, "office_net_amount"));
  r.settlementIds = textFormsKeepingNull(at(json, "settlement_ids"));
  return r;
}

AdminDeliveryOfficeAdminSettlementRow AdminDeliveryOfficeAdminSettlementRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryOfficeAdminSettlementRow r;
  r.officeName = plainText(json, "office_name");
  r.officeCode = plainText(json, "office_code");
  r.settledByName = plainText(json, "settled_by_name");
  r.periodFrom = plainText(json, "period_from");
  r.periodTo = plainText(json, "period_to");
  r.settlementCount = asInt(at(json, "settlement_count"));
  r.grossCollected = asDouble(at(json, "gross_collected"));
  r.driverNetAmount = asDouble(at(json, "driver_net_amount"));
  r.officeNetAmount = asDouble(at(json, "office_net_amount"));
  r.settledAt = plainText(json, "settled_at");
  return r;
}

AdminDeliveryOfficeSettlementSummary AdminDeliveryOfficeSettlementSummary::fromJson(const Json& json) {
  using namespace admin_json;
  return {asInt(at(json, "submitted_count")),
          asInt(at(json, "confirmed_count")),
          asDouble(at(json, "gross_collected")),
          asDouble(at(json, "office_net_amount")),
          asDouble(at(json, "outstanding_office_net_amount")),
          asInt(at(json, "outstanding_settlements_count"))};
}

AdminDeliveryOfficeSettlementOfficeOption AdminDeliveryOfficeSettlementOfficeOption::fromJson(const Json& json) {
  using namespace admin_json;
  return {plainText(json, "id"), plainText(json, "name"), plainText(json, "code")};
}

AdminDeliveryOfficeSettlementsPayload AdminDeliveryOfficeSettlementsPayload::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  AdminDeliveryOfficeSettlementsPayload p;
  p.settlements = mappedRecords<AdminDeliveryOfficeSettlementRow>(json::find(body, "settlements"));
  p.adminSettlements = mappedRecords<AdminDeliveryOfficeAdminSettlementRow>(json::find(body, "admin_settlements"));
  p.officeAccounts = mappedRecords<AdminDeliveryOfficeAccountRow>(json::find(body, "office_accounts"));
  p.summary = AdminDeliveryOfficeSettlementSummary::fromJson(asMap(at(body, "summary")));
  p.offices = mappedRecords<AdminDeliveryOfficeSettlementOfficeOption>(json::find(body, "offices"));
  return p;
}

}  // namespace kivo
