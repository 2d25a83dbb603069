/*
 * Drives a real CustomerRidesController through the customer's ride flow and checks its state, its
 * messages and the requests it sends. The fixture starts a fake HTTP service with default replies;
 * open() builds the controller on it, loads the status and waits for the answer. A test then
 * scripts replies per route, calls the controller, and reads back its getters or the request
 * bodies the service recorded. Two manual clocks stand still until a test advances them, one for
 * the controller and one for the service's delayed replies, so a test decides which of two answers
 * arrives first. One test also builds the customer shell and the home card, which use process-wide
 * state that is reset around it.
 */
#include "features/rides/presentation/customer_rides_controller.h"

#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/network/map_place_search_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/utils/json_read.h"
#include "features/customer/presentation/customer_routes.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/home_ride_entry_card.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QDeadlineTimer>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::RecordedRequest;
using test::runTask;
using Face = CustomerRidesController::Face;
using Status = CustomerRidesController::StatusLoad;

// The default status reply: the service is on, and the same name is listed both as a city and as a
// governorate. The fixture serves it from the start, and the test with a paused service copies it
// and flips is_enabled.
Json ridesCairoStatus() {
  return Json{{"is_enabled", true},
              {"enabled_cities", Json::array({"القاهرة"})},
              {"enabled_governorates", Json::array({"القاهرة"})},
              {"pricing", Json::object()}};
}

// An area that ridesCairoStatus() serves. The region is not in either list, so it is the city and
// governorate that match.
RideCustomerArea ridesCairoArea() {
  RideCustomerArea area;
  area.governorate = QStringLiteral("القاهرة");
  area.city = QStringLiteral("القاهرة");
  area.region = QStringLiteral("الزمالك");
  return area;
}

// Title and full address get the same text, so a test can compare a field's text without depending
// on which of the two the controller shows.
MapPlaceResult bookedPlace(const QString& address, double lat, double lng) {
  MapPlaceResult result;
  result.title = address;
  result.fullAddress = address;
  result.latitude = lat;
  result.longitude = lng;
  return result;
}

// Waits for the status answer inside a helper that hands back a value (ASSERT cannot be used there).
#define QTRY_VERIFY_IN_HELPER(expr)                                      \
  do {                                                                   \
    QDeadlineTimer deadline(5000);                                       \
    while (!(expr) && !deadline.hasExpired()) QTest::qWait(5);           \
    EXPECT_TRUE(expr) << "still false after waiting";                    \
  } while (false)

class CustomerRidesControllerTest : public ::testing::Test {
protected:
  // Sets up the service, its clock, the client and the place search in the order they depend on
  // each other. The default replies come last; a test replaces one by registering the same route
  // again, before open() if the first load must already see it.
  CustomerRidesControllerTest() {
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(m_service.start());
    // A reply with a delay is held until this clock is advanced, so it stays pending for as long
    // as the test needs.
    m_service.setTimeSource(&m_serviceClock);
    m_http = test::makeTestHttpClient(m_service);
    MapPlaceSearchSettings search;
    // The search base URLs all point at the fake service, so picking places in a test does not
    // reach a public map provider.
    search.arcGisBaseUrl = m_service.baseUrl();
    search.photonBaseUrl = m_service.baseUrl();
    search.nominatimBaseUrl = m_service.baseUrl() + "/";
    search.timeSource = &m_clock;
    m_search = std::make_unique<MapPlaceSearchService>(search);
    m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, ridesCairoStatus()));
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, Json{{"has_active_ride", false}}));
    m_service.on("POST", "/api/customer/rides/estimate", FakeResponse::json(200, Json{{"estimated_fare", 50}}));
  }
  // The controller goes first, while the client, search and clocks it points to still exist. The
  // clock is then detached, since m_serviceClock is declared after m_service and is therefore
  // destroyed before it; the service would otherwise be left with a dangling pointer.
  ~CustomerRidesControllerTest() override {
    m_controller.reset();
    m_service.setTimeSource(nullptr);
  }

  // Builds the controller, starts the status load through refreshArea() and returns once that load
  // has ended. A second call replaces the controller, so a reference from an earlier call is
  // dangling afterwards.
  CustomerRidesController& open(RideCustomerArea area = ridesCairoArea()) {
    CustomerRidesDeps deps;
    deps.http = m_http.get();
    // The area is captured by value and stays fixed for this controller, whatever the caller does
    // with its own copy.
    deps.area = [area] { return area; };
    // The user and the captain flag are read from the fixture on each call, so a test can change
    // them after open() and see the controller follow.
    deps.currentUser = [this] { return m_user; };
    deps.captainApproved = [this] { return m_captainApproved; };
    deps.navigator = [this] { return static_cast<ScreenNavigator*>(&m_navigator); };
    // The screen is English. Messages that have an English form are expected in English below, the
    // others in Arabic.
    deps.isArabic = [] { return false; };
    deps.geolocation = &m_geo;
    deps.placeSearch = m_search.get();
    deps.time = &m_clock;
    // No address is ever found for a position, so a detected location has to be labelled with its
    // coordinates. This and the next two coroutine lambdas capture nothing, so they do not depend
    // on the closure object staying alive.
    deps.reverseGeocode = [](double, double, QString) -> QCoro::Task<std::optional<ResolvedAddress>> { co_return std::nullopt; };
    deps.loadRecentPlaces = []() -> QCoro::Task<QList<MapPlaceResult>> { co_return QList<MapPlaceResult>(); };
    deps.saveRecentPlace = [](MapPlaceResult) -> QCoro::Task<> { co_return; };
    // Keeps the last value reported, so a test can preset the opposite value and tell a real
    // report from none.
    deps.setServiceAvailable = [this](bool on) { m_available = on; };
    m_controller = std::make_unique<CustomerRidesController>(std::move(deps));
    // Connected before refreshArea(), so messages from the first load are recorded too. With the
    // controller itself as context, the connection ends when the controller is destroyed.
    QObject::connect(m_controller.get(), &CustomerRidesController::snack, m_controller.get(),
                     [this](const QString& message, CustomerRidesController::SnackTone, std::chrono::milliseconds) {
                       m_snacks << message;
                     });
    m_controller->refreshArea();
    // Either outcome ends the wait, so a test may open on a failing status. After five seconds
    // without an answer the check fails but the test goes on, as this function must return a
    // reference.
    QTRY_VERIFY_IN_HELPER(m_controller->statusLoad() == Status::done || m_controller->statusLoad() == Status::failed);
    return *m_controller;
  }

  // A destination picked from the results.
  void pickStop(int index, const QString& address, double lat, double lng) {
    // Stops are counted from 0. The pickup is not a stop and is chosen with kPickupTarget instead.
    m_controller->selectPlaceResult(index, bookedPlace(address, lat, lng));
  }

  // Returns the parsed bodies of the requests recorded for one route. A body that does not parse
  // becomes a null Json, so the list keeps one entry per request and its size can be used as a
  // count.
  QList<Json> bodiesTo(const char* method, const char* path) const {
    QList<Json> bodies;
    for (const RecordedRequest& request : m_service.requestsTo(method, path)) bodies << request.json().value_or(Json());
    return bodies;
  }

  test::FakeService m_service;
  // Time for the controller and the place search: polling and the waiting clock move only when
  // this is advanced.
  test::ManualTimeSource m_clock;
  // Time for the service alone. Advancing it releases delayed replies without making the
  // controller's next poll due.
  test::ManualTimeSource m_serviceClock;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<MapPlaceSearchService> m_search;
  test::ScriptedGeolocation m_geo;
  // Starts on the rides location and records what is pushed and what is gone to, so navigation is
  // checked without a router.
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/rides")};
  std::optional<AppUser> m_user;
  bool m_captainApproved = false;
  // The last availability the controller reported through setServiceAvailable.
  bool m_available = false;
  // Message texts in the order they were shown; the tone and the duration are dropped.
  QStringList m_snacks;
  // Declared last so that it is also destroyed first if the destructor body ever changes: its
  // callbacks use the members above.
  std::unique_ptr<CustomerRidesController> m_controller;
};

// A served area opens on booking, and the tab query then switches between the booking and history
// faces without a new load.
TEST_F(CustomerRidesControllerTest, TheStatusDecidesTheFace) {
  CustomerRidesController& rides = open();
  EXPECT_EQ(rides.face(), Face::booking);
  EXPECT_TRUE(m_available);
  rides.setTabFromQuery(QStringLiteral("history"));
  EXPECT_EQ(rides.face(), Face::history);
  rides.setTabFromQuery(QStringLiteral("booking"));
  EXPECT_EQ(rides.face(), Face::booking);
  // The region, the city, and the governorate only where it differs.
  EXPECT_EQ(rides.pickupText(), QStringLiteral("الزمالك، القاهرة"));
}

// Giza is in neither enabled list, so the service being on is not enough and the face is paused.
// The history tab still opens there, so past rides stay reachable where rides are not offered.
TEST_F(CustomerRidesControllerTest, AnAreaOutsideTheServedOnesIsPausedAndAFailureOffersRetry) {
  RideCustomerArea giza;
  giza.city = QStringLiteral("الجيزة");
  giza.governorate = QStringLiteral("الجيزة");
  CustomerRidesController& rides = open(giza);
  EXPECT_EQ(rides.face(), Face::paused);
  rides.setTabFromQuery(QStringLiteral("history"));
  EXPECT_EQ(rides.face(), Face::history);
  // Without a tab value the history face is left, so that the status decides the face again in the
  // steps below.
  rides.setTabFromQuery(std::nullopt);

  m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(500, Json{{"message", "down"}}));
  rides.reloadStatus();
  // Checked without turning the event loop: reloadStatus() must show the loading face at once, not
  // only when the reply comes.
  EXPECT_EQ(rides.face(), Face::loading);
  QTRY_COMPARE(rides.face(), Face::failure);
}

// The customer frame on "/customer/rides" inside a real router, over the service and the place
// of `settings`, as the application builds it.
class RidesFrame {
public:
  // The route table holds one shell, and the redirect callback returns no location, so the router
  // stays on the rides path. The settings and the client are borrowed and must outlive the frame,
  // because the shell builder hands them on as raw pointers.
  RidesFrame(KivoSettingsController* settings, KivoHttpClient* http) {
    RouteTable table{RouteDef::statefulShell(
        QStringLiteral("customer"),
        [settings, http](StatefulNavigationShell* shell, QWidget* child) {
          CustomerShellDeps deps;
          deps.settings = settings;
          deps.http = http;
          return new CustomerShell(shell, child, std::move(deps));
        },
        customerShellBranches())};
    m_router = std::make_unique<AppRouter>(std::move(table), [](const RouteState&) { return std::optional<QString>(); },
                                           QStringLiteral("/customer/rides"));
    m_view = std::make_unique<RouterView>(m_router.get());
    m_view->resize(1100, 800);
    m_view->show();
  }
  // Null until the router view has built its shell frame, so callers check it before they use it.
  CustomerShell* shell() const { return qobject_cast<CustomerShell*>(m_view->currentShellFrame()); }
  // The rides bar's first entry, "Ride", which only a rides bar has.
  bool offersTheRideEntry() const { return shell() && shell()->bottomBar()->findChild<QToolButton*>("rideTab0") != nullptr; }

private:
  // The view holds a plain pointer to the router. Declared after it, the view is destroyed first.
  std::unique_ptr<AppRouter> m_router;
  std::unique_ptr<RouterView> m_view;
};

// Runs each case through the three places that decide for themselves whether rides are offered.
// Each one starts from the opposite answer, so a part that never updates cannot pass by chance.
TEST_F(CustomerRidesControllerTest, TheScreenTheShellAndTheHomeCardAgreeWhetherRidesAreOffered) {
  // Made before the preferences are first used here, so the settings saved by this test go to a
  // temporary home.
  test::TempHome home;
  CaptainState::resetForTests();
  auto settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
  // A copy of the served reply with only is_enabled turned off, so the last case differs from the
  // first in nothing else.
  Json paused = ridesCairoStatus();
  paused["is_enabled"] = false;
  const auto place = [](const char* governorate, const char* city, const char* region) {
    RideCustomerArea where;
    where.governorate = QString::fromUtf8(governorate);
    where.city = QString::fromUtf8(city);
    where.region = QString::fromUtf8(region);
    return where;
  };
  // The second row has the service on but a place in neither list. The third names a city that is
  // not listed and is offered all the same, so the city alone does not decide.
  const struct {
    const char* name;
    Json status;
    RideCustomerArea area;
    bool offered;
  } cases[] = {
      {"a served city", ridesCairoStatus(), place("القاهرة", "القاهرة", "الزمالك"), true},
      {"the service on, the area not served", ridesCairoStatus(), place("الجيزة", "الجيزة", "الدقي"), false},
      {"served by its region", ridesCairoStatus(), place("القاهرة", "مدينة نصر", "القاهرة الجديدة"), true},
      {"the service paused", paused, place("القاهرة", "القاهرة", "الزمالك"), false},
  };
  const char* status = "/api/customer/rides/status";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The shell and the home card take the place from the settings, while the controller is given
    // it by open(). Both must name the same area for the answers to be comparable.
    runTask(settings->setCustomerLocation(c.area.city, c.area.region, std::nullopt, std::nullopt, c.area.governorate));
    m_service.on("GET", status, FakeResponse::json(200, c.status));

    // The rides screen.
    m_available = !c.offered;
    // m_available was just set to the wrong answer, so the check below passes only if the
    // controller reports the right one.
    CustomerRidesController& rides = open(c.area);
    EXPECT_EQ(rides.face() == Face::booking, c.offered);
    EXPECT_EQ(m_available, c.offered);  // what the screen tells the drawer

    // The shell asks on its own for the chosen place; it starts from the other answer, so what it
    // shows is what it was told.
    RideModeState::setServiceAvailable(!c.offered);
    {
      // The frame lives only in this block, so the shell is gone before the status reply is
      // swapped for the home card.
      RidesFrame frame(settings.get(), m_http.get());
      // The frame is built and its status request answered in the event loop, hence the waiting
      // checks. Once the bar has settled, its entry can be checked directly.
      QTRY_VERIFY(frame.shell() && frame.shell()->isRidesPage());
      QTRY_COMPARE(RideModeState::isServiceAvailable(), c.offered);
      QTRY_COMPARE(frame.shell()->showsRidesBar(), c.offered);
      EXPECT_EQ(frame.offersTheRideEntry(), c.offered);
    }

    // The home card. It shows the answer it keeps for the area until its own request answers, so
    // a card that must end hidden starts from a kept "shown" (a first card told the place is
    // served), and one that must end shown starts from nothing kept (hidden).
    HomeRideEntryCard::clearAnswersForTests();
    // Parent of both cards. It owns the second, which is created with a plain new, and deletes it
    // at the end of the pass.
    QWidget slot;
    if (!c.offered) {
      // A reply that lists the case's own city and governorate, so the first card is shown and its
      // answer is kept for the area.
      m_service.on("GET", status,
                   FakeResponse::json(200, Json{{"is_enabled", true},
                                                {"enabled_cities", Json::array({c.area.city->toStdString()})},
                                                {"enabled_governorates", Json::array({c.area.governorate->toStdString()})}}));
      std::unique_ptr<HomeRideEntryCard> first = std::make_unique<HomeRideEntryCard>(settings.get(), m_http.get(), &slot);
      QTRY_VERIFY(first->isShown());
      // The case's real reply has to be back before the second card is created, as that card sends
      // its own request.
      m_service.on("GET", status, FakeResponse::json(200, c.status));
    }
    auto* card = new HomeRideEntryCard(settings.get(), m_http.get(), &slot);
    // Read before the event loop runs, so this sees the kept answer and not the reply: shown for a
    // case that must end hidden, hidden for one that must end shown.
    EXPECT_EQ(card->isShown(), !c.offered);
    QTRY_COMPARE(card->isShown(), c.offered);
  }
  // These states outlive the fixture. Left as they are, they would decide what a later test in the
  // same process starts from.
  RideModeState::resetForTests();
  CaptainState::resetForTests();
  HomeRideEntryCard::clearAnswersForTests();
}

// Walks up the precedence: a plain user is sent to register, an approved captain to the captain
// home, and an admin to the admin home. The captain flag is still true in the last step, so the
// admin role wins over it.
TEST_F(CustomerRidesControllerTest, TheDashboardButtonFollowsTheUser) {
  CustomerRidesController& rides = open();
  EXPECT_EQ(rides.dashboardPath(), QStringLiteral("/customer/register-captain"));
  m_captainApproved = true;
  EXPECT_EQ(rides.dashboardPath(), QStringLiteral("/captain/home"));
  m_user = AppUser::fromJson(Json{{"id", 4}, {"roles", Json::array({"admin"})}});
  EXPECT_TRUE(rides.dashboardIsAdmin());
  EXPECT_EQ(rides.dashboardPath(), QStringLiteral("/admin/home"));
  rides.openDashboard();
  // The dashboard is pushed, not gone to, and the whole list is compared, so a second navigation
  // would fail as well.
  EXPECT_EQ(m_navigator.pushed, QStringList{QStringLiteral("/admin/home")});
}

// A form starts with one stop, so two additions make three. The steps below then follow the same
// list down to its last stop.
TEST_F(CustomerRidesControllerTest, StopsEditedSwappedAndRemoved) {
  CustomerRidesController& rides = open();
  rides.selectPlaceResult(CustomerRidesController::kPickupTarget, bookedPlace("P", 30.04, 31.23));
  rides.addDropoffStop();
  rides.addDropoffStop();
  pickStop(0, "A", 30.05, 31.24);
  pickStop(1, "B", 30.06, 31.25);
  pickStop(2, "C", 30.07, 31.26);
  // The swap reverses the whole route rather than trading two fields: P, A, B, C becomes C, B, A,
  // P, so the stops now read B, A, P.
  rides.swapPickupAndDropoff();
  EXPECT_EQ(rides.pickupText(), QStringLiteral("C"));
  ASSERT_EQ(rides.stops().size(), 3);
  EXPECT_EQ(rides.stops()[0].text, QStringLiteral("B"));
  EXPECT_EQ(rides.stops()[1].text, QStringLiteral("A"));
  EXPECT_EQ(rides.stops()[2].text, QStringLiteral("P"));
  // The coordinates travel with the text, so the old pickup arrives as a confirmed last stop.
  EXPECT_EQ(rides.stops()[2].lat, 30.04);
  EXPECT_EQ(rides.tripType(), QStringLiteral("multi_stop"));

  // The panel stays under the same field when a stop before it goes.
  rides.openSearchPanelFor(2);
  // Removing stop 0 turns B, A, P into A, P. The open field was index 2 and is now index 1, still
  // P.
  rides.removeDropoffStop(0);
  EXPECT_EQ(rides.searchTarget(), 1);
  // Only P is left, and with a single stop the trip type falls back from multi_stop to one_way.
  rides.removeDropoffStop(0);
  EXPECT_EQ(rides.stops().size(), 1);
  EXPECT_EQ(rides.tripType(), QStringLiteral("one_way"));
  // The last stop cannot be removed, so code that reads stops()[0] always finds an entry.
  rides.removeDropoffStop(0);
  EXPECT_EQ(rides.stops().size(), 1);

  // Editing a picked place drops its coordinates.
  rides.onDropoffTextChanged(0, QStringLiteral("Px"));
  EXPECT_FALSE(rides.stops()[0].confirmed());
}

// Books with a third stop left empty. Sent as it stands, that stop would be the destination and B
// a waypoint; instead B has to be the drop-off and A the only waypoint, in the estimate as well as
// in the booking.
TEST_F(CustomerRidesControllerTest, AnEmptyLastStopIsNeverAWaypointAndTheDropOffToo) {
  CustomerRidesController& rides = open();
  rides.selectPlaceResult(CustomerRidesController::kPickupTarget, bookedPlace("Tahrir", 30.0444, 31.2357));
  // Choosing multi_stop brings the form to two stops, so one more addition gives the three
  // asserted below.
  rides.setTripType(QStringLiteral("multi_stop"));
  rides.addDropoffStop();
  ASSERT_EQ(rides.stops().size(), 3);
  pickStop(0, "A", 30.05, 31.24);
  pickStop(1, "B", 30.06, 31.25);
  m_service.on("POST", "/api/customer/rides/request",
               FakeResponse::json(201, Json{{"ride", Json{{"id", 9}, {"status", "requested"}}}}));
  // Awaited so that the last estimate on record was made for the full route; picking the places
  // may have sent earlier ones for part of it.
  runTask(rides.recalculateEstimate());
  runTask(rides.handleBookRide());

  const Json booked = bodiesTo("POST", "/api/customer/rides/request").value(0);
  EXPECT_EQ(booked["waypoints"], Json::parse(R"([{"address": "A", "lat": 30.05, "lng": 31.24}])"));
  // Counts the filled stops A and B, without the empty one. The two leg distances below match it:
  // pickup to A, then A to B.
  EXPECT_EQ(booked["stops_count"], 2);
  // With several stops the drop-off address is the numbered list of them, in the form
  // reorderTrip() later takes apart again.
  EXPECT_EQ(booked["dropoff_address"], "محطة 1: A ➔ محطة 2: B");
  // The coordinates are those of B alone, although the address names both stops.
  EXPECT_EQ(booked["dropoff_lat"], 30.06);
  EXPECT_EQ(booked["leg_distances"].size(), 2);
  const Json estimated = bodiesTo("POST", "/api/customer/rides/estimate").back();
  EXPECT_EQ(estimated["waypoints"], booked["waypoints"]);
  EXPECT_EQ(estimated["stops_count"], 2);
  EXPECT_EQ(rides.collectIntermediateWaypoints().size(), 1);
  // The booking became the active ride, followed every 4 s.
  EXPECT_EQ(rides.face(), Face::active);
  EXPECT_TRUE(rides.isPolling());
}

// An estimate for an earlier choice may be answered after the one for the current choice. The fare
// must stay with the current choice.
TEST_F(CustomerRidesControllerTest, AnOlderEstimateAnsweredLaterChangesNothing) {
  CustomerRidesController& rides = open();
  rides.selectPlaceResult(CustomerRidesController::kPickupTarget, bookedPlace("Tahrir", 30.0444, 31.2357));
  pickStop(0, "Zamalek", 30.06, 31.22);
  // Only the trip with a destination is estimated.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/customer/rides/estimate").size(), 1);
  QTRY_VERIFY(rides.fareEstimate() && rides.fareEstimate()->estimatedFare == 50.0);
  // Only the scooter estimate waits, for 2 s of service time. The car estimate is sent later but
  // answered first, with 33 against 11.
  m_service.on("POST", "/api/customer/rides/estimate", [](const RecordedRequest& request) {
    const bool scooter = request.json().value_or(Json())["vehicle_type"] == "scooter";
    return scooter ? FakeResponse::json(200, Json{{"estimated_fare", 11}}).withDelay(2s)
                   : FakeResponse::json(200, Json{{"estimated_fare", 33}});
  });
  rides.setVehicleType(QStringLiteral("scooter"));
  rides.setVehicleType(QStringLiteral("private_car"));
  QTRY_COMPARE(rides.fareEstimate()->estimatedFare, 33.0);
  // The service answers the scooter estimate now; its reply reaches the client within a few turns.
  m_serviceClock.advance(3s);
  // Nothing signals that a reply was ignored, so a short real wait gives the late 11 time to
  // arrive before the fare is checked again.
  QTest::qWait(200);
  EXPECT_EQ(rides.fareEstimate()->estimatedFare, 33.0);
  EXPECT_EQ(rides.vehicleType(), QStringLiteral("private_car"));
}

// Two checks overlap: the first is held with a ride in its answer, the second says there is none.
// Releasing the first afterwards must not bring its ride back.
TEST_F(CustomerRidesControllerTest, AnOldRequestedReplyNeverBringsARideBack) {
  CustomerRidesController& rides = open();
  // The handler tells the requests apart by order, so the first one must have reached the service
  // before the second check starts.
  int calls = 0;
  m_service.on("GET", "/api/customer/rides/active", [&calls](const RecordedRequest&) {
    ++calls;
    if (calls == 1) {
      return FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 5}, {"status", "requested"}}}})
          .withDelay(2s);
    }
    return FakeResponse::json(200, Json{{"has_active_ride", false}, {"scheduled_rides", Json::array()}});
  });
  bool firstDone = false;
  // Kept in a named variable because a lambda coroutine reads its captures through the closure
  // object. Called as a temporary, it would be left with dangling captures after its first
  // suspension.
  auto first = [&]() -> QCoro::Task<> {
    co_await rides.checkActiveRide();
    firstDone = true;
  };
  // Starts the check without waiting for it; the returned task is held until the test ends.
  auto pending = test::startTask(first());
  QTRY_COMPARE(calls, 1);
  runTask(rides.checkActiveRide());
  EXPECT_FALSE(rides.activeRide().has_value());
  m_serviceClock.advance(3s);
  // Waits for the first check to finish, so the checks below run after the old reply was handled
  // and not before it came.
  QTRY_VERIFY(firstDone);
  EXPECT_FALSE(rides.activeRide().has_value());
  EXPECT_EQ(rides.face(), Face::booking);
  // Taking the old ride back would also have started the polling for it.
  EXPECT_FALSE(rides.isPolling());
}

TEST_F(CustomerRidesControllerTest, TheUntouchedPlaceholderWithoutAPositionSendsNothing) {
  RideCustomerArea nowhere;  // no region or city: the placeholder stays
  nowhere.city = QStringLiteral("");
  // Registered before open(), since open() already loads the status. This reply has no area lists.
  m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, Json{{"is_enabled", true}}));
  CustomerRidesController& rides = open(nowhere);
  ASSERT_EQ(rides.pickupText(), CustomerRidesController::currentLocationPlaceholder());
  // With a destination typed in, the missing pickup is the only thing left to refuse.
  rides.onDropoffTextChanged(0, QStringLiteral("Maadi"));
  runTask(rides.handleBookRide());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/request").isEmpty());
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("يرجى تحديد موقع البداية أولاً"));
}

// Shows the order of the checks through one form that is changed step by step: each refusal adds
// one message, read by its index.
TEST_F(CustomerRidesControllerTest, TheFormIsCheckedBeforeAnythingIsSent) {
  CustomerRidesController& rides = open();
  // The pickup is already filled from the area, so the first message is about the destination.
  runTask(rides.handleBookRide());
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("يرجى تحديد وجهة الوصول أولاً"));
  rides.onDropoffTextChanged(0, QStringLiteral("Maadi"));
  rides.setOtherPassenger(true);
  // A name without a phone number is refused, so another passenger needs both.
  rides.setPassengerName(QStringLiteral("Mona"));
  runTask(rides.handleBookRide());
  EXPECT_EQ(m_snacks.value(1), QStringLiteral("يرجى إدخال اسم ورقم هاتف الراكب الآخر"));
  // Spaces alone count as no pickup. The passenger's phone is still missing here, yet the message
  // is about the pickup, so that check comes first.
  rides.onPickupTextChanged(QStringLiteral("   "));
  runTask(rides.handleBookRide());
  EXPECT_EQ(m_snacks.value(2), QStringLiteral("يرجى تحديد موقع البداية أولاً"));
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/request").isEmpty());
}

// The reply is a success whose ride is a text instead of an object. The controller then fetches
// the active ride itself and takes the ride and the cancellation count from there.
TEST_F(CustomerRidesControllerTest, AnAcceptedReplyWithoutARideObjectFollowsTheServiceWithoutAnError) {
  CustomerRidesController& rides = open();
  rides.onDropoffTextChanged(0, QStringLiteral("Maadi"));
  rides.setOtherPassenger(true);
  rides.setPassengerName(QStringLiteral(" Mona "));
  rides.setPassengerPhone(QStringLiteral("0100"));
  rides.setScheduledTime(QDateTime(QDate(2026, 12, 14), QTime(14, 5), Qt::LocalTime));
  m_service.on("POST", "/api/customer/rides/request", FakeResponse::json(201, Json{{"message", "ok"}, {"ride", "7001"}}));
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 7001}, {"status", "requested"}}},
                                            {"remaining_cancellations", 2}}));
  // Forgets the requests made while opening, so the count below covers only the check that follows
  // the booking.
  m_service.clearRequests();
  runTask(rides.handleBookRide());
  EXPECT_TRUE(m_snacks.isEmpty());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/rides/active").size(), 1);
  ASSERT_TRUE(rides.activeRide().has_value());
  // The id comes from the active-ride reply: the booking reply gave no object to read it from.
  EXPECT_EQ(ride_record::integer(*rides.activeRide(), "id"), 7001);
  EXPECT_EQ(rides.remainingCancellations(), 2);
  // The one-off parts of the form were cleared.
  EXPECT_FALSE(rides.otherPassenger());
  EXPECT_FALSE(rides.scheduledTime().has_value());
  const Json body = bodiesTo("POST", "/api/customer/rides/request").value(0);
  // The chosen local time is sent as it was picked, with milliseconds and no zone: 14:05 stays
  // 14:05.
  EXPECT_EQ(body["scheduled_at"], "2026-12-14T14:05:00.000");
  EXPECT_EQ(body["passenger_name"], "Mona");
  EXPECT_EQ(body["pickup_address"], "الزمالك، القاهرة");
  EXPECT_EQ(body["dropoff_address"], "Maadi");
  // The destination was typed and has no coordinates, and no leg distances are sent with it.
  EXPECT_FALSE(body.contains("leg_distances"));
}

// The text shown is the message if it is not blank, otherwise the first entry under errors, which
// may be a list or a single text.
TEST_F(CustomerRidesControllerTest, ARefusedRequestShowsTheServiceText) {
  struct Case {
    const char* name;
    FakeResponse reply;
    QString shown;
  };
  const Case cases[] = {
      {"message", FakeResponse::json(422, Json{{"message", "No captains now"}}), QStringLiteral("No captains now")},
      {"first error of a list",
       FakeResponse::json(422, Json{{"message", "  "}, {"errors", Json{{"pickup", Json::array({"first", "second"})}}}}),
       QStringLiteral("first")},
      {"a single error text", FakeResponse::json(422, Json{{"errors", Json{{"pickup", "only"}}}}), QStringLiteral("only")},
  };
  CustomerRidesController& rides = open();
  rides.onDropoffTextChanged(0, QStringLiteral("Maadi"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared in each pass so that index 0 is the message of the current case.
    m_snacks.clear();
    m_service.on("POST", "/api/customer/rides/request", c.reply);
    runTask(rides.handleBookRide());
    EXPECT_EQ(m_snacks.value(0), QStringLiteral("تعذر إرسال الطلب: ") + c.shown);
    EXPECT_FALSE(rides.isRequestingRide());
    // A refusal leaves the form filled, which also lets the next case send the same request again.
    EXPECT_EQ(rides.stops()[0].text, QStringLiteral("Maadi"));
  }
}

// On a common time line the first check goes out at 4 s and the second at 8 s. Their answers are
// due at 9 s and 13 s. If a newer check simply cancelled the older one, slow replies would never
// be applied and the ride would never move on.
TEST_F(CustomerRidesControllerTest, RepliesSlowerThanThePollStillMoveTheRideOnToItsRating) {
  CustomerRidesController& rides = open();
  int prompts = 0;
  QObject::connect(&rides, &CustomerRidesController::ratingPromptRequested, &rides, [&prompts] { ++prompts; });
  // Every answer takes 5 s, longer than the 4 s between checks, so the next check is always out.
  m_service.onSequence("GET", "/api/customer/rides/active",
                       {FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 5}, {"status", "accepted"}}}})
                            .withDelay(5s),
                        FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 5}, {"status", "completed"}}}})
                            .withDelay(5s)});
  rides.updateActiveRideState(Json{{"id", 5}, {"status", "requested"}});
  rides.startActiveRidePolling();
  // Both clocks move together, so the polling interval and the reply delays are measured on the
  // same time line.
  const auto pass = [this](std::chrono::seconds step) {
    m_clock.advance(step);
    m_serviceClock.advance(step);
  };
  const auto checks = [this] { return m_service.requestsTo("GET", "/api/customer/rides/active").size(); };
  pass(4s);
  // The request must have reached the service before time moves on, because its 5 s delay is
  // counted from there.
  QTRY_COMPARE(checks(), 1);
  pass(4s);
  QTRY_COMPARE(checks(), 2);  // the first is still unanswered
  pass(1s);                   // the first answer arrives while the second check runs
  QTRY_VERIFY(rides.activeRide() && ride_record::status(*rides.activeRide()) == QLatin1String("accepted"));
  pass(4s);  // the second answer: the trip is over
  QTRY_VERIFY(rides.rideAwaitingRating().has_value());
  EXPECT_EQ(ride_record::integer(*rides.rideAwaitingRating(), "id"), 5);
  // A completed ride leaves the active slot for the rating slot, and the polling ends with it.
  EXPECT_FALSE(rides.activeRide().has_value());
  EXPECT_FALSE(rides.isPolling());
  QTRY_COMPARE(prompts, 1);
}

// The rows share one controller and run in order, so each starts from the count the previous one
// left: 3, then 1, 1 kept, 3, and 3 kept.
TEST_F(CustomerRidesControllerTest, TheActiveRideReplyIsReadStrictly) {
  CustomerRidesController& rides = open();
  const struct {
    const char* name;
    Json reply;
    bool active;
    int cancellations;
  } cases[] = {
      {"text true is no ride", Json{{"has_active_ride", "true"}, {"ride", Json{{"id", 1}, {"status", "requested"}}}}, false, 3},
      {"a ride and a count", Json{{"has_active_ride", true}, {"ride", Json{{"id", 1}, {"status", "accepted"}}}, {"remaining_cancellations", 1}}, true, 1},
      {"an absent count keeps it", Json{{"has_active_ride", true}, {"ride", Json{{"id", 1}, {"status", "accepted"}}}}, true, 1},
      {"null is three", Json{{"has_active_ride", true}, {"ride", Json{{"id", 1}, {"status", "accepted"}}}, {"remaining_cancellations", nullptr}}, true, 3},
      {"a null ride is none", Json{{"has_active_ride", true}, {"ride", nullptr}}, false, 3},
  };
  // Reordering the rows would change the expected counts, since an absent count means the value
  // before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, c.reply));
    runTask(rides.checkActiveRide());
    EXPECT_EQ(rides.activeRide().has_value(), c.active);
    EXPECT_EQ(rides.remainingCancellations(), c.cancellations);
  }
  // The ride that went away is kept for its rating; a completed one too.
  ASSERT_TRUE(rides.rideAwaitingRating().has_value());
  // A completed ride is never made active, even though the reply says there is an active ride. It
  // replaces the ride with id 1 that the rows above left for rating.
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 8}, {"status", "completed"}}}}));
  runTask(rides.checkActiveRide());
  EXPECT_FALSE(rides.activeRide().has_value());
  EXPECT_EQ(ride_record::integer(*rides.rideAwaitingRating(), "id"), 8);
  EXPECT_FALSE(rides.isPolling());
}

// Waiting time is taken from the arrival moment where that can be read, and from the service's own
// count otherwise.
TEST_F(CustomerRidesControllerTest, TheWaitingClockStartsFromTheArrivalAndTicks) {
  CustomerRidesController& rides = open();
  // 75 seconds before the controller's manual clock, not the real time, so the result is exact.
  const QDateTime arrived = m_clock.now().addSecs(-75);
  rides.updateActiveRideState(Json{{"id", 3}, {"status", "arrived"}, {"arrived_at_iso", arrived.toUTC().toString(Qt::ISODate).toStdString()}});
  EXPECT_EQ(rides.waitingSeconds(), 75);
  m_clock.advance(2s);
  // No new reply has come: the two seconds are from the clock alone, 75 + 2 = 77.
  EXPECT_EQ(rides.waitingSeconds(), 77);
  // The arrival text is not a time, so waiting_seconds is used, and its fraction is cut off rather
  // than rounded: 12.9 gives 12.
  rides.updateActiveRideState(Json{{"id", 3}, {"status", "arrived"}, {"arrived_at", "soon"}, {"waiting_seconds", 12.9}});
  EXPECT_EQ(rides.waitingSeconds(), 12);
  // Waiting ends when the trip starts, so the ticker stops with the arrived status.
  rides.updateActiveRideState(Json{{"id", 3}, {"status", "in_progress"}});
  EXPECT_FALSE(rides.isWaitingTickerRunning());
}

// Minutes run on past an hour instead of turning into hours: 6005 s is 100 minutes and 5 seconds.
// A negative time is shown as zero.
TEST(CustomerRidesClock, FormatsMinutesAndSeconds) {
  const std::pair<std::int64_t, const char*> cases[] = {{0, "00:00"},   {75, "01:15"},   {3599, "59:59"},
                                                        {3600, "60:00"}, {6005, "100:05"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CustomerRidesController::formatDuration(seconds), QString::fromUtf8(text));
}

// A code is trimmed and put in capitals, and the field is rewritten to match, so "  abc " becomes
// ABC in both.
TEST_F(CustomerRidesControllerTest, PromoCodesGoWithTheEstimate) {
  CustomerRidesController& rides = open();
  rides.setPromoCodeText(QStringLiteral("  abc "));
  runTask(rides.applyPromoCode());
  EXPECT_EQ(rides.appliedPromoCode(), QStringLiteral("ABC"));
  EXPECT_EQ(rides.promoCodeText(), QStringLiteral("ABC"));
  EXPECT_TRUE(m_snacks.value(0).startsWith(QStringLiteral("Code ABC ready")));
  // Without a destination there is nothing to estimate, so the code is only remembered for later.
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/estimate").isEmpty());

  rides.onDropoffTextChanged(0, QStringLiteral("Maadi"));
  runTask(rides.applyPromoCode());
  EXPECT_EQ(bodiesTo("POST", "/api/customer/rides/estimate").back()["promo_code"], "ABC");
  // Applying a blank field removes the code, and the next estimate leaves the key out altogether
  // instead of sending an empty text.
  rides.setPromoCodeText(QStringLiteral("   "));
  runTask(rides.applyPromoCode());
  EXPECT_FALSE(rides.appliedPromoCode().has_value());
  EXPECT_FALSE(bodiesTo("POST", "/api/customer/rides/estimate").back().contains("promo_code"));
}

// ---- Changes, cancellation and rating ------------------------------------------------------------

TEST_F(CustomerRidesControllerTest, ACancellationAsksOnlyWhatItMustAndFollowsTheReply) {
  // Registered before open(), because the late fee shown in the cancel plan comes from the loaded
  // status.
  m_service.on("GET", "/api/customer/rides/status",
               FakeResponse::json(200, Json{{"is_enabled", true}, {"enabled_cities", Json::array({"القاهرة"})}, {"late_cancel_fee", 20}}));
  CustomerRidesController& rides = open();
  rides.updateActiveRideState(Json{{"id", 5}, {"status", "accepted"}});
  EXPECT_FALSE(rides.cancelPlan().warnArrival);
  // The arrival makes the difference: the same ride gave no warning while it was accepted.
  rides.updateActiveRideState(Json{{"id", 5}, {"status", "arrived"}});
  rides.startActiveRidePolling();
  EXPECT_TRUE(rides.cancelPlan().warnArrival);
  EXPECT_EQ(rides.cancelPlan().fee, 20);

  m_service.on("POST", "/api/customer/rides/5/cancel",
               FakeResponse::json(200, Json{{"late_cancel_fee", 20}, {"remaining_cancellations", nullptr}}));
  // Taken after opening, so the checks below compare against the loads already made.
  const qsizetype statusRequests = m_service.requestsTo("GET", "/api/customer/rides/status").size();
  runTask(rides.cancelActiveRide());
  EXPECT_FALSE(rides.activeRide().has_value());
  EXPECT_FALSE(rides.isPolling());
  EXPECT_FALSE(rides.isWaitingTickerRunning());
  EXPECT_FALSE(rides.isCancelling());
  // A null count means none is left; a charged fee reloads the status.
  EXPECT_EQ(rides.remainingCancellations(), 0);
  // A null count in a cancel reply gives 0, while a null count in the active-ride reply reads as
  // 3, so the two replies cannot share one reading of it.
  EXPECT_TRUE(rides.cancelPlan().limitReached);
  // The reload is not part of the awaited cancellation, hence the wait for its request.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/rides/status").size(), statusRequests + 1);
  // The reply carried no message, so the controller uses its own text. The second cancellation
  // below shows the service's message instead.
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("Ride cancelled successfully"));
  EXPECT_EQ(bodiesTo("POST", "/api/customer/rides/5/cancel").value(0), Json::object());

  // Without the key the count stays; without a fee the status is not asked again.
  QTRY_COMPARE(rides.statusLoad(), Status::done);
  // The previous reload has finished by now; a request still on its way could otherwise upset the
  // count of status requests.
  rides.updateActiveRideState(Json{{"id", 6}, {"status", "requested"}});
  m_service.on("POST", "/api/customer/rides/6/cancel", FakeResponse::json(200, Json{{"message", "Done."}}));
  runTask(rides.cancelActiveRide());
  EXPECT_EQ(rides.remainingCancellations(), 0);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/rides/status").size(), statusRequests + 1);
  EXPECT_EQ(m_snacks.value(1), QStringLiteral("Done."));
}

// A poll that was on its way when the ride was cancelled still describes the ride as active.
// Neither that answer nor a later rating offer for the same ride may undo the cancellation.
TEST_F(CustomerRidesControllerTest, APollSentBeforeACancellationChangesNothingAfterIt) {
  CustomerRidesController& rides = open();
  int prompts = 0;
  QObject::connect(&rides, &CustomerRidesController::ratingPromptRequested, &rides, [&prompts] { ++prompts; });
  rides.updateActiveRideState(Json{{"id", 5}, {"status", "requested"}});
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 5}, {"status", "requested"}}}})
                   .withDelay(2s));
  bool staleDone = false;
  auto stale = [&]() -> QCoro::Task<> {
    co_await rides.checkActiveRide();
    staleDone = true;
  };
  auto pending = test::startTask(stale());
  // The poll has to be with the service before the cancellation starts, otherwise it would not be
  // an old answer.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/rides/active").size(), 1);
  m_service.on("POST", "/api/customer/rides/5/cancel", FakeResponse::json(200, Json{{"remaining_cancellations", 2}}));
  runTask(rides.cancelActiveRide());
  ASSERT_FALSE(rides.activeRide().has_value());
  // Releases the 2 s poll reply, which still reports ride 5 as requested.
  m_serviceClock.advance(3s);
  QTRY_VERIFY(staleDone);
  EXPECT_FALSE(rides.activeRide().has_value());
  EXPECT_FALSE(rides.isPolling());
  // The service then reports the ride gone, even as one to rate: it is not offered.
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", false}, {"pending_rating_ride", Json{{"id", 5}, {"status", "cancelled"}}}}));
  runTask(rides.checkActiveRide());
  // A rating prompt is emitted from the event loop, so pending events are run before checking that
  // none came.
  QCoreApplication::processEvents();
  EXPECT_FALSE(rides.rideAwaitingRating().has_value());
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(rides.face(), Face::booking);
}

// Four different changes fail in turn. Each must leave the ride, the vehicle type and the count as
// they were and clear its own busy flag, or its button would stay blocked.
TEST_F(CustomerRidesControllerTest, FailedChangesShowTheirPrefixAndKeepTheRide) {
  CustomerRidesController& rides = open();
  const Json ride{{"id", 5}, {"status", "accepted"}, {"vehicle_type", "private_car"}};
  rides.updateActiveRideState(ride);
  // One wildcard route makes the four POST requests fail with the same message.
  m_service.on("POST", "/api/customer/rides/*", FakeResponse::json(500, Json{{"message", "down"}}));
  runTask(rides.cancelActiveRide());
  runTask(rides.handleChangeVehicle(5, QStringLiteral("scooter")));
  runTask(rides.changeCaptainAction(5));
  runTask(rides.confirmCaptainAction(5));
  // English screen: only the captain change has an English prefix.
  EXPECT_EQ(m_snacks, (QStringList{QStringLiteral("تعذر الإلغاء: down"), QStringLiteral("تعذر تغيير المركبة: down"),
                                   QStringLiteral("Failed to change captain: down"), QStringLiteral("تعذر التأكيد: down")}));
  // The whole record is compared, so even a single changed field would show.
  EXPECT_EQ(rides.activeRide(), ride);
  EXPECT_EQ(rides.vehicleType(), QStringLiteral("private_car"));
  EXPECT_EQ(rides.remainingCancellations(), 3);
  EXPECT_FALSE(rides.isCancelling() || rides.isRequestingRide() || rides.isChangingCaptain() || rides.isConfirmingCaptain());
}

// When a reply has no ride, the controller first fetches the active one and only then reports
// success, so the message never appears above an outdated ride.
TEST_F(CustomerRidesControllerTest, AChangeWithoutARideAsksTheServiceBeforeItSaysSo) {
  CustomerRidesController& rides = open();
  rides.updateActiveRideState(Json{{"id", 5}, {"status", "accepted"}});
  m_service.on("POST", "/api/customer/rides/5/change-vehicle", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", true}, {"ride", Json{{"id", 5}, {"status", "requested"}, {"vehicle_type", "scooter"}}}}));
  QStringList order;
  // Each message is stored together with the number of active-ride checks sent so far, which turns
  // the order of the two into something that can be compared.
  QObject::connect(&rides, &CustomerRidesController::snack, &rides, [&](const QString& message) {
    order << QStringLiteral("snack ") + message + QStringLiteral(" after ") +
                 QString::number(m_service.requestsTo("GET", "/api/customer/rides/active").size());
  });
  const qsizetype checksBefore = m_service.requestsTo("GET", "/api/customer/rides/active").size();
  runTask(rides.handleChangeVehicle(5, QStringLiteral("scooter")));
  // Kept in a variable because commas inside braces would be taken as separate macro arguments.
  const Json changed{{"vehicle_type", "scooter"}};
  EXPECT_EQ(bodiesTo("POST", "/api/customer/rides/5/change-vehicle").value(0), changed);
  EXPECT_EQ(rides.vehicleType(), QStringLiteral("scooter"));
  // Set from the active-ride reply, as the change reply was an empty object.
  EXPECT_EQ(ride_record::textOr(*rides.activeRide(), "vehicle_type"), QStringLiteral("scooter"));
  EXPECT_EQ(order, QStringList{QStringLiteral("snack Vehicle changed successfully. Searching for new captain... after ") +
                               QString::number(checksBefore + 1)});

  // A reply with the ride is taken as it is.
  m_service.on("POST", "/api/customer/rides/5/confirm-captain",
               FakeResponse::json(200, Json{{"ride", Json{{"id", 5}, {"status", "accepted"}, {"customer_confirmed_at", "2026-03-05T10:00:00Z"}}}}));
  runTask(rides.confirmCaptainAction(5));
  EXPECT_TRUE(json::has(*rides.activeRide(), "customer_confirmed_at"));
  // The count has not moved since the vehicle change: with a ride in the reply no extra check is
  // sent.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/rides/active").size(), checksBefore + 1);
  EXPECT_EQ(m_snacks.back(), QStringLiteral("Captain confirmed successfully 👍"));
}

// claimRatingPrompt() hands out the right to open the rating sheet and releaseRatingPrompt() gives
// it back. Between the two calls no other claim succeeds.
TEST_F(CustomerRidesControllerTest, TheRatingPromptOpensOncePerRideUnlessForced) {
  CustomerRidesController& rides = open();
  const Json ride{{"id", 8}, {"status", "completed"}};
  // Without a usable id the ride could not be rated, so a missing id and 0 are refused even when
  // forced.
  EXPECT_FALSE(rides.claimRatingPrompt(Json{{"status", "completed"}}, true));
  EXPECT_FALSE(rides.claimRatingPrompt(Json{{"id", 0}}, true));
  ASSERT_TRUE(rides.claimRatingPrompt(ride, false));
  // One sheet at a time, forced or not.
  EXPECT_FALSE(rides.claimRatingPrompt(Json{{"id", 9}}, true));
  rides.releaseRatingPrompt();
  // Ride 8 was already offered once, so after the release only a forced claim opens it again.
  EXPECT_FALSE(rides.claimRatingPrompt(ride, false));
  EXPECT_TRUE(rides.claimRatingPrompt(ride, true));
  rides.releaseRatingPrompt();

  // A ride that completes asks for its rating after the frame, forced.
  QList<bool> prompts;
  QObject::connect(&rides, &CustomerRidesController::ratingPromptRequested, &rides,
                   [&prompts](const Json&, bool force) { prompts << force; });
  rides.updateActiveRideState(ride);
  // The signal must not come from inside the update. It follows from the event loop, which is why
  // the next check waits.
  EXPECT_TRUE(prompts.isEmpty());
  QTRY_COMPARE(prompts, QList<bool>{true});
  EXPECT_EQ(rides.rideAwaitingRating(), ride);
}

// submitRating() returns the error text, or no value when it worked. Only a success clears the
// ride that waits for its rating, so a failed one can be sent again.
TEST_F(CustomerRidesControllerTest, ARatingClearsTheRideAwaitingItAndReloadsTheHistory) {
  CustomerRidesController& rides = open();
  rides.updateActiveRideState(Json{{"id", 8}, {"status", "completed"}});
  m_service.on("POST", "/api/customer/rides/8/rate", FakeResponse::json(500, Json{{"message", "later"}}));
  EXPECT_EQ(runTask(rides.submitRating(8, 4, QStringLiteral("Good"))), QStringLiteral("later"));
  EXPECT_TRUE(rides.rideAwaitingRating().has_value());
  m_service.on("POST", "/api/customer/rides/8/rate", FakeResponse::json(200, Json{{"message", "ok"}}));
  m_service.on("GET", "/api/customer/rides/history", FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 8}}})}}));
  EXPECT_EQ(runTask(rides.submitRating(8, 4, std::nullopt)), std::nullopt);
  EXPECT_FALSE(rides.rideAwaitingRating().has_value());
  QTRY_COMPARE(rides.rideHistory().size(), 1);
  // Without a comment the body holds the rating alone; there is no empty or null comment key.
  const Json rated{{"rating", 4}};
  EXPECT_EQ(bodiesTo("POST", "/api/customer/rides/8/rate").back(), rated);

  // The chosen labels are joined with an Arabic comma, and the trimmed text follows after a dash.
  // If only one part is there it stands alone, and if both are empty there is no comment.
  const struct {
    QStringList chosen;
    const char* text;
    std::optional<QString> comment;
  } comments[] = {
      {{}, "   ", std::nullopt},
      {{QStringLiteral("Clean Vehicle ✨"), QStringLiteral("Safe Driving 🚗")}, "  thanks  ",
       QStringLiteral("Clean Vehicle ✨، Safe Driving 🚗 - thanks")},
      {{QStringLiteral("On Time ⏱️")}, "", QStringLiteral("On Time ⏱️")},
      {{}, " nice ", QStringLiteral("nice")},
  };
  for (const auto& c : comments) EXPECT_EQ(CustomerRidesController::ratingComment(c.chosen, QString::fromUtf8(c.text)), c.comment);
}

// ---- History and rebooking ----------------------------------------------------------------------

TEST(CustomerRidesHistoryReply, TheListComesFromWhereTheServicePutsIt) {
  // historyRides() accepts several layouts. A map without any list means no rides, but a data
  // value that is neither a list nor a page is an error, so a broken reply is not mistaken for an
  // empty history.
  const Json ride{{"id", 1}};
  const struct {
    const char* name;
    Json reply;
    int count;
    bool fails;
  } cases[] = {
      {"a list in data", Json{{"data", Json::array({ride, ride})}}, 2, false},
      {"a page in data", Json{{"data", Json{{"data", Json::array({ride})}}}}, 1, false},
      {"a list in rides", Json{{"rides", Json::array({ride})}}, 1, false},
      {"the reply itself", Json::array({ride}), 1, false},
      {"a map without data", Json{{"total", 0}}, 0, false},
      {"a number in data", Json{{"data", 5}}, 0, true},
      {"a number in the page's data", Json{{"data", Json{{"data", "x"}}}}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) {
      EXPECT_ANY_THROW(CustomerRidesController::historyRides(c.reply));
    } else {
      // Counts are enough here, since the rides in the rows are identical.
      EXPECT_EQ(CustomerRidesController::historyRides(c.reply).size(), c.count);
    }
  }
}

// A reply can arrive with status 200 and still fail, here because data is a number. The list
// loaded before must survive next to the error.
TEST_F(CustomerRidesControllerTest, AFailedHistoryLoadKeepsTheRides) {
  CustomerRidesController& rides = open();
  m_service.on("GET", "/api/customer/rides/history", FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}}})}}));
  runTask(rides.loadHistory());
  ASSERT_EQ(rides.rideHistory().size(), 1);
  // The delay keeps the load running while the second call below is made.
  m_service.on("GET", "/api/customer/rides/history", FakeResponse::json(200, Json{{"data", 5}}).withDelay(1s));
  auto pending = test::startTask(rides.loadHistory());
  QTRY_VERIFY(rides.isHistoryLoading());
  // A second load while one runs sends nothing.
  runTask(rides.loadHistory());
  // Two requests in total: the first load and the delayed one. The call in between returned
  // without sending.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/customer/rides/history").size(), 2);
  m_serviceClock.advance(2s);
  QTRY_VERIFY(!rides.isHistoryLoading());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/customer/rides/history").size(), 2);
  EXPECT_EQ(rides.rideHistory().size(), 1);
  EXPECT_TRUE(rides.historyError()->startsWith(QStringLiteral("تعذر تحميل سجل المشاوير: ")));
}

// The calls to reorderTrip() share one form, so whatever a trip leaves out is still there from the
// call before.
TEST_F(CustomerRidesControllerTest, ReturnTripAndRebookFillTheForm) {
  CustomerRidesController& rides = open();
  // Set only to show that loading an old trip clears it; a past booking must not inherit a planned
  // time.
  rides.setScheduledTime(QDateTime::currentDateTime().addDays(1));
  const Json trip{{"pickup_address", "A"}, {"pickup_lat", 30.01}, {"pickup_lng", 31.01}, {"dropoff_address", "B"},
                  {"dropoff_lat", 30.02}, {"dropoff_lng", 31.02}, {"trip_type", "round_trip"}, {"vehicle_type", "luxury"},
                  {"customer_notes", "  gate 3  "}};
  // Reversed, the trip runs from B to A, and each end keeps its own coordinates: the pickup
  // latitude becomes 30.02, that of the old drop-off.
  rides.reorderTrip(trip, true);
  EXPECT_EQ(rides.pickupText(), QStringLiteral("B"));
  EXPECT_EQ(rides.confirmedPickupAddress(), QStringLiteral("B"));
  EXPECT_EQ(rides.pickupLat(), 30.02);
  ASSERT_EQ(rides.stops().size(), 1);
  EXPECT_EQ(rides.stops()[0].text, QStringLiteral("A"));
  EXPECT_EQ(rides.stops()[0].confirmedAddress, QStringLiteral("A"));
  // The way back of a round trip is a single trip, so the type is not carried over when reversed.
  EXPECT_EQ(rides.tripType(), QStringLiteral("one_way"));
  // The record says luxury, but the form is given private_car.
  EXPECT_EQ(rides.vehicleType(), QStringLiteral("private_car"));
  EXPECT_EQ(rides.customerNotes(), QStringLiteral("gate 3"));
  EXPECT_FALSE(rides.scheduledTime().has_value());
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("Return trip (reversed route) loaded and ready 🔁"));
  // The booking tab's location, carrying the ride for a screen built there.
  EXPECT_EQ(m_navigator.gone.value(0), QStringLiteral("/customer/rides?tab=booking"));
  // The any_cast throws if the extra has another type, so this also checks what the route
  // receives.
  EXPECT_EQ(std::any_cast<RideRebookRequest>(m_navigator.goExtras.value(0)).reverse, true);

  // The same trip as it was keeps its trip type.
  rides.reorderTrip(trip, false);
  EXPECT_EQ(rides.pickupText(), QStringLiteral("A"));
  EXPECT_EQ(rides.tripType(), QStringLiteral("round_trip"));

  // Waypoints are the stops between; the destination follows them with the drop-off point.
  rides.reorderTrip(Json{{"pickup_address", "P"},
                         {"dropoff_address", "محطة 1: X ➔ محطة 2: Y"},
                         {"dropoff_lat", "30.05"},
                         {"dropoff_lng", 31.05},
                         {"waypoints", Json::array({Json{{"address", "محطة 1 : X"}, {"lat", 30.03}, {"lng", "abc"}}, 7})},
                         {"trip_scope", "freight"},
                         {"vehicle_type", "scooter"}},
                    false);
  // The entry 7 is not an object and is skipped. That leaves X from the waypoints and Y, the last
  // part of the drop-off label.
  ASSERT_EQ(rides.stops().size(), 2);
  EXPECT_EQ(rides.stops()[0].text, QStringLiteral("X"));
  // X keeps its text but is not confirmed, because its longitude "abc" is not a number. Its
  // station label is removed even with a space before the colon.
  EXPECT_FALSE(rides.stops()[0].confirmedAddress.has_value());
  EXPECT_EQ(rides.stops()[1].text, QStringLiteral("Y"));
  // The latitude was given as text, "30.05", and is read as a number all the same.
  EXPECT_EQ(rides.stops()[1].lat, 30.05);
  EXPECT_EQ(rides.stops()[1].confirmedAddress, QStringLiteral("Y"));
  EXPECT_EQ(rides.tripType(), QStringLiteral("multi_stop"));
  // The freight scope overrides the scooter named in the record.
  EXPECT_EQ(rides.vehicleType(), QStringLiteral("freight_truck"));

  // Without waypoints the labelled drop-off is split; an empty pickup keeps the form's.
  rides.reorderTrip(Json{{"dropoff_address", "محطة 1: X ➔ محطة 2: Y"}, {"dropoff_lat", 30.05}, {"dropoff_lng", 31.05}}, false);
  // P is still there from the previous call, as this trip has no pickup address.
  EXPECT_EQ(rides.pickupText(), QStringLiteral("P"));
  ASSERT_EQ(rides.stops().size(), 2);
  // Only the last part of the split address gets the drop-off point; the stops before it have no
  // known position.
  EXPECT_FALSE(rides.stops()[0].lat.has_value());
  EXPECT_EQ(rides.stops()[1].lng, 31.05);
  // No scope in this trip, so freight stays from the call before.
  EXPECT_EQ(rides.tripScope(), QStringLiteral("freight"));
}

// ---- Scheduled rides and saved places -----------------------------------------------------------

TEST(CustomerRidesScheduledLabel, ReadsInLocalTime) {
  // The ISO field wins over the plain one. Text that is not a time is shown trimmed, and a ride
  // without either gives an empty label. The expected 18:07 UTC as 20:07 holds when the local zone
  // is two hours ahead of UTC on that date.
  const struct {
    Json ride;
    const char* english;
    const char* arabic;
  } cases[] = {
      {Json{{"scheduled_at_iso", "2026-03-05T18:07:00Z"}, {"scheduled_at", "ignored"}}, "5/3 at 20:07", "5/3 • الساعة 20:07"},
      {Json{{"scheduled_at", " 2026-11-20T09:05:00+02:00 "}}, "20/11 at 09:05", "20/11 • الساعة 09:05"},
      {Json{{"scheduled_at", "  tomorrow morning "}}, "tomorrow morning", "tomorrow morning"},
      {Json::object(), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CustomerRidesController::formatScheduledLabel(c.ride, false), QString::fromUtf8(c.english));
    EXPECT_EQ(CustomerRidesController::formatScheduledLabel(c.ride, true), QString::fromUtf8(c.arabic));
  }
}

// A cancellation is held open on ride 41 while another is asked for ride 42. The second is
// dropped, not queued.
TEST_F(CustomerRidesControllerTest, OneScheduledCancellationAtATime) {
  CustomerRidesController& rides = open();
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", false},
                                            {"scheduled_rides", Json::array({Json{{"id", 41}}, Json{{"id", 42}}})}}));
  runTask(rides.checkActiveRide());
  ASSERT_EQ(rides.scheduledRides().size(), 2);
  m_service.on("POST", "/api/customer/rides/41/cancel", FakeResponse::json(200, Json{{"remaining_cancellations", nullptr}}).withDelay(1s));
  // Replaced before the cancellation starts, so the check that follows it finds ride 42 alone and
  // a count of 2.
  m_service.on("GET", "/api/customer/rides/active",
               FakeResponse::json(200, Json{{"has_active_ride", false}, {"scheduled_rides", Json::array({Json{{"id", 42}}})},
                                            {"remaining_cancellations", 2}}));
  auto first = test::startTask(rides.cancelScheduledRide(41));
  // Set before the first suspension, which is what lets the next call see that a cancellation is
  // running.
  EXPECT_EQ(rides.scheduledRideBeingCancelled(), 41);
  runTask(rides.cancelScheduledRide(42));
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/customer/rides/41/cancel").size(), 1);
  m_serviceClock.advance(2s);
  QTRY_VERIFY(!rides.scheduledRideBeingCancelled().has_value());
  // The cancel reply had a null count. The 2 can only come from the active-ride check made
  // afterwards.
  QTRY_COMPARE(rides.remainingCancellations(), 2);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/customer/rides/42/cancel").isEmpty());
  EXPECT_EQ(rides.scheduledRides().size(), 1);
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("Scheduled ride cancelled"));
}

// Saving writes to disk, so the temporary home comes before the controller is built.
TEST_F(CustomerRidesControllerTest, SavedPlacesComeFromTheFormAndFillTheFirstStop) {
  test::TempHome home;
  CustomerRidesController& rides = open();
  // The pickup already shows the area's name, but no place has been chosen for it, so there is
  // nothing to save.
  EXPECT_FALSE(rides.currentPlaceFromSlot(CustomerRidesController::kPickupTarget).has_value());
  rides.selectPlaceResult(CustomerRidesController::kPickupTarget, bookedPlace("Tahrir Square, Downtown, Cairo", 30.04, 31.23));
  rides.selectPlaceResult(0, bookedPlace("دار الأوبرا، الزمالك", 30.04, 31.22));
  // The title is the part before the first Latin comma. The Arabic comma in the next address does
  // not split it, so that title stays whole.
  EXPECT_EQ(rides.currentPlaceFromSlot(CustomerRidesController::kPickupTarget)->title, QStringLiteral("Tahrir Square"));
  EXPECT_EQ(rides.currentPlaceFromSlot(0)->title, QStringLiteral("دار الأوبرا، الزمالك"));
  EXPECT_EQ(rides.currentPlaceFromSlot(0)->source, QStringLiteral("manual"));

  runTask(rides.saveShortcut(QStringLiteral("work"), *rides.currentPlaceFromSlot(0), std::nullopt));
  ASSERT_TRUE(rides.savedPlaces().work.has_value());
  runTask(rides.saveShortcut(QStringLiteral("favorite"), *rides.currentPlaceFromSlot(CustomerRidesController::kPickupTarget),
                             QStringLiteral("  Office  ")));
  // The name given for a favourite is trimmed and takes the place of the title from the form.
  ASSERT_EQ(rides.savedPlaces().favorites.size(), 1);
  EXPECT_EQ(rides.savedPlaces().favorites[0].title, QStringLiteral("Office"));

  // With a pickup in place, a quick destination only sets the first stop.
  rides.addDropoffStop();
  // Only stop 0 is set. As a pickup is in place, the device is not asked for its position, which
  // the zero requests below confirm.
  rides.applyQuickDestination(*rides.savedPlaces().work, QStringLiteral("Work"));
  EXPECT_EQ(rides.stops()[0].text, QStringLiteral("دار الأوبرا، الزمالك"));
  EXPECT_EQ(m_geo.positionRequests, 0);
  EXPECT_EQ(m_snacks.back(), QStringLiteral("Destination set to Work & fare calculated! Tap Request to confirm."));
  rides.clearPickupField();
  // Now the pickup is empty, so the same call asks for the position as well. That runs in the
  // event loop, hence the wait.
  rides.applyQuickDestination(*rides.savedPlaces().work, QStringLiteral("Work"));
  QTRY_COMPARE(m_geo.positionRequests, 1);
}

// An automatic lookup may not change the pickup the customer sees, while one the customer asked
// for may. The two also differ in accuracy, time limit and whether a failure is reported.
TEST_F(CustomerRidesControllerTest, AFarAutomaticPositionOnlyFillsMissingCoordinates) {
  m_geo.position = GeoPosition{31.2001, 29.9187};  // Alexandria, far from Cairo
  CustomerRidesController& rides = open();
  // Remembered so that the automatic lookup can be shown to leave it untouched.
  const QString label = rides.pickupText();
  runTask(rides.detectCurrentLocation(false));
  EXPECT_EQ(rides.pickupText(), label);
  EXPECT_EQ(m_geo.lastAccuracy, LocationAccuracy::low);
  EXPECT_EQ(m_geo.lastTimeLimit, 4000ms);
  EXPECT_FALSE(rides.isLocating());
  // The last known position filled the missing coordinates first.
  EXPECT_EQ(rides.pickupLat(), 31.2001);

  // Asked for, the device position is used, with its coordinates as the label.
  runTask(rides.detectCurrentLocation(true));
  // A requested lookup may take longer for a better position: 7 s and high accuracy, against 4 s
  // and low for the automatic one.
  EXPECT_EQ(m_geo.lastAccuracy, LocationAccuracy::high);
  EXPECT_EQ(m_geo.lastTimeLimit, 7000ms);
  // The coordinates are rounded to three places, 31.2001 to 31.200 and 29.9187 to 29.919. They
  // serve as the label because the fixture's reverse geocoding finds no address.
  EXPECT_EQ(rides.pickupText(), QStringLiteral("موقعي (31.200, 29.919)"));
  EXPECT_TRUE(m_snacks.isEmpty());

  m_geo.serviceEnabled = false;
  runTask(rides.detectCurrentLocation(true));
  EXPECT_EQ(m_snacks.value(0), QStringLiteral("يرجى تفعيل خدمة الموقع GPS أولاً"));
  runTask(rides.detectCurrentLocation(false));
  // Still one message: with the location service off, an automatic lookup stays silent, as nobody
  // asked for it.
  EXPECT_EQ(m_snacks.size(), 1);
  EXPECT_FALSE(rides.isLocating());
}

}  // namespace
}  // namespace kivo
