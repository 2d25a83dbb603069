/*
 * Checks the customer service repository against a fake HTTP service, for orders, tickets, agents,
 * customers, wallet top-ups and the dashboard. Request tests share a table of cases: each case
 * calls one operation, and a helper compares the single request it sent by method, target and
 * body. Reply tests register a JSON body for a route and compare the models read from it. Missing
 * or odd values mostly fall back to defaults, but a flag that is no boolean refuses the whole
 * reply, and HTTP or connection failures reach the caller.
 */
#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using CustomerServiceRepositoryTest = test::RepositoryTest<CustomerServiceRepository>;

TEST_F(CustomerServiceRepositoryTest, SendsTheSearchWhenNotBlankAndTheFlagWhenGiven) {
  m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    QString q;
    std::optional<bool> delivered;
    Query expected;
  };
  // The search is trimmed and left out when nothing remains. The flag has three states: not given
  // sends nothing, while false is sent as "false" and must not be taken for a missing one.
  const Case cases[] = {
      {"", std::nullopt, {{"page", "1"}, {"per_page", "10"}}},
      {"   ", std::nullopt, {{"page", "1"}, {"per_page", "10"}}},
      {" KV-4012 ", std::nullopt, {{"page", "1"}, {"per_page", "10"}, {"q", "KV-4012"}}},
      {"", false, {{"page", "1"}, {"per_page", "10"}, {"delivered", "false"}}},
      {"Mona", true, {{"page", "1"}, {"per_page", "10"}, {"q", "Mona"}, {"delivered", "true"}}},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(1, 10, c.q, c.delivered));
    const auto requests = m_service.requestsTo("GET", "/api/customer-service/orders");
    ASSERT_EQ(requests.size(), 1);
    // The query is compared as a list of pairs, so the order of the parameters counts along with
    // their values.
    EXPECT_EQ(requests[0].query, c.expected) << c.q.toStdString();
  }
}

TEST_F(CustomerServiceRepositoryTest, ReadsARealisticPage) {
  const Json body = Json::parse(R"({
    "orders": [
      {"id": 4012, "display_id": "KV-4012", "seller": "Fresh Bakery", "customer": "Mona Adel", "total": "187.50",
       "items": 3.5, "status": "Out for delivery", "status_raw": " out_for_delivery ", "createdAt": "2026-03-01 12:05"},
      {"id": "4013", "fulfillment_type": "pickup", "total": "abc", "items": "x", "status_raw": "  ", "statusRaw": "ready"},
      {"id": 4014, "status_raw": null, "statusRaw": 5, "fulfillment_type": null},
      []
    ],
    "pagination": {"current_page": 1, "last_page": 2, "per_page": 10, "total": 14}
  })");
  m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(200, body));

  const auto page = runTask(m_repository->fetchOrders(1, 10, QStringLiteral("KV")));

  EXPECT_EQ(page.pagination, (ApiPagination{1, 2, 10, 14}));
  ASSERT_EQ(page.data.size(), 4u);
  const CustomerServiceOrderRow& first = page.data[0];
  EXPECT_EQ(first.id, "4012");
  EXPECT_EQ(first.displayId, "KV-4012");
  // The first order has no fulfillment_type and the third has a null one; both read as "delivery".
  EXPECT_EQ(first.fulfillmentType, "delivery");
  EXPECT_EQ(first.seller, "Fresh Bakery");
  EXPECT_EQ(first.customer, "Mona Adel");
  EXPECT_EQ(first.total, 187.5);
  // Counts are rounded, so 3.5 items become 4. In the second order the count "x" and the total
  // "abc" become 0.
  EXPECT_EQ(first.itemsCount, 4);
  EXPECT_EQ(first.status, "Out for delivery");
  // The raw status is trimmed in a list row. The order details below keep theirs as sent.
  EXPECT_EQ(first.statusRaw, QString("out_for_delivery"));
  EXPECT_EQ(first.createdAt, "2026-03-01 12:05");
  const CustomerServiceOrderRow& second = page.data[1];
  EXPECT_EQ(second.fulfillmentType, "pickup");
  EXPECT_EQ(second.total, 0.0);
  EXPECT_EQ(second.itemsCount, 0);
  EXPECT_EQ(second.statusRaw, std::nullopt);  // the first present key is blank; the alias is not read
  // A null status_raw counts as not there, so the alias statusRaw is read, and its number 5
  // becomes a text. The blank text in the order before did not pass on to the alias.
  EXPECT_EQ(page.data[2].statusRaw, QString("5"));
  EXPECT_EQ(page.data[2].fulfillmentType, "delivery");
  // An element that is no object still takes up a row, with default values, so the page is as long
  // as the list in the reply.
  EXPECT_EQ(page.data[3], CustomerServiceOrderRow{});
}

TEST_F(CustomerServiceRepositoryTest, WrongShapesGiveAnEmptyPageAndFailuresReachTheCaller) {
  // An array, a bare text, and an object whose "orders" is itself an object and whose pagination
  // is a number. The reply is a 200 in each case, so the result is an empty page with default
  // pagination and no error.
  for (const Json& body : {Json::array({1}), Json("ok"), Json{{"orders", {{"id", 1}}}, {"pagination", 5}}}) {
    m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(200, body));
    const auto page = runTask(m_repository->fetchOrders(1, 10));
    EXPECT_TRUE(page.data.empty()) << body.dump();
    EXPECT_EQ(page.pagination, ApiPagination{}) << body.dump();
  }
  m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  try {
    runTask(m_repository->fetchOrders(1, 10));
    // Reached just when nothing was thrown. FAIL ends the test here, so the dropped connection
    // below is not tried after such a failure.
    FAIL() << "a 500 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 500);
  }
  // No answer means no status code, so the error must be of the network kind.
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  m_service.on("GET", "/api/customer-service/orders", dropped);
  EXPECT_THROW(runTask(m_repository->fetchOrders(1, 10)), NetworkException);
}

// Keeps the requests under the customer service path, in the order they came. Other traffic of the
// client on the same fake service would otherwise upset the count of one request per operation.
QList<test::RecordedRequest> customerServiceRequests(const FakeService& service) {
  QList<test::RecordedRequest> requests;
  for (const auto& request : service.requests()) {
    if (request.path.startsWith(u"/api/customer-service/")) requests.append(request);
  }
  return requests;
}

// One operation and the one request it must send: method, target as sent, body bytes.
struct CustomerServiceRequestCase {
  const char* name;
  // Runs the operation to its end by itself, so that the request is already recorded when the call
  // returns.
  std::function<void(CustomerServiceRepository&)> call;
  QByteArray method;
  // Compared with its percent encoding and query, so a case also fixes how ids and searches are
  // escaped: "late order" must go out as "late%20order".
  QByteArray target;
  QByteArray body;
};

// The array is taken by reference, so its length is deduced and a test can add cases without
// stating a count. The service needs a reply for the routes of the cases before this is called.
template <std::size_t N>
void expectCustomerServiceRequests(FakeService& service, CustomerServiceRepository& repository,
                                   const CustomerServiceRequestCase (&cases)[N]) {
  for (const CustomerServiceRequestCase& c : cases) {
    // Clearing before each call ties the recorded request to the case that is running.
    service.clearRequests();
    c.call(repository);
    const auto requests = customerServiceRequests(service);
    // Guards the access to requests[0]. ASSERT_EQ returns from this helper, so the cases after a
    // failed count do not run.
    ASSERT_EQ(requests.size(), 1) << c.name;
    EXPECT_EQ(requests[0].method, c.method) << c.name;
    EXPECT_EQ(requests[0].target, c.target) << c.name;
    EXPECT_EQ(requests[0].body, c.body) << c.name;
  }
}

TEST_F(CustomerServiceRepositoryTest, TicketOperationsSendTheirRequests) {
  // An empty object answers each operation here. It reads as empty values without an error, so
  // this test depends on the requests alone.
  m_service.on("*", "/api/customer-service/*", FakeResponse::json(200, Json::object()));
  using R = CustomerServiceRepository;
  // The texts are not treated alike. Subject, email, description and messages go as typed; an
  // order id is trimmed and left out when blank. A priority is left out just when it is empty, so
  // " " is sent. The status of a reply is sent untouched, even as "", whereas the status of a note
  // is trimmed and dropped when blank. An absent assignee is sent as null, which is how a ticket
  // is unassigned.
  const CustomerServiceRequestCase cases[] = {
      {"list", [](R& r) { runTask(r.fetchTickets(2)); }, "GET", "/api/customer-service/tickets?page=2&per_page=10", ""},
      {"list with a blank search", [](R& r) { runTask(r.fetchTickets(1, "   ")); }, "GET",
       "/api/customer-service/tickets?page=1&per_page=10", ""},
      {"list with a search", [](R& r) { runTask(r.fetchTickets(1, " late order ")); }, "GET",
       "/api/customer-service/tickets?page=1&per_page=10&q=late%20order", ""},
      {"one ticket", [](R& r) { runTask(r.fetchTicket("T-9")); }, "GET", "/api/customer-service/tickets/T-9", ""},
      {"create with every field", [](R& r) { runTask(r.createTicket(" Late ", " m@x.eg ", " Order is late ", "high", QString("  77  "))); },
       "POST", "/api/customer-service/tickets",
       R"({"subject":" Late ","customer_email":" m@x.eg ","description":" Order is late ","priority":"high","order_id":"77"})"},
      {"create without priority or order", [](R& r) { runTask(r.createTicket("Late", "m@x.eg", "Order is late", "", QString("   "))); },
       "POST", "/api/customer-service/tickets", R"({"subject":"Late","customer_email":"m@x.eg","description":"Order is late"})"},
      {"create with a blank priority", [](R& r) { runTask(r.createTicket("S", "e", "d", " ")); }, "POST",
       "/api/customer-service/tickets", R"({"subject":"S","customer_email":"e","description":"d","priority":" "})"},
      {"reply with an empty status", [](R& r) { runTask(r.replyToTicket("9", " Thanks ", "")); }, "POST",
       "/api/customer-service/tickets/9/reply", R"({"message":" Thanks ","status":""})"},
      {"reply with a status", [](R& r) { runTask(r.replyToTicket("9", "Done", " resolved ")); }, "POST",
       "/api/customer-service/tickets/9/reply", R"({"message":"Done","status":" resolved "})"},
      {"note with a status", [](R& r) { runTask(r.addInternalNote("9", " Called ", " resolved ")); }, "POST",
       "/api/customer-service/tickets/9/internal-note", R"({"message":" Called ","status":"resolved"})"},
      {"note with a blank status", [](R& r) { runTask(r.addInternalNote("9", "Called", "   ")); }, "POST",
       "/api/customer-service/tickets/9/internal-note", R"({"message":"Called"})"},
      {"status", [](R& r) { runTask(r.updateTicketStatus("9", " closed ")); }, "POST", "/api/customer-service/tickets/9/status",
       R"({"status":"closed"})"},
      {"unassign", [](R& r) { runTask(r.assignTicket(std::nullopt, "9")); }, "POST", "/api/customer-service/tickets/9/assign",
       R"({"assigned_to":null})"},
      {"assign to me", [](R& r) { runTask(r.assignTicket(QString("me"), "9")); }, "POST", "/api/customer-service/tickets/9/assign",
       R"({"assigned_to":"me"})"},
      {"assign to an agent", [](R& r) { runTask(r.assignTicket(QString(" 14 "), "9")); }, "POST",
       "/api/customer-service/tickets/9/assign", R"({"assigned_to":" 14 "})"},
      {"agents", [](R& r) { runTask(r.fetchAgents()); }, "GET", "/api/customer-service/agents", ""},
      {"a ticket id is one segment", [](R& r) { runTask(r.fetchTicket("a/b?c")); }, "GET", "/api/customer-service/tickets/a%2Fb%3Fc",
       ""},
      {"a ticket id is not cleaned", [](R& r) { runTask(r.updateTicketStatus(" #7 ", "open")); }, "POST",
       "/api/customer-service/tickets/%20%237%20/status", R"({"status":"open"})"},
  };
  expectCustomerServiceRequests(m_service, *m_repository, cases);
  // An empty id would leave a path with no last segment, which no longer names one ticket. It is
  // refused as an invalid argument and not sent as a request.
  EXPECT_THROW(runTask(m_repository->fetchTicket("")), std::invalid_argument);
}

TEST_F(CustomerServiceRepositoryTest, TicketRepliesAreRead) {
  m_service.on("GET", "/api/customer-service/tickets", FakeResponse::json(200, Json::parse(R"({
    "tickets": [{"id": 5, "subject": "Late", "orderId": 512, "priority": "Medium",
                 "messages": [{"sender": "customer", "message": "Where?"}, {"sender": "agent", "isInternal": true}]}, "x"],
    "pagination": {"current_page": 1, "last_page": 3, "per_page": 10, "total": 21}
  })")));
  const auto page = runTask(m_repository->fetchTickets(1));
  EXPECT_EQ(page.pagination, (ApiPagination{1, 3, 10, 21}));
  ASSERT_EQ(page.data.size(), 2u);
  // The order id comes under the key orderId and as a number, and is kept as the text "512".
  EXPECT_EQ(page.data[0].orderId, QString("512"));
  ASSERT_EQ(page.data[0].messages.size(), 2u);
  EXPECT_TRUE(page.data[0].messages[1].isInternal);
  // The bare "x" becomes an empty ticket and keeps its place in the page.
  EXPECT_EQ(page.data[1], CustomerServiceTicket{});

  // One bad message flag refuses the whole page.
  m_service.on("GET", "/api/customer-service/tickets", FakeResponse::json(200, Json::parse(R"({
    "tickets": [{"id": 5}, {"id": 6, "messages": [{"isInternal": 1}]}]
  })")));
  // The flag is the number 1 and not a boolean. Reading it as false could show an internal note as
  // an ordinary message, so the strict read throws, and the valid ticket 5 is lost with it.
  EXPECT_THROW(runTask(m_repository->fetchTickets(1)), json::JsonReadError);
  // With no "tickets" key there is nothing to read, and the page is empty without an error, even
  // though the pagination speaks of 3.
  m_service.on("GET", "/api/customer-service/tickets", FakeResponse::json(200, Json{{"pagination", {{"total", 3}}}}));
  EXPECT_TRUE(runTask(m_repository->fetchTickets(1)).data.empty());

  // Every write gives back the ticket under "ticket", or one of empty texts.
  m_service.on("POST", "/api/customer-service/tickets/5/status",
               FakeResponse::json(200, Json::parse(R"({"ticket": {"id": 5, "status": "Closed", "statusCode": "closed"}})")));
  const CustomerServiceTicket closed = runTask(m_repository->updateTicketStatus("5", "closed"));
  EXPECT_EQ(closed.id, "5");
  EXPECT_EQ(closed.statusCode, "closed");
  // No ticket, a ticket that is a text, and a reply that is an array. The write itself succeeded,
  // so the caller gets an empty ticket and no exception, and cannot take a filled one for granted.
  for (const Json& reply : {Json::object(), Json{{"ticket", "x"}}, Json::array()}) {
    m_service.on("POST", "/api/customer-service/tickets/5/assign", FakeResponse::json(200, reply));
    EXPECT_EQ(runTask(m_repository->assignTicket(QString("me"), "5")), CustomerServiceTicket{}) << reply.dump();
  }
  m_service.on("POST", "/api/customer-service/tickets/5/reply", FakeResponse::json(422, Json{{"message", "Closed"}}));
  EXPECT_THROW(runTask(m_repository->replyToTicket("5", "hi", "")), ApiException);
}

TEST_F(CustomerServiceRepositoryTest, AgentsAreTheElementsOfTheirList) {
  m_service.on("GET", "/api/customer-service/agents", FakeResponse::json(200, Json::parse(R"({
    "agents": [{"id": 14, "name": "Sara", "email": "s@kivo.eg", "roles": ["cs"]}, 3]
  })")));
  // The numeric id becomes "14" and the roles are not part of the model. The element 3 becomes an
  // empty agent.
  EXPECT_EQ(runTask(m_repository->fetchAgents()),
            (std::vector<CustomerServiceAgent>{{"14", "Sara", "s@kivo.eg"}, CustomerServiceAgent{}}));
  // A list that is a text, a list that is absent, and a reply that is itself an array: each one
  // gives no agents and no error.
  for (const Json& reply : {Json{{"agents", "x"}}, Json::object(), Json::array({1})}) {
    m_service.on("GET", "/api/customer-service/agents", FakeResponse::json(200, reply));
    EXPECT_TRUE(runTask(m_repository->fetchAgents()).empty()) << reply.dump();
  }
}

TEST_F(CustomerServiceRepositoryTest, OrderOperationsSendTheirRequests) {
  m_service.on("*", "/api/customer-service/*", FakeResponse::json(200, Json::object()));
  using R = CustomerServiceRepository;
  // A blank or absent reference or reason is sent as null here, where the ticket notes leave their
  // key out. Both are trimmed otherwise. The display id "#KV-4012" is sent with "#" as %23,
  // because a plain "#" would start the fragment of the URL and cut the id off.
  const CustomerServiceRequestCase cases[] = {
      {"details", [](R& r) { runTask(r.fetchOrderDetails("4012")); }, "GET", "/api/customer-service/orders/4012", ""},
      {"details of a display id", [](R& r) { runTask(r.fetchOrderDetails("#KV-4012")); }, "GET",
       "/api/customer-service/orders/%23KV-4012", ""},
      {"insta without reference", [](R& r) { runTask(r.markOrderInstaPaid("4012")); }, "POST",
       "/api/customer-service/orders/4012/insta/mark-paid", R"({"reference":null})"},
      {"insta with a blank reference", [](R& r) { runTask(r.markOrderInstaPaid("4012", QString("  "))); }, "POST",
       "/api/customer-service/orders/4012/insta/mark-paid", R"({"reference":null})"},
      {"insta", [](R& r) { runTask(r.markOrderInstaPaid("4012", QString(" TX-1 "))); }, "POST",
       "/api/customer-service/orders/4012/insta/mark-paid", R"({"reference":"TX-1"})"},
      {"reset without reason", [](R& r) { runTask(r.resetOrderDelivery("4012")); }, "POST",
       "/api/customer-service/orders/4012/delivery/reset", R"({"reason":null})"},
      {"reset", [](R& r) { runTask(r.resetOrderDelivery("4012", QString(" driver left "))); }, "POST",
       "/api/customer-service/orders/4012/delivery/reset", R"({"reason":"driver left"})"},
  };
  expectCustomerServiceRequests(m_service, *m_repository, cases);
  // The same rule as for tickets: an empty order id throws before a request is made.
  EXPECT_THROW(runTask(m_repository->resetOrderDelivery("")), std::invalid_argument);
}

TEST_F(CustomerServiceRepositoryTest, OrderDetailsAreReadFromTheOrderObject) {
  m_service.on("GET", "/api/customer-service/orders/4012", FakeResponse::json(200, Json::parse(R"({
    "order": {"id": 4012, "status_raw": "  ", "paymentMethod": "", "payment_method": "cash",
              "items": [{"name": "Tea", "qty": "2", "price": 5}]}
  })")));
  const CustomerServiceOrderDetails order = runTask(m_repository->fetchOrderDetails("4012"));
  EXPECT_EQ(order.id, "4012");
  // Unlike the rows of the list, the details keep a blank raw status as it was sent, with its two
  // spaces.
  EXPECT_EQ(order.statusRaw, QString("  "));
  // The key paymentMethod is present but empty, which ends the search: the result is no method,
  // and the alias payment_method with "cash" is not read.
  EXPECT_EQ(order.paymentMethod, std::nullopt);
  // The "items" of the details are an array of lines and not a count, so the count stays 0
  // although one line was read. The number of lines has to come from lineItems.
  EXPECT_EQ(order.itemsCount, 0);
  EXPECT_EQ(order.lineItems, (std::vector<CustomerServiceOrderLineItem>{{"Tea", 2, 5.0, std::nullopt}}));
  // Without an object under "order" the details come back empty and no error is raised, so a
  // caller can tell this case from a real order just by its empty fields.
  for (const Json& reply : {Json::object(), Json{{"order", Json::array()}}, Json("x")}) {
    m_service.on("GET", "/api/customer-service/orders/4012", FakeResponse::json(200, reply));
    EXPECT_EQ(runTask(m_repository->fetchOrderDetails("4012")), CustomerServiceOrderDetails{}) << reply.dump();
  }
  m_service.on("POST", "/api/customer-service/orders/4012/delivery/reset", FakeResponse::json(409, Json{{"message", "No driver"}}));
  EXPECT_THROW(runTask(m_repository->resetOrderDelivery("4012")), ApiException);
}

TEST_F(CustomerServiceRepositoryTest, CustomerAndTopupOperationsSendTheirRequests) {
  m_service.on("*", "/api/customer-service/*", FakeResponse::json(200, Json::object()));
  using R = CustomerServiceRepository;
  // A block is sent as permanent, and an unblock has no body at all. A blank phone is sent as
  // null, not left out. For a paid top-up the note comes before the reference in the arguments;
  // both are texts, so swapping them would compile, and the cases with one of them blank show
  // which is which. Blank ones are left out, and the amount 50 is written as 50.0.
  const CustomerServiceRequestCase cases[] = {
      {"dashboard", [](R& r) { runTask(r.fetchDashboard()); }, "GET", "/api/customer-service/dashboard", ""},
      {"customers", [](R& r) { runTask(r.fetchCustomers(3)); }, "GET", "/api/customer-service/customers?page=3&per_page=10", ""},
      {"one customer", [](R& r) { runTask(r.fetchCustomerDetails("31")); }, "GET", "/api/customer-service/customers/31", ""},
      {"block", [](R& r) { runTask(r.blockCustomer("31")); }, "POST", "/api/customer-service/customers/31/block",
       R"({"permanent":true})"},
      {"unblock", [](R& r) { runTask(r.unblockCustomer("31")); }, "POST", "/api/customer-service/customers/31/unblock", ""},
      {"a blank phone", [](R& r) { runTask(r.updateCustomerPhone("31", "   ")); }, "POST",
       "/api/customer-service/customers/31/update-phone", R"({"phone":null})"},
      {"a phone", [](R& r) { runTask(r.updateCustomerPhone("31", " 01001234567 ")); }, "POST",
       "/api/customer-service/customers/31/update-phone", R"({"phone":"01001234567"})"},
      {"one top-up", [](R& r) { runTask(r.fetchWalletTopup("88")); }, "GET", "/api/customer-service/wallet-topups/88", ""},
      {"mark paid", [](R& r) { runTask(r.markWalletTopupPaid("88", 50, "", "  R1 ")); }, "POST",
       "/api/customer-service/wallet-topups/88/mark-paid", R"({"amount":50.0,"reference":"R1"})"},
      {"mark paid with a note", [](R& r) { runTask(r.markWalletTopupPaid("88", 12.75, " cash at desk ", " ")); }, "POST",
       "/api/customer-service/wallet-topups/88/mark-paid", R"({"amount":12.75,"note":"cash at desk"})"},
      {"a customer id is one segment", [](R& r) { runTask(r.unblockCustomer("a/b")); }, "POST",
       "/api/customer-service/customers/a%2Fb/unblock", ""},
  };
  expectCustomerServiceRequests(m_service, *m_repository, cases);
  // An empty customer id is refused in the same way as an empty ticket or order id.
  EXPECT_THROW(runTask(m_repository->blockCustomer("")), std::invalid_argument);
}

// This does not go through the shared table of cases, because the helper there compares bodies
// with EXPECT_EQ, which prints both sides when they differ.
TEST_F(CustomerServiceRepositoryTest, ANewPasswordGoesExactlyAsTyped) {
  m_service.on("POST", "/api/customer-service/customers/31/reset-password", FakeResponse::json(200, Json::object()));
  // Spaces at both ends, one inside and a tab: trimming or collapsing any of them would set a
  // password other than the one typed.
  const QString typed = QStringLiteral("  s3cret pass\t ");
  runTask(m_repository->resetCustomerPassword("31", typed));
  const auto requests = m_service.requestsTo("POST", "/api/customer-service/customers/31/reset-password");
  ASSERT_EQ(requests.size(), 1);
  // Compared without printing: a password never shows in test output.
  const std::optional<Json> body = requests[0].json();
  // Compared as a JSON value and not as bytes, so the way the tab is escaped in the body makes no
  // difference.
  const Json expected = {{"password", typed.toStdString()}};
  // The body is optional and is tested first, so a request that carried no JSON fails the check
  // instead of being dereferenced.
  EXPECT_TRUE(body && *body == expected) << "the body is not {\"password\"} as typed";
}

TEST_F(CustomerServiceRepositoryTest, CustomerAndTopupRepliesAreRead) {
  m_service.on("GET", "/api/customer-service/customers", FakeResponse::json(200, Json::parse(R"({
    "customers": [{"id": 31, "name": "Mona", "orders": 2}], "pagination": {"current_page": 1, "last_page": 1, "per_page": 10, "total": 1}
  })")));
  const auto customers = runTask(m_repository->fetchCustomers(1));
  EXPECT_EQ(customers.pagination, (ApiPagination{1, 1, 10, 1}));
  // The reply has no email, phone or similar texts for this customer, and those fields become
  // empty strings.
  EXPECT_EQ(customers.data, (std::vector<CustomerServiceCustomerRow>{{"31", "Mona", "", 2, "", ""}}));
  // The rows are looked for under "customers". A list under "data" is not taken in its place, so
  // the page is empty.
  m_service.on("GET", "/api/customer-service/customers", FakeResponse::json(200, Json{{"data", Json::array({1})}}));
  EXPECT_TRUE(runTask(m_repository->fetchCustomers(1)).data.empty());

  m_service.on("GET", "/api/customer-service/customers/31",
               FakeResponse::json(200, Json::parse(R"({"customer": {"id": 31, "wallet": {"balance": "120.5"}}, "orders": "x"})")));
  const CustomerServiceCustomerDetailsPayload details = runTask(m_repository->fetchCustomerDetails("31"));
  // The balance is nested under "wallet" in the reply and arrives as a number in a flat field:
  // "120.5" becomes 120.5.
  EXPECT_EQ(details.customer.walletBalance, 120.5);
  // The orders are a text here and no list, which gives no orders but leaves the customer
  // readable.
  EXPECT_TRUE(details.orders.empty());
  m_service.on("GET", "/api/customer-service/customers/31", FakeResponse::json(200, Json::parse(R"({"customer": {"isBlocked": 1}})")));
  // The blocked flag is held to the same rule as the message flag of a ticket: the number 1 is no
  // boolean, so the whole reply is refused.
  EXPECT_THROW(runTask(m_repository->fetchCustomerDetails("31")), json::JsonReadError);

  m_service.on("GET", "/api/customer-service/dashboard", FakeResponse::json(200, Json::parse(R"({
    "stat_cards": [{"label": "Open", "value": "4", "icon": 7}], "recent_activity": [{"title": "T", "link": "/x"}]
  })")));
  const CustomerServiceDashboardPayload dashboard = runTask(m_repository->fetchDashboard());
  ASSERT_EQ(dashboard.statCards.size(), 1u);
  // The icon is optional and kept as text, so the number 7 becomes "7".
  EXPECT_EQ(dashboard.statCards[0].icon, QString("7"));
  ASSERT_EQ(dashboard.recentActivity.size(), 1u);
  EXPECT_EQ(dashboard.recentActivity[0].link, QString("/x"));

  m_service.on("POST", "/api/customer-service/wallet-topups/88/mark-paid",
               FakeResponse::json(200, Json::parse(R"({"topup": {"id": 88, "amount": 50, "status": "paid"}})")));
  // The fields that the reply leaves out split into two kinds: two are empty texts, the last two
  // are absent values.
  EXPECT_EQ(runTask(m_repository->markWalletTopupPaid("88", 50, "", "")),
            (CustomerServiceWalletTopup{"88", 50.0, "paid", "", "", std::nullopt, std::nullopt}));
  // The id stands at the top level and not inside a "topup" object, so it is not picked up and the
  // top-up is empty.
  m_service.on("GET", "/api/customer-service/wallet-topups/88", FakeResponse::json(200, Json{{"id", 88}}));
  EXPECT_EQ(runTask(m_repository->fetchWalletTopup("88")), CustomerServiceWalletTopup{});
  // A refused block must throw; otherwise the caller would take the customer for blocked.
  m_service.on("POST", "/api/customer-service/customers/31/block", FakeResponse::json(403, Json{{"message", "Forbidden"}}));
  EXPECT_THROW(runTask(m_repository->blockCustomer("31")), ApiException);
}

}  // namespace
}  // namespace kivo
