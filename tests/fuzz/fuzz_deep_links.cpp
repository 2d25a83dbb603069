// Links that open the program and the locations it navigates to, as any text: the link rules of
// the root view for every kind of user, the redirect rules and the route matcher over a table with
// nested pages, parameters and shells. An in-app location a rule gives is an absolute path.

#include "fuzz_support.h"

#include "app/deep_links/root_link_router.h"
#include "app/router/app_redirect.h"
#include "app/router/route_matcher.h"

#include <QUrl>

using namespace kivo;
using kivo::fuzz::require;

namespace {

// The table that checkRouteMatch matches against, built on the first call and constant from then
// on, so each input meets the same routes. Its entries overlap on purpose of coverage:
// "/seller/orders/5" fits the order page under "/seller/orders" in the first branch and also
// "/seller/:section/:id" in the second.
const RouteTable& routeTable() {
  // The lambda is called on the spot, which lets the table be filled step by step and still be
  // const.
  static const RouteTable table = [] {
    RouteTable routes;
    routes << RouteDef::page(QStringLiteral("/"), QStringLiteral("home"))
           << RouteDef::page(QStringLiteral("/login"), QStringLiteral("login"))
           << RouteDef::redirectTo(QStringLiteral("/customer/orders"), QStringLiteral("/customer/order"))
           << RouteDef::shell(QStringLiteral("customer"), {},
                              {RouteDef::page(QStringLiteral("/customer"), QStringLiteral("customer home"),
                                              {RouteDef::page(QStringLiteral("order/:id"), QStringLiteral("order")),
                                               RouteDef::page(QStringLiteral("product/:id"), QStringLiteral("product"),
                                                              {RouteDef::page(QStringLiteral("reviews"),
                                                                              QStringLiteral("reviews"))})})})
           << RouteDef::statefulShell(
                  QStringLiteral("seller"), {},
                  {RouteBranch{{RouteDef::page(QStringLiteral("/seller/orders"), QStringLiteral("orders"),
                                               {RouteDef::page(QStringLiteral(":id"), QStringLiteral("order"))})}},
                   RouteBranch{{RouteDef::page(QStringLiteral("/seller/:section/:id"), QStringLiteral("item"))}}})
           << RouteDef::page(QStringLiteral("/group-order/:code"), QStringLiteral("group order"));
    return routes;
  }();
  return table;
}

// Takes any text, absolute or not. It is used on the raw input and again on the locations the link
// and redirect rules give, so what a rule produces is held to the same checks as what came from
// outside.
void checkRouteMatch(const QString& location) {
  const QString path = RouteMatcher::canonicalPath(location);
  require(path.startsWith(QLatin1Char('/')), "a canonical path is absolute");
  RouteMatcher::queryOf(location);
  const RouteMatch match = RouteMatcher::match(routeTable(), location);
  // The two lists run in parallel, entry by entry. With different lengths, code that walks one and
  // indexes the other would read past the end.
  require(match.chain.size() == match.chainLocations.size(), "every matched page has its location");
  // Demands something only of a match that was found; one that was not found may have an empty
  // chain.
  require(!match.found || !match.chain.isEmpty(), "a match names its pages");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = kivo::fuzz::textOf(data, size);
  checkRouteMatch(text);
  // The redirect rules take the location as it came and its path with the percent escapes decoded.
  // Decoding comes after the canonical path is cut out, so an escaped "?" or "#" cannot be taken
  // for the start of a query or fragment.
  const QString matched = QUrl::fromPercentEncoding(RouteMatcher::canonicalPath(text).toUtf8());
  AppRedirect::isOpenPage(text, matched);
  AppRedirect::loginRedirectFor(text);
  // No value means there is nothing to continue to, which is a valid result. A path such as
  // "//host/x" does start with a slash, but a URL resolver reads "host" as another server, hence
  // the second test.
  if (const auto continuePath = AppRedirect::normalizedContinuePath(text)) {
    require(continuePath->startsWith(QLatin1Char('/')) && !continuePath->startsWith(QLatin1String("//")),
            "a continue path stays in the program");
  }
  AppRedirect::sellerPermissionForRoute(matched);
  for (const std::optional<AppUser>& user : kivo::fuzz::sampleUsers()) {
    const RootLinkRouter::LinkRuleResult rule = RootLinkRouter::linkRuleLocation(text, user);
    // A link without a location is allowed; only a location that is given must be absolute.
    if (rule.location) {
      require(rule.location->startsWith(QLatin1Char('/')), "a link leads to an absolute in-app path");
      checkRouteMatch(*rule.location);
    }
    RootLinkRouter::looksLikeDisplayOrderReference(rule.orderReference);
    // One step is followed: the target goes to the route matcher and not back through the redirect
    // rules.
    if (const auto target = AppRedirect::redirect(text, matched, user)) checkRouteMatch(*target);
    AppRedirect::kivoLinkLocation(text, user);
    // An entry may hold no user. The other rules take the optional as it is, while this one needs
    // a user to dereference.
    if (user) AppRedirect::dashboardBelongsTo(matched, *user);
  }
  return 0;
}
