/*
 * Checks when the splash screen hands over, where it sends the user and what each animation frame
 * looks like. A test prepares the user, the launch flag, the router's location and any pending
 * link, then makes the splash, which starts at once and reads its time from a manual clock. The
 * resulting location lands in the recording navigator. The deep link state is static and shared by
 * the whole process, so the fixture resets it on both sides of a test. SplashFrame is tested
 * without a widget, as a function of progress from 0 to 1.
 */
#include "features/splash/presentation/splash_screen.h"

#include "app/router/home_location.h"
#include "core/l10n/localization_scope.h"
#include "core/navigation/deep_link_handoff.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/kivo_icon.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/recording_navigator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using namespace std::chrono_literals;
using test::FakeResponse;

class SplashScreenTest : public test::AuthServiceFixture {
protected:
  SplashScreenTest() {
    DeepLinkHandoff::resetForTests();
    m_settings = test::runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    m_auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    ScreenNavigator::attach(&m_root, &m_navigator);
    new LocalizationScope(&m_root, QLocale("en"));
    m_root.resize(800, 600);
  }
  // Clears the static link state on the way out too, so that a pending link or a set skip flag
  // cannot reach a later test in the same process.
  ~SplashScreenTest() override { DeepLinkHandoff::resetForTests(); }

  // Registers the replies first, because login runs to its end inside this call and needs both. A
  // null seller profile leaves the key out of the user instead of sending null.
  void signInAs(const Json& roles, const Json& sellerProfile = Json()) {
    Json user{{"id", "7"}, {"full_name", "Mona Adel"}, {"email", "mona@example.com"}, {"roles", roles}};
    if (!sellerProfile.is_null()) user["seller_profile"] = sellerProfile;
    m_service.on("POST", "/api/auth/*", tokenReply("41|session"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, user));
    test::runTask(m_auth->login("mona@example.com", "pw", true));
    // A failed assertion here returns only from this helper. The caller has to check the user
    // again if it must not go on.
    ASSERT_TRUE(m_auth->user());
  }

  // The deep link state has to be in place before this call, since the constructor already acts on
  // the skip flag. The root owns the splash unless the test deletes it.
  SplashScreen* makeSplash() {
    auto* splash = new SplashScreen(SplashScreenDeps{m_auth.get(), m_settings.get(), &homeLocationFor, &m_time}, &m_root);
    splash->resize(m_root.size());
    return splash;
  }

  test::ManualTimeSource m_time;
  QWidget m_root;
  RecordingNavigator m_navigator{QStringLiteral("/splash")};
  std::unique_ptr<KivoSettingsController> m_settings;
  std::unique_ptr<AuthController> m_auth;
};

enum class Who { nobody, customer, seller };
enum class Ending { animationEnds, tapAnywhere, skipPill };

// A pending link goes before the home page, and the home page depends on the user and on whether
// the app was launched before. None of it applies once the router has left /splash or /, in which
// case nothing is sent.
TEST_F(SplashScreenTest, HandsOverOnceToWhereTheUserBelongs) {
  const struct Case {
    const char* name;
    Who who;
    bool launched;
    std::optional<QString> pending;
    const char* routerAt;
    Ending ending;
    QStringList expected;
  } cases[] = {
      // Signed out first: the cases only ever sign in further.
      {"first start, nobody signed in", Who::nobody, false, std::nullopt, "/splash", Ending::animationEnds, {"/onboarding"}},
      {"the root location counts as the splash", Who::nobody, false, std::nullopt, "/", Ending::animationEnds,
       {"/onboarding"}},
      {"later start, nobody signed in", Who::nobody, true, std::nullopt, "/splash", Ending::animationEnds,
       {"/customer/home"}},
      {"an empty pending link is ignored", Who::nobody, true, QString(""), "/splash", Ending::tapAnywhere,
       {"/customer/home"}},
      {"the router already moved on", Who::nobody, true, QString("/blog"), "/verify-email?continue=%2Fx",
       Ending::animationEnds, {}},
      {"signed-in seller after the animation", Who::seller, true, std::nullopt, "/splash", Ending::animationEnds,
       {"/seller/home"}},
      {"signed-in seller taps", Who::seller, true, std::nullopt, "/splash", Ending::tapAnywhere, {"/seller/home"}},
      {"a pending deep link wins over the home page", Who::seller, true, QString("/customer/product/9"), "/splash",
       Ending::animationEnds, {"/customer/product/9"}},
      {"signed-in customer presses skip", Who::customer, true, std::nullopt, "/splash", Ending::skipPill,
       {"/customer/home"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeepLinkHandoff::resetForTests();
    m_navigator.gone.clear();
    m_navigator.current = QString::fromLatin1(c.routerAt);
    if (c.who == Who::customer) signInAs(Json::array({"customer"}));
    if (c.who == Who::seller) signInAs(Json::array({"seller"}), Json{{"is_active", true}});
    ASSERT_EQ(m_auth->user().has_value(), c.who != Who::nobody);
    // The launch mark is set once and stays for the following cases, so the cases of a first start
    // must come before all others in the table.
    if (c.launched && !m_settings->hasLaunched()) test::runTask(m_settings->markLaunched());
    DeepLinkHandoff::pendingDeepLinkLocation() = c.pending;

    SplashScreen* splash = makeSplash();
    EXPECT_TRUE(splash->isAnimating());
    // One millisecond short of the 2200 ms the animation takes, counted from the making of this
    // splash. Adding 1 ms then ends it exactly, while a tap or the pill ends it early.
    m_time.advance(2199ms);
    EXPECT_TRUE(m_navigator.gone.isEmpty()) << "nothing before 2.2 s";
    switch (c.ending) {
      case Ending::animationEnds:
        m_time.advance(1ms);
        break;
      case Ending::tapAnywhere:
        // The point lies well below the pill, which sits near the top edge, so the click reaches
        // the splash itself.
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(400, 400));
        break;
      case Ending::skipPill:
        QTest::mouseClick(splash->findChild<QWidget*>("splashSkipPill"), Qt::LeftButton);
        break;
    }
    EXPECT_EQ(m_navigator.gone, c.expected);
    // True even where nothing was sent: finding the router elsewhere uses up the hand-over as
    // well.
    EXPECT_TRUE(splash->hasHandedOver());
    EXPECT_FALSE(splash->isAnimating());
    // Handing over happens once: neither a tap nor the clock sends again.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(400, 400));
    m_time.advance(5000ms);
    EXPECT_EQ(m_navigator.gone, c.expected);
    // The link is consumed only when it was followed. An empty link and the case where the router
    // had moved on are left out, so their pending value is not checked.
    if (c.pending && !c.pending->isEmpty() && !c.expected.isEmpty()) {
      EXPECT_EQ(DeepLinkHandoff::pendingDeepLinkLocation(), std::nullopt);
    }
    delete splash;
  }
}

// The two pieces of state are cleared at different times: the skip flag during construction, the
// pending location once it has been followed. No clock is moved, so the hand-over cannot come from
// the animation.
TEST_F(SplashScreenTest, ALinkThatSkipsTheSplashGoesThereAfterTheFirstFrameAndClearsBoth) {
  DeepLinkHandoff::deepLinkSkipsSplash() = true;
  DeepLinkHandoff::pendingDeepLinkLocation() = QStringLiteral("/customer/store/4");
  SplashScreen* splash = makeSplash();
  EXPECT_FALSE(splash->isAnimating());
  EXPECT_FALSE(DeepLinkHandoff::deepLinkSkipsSplash());
  EXPECT_TRUE(m_navigator.gone.isEmpty()) << "not before the first frame";
  QCoreApplication::processEvents();
  EXPECT_EQ(m_navigator.gone, QStringList{"/customer/store/4"});
  EXPECT_EQ(DeepLinkHandoff::pendingDeepLinkLocation(), std::nullopt);
}

// Covers both ways a hand-over can be outstanding. The clock passes 3000 ms in all, beyond the
// 2200 ms end, after the first splash is gone. The second splash is deleted before the event loop
// can run its hand-over after the first frame.
TEST_F(SplashScreenTest, ASplashClosedBeforeItsEndHandsOverNothing) {
  SplashScreen* splash = makeSplash();
  m_time.advance(1000ms);
  delete splash;
  m_time.advance(2000ms);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_navigator.gone.isEmpty());

  DeepLinkHandoff::deepLinkSkipsSplash() = true;
  delete makeSplash();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_navigator.gone.isEmpty());
}

TEST_F(SplashScreenTest, TheSkipPillReadsArabicInEveryLanguageAtTheReadingEnd) {
  for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    m_root.setLayoutDirection(direction);
    SplashScreen* splash = makeSplash();
    m_root.show();
    QCoreApplication::processEvents();
    auto* pill = splash->findChild<QWidget*>("splashSkipPill");
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->findChild<QLabel*>("splashSkipLabel")->text(), QStringLiteral("تخطي"));
    // The forward arrow follows the reading direction.
    EXPECT_EQ(pill->findChild<KivoIconLabel*>("splashSkipArrow")->iconName(),
              direction == Qt::LeftToRight ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"));
    EXPECT_EQ(pill->y(), 12);
    // QRect::right is x + width - 1, hence the + 1. With a splash 800 wide the pill ends at 784,
    // which leaves 16 free; from right to left the same 16 are on the left.
    if (direction == Qt::LeftToRight) { EXPECT_EQ(pill->geometry().right() + 1, splash->width() - 16); }
    else { EXPECT_EQ(pill->x(), 16); }
    delete splash;
  }
}

TEST(SplashFrame, FollowsTheIntervalsAndCurvesOfTheAnimation) {
  const SplashFrame start = SplashFrame::at(0);
  EXPECT_EQ(start.markTravel, 0);
  EXPECT_DOUBLE_EQ(start.markScale, 0.93);
  EXPECT_EQ(start.markOpacity(), 0);
  // With 1000 as its argument the mark starts 550 to the left, and the 8 it still has to ease back
  // is added: -542 in total.
  EXPECT_DOUBLE_EQ(start.markShift(1000), -550 + 8);
  EXPECT_EQ(start.glintStop(0), 0);  // before the glint the mark is plain gold
  EXPECT_EQ(start.glintStop(2), 0);

  const SplashFrame end = SplashFrame::at(1);
  for (double v : {end.markTravel, end.markReveal, end.shadow, end.glint, end.textFade, end.markOpacity()})
    EXPECT_DOUBLE_EQ(v, 1);
  EXPECT_DOUBLE_EQ(end.markScale, 1.0);
  EXPECT_DOUBLE_EQ(end.markShift(1000), 0);

  // Here -1 stands for under way, strictly between 0 and 1; other values must match. At 0.39 the
  // text is still 0, as it starts at 0.4, while at 0.6 travel and reveal are done and the other
  // three are moving.
  const struct {
    double t;
    double travel, reveal, shadow, glint, text;
  } window[] = {
      // Outside an interval a value rests at its end; the text starts at 0.4, the glint at 0.55.
      {0.05, -1, 0, 0, 0, 0},
      {0.39, -1, -1, -1, 0, 0},
      {0.6, 1, 1, -1, -1, -1},
      {0.96, 1, 1, 1, 1, 1},
  };
  for (const auto& w : window) {
    const SplashFrame f = SplashFrame::at(w.t);
    const auto check = [&](double value, double expected, const char* what) {
      if (expected < 0) { EXPECT_TRUE(value > 0 && value < 1) << what << " at " << w.t << " = " << value; }
      else { EXPECT_DOUBLE_EQ(value, expected) << what << " at " << w.t; }
    };
    check(f.markTravel, w.travel, "travel");
    check(f.markReveal, w.reveal, "reveal");
    check(f.shadow, w.shadow, "shadow");
    check(f.glint, w.glint, "glint");
    check(f.textFade, w.text, "text");
  }
  // The scale overshoots before settling; the mark arrives 8 to the right and eases back.
  double largest = 0;
  // Samples 101 frames in steps of 0.01. Dividing by 100.0 keeps the fraction, which an integer
  // division would drop.
  for (int i = 0; i <= 100; ++i) largest = std::max(largest, SplashFrame::at(i / 100.0).markScale);
  EXPECT_GT(largest, 1.0);
  // Travel is complete at 0.6, so what remains of the shift is only the part of the 8 not yet
  // eased back. It shrinks by 0.66 and is gone by 0.73.
  const double arriving = SplashFrame::at(0.6).markShift(1000);
  const double settling = SplashFrame::at(0.66).markShift(1000);
  EXPECT_GT(arriving, 6);
  EXPECT_LT(arriving, 8);
  EXPECT_GT(settling, 0);
  EXPECT_LT(settling, arriving);
  EXPECT_DOUBLE_EQ(SplashFrame::at(0.73).markShift(1000), 0);
  // During the glint a pale band sits between the two gold stops.
  const SplashFrame glinting = SplashFrame::at(0.75);
  // The stops must rise strictly: two equal ones would leave the pale band without width, as at
  // the start, where the first and last are both 0.
  EXPECT_LT(glinting.glintStop(0), glinting.glintStop(1));
  EXPECT_LT(glinting.glintStop(1), glinting.glintStop(2));
}

}  // namespace
}  // namespace kivo
