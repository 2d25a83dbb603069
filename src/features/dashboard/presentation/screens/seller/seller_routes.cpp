/*
 * Declares the seller area's navigation: a nested table pairs each path with the name of its
 * screen, and small functions turn a matched RouteState into the arguments a page receives. Values
 * reach a page from the path, from the query, or from the state's extra, which holds an object
 * handed over by the previous screen. The argument functions are stored in the table and run later
 * with the state they are given, while the table itself is built on the first call to
 * sellerRoutes() and then shared. The readers at the end pull typed values out of the same kind of
 * state.
 */
#include "features/dashboard/presentation/screens/seller/seller_routes.h"

#include "features/dashboard/domain/seller/seller_customer_insight.h"
#include "features/dashboard/domain/seller/seller_promotion.h"

namespace kivo {

namespace {

PageArguments sellerIdArgument(const RouteState& state) { return {{QStringLiteral("id"), state.pathParameter("id")}}; }

// The customer's id, and the insight row the list handed over; an extra of another kind is none.
PageArguments sellerInsightArguments(const RouteState& state) {
  PageArguments arguments = sellerIdArgument(state);
  // The pointer form of any_cast yields null instead of throwing when extra is empty or holds
  // another type, so the page then gets just "id". The type must match exactly.
  if (const auto* item = std::any_cast<SellerCustomerInsightItem>(&state.extra)) {
    // Only the customer id goes into the arguments, not the whole insight row.
    arguments.append({QStringLiteral("insight"), item->customerId});
  }
  return arguments;
}

// The promotion to edit when the list handed one over; else the form creates one.
PageArguments sellerPromotionArguments(const RouteState& state) {
  // Passes the promotion's id alone; sellerPromotionToEdit reads the full item from the same
  // extra, so both must test for the same type.
  if (const auto* item = std::any_cast<SellerPromotionItem>(&state.extra)) return {{QStringLiteral("promotion"), item->id}};
  return {};
}

// The mode is read as Latin-1, one byte per character, so keep these names plain ASCII.
PageArguments workspace(const char* mode) { return {{QStringLiteral("workspace"), QString::fromLatin1(mode)}}; }

// The point-of-sale screen in one workspace, handed to the page as its argument "workspace".
RouteDef posWorkspacePage(QString path, const char* mode, QList<RouteDef> children = {}) {
  RouteDef route = RouteDef::page(std::move(path), QStringLiteral("SellerPosScreen"), std::move(children));
  // The lambda copies the pointer, not the text, so mode must outlive the route table. String
  // literals such as "cashDesk" do; a temporary buffer would leave it dangling.
  route.arguments = [mode](const RouteState&) { return workspace(mode); };
  return route;
}

// Child paths are relative to their parent: "edit" under ":id" under "/seller/products" stands for
// "/seller/products/:id/edit". That route and "new" open the same form screen, which can tell them
// apart through sellerProductFormId. Fixed names such as "archive" are listed ahead of the ":id"
// sibling that could also fit them; keep that order when adding children.
RouteTable buildSellerRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/seller", QStringLiteral("/seller/home")),
      R::page("/seller/home", "SellerHomeScreen"),
      R::page("/seller/notifications", "NotificationsScreen"),
      R::page("/seller/products", "SellerProductsScreen",
              {
                  R::page("suggestions", "SellerSuggestedProductsScreen"),
                  R::page("new", "SellerProductUpdateScreen"),
                  R::page("option-templates", "SellerProductOptionTemplatesScreen"),
                  R::page(":id", "SellerProductInfoScreen", {R::page("edit", "SellerProductUpdateScreen")}),
              }),
      posWorkspacePage("/seller/pos", "pos",
                       {
                           R::page("printer-settings", "SellerPrinterSettingsScreen"),
                           R::page("section-printers", "SellerPosSectionPrintersScreen"),
                           R::page("billing", "SellerPosBillingScreen"),
                           R::page("history", "SellerPosHistoryScreen"),
                           posWorkspacePage("delivery-desk", "deliveryDesk"),
                           posWorkspacePage("cash-desk", "cashDesk"),
                           posWorkspacePage("active-orders", "activeOrders"),
                           posWorkspacePage("device-settings", "deviceSettings"),
                       }),
      R::page("/seller/orders", "SellerOrdersScreen",
              {
                  R::page("archive", "SellerOrdersArchiveScreen"),
                  R::placeholder(":id", "SellerOrderDetailScreen", sellerIdArgument),
              }),
      R::page("/seller/delivery-requests", "SellerDeliveryRequestsScreen"),
      R::page("/seller/returns-refunds", "SellerReturnsRefundsScreen"),
      R::page("/seller/prep-queue", "SellerPrepQueueScreen"),
      R::page("/seller/daily-product-sales", "SellerDailyProductSalesScreen"),
      R::page("/seller/finance", "SellerFinanceScreen"),
      R::page("/seller/customer-insights", "SellerCustomerInsightsScreen",
              {R::placeholder(":id", "SellerCustomerInsightDetailScreen", sellerInsightArguments)}),
      R::page("/seller/cash-remittances", "SellerCashRemittancesScreen"),
      R::page("/seller/delivery-ops", "SellerDeliveryOpsScreen"),
      R::page("/seller/driver-performance", "SellerDriverPerformanceScreen"),
      R::page("/seller/inventory-alerts", "SellerInventoryAlertsScreen"),
      R::page("/seller/stock-history", "SellerStockHistoryScreen"),
      R::page("/seller/promotions", "SellerPromotionsScreen", {R::placeholder("new", "SellerPromotionCreateScreen", sellerPromotionArguments)}),
      R::page("/seller/promotion-analytics", "SellerPromotionAnalyticsScreen"),
      R::page("/seller/schedules", "SellerSchedulesScreen"),
      R::page("/seller/delivery-settings", "SellerDeliverySettingsScreen"),
      R::page("/seller/ratings", "SellerRatingsScreen"),
      R::page("/seller/saved-replies", "SellerSavedRepliesScreen"),
      R::page("/seller/activity-log", "SellerActivityLogScreen"),
      R::page("/seller/staff-activity", "SellerStaffActivityScreen"),
      R::page("/seller/profile", "SellerProfileScreen"),
      R::page("/seller/settings", "DashboardSettingsScreen"),
      R::page("/seller/staff", "SellerStaffScreen"),
      R::page("/seller/exports", "SellerExportsScreen"),
  };
}

}  // namespace

// True for exactly "pick=1" in the query; another value such as "pick=true" gives false.
bool sellerOptionTemplatesPick(const RouteState& state) { return state.queryParameter(QStringLiteral("pick")) == QStringLiteral("1"); }

std::optional<QString> sellerProductFormId(const RouteState& state) {
  // Tests for the key rather than for an empty value, so "no id in the path" stays distinct from
  // an id that is present but blank.
  if (!state.pathParameters.contains(QStringLiteral("id"))) return std::nullopt;
  return state.pathParameter(QStringLiteral("id"));
}

std::optional<SellerPromotionItem> sellerPromotionToEdit(const RouteState& state) {
  // Returns a copy, so the result stays valid after the route state is gone.
  if (const auto* item = std::any_cast<SellerPromotionItem>(&state.extra)) return *item;
  return std::nullopt;
}

const RouteTable& sellerRoutes() {
  // A function-local static is initialised once, on first use, even with several threads calling,
  // and the returned reference stays valid until static objects are destroyed at exit.
  static const RouteTable routes = buildSellerRoutes();
  return routes;
}

}  // namespace kivo
