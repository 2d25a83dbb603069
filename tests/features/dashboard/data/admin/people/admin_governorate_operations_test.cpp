/*
 * Checks the AdminRepository calls that manage governorates, their cities and their
 * administrators, using a fake HTTP service. Much of it concerns fallbacks: the governorate list
 * turns from the admin route to the public catalog, and the administrator list is rebuilt from the
 * governorates when its own route gives no usable list. The tests vary the replies of these routes
 * together and check the rows, the requests made and the error that is passed on. Oversight has
 * its own rule, where only a 404 yields a substitute and other failures share one message.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminGovernorateOperationsTest = test::RepositoryTest<AdminRepository>;

// These two routes form the fallback chain: the admin route is asked first, the catalog only when
// that gives nothing usable.
const char* const adminGovernorates = "/api/admin/governorates";
const char* const catalogGovernorates = "/api/catalog/all-governorates";

// Reduces a list to its Arabic names in the order received, so one comparison covers both which
// governorates were kept and their order.
QStringList arabicNames(const std::vector<GovernorateItem>& governorates) {
  QStringList names;
  for (const GovernorateItem& governorate : governorates) names.append(governorate.nameAr);
  return names;
}

TEST_F(AdminGovernorateOperationsTest, RequestsSendTheirPathsAndBodies) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // City names go out untrimmed, but an empty or absent English name drops its key. The centre is
  // sent only as a pair: 30.04 without a longitude, or 31.2 without a latitude, leaves out both
  // keys. The radius and is_active are in each city body. Promoting user 9 sends user_id alone,
  // while a new administrator is described by name and email.
  const AdminRequestCase cases[] = {
      {"toggle a governorate", [](AdminRepository& r) { runTask(r.toggleGovernorate(3)); }, "POST",
       "/api/admin/governorates/3/toggle", ""},
      {"toggle a city", [](AdminRepository& r) { runTask(r.toggleCity(31)); }, "POST", "/api/admin/cities/31/toggle", ""},
      {"a city with its centre",
       [](AdminRepository& r) { runTask(r.addCityToGovernorate(3, " الدقي ", QString(" Dokki "), 30.04, 31.2, 5)); }, "POST",
       "/api/admin/governorates/3/cities",
       R"({"name_ar":" الدقي ","name_en":" Dokki ","center_latitude":30.04,"center_longitude":31.2,"radius_km":5.0,"is_active":true})"},
      {"a latitude without a longitude sends neither",
       [](AdminRepository& r) { runTask(r.addCityToGovernorate(3, "الدقي", QString(""), 30.04, std::nullopt, 15)); }, "POST",
       "/api/admin/governorates/3/cities", R"({"name_ar":"الدقي","radius_km":15.0,"is_active":true})"},
      {"no English name, a longitude alone",
       [](AdminRepository& r) { runTask(r.addCityToGovernorate(3, "الدقي", std::nullopt, std::nullopt, 31.2, 2.5)); }, "POST",
       "/api/admin/governorates/3/cities", R"({"name_ar":"الدقي","radius_km":2.5,"is_active":true})"},
      {"promote an existing user", [](AdminRepository& r) { runTask(r.assignGovernorateAdmin(3, AdminGovernorateAdminInput{.userId = 9})); },
       "POST", "/api/admin/governorates/3/assign-admin", R"({"user_id":9})"},
      {"a new administrator without a phone",
       [](AdminRepository& r) {
         // Password and phone stay unset, and the expected body has no key for either: absent
         // values are omitted, not sent as null or empty.
         AdminGovernorateAdminInput admin;
         admin.name = QStringLiteral("Omar");
         admin.email = QStringLiteral("omar@kivo.test");
         runTask(r.assignGovernorateAdmin(3, admin));
       },
       "POST", "/api/admin/governorates/3/assign-admin", R"({"name":"Omar","email":"omar@kivo.test"})"},
      {"remove an administrator", [](AdminRepository& r) { runTask(r.removeGovernorateAdmin(3, 9)); }, "DELETE",
       "/api/admin/governorates/3/admins/9", ""},
      {"toggle a block", [](AdminRepository& r) { runTask(r.toggleGovernorateAdminBlock(9)); }, "POST",
       "/api/admin/governorate-admins/9/toggle-block", ""},
      {"oversight", [](AdminRepository& r) { runTask(r.fetchGovernorateAdminOversight(9)); }, "GET",
       "/api/admin/governorate-admins/9/oversight", ""},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
}

// The password is compared, never printed.
TEST_F(AdminGovernorateOperationsTest, ANewAdministratorsKeysGoInOrderThePasswordAsTyped) {
  m_service.on("POST", "/api/admin/governorates/3/assign-admin", FakeResponse::json(200, Json{{"user", {{"id", 12}}}}));
  // The values are positional, so their order must follow the struct: user id, name, email,
  // password, phone. Leaving the user id empty selects the creation of a new administrator.
  AdminGovernorateAdminInput admin{std::nullopt, QStringLiteral("Omar"), QStringLiteral("omar@kivo.test"),
                                   QStringLiteral(" pass word "), QStringLiteral("0100")};
  const Json reply = runTask(m_repository->assignGovernorateAdmin(3, admin));
  EXPECT_EQ(reply, (Json{{"user", {{"id", 12}}}}));
  const auto requests = m_service.requestsTo("POST", "/api/admin/governorates/3/assign-admin");
  ASSERT_EQ(requests.size(), 1);
  const Json body = requests[0].json().value_or(Json());
  // Collects the keys in the order of the body. Sorted keys would put email before name, so the
  // check below holds only while the JSON type keeps insertion order.
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "email", "password", "phone"}));
  // Comparing inside EXPECT_TRUE keeps both texts out of a failure message; EXPECT_EQ would print
  // them. The outer spaces must survive, since trimming would store another password than the one
  // typed.
  EXPECT_TRUE(body.value("password", std::string()) == " pass word ") << "the password must go as typed";

  // A successful reply that is a list is replaced by an empty object, so the caller always gets an
  // object here.
  m_service.on("POST", "/api/admin/governorates/3/assign-admin", FakeResponse::json(200, Json::array({1})));
  EXPECT_EQ(runTask(m_repository->assignGovernorateAdmin(3, AdminGovernorateAdminInput{.userId = 9})), Json::object());
}

// The call never throws in these cases. A non-empty admin list wins; otherwise the catalog is
// asked, and if that fails as well the result is an empty list, which therefore can mean either
// "none" or "no source worked".
TEST_F(AdminGovernorateOperationsTest, TheGovernorateListFallsBackToTheCatalogAndLastToNone) {
  // The two sources name different governorates, so the resulting name tells which one was used.
  // The catalog may be a bare list, as here, or an object with a governorates key; the admin route
  // accepts only the object form.
  const FakeResponse cairo = FakeResponse::json(200, Json::parse(R"({"governorates": [{"id": 1, "name_ar": "القاهرة"}]})"));
  const FakeResponse giza = FakeResponse::json(200, Json::parse(R"([{"id": 2, "name_ar": "الجيزة"}, "x"])"));
  struct Case {
    const char* name;
    FakeResponse admin;
    FakeResponse catalog;
    QStringList names;
    bool catalogAsked;
  };
  // Entries that are no objects are skipped, but one malformed object rejects its whole source.
  // With ids 1 and "2" in the admin list, even the good first row is dropped and the catalog
  // answers instead. The same fault in the catalog, an admins_count given as the text "1", leaves
  // nothing to fall back on, so the list is empty.
  const Case cases[] = {
      {"a non-empty admin list", cairo, giza, {"القاهرة"}, false},
      {"objects of the admin list, others skipped",
       FakeResponse::json(200, Json::parse(R"({"governorates": ["x", {"id": 1, "name_ar": "القاهرة"}, 3, {"id": 4, "name_ar": "أسوان"}]})")),
       giza, {"القاهرة", "أسوان"}, false},
      {"the admin list refused", FakeResponse::json(403, Json{{"message", "Forbidden"}}), giza, {"الجيزة"}, true},
      {"an empty admin list", FakeResponse::json(200, Json{{"governorates", Json::array()}}), giza, {"الجيزة"}, true},
      {"an admin list of texts only", FakeResponse::json(200, Json{{"governorates", Json::array({"x"})}}), giza, {"الجيزة"}, true},
      {"an admin reply that is a list", FakeResponse::json(200, Json::parse(R"([{"id": 1, "name_ar": "القاهرة"}])")), giza,
       {"الجيزة"}, true},
      {"a malformed admin governorate",
       FakeResponse::json(200, Json::parse(R"({"governorates": [{"id": 1, "name_ar": "القاهرة"}, {"id": "2"}]})")), giza,
       {"الجيزة"}, true},
      {"the catalog under governorates", FakeResponse(500), cairo, {"القاهرة"}, true},
      {"an empty catalog", FakeResponse(500), FakeResponse::json(200, Json{{"governorates", Json::array()}}), {}, true},
      {"a catalog under another key", FakeResponse(500),
       FakeResponse::json(200, Json::parse(R"({"items": [{"id": 2, "name_ar": "الجيزة"}]})")), {}, true},
      {"a catalog failure", FakeResponse(500), FakeResponse(503), {}, true},
      {"a malformed catalog governorate", FakeResponse(500),
       FakeResponse::json(200, Json::parse(R"([{"id": 2, "name_ar": "الجيزة"}, {"id": 3, "admins_count": "1"}])")), {}, true},
  };
  for (const Case& c : cases) {
    // The request counts below are per case, so the log has to be emptied each time.
    m_service.clearRequests();
    m_service.on("GET", adminGovernorates, c.admin);
    m_service.on("GET", catalogGovernorates, c.catalog);
    EXPECT_EQ(arabicNames(runTask(m_repository->fetchGovernorates())), c.names) << c.name;
    // The admin route is asked exactly once, even when it fails: there is no retry before the
    // catalog.
    EXPECT_EQ(m_service.requestsTo("GET", adminGovernorates).size(), 1) << c.name;
    // Makes sure the catalog isn't called needlessly when the admin list was good enough.
    EXPECT_EQ(m_service.requestsTo("GET", catalogGovernorates).size(), c.catalogAsked ? 1 : 0) << c.name;
  }
}

TEST_F(AdminGovernorateOperationsTest, AdministratorRowsBuiltFromTheGovernoratesAreMarkedAsFallback) {
  // Three administrators in three governorates: two in the first, none in the second, one in the
  // third. Flattening them gives three rows in this order, and a governorate without
  // administrators adds none.
  m_service.on("GET", adminGovernorates, FakeResponse::json(200, Json::parse(R"({"governorates": [
    {"id": 1, "name_ar": "القاهرة", "code": "CAI", "admins": [{"id": 9, "name": "Omar", "email": "o@kivo.test", "phone": "0100"},
                                                             {"id": 10, "name": "Sara"}]},
    {"id": 2, "name_ar": "الجيزة", "code": "GZ", "admins": []},
    {"id": 3, "name_ar": "أسوان", "code": "ASW", "admins": [{"id": 11}]}]})")));

  // The failing list route forces the detour through the governorates registered above.
  m_service.on("GET", "/api/admin/governorate-admins", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  const auto fallback = runTask(m_repository->fetchGovernorateAdmins());
  ASSERT_EQ(fallback.size(), 3u);
  GovernorateAdminSummaryItem omar;
  omar.id = 9;
  omar.name = QStringLiteral("Omar");
  omar.email = QStringLiteral("o@kivo.test");
  omar.phone = QStringLiteral("0100");
  // The governorate name and code come from the enclosing governorate, as the nested administrator
  // entry holds neither.
  omar.governorateName = QStringLiteral("القاهرة");
  omar.governorateCode = QStringLiteral("CAI");
  omar.fromFallback = true;
  EXPECT_EQ(fallback[0], omar);
  EXPECT_EQ(fallback[1].id, 10);
  EXPECT_EQ(fallback[1].governorateName, "القاهرة");
  EXPECT_EQ(fallback[2].governorateCode, "ASW");
  // The governorates carry no activity figures, so these rows show zeros and an unblocked state
  // that weren't reported by the server. The fromFallback flag is how a caller can tell such rows
  // from real ones.
  for (const auto& row : fallback) {
    EXPECT_TRUE(row.fromFallback);
    EXPECT_FALSE(row.isBlocked);
    EXPECT_EQ(row.totalOrders + row.storesCount + row.captainsCount + row.ridesCount, 0);
    EXPECT_EQ(row.totalCollectedRevenue + row.walletTopupsAmount + row.platformCommission, 0.0);
  }

  // A 200 reply without a list under admins is handled like a failed request. A bare list or a
  // list under data doesn't count either, so each of these gives the same three rebuilt rows.
  for (const Json& notAList : {Json{{"admins", Json::object()}}, Json::array(), Json{{"data", Json::array()}}}) {
    m_service.on("GET", "/api/admin/governorate-admins", FakeResponse::json(200, notAList));
    EXPECT_EQ(runTask(m_repository->fetchGovernorateAdmins()).size(), 3u) << notAList.dump();
  }

  // Earlier calls in this test asked for the governorates, so the log must be cleared before
  // checking that no such request follows.
  m_service.clearRequests();
  m_service.on("GET", "/api/admin/governorate-admins", FakeResponse::json(200, Json{{"admins", Json::array()}}));
  EXPECT_TRUE(runTask(m_repository->fetchGovernorateAdmins()).empty());
  EXPECT_EQ(m_service.requestsTo("GET", adminGovernorates).size(), 0) << "an empty list is the answer";

  m_service.on("GET", "/api/admin/governorate-admins", FakeResponse::json(200, Json::parse(R"({
    "admins": [{"id": 9, "is_blocked": true, "total_orders": 4}, "x"]})")));
  // Rows from the route itself keep their own figures and aren't marked as fallback. The text
  // entry is skipped, leaving one row.
  const auto own = runTask(m_repository->fetchGovernorateAdmins());
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(own[0].isBlocked);
  EXPECT_EQ(own[0].totalOrders, 4);
  EXPECT_FALSE(own[0].fromFallback);
}

// Here the last failure isn't swallowed as in fetchGovernorates: if no source can name the
// administrators, the call throws. An empty but well-formed catalog still counts as an answer and
// gives zero rows.
TEST_F(AdminGovernorateOperationsTest, TheAdministratorsFailOnlyWhenTheGovernoratesFailToo) {
  const FakeResponse cairo = FakeResponse::json(200, Json::parse(R"({"governorates": [{"id": 1, "name_ar": "القاهرة", "admins": [{"id": 9}]}]})"));
  const FakeResponse noGovernorates = FakeResponse::json(200, Json{{"governorates", Json::array()}});
  struct Case {
    const char* name;
    FakeResponse list;
    FakeResponse admin;
    FakeResponse catalog;
    std::optional<int> failure;  // the status of the error passed on
    std::size_t rows;
  };
  // The status codes differ where it matters which error is passed on. If the administrator list
  // itself failed, its error wins: 502 is reported although the governorate route answered 500. If
  // that list answered 200 with the wrong shape, it has no error to give, so the catalog's 503 is
  // passed on instead.
  const Case cases[] = {
      {"the governorates name the administrators", FakeResponse(500), cairo, FakeResponse(503), std::nullopt, 1},
      {"the catalogue names them", FakeResponse(500), FakeResponse(500), cairo, std::nullopt, 1},
      {"the catalogue holds no governorate", FakeResponse(500), FakeResponse(500), noGovernorates, std::nullopt, 0},
      {"every source fails", FakeResponse(500), FakeResponse(500), FakeResponse(500), 500, 0},
      {"the catalogue answers another shape", FakeResponse(502), FakeResponse(500),
       FakeResponse::json(200, Json{{"items", Json::array()}}), 502, 0},
      {"the list holds no list and the catalogue fails", FakeResponse::json(200, Json{{"data", Json::array()}}), FakeResponse(500),
       FakeResponse(503), 503, 0},
  };
  for (const Case& c : cases) {
    m_service.on("GET", "/api/admin/governorate-admins", c.list);
    m_service.on("GET", adminGovernorates, c.admin);
    m_service.on("GET", catalogGovernorates, c.catalog);
    // Each case takes one of two paths. A normal return checks the row count and that no failure
    // was expected; a throw skips both checks and compares the status instead. A throw in a case
    // without an expected failure is caught too, as its status never equals an empty optional.
    try {
      EXPECT_EQ(runTask(m_repository->fetchGovernorateAdmins()).size(), c.rows) << c.name;
      EXPECT_FALSE(c.failure) << c.name;
    } catch (const HttpClientException& failure) {
      EXPECT_EQ(std::optional<int>(failure.statusCode()), c.failure) << c.name;
    }
  }
}

// A 404 means the administrator is unknown and gives the placeholder built by notFound for the
// same id. Everything else that goes wrong becomes a StateError.
TEST_F(AdminGovernorateOperationsTest, OversightFallsBackOnlyForAnUnknownAdministrator) {
  const char* const path = "/api/admin/governorate-admins/9/oversight";
  m_service.on("GET", path, FakeResponse::json(404, Json{{"message", "Not Found"}}));
  EXPECT_EQ(runTask(m_repository->fetchGovernorateAdminOversight(9)), GovernorateAdminOversightData::notFound(9));

  // One fixed Arabic text replaces the details of each failure, so server messages such as
  // "Forbidden" don't reach the caller. The test compares it exactly, and a change of wording in
  // the repository must be repeated here.
  const QString failureMessage = QStringLiteral("جاري العمل على معالجة المشكلة، يرجى المحاولة بعد قليل.");
  struct Case {
    const char* name;
    FakeResponse reply;
  };
  // The last three answers have status 200 but hold a block of the wrong kind. They end in the
  // same StateError as the refusals, so parsing errors are converted along with HTTP errors.
  const Case failures[] = {
      {"a server error", FakeResponse::json(500, Json{{"message", "Server Error"}})},
      {"a refusal", FakeResponse::json(403, Json{{"message", "Forbidden"}})},
      {"an admin that is a list", FakeResponse::json(200, Json::parse(R"({"admin": []})"))},
      {"financials that are a text", FakeResponse::json(200, Json::parse(R"({"admin": {"id": 9}, "financials": "0"})"))},
      {"rides figures that are a number", FakeResponse::json(200, Json::parse(R"({"rides_stats": 3})"))},
  };
  for (const Case& c : failures) {
    m_service.on("GET", path, c.reply);
    try {
      runTask(m_repository->fetchGovernorateAdminOversight(9));
      ADD_FAILURE() << c.name << " must fail";
    } catch (const StateError& failure) {
      EXPECT_EQ(failure.message(), failureMessage) << c.name;
    }
  }
  // With the service stopped there is no status to look at, and the call must still give a
  // StateError instead of a network exception. No request can be answered after this, so it stays
  // at the end.
  m_service.stop();
  EXPECT_THROW(runTask(m_repository->fetchGovernorateAdminOversight(9)), StateError) << "no answer at all";
}

TEST_F(AdminGovernorateOperationsTest, OversightAndTheBlockSwitchReadTheirReplies) {
  m_service.on("GET", "/api/admin/governorate-admins/9/oversight", FakeResponse::json(200, Json::parse(R"({
    "admin": {"id": 9, "name": "Omar", "is_blocked": true}, "orders_stats": {"total_orders": "12"},
    "recent_topups": [{"id": 1}, 2]})")));
  const GovernorateAdminOversightData data = runTask(m_repository->fetchGovernorateAdminOversight(9));
  EXPECT_EQ(data.admin.name, "Omar");
  EXPECT_TRUE(data.admin.isBlocked);
  // The figure is read from the text "12", so numbers inside a block are lenient although the
  // block itself must be an object.
  EXPECT_EQ(data.ordersStats.totalOrders, 12);
  // The bare number 2 in the list is skipped and only the object is kept.
  EXPECT_EQ(data.recentTopups.size(), 1u);
  EXPECT_FALSE(data.fromFallback);
  // A list as the whole reply is read as an empty object and gives defaults, whereas a list in
  // place of the admin block is an error.
  m_service.on("GET", "/api/admin/governorate-admins/9/oversight", FakeResponse::json(200, Json::array()));
  EXPECT_EQ(runTask(m_repository->fetchGovernorateAdminOversight(9)), GovernorateAdminOversightData::fromJson(Json::object()));

  struct Case {
    const char* reply;
    bool blocked;
  };
  // Only a JSON true counts as blocked. The number 1, the text "true", a missing key and a list
  // all give false, so false can also mean that the reply didn't state the new block state.
  const Case cases[] = {{R"({"is_blocked": true})", true}, {R"({"is_blocked": false})", false}, {R"({"is_blocked": 1})", false},
                        {R"({"is_blocked": "true"})", false}, {"{}", false}, {"[true]", false}};
  for (const Case& c : cases) {
    m_service.on("POST", "/api/admin/governorate-admins/9/toggle-block", FakeResponse::json(200, Json::parse(c.reply)));
    EXPECT_EQ(runTask(m_repository->toggleGovernorateAdminBlock(9)), c.blocked) << c.reply;
  }
  // The toggles pass an HTTP failure on as ApiException and don't wrap it in a StateError as
  // oversight does, so callers of the two need different handlers.
  m_service.on("POST", "/api/admin/governorate-admins/9/toggle-block", FakeResponse::json(403, Json::object()));
  EXPECT_THROW(runTask(m_repository->toggleGovernorateAdminBlock(9)), ApiException);
  m_service.on("POST", "/api/admin/governorates/3/toggle", FakeResponse::json(500, Json::object()));
  EXPECT_THROW(runTask(m_repository->toggleGovernorate(3)), ApiException);
}

}  // namespace
}  // namespace kivo
