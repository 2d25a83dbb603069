// The public pages inside the running program: the real root view, router and composition root
// against the fake service.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/theme/kivo_role.h"
#include "features/about/presentation/about_screen.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/blog/presentation/blog_index_screen.h"
#include "features/company/presentation/company_screen.h"
#include "features/customer/data/customer_session_reset.h"
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "core/navigation/deep_link_handoff.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

using test::FakeResponse;

// The answer to /api/user for a signed-in run: a customer with a verified email, so neither the
// login nor the verification page stands in the way of the customer pages.
Json publicPagesCustomer() {
  return Json{{"id", 1}, {"email", "c@example.com"}, {"email_verified_at", "2026-01-01T00:00:00Z"}, {"roles", {"customer"}}};
}

// Each case gets its own temporary home, service and clock, while stores and singletons that
// belong to the process are reset around it. A case adds its special answers to the service and
// then calls startApp().
class PublicPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    // Sanctum's cookie request is answered with an empty 204 whose only content is the XSRF-TOKEN
    // cookie.
    service.on("GET", "/sanctum/csrf-cookie", FakeResponse::text(204, {}, {}).withCookie("XSRF-TOKEN", "t"));
    service.on("GET", "/api/app/version-check", FakeResponse::json(200, Json{{"latest_version", "1.1.45"}, {"min_supported_version", "1.0.0"}}));
    service.on("GET", "/api/app/company-info", FakeResponse::json(200, Json{{"company_name_en", "Demo Studio"}}));
    // The program reads its service address from a config file in its asset folder. The file is
    // written here, after the service has started, because it has to hold the address of this run.
    const QString assets = QDir(home.path()).filePath("bundle");
    QDir().mkpath(assets + "/assets");
    QFile config(assets + "/assets/config.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(service.apiBaseUrl()).toUtf8());
    config.close();
    RuntimeConfig::setAssetFolder(assets);
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    TimeSource::setSystemOverride(&clock);  // the navigation throttle's clock
  }
  // The window goes before the controller it was given, and both go before the clock override is
  // removed. The override points at a member of this fixture, so leaving it set would hand the
  // next case a dangling pointer. The remaining resets keep sessions, links and ride modes from
  // leaking between cases.
  void TearDown() override {
    app.reset();
    controller.reset();
    TimeSource::setSystemOverride(nullptr);
    RuntimeConfig::setAssetFolder(QString());
    AuthTokenStore::resetMemoryForTests();
    DeepLinkHandoff::resetForTests();
    CustomerSessionReset::clearCustomerStores();
    CustomerHomeCubit::resetLastGoodHomeContentForTests();
    RideModeState::resetForTests();
    CaptainState::resetForTests();
  }
  // A null user means a signed-out run. Otherwise the user answer and the token are in place
  // before the controller is created, so it can restore the session, and the last line waits until
  // that user is known.
  void startApp(const Json& user) {
    if (!user.is_null()) {
      service.on("GET", "/api/user", FakeResponse::json(200, user));
      test::runTask(AuthTokenStore::save("tok"));
    }
    controller = test::runTask(KivoAppController::create());
    KivoAppOptions options;
    options.timeSource = &clock;
    // The three hooks are replaced by coroutines that end at once, and push and link handling stay
    // off, so a run registers no URL scheme and plays no alert on the machine.
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.startPushService = false;
    options.startLinkHandling = false;
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
    app->resize(1280, 800);
    app->show();
    if (!user.is_null()) QTRY_VERIFY(controller->auth()->currentUser().has_value());
  }
  QWidget* page() const { return app->findChild<RouterView*>()->currentPageWidget(); }
  template <typename T = QWidget>
  T* shown(const char* name) const {
    // isVisible() also requires visible parents, so a widget on a covered page is passed over even
    // though it still exists under the same name.
    for (T* widget : app->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // Alt+Left, as a person asks the system to go back.
  void systemBack() const { QTest::keyClick(page(), Qt::Key_Left, Qt::AltModifier); }
  QString path() const { return app->router()->currentPath(); }
  // Puts a full second between two navigations on the throttle's clock; without it the second tap
  // would carry the same time as the first and could be dropped.
  void nextTap() { clock.advance(std::chrono::seconds(1)); }

  test::TempHome home;
  test::FakeService service;
  test::ManualTimeSource clock;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
};

TEST_F(PublicPagesTest, AboutPushedFromTheSettingsListComesBackByItsBackAndBySystemBackAndCompanyByItsOwn) {
  startApp(publicPagesCustomer());
  // go() makes the settings page the base, and the row then pushes the about page on top, which is
  // why going back has somewhere to return to.
  app->router()->go(QStringLiteral("/customer/settings"));
  QWidget* aboutRow = nullptr;
  QTRY_VERIFY((aboutRow = shown("settingsAboutRow")) != nullptr);
  QTest::mouseClick(aboutRow, Qt::LeftButton);
  // The widget type is checked as well as the path, since the path alone does not prove which page
  // was built.
  QTRY_VERIFY(qobject_cast<AboutScreen*>(page()) != nullptr);
  EXPECT_EQ(path(), "/about-us");
  QPushButton* back = nullptr;
  QTRY_VERIFY((back = shown<QPushButton>("aboutBack")) != nullptr);
  back->click();
  QTRY_COMPARE(path(), QStringLiteral("/customer/settings"));

  nextTap();
  QTRY_VERIFY((aboutRow = shown("settingsAboutRow")) != nullptr);
  QTest::mouseClick(aboutRow, Qt::LeftButton);
  QTRY_COMPARE(path(), QStringLiteral("/about-us"));
  // The same return as by the page's own button, this time through the keyboard.
  systemBack();
  QTRY_COMPARE(path(), QStringLiteral("/customer/settings"));

  // The company page over about: its back returns there; alone, it goes to the customer home.
  nextTap();
  QTest::mouseClick(shown("settingsAboutRow"), Qt::LeftButton);
  QTRY_COMPARE(path(), QStringLiteral("/about-us"));
  QPushButton* view = nullptr;
  QTRY_VERIFY((view = shown<QPushButton>("aboutViewCompany")) != nullptr);
  // Now three pages are stacked: settings, about and company. One step back must remove the
  // company page alone and uncover about, not fall through to settings.
  view->click();
  QTRY_VERIFY(qobject_cast<CompanyScreen*>(page()) != nullptr);
  systemBack();
  QTRY_COMPARE(path(), QStringLiteral("/about-us"));
  nextTap();
  shown<QPushButton>("aboutViewCompany")->click();
  QTRY_VERIFY(qobject_cast<CompanyScreen*>(page()) != nullptr);
  shown<QToolButton>("companyBack")->click();
  QTRY_COMPARE(path(), QStringLiteral("/about-us"));

  // Opened by go(), the company page has nothing beneath it, so the same button that returned to
  // about above now falls back to the customer home.
  app->router()->go(QStringLiteral("/company"));
  QTRY_VERIFY(qobject_cast<CompanyScreen*>(page()) != nullptr);
  shown<QToolButton>("companyBack")->click();
  QTRY_COMPARE(path(), QStringLiteral("/customer/home"));
}

TEST_F(PublicPagesTest, TheBlogReachedByTheLandingsGoStaysOnSystemBackAndItsHomeMarkGoesToTheRoot) {
  startApp(Json());
  app->router()->go(QStringLiteral("/onboarding"));
  QPushButton* blog = nullptr;
  QTRY_VERIFY((blog = shown<QPushButton>("landingBlogButton")) != nullptr);
  blog->click();
  QTRY_VERIFY(qobject_cast<BlogIndexScreen*>(page()) != nullptr);
  // The landing button replaces the location instead of pushing, so no page is left to go back to.
  EXPECT_FALSE(app->router()->canPop());
  systemBack();
  // No change is expected, so there is nothing to wait for; pending events are run to let an
  // unwanted navigation happen before the path is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(path(), "/blog");
  EXPECT_TRUE(qobject_cast<BlogIndexScreen*>(page()) != nullptr);

  // A post stands over the index: the bar highlights Blog, and system back returns to the list.
  QWidget* card = nullptr;
  QTRY_VERIFY((card = shown("blogPostCard")) != nullptr);
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
  QTRY_COMPARE(path(), QStringLiteral("/blog/kivo-commerce-setup"));
  // The highlighted link is recognised by its ink colour. The path is /blog/kivo-commerce-setup,
  // yet the link for /blog must be the only one marked, so a post counts as part of its section.
  QStringList highlighted;
  QTRY_VERIFY(shown<QPushButton>("publicNavLink") != nullptr);
  for (QPushButton* link : page()->findChildren<QPushButton*>("publicNavLink")) {
    if (lookOf(link).ink == KivoColor::onSurface()) highlighted << link->property("route").toString();
  }
  EXPECT_EQ(highlighted, QStringList{"/blog"});
  systemBack();
  QTRY_COMPARE(path(), QStringLiteral("/blog"));

  QPushButton* homeMark = nullptr;
  QTRY_VERIFY((homeMark = shown<QPushButton>("publicNavHome")) != nullptr);
  homeMark->click();
  EXPECT_EQ(path(), "/splash");  // the root goes on to the splash page
}

TEST_F(PublicPagesTest, TheFooterListsTheServicesActivitiesAndAFailedRequestLeavesAllActivitiesAlone) {
  service.on("GET", "/api/catalog/store-activities",
             FakeResponse::json(200, Json{{"activities", Json::array({Json{{"key", "home goods"}, {"label_en", "Home goods"}, {"label_ar", "أدوات منزلية"}},
                                                                       Json{{"key", "bakery"}, {"label_en", "Bakery"}, {"label_ar", "مخبز"}}})}}));
  startApp(Json());
  // Collects the target of each footer chip in child order. isHidden() tells whether the chip
  // itself was hidden, and the parent's visibility tells whether the footer is on screen.
  const auto chips = [this] {
    QStringList locations;
    for (QPushButton* chip : page()->findChildren<QPushButton*>("publicFooterCategory")) {
      if (!chip->isHidden() && chip->parentWidget()->isVisible()) locations << chip->property("location").toString();
    }
    return locations;
  };
  app->router()->go(QStringLiteral("/about-us"));
  // The chip without an activity comes first. The service sent "home goods" before "bakery" but
  // the chips show them the other way round, and the space in the key is escaped as %20.
  QTRY_COMPARE(chips(), (QStringList{"/customer/stores", "/customer/stores?activity=bakery", "/customer/stores?activity=home%20goods"}));
  EXPECT_EQ(service.requestsTo("GET", "/api/catalog/store-activities").size(), 1);

  // Replaces the earlier answer for this path, so the next page's request fails.
  service.on("GET", "/api/catalog/store-activities", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  app->router()->go(QStringLiteral("/contact-us"));
  // The second page asks again instead of reusing the first page's list, which raises the count
  // from 1 to 2.
  QTRY_COMPARE(service.requestsTo("GET", "/api/catalog/store-activities").size(), 2);
  QTRY_VERIFY(page() && page()->objectName() == QLatin1String("contactScreen"));
  QCoreApplication::processEvents();
  // The two activities loaded earlier are not carried over: after a failed request only the chip
  // for all stores remains.
  EXPECT_EQ(chips(), QStringList{"/customer/stores"});
}

}  // namespace
