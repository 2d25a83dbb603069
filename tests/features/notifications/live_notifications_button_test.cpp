/*
 * Tests the notification bell on two levels: the plain rules for keys, links and pill text, and
 * then the button against a fake HTTP service and a notification server on a private D-Bus. The
 * unread member feeds the count endpoint and a manual clock drives the polling every 8 seconds. A
 * count above the baseline leads to a sound and a desktop toast, and a click on the toast travels
 * back over the bus until the order is opened and posted as read. Replies arrive asynchronously,
 * so results are awaited with QTRY_COMPARE after each clock step.
 */
#include "features/notifications/presentation/live_notifications_button.h"

#include "app/deep_links/root_link_router.h"
#include "core/network/kivo_http_client.h"
#include "core/notifications/linux/local_notification_service_linux.h"
#include "core/platform/app_lifecycle.h"
#include "core/utils/stable_notification_id.h"
#include "features/notifications/domain/notification_bell_rules.h"
#include "features/notifications/notification_test_users.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/private_notification_bus.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/system_daemons.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
namespace users = test::notification_users;

// Data is filled directly, so the rules are tested without the JSON reading of the model. An empty
// url argument leaves the field unset instead of storing an empty string.
AppNotification bellNotification(const char* title, const char* message, const char* meta, const char* url = "") {
  AppNotification n;
  n.id = QStringLiteral("9");
  n.title = QString::fromUtf8(title);
  n.message = QString::fromUtf8(message);
  if (*url) n.url = QString::fromUtf8(url);
  n.data = Json{{"meta", Json::parse(meta)}};
  return n;
}

TEST(LiveBellRules, IdentityKeyPayloadUrlListRouteAndPill) {
  // order_id outranks entity_id, so the first row gives order:5 and not order:6. In the last row
  // the empty title rules out the content key, and the store_id is not used either.
  struct KeyCase {
    const char* title;
    const char* message;
    const char* meta;
    const char* key;
  } keys[] = {
      {"t", "m", R"({"order_id":5,"entity":"order","entity_id":6})", "order:5"},
      {"t", "m", R"({"type":"delivery","entity_id":6})", "order:6"},
      {"t", "m", R"({"display_id":"ORD-9"})", "order:ORD-9"},
      {"t", "m", R"({"entity":"ticket","entity_id":4})", "ticket:4"},
      {"t", "m", R"({"type":"promotion","entity_id":3})", "offer:3"},
      {"t", "m", R"({"product_id":3,"store_name":"Nile"})", "content:t_m_Nile"},  // no product form
      {"", "m", R"({"store_id":2})", "9"},  // the bare id
  };
  for (const KeyCase& c : keys) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(bellNotificationIdentityKey(bellNotification(c.title, c.message, c.meta)), c.key);
  }
  // With title, message, meta and id all empty, the url is the next choice and a fixed text the
  // last, so the key is never empty here.
  AppNotification bare = bellNotification("", "", "{}");
  bare.id.clear();
  EXPECT_EQ(bellNotificationIdentityKey(bare), "kivo:notification");
  bare.url = QStringLiteral("/x");
  EXPECT_EQ(bellNotificationIdentityKey(bare), "/x");
  // The number is pinned as a literal, so a change in how ids are derived from text shows up here.
  EXPECT_EQ(stableNotificationId(QStringLiteral("abc")), 440920331);

  // The list url decides the shape of the link: customer and admin orders change to the singular
  // /order/, seller and delivery keep the plural. Without an entity_id the url stays as it is,
  // seller_staff overrides it, and an empty one leads to the general list.
  struct UrlCase {
    const char* url;
    const char* meta;
    const char* payload;
  } urls[] = {
      {"/seller/orders", R"({"entity":"order","entity_id":31})", "/seller/orders/31"},
      {"/customer/orders", R"({"entity":"order","entity_id":8})", "/customer/order/8"},
      {"/delivery/orders", R"({"type":"delivery","entity_id":8})", "/delivery/orders/8"},
      {"/admin/orders", R"({"entity":"order","entity_id":8})", "/admin/order/8"},
      {"/customer/tickets", R"({"entity":"ticket","entity_id":2})", "/customer/tickets/2"},
      {"/seller/orders", R"({"entity":"order"})", "/seller/orders"},
      {"/anything", R"({"type":"seller_staff","entity_id":2})", "/seller/staff"},
      {"", "{}", "/notifications"},
  };
  for (const UrlCase& c : urls) {
    SCOPED_TRACE(c.payload);
    EXPECT_EQ(bellNotificationPayloadUrl(bellNotification("t", "m", c.meta, c.url)), c.payload);
  }

  // The first path segment picks the list. Note that /delivery-office shares the delivery list and
  // that a segment without a list of its own, such as /captain, gets the general one.
  const std::pair<const char*, const char*> routes[] = {
      {"/admin/home", "/admin/notifications"},         {"/seller/orders/4", "/seller/notifications"},
      {"/delivery-office/home", "/delivery/notifications"}, {"/customer-service/home", "/customer-service/notifications"},
      {"/customer/home", "/customer/notifications"},   {"/captain/home", "/notifications"}};
  for (const auto& [path, route] : routes) EXPECT_EQ(bellNotificationsRouteFor(path), route) << path;

  EXPECT_EQ(bellPillText(0), std::nullopt);
  EXPECT_EQ(bellPillText(1), QString("1"));
  EXPECT_EQ(bellPillText(99), QString("99"));
  EXPECT_EQ(bellPillText(100), QString("99+"));
}

// The bell, the root view's tap handling and the desktop notification service on a private bus.
class LiveBellOverDBusTest : public ::testing::Test {
protected:
  // The order matters: the bus must run before the server can serve on it, and the HTTP client is
  // made from a service that has already started.
  void SetUp() override {
    KIVO_REQUIRE_SYSTEM_PROGRAM(bus.start(), "dbus-daemon for a private bus");
    ASSERT_TRUE(bus.serveNotifications(server, QStringLiteral("bell-notification-server")));
    ASSERT_TRUE(service.start());
    service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t"));
    // The handler reads unread anew for each request, so a test changes the next count just by
    // assigning the member.
    service.on("GET", "/api/notifications/unread-count",
               [this](const test::RecordedRequest&) { return FakeResponse::json(200, Json{{"count", unread}}); });
    // The list stays the same throughout. Its one item is unread, and its url together with
    // entity_id 31 leads to /seller/orders/31.
    service.on("GET", "/api/notifications", FakeResponse::json(200, Json{{"data", Json::array({
        Json{{"id", "n7"}, {"title", "Order update"}, {"message", "Order 31 placed"}, {"url", "/seller/orders"},
             {"read_at", nullptr}, {"data", {{"meta", {{"type", "order"}, {"entity", "order"}, {"entity_id", 31}}}}}}})}}));
    service.on("POST", "/api/notifications/n7/read", FakeResponse::json(200, Json{{"data", {{"id", "n7"}}}}));
    http = test::makeTestHttpClient(service);
    desktop = std::make_unique<FreedesktopNotificationService>(
        [this] { return bus.connect(QStringLiteral("bell-notification-client")); });
  }

  // The bell gets raw pointers to the client, the desktop service and the clock, which the fixture
  // owns, so it must be destroyed before them; the tests keep it as a local. The user comes
  // through a function, which lets a test change who is signed in while the bell lives.
  std::unique_ptr<LiveNotificationsButton> makeBell(std::function<std::optional<AppUser>()> user) {
    LiveNotificationsButtonDeps deps;
    deps.http = http.get();
    deps.currentUser = std::move(user);
    deps.notifications = desktop.get();
    deps.playSystemAlert = [this] { ++alerts; };
    deps.time = &clock;
    return std::make_unique<LiveNotificationsButton>(QStringLiteral("Notifications"), 8s, std::move(deps));
  }
  int countReads() const { return service.requestsTo("GET", "/api/notifications/unread-count").size(); }

  test::TempHome home;
  test::PrivateBus bus;
  test::FakeNotificationServer server;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  std::unique_ptr<FreedesktopNotificationService> desktop;
  test::ManualTimeSource clock;
  // Starts above 99, so the first pill is already the capped form.
  int unread = 120;
  int alerts = 0;
};

TEST_F(LiveBellOverDBusTest, ShowsTheCountAndAClickOnTheToastOpensTheOrderThroughTheRootView) {
  test::RecordingNavigator navigator(QStringLiteral("/seller/home"));
  navigator.poppable = true;
  std::optional<AppUser> user = users::seller();
  RootLinkRouterOptions options;
  options.notifications = desktop.get();
  // Stands in for the alarm with a task that finishes at once.
  options.stopSellerAlarm = []() -> QCoro::Task<void> { co_return; };
  // Runs the callback immediately, so the test does not depend on frames being drawn.
  options.afterNextFrame = [](QObject*, std::function<void()> fn) { fn(); };
  RootLinkRouter root(navigator, [&user] { return user; }, http.get(), std::move(options));
  // Finished before the bell exists, so that tap handling is in place before a toast can appear.
  test::runTask(root.initNotificationNavigation());

  auto bell = makeBell([&user] { return user; });
  clock.advance(1ms);  // the first frame: the first count only sets the baseline
  QTRY_COMPARE(bell->pillText(), std::optional<QString>("99+"));
  EXPECT_EQ(alerts, 0);
  EXPECT_TRUE(server.shown.isEmpty());

  // 120 and 121 both show as 99+, so the alert has to follow the count itself and not the pill
  // text.
  unread = 121;
  clock.advance(8s);
  QTRY_COMPARE(server.shown.size(), 1);
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(server.shown[0].summary, "Order update");
  // The body differs from the item's message, "Order 31 placed": it is composed anew, while the
  // title is used as sent.
  EXPECT_EQ(server.shown[0].body, "Order #31 - Order placed.");
  // In the desktop notification specification urgency 2 means critical.
  EXPECT_EQ(server.shown[0].hints.value("urgency").toInt(), 2);
  EXPECT_TRUE(server.shown[0].hints.contains("image-path"));

  // The click counts once the service's answer to the toast has come back to the client.
  QTRY_COMPARE(desktop->toastsOnScreen(), 1);
  // "default" is the action key the specification reserves for a click on the notification itself.
  server.click(server.shown[0].id, QStringLiteral("default"));
  QTRY_COMPARE(navigator.pushed, QStringList{"/seller/orders/31"});
  QTRY_COMPARE(service.requestsTo("POST", "/api/notifications/n7/read").size(), 1);

  // A lifecycle change polls at once; signing out stops polling and clears the pill.
  const int before = countReads();
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  QTRY_COMPARE(countReads(), before + 1);
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  QTRY_COMPARE(countReads(), before + 2);
}

TEST_F(LiveBellOverDBusTest, SignOutClearsThePillAndTheNextSignInTakesAFreshBaseline) {
  std::optional<AppUser> user = users::seller();
  auto bell = makeBell([&user] { return user; });
  unread = 4;
  clock.advance(1ms);
  QTRY_COMPARE(bell->pillText(), std::optional<QString>("4"));
  unread = 2;
  clock.advance(8s);
  QTRY_COMPARE(bell->pillText(), std::optional<QString>("2"));
  EXPECT_EQ(alerts, 0);  // a falling count never sounds

  user.reset();
  // The checks below follow without any event processing, so polling, pill and baseline must all
  // be cleared before this call returns.
  bell->refreshSignedInUser();
  EXPECT_FALSE(bell->isPolling());
  EXPECT_EQ(bell->pillText(), std::nullopt);
  EXPECT_FALSE(bell->hasBaseline());
  const int reads = countReads();
  // Two whole intervals pass, and the short real wait gives a stray request time to reach the
  // service before the reads are compared.
  clock.advance(16s);
  QTest::qWait(20);
  EXPECT_EQ(countReads(), reads);

  // Signed in again with more unread than before: the first count is only the baseline.
  user = users::customer();
  // The last count before signing out was 2. Had that baseline survived, 9 would be a rise and
  // would sound an alert.
  unread = 9;
  bell->refreshSignedInUser();
  // No clock step comes before this, so signing in has to fetch the count by itself.
  QTRY_COMPARE(bell->pillText(), std::optional<QString>("9"));
  EXPECT_TRUE(bell->isPolling());
  EXPECT_EQ(alerts, 0);
  EXPECT_TRUE(server.shown.isEmpty());
}

}  // namespace
}  // namespace kivo
