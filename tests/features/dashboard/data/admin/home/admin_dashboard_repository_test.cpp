/*
 * Checks how fetchDashboard turns the dashboard reply into an AdminDashboardStats. Each test puts
 * a canned reply on the fake service, lets runTask drive the call to its end, then compares the
 * result or the exception. Badly typed counts and blocks become zeros, while a wrong outer shape
 * or a wrong kind in certain money fields makes the call throw. The loops register one route
 * repeatedly and need the latest reply to win.
 */
#include "features/dashboard/data/admin/home/admin_dashboard_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

using AdminDashboardRepositoryTest = test::RepositoryTest<AdminDashboardRepository>;

// The snake_case twins carry different numbers from the camelCase keys, so reading them would
// show: assigned_to_delivery holds 9 against 2, delivery_offices holds 7 against 3.
TEST_F(AdminDashboardRepositoryTest, ReadsTheFiguresFromCamelCaseKeysOnly) {
  m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(200, Json::parse(R"({
    "orders": {"total": 3.6, "today": "2", "pending": 1, "completed": "x", "revenue": "1500.75"},
    "wallet": {"totalBalance": 900, "available": 700.5, "pending": 199.5, "transactions": 12, "transactionsChange": -4.5},
    "products": ["not", "a", "block"],
    "users": {"total": 10, "active": 8, "admins": 1, "sellers": 3, "customers": 5, "delivery": 1},
    "reporting": {"orders": {"assignedToDelivery": 2, "assigned_to_delivery": 9}, "payments": {"refunded": 1},
                  "risks": {"unassignedDeliveryOrders": 4}},
    "rides": {"total": 5, "fares": 120, "commission": null, "captainsOnline": 2},
    "delivery_offices": {"totalSettlements": 7},
    "deliveryOffices": {"totalSettlements": 3, "settlementsNet": 45.5},
    "governorate": {"name": "  Giza  "}
  })")));
  const AdminDashboardStats stats = runTask(m_repository->fetchDashboard());
  // Counts are read leniently: 3.6 rounds to 4, the text "2" gives 2 and "x" gives 0. Order
  // revenue accepts a numeric text too.
  EXPECT_EQ(stats.orders, (AdminOrdersStats{4, 2, 1, 0, 1500.75}));
  EXPECT_EQ(stats.wallet, (AdminWalletStats{900.0, 700.5, 199.5, 12, -4.5}));
  // A block that arrives as a list gives the default block without spoiling its neighbours.
  EXPECT_EQ(stats.products, AdminProductsStats{});
  EXPECT_EQ(stats.users, (AdminUsersStats{10, 8, 1, 3, 5, 1}));
  EXPECT_EQ(stats.reporting.orders.assignedToDelivery, 2);
  EXPECT_EQ(stats.reporting.payments.refunded, 1);
  EXPECT_EQ(stats.reporting.risks.unassignedDeliveryOrders, 4);
  EXPECT_EQ(stats.rides.fares, 120.0);
  // Null reads as zero here, though a boolean commission throws.
  EXPECT_EQ(stats.rides.commission, 0.0);
  EXPECT_EQ(stats.rides.captainsOnline, 2);
  EXPECT_EQ(stats.deliveryOffices, (AdminDeliveryOfficesSummary{3, 45.5}));
  EXPECT_EQ(stats.governorateName, QString("  Giza  "));

  const auto requests = m_service.requestsTo("GET", "/api/admin/dashboard");
  ASSERT_EQ(requests.size(), 1);
  EXPECT_TRUE(requests[0].query.isEmpty());
  EXPECT_TRUE(requests[0].body.isEmpty());
}

// A missing or null name gives no value, while an empty name gives an empty string, so callers can
// tell the two apart. The number 5 becomes the text "5".
TEST_F(AdminDashboardRepositoryTest, GovernorateNameOnlyFromAnObjectWithAName) {
  struct Case {
    Json governorate;
    std::optional<QString> expected;
  };
  const Case cases[] = {{"Giza", std::nullopt}, {Json::object(), std::nullopt}, {Json{{"name", nullptr}}, std::nullopt},
                        {Json{{"name", ""}}, QString("")}, {Json{{"name", 5}}, QString("5")}};
  for (const Case& c : cases) {
    m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(200, Json{{"governorate", c.governorate}}));
    EXPECT_EQ(runTask(m_repository->fetchDashboard()).governorateName, c.expected) << c.governorate.dump();
  }
  // An empty object is a valid reply and equals default-built stats.
  m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(200, Json::object()));
  EXPECT_EQ(runTask(m_repository->fetchDashboard()), AdminDashboardStats{});
}

TEST_F(AdminDashboardRepositoryTest, AReplyOfAnotherShapeOrAStrictFigureOfAnotherKindFails) {
  for (const Json& reply : {Json::array(), Json("ok"), Json(3)}) {
    m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(200, reply));
    try {
      runTask(m_repository->fetchDashboard());
      ADD_FAILURE() << reply.dump() << " must fail";
    } catch (const StateError& error) {
      EXPECT_EQ(error.message(), "Unexpected dashboard response");
    }
  }
  // These three figures must be JSON numbers: the text "120" throws for fares, although order
  // revenue takes "1500.75".
  for (const char* reply : {R"({"rides": {"fares": "120"}})", R"({"rides": {"commission": true}})",
                            R"({"deliveryOffices": {"settlementsNet": "45.5"}})"}) {
    m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(200, Json::parse(reply)));
    EXPECT_THROW(runTask(m_repository->fetchDashboard()), json::JsonReadError) << reply;
  }
  // An HTTP refusal keeps its ApiException instead of becoming a StateError.
  m_service.on("GET", "/api/admin/dashboard", FakeResponse::json(403, Json{{"message", "Forbidden"}}));
  EXPECT_THROW(runTask(m_repository->fetchDashboard()), ApiException);
}

}  // namespace
}  // namespace kivo
