/*
 * Drives the captain's home screen against a fake service, a hand-moved clock, a settable position
 * source and a recording navigator. A test sets the server's answers, opens the screen, presses
 * widgets found by object name, then checks labels, request counts and navigator calls. Answers
 * have to be set before the action that fetches them, because a later setting replaces the earlier
 * one for the same route. Delayed answers and the 5 s silent read follow the fake clock, while the
 * QTRY macros give queued work real time to finish.
 */
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "core/utils/detached_task.h"
#include "support/test_gate.h"

#include <QCheckBox>
#include <QLocale>
#include <QToolButton>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

class CaptainHome : public test::CaptainScreenTest {
protected:
  // Calling this again in the middle of a test changes what the next dashboard read gets; figures
  // already on screen stay until that read.
  void serve(Json dashboard) { m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, std::move(dashboard))); }
  // Returns once the first full load has ended, whether it succeeded or failed. A test whose first
  // answer is delayed can't use it, since the wait would run out before the clock moves.
  void open(int width = 1280) {
    m_screen = new CaptainHomeScreen(deps());
    showScreen(m_screen, width);
    QTRY_VERIFY(!m_screen->loading());
  }
  QCheckBox* onlineSwitch() const { return shown<QCheckBox>("captainHomeOnlineSwitch"); }
  // The face on screen, by its name.
  QString face() const {
    // The first visible name wins, and an empty string means that none of these faces is on
    // screen, so a comparison fails with a readable value.
    for (const char* name : {"captainHomeDashboard", "captainHomeNotRegistered", "captainHomePending", "captainHomeRejected",
                             "captainHomeSuspended", "captainHomeError", "captainHomeLoading"}) {
      if (shown(QString::fromLatin1(name))) return QString::fromLatin1(name);
    }
    return QString();
  }
  // Replaced by each open(). Between m_window.reset() and the next open() the tests leave it
  // alone.
  CaptainHomeScreen* m_screen = nullptr;
};

TEST_F(CaptainHome, AnApprovedCaptainSeesTheStatusTheAlertsTheRideAndTheFigures) {
  Json dashboard = test::approvedDashboard(true);
  dashboard["license_alerts"] = Json::array({"Driving licence expires in 5 days", "Vehicle licence expired"});
  // This flag is what the commission limit notice checked below depends on.
  dashboard["debt_status"] = {{"is_exceeded", true}};
  dashboard["active_ride"] = Json{{"status", "ARRIVED"}, {"final_fare", 85}, {"passenger_name", "Omar"},
                                  {"pickup_address", ""}, {"dropoff_address", "Maadi"}};
  serve(dashboard);
  open();
  EXPECT_EQ(face(), "captainHomeDashboard");
  EXPECT_EQ(labels("captainHomeAlert"), (QStringList{"Driving licence expires in 5 days", "Vehicle licence expired"}));
  EXPECT_EQ(label("captainHomeStatusTitle"), "Online & Ready for Rides");
  ASSERT_NE(onlineSwitch(), nullptr);
  EXPECT_TRUE(onlineSwitch()->isChecked());
  EXPECT_NE(shown("captainHomeCommissionLimit"), nullptr);
  EXPECT_EQ(shown("captainServiceBanner"), nullptr);
  // The ride's amount falls back to the final fare; an empty address stays empty.
  EXPECT_EQ(label("captainHomeRideAmount"), "85 EGP");
  EXPECT_EQ(label("captainHomeRideStatus"), "Arrived");
  EXPECT_EQ(label("captainHomeRidePassenger"), "Omar");
  EXPECT_EQ(label("captainHomeRidePickup"), "");
  // The cards share the same child names, so the labels are searched inside one card and not in
  // the whole window. A missing card gives an empty list and a missing label an empty string,
  // which makes the comparison fail without touching a null pointer.
  const auto kpi = [this](const char* card) {
    QWidget* found = shown(QString::fromLatin1(card));
    QStringList texts;
    if (!found) return texts;
    for (const char* part : {"captainKpiValue", "captainKpiSubtitle"}) {
      auto* text = found->findChild<QLabel*>(QString::fromLatin1(part));
      texts << (text ? text->property("fullText").toString() : QString());
    }
    return texts;
  };
  EXPECT_EQ(kpi("captainHomeEarnings"), (QStringList{"120 EGP", "3 completed"}));
  EXPECT_EQ(kpi("captainHomeRating"), (QStringList{"4.5 ⭐️", "12 reviews"}));
  EXPECT_EQ(kpi("captainHomeCommission"), (QStringList{"12.50 EGP", "Settlement"}));
  EXPECT_EQ(kpi("captainHomeCompleted"), (QStringList{"57", "All history"}));
  // The cast is unchecked and relies on the widget of this name being a CaptainTapCard. The
  // earnings card leads nowhere, unlike the rating card clicked below.
  auto* earnings = static_cast<captain::CaptainTapCard*>(shown("captainHomeEarnings"));
  EXPECT_FALSE(earnings->isTappable());

  // Where each control leads: pages of the captain are gone to, the tickets are opened over the home.
  QTest::mouseClick(shown("captainHomeRating"), Qt::LeftButton);
  shown<QPushButton>("captainHomeLiveOrders")->click();
  shown<QPushButton>("captainHomePayNow")->click();
  shown<QPushButton>("captainHomeGoToTrip")->click();
  // Focus comes first so that Return reaches the card as it would for a keyboard user; this proves
  // the card works without a mouse.
  shown("captainHubTickets")->setFocus();
  QTest::keyClick(shown("captainHubTickets"), Qt::Key_Return);
  QTest::mouseClick(shown("captainHubProfile"), Qt::LeftButton);
  // The list follows the order of the presses above. The orders page appears twice, once for the
  // live orders button and once for the button that goes to the trip.
  EXPECT_EQ(m_navigator.calls, (QStringList{"go /captain/feedbacks", "go /captain/orders", "go /captain/finance", "go /captain/orders",
                                            "push /customer/tickets", "go /captain/profile"}));
}

// The is_captain flag is looked at before the status: an approved status without the flag still
// gives the not registered face. A status that is missing or not matched exactly ends at the
// suspended face, so "pending" and "Pending" lead to different faces.
TEST_F(CaptainHome, EachRegistrationStateHasItsFace) {
  const struct {
    const char* rule;
    Json dashboard;
    const char* face;
  } cases[] = {
      {"no captain flag", Json{{"status", "approved"}}, "captainHomeNotRegistered"},
      {"not registered", Json{{"is_captain", true}, {"status", "not_registered"}}, "captainHomeNotRegistered"},
      {"in review", Json{{"is_captain", true}, {"status", "pending"}}, "captainHomePending"},
      {"capital P", Json{{"is_captain", true}, {"status", "Pending"}}, "captainHomeSuspended"},
      {"rejected", Json{{"is_captain", true}, {"status", "rejected"}}, "captainHomeRejected"},
      {"no status", Json{{"is_captain", true}}, "captainHomeSuspended"},
      {"approved", Json{{"is_captain", true}, {"status", "approved"}}, "captainHomeDashboard"},
  };
  for (const auto& c : cases) {
    // Names the failing row in the output, since the checks in the loop share the same source
    // lines.
    SCOPED_TRACE(c.rule);
    serve(c.dashboard);
    open();
    EXPECT_EQ(face(), QString::fromLatin1(c.face));
    // Drops the window before the next row, so that face() can't find a widget left from the
    // previous one.
    m_window.reset();
  }
}

TEST_F(CaptainHome, TheRegistrationFacesLeadToTheFormAndRefreshTheState) {
  AppUser admin;
  admin.roles = {QStringLiteral("super_admin")};
  // Set before open(), because the screen gets its dependencies there.
  m_user = admin;
  serve(Json{{"is_captain", false}});
  open();
  ASSERT_NE(shown("captainHomeAdminNotice"), nullptr);
  shown<QPushButton>("captainHomeAdminRides")->click();
  shown<QPushButton>("captainHomeAdminHome")->click();
  shown<QPushButton>("captainHomeRegister")->click();
  EXPECT_EQ(m_navigator.calls, (QStringList{"go /admin/rides", "go /admin/home", "push /customer/register-captain"}));
  m_window.reset();

  // Same dashboard as before but with no user: the admin notice hangs on the user's role and not
  // on the server's answer.
  m_user.reset();
  serve(Json{{"is_captain", false}});
  open();
  EXPECT_EQ(shown("captainHomeAdminNotice"), nullptr);
  m_window.reset();

  // In review: the refresh reads the state again, and the approval shows the dashboard.
  serve(Json{{"is_captain", true}, {"status", "pending"}});
  open();
  EXPECT_EQ(face(), "captainHomePending");
  serve(test::approvedDashboard(false));
  // The approved answer is already in place when the click starts the read. The clock isn't moved
  // here, so the new face comes from the button and not from the silent read.
  shown<QPushButton>("captainHomePendingRefresh")->click();
  QTRY_COMPARE(face(), QString("captainHomeDashboard"));
  EXPECT_EQ(label("captainHomeStatusTitle"), "Offline");
  EXPECT_FALSE(onlineSwitch()->isChecked());
}

TEST_F(CaptainHome, TheSilentReadRunsEveryFiveSecondsAndAFailedFirstLoadWaitsForIt) {
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(503, Json{{"message", "down"}}));
  open();
  EXPECT_EQ(face(), "captainHomeError");
  EXPECT_EQ(m_screen->error(), QString("Bad response exception: status code 503"));
  // 4900 ms and then 100 ms make exactly 5 s. The count stays at 1, the opening load, just before
  // the limit and goes to 2 on it.
  m_clock.advance(4900ms);
  EXPECT_EQ(requests("GET", test::kCaptainDashboard), 1);
  m_clock.advance(100ms);
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  // Waits for the background read to end; otherwise the face could be checked before the failure
  // has been handled.
  QTRY_VERIFY(!m_screen->refreshing());
  EXPECT_EQ(face(), "captainHomeError");  // a failed background read shows nothing

  serve(test::approvedDashboard(true));
  // The third read succeeds, which both replaces the error face and clears the stored error.
  m_clock.advance(5s);
  QTRY_COMPARE(face(), QString("captainHomeDashboard"));
  EXPECT_FALSE(m_screen->error());

  // A later full load that fails keeps the figures, with no message.
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(500, Json::object()));
  shown<QToolButton>("captainHomeRefresh")->click();
  // Four reads: the opening load, two silent ones and this button. The count is part of the
  // condition because loading() alone could be false before the new load has begun.
  QTRY_VERIFY(!m_screen->loading() && requests("GET", test::kCaptainDashboard) == 4);
  EXPECT_EQ(face(), "captainHomeDashboard");
  // The error is stored although the face stays on the dashboard: figures that were already loaded
  // outrank a later failure.
  EXPECT_TRUE(m_screen->error());
  EXPECT_EQ(snack(), QString());
}

TEST_F(CaptainHome, AnOlderReadNeverReplacesANewerOne) {
  Json older = test::approvedDashboard(false);
  older["today_earnings"] = 10;
  Json newer = test::approvedDashboard(false);
  newer["today_earnings"] = 20;
  // The first request gets the old figure after 8 s and the second gets the new one at once. On
  // the clock, the full load starts at 0 s, the silent read brings 20 at 5 s, and the answer with
  // 10 arrives at 8 s and must be dropped.
  m_service.onSequence("GET", test::kCaptainDashboard,
                       {FakeResponse::json(200, older).withDelay(8s), FakeResponse::json(200, newer)});
  // Built by hand instead of with open(), which would wait for a load that can't end until the
  // clock has moved 8 s.
  m_screen = new CaptainHomeScreen(deps());
  showScreen(m_screen);
  // The full load must be out before the clock moves, so that it takes the slow answer and the
  // silent read takes the fast one.
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 1);
  m_clock.advance(5s);  // the silent read, answered at once
  QTRY_VERIFY(m_screen->dashboard().has_value());
  EXPECT_EQ(m_screen->dashboard()->value("today_earnings", 0), 20);
  EXPECT_TRUE(m_screen->loading());  // the full load is still out
  m_clock.advance(3s);
  QTRY_VERIFY(!m_screen->loading());
  // The late answer still ends loading(), but its figure of 10 doesn't replace the 20 from the
  // read that was started after it.
  EXPECT_EQ(m_screen->dashboard()->value("today_earnings", 0), 20);
}

TEST_F(CaptainHome, GoingOnlineWhilePausedIsRefusedAndGoingOfflineIsNot) {
  Json paused = test::approvedDashboard(false);
  paused["is_service_enabled"] = false;
  paused["service_message"] = "Back at 5 pm";
  serve(paused);
  open();
  EXPECT_NE(shown("captainServiceBanner"), nullptr);
  EXPECT_EQ(label("captainHomeStatusTitle"), "Service Temporarily Paused");
  EXPECT_EQ(label("captainHomeStatusSubtitle"), "Back at 5 pm");
  onlineSwitch()->click();
  QTRY_COMPARE(snack(), QString("Back at 5 pm"));
  EXPECT_EQ(snackColour(), QColor(0xE65100));
  EXPECT_FALSE(onlineSwitch()->isChecked());
  // Gives queued work a chance to run, so that a request sent in spite of the refusal would be
  // counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(requests("POST", test::kCaptainToggle), 0);
  m_window.reset();

  // Without a message the built-in refusal.
  paused.erase("service_message");
  serve(paused);
  open();
  onlineSwitch()->click();
  QTRY_COMPARE(snack(), QString("خدمة المشاوير متوقفة مؤقتاً من قبل الإدارة"));
  m_window.reset();

  // Online while paused: the switch shows off, and switching off is sent.
  paused["is_online"] = true;
  serve(paused);
  m_service.on("POST", test::kCaptainToggle, FakeResponse::json(200, Json{{"is_online", false}}));
  open();
  EXPECT_FALSE(onlineSwitch()->isChecked());
  // The direction comes from the dashboard's is_online and not from the position shown. The switch
  // looks off in both cases, yet here is_online is true, so the press means going offline and
  // isn't refused.
  onlineSwitch()->click();
  QTRY_COMPARE(requests("POST", test::kCaptainToggle), 1);
}

TEST_F(CaptainHome, TheSwitchSendsThePositionShowsTheAnswerAtOnceAndSendsOncePerPress) {
  serve(test::approvedDashboard(false));
  // The delay keeps the switch running until the clock moves, which leaves time to look at the
  // spinner and to press again.
  m_service.on("POST", test::kCaptainToggle, FakeResponse::json(200, Json{{"is_online", true}}).withDelay(1s));
  open();
  onlineSwitch()->click();
  QTRY_VERIFY(m_screen->switching());
  EXPECT_NE(shown("captainHomeSwitchSpinner"), nullptr);
  EXPECT_EQ(onlineSwitch(), nullptr);
  // The spinner has taken the place of the switch, so there is nothing to click and the method is
  // called directly. The call must return without a second request.
  runDetached(m_screen->toggleOnline());  // a second press while the first runs
  QTRY_COMPARE(requests("POST", test::kCaptainToggle), 1);
  EXPECT_EQ(m_service.requestsTo("POST", test::kCaptainToggle).front().json(), Json({{"lat", 30.05}, {"lng", 31.24}}));
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(m_geolocation.lastTimeLimit, 4s);
  EXPECT_EQ(m_geolocation.permissionRequests, 0);
  // The follow-up read is held back: the card shows the answer before it.
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, test::approvedDashboard(true)).withDelay(2s));
  // One second releases the switch's answer but not the dashboard read, which needs two more. The
  // online title can therefore come only from the answer to the POST.
  m_clock.advance(1s);
  QTRY_COMPARE(label("captainHomeStatusTitle"), QString("Online & Ready for Rides"));
  EXPECT_TRUE(onlineSwitch()->isChecked());
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  EXPECT_EQ(requests("POST", test::kCaptainToggle), 1);
}

TEST_F(CaptainHome, WithoutAPositionTheSwitchSendsNoCoordinatesAndAFailureIsShown) {
  // No position is available, yet the switch still goes out. Its body is an empty object, with the
  // coordinates left out and not sent as null.
  m_geolocation.position.reset();
  serve(test::approvedDashboard(false));
  m_service.on("POST", test::kCaptainToggle, FakeResponse::json(500, Json{{"message", "down"}}));
  open();
  onlineSwitch()->click();
  QTRY_COMPARE(requests("POST", test::kCaptainToggle), 1);
  EXPECT_EQ(m_service.requestsTo("POST", test::kCaptainToggle).front().json(), Json::object());
  QTRY_COMPARE(snack(), QString("تعذر تغيير حالة الاتصال: Bad response exception: status code 500"));
  EXPECT_FALSE(m_screen->switching());
  EXPECT_FALSE(onlineSwitch()->isChecked());
  EXPECT_EQ(requests("GET", test::kCaptainDashboard), 1);  // no read after a failure

  // The silent read waits while a switch runs.
  test::TestGate gate;
  // The gate holds back the position, so the switch stays in progress for as long as the test
  // wants, without depending on the clock.
  m_geolocation.answerGate = &gate;
  onlineSwitch()->click();
  QTRY_VERIFY(m_screen->switching());
  m_clock.advance(5s);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests("GET", test::kCaptainDashboard), 1);
  // Opened and waited for before the test ends, because the gate is a local variable that the
  // running switch still depends on.
  gate.open();
  QTRY_VERIFY(!m_screen->switching());
}

TEST_F(CaptainHome, TheHomeSpeaksArabicAfterALiveSwitch) {
  serve(test::approvedDashboard(false));
  open();
  // The language changes while the screen is open, so widgets that already exist must rewrite
  // their texts. Figures keep their digits: 120 stays 120 and only the currency and the wording
  // change.
  m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  QTRY_COMPARE(label("captainHomeStatusTitle"), QString("أنت غير متصل حالياً"));
  auto* earnings = shown("captainHomeEarnings");
  ASSERT_NE(earnings, nullptr);
  EXPECT_EQ(earnings->findChild<QLabel*>("captainKpiValue")->property("fullText").toString(), "120 ج.م");
  EXPECT_EQ(earnings->findChild<QLabel*>("captainKpiSubtitle")->property("fullText").toString(), "3 مشاوير مكتملة اليوم");
  EXPECT_EQ(shown("captainHomeRating")->findChild<QLabel*>("captainKpiSubtitle")->property("fullText").toString(), "إجمالي 12 تقييم");
  EXPECT_EQ(shown<QToolButton>("captainHomeRefresh")->toolTip(), "تحديث البيانات");
}

}  // namespace
}  // namespace kivo
