/*
 * Covers the list of customer orders, from the page request through the parsed rows to the errors
 * a caller sees. One test sends a detailed reply through the HTTP client, while two table-driven
 * tests feed JSON straight into the page and summary readers to pin their fallbacks. The last test
 * checks that an error status and a dropped connection surface as different exceptions. Together
 * they show that odd values in an order are absorbed by the readers, while failed requests are
 * passed on.
 */
#include "features/customer/data/customer_orders_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using CustomerOrdersRepositoryTest = test::RepositoryTest<CustomerOrdersRepository>;

TEST_F(CustomerOrdersRepositoryTest, AsksForTheRequestedPageAndReadsARealisticReply) {
  // Numbers arrive here both as numbers and as text, and several fields compete with an alias, so
  // a single reply checks the conversions and the order in which keys are tried.
  const Json body = Json::parse(R"({
    "data": [
      {"id": 4012, "public_id": "KV-4012", "status": "Out_For_Delivery", "customer_total": "0", "total": 187.5,
       "subtotal": 160, "delivery_fee": "27.50", "discount_amount": 0, "total_discount": 12,
       "reward_discount_amount": 3, "eta": "25 min", "placed_at": "2026-03-01T12:05:00Z", "seller": "Fresh Bakery",
       "store_activity": "  bakery ", "payment_status": "paid", "payment_method": "card",
       "platform_fee_customer": 2.5, "delivery": "Hany", "delivery_phone": "01122334455",
       "can_customer_confirm_pickup": " YES ",
       "items": [
         {"product_id": 7, "name": "Croissant", "qty": "2", "price": "15.5",
          "selected_options": [{"groupId": "g1", "groupName": "Size", "values": [{"id": "l", "label": "Large"}]}, 3]},
         {"product_id": 8, "name": "Latte", "qty": 3, "price": 40}
       ]},
      "not an order"
    ],
    "meta": {"current_page": 2, "last_page": "5", "total": 42}
  })");
  m_service.on("GET", "/api/customer/orders", FakeResponse::json(200, body));

  const Paginated<CustomerOrderSummary> page = runTask(m_repository->fetchOrders(2, 15));

  const auto requests = m_service.requestsTo("GET", "/api/customer/orders");
  // One call must lead to exactly one request; a retry or an eager load of the next page would
  // show up here.
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].query, (Query{{"page", "2"}, {"per_page", "15"}}));
  EXPECT_EQ(page.currentPage, 2);
  EXPECT_EQ(page.lastPage, 5);
  EXPECT_EQ(page.total, 42);
  // The text entry among the orders is not dropped. It becomes a row of default values, which is
  // compared with an empty order further down.
  ASSERT_EQ(page.data.size(), 2u);
  const CustomerOrderSummary& order = page.data[0];
  EXPECT_EQ(order.id, 4012);
  EXPECT_EQ(order.displayId(), "KV-4012");
  EXPECT_EQ(order.status, "Out_For_Delivery");
  EXPECT_EQ(order.total, 187.5);  // a zero customer total falls back to the total
  EXPECT_EQ(order.deliveryFee, 27.5);
  EXPECT_EQ(order.discountAmount, 0.0);  // "discount_amount" is present, so its alias is not read
  EXPECT_EQ(order.rewardDiscountAmount, 3.0);
  EXPECT_EQ(order.storeActivity, "bakery");
  EXPECT_EQ(order.seller, QString("Fresh Bakery"));
  // The reply names neither a fulfilment type nor a management mode, so this value and the next
  // are defaults.
  EXPECT_EQ(order.fulfillmentType, "delivery");
  EXPECT_EQ(order.deliveryManagementMode, "platform");
  EXPECT_EQ(order.driverName, QString("Hany"));
  EXPECT_EQ(order.driverPhone, QString("01122334455"));
  // The text " YES " counts as true, so surrounding spaces and letter case are ignored.
  EXPECT_TRUE(order.canCustomerConfirmPickup);
  // The discount amount is 0 and no reason is sent, so it is the reward discount of 3 that makes
  // this true.
  EXPECT_TRUE(order.hasDiscount());
  ASSERT_EQ(order.items.size(), 2u);
  EXPECT_EQ(order.items[0].qty, 2);
  EXPECT_EQ(order.items[0].price, 15.5);
  ASSERT_EQ(order.items[0].selectedOptions.size(), 1u);  // the non-object option entry is skipped
  EXPECT_EQ(order.items[0].selectedOptions[0].groupName, "Size");
  // Quantities are summed, the text "2" plus the number 3, rather than counting the two rows.
  EXPECT_EQ(order.itemsCount(), 5);
  EXPECT_EQ(page.data[1], CustomerOrderSummary::fromJson(Json::object()));
  // Without a public id or an order number the id is shown, and here that is the default 0.
  EXPECT_EQ(page.data[1].displayId(), "0");
}

TEST(CustomerOrdersFromResponse, PageNumbersFallBackToTheRequestAndTheRows) {
  const Json fourRows = Json::array({Json{{"id", 1}}, Json{{"id", 2}}, Json{{"id", 3}}, Json{{"id", 4}}});
  // Each row pairs a reply and the requested page with the page numbers and row count expected
  // from it. The name is printed when a check fails, since all rows share the same assertions.
  struct Case {
    const char* name;
    Json reply;
    int requested;
    std::int64_t currentPage, lastPage, total;
    std::size_t rows;
  };
  // For an object reply, a missing or zero current page falls back to the requested one, the last
  // page to the current page, and the total to the number of rows. A "meta" that gives just page 6
  // for a request of page 1 therefore yields 6 and 6, with a total of 4. A reply that is not an
  // object ignores the requested page 3 and gives page 1 of 1 with no rows, even when it is itself
  // a list of orders.
  const Case cases[] = {
      {"no meta", Json{{"data", fourRows}}, 3, 3, 3, 4, 4},
      {"meta of zeros", Json{{"data", fourRows}, {"meta", {{"current_page", 0}, {"last_page", 0}, {"total", 0}}}}, 2, 2, 2, 4, 4},
      {"meta not an object", Json{{"data", fourRows}, {"meta", "x"}}, 1, 1, 1, 4, 4},
      {"last page from the current page", Json{{"data", fourRows}, {"meta", {{"current_page", 6}}}}, 1, 6, 6, 4, 4},
      {"data not a list", Json{{"data", {{"id", 1}}}, {"meta", {{"total", 9}}}}, 1, 1, 1, 9, 0},
      {"a list reply", fourRows, 3, 1, 1, 0, 0},
      {"a text reply", Json("ok"), 3, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto page = customerOrdersFromResponse(c.reply, c.requested);
    EXPECT_EQ(page.currentPage, c.currentPage) << c.name;
    EXPECT_EQ(page.lastPage, c.lastPage) << c.name;
    EXPECT_EQ(page.total, c.total) << c.name;
    EXPECT_EQ(page.data.size(), c.rows) << c.name;
  }
}

TEST(CustomerOrderSummaryReading, AliasesAndLenientValues) {
  // The check is stored as a function because each row looks at different fields, so one loop can
  // cover conversions, aliases and derived values alike.
  struct Case {
    const char* name;
    Json order;
    std::function<bool(const CustomerOrderSummary&)> holds;
  };
  // An alias is tried when the first key is absent or null, not when its value is merely
  // unhelpful: a false in snake case beats a true in camel case. A blank public id is kept as
  // text, yet the display falls through to the id 12 and passes over the order number. Rounding
  // applies to ids and quantities, so 7.5 gives 8, and the quantities "two" and 3.5 add up to 0
  // plus 4. A label alone does not make a discount, but a reason that is not blank does.
  const Case cases[] = {
      {"non-zero customer total wins", Json{{"customer_total", "99.5"}, {"total", 120}},
       [](const auto& s) { return s.total == 99.5; }},
      {"unreadable customer total", Json{{"customer_total", "abc"}, {"total", 120}},
       [](const auto& s) { return s.total == 120.0; }},
      {"blank public id keeps its text, shows the id", Json{{"id", 12}, {"public_id", "  "}, {"order_number", "N-9"}},
       [](const auto& s) { return s.publicId == QString("  ") && s.displayId() == "12"; }},
      {"order number when no public id", Json{{"id", 12}, {"publicId", nullptr}, {"order_number", "N-9"}},
       [](const auto& s) { return s.displayId() == "N-9"; }},
      {"id rounded from a real", Json{{"id", 7.5}}, [](const auto& s) { return s.id == 8; }},
      {"pickup confirm: text 1 with blanks", Json{{"can_customer_confirm_pickup", " 1 "}},
       [](const auto& s) { return s.canCustomerConfirmPickup; }},
      {"pickup confirm: number 1", Json{{"can_customer_confirm_pickup", 1}}, [](const auto& s) { return s.canCustomerConfirmPickup; }},
      {"pickup confirm: true", Json{{"can_customer_confirm_pickup", true}}, [](const auto& s) { return s.canCustomerConfirmPickup; }},
      {"pickup confirm: text no", Json{{"can_customer_confirm_pickup", "no"}}, [](const auto& s) { return !s.canCustomerConfirmPickup; }},
      {"pickup confirm: number 0", Json{{"can_customer_confirm_pickup", 0}}, [](const auto& s) { return !s.canCustomerConfirmPickup; }},
      {"pickup confirm: camel case only when snake is absent",
       Json{{"can_customer_confirm_pickup", false}, {"canCustomerConfirmPickup", true}},
       [](const auto& s) { return !s.canCustomerConfirmPickup; }},
      {"pickup confirm: camel case", Json{{"can_customer_confirm_pickup", nullptr}, {"canCustomerConfirmPickup", "true"}},
       [](const auto& s) { return s.canCustomerConfirmPickup; }},
      {"cancelled at from camel case", Json{{"cancelledAt", "2026-01-02"}},
       [](const auto& s) { return s.cancelledAt == QString("2026-01-02"); }},
      {"qty not numeric", Json{{"items", {{{"qty", "two"}}, {{"qty", 3.5}}}}}, [](const auto& s) { return s.itemsCount() == 4; }},
      {"items not a list", Json{{"items", {{"qty", 2}}}}, [](const auto& s) { return s.items.empty() && s.itemsCount() == 0; }},
      {"a reason alone is a discount", Json{{"discount_reason", "Welcome"}}, [](const auto& s) { return s.hasDiscount(); }},
      {"a blank reason and a label are not", Json{{"discount_reason", "   "}, {"discount_label", "10% off"}},
       [](const auto& s) { return !s.hasDiscount(); }},
      {"total discount alias", Json{{"total_discount", "4"}}, [](const auto& s) { return s.discountAmount == 4.0 && s.hasDiscount(); }},
      {"status kept as sent", Json{{"status", " Pending "}}, [](const auto& s) { return s.status == " Pending "; }},
      {"pickup and seller-managed", Json{{"fulfillment_type", "pickup"}, {"delivery_management_mode", "seller_managed"}},
       [](const auto& s) { return s.fulfillmentType == "pickup" && s.deliveryManagementMode == "seller_managed"; }},
      {"driver keys first", Json{{"driver_name", "Ali"}, {"delivery", "Hany"}, {"driver_phone", "1"}, {"delivery_phone", "2"}},
       [](const auto& s) { return s.driverName == QString("Ali") && s.driverPhone == QString("1"); }},
      {"absent optional texts", Json::object(),
       [](const auto& s) { return !s.publicId && !s.eta && !s.placedAt && !s.seller && !s.paymentStatus && !s.driverName; }},
  };
  // Each order goes through the same reader as the list, and the row's name identifies the rule
  // that broke.
  for (const Case& c : cases) EXPECT_TRUE(c.holds(CustomerOrderSummary::fromJson(c.order))) << c.name;
}

TEST_F(CustomerOrdersRepositoryTest, FailuresReachTheCaller) {
  m_service.on("GET", "/api/customer/orders", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  // The exception is caught by hand so that its status code can be checked; the type alone would
  // not tell a 500 from another error reply.
  try {
    runTask(m_repository->fetchOrders(1, 10));
    FAIL() << "a 500 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 500);
  }
  // This reply closes the connection without answering. There is no status to report, so the
  // caller has to get a network error instead of an API error.
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  m_service.on("GET", "/api/customer/orders", dropped);
  EXPECT_THROW(runTask(m_repository->fetchOrders(1, 10)), NetworkException);
}

}  // namespace
}  // namespace kivo
