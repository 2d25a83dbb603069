/*
 * Checks how links and notification taps become pages: the pure rules that turn a link into a
 * location, the order look-up against a fake HTTP service, and the navigation that follows. The
 * fixture feeds a link router from fake link and notification sources and holds its next-frame
 * callbacks until a test runs them. Some tests use a recording navigator to check the exact go and
 * push calls, others the real app router to check the page reached. The pending deep link is
 * static state, so the fixture resets it around each test.
 */
#include "app/deep_links/deep_link_source.h"
#include "app/deep_links/root_link_router.h"
#include "app/router/app_routes.h"
#include "app/router/home_location.h"
#include "core/navigation/deep_link_handoff.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "core/network/kivo_http_client.h"
#include "core/notifications/local_notification_service.h"
#include "core/platform/link_handover.h"
#include "features/auth/data/referral_code_store.h"
#include "features/notifications/domain/notification_routes.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include "app/router/router_test_users.h"

#include <QNetworkCookieJar>
#include <QUuid>

#include "support/qtry.h"
#include "support/recording_navigator.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;
using test::userWithRoles;

// A navigator that records what it was asked to do.
class FakeNotifications final : public LocalNotificationService {
public:
  QCoro::Task<bool> initialize(LocalNotificationSettings settings, TapHandler onTap) override {
    initializedWith = settings;
    // Kept so that a test can play the user's tap later by calling it; it is empty until the
    // router has initialized the service.
    tap = std::move(onTap);
    co_return true;
  }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return launch; }
  QCoro::Task<void> show(int, QString, QString, QString, LocalToastDetails) override { co_return; }
  QCoro::Task<void> cancel(int id) override {
    // Recorded in call order, so a repeated or unwanted withdrawal shows up in the list.
    cancelled << id;
    co_return;
  }

  std::optional<LocalNotificationSettings> initializedWith;
  TapHandler tap;
  std::optional<QString> launch;
  QList<int> cancelled;
};

class FakeLinks final : public DeepLinkSource {
public:
  class Subscription final : public DeepLinkSubscription {
  public:
    // Listening follows the lifetime of the subscription: true from here until the router lets go
    // of the object. The bare owner pointer means the fake must outlive it.
    explicit Subscription(FakeLinks* owner) : m_owner(owner) { m_owner->listening = true; }
    ~Subscription() override { m_owner->listening = false; }

  private:
    FakeLinks* m_owner;
  };
  QCoro::Task<std::optional<QString>> initialLink() override { co_return initial; }
  std::unique_ptr<DeepLinkSubscription> listen(std::function<void(const QString&)> onLink) override {
    // The parameter hides the member of the same name, hence the explicit this. One callback is
    // kept, so a second listen replaces the first.
    this->onLink = std::move(onLink);
    return std::make_unique<Subscription>(this);
  }

  std::optional<QString> initial;
  std::function<void(const QString&)> onLink;
  bool listening = false;
};

Json ordersPage(Json orders) {
  // The current page equals the last one, so the answer announces nothing further to fetch. The
  // total stays 1 whatever array is passed in.
  return Json{{"orders", std::move(orders)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 100}, {"total", 1}}}};
}

class RootLinkRouterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The service has to be running before the client below is built, because the client takes its
    // addresses from it.
    ASSERT_TRUE(service.start());
    // The client can fetch its XSRF cookie here, so tests that post need no set-up of their own
    // for it.
    service.on("GET", "/sanctum/csrf-cookie", FakeResponse::text(204, {}, {}).withCookie("XSRF-TOKEN", "t"));
    // This state is static and outlives a test; a location left by an earlier one would otherwise
    // be seen here.
    DeepLinkHandoff::resetForTests();
    http = std::make_unique<KivoHttpClient>(
        HttpClientSettings{QUrl(service.apiBaseUrl()), QUrl(service.baseUrl()), [] { return QStringLiteral("en"); },
                           [] { return std::optional<QString>(); }, {}, nullptr},
        new QNetworkCookieJar);
  }
  void TearDown() override { DeepLinkHandoff::resetForTests(); }

  // The router gets pointers and lambdas into the fixture, so it must be gone before the fixture
  // is. Tests keep it in a local variable, which ensures that.
  std::unique_ptr<RootLinkRouter> makeRouter(ScreenNavigator& navigator) {
    RootLinkRouterOptions options;
    options.deepLinks = &links;
    options.notifications = &notifications;
    options.stopSellerAlarm = [this]() -> QCoro::Task<void> {
      ++alarmStops;
      co_return;
    };
    // Queues the callback instead of waiting for a drawn frame, so a test decides when the next
    // frame comes and can check what happened before it.
    options.afterNextFrame = [this](QObject*, std::function<void()> fn) { frames.push_back(std::move(fn)); };
    return std::make_unique<RootLinkRouter>(
        navigator, [this] { return user; }, http.get(), std::move(options));
  }
  void runFrame() {
    // The queue is moved out before anything runs. A callback that asks for another frame then
    // lands in the next batch and cannot disturb the loop.
    auto pending = std::move(frames);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    frames.clear();
    for (auto& fn : pending) fn();
  }

  test::TempHome home;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  std::optional<AppUser> user;
  FakeLinks links;
  FakeNotifications notifications;
  int alarmStops = 0;
  std::vector<std::function<void()>> frames;
  RecordingNavigator navigator;
};

TEST(LinkRules, EveryFamilyGivesItsLocation) {
  const std::optional<AppUser> customer = test::customer();
  const std::optional<AppUser> seller = test::activeSeller();
  struct Case {
    const char* link;
    std::optional<AppUser> user;
    std::optional<QString> location;
    // True when no specific rule claimed the link and its path was passed on as it stands;
    // locationForLink treats such results differently.
    bool catchAll = false;
  };
  // The user's role picks the page family: product 9 opens /seller/products/9 for a seller,
  // product 3 opens /customer/product/3 for a customer. In a query a literal "+" stays a plus, so
  // code=a+b%2Bc is read as "a+b+c" and written back as "a%2Bb%2Bc". Group codes are trimmed and
  // upper-cased, and a group_code wins over a product in the same link. A blank code or a blank
  // link gives no location.
  const Case cases[] = {
      {"kivo://invite/AB 12", customer, "/register?ref=AB%2012"},
      {"kivo://ref/x1", std::nullopt, "/register?ref=x1"},
      {"kivo://login?oauth=success&provider=google&code=C&state=S", std::nullopt,
       "/login?oauth=success&provider=google&code=C&state=S"},
      {"kivo://login?code=a+b%2Bc&state=s/t", std::nullopt, "/login?code=a%2Bb%2Bc&state=s%2Ft"},
      {"kivo://register", std::nullopt, "/register"},
      {"kivo://reset-password?email=a+b@x.com&token=T", std::nullopt, "/reset-password?email=a%2Bb%40x.com&token=T"},
      {"kivo://product/9", seller, "/seller/products/9"},
      {"kivo://store/4", customer, "/customer/store/4"},
      {"kivo://order/55", seller, "/seller/orders/55"},
      {"kivo://group-order/ab12", std::nullopt, "/group-order/AB12"},
      {"kivo://group_order/ Zz9 ", std::nullopt, "/group-order/ZZ9"},
      {"https://kivo.app/x?group_code=%20rm7%20&product=3", customer, "/group-order/RM7"},
      {"https://kivo.app/x?pid=3", customer, "/customer/product/3"},
      {"https://kivo.app/x?seller=8", customer, "/customer/store/8"},
      {"https://kivo.app/x?oid=%2312", seller, "/seller/orders/12"},
      {"/group-order/ qq1/more", std::nullopt, "/group-order/QQ1"},
      {"/group-order/ /", std::nullopt, std::nullopt},
      {"https://kivo.app/register?ref=K+1", std::nullopt, "/register?ref=K%2B1"},
      {"https://kivo.app/referral/K9", std::nullopt, "/register?ref=K9"},
      {"/notifications", seller, "/seller/notifications"},
      {"/customer/orders/15/tracking", customer, "/customer/order/15"},
      {"/customer/orders", customer, "/customer/order"},
      {"/customer/order/21", seller, "/seller/orders/21"},
      {"/customer/product/6", seller, "/seller/products/6"},
      {"/customer/store/2", customer, "/customer/store/2"},
      {"https://kivo.app/p/6", customer, "/customer/product/6"},
      {"https://kivo.app/stores/2", customer, "/customer/store/2"},
      {"https://kivo.app/about-us/", customer, "/about-us/", true},
      {"kivo://help", customer, "/help", true},
      {"kivo://seller/orders/5", seller, "/seller/orders/5", true},
      {"kivo://customer/orders/15", customer, "/customer/order/15"},
      {"   ", customer, std::nullopt},
  };
  for (const Case& c : cases) {
    const RootLinkRouter::LinkRuleResult result = RootLinkRouter::linkRuleLocation(QString::fromUtf8(c.link), c.user);
    EXPECT_EQ(result.location, c.location) << c.link;
    EXPECT_EQ(result.catchAll, c.catchAll) << c.link;
  }
}

// Uses the real router, so the expected location is the one after its redirects: /group-order/AB12
// ends up as the cart with group_code=AB12, while the handoff still holds the location the link
// asked for.
TEST_F(RootLinkRouterTest, LinksOpenTheirPagesThroughTheRealRouter) {
  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
  // This local router hides the fixture's fake link source of the same name for the rest of the
  // test.
  auto links = makeRouter(*router);
  // Gives an empty name when there is no page or no route, so a link that opened nothing fails the
  // comparison instead of crashing.
  auto page = [&router] {
    const AppRouter::Page* current = router->currentPage();
    return current && current->route ? current->route->name : QString();
  };
  // A route need not have an argument builder; such a page counts as having no arguments.
  auto arguments = [&router] {
    const AppRouter::Page* current = router->currentPage();
    return current && current->route && current->route->arguments ? current->route->arguments(current->state)
                                                                   : PageArguments{};
  };

  test::runTask(links->handleIncomingUri(QStringLiteral("kivo://group-order/ab12")));
  EXPECT_EQ(DeepLinkHandoff::pendingDeepLinkLocation(), QStringLiteral("/group-order/AB12"));
  EXPECT_TRUE(DeepLinkHandoff::deepLinkSkipsSplash());
  EXPECT_EQ(router->currentLocation(), "/customer/cart?group_code=AB12");
  EXPECT_EQ(page(), "CartScreen");
  EXPECT_EQ(arguments(), (PageArguments{{"groupCode", "AB12"}}));

  test::runTask(links->handleIncomingUri(QStringLiteral("kivo://login?oauth=success&provider=google&code=C&state=S")));
  EXPECT_EQ(router->currentLocation(), "/login?oauth=success&provider=google&code=C&state=S");
  EXPECT_EQ(page(), "LoginScreen");
  ASSERT_NE(router->currentPage(), nullptr);
  // The OAuth state and code have to arrive unchanged, since the login exchange compares and
  // redeems exactly these values.
  EXPECT_EQ(router->currentPage()->state.queryParameter("state"), QStringLiteral("S"));
  EXPECT_EQ(router->currentPage()->state.queryParameter("code"), QStringLiteral("C"));

  // A "+" in a carried value reaches the page as a "+", not a blank.
  test::runTask(links->handleIncomingUri(QStringLiteral("kivo://reset-password?email=a+b@x.com&token=T+1")));
  EXPECT_EQ(page(), "ResetPasswordScreen");
  EXPECT_EQ(arguments(), (PageArguments{{"email", "a+b@x.com"}, {"token", "T+1"}}));
}

// A link's query reaches the page that reads it, whether the link names the page with the
// program's scheme or with the web address: the rides console, which picks its tab from its
// location when it opens, opens on the tab the link asks for.
TEST_F(RootLinkRouterTest, ALinksQueryReachesThePageThatReadsIt) {
  // The tab names in links are not all the names of the constants: "pricing" stands for the
  // settings tab. Without a tab in the query the live tab is expected.
  const struct {
    const char* link;
    const char* location;
    int tab;
  } cases[] = {
      {"kivo://admin/rides?tab=invoices", "/admin/rides?tab=invoices", admin::ridesTabInvoices},
      {"kivo://admin/rides?tab=captains", "/admin/rides?tab=captains", admin::ridesTabCaptains},
      {"https://kivo.app/admin/rides?tab=pricing", "/admin/rides?tab=pricing", admin::ridesTabSettings},
      {"kivo://admin/rides", "/admin/rides", admin::ridesTabLive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // A new sign-in state and router for each case, so the location left by the case before cannot
    // make this one pass.
    test::TestAuthState auth;
    user = test::userWithRoles({"super_admin"});
    // Signed in before the link is handled, because the router judges access by this state while
    // the link rules read the fixture's user; both must name the same person.
    auth.signIn(*user);
    std::unique_ptr<AppRouter> router = createAppRouter(auth);
    auto links = makeRouter(*router);
    test::runTask(links->handleIncomingUri(QString::fromLatin1(c.link)));
    EXPECT_EQ(router->currentLocation(), QString::fromLatin1(c.location));
    const AppRouter::Page* page = router->currentPage();
    ASSERT_TRUE(page && page->route);
    EXPECT_EQ(page->route->name, "AdminRidesScreen");
    // Derives the tab from the location the router really ended at, so a query lost on the way
    // would show here as the wrong tab.
    EXPECT_EQ(admin::ridesTabForLocation(router->currentLocation()), std::optional<int>(c.tab));
  }
}

// The order links the background notifier's "Open order" gives, for the two roles it serves.
struct AnnouncedOrderLink {
  AppUser who;
  const char* link;
  // Equal to the link without its scheme, since the link's host is the first path segment:
  // "seller" with path /orders/5 becomes /seller/orders/5.
  const char* location;
  const char* page;
};
std::vector<AnnouncedOrderLink> announcedOrderLinks() {
  return {
      {test::activeSeller(), "kivo://seller/orders/5", "/seller/orders/5", "SellerOrderDetailScreen"},
      {test::userWithRoles({"super_admin"}), "kivo://admin/order/5", "/admin/order/5", "AdminOrderInfoScreen"},
  };
}

// The background notifier's "Open order" opens "kivo://" and the route without its "/": the host
// is the route's first segment. A second launch hands such a link to the running copy, whose
// link stream brings it here.
TEST_F(RootLinkRouterTest, AnnouncedOrderLinksOpenTheOrderPagesAlsoWhenHandedOver) {
  const std::vector<AnnouncedOrderLink> cases = announcedOrderLinks();
  for (const AnnouncedOrderLink& c : cases) {
    test::TestAuthState auth;
    auth.signIn(c.who);
    // The link router asks the fixture for the user and the app router asks the auth state, so
    // both are set to the same account.
    user = c.who;
    std::unique_ptr<AppRouter> router = createAppRouter(auth);
    auto links = makeRouter(*router);
    auto page = [&router] {
      const AppRouter::Page* current = router->currentPage();
      return current && current->route ? current->route->name : QString();
    };
    test::runTask(links->handleIncomingUri(QString::fromLatin1(c.link)));
    EXPECT_EQ(router->currentLocation(), c.location) << c.link;
    EXPECT_EQ(page(), c.page) << c.link;

    // A second launch hands it over unchanged.
    EXPECT_EQ(link_handover::acceptableLink(QString::fromLatin1(c.link)), QString::fromLatin1(c.link));
  }
}

// The same links given to a second launch: it hands them over the local socket to the running
// copy, whose link stream opens the page there.
TEST_F(RootLinkRouterTest, AnnouncedOrderLinksGivenToASecondLaunchOpenInTheRunningCopy) {
  const std::vector<AnnouncedOrderLink> cases = announcedOrderLinks();
  // A random scope of 12 hex digits keeps this test's local sockets apart from those of a running
  // app or of another test run.
  const QString scope = QUuid::createUuid().toString(QUuid::Id128).left(12);
  for (const AnnouncedOrderLink& c : cases) {
    test::TestAuthState auth;
    auth.signIn(c.who);
    user = c.who;
    std::unique_ptr<AppRouter> router = createAppRouter(auth);
    auto linkRouter = makeRouter(*router);
    linkRouter->start();
    // The server below forwards into the callback that start registers, so the link must not be
    // handed over before the router listens.
    QTRY_VERIFY(links.listening);

    // One slot here and one slot in the options below, with the same scope, so the sender looks
    // exactly where this server listens.
    LinkHandoverServer running(1, scope);
    ASSERT_TRUE(running.listen());
    // Plays the platform's link stream: what the server receives goes to the listener the router
    // registered.
    QObject::connect(&running, &LinkHandoverServer::linkReceived, &running,
                     [this](const QString& link) { links.onLink(link); });

    LinkHandoverOptions options;
    options.scope = scope;
    options.slotCount = 1;
    EXPECT_TRUE(test::runTask(handOverLinkToRunningInstance(QString::fromLatin1(c.link), options))) << c.link;
    // The link crosses a socket and then a coroutine, so the new location appears only after some
    // turns of the event loop.
    QTRY_COMPARE(router->currentLocation(), QString::fromLatin1(c.location));
    const AppRouter::Page* current = router->currentPage();
    EXPECT_EQ(current && current->route ? current->route->name : QString(), c.page) << c.link;

    // Ends the subscription before the next case registers its own callback with the same fake
    // source.
    linkRouter->stop();
    EXPECT_FALSE(links.listening);
  }
}

TEST_F(RootLinkRouterTest, AReferralLinkKeepsItsCodeEvenWhenItLeadsNowhere) {
  auto links = makeRouter(navigator);
  // The path segment %20 decodes to a blank group code, so there is no page to open. The referral
  // code is saved all the same, cleaned from "ab-12" to "AB12".
  test::runTask(links->handleIncomingUri(QStringLiteral("https://kivo.app/group-order/%20?ref=ab-12")));
  EXPECT_EQ(ReferralCodeStore().read(), "AB12");
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_FALSE(DeepLinkHandoff::deepLinkSkipsSplash());
}

TEST_F(RootLinkRouterTest, OnlyTheCatchAllGoesThroughTheResolverAndTheOrderLookUp) {
  user = test::activeSeller();
  // The look-up answers with the id and not the reference: ORD-1042 belongs to the order with id
  // 77, so that number ends up in the location.
  service.on("GET", "/api/seller/orders",
             FakeResponse::json(200, ordersPage(Json::array({Json{{"id", "77"}, {"display_id", "ORD-1042"}, {"status", "pending"}}}))));
  auto links = makeRouter(navigator);
  // A path no rule knows: the resolver's route, with its display reference looked up.
  EXPECT_EQ(test::runTask(links->locationForLink(QStringLiteral("/seller/orders/ORD-1042"))), QStringLiteral("/seller/orders/77"));
  // An order link naming the reference people see opens the order it stands for.
  EXPECT_EQ(test::runTask(links->locationForLink(QStringLiteral("kivo://order/ORD-1042"))), QStringLiteral("/seller/orders/77"));
  const QString unknown = QStringLiteral("https://kivo.app/help/center");
  // Nothing here refers to an order, so the result must equal what the resolver alone gives for
  // the same link and user.
  EXPECT_EQ(test::runTask(links->locationForLink(unknown)),
            resolveNotificationRoute(Json::object(), unknown, user));
}

class OrderLookUpTest : public RootLinkRouterTest {};

TEST_F(OrderLookUpTest, FindsOrdersByDisplayIdOrByOrdPlusId) {
  user = test::activeSeller();
  // The first order has an empty display id and can be found only as "ORD-" plus its id, which
  // gives ORD-12. The second can be found as ORD-1042 or as ORD-77.
  service.on("GET", "/api/seller/orders",
             FakeResponse::json(200, ordersPage(Json::array({Json{{"id", "12"}, {"display_id", ""}, {"status", "pending"}},
                                                             Json{{"id", "77"}, {"display_id", "ORD-1042"}, {"status", "pending"}}}))));
  auto links = makeRouter(navigator);
  struct Case {
    const char* payload;
    QString location;
  };
  // What the resolver gives when the reference matches no order; the look-up must then leave the
  // location as it was.
  const QString unchanged = resolveNotificationRoute(Json{{"display_id", "ORD-999"}}, std::nullopt, user);
  // A display id in the meta outranks the id in the address: the first payload names order 5 but
  // opens 77, and "ord-1042" matches despite its case. For ORD-12/x the part after the reference
  // is dropped and order 12 opens.
  const Case cases[] = {
      {R"({"url":"/seller/orders/5","meta":{"display_id":"ord-1042"}})", "/seller/orders/77"},
      {R"({"url":"/seller/orders/ORD-1042"})", "/seller/orders/77"},
      {R"({"url":"/seller/orders/ORD-77"})", "/seller/orders/77"},
      {R"({"url":"/seller/orders/ORD-12/x"})", "/seller/orders/12"},
      {R"({"meta":{"display_id":"ORD-999"}})", unchanged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::runTask(links->mapPayloadToLocation(QString::fromUtf8(c.payload))), c.location) << c.payload;
  }
  const auto asked = service.requestsTo("GET", "/api/seller/orders");
  ASSERT_FALSE(asked.isEmpty());
  // Asks for up to 100 orders of all scopes in one request, so older orders are within reach of
  // the look-up too.
  EXPECT_EQ(asked.first().queryValue("per_page"), QStringLiteral("100"));
  EXPECT_EQ(asked.first().queryValue("scope"), QStringLiteral("all"));
}

TEST_F(OrderLookUpTest, AFailingSourceEndsTheWholeLookUp) {
  // Two roles give two order sources, with delivery asked first. The order of asking matters,
  // because a failure stops the search before the second source.
  AppUser worker = userWithRoles({"delivery", "customer_service"});
  worker.isDeliveryActive = true;
  user = worker;
  service.on("GET", "/api/delivery/orders", FakeResponse::json(500, Json{{"message", "down"}}));
  service.on("GET", "/api/customer-service/orders",
             FakeResponse::json(200, ordersPage(Json::array({Json{{"id", "8"}, {"display_id", "ORD-5"}}}))));
  auto links = makeRouter(navigator);
  // The customer-service answer does hold ORD-5, yet the result is empty: the 500 from delivery
  // ends the look-up instead of being skipped.
  EXPECT_EQ(test::runTask(links->lookupOrderIdForUser(QStringLiteral("ORD-5"))), QString());
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery/orders").size(), 1);
  EXPECT_TRUE(service.requestsTo("GET", "/api/customer-service/orders").isEmpty());

  // With the delivery source answering, the customer-service source is asked with the reference.
  service.on("GET", "/api/delivery/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  // The blank before the reference is trimmed, as the query checked below shows.
  EXPECT_EQ(test::runTask(links->lookupOrderIdForUser(QStringLiteral(" ORD-5"))), QStringLiteral("8"));
  // The first request is the one just made, since the failed look-up above sent none to this
  // source.
  EXPECT_EQ(service.requestsTo("GET", "/api/customer-service/orders").first().queryValue("q"), QStringLiteral("ORD-5"));
}

TEST_F(OrderLookUpTest, CustomersMatchByTheirNumericIdAndNobodySignedInFindsNothing) {
  // Customer orders come under "data" and carry a numeric id without a display id, so the match
  // has to be built from the number: 31 becomes ORD-31.
  service.on("GET", "/api/customer/orders",
             FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 31}}})}, {"meta", Json::object()}}));
  auto links = makeRouter(navigator);
  EXPECT_EQ(test::runTask(links->lookupOrderIdForUser(QStringLiteral("ORD-31"))), QString());
  // Without a user there is no source to choose, so no request may be sent at all.
  EXPECT_TRUE(service.requestsTo("GET", "/api/customer/orders").isEmpty());
  user = test::customer();
  EXPECT_EQ(test::runTask(links->lookupOrderIdForUser(QStringLiteral("ord-31"))), QStringLiteral("31"));
  // The listed order is 31, so neither the prefix nor the number of this reference fits.
  EXPECT_EQ(test::runTask(links->lookupOrderIdForUser(QStringLiteral("SO-32"))), QString());
}

TEST_F(RootLinkRouterTest, AListRouteWithATitleOpensTheMessagePage) {
  user = test::customer();
  auto links = makeRouter(navigator);
  // The address alone would open the list, but a title and a message in the meta make it a message
  // page. The blank created_at is expected as an empty time.
  const QString payload = QStringLiteral(R"({"url":"/notifications","meta":{"title":"Hi","message":"Body","created_at":" "}})");
  EXPECT_EQ(test::runTask(links->mapPayloadToLocation(payload)), notificationMessageRoute("Body", "", "Hi"));
  // An empty payload gives no location at all, which is different from a payload that resolves to
  // the list.
  EXPECT_EQ(test::runTask(links->mapPayloadToLocation(QString())), std::nullopt);
  // With no message in the meta, its body is used as the text, and the missing title becomes an
  // empty string.
  EXPECT_EQ(test::runTask(links->mapPayloadToLocation(QStringLiteral(R"({"meta":{"body":"B"}})"))),
            notificationMessageRoute("B", "", ""));
}

TEST_F(RootLinkRouterTest, ATapOpensAboveTheHomePage) {
  user = test::customer();
  const QString home = homeLocationFor(user);
  auto links = makeRouter(navigator);

  // The target is the home page itself, so it is opened once and not pushed on top of itself.
  test::runTask(links->handleNotificationPayload(home));
  EXPECT_EQ(navigator.calls, QStringList{"go " + home});

  navigator.calls.clear();
  // There is already a page to go back to, so a single push is enough.
  navigator.poppable = true;
  test::runTask(links->handleNotificationPayload(QStringLiteral("/customer/order/15")));
  EXPECT_EQ(navigator.calls, QStringList{"push /customer/order/15"});

  navigator.calls.clear();
  // With nothing to go back to, the home page is opened first and the target is pushed one frame
  // later, so that Back leads home instead of out of the app.
  navigator.poppable = false;
  test::runTask(links->handleNotificationPayload(QStringLiteral("/customer/order/15")));
  EXPECT_EQ(navigator.calls, QStringList{"go " + home});
  runFrame();
  EXPECT_EQ(navigator.calls, (QStringList{"go " + home, "push /customer/order/15"}));

  // A payload that leads nowhere opens the notification list.
  navigator.calls.clear();
  navigator.poppable = true;
  test::runTask(links->handleNotificationPayload(std::nullopt));
  EXPECT_EQ(navigator.calls, QStringList{"push /customer/notifications"});

  // Gone before the next frame: nothing more is pushed.
  navigator.poppable = false;
  navigator.calls.clear();
  test::runTask(links->handleNotificationPayload(QStringLiteral("/customer/order/16")));
  // The queued callback is still in the fixture's list when the router is destroyed. Running it
  // must notice this and neither touch the router nor push.
  links.reset();
  runFrame();
  EXPECT_EQ(navigator.calls, QStringList{"go " + home});
}

TEST(SellerOrderTaps, AreToldApartFromOtherTaps) {
  struct Case {
    const char* payload;
    const char* location;
    bool seller;
  };
  // Locations are compared trimmed and without regard to case, and by whole segments, so
  // /seller/orders-archive does not count. Otherwise the meta decides: the entity must be an
  // order, and a seller or store has to be the addressee. An audience of customer outranks a role
  // of seller.
  const Case cases[] = {
      {"", " /Seller/Orders ", true},
      {"", "/admin/orders", true},
      {"", "/admin/order/4", true},
      {"", "/seller/orders/9", true},
      {"", "/seller/orders-archive", false},
      {R"({"url":"/seller/orders/3"})", "/x", true},
      {R"({"meta":{"entity":"order","type":"seller_order"}})", "/x", true},
      {R"({"meta":{"entity":" Order ","recipient_role":"STORE"}})", "/x", true},
      {R"({"meta":{"entity":"order","audience":"customer","role":"seller"}})", "/x", false},
      {R"({"meta":{"entity":"ticket","type":"seller_order"}})", "/x", false},
      {R"({"url":"/customer/order/3","meta":{"entity":"order","type":"customer_order"}})", "/customer/order/3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RootLinkRouter::isSellerOrderNotificationPayload(QString::fromUtf8(c.payload), QString::fromUtf8(c.location)),
              c.seller)
        << c.payload << " " << c.location;
  }
}

TEST_F(RootLinkRouterTest, OnlySellerOrderTapsStopTheAlarmAndTheToastIsWithdrawn) {
  user = test::activeSeller();
  navigator.poppable = true;
  auto links = makeRouter(navigator);
  // The toast id comes as text and is turned into the number 17 before the toast is withdrawn.
  test::runTask(links->handleNotificationPayload(QStringLiteral(R"({"url":"/seller/orders/5","meta":{"local_notification_id":"17"}})")));
  EXPECT_EQ(alarmStops, 1);
  EXPECT_EQ(notifications.cancelled, QList<int>{17});
  user = test::customer();
  // A customer's order leaves the alarm count at 1, and "x" is not a number, so no second
  // withdrawal is made.
  test::runTask(links->handleNotificationPayload(QStringLiteral(R"({"url":"/customer/order/5","meta":{"local_notification_id":"x"}})")));
  EXPECT_EQ(alarmStops, 1);
  EXPECT_EQ(notifications.cancelled, QList<int>{17});
}

TEST_F(RootLinkRouterTest, AnOrdTapOpensTheOrderTheLookUpFinds) {
  user = test::activeSeller();
  navigator.poppable = true;
  service.on("GET", "/api/seller/orders",
             FakeResponse::json(200, ordersPage(Json::array({Json{{"id", "77"}, {"display_id", "ORD-1042"}, {"status", "pending"}}}))));
  auto links = makeRouter(navigator);
  // The tap goes through the same look-up as a link, so the page pushed carries id 77 and not the
  // reference in the address.
  test::runTask(links->handleNotificationPayload(QStringLiteral(R"({"url":"/seller/orders/ORD-1042","meta":{"entity":"order"}})")));
  EXPECT_EQ(navigator.calls, QStringList{"push /seller/orders/77"});
  EXPECT_EQ(alarmStops, 1);
}

TEST_F(RootLinkRouterTest, ANotificationIdInTheMetaIsMarkedReadDirectly) {
  user = test::customer();
  // Answers for the id n5 only, so the test also proves that the id was taken from the meta.
  service.on("POST", "/api/notifications/n5/read", FakeResponse::json(200, Json{{"data", {{"id", "n5"}}}}));
  auto links = makeRouter(navigator);
  test::runTask(links->markNotificationReadFromPayload(QStringLiteral(R"({"url":"/customer/order/3","meta":{"notification_id":"n5"}})")));
  EXPECT_EQ(service.requestsTo("POST", "/api/notifications/n5/read").size(), 1);
  // With a known id there is no reason to fetch the list and search it.
  EXPECT_TRUE(service.requestsTo("GET", "/api/notifications").isEmpty());
}

TEST_F(RootLinkRouterTest, WithoutAnIdTheFirstUnreadMatchAmongTheLatestFortyIsMarked) {
  user = test::customer();
  service.on("POST", "/api/notifications/gone/read", FakeResponse::json(404, Json{{"message", "gone"}}));
  // For order 15 the first entry is about another order, the second fits but is already read, the
  // third is unread and fits through its order_id, and the fourth fits as well but comes later. So
  // entry 3 is the one to mark.
  service.on("GET", "/api/notifications",
             FakeResponse::json(200, Json{{"data", Json::array({
                                                       Json{{"id", "1"}, {"url", "/customer/order/9"}},
                                                       Json{{"id", "2"}, {"url", "/customer/order/15"}, {"read_at", "2026-01-01"}},
                                                       Json{{"id", "3"}, {"data", {{"meta", {{"order_id", "15"}}}}}},
                                                       Json{{"id", "4"}, {"url", "/customer/order/15"}},
                                                   })}}));
  service.on("POST", "/api/notifications/3/read", FakeResponse::json(200, Json{{"data", {{"id", "3"}}}}));
  auto links = makeRouter(navigator);
  // A direct mark that fails falls back to the match.
  test::runTask(links->markNotificationReadFromPayload(QStringLiteral("/customer/order/15?nid=gone")));
  const auto listed = service.requestsTo("GET", "/api/notifications");
  // The list is fetched once, after the direct mark of the nid "gone" was answered with 404.
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed.first().queryValue("per_page"), QStringLiteral("40"));
  EXPECT_EQ(service.requestsTo("POST", "/api/notifications/3/read").size(), 1);
  EXPECT_TRUE(service.requestsTo("POST", "/api/notifications/4/read").isEmpty());

  // The list itself, and nobody signed in, mark nothing.
  test::runTask(links->markNotificationReadFromPayload(QStringLiteral("/notifications/")));
  // Signed out, the same payload that found a match above must not even fetch the list; the count
  // of requests stays at 1.
  user.reset();
  test::runTask(links->markNotificationReadFromPayload(QStringLiteral("/customer/order/15")));
  EXPECT_EQ(service.requestsTo("GET", "/api/notifications").size(), 1);
}

TEST(NotificationMatching, ByPathOrByOrder) {
  auto notification = [](const char* url, Json meta) {
    AppNotification n;
    n.id = "1";
    // A null url leaves the field unset, which makes the match depend on the meta alone.
    if (url) n.url = QString::fromUtf8(url);
    n.data["meta"] = std::move(meta);
    return n;
  };
  struct Case {
    AppNotification notification;
    QString path;
    std::optional<QString> orderId;
    bool matches;
  };
  // A path match ignores the host and a trailing slash. For the order id, a blank entity_id gives
  // way to order_id, but a filled one wins: entity_id 9 with order_id 4 does not match order 4.
  // The id may also come from the address, as a path segment or as the order parameter.
  const Case cases[] = {
      {notification("https://kivo.app/customer/order/4/", Json::object()), "/customer/order/4", std::nullopt, true},
      {notification("/customer/order/5", Json::object()), "/customer/order/4", std::nullopt, false},
      {notification(nullptr, Json{{"entity_id", " "}, {"order_id", "4"}}), "/x", "4", true},
      {notification(nullptr, Json{{"entity_id", "9"}, {"order_id", "4"}}), "/x", "4", false},
      {notification("/seller/orders/4/items", Json::object()), "/x", "4", true},
      {notification("/seller/orders?order=4", Json::object()), "/x", "4", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RootLinkRouter::notificationMatchesPayload(c.notification, c.path, c.orderId), c.matches)
        << c.notification.url.value_or("-").toStdString();
  }
  // The blanks, the scheme with its host and the last slash are removed, which leaves /a/b.
  EXPECT_EQ(RootLinkRouter::normalizedPayloadPath(" kivo://x/a/b/ "), "/a/b");
  EXPECT_EQ(RootLinkRouter::normalizedPayloadPath("orders"), "/orders");
  EXPECT_EQ(RootLinkRouter::normalizedPayloadPath("/"), "/");
  // The segment after "orders" is taken and trimmed, so " 7 " gives 7; without such a segment
  // there is no id.
  EXPECT_EQ(RootLinkRouter::orderIdFromUri("/a/orders/ 7 /b", "/a/orders/ 7 /b"), QStringLiteral("7"));
  EXPECT_EQ(RootLinkRouter::orderIdFromUri("/a/orders", "/a/orders"), std::nullopt);
}

TEST_F(RootLinkRouterTest, StartHandlesTheLaunchLinkTheStreamAndTheLaunchNotification) {
  user = test::customer();
  // Both launch sources are filled before start, because the router asks for them while it is
  // starting.
  links.initial = QStringLiteral("kivo://product/3");
  notifications.launch = QStringLiteral("/customer/order/8");
  navigator.poppable = true;
  auto router = makeRouter(navigator);
  router->start();
  // Listening begins after the launch link was handled, so once this holds, the first navigation
  // can be checked without waiting.
  QTRY_VERIFY(links.listening);
  ASSERT_TRUE(notifications.initializedWith.has_value());
  EXPECT_EQ(notifications.initializedWith->appName, "Brevant Kivo");
  // A link replaces the location with go, whereas the taps below push their page on top of it.
  EXPECT_EQ(navigator.calls, QStringList{"go /customer/product/3"});

  // The launch notification waits for the next frame.
  QTRY_COMPARE(frames.size(), size_t(1));
  runFrame();
  QTRY_COMPARE(navigator.calls.size(), 2);
  EXPECT_EQ(navigator.calls.last(), "push /customer/order/8");

  // From here on the fakes are fired by hand, as the platform would do while the app is running.
  links.onLink(QStringLiteral("kivo://store/5"));
  QTRY_COMPARE(navigator.calls.size(), 3);
  EXPECT_EQ(navigator.calls.last(), "go /customer/store/5");
  notifications.tap(QStringLiteral("/customer/order/9"));
  QTRY_COMPARE(navigator.calls.size(), 4);
  EXPECT_EQ(navigator.calls.last(), "push /customer/order/9");

  // Stopping gives up the subscription at once, while the router object itself still exists.
  router->stop();
  EXPECT_FALSE(links.listening);
}

}  // namespace
}  // namespace kivo
