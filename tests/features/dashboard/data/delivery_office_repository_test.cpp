/*
 * Checks how the delivery office order list is requested and read. The fixture's fake service
 * answers a method and path with a scripted response, the repository fetches through it, and a
 * test then looks at the recorded request, the returned rows or the exception. The answer has to
 * be registered before the fetch that should meet it. Rules for single fields need no request, so
 * they go straight to DeliveryOfficeOrderRow::fromJson.
 */
#include "features/dashboard/data/delivery_office_repository.h"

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

using DeliveryOfficeRepositoryTest = test::RepositoryTest<DeliveryOfficeRepository>;

TEST_F(DeliveryOfficeRepositoryTest, SendsOnlyTheFiltersThatAreNotBlank) {
  // One empty list serves all the cases, because only the outgoing request is looked at here.
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    QString statusGroup, source;
    Query expected;
  };
  // Filters are trimmed before they are judged blank or sent: " active " goes out as
  // status_group=active, while "  " is left out like an empty text. Query is a list, so the order
  // counts too, with status_group ahead of source.
  const Case cases[] = {
      {"", "", {}},
      {"  ", " ", {}},
      {" active ", "", {{"status_group", "active"}}},
      {"completed", " delivery_request ", {{"status_group", "completed"}, {"source", "delivery_request"}}},
  };
  for (const Case& c : cases) {
    // The service keeps recording between cases. Without this the second case would find two
    // requests and stop at the size check.
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(c.statusGroup, c.source));
    const auto requests = m_service.requestsTo("GET", "/api/delivery-office/orders");
    // An ASSERT, since the next line indexes the first request and must not run on an empty list.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.expected) << c.statusGroup.toStdString() << "|" << c.source.toStdString();
    // The raw target is checked as well, because a path ending in a bare "?" would also parse to
    // an empty query.
    if (c.expected.isEmpty()) {
      EXPECT_FALSE(requests[0].target.contains('?')) << requests[0].target.toStdString();
    }
  }
}

TEST_F(DeliveryOfficeRepositoryTest, ReadsARealisticList) {
  // The body mixes numbers and texts: order_id 7781 must come out as the text "7781", and
  // total_amount "125.50" as the number 125.5. It names no fulfilment type, so the row has to fall
  // back to "delivery".
  const Json body = Json::parse(R"({
    "orders": [
      {"order_id": 7781, "display_id": "KV-7781", "status": "assigned", "order_source": " Store ", "seller_id": 31,
       "driver": "Omar", "supervisor": "Salma", "assigned_at": "2026-03-01 12:10", "accepted_at": "2026-03-01 12:12",
       "customer": "Mona", "delivery_address": "12 Nile St", "seller": "Fresh Bakery", "total_amount": "125.50",
       "delivery_fee": 20, "prep_minutes": 30.9, "prep_started_at": "2026-03-01 12:00", "placed_at": "2026-03-01 11:58",
       "status_updated_at": "2026-03-01 12:12", "notes": "Call first", "driver_paid_store": true},
      1
    ],
    "members": []
  })");
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, body));

  const std::vector<DeliveryOfficeOrderRow> rows = runTask(m_repository->fetchOrders());

  ASSERT_EQ(rows.size(), 2u);
  const DeliveryOfficeOrderRow& row = rows[0];
  EXPECT_EQ(row.orderId, "7781");
  EXPECT_EQ(row.displayId, "KV-7781");
  EXPECT_EQ(row.status, "assigned");
  EXPECT_EQ(row.fulfillmentType, "delivery");
  // " Store " has to match after its blanks and capital letter are ignored.
  EXPECT_TRUE(row.isStoreDeliveryRequest());
  EXPECT_FALSE(row.isPickup());
  EXPECT_EQ(row.sellerId, "31");
  EXPECT_EQ(row.driver, "Omar");
  EXPECT_EQ(row.supervisor, "Salma");
  // The body has no customer_address, so the value comes from delivery_address. FieldRules covers
  // the case where both are present.
  EXPECT_EQ(row.customerAddress, "12 Nile St");
  EXPECT_EQ(row.totalAmount, 125.5);
  EXPECT_EQ(row.deliveryFee, 20.0);
  EXPECT_EQ(row.prepMinutes, 30);  // office integers truncate
  EXPECT_EQ(row.placedAt, "2026-03-01 11:58");
  EXPECT_EQ(row.deliveredAt, "");
  EXPECT_EQ(row.notes, "Call first");
  EXPECT_TRUE(row.driverPaidStore);
  EXPECT_EQ(rows[1], DeliveryOfficeOrderRow::fromJson(Json::object()));  // a non-object element is kept, with defaults
}

TEST(DeliveryOfficeOrderRowReading, FieldRules) {
  struct Case {
    const char* name;
    Json row;
    // A predicate rather than a whole expected row, so that a case states just the fields its rule
    // concerns.
    std::function<bool(const DeliveryOfficeOrderRow&)> holds;
  };
  // Several rules differ by how a value is written. The text "3.9" gives 0 prep minutes, though
  // the number 30.9 in the list test gives 30. For the paid flag the first key present decides
  // even when it is false, so false under the snake case key beats true under the camel case one.
  const Case cases[] = {
      {"defaults", Json::object(),
       [](const auto& r) {
         return r.fulfillmentType == "delivery" && r.orderId.isEmpty() && r.totalAmount == 0.0 && !r.prepMinutes &&
                !r.driverPaidStore && !r.isPickup() && !r.isStoreDeliveryRequest();
       }},
      {"empty fulfilment stays empty", Json{{"fulfillment_type", ""}}, [](const auto& r) { return r.fulfillmentType.isEmpty() && !r.isPickup(); }},
      {"pickup with blanks", Json{{"fulfillment_type", " Pickup "}}, [](const auto& r) { return r.isPickup(); }},
      {"app order", Json{{"order_source", "app"}}, [](const auto& r) { return !r.isStoreDeliveryRequest(); }},
      {"store asked for it", Json{{"order_source", "seller_delivery_request"}}, [](const auto& r) { return r.isStoreDeliveryRequest(); }},
      {"unreadable amount", Json{{"total_amount", "abc"}}, [](const auto& r) { return r.totalAmount == 0.0; }},
      {"prep minutes as a real text", Json{{"prep_minutes", "3.9"}}, [](const auto& r) { return r.prepMinutes == 0; }},
      {"prep minutes null", Json{{"prep_minutes", nullptr}}, [](const auto& r) { return !r.prepMinutes; }},
      {"paid flag: first key present wins", Json{{"driver_paid_store", false}, {"driverPaidStore", true}},
       [](const auto& r) { return !r.driverPaidStore; }},
      {"paid flag: camel case when snake is missing", Json{{"driverPaidStore", true}}, [](const auto& r) { return r.driverPaidStore; }},
      {"paid flag: only the literal true", Json{{"driver_paid_store", "true"}}, [](const auto& r) { return !r.driverPaidStore; }},
      {"customer address before delivery address", Json{{"customer_address", "A"}, {"delivery_address", "B"}},
       [](const auto& r) { return r.customerAddress == "A"; }},
      {"texts from booleans", Json{{"status", true}}, [](const auto& r) { return r.status == "true"; }},
  };
  // A failed predicate reports only that it was false, so the case name is needed to tell which
  // rule broke.
  for (const Case& c : cases) EXPECT_TRUE(c.holds(DeliveryOfficeOrderRow::fromJson(c.row))) << c.name;
}

TEST_F(DeliveryOfficeRepositoryTest, WrongShapesGiveNoRowsAndFailuresReachTheCaller) {
  // Three wrong shapes, all with status 200: a list as the body, an object where the list of
  // orders belongs, and a bare text. None of them is an error; they read as no rows.
  for (const Json& body : {Json::array({1}), Json{{"orders", {{"order_id", 1}}}}, Json("ok")}) {
    m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, body));
    EXPECT_TRUE(runTask(m_repository->fetchOrders()).empty()) << body.dump();
  }
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(502, Json{{"message", "Bad Gateway"}}));
  // A try block instead of EXPECT_THROW, because the status code has to be read from the
  // exception. FAIL returns from the test without throwing, so the handler below cannot swallow
  // it.
  try {
    runTask(m_repository->fetchOrders(QStringLiteral("active")));
    FAIL() << "a 502 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 502);
  }
}

}  // namespace
}  // namespace kivo
