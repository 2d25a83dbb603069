/*
 * Declares the route table of the customer shell: five branches of paths, each tied to a screen
 * name or a redirect. Small helpers turn the path and query values of a matched route into screen
 * arguments or a redirect target. The table is built on the first call of customerShellBranches()
 * and shared from then on.
 */
#include "features/customer/presentation/customer_routes.h"

namespace kivo {

namespace {

// Hands the id on as the text in the path, without checking it; the order routes go through
// customerOrderIdFrom() instead.
PageArguments idArgument(const RouteState& state) { return {{QStringLiteral("id"), state.pathParameter("id")}}; }

// An optional query value; absent stays absent.
PageArgumentReader optionalQuery(const char* query, const char* argument) {
  // Both names are copied into QStrings held by the lambda, so it does not depend on the caller's
  // pointers. For the cart, "?group_code=AB" gives the argument groupCode = "AB".
  return [query = QString::fromLatin1(query), argument = QString::fromLatin1(argument)](const RouteState& state) {
    const auto value = state.queryParameter(query);
    return value ? PageArguments{{argument, *value}} : PageArguments{};
  };
}

// Maps the plural order paths to the singular ones and keeps the id as text:
// "/customer/orders/42/tracking" leads to "/customer/order/42/tracking". An id that is no number
// is dealt with only by the route it lands on.
RouteRedirect toOrder(const char* suffix) {
  return [suffix = QString::fromLatin1(suffix)](const RouteState& state) {
    return std::optional<QString>(QStringLiteral("/customer/order/") + state.pathParameter("id") + suffix);
  };
}

QList<RouteBranch> buildCustomerShellBranches() {
  using R = RouteDef;
  RouteBranch home{{
      R::page("/customer/home", "CustomerHomeScreen"),
      R::placeholder("/customer/stores", "CustomerStoresScreen", optionalQuery("activity", "activity")),
      R::placeholder("/customer/product/:id", "ProductDetailScreen", idArgument),
      R::page("/customer/promotion", "PromotionDetailScreen"),
      R::placeholder("/customer/promotion/:id", "PromotionDetailScreen", idArgument),
      R::placeholder("/customer/store/:id", "StoreInfoScreen", idArgument),
      R::page("/customer/wallet", "CustomerWalletScreen"),
      R::page("/customer/tickets", "TicketsScreen"),
      R::page("/customer/tickets/:id", "TicketDetailScreen"),
      R::page("/customer/register-store", "RegisterStoreScreen"),
      R::page("/customer/register-delivery", "RegisterDeliveryScreen"),
      R::page("/customer/rides", "CustomerRidesScreen"),
      R::page("/customer/register-captain", "RegisterCaptainScreen"),
      R::page("/customer/settings", "SettingsScreen"),
  }};
  RouteBranch favourites{{R::page("/customer/favorite", "FavoriteScreen")}};
  RouteBranch cart{{R::placeholder("/customer/cart", "CartScreen", optionalQuery("group_code", "groupCode"))}};
  // The singular paths hold the screens and the plural ones only redirect to them, so both
  // spellings end on the same page.
  RouteBranch orders{{
      R::page("/customer/order", "OrderScreen"),
      R::page("/customer/notifications", "NotificationsScreen"),
      R::redirectTo("/customer/orders", QStringLiteral("/customer/order")),
      R::placeholder("/customer/order/:id", "CustomerOrderInfoScreen",
                     [](const RouteState& state) {
                       // The id is parsed and written back, so the screen gets a plain decimal
                       // number: "007" arrives as "7" and "abc" as "0".
                       return PageArguments{{"id", QString::number(customerOrderIdFrom(state))}};
                     }),
      R::redirectTo("/customer/orders/:id", toOrder("")),
      R::placeholder("/customer/order/:id/tracking", "CustomerOrderTrackingScreen",
                     [](const RouteState& state) {
                       return PageArguments{{"id", QString::number(customerOrderIdFrom(state))}, {"tracking", "true"}};
                     }),
      R::redirectTo("/customer/orders/:id/tracking", toOrder("/tracking")),
  }};
  RouteBranch profile{{
      R::page("/customer/profile", "ProfileScreen", {R::page("change-password", "ChangePasswordScreen")}),
      R::page("/customer/rewards", "RewardsScreen"),
  }};
  // The position in this list is the tab index, so reordering it moves the tabs.
  return {home, favourites, cart, orders, profile};
}

}  // namespace

// The whole parameter has to be a number that fits 64 bits: "42" gives 42, while "42a", an empty
// text or an overflowing value gives 0. A negative number passes through unchanged.
qint64 customerOrderIdFrom(const RouteState& state) {
  bool ok = false;
  const qint64 id = state.pathParameter("id").toLongLong(&ok, 10);
  return ok ? id : 0;
}

const QList<RouteBranch>& customerShellBranches() {
  // A function-local static is initialised once, on the first call, even with several threads, and
  // the returned reference stays valid until the program ends.
  static const QList<RouteBranch> branches = buildCustomerShellBranches();
  return branches;
}

}  // namespace kivo
