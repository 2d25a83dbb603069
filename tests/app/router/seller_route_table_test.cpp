/*
 * Opens the seller locations as an active seller and checks the screen, the shell and the values
 * the page builders receive. The first test walks a table of locations; the second looks at what
 * is drawn from the path, the query and the extra value passed along with go(). Both use open(),
 * which moves the fixture's router and returns the page on top, so each page is read before the
 * next one is opened.
 */
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "features/dashboard/domain/seller/seller_customer_insight.h"
#include "features/dashboard/domain/seller/seller_promotion.h"
#include "features/dashboard/presentation/screens/seller/seller_routes.h"

#include "router_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

class SellerRouteTable : public ::testing::Test {
protected:
  void SetUp() override { auth.signIn(test::activeSeller()); }
  // The extra travels beside the location and ends up in the page's state; by default it is empty.
  // The returned page is the router's own, so it is not to be kept across another open().
  const AppRouter::Page& open(const QString& location, std::any extra = {}) {
    router->go(location, std::move(extra));
    return *router->currentPage();
  }
  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
};

TEST_F(SellerRouteTable, EveryLocationOpensItsScreenInsideTheSellerShell) {
  // Fixed words must win over the id pattern in the same place: "new", "suggestions" and
  // "option-templates" have their own screens, while "5" opens the product info. Several
  // point-of-sale locations share one screen, so a screen name may repeat.
  const QList<QPair<const char*, const char*>> table = {
      {"/seller", "SellerHomeScreen"},
      {"/seller/home", "SellerHomeScreen"},
      {"/seller/notifications", "NotificationsScreen"},
      {"/seller/products", "SellerProductsScreen"},
      {"/seller/products/suggestions", "SellerSuggestedProductsScreen"},
      {"/seller/products/new", "SellerProductUpdateScreen"},
      {"/seller/products/option-templates", "SellerProductOptionTemplatesScreen"},
      {"/seller/products/5", "SellerProductInfoScreen"},
      {"/seller/products/5/edit", "SellerProductUpdateScreen"},
      {"/seller/pos", "SellerPosScreen"},
      {"/seller/pos/printer-settings", "SellerPrinterSettingsScreen"},
      {"/seller/pos/section-printers", "SellerPosSectionPrintersScreen"},
      {"/seller/pos/billing", "SellerPosBillingScreen"},
      {"/seller/pos/history", "SellerPosHistoryScreen"},
      {"/seller/pos/delivery-desk", "SellerPosScreen"},
      {"/seller/pos/cash-desk", "SellerPosScreen"},
      {"/seller/pos/active-orders", "SellerPosScreen"},
      {"/seller/pos/device-settings", "SellerPosScreen"},
      {"/seller/orders", "SellerOrdersScreen"},
      {"/seller/orders/archive", "SellerOrdersArchiveScreen"},
      {"/seller/orders/12", "SellerOrderDetailScreen"},
      {"/seller/delivery-requests", "SellerDeliveryRequestsScreen"},
      {"/seller/returns-refunds", "SellerReturnsRefundsScreen"},
      {"/seller/prep-queue", "SellerPrepQueueScreen"},
      {"/seller/daily-product-sales", "SellerDailyProductSalesScreen"},
      {"/seller/finance", "SellerFinanceScreen"},
      {"/seller/customer-insights", "SellerCustomerInsightsScreen"},
      {"/seller/customer-insights/42", "SellerCustomerInsightDetailScreen"},
      {"/seller/cash-remittances", "SellerCashRemittancesScreen"},
      {"/seller/delivery-ops", "SellerDeliveryOpsScreen"},
      {"/seller/driver-performance", "SellerDriverPerformanceScreen"},
      {"/seller/inventory-alerts", "SellerInventoryAlertsScreen"},
      {"/seller/stock-history", "SellerStockHistoryScreen"},
      {"/seller/promotions", "SellerPromotionsScreen"},
      {"/seller/promotions/new", "SellerPromotionCreateScreen"},
      {"/seller/promotion-analytics", "SellerPromotionAnalyticsScreen"},
      {"/seller/schedules", "SellerSchedulesScreen"},
      {"/seller/delivery-settings", "SellerDeliverySettingsScreen"},
      {"/seller/ratings", "SellerRatingsScreen"},
      {"/seller/saved-replies", "SellerSavedRepliesScreen"},
      {"/seller/activity-log", "SellerActivityLogScreen"},
      {"/seller/staff-activity", "SellerStaffActivityScreen"},
      {"/seller/profile", "SellerProfileScreen"},
      {"/seller/settings", "DashboardSettingsScreen"},
      {"/seller/staff", "SellerStaffScreen"},
      {"/seller/exports", "SellerExportsScreen"},
  };
  for (const auto& [location, screen] : table) {
    const AppRouter::Page& page = open(QString::fromLatin1(location));
    // Stops at the first location without a route, as the following lines read through the
    // pointer; the streamed location tells which row it was.
    ASSERT_NE(page.route, nullptr) << location;
    EXPECT_EQ(page.route->name, QString::fromLatin1(screen)) << location;
    ASSERT_NE(router->entries().last().shell, nullptr) << location;
    EXPECT_EQ(router->entries().last().shell->shellKey, "seller") << location;
  }
  // The bare area address is redirected, so the matched location is that of the home page and not
  // the one asked for.
  EXPECT_EQ(open("/seller").state.matchedLocation, "/seller/home");
  // Far fewer than the 46 rows above, because the list's length does not count each location. It
  // catches a changed list, not a changed child page.
  EXPECT_EQ(sellerRoutes().size(), 29);
}

TEST_F(SellerRouteTable, TheBuildersTakeTheIdThePickQueryAndOnlyExtrasOfTheirModel) {
  // "new" is a fixed word here and not an id, so the form gets none and starts an empty product.
  EXPECT_EQ(sellerProductFormId(open("/seller/products/new").state), std::nullopt);
  // With "/edit" behind it the same word falls under the id pattern, so the form is asked to edit
  // a product whose id is "new".
  EXPECT_EQ(sellerProductFormId(open("/seller/products/new/edit").state), std::optional<QString>("new"));
  // Only the exact text "1" turns picking on; "true" does not count, nor does a missing query.
  const QList<QPair<const char*, bool>> picks = {{"?pick=1", true}, {"?pick=true", false}, {"?pick=0", false}, {"", false}};
  for (const auto& [query, pick] : picks) {
    EXPECT_EQ(sellerOptionTemplatesPick(open(QStringLiteral("/seller/products/option-templates") + QString::fromLatin1(query)).state), pick)
        << query;
  }
  // Takes the extra as std::any, so one helper can pass a model, a plain string or nothing to the
  // same location.
  const auto arguments = [this](const char* location, std::any extra) {
    const AppRouter::Page& page = open(QString::fromLatin1(location), std::move(extra));
    return page.route && page.route->arguments ? page.route->arguments(page.state) : PageArguments{};
  };
  SellerCustomerInsightItem insight;
  insight.customerId = QStringLiteral("42");
  // The "id" comes from the path and "insight" from the customerId of the model passed along,
  // which is why 42 shows up twice.
  EXPECT_EQ(arguments("/seller/customer-insights/42", insight), PageArguments({{"id", "42"}, {"insight", "42"}}));
  // The text equals the customer's id, but its type is not the insight model, so it is ignored
  // like an empty extra.
  EXPECT_EQ(arguments("/seller/customer-insights/42", QStringLiteral("42")), PageArguments({{"id", "42"}}));
  EXPECT_EQ(arguments("/seller/customer-insights/42", std::any{}), PageArguments({{"id", "42"}}));
  SellerPromotionItem promotion;
  promotion.id = QStringLiteral("p7");
  // Without an id in the path, the promotion passed along is the only source of an argument here.
  EXPECT_EQ(arguments("/seller/promotions/new", promotion), PageArguments({{"promotion", "p7"}}));
  // A model meant for another page is dropped as well: the type held in the std::any decides, so
  // the page opens with no arguments.
  EXPECT_EQ(arguments("/seller/promotions/new", insight), PageArguments{});
}

}  // namespace
}  // namespace kivo
