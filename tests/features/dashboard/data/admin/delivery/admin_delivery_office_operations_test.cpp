/*
 * Checks the delivery office calls of AdminRepository against a fake service: offices, their
 * members and wallets, attached stores and settlements. The first test runs a table of calls and
 * compares the requests byte for byte. The second registers replies one after another and checks
 * how they are read and that an error status surfaces as an exception. Two builder functions
 * supply inputs with stray spaces and blank texts, which the expected bodies then show trimmed,
 * kept or turned into null.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminDeliveryOfficeOperationsTest = test::RepositoryTest<AdminRepository>;

// The blank code and the unset order limit both have to appear as null in the body. The values are
// matched to fields by position, so reordering the struct's fields would change what they mean.
AdminDeliveryOfficeInput cairoExpress() {
  return {" Cairo Express ", "  ", 10.0, 2.0, 50.0, 0.5, std::nullopt, true};
}

// The shift end goes out as "16:00 " with its space, while the blank notes become null. The user
// id and shift start vary by case and are taken by value so that they can be moved into the
// result.
AdminDeliveryOfficeMemberInput driverMember(QString userId, QString shiftStart) {
  return {std::move(userId), "driver", "active", std::nullopt, 3, std::move(shiftStart), "16:00 ", "  "};
}

// Missing values follow two rules here. Office and member bodies keep the key and write null,
// whereas the wallet and close bodies, like the query strings, leave the key out.
TEST_F(AdminDeliveryOfficeOperationsTest, OfficeRequestsSendTheirBodies) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Overrides just the fields that the new-office case sends as null or true, so the update case
  // shows their other values. " CX " is trimmed to "CX", though the name keeps its spaces.
  AdminDeliveryOfficeInput coded = cairoExpress();
  coded.code = " CX ";
  coded.defaultMaxActiveOrders = 4;
  coded.isActive = false;
  // In a body, an id of plain digits is sent as a number and other ids as text: "42" gives 42,
  // "0x2A" stays text, and one close mixes 10 with "x7". In a path, the slash of "S/42" is escaped
  // so that it stays one segment. Argument order differs between calls: approve and remove take
  // the member before the office, the wallet call takes the office first, and a swap would still
  // compile. For settlements the second argument becomes q and the third status.
  const AdminRequestCase cases[] = {
      {"list", [](AdminRepository& r) { runTask(r.fetchDeliveryOffices()); }, "GET", "/api/admin/delivery-offices", ""},
      {"list with a search", [](AdminRepository& r) { runTask(r.fetchDeliveryOffices(" cairo ")); }, "GET",
       "/api/admin/delivery-offices?search=cairo", ""},
      {"list with a blank search", [](AdminRepository& r) { runTask(r.fetchDeliveryOffices("  ")); }, "GET",
       "/api/admin/delivery-offices", ""},
      {"detail", [](AdminRepository& r) { runTask(r.fetchDeliveryOfficeDetails("3")); }, "GET", "/api/admin/delivery-offices/3",
       ""},
      {"a new office with a blank code", [](AdminRepository& r) { runTask(r.createDeliveryOffice(cairoExpress())); }, "POST",
       "/api/admin/delivery-offices",
       R"({"name":" Cairo Express ","code":null,"default_commission_rate":10.0,"admin_store_request_cut_percent":2.0,)"
       R"("admin_app_order_share_percent":50.0,"late_deduction_per_minute":0.5,"default_max_active_orders":null,"is_active":true})"},
      {"an office update", [&](AdminRepository& r) { runTask(r.updateDeliveryOffice("3", coded)); }, "PUT",
       "/api/admin/delivery-offices/3",
       R"({"name":" Cairo Express ","code":"CX","default_commission_rate":10.0,"admin_store_request_cut_percent":2.0,)"
       R"("admin_app_order_share_percent":50.0,"late_deduction_per_minute":0.5,"default_max_active_orders":4,"is_active":false})"},
      {"a member with a text user id and a blank shift start",
       [](AdminRepository& r) { runTask(r.addDeliveryOfficeMember("3", driverMember("u-15", "  "))); }, "POST",
       "/api/admin/delivery-offices/3/members",
       R"({"user_id":"u-15","role":"driver","status":"active","commission_rate":null,"max_active_orders":3,)"
       R"("shift_start":null,"shift_end":"16:00 ","notes":null})"},
      {"a member with a numeric user id",
       [](AdminRepository& r) {
         // Reverses the builder's defaults: the rate is set and the limit cleared, so each is seen
         // once as a number and once as null. The shift start keeps its leading space, but the
         // notes are trimmed.
         AdminDeliveryOfficeMemberInput member = driverMember("15", " 08:00");
         member.commissionRate = 7.5;
         member.maxActiveOrders.reset();
         member.notes = " night shift ";
         runTask(r.addDeliveryOfficeMember("3", member));
       },
       "POST", "/api/admin/delivery-offices/3/members",
       R"({"user_id":15,"role":"driver","status":"active","commission_rate":7.5,"max_active_orders":null,)"
       R"("shift_start":" 08:00","shift_end":"16:00 ","notes":"night shift"})"},
      {"approve a member", [](AdminRepository& r) { runTask(r.approveDeliveryOfficeMember("21", "3")); }, "POST",
       "/api/admin/delivery-offices/3/members/21/approve", ""},
      {"remove a member", [](AdminRepository& r) { runTask(r.removeDeliveryOfficeMember("21", "3")); }, "DELETE",
       "/api/admin/delivery-offices/3/members/21", ""},
      {"a top-up with blank texts", [](AdminRepository& r) { runTask(r.topupDeliveryOfficeMemberWallet("3", "21", "topup", 50, " ", "")); },
       "POST", "/api/admin/delivery-offices/3/members/21/topup-wallet", R"({"amount":50.0,"action":"topup"})"},
      {"a deduction with a reason",
       [](AdminRepository& r) { runTask(r.topupDeliveryOfficeMemberWallet("3", "21", "deduct", 12.5, " late ", " late ")); },
       "POST", "/api/admin/delivery-offices/3/members/21/topup-wallet",
       R"({"amount":12.5,"action":"deduct","reason":"late","notes":"late"})"},
      {"attach a store", [](AdminRepository& r) { runTask(r.attachStoreToDeliveryOffice("3", "42")); }, "POST",
       "/api/admin/delivery-offices/3/stores", R"({"seller_id":42})"},
      {"attach a store of a text id", [](AdminRepository& r) { runTask(r.attachStoreToDeliveryOffice("3", "0x2A")); }, "POST",
       "/api/admin/delivery-offices/3/stores", R"({"seller_id":"0x2A"})"},
      {"detach a store", [](AdminRepository& r) { runTask(r.detachStoreFromDeliveryOffice("3", "S/42")); }, "DELETE",
       "/api/admin/delivery-offices/3/stores/S%2F42", ""},
      {"settlements without filters", [](AdminRepository& r) { runTask(r.fetchDeliveryOfficeSettlements(" ", "", "  ")); },
       "GET", "/api/admin/delivery-office-settlements", ""},
      {"settlements with every filter",
       [](AdminRepository& r) { runTask(r.fetchDeliveryOfficeSettlements(" 3 ", " ali ", "confirmed")); }, "GET",
       "/api/admin/delivery-office-settlements?office_id=3&status=confirmed&q=ali", ""},
      {"a close with ids and notes", [](AdminRepository& r) { runTask(r.closeDeliveryOfficeSettlement("3", {"10", "x7"}, " ok ")); },
       "POST", "/api/admin/delivery-office-settlements/close", R"({"office_id":3,"settlement_ids":[10,"x7"],"notes":"ok"})"},
      {"a close without ids or notes", [](AdminRepository& r) { runTask(r.closeDeliveryOfficeSettlement("3", {}, "  ")); },
       "POST", "/api/admin/delivery-office-settlements/close", R"({"office_id":3})"},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
  // An empty id throws instead of producing a path with a missing segment. These calls stand
  // outside the table because they have no request to compare.
  EXPECT_THROW(runTask(m_repository->approveDeliveryOfficeMember("", "3")), std::invalid_argument);
  EXPECT_THROW(runTask(m_repository->updateDeliveryOffice("", cairoExpress())), std::invalid_argument);
}

TEST_F(AdminDeliveryOfficeOperationsTest, RepliesAreReadWholeAndFailuresReachTheCaller) {
  m_service.on("GET", "/api/admin/delivery-offices", FakeResponse::json(200, Json::parse(R"({
    "offices": [{"id": 3, "name": "Cairo Express", "code": "CX", "drivers_count": "12"}, 7]
  })")));
  const auto offices = runTask(m_repository->fetchDeliveryOffices());
  ASSERT_EQ(offices.size(), 2u);
  EXPECT_EQ(offices[0].name, "Cairo Express");
  EXPECT_EQ(offices[0].driversCount, 12);
  // The reply names no share, so 50.0 is the reader's fallback.
  EXPECT_EQ(offices[0].adminAppOrderSharePercent, 50.0);
  // The entry 7 is no object; it is kept as a default row, so the list still has two.
  EXPECT_EQ(offices[1], AdminDeliveryOfficeRow{});
  // An object in place of the list and an array in place of the whole reply both read as no
  // offices, without an exception. The route is registered anew on each turn, and the dumped reply
  // tells which shape failed.
  for (const Json& reply : {Json{{"offices", Json::object()}}, Json::array()}) {
    m_service.on("GET", "/api/admin/delivery-offices", FakeResponse::json(200, reply));
    EXPECT_TRUE(runTask(m_repository->fetchDeliveryOffices()).empty()) << reply.dump();
  }

  m_service.on("GET", "/api/admin/delivery-offices/3", FakeResponse::json(200, Json::parse(R"({
    "office": {"id": 3, "customer_service_count": 2}, "members": [{"id": 1, "user": {"name": "Ali"}}],
    "summary": {"pending_members": 1}})")));
  const AdminDeliveryOfficeDetails details = runTask(m_repository->fetchDeliveryOfficeDetails("3"));
  EXPECT_EQ(details.office.customerServiceCount, 2);
  ASSERT_EQ(details.members.size(), 1u);
  // The member has no name of its own; the value comes from the nested user object.
  EXPECT_EQ(details.members[0].name, "Ali");
  EXPECT_EQ(details.summary.pendingMembers, 1);

  m_service.on("GET", "/api/admin/delivery-office-settlements",
               FakeResponse::json(200, Json::parse(R"({"office_accounts": [{"settlement_ids": [5, null]}]})")));
  const auto settlements = runTask(m_repository->fetchDeliveryOfficeSettlements());
  ASSERT_EQ(settlements.officeAccounts.size(), 1u);
  // Settlement ids are kept as text, and a null among them is not dropped but becomes the text
  // "null".
  EXPECT_EQ(settlements.officeAccounts[0].settlementIds, (QStringList{"5", "null"}));

  // The 422 has to reach the caller as an ApiException, so that a refused close cannot pass for a
  // finished one.
  m_service.on("POST", "/api/admin/delivery-office-settlements/close", FakeResponse::json(422, Json{{"message", "Closed"}}));
  EXPECT_THROW(runTask(m_repository->closeDeliveryOfficeSettlement("3", {"10"}, "")), ApiException);
}

}  // namespace
}  // namespace kivo
