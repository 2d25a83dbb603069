/*
 * Declares which screen each delivery path opens and which arguments it takes from the URL. The
 * table is built by one function and handed out by reference.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_routes.h"

namespace kivo {

namespace {

// The bare "/delivery" path redirects to the orders list, and the order detail is nested under
// that list, taking its id from the path.
RouteTable buildDeliveryRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/delivery", QStringLiteral("/delivery/orders")),
      R::page("/delivery/home", "DeliveryHomeScreen"),
      R::page("/delivery/notifications", "NotificationsScreen"),
      R::page("/delivery/orders", "DeliveryOrdersScreen",
              {R::placeholder(":id", "DeliveryOrderDetailScreen",
                              [](const RouteState& state) { return PageArguments{{"id", state.pathParameter("id")}}; })}),
      R::page("/delivery/finance", "DeliveryFinanceScreen"),
      R::page("/delivery/cash-remittances", "DeliveryCashRemittancesScreen"),
      R::placeholder("/delivery/map", "DeliveryMapScreen",
                     [](const RouteState& state) {
                       // The order is optional: without it in the query, the map screen gets empty
                       // arguments.
                       const auto order = state.queryParameter("order");
                       return order ? PageArguments{{"order", *order}} : PageArguments{};
                     }),
      R::page("/delivery/settings", "DashboardSettingsScreen"),
      R::page("/delivery/feedbacks", "DeliveryFeedbacksScreen"),
      R::page("/delivery/performance", "DeliveryPerformanceScreen"),
      R::page("/delivery/profile", "DeliveryProfileScreen"),
  };
}

}  // namespace

const RouteTable& deliveryRoutes() {
  // A function-local static is initialised once, on the first call, even when threads race for it.
  static const RouteTable routes = buildDeliveryRoutes();
  return routes;
}

}  // namespace kivo
