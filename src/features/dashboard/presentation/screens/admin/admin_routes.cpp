#include "features/dashboard/presentation/screens/admin/admin_routes.h"

namespace kivo {

namespace {

PageArguments idArgument(const RouteState& state) { return {{QStringLiteral("id"), state.pathParameter("id")}}; }

PageArgumentReader ridesTab(int tab) {
  return [tab](const RouteState&) { return PageArguments{{"initialTab", QString::number(tab)}, {"embedded", "false"}}; };
}

RouteTable buildAdminRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/admin", QStringLiteral("/admin/home")),
      R::page("/admin/home", "AdminHomeScreen"),
      R::page("/admin/notifications", "NotificationsScreen"),
      R::page("/admin/pending", "AdminPendingScreen",
              {
                  R::placeholder("seller/:id", "AdminSellerApplicationScreen", idArgument),
                  R::placeholder("delivery/:id", "AdminDeliveryApplicationScreen", idArgument),
              }),
      R::page("/admin/customer", "AdminCustomersScreen", {R::placeholder(":id", "AdminCustomerInfoScreen", idArgument)}),
      R::page("/admin/store", "AdminStoresScreen", {R::placeholder(":id", "AdminStoreInfoScreen", idArgument)}),
      R::page("/admin/sellers", "AdminSellersScreen", {R::placeholder(":id", "AdminSellerInfoScreen", idArgument)}),
      R::page("/admin/delivery", "AdminDeliveryScreen", {R::placeholder(":id", "AdminDeliveryInfoScreen", idArgument)}),
      R::page("/admin/order", "AdminOrdersScreen", {R::placeholder(":id", "AdminOrderInfoScreen", idArgument)}),
      R::page("/admin/ratings", "AdminRatingsScreen"),
      R::page("/admin/tickets", "CustomerServiceTicketsAliasScreen",
              {R::placeholder(":id", "CustomerServiceTicketDetailAliasScreen", idArgument)}),
      R::page("/admin/products", "AdminProductsScreen"),
      R::placeholder("/admin/product/:id", "AdminProductInfoScreen", idArgument),
      R::page("/admin/users", "AdminUsersScreen"),
      R::page("/admin/roles", "AdminRolesScreen"),
      R::page("/admin/profile", "DashboardProfileScreen"),
      R::page("/admin/contact", "AdminContactScreen"),
      R::page("/admin/finance", "AdminFinanceScreen"),
      R::page("/admin/revenue", "AdminRevenueScreen"),
      R::page("/admin/audit-logs", "AdminAuditLogsScreen"),
      R::page("/admin/broadcast", "AdminBroadcastScreen"),
      R::page("/admin/reports", "AdminReportsScreen"),
      R::page("/admin/home-content", "AdminHomeContentScreen"),
      R::page("/admin/governorates", "AdminGovernoratesScreen"),
      R::page("/admin/governorate-admins", "AdminGovernorateAdminsScreen",
              {R::placeholder(":id", "GovernorateAdminOversightScreen",
                              [](const RouteState& state) {
                                bool ok = false;
                                const qint64 id = state.pathParameter("id").toLongLong(&ok);
                                return PageArguments{{"id", QString::number(ok ? id : 0)}};
                              })}),
      R::page("/admin/delivery-pricing", "AdminDeliveryPricingScreen"),
      R::page("/admin/rewards-settings", "AdminRewardsSettingsScreen"),
      R::page("/admin/delivery-offices", "AdminDeliveryOfficesScreen",
              {R::placeholder(":id", "AdminDeliveryOfficeInfoScreen", idArgument)}),
      R::page("/admin/delivery-office-settlements", "AdminDeliveryOfficeSettlementsScreen"),
      R::page("/admin/settings", "DashboardSettingsScreen"),
      R::placeholder("/admin/rides", "AdminRidesScreen", ridesTab(0)),
      R::placeholder("/admin/rides/monitor", "AdminRidesScreen", ridesTab(0)),
      R::placeholder("/admin/rides/captains", "AdminRidesScreen", ridesTab(1)),
      R::placeholder("/admin/rides/invoices", "AdminRidesScreen", ridesTab(2)),
      R::placeholder("/admin/rides/pricing", "AdminRidesScreen", ridesTab(3)),
      R::placeholder("/admin/rides/settings", "AdminRidesScreen", ridesTab(3)),
  };
}

}  // namespace

const RouteTable& adminRoutes() {
  static const RouteTable routes = buildAdminRoutes();
  return routes;
}

}  // namespace kivo
