// Shows the seller's dashboard (classic side panel with "More" open and the badges) and the
// delivery worker's dashboard (side panel collapsed to the rail) at 1280 x 720, in English and
// Arabic, light and dark, and saves "<outDir>/dashboard_seller_<en|ar>_<light|dark>.png" and
// "<outDir>/dashboard_delivery_rail_<en|ar>_<light|dark>.png".
// Run it under a display: dashboard_screenshots <outDir>.

#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/platform/engine_binding.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/widgets/dashboard_nav.h"
#include "features/dashboard/presentation/screens/delivery/delivery_routes.h"
#include "features/dashboard/presentation/screens/seller/seller_routes.h"
#include "features/notifications/presentation/live_notifications_button.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace kivo_shots::dashboard_screenshots {

using namespace kivo;

namespace {

// The helpers supply fixed data: one builds the order list, one registers it with the other
// replies on the fake service, and one makes the signed-in user for a role. The run starts that
// service once, then goes through a table of two shots in every look, which makes eight pictures.
// Each shot gets its own preferences, router and view, and the dashboard reaches the service, the
// user and the preferences only through the dependencies filled in by the frame callback. Those
// objects must therefore outlive the view, which their order of declaration ensures.
Json screenshotOrders() {
  Json orders = Json::array();
  const char* statuses[] = {"pending", "preparing", "confirmed", "out_for_delivery", "preparing", "delivered"};
  int id = 5100;
  // The id is raised before use, so the six orders are numbered 5101 to 5106 in the order of the
  // statuses.
  for (const char* status : statuses) orders.push_back(Json{{"id", ++id}, {"status", status}});
  // The total of 6 has to match the number of statuses above, and a last page of 1 says there is
  // nothing more to fetch.
  return Json{{"orders", orders}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 100}, {"total", 6}}}};
}

void installScreenshotRoutes(test::FakeService& service) {
  using test::FakeResponse;
  service.on("GET", "/api/seller/orders", FakeResponse::json(200, screenshotOrders()));
  service.on("GET", "/api/seller/delivery-requests/open-count", FakeResponse::json(200, Json{{"count", 2}}));
  // The list is empty while the total says 3, so a reader of this reply gets its count from the
  // pagination and not from the items.
  service.on("GET", "/api/seller/inventory-alerts",
             FakeResponse::json(200, Json{{"items", Json::array()}, {"pagination", {{"total", 3}}}}));
  service.on("GET", "/api/seller/finance", FakeResponse::json(200, Json{{"summary", {{"balance", -35.5}}}}));
  service.on("GET", "/api/notifications/unread-count", FakeResponse::json(200, Json{{"count", 4}}));
}

AppUser screenshotUser(const QString& role) {
  AppUser user;
  user.id = QStringLiteral("1");
  user.emailVerified = true;
  user.roles = {role};
  // Only the seller role gets a seller context; for the delivery worker the field keeps its
  // default.
  if (role == QLatin1String("seller")) user.sellerContext = SellerContext{true, {}};
  return user;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(outDir);
  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  EngineBinding::initForTests(nullptr, assets);  // the logo's mark
  test::FakeService service;
  service.start();
  installScreenshotRoutes(service);
  auto http = test::makeTestHttpClient(service);

  // One row describes one picture: the file name's stem, the dashboard's role, the role given to
  // the user, the start location and whether the side panel begins collapsed.
  struct Shot {
    const char* name;
    DashboardRole role;
    const char* userRole;
    const char* location;
    bool collapsed;
  };
  const Shot shots[] = {{"dashboard_seller", DashboardRole::seller, "seller", "/seller/home", false},
                        {"dashboard_delivery_rail", DashboardRole::delivery, "delivery", "/delivery/orders", true}};

  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) for (const Shot& shot : shots) {
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    const KivoTheme theme = dark ? KivoTheme::dark(locale) : KivoTheme::light(locale);
    QApplication::setPalette(theme.palette());
    QLocale::setDefault(locale);
    app.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // A new folder for each shot keeps the collapsed flag of the delivery shot from reaching the
    // seller shot that follows it in the next look.
    QTemporaryDir home;
    Preferences store(home.filePath(QStringLiteral("prefs.ini")));
    // Written before the router and view exist, so the shell finds the value in place whenever it
    // is built.
    store.setBool(QLatin1String(DashboardShell::kSidebarCollapsedKey), shot.collapsed);
    const AppUser user = screenshotUser(QString::fromLatin1(shot.userRole));

    const auto frame = [&](QWidget* child) {
      DashboardShellDeps deps;
      deps.http = http.get();
      // The user is captured by value, so this callback stays valid even after the frame callback
      // that made it has returned.
      deps.currentUser = [user] { return std::optional<AppUser>(user); };
      deps.preferences = &store;
      // The printing and taskbar hooks do nothing here, so taking pictures has no effect outside
      // the window. The taskbar one is a coroutine that finishes at once, because its caller
      // expects a task.
      deps.autoPrintTick = [](QWidget*) {};
      deps.autoPrintReset = [] {};
      deps.syncTaskbar = [](int) -> QCoro::Task<void> { co_return; };
      // The client is captured by reference, which holds because it is created before the loop and
      // lives until the run ends.
      deps.notificationsButton = [&http, user] {
        LiveNotificationsButtonDeps bell;
        bell.http = http.get();
        bell.currentUser = [user] { return std::optional<AppUser>(user); };
        bell.playSystemAlert = [] {};
        bell.arabicTooltip = QStringLiteral("الإشعارات");
        return new LiveNotificationsButton(QStringLiteral("Notifications"), std::chrono::seconds(8), std::move(bell));
      };
      return new DashboardShell(shot.role, child, std::move(deps));
    };
    RouteTable table{RouteDef::shell(QStringLiteral("dashboard"), frame,
                                     shot.role == DashboardRole::seller ? sellerRoutes() : deliveryRoutes())};
    AppRouter router(std::move(table), [](const RouteState&) { return std::optional<QString>(); },
                     QString::fromLatin1(shot.location));
    RouterView view(&router);
    applyTheme(&view, theme, locale);
    view.setLocale(locale);
    view.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    view.resize(1280, 720);
    view.show();
    QTest::qWait(600);
    if (auto* shell = qobject_cast<DashboardShell*>(view.currentShellFrame())) {
      // The button is looked up by object name and clicked only if found. The waits on either side
      // give the page time to appear before the click and the panel time to open before the grab.
      if (auto* more = shell->sideNav()->findChild<QPushButton*>(QStringLiteral("navMore"))) more->click();
    }
    QTest::qWait(600);
    const QString suffix = QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light");
    view.grab().save(QDir(outDir).filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(shot.name), suffix)));
  }
  return 0;
}

}  // namespace kivo_shots::dashboard_screenshots
