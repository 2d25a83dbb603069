/*
 * Covers fetchOrders: the query it sends, how a page of orders is read, and which failures it
 * passes on. The fixture starts a fake service, builds an HTTP client for it and hands that to the
 * repository, so a call makes a full request before the log or the result is checked. A body of
 * the wrong overall shape gives an empty page, while an unreadable proof image or a 403 throws.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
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

class SellerPortalRepositoryTest : public ::testing::Test {
protected:
  // The service has to be started before a client is built for it. EXPECT is used because
  // GoogleTest's fatal ASSERT macros cannot stand in a constructor.
  SellerPortalRepositoryTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_repository = std::make_unique<SellerPortalRepository>(*m_http);
  }

  // Gives an empty list when nothing was logged, so a call that sent no request fails the
  // comparison and last() does not run on an empty log.
  QList<QPair<QString, QString>> lastQuery() const {
    const auto requests = m_service.requestsTo("GET", "/api/seller/orders");
    return requests.isEmpty() ? QList<QPair<QString, QString>>() : requests.last().query;
  }

  // Members are destroyed in reverse order, so the repository goes before the client it was given,
  // and the client before the service.
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<SellerPortalRepository> m_repository;
};

using Query = QList<QPair<QString, QString>>;

TEST_F(SellerPortalRepositoryTest, SendsPagingAndOnlyNonBlankScopeAndSource) {
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    std::optional<QString> scope;
    QString source;
    Query expected;
  };
  // Scope and source are trimmed, and what is blank afterwards is left out: " current " goes out
  // as current, while a scope of three spaces gives the same query as no scope. "all" is an
  // ordinary value and is sent.
  const Case cases[] = {
      {std::nullopt, "all", {{"page", "1"}, {"per_page", "25"}, {"delivered", "false"}, {"source", "all"}}},
      {QString("   "), "all", {{"page", "1"}, {"per_page", "25"}, {"delivered", "false"}, {"source", "all"}}},
      {QString(" current "), " shop ",
       {{"page", "1"}, {"per_page", "25"}, {"delivered", "false"}, {"scope", "current"}, {"source", "shop"}}},
      {QString("all"), "  ", {{"page", "1"}, {"per_page", "25"}, {"delivered", "false"}, {"scope", "all"}}},
  };
  for (const Case& c : cases) {
    runTask(m_repository->fetchOrders(1, 25, c.scope, c.source));
    EXPECT_EQ(lastQuery(), c.expected) << c.scope.value_or("<none>").toStdString();
  }
}

TEST_F(SellerPortalRepositoryTest, ReadsARealisticPage) {
  const Json body = Json::parse(R"({
    "orders": [
      {"id": 901, "display_id": "K-901", "status": "pending", "customerName": "Mona Adel", "phone": "01001234567",
       "address": "12 Tahrir St", "total": "245.50", "delivery_fee": 20, "subtotal": 225.5,
       "payment_method": "cash", "created_at": "2026-12-15 10:02", "source": "shop",
       "items": [{"id": 1, "name": "Margherita", "quantity": 2, "unit_price": "110.25", "section": "Oven"}],
       "delivery_driver": {"name": "Karim", "phone": "0111", "id": 33}},
      "not an order"
    ],
    "pagination": {"current_page": 1, "last_page": "3", "per_page": 25, "total": 61.0}
  })");
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, body));
  const auto page = runTask(m_repository->fetchOrders(1, 25));
  ASSERT_EQ(page.data.size(), 2u);
  const SellerOrder& order = page.data[0];
  EXPECT_EQ(order.id, "901");
  EXPECT_EQ(order.displayId, "K-901");
  EXPECT_EQ(order.source, "shop");
  EXPECT_EQ(order.total, 245.5);
  EXPECT_EQ(order.deliveryFee, 20.0);
  EXPECT_EQ(order.paymentMethod, "cash");
  EXPECT_EQ(order.createdAt, "2026-12-15 10:02");
  // The reply has one creation time, created_at, and it fills both fields unchanged.
  EXPECT_EQ(order.createdAtIso, "2026-12-15 10:02");
  EXPECT_EQ(order.driverName, QString("Karim"));
  EXPECT_EQ(order.driverPhone, QString("0111"));
  EXPECT_EQ(order.deliveryUserId, QString("33"));
  ASSERT_EQ(order.items.size(), 1u);
  EXPECT_EQ(order.items[0].qty, 2);
  EXPECT_EQ(order.items[0].price, 110.25);
  EXPECT_EQ(page.data[1], SellerOrder::fromJson(Json::object()));  // a non-object entry reads as empty
  // last_page "3" is a text and total 61.0 a real; both are read as whole numbers.
  EXPECT_EQ(page.pagination, (ApiPagination{1, 3, 25, 61}));
}

TEST_F(SellerPortalRepositoryTest, BodiesOfTheWrongShapeGiveAnEmptyPage) {
  // An array as the body, an object where the list of orders belongs, and a bare text.
  for (const Json& body : {Json::array({1, 2}), Json{{"orders", Json{{"id", 1}}}, {"pagination", "x"}}, Json("ok")}) {
    m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, body));
    const auto page = runTask(m_repository->fetchOrders(2, 100));
    EXPECT_TRUE(page.data.empty()) << body.dump();
    // Expects a default pagination, not one built from the requested page 2 and size 100.
    EXPECT_EQ(page.pagination, ApiPagination{}) << body.dump();
  }
}

TEST_F(SellerPortalRepositoryTest, FailuresReachTheCaller) {
  // Reading is not lenient throughout: a deliveryProofImage that is a number throws, whereas an
  // entry that is no object just reads as empty.
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, Json{{"orders", Json::array({{{"deliveryProofImage", 42}}})}}));
  EXPECT_THROW(runTask(m_repository->fetchOrders(1, 25)), json::JsonReadError);
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(403, Json{{"message", "Forbidden"}}));
  try {
    runTask(m_repository->fetchOrders(1, 25));
    FAIL() << "a 403 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 403);
  }
}

}  // namespace
}  // namespace kivo
