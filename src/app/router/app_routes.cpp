/*
 * Puts together the application's route table and the router that runs on it. The routes are laid
 * out first, with the customer shell and the dashboards taking the route lists of their own areas,
 * and the finished tree is then walked to give page routes their builders. The attach helpers look
 * for paths exactly as the table writes them and leave a builder that is already set alone, so the
 * first one attached stays. Builders wrapped by withApp() look up the application controller when
 * a page is built, so making the table needs none. A build function fills a dependency struct from
 * that controller and hands it to a new screen. The router then joins the table with the sign-in
 * redirect and runs it again when the sign-in state changes.
 */
#include "app/router/app_routes.h"

#include "app/kivo_scope.h"
#include "app/pages/forgot_password_page.h"
#include "app/pages/landing_page.h"
#include "app/pages/login_page.h"
#include "app/pages/phone_login_page.h"
#include "app/pages/public_pages.h"
#include "app/pages/register_page.h"
#include "app/pages/reset_password_page.h"
#include "app/pages/splash_page.h"
#include "app/pages/unified_settings_page.h"
#include "app/pages/verify_email_page.h"
#include "app/router/app_redirect.h"
#include "app/router/app_router.h"
#include "app/router/customer_service_pages.h"
#include "app/router/delivery_finance_pages.h"
#include "app/router/home_location.h"
#include "core/network/kivo_api_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/utils/detached_task.h"
#include "features/auth/domain/auth_state_source.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/catalog_repository.h"
#include "features/customer/presentation/account/change_password_screen.h"
#include "features/customer/presentation/account/customer_wallet_screen.h"
#include "features/customer/presentation/account/profile_screen.h"
#include "features/customer/presentation/account/rewards_screen.h"
#include "features/customer/presentation/account/settings_screen.h"
#include "features/customer/presentation/account/wallet_topup_sheet.h"
#include "features/customer/presentation/applications/register_delivery_screen.h"
#include "features/customer/presentation/applications/register_store_screen.h"
#include "features/customer/presentation/cart/cart_screen.h"
#include "features/customer/presentation/customer_routes.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/customer/presentation/favorites/favorite_screen.h"
#include "features/customer/presentation/home/customer_home_screen.h"
#include "features/customer/presentation/orders/customer_order_info_screen.h"
#include "features/customer/presentation/orders/customer_order_tracking_screen.h"
#include "features/customer/presentation/orders/order_screen.h"
#include "features/customer/presentation/product/product_detail_screen.h"
#include "features/customer/presentation/store/promotion_detail_screen.h"
#include "features/customer/presentation/store/store_info_screen.h"
#include "features/customer/presentation/stores/customer_stores_screen.h"
#include "features/customer/presentation/support/ticket_detail_screen.h"
#include "features/customer/presentation/support/tickets_screen.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "features/dashboard/data/order_reference_lookup.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/screens/admin/admin_routes.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_audit_logs_screen.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_delivery_application_screen.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_home_content_screen.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_pending_screen.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_seller_application_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_info_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_info_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_settlements_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_offices_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_pricing_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_screen.h"
#include "features/dashboard/presentation/screens/admin/home/admin_home_screen.h"
#include "features/dashboard/presentation/screens/admin/home/admin_reports_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_contact_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_finance_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_revenue_screen.h"
#include "features/dashboard/presentation/screens/admin/money/admin_rewards_settings_screen.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_info_screen.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_orders_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customer_info_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_customers_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_admins_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorates_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_roles_screen.h"
#include "features/dashboard/presentation/screens/admin/people/admin_users_screen.h"
#include "features/dashboard/presentation/screens/admin/people/dashboard_profile_screen.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_oversight_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_product_info_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_products_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_info_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_sellers_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_list_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_feedbacks_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_finance_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_history_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_profile_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_routes.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_routes.h"
#include "features/dashboard/presentation/screens/dashboard_settings_screen.h"
#include "features/dashboard/presentation/screens/delivery/home/delivery_home_screen.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_screen.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_detail_screen.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/screens/delivery/delivery_routes.h"
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_audit_logs_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_deductions_review_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/home/delivery_office_home_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_member_details_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_members_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_info_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_orders_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/members/delivery_office_reviews_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_routes.h"
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_settings_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_settlements_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_ticket_details_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_tickets_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_orders_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_remittance_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_stores_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_inventory_alerts_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_info_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_update_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_create_screen.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotions_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_suggested_products_screen.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_history_screen.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_screen.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_pos_section_printers_screen.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_printer_settings_screen.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_log_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_advanced_ops_screens.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_cash_remittances_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_customer_detail_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_dashboard_settings_wrapper_screen.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_ops_screen.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_settings_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_exports_screen.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_screen.h"
#include "features/dashboard/presentation/screens/seller/home/seller_home_screen.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_screen.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_archive_screen.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_screen.h"
#include "features/dashboard/presentation/screens/seller/money/seller_pos_billing_screen.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_prep_queue_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_profile_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_ratings_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_routes.h"
#include "features/dashboard/presentation/screens/seller/store/seller_schedules_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_staff_screen.h"
#include "features/notifications/presentation/live_notifications_button.h"
#include "features/notifications/presentation/notification_message_screen.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/rides/presentation/screens/customer_rides_screen.h"
#include "features/rides/presentation/screens/register_captain_screen.h"
#include "kivo_build_config.h"

#include <QPointer>
#include <QUrl>

namespace kivo {

namespace {

// A query value handed to the page as text: empty when absent, or left out when absent.
PageArgumentReader queryArguments(QList<QPair<QString, QString>> names, bool emptyWhenAbsent) {
  // The reader owns its list of names, since it stays in the route long after this call returned.
  // Each pair is the name in the query, then the name of the argument, and the arguments come out
  // in the order of the list.
  return [names = std::move(names), emptyWhenAbsent](const RouteState& state) {
    PageArguments arguments;
    for (const auto& [query, argument] : names) {
      const auto value = state.queryParameter(query);
      // The flag matters only for a parameter that is missing. With email and token and the flag
      // set, "/reset-password?email=a" gives email "a" and token ""; with the flag clear,
      // "/verify-email" without "continue" gives an empty list, so the page can tell that nothing
      // was passed.
      if (value || emptyWhenAbsent) arguments.append({argument, value.value_or(QString())});
    }
    return arguments;
  };
}

// A page built over the application's services; before a root view placed them (router tests),
// the placeholder page stands in.
PageBuilder withApp(QWidget* (*build)(const RouteState&, KivoAppController&)) {
  // Captures just the function pointer. The controller is looked up again for every page that is
  // built, so a route made before the application placed its services works once they are there.
  return [build](const RouteState& state) -> QWidget* {
    // The local shared pointer keeps the controller alive for the length of the build call. The
    // build function receives a plain reference, so a page gets no share in the controller's
    // lifetime from here.
    const std::shared_ptr<KivoAppController> app = KivoScope::lastController();
    return app ? build(state, *app) : nullptr;
  };
}

// Takes the route by value and hands it back changed, so a placeholder with its name and argument
// reader can be given a real page right inside the table's initializer. Unlike the attach helpers
// it replaces whatever builder the route had.
RouteDef withBuilder(RouteDef route, PageBuilder builder) {
  route.builder = std::move(builder);
  return route;
}

// Builds the shared settings list so that it scrolls by itself and keeps 16 pixels on each side,
// because the customer's page only frames it. buildDashboardSettingsPage() asks for the same list
// with neither.
QWidget* buildCustomerSettingsPage(const RouteState&, KivoAppController& app) {
  UnifiedSettingsOptions options;
  options.scrollable = true;
  options.outerSpacing = QMargins(16, 16, 16, 16);
  options.onAbout = [] {};  // the page gives the row its own action
  return new SettingsScreen(buildUnifiedSettingsList(app, std::move(options)));
}

// The rating address is a constant of the build, while the backend address comes from the runtime
// configuration, so changing the first needs a rebuild and the second does not.
QWidget* buildRewardsPage(const RouteState&, KivoAppController& app) {
  RewardsScreenDeps deps;
  deps.http = app.httpClient();
  deps.backendBaseUri = app.runtimeConfig().backendBaseUri();
  deps.ratingUrl = QString::fromUtf8(KIVO_APP_RATING_URL);
  return new RewardsScreen(std::move(deps));
}

// The wallet screen does not know the top-up sheet: it gets a callback that opens it, which joins
// the two here.
QWidget* buildCustomerWalletPage(const RouteState&, KivoAppController& app) {
  CustomerWalletScreenDeps deps;
  deps.http = app.httpClient();
  // The capture copies the client pointer out of `deps`, so deps.http has to be set before this
  // line, and the callback stays valid when `deps` is moved into the screen below.
  deps.openTopup = [http = deps.http](QWidget* page, WalletCollectionSettings settings) {
    // The callback is handed a plain widget. The cast gives null for a null pointer or another
    // kind of widget, and then nothing is opened; otherwise the sheet's task is left to run on its
    // own, since nobody here waits for its result.
    if (auto* wallet = qobject_cast<CustomerWalletScreen*>(page)) runDetached(WalletTopupSheet::open(wallet, http, std::move(settings)));
  };
  return new CustomerWalletScreen(std::move(deps));
}

QWidget* buildTicketsPage(const RouteState&, KivoAppController& app) {
  TicketsScreenDeps deps;
  deps.http = app.httpClient();
  return new TicketsScreen(std::move(deps));
}

// The ticket id reaches the screen as the text found in the path. Nothing here checks that it is a
// number or that it is not empty.
QWidget* buildTicketDetailPage(const RouteState& state, KivoAppController& app) {
  TicketDetailScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  // Asks the controller at each call and does not copy the user now, so a page that stays open
  // sees a later sign-in or sign-out. A missing controller counts as nobody signed in. The lambda
  // holds a plain pointer, so the controller has to outlive the page; the same pattern is used by
  // many builders below.
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new TicketDetailScreen(state.pathParameter(QStringLiteral("id")), std::move(deps));
}

// Shared by the delivery and the store application forms, so both see the same user, the same
// change source and the same way to reload the account.
ApplicationScreenDeps applicationScreenDepsOf(KivoAppController& app) {
  ApplicationScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  // The controller itself is handed over as the object that reports changes of the user, next to
  // the function that reads the user. Both come from the same pointer and are therefore either
  // both usable or both without a user.
  deps.userChanges = auth;
  // A QPointer turns null when its object is destroyed, so a reload asked for after the controller
  // is gone becomes a task that finishes without doing anything.
  QPointer<AuthController> authGuard(auth);
  deps.refreshMe = [authGuard]() -> QCoro::Task<void> {
    // A QCoro task starts running at the call, so the guard is tested right then. Nothing captured
    // is read after the wait, which matters because the captures belong to the lambda and not to
    // the coroutine's own frame. Keep it so when adding steps after the co_await.
    if (authGuard) co_await authGuard->refreshMe();
  };
  return deps;
}

QWidget* buildRegisterDeliveryPage(const RouteState&, KivoAppController& app) {
  return new RegisterDeliveryScreen(applicationScreenDepsOf(app));
}

// This form gets the settings controller and the API base address directly, not through
// applicationScreenDepsOf(), because its dependency struct is a different type without the shared
// fields being filled there.
QWidget* buildRegisterCaptainPage(const RouteState&, KivoAppController& app) {
  RegisterCaptainScreenDeps deps;
  deps.http = app.httpClient();
  deps.settings = app.settings();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new RegisterCaptainScreen(std::move(deps));
}

// Beyond filling the dependencies, this builder also wires the finished screen: it hands over the
// tab of the query and a possible rebooking, and makes the screen follow changes of the chosen
// area.
QWidget* buildCustomerRidesPage(const RouteState& state, KivoAppController& app) {
  CustomerRidesDeps deps;
  deps.http = app.httpClient();
  QPointer<KivoSettingsController> settings(app.settings());
  // The area is put together anew at each call, so the screen gets the governorate, city, region
  // and coordinates that are set at that moment.
  deps.area = [settings] {
    RideCustomerArea area;
    // With the settings gone, a default area is returned, and the caller needs no separate check
    // for that case.
    if (!settings) return area;
    area.governorate = settings->governorate();
    area.city = settings->city();
    area.region = settings->region();
    area.lat = settings->lat();
    area.lng = settings->lng();
    return area;
  };
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  auto* screen = new CustomerRidesScreen(std::move(deps));
  QPointer<CustomerRidesScreen> guard(screen);
  // The optional is passed on as it is, also when "?tab=" is missing, so the choice of a default
  // tab is the screen's and is not made here.
  screen->setTabQuery(state.queryParameter(QStringLiteral("tab")));
  // A rebooking from the history tab fills the form of the booking tab it went to.
  if (const auto* rebook = std::any_cast<RideRebookRequest>(&state.extra)) screen->setPendingRebook(*rebook);
  if (settings) {
    // The screen is the context object of the connection, so Qt drops the connection when the
    // screen is destroyed, while the settings controller lives on. Without a context the lambda
    // would stay connected after each visit of the page.
    QObject::connect(settings, &KivoSettingsController::changed, screen, [guard] {
      // Changing a setting makes the screen's controller read its area again, which leads back
      // into the deps.area function above and so picks up the new values.
      if (guard) guard->controller().refreshArea();
    });
  }
  return screen;
}

// The location dependencies are passed with their defaults; only the shared application part is
// filled from the application.
QWidget* buildRegisterStorePage(const RouteState&, KivoAppController& app) {
  return new RegisterStoreScreen(applicationScreenDepsOf(app), StoreLocationDeps{});
}

// Reload and sign-out both go through a guarded pointer, so either becomes a finished task with no
// effect once the controller is destroyed. Signing out also reaches the router by itself, through
// the connection made in createAppRouter(), if the controller reports the change.
QWidget* buildProfilePage(const RouteState&, KivoAppController& app) {
  ProfileScreenDeps deps;
  deps.http = app.httpClient();
  QPointer<AuthController> auth(app.auth());
  deps.refreshMe = [auth]() -> QCoro::Task<void> {
    if (auth) co_await auth->refreshMe();
  };
  deps.logout = [auth]() -> QCoro::Task<void> {
    if (auth) co_await auth->logout();
  };
  return new ProfileScreen(std::move(deps));
}

QWidget* buildChangePasswordPage(const RouteState&, KivoAppController& app) {
  return new ChangePasswordScreen(app.httpClient());
}

// Gives the page route at `path` (anywhere in the table) a builder; the route lists of the areas
// name their pages, the application knows how to build the shared ones.
void attachBuilder(QList<RouteDef>& routes, const QString& path, const PageBuilder& builder) {
  // Walks the whole tree and does not stop at a match: every page route with this path and no
  // builder yet gets one. The path is compared as written in its own route, not joined with its
  // parents, so "change-password" matches a child by that relative path, wherever it stands. No
  // match changes nothing and is not reported.
  for (RouteDef& route : routes) {
    // The test for an empty builder makes the order of the attach calls count. A page named twice
    // keeps the first builder, and one that got its builder in the table itself is never
    // overwritten.
    if (route.kind == RouteDef::Kind::Page && route.path == path && !route.builder) route.builder = builder;
    attachBuilder(route.children, path, builder);
    // A stateful shell keeps its routes in branches and a plain shell in children, so both lists
    // have to be walked to reach the pages of every area.
    for (RouteBranch& branch : route.branches) attachBuilder(branch.routes, path, builder);
  }
}

// Gives the child `childPath` of the page route at `parentPath` a builder, for children whose
// relative paths (":id", say) other areas use too.
void attachChildBuilder(QList<RouteDef>& routes, const QString& parentPath, const QString& childPath, const PageBuilder& builder) {
  // Both the parent and its direct child have to match. "/admin/store" with ":id" fills the store
  // detail page and leaves the ":id" under "/admin/sellers" untouched, where attachBuilder() with
  // ":id" would have filled both with the same page.
  for (RouteDef& route : routes) {
    if (route.kind == RouteDef::Kind::Page && route.path == parentPath) {
      for (RouteDef& child : route.children) {
        // Only direct children are looked at here. A grandchild such as "edit" below ":id" is out
        // of reach of this function and needs attachNestedBuilder().
        if (child.kind == RouteDef::Kind::Page && child.path == childPath && !child.builder) child.builder = builder;
      }
    }
    // The search goes on below every route, matching or not, because the parent itself usually
    // stands inside a shell or a branch and is not at the top of the table.
    attachChildBuilder(route.children, parentPath, childPath, builder);
    for (RouteBranch& branch : route.branches) attachChildBuilder(branch.routes, parentPath, childPath, builder);
  }
}

// Gives the page at the end of `chain` (a top-level path, then the relative paths of its
// descendants) a builder.
void attachNestedBuilder(QList<RouteDef>& routes, const QStringList& chain, const PageBuilder& builder) {
  // The empty chain is turned away first, because front() below needs at least one element.
  if (chain.isEmpty()) return;
  for (RouteDef& route : routes) {
    // Traced for "/seller/products", ":id", "edit": the seller shell is entered with the whole
    // chain, the products page uses up the first element, its ":id" child the second, and "edit"
    // is then the last one and gets the builder. The ":id" in the middle is only passed through
    // and keeps its own builder.
    if (route.kind == RouteDef::Kind::Page && route.path == chain.front()) {
      if (chain.size() == 1) {
        if (!route.builder) route.builder = builder;
      } else {
        // From here on the shortened chain is compared with the relative paths of the children, so
        // one element stands for one level of pages.
        attachNestedBuilder(route.children, chain.mid(1), builder);
      }
    } else if (route.kind != RouteDef::Kind::Page) {
      // Shells and other routes that are not pages use up no element of the chain; they are looked
      // through with the chain as it is. A page that does not match is not entered, so the first
      // element has to be the path of a page reachable through such routes alone.
      attachNestedBuilder(route.children, chain, builder);
      for (RouteBranch& branch : route.branches) attachNestedBuilder(branch.routes, chain, builder);
    }
  }
}

// Gives an empty string when there is no API client or nobody is signed in, so the notifications
// list can treat "could not look up" like "not found". The reference is taken by value because the
// coroutine needs its own copy while it waits.
QCoro::Task<QString> lookupOrderForScreens(KivoHttpClient* http, AuthController* auth, QString reference) {
  const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
  if (!http || !user) co_return QString();
  // The user is passed on from a local of this coroutine, which stays in place until the lookup
  // has been awaited, even if the signed-in user changes in the meantime.
  auto lookup = lookupOrderIdByReference(*http, *user, std::move(reference));
  co_return co_await std::move(lookup);
}

// The list gets a function that turns an order reference into an order id, so it needs no
// knowledge of how orders are looked up for the different kinds of user.
QWidget* buildNotificationsPage(const RouteState&, KivoAppController& app) {
  NotificationsScreenDeps deps;
  KivoHttpClient* http = app.httpClient();
  AuthController* auth = app.auth();
  deps.http = http;
  deps.currentUser = [auth]() { return auth ? auth->currentUser() : std::nullopt; };
  // Captures the two pointers and not the user, so lookupOrderForScreens() reads whoever is signed
  // in when a reference is looked up.
  deps.lookupOrderId = [http, auth](QString reference) { return lookupOrderForScreens(http, auth, std::move(reference)); };
  return new NotificationsScreen(std::move(deps));
}

QWidget* buildNotificationMessagePage(const RouteState& state, KivoAppController& app) {
  // The user is read once, while the page is built, because it only decides the home location
  // given to the page. A later change of the user does not alter that location on a page already
  // open.
  const std::optional<AppUser> user = app.auth() ? app.auth()->currentUser() : std::nullopt;
  // A missing title or body becomes an empty text, but the creation time stays optional, so the
  // page can tell a missing time from an empty one. The argument reader of the
  // "/notification-message" route follows the same rule.
  return new NotificationMessageScreen(state.queryParameter("title").value_or(QString()),
                                       state.queryParameter("body").value_or(QString()),
                                       state.queryParameter("created_at"), homeLocationFor(user));
}

// The live bell of the app bars: every 8 s while someone is signed in.
QWidget* buildNotificationsBell() {
  // Takes no arguments because the shells store it as a plain function pointer and call it when
  // they want a bell. It therefore has to find the controller itself, and gives null when there is
  // none.
  const std::shared_ptr<KivoAppController> app = KivoScope::lastController();
  if (!app) return nullptr;
  LiveNotificationsButtonDeps deps;
  deps.http = app->httpClient();
  deps.auth = app->auth();
  deps.arabicTooltip = QStringLiteral("الإشعارات");
  // The English text goes in through the constructor and the Arabic one through the dependencies.
  // The 8 seconds are the polling interval and apply to every shell that shows this bell.
  return new LiveNotificationsButton(QStringLiteral("Notifications"), std::chrono::seconds(8), std::move(deps));
}

// What the storefront's screens and tiles reach of the application.
StorefrontDeps storefrontDepsOf(KivoAppController& app) {
  StorefrontDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  // A yes or no is enough for the storefront, so the user itself is not handed out. Without a
  // controller the answer is no, as for a visitor who is not signed in.
  deps.signedIn = [auth] { return auth && auth->currentUser().has_value(); };
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return deps;
}

// The home page and the store list take the settings controller in addition to the storefront
// part, which FavoriteScreen below does without.
QWidget* buildCustomerHomePage(const RouteState&, KivoAppController& app) {
  CustomerHomeScreenDeps deps;
  deps.storefront = storefrontDepsOf(app);
  deps.settings = app.settings();
  return new CustomerHomeScreen(std::move(deps));
}

// The activity of the query is handed over as an optional, so "/customer/stores" without it
// reaches the screen as "no activity given" and not as an empty name.
QWidget* buildCustomerStoresPage(const RouteState& state, KivoAppController& app) {
  CustomerStoresScreenDeps deps;
  deps.storefront = storefrontDepsOf(app);
  deps.settings = app.settings();
  return new CustomerStoresScreen(std::move(deps), state.queryParameter(QStringLiteral("activity")));
}

QWidget* buildFavoritesPage(const RouteState&, KivoAppController& app) { return new FavoriteScreen(storefrontDepsOf(app)); }

// Brings together the storefront, the delivery settings, the payment configuration and the
// signed-in user, since the cart is where an order is both put together and paid.
QWidget* buildCartPage(const RouteState& state, KivoAppController& app) {
  CartScreenDeps deps;
  deps.storefront = storefrontDepsOf(app);
  deps.settings = app.settings();
  deps.backendBaseUri = app.runtimeConfig().backendBaseUri();
  AuthController* auth = app.auth();
  // The name is read when the cart asks for it and comes without surrounding spaces. With nobody
  // signed in it is an empty string, so the caller has one case less to handle.
  deps.customerName = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->fullName.trimmed() : QString();
  };
  deps.payments = app.runtimeConfig().payments;
  deps.stripePublishableKey = app.runtimeConfig().stripePublishableKey;
  QPointer<AuthController> authGuard(auth);
  // The same guarded reload as in applicationScreenDepsOf(): the pointer is tested as the task
  // starts, and a destroyed controller makes it a finished task.
  deps.refreshMe = [authGuard]() -> QCoro::Task<void> {
    if (authGuard) co_await authGuard->refreshMe();
  };
  // The group code arrives here from the "/group-order/:code" redirect, which rewrites such a link
  // into this page's query. Without the parameter the cart opens as an ordinary one.
  return new CartScreen(std::move(deps), state.queryParameter(QStringLiteral("group_code")));
}

// The short links "/p/:id" and "/product/:id" both end up here by way of redirects in the table,
// so the id in the path is the same text that stood in the link.
QWidget* buildProductDetailPage(const RouteState& state, KivoAppController& app) {
  ProductDetailScreenDeps deps;
  deps.storefront = storefrontDepsOf(app);
  deps.backendBaseUri = app.runtimeConfig().backendBaseUri();
  return new ProductDetailScreen(state.pathParameter(QStringLiteral("id")), std::move(deps));
}

// Also the target of the short link "/s/:id". The id is passed on as text, like that of the
// product page.
QWidget* buildStoreInfoPage(const RouteState& state, KivoAppController& app) {
  StoreInfoScreenDeps deps;
  deps.storefront = storefrontDepsOf(app);
  deps.settings = app.settings();
  deps.backendBaseUri = app.runtimeConfig().backendBaseUri();
  return new StoreInfoScreen(state.pathParameter(QStringLiteral("id")), std::move(deps));
}

QWidget* buildPromotionDetailPage(const RouteState& state, KivoAppController& app) {
  // One builder serves two routes. "/customer/promotion" has no id in its path and relies on the
  // promotion handed over by the navigation, while "/customer/promotion/:id" can be opened by a
  // link, with an id and nothing handed over. The screen receives both as optionals and may get
  // either, both or neither.
  std::optional<CatalogPromotion> handed;
  if (const auto* promotion = std::any_cast<CatalogPromotion>(&state.extra)) handed = *promotion;
  std::optional<QString> id;
  // Asks whether the parameter exists before reading it, so the route without an id gives no id at
  // all and not an empty one.
  if (state.pathParameters.contains(QStringLiteral("id"))) id = state.pathParameter(QStringLiteral("id"));
  return new PromotionDetailScreen(std::move(handed), std::move(id), storefrontDepsOf(app));
}

CustomerOrderScreensDeps customerOrderScreensDepsOf(KivoAppController& app) {
  CustomerOrderScreensDeps deps;
  deps.http = app.httpClient();
  return deps;
}

QWidget* buildOrdersPage(const RouteState&, KivoAppController& app) {
  return new OrderScreen(customerOrderScreensDepsOf(app));
}

QWidget* buildOrderInfoPage(const RouteState& state, KivoAppController& app) {
  CustomerOrderInfoDeps deps;
  // Assigns only the base part of the struct, so the common fields come from the shared helper and
  // the fields added by the derived struct have to be set after it. A field added to the base is
  // then filled in for the order list, the order page and the tracking page at once.
  static_cast<CustomerOrderScreensDeps&>(deps) = customerOrderScreensDepsOf(app);
  deps.cardPublishableKey = app.runtimeConfig().stripePublishableKey;
  // The order id is read by customerOrderIdFrom(), which the tracking page uses as well, so both
  // pages take the same id from their differing paths.
  return new CustomerOrderInfoScreen(customerOrderIdFrom(state), std::move(deps));
}

// Needs the signed-in user on top of what the order page gets, but no card key, because nothing is
// paid here.
QWidget* buildOrderTrackingPage(const RouteState& state, KivoAppController& app) {
  CustomerOrderTrackingDeps deps;
  static_cast<CustomerOrderScreensDeps&>(deps) = customerOrderScreensDepsOf(app);
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new CustomerOrderTrackingScreen(customerOrderIdFrom(state), std::move(deps));
}

// A link into the customer area written without "/customer" in front: the same path and query
// under "/customer".
RouteRedirect underCustomer() {
  // The prefix is put in front of the whole location: "/product/5?ref=a" becomes
  // "/customer/product/5?ref=a". The result is a location of its own that goes through the
  // redirects again and counts towards the router's limit on chained redirects.
  return [](const RouteState& state) { return std::optional<QString>(QStringLiteral("/customer") + state.location); };
}

// The customer frame over the application's services (none before a root view placed them).
QWidget* buildCustomerShell(StatefulNavigationShell* shell, QWidget* child) {
  CustomerShellDeps deps;
  // Set before the controller is looked up, since it needs none. The frame can therefore work out
  // a home location even where the settings, the sign-in and the API client are missing.
  deps.homeLocationFor = [](const std::optional<AppUser>& user) { return homeLocationFor(user); };
  if (const std::shared_ptr<KivoAppController> app = KivoScope::lastController()) {
    deps.settings = app->settings();
    deps.auth = app->auth();
    deps.http = app->httpClient();
    deps.notificationsButton = &buildNotificationsBell;
  }
  return new CustomerShell(shell, child, std::move(deps));
}

// A dashboard frame over the application's services (none before a root view placed them).
QWidget* buildDashboardShell(DashboardRole role, QWidget* child) {
  DashboardShellDeps deps;
  // The router is looked up from the child at each call, because AppRouter::of() finds it by the
  // view above the widget, and the child's place in the window is not settled by this function.
  // Without a router the path is empty.
  deps.matchedLocation = [child] {
    const AppRouter* router = AppRouter::of(child);
    return router ? router->currentPath() : QString();
  };
  deps.rebuildTopPage = [child] {
    // With no router above the child the request is dropped. Otherwise the page on top gets a new
    // key, which is what makes the view replace its widget.
    if (AppRouter* router = AppRouter::of(child)) router->rebuildTopPage();
  };
  if (const std::shared_ptr<KivoAppController> app = KivoScope::lastController()) {
    AuthController* auth = app->auth();
    deps.http = app->httpClient();
    deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
    deps.userChanges = auth;
    // The sign-out callback stays unset when there is no controller, unlike currentUser above,
    // which can still answer "nobody" in that case.
    if (auth) deps.logout = [auth] { return auth->logout(); };
    deps.settings = app->settings();
    deps.notificationsButton = &buildNotificationsBell;
    // The location callbacks are set whenever the application has a tracker, whatever the role of
    // this dashboard. Deciding when to start and stop is left to the shell.
    if (DeliveryLocationTracker* tracker = app->locationTracker()) {
      // The location reporting runs on its own; its failures are its own.
      deps.startLocationTracking = [tracker] { runDetached(tracker->start()); };
      deps.stopLocationTracking = [tracker] { tracker->stop(); };
    }
  }
  return new DashboardShell(role, child, std::move(deps));
}

// Wraps the routes of one area in a plain shell. The key tells the shells apart and is not the
// same as the role: "delivery" and "delivery-office" are two shells that share
// DashboardRole::delivery. The role is captured by value because the builder is kept in the route.
RouteDef dashboard(const char* key, DashboardRole role, const RouteTable& routes) {
  return RouteDef::shell(
      QString::fromLatin1(key), [role](QWidget* child) { return buildDashboardShell(role, child); }, routes);
}

// The seller's order list needs the API client, the API base address and the seller's id.
QWidget* buildSellerOrdersPage(const RouteState&, KivoAppController& app) {
  SellerOrdersScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  AuthController* auth = app.auth();
  // The id is read at each call and trimmed, and is an empty string with nobody signed in. The
  // other seller pages that ask for a seller id follow the same rule, so an empty id has one
  // meaning for them.
  deps.sellerId = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->id.trimmed() : QString();
  };
  return new SellerOrdersScreen(std::move(deps));
}

// Takes a workspace in place of the route state, so it does not fit withApp().
// attachSellerPosBuilders() wraps it instead, after reading the workspace from the route's
// arguments.
QWidget* buildSellerPosPage(SellerPosWorkspaceMode workspace, KivoAppController& app) {
  SellerPosScreenDeps deps;
  deps.state.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.state.sellerId = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->id.trimmed() : QString();
  };
  return new SellerPosScreen(workspace, std::move(deps));
}

// "/seller/pos" and its workspace children: the point-of-sale screen in the workspace that the
// route hands over as its argument "workspace".
void attachSellerPosBuilders(QList<RouteDef>& routes) {
  // Fills one route if it is a page for the point-of-sale screen, has a reader for its arguments
  // and has no builder yet. Children with another name, or without a reader, are passed over, so
  // the history, billing and printer pages can be given their own builders afterwards.
  const auto give = [](RouteDef& route) {
    if (route.kind != RouteDef::Kind::Page || route.builder || !route.arguments ||
        route.name != QLatin1String("SellerPosScreen")) {
      return;
    }
    // The reader is copied into the builder, so the builder does not refer back to the route,
    // which may be moved or copied with the table.
    route.builder = [reader = route.arguments](const RouteState& state) -> QWidget* {
      const std::shared_ptr<KivoAppController> app = KivoScope::lastController();
      // The same rule as in withApp(): without a controller the builder gives null. It has to be
      // repeated here because this builder does not pass through that wrapper.
      if (!app) return nullptr;
      QString workspace;
      for (const auto& [name, value] : reader(state)) {
        // The text stays empty if the route names no workspace, and workspaceFromArgument() then
        // has to settle on one. If the name came up twice, the later value would count.
        if (name == QLatin1String("workspace")) workspace = value;
      }
      return buildSellerPosPage(SellerPosScreen::workspaceFromArgument(workspace), *app);
    };
  };
  for (RouteDef& route : routes) {
    if (route.kind == RouteDef::Kind::Page && route.path == QLatin1String("/seller/pos")) {
      give(route);
      // Only the direct children are offered, which is where the workspaces stand. The parent is
      // handled first, but the order does not matter, because each route is filled on its own.
      for (RouteDef& child : route.children) give(child);
    }
    // The page stands inside the seller shell, so the walk has to go down through children and
    // branches to find it.
    attachSellerPosBuilders(route.children);
    for (RouteBranch& branch : route.branches) attachSellerPosBuilders(branch.routes);
  }
}

// Opens the order by the id in its path. The order can be one the list never loaded, since nothing
// but the id is handed over.
QWidget* buildSellerOrderDetailPage(const RouteState& state, KivoAppController& app) {
  SellerOrderDetailScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  AuthController* auth = app.auth();
  deps.sellerId = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->id.trimmed() : QString();
  };
  return new SellerOrderDetailScreen(state.pathParameter("id"), std::move(deps));
}

// The seller's home page, delivery operations and the drivers' cash.
QWidget* buildSellerHomePage(const RouteState&, KivoAppController& app) {
  SellerHomeScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new SellerHomeScreen(std::move(deps));
}

QWidget* buildSellerDeliveryOpsPage(const RouteState&, KivoAppController& app) {
  SellerDeliveryOpsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerDeliveryOpsScreen(std::move(deps));
}

QWidget* buildSellerCashRemittancesPage(const RouteState&, KivoAppController& app) {
  SellerCashRemittancesScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerCashRemittancesScreen(std::move(deps));
}

// The store's money and its wallet top-ups.
QWidget* buildSellerFinancePage(const RouteState&, KivoAppController& app) {
  SellerFinanceScreenDeps deps;
  deps.http = app.httpClient();
  // The key from the configuration is only a fallback, and a missing one becomes an empty text
  // because the screen's field is not optional.
  deps.fallbackPublishableKey = app.runtimeConfig().stripePublishableKey.value_or(QString());
  // The top-up instructions come from the store part of the runtime configuration. The captain's
  // finance page reads its own collection details from another part, so the two can differ.
  deps.instructions.instapayAddress = app.runtimeConfig().sellerTopup.instapayAddress;
  deps.instructions.walletNumber = app.runtimeConfig().sellerTopup.walletNumber;
  return new SellerFinanceScreen(std::move(deps));
}

// The seller's own account and store, with the store's map position.
QWidget* buildSellerProfilePage(const RouteState&, KivoAppController& app) {
  SellerProfileScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  // The pointer is copied out before `deps` is moved into the screen, so the lambda below does not
  // depend on the moved struct.
  KivoHttpClient* http = deps.http;
  // Loading the activities is handed over as a function, so the screen can ask for them when it
  // needs them and does not have to know the catalogue repository.
  deps.storeActivities = [http]() -> QCoro::Task<std::vector<CatalogStoreActivity>> {
    if (!http) co_return std::vector<CatalogStoreActivity>();
    // The repository is a local of the coroutine and so lives until the request has been awaited.
    // It refers to the API client, which is why a missing client is answered with an empty list
    // before this line.
    CatalogRepository catalog(*http);
    co_return co_await catalog.fetchStoreActivities();
  };
  // The position request waits as long as the store application's does.
  deps.positionTimeLimit = kStorePositionTimeLimit;
  return new SellerProfileScreen(std::move(deps));
}

// The store owner's staff and their permissions.
QWidget* buildSellerStaffPage(const RouteState&, KivoAppController& app) {
  // The screen also gets the signed-in user, read at each call, which the neighbouring delivery
  // pages do without.
  SellerStaffScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new SellerStaffScreen(std::move(deps));
}

// The delivery requests desk and the store's delivery zones.
QWidget* buildSellerDeliveryRequestsPage(const RouteState&, KivoAppController& app) {
  SellerDeliveryRequestsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerDeliveryRequestsScreen(std::move(deps));
}

QWidget* buildSellerDeliverySettingsPage(const RouteState&, KivoAppController& app) {
  SellerDeliverySettingsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerDeliverySettingsScreen(std::move(deps));
}

// The catalogue: the product list, the form (create and edit), the detail and the templates.
QWidget* buildSellerProductsPage(const RouteState&, KivoAppController& app) {
  SellerProductsScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerProductsScreen(std::move(deps));
}

// Attached both to "/seller/products/new" and to "edit" below ":id". sellerProductFormId() reads
// from the state which product, if any, the form is for, so one screen serves creating and
// editing.
QWidget* buildSellerProductFormPage(const RouteState& state, KivoAppController& app) {
  SellerProductUpdateScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerProductUpdateScreen(sellerProductFormId(state), std::move(deps));
}

// Here the id is always read from the path, while the form above leaves that to
// sellerProductFormId(), because one of its two routes has no id.
QWidget* buildSellerProductInfoPage(const RouteState& state, KivoAppController& app) {
  SellerProductInfoScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerProductInfoScreen(state.pathParameter(QStringLiteral("id")), std::move(deps));
}

QWidget* buildSellerSuggestedProductsPage(const RouteState&, KivoAppController& app) {
  SellerSuggestedProductsScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerSuggestedProductsScreen(std::move(deps));
}

// What sellerOptionTemplatesPick() reads from the state is handed to the screen's constructor, so
// it is fixed for the life of the page.
QWidget* buildSellerOptionTemplatesPage(const RouteState& state, KivoAppController& app) {
  SellerProductOptionTemplatesScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerProductOptionTemplatesScreen(sellerOptionTemplatesPick(state), std::move(deps));
}

// Low stock: the inventory alerts.
QWidget* buildSellerInventoryAlertsPage(const RouteState&, KivoAppController& app) {
  SellerInventoryAlertsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerInventoryAlertsScreen(std::move(deps));
}

// The offers.
QWidget* buildSellerPromotionsPage(const RouteState&, KivoAppController& app) {
  SellerPromotionsScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerPromotionsScreen(std::move(deps));
}

// Attached to the "new" child of the promotions list. Whether the page starts from an existing
// promotion depends on what sellerPromotionToEdit() finds in the state.
QWidget* buildSellerPromotionEditorPage(const RouteState& state, KivoAppController& app) {
  SellerPromotionCreateScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new SellerPromotionCreateScreen(sellerPromotionToEdit(state), std::move(deps));
}

QWidget* buildSellerOrdersArchivePage(const RouteState&, KivoAppController& app) {
  SellerOrdersArchiveScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerOrdersArchiveScreen(std::move(deps));
}

// The point of sale's history and billing pages.
QWidget* buildSellerPosHistoryPage(const RouteState&, KivoAppController& app) {
  // The history gets the seller's id but no API client, unlike the billing page next to it.
  SellerPosHistoryScreenDeps deps;
  AuthController* auth = app.auth();
  deps.sellerId = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->id.trimmed() : QString();
  };
  return new SellerPosHistoryScreen(std::move(deps));
}

QWidget* buildSellerPosBillingPage(const RouteState&, KivoAppController& app) {
  SellerPosBillingScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerPosBillingScreen(std::move(deps));
}

// The two printer screens of the point of sale.
std::function<QString()> signedInSellerId(KivoAppController& app) {
  AuthController* auth = app.auth();
  // Returns a function and not the id itself, so a printer page kept open through a change of
  // account asks for the id of the new user. Only the pointer is captured; the reference to the
  // application is not kept.
  return [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user ? user->id.trimmed() : QString();
  };
}

QWidget* buildSellerPrinterSettingsPage(const RouteState&, KivoAppController& app) {
  SellerPrinterSettingsScreenDeps deps;
  deps.http = app.httpClient();
  deps.sellerId = signedInSellerId(app);
  return new SellerPrinterSettingsScreen(std::move(deps));
}

QWidget* buildSellerSectionPrintersPage(const RouteState&, KivoAppController& app) {
  SellerPosSectionPrintersScreenDeps deps;
  deps.http = app.httpClient();
  deps.sellerId = signedInSellerId(app);
  AuthController* auth = app.auth();
  // The permission is asked for at each call, so a change of the user's rights shows without
  // building the page again. With nobody signed in the answer is no.
  deps.canOpenClose = [auth] {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    return user && user->canAccessSellerSection(QStringLiteral("can_open_close"));
  };
  return new SellerPosSectionPrintersScreen(std::move(deps));
}

// The store's activity, exports, opening hours and the owner's sales and preparation views.
QWidget* buildSellerActivityLogPage(const RouteState&, KivoAppController& app) {
  SellerActivityLogScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerActivityLogScreen(std::move(deps));
}

QWidget* buildSellerExportsPage(const RouteState&, KivoAppController& app) {
  SellerExportsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerExportsScreen(std::move(deps));
}

QWidget* buildSellerSchedulesPage(const RouteState&, KivoAppController& app) {
  SellerSchedulesScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerSchedulesScreen(std::move(deps));
}

// Takes the signed-in user as well as the API client, like the preparation queue below. The
// exports and opening hours above work with the client alone.
QWidget* buildSellerDailyProductSalesPage(const RouteState&, KivoAppController& app) {
  SellerDailyProductSalesScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new SellerDailyProductSalesScreen(std::move(deps));
}

QWidget* buildSellerPrepQueuePage(const RouteState&, KivoAppController& app) {
  SellerPrepQueueScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new SellerPrepQueueScreen(std::move(deps));
}

// The store's ratings and replies, customers and read-only reports.
QWidget* buildSellerRatingsPage(const RouteState&, KivoAppController& app) {
  SellerRatingsScreenDeps deps;
  deps.http = app.httpClient();
  return new SellerRatingsScreen(deps);
}

// One builder for the report pages whose constructor takes just a SellerReportPageDeps. Each use
// in appRouteTable() names a screen, and the resulting function has the signature that withApp()
// expects. A report that needs more than the API client has to get a builder of its own, as the
// customer detail below does.
template <typename Screen>
QWidget* buildSellerReportPage(const RouteState&, KivoAppController& app) {
  return new Screen(SellerReportPageDeps{app.httpClient()});
}

// The customer of the path; the list's row when the card handed one over.
QWidget* buildSellerCustomerInsightDetailPage(const RouteState& state, KivoAppController& app) {
  std::optional<SellerCustomerInsightItem> item;
  // Null when the page was opened by its address alone, or with something else handed over. The
  // row is then left out and the screen has just the id from the path to go by.
  if (const auto* handed = std::any_cast<SellerCustomerInsightItem>(&state.extra)) item = *handed;
  return new SellerCustomerInsightDetailScreen(state.pathParameter(QStringLiteral("id")), std::move(item),
                                               SellerReportPageDeps{app.httpClient()});
}

// The seller's settings: the shared list with the sidebar screens, the alert sound and the QR code.
QWidget* buildSellerSettingsPage(const RouteState&, KivoAppController& app) {
  SellerDashboardSettingsDeps deps;
  KivoAppController* controller = &app;
  // The seller's screen builds the shared list itself, with options of its own choice, so it gets
  // a function and not a finished list as the other settings pages do. The controller is captured
  // as a plain pointer and has to outlive the page.
  deps.makeList = [controller](UnifiedSettingsOptions options) { return buildUnifiedSettingsList(*controller, std::move(options)); };
  deps.http = app.httpClient();
  // This is apiBaseUri() and not the apiBaseUrl used by most other builders here, because the
  // field takes the address in that other form.
  deps.apiBase = app.runtimeConfig().apiBaseUri();
  deps.qrPhotos = app.runtimeConfig().storeQrPhotos;
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return new SellerDashboardSettingsScreen(std::move(deps));
}

// The captain's pages over the application's API client and signed-in user.
CaptainScreenDeps captainScreenDepsOf(KivoAppController& app) {
  // Returned by value, so every captain page owns its copy. A service added here reaches all six
  // of them.
  CaptainScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return deps;
}

QWidget* buildCaptainHomePage(const RouteState&, KivoAppController& app) { return new CaptainHomeScreen(captainScreenDepsOf(app)); }

QWidget* buildCaptainOrdersPage(const RouteState&, KivoAppController& app) {
  return new CaptainOrdersScreen(captainScreenDepsOf(app));
}

QWidget* buildCaptainFinancePage(const RouteState&, KivoAppController& app) {
  // The account and the wallet number are handed in as fallback values, separate from the
  // dependencies that the captain pages share.
  const RuntimeCaptainCollection& collection = app.runtimeConfig().captainCollection;
  return new CaptainFinanceScreen(captainScreenDepsOf(app), CaptainCollectionFallback{collection.instapayAccount, collection.walletNumber});
}

QWidget* buildCaptainHistoryPage(const RouteState&, KivoAppController& app) { return new CaptainHistoryScreen(captainScreenDepsOf(app)); }

QWidget* buildCaptainFeedbacksPage(const RouteState&, KivoAppController& app) {
  return new CaptainFeedbacksScreen(captainScreenDepsOf(app));
}

QWidget* buildCaptainProfilePage(const RouteState&, KivoAppController& app) { return new CaptainProfileScreen(captainScreenDepsOf(app)); }

// The delivery worker's order list.
QWidget* buildDeliveryOrdersPage(const RouteState&, KivoAppController& app) {
  // The order list, the order page and the map get the client and the address. Only the home page
  // is given the user too, and as a separate argument, because the shared struct is not used for
  // it.
  DeliveryScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new DeliveryOrdersScreen(std::move(deps));
}

// One order of the worker, by the id of its path, unchanged.
QWidget* buildDeliveryOrderDetailPage(const RouteState& state, KivoAppController& app) {
  DeliveryScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return new DeliveryOrderDetailScreen(state.pathParameter(QStringLiteral("id")), std::move(deps));
}

// The administration pages over the application's API client and signed-in user.
AdminScreenDeps adminScreenDepsOf(KivoAppController& app) {
  AdminScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  // Every administration page built through this helper can ask who is signed in at any time, so a
  // page does not have to be built again to notice a change of user.
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return deps;
}

QWidget* buildAdminHomePage(const RouteState&, KivoAppController& app) { return new AdminHomeScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminReportsPage(const RouteState&, KivoAppController& app) { return new AdminReportsScreen(adminScreenDepsOf(app)); }

// The pending applications, whose captain tab embeds the rides console.
QWidget* buildAdminPendingPage(const RouteState&, KivoAppController& app) {
  // Not moved anywhere, because it is needed twice: the factory below keeps a copy and the screen
  // gets another.
  const AdminScreenDeps deps = adminScreenDepsOf(app);
  // The console is made later, when the captain tab asks for it, so the factory has to hold its
  // own dependencies and cannot refer to this function's locals. It passes the parent on, which
  // makes Qt delete the console together with the widget around it.
  admin::AdminCaptainsViewFactory captains = [deps](const AdminRidesRouteArguments& arguments, QWidget* parent) -> QWidget* {
    return new AdminRidesScreen(arguments, deps, parent);
  };
  return new AdminPendingScreen(deps, std::move(captains));
}

// The rides console, on the tab of its route; the settings form starts with the installation's
// collection account and wallet number.
QWidget* buildAdminRidesPage(const RouteState& state, KivoAppController& app) {
  // The null parent is spelled out only because the collection details follow it. The console
  // embedded in the pending page is made without those details and so uses the constructor's
  // default for them.
  return new AdminRidesScreen(adminRidesRouteArguments(state), adminScreenDepsOf(app), nullptr, app.runtimeConfig().captainCollection);
}

QWidget* buildAdminHomeContentPage(const RouteState&, KivoAppController& app) {
  return new AdminHomeContentScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminAuditLogsPage(const RouteState&, KivoAppController& app) {
  return new AdminAuditLogsScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminStoresPage(const RouteState&, KivoAppController& app) { return new AdminStoresScreen(adminScreenDepsOf(app)); }

// One store, by the id of its path as it stands.
QWidget* buildAdminStoreInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminStoreInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminSellersPage(const RouteState&, KivoAppController& app) { return new AdminSellersScreen(adminScreenDepsOf(app)); }

// One seller, or one pending seller application, by the id of its path as it stands.
QWidget* buildAdminSellerInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminSellerInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

// Stands under the pending list as "seller/:id", so "/admin/pending/seller/12" gives the id "12".
// The seller page above takes the same kind of parameter from another route, and the two must not
// be swapped, as one shows a seller and the other an application.
QWidget* buildAdminSellerApplicationPage(const RouteState& state, KivoAppController& app) {
  return new AdminSellerApplicationScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminProductsPage(const RouteState&, KivoAppController& app) { return new AdminProductsScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminRatingsPage(const RouteState&, KivoAppController& app) { return new AdminRatingsScreen(adminScreenDepsOf(app)); }

// One product, by the id of its path as it stands (the page reads the number from it).
QWidget* buildAdminProductInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminProductInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminOrdersPage(const RouteState&, KivoAppController& app) { return new AdminOrdersScreen(adminScreenDepsOf(app)); }

// One order of the platform, by the id of its path, unchanged.
QWidget* buildAdminOrderInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminOrderInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminDeliveryPage(const RouteState&, KivoAppController& app) {
  return new AdminDeliveryScreen(adminScreenDepsOf(app));
}

// One delivery partner, or one pending delivery application, by the id of its path as it stands.
QWidget* buildAdminDeliveryInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminDeliveryInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

// The counterpart for delivery applications: "/admin/pending/delivery/7" gives the id "7".
QWidget* buildAdminDeliveryApplicationPage(const RouteState& state, KivoAppController& app) {
  return new AdminDeliveryApplicationScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminDeliveryOfficesPage(const RouteState&, KivoAppController& app) {
  return new AdminDeliveryOfficesScreen(adminScreenDepsOf(app));
}

// One delivery office by the id of its path as it stands.
QWidget* buildAdminDeliveryOfficeInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminDeliveryOfficeInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminDeliveryOfficeSettlementsPage(const RouteState&, KivoAppController& app) {
  return new AdminDeliveryOfficeSettlementsScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminDeliveryPricingPage(const RouteState&, KivoAppController& app) {
  return new AdminDeliveryPricingScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminCustomersPage(const RouteState&, KivoAppController& app) {
  return new AdminCustomersScreen(adminScreenDepsOf(app));
}

// One customer, by the id of its path as it stands.
QWidget* buildAdminCustomerInfoPage(const RouteState& state, KivoAppController& app) {
  return new AdminCustomerInfoScreen(state.pathParameter(QStringLiteral("id")), adminScreenDepsOf(app));
}

QWidget* buildAdminBroadcastPage(const RouteState&, KivoAppController& app) {
  return new AdminBroadcastScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminRevenuePage(const RouteState&, KivoAppController& app) { return new AdminRevenueScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminFinancePage(const RouteState&, KivoAppController& app) { return new AdminFinanceScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminContactPage(const RouteState&, KivoAppController& app) { return new AdminContactScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminRewardsSettingsPage(const RouteState&, KivoAppController& app) {
  return new AdminRewardsSettingsScreen(adminScreenDepsOf(app));
}

// One governorate administrator's oversight, with the list's row when the navigation handed it.
QWidget* buildGovernorateAdminOversightPage(const RouteState& state, KivoAppController& app) {
  return new GovernorateAdminOversightScreen(governorateAdminOversightArguments(state), adminScreenDepsOf(app));
}

// The administrator's own account; a saved profile refreshes the signed-in user.
QWidget* buildAdminProfilePage(const RouteState&, KivoAppController& app) {
  QPointer<AuthController> auth(app.auth());
  // Handed over so that the page can reload the user after saving. The guard makes it a finished
  // task if the controller is already destroyed.
  auto refreshMe = [auth]() -> QCoro::Task<void> {
    if (auth) co_await auth->refreshMe();
  };
  const DashboardProfileRole role{adminProfileRoleCaption(false), adminProfileRoleCaption(true)};
  // The profile screen is not tied to administrators. The role captions and the reload function
  // are what fit it to this account, and the rest is the usual set of dependencies.
  return new DashboardProfileScreen(role, adminScreenDepsOf(app), std::move(refreshMe));
}

QWidget* buildAdminUsersPage(const RouteState&, KivoAppController& app) { return new AdminUsersScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminRolesPage(const RouteState&, KivoAppController& app) { return new AdminRolesScreen(adminScreenDepsOf(app)); }

QWidget* buildAdminGovernoratesPage(const RouteState&, KivoAppController& app) {
  return new AdminGovernoratesScreen(adminScreenDepsOf(app));
}

QWidget* buildAdminGovernorateAdminsPage(const RouteState&, KivoAppController& app) {
  return new AdminGovernorateAdminsScreen(adminScreenDepsOf(app));
}

// The delivery office's pages over the application's API client and signed-in user.
OfficeScreenDeps officeScreenDepsOf(KivoAppController& app) {
  OfficeScreenDeps deps;
  deps.http = app.httpClient();
  AuthController* auth = app.auth();
  // Filled in the same way as the administration pages' dependencies, but as a type of its own, so
  // a service added for one area has to be added here as well if both need it.
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return deps;
}

QWidget* buildOfficeHomePage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeDashboardHomeScreen(officeScreenDepsOf(app));
}

QWidget* buildOfficeOrdersPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeOrdersScreen(officeScreenDepsOf(app));
}

// One office order, by the id of its path, unchanged.
QWidget* buildOfficeOrderInfoPage(const RouteState& state, KivoAppController& app) {
  return new office::DeliveryOfficeOrderInfoScreen(state.pathParameter(QStringLiteral("id")), officeScreenDepsOf(app));
}

QWidget* buildOfficeStoresPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeStoresScreen(officeScreenDepsOf(app));
}

// One linked store's invoice settlement, by the seller id of its path.
QWidget* buildOfficeStoreRemittancePage(const RouteState& state, KivoAppController& app) {
  // The parameter is called "sellerId" here and not "id". The name has to be the one written in
  // the route's path, ":sellerId/remittance", or the page would not get the store.
  return new office::DeliveryOfficeStoreRemittanceScreen(state.pathParameter(QStringLiteral("sellerId")), officeScreenDepsOf(app));
}

// One linked store's page, by the seller id of its path.
QWidget* buildOfficeStorePage(const RouteState& state, KivoAppController& app) {
  // Reads the same parameter as the settlement page, from the sibling route ":sellerId".
  return new office::DeliveryOfficeStoreOrdersScreen(state.pathParameter(QStringLiteral("sellerId")), officeScreenDepsOf(app));
}

QWidget* buildOfficeMembersPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeMembersManageScreen(officeScreenDepsOf(app));
}

// One office member, by the membership id of its path, unchanged.
QWidget* buildOfficeMemberDetailsPage(const RouteState& state, KivoAppController& app) {
  return new office::DeliveryOfficeMemberDetailsScreen(state.pathParameter(QStringLiteral("id")), officeScreenDepsOf(app));
}

QWidget* buildOfficeDeductionsReviewPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeDeductionsReviewScreen(officeScreenDepsOf(app));
}

QWidget* buildOfficeSettlementsPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeSettlementsManageScreen(officeScreenDepsOf(app));
}

QWidget* buildOfficeTicketsPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeTicketsScreen(officeScreenDepsOf(app));
}

// One office ticket, by the id of its path, unchanged.
QWidget* buildOfficeTicketDetailsPage(const RouteState& state, KivoAppController& app) {
  return new office::DeliveryOfficeTicketDetailsScreen(state.pathParameter(QStringLiteral("id")), officeScreenDepsOf(app));
}

QWidget* buildOfficeSettingsPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeSettingsScreen(officeScreenDepsOf(app));
}

QWidget* buildOfficeReviewsPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeReviewsScreen(officeScreenDepsOf(app));
}

QWidget* buildOfficeAuditLogsPage(const RouteState&, KivoAppController& app) {
  return new office::DeliveryOfficeAuditLogsScreen(officeScreenDepsOf(app));
}

// The delivery worker's home, with the signed-in user for the delivery-office test.
QWidget* buildDeliveryHomePage(const RouteState&, KivoAppController& app) {
  DeliveryScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  AuthController* auth = app.auth();
  // The function that reads the user is a separate argument of this screen, and is asked at each
  // call, so the test follows a change of the signed-in user.
  return new DeliveryHomeScreen(std::move(deps), [auth] { return auth ? auth->currentUser() : std::nullopt; });
}

// The live map, focused on the order of "?order=" when one is given.
QWidget* buildDeliveryMapPage(const RouteState& state, KivoAppController& app) {
  DeliveryScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  // Without "?order=" the optional is empty and the map opens with no order picked out.
  return new DeliveryMapScreen(state.queryParameter(QStringLiteral("order")), std::move(deps));
}

// Asks for the shared settings list without scrolling and without margins, so both are left to the
// screen around it. buildCustomerSettingsPage() asks for the opposite.
QWidget* buildDashboardSettingsPage(const RouteState&, KivoAppController& app) {
  UnifiedSettingsOptions options;
  options.scrollable = false;
  options.outerSpacing = QMargins(0, 0, 0, 0);
  return new DashboardSettingsScreen(buildUnifiedSettingsList(app, std::move(options)));
}

}  // namespace

// Works in two steps that have to stay in this order: the table is written down first, and the
// attach calls after it then search the finished tree. Some pages, such as "/notifications", stand
// in the table without a builder and get one only in the second step. Every call makes a new table
// and sets the source for the receipts again.
RouteTable appRouteTable() {
  using R = RouteDef;
  // The receipts read the store's name and logo over the application's API client.
  setSellerPrintingApiSource([]() -> KivoHttpClient* {
    // Looked up at each receipt and not stored, so printing follows whichever controller is
    // current. The shared pointer ends with this call, so the client handed out does not keep the
    // controller alive.
    const std::shared_ptr<KivoAppController> app = KivoScope::lastController();
    return app ? app->httpClient() : nullptr;
  });
  RouteTable table{
      R::redirectTo("/", QStringLiteral("/splash")),
      R::page("/splash", "SplashScreen", withApp(&buildSplashPage)),
      R::page("/onboarding", "FirstLaunchLandingScreen", withApp(&buildFirstLaunchLandingPage)),
      R::page("/login", "LoginScreen", withApp(&buildLoginPage)),
      R::page("/register", "RegisterScreen", withApp(&buildRegisterPage)),
      R::page("/login-phone", "PhoneLoginScreen", withApp(&buildPhoneLoginPage)),
      R::page("/forgot-password", "ForgotPasswordScreen", withApp(&buildForgotPasswordPage)),
      withBuilder(R::placeholder("/reset-password", "ResetPasswordScreen",
                                 queryArguments({{"email", "email"}, {"token", "token"}}, true)),
                  withApp(&buildResetPasswordPage)),
      withBuilder(R::placeholder("/verify-email", "VerifyEmailScreen", queryArguments({{"continue", "continue"}}, false)),
                  withApp(&buildVerifyEmailPage)),
      R::page("/about-us", "AboutScreen", withApp(&buildAboutPage)),
      R::page("/company", "CompanyScreen", &buildCompanyPage),
      R::redirectTo("/about-company", QStringLiteral("/company")),
      R::redirectTo("/developer-company", QStringLiteral("/company")),
      // A post stands over the index, so the system's back leads from a post to the list.
      R::page("/blog", "BlogIndexScreen", withApp(&buildBlogIndexPage),
              {withBuilder(R::placeholder(":slug", "BlogPostScreen",
                                          [](const RouteState& state) { return PageArguments{{"slug", state.pathParameter("slug")}}; }),
                           withApp(&buildBlogPostPage))}),
      R::page("/contact-us", "ContactScreen", withApp(&buildContactPage)),
      R::page("/notifications", "NotificationsScreen"),
      withBuilder(R::placeholder("/notification-message", "NotificationMessageScreen",
                                 [](const RouteState& state) {
                                   // The title and the body are always among the arguments, empty
                                   // if the query has none, so their place in the list is fixed.
                                   PageArguments arguments{{"title", state.queryParameter("title").value_or(QString())},
                                                           {"body", state.queryParameter("body").value_or(QString())}};
                                   if (const auto createdAt = state.queryParameter("created_at")) {
                                     // The time is added only when the query has one, and under
                                     // another name: "created_at" in the address becomes
                                     // "createdAt" among the arguments.
                                     arguments.append({"createdAt", *createdAt});
                                   }
                                   return arguments;
                                 }),
                  withApp(&buildNotificationMessagePage)),
      R::redirectTo("/p/:id", [](const RouteState& state) {
        // The short product link: "/p/12" leads to "/customer/product/12". Only the id is carried
        // over, whereas underCustomer() keeps the query too.
        return std::optional<QString>(QStringLiteral("/customer/product/") + state.pathParameter("id"));
      }),
      R::redirectTo("/s/:id", [](const RouteState& state) {
        // The same for stores: "/s/3" leads to "/customer/store/3".
        return std::optional<QString>(QStringLiteral("/customer/store/") + state.pathParameter("id"));
      }),
      R::redirectTo("/product/:id", underCustomer()),
      R::redirectTo("/promotion/:id", underCustomer()),
      R::redirectTo("/group-order/:code", [](const RouteState& state) {
        // The code moves from the path into a query, so it has to be encoded: "A&B" becomes
        // "A%26B", where a bare "&" would end the value and start another parameter. The encoded
        // bytes are plain ASCII, so reading them as Latin-1 changes nothing.
        return std::optional<QString>(QStringLiteral("/customer/cart?group_code=") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(state.pathParameter("code"))));
      }),
      R::redirectTo("/customer", QStringLiteral("/customer/home")),
      R::statefulShell(QStringLiteral("customer"), &buildCustomerShell, customerShellBranches()),
      dashboard("admin", DashboardRole::admin, adminRoutes()),
      dashboard("seller", DashboardRole::seller, sellerRoutes()),
      dashboard("delivery", DashboardRole::delivery, deliveryRoutes()),
      R::redirectTo("/captain", QStringLiteral("/captain/home")),
      R::redirectTo("/customer/captain", QStringLiteral("/captain/home")),
      dashboard("captain", DashboardRole::captain, captainRoutes()),
      dashboard("delivery-office", DashboardRole::delivery, deliveryOfficeRoutes()),
      dashboard("customer-service", DashboardRole::customerService, customerServiceRoutes()),
  };
  // Every kind of user sees the same settings list: the customer's settings page frames it, and
  // the dashboards' settings pages show it.
  attachBuilder(table, QStringLiteral("/customer/settings"), withApp(&buildCustomerSettingsPage));
  // The page under "/customer/profile".
  attachBuilder(table, QStringLiteral("/customer/profile"), withApp(&buildProfilePage));
  // The route is written with its relative path, so this search would also fill a
  // "change-password" page of any other area that has no builder yet. A different page under that
  // name needs attachChildBuilder(), called before this line.
  attachBuilder(table, QStringLiteral("change-password"), withApp(&buildChangePasswordPage));
  attachBuilder(table, QStringLiteral("/customer/rewards"), withApp(&buildRewardsPage));
  attachBuilder(table, QStringLiteral("/customer/wallet"), withApp(&buildCustomerWalletPage));
  attachBuilder(table, QStringLiteral("/customer/tickets"), withApp(&buildTicketsPage));
  // This route is written with its full path and not as a ":id" child, so the plain search finds
  // it without touching the detail pages of other areas. The customer's product, store and order
  // pages work the same way.
  attachBuilder(table, QStringLiteral("/customer/tickets/:id"), withApp(&buildTicketDetailPage));
  attachBuilder(table, QStringLiteral("/customer/register-delivery"), withApp(&buildRegisterDeliveryPage));
  attachBuilder(table, QStringLiteral("/customer/register-captain"), withApp(&buildRegisterCaptainPage));
  attachBuilder(table, QStringLiteral("/customer/rides"), withApp(&buildCustomerRidesPage));
  attachBuilder(table, QStringLiteral("/customer/register-store"), withApp(&buildRegisterStorePage));
  // The seller is left out of the loop below because this settings page adds the store's own
  // entries to the shared list.
  attachBuilder(table, QStringLiteral("/seller/settings"), withApp(&buildSellerSettingsPage));
  // These four areas show the same page. The delivery office is not among them; it gets a settings
  // screen of its own further down.
  for (const char* path : {"/admin/settings", "/captain/settings", "/delivery/settings", "/customer-service/settings"}) {
    attachBuilder(table, QString::fromLatin1(path), withApp(&buildDashboardSettingsPage));
  }
  attachBuilder(table, QStringLiteral("/delivery/orders"), withApp(&buildDeliveryOrdersPage));
  attachBuilder(table, QStringLiteral("/delivery/home"), withApp(&buildDeliveryHomePage));
  attachBuilder(table, QStringLiteral("/delivery/map"), withApp(&buildDeliveryMapPage));
  // From here on ":id" is attached together with its parent, since many areas have a child written
  // just so, and a plain search would give the first page to all of them.
  attachChildBuilder(table, QStringLiteral("/delivery/orders"), QStringLiteral(":id"), withApp(&buildDeliveryOrderDetailPage));
  attachBuilder(table, QStringLiteral("/admin/home"), withApp(&buildAdminHomePage));
  attachBuilder(table, QStringLiteral("/admin/reports"), withApp(&buildAdminReportsPage));
  attachBuilder(table, QStringLiteral("/admin/pending"), withApp(&buildAdminPendingPage));
  // Six addresses share one builder, which reads the tab from the route. A new tab of the console
  // needs its route in adminRoutes() and its path in this list.
  for (const char* path : {"/admin/rides", "/admin/rides/monitor", "/admin/rides/captains", "/admin/rides/invoices", "/admin/rides/pricing",
                           "/admin/rides/settings"}) {
    attachBuilder(table, QString::fromLatin1(path), withApp(&buildAdminRidesPage));
  }
  attachBuilder(table, QStringLiteral("/admin/audit-logs"), withApp(&buildAdminAuditLogsPage));
  attachBuilder(table, QStringLiteral("/admin/home-content"), withApp(&buildAdminHomeContentPage));
  attachBuilder(table, QStringLiteral("/admin/store"), withApp(&buildAdminStoresPage));
  attachChildBuilder(table, QStringLiteral("/admin/store"), QStringLiteral(":id"), withApp(&buildAdminStoreInfoPage));
  attachBuilder(table, QStringLiteral("/admin/sellers"), withApp(&buildAdminSellersPage));
  attachChildBuilder(table, QStringLiteral("/admin/sellers"), QStringLiteral(":id"), withApp(&buildAdminSellerInfoPage));
  // "seller/:id" is one element of the chain although it has two segments, because the helpers
  // compare the whole path of a route and do not split it.
  attachNestedBuilder(table, {QStringLiteral("/admin/pending"), QStringLiteral("seller/:id")},
                      withApp(&buildAdminSellerApplicationPage));
  attachBuilder(table, QStringLiteral("/admin/products"), withApp(&buildAdminProductsPage));
  attachBuilder(table, QStringLiteral("/admin/ratings"), withApp(&buildAdminRatingsPage));
  // Written with its full path in its route, unlike the store and seller details, so no parent is
  // needed to find it.
  attachBuilder(table, QStringLiteral("/admin/product/:id"), withApp(&buildAdminProductInfoPage));
  attachBuilder(table, QStringLiteral("/admin/order"), withApp(&buildAdminOrdersPage));
  attachChildBuilder(table, QStringLiteral("/admin/order"), QStringLiteral(":id"), withApp(&buildAdminOrderInfoPage));
  attachBuilder(table, QStringLiteral("/admin/delivery"), withApp(&buildAdminDeliveryPage));
  attachChildBuilder(table, QStringLiteral("/admin/delivery"), QStringLiteral(":id"), withApp(&buildAdminDeliveryInfoPage));
  attachNestedBuilder(table, {QStringLiteral("/admin/pending"), QStringLiteral("delivery/:id")},
                      withApp(&buildAdminDeliveryApplicationPage));
  attachBuilder(table, QStringLiteral("/admin/delivery-offices"), withApp(&buildAdminDeliveryOfficesPage));
  attachChildBuilder(table, QStringLiteral("/admin/delivery-offices"), QStringLiteral(":id"),
                     withApp(&buildAdminDeliveryOfficeInfoPage));
  attachBuilder(table, QStringLiteral("/admin/delivery-office-settlements"),
                withApp(&buildAdminDeliveryOfficeSettlementsPage));
  attachBuilder(table, QStringLiteral("/admin/delivery-pricing"), withApp(&buildAdminDeliveryPricingPage));
  attachBuilder(table, QStringLiteral("/admin/customer"), withApp(&buildAdminCustomersPage));
  attachChildBuilder(table, QStringLiteral("/admin/customer"), QStringLiteral(":id"), withApp(&buildAdminCustomerInfoPage));
  attachBuilder(table, QStringLiteral("/admin/broadcast"), withApp(&buildAdminBroadcastPage));
  attachBuilder(table, QStringLiteral("/admin/revenue"), withApp(&buildAdminRevenuePage));
  attachBuilder(table, QStringLiteral("/admin/finance"), withApp(&buildAdminFinancePage));
  attachBuilder(table, QStringLiteral("/admin/contact"), withApp(&buildAdminContactPage));
  attachBuilder(table, QStringLiteral("/admin/rewards-settings"), withApp(&buildAdminRewardsSettingsPage));
  attachBuilder(table, QStringLiteral("/admin/profile"), withApp(&buildAdminProfilePage));
  // The child is attached before its parent gets a builder a few lines below. That makes no
  // difference, because the search goes by kind and path and does not ask whether the parent is
  // filled.
  attachChildBuilder(table, QStringLiteral("/admin/governorate-admins"), QStringLiteral(":id"),
                     withApp(&buildGovernorateAdminOversightPage));
  attachBuilder(table, QStringLiteral("/admin/users"), withApp(&buildAdminUsersPage));
  attachBuilder(table, QStringLiteral("/admin/roles"), withApp(&buildAdminRolesPage));
  attachBuilder(table, QStringLiteral("/admin/governorates"), withApp(&buildAdminGovernoratesPage));
  attachBuilder(table, QStringLiteral("/admin/governorate-admins"), withApp(&buildAdminGovernorateAdminsPage));
  // These pages bring their path and their build function along as pairs, so adding one takes no
  // change here. A path that is not in the table is passed over without a sign.
  for (const auto& [path, build] : deliveryFinancePages()) attachBuilder(table, path, withApp(build));
  for (const CustomerServicePage& page : customerServicePages()) {
    // An empty child means that the page stands under its own path. Otherwise the path names the
    // parent and the child is searched for directly below it.
    if (page.child.isEmpty()) {
      attachBuilder(table, page.path, withApp(page.build));
    } else {
      attachChildBuilder(table, page.path, page.child, withApp(page.build));
    }
  }
  attachBuilder(table, QStringLiteral("/delivery-office/home"), withApp(&buildOfficeHomePage));
  attachBuilder(table, QStringLiteral("/delivery-office/orders"), withApp(&buildOfficeOrdersPage));
  attachChildBuilder(table, QStringLiteral("/delivery-office/orders"), QStringLiteral(":id"), withApp(&buildOfficeOrderInfoPage));
  attachBuilder(table, QStringLiteral("/delivery-office/stores"), withApp(&buildOfficeStoresPage));
  // The settlement page is a direct child of the stores page and not a child of ":sellerId". The
  // two paths are compared as whole texts, so neither call can fill the other's route.
  attachChildBuilder(table, QStringLiteral("/delivery-office/stores"), QStringLiteral(":sellerId/remittance"),
                     withApp(&buildOfficeStoreRemittancePage));
  attachChildBuilder(table, QStringLiteral("/delivery-office/stores"), QStringLiteral(":sellerId"), withApp(&buildOfficeStorePage));
  attachBuilder(table, QStringLiteral("/delivery-office/settlements"), withApp(&buildOfficeSettlementsPage));
  attachBuilder(table, QStringLiteral("/delivery-office/members"), withApp(&buildOfficeMembersPage));
  attachBuilder(table, QStringLiteral("/delivery-office/deductions-review"), withApp(&buildOfficeDeductionsReviewPage));
  attachChildBuilder(table, QStringLiteral("/delivery-office/members"), QStringLiteral(":id"), withApp(&buildOfficeMemberDetailsPage));
  attachBuilder(table, QStringLiteral("/delivery-office/tickets"), withApp(&buildOfficeTicketsPage));
  attachChildBuilder(table, QStringLiteral("/delivery-office/tickets"), QStringLiteral(":id"), withApp(&buildOfficeTicketDetailsPage));
  attachBuilder(table, QStringLiteral("/delivery-office/settings"), withApp(&buildOfficeSettingsPage));
  attachBuilder(table, QStringLiteral("/delivery-office/reviews"), withApp(&buildOfficeReviewsPage));
  attachBuilder(table, QStringLiteral("/delivery-office/audit-logs"), withApp(&buildOfficeAuditLogsPage));
  attachBuilder(table, QStringLiteral("/captain/home"), withApp(&buildCaptainHomePage));
  attachBuilder(table, QStringLiteral("/captain/orders"), withApp(&buildCaptainOrdersPage));
  attachBuilder(table, QStringLiteral("/captain/history"), withApp(&buildCaptainHistoryPage));
  attachBuilder(table, QStringLiteral("/captain/finance"), withApp(&buildCaptainFinancePage));
  attachBuilder(table, QStringLiteral("/captain/feedbacks"), withApp(&buildCaptainFeedbacksPage));
  attachBuilder(table, QStringLiteral("/captain/profile"), withApp(&buildCaptainProfilePage));
  // One list serves every area.
  for (const char* path : {"/notifications", "/customer/notifications", "/admin/notifications", "/seller/notifications",
                           "/delivery/notifications", "/delivery-office/notifications", "/captain/notifications",
                           "/customer-service/notifications"}) {
    // The path without an area is in the list too, so the page that stands in the table outside
    // every shell gets the same screen as the ones inside.
    attachBuilder(table, QString::fromLatin1(path), withApp(&buildNotificationsPage));
  }
  attachBuilder(table, QStringLiteral("/customer/home"), withApp(&buildCustomerHomePage));
  attachBuilder(table, QStringLiteral("/customer/stores"), withApp(&buildCustomerStoresPage));
  attachBuilder(table, QStringLiteral("/customer/product/:id"), withApp(&buildProductDetailPage));
  attachBuilder(table, QStringLiteral("/customer/favorite"), withApp(&buildFavoritesPage));
  attachBuilder(table, QStringLiteral("/customer/store/:id"), withApp(&buildStoreInfoPage));
  attachBuilder(table, QStringLiteral("/customer/promotion"), withApp(&buildPromotionDetailPage));
  // The second of two routes with the same builder; the builder finds out by itself whether the
  // path had an id.
  attachBuilder(table, QStringLiteral("/customer/promotion/:id"), withApp(&buildPromotionDetailPage));
  attachBuilder(table, QStringLiteral("/customer/cart"), withApp(&buildCartPage));
  attachBuilder(table, QStringLiteral("/customer/order"), withApp(&buildOrdersPage));
  attachBuilder(table, QStringLiteral("/customer/order/:id"), withApp(&buildOrderInfoPage));
  // A full path of its own, next to "/customer/order/:id" and not below it as a relative child, so
  // the plain search fits both.
  attachBuilder(table, QStringLiteral("/customer/order/:id/tracking"), withApp(&buildOrderTrackingPage));
  attachBuilder(table, QStringLiteral("/seller/home"), withApp(&buildSellerHomePage));
  attachBuilder(table, QStringLiteral("/seller/delivery-ops"), withApp(&buildSellerDeliveryOpsPage));
  attachBuilder(table, QStringLiteral("/seller/cash-remittances"), withApp(&buildSellerCashRemittancesPage));
  attachBuilder(table, QStringLiteral("/seller/finance"), withApp(&buildSellerFinancePage));
  attachBuilder(table, QStringLiteral("/seller/staff"), withApp(&buildSellerStaffPage));
  attachBuilder(table, QStringLiteral("/seller/profile"), withApp(&buildSellerProfilePage));
  attachBuilder(table, QStringLiteral("/seller/delivery-requests"), withApp(&buildSellerDeliveryRequestsPage));
  attachBuilder(table, QStringLiteral("/seller/delivery-settings"), withApp(&buildSellerDeliverySettingsPage));
  attachBuilder(table, QStringLiteral("/seller/activity-log"), withApp(&buildSellerActivityLogPage));
  attachBuilder(table, QStringLiteral("/seller/exports"), withApp(&buildSellerExportsPage));
  attachBuilder(table, QStringLiteral("/seller/ratings"), withApp(&buildSellerRatingsPage));
  // Naming the screen picks the version of the template, and this is all that tells the report
  // pages apart. The customer detail in their midst has a builder of its own because it needs the
  // id from the path.
  attachBuilder(table, QStringLiteral("/seller/saved-replies"), withApp(&buildSellerReportPage<SellerSavedRepliesScreen>));
  attachBuilder(table, QStringLiteral("/seller/customer-insights"), withApp(&buildSellerReportPage<SellerCustomerInsightsScreen>));
  attachChildBuilder(table, QStringLiteral("/seller/customer-insights"), QStringLiteral(":id"),
                     withApp(&buildSellerCustomerInsightDetailPage));
  attachBuilder(table, QStringLiteral("/seller/staff-activity"), withApp(&buildSellerReportPage<SellerStaffActivityScreen>));
  attachBuilder(table, QStringLiteral("/seller/stock-history"), withApp(&buildSellerReportPage<SellerStockHistoryScreen>));
  attachBuilder(table, QStringLiteral("/seller/returns-refunds"), withApp(&buildSellerReportPage<SellerReturnsRefundsScreen>));
  attachBuilder(table, QStringLiteral("/seller/promotion-analytics"), withApp(&buildSellerReportPage<SellerPromotionAnalyticsScreen>));
  attachBuilder(table, QStringLiteral("/seller/driver-performance"), withApp(&buildSellerReportPage<SellerDriverPerformanceScreen>));
  attachBuilder(table, QStringLiteral("/seller/schedules"), withApp(&buildSellerSchedulesPage));
  attachBuilder(table, QStringLiteral("/seller/daily-product-sales"), withApp(&buildSellerDailyProductSalesPage));
  attachBuilder(table, QStringLiteral("/seller/prep-queue"), withApp(&buildSellerPrepQueuePage));
  attachBuilder(table, QStringLiteral("/seller/orders"), withApp(&buildSellerOrdersPage));
  attachChildBuilder(table, QStringLiteral("/seller/orders"), QStringLiteral(":id"), withApp(&buildSellerOrderDetailPage));
  // "archive" also has the shape of an ":id", but the order of these two calls does not decide
  // which route such an address reaches. They only fill routes that exist; their order was set by
  // sellerRoutes().
  attachChildBuilder(table, QStringLiteral("/seller/orders"), QStringLiteral("archive"), withApp(&buildSellerOrdersArchivePage));
  // Covers the main page and its workspaces together, because they differ only in the argument of
  // their route. The remaining children of "/seller/pos" are filled at the end, and a child
  // already filled here would keep this builder.
  attachSellerPosBuilders(table);
  attachBuilder(table, QStringLiteral("/seller/products"), withApp(&buildSellerProductsPage));
  attachBuilder(table, QStringLiteral("/seller/inventory-alerts"), withApp(&buildSellerInventoryAlertsPage));
  attachBuilder(table, QStringLiteral("/seller/promotions"), withApp(&buildSellerPromotionsPage));
  attachChildBuilder(table, QStringLiteral("/seller/promotions"), QStringLiteral("new"), withApp(&buildSellerPromotionEditorPage));
  // The first of two uses of the product form; the other is "edit" below ":id", which lies one
  // level deeper and so needs the nested search.
  attachChildBuilder(table, QStringLiteral("/seller/products"), QStringLiteral("new"), withApp(&buildSellerProductFormPage));
  attachChildBuilder(table, QStringLiteral("/seller/products"), QStringLiteral("option-templates"),
                     withApp(&buildSellerOptionTemplatesPage));
  attachChildBuilder(table, QStringLiteral("/seller/products"), QStringLiteral(":id"), withApp(&buildSellerProductInfoPage));
  attachChildBuilder(table, QStringLiteral("/seller/products"), QStringLiteral("suggestions"),
                     withApp(&buildSellerSuggestedProductsPage));
  // Three levels, so neither of the other helpers would do: "edit" alone could match in another
  // area, and a search for a parent ":id" would look below every detail page.
  attachNestedBuilder(table, {QStringLiteral("/seller/products"), QStringLiteral(":id"), QStringLiteral("edit")},
                      withApp(&buildSellerProductFormPage));
  attachChildBuilder(table, QStringLiteral("/seller/pos"), QStringLiteral("history"), withApp(&buildSellerPosHistoryPage));
  attachChildBuilder(table, QStringLiteral("/seller/pos"), QStringLiteral("billing"), withApp(&buildSellerPosBillingPage));
  attachChildBuilder(table, QStringLiteral("/seller/pos"), QStringLiteral("printer-settings"), withApp(&buildSellerPrinterSettingsPage));
  // The last of the attach calls. A page still without a builder after this one is left as the
  // route lists described it.
  attachChildBuilder(table, QStringLiteral("/seller/pos"), QStringLiteral("section-printers"), withApp(&buildSellerSectionPrintersPage));
  return table;
}

// The caller owns the router. The sign-in source is kept by reference inside the redirect, so it
// has to outlive the router.
std::unique_ptr<AppRouter> createAppRouter(AuthStateSource& auth) {
  AppRouter::Redirect redirect = [&auth](const RouteState& state) {
    // The user is read at every run of the rule, so each navigation is judged by the sign-in state
    // of that moment. The rule sees the full location as well as the matched one, and its result
    // is either a new location or nothing, which lets the navigation go on.
    return AppRedirect::redirect(state.location, state.matchedLocation, auth.currentUser());
  };
  // No start location is given, so the router begins at its default "/", which the table sends on
  // to "/splash" unless the rule leads elsewhere first.
  auto router = std::make_unique<AppRouter>(appRouteTable(), std::move(redirect));
  // A change of the sign-in state runs the rule again for the page on show, so signing out moves
  // the user away from a page without a tap. The router is the receiver, so Qt ends the connection
  // when it is destroyed.
  QObject::connect(&auth, &AuthStateSource::changed, router.get(), &AppRouter::refresh);
  return router;
}

}  // namespace kivo
