/*
 * Opens the delivery locations as an active delivery user and checks the screen name, the
 * surrounding shell and the arguments each route takes from its location. Every check goes through
 * open(), which navigates the fixture's router and reads the page on top.
 */
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "features/dashboard/presentation/screens/delivery/delivery_routes.h"

#include "router_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

class DeliveryRouteTable : public ::testing::Test {
protected:
  void SetUp() override { auth.signIn(test::activeDelivery()); }
  // The reference is to the router's current page, so use it before the next open() moves the
  // router.
  const AppRouter::Page& open(const QString& location) {
    router->go(location);
    return *router->currentPage();
  }
  PageArguments argumentsOf(const QString& location) {
    const AppRouter::Page& page = open(location);
    // Empty arguments come back both for a page without a route and for a route without an
    // arguments function.
    return page.route && page.route->arguments ? page.route->arguments(page.state) : PageArguments{};
  }
  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
};

TEST_F(DeliveryRouteTable, EveryLocationOpensItsScreenInsideTheDeliveryShell) {
  const QList<QPair<const char*, const char*>> table = {
      {"/delivery", "DeliveryOrdersScreen"},
      {"/delivery/home", "DeliveryHomeScreen"},
      {"/delivery/notifications", "NotificationsScreen"},
      {"/delivery/orders", "DeliveryOrdersScreen"},
      {"/delivery/orders/42", "DeliveryOrderDetailScreen"},
      {"/delivery/finance", "DeliveryFinanceScreen"},
      {"/delivery/cash-remittances", "DeliveryCashRemittancesScreen"},
      {"/delivery/map", "DeliveryMapScreen"},
      {"/delivery/settings", "DashboardSettingsScreen"},
      {"/delivery/feedbacks", "DeliveryFeedbacksScreen"},
      {"/delivery/performance", "DeliveryPerformanceScreen"},
      {"/delivery/profile", "DeliveryProfileScreen"},
  };
  for (const auto& [location, screen] : table) {
    const AppRouter::Page& page = open(QString::fromLatin1(location));
    // A location that matches nothing ends on a page with a null route, which the next line would
    // dereference.
    ASSERT_NE(page.route, nullptr) << location;
    EXPECT_EQ(page.route->name, QString::fromLatin1(screen)) << location;
    ASSERT_NE(router->entries().last().shell, nullptr) << location;
    EXPECT_EQ(router->entries().last().shell->shellKey, "delivery") << location;
  }
  EXPECT_EQ(open("/delivery").state.matchedLocation, "/delivery/orders");
  // A change in the length of the route list fails here, as a reminder to bring the table above
  // into line.
  EXPECT_EQ(deliveryRoutes().size(), 11);
}

TEST_F(DeliveryRouteTable, TheOrderIdAndTheMapFocusArriveAsDecodedText) {
  EXPECT_EQ(argumentsOf("/delivery/orders/42"), PageArguments({{"id", "42"}}));
  // The id is text throughout; turned into a number, "007" would lose its zeros.
  EXPECT_EQ(argumentsOf("/delivery/orders/007"), PageArguments({{"id", "007"}}));
  // The path is split before it is decoded, so %2F becomes a slash inside the id and not a further
  // segment.
  EXPECT_EQ(argumentsOf("/delivery/orders/A%2FB%20C"), PageArguments({{"id", "A/B C"}}));
  EXPECT_EQ(argumentsOf("/delivery/map"), PageArguments{});
  EXPECT_EQ(argumentsOf("/delivery/map?order=42"), PageArguments({{"order", "42"}}));
  // Likewise %26 does not end the query value, and %2B arrives as a plus sign.
  EXPECT_EQ(argumentsOf("/delivery/map?order=A%26B%2B1"), PageArguments({{"order", "A&B+1"}}));
}

}  // namespace
}  // namespace kivo
