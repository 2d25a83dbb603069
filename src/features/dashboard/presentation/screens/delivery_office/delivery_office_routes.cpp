/*
 * Builds the router's table for the delivery-office section: a redirect from the bare section path
 * to its home page, then one entry per page, each naming its screen by a string. List pages nest
 * their detail page under a path placeholder, and the reader attached to that placeholder hands
 * the matched text to the detail screen as an argument. The table is built once and shared by
 * reference.
 */
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_routes.h"

namespace kivo {

namespace {

// The lambda owns its key as a QString, so the reader does not depend on the caller's pointer
// after this returns. One key serves both as the placeholder's name and as the argument's: for
// "/delivery-office/orders/17" the "id" reader yields id = "17".
PageArgumentReader parameter(const char* name) {
  return [key = QString::fromLatin1(name)](const RouteState& state) {
    return PageArguments{{key, state.pathParameter(key)}};
  };
}

RouteTable buildDeliveryOfficeRoutes() {
  using R = RouteDef;
  return {
      R::redirectTo("/delivery-office", QStringLiteral("/delivery-office/home")),
      R::page("/delivery-office/home", "DeliveryOfficeDashboardHomeScreen"),
      R::page("/delivery-office/members", "DeliveryOfficeMembersManageScreen",
              {R::placeholder(":id", "DeliveryOfficeMemberDetailsScreen", parameter("id"))}),
      R::page("/delivery-office/orders", "DeliveryOfficeOrdersScreen",
              {R::placeholder(":id", "DeliveryOfficeOrderInfoScreen", parameter("id"))}),
      R::page("/delivery-office/tickets", "DeliveryOfficeTicketsScreen",
              {R::placeholder(":id", "DeliveryOfficeTicketDetailsScreen", parameter("id"))}),
      // The remittance page is declared before the store page so its longer path wins.
      R::page("/delivery-office/stores", "DeliveryOfficeStoresScreen",
              {
                  R::placeholder(":sellerId/remittance", "DeliveryOfficeStoreRemittanceScreen", parameter("sellerId")),
                  R::placeholder(":sellerId", "DeliveryOfficeStoreOrdersScreen", parameter("sellerId")),
              }),
      R::page("/delivery-office/reviews", "DeliveryOfficeReviewsScreen"),
      R::page("/delivery-office/settlements", "DeliveryOfficeSettlementsManageScreen"),
      R::page("/delivery-office/audit-logs", "DeliveryOfficeAuditLogsScreen"),
      R::page("/delivery-office/deductions-review", "DeliveryOfficeDeductionsReviewScreen"),
      R::page("/delivery-office/notifications", "NotificationsScreen"),
      R::page("/delivery-office/settings", "DeliveryOfficeSettingsScreen"),
  };
}

}  // namespace

const RouteTable& deliveryOfficeRoutes() {
  // A function-local static is initialised on the first call, guarded by the language against
  // concurrent first calls.
  static const RouteTable routes = buildDeliveryOfficeRoutes();
  return routes;
}

}  // namespace kivo
