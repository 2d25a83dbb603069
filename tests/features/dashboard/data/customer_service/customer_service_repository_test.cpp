#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <memory>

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
  EXPECT_EQ(first.fulfillmentType, "delivery");
  EXPECT_EQ(first.seller, "Fresh Bakery");
  EXPECT_EQ(first.customer, "Mona Adel");
  EXPECT_EQ(first.total, 187.5);
  EXPECT_EQ(first.itemsCount, 4);
  EXPECT_EQ(first.status, "Out for delivery");
  EXPECT_EQ(first.statusRaw, QString("out_for_delivery"));
  EXPECT_EQ(first.createdAt, "2026-03-01 12:05");
  const CustomerServiceOrderRow& second = page.data[1];
  EXPECT_EQ(second.fulfillmentType, "pickup");
  EXPECT_EQ(second.total, 0.0);
  EXPECT_EQ(second.itemsCount, 0);
  EXPECT_EQ(second.statusRaw, std::nullopt);  // the first present key is blank; the alias is not read
  EXPECT_EQ(page.data[2].statusRaw, QString("5"));
  EXPECT_EQ(page.data[2].fulfillmentType, "delivery");
  EXPECT_EQ(page.data[3], CustomerServiceOrderRow{});
}

TEST_F(CustomerServiceRepositoryTest, WrongShapesGiveAnEmptyPageAndFailuresReachTheCaller) {
  for (const Json& body : {Json::array({1}), Json("ok"), Json{{"orders", {{"id", 1}}}, {"pagination", 5}}}) {
    m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(200, body));
    const auto page = runTask(m_repository->fetchOrders(1, 10));
    EXPECT_TRUE(page.data.empty()) << body.dump();
    EXPECT_EQ(page.pagination, ApiPagination{}) << body.dump();
  }
  m_service.on("GET", "/api/customer-service/orders", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  try {
    runTask(m_repository->fetchOrders(1, 10));
    FAIL() << "a 500 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 500);
  }
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  m_service.on("GET", "/api/customer-service/orders", dropped);
  EXPECT_THROW(runTask(m_repository->fetchOrders(1, 10)), NetworkException);
}

}  // namespace
}  // namespace kivo
