/*
 * Defines the captain section's routes: the bare /captain path redirects to the home page, and the
 * other paths each name the screen to show.
 */
#include "features/dashboard/presentation/screens/captain/captain_routes.h"

namespace kivo {

namespace {

RouteTable buildCaptainRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/captain", QStringLiteral("/captain/home")),
      R::page("/captain/home", "CaptainHomeScreen"),
      R::page("/captain/orders", "CaptainOrdersScreen"),
      R::page("/captain/history", "CaptainHistoryScreen"),
      R::page("/captain/finance", "CaptainFinanceScreen"),
      R::page("/captain/feedbacks", "CaptainFeedbacksScreen"),
      R::page("/captain/profile", "CaptainProfileScreen"),
      R::page("/captain/notifications", "NotificationsScreen"),
      R::page("/captain/settings", "DashboardSettingsScreen"),
  };
}

}  // namespace

const RouteTable& captainRoutes() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const RouteTable routes = buildCaptainRoutes();
  return routes;
}

}  // namespace kivo
