/*
 * Navigates a real router, signed in as a super_admin, through the administrator's locations and
 * inspects the page state it settles on. The checks read the route's name, the shell around it and
 * the arguments the route derives from the location and its extra, all without looking at widgets.
 * Most cases pass through open(), which navigates and returns the router's current page; the
 * argument checks then turn that page's state into comparable text. The user is signed in after
 * the router is built, so the router has to follow the sign-in state it was given.
 */
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "features/dashboard/presentation/screens/admin/admin_routes.h"

#include "router_test_users.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The router is built from the sign-in state, so auth must be declared first: members are created
// in this order and destroyed in reverse, and the router never outlives the state it was given.
class AdminRouteTable : public ::testing::Test {
protected:
  void SetUp() override { auth.signIn(test::userWithRoles({"super_admin"})); }
  // The layout direction belongs to the whole application, so a case that turns it round must not
  // leave it so for the next one.
  void TearDown() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
  // The result refers to the router's own page, so use it before navigating again. A location
  // without a page still gives a page object, with a null route.
  const AppRouter::Page& open(const QString& location, std::any extra = {}) {
    router->go(location, std::move(extra));
    return *router->currentPage();
  }
  // Gives an empty set both for an unknown location and for a route that declares no arguments, so
  // a caller that must tell them apart has to check the route itself.
  PageArguments argumentsOf(const QString& location, std::any extra = {}) {
    const AppRouter::Page& page = open(location, std::move(extra));
    return page.route && page.route->arguments ? page.route->arguments(page.state) : PageArguments{};
  }
  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
};

TEST_F(AdminRouteTable, EveryLocationOpensItsPageInsideTheAdministratorShell) {
  // Pairs each location with the name of its route. Names may repeat: /admin and /admin/home share
  // one, and so do the six rides locations.
  const QList<QPair<const char*, const char*>> table = {
      {"/admin", "AdminHomeScreen"},
      {"/admin/home", "AdminHomeScreen"},
      {"/admin/notifications", "NotificationsScreen"},
      {"/admin/pending", "AdminPendingScreen"},
      {"/admin/pending/seller/4", "AdminSellerApplicationScreen"},
      {"/admin/pending/delivery/5", "AdminDeliveryApplicationScreen"},
      {"/admin/customer", "AdminCustomersScreen"},
      {"/admin/customer/9", "AdminCustomerInfoScreen"},
      {"/admin/store", "AdminStoresScreen"},
      {"/admin/store/9", "AdminStoreInfoScreen"},
      {"/admin/sellers", "AdminSellersScreen"},
      {"/admin/sellers/9", "AdminSellerInfoScreen"},
      {"/admin/delivery", "AdminDeliveryScreen"},
      {"/admin/delivery/9", "AdminDeliveryInfoScreen"},
      {"/admin/order", "AdminOrdersScreen"},
      {"/admin/order/123", "AdminOrderInfoScreen"},
      {"/admin/ratings", "AdminRatingsScreen"},
      {"/admin/tickets", "CustomerServiceTicketsAliasScreen"},
      {"/admin/tickets/3", "CustomerServiceTicketDetailAliasScreen"},
      {"/admin/products", "AdminProductsScreen"},
      {"/admin/product/8", "AdminProductInfoScreen"},
      {"/admin/users", "AdminUsersScreen"},
      {"/admin/roles", "AdminRolesScreen"},
      {"/admin/profile", "DashboardProfileScreen"},
      {"/admin/contact", "AdminContactScreen"},
      {"/admin/finance", "AdminFinanceScreen"},
      {"/admin/revenue", "AdminRevenueScreen"},
      {"/admin/audit-logs", "AdminAuditLogsScreen"},
      {"/admin/broadcast", "AdminBroadcastScreen"},
      {"/admin/reports", "AdminReportsScreen"},
      {"/admin/home-content", "AdminHomeContentScreen"},
      {"/admin/governorates", "AdminGovernoratesScreen"},
      {"/admin/governorate-admins", "AdminGovernorateAdminsScreen"},
      {"/admin/governorate-admins/7", "GovernorateAdminOversightScreen"},
      {"/admin/delivery-pricing", "AdminDeliveryPricingScreen"},
      {"/admin/rewards-settings", "AdminRewardsSettingsScreen"},
      {"/admin/delivery-offices", "AdminDeliveryOfficesScreen"},
      {"/admin/delivery-offices/2", "AdminDeliveryOfficeInfoScreen"},
      {"/admin/delivery-office-settlements", "AdminDeliveryOfficeSettlementsScreen"},
      {"/admin/settings", "DashboardSettingsScreen"},
      {"/admin/rides", "AdminRidesScreen"},
      {"/admin/rides/monitor", "AdminRidesScreen"},
      {"/admin/rides/captains", "AdminRidesScreen"},
      {"/admin/rides/invoices", "AdminRidesScreen"},
      {"/admin/rides/pricing", "AdminRidesScreen"},
      {"/admin/rides/settings", "AdminRidesScreen"},
  };
  for (const auto& [location, screen] : table) {
    const AppRouter::Page& page = open(QString::fromLatin1(location));
    // Stops the case here, because the next line reads through the pointer.
    ASSERT_NE(page.route, nullptr) << location;
    EXPECT_EQ(page.route->name, QString::fromLatin1(screen)) << location;
    // The shell is taken from the last entry, the one just opened; it must be the administrator's
    // for detail pages as well as for lists.
    ASSERT_NE(router->entries().last().shell, nullptr) << location;
    EXPECT_EQ(router->entries().last().shell->shellKey, "admin") << location;
  }
  // The bare area address does not stay as it is: the page's matched location is already the home.
  EXPECT_EQ(open("/admin").state.matchedLocation, "/admin/home");
  // The list is shorter than the table above, 36 entries against 46 locations. Adding or removing
  // an entry fails here, a reminder to bring the table up to date.
  EXPECT_EQ(adminRoutes().size(), 36);
  // No page at /admin/product itself, and "/admin/rides" has no children.
  EXPECT_EQ(open("/admin/product").route, nullptr);
  EXPECT_EQ(open("/admin/rides/55").route, nullptr);
}

TEST_F(AdminRouteTable, IdsArriveAsTheTextOfTheirSegment) {
  // Ids are decoded but not parsed: %20 becomes a space, the leading zeros of 007 survive, and x9
  // is passed on although it is no number.
  EXPECT_EQ(argumentsOf("/admin/order/123"), PageArguments({{"id", "123"}}));
  EXPECT_EQ(argumentsOf("/admin/order/ORD%2012"), PageArguments({{"id", "ORD 12"}}));
  EXPECT_EQ(argumentsOf("/admin/pending/seller/007"), PageArguments({{"id", "007"}}));
  EXPECT_EQ(argumentsOf("/admin/product/x9"), PageArguments({{"id", "x9"}}));
}

// Pricing and settings share tab 3, and the plain address opens tab 0 just as the monitor does.
TEST_F(AdminRouteTable, TheRidesEntriesOpenTheirTabNotEmbeddedWithoutAFixedTabOrFilter) {
  const struct {
    const char* location;
    int tab;
  } cases[] = {{"/admin/rides", 0},          {"/admin/rides/monitor", 0}, {"/admin/rides/captains", 1},
               {"/admin/rides/invoices", 2}, {"/admin/rides/pricing", 3}, {"/admin/rides/settings", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    const AppRouter::Page& page = open(QString::fromLatin1(c.location));
    // Only the tab is changed from the defaults, so comparing the whole struct also proves that
    // the other fields were left alone.
    AdminRidesRouteArguments expected;
    expected.initialTab = c.tab;
    EXPECT_EQ(adminRidesRouteArguments(page.state), expected);
    // The text form lists just the tab and the embedded flag; a fixed tab or filter would appear
    // as a further key.
    EXPECT_EQ(argumentsOf(QString::fromLatin1(c.location)),
              PageArguments({{"initialTab", QString::number(c.tab)}, {"embedded", "false"}}));
  }
}

TEST_F(AdminRouteTable, TheOversightTakesAWholeIdAndOnlyASummaryRowAsItsExtra) {
  GovernorateAdminSummaryItem row;
  row.id = 7;
  row.name = QStringLiteral("Mona Adel");
  // The row travels as the navigation's extra, beside the location. The id comes from the path and
  // the name from the row.
  const GovernorateAdminOversightArguments handed = governorateAdminOversightArguments(open("/admin/governorate-admins/7", row).state);
  EXPECT_EQ(handed.adminId, 7);
  ASSERT_TRUE(handed.summary.has_value());
  EXPECT_EQ(handed.summary->name, "Mona Adel");
  EXPECT_EQ(argumentsOf("/admin/governorate-admins/7", row), PageArguments({{"id", "7"}, {"summary", "Mona Adel"}}));

  // Typed or restored without the row, or with an extra of another kind: no summary.
  const GovernorateAdminOversightArguments typed = governorateAdminOversightArguments(open("/admin/governorate-admins/7").state);
  EXPECT_EQ(typed.adminId, 7);
  EXPECT_FALSE(typed.summary.has_value());
  // The extra is a std::any, so its type decides: a QString holding a name is ignored, not turned
  // into a summary.
  EXPECT_FALSE(governorateAdminOversightArguments(open("/admin/governorate-admins/7", QStringLiteral("Mona")).state).summary);

  // The two sources are independent: "x" is no whole number and gives id 0, while the row is still
  // accepted.
  const GovernorateAdminOversightArguments notANumber = governorateAdminOversightArguments(open("/admin/governorate-admins/x", row).state);
  EXPECT_EQ(notANumber.adminId, 0);
  EXPECT_TRUE(notANumber.summary.has_value());
  // Without a row the summary key is absent, not present and empty.
  EXPECT_EQ(argumentsOf("/admin/governorate-admins/x"), PageArguments({{"id", "0"}}));
}

TEST_F(AdminRouteTable, TheProfileIsCaptionedInTheLanguageInForceWhenBuilt) {
  // The caption is worked out when the arguments are requested. The same router and user give
  // English first and Arabic once the layout runs from right to left.
  EXPECT_EQ(argumentsOf("/admin/profile"), PageArguments({{"roleCaption", "Administrator"}}));
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  EXPECT_EQ(argumentsOf("/admin/profile"), PageArguments({{"roleCaption", "مسؤول"}}));
}

}  // namespace
}  // namespace kivo
