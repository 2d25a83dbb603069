#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

TEST(AdminDeliveryOfficeReading, DefaultsOptionalNumbersAndMemberWallets) {
  struct OfficeCase {
    const char* name;
    const char* office;
    double cut, share;
    std::optional<std::int64_t> maxActive;
  };
  const OfficeCase offices[] = {
      {"no share percentages", "{}", 2.0, 50.0, std::nullopt},
      {"null share percentages", R"({"admin_store_request_cut_percent": null, "admin_app_order_share_percent": null})", 2.0,
       50.0, std::nullopt},
      {"unreadable share percentages", R"({"admin_store_request_cut_percent": "abc", "admin_app_order_share_percent": "abc"})",
       0.0, 0.0, std::nullopt},
      {"given share percentages", R"({"admin_store_request_cut_percent": "3.5", "admin_app_order_share_percent": 40})", 3.5,
       40.0, std::nullopt},
      {"an unreadable maximum", R"({"default_max_active_orders": "x"})", 2.0, 50.0, 0},
      {"a maximum", R"({"default_max_active_orders": "4"})", 2.0, 50.0, 4},
  };
  for (const OfficeCase& c : offices) {
    const Json json = Json::parse(c.office);
    const AdminDeliveryOfficeRow row = AdminDeliveryOfficeRow::fromJson(json);
    EXPECT_EQ(row.adminStoreRequestCutPercent, c.cut) << c.name;
    EXPECT_EQ(row.adminAppOrderSharePercent, c.share) << c.name;
    EXPECT_EQ(row.defaultMaxActiveOrders, c.maxActive) << c.name;
    const AdminDeliveryOfficeDetailsOffice office = AdminDeliveryOfficeDetailsOffice::fromJson(json);
    EXPECT_EQ(office.adminStoreRequestCutPercent, c.cut) << c.name;
    EXPECT_EQ(office.adminAppOrderSharePercent, c.share) << c.name;
    EXPECT_EQ(office.defaultMaxActiveOrders, c.maxActive) << c.name;
  }

  struct MemberCase {
    const char* name;
    const char* member;
    std::function<bool(const AdminDeliveryOfficeDetailsMember&)> holds;
  };
  const MemberCase members[] = {
      {"the user's balance when the member's is null", R"({"wallet_balance": null, "user": {"wallet_balance": "12.5"}})",
       [](const auto& m) { return m.walletBalance == 12.5; }},
      {"the member's own balance first", R"({"wallet_balance": "3", "user": {"wallet_balance": 9}})",
       [](const auto& m) { return m.walletBalance == 3.0; }},
      {"no balance at all", R"({"user": {}})", [](const auto& m) { return m.walletBalance == 0.0; }},
      {"a user that is no object", R"({"user": "Ali", "wallet_balance": 4})",
       [](const auto& m) { return m.name.isEmpty() && m.phone.isEmpty() && m.walletBalance == 4.0; }},
      {"name and phone from the user", R"({"id": 7, "role": "driver", "user": {"name": "Ali", "phone": 100}})",
       [](const auto& m) { return m.id == "7" && m.role == "driver" && m.name == "Ali" && m.phone == "100"; }},
      {"optional numbers", R"({"commission_rate": "x", "max_active_orders": null})",
       [](const auto& m) { return m.commissionRate == 0.0 && !m.maxActiveOrders; }},
      {"shift times as sent", R"({"shift_start": " 08:00", "shift_end": null, "accepting_orders_paused": "true"})",
       [](const auto& m) { return m.shiftStart == " 08:00" && m.shiftEnd.isEmpty() && !m.acceptingOrdersPaused; }},
  };
  for (const MemberCase& c : members) {
    EXPECT_TRUE(c.holds(AdminDeliveryOfficeDetailsMember::fromJson(Json::parse(c.member)))) << c.name;
  }
}

TEST(AdminDeliveryOfficeReading, ChargingOperationsTellDeductionsFromTopups) {
  struct Case {
    const char* name;
    const char* operation;
    bool topup;
    QString type;
    std::optional<double> balanceAfter;
  };
  const Case cases[] = {
      {"no type", "{}", true, "topup", std::nullopt},
      {"a deduction", R"({"type": "deduct", "balance_after": 40})", false, "deduct", 40.0},
      {"a deduction in capitals", R"({"type": "Deduct"})", false, "Deduct", std::nullopt},
      {"a deduction with a blank before it", R"({"type": " deduct", "balance_after": null})", false, " deduct", std::nullopt},
      {"a top-up in capitals", R"({"type": "TOPUP", "balance_after": "n/a"})", true, "TOPUP", 0.0},
      {"another kind", R"({"type": "refund"})", true, "refund", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto operation = AdminDeliveryOfficeChargingOperation::fromJson(Json::parse(c.operation));
    EXPECT_EQ(operation.isTopup(), c.topup) << c.name;
    EXPECT_EQ(operation.type, c.type) << c.name;
    EXPECT_EQ(operation.balanceAfter, c.balanceAfter) << c.name;
    EXPECT_EQ(operation.managerRole, "manager") << c.name;
  }
}

TEST(AdminDeliveryOfficeReading, TheDetailAndTheSettlementsReadEveryPart) {
  const AdminDeliveryOfficeDetails details = AdminDeliveryOfficeDetails::fromJson(Json::parse(R"({
    "office": {"id": 3, "name": "Cairo Express", "code": "CX", "is_active": true, "default_commission_rate": "10",
               "late_deduction_per_minute": 0.5, "managers_count": 1, "supervisors_count": "2",
               "customer_service_count": 3, "drivers_count": 12.4},
    "members": [{"id": 1}, 5],
    "stores": [{"seller_id": 9, "store_name": "Bakery", "seller_name": "Mona", "phone": "0100", "is_active": true,
                "is_store_open": false}],
    "orders": [{"order_id": 41, "display_id": "#41", "status": "delivered", "driver": "Ali", "supervisor": "Sara",
                "customer": "Omar", "total_amount": "120.5"}],
    "settlements": [{"settlement_date": "2026-03-01", "status": "submitted", "driver_name": "Ali", "order_count": "4",
                     "gross_collected": 400, "manual_deduction_amount": 10, "manual_deduction_reason": "late",
                     "office_net_amount": 38}],
    "charging_operations": [{"driver_id": 5, "amount": "50", "manager_role": "supervisor"}],
    "summary": {"pending_members": 2, "submitted_settlements": "1", "active_orders": 7}
  })"));
  const AdminDeliveryOfficeDetailsOffice expectedOffice{"3", "Cairo Express", "CX", true, 10.0, 2.0, 50.0, 0.5,
                                                        std::nullopt, 1, 2, 3, 12};
  EXPECT_EQ(details.office, expectedOffice);
  ASSERT_EQ(details.members.size(), 2u);
  EXPECT_EQ(details.members[1], AdminDeliveryOfficeDetailsMember{});
  EXPECT_EQ(details.stores, (std::vector<AdminDeliveryOfficeDetailsStore>{{"9", "Bakery", "Mona", "0100", true, false}}));
  EXPECT_EQ(details.orders,
            (std::vector<AdminDeliveryOfficeDetailsOrder>{{"41", "#41", "delivered", "Ali", "Sara", "Omar", 120.5}}));
  EXPECT_EQ(details.settlements, (std::vector<AdminDeliveryOfficeDetailsSettlement>{
                                     {"2026-03-01", "submitted", "Ali", 4, 400.0, 10.0, "late", 38.0}}));
  ASSERT_EQ(details.chargingOperations.size(), 1u);
  EXPECT_EQ(details.chargingOperations[0].managerRole, "supervisor");
  EXPECT_EQ(details.chargingOperations[0].amount, 50.0);
  EXPECT_EQ(details.summary, (AdminDeliveryOfficeDetailsSummary{2, 1, 7}));
  EXPECT_EQ(AdminDeliveryOfficeDetails::fromJson(Json("x")), AdminDeliveryOfficeDetails{});
  EXPECT_EQ(AdminDeliveryOfficeDetails{}.office.adminAppOrderSharePercent, 50.0);

  const auto settlements = AdminDeliveryOfficeSettlementsPayload::fromJson(Json::parse(R"({
    "settlements": [{"id": 10, "office_id": 3, "office_name": "Cairo Express", "office_code": "CX", "delivery_id": 5,
                     "settlement_date": "2026-03-01", "status": "confirmed", "order_count": 4, "gross_collected": "400",
                     "commission_amount": 40, "manual_deduction_amount": 0, "manual_deduction_reason": null,
                     "late_deduction_amount": 2.5, "office_net_amount": 38, "driver_name": "Ali",
                     "admin_settlement_id": null}],
    "admin_settlements": [{"office_name": "Cairo Express", "office_code": "CX", "settled_by_name": "Admin",
                           "period_from": "2026-02-01", "period_to": "2026-02-28", "settlement_count": 20,
                           "gross_collected": 9000, "driver_net_amount": 8000, "office_net_amount": 1000,
                           "settled_at": "2026-03-01 10:00"}],
    "office_accounts": [{"office_id": 3, "settlements_count": 2, "orders_count": 9, "gross_collected": 900,
                         "driver_net_amount": 800, "office_net_amount": 100, "settlement_ids": [5, null, "x7", 2.5]},
                        {"settlement_ids": "5"}],
    "summary": {"submitted_count": 1, "confirmed_count": 2, "gross_collected": "1300.5", "office_net_amount": 138,
                "outstanding_office_net_amount": 100, "outstanding_settlements_count": 2},
    "offices": [{"id": 3, "name": "Cairo Express", "code": "CX"}, []]
  })"));
  ASSERT_EQ(settlements.settlements.size(), 1u);
  EXPECT_EQ(settlements.settlements[0],
            (AdminDeliveryOfficeSettlementRow{"10", "3", "Cairo Express", "CX", "5", "2026-03-01", "confirmed", 4, 400.0,
                                              40.0, 0.0, "", 2.5, 38.0, "Ali", ""}));
  EXPECT_EQ(settlements.adminSettlements,
            (std::vector<AdminDeliveryOfficeAdminSettlementRow>{{"Cairo Express", "CX", "Admin", "2026-02-01", "2026-02-28",
                                                                 20, 9000.0, 8000.0, 1000.0, "2026-03-01 10:00"}}));
  ASSERT_EQ(settlements.officeAccounts.size(), 2u);
  EXPECT_EQ(settlements.officeAccounts[0].settlementIds, (QStringList{"5", "null", "x7", "2.5"}));
  EXPECT_EQ(settlements.officeAccounts[0].grossCollected, 900.0);
  EXPECT_TRUE(settlements.officeAccounts[1].settlementIds.isEmpty());
  EXPECT_EQ(settlements.summary, (AdminDeliveryOfficeSettlementSummary{1, 2, 1300.5, 138.0, 100.0, 2}));
  EXPECT_EQ(settlements.offices, (std::vector<AdminDeliveryOfficeSettlementOfficeOption>{{"3", "Cairo Express", "CX"}, {}}));
  EXPECT_EQ(AdminDeliveryOfficeSettlementsPayload::fromJson(Json::array()), AdminDeliveryOfficeSettlementsPayload{});
}

}  // namespace
}  // namespace kivo
