/*
 * Runs the whole program against a local fake service, signs in the demo seller and compares
 * pictures of the order board before and after a theme switch. SetUp prepares service,
 * configuration, controller and window in that order, since each step relies on the one before.
 * The test then finds four visible parts, samples their colours from a grab of the window and
 * measures them again after each switch.
 */
#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/contrast_probe.h"
#include "support/demo_app_bundle.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "support/qtry.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The demo seller signed in on the whole program, showing the order board.
class SellerBoardThemeSwitch : public ::testing::Test {
protected:
  void SetUp() override {
    // Must run before the configuration is written, because the file carries the service's
    // address.
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
    const QString bundle = QDir(home.path()).filePath("bundle");
    QDir().mkpath(bundle + "/assets");
    QFile config(bundle + "/assets/config.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(service.apiBaseUrl()).toUtf8());
    // Closing writes out the buffered text, so the file is complete before the program reads it.
    config.close();
    RuntimeConfig::setAssetFolder(bundle);
    // Both resets are static and run before create(), so the controller does not start from what
    // an earlier test in the same process left behind.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    controller = test::runTask(KivoAppController::create());
    // The login finishes before the window is built, so the program opens with the seller already
    // signed in.
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoSellerEmail),
                                            QString::fromLatin1(test::kDemoPassword), true));
    // Pins the starting look, so the first switch to dark is a real change whatever the default
    // may be.
    test::runTask(controller->settings()->setThemePreference(KivoThemePreference::light));
    KivoAppOptions options;
    // The hooks finish at once and do nothing, which keeps the test away from the desktop's URL
    // schemes and from sound.
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.startPushService = false;
    options.startLinkHandling = false;
    app = std::make_unique<KivoApp>(controller, nullptr, std::move(options));
    app->resize(1280, 800);
    app->show();
    app->router()->go(QStringLiteral("/seller/orders"));
  }
  // Gets both the window and the controller, so the program is closed while the service and the
  // temporary home still exist.
  void TearDown() override { test::closeProgram(app, controller); }

  template <typename W>
  W* shown(const char* name) const {
    // Several widgets may carry the same name, some on hidden pages, so the first visible one
    // counts; null means none is showing yet.
    for (W* widget : app->findChildren<W*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // What `widget` shows in a picture of the window, as a person sees it.
  test::TextSample seen(const QImage& window, const QWidget* widget) const {
    // mapTo turns the widget's corner into window coordinates, which are those of the picture, so
    // the widget must lie inside app.
    return test::sampleText(window, QRect(widget->mapTo(app.get(), QPoint(0, 0)), widget->size()));
  }

  // The window as drawn now, without the fading picture of the look before.
  QImage windowNow() const {
    if (QWidget* fade = app->findChild<QWidget*>(QStringLiteral("kivoThemeCrossfade"))) fade->hide();
    return app->grab().toImage();
  }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
};

}  // namespace

// A theme switch reaches the whole shown window at once: one turn of the event loop after the
// switch the top bar, the navigation, a card's text and a card's button show the new look, and
// every one of them reads (contrast 4.5 : 1 at least) in both themes.
TEST_F(SellerBoardThemeSwitch, EveryPartOfTheShownBoardTakesTheNewThemeAtOnceAndReads) {
  QLabel* product = nullptr;
  QLabel* navLabel = nullptr;
  QLabel* cardTitle = nullptr;
  QPushButton* view = nullptr;
  // The condition is tried again until all four parts are visible in one pass or 15 seconds are
  // over. The && stops at the first missing part, and the next try looks up every part afresh.
  QTRY_VERIFY_WITH_TIMEOUT((product = shown<QLabel>("dashboardProductName")) != nullptr &&
                               (navLabel = shown<QLabel>("navEntryLabel")) != nullptr &&
                               (cardTitle = shown<QLabel>("sellerOrderTitle")) != nullptr &&
                               (view = shown<QPushButton>("sellerOrderView")) != nullptr,
                           15000);
  // The same widgets are sampled through both switches, so a theme change has to restyle them and
  // not replace them.
  const std::vector<std::pair<const char*, const QWidget*>> parts{
      {"top bar", product}, {"navigation label", navLabel}, {"card text", cardTitle}, {"card button", view}};

  std::vector<test::TextSample> before;
  const QImage light = windowNow();
  for (const auto& [name, widget] : parts) before.push_back(seen(light, widget));

  // Starts from light, so the order dark then light makes both rounds a change.
  for (const KivoThemePreference next : {KivoThemePreference::dark, KivoThemePreference::light}) {
    test::runTask(controller->settings()->setThemePreference(next));
    QApplication::processEvents();
    const QImage now = windowNow();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(std::string(parts[i].first) + (next == KivoThemePreference::dark ? " in dark" : " in light"));
      const test::TextSample sample = seen(now, parts[i].second);
      // Measured against the look just before the switch, so a part that kept its old background
      // stays near 0 and fails.
      EXPECT_GT(test::colorDistance(sample.background, before[i].background), 60);
      EXPECT_GE(sample.contrast, 4.5) << sample.ink.name().toStdString() << " on "
                                      << sample.background.name().toStdString();
      // The light round must be compared with dark; against the first light sample the distance
      // would be about 0 and fail.
      before[i] = sample;
    }
  }
}
