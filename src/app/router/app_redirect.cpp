/*
 * Decides whether a navigation goes ahead or leads somewhere else. redirect() takes its rules in a
 * fixed order and the first that applies wins: kivo links, the signed-out case, verification,
 * sign-in pages, captain pages, dashboards and last the seller staff sections. The order matters,
 * because the rules after the signed-out branch dereference the user. The other methods are the
 * tests and translations it is built from; the captain rule also reads the shared CaptainState.
 */
#include "app/router/app_redirect.h"

#include "app/router/home_location.h"
#include "app/router/route_matcher.h"
#include "core/network/query_params.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/rides/domain/captain_state.h"

#include <QRegularExpression>
#include <QUrl>

namespace kivo {

namespace {

// `path` is `prefix` itself or lies below it.
bool isUnder(const QString& path, QLatin1String prefix) {
  // The added slash keeps the match on whole segments: "/seller/orders/42" is under
  // "/seller/orders", "/seller/orders-old" is not.
  return path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

QString withQuery(const char* path, const char* key, const QString& value) {
  return QString::fromLatin1(path) + QLatin1Char('?') +
         QString::fromLatin1(QueryParams{{QString::fromLatin1(key), value}}.encoded());
}

// "item-42-7" gives "42". Without a digit the result is empty, which the caller tests for.
QString firstDigitRun(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  return digits.match(text).captured(0);
}

// A user who also holds the seller role does not count as staff, so the section limits at the end
// of redirect() do not apply to them.
bool isSellerStaff(const AppUser& user) {
  return (user.roles.contains(QLatin1String("seller_staff")) || user.roles.contains(QLatin1String("seller_stuff"))) &&
         !user.roles.contains(QLatin1String("seller"));
}

// A role name is enough here even when isAdminPortalUser() says no; the captain rule in redirect()
// asks isAdminPortalUser() alone.
bool goesToAdminHome(const AppUser& user) {
  return user.isAdminPortalUser() || user.roles.contains(QLatin1String("super_admin")) ||
         user.roles.contains(QLatin1String("admin")) || user.roles.contains(QLatin1String("staff_manager"));
}

// Office drivers and office staff work across both delivery dashboards.
bool worksInDelivery(const AppUser& user) {
  return user.roles.contains(QLatin1String("delivery")) || user.isDeliveryOfficeDriver() || user.isDeliveryOfficeUser();
}

}  // namespace

std::optional<QString> AppRedirect::kivoLinkLocation(const QString& location, const std::optional<AppUser>& user) {
  const QUrl asGiven(location, QUrl::TolerantMode);
  if (asGiven.scheme().toLower() != QLatin1String("kivo") && !location.contains(QLatin1String("kivo://")) &&
      !location.contains(QLatin1String("/kivo:"))) {
    return std::nullopt;
  }
  QString cleaned = location;
  while (cleaned.startsWith(QLatin1Char('/'))) cleaned.remove(0, 1);
  cleaned.remove(QStringLiteral("%23")).remove(QLatin1Char('#'));
  QUrl url(cleaned, QUrl::TolerantMode);
  if (!url.isValid()) url = asGiven;
  const QString host = url.host().toLower();
  QStringList segments = url.path().split(QLatin1Char('/'));
  // Without the empty parts a doubled slash cannot hide the first real segment.
  segments.removeAll(QString());
  const QString keySegment = segments.isEmpty() ? url.fragment() : segments.first();
  const QString id = firstDigitRun(keySegment.isEmpty() ? cleaned : keySegment);

  // Settled before the plain order test below, because "group-order" itself contains "order".
  const bool groupOrder = host == QLatin1String("group-order") || host == QLatin1String("group_order") ||
                          cleaned.contains(QLatin1String("group-order")) ||
                          cleaned.contains(QLatin1String("group_order"));
  if (groupOrder) {
    QString code = keySegment;
    if (code.isEmpty() && !segments.isEmpty()) code = segments.last();
    if (code.isEmpty()) code = cleaned.mid(cleaned.lastIndexOf(QLatin1Char('/')) + 1);
    code = code.trimmed().toUpper();
    if (!code.isEmpty()) return withQuery("/customer/cart", "group_code", code);
  }
  const bool order = host == QLatin1String("order") || host == QLatin1String("orders") ||
                     (cleaned.contains(QLatin1String("order")) && !groupOrder);
  // Orders, products and stores need a number. Without one the method ends in none, and redirect()
  // goes on with its other rules.
  if (order && !id.isEmpty()) return orderPathForUser(user, id);
  if ((host == QLatin1String("product") || host == QLatin1String("p")) && !id.isEmpty()) {
    return productPathForUser(user, id);
  }
  if ((host == QLatin1String("store") || host == QLatin1String("s")) && !id.isEmpty()) {
    return storePathForUser(user, id);
  }
  return std::nullopt;
}

bool AppRedirect::isOpenPage(const QString& location, const QString& matched) {
  static const QStringList exact{
      "/login", "/login-phone", "/register", "/forgot-password", "/reset-password", "/verify-email",
      "/splash", "/onboarding", "/", "/customer", "/customer/home", "/customer/stores", "/customer/rides",
      "/customer/register-captain", "/about-us", "/company", "/about-company", "/developer-company", "/blog",
      "/contact-us"};
  if (exact.contains(matched)) return true;
  // The closing slash leaves the bare parent out: "/blog/x" passes here, while "/blog" passes
  // through the exact list.
  static const QStringList prefixes{"/blog/", "/group-order/", "/p/", "/s/", "/product/", "/customer/product/", "/customer/store/"};
  for (const QString& prefix : prefixes) {
    if (matched.startsWith(prefix)) return true;
  }
  // The cart is the one page whose query decides: with group_code it opens without signing in,
  // without it the user is sent to the login page.
  return matched.startsWith(QLatin1String("/customer/cart")) &&
         RouteMatcher::queryOf(location).contains(QStringLiteral("group_code"));
}

QString AppRedirect::loginRedirectFor(const QString& location) {
  const QString trimmed = location.trimmed();
  // Without this case the login page would name itself as the place to continue to.
  if (trimmed.isEmpty() || trimmed == QLatin1String("/login")) return QStringLiteral("/login");
  return withQuery("/login", "continue", trimmed);
}

std::optional<QString> AppRedirect::normalizedContinuePath(const QString& value) {
  const QString path = value.trimmed();
  // A double slash starts a reference that names a host, not a path: "//a/b" gives none, while "
  // /seller/home " gives "/seller/home".
  if (path.isEmpty() || !path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//"))) {
    return std::nullopt;
  }
  return path;
}

std::optional<QString> AppRedirect::sellerPermissionForRoute(const QString& path) {
  static const QList<QPair<QLatin1String, QString>> table{
      {QLatin1String("/seller/pos"), "can_pos"},
      {QLatin1String("/seller/orders"), "can_orders"},
      {QLatin1String("/seller/prep-queue"), "can_orders"},
      {QLatin1String("/seller/returns-refunds"), "can_orders"},
      {QLatin1String("/seller/products"), "can_products"},
      {QLatin1String("/seller/inventory-alerts"), "can_inventory"},
      {QLatin1String("/seller/stock-history"), "can_inventory"},
      {QLatin1String("/seller/promotions"), "can_promotions"},
      {QLatin1String("/seller/promotion-analytics"), "can_promotions"},
      {QLatin1String("/seller/finance"), "can_finance"},
      {QLatin1String("/seller/customer-insights"), "can_customer_insights"},
      {QLatin1String("/seller/delivery-ops"), "can_delivery_ops"},
      {QLatin1String("/seller/driver-performance"), "can_delivery_ops"},
      {QLatin1String("/seller/delivery-settings"), "can_delivery_settings"},
      {QLatin1String("/seller/schedules"), "can_schedules"},
      {QLatin1String("/seller/cash-remittances"), "can_cash_remittances"},
      {QLatin1String("/seller/ratings"), "can_ratings"},
      {QLatin1String("/seller/saved-replies"), "can_saved_replies"},
      {QLatin1String("/seller/activity-log"), "can_activity_log"},
      {QLatin1String("/seller/staff-activity"), "can_staff_activity"},
      {QLatin1String("/seller/exports"), "can_exports"},
  };
  // No row lies below another, so their order is free. A subpage takes the permission of its
  // section: "/seller/orders/42" needs can_orders.
  for (const auto& [prefix, permission] : table) {
    if (isUnder(path, prefix)) return permission;
  }
  return std::nullopt;
}

bool AppRedirect::dashboardBelongsTo(const QString& path, const AppUser& user) {
  if (isUnder(path, QLatin1String("/admin"))) return goesToAdminHome(user);
  if (isUnder(path, QLatin1String("/seller"))) return user.isSellerPortalUser();
  // "/delivery-office" needs its own test, as whole-segment matching does not count it under
  // "/delivery".
  if (isUnder(path, QLatin1String("/delivery")) || isUnder(path, QLatin1String("/delivery-office"))) {
    return worksInDelivery(user);
  }
  if (isUnder(path, QLatin1String("/customer-service"))) return user.roles.contains(QLatin1String("customer_service"));
  return true;
}

std::optional<QString> AppRedirect::redirect(const QString& location, const QString& matched,
                                             const std::optional<AppUser>& user) {
  // A translated link skips the rules below on this pass. AppRouter::resolve() puts a redirect's
  // result through the redirect again, so they still apply to the new location.
  if (auto link = kivoLinkLocation(location, user)) return link;

  static const QStringList signInPages{"/login", "/login-phone", "/register", "/forgot-password", "/reset-password"};
  const bool onSignInPage = signInPages.contains(matched);
  const bool onVerifyPage = matched == QLatin1String("/verify-email");

  if (!user) {
    if (!isOpenPage(location, matched)) return loginRedirectFor(location);
    // The verify page is on the open list, yet without a user there is no account to verify.
    if (onVerifyPage) return QStringLiteral("/login");
    return std::nullopt;
  }

  const bool verified = user->emailVerified || user->phoneVerified;
  if (!verified && !onVerifyPage) {
    // The matched path carries no query, so what follows the "?" is not kept for later. The splash
    // page is replaced by the user's home.
    const QString target = matched == QLatin1String("/splash") ? homeLocationFor(user) : matched;
    return withQuery("/verify-email", "continue", target);
  }
  // Together with the rule above this cannot go in a circle: an unverified user stays on the
  // verify page, a verified one leaves it.
  if (verified && onVerifyPage) return homeLocationFor(user);
  if (onSignInPage) {
    // "/login?continue=/seller/orders" takes a signed-in user to the orders; an absent or unusable
    // value takes them home.
    const auto next = RouteMatcher::queryOf(location).value(QStringLiteral("continue"));
    return normalizedContinuePath(next).value_or(homeLocationFor(user));
  }

  // One of three is enough to pass: admin portal access, a captain account, or an approval held in
  // CaptainState.
  if ((matched.startsWith(QLatin1String("/captain")) || matched.startsWith(QLatin1String("/customer/captain"))) &&
      !user->isAdminPortalUser() && !user->isCaptain() && !CaptainState::instance().isCaptainApproved()) {
    return QStringLiteral("/customer/home");
  }

  // Dashboards belong to their roles; a link or typed path never opens another role's pages.
  if (!dashboardBelongsTo(matched, *user)) return homeLocationFor(user);

  if (isSellerStaff(*user)) {
    // These two are closed to staff whatever their permissions. "/seller/staff-activity" does not
    // lie under "/seller/staff" and follows its own permission below.
    if (isUnder(matched, QLatin1String("/seller/profile")) || isUnder(matched, QLatin1String("/seller/staff"))) {
      return QStringLiteral("/seller/home");
    }
    const auto permission = sellerPermissionForRoute(matched);
    // "/seller/home" has no row in the permission table, so this redirect does not trigger itself
    // again.
    if (permission && !user->canAccessSellerSection(*permission)) return QStringLiteral("/seller/home");
  }
  return std::nullopt;
}

}  // namespace kivo
