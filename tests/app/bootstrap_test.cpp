/*
 * Drives the start-up widget from its loading screen to a running root view or to a failure with a
 * retry button, and checks when card payments are set up. A scripted factory takes the place of
 * the real controller build: it counts its calls, fails on request and can be held at a gate, so a
 * test can look at the app halfway through a build. Later states need the event loop and are
 * awaited with the QTRY macros, while plain checks cover what must hold at once.
 */
#include "app/bootstrap/bootstrap_loading_screen.h"
#include "app/bootstrap/kivo_bootstrap_app.h"
#include "app/kivo_app.h"
#include "core/platform/card_payment_sdk.h"

#include <QCoro/QCoroSignal>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/qtry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kivo;

namespace {

// Releases pending factory calls when the test says so.
class Gate : public QObject {
  Q_OBJECT
signals:
  // A signal is not remembered, so an emission resumes only a build that is already waiting for
  // it.
  void opened();
};

struct ScriptedFactory {
  Gate gate;
  int calls = 0;
  bool fail = true;
  bool waitForGate = false;

  // The callable holds a bare pointer to this object, so the script has to stay alive for as long
  // as the app may still call it.
  KivoAppControllerFactory factory() {
    return [this]() -> QCoro::Task<std::shared_ptr<KivoAppController>> {
      ++calls;
      // Read before the wait, so changing fail while a build is held at the gate affects the next
      // call and not the pending one.
      const bool shouldFail = fail;
      if (waitForGate) co_await qCoro(&gate, &Gate::opened);
      // Thrown inside a coroutine, the exception travels in the task and comes out where the
      // caller awaits it, not at the call itself.
      if (shouldFail) throw std::runtime_error("the service address is missing");
      co_return std::make_shared<KivoAppController>(RuntimeConfig{});
    };
  }
};

class RecordingSdk final : public CardPaymentSdk {
public:
  bool available = true;
  bool throwOnApply = false;
  int keysSet = 0;
  int applied = 0;
  QString key;
  bool isAvailable() const override { return available; }
  void setPublishableKey(const QString& k) override {
    ++keysSet;
    key = k;
  }
  QCoro::Task<void> applySettings() override {
    // Counted before the throw, so a refused attempt is counted too.
    ++applied;
    if (throwOnApply) throw std::runtime_error("sdk refused");
    co_return;
  }
  QString publishableKey() const override { return key; }
  QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams) override { co_return; }
  QCoro::Task<void> presentPaymentSheet() override { co_return; }
};

RuntimeConfig cardConfig(bool card, std::optional<QString> key) {
  RuntimeConfig config;
  config.payments.card = card;
  config.stripePublishableKey = std::move(key);
  return config;
}

// Sets finished only when the set-up returns normally; an exception escaping from it would leave
// the flag false and the wait on it would fail. The arguments are held by reference, so they must
// outlive the coroutine.
QCoro::Task<void> runCardSetUp(const RuntimeConfig& config, CardPaymentSdk& sdk, bool& finished) {
  co_await configureCardPayments(config, sdk);
  finished = true;
}

template <typename T>
T* child(QWidget* root, const char* name) {
  // Searches the whole subtree and gives null unless both the object name and the widget type
  // match.
  return root->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

TEST(Bootstrap, LoadingScreenShowsTheMarkIndicatorAndWordmark) {
  BootstrapLoadingScreen screen;
  screen.resize(1280, 720);
  screen.show();
  auto* wordmark = child<QLabel>(&screen, "bootstrapWordmark");
  ASSERT_NE(wordmark, nullptr);
  EXPECT_EQ(wordmark->text(), "BREVANT KIVO");
  EXPECT_EQ(wordmark->font().pixelSize(), 13);
  EXPECT_EQ(wordmark->font().weight(), QFont::Black);
  EXPECT_DOUBLE_EQ(wordmark->font().letterSpacing(), 3.0);
  // The alpha of 204 out of 255 is 80 percent opacity.
  EXPECT_EQ(wordmark->palette().color(QPalette::WindowText), QColor::fromRgba(qRgba(0x2F, 0x2B, 0x22, 204)));
  EXPECT_EQ(child<QWidget>(&screen, "bootstrapProgress")->size(), QSize(26, 26));
  EXPECT_FALSE(child<QPushButton>(&screen, "bootstrapRetryButton")->isVisible());
  // A pixel near the corner lies clear of the centred content and so shows the plain background.
  EXPECT_EQ(screen.grab().toImage().pixelColor(5, 5), QColor(0xE9, 0xE7, 0xDF));
}

TEST(Bootstrap, LoadingScreenShowsTheProductMarkScaledTo168PixelsWide) {
  const QString assets = qEnvironmentVariable("KIVO_TEST_BIN_DIR") + "/data/kivo_assets";
  BootstrapLoadingScreen screen(assets + "/" + kBootstrapMarkAsset);

  QImageReader reader(assets + "/assets/images/brevantkivo_mark.png");
  const QImage mark = reader.read();
  ASSERT_FALSE(mark.isNull()) << reader.errorString().toStdString();
  // The expected image takes the same trip through QPixmap as the shown one, so that a change of
  // pixel format on the way cannot make equal pictures differ.
  const QImage expected = QPixmap::fromImage(mark.scaledToWidth(168, Qt::SmoothTransformation)).toImage();
  const QImage shown = child<QLabel>(&screen, "bootstrapMark")->pixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(168, 168));
  EXPECT_EQ(shown, expected);
}

TEST(Bootstrap, AFailedRootShowsTheFailureAndRetryBuildsItAgain) {
  ScriptedFactory script;
  KivoBootstrapApp app(script.factory());
  app.resize(800, 600);
  app.show();
  // No one asks for this build: the default start mode begins it without a call from the test.
  QTRY_COMPARE(app.phase(), KivoBootstrapApp::Phase::Failed);
  EXPECT_EQ(script.calls, 1);
  auto* failure = child<QLabel>(&app, "bootstrapFailureText");
  auto* retry = child<QPushButton>(&app, "bootstrapRetryButton");
  EXPECT_TRUE(failure->isVisible());
  EXPECT_TRUE(failure->text().contains("Brevant Kivo could not start."));
  EXPECT_TRUE(failure->text().contains(QString::fromUtf8("تعذر تشغيل Brevant Kivo.")));
  EXPECT_TRUE(retry->text().contains("Retry"));
  EXPECT_TRUE(retry->text().contains(QString::fromUtf8("إعادة المحاولة")));
  EXPECT_TRUE(retry->isEnabled());

  // While the root is being built again the button is disabled, and a second press does nothing.
  script.fail = false;
  // Holding the second build at the gate keeps the app in its loading phase long enough to look at
  // the disabled button.
  script.waitForGate = true;
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_FALSE(retry->isEnabled());
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_EQ(script.calls, 2);
  emit script.gate.opened();

  QTRY_COMPARE(app.phase(), KivoBootstrapApp::Phase::Running);
  ASSERT_NE(app.rootView(), nullptr);
  EXPECT_TRUE(app.rootView()->isVisible());
  QTRY_COMPARE(app.backgroundServiceStarts(), 1);
}

TEST(Bootstrap, ARootThatBuildsIsShownAndBackgroundServicesStartOnce) {
  ScriptedFactory script;
  script.fail = false;
  KivoBootstrapApp app(script.factory());
  app.show();
  QTRY_COMPARE(app.phase(), KivoBootstrapApp::Phase::Running);
  QTRY_COMPARE(app.backgroundServiceStarts(), 1);
  // Gives a mistaken second start time to happen before the count is read again.
  QTest::qWait(20);
  EXPECT_EQ(app.backgroundServiceStarts(), 1);
  EXPECT_EQ(script.calls, 1);
}

TEST(Bootstrap, ALaterBuildWaitsForItsStartAndComesAfterWhatWasAlreadyQueued) {
  ScriptedFactory script;
  script.fail = false;
  KivoBootstrapApp app(script.factory(), nullptr, KivoBootstrapApp::BuildStart::Later);
  app.resize(800, 600);
  app.show();
  // Even a turn of the event loop must not begin the build in this mode; it waits for
  // startBuildSoon.
  QCoreApplication::processEvents();
  EXPECT_EQ(script.calls, 0);
  EXPECT_EQ(app.phase(), KivoBootstrapApp::Phase::Loading);

  // What the loop already holds (the program's first frame) runs before the build and its prelude.
  QStringList order;
  QMetaObject::invokeMethod(&app, [&order] { order << "frame"; }, Qt::QueuedConnection);
  // The prelude writes down the build count it sees. The 0 expected below proves that it ran
  // before the factory was called.
  app.startBuildSoon([&order, &script] { order << QStringLiteral("prelude, %1 builds").arg(script.calls); });
  // A start is already pending, so this request is dropped together with its prelude, which is why
  // the final order has two entries.
  app.startBuildSoon([&order] { order << "second prelude"; });
  EXPECT_TRUE(order.isEmpty());
  EXPECT_EQ(script.calls, 0);

  QTRY_COMPARE(app.phase(), KivoBootstrapApp::Phase::Running);
  EXPECT_EQ(order, QStringList({"frame", "prelude, 0 builds"}));
  EXPECT_EQ(script.calls, 1);
}

TEST(Bootstrap, TakesOverTheLoadingScreenAlreadyShownAndGoesOnWithIt) {
  // The program's first frame: app.so's loading screen in the engine's view.
  QWidget view;
  auto* layout = new QVBoxLayout(&view);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString assets = qEnvironmentVariable("KIVO_TEST_BIN_DIR") + "/data/kivo_assets";
  auto* shown = new BootstrapLoadingScreen(assets + "/" + kBootstrapMarkAsset, &view);
  layout->addWidget(shown);
  view.resize(800, 600);
  view.show();
  // Laid out and drawn, with nothing else of the event loop in between (the indicator stands still).
  const auto frame = [&view] {
    // Laying out a parent can post new layout requests for its children, so several passes let the
    // sizes settle. Only that event type is sent, which keeps timers from moving the indicator
    // between the two pictures.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return view.grab().toImage();
  };
  const QImage firstFrame = frame();

  ScriptedFactory script;
  script.waitForGate = true;
  // Taken out of the old layout first, because the app becomes its parent and places it from then
  // on.
  layout->removeWidget(shown);
  auto* app = new KivoBootstrapApp(script.factory(), &view, KivoBootstrapApp::BuildStart::AtOnce, shown);
  layout->addWidget(app);
  app->show();
  EXPECT_EQ(app->loadingScreen(), shown);
  EXPECT_EQ(shown->parentWidget(), app);
  EXPECT_EQ(app->findChildren<BootstrapLoadingScreen*>().size(), 1);
  // Checked before any event is processed: this start mode calls the factory right away.
  EXPECT_EQ(script.calls, 1);
  // Taken over, the screen looks as it did.
  EXPECT_EQ(frame(), firstFrame);

  // The script still has its default of failing, so opening the gate ends this build in the
  // failure phase.
  emit script.gate.opened();
  QTRY_COMPARE(app->phase(), KivoBootstrapApp::Phase::Failed);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->state(), BootstrapLoadingScreen::State::Failed);

  script.fail = false;
  script.waitForGate = false;
  QTest::mouseClick(child<QPushButton>(shown, "bootstrapRetryButton"), Qt::LeftButton);
  QTRY_COMPARE(app->phase(), KivoBootstrapApp::Phase::Running);
  EXPECT_EQ(script.calls, 2);
  EXPECT_TRUE(app->rootView()->isVisible());
}

TEST(CardPayments, SetUpOnlyWhenSwitchedOnWithAKeyAndNeverBlocking) {
  struct Case {
    const char* name;
    RuntimeConfig config;
    bool available;
    bool throwOnApply;
    int expectedKeysSet;
  };
  // The key counts only after trimming: three blanks are treated like no key, and " pk_live_1 "
  // reaches the SDK as "pk_live_1". In the last case the key is set once, the settings call
  // throws, and the set-up must still finish.
  const Case cases[] = {
      {"switch off", cardConfig(false, "pk_live_1"), true, false, 0},
      {"blank key", cardConfig(true, "   "), true, false, 0},
      {"no key", cardConfig(true, std::nullopt), true, false, 0},
      {"no sdk on this host", cardConfig(true, "pk_live_1"), false, false, 0},
      {"sdk present", cardConfig(true, " pk_live_1 "), true, false, 1},
      {"sdk fails", cardConfig(true, "pk_live_1"), true, true, 1},
  };
  for (const Case& c : cases) {
    RecordingSdk sdk;
    sdk.available = c.available;
    sdk.throwOnApply = c.throwOnApply;
    bool finished = false;
    // The returned task is dropped on purpose; a QCoro task starts at once and runs on without its
    // handle, and finished reports its end.
    runCardSetUp(c.config, sdk, finished);
    QTRY_VERIFY(finished);
    EXPECT_EQ(sdk.keysSet, c.expectedKeysSet) << c.name;
    if (c.expectedKeysSet) {
      EXPECT_EQ(sdk.key, "pk_live_1") << c.name;
    }
  }
}

#include "bootstrap_test.moc"
