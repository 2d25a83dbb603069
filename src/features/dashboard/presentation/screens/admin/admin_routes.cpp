/*
 * Maps each location under "/admin" to the page that serves it and turns the matched RouteState
 * into that page's arguments. The table is assembled once in buildAdminRoutes() and handed out by
 * adminRoutes(); its entries hold functions, not values, so the arguments are worked out from the
 * state of the navigation at hand. The rides and oversight pages have typed readers, which the
 * table's own functions call and then flatten to text. A change to how a path is read therefore
 * belongs in the typed reader, and both forms follow.
 */
#include "features/dashboard/presentation/screens/admin/admin_routes.h"

#include <QGuiApplication>

namespace kivo {

namespace {

// Hands the id segment on as raw text: "/admin/store/abc" gives id "abc". Nothing here checks that
// it is a number.
PageArguments idArgument(const RouteState& state) { return {{QStringLiteral("id"), state.pathParameter("id")}}; }

// Flattens the typed arguments to text, so "/admin/rides/invoices" gives initialTab "2".
// "embedded" can be written out as "false" because the reader leaves that member at its default.
PageArguments ridesArguments(const RouteState& state) {
  const AdminRidesRouteArguments arguments = adminRidesRouteArguments(state);
  return PageArguments{{"initialTab", QString::number(arguments.initialTab)}, {"embedded", "false"}};
}

// One of the six routes of the rides console: moving between them keeps the one console.
RouteDef ridesRoute(const char* path) {
  RouteDef route = RouteDef::placeholder(QString::fromLatin1(path), QStringLiteral("AdminRidesScreen"), ridesArguments);
  // The six routes are tied together by carrying this same key, so it must stay identical for all
  // of them.
  route.sharedPage = QStringLiteral("AdminRidesScreen");
  return route;
}

// Shows the id after parsing, so a segment that is no number appears as "0". The summary is left
// out altogether when no row came with the navigation.
PageArguments oversightArguments(const RouteState& state) {
  const GovernorateAdminOversightArguments arguments = governorateAdminOversightArguments(state);
  PageArguments shown{{"id", QString::number(arguments.adminId)}};
  if (arguments.summary) shown.append({"summary", arguments.summary->name});
  return shown;
}

// The application shows Arabic right to left: its layout direction carries the language in force.
PageArguments profileArguments(const RouteState&) {
  // The direction has to be read in here: the table lives as long as the application, and a
  // caption computed while building it would keep the language of that moment.
  return PageArguments{{"roleCaption", adminProfileRoleCaption(QGuiApplication::isRightToLeft())}};
}

// Child paths are relative to their parent: "seller/:id" under "/admin/pending" answers
// "/admin/pending/seller/7". The product page stands at the top level because its path starts with
// "/admin/product", not with its list's "/admin/products".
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
      R::placeholder("/admin/profile", "DashboardProfileScreen", profileArguments),
      R::page("/admin/contact", "AdminContactScreen"),
      R::page("/admin/finance", "AdminFinanceScreen"),
      R::page("/admin/revenue", "AdminRevenueScreen"),
      R::page("/admin/audit-logs", "AdminAuditLogsScreen"),
      R::page("/admin/broadcast", "AdminBroadcastScreen"),
      R::page("/admin/reports", "AdminReportsScreen"),
      R::page("/admin/home-content", "AdminHomeContentScreen"),
      R::page("/admin/governorates", "AdminGovernoratesScreen"),
      R::page("/admin/governorate-admins", "AdminGovernorateAdminsScreen",
              {R::placeholder(":id", "GovernorateAdminOversightScreen", oversightArguments)}),
      R::page("/admin/delivery-pricing", "AdminDeliveryPricingScreen"),
      R::page("/admin/rewards-settings", "AdminRewardsSettingsScreen"),
      R::page("/admin/delivery-offices", "AdminDeliveryOfficesScreen",
              {R::placeholder(":id", "AdminDeliveryOfficeInfoScreen", idArgument)}),
      R::page("/admin/delivery-office-settlements", "AdminDeliveryOfficeSettlementsScreen"),
      R::page("/admin/settings", "DashboardSettingsScreen"),
      ridesRoute("/admin/rides"),
      ridesRoute("/admin/rides/monitor"),
      ridesRoute("/admin/rides/captains"),
      ridesRoute("/admin/rides/invoices"),
      ridesRoute("/admin/rides/pricing"),
      ridesRoute("/admin/rides/settings"),
  };
}

}  // namespace

QString adminProfileRoleCaption(bool arabic) { return arabic ? QStringLiteral("مسؤول") : QStringLiteral("Administrator"); }

// Looks at the end of the path alone, so it is meant for the rides routes: "/admin/settings" would
// also give tab 3. A path with none of these endings keeps tab 0.
AdminRidesRouteArguments adminRidesRouteArguments(const RouteState& state) {
  AdminRidesRouteArguments arguments;
  const QString path = state.matchedLocation;
  if (path.endsWith(QLatin1String("/captains"))) {
    arguments.initialTab = 1;
  } else if (path.endsWith(QLatin1String("/invoices"))) {
    arguments.initialTab = 2;
  } else if (path.endsWith(QLatin1String("/pricing")) || path.endsWith(QLatin1String("/settings"))) {
    arguments.initialTab = 3;
  }
  return arguments;
}

GovernorateAdminOversightArguments governorateAdminOversightArguments(const RouteState& state) {
  GovernorateAdminOversightArguments arguments;
  bool whole = false;
  // Text such as "12x", an empty segment or a number too large for 64 bits clears `whole` and
  // gives 0, while "-3" is a whole number and passes as it is.
  const qint64 id = state.pathParameter(QStringLiteral("id")).toLongLong(&whole);
  arguments.adminId = whole ? id : 0;
  // The pointer form of any_cast gives null instead of throwing when the extra value is empty or
  // of another type. The type must match exactly; a pointer to a row would not be taken.
  if (const auto* row = std::any_cast<GovernorateAdminSummaryItem>(&state.extra)) arguments.summary = *row;
  return arguments;
}

const RouteTable& adminRoutes() {
  // A static inside the function is initialised on the first call, under the language's own
  // locking, so callers need not care about start-up order and the reference stays valid.
  static const RouteTable routes = buildAdminRoutes();
  return routes;
}

}  // namespace kivo
