#include "app/kivo_app.h"

#include "app/deep_links/deep_link_source.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "app/seller_order_alert_poller.h"
#include "core/config/app_instance.h"
#include "core/navigation/deep_link_handoff.h"
#include "core/network/kivo_api_client.h"
#include "core/notifications/dashboard_background_notifier.h"
#include "core/notifications/local_notification_service.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/geolocation.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/data/auth_token_store.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_screen.h"
#include "features/customer/data/customer_session_reset.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"
#include "features/notifications/presentation/live_notifications_button.h"
#include "features/notifications/presentation/notification_card.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_gate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qtry.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace std::chrono_literals;

namespace {

Json order(const char* id, const char* status) { return Json{{"id", id}, {"status", status}}; }
Json ordersPageOf(Json list) {
  return Json{{"orders", std::move(list)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 25}, {"total", 0}}}};
}
Json sellerUser() {
  return Json{{"id", 9}, {"email", "seller@example.com"}, {"email_verified_at", "2026-01-01T00:00:00Z"},
              {"roles", {"seller"}}, {"seller_profile", {{"id", 4}, {"is_active", true}}}};
}

// Links as the host's deep-link plugin would hand them over, delivered by the test.
class ScriptedLinks final : public DeepLinkSource {
public:
  QCoro::Task<std::optional<QString>> initialLink() override { co_return std::nullopt; }
  std::unique_ptr<DeepLinkSubscription> listen(std::function<void(const QString&)> link) override {
    onLink = std::move(link);
    return std::make_unique<DeepLinkSubscription>();
  }
  std::function<void(const QString&)> onLink;
};

// A desktop without a notification service.
class NoNotifications final : public LocalNotificationService {
public:
  QCoro::Task<bool> initialize(LocalNotificationSettings, TapHandler) override { co_return false; }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return std::nullopt; }
  QCoro::Task<void> show(int, QString, QString, QString, LocalToastDetails) override { co_return; }
  QCoro::Task<void> cancel(int) override { co_return; }
};

class RootViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    service.on("GET", "/sanctum/csrf-cookie", test::FakeResponse::text(204, {}, {}).withCookie("XSRF-TOKEN", "t"));
    service.on("GET", "/api/app/version-check", test::FakeResponse::json(200, Json{{"latest_version", "1.1.45"},
                                                                                  {"min_supported_version", "1.0.0"}}));
    service.on("GET", "/api/seller/orders", test::FakeResponse::json(200, ordersPageOf(Json::array())));
    const QString assets = QDir(home.path()).filePath("bundle");
    QDir().mkpath(assets + "/assets");
    QFile config(assets + "/assets/config.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(service.apiBaseUrl()).toUtf8());
    config.close();
    RuntimeConfig::setAssetFolder(assets);
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
  }
  void TearDown() override {
    app.reset();
    controller.reset();
    RuntimeConfig::setAssetFolder(QString());
    AuthTokenStore::resetMemoryForTests();
    // What the running program keeps for the whole process goes back to how the test found it.
    DeepLinkHandoff::resetForTests();
    CustomerSessionReset::clearCustomerStores();
    CustomerHomeCubit::resetLastGoodHomeContentForTests();
    RideModeState::resetForTests();
    CaptainState::resetForTests();
  }
  // Signed in as `user`, or nobody signed in for null.
  void startApp(const Json& user) {
    if (!user.is_null()) {
      service.on("GET", "/api/user", test::FakeResponse::json(200, user));
      test::runTask(AuthTokenStore::save("tok"));
    }
    controller = test::runTask(KivoAppController::create());
    KivoAppOptions options;
    options.timeSource = &clock;
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.playNewOrderAlert = [this]() -> QCoro::Task<void> {
      ++alarms;
      co_return;
    };
    options.stopNewOrderAlert = [this]() -> QCoro::Task<void> {
      ++stops;
      co_return;
    };
    options.startPushService = false;
    options.links.deepLinks = &links;
    options.links.notifications = &notifications;
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
    app->resize(900, 600);
    app->show();
  }
  int ordersFetched() const { return service.requestsTo("GET", "/api/seller/orders").size(); }

  test::TempHome home;
  test::FakeService service;
  test::ManualTimeSource clock;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
  int alarms = 0;
  int stops = 0;
  ScriptedLinks links;
  NoNotifications notifications;
};

}  // namespace

TEST_F(RootViewTest, ComesUpInTheRouterAndAsksTheServiceForTheVersion) {
  startApp(Json{{"id", 1}, {"email", "c@example.com"}, {"email_verified_at", "2026-01-01T00:00:00Z"}, {"roles", {"customer"}}});
  ASSERT_TRUE(service.waitForRequests(2, 5000));
  QTRY_COMPARE(service.requestsTo("GET", "/api/app/version-check").size(), 1);
  ASSERT_NE(app->router(), nullptr);
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/splash"));
  EXPECT_EQ(app->windowTitle(), "Brevant Kivo");
  // A customer never polls seller orders: no poll runs, so moving the clock starts none.
  EXPECT_FALSE(app->sellerAlertPoller()->isRunning());
  clock.advance(30s);
  EXPECT_FALSE(app->sellerAlertPoller()->isRunning());
  EXPECT_EQ(ordersFetched(), 0);
}

TEST_F(RootViewTest, ASellerHearsOnlyOrdersThatArriveAfterTheFirstPoll) {
  service.onSequence("GET", "/api/seller/orders",
                     {test::FakeResponse::json(200, ordersPageOf({order("1", "pending"), order("2", "confirmed"),
                                                                order("3", "preparing"), order("4", " pending_payment "),
                                                                order("5", "picked_up")})),
                      test::FakeResponse::json(200, ordersPageOf({order("1", "pending"), order("2", "confirmed"),
                                                                order("3", "preparing"), order("4", "pending_payment"),
                                                                order("5", "picked_up"), order("6", "pending")})),
                      test::FakeResponse::json(200, ordersPageOf({order("1", "pending"), order("6", "pending"),
                                                                order("7", "CANCELLED")}))});
  startApp(sellerUser());
  QTRY_COMPARE(ordersFetched(), 1);
  QTRY_VERIFY(app->sellerAlertPoller()->hasBaseline());
  EXPECT_EQ(alarms, 0);
  EXPECT_EQ(app->sellerAlertPoller()->knownIds().size(), 5);

  clock.advance(15s);
  QTRY_COMPARE(ordersFetched(), 2);
  QTRY_COMPARE(alarms, 1);

  clock.advance(15s);  // the same order again and a cancelled one: no new alarm
  QTRY_COMPARE(app->sellerAlertPoller()->knownIds(), (QSet<QString>{"1", "6"}));  // that answer has been read
  EXPECT_EQ(ordersFetched(), 3);
  EXPECT_EQ(alarms, 1);
}

TEST_F(RootViewTest, APressOrAWheelAnywhereStopsTheAlarm) {
  startApp(sellerUser());
  // The start-up requests are answered first, so none is left half-way when the test ends.
  QTRY_VERIFY(app->sellerAlertPoller()->hasBaseline());
  QTRY_VERIFY(!service.requestsTo("GET", "/api/app/version-check").isEmpty());
  QTest::mouseClick(app.get(), Qt::LeftButton);
  EXPECT_GE(stops, 1);
  const int afterClick = stops;
  QWheelEvent wheel(QPointF(10, 10), app->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(app.get(), &wheel);
  EXPECT_GT(stops, afterClick);
  const int afterWheel = stops;
  QTest::mouseMove(app.get(), QPoint(30, 30));
  EXPECT_EQ(stops, afterWheel);
}

// The dashboard's bell polls the unread count and opens the seller's own list of notifications.
TEST_F(RootViewTest, TheDashboardBellShowsTheCountAndOpensTheSellersList) {
  service.on("GET", "/api/notifications/unread-count", test::FakeResponse::json(200, Json{{"count", 3}}));
  service.on("GET", "/api/notifications", test::FakeResponse::json(200, Json{{"data", Json::array({Json{
      {"id", "n1"}, {"title", "New order"}, {"message", "Order 41 placed"}, {"url", "/seller/orders"},
      {"read_at", nullptr}, {"data", {{"meta", {{"type", "order"}, {"entity", "order"}, {"entity_id", 41}}}}}}})}}));
  startApp(sellerUser());
  QTRY_VERIFY(controller->auth()->currentUser().has_value());
  app->router()->go(QStringLiteral("/seller/home"));
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/seller/home"));
  LiveNotificationsButton* bell = nullptr;
  QTRY_VERIFY((bell = app->findChild<LiveNotificationsButton*>()) != nullptr);
  QTRY_COMPARE(bell->pillText(), std::optional<QString>("3"));

  QTest::mouseClick(bell, Qt::LeftButton);
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/seller/notifications"));
  NotificationsScreen* list = nullptr;
  QTRY_VERIFY((list = app->findChild<NotificationsScreen*>()) != nullptr && list->cards().size() == 1);
  EXPECT_EQ(list->cards()[0]->row().body, "Order #41 - Order placed.");
}

// The application counts as paused only while its window is minimised or hidden; losing focus to
// another window changes nothing.
TEST_F(RootViewTest, TheLifecycleFollowsMinimisingAndHidingButNotFocus) {
  startApp(nullptr);
  QTRY_VERIFY(!service.requestsTo("GET", "/api/app/version-check").isEmpty());
  QList<AppLifecycle::State> changes;
  QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, app.get(),
                   [&changes](AppLifecycle::State state) { changes << state; });
  ASSERT_TRUE(AppLifecycle::instance().isResumed());

  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  app->activateWindow();
  QApplication::processEvents();
  EXPECT_TRUE(changes.isEmpty());

  app->showMinimized();
  QTRY_COMPARE(AppLifecycle::instance().state(), AppLifecycle::State::paused);
  app->showNormal();
  QTRY_COMPARE(AppLifecycle::instance().state(), AppLifecycle::State::resumed);
  app->hide();
  QTRY_COMPARE(AppLifecycle::instance().state(), AppLifecycle::State::paused);
  app->show();
  QTRY_COMPARE(AppLifecycle::instance().state(), AppLifecycle::State::resumed);
  EXPECT_EQ(changes, (QList<AppLifecycle::State>{AppLifecycle::State::paused, AppLifecycle::State::resumed,
                                                 AppLifecycle::State::paused, AppLifecycle::State::resumed}));
}

// The captain flag follows the signed-in user on every page: a plain customer who signs in after
// a pending captain applicant signed out lands on the customer home, and the captain pages send
// them back there.
TEST_F(RootViewTest, TheCaptainFlagFollowsSignOutAndTheNextUser) {
  CaptainState::resetForTests();
  const auto userFor = [](const test::RecordedRequest& request) {
    const QByteArray token = request.header("Authorization").mid(7);
    return Json{{"id", token == "pending" ? 41 : 42}, {"email", token.toStdString() + "@example.com"},
                {"email_verified_at", "2026-01-01T00:00:00Z"}, {"roles", {"customer"}}};
  };
  service.on("POST", "/api/auth/login", [](const test::RecordedRequest& request) {
    const std::string email = request.json().value_or(Json::object()).value("email", "");
    return test::FakeResponse::json(200, Json{{"data", {{"token", email.substr(0, email.find('@'))}}}});
  });
  service.on("POST", "/api/auth/logout", test::FakeResponse::json(200, Json::object()));
  service.on("GET", "/api/user", [userFor](const test::RecordedRequest& request) {
    return test::FakeResponse::json(200, userFor(request));
  });
  service.on("GET", "/api/customer/rides/captain-profile", [](const test::RecordedRequest& request) {
    const bool pending = request.header("Authorization") == "Bearer pending";
    return test::FakeResponse::json(200, pending ? Json{{"status", "pending"}, {"captain", {{"id", 5}}}}
                                                 : Json{{"status", "none"}, {"captain", nullptr}});
  });
  service.on("GET", "/api/customer/rides/status", test::FakeResponse::json(200, Json{{"is_enabled", false}}));
  startApp(Json());
  app->router()->go("/login");
  AuthController* auth = controller->auth();
  test::runTask(auth->login("pending@example.com", "pw", true));
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/home"));
  QTRY_VERIFY(CaptainState::instance().isCaptainApproved());  // the captain profile was asked

  test::runTask(auth->logout());
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());
  app->router()->go("/login");
  test::runTask(auth->login("plain@example.com", "pw", true));
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/home"));
  app->router()->go("/captain/home");
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/home"));
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());
  CaptainState::resetForTests();
}

// Links arriving while the program runs open their pages through the application's own route
// table: a group-order room in the cart, and a browser sign-in return on the real login screen
// with its whole query (a "+" in the state intact).
TEST_F(RootViewTest, LinksWhileRunningOpenTheirPagesThroughTheRouteTable) {
  startApp(Json());
  QTRY_VERIFY(static_cast<bool>(links.onLink));
  links.onLink("kivo://group-order/ab12");
  QTRY_COMPARE(app->router()->currentLocation(), QStringLiteral("/customer/cart?group_code=AB12"));

  links.onLink("kivo://login?oauth=success&provider=google&code=C&state=S%2B1");
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/login"));
  const auto* view = app->findChild<RouterView*>();
  ASSERT_NE(view, nullptr);
  QTRY_VERIFY(qobject_cast<LoginScreen*>(view->currentPageWidget()) != nullptr);
  const AppRouter::Page* page = app->router()->currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state.queryParameters.value("state"), QStringLiteral("S+1"));
  EXPECT_EQ(page->state.queryParameters.value("code"), QStringLiteral("C"));
}

TEST(SellerOrderAlertStatus, FinalStatusesDoNotCountAsOpen) {
  struct Case {
    const char* status;
    bool open;
  };
  const Case cases[] = {{" pending_payment ", true}, {"", true},         {"CANCELLED", false}, {"canceled", false},
                        {"delivered", false},        {"completed", false}, {"refunded", false},  {"failed", false},
                        {"rejected", false},         {"preparing", true}};
  for (const Case& c : cases) EXPECT_EQ(SellerOrderAlertPoller::isAlertStatus(c.status), c.open) << c.status;
}

TEST(SellerOrderAlertPollerBaseline, SigningOutAndInTakesAFreshBaseline) {
  test::ManualTimeSource clock;
  QList<SellerOrderAlertPoller::OrderStatus> current = {{"1", "pending"}};
  int alarms = 0;
  SellerOrderAlertPoller poller(
      [&]() -> QCoro::Task<QList<SellerOrderAlertPoller::OrderStatus>> {
        // A copy: g++ 12 moves a captured variable named in co_return.
        QList<SellerOrderAlertPoller::OrderStatus> snapshot = current;
        co_return snapshot;
      },
      [&]() -> QCoro::Task<void> {
        ++alarms;
        co_return;
      },
      &clock);
  test::runTask(poller.sync(true));
  current.append(SellerOrderAlertPoller::OrderStatus{"2", "pending"});
  test::runTask(poller.poll());
  EXPECT_EQ(alarms, 1);
  test::runTask(poller.sync(false));
  EXPECT_FALSE(poller.isRunning());
  EXPECT_FALSE(poller.hasBaseline());
  current.append(SellerOrderAlertPoller::OrderStatus{"3", "pending"});
  test::runTask(poller.sync(true));  // orders waiting at sign-in never ring
  EXPECT_EQ(alarms, 1);
  EXPECT_EQ(poller.knownIds(), (QSet<QString>{"1", "2", "3"}));
  // A delivered order leaves the known ids; back with an open status it rings again.
  current = {{"1", "pending"}, {"2", "delivered"}, {"3", "pending"}};
  test::runTask(poller.poll());
  EXPECT_EQ(alarms, 1);
  EXPECT_EQ(poller.knownIds(), (QSet<QString>{"1", "3"}));
  current = {{"1", "pending"}, {"2", "pending"}, {"3", "pending"}};
  test::runTask(poller.poll());
  EXPECT_EQ(alarms, 2);
}

TEST(RootViewTextScale, PlatformScaleTimesNineTenthsWithinBounds) {
  EXPECT_DOUBLE_EQ(KivoApp::textScaleFor(1.5), 1.1);
  EXPECT_DOUBLE_EQ(KivoApp::textScaleFor(1.0), 0.9);
  EXPECT_DOUBLE_EQ(KivoApp::textScaleFor(1.1), 0.9 * 1.1);
}

// A root view over settings alone (no service): for what the settings decide.
struct SettingsOnlyRoot {
  SettingsOnlyRoot() {
    std::unique_ptr<KivoSettingsController> owned = test::runTask(KivoSettingsController::create(store));
    settings = owned.get();
    auto controller = std::make_shared<KivoAppController>(std::move(owned), RuntimeConfig{}, nullptr, nullptr, nullptr,
                                                          nullptr);
    KivoAppOptions options;
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.startPushService = false;
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
  }

  test::TempHome home;
  Preferences store{QDir(home.path()).filePath("prefs.ini")};
  KivoSettingsController* settings = nullptr;
  std::unique_ptr<KivoApp> app;
};

// A window closing around the root view hides it on the way; the pause was that window's, so the
// process is left resumed for whatever it shows next.
TEST(RootViewLifecycle, AWindowClosingAroundTheRootViewLeavesTheProcessResumed) {
  SettingsOnlyRoot root;
  auto window = std::make_unique<QWidget>();
  root.app.release()->setParent(window.get());
  window->show();
  QTRY_VERIFY(window->isVisible());
  window.reset();
  EXPECT_TRUE(AppLifecycle::instance().isResumed());
}

// The widgets take the new colours at once; the look shown before lies over them and fades out
// over 200 ms.
TEST(RootViewTheme, AThemeChangeGlidesToTheNewColours) {
  SettingsOnlyRoot root;
  KivoSettingsController* raw = root.settings;
  KivoApp& app = *root.app;
  app.resize(400, 300);
  app.show();
  test::runTask(raw->setThemePreference(KivoThemePreference::light));
  QTRY_VERIFY(app.findChild<QWidget*>("kivoThemeCrossfade") == nullptr);
  test::runTask(raw->setThemePreference(KivoThemePreference::special));
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x00, 0x46, 0x43));
  EXPECT_EQ(brandColors(&app), KivoBrandColors::special());
  const QWidget* fade = app.findChild<QWidget*>("kivoThemeCrossfade");
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->isVisible());
  EXPECT_EQ(fade->geometry(), app.rect());
  QTRY_VERIFY(app.findChild<QWidget*>("kivoThemeCrossfade") == nullptr);
}

// The bundled fonts, by the language: Inter in English, Cairo in Arabic, for the application and
// for a label that chose its own size.
TEST(RootViewTheme, TheApplicationFontIsTheBundledFontOfTheLanguage) {
  const QString assets = QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets");
  ASSERT_FALSE(registerBundledFonts(assets).isEmpty());
  SettingsOnlyRoot root;
  KivoApp& app = *root.app;
  auto* label = new QLabel(QStringLiteral("Orders"), &app);
  QFont own;
  own.setPixelSize(18);
  own.setWeight(QFont::Black);
  label->setFont(own);
  app.show();
  struct Case {
    KivoLocalePreference language;
    const char* family;
  };
  for (const Case& c : {Case{KivoLocalePreference::en, "Inter"}, Case{KivoLocalePreference::ar, "Cairo"},
                        Case{KivoLocalePreference::en, "Inter"}}) {
    test::runTask(root.settings->setLocalePreference(c.language));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), c.family);
    EXPECT_EQ(QFontInfo(app.font()).family(), c.family);
    EXPECT_EQ(QFontInfo(label->font()).family(), c.family);
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 18);
  }
}

// The theme's style sheet stops palettes from passing down to the pages, so a switch must still
// reach the plain texts of a page that is already shown (and of pages and sheets opened later).
TEST(RootViewTheme, ASwitchReachesThePlainTextsOfTheShownPage) {
  SettingsOnlyRoot root;
  KivoSettingsController* raw = root.settings;
  KivoApp& app = *root.app;
  test::runTask(raw->setThemePreference(KivoThemePreference::light));
  auto* label = new QLabel(QStringLiteral("Theme"), &app);
  app.show();
  const QLocale locale = app.locale();
  QTRY_COMPARE(label->palette().color(QPalette::WindowText), KivoTheme::light(locale).scheme.onSurface);
  test::runTask(raw->setThemePreference(KivoThemePreference::dark));
  QApplication::processEvents();
  EXPECT_EQ(label->palette().color(QPalette::WindowText), KivoTheme::dark(locale).scheme.onSurface);
  QLabel later(QStringLiteral("opened later"));
  EXPECT_EQ(later.palette().color(QPalette::WindowText), KivoTheme::dark(locale).scheme.onSurface);
  // A change of language alone, once the glide has ended, keeps the dark colours.
  QTest::qWait(kThemeAnimationMs + 100);
  test::runTask(raw->setLocalePreference(KivoLocalePreference::ar));
  QTest::qWait(300);
  const QLocale arabic(QLocale::Arabic);
  EXPECT_EQ(app.palette().color(QPalette::Window), KivoTheme::dark(arabic).palette().color(QPalette::Window));
  EXPECT_EQ(label->palette().color(QPalette::WindowText), KivoTheme::dark(arabic).scheme.onSurface);
  test::runTask(raw->setThemePreference(KivoThemePreference::light));
}

// How a store page is opened over the home: pushed, as a tile does, or replacing it, as a link does.
class RootViewStoreOpeningTest : public RootViewTest, public ::testing::WithParamInterface<bool> {
protected:
  void TearDown() override {
    // The device gives up (no fix) while the program still stands, so no request is left
    // waiting on it when the program goes.
    noFix.open();
    QTest::qWait(50);
    RootViewTest::TearDown();
    Geolocation::setInstance(nullptr);
  }
  test::TestGate noFix;
  test::ScriptedGeolocation device;
};

// A customer signs in on the login page of the running program: the home's first load asks each
// endpoint once, and the fallback city is taken even when a store is opened while the device is
// still looking for its position.
TEST_P(RootViewStoreOpeningTest, ASignedInHomeLoadsOnceAndTakesTheFallbackCityWhateverIsOpenedMeanwhile) {
  const bool pushed = GetParam();
  const QString cairo = QStringLiteral("القاهرة");
  device.answerGate = &noFix;
  Geolocation::setInstance(&device);
  test::installDemoData(service);
  startApp(Json());
  QTRY_VERIFY(!service.requestsTo("GET", "/api/app/version-check").isEmpty());
  app->router()->go(QStringLiteral("/login"));
  QLineEdit* identifier = nullptr;
  QTRY_VERIFY((identifier = app->findChild<QLineEdit*>("loginIdentifier")) != nullptr);
  identifier->setText(QString::fromLatin1(test::kDemoCustomerEmail));
  app->findChild<QLineEdit*>("loginPassword")->setText(QString::fromLatin1(test::kDemoPassword));
  service.clearRequests();
  app->findChild<QPushButton*>("loginSubmit")->click();
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/home"));

  // The first load asks each endpoint once while the device is still looking.
  QTRY_COMPARE(service.requestsTo("GET", "/api/catalog/stores").size(), 1);  // the featured stores, after the products
  QTRY_COMPARE(noFix.waiting(), 1);
  for (const char* endpoint : {"/api/catalog/locations", "/api/catalog/store-activities", "/api/catalog/home-content",
                               "/api/catalog/promotions", "/api/catalog/products"}) {
    EXPECT_EQ(service.requestsTo("GET", QString::fromLatin1(endpoint)).size(), 1) << endpoint;
  }
  auto* shell = qobject_cast<CustomerShell*>(app->findChild<RouterView*>()->currentShellFrame());
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->locationLabelText(), "Select Delivery Location");

  clock.advance(2s);
  if (pushed) app->router()->push(QStringLiteral("/customer/store/1"));
  else app->router()->go(QStringLiteral("/customer/store/1"));
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/store/1"));
  QTRY_VERIFY(!service.requestsTo("GET", "/api/catalog/categories").isEmpty());  // the store page has loaded
  service.clearRequests();
  noFix.open();  // the device gives up without a position
  QTRY_COMPARE(controller->settings()->city(), std::optional<QString>(cairo));

  // Back on the home the place shows and the home's products are those of that city.
  if (pushed) app->router()->pop();
  else app->router()->go(QStringLiteral("/customer/home"));
  QTRY_COMPARE(app->router()->currentPath(), QStringLiteral("/customer/home"));
  QTRY_COMPARE(shell->locationLabelText(), cairo);
  const auto homeProducts = [this] {
    QStringList cities;
    for (const auto& request : service.requestsTo("GET", "/api/catalog/products")) {
      if (!request.queryValue("seller_id")) cities << request.queryValue("city").value_or("none");
    }
    return cities;
  };
  QTRY_COMPARE(homeProducts(), QStringList{cairo});
  app.reset();
}

INSTANTIATE_TEST_SUITE_P(PushedOrReplacing, RootViewStoreOpeningTest, ::testing::Bool());
