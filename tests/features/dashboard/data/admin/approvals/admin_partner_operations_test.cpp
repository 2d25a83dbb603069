/*
 * Exercises the seller and courier side of AdminRepository against a fake HTTP service.
 * Table-driven tests run the calls and compare the method, target and body bytes they sent, while
 * the reading tests feed in JSON with odd values and check which of them fall back and which
 * throw. The tests that need the service share the fixture's m_service and m_repository, and a
 * reply has to be registered with on() before the call that consumes it. The two details tests
 * call fromJson directly and need no service.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/utils/json_read.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminPartnerOperationsTest = test::RepositoryTest<AdminRepository>;

TEST_F(AdminPartnerOperationsTest, ListsSendTheirPagingAndOnlyTheFiltersThatApply) {
  // The reply carries no rows at all, so the calls must also accept an object without keys: an
  // exception out of runTask would fail the test.
  m_service.on("GET", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Search text is trimmed before it is sent, so " Mona " becomes search=Mona and a text of spaces
  // drops the parameter. A status of "all", an empty status and no status give the same target,
  // without status. The pending lists take just a page number, and the repository adds per_page=5
  // itself. Targets are compared as whole strings, so the order of the query parameters counts
  // too.
  const AdminRequestCase cases[] = {
      {"sellers", [](AdminRepository& r) { runTask(r.fetchSellers(2, 30, " Mona ")); }, "GET",
       "/api/admin/sellers?page=2&per_page=30&search=Mona", ""},
      {"sellers without an office", [](AdminRepository& r) { runTask(r.fetchSellers(1, 12, "  ", true)); }, "GET",
       "/api/admin/sellers?page=1&per_page=12&unassigned_delivery_office=true", ""},
      {"delivery of every status", [](AdminRepository& r) { runTask(r.fetchDelivery(1, 100, "", QString("all"))); }, "GET",
       "/api/admin/delivery?page=1&per_page=100", ""},
      {"delivery with an empty status", [](AdminRepository& r) { runTask(r.fetchDelivery(1, 30, " Ali ", QString(""))); }, "GET",
       "/api/admin/delivery?page=1&per_page=30&search=Ali", ""},
      {"delivery without status", [](AdminRepository& r) { runTask(r.fetchDelivery(3, 30)); }, "GET",
       "/api/admin/delivery?page=3&per_page=30", ""},
      {"blocked delivery", [](AdminRepository& r) { runTask(r.fetchDelivery(1, 30, "", QString("blocked"))); }, "GET",
       "/api/admin/delivery?page=1&per_page=30&status=blocked", ""},
      {"pending sellers", [](AdminRepository& r) { runTask(r.fetchPendingSellers(3)); }, "GET",
       "/api/admin/pending/sellers?page=3&per_page=5", ""},
      {"pending delivery", [](AdminRepository& r) { runTask(r.fetchPendingDelivery(1)); }, "GET",
       "/api/admin/pending/delivery?page=1&per_page=5", ""},
      {"seller", [](AdminRepository& r) { runTask(r.fetchSellerDetails("S-4")); }, "GET", "/api/admin/sellers/S-4", ""},
      {"delivery worker", [](AdminRepository& r) { runTask(r.fetchDeliveryDetails("9")); }, "GET", "/api/admin/delivery/9", ""},
      {"fleet map", [](AdminRepository& r) { runTask(r.fetchDeliveryFleetMap()); }, "GET", "/api/admin/delivery/fleet-map", ""},
  };
  // The helper's size check is an ASSERT, which returns from the helper, so a case that sends no
  // request or two stops the cases after it. A wrong method, target or body is reported and the
  // loop goes on.
  test::expectAdminRequests(m_service, *m_repository, cases);
}

TEST_F(AdminPartnerOperationsTest, DeliveryRowsPickNameAndPhoneAndATextCashOnHandFailsTheList) {
  // Each row makes the first choices unusable. In the first, full_name is only spaces and phone is
  // null, so name and the trimmed mobile are used. In the second, phone holds the text "null",
  // which counts as missing, so the number comes from payoutWalletNumber.
  m_service.on("GET", "/api/admin/delivery", FakeResponse::json(200, Json::parse(R"({
    "delivery": [{"id": "D-12", "full_name": "   ", "name": "Ali", "phone": null, "mobile": " 0100 ", "activeOrders": "2",
                  "cashOnHand": 150.5, "cashOverLimit": true},
                 {"id": 13, "fullName": "Omar", "phone": "null", "payoutWalletNumber": "0111"}],
    "pagination": {"current_page": 1, "last_page": 1, "per_page": 30, "total": 2}})")));
  const auto page = runTask(m_repository->fetchDelivery(1, 30));
  ASSERT_EQ(page.data.size(), 2u);
  // The text "2" is accepted as the count 2, while the cash amount is given as a JSON number
  // because a text there fails the read.
  EXPECT_EQ(page.data[0], (AdminDeliveryRow{"D-12", "Ali", "0100", "", 2, "", 150.5, true}));
  // The number is taken out of the text id: "D-12" gives 12, not -12, as the dash belongs to the
  // prefix.
  EXPECT_EQ(page.data[0].numericId(), 12);
  // A numeric id is kept as the text "13", and the absent count, amount and flag become 0, 0.0 and
  // false.
  EXPECT_EQ(page.data[1], (AdminDeliveryRow{"13", "Omar", "0111", "", 0, "", 0.0, false}));

  // Registering the same method and path again replaces the earlier reply. The first row merely
  // lacks cashOnHand, which is allowed, so the failure comes from the text "150" in the second.
  m_service.on("GET", "/api/admin/delivery",
               FakeResponse::json(200, Json::parse(R"({"delivery": [{"id": 1}, {"id": 2, "cashOnHand": "150"}]})")));
  // One bad row fails the whole list; the caller gets no partial page.
  EXPECT_THROW(runTask(m_repository->fetchDelivery(1, 30)), json::JsonReadError);
}

TEST(AdminDeliveryDetailsReading, StrictValuesFailTheReadAndTheRestFallsBack) {
  // An empty object is readable and yields the fallbacks, so a missing key is no error even for
  // maxCashLimit and vehicle, which throw further down when their type is wrong.
  const AdminDeliveryDetailsDelivery defaults = AdminDeliveryDetailsDelivery::fromJson(Json::object());
  EXPECT_EQ(defaults.maxCashLimit, 2000.0);
  EXPECT_EQ(defaults.availabilityStatus, "offline");
  EXPECT_FALSE(defaults.vehicle);
  EXPECT_FALSE(defaults.hasVehicleLicense);

  // Mixes usable, null and wrongly typed values in one object, so that each field shows its own
  // rule. For latitude the keys are tried in turn: latitude is null, current_latitude holds
  // "30.05" and is parsed from text, and the 1 under lat is not used.
  const AdminDeliveryDetailsDelivery worker = AdminDeliveryDetailsDelivery::fromJson(Json::parse(R"({
    "vehicle": "motorcycle", "maxCashLimit": 3500, "availabilityStatus": null, "hasVehicleLicense": "yes",
    "cashOnHand": "150", "latitude": null, "current_latitude": "30.05", "lat": 1, "longitude": 200, "lng": 31,
    "docImages": ["a.png", null, 5]})"));
  EXPECT_EQ(worker.vehicle, QString("motorcycle"));
  EXPECT_EQ(worker.maxCashLimit, 3500.0);
  EXPECT_EQ(worker.availabilityStatus, "offline");
  // The text "yes" does not count as true.
  EXPECT_FALSE(worker.hasVehicleLicense);
  EXPECT_EQ(worker.cashOnHand, 150.0);  // lenient here
  EXPECT_EQ(worker.latitude, 30.05);
  EXPECT_FALSE(worker.longitude);  // 200 is out of range, and "lng" is not read after it
  // No entry is dropped: null becomes the text "null" and 5 becomes "5", so positions match the
  // reply.
  EXPECT_EQ(worker.docImages, (QStringList{"a.png", "null", "5"}));
  EXPECT_EQ(AdminDeliveryDetailsDelivery::fromJson(Json{{"hasVehicleLicense", false}}).hasVehicleLicense, false);

  // These fields refuse a wrong type instead of falling back: even "2000", which would parse as a
  // number, throws. The objects are wrapped in "delivery" so that the error has to pass through
  // the outer read as well.
  for (const char* wrong : {R"({"vehicle": 5})", R"({"maxCashLimit": "2000"})", R"({"vehicle": ["car"]})"}) {
    EXPECT_THROW(AdminDeliveryDetails::fromJson(Json{{"delivery", Json::parse(wrong)}}), json::JsonReadError) << wrong;
  }
  // Orders are read leniently: the text total "45.5" becomes 45.5, and the entry "x", which is no
  // object, becomes a default summary and keeps its place in the list.
  const AdminDeliveryDetails details = AdminDeliveryDetails::fromJson(Json::parse(R"({
    "delivery": {"id": 9, "name": "Ali"}, "orders": [{"id": "ORD-1", "total": "45.5"}, "x"]})"));
  EXPECT_EQ(details.delivery.name, "Ali");
  ASSERT_EQ(details.orders.size(), 2u);
  EXPECT_EQ(details.orders[0].total, 45.5);
  EXPECT_EQ(details.orders[1], AdminDeliveryOrderSummary{});
}

TEST(AdminSellerDetailsReading, CoordinatesDocumentsAndMissingSeller) {
  // A predicate is used because the cases look at different fields; a failure therefore reports
  // the case's name, not the value that differed.
  struct Case {
    const char* name;
    const char* seller;
    std::function<bool(const AdminSellerDetailsSeller&)> holds;
  };
  // The short keys lat and lng stand in when the long ones are absent, but a value that is present
  // and out of range ends the search: latitude 95 lies beyond 90, and the 30 under lat is not used
  // after it. A null is passed over, as the appliedAt case shows.
  const Case cases[] = {
      {"latitude from lat", R"({"lat": 30.05, "lng": "31.2"})",
       [](const auto& s) { return s.latitude == 30.05 && s.longitude == 31.2; }},
      {"an out of range latitude is none", R"({"latitude": 95, "lat": 30})", [](const auto& s) { return !s.latitude; }},
      {"documents keep null as text", R"({"docImages": [null, " a.png "], "docItems": [{"type": "id", "url": "u"}, 3]})",
       [](const auto& s) {
         // Image names keep their outer spaces, and the docItems entry 3, not being an object,
         // still takes a place as an empty AdminDocumentImage.
         return s.docImages == QStringList{"null", " a.png "} && s.docItems.size() == 2 &&
                s.docItems[0] == AdminDocumentImage{"id", "u", std::nullopt} && s.docItems[1] == AdminDocumentImage{};
       }},
      {"applied at from the snake key", R"({"appliedAt": null, "applied_at": "2026-01-02"})",
       [](const auto& s) { return s.appliedAt == QString("2026-01-02"); }},
      {"optional texts as sent", R"({"line1": " 5 Nile St ", "payoutMethod": "wallet", "storeActivity": 3})",
       [](const auto& s) {
         // The address line is not trimmed, and the number 3 becomes text. Absent keys leave their
         // optionals unset instead of holding an empty string.
         return s.line1 == QString(" 5 Nile St ") && s.payoutMethod == QString("wallet") && s.storeActivity == QString("3") &&
                !s.line2 && !s.payoutInstaEmail;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.holds(AdminSellerDetails::fromJson(Json{{"seller", Json::parse(c.seller)}}).seller)) << c.name;
  }
  // A reply without "seller" does not throw; it reads as a default-constructed seller.
  const AdminSellerDetailsSeller none = AdminSellerDetails::fromJson(Json{{"ok", true}}).seller;
  EXPECT_EQ(none, AdminSellerDetailsSeller{});
  // The comparison above would still hold if the defaults themselves changed, so several of them
  // are spelled out here.
  EXPECT_TRUE(none.name.isEmpty() && none.products == 0 && none.docImages.isEmpty() && !none.latitude && !none.appliedAt);
}

TEST_F(AdminPartnerOperationsTest, PagesAndTheFleetMapAreRead) {
  m_service.on("GET", "/api/admin/sellers", FakeResponse::json(200, Json::parse(R"({
    "sellers": [{"id": "SEL-0042", "name": "Mona", "storeName": "Bakery", "products": "3", "orders": 2.5}, []],
    "pagination": {"current_page": 1, "last_page": 2, "per_page": 30, "total": 31}})")));
  const auto sellers = runTask(m_repository->fetchSellers(1, 30));
  ASSERT_EQ(sellers.data.size(), 2u);
  // Counts are read leniently: the text "3" gives 3, and 2.5 becomes 3, not 2.
  EXPECT_EQ(sellers.data[0], (AdminSellerRow{"SEL-0042", "Mona", "", "Bakery", 3, 3, ""}));
  // The prefix and the leading zeros are skipped, so "SEL-0042" gives 42.
  EXPECT_EQ(sellers.data[0].numericId(), 42);
  // The empty array among the sellers is no object and yields a default row instead of shortening
  // the page.
  EXPECT_EQ(sellers.data[1], AdminSellerRow{});
  EXPECT_EQ(sellers.pagination, (ApiPagination{1, 2, 30, 31}));

  m_service.on("GET", "/api/admin/pending/sellers", FakeResponse::json(200, Json::parse(R"({
    "sellers": [{"id": 5, "category": "food", "appliedAt": "2026-03-01"}]})")));
  const auto pendingSellers = runTask(m_repository->fetchPendingSellers(1));
  ASSERT_EQ(pendingSellers.data.size(), 1u);
  EXPECT_EQ(pendingSellers.data[0], (AdminPendingSellerRow{"5", "", "", "food", "", "2026-03-01", ""}));
  // This reply has no pagination key, so the page reports the default values while its row is
  // still read.
  EXPECT_EQ(pendingSellers.pagination, ApiPagination{});

  m_service.on("GET", "/api/admin/pending/delivery", FakeResponse::json(200, Json::parse(R"({
    "delivery": [{"id": "D7", "phone": 100, "vehicle": "bike"}]})")));
  const auto pendingDelivery = runTask(m_repository->fetchPendingDelivery(1));
  ASSERT_EQ(pendingDelivery.data.size(), 1u);
  EXPECT_EQ(pendingDelivery.data[0], (AdminPendingDeliveryRow{"D7", "", "100", "", "bike", "", ""}));
  EXPECT_EQ(pendingDelivery.data[0].numericId(), 7);

  // The fleet map is handed on as raw JSON, so the result is compared with the whole reply.
  const Json fleet = Json::parse(R"({"summary": {"online_drivers": 4}, "unassigned_orders": [{"id": 1, "waiting_minutes": 12}]})");
  m_service.on("GET", "/api/admin/delivery/fleet-map", FakeResponse::json(200, fleet));
  EXPECT_EQ(runTask(m_repository->fetchDeliveryFleetMap()), fleet);
  // A reply that is an array comes back as an empty object, so the caller can look up keys without
  // checking the type first.
  m_service.on("GET", "/api/admin/delivery/fleet-map", FakeResponse::json(200, Json::array()));
  EXPECT_EQ(runTask(m_repository->fetchDeliveryFleetMap()), Json::object());
}

TEST_F(AdminPartnerOperationsTest, ActionsSendTheirRequests) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // One moment is sent in two forms, as local time without an offset and as UTC with a Z. The
  // expected 18:00 and 16:00Z agree only where local time is two hours ahead of UTC on that date,
  // so the result depends on the time zone the process runs in.
  const QDateTime localEnd(QDate(2025, 1, 31), QTime(18, 0), Qt::LocalTime);
  // Bodies are compared as bytes, so key order matters as much as the values. In a block, a blank
  // or absent reason and an absent end time leave their keys out, and " late " is trimmed. In an
  // update the texts go out as given, spaces included, and an unset phone or store name is sent as
  // null, which differs from an empty store name sent as an empty text.
  const AdminRequestCase cases[] = {
      {"approve seller", [](AdminRepository& r) { runTask(r.approveSeller(42)); }, "POST", "/api/admin/sellers/42/approve", ""},
      {"reject seller", [](AdminRepository& r) { runTask(r.rejectSeller(42)); }, "POST", "/api/admin/sellers/42/reject", ""},
      {"permanent seller block without a reason",
       [](AdminRepository& r) { runTask(r.blockSeller(42, true, QString("   "), std::nullopt)); }, "POST",
       "/api/admin/sellers/42/block", R"({"permanent":true})"},
      {"temporary delivery block until a local time",
       [&](AdminRepository& r) { runTask(r.blockDelivery(9, false, QString(" late "), localEnd)); }, "POST",
       "/api/admin/delivery/9/block", R"({"permanent":false,"until":"2025-01-31T18:00:00.000","reason":"late"})"},
      {"block until a UTC time", [&](AdminRepository& r) { runTask(r.blockSeller(42, false, std::nullopt, localEnd.toUTC())); },
       "POST", "/api/admin/sellers/42/block", R"({"permanent":false,"until":"2025-01-31T16:00:00.000Z"})"},
      {"unblock seller", [](AdminRepository& r) { runTask(r.unblockSeller(42)); }, "POST", "/api/admin/sellers/42/unblock", ""},
      {"delete seller", [](AdminRepository& r) { runTask(r.deleteSeller(42)); }, "DELETE", "/api/admin/sellers/42", ""},
      {"update seller without phone or store",
       [](AdminRepository& r) { runTask(r.updateSeller("SEL-42", " Mona ", "m@x.eg", std::nullopt, std::nullopt)); }, "PUT",
       "/api/admin/sellers/SEL-42", R"({"name":" Mona ","email":"m@x.eg","phone":null,"store_name":null})"},
      {"update seller", [](AdminRepository& r) { runTask(r.updateSeller("42", "Mona", "", QString(" 0100 "), QString(""))); }, "PUT",
       "/api/admin/sellers/42", R"({"name":"Mona","email":"","phone":" 0100 ","store_name":""})"},
      {"approve delivery", [](AdminRepository& r) { runTask(r.approveDelivery(9)); }, "POST", "/api/admin/delivery/9/approve", ""},
      {"reject delivery", [](AdminRepository& r) { runTask(r.rejectDelivery(9)); }, "POST", "/api/admin/delivery/9/reject", ""},
      {"unblock delivery", [](AdminRepository& r) { runTask(r.unblockDelivery(9)); }, "POST", "/api/admin/delivery/9/unblock", ""},
      {"delete delivery", [](AdminRepository& r) { runTask(r.deleteDelivery(9)); }, "DELETE", "/api/admin/delivery/9", ""},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
}

}  // namespace
}  // namespace kivo
