/*
 * Drives AdminRepository against a fake HTTP service and checks both directions of its work: the
 * requests it sends and the values it reads from replies. The fixture supplies the service and the
 * repository. A test first registers a canned reply for a method and path, then runs the
 * repository's task to its end, then compares the recorded requests or the returned value.
 * Registering the same route again changes the next reply, so one test can walk through several.
 * Recorded requests pile up across calls, so table-driven tests clear them before each case, which
 * leaves the registered replies in place. Two tests need no service and check the row reader and
 * the order id cleaning directly.
 */
#include "features/dashboard/data/admin/admin_repository.h"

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

using AdminRepositoryTest = test::RepositoryTest<AdminRepository>;

TEST_F(AdminRepositoryTest, SendsPagingAndOnlyNonBlankFilters) {
  // One reply serves the whole table, because clearing the recorded requests does not remove it.
  // Its rows do not matter here, so an empty list is enough.
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    QString search, statusGroup;
    Query expected;
  };
  // Filters are trimmed first and left out when nothing remains, so three spaces send the same
  // query as an empty text. The third case keeps its inner space, "&" and "+" through the
  // encoding: " KV-12 & co+ " must arrive as the value "KV-12 & co+". The lists compare in order,
  // so paging has to come before the filters.
  const Case cases[] = {
      {"", "", {{"page", "1"}, {"per_page", "100"}}},
      {"   ", "  ", {{"page", "1"}, {"per_page", "100"}}},
      {" KV-12 & co+ ", "", {{"page", "1"}, {"per_page", "100"}, {"search", "KV-12 & co+"}}},
      {"", " active ", {{"page", "1"}, {"per_page", "100"}, {"status_group", "active"}}},
  };
  for (const Case& c : cases) {
    // Without this the second case would find two recorded requests and fail the count below.
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(1, 100, c.search, c.statusGroup));
    const auto requests = m_service.requestsTo("GET", "/api/admin/orders");
    // An assertion that stops the test, since the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.expected) << c.search.toStdString();
  }
}

TEST_F(AdminRepositoryTest, ReadsARealisticPage) {
  // The page mixes what the reader has to accept: numbers given as text ("3", "15", "97"), snake
  // case beside camel case keys, padded text, a placeholder driver name, and a list element that
  // is no object at all.
  const Json body = Json::parse(R"({
    "orders": [
      {"id": "#ORD-00123", "fulfillment_type": "delivery", "order_source": "app", "seller": "Fresh Bakery",
       "customer": "Mona Adel", "total": "1,250.50 EGP", "items": "3", "status": "Preparing", "status_code": "preparing",
       "payment_status": "paid", "createdAt": "2026-03-01 12:05", "prep_minutes": "15", "driver": "N/A",
       "driver_id": "7", "reward_discount_amount": 5, "delivery_fee_discount": 10, "governorate": " Cairo ",
       "multiOrderGroupKey": "G-9", "customer_note": "Ring twice", "deliveryNote": "Fragile"},
      "not an order"
    ],
    "pagination": {"current_page": 2, "last_page": 4, "per_page": 30, "total": "97"}
  })");
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, body));

  const auto page = runTask(m_repository->fetchOrders(2, 30));

  EXPECT_EQ(page.pagination, (ApiPagination{2, 4, 30, 97}));
  // The text element is not dropped: it still takes a place in the list, so the page keeps as many
  // rows as the reply had elements.
  ASSERT_EQ(page.data.size(), 2u);
  const AdminOrderRow& row = page.data[0];
  EXPECT_EQ(row.id, "#ORD-00123");
  // The digits "00123" are read as a number, so the leading zeros go, while the id itself keeps
  // its text form.
  EXPECT_EQ(row.numericId(), 123);
  EXPECT_EQ(row.sourceLabel, "app");
  EXPECT_EQ(row.total, "1,250.50 EGP");
  // The thousands comma and the currency are skipped for the number: "1,250.50 EGP" gives 1250.5.
  // The shown total above stays as it was sent.
  EXPECT_EQ(row.numericTotal(), 1250.5);
  EXPECT_EQ(row.itemsCount, 3);
  EXPECT_EQ(row.status, "Preparing");
  EXPECT_EQ(row.statusCode, "preparing");
  EXPECT_EQ(row.paymentStatus, "paid");
  EXPECT_EQ(row.createdAt, "2026-03-01 12:05");
  EXPECT_EQ(row.prepMinutes, 15);
  // The name "N/A" alone would mean no driver, but the driver id "7" is enough to count as one.
  EXPECT_TRUE(row.hasDriver);
  // The reply has no total discount, so it is summed from its parts: 5 from the reward and 10 from
  // the delivery fee give 15.
  EXPECT_EQ(row.totalDiscount, 15.0);
  EXPECT_EQ(row.deliveryFeeDiscount, 10.0);
  // The reply has no label either, so one is built from the total and the reasons found, here
  // points and the delivery discount. A whole amount is written without decimals, 15 and not
  // 15.00.
  EXPECT_EQ(row.discountLabel, QString("خصم 15 ج.م (نقاط + خصم عالتوصيل)"));
  EXPECT_TRUE(row.hasDiscount());
  EXPECT_EQ(row.governorate, QString("Cairo"));
  EXPECT_EQ(row.multiOrderGroupKey, QString("G-9"));
  EXPECT_EQ(row.notes, QString("Ring twice"));
  EXPECT_EQ(row.deliveryNote, QString("Fragile"));
  EXPECT_FALSE(row.isDeletedOrAccountDeleted());
  // An element of the wrong type reads as a row of defaults, the same as an empty object would.
  EXPECT_EQ(page.data[1], AdminOrderRow::fromJson(Json::object()));
}

// Each case gives one small reply row and a predicate over the row read from it, so a case can
// check whichever fields its rule touches. Keys that a case leaves out fall back to the defaults
// checked first.
TEST(AdminOrderRowReading, DerivedFields) {
  struct Case {
    const char* name;
    Json row;
    std::function<bool(const AdminOrderRow&)> holds;
  };
  // Several rules are narrow. The status code "deleted" is matched by exact case for
  // isOrderDeleted, yet "Deleted" still counts in the combined check. A flag must be a real
  // boolean: the text "true" is ignored. Digit runs are joined, so "A12-34" gives 1234, while
  // twenty digits do not fit 64 bits and give 0. An amount with two points gives 0. 0.125 is an
  // exact tie in binary, so 0.13 shows rounding away from zero, where rounding to even would give
  // 0.12.
  const Case cases[] = {
      {"defaults", Json::object(),
       [](const auto& r) {
         // An absent prep time stays unset, which is different from 0: a later case reads the
         // unreadable text "abc" as 0, and does not fall back to the other spelling of the key.
         return r.fulfillmentType == "delivery" && r.paymentStatus == "pending" && !r.prepMinutes && !r.hasDriver &&
                !r.discountLabel && !r.hasDiscount() && r.numericTotal() == 0.0 && r.numericId() == 0;
       }},
      {"empty fulfilment stays empty", Json{{"fulfillment_type", ""}}, [](const auto& r) { return r.fulfillmentType.isEmpty(); }},
      {"deleted status code", Json{{"status_code", "deleted"}, {"status", "Deleted"}}, [](const auto& r) { return r.isOrderDeleted; }},
      {"capitalised deleted status code", Json{{"status_code", "Deleted"}},
       [](const auto& r) { return !r.isOrderDeleted && r.isDeletedOrAccountDeleted(); }},
      {"status when no status code", Json{{"status", "deleted"}}, [](const auto& r) { return r.isOrderDeleted && r.statusCode == "deleted"; }},
      {"deleted flags are literal", Json{{"is_deleted", "true"}, {"is_customer_deleted", true}},
       [](const auto& r) { return !r.isOrderDeleted && r.isAccountDeleted; }},
      {"driver id as text", Json{{"has_driver", false}, {"driver_id", "7"}}, [](const auto& r) { return r.hasDriver; }},
      {"driver n/a", Json{{"driver", "n/a"}}, [](const auto& r) { return !r.hasDriver; }},
      {"driver named", Json{{"driver", "Ali"}}, [](const auto& r) { return r.hasDriver; }},
      {"driver id 0 and null name", Json{{"delivery_id", 0}, {"driver_name", "null"}}, [](const auto& r) { return !r.hasDriver; }},
      {"reward discount only", Json{{"total_discount", 0}, {"reward_discount_amount", 3.5}},
       [](const auto& r) { return r.totalDiscount == 3.5 && r.discountLabel == QString("خصم 3.50 ج.م (نقاط)"); }},
      {"a tie rounds away from zero", Json{{"total_discount", 0.125}},
       [](const auto& r) { return r.discountLabel == QString("خصم 0.13 ج.م"); }},
      {"given label trimmed", Json{{"total_discount", 9}, {"discount_label", "  Summer  "}},
       [](const auto& r) { return r.discountLabel == QString("Summer"); }},
      {"given reason in the built label", Json{{"discount_amount", "12.5"}, {"discountReason", "Welcome"}},
       [](const auto& r) { return r.discountLabel == QString("خصم 12.50 ج.م (Welcome)"); }},
      {"delivery coupon", Json{{"delivery_fee_discount", 10}, {"isDeliveryCoupon", true}},
       [](const auto& r) { return r.isDeliveryCoupon && r.discountLabel == QString("خصم 10 ج.م (كوبون توصيل)"); }},
      {"label alone is a discount", Json{{"discountLabel", "VIP"}}, [](const auto& r) { return r.totalDiscount == 0.0 && r.hasDiscount(); }},
      {"prep minutes from the camel key", Json{{"prepMinutes", "abc"}, {"prep_minutes", 20}}, [](const auto& r) { return r.prepMinutes == 0; }},
      {"prep minutes null", Json{{"prepMinutes", nullptr}}, [](const auto& r) { return !r.prepMinutes; }},
      {"items rounded", Json{{"items", 2.5}}, [](const auto& r) { return r.itemsCount == 3; }},
      {"items hexadecimal text", Json{{"items", "0x10"}}, [](const auto& r) { return r.itemsCount == 16; }},
      {"total with a currency", Json{{"total", "EGP 1,200"}}, [](const auto& r) { return r.numericTotal() == 1200.0; }},
      {"total with two points", Json{{"total", "1.2.3"}}, [](const auto& r) { return r.numericTotal() == 0.0; }},
      {"numeric id of too many digits", Json{{"id", "12345678901234567890"}}, [](const auto& r) { return r.numericId() == 0; }},
      {"numeric id joins digit runs", Json{{"id", "A12-34"}}, [](const auto& r) { return r.numericId() == 1234; }},
      {"numeric id integer", Json{{"id", 55}}, [](const auto& r) { return r.id == "55" && r.numericId() == 55; }},
      {"source label skips null texts", Json{{"sourceLabel", " NULL "}, {"source_label", 5}},
       [](const auto& r) { return r.sourceLabel == "5"; }},
      {"created at only camel case", Json{{"created_at", "x"}}, [](const auto& r) { return r.createdAt.isEmpty(); }},
  };
  // The check does not stop the loop, so one run reports each broken rule by its name.
  for (const Case& c : cases) EXPECT_TRUE(c.holds(AdminOrderRow::fromJson(c.row))) << c.name;
}

TEST_F(AdminRepositoryTest, WrongShapesGiveAnEmptyPageAndFailuresReachTheCaller) {
  // The bodies go from a wrong top level (an array, a text) to an object without the keys and one
  // whose keys hold the wrong types. None of them may throw.
  for (const Json& body : {Json::array({1}), Json("ok"), Json::object(), Json{{"orders", "x"}, {"pagination", Json::array()}}}) {
    m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, body));
    const auto page = runTask(m_repository->fetchOrders(1, 30));
    EXPECT_TRUE(page.data.empty()) << body.dump();
    // The paging must equal the default value, not one derived from the requested page 1 and size
    // 30.
    EXPECT_EQ(page.pagination, ApiPagination{}) << body.dump();
  }
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  // A try block instead of a throw expectation, because the status code of the caught error is
  // checked as well. An exception of another type leaves the test body and fails it.
  try {
    runTask(m_repository->fetchOrders(1, 30));
    // Reached when the call returns normally; without it a swallowed 401 would let the test pass.
    FAIL() << "a 401 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 401);
  }
}

// The requests to the administration's endpoints, without the client's CSRF cookie fetch.
QList<test::RecordedRequest> adminRequests(const FakeService& service) {
  QList<test::RecordedRequest> requests;
  for (const auto& request : service.requests()) {
    // The prefix is matched for any method, so a stray second call to another administration
    // endpoint is counted too and breaks the expectation of one request.
    if (request.path.startsWith(u"/api/admin/")) requests.append(request);
  }
  return requests;
}

// One operation and the one request it must send: method, target as sent, body bytes.
struct AdminRequestCase {
  const char* name;
  // Runs the operation to its end and drops the result; the table looks at what was sent, not at
  // what came back.
  std::function<void(AdminRepository&)> call;
  QByteArray method;
  // Holds the path with its percent encoding and the query, so escaping is compared exactly and
  // not after decoding.
  QByteArray target;
  // Compared byte for byte, so the order of keys and the lack of spaces count. An empty value
  // means no body at all, which differs from the empty object "{}".
  QByteArray body;
};

// Taking the array by reference lets the compiler deduce its length N, so a table can grow without
// a count being kept beside it.
template <std::size_t N>
void expectAdminRequests(FakeService& service, AdminRepository& repository, const AdminRequestCase (&cases)[N]) {
  for (const AdminRequestCase& c : cases) {
    service.clearRequests();
    c.call(repository);
    const auto requests = adminRequests(service);
    // A failure here leaves this helper and skips the remaining cases, but the calling test goes
    // on with the lines after the call.
    ASSERT_EQ(requests.size(), 1) << c.name;
    EXPECT_EQ(requests[0].method, c.method) << c.name;
    EXPECT_EQ(requests[0].target, c.target) << c.name;
    EXPECT_EQ(requests[0].body, c.body) << c.name;
  }
}

TEST(AdminOrderIds, CleaningKeepsDigitsElseTheTrimmedId) {
  struct Case {
    QString id;
    QString cleaned;
  };
  // The result is text, so the zeros of "00123" survive, unlike in a row's numeric id. Digit runs
  // are joined across separators, "ORD-12-34" to "1234". With no digit at all the trimmed text is
  // used, and a blank id comes out empty.
  const Case cases[] = {{"#ORD-00123", "00123"}, {"ORD-12-34", "1234"}, {" xyz ", "xyz"}, {"abc ", "abc"}, {"42", "42"}, {"  ", ""}};
  for (const Case& c : cases) EXPECT_EQ(cleanOrderId(c.id), c.cleaned) << c.id.toStdString();
}

TEST_F(AdminRepositoryTest, LaneCountsAndRatedOrdersSendOnlyTheirFilters) {
  // Each count is read leniently: "3" as text gives 3, 2.5 rounds up to 3, the third count is
  // absent and gives 0, and the unknown key "extra" is ignored. That is the {3, 3, 0} expected
  // below.
  m_service.on("GET", "/api/admin/orders/lane-counts",
               FakeResponse::json(200, Json::parse(R"({"counts": {"active": "3", "completed": 2.5, "extra": 9}})")));
  m_service.on("GET", "/api/admin/ratings", FakeResponse::json(200, Json::object()));
  struct Case {
    std::function<void(AdminRepository&)> call;
    QString path;
    Query expected;
  };
  // Rated orders send a page size of 20 though no case passes one. A rating of 0 stands for no
  // rating filter and is left out, as is a blank search; 4 is sent, after the search.
  const Case cases[] = {
      {[](AdminRepository& r) { EXPECT_EQ(runTask(r.fetchOrderLaneCounts()), (AdminOrderLaneCounts{3, 3, 0})); },
       "/api/admin/orders/lane-counts", {}},
      {[](AdminRepository& r) { runTask(r.fetchOrderLaneCounts(" KV-9 ")); }, "/api/admin/orders/lane-counts", {{"search", "KV-9"}}},
      {[](AdminRepository& r) { runTask(r.fetchRatedOrders(1)); }, "/api/admin/ratings", {{"page", "1"}, {"per_page", "20"}}},
      {[](AdminRepository& r) { runTask(r.fetchRatedOrders(2, 0, "  ")); }, "/api/admin/ratings", {{"page", "2"}, {"per_page", "20"}}},
      {[](AdminRepository& r) { runTask(r.fetchRatedOrders(3, 4, " Mona ")); },
       "/api/admin/ratings",
       {{"page", "3"}, {"per_page", "20"}, {"search", "Mona"}, {"rating", "4"}}},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    c.call(*m_repository);
    // Takes every recorded request, not just those to one path, so a read that sent anything
    // besides its own GET would fail the count.
    const auto requests = m_service.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[0].query, c.expected) << c.path.toStdString();
  }
}

TEST_F(AdminRepositoryTest, RatedOrdersReadTheirRowsAndPaging) {
  // The second element is an empty array instead of an object, to show that a malformed row does
  // not spoil the page.
  m_service.on("GET", "/api/admin/ratings", FakeResponse::json(200, Json::parse(R"({
    "orders": [{"id": "#ORD-5", "order_id": 5, "customer": "Mona", "averageRating": 4.5, "ticket_id": 42,
                "orderReview": {"rating": 5, "comment": "Great", "createdAt": "2026-03-01"}}, []],
    "pagination": {"current_page": 1, "last_page": 1, "per_page": 20, "total": 2}
  })")));
  const auto page = runTask(m_repository->fetchRatedOrders(1));
  EXPECT_EQ(page.pagination, (ApiPagination{1, 1, 20, 2}));
  ASSERT_EQ(page.data.size(), 2u);
  EXPECT_EQ(page.data[0].orderId, 5);
  // The reply has a bare ticket id and no ticket number, so the number is built from it with a
  // leading "#".
  EXPECT_EQ(page.data[0].ticketNumber, QString("#42"));
  ASSERT_TRUE(page.data[0].orderReview);
  EXPECT_EQ(page.data[0].orderReview->comment, QString("Great"));
  EXPECT_TRUE(page.data[0].hasAnyReview());
  // The array element keeps its place as a row of defaults, the rule the orders page follows too.
  EXPECT_EQ(page.data[1], AdminRatedOrderRow::fromJson(Json::object()));

  // A wrong outer shape is forgiven and gives an empty page, in contrast to the wrong type inside
  // a review further down.
  for (const Json& body : {Json::array(), Json("x"), Json::object()}) {
    m_service.on("GET", "/api/admin/ratings", FakeResponse::json(200, body));
    const auto empty = runTask(m_repository->fetchRatedOrders(1));
    EXPECT_TRUE(empty.data.empty()) << body.dump();
    EXPECT_EQ(empty.pagination, ApiPagination{}) << body.dump();
  }
  m_service.on("GET", "/api/admin/ratings",
               FakeResponse::json(200, Json::parse(R"({"orders": [{"sellerReview": {"reply": 1}}]})")));
  // The reply text of a review must not be a number. The error reaches the caller, and the whole
  // page is lost with it instead of the one row being emptied.
  EXPECT_THROW(runTask(m_repository->fetchRatedOrders(1)), json::JsonReadError);
}

TEST_F(AdminRepositoryTest, OrderActionsSendTheirRequests) {
  // The wildcards answer any method and any administration path, so a wrong target shows up as a
  // failed comparison in the table and not as a missing reply.
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Order ids are cleaned before they enter the path: "#ORD-0042" becomes 0042, zeros kept,
  // whereas deletion takes a number and sends 42. Reasons for cancel and refund are trimmed, and a
  // blank one leaves "{}", but the reason for an item change goes out as typed, spaces included. A
  // delivery user id of plain digits is sent as a number; "u-12" and "0x2A" stay text. An id
  // without digits is escaped as one segment, so "a/b?c" cannot add a path level or start a query.
  const AdminRequestCase cases[] = {
      {"details", [](AdminRepository& r) { runTask(r.fetchOrderDetails("#ORD-0042")); }, "GET", "/api/admin/orders/0042", ""},
      {"tracking", [](AdminRepository& r) { runTask(r.fetchOrderTracking("ORD-0042")); }, "GET", "/api/admin/orders/0042/tracking", ""},
      {"items",
       [](AdminRepository& r) { runTask(r.updateOrderItems("ORD-0042", Json::parse(R"([{"item_id": 9, "quantity": 2}])"), " fix ")); },
       "PUT", "/api/admin/orders/0042/items", R"({"reason":" fix ","items":[{"item_id":9,"quantity":2}]})"},
      {"confirm", [](AdminRepository& r) { runTask(r.confirmOrder("ORD-0042", 15)); }, "POST", "/api/admin/orders/0042/confirm",
       R"({"prep_minutes":15})"},
      {"deliver", [](AdminRepository& r) { runTask(r.deliverOrder("ORD-0042")); }, "POST", "/api/admin/orders/0042/deliver", ""},
      {"cancel blank", [](AdminRepository& r) { runTask(r.cancelOrder("ORD-0042", "   ")); }, "POST", "/api/admin/orders/0042/cancel", "{}"},
      {"cancel", [](AdminRepository& r) { runTask(r.cancelOrder("ORD-0042", " no stock ")); }, "POST",
       "/api/admin/orders/0042/cancel", R"({"reason":"no stock"})"},
      {"refund", [](AdminRepository& r) { runTask(r.refundOrder("ORD-0042", " late ")); }, "POST", "/api/admin/orders/0042/refund",
       R"({"reason":"late"})"},
      {"reset blank", [](AdminRepository& r) { runTask(r.resetOrderDelivery("ORD-0042", "")); }, "POST",
       "/api/admin/orders/0042/reset-delivery", "{}"},
      {"assign a number", [](AdminRepository& r) { runTask(r.assignOrderDelivery("12", "ORD-0042")); }, "POST",
       "/api/admin/orders/0042/assign-delivery", R"({"delivery_user_id":12})"},
      {"assign a text", [](AdminRepository& r) { runTask(r.assignOrderDelivery("u-12", "ORD-0042")); }, "POST",
       "/api/admin/orders/0042/assign-delivery", R"({"delivery_user_id":"u-12"})"},
      {"assign hexadecimal", [](AdminRepository& r) { runTask(r.assignOrderDelivery("0x2A", "ORD-0042")); }, "POST",
       "/api/admin/orders/0042/assign-delivery", R"({"delivery_user_id":"0x2A"})"},
      {"insta without reference", [](AdminRepository& r) { runTask(r.markOrderInstaPaid("ORD-0042")); }, "POST",
       "/api/admin/orders/0042/insta/mark-paid", "{}"},
      {"insta blank reference", [](AdminRepository& r) { runTask(r.markOrderInstaPaid("ORD-0042", QString(" "))); }, "POST",
       "/api/admin/orders/0042/insta/mark-paid", "{}"},
      {"insta", [](AdminRepository& r) { runTask(r.markOrderInstaPaid("ORD-0042", QString(" REF-1 "))); }, "POST",
       "/api/admin/orders/0042/insta/mark-paid", R"({"reference":"REF-1"})"},
      {"delete", [](AdminRepository& r) { runTask(r.deleteOrder(42)); }, "DELETE", "/api/admin/orders/42", ""},
      {"an id without digits", [](AdminRepository& r) { runTask(r.confirmOrder(" abc ", 5)); }, "POST",
       "/api/admin/orders/abc/confirm", R"({"prep_minutes":5})"},
      {"an id is one segment", [](AdminRepository& r) { runTask(r.deliverOrder("a/b?c")); }, "POST",
       "/api/admin/orders/a%2Fb%3Fc/deliver", ""},
  };
  expectAdminRequests(m_service, *m_repository, cases);
  // A blank id cleans to an empty text, which would leave the path without its order segment, so
  // the call throws instead.
  EXPECT_THROW(runTask(m_repository->cancelOrder("  ", "x")), std::invalid_argument);
}

TEST_F(AdminRepositoryTest, OrderRepliesAreRead) {
  // Here the reply comes from a function that is given the request, the other form a registration
  // accepts. The count 2.6 is rounded, so 3 is expected.
  m_service.on("POST", "/api/admin/orders/0042/reset-delivery", [](const test::RecordedRequest&) {
    return FakeResponse::json(200, Json{{"candidates_count", 2.6}});
  });
  EXPECT_EQ(runTask(m_repository->resetOrderDelivery("ORD-0042", "x")), 3);
  struct CountCase {
    Json reply;
    std::int64_t expected;
  };
  // The type is spelled out in each element because a range loop over a braced list needs elements
  // of one deducible type. A missing count and a body that is no object both read as 0.
  for (const CountCase& c : {CountCase{Json{{"candidates_count", "4"}}, 4}, CountCase{Json::object(), 0}, CountCase{Json::array(), 0}}) {
    m_service.on("POST", "/api/admin/orders/0042/reset-delivery", FakeResponse::json(200, c.reply));
    EXPECT_EQ(runTask(m_repository->resetOrderDelivery("ORD-0042", "x")), c.expected) << c.reply.dump();
  }

  const Json tracking = Json::parse(R"({"status": "on_the_way", "track": [{"lat": 30.1, "lng": 31.2}], "driver": {"name": "Ali"}})");
  m_service.on("GET", "/api/admin/orders/0042/tracking", FakeResponse::json(200, tracking));
  // Tracking is handed on as the JSON it came as, nested parts included, with no typed reading in
  // between.
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("ORD-0042")), tracking);
  m_service.on("GET", "/api/admin/orders/0042/tracking", FakeResponse::json(200, Json::array({1})));
  // A body that is not an object turns into an empty one, so callers can look up keys without
  // checking the type first.
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("ORD-0042")), Json::object());

  m_service.on("PUT", "/api/admin/orders/0042/items",
               FakeResponse::json(200, Json::parse(R"({"order": {"id": "ORD-0042", "lineItems": [{"id": "L1", "qty": 3}]}})")));
  // An item change answers with the order's details, read from the "order" object of the reply, so
  // the caller gets the new lines without a second fetch.
  const AdminOrderDetails updated = runTask(m_repository->updateOrderItems("ORD-0042", Json::array(), "fix"));
  ASSERT_EQ(updated.order.lineItems.size(), 1u);
  EXPECT_EQ(updated.order.lineItems[0].qty, 3);

  m_service.on("GET", "/api/admin/orders/0042", FakeResponse::json(200, Json::parse(R"({"order": {"cancelledBy": 17}})")));
  // Two keys that look alike differ in strictness: the number 17 under "cancelledBy" is an error,
  // while under "cancelledById" it is turned into the text "17", as the next case shows.
  EXPECT_THROW(runTask(m_repository->fetchOrderDetails("ORD-0042")), json::JsonReadError);
  m_service.on("GET", "/api/admin/orders/0042", FakeResponse::json(200, Json::parse(R"({"order": {"cancelledById": 17}})")));
  EXPECT_EQ(runTask(m_repository->fetchOrderDetails("ORD-0042")).order.cancelledById, QString("17"));
  m_service.on("POST", "/api/admin/orders/0042/refund", FakeResponse::json(422, Json{{"message", "Already refunded"}}));
  // A refused action is not turned into an empty result: the 422 surfaces as an exception.
  EXPECT_THROW(runTask(m_repository->refundOrder("ORD-0042", "late")), ApiException);
}

TEST_F(AdminRepositoryTest, RevenueAndHomeContentRequests) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Used by both the create and the update case, which must send the same body. The padded name is
  // sent untouched.
  AdminHomeSectionInput section{" Top ", "https://cdn/s.png", {3, 7}, 2, true};
  // The two optional places are trimmed and sent under their own keys, and a blank one is left out
  // like an unset one. This banner therefore sends "city":"Cairo" and no governorate; the next one
  // has no city and sends "governorate":"Giza". Titles are not trimmed, and empty texts are still
  // sent.
  AdminHomeBannerInput banner{" Sale ", "b.png", "/s/1", QString(" Cairo "), QString("  "), 1, false};
  AdminHomeBannerInput otherBanner{"", "", "", std::nullopt, QString(" Giza "), 0, true};
  // A blank period leaves the query off entirely. Section ids are escaped as they stand, without
  // the digit cleaning order ids get, so "s 1" becomes s%201.
  const AdminRequestCase cases[] = {
      {"revenue of every period", [](AdminRepository& r) { runTask(r.fetchRevenueDetails("   ")); }, "GET", "/api/admin/revenue", ""},
      {"revenue of a period", [](AdminRepository& r) { runTask(r.fetchRevenueDetails(" month ")); }, "GET",
       "/api/admin/revenue?period=month", ""},
      {"home content", [](AdminRepository& r) { runTask(r.fetchHomeContent()); }, "GET", "/api/admin/home-content", ""},
      {"create section", [&](AdminRepository& r) { runTask(r.createHomeSection(section)); }, "POST",
       "/api/admin/home-content/sections",
       R"({"name":" Top ","image_url":"https://cdn/s.png","store_ids":[3,7],"sort_order":2,"is_active":true})"},
      {"update section", [&](AdminRepository& r) { runTask(r.updateHomeSection("s 1", section)); }, "PUT",
       "/api/admin/home-content/sections/s%201",
       R"({"name":" Top ","image_url":"https://cdn/s.png","store_ids":[3,7],"sort_order":2,"is_active":true})"},
      {"delete section", [](AdminRepository& r) { runTask(r.deleteHomeSection("s1")); }, "DELETE", "/api/admin/home-content/sections/s1", ""},
      {"create banner", [&](AdminRepository& r) { runTask(r.createHomeBanner(banner)); }, "POST", "/api/admin/home-content/banners",
       R"({"title":" Sale ","city":"Cairo","image_url":"b.png","link_url":"/s/1","sort_order":1,"is_active":false})"},
      {"update banner", [&](AdminRepository& r) { runTask(r.updateHomeBanner("b1", otherBanner)); }, "PUT",
       "/api/admin/home-content/banners/b1",
       R"({"title":"","governorate":"Giza","image_url":"","link_url":"","sort_order":0,"is_active":true})"},
      {"delete banner", [](AdminRepository& r) { runTask(r.deleteHomeBanner("b1")); }, "DELETE", "/api/admin/home-content/banners/b1", ""},
  };
  // The lambdas hold references to the inputs above, which is fine because the table is run before
  // they go out of scope.
  expectAdminRequests(m_service, *m_repository, cases);
}

TEST_F(AdminRepositoryTest, HomeContentRepliesAreRead) {
  m_service.on("POST", "/api/admin/home-content/sections",
               FakeResponse::json(200, Json::parse(R"({"section": {"id": 9, "name": " Top ", "store_ids": [3], "is_active": true}})")));
  // The input may be empty, since the values checked come from the reply: the numeric id 9 becomes
  // the text "9", and the name is trimmed on reading though it is not on sending.
  const AdminHomeSection created = runTask(m_repository->createHomeSection({}));
  EXPECT_EQ(created.id, "9");
  EXPECT_EQ(created.name, "Top");
  EXPECT_EQ(created.storeIds, std::vector<std::int64_t>{3});
  m_service.on("PUT", "/api/admin/home-content/banners/b1", FakeResponse::json(200, Json{{"ok", true}}));
  // A successful reply that carries no banner gives a default one rather than an error.
  EXPECT_EQ(runTask(m_repository->updateHomeBanner("b1", {})), AdminHomeBanner{});

  m_service.on("GET", "/api/admin/home-content",
               FakeResponse::json(200, Json::parse(R"({"banners": [{"city": 5}], "sections": []})")));
  // One banner with a number for its city fails the reading of the whole home content, including
  // the valid empty sections.
  EXPECT_THROW(runTask(m_repository->fetchHomeContent()), json::JsonReadError);
  m_service.on("GET", "/api/admin/revenue", FakeResponse::json(200, Json::parse(R"({"summary": {"total_revenue": 12.5}})")));
  EXPECT_EQ(runTask(m_repository->fetchRevenueDetails("all")).summary.totalRevenue, 12.5);
}

TEST_F(AdminRepositoryTest, AHomeImageGoesUpAsOneFilePart) {
  m_service.on("POST", "/api/admin/home-content/images", FakeResponse::json(200, Json{{"url", " https://cdn/x.png "}}));
  // The length is given by hand: 8 bytes of PNG signature and 6 of "-bytes" make 14. The byte
  // above ASCII and the line breaks show that the upload carries raw bytes without converting
  // them.
  const QByteArray image("\x89PNG\r\n\x1a\n-bytes", 14);
  EXPECT_EQ(runTask(m_repository->uploadHomeContentImage(image, "shot one.png")), "https://cdn/x.png");
  const auto requests = m_service.requestsTo("POST", "/api/admin/home-content/images");
  ASSERT_EQ(requests.size(), 1);
  ASSERT_EQ(requests[0].parts.size(), 1);
  const test::MultipartPart& part = requests[0].parts[0];
  EXPECT_EQ(part.name, "image");
  // The space in the file name has to survive the multipart header.
  EXPECT_EQ(part.filename, "shot one.png");
  EXPECT_EQ(part.body, image);
  // The part must carry no content type of its own. Names are lowered first because header names
  // ignore case, and the loop also passes when the part has no headers recorded.
  for (const auto& [name, value] : part.headers) EXPECT_NE(name.toLower(), "content-type") << value.toStdString();

  m_service.on("POST", "/api/admin/home-content/images", FakeResponse::json(200, Json::object()));
  // A reply without an address gives an empty text and no exception, so the caller has to check
  // for it.
  EXPECT_EQ(runTask(m_repository->uploadHomeContentImage(image, "x.png")), "");
}

}  // namespace
}  // namespace kivo
