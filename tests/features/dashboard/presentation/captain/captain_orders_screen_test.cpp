/*
 * Drives the captain's orders screen through its views: radar, active ride, offline, paused and
 * error. A test serves a dashboard and a list of requests, opens the screen and then moves a fake
 * clock by poll periods. Full loads and polls behave differently: a full load fills the screen
 * silently, while a poll also announces new requests and reports the position. Accepting, skipping
 * and switching online are checked for what they send, what they show and how they hold back the
 * poll. Request counts are the main proof, so each expected number includes the opening load.
 */
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"
#include "support/test_gate.h"

#include <QLocale>
#include <QToolButton>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using View = CaptainOrdersScreen::View;

class CaptainTripCentre : public test::CaptainScreenTest {
protected:
  // Sets both routes together, so a test can't leave an old list beside a new dashboard. Without a
  // second argument the list is empty, which gives an empty radar to an online captain.
  void serve(Json dashboard, Json rides = Json::array()) {
    m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, std::move(dashboard)));
    m_service.on("GET", test::kCaptainAvailable, FakeResponse::json(200, Json{{"rides", std::move(rides)}}));
  }
  void open(int width = 1280) {
    m_screen = new CaptainOrdersScreen(deps());
    showScreen(m_screen, width);
    QTRY_VERIFY(!m_screen->loading());
  }
  // One poll tick and its answers.
  void tick() {
    // Counts from the present number, so it can be called at any point of a test. It needs a
    // screen that is free to poll: while a step runs, ticks send nothing and the wait below would
    // run out.
    const int before = requests("GET", test::kCaptainDashboard);
    m_clock.advance(CaptainOrdersScreen::kPollEvery);
    QTRY_VERIFY(requests("GET", test::kCaptainDashboard) == before + 1);
    // The dashboard request is only the start of a tick. This short real wait leaves time for its
    // answer and for the list or position request that may follow.
    QTest::qWait(30);
  }
  QStringList cards() const {
    QStringList names;
    for (QWidget* card : m_window->findChildren<QWidget*>()) {
      // Hidden cards are left out. The prefix is 19 characters long, so "captainRideRequest_11"
      // gives "11".
      if (card->isVisible() && card->objectName().startsWith(QLatin1String("captainRideRequest_"))) names << card->objectName().mid(19);
    }
    return names;
  }
  CaptainOrdersScreen* m_screen = nullptr;
};

TEST_F(CaptainTripCentre, RequestsShownAtOpeningAreAnnouncedOnceAtTheFirstPoll) {
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(11, "Tahrir", 40), test::rideRequest(12, "Dokki", 55)}));
  open();
  EXPECT_EQ(m_screen->view(), View::radar);
  EXPECT_EQ(cards(), (QStringList{"11", "12"}));
  EXPECT_EQ(m_alerts.systemAlerts, 0);  // the full load announces nothing
  EXPECT_TRUE(m_screen->seenRideIds().isEmpty());
  // Stops 100 ms before the first poll. The next tick() moves the clock to 7.9 s and so crosses
  // the 4 s mark once; the one after it ends at 11.9 s and crosses 8 s once.
  m_clock.advance(3900ms);
  EXPECT_EQ(requests("GET", test::kCaptainDashboard), 1);  // the first tick comes at 4 s
  tick();
  // Two alerts, one for each request. The full load had left the set of seen ids empty, so both
  // count as new although their cards were already on screen.
  QTRY_COMPARE(m_alerts.systemAlerts, 2);
  tick();
  tick();
  EXPECT_EQ(m_alerts.systemAlerts, 2);
  // A third request is announced on its own; one without a numeric id never.
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(11, "Tahrir", 40), test::rideRequest(12, "Dokki", 55),
                                                    test::rideRequest(13, "Maadi", 70), test::rideRequest("14", "Giza", 30)}));
  tick();
  // Four cards but three alerts: the request with the text id "14" is listed like the others, yet
  // it isn't announced and doesn't enter the seen ids.
  QTRY_COMPARE(cards().size(), qsizetype(4));
  EXPECT_EQ(m_alerts.systemAlerts, 3);
  EXPECT_EQ(m_screen->seenRideIds(), (QSet<std::int64_t>{11, 12, 13}));
}

TEST_F(CaptainTripCentre, ASkippedRequestListedAgainIsNotAnnouncedAgain) {
  // The id is the JSON number 12.0 on purpose. It must still give 12 in the request path and in
  // the widget names.
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(12.0, "Dokki", 55)}));
  m_service.on("POST", "/api/captain/rides/12/skip", FakeResponse::json(200, Json{{"message", "skipped"}}));
  open();
  tick();
  QTRY_COMPARE(m_alerts.systemAlerts, 1);
  shown<QPushButton>("captainSkip_12")->click();
  // The card goes although the server still lists the ride, and the clock hasn't moved, so no poll
  // has removed it.
  QTRY_COMPARE(cards(), QStringList());
  EXPECT_EQ(requests("POST", "/api/captain/rides/12/skip"), 1);
  EXPECT_EQ(snack(), QString());
  tick();
  QTRY_COMPARE(cards(), QStringList{"12"});
  // The card is back, but skipping didn't take the id out of the seen ones, so the count stays at
  // 1.
  EXPECT_EQ(m_alerts.systemAlerts, 1);
}

TEST_F(CaptainTripCentre, WhileAStepRunsTicksSendNothing) {
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(11, "Tahrir", 40)}));
  m_service.on("POST", "/api/captain/rides/11/accept", FakeResponse::json(200, Json::object()).withDelay(10s));
  open();
  shown<QPushButton>("captainAccept_11")->click();
  QTRY_VERIFY(m_screen->busy());
  EXPECT_FALSE(shown<QPushButton>("captainAccept_11")->isEnabled());
  EXPECT_FALSE(shown<QPushButton>("captainSkip_11")->isEnabled());
  QTRY_COMPARE(requests("POST", "/api/captain/rides/11/accept"), 1);
  // Taken after the accept has been sent, so that a request counted later can only come from a
  // tick.
  const int before = m_service.requestCount();
  // Covers two poll periods, at 4 s and 8 s, and still leaves the accept 2 s short of its answer.
  m_clock.advance(8s);
  QTest::qWait(50);
  EXPECT_EQ(m_service.requestCount(), before);
  // A second press while it runs sends nothing either.
  runDetached(m_screen->acceptRide(11));
  QTest::qWait(20);
  EXPECT_EQ(requests("POST", "/api/captain/rides/11/accept"), 1);
  serve(test::dashboardWithRide(test::activeRide("accepted")));
  // 8 s and 2 s make the 10 s of the accept's delay. The dashboard with the ride is served just
  // before, so the load that follows the accept finds it.
  m_clock.advance(2s);
  QTRY_COMPARE(m_screen->view(), View::activeRide);
  QTRY_VERIFY(!m_screen->busy());
  EXPECT_EQ(snack(), "تم قبول المشوار بنجاح! جاري تحميل المسار... 🚖");
  EXPECT_EQ(requests("GET", test::kCaptainDashboard), 2);  // the full load after the accept
}

TEST_F(CaptainTripCentre, TheViewFollowsTheDashboardInItsOrder) {
  // Paused and offline as well, so that the ride has to win over both of the other reasons for a
  // view.
  Json pausedWithRide = test::dashboardWithRide(test::activeRide("accepted"));
  pausedWithRide["is_service_enabled"] = false;
  pausedWithRide["is_online"] = false;
  Json paused = test::approvedDashboard(true);
  paused["is_service_enabled"] = false;
  Json noFlag = test::approvedDashboard(true);
  noFlag.erase("is_service_enabled");
  Json textOnline = test::approvedDashboard(true);
  // The text "true" must not count as online; only the JSON boolean does.
  textOnline["is_online"] = "true";
  const struct {
    const char* rule;
    Json dashboard;
    View view;
  } cases[] = {
      {"an active ride wins even while paused", pausedWithRide, View::activeRide},
      {"paused", paused, View::servicePaused},
      {"no service flag is running", noFlag, View::radar},
      {"online", test::approvedDashboard(true), View::radar},
      {"offline", test::approvedDashboard(false), View::offline},
      {"only JSON true is online", textOnline, View::offline},
  };
  // The choice of view needs nothing but a dashboard, so the whole order is checked without a
  // screen, a clock or requests.
  for (const auto& c : cases) EXPECT_EQ(CaptainOrdersScreen::contentFor(c.dashboard), c.view) << c.rule;

  paused["service_title"] = "Maintenance";
  serve(paused);
  open();
  EXPECT_EQ(m_screen->view(), View::servicePaused);
  EXPECT_EQ(label("captainServicePausedTitle"), "Maintenance");
  // The dashboard gives a title but no message, so the title is the server's and the message is
  // the built-in one.
  EXPECT_EQ(label("captainServicePausedMessage"),
            "Ride service has been paused by admin for maintenance. Dispatching will resume shortly.");
  // Paused and online: the full load still lists requests, the poll does not, the idle position is reported.
  EXPECT_EQ(requests("GET", test::kCaptainAvailable), 1);
  // This poll reads the dashboard and reports the idle position. The list count stays at the 1
  // from opening, since a poll asks for no requests while the service is paused.
  tick();
  QTRY_COMPARE(requests("POST", test::kCaptainIdleLocation), 1);
  EXPECT_EQ(requests("GET", test::kCaptainAvailable), 1);
  EXPECT_EQ(m_service.requestsTo("POST", test::kCaptainIdleLocation).front().json(), Json({{"lat", 30.05}, {"lng", 31.24}}));
  EXPECT_EQ(m_geolocation.lastTimeLimit, 3s);
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::high);
  shown<QPushButton>("captainGoHome")->click();
  EXPECT_EQ(m_navigator.calls, QStringList{"go /captain/home"});
  // The service back on: the next poll leaves the view by itself.
  serve(test::approvedDashboard(true));
  tick();
  QTRY_COMPARE(m_screen->view(), View::radar);
  EXPECT_NE(shown("captainRadarEmpty"), nullptr);
}

TEST_F(CaptainTripCentre, AFailedFirstLoadShowsItsTextUntilAPollSucceeds) {
  // With no earlier dashboard to fall back on, a failed load has nothing to show but its error.
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(502, Json::object()));
  open();
  EXPECT_EQ(m_screen->view(), View::error);
  EXPECT_EQ(label("captainOrdersError"), "Bad response exception: status code 502");
  serve(test::approvedDashboard(false));
  tick();
  QTRY_COMPARE(m_screen->view(), View::offline);
  // The poll brings a dashboard but leaves the stored error in place. The view must therefore
  // follow the dashboard once there is one, and not the presence of an error.
  EXPECT_TRUE(m_screen->error().has_value());
  // Offline and without a ride: no position is reported; no requests are asked for.
  QTest::qWait(30);
  EXPECT_EQ(requests("POST", test::kCaptainIdleLocation), 0);
  EXPECT_EQ(requests("GET", test::kCaptainAvailable), 0);
}

TEST_F(CaptainTripCentre, AFailedListIsAnEmptyRadarWithoutAMessage) {
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, test::approvedDashboard(true)));
  // Only the list fails. The dashboard still says online, so the view stays on the radar and the
  // failure isn't mentioned.
  m_service.on("GET", test::kCaptainAvailable, FakeResponse::json(500, Json{{"message", "down"}}));
  open();
  EXPECT_EQ(m_screen->view(), View::radar);
  EXPECT_NE(shown("captainRadarEmpty"), nullptr);
  EXPECT_EQ(snack(), QString());
  // A list with something else than ride objects is refused whole.
  m_service.on("GET", test::kCaptainAvailable, FakeResponse::json(200, Json::array({test::rideRequest(11, "Tahrir", 40), 5})));
  tick();
  // The valid request 11 stands beside the number 5, and neither a card nor an alert comes from
  // it.
  EXPECT_TRUE(cards().isEmpty());
  EXPECT_EQ(m_alerts.systemAlerts, 0);
}

TEST_F(CaptainTripCentre, TheRideReportGoesToTheRideWithANumericId) {
  serve(test::dashboardWithRide(test::activeRide("accepted")));
  m_service.on("POST", "/api/customer/rides/7/captain-location", FakeResponse::json(200, Json::object()));
  open();
  EXPECT_EQ(requests("GET", test::kCaptainAvailable), 0);
  tick();
  // With a ride under way the report goes to that ride's route, and the idle route checked next
  // gets nothing.
  QTRY_COMPARE(requests("POST", "/api/customer/rides/7/captain-location"), 1);
  EXPECT_EQ(requests("POST", test::kCaptainIdleLocation), 0);
  Json noId = test::activeRide("accepted");
  // The same id as text. The poll still runs, but the report is left out, so the count stays at 1.
  noId["id"] = "7";
  serve(test::dashboardWithRide(noId));
  tick();
  QTest::qWait(30);
  EXPECT_EQ(requests("POST", "/api/customer/rides/7/captain-location"), 1);
  // No position within the limit: nothing is reported, nothing is shown.
  serve(test::dashboardWithRide(test::activeRide("accepted")));
  m_geolocation.position.reset();
  tick();
  QTest::qWait(30);
  EXPECT_EQ(requests("POST", "/api/customer/rides/7/captain-location"), 1);
  EXPECT_EQ(snack(), QString());
}

TEST_F(CaptainTripCentre, TheSwitchRefusesWhilePausedAndPollsAfterGoingOnline) {
  Json paused = test::approvedDashboard(false);
  paused["is_service_enabled"] = false;
  paused["service_message"] = "Paused for the match";
  serve(paused);
  open();
  // Called directly because the paused view is on screen and not the offline one with its button.
  // The refusal comes before anything is sent.
  runDetached(m_screen->toggleOnline());
  QTRY_COMPARE(snack(), QString("Paused for the match"));
  EXPECT_EQ(snackColour(), QColor(0xE64A19));
  EXPECT_EQ(requests("POST", test::kCaptainToggle), 0);
  m_window.reset();

  serve(test::approvedDashboard(false), Json::array({test::rideRequest(21, "Heliopolis", 65)}));
  m_service.on("POST", test::kCaptainToggle, FakeResponse::json(200, Json{{"is_online", true}}));
  open();
  EXPECT_EQ(m_screen->view(), View::offline);
  // Changed after opening and before the press, so the read that follows the switch finds an
  // online captain.
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(21, "Heliopolis", 65)}));
  shown<QPushButton>("captainGoOnline")->click();
  // The switch's answer first, then at once one poll that lists and announces the requests.
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  QTRY_COMPARE(cards(), QStringList{"21"});
  // The clock hasn't moved, so this second read isn't a timed tick. It behaves like a poll and not
  // like a full load: request 21 is announced at once.
  EXPECT_EQ(m_alerts.systemAlerts, 1);
  EXPECT_EQ(m_service.requestsTo("POST", test::kCaptainToggle).front().json(), Json({{"lat", 30.05}, {"lng", 31.24}}));
  EXPECT_EQ(m_geolocation.lastTimeLimit, 3s);

  m_service.on("POST", test::kCaptainToggle, FakeResponse::json(500, Json::object()));
  shown<QToolButton>("captainGoOffline")->click();
  QTRY_COMPARE(snack(), QString("تعذر تغيير حالة الاتصال: Bad response exception: status code 500"));
  // A failed switch changes nothing on screen: the captain stays online and the radar stays.
  EXPECT_EQ(m_screen->view(), View::radar);
}

TEST_F(CaptainTripCentre, AnOlderAnswerNeverReplacesANewerOne) {
  Json older = test::approvedDashboard(false);
  // Three answers in order: offline for the opening load, offline after 6 s for the poll, online
  // at once for the refresh. The poll leaves at 4 s and is answered at 10 s, long after the
  // refresh that was started later, so its offline state must be dropped.
  m_service.onSequence("GET", test::kCaptainDashboard,
                       {FakeResponse::json(200, test::approvedDashboard(false)), FakeResponse::json(200, older).withDelay(6s),
                        FakeResponse::json(200, test::approvedDashboard(true))});
  m_service.on("GET", test::kCaptainAvailable, FakeResponse::json(200, Json{{"rides", Json::array()}}));
  open();
  m_clock.advance(4s);  // a poll, answered late
  // The poll has to be out before the refresh is clicked, or the two would take each other's
  // answers.
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  shown<QToolButton>("captainOrdersRefresh")->click();  // a full load, answered at once
  QTRY_COMPARE(m_screen->view(), View::radar);
  m_clock.advance(6s);  // the poll's late offline answer (and a newer poll)
  QTest::qWait(80);
  EXPECT_EQ(m_screen->view(), View::radar);
  EXPECT_TRUE(json::readBoolExactTrue(*m_screen->dashboard(), "is_online"));
}

TEST_F(CaptainTripCentre, AFailedAcceptKeepsTheRequestAndLeavingStopsThePoll) {
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(11, "Tahrir", 40)}));
  // The server's own text, "Taken", isn't what the user sees; the message carries the status code.
  m_service.on("POST", "/api/captain/rides/11/accept", FakeResponse::json(409, Json{{"message", "Taken"}}));
  m_service.on("POST", "/api/captain/rides/11/skip", FakeResponse::json(500, Json::object()));
  open();
  shown<QPushButton>("captainAccept_11")->click();
  QTRY_COMPARE(snack(), QString("تعذر قبول المشوار: Bad response exception: status code 409"));
  EXPECT_EQ(cards(), QStringList{"11"});
  // The failure must release the screen again, or the skip pressed next would send nothing.
  EXPECT_FALSE(m_screen->busy());
  shown<QPushButton>("captainSkip_11")->click();
  QTRY_COMPARE(snack(), QString("تعذر تخطي المشوار: Bad response exception: status code 500"));
  EXPECT_EQ(cards(), QStringList{"11"});

  m_window.reset();
  const int before = m_service.requestCount();
  // Three poll periods without a window. An unchanged count shows that the timer ended with the
  // screen.
  m_clock.advance(12s);
  QTest::qWait(50);
  EXPECT_EQ(m_service.requestCount(), before);
}

TEST_F(CaptainTripCentre, TheRequestCardInBothLanguages) {
  // The card shows this fare of 42.5 and not the final fare of 60 set below, and writes it with
  // two decimals.
  Json ride = test::rideRequest(31, "Tahrir Square", 42.5);
  ride["final_fare"] = 60;
  ride["distance_km"] = 5.0;
  ride["vehicle_type"] = "scooter";
  serve(test::approvedDashboard(true), Json::array({ride}));
  open();
  EXPECT_EQ(label("captainRideFare"), "42.50 EGP");
  EXPECT_EQ(label("captainRideDistance"), "Estimated distance: 5.0 km");
  EXPECT_EQ(shown<QPushButton>("captainAccept_31")->text(), "Accept Ride");
  m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  // Both languages keep the decimal in 5.0 and the same digits; the words and the unit change.
  QTRY_COMPARE(label("captainRideDistance"), QString("المسافة التقديرية: 5.0 كم"));
  EXPECT_EQ(label("captainRideFare"), "42.50 ج.م");
  EXPECT_EQ(shown<QPushButton>("captainAccept_31")->text(), "قبول المشوار 🚖");
  EXPECT_EQ(shown<QToolButton>("captainGoOffline")->toolTip(), "إيقاف الاتصال");
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(CaptainTripCentre, TheRadarWorksByKeyboard) {
  serve(test::approvedDashboard(true), Json::array({test::rideRequest(11, "Tahrir", 40)}));
  m_service.on("POST", "/api/captain/rides/11/accept", FakeResponse::json(200, Json::object()));
  open();
  // F5 and Enter on the refresh action load again.
  QTest::keyClick(shown<QPushButton>("captainAccept_11"), Qt::Key_F5);
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  // The load must end before the next key press, so that Return starts a load of its own and the
  // count can reach 3.
  QTRY_VERIFY(!m_screen->loading());
  auto* refresh = shown<QToolButton>("captainOrdersRefresh");
  refresh->setFocus();
  QTest::keyClick(refresh, Qt::Key_Return);
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 3);
  QTRY_VERIFY(!m_screen->loading());
  // Enter on the focused accept button takes the ride.
  serve(test::dashboardWithRide(test::activeRide("accepted")));
  // Looked up after both reloads and not kept from before them, because a load may have built the
  // cards again.
  auto* accept = shown<QPushButton>("captainAccept_11");
  accept->setFocus();
  QTest::keyClick(accept, Qt::Key_Return);
  QTRY_COMPARE(requests("POST", "/api/captain/rides/11/accept"), 1);
  QTRY_COMPARE(m_screen->view(), View::activeRide);
  // Escape closes the cancellation dialog without a request.
  shown<QPushButton>("captainCancelRide")->setFocus();
  QTest::keyClick(shown<QPushButton>("captainCancelRide"), Qt::Key_Return);
  // The dialog must be open before Escape is sent, otherwise the check that it has closed would
  // prove nothing.
  QDialog* dialog = openDialog("captainCancelDialog");
  ASSERT_NE(dialog, nullptr);
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(visibleDialog("captainCancelDialog") == nullptr);
  // The active ride has id 7, so a cancellation would be counted on this route.
  EXPECT_EQ(requests("POST", "/api/captain/rides/7/cancel"), 0);
}

}  // namespace
}  // namespace kivo
