/*
 * Builds the page table of the customer-service area: the bare "/customer-service" leads on to its
 * home page, and the ticket, customer and order lists carry a child page for a single id.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_routes.h"

namespace kivo {

namespace {

// Hands the ":id" part of the path to the child page as its "id" argument:
// "/customer-service/tickets/42" gives {"id": "42"}. The three detail pages share it.
PageArguments customerServiceIdArgument(const RouteState& state) { return {{QStringLiteral("id"), state.pathParameter("id")}}; }

RouteTable buildCustomerServiceRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/customer-service", QStringLiteral("/customer-service/home")),
      R::page("/customer-service/home", "CustomerServiceHomeScreen"),
      R::page("/customer-service/notifications", "NotificationsScreen"),
      R::page("/customer-service/tickets", "CustomerServiceTicketsScreen",
              {R::placeholder(":id", "CustomerServiceTicketDetailScreen", customerServiceIdArgument)}),
      R::page("/customer-service/customers", "CustomerServiceCustomersScreen",
              {R::placeholder(":id", "CustomerServiceCustomerInfoScreen", customerServiceIdArgument)}),
      R::page("/customer-service/orders", "CustomerServiceOrdersScreen",
              {R::placeholder(":id", "CustomerServiceOrderInfoScreen", customerServiceIdArgument)}),
      R::page("/customer-service/profile", "CustomerServiceProfileScreen"),
      R::page("/customer-service/settings", "DashboardSettingsScreen"),
  };
}

}  // namespace

const RouteTable& customerServiceRoutes() {
  static const RouteTable routes = buildCustomerServiceRoutes();
  return routes;
}

}  // namespace kivo
