/*
 * Runs the whole program against a fake service, signed in as the demo seller, and checks which
 * title the customer detail page shows depending on how it was reached. The fixture writes a
 * config file with the fake service's address, drops state kept in the process, logs in and only
 * then builds the window. The test steers by router addresses and one mouse click, and finds pages
 * and labels by type or object name. Pages fill in asynchronously, so they are polled for and not
 * read at once.
 */
#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_customer_detail_screen.h"
#include "support/demo_app_bundle.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "support/qtry.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The demo seller on the whole program, opening the customer pages through the router.
class SellerInsightsThroughTheRouter : public ::testing::Test {
protected:
  void SetUp() override {
    // The service must be listening before its address goes into the config below. A failed ASSERT
    // here skips the test body but not TearDown, which can then be handed a null app and
    // controller.
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    const QString bundle = QDir(home.path()).filePath("bundle");
    QDir().mkpath(bundle + "/assets");
    QFile config(bundle + "/assets/config.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(service.apiBaseUrl()).toUtf8());
    config.close();
    RuntimeConfig::setAssetFolder(bundle);
    // Both resets come before the controller is created, so that no configuration or session of an
    // earlier test in this process reaches it.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoSellerEmail), QString::fromLatin1(test::kDemoPassword), true));
    KivoAppOptions options;
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.startPushService = false;
    options.startLinkHandling = false;
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
    // The window is really shown because the lookups below accept only widgets whose isVisible()
    // is true.
    app->resize(1280, 900);
    app->show();
  }
  void TearDown() override { test::closeProgram(app, controller); }

  // The detail page on top once its customer has arrived.
  SellerCustomerInsightDetailScreen* loadedDetail() {
    SellerCustomerInsightDetailScreen* found = nullptr;
    const auto ready = [&] {
      found = nullptr;
      // A page that is hidden or still waiting for its customer is passed over; if several
      // qualify, the last one is taken.
      for (auto* detail : app->findChildren<SellerCustomerInsightDetailScreen*>()) {
        if (detail->isVisible() && detail->details()) found = detail;
      }
      return found != nullptr;
    };
    // The macro can leave its function with a bare return, which a method returning a pointer does
    // not allow, so a lambda called on the spot takes it. After 15 seconds without a match the
    // result is null, and callers assert on it.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(ready(), 15000); }();
    return found;
  }
  QString shownTitle(QWidget* page) const {
    for (auto* label : page->findChildren<QLabel*>("dashboardPageTitle")) {
      if (label->isVisible()) return label->text();
    }
    return {};
  }

  // Members are destroyed in reverse order: the app before its controller, and the folder with the
  // bundle last.
  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
};

}  // namespace

TEST_F(SellerInsightsThroughTheRouter, ADetailByItsAddressKeepsItsTitleAndFromACardCarriesTheName) {
  app->router()->go(QStringLiteral("/seller/customer-insights/301"));
  SellerCustomerInsightDetailScreen* byAddress = loadedDetail();
  ASSERT_NE(byAddress, nullptr);
  EXPECT_EQ(shownTitle(byAddress), "Customer details");
  QStringList headings;
  for (auto* label : byAddress->findChildren<QLabel*>("sellerCustomerOrderHeading")) headings << label->text();
  EXPECT_TRUE(headings.contains("SO-7098 - 212.50")) << headings.join(" | ").toStdString();

  app->router()->go(QStringLiteral("/seller/customer-insights"));
  QWidget* card = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT([&] {
    for (auto* candidate : app->findChildren<QWidget*>("sellerInsightCard")) {
      if (candidate->isVisible()) card = candidate;
      if (card) break;
    }
    return card != nullptr;
  }(), 15000);
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  // Waiting for the address first shows that the click itself navigated, and to the same customer
  // as before.
  QTRY_VERIFY_WITH_TIMEOUT(app->router()->currentPage()->state.location == "/seller/customer-insights/301", 5000);
  SellerCustomerInsightDetailScreen* fromCard = loadedDetail();
  ASSERT_NE(fromCard, nullptr);
  EXPECT_EQ(shownTitle(fromCard), "Mona Adel");
}
