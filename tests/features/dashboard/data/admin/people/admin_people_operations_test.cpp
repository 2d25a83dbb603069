/*
 * Drives the customer and user calls of AdminRepository against a fake HTTP service and checks
 * both directions: the request that goes out, and the value or exception that comes back. A test
 * registers replies with m_service.on(), runs a repository call to its end through runTask, then
 * looks at the recorded requests or the result. Registering the same route again is how a test
 * moves on to its next reply, so the order of on() and the call matters. Request shapes live in
 * one table handed to expectAdminRequests; passwords are kept out of that table and compared by
 * hand.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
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

using AdminPeopleOperationsTest = test::RepositoryTest<AdminRepository>;

// Base for the edits in these tests. The blanks in the name and email show that an edit sends them
// untrimmed. Phone, password and governorate stay unset here, which keeps their keys out of the
// body, so a test that sets one of them sees just that key appear. The id ends up in the path
// (/users/14), not in the body.
AdminUserUpdateInput monaUpdate() {
  AdminUserUpdateInput user;
  user.id = 14;
  user.name = QStringLiteral(" Mona ");
  user.email = QStringLiteral("mona@kivo.test ");
  user.roles = {QStringLiteral("admin"), QStringLiteral("customer_service")};
  return user;
}

// One wildcard reply with an empty object is enough for all rows, because only the requests are
// examined here and the readers accept an object without the expected keys.
TEST_F(AdminPeopleOperationsTest, CustomerAndUserRequestsSendTheirPathsQueriesAndBodies) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // The password is left unset on purpose: creation still sends it as "". Name, email, password,
  // email_verified and roles go out even from a default input, while phone and the governorate
  // fields appear only when they are set.
  AdminUserCreateInput newUser;
  newUser.name = QStringLiteral(" Omar ");
  newUser.email = QStringLiteral(" omar@kivo.test");
  newUser.phone = QStringLiteral(" 0100 ");
  newUser.emailVerified = true;
  newUser.roles = {QStringLiteral("seller")};
  newUser.governorateId = 3;
  newUser.governorate = QStringLiteral("Giza");
  // The clear flag wins over values given with it: id 3 and "Giza" are set, yet both keys go out
  // as null. Null tells the service to empty the fields, whereas a missing key would say nothing
  // about them.
  AdminUserUpdateInput cleared = monaUpdate();
  cleared.governorateId = 3;
  cleared.governorate = QStringLiteral("Giza");
  cleared.clearGovernorate = true;
  AdminUserUpdateInput moved = monaUpdate();
  // An empty phone that is set differs from a phone that is not set: this edit sends "phone":"",
  // while the other edits have no phone key.
  moved.phone = QString();
  moved.governorateId = 5;
  // The governorate's id and name travel independently. With the name alone, no governorate_id key
  // is sent, and the name keeps its blanks.
  AdminUserUpdateInput renamedGovernorate = monaUpdate();
  renamedGovernorate.governorate = QStringLiteral(" Alex ");
  // Two id rules meet in this table. Points join the digits of the id as text, so "C-0042" gives
  // 0042 with its zeros and "A12-34" gives 1234; without digits, " abc " is used whole and becomes
  // %20abc%20. The other text ids go in as given and are percent-encoded, so the slash in "u/14"
  // becomes %2F and stays inside one path segment. Search, role filter, points reason and wallet
  // description are trimmed and dropped when blank, but an assigned role is sent as typed.
  const AdminRequestCase cases[] = {
      {"customers with a search of blanks around a word", [](AdminRepository& r) { runTask(r.fetchCustomers(2, " mona ")); },
       "GET", "/api/admin/customers?page=2&per_page=30&search=mona", ""},
      {"customers with a search of blanks", [](AdminRepository& r) { runTask(r.fetchCustomers(1, "   ")); }, "GET",
       "/api/admin/customers?page=1&per_page=30", ""},
      {"a customer", [](AdminRepository& r) { runTask(r.fetchCustomerDetails("C 42")); }, "GET", "/api/admin/customers/C%2042",
       ""},
      {"delete a customer", [](AdminRepository& r) { runTask(r.deleteCustomer(42)); }, "DELETE", "/api/admin/customers/42", ""},
      {"free delivery", [](AdminRepository& r) { runTask(r.updateCustomerFreeDelivery("42", true)); }, "POST",
       "/api/admin/customers/42/free-delivery", R"({"enabled":true})"},
      {"points for a display id with a blank reason", [](AdminRepository& r) { runTask(r.adjustCustomerPoints("C-0042", 50, "  ")); },
       "POST", "/api/admin/customers/0042/points", R"({"points":50,"direction":"credit"})"},
      {"points for an id of digit runs", [](AdminRepository& r) { runTask(r.adjustCustomerPoints("A12-34", 5, " gift ")); }, "POST",
       "/api/admin/customers/1234/points", R"({"points":5,"direction":"credit","reason":"gift"})"},
      {"points for an id without digits, untrimmed", [](AdminRepository& r) { runTask(r.adjustCustomerPoints(" abc ", 5, "")); },
       "POST", "/api/admin/customers/%20abc%20/points", R"({"points":5,"direction":"credit"})"},
      {"users without options", [](AdminRepository& r) { runTask(r.fetchUsers(1)); }, "GET", "/api/admin/users?page=1&per_page=5",
       ""},
      {"users with every option",
       [](AdminRepository& r) { runTask(r.fetchUsers(3, " ali ", AdminUserQuery{20, " delivery ", true})); }, "GET",
       "/api/admin/users?page=3&per_page=20&search=ali&role=delivery&unassigned_delivery_office=true", ""},
      {"users with a blank role", [](AdminRepository& r) { runTask(r.fetchUsers(1, "", AdminUserQuery{5, "  ", false})); }, "GET",
       "/api/admin/users?page=1&per_page=5", ""},
      {"a new user with texts as given", [&](AdminRepository& r) { runTask(r.createUser(newUser)); }, "POST", "/api/admin/users",
       R"({"name":" Omar ","email":" omar@kivo.test","password":"","phone":" 0100 ","email_verified":true,"roles":["seller"],)"
       R"("governorate_id":3,"governorate":"Giza"})"},
      {"a new user with nothing optional", [](AdminRepository& r) { runTask(r.createUser(AdminUserCreateInput())); }, "POST",
       "/api/admin/users", R"({"name":"","email":"","password":"","email_verified":false,"roles":[]})"},
      {"an edit clearing the governorate it is given", [&](AdminRepository& r) { runTask(r.updateUser(cleared)); }, "PUT",
       "/api/admin/users/14",
       R"({"name":" Mona ","email":"mona@kivo.test ","roles":["admin","customer_service"],"governorate_id":null,"governorate":null})"},
      {"an edit moving the governorate id only", [&](AdminRepository& r) { runTask(r.updateUser(moved)); }, "PUT",
       "/api/admin/users/14",
       R"({"name":" Mona ","email":"mona@kivo.test ","phone":"","roles":["admin","customer_service"],"governorate_id":5})"},
      {"an edit naming the governorate only", [&](AdminRepository& r) { runTask(r.updateUser(renamedGovernorate)); }, "PUT",
       "/api/admin/users/14",
       R"({"name":" Mona ","email":"mona@kivo.test ","roles":["admin","customer_service"],"governorate":" Alex "})"},
      {"delete a user", [](AdminRepository& r) { runTask(r.deleteUser(14)); }, "DELETE", "/api/admin/users/14", ""},
      {"assign a role as given", [](AdminRepository& r) { runTask(r.assignRoleToUser(14, " seller")); }, "POST",
       "/api/admin/users/14/assign-role", R"({"role":" seller"})"},
      {"a top-up carries no direction", [](AdminRepository& r) { runTask(r.topupWallet("14", 50, QString(" gift "))); }, "POST",
       "/api/admin/users/14/wallet/topup", R"({"amount":50.0,"description":"gift"})"},
      {"a top-up with a blank description", [](AdminRepository& r) { runTask(r.topupWallet("14", 12.5, QString("  "))); }, "POST",
       "/api/admin/users/14/wallet/topup", R"({"amount":12.5})"},
      {"an adjustment is a debit", [](AdminRepository& r) { runTask(r.adjustWallet("u/14", 20)); }, "POST",
       "/api/admin/users/u%2F14/wallet/adjust", R"({"amount":20.0,"direction":"debit"})"},
      {"an adjustment with a description", [](AdminRepository& r) { runTask(r.adjustWallet("14", 0.1, QString("fine"))); }, "POST",
       "/api/admin/users/14/wallet/adjust", R"({"amount":0.1,"direction":"debit","description":"fine"})"},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
  // An empty id is refused with invalid_argument before it can form a path with an empty segment,
  // such as /customers//points. The exception reaches the caller through the task.
  EXPECT_THROW(runTask(m_repository->adjustCustomerPoints("", 5, "")), std::invalid_argument);
  EXPECT_THROW(runTask(m_repository->fetchCustomerDetails("")), std::invalid_argument);
  EXPECT_THROW(runTask(m_repository->topupWallet("", 5)), std::invalid_argument);
}

// Passwords are compared, never printed: a failure says which case, not the password.
TEST_F(AdminPeopleOperationsTest, PasswordsGoExactlyAsTypedAndABlankOneIsLeftOut) {
  m_service.on("*", "/api/admin/users/*", FakeResponse::json(200, Json::object()));
  // In sent, nullopt means that the body must not contain the key at all; a password sent as "" or
  // null would fail the row.
  struct Case {
    const char* name;
    std::optional<QString> password;
    std::optional<std::string> sent;
  };
  const Case cases[] = {
      {"blanks around the password", QStringLiteral("  pw  "), "  pw  "},
      {"a password of blanks", QStringLiteral("   "), std::nullopt},
      {"an empty password", QString(), std::nullopt},
      {"no password", std::nullopt, std::nullopt},
      {"a plain password", QStringLiteral("s3cret!"), "s3cret!"},
  };
  for (const Case& c : cases) {
    // Forgets the previous row's request; otherwise the second row would find two PUTs and the
    // size check below would stop the test.
    m_service.clearRequests();
    AdminUserUpdateInput user = monaUpdate();
    user.password = c.password;
    runTask(m_repository->updateUser(user));
    const auto requests = m_service.requestsTo("PUT", "/api/admin/users/14");
    ASSERT_EQ(requests.size(), 1) << c.name;
    const Json body = requests[0].json().value_or(Json());
    const Json* sent = json::find(body, "password");
    EXPECT_EQ(sent != nullptr, c.sent.has_value()) << c.name;
    if (sent && c.sent) {
      // EXPECT_EQ would print both operands on failure. EXPECT_TRUE on the comparison shows only
      // the expression and the case name.
      EXPECT_TRUE(*sent == *c.sent) << c.name;
    }
  }
  // Creation follows another rule than editing: a password of three blanks is sent as it is here,
  // while the edit above leaves it out.
  for (const char* typed : {"  pw  ", "   "}) {
    m_service.clearRequests();
    AdminUserCreateInput user;
    user.password = QString::fromUtf8(typed);
    runTask(m_repository->createUser(user));
    const auto requests = m_service.requestsTo("POST", "/api/admin/users");
    ASSERT_EQ(requests.size(), 1);
    const Json body = requests[0].json().value_or(Json());
    // The lookup comes first because body is const: operator[] cannot add a missing key there and
    // needs it to exist.
    EXPECT_TRUE(json::find(body, "password") && body["password"] == typed) << "a new user's password is kept whole";
  }
}

TEST_F(AdminPeopleOperationsTest, RepliesAreReadAndABadImageUrlFailsTheCall) {
  m_service.on("GET", "/api/admin/customers", FakeResponse::json(200, Json::parse(R"({
    "customers": [{"id": 1, "name": "Mona", "orders": "3", "image_url": "m.png"}, 7],
    "pagination": {"current_page": 2, "last_page": 4, "per_page": 30, "total": 95}})")));
  const auto customers = runTask(m_repository->fetchCustomers(2));
  // The element 7 is no object, yet it keeps its place as a default row instead of being dropped,
  // so the list has as many rows as the reply. The text "3" is read as the number 3.
  ASSERT_EQ(customers.data.size(), 2u);
  EXPECT_EQ(customers.data[0].orders, 3);
  EXPECT_EQ(customers.data[0].imageUrl, QStringLiteral("m.png"));
  EXPECT_EQ(customers.data[1], AdminCustomerRow{});
  EXPECT_EQ(customers.pagination, (ApiPagination{2, 4, 30, 95}));

  // The list and the pagination are read separately: an object where the list belongs gives no
  // rows, but the total of 5 still arrives.
  m_service.on("GET", "/api/admin/customers",
               FakeResponse::json(200, Json::parse(R"({"customers": {"id": 1}, "pagination": {"total": 5}})")));
  const auto notAList = runTask(m_repository->fetchCustomers(1));
  EXPECT_TRUE(notAList.data.empty());
  EXPECT_EQ(notAList.pagination.total, 5);

  // The image URL is the strict field. A number there fails the whole call, so the good first row
  // is lost too and the caller gets no partial list.
  m_service.on("GET", "/api/admin/customers",
               FakeResponse::json(200, Json::parse(R"({"customers": [{"id": 1}, {"id": 2, "image_url": 5}]})")));
  EXPECT_THROW(runTask(m_repository->fetchCustomers(1)), json::JsonReadError);
  m_service.on("GET", "/api/admin/customers/2",
               FakeResponse::json(200, Json::parse(R"({"customer": {"id": 2, "image_url": ["a"]}})")));
  EXPECT_THROW(runTask(m_repository->fetchCustomerDetails("2")), json::JsonReadError);

  // The Arabic name sits in a nested object and is lifted into a flat field of the row.
  m_service.on("GET", "/api/admin/users", FakeResponse::json(200, Json::parse(R"({
    "users": [{"id": 14, "roles": ["admin"], "assigned_governorate": {"name_ar": "الجيزة"}}]})")));
  const auto users = runTask(m_repository->fetchUsers(1));
  ASSERT_EQ(users.data.size(), 1u);
  EXPECT_EQ(users.data[0].roles, QStringList{"admin"});
  EXPECT_EQ(users.data[0].assignedGovernorateNameAr, QStringLiteral("الجيزة"));

  m_service.on("POST", "/api/admin/users", FakeResponse::json(201, Json::parse(R"({"user": {"id": 15, "name": "Omar"}})")));
  const AdminUserRow created = runTask(m_repository->createUser(AdminUserCreateInput()));
  EXPECT_EQ(created.id, 15);
  EXPECT_EQ(created.name, "Omar");
  // A successful reply without a user object gives a default row, not an error. Callers therefore
  // cannot take the returned row as proof of what was saved. The role reply below, where "user" is
  // a text, behaves alike.
  m_service.on("PUT", "/api/admin/users/14", FakeResponse::json(200, Json::parse(R"({"message": "Saved"})")));
  EXPECT_EQ(runTask(m_repository->updateUser(monaUpdate())), AdminUserRow{});
  m_service.on("POST", "/api/admin/users/14/assign-role", FakeResponse::json(200, Json::parse(R"({"user": "Mona"})")));
  EXPECT_EQ(runTask(m_repository->assignRoleToUser(14, "admin")), AdminUserRow{});

  m_service.on("POST", "/api/admin/users/14/wallet/adjust", FakeResponse::json(422, Json{{"message", "Not enough"}}));
  // A try block instead of EXPECT_THROW, because the status code has to be read from the
  // exception. ADD_FAILURE is needed with it: if the call returned normally, the catch would be
  // skipped and the test would pass.
  try {
    runTask(m_repository->adjustWallet("14", 500));
    ADD_FAILURE() << "a refused debit must fail";
  } catch (const ApiException& failure) {
    EXPECT_EQ(failure.statusCode(), 422);
  }
  // An error body without a message still ends in ApiException; the status alone is enough.
  m_service.on("DELETE", "/api/admin/users/14", FakeResponse::json(403, Json::object()));
  EXPECT_THROW(runTask(m_repository->deleteUser(14)), ApiException);
}

}  // namespace
}  // namespace kivo
