/*
 * Runs startApplication() against a fake engine table and a fixture module, and follows the
 * hand-over between them. The module leaves its traces as dynamic properties on the engine's view,
 * which FakeEngine reads back. A plain start shows the loading screen, asks for a frame and calls
 * the module later from the event loop; a start with arguments calls it at once. Failures come
 * from a missing module path or from a property that makes the fixture fail.
 */
#include "app/bootstrap/bootstrap_loading_screen.h"
#include "app/start/application_start.h"

#include "kivo_app_fixture_paths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "support/qtry.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The engine's side of the table: a view and a count of the frames asked for.
struct FakeEngine {
  QWidget view;
  int framesAsked = 0;
  // Owns the bytes that api.assets_path points into, so it has to live as long as the table.
  QByteArray assets = (qEnvironmentVariable("KIVO_TEST_BIN_DIR") + "/data/kivo_assets").toUtf8();
  const char* arguments[1] = {"kivo://order/7"};
  KivoEngineApi api{};

  explicit FakeEngine(int argumentCount = 0) {
    api.version = KIVO_ENGINE_API_VERSION;
    // The handle is this object's own address, which schedule_frame casts back to count the
    // request. That lambda captures nothing, as a plain function pointer requires.
    api.engine = reinterpret_cast<KivoEngineHandle*>(this);
    api.view = &view;
    api.argument_count = argumentCount;
    api.arguments = arguments;
    api.assets_path = assets.constData();
    api.schedule_frame = [](KivoEngineHandle* engine) { ++reinterpret_cast<FakeEngine*>(engine)->framesAsked; };
  }

  // A property that was never set reads as 0, so no call and no screen need no special case.
  int moduleCalls() const { return view.property("fixture.calls").toInt(); }
  quintptr screenGiven() const { return view.property("fixture.shown").value<quintptr>(); }
  BootstrapLoadingScreen* screen() const { return view.findChild<BootstrapLoadingScreen*>(); }
};

QString fixtureModule() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/app_fixtures/") +
         QString::fromUtf8(KIVO_APP_FIXTURE_MODULE_NAME);
}

}  // namespace

TEST(ApplicationStart, TheModuleIsBesideTheAssetFolder) {
  EXPECT_EQ(applicationModulePath("/opt/kivo/data/kivo_assets"), "/opt/kivo/data/kivo_application");
  // A trailing slash must not make the module land inside the asset folder.
  EXPECT_EQ(applicationModulePath("/opt/kivo/data/kivo_assets/"), "/opt/kivo/data/kivo_application");
}

TEST(ApplicationStart, DrawsTheLoadingScreenFirstAndHandsItToTheModuleAfterTheFrame) {
  FakeEngine engine;
  ASSERT_EQ(startApplication(&engine.api, "", fixtureModule()), 0);
  // The first frame holds the loading screen, mark included; the module is not loaded yet.
  BootstrapLoadingScreen* screen = engine.screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine.framesAsked, 1);
  EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("bootstrapMark"))->pixmap().isNull());
  // Still 0 because no events have been processed since the start; QTRY_COMPARE below runs the
  // event loop until the module is called.
  EXPECT_EQ(engine.moduleCalls(), 0);

  QTRY_COMPARE(engine.moduleCalls(), 1);
  EXPECT_EQ(engine.screenGiven(), reinterpret_cast<quintptr>(screen));
  EXPECT_EQ(screen->state(), BootstrapLoadingScreen::State::Loading);
}

TEST(ApplicationStart, AStartWithArgumentsRunsTheModuleAtOnceWithNothingShown) {
  FakeEngine engine(1);
  ASSERT_EQ(startApplication(&engine.api, "main", fixtureModule()), 0);
  EXPECT_EQ(engine.moduleCalls(), 1);
  // Zero is a null screen address: the module was given no loading screen to take over.
  EXPECT_EQ(engine.screenGiven(), quintptr(0));
  EXPECT_EQ(engine.view.property("fixture.entrypoint").toString(), "main");
  EXPECT_EQ(engine.screen(), nullptr);
  EXPECT_EQ(engine.framesAsked, 0);
}

TEST(ApplicationStart, AModuleThatCannotBeLoadedOrStartedShowsTheFailureAndRetryLoadsItAgain) {
  {
    FakeEngine engine;
    ASSERT_EQ(startApplication(&engine.api, "", fixtureModule() + ".missing"), 0);
    QTRY_COMPARE(engine.screen()->state(), BootstrapLoadingScreen::State::Failed);
    EXPECT_TRUE(engine.screen()->findChild<QPushButton*>(QStringLiteral("bootstrapRetryButton"))->isEnabled());
    // One request for the loading screen and one more by the time the failure is shown.
    EXPECT_EQ(engine.framesAsked, 2);
  }

  FakeEngine engine;
  // Set before the start, so the module loads but its start fails; the call count of 1 below tells
  // this from the missing module above.
  engine.view.setProperty("fixture.fail", true);
  ASSERT_EQ(startApplication(&engine.api, "", fixtureModule()), 0);
  BootstrapLoadingScreen* screen = engine.screen();
  QTRY_COMPARE(screen->state(), BootstrapLoadingScreen::State::Failed);
  EXPECT_EQ(engine.moduleCalls(), 1);

  engine.view.setProperty("fixture.fail", false);
  engine.view.show();
  QPushButton* retry = screen->findChild<QPushButton*>(QStringLiteral("bootstrapRetryButton"));
  QTest::mouseClick(retry, Qt::LeftButton);
  // The state changes within the click itself, while the second module call arrives only through
  // the event loop.
  EXPECT_EQ(screen->state(), BootstrapLoadingScreen::State::Retrying);
  QTRY_COMPARE(engine.moduleCalls(), 2);
  EXPECT_EQ(engine.screenGiven(), reinterpret_cast<quintptr>(screen));

  // The application has the screen now: a later retry is the application's, not another start.
  screen->setState(BootstrapLoadingScreen::State::Failed);
  QTest::mouseClick(retry, Qt::LeftButton);
  // Two rounds give a wrongly queued start, or one queued by another event, the chance to run
  // before the count is checked.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(engine.moduleCalls(), 2);
}
