/*
 * Runs the dashboard's frame inside a real router and router view, against a local fake server, a
 * clock moved by hand and a fake host that records the counts sent to the taskbar. A frame test
 * sets the user first, opens a location through the fixture, then drives the frame through its own
 * calls, the router or clicks. Counts and locations can arrive late, through replies and posted
 * events, so they are waited for. The step queue, the lifecycle, the engine binding and the
 * taskbar badge live for the whole process, which is why the fixture resets them. The rule tests
 * need no frame.
 */
#include "features/dashboard/presentation/dashboard_shell.h"

#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/navigation/navigation_throttle.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/engine_binding.h"
#include "core/platform/windows_taskbar_badge.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/system_back.h"
#include "features/dashboard/presentation/screens/captain/captain_routes.h"
#include "features/dashboard/presentation/screens/delivery/delivery_routes.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_routes.h"
#include "features/dashboard/presentation/screens/seller/seller_routes.h"
#include "features/dashboard/presentation/seller_nav_visibility.h"
#include "features/dashboard/presentation/widgets/dashboard_nav.h"
#include "features/dashboard/presentation/widgets/dashboard_top_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include "dashboard_test_users.h"

#include <kivo/engine/standard_codec.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QGraphicsEffect>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;

// Who is signed in, as the shell follows it.
class ShellUserSource final : public QObject {
  Q_OBJECT
public:
  std::optional<AppUser> user;
  // Stores the user before the signal goes out, because a listener that reacts to changed() reads
  // it back through the currentUser function of deps().
  void set(std::optional<AppUser> next) {
    user = std::move(next);
    emit changed();
  }
signals:
  void changed();
};

// The host's end of the taskbar channel: every "setCount" it is sent.
class ShellBadgeHost final : public engine::BinaryMessenger {
public:
  std::vector<int> counts;
  // Writes down the count of a setCount call and answers each message with success, whatever its
  // method. The count has to come as a 32-bit integer under "count": with another type std::get
  // throws. The answer is sent on a later turn of the event loop, after this call has returned, so
  // it is captured by value.
  void send(const std::string&, const engine::Bytes& message, engine::BinaryReply reply) override {
    if (auto call = engine::StandardMethodCodec::decodeMethodCall(message); call && call->method == "setCount") {
      const auto& map = std::get<engine::EncodableMap>(call->arguments);
      counts.push_back(std::get<int32_t>(map.at(engine::EncodableValue("count"))));
    }
    const engine::Bytes answer = engine::StandardMethodCodec::encodeSuccessEnvelope();
    if (reply) QTimer::singleShot(0, [reply, answer] { reply(answer); });
  }
  void setMessageHandler(const std::string&, engine::BinaryMessageHandler) override {}
};

// Ids start at 1001 on page 1 and at 2001 on page 2, so that pages do not share them. A lastPage
// above currentPage says that another page follows. The total stays 0 whatever the orders, so a
// badge has to come from the statuses.
Json sellerOrdersPage(const std::vector<std::string>& statuses, int currentPage = 1, int lastPage = 1) {
  Json orders = Json::array();
  int id = currentPage * 1000;
  for (const std::string& status : statuses) orders.push_back(Json{{"id", ++id}, {"status", status}});
  return Json{{"orders", orders},
              {"pagination", {{"current_page", currentPage}, {"last_page", lastPage}, {"per_page", 100}, {"total", 0}}}};
}

class DashboardShellTest : public ::testing::Test {
protected:
  // The engine binding is saved before it is replaced, so that the destructor can hand it back.
  // The badge host becomes the messenger, which is how taskbar counts end up in badges. The step
  // queue and the lifecycle are put in a known state, because they outlive a single test.
  DashboardShellTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    m_hadEngine = EngineBinding::isInitialized();
    m_previousMessenger = EngineBinding::messenger();
    m_assets = EngineBinding::assetsPath();
    EngineBinding::initForTests(&badges, m_assets);
    WindowsTaskbarBadge::resetForTests();
    AppStepQueue::instance().clear();
    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
    quietSellerRoutes();
  }
  // The view goes before the router it points to. Frames waiting for their deletion still hold
  // functions that use this fixture, so the deletion is carried out here, while users, http and
  // the clock exist; only then are the messenger and the lifecycle put back.
  ~DashboardShellTest() override {
    view.reset();
    router.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowsTaskbarBadge::resetForTests();
    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
    if (m_hadEngine) {
      EngineBinding::initForTests(m_previousMessenger, m_assets);
    } else {
      EngineBinding::reset();
    }
  }

  // Replies for what the frames ask for on their own; a test replaces one by registering the route
  // again. Not all of them are zero: the tickets total of 2 is what the lifecycle test expects to
  // see as open office tickets.
  void quietSellerRoutes() {
    service.on("GET", "/api/seller/orders", FakeResponse::json(200, sellerOrdersPage({})));
    service.on("GET", "/api/seller/delivery-requests/open-count", FakeResponse::json(200, Json{{"count", 0}}));
    service.on("GET", "/api/seller/inventory-alerts",
               FakeResponse::json(200, Json{{"items", Json::array()}, {"pagination", {{"total", 0}}}}));
    service.on("GET", "/api/seller/finance", FakeResponse::json(200, Json{{"summary", {{"balance", 50}}}}));
    service.on("GET", "/api/delivery-office/tickets",
               FakeResponse::json(200, Json{{"tickets", Json::array()}, {"pagination", {{"total", 2}}}}));
    service.on("GET", "/api/admin/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  }

  DashboardShellDeps deps() {
    DashboardShellDeps d;
    d.http = http.get();
    d.currentUser = [this] { return users.user; };
    d.userChanges = &users;
    d.logout = [this]() -> QCoro::Task<void> {
      ++logouts;
      users.set(std::nullopt);
      co_return;
    };
    d.startLocationTracking = [this] { ++trackingStarts; };
    d.stopLocationTracking = [this] { ++trackingStops; };
    // The router is null until open() has made it, and again while it is being reset, hence the
    // check.
    d.matchedLocation = [this] { return router ? router->currentPath() : QString(); };
    d.rebuildTopPage = [this] {
      if (router) router->rebuildTopPage();
    };
    d.autoPrintTick = [this](QWidget*) { ++autoPrintTicks; };
    d.autoPrintReset = [this] { ++autoPrintResets; };
    // The poll timers run on this clock: advance() makes them due without real waiting.
    d.time = &clock;
    d.preferences = &prefs;
    return d;
  }

  // Builds router and view at a location and waits for the frame. To open a second time a test
  // first resets the view and then the router: assigning a new router would otherwise destroy the
  // one the old view still points to. Preferences and counters stay, which is how a restart is
  // played.
  void open(const QString& location, int width = 1280, const QLocale& locale = QLocale(QLocale::English)) {
    const auto frame = [this](DashboardRole role) {
      return [this, role](QWidget* child) { return new DashboardShell(role, child, deps()); };
    };
    RouteTable table{
        RouteDef::shell("seller", frame(DashboardRole::seller), sellerRoutes()),
        RouteDef::shell("delivery", frame(DashboardRole::delivery), deliveryRoutes()),
        RouteDef::shell("delivery-office", frame(DashboardRole::delivery), deliveryOfficeRoutes()),
        RouteDef::shell("captain", frame(DashboardRole::captain), captainRoutes()),
        RouteDef::page("/login", "LoginScreen"),
        RouteDef::page("/company", "CompanyScreen"),
    };
    router = std::make_unique<AppRouter>(std::move(table), [](const RouteState&) { return std::optional<QString>(); },
                                         location);
    view = std::make_unique<RouterView>(router.get());
    view->setLocale(locale);
    view->setLayoutDirection(locale.textDirection());
    view->resize(width, 800);
    view->show();
    QTRY_VERIFY(shell() != nullptr);
    QCoreApplication::processEvents();
  }

  // Looked up on each call, because moving to another group of routes can bring another frame, and
  // a kept pointer could outlive its own. Null without a view or when the page shown has no
  // dashboard frame.
  DashboardShell* shell() const { return view ? qobject_cast<DashboardShell*>(view->currentShellFrame()) : nullptr; }

  QAbstractButton* navEntry(DashboardNav* nav, const QString& path) const {
    for (QAbstractButton* button : nav->findChildren<QAbstractButton*>("navEntry")) {
      if (button->property("navPath").toString() == path) return button;
    }
    return nullptr;
  }

  FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::ManualTimeSource clock;
  QTemporaryDir dir;
  // Built from dir, which therefore has to be declared above it. The settings are new for each
  // test but shared by the frames it opens.
  Preferences prefs{dir.filePath("preferences.ini")};
  ShellUserSource users;
  ShellBadgeHost badges;
  int logouts = 0;
  int trackingStarts = 0;
  int trackingStops = 0;
  int autoPrintTicks = 0;
  int autoPrintResets = 0;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<RouterView> view;

private:
  bool m_hadEngine = false;
  engine::BinaryMessenger* m_previousMessenger = nullptr;
  QString m_assets;
};

TEST(DashboardShellRulesTest, TheCurrentLocationIsTheBestScoredCandidate) {
  const QList<DashboardNavItem> items{{"Home", "/admin/home", "home"}, {"Products", "/admin/products", "inventory_2"},
                                      {"Rides", "/admin/rides", "local_taxi"}};
  // The tuples hold the matched route, the path and the result. A detail path is taken to its menu
  // entry, a path that fits no entry comes back unchanged, and with both empty the result is "/".
  // An empty matched route leaves the path to decide.
  const std::tuple<QString, QString, QString> cases[] = {
      {"/admin/product/12", "/admin/product/12", "/admin/products"},
      {"/elsewhere", "/elsewhere", "/elsewhere"},
      {"", "", "/"},
      {"/admin/rides", "/admin/rides/55", "/admin/rides/55"},  // the same score: the longer one
      {"", "/admin/home", "/admin/home"},
  };
  for (const auto& [matched, path, expected] : cases) {
    EXPECT_EQ(DashboardShell::resolveDrawerLocation(items, matched, path), expected) << path.toStdString();
  }
  // The delivery role serves couriers and offices alike, so the home page has to come from the
  // user: an office manager gets the office's home, and without a user it is the delivery orders.
  EXPECT_EQ(DashboardShell::homeLocationFor(DashboardRole::delivery, test::dashboardOfficeMember("manager")),
            "/delivery-office/home");
  EXPECT_EQ(DashboardShell::homeLocationFor(DashboardRole::delivery, std::nullopt), "/delivery/orders");
  // In order: collapsed, pos, window width, role, panel width. The seller's panel grows from 300
  // to 324 at 1180, while the admin's stays at 300 even at 1300.
  const std::tuple<bool, bool, int, DashboardRole, int> widths[] = {{true, false, 1300, DashboardRole::seller, 76},
                                                                   {false, true, 1300, DashboardRole::seller, 250},
                                                                   {false, false, 1180, DashboardRole::seller, 324},
                                                                   {false, false, 1179, DashboardRole::seller, 300},
                                                                   {false, false, 1300, DashboardRole::admin, 300}};
  for (const auto& [collapsed, pos, width, role, expected] : widths) {
    EXPECT_EQ(DashboardShell::sidePanelWidthFor(role, collapsed, pos, width), expected);
  }
}

// Case and outer blanks are dropped and several spellings fall together, so "canceled" and
// "cancelled." both become "cancelled". A status the rules do not know is kept in lower case with
// its blank, as "on hold" is, and gets no underscore.
TEST(DashboardShellRulesTest, OrderStatusesNormaliseAsTheBadgesCountThem) {
  const std::pair<QString, QString> cases[] = {
      {" Waiting ", "pending"},         {"Awaiting Payment", "awaiting_payment"},
      {"Ready for pickup", "assigned_to_delivery"}, {"OUT FOR DELIVERY", "out_for_delivery"},
      {"picked up", "picked_up"},       {"Completed", "delivered"},
      {"canceled", "cancelled"},        {"cancelled.", "cancelled"},
      {"", ""},                         {"On hold", "on hold"},
  };
  for (const auto& [status, normalized] : cases) EXPECT_EQ(DashboardShell::normalizeDashboardOrderStatus(status), normalized);
}

// From the cash desk a tap on /seller/pos has to move up. On order 42 the entry /seller/orders is
// already the selected one, and tapping it must not throw the user out of the order.
TEST_F(DashboardShellTest, ATapOnAnEntryAboveTheLocationIsIgnoredOnlyWhenItIsThePagesOwn) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/pos/cash-desk");
  EXPECT_EQ(shell()->location(), "/seller/pos/cash-desk");
  shell()->onNavigate("/seller/pos");
  QTRY_COMPARE(router->currentLocation(), QString("/seller/pos"));

  router->go("/seller/orders/42");
  QTRY_COMPARE(shell()->location(), QString("/seller/orders/42"));
  EXPECT_EQ(shell()->sideNav()->model().rows.at(1).path, "/seller/orders");
  EXPECT_TRUE(shell()->sideNav()->model().rows.at(1).selected);
  shell()->onNavigate("/seller/orders");
  QCoreApplication::processEvents();
  EXPECT_EQ(router->currentLocation(), "/seller/orders/42");
  // Settings and profile are pushed, so back returns here.
  shell()->onNavigate("/seller/settings");
  QTRY_COMPARE(router->currentLocation(), QString("/seller/settings"));
  EXPECT_TRUE(router->canPop());
}

TEST_F(DashboardShellTest, BackWithNothingToPopGoesToTheParentPage) {
  users.set(test::dashboardOfficeMember("manager"));
  open("/delivery-office/members/9");
  EXPECT_EQ(shell()->home(), "/delivery-office/home");
  shell()->handleBack();
  QTRY_COMPARE(router->currentLocation(), QString("/delivery-office/members"));
  // Elsewhere back stays in the dashboard; on the home page with one step and nothing to pop,
  // the router gets the request.
  router->go("/delivery-office/tickets");
  QTRY_COMPARE(shell()->location(), QString("/delivery-office/tickets"));
  EXPECT_TRUE(shell()->handleSystemBack());  // its parent is home: the shell's previous step
  QTRY_COMPARE(router->currentLocation(), QString("/delivery-office/members"));
  // A new frame, because the old one still has earlier steps to go back to.
  view.reset();
  router.reset();
  open("/delivery-office/home");
  EXPECT_EQ(shell()->dashboardSteps(), QStringList{"/delivery-office/home"});
  EXPECT_FALSE(shell()->handleSystemBack());
}

TEST_F(DashboardShellTest, StepsKeepThirtyDistinctLocationsNewestLast) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/home");
  // With the home page that makes 32 locations for 30 places, so the two oldest drop out: home and
  // order 0. The steps are read without waiting, so they have to be recorded by the time
  // onNavigate() returns.
  for (int i = 0; i < 31; ++i) shell()->onNavigate(QStringLiteral("/seller/orders/%1").arg(i));
  QStringList steps = shell()->dashboardSteps();
  EXPECT_EQ(steps.size(), 30);
  EXPECT_EQ(steps.last(), "/seller/orders/30");
  EXPECT_FALSE(steps.contains("/seller/home"));
  shell()->onNavigate("/seller/orders/5");
  steps = shell()->dashboardSteps();
  EXPECT_EQ(steps.count("/seller/orders/5"), 1);
  EXPECT_EQ(steps.last(), "/seller/orders/5");
  // Going home starts the list over, so no older page is left to step back to.
  shell()->onNavigate("/seller/home");
  EXPECT_EQ(shell()->dashboardSteps(), QStringList{"/seller/home"});
}

TEST_F(DashboardShellTest, TheMenuCollapsesTheSidePanelWideAndOpensTheDrawerNarrow) {
  users.set(test::dashboardOfficeMember("manager"));
  open("/delivery-office/home", 1280);
  EXPECT_EQ(router->currentLocation(), "/delivery-office/home");
  EXPECT_TRUE(shell()->sidePanel()->isVisible());
  shell()->topBar()->menuButton()->click();
  EXPECT_TRUE(shell()->sidebarCollapsed());
  EXPECT_EQ(prefs.getBool(DashboardShell::kSidebarCollapsedKey), true);
  EXPECT_TRUE(shell()->sideNav()->model().rail);

  // A new frame (a restart) finds the panel collapsed.
  view.reset();
  router.reset();
  // The saved choice is read although this window is too narrow to show the panel. The drawer does
  // not follow it and keeps its full entries, rail being false.
  open("/delivery-office/home", 1000);
  EXPECT_TRUE(shell()->sidebarCollapsed());
  EXPECT_FALSE(shell()->sidePanel()->isVisible());
  shell()->topBar()->menuButton()->click();
  EXPECT_TRUE(shell()->drawer()->isOpen());
  EXPECT_FALSE(shell()->drawerNav()->model().rail);
  QAbstractButton* members = navEntry(shell()->drawerNav(), "/delivery-office/members");
  ASSERT_NE(members, nullptr);
  members->click();
  EXPECT_FALSE(shell()->drawer()->isOpen());
  QTRY_COMPARE(router->currentLocation(), QString("/delivery-office/members"));
}

// The live map fills the frame to its edges, but the side panel beside it keeps the frame's margin:
// opening the map moves the panel by nothing, open or collapsed, at the left in English and at the
// right in Arabic, and the map reaches from the panel to the other edges.
TEST_F(DashboardShellTest, TheSidePanelKeepsTheFramesMarginAsTheLiveMapOpens) {
  users.set(test::dashboardUser({"delivery"}));
  const struct {
    const char* look;
    QLocale locale;
    bool collapsed;
  } cases[] = {
      {"English", QLocale(QLocale::English), false},
      {"English, collapsed", QLocale(QLocale::English), true},
      {"Arabic", QLocale(QLocale::Arabic, QLocale::Egypt), false},
      {"Arabic, collapsed", QLocale(QLocale::Arabic, QLocale::Egypt), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.look);
    view.reset();
    router.reset();
    open("/delivery/orders", 1280, c.locale);
    // The choice is saved in prefs and so carries over from the previous pass. Pass 1 starts open
    // and needs no click; pass 2 finds the panel open and collapses it, pass 3 finds it collapsed
    // and opens it, pass 4 collapses it again.
    if (shell()->sidebarCollapsed() != c.collapsed) shell()->topBar()->menuButton()->click();
    auto* body = shell()->findChild<QWidget*>("dashboardBody");
    auto* card = shell()->findChild<QWidget*>("dashboardSidePanel");
    auto* page = shell()->findChild<QWidget*>("dashboardPagePlain");
    auto* area = shell()->findChild<QWidget*>("dashboardPageArea");
    ASSERT_TRUE(body && card && page && area);
    const auto in = [body](QWidget* part) { return QRect(part->mapTo(body, QPoint(0, 0)), part->size()); };
    // Until the panel has its width and a page brought in has come to rest, laid out.
    const auto settled = [&] {
      QTRY_COMPARE(card->width(), c.collapsed ? 76 : 300);
      // The effect stays enabled while a new page is brought in; a rectangle taken before it ends
      // could be that of a moving page.
      QTRY_VERIFY(!area->graphicsEffect()->isEnabled());
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    };
    settled();
    const QRect before = in(card);
    router->go("/delivery/map");
    QTRY_COMPARE(router->currentLocation(), QString("/delivery/map"));
    settled();
    EXPECT_EQ(in(card), before);
    const bool rightToLeft = c.locale.textDirection() == Qt::RightToLeft;
    // The map beside the panel, from its edge to the frame's others.
    EXPECT_EQ(in(page), rightToLeft ? QRect(0, 0, before.left(), body->height())
                                    : QRect(before.right() + 1, 0, body->width() - before.right() - 1, body->height()));
    // The margin on the reading side. right() is the last column inside the panel, hence the extra
    // 1: in a body 1280 wide, a panel ending at column 1269 has 1279 - 1269 = 10 free.
    const int start = rightToLeft ? body->width() - 1 - before.right() : before.left();
    EXPECT_EQ(start, c.collapsed ? 6 : 10);
    EXPECT_EQ(before.top(), 10);
    EXPECT_EQ(body->height() - 1 - before.bottom(), 10);
  }
}

// Eight orders give a badge of 5, which is what is left without the completed, the cancelled and
// the one with no status. The replies are set before the frame opens, because it starts counting
// on its own. New orders and delivery requests are read without waiting, so they must be in place
// once the order badge is.
TEST_F(DashboardShellTest, SellerCountsFeedTheBadgesAndTheTaskbar) {
  users.set(test::dashboardUser({"seller"}));
  service.on("GET", "/api/seller/orders",
             FakeResponse::json(200, sellerOrdersPage({"pending", "Awaiting payment", "preparing", "Ready for pickup",
                                                       "mystery", "Completed", "canceled", ""})));
  service.on("GET", "/api/seller/delivery-requests/open-count", FakeResponse::json(200, Json{{"count", 4}}));
  service.on("GET", "/api/seller/inventory-alerts",
             FakeResponse::json(200, Json{{"items", Json::array()}, {"pagination", {{"total", 7}}}}));
  open("/seller/home");
  QTRY_COMPARE(shell()->counts().sellerOrdersBadge, 5);
  EXPECT_EQ(shell()->counts().sellerNewOrders, 2);
  EXPECT_EQ(shell()->counts().openDeliveryRequests, 4);
  QTRY_COMPARE(shell()->counts().inventoryAlertsCount, 7);
  QTRY_COMPARE(badges.counts.back(), 5);
  EXPECT_TRUE(shell()->sellerPollersRunning());
  EXPECT_EQ(autoPrintTicks, 1);

  // A failed inventory read clears its badge; a second page that fails keeps the order badges
  // and sends nothing new to the taskbar.
  service.on("GET", "/api/seller/inventory-alerts", FakeResponse(500));
  // Page 1 promises a second page with last_page 2, and that one fails. Had the first page been
  // used alone, its 100 pending orders would have turned the badge of 5 into 100.
  service.on("GET", "/api/seller/orders", [](const test::RecordedRequest& request) {
    if (request.queryValue("page") == QString("2")) return FakeResponse(500);
    std::vector<std::string> many(100, "pending");
    return FakeResponse::json(200, sellerOrdersPage(many, 1, 2));
  });
  const std::size_t sent = badges.counts.size();
  service.clearRequests();
  clock.advance(std::chrono::seconds(45));  // both timers fire
  QTRY_COMPARE(shell()->counts().inventoryAlertsCount, 0);
  QTRY_VERIFY(service.requestsTo("GET", "/api/seller/orders").size() >= 2);
  // Nothing is meant to change, so there is no event to wait for; a short real pause gives a late
  // change time to appear.
  QTest::qWait(50);
  EXPECT_EQ(shell()->counts().sellerOrdersBadge, 5);
  EXPECT_EQ(badges.counts.size(), sent);
}

TEST_F(DashboardShellTest, ARefreshFinishingAfterANewerOneChangesNothing) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/home");
  QTRY_COMPARE(badges.counts.size(), std::size_t(1));  // 0 once the first count ran
  // The frame's own first round has to be over, or its requests could use up the replies queued
  // below.
  QTRY_COMPARE(service.requestsTo("GET", "/api/seller/delivery-requests/open-count").size(), qsizetype(1));
  service.clearRequests();
  // The first request gets three orders after 400 ms, the second gets one order at once, so the
  // older refresh ends last with the outdated number.
  service.onSequence("GET", "/api/seller/orders",
                     {FakeResponse::json(200, sellerOrdersPage({"pending", "pending", "pending"})).withDelay(std::chrono::milliseconds(400)),
                      FakeResponse::json(200, sellerOrdersPage({"preparing"}))});
  auto older = shell()->refreshSellerOrdersCount();
  // The older request must have reached the server before the newer one starts, otherwise the two
  // could swap replies.
  QTRY_COMPARE(service.requestsTo("GET", "/api/seller/orders").size(), qsizetype(1));
  auto newer = shell()->refreshSellerOrdersCount();
  test::runTask(std::move(newer));
  EXPECT_EQ(shell()->counts().sellerOrdersBadge, 1);
  // This reply would set the badge to 3; being overtaken, the older refresh has to drop it, for
  // the badge and for the taskbar alike.
  test::runTask(std::move(older));
  EXPECT_EQ(shell()->counts().sellerOrdersBadge, 1);
  EXPECT_EQ(badges.counts.back(), 1);
}

TEST_F(DashboardShellTest, LeavingForACaptainDashboardOrLoggingOutClearsTheTaskbar) {
  users.set(test::dashboardUser({"seller", "captain"}));
  service.on("GET", "/api/seller/orders", FakeResponse::json(200, sellerOrdersPage({"pending", "preparing", "preparing"})));
  open("/seller/home");
  QTRY_COMPARE(badges.counts.back(), 3);
  // The user holds both roles, so this is a plain change of frame. The last count sent must then
  // be 0, or the taskbar would keep showing the seller's 3 orders.
  router->go("/captain/home");
  QTRY_COMPARE(shell()->role(), DashboardRole::captain);
  QTRY_COMPARE(badges.counts.back(), 0);
  EXPECT_GE(autoPrintResets, 1);

  router->go("/seller/home");
  QTRY_COMPARE(shell()->role(), DashboardRole::seller);
  QTRY_COMPARE(badges.counts.back(), 3);
  shell()->onLogout();
  QTRY_COMPARE(router->currentLocation(), QString("/login"));
  EXPECT_EQ(logouts, 1);
  QTRY_COMPARE(badges.counts.back(), 0);
}

TEST_F(DashboardShellTest, PollersFollowTheLifecycleByRole) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/orders");
  QCoreApplication::processEvents();
  EXPECT_EQ(autoPrintTicks, 0);  // the order board prints by itself
  // The seller's polling goes on in the background, unlike the office's ticket polling, which
  // stops at paused and starts again at resumed.
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  EXPECT_TRUE(shell()->sellerPollersRunning());

  users.set(test::dashboardOfficeMember("supervisor"));
  router->go("/delivery-office/home");
  QTRY_COMPARE(shell()->role(), DashboardRole::delivery);
  EXPECT_FALSE(shell()->officeTicketsPollerRunning());  // in the background: none
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  EXPECT_TRUE(shell()->officeTicketsPollerRunning());
  QTRY_COMPARE(shell()->counts().officeOpenTickets, 2);
  QTRY_COMPARE(trackingStarts, 1);
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  EXPECT_FALSE(shell()->officeTicketsPollerRunning());
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);

  // The delivery settings pushed over the office page: a second delivery frame. Leaving it keeps
  // the reporting going for the frame below; disposing of that one stops it.
  router->push("/delivery/settings");
  QTRY_COMPARE(router->currentLocation(), QString("/delivery/settings"));
  QTRY_COMPARE(router->entries().size(), qsizetype(2));
  QCoreApplication::processEvents();
  router->pop();
  // pop() alone may leave the old frame waiting for its deletion. It has to be gone here, or the
  // check that tracking was not stopped would prove nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTRY_COMPARE(router->currentLocation(), QString("/delivery-office/home"));
  EXPECT_EQ(trackingStarts, 1);
  EXPECT_EQ(trackingStops, 0);
  view.reset();
  EXPECT_EQ(trackingStops, 1);
}

TEST_F(DashboardShellTest, HiddenSellerScreensReloadWhenTheyAreSaved) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/home");
  QTRY_VERIFY(!shell()->navItems().isEmpty());
  const auto hasEntry = [this](const QString& path) {
    for (const DashboardNavItem& item : shell()->navItems()) {
      if (item.path == path) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasEntry("/seller/exports"));
  // Only the preferences are written; the test tells the frame nothing, so it has to notice the
  // change and rebuild its entries by itself.
  test::runTask(saveSellerHiddenNavPaths({"/seller/exports"}, &prefs));
  QTRY_VERIFY(!hasEntry("/seller/exports"));
  test::runTask(saveSellerHiddenNavPaths({}, &prefs));
}

TEST_F(DashboardShellTest, TheSellersLogoBuildsThePageAfresh) {
  users.set(test::dashboardUser({"seller"}));
  open("/seller/home");
  // A QPointer turns null when its widget is destroyed, so this shows that the page was built
  // again and not just refreshed. The wait below covers a deletion that comes later.
  QPointer<QWidget> before = view->currentPageWidget();
  const QString key = shell()->pageKey();
  shell()->onLogoTap();
  QTRY_VERIFY(before.isNull());
  EXPECT_NE(view->currentPageWidget(), nullptr);
  EXPECT_NE(shell()->pageKey(), key);
}

}  // namespace
}  // namespace kivo

#include "dashboard_shell_test.moc"
