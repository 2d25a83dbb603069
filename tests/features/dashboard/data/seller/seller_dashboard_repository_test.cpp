/*
 * Runs the dashboard repository against a scripted HTTP service with the clock held on one
 * morning. A fetch first reads the service's own figures and then, unless told not to, pages
 * through undelivered and delivered orders to recount today's orders and revenue. The fixture
 * registers the dashboard reply, and tests add order pages or replace replies before fetching. The
 * service's figures differ from every recount here, so the result shows which source was used. The
 * last test checks the mapping of order statuses by itself.
 */
#include "features/dashboard/data/seller/seller_dashboard_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// Numbers given as text, nested figures and a latest order that is not an object are deliberate:
// the first test expects each to be read leniently. The 7 orders and 700.5 revenue show up in a
// result when no recount replaced them.
const Json serviceFigures = Json::parse(R"({"storeOpen": true, "ordersToday": 7, "revenueToday": 700.5,
  "products": {"lowStock": "3"}, "reviews": {"rating": 4.5},
  "latestOrders": [{"id": 1, "customer": "Mona", "total": "20", "status": "confirmed"}, 2]})");

Json order(int id, const char* createdAt, double total, const char* status = "confirmed") {
  return Json{{"id", id}, {"createdAtIso", createdAt}, {"total", total}, {"status", status}};
}

// Today is a January day in Cairo (UTC+2).
class SellerDashboardRepositoryTest : public test::RepositoryTest<SellerDashboardRepository> {
protected:
  SellerDashboardRepositoryTest() { m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(200, serviceFigures)); }

  // Answers each kind of orders with its pages (1-based; a missing page is empty).
  void answerOrders(std::vector<Json> notDelivered, std::vector<Json> delivered) {
    // The pages are captured by copy because requests arrive after answerOrders has returned. A
    // page past the end gets an empty order list, not an error.
    m_service.on("GET", "/api/seller/orders", [notDelivered, delivered](const test::RecordedRequest& request) {
      const auto& pages = request.queryValue("delivered") == QStringLiteral("true") ? delivered : notDelivered;
      const std::size_t page = request.queryValue("page").value_or("1").toUInt();
      return FakeResponse::json(200, page <= pages.size() ? pages[page - 1] : Json{{"orders", Json::array()}});
    });
  }
  QStringList orderQueries() const {
    QStringList queries;
    for (const auto& request : m_service.requestsTo("GET", "/api/seller/orders")) queries.append(request.rawQuery);
    return queries;
  }

  // The clock is declared before the override that refers to it, so it is built first and
  // destroyed last. Swapping the two would hand the override an unbuilt clock.
  test::ManualTimeSource m_clock{QDateTime(QDate(2025, 1, 15), QTime(9, 0), Qt::LocalTime)};
  test::ScopedSystemTimeOverride m_override{m_clock};
};

TEST_F(SellerDashboardRepositoryTest, TheServiceFiguresReadWithTheirNestedFallbacks) {
  const SellerDashboardStats stats = runTask(m_repository->fetchDashboard(false));
  EXPECT_TRUE(stats.storeOpen);
  EXPECT_EQ(stats.ordersToday, 7);
  EXPECT_EQ(stats.revenueToday, 700.5);
  EXPECT_EQ(stats.lowStockCount, 3);
  EXPECT_EQ(stats.rating, 4.5);
  ASSERT_EQ(stats.latestOrders.size(), 2u);
  EXPECT_EQ(stats.latestOrders[0], (SellerLatestOrder{"1", "Mona", 20.0, "delivery", "confirmed"}));
  // An entry that is not an object becomes a default order and keeps its place in the list; it is
  // not dropped.
  EXPECT_EQ(stats.latestOrders[1], SellerLatestOrder{});
  EXPECT_TRUE(orderQueries().isEmpty());  // no recount asked for

  // A null flat figure falls back to the nested one, giving 3. When "orders" is a list and not an
  // object, the figure is 0.
  EXPECT_EQ(SellerDashboardStats::fromJson(Json::parse(R"({"ordersToday": null, "orders": {"today": 3}})")).ordersToday, 3);
  EXPECT_EQ(SellerDashboardStats::fromJson(Json::parse(R"({"orders": [3]})")).ordersToday, 0);
  EXPECT_EQ(SellerDashboardStats::fromJson(Json::parse(R"({"store_open": true, "fulfillmentType": "x"})")).storeOpen, true);

  m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(200, Json::array({serviceFigures})));
  try {
    runTask(m_repository->fetchDashboard());
    ADD_FAILURE() << "a list was accepted";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "Unexpected dashboard response");
  }
}

TEST_F(SellerDashboardRepositoryTest, TheRecountCountsEachOrderOfTheLocalDayOnceWithoutCancelledOnes) {
  // Times without a zone count as local, and a bare date is accepted. Orders that must be left out
  // mostly carry a total of 1000, so including one by mistake would show at once in the expected
  // sum of 10 + 25 + 40 = 75.
  answerOrders({Json{{"orders", {order(1, "2025-01-15T08:00:00", 10), order(2, "2025-01-14T22:30:00Z", 20),
                                 order(3, "2025-01-14T21:30:00Z", 1000), order(4, "2025-01-15T09:00:00", 5, "Canceled"),
                                 order(5, "", 1000), order(6, "not a date", 1000)}},
                      {"pagination", {{"last_page", 1}}}}},
               {Json{{"orders", {order(2, "2025-01-14T22:30:00Z", 25, "delivered"), order(7, "2025-01-15", 40)}}}});
  const SellerDashboardStats stats = runTask(m_repository->fetchDashboard());
  // 1 (10), 2 in its delivered copy (25, stamped 00:30 local) and 7 (40); 3 is yesterday's,
  // 4 cancelled, 5 and 6 without a readable date.
  EXPECT_EQ(stats.ordersToday, 3);
  EXPECT_EQ(stats.revenueToday, 75.0);
  // The recount replaces the order count and revenue but leaves the other service figures alone.
  EXPECT_EQ(stats.lowStockCount, 3);
  EXPECT_EQ(orderQueries(), (QStringList{"page=1&per_page=100&delivered=false", "page=1&per_page=100&delivered=true"}));
}

TEST_F(SellerDashboardRepositoryTest, EachKindPagesOnOnlyWhileAPageKeptAnOrderOfTodayAndPagesRemain) {
  const Json yesterday = order(1, "2025-01-14T10:00:00", 5);
  const Json today = order(2, "2025-01-15T10:00:00", 5);
  // Undelivered orders stop after page 3, the last page announced, so order 5 on page 4 is not
  // requested. The first page also shows that a null last_page gives way to lastPage. Delivered
  // orders stop after page 1, which held nothing from today, although five pages are announced.
  // Orders 2, 3 and 4 remain.
  answerOrders({Json{{"orders", {today}}, {"pagination", {{"last_page", nullptr}, {"lastPage", "3"}}}},
                Json{{"orders", {order(3, "2025-01-15T11:00:00", 5)}}, {"pagination", {{"last_page", 3}}}},
                Json{{"orders", {order(4, "2025-01-15T12:00:00", 5)}}, {"pagination", {{"last_page", 3}}}},
                Json{{"orders", {order(5, "2025-01-15T12:00:00", 5)}}, {"pagination", {{"last_page", 9}}}}},
               {Json{{"orders", {yesterday}}, {"pagination", {{"last_page", 5}}}}, Json{{"orders", {today}}}});
  const SellerDashboardStats stats = runTask(m_repository->fetchDashboard());
  EXPECT_EQ(stats.ordersToday, 3);
  EXPECT_EQ(orderQueries(),
            (QStringList{"page=1&per_page=100&delivered=false", "page=2&per_page=100&delivered=false",
                         "page=3&per_page=100&delivered=false", "page=1&per_page=100&delivered=true"}));
}

TEST_F(SellerDashboardRepositoryTest, AFailedRecountKeepsTheServiceFigures) {
  // The first order request succeeds with one order worth 10 and the second fails, either by
  // status or by a body that cannot be read. The partial count of 1 must be thrown away, leaving 7
  // and 700.5.
  for (FakeResponse failure : {FakeResponse::json(403, Json{{"message", "Forbidden"}}),
                               FakeResponse::json(200, Json::parse(R"({"orders": [{"id": 1, "deliveryProofImage": 5}]})"))}) {
    m_service.onSequence("GET", "/api/seller/orders",
                         {FakeResponse::json(200, Json{{"orders", {order(1, "2025-01-15T08:00:00", 10)}}}), failure});
    const SellerDashboardStats stats = runTask(m_repository->fetchDashboard());
    EXPECT_EQ(stats.ordersToday, 7);
    EXPECT_EQ(stats.revenueToday, 700.5);
  }
  // The dashboard request has nothing to fall back on, so its failure reaches the caller.
  m_service.on("GET", "/api/seller/dashboard", FakeResponse::json(500, Json::object()));
  EXPECT_THROW(runTask(m_repository->fetchDashboard()), ApiException);
}

TEST(SellerOrderStatusCodeTest, StatusesMapToTheirCodes) {
  // Known statuses are matched despite case, outer spaces and a final full stop. Unknown ones
  // differ by form: "On_Hold" is lowercased like a code, while " On hold " is just trimmed and
  // keeps its capital.
  const std::pair<const char*, const char*> cases[] = {
      {" Waiting ", "pending"},       {"Awaiting Payment", "awaiting_payment"}, {"Ready for delivery", "assigned_to_delivery"},
      {"Picked Up", "picked_up"},     {"cancelled.", "cancelled"},             {"Canceled", "cancelled"},
      {"On_Hold", "on_hold"},         {" On hold ", "On hold"},                {"  ", ""},
  };
  for (const auto& [status, code] : cases) EXPECT_EQ(sellerOrderStatusCode(status), code) << status;
}

}  // namespace
}  // namespace kivo
