/*
 * Exercises the ride route map card in layers, from pure functions to the whole widget. The first
 * tests feed records and coordinates to the parsing, heading, chip and title functions and compare
 * results from case tables. The widget tests open the card through the fixture, which points its
 * routing at a loopback service and its glide and delays at a hand-driven clock, so a test decides
 * when time passes. Replies still travel through the Qt event loop, which is why checks on them
 * spin it with QTRY macros or processEvents(). The navigation tests also swap the engine's
 * messenger for one that answers URL launcher calls and logs them.
 */
#include "features/rides/presentation/widgets/ride_route_map_widget.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/platform/engine_binding.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/rides/presentation/widgets/ride_route_markers.h"
#include "features/rides/presentation/widgets/ride_route_navigation.h"
#include "features/rides/presentation/widgets/ride_route_plan.h"
#include "core/utils/fixed_decimals.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"

#include <kivo/engine/binary_messenger.h>
#include <kivo/engine/standard_codec.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using namespace ride_route;

// The wildcard covers the coordinate part of the path, so one registered reply serves whatever
// points a ride asks for; tests that care about the points check the recorded path.
const QString kRoutes = QStringLiteral("/route/v1/driving/*");

// ---- Reading the record and the route arithmetic --------------------------------------------------

TEST(RideRouteRecord, APositionNeedsTwoNumbersAndIsNotZeroZero) {
  // Zero is a valid latitude by itself, but 0, 0 together counts as no position, whether written
  // as integers or reals. Text is not converted, so "30.05" is refused, and so are null and true.
  const struct {
    Json lat, lng;
    std::optional<MapLatLng> expected;
  } cases[] = {
      {30.05, 31.24, MapLatLng{30.05, 31.24}},
      {0, 31.24, MapLatLng{0, 31.24}},
      {0, 0, std::nullopt},
      {0.0, 0.0, std::nullopt},
      {"30.05", 31.24, std::nullopt},
      {nullptr, 31.24, std::nullopt},
      {true, 31.24, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lat.dump() + ", " + c.lng.dump());
    EXPECT_EQ(parseLatLng(c.lat, c.lng), c.expected);
  }
  // Bad entries are dropped one by one instead of spoiling the list: of these four, the bare 5 and
  // the entry with a text latitude go, and the other two stay in order.
  EXPECT_EQ(parsePointList(Json::array({{{"lat", 30.1}, {"lng", 31.1}}, 5, {{"lat", "x"}, {"lng", 31}},
                                         {{"lat", 30.2}, {"lng", 31.2}}})),
            (QList<MapLatLng>{{30.1, 31.1}, {30.2, 31.2}}));
  // A single point object is not a list of one; without an enclosing array the result is empty.
  EXPECT_TRUE(parsePointList(Json{{"lat", 30.1}, {"lng", 31.1}}).isEmpty());
}

TEST(RideRouteRecord, TwoWheelersAreNamedInTheFirstPresentVehicleKind) {
  // The first field present decides, even when a later one would match: Sedan on the ride hides
  // the captain's bike, and vehicle_type "car" hides vehicle_name "bike". Matching ignores case,
  // finds the word inside longer text and knows the Arabic name. With no field at all the answer
  // is false.
  const struct {
    Json ride;
    bool scooter;
  } cases[] = {
      {Json{{"vehicle_type", "Motorcycle"}}, true},
      {Json{{"vehicle_type", "E-Bike"}}, true},
      {Json{{"captain", {{"vehicle_type", "دراجة نارية"}}}}, true},
      {Json{{"captain_info", {{"vehicle_name", "Vespa Scooter"}}}}, true},
      {Json{{"vehicle_type", "Sedan"}, {"captain", {{"vehicle_type", "bike"}}}}, false},
      {Json{{"captain_info", {{"vehicle_type", "car"}, {"vehicle_name", "bike"}}}}, false},
      {Json::object(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ride.dump());
    EXPECT_EQ(isScooterVehicle(c.ride), c.scooter);
  }
}

TEST(RideRouteRecord, RoutePointsFollowTheRideStatus) {
  const Json pickup{{"pickup_lat", 30.1}, {"pickup_lng", 31.1}};
  // Builds a full trip with one stop, then lets the case's own keys overwrite or extend it, so
  // each row states just what differs.
  auto ride = [&](Json extra) {
    Json r = pickup;
    r["dropoff_lat"] = 30.3;
    r["dropoff_lng"] = 31.3;
    r["waypoints"] = Json::array({{{"lat", 30.2}, {"lng", 31.2}}});
    for (const auto& [k, v] : extra.items()) r[k] = v;
    return r;
  };
  const MapLatLng p{30.1, 31.1}, stop{30.2, 31.2}, d{30.3, 31.3}, c{30.0, 31.0};
  // A known captain replaces the pickup as the start once the ride is in progress, and while
  // accepted the route ends at the pickup, leaving out the stop. Without a captain, "arriving"
  // falls back to the planned trip, while "in progress" with neither captain nor pickup starts at
  // kDefaultCenter. A record lacking both pickup and drop-off gives nullopt, not an empty list.
  const struct {
    const char* rule;
    Json ride;
    std::optional<QList<MapLatLng>> points;
  } cases[] = {
      {"planned trip", ride({{"status", "preview"}}), QList<MapLatLng>{p, stop, d}},
      {"captain on the way to the pickup", ride({{"status", "accepted"}, {"captain_lat", 30.0}, {"captain_lng", 31.0}}),
       QList<MapLatLng>{c, p}},
      {"arriving without a captain", ride({{"status", "arriving"}}), QList<MapLatLng>{p, stop, d}},
      {"in progress from the captain", ride({{"status", "in_progress"}, {"captain_lat", 30.0}, {"captain_lng", 31.0}}),
       QList<MapLatLng>{c, stop, d}},
      {"in progress from Cairo", Json{{"status", "in_progress"}, {"dropoff_lat", 30.3}, {"dropoff_lng", 31.3},
                                      {"waypoints", Json::array({{{"lat", 30.2}, {"lng", 31.2}}})}},
       QList<MapLatLng>{kDefaultCenter, stop, d}},
      {"arrived is a planned trip", ride({{"status", "arrived"}, {"captain_lat", 30.0}, {"captain_lng", 31.0}}),
       QList<MapLatLng>{p, stop, d}},
      {"no pickup and no drop-off", Json{{"status", "accepted"}, {"captain_lat", 30.0}, {"captain_lng", 31.0}},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(routeRequestPoints(c.ride), c.points);
  }
}

TEST(RideRouteGlide, HeadingTurnsTheShortWayRound) {
  // From 350 to 10 the short way is +20 degrees, so a quarter of it gives 355 and half gives
  // north. Inputs outside 0 to 360 are accepted too: 720 to 45 ends at 45.
  const struct {
    double from, to, t, expected;
  } cases[] = {
      {350, 10, 0.5, 0},   {350, 10, 0.25, 355}, {350, 10, 1, 10},  {10, 350, 0.5, 0},
      {10, 350, 0.75, 355}, {90, 270, 0.5, 180}, {0, 90, 0.5, 45},  {720, 45, 1, 45},
      {-30, 30, 0.5, 0},   {200, 100, 0.5, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
    // A result meant to be north may come out as 360 or a hair below it. Adding 1e-9 before fmod
    // pushes both past the wrap to about 0, and the 1e-6 tolerance absorbs the addition.
    EXPECT_NEAR(std::fmod(interpolatedHeading(c.from, c.to, c.t) + 1e-9, 360.0), c.expected, 1e-6);
  }
}

TEST(RideRouteGlide, BearingAndNextRoutePoint) {
  // Points are latitude first. The eastward and westward pairs lie on the equator because
  // elsewhere the starting bearing between two points of equal latitude is not exactly 90 or 270.
  EXPECT_NEAR(calculateBearing({30, 31}, {31, 31}), 0, 1e-9);
  EXPECT_NEAR(calculateBearing({0, 31}, {0, 32}), 90, 1e-9);
  EXPECT_NEAR(calculateBearing({31, 31}, {30, 31}), 180, 1e-9);
  EXPECT_NEAR(calculateBearing({0, 32}, {0, 31}), 270, 1e-9);

  const QList<MapLatLng> route{{30, 31}, {30.1, 31.1}, {30.2, 31.2}};
  // These results fit taking the route point nearest the position and returning the one after it.
  // Near 30.1 that is 30.2; beyond the end there is none after, so the last point itself is
  // returned.
  EXPECT_EQ(findNextRoutePoint(route, {30.09, 31.1}), (MapLatLng{30.2, 31.2}));
  EXPECT_EQ(findNextRoutePoint(route, {29, 30}), (MapLatLng{30.1, 31.1}));
  EXPECT_EQ(findNextRoutePoint(route, {31, 32}), (MapLatLng{30.2, 31.2}));
  // A route of one point has no next point, so the position passed in comes back unchanged.
  EXPECT_EQ(findNextRoutePoint({{30, 31}}, {29, 30}), (MapLatLng{29, 30}));
}

TEST(RideRouteChip, KilometresWithOneDecimalAndWholeMinutes) {
  // Zero minutes drops the time part, and zero kilometres gives an empty text even when minutes
  // are known. Rounding can carry into the whole part: 9.96 becomes 10.0.
  const struct {
    double km;
    int minutes;
    QString text;
  } cases[] = {
      {12.34, 28, QStringLiteral("12.3 كم • 28 د")}, {12.34, 0, QStringLiteral("12.3 كم")},
      {12.25, 1, QStringLiteral("12.3 كم • 1 د")},   {0.05, 0, QStringLiteral("0.1 كم")},
      {9.96, 3, QStringLiteral("10.0 كم • 3 د")},    {0, 12, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(routeChipText(c.km, c.minutes), c.text);
  }
  // 0.125 and -2.5 are exact in binary, so they are true ties, and ties go away from zero: 0.13
  // and -3.
  EXPECT_EQ(formatFixedDecimals(0.125, 2), QStringLiteral("0.13"));
  EXPECT_EQ(formatFixedDecimals(12.35, 1), QStringLiteral("12.3"));  // 12.35 is a little under
  EXPECT_EQ(formatFixedDecimals(-2.5, 0), QStringLiteral("-3"));
}

TEST(RideRouteTexts, TitleAndTargetFollowTheStatus) {
  // An accepted ride waits until customer_confirmed_at is present. The target is the pickup
  // address before the trip and the drop-off address once in progress; a record without the
  // address gives an empty text. An empty record is titled as one heading to the pickup.
  const struct {
    Json ride;
    QString english, arabic, target;
  } cases[] = {
      {Json{{"status", "accepted"}, {"pickup_address", "Tahrir"}}, "Waiting client confirmation",
       "بانتظار تأكيد العميل لبدء الملاحة", "Tahrir"},
      {Json{{"status", "accepted"}, {"customer_confirmed_at", "2026-01-01"}, {"pickup_address", "Tahrir"}},
       "Route to Pickup", "المسار نحو نقطة الركوب", "Tahrir"},
      {Json{{"status", "in_progress"}, {"pickup_address", "Tahrir"}, {"dropoff_address", "Zamalek"}},
       "Route to Destination", "المسار نحو وجهة الوصول", "Zamalek"},
      {Json{{"status", "arrived"}}, "Arrived at pickup", "وصل الكابتن لنقطة الانطلاق", ""},
      {Json::object(), "Route to Pickup", "المسار نحو نقطة الركوب", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ride.dump());
    EXPECT_EQ(routeTitle(c.ride, false), c.english);
    EXPECT_EQ(routeTitle(c.ride, true), c.arabic);
    EXPECT_EQ(targetAddress(c.ride), c.target);
  }
}

// Degrees between two headings, the short way.
double angularGap(double a, double b) {
  // The result lies between 0 and 180. For 350 and 10 the raw gap is 340, and the smaller of 340
  // and 360 - 340 is 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Serves platform channels through `messenger` for the life of this object, then restores the
// binding as it was.
class ScopedHostMessenger {
public:
  // The old state is read in the initialiser list, before initForTests() replaces it in the body;
  // reading it later would save this object's own messenger. The messenger is borrowed, so it must
  // be declared before this object and so outlive it.
  explicit ScopedHostMessenger(engine::BinaryMessenger* messenger)
      : m_hadEngine(EngineBinding::isInitialized()), m_previous(EngineBinding::messenger()),
        m_assets(EngineBinding::assetsPath()) {
    EngineBinding::initForTests(messenger, m_assets);
  }
  ~ScopedHostMessenger() {
    // If no engine was set up before, putting back a messenger would leave the binding
    // initialised, so it is reset instead.
    if (m_hadEngine) EngineBinding::initForTests(m_previous, m_assets);
    else EngineBinding::reset();
  }

private:
  bool m_hadEngine;
  engine::BinaryMessenger* m_previous;
  QString m_assets;
};

// ---- The card over a routing service on loopback ---------------------------------------------------

Json geometryReply(const QList<MapLatLng>& points, double metres, double seconds) {
  // Coordinates go out longitude first, the GeoJSON order, the reverse of MapLatLng. A mix-up here
  // would show as swapped points in routePoints().
  Json coordinates = Json::array();
  for (const MapLatLng& p : points) coordinates.push_back(Json::array({p.longitude, p.latitude}));
  return Json{{"routes", Json::array({{{"distance", metres}, {"duration", seconds},
                                       {"geometry", {{"coordinates", coordinates}}}}})}};
}

// The base record most widget tests alter. Its id, 41, ends up in the button names the tests look
// up, and its heading of 0 is what the card treats as unknown when the captain moves.
Json acceptedRide() {
  return Json{{"id", 41},           {"status", "accepted"},       {"customer_confirmed_at", "now"},
              {"pickup_lat", 30.1}, {"pickup_lng", 31.1},         {"pickup_address", "Tahrir Square"},
              {"dropoff_lat", 30.3}, {"dropoff_lng", 31.3},       {"dropoff_address", "Zamalek"},
              {"captain_lat", 30.0}, {"captain_lng", 31.0},       {"captain_heading", 0}};
}

// Owns what one card needs: clock, routing service, parent widget and the card. The clock is
// declared first, so it is destroyed last, after the service and card that hold pointers to it;
// the card comes after the host for the same reason.
class RideRouteMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running, so no card is opened against a
    // service without an address.
    ASSERT_TRUE(osrm.start());
    // The service shares the card's clock, so a reply with a delay is held until a test advances
    // the time.
    osrm.setTimeSource(&clock);
    // The tile server is a process-wide setting. It has to be saved before the override below so
    // that TearDown() can give later tests the old one.
    previousTiles = mapTileServer();
    // Tiles are not part of these tests: an unused loopback port refuses them at once.
    setMapTileServer({QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"),
                      QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")});
    host.resize(420, 600);
  }
  void TearDown() override {
    // The card goes before the tile server is restored, so no open map can pick up the restored
    // address.
    card.reset();
    setMapTileServer(previousTiles);
  }

  // Replaces the current card. The new one is built first and the old one is destroyed on
  // assignment, so a reference from an earlier open() is dead afterwards. Events are processed
  // once so that showing and first layout are done on return.
  RideRouteMapWidget& open(Json ride, bool captainView = false, int height = 250) {
    RoadRouteSettings routing;
    routing.baseUrl = osrm.baseUrl();
    card = std::make_unique<RideRouteMapWidget>(std::move(ride), captainView, height, &host, &clock, routing);
    card->resize(420, 500);
    host.show();
    card->show();
    QCoreApplication::processEvents();
    return *card;
  }
  template <typename T>
  T* find(const QString& name) const {
    // Searches the whole tree under the card by object name and gives null when there is no such
    // child of type T. A card must be open.
    return card->findChild<T*>(name);
  }

  test::ManualTimeSource clock;
  test::FakeService osrm;
  MapTileServerSettings previousTiles;
  QWidget host;
  std::unique_ptr<RideRouteMapWidget> card;
};

TEST_F(RideRouteMapTest, DrawsTheRoadRouteWithItsChipAfterThePill) {
  const QList<MapLatLng> road{{30.0, 31.0}, {30.05, 31.02}, {30.1, 31.1}};
  osrm.on("GET", kRoutes, test::FakeResponse::json(200, geometryReply(road, 12340, 1656)));
  RideRouteMapWidget& map = open(acceptedRide());

  // These three checks see the card before the routing answer is handled; the QTRY_VERIFY below
  // then spins the event loop until it is.
  EXPECT_TRUE(map.isRouting());
  EXPECT_TRUE(find<QFrame>("routingPill")->isVisible());
  EXPECT_EQ(find<QLabel>("routingText")->text(), QStringLiteral("Routing..."));
  QTRY_VERIFY(!map.isRouting());
  ASSERT_EQ(osrm.requestCount(), 1);
  // An accepted ride with a known captain asks for captain to pickup, longitude first. The
  // drop-off is absent from the request.
  EXPECT_EQ(osrm.requests().first().path, QStringLiteral("/route/v1/driving/31,30;31.1,30.1"));

  EXPECT_EQ(map.routePoints(), road);
  EXPECT_FALSE(find<QFrame>("routingPill")->isVisible());
  // 12340 m is 12.34 km, shown as 12.3, and 1656 s is 27.6 minutes, shown as 28.
  EXPECT_EQ(find<QLabel>("distanceChip")->text(), QStringLiteral("12.3 كم • 28 د"));
  EXPECT_EQ(find<QLabel>("routeTitle")->text(), QStringLiteral("Route to Pickup"));
  EXPECT_EQ(find<QLabel>("routeSubtitle")->text(), QStringLiteral("Tahrir Square"));
  // List order is drawing order as the test expects it: the wide halo first, then the coloured
  // line.
  const QList<MapPolyline> lines = map.mapView()->polylines();
  ASSERT_EQ(lines.size(), 2);  // halo and line; no track
  EXPECT_EQ(lines[0].width, 8);
  EXPECT_EQ(lines[1].color, QColor(0xC7, 0x92, 0x2A));
  EXPECT_EQ(lines[1].points, road);
  // The camera fit runs after the frame: every point of the ride is inside the view.
  QTRY_VERIFY(map.mapView()->zoom() != RideRouteMapWidget::kInitialZoom);
  // The third point is the drop-off, which is not on the drawn route; the fit has to include it
  // all the same.
  for (const MapLatLng& p : {MapLatLng{30.0, 31.0}, MapLatLng{30.1, 31.1}, MapLatLng{30.3, 31.3}}) {
    const QPointF screen = map.mapView()->latLngToScreen(p);
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(map.mapView()->size())).contains(screen));
  }
}

TEST_F(RideRouteMapTest, AFailedRouteIsStraightAndShowsNoChip) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(503, Json{{"message", "busy"}}));
  Json ride = acceptedRide();
  ride["vehicle_type"] = "Motorcycle";
  RideRouteMapWidget& map = open(ride);
  QTRY_VERIFY(!map.isRouting());
  // When the service fails, the route becomes the requested points joined directly, here captain
  // to pickup. It has no distance, so the chip stays hidden, but halo and line are still drawn.
  EXPECT_EQ(map.routePoints(), (QList<MapLatLng>{{30.0, 31.0}, {30.1, 31.1}}));
  EXPECT_FALSE(map.routeDistanceKm());
  EXPECT_FALSE(find<QLabel>("distanceChip")->isVisible());
  ASSERT_EQ(map.mapView()->polylines().size(), 2);
  EXPECT_EQ(map.mapView()->polylines()[1].color, QColor(0xEA, 0x58, 0x0C));  // two-wheeler orange
  EXPECT_EQ(find<RideRouteCaptainAvatar>("captainMarker")->isScooter(), true);
}

TEST_F(RideRouteMapTest, WithoutARouteToDrawNoRequestIsSent) {
  // The starting centre is the captain when known, kDefaultCenter when the record has no position,
  // and the pickup in the last case. There, equal pickup and drop-off collapse into one route
  // point, too few for a line or a request.
  const struct {
    const char* rule;
    Json ride;
    QList<MapLatLng> route;
    MapLatLng centre;
  } cases[] = {
      {"no pickup and no drop-off", Json{{"id", 1}, {"status", "accepted"}, {"captain_lat", 30.2}, {"captain_lng", 31.2}},
       {}, {30.2, 31.2}},
      {"nothing at all", Json{{"id", 2}}, {}, kDefaultCenter},
      {"pickup and drop-off at one place",
       Json{{"id", 3}, {"pickup_lat", 30.1}, {"pickup_lng", 31.1}, {"dropoff_lat", 30.1}, {"dropoff_lng", 31.1}},
       {{30.1, 31.1}}, {30.1, 31.1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    RideRouteMapWidget& map = open(c.ride);
    EXPECT_NEAR(map.mapView()->center().latitude, c.centre.latitude, 1e-9);
    EXPECT_NEAR(map.mapView()->center().longitude, c.centre.longitude, 1e-9);
    EXPECT_DOUBLE_EQ(map.mapView()->zoom(), RideRouteMapWidget::kInitialZoom);
    // Gives a deferred camera fit the chance to run, so the second zoom check proves that none was
    // scheduled.
    QCoreApplication::processEvents();
    EXPECT_EQ(map.routePoints(), c.route);
    EXPECT_FALSE(map.isRouting());
    EXPECT_TRUE(map.mapView()->polylines().isEmpty());
    EXPECT_DOUBLE_EQ(map.mapView()->zoom(), RideRouteMapWidget::kInitialZoom);  // no fit either
  }
  // The count adds up over the three cards, so one check covers every case.
  EXPECT_EQ(osrm.requestCount(), 0);
}

// The second load either asks again or sets its single point without asking; either way the held
// answer of the first load arrives last and must change nothing.
TEST_F(RideRouteMapTest, ALateAnswerForAnEarlierLoadChangesNothing) {
  // The stale route detours through 29, 30 and claims 99 km, so any leak of it into the card would
  // differ plainly from the fresh 20 km route.
  const QList<MapLatLng> stale{{30.0, 31.0}, {29.0, 30.0}, {30.1, 31.1}};
  const QList<MapLatLng> fresh{{30.0, 31.0}, {30.2, 31.25}, {30.3, 31.3}};
  const QString firstPath = QStringLiteral("/route/v1/driving/31,30;31.1,30.1");
  // Only the accepted ride's captain-to-pickup path is held for 3 s of clock time. The in-progress
  // ride asks for captain to drop-off, a different path, and is answered at once.
  osrm.on("GET", kRoutes, [&](const test::RecordedRequest& request) {
    if (request.path == firstPath) return test::FakeResponse::json(200, geometryReply(stale, 99000, 6000)).withDelay(3s);
    return test::FakeResponse::json(200, geometryReply(fresh, 20000, 1500));
  });

  Json travelling = acceptedRide();
  travelling["status"] = "in_progress";
  // With neither captain nor drop-off, just the pickup is left, so this load sets one route point
  // and sends nothing.
  Json cancelled = Json{{"id", 41}, {"status", "cancelled"}, {"pickup_lat", 30.1}, {"pickup_lng", 31.1}};
  const struct {
    const char* rule;
    Json second;
    QList<MapLatLng> route;
    std::optional<double> km;
    int requests;
  } cases[] = {
      {"a newer request answered first", travelling, fresh, 20.0, 2},
      {"a newer load without a request", cancelled, {{30.1, 31.1}}, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Both cases share one service; clearing lets waitForRequests(1) and the request counts refer
    // to this card alone.
    osrm.clearRequests();
    RideRouteMapWidget& map = open(acceptedRide());
    // The first answer is still held by the clock, so a spy attached after open() misses nothing.
    QSignalSpy answers(&map, &RideRouteMapWidget::routeAnswerArrived);
    // The first request must have reached the service before the second load; otherwise there
    // would be no late answer to test.
    ASSERT_TRUE(osrm.waitForRequests(1));
    EXPECT_TRUE(map.isRouting());

    map.setRide(c.second);
    // With a second request, its answer is the first to arrive. Without one, no answer comes
    // before the clock moves, so there is nothing to wait for.
    if (c.requests == 2) QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();  // the fit after the frame
    EXPECT_EQ(map.routePoints(), c.route);
    EXPECT_FALSE(map.isRouting());
    // Parking the camera far from the ride makes a fit triggered by the late answer visible in the
    // checks below.
    map.mapView()->move({25.0, 33.0}, 6);  // the user looks elsewhere

    clock.advance(3s);  // the first answer is let go
    QTRY_COMPARE(answers.count(), c.requests);
    // The signal's first argument is false for an answer that was discarded. The signal still
    // fires then, which gives the test something to wait on.
    EXPECT_EQ(answers.last().at(0).toBool(), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(osrm.requestCount(), c.requests);
    EXPECT_EQ(map.routePoints(), c.route);
    EXPECT_EQ(map.routeDistanceKm(), c.km);
    EXPECT_FALSE(map.isRouting());
    EXPECT_FALSE(find<QFrame>("routingPill")->isVisible());
    EXPECT_NEAR(map.mapView()->center().latitude, 25.0, 1e-9);
    EXPECT_NEAR(map.mapView()->center().longitude, 33.0, 1e-9);
    EXPECT_DOUBLE_EQ(map.mapView()->zoom(), 6);
  }
}

TEST_F(RideRouteMapTest, TheVehicleGlidesInOnePointFourSecondsTurningTheShortWay) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  Json ride = acceptedRide();
  ride["captain_heading"] = 350;
  RideRouteMapWidget& map = open(ride);
  QTRY_VERIFY(!map.isRouting());
  EXPECT_NEAR(map.currentCaptainHeading(), 350, 1e-9);

  ride["captain_lat"] = 30.02;
  ride["captain_lng"] = 31.04;
  ride["captain_heading"] = 10;
  map.setRide(ride);
  // A new position starts a glide from the old one instead of jumping, so at zero elapsed time
  // nothing has moved.
  EXPECT_EQ(map.currentCaptainPosition(), (MapLatLng{30.0, 31.0}));
  // 700 ms is half of 1400 ms, and a symmetric ease-in-out passes exactly one half there: 30.0 to
  // 30.02 gives 30.01, 31.0 to 31.04 gives 31.02, and 350 to 10 gives north.
  clock.advance(700ms);  // the ease-in-out curve is at its middle
  const auto middle = map.currentCaptainPosition();
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->latitude, 30.01, 1e-9);
  EXPECT_NEAR(middle->longitude, 31.02, 1e-9);
  EXPECT_NEAR(std::fmod(map.currentCaptainHeading() + 1e-9, 360.0), 0, 1e-6);  // through north, not 180
  // The vehicle drawn at the last frame (688 ms) is within a degree of north as well.
  auto* avatar = find<RideRouteCaptainAvatar>("captainMarker");
  ASSERT_NE(avatar, nullptr);
  // The map computes its heading for the clock's exact time, while the avatar keeps the value of
  // its last frame, 12 ms earlier, so it is slightly short of north and may read just under 360.
  // angularGap() handles that wrap.
  EXPECT_LT(angularGap(avatar->heading(), 0), 1.0);
  // The route line starts at the moving vehicle.
  EXPECT_EQ(map.displayedRoutePoints().first(), *middle);

  // 700 + 720 ms is 1420 ms, 20 ms beyond the glide, leaving room for a closing frame. The avatar
  // needs it, since it changes on frames.
  clock.advance(720ms);  // past the end: the last frame settles on the target
  EXPECT_EQ(map.currentCaptainPosition(), (MapLatLng{30.02, 31.04}));
  EXPECT_NEAR(map.currentCaptainHeading(), 10, 1e-9);
  EXPECT_NEAR(avatar->heading(), 10, 1e-9);
}

TEST_F(RideRouteMapTest, AnUnknownHeadingPointsAlongTheMovement) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  Json ride = acceptedRide();
  RideRouteMapWidget& map = open(ride);
  QTRY_VERIFY(!map.isRouting());
  // The heading stays 0 in both records, which counts as unknown, so the bearing of the movement
  // is used instead. At latitude 30 a step of 0.01 degrees east starts at about 89.9975 degrees,
  // hence the looser tolerance against 90.
  ride["captain_lng"] = 31.01;  // due east
  map.setRide(ride);
  clock.advance(1400ms);
  EXPECT_NEAR(map.currentCaptainHeading(), calculateBearing({30.0, 31.0}, {30.0, 31.01}), 1e-9);
  EXPECT_NEAR(map.currentCaptainHeading(), 90, 0.01);
}

TEST_F(RideRouteMapTest, FollowTogglesAndAlwaysCentresTheCaptain) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  RideRouteMapWidget& map = open(acceptedRide());
  QTRY_VERIFY(!map.isRouting());
  // Lets the opening camera fit finish, so it cannot run later and undo the centring checked
  // below.
  QCoreApplication::processEvents();
  auto* follow = find<QToolButton>("follow_captain_41");
  ASSERT_NE(follow, nullptr);
  EXPECT_TRUE(follow->isVisible());
  EXPECT_EQ(follow->toolTip(), QStringLiteral("Follow Captain Live"));
  EXPECT_TRUE(map.isFollowing());
  // Following is on at the start, so the first click turns it off and the second on again. Both
  // clicks centre the captain at zoom 15.5, which the move before each click makes observable.
  for (const bool following : {false, true}) {
    map.mapView()->move({25, 33}, 5);
    follow->click();
    EXPECT_EQ(map.isFollowing(), following);
    EXPECT_NEAR(map.mapView()->center().latitude, 30.0, 1e-9);
    EXPECT_NEAR(map.mapView()->center().longitude, 31.0, 1e-9);
    EXPECT_DOUBLE_EQ(map.mapView()->zoom(), 15.5);
  }
  // The loop ends with following switched on, so this is the button's active colour.
  EXPECT_EQ(follow->property("background").value<QColor>(), QColor(0xF5, 0x9E, 0x0B));
}

TEST_F(RideRouteMapTest, ALaterRecordWithoutTheCaptainKeepsTheVehicleAndRoutesWithoutIt) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  Json ride = acceptedRide();
  RideRouteMapWidget& map = open(ride);
  QTRY_VERIFY(!map.isRouting());
  // Losing the captain's position changes the route, now pickup to drop-off, and hides the follow
  // button, but the vehicle marker stays at its last known place.
  ride.erase("captain_lat");
  ride.erase("captain_lng");
  map.setRide(ride);
  QTRY_COMPARE(osrm.requestCount(), 2);
  EXPECT_EQ(osrm.requests().last().path, QStringLiteral("/route/v1/driving/31.1,30.1;31.3,30.3"));
  EXPECT_EQ(map.currentCaptainPosition(), (MapLatLng{30.0, 31.0}));
  EXPECT_NE(find<RideRouteCaptainAvatar>("captainMarker"), nullptr);
  EXPECT_FALSE(find<QToolButton>("follow_captain_41")->isVisible());
}

TEST_F(RideRouteMapTest, MovedPickupOrStopsAloneDoNotAskAgain) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  Json ride = acceptedRide();
  RideRouteMapWidget& map = open(ride);
  QTRY_VERIFY(!map.isRouting());
  // Captain, status and drop-off are unchanged, so the card keeps its route. The record is still
  // taken in: the new stop gets its marker without a request.
  ride["pickup_lat"] = 30.15;
  ride["waypoints"] = Json::array({{{"lat", 30.2}, {"lng", 31.2}}});
  // 0 and 0.0 must count as the same heading; a comparison by number type would see a change here.
  ride["captain_heading"] = 0.0;  // the same value written as a real
  map.setRide(ride);
  QCoreApplication::processEvents();
  EXPECT_EQ(osrm.requestCount(), 1);
  EXPECT_EQ(map.findChildren<RideRouteStopMarker*>().size(), 1);
}

TEST_F(RideRouteMapTest, ExpandTogglesTheHeightAndTheTagsCarryTheRideId) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  RideRouteMapWidget& map = open(acceptedRide(), true, 260);
  auto* expand = find<QToolButton>("map_expand_41");
  ASSERT_NE(expand, nullptr);
  ASSERT_NE(find<QToolButton>("map_fit_41"), nullptr);
  ASSERT_NE(find<QToolButton>("fit_route_41"), nullptr);
  EXPECT_EQ(find<QWidget>("mapArea")->height(), 260);
  EXPECT_EQ(expand->toolTip(), QStringLiteral("Expand"));
  // Runs the opening fit now, so the zoom of 5 set below can change later only through the expand
  // button's own fit.
  QCoreApplication::processEvents();
  map.mapView()->move({25, 33}, 5);
  expand->click();
  EXPECT_TRUE(map.isExpanded());
  EXPECT_EQ(find<QWidget>("mapArea")->maximumHeight(), 440);
  // The camera is fitted 150 ms later, after the map has grown.
  clock.advance(149ms);
  // At 149 ms a fit that was already due would run here, so the zoom of 5 shows the delay is not
  // shorter than 150 ms.
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(map.mapView()->zoom(), 5);
  clock.advance(1ms);
  QTRY_VERIFY(map.mapView()->zoom() != 5);
  // The drop-off is the northernmost point of the ride, so a positive y means the fit kept it
  // below the top edge.
  EXPECT_GT(map.mapView()->latLngToScreen({30.3, 31.3}).y(), 0);
  EXPECT_EQ(expand->toolTip(), QStringLiteral("Collapse"));
  EXPECT_EQ(find<QPushButton>("navigate")->text(), QStringLiteral("Turn-by-Turn GPS Navigation 🧭"));
  // Every button stays reachable: none covers another.
  QList<QRect> boxes;
  for (const char* tag : {"follow_captain_41", "fit_route_41", "map_fit_41", "map_expand_41"}) {
    boxes << find<QToolButton>(tag)->geometry();
  }
  // Compares each pair once, six for four buttons. A mere touch of edges does not count as
  // intersecting.
  for (int i = 0; i < boxes.size(); ++i) {
    for (int j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
  }
}

TEST_F(RideRouteMapTest, ArabicTextsAndRightToLeft) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  // The card takes its language and direction from its parent, so the locale must be set before
  // open().
  host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  Json ride = acceptedRide();
  ride["status"] = "in_progress";
  RideRouteMapWidget& map = open(ride);
  EXPECT_EQ(map.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(find<QLabel>("routeTitle")->text(), QStringLiteral("المسار نحو وجهة الوصول"));
  EXPECT_EQ(find<QLabel>("routeBadge")->property("icon").toString(), QStringLiteral("flag"));
  EXPECT_EQ(find<QLabel>("routingText")->text(), QStringLiteral("جاري رسم المسار..."));
  EXPECT_EQ(find<QPushButton>("navigate")->text(), QStringLiteral("تتبع المسار في خرائط Google 🧭"));
  EXPECT_EQ(find<RideRouteEndpointMarker>("pickupMarker")->label(), QStringLiteral("الركوب"));
  // In a 420 pixel wide card, an x below 100 shows that the button column has moved to the left
  // with the mirrored layout.
  EXPECT_LT(find<QToolButton>("map_expand_41")->x(), 100);  // the end edge is on the left
  host.setLocale(QLocale::c());
}

TEST_F(RideRouteMapTest, ClosingTheCardAbortsItsRoutingRequest) {
  test::FakeResponse stall;
  // The service takes the request and keeps the connection open, so the count can fall to zero
  // only if the card itself drops it.
  stall.neverAnswer = true;
  osrm.on("GET", kRoutes, stall);
  open(acceptedRide());
  ASSERT_TRUE(osrm.waitForRequests(1));
  EXPECT_EQ(osrm.openConnections(), 1);
  card.reset();
  // The service notices the closed socket through the event loop, so the count has to be awaited.
  QTRY_COMPARE(osrm.openConnections(), 0);
}

// ---- Navigation through the host's URL launcher ----------------------------------------------------

// The host side of "kivo/url_launcher": answers as the case says and records every call.
class UrlLauncherHost final : public engine::BinaryMessenger {
public:
  // Cases fill this in declaration order: {false, true, true, true} means no app, with every
  // launch succeeding. An empty optional stands for an error reply, which the card treats
  // differently from a plain false.
  struct Answers {
    std::optional<bool> canLaunchApp = true;    // none: the host answers with an error
    bool launchApp = true;
    std::optional<bool> launchWebExternal = true;
    bool launchWebDefault = true;
  } answers;
  QStringList calls;  // "method mode url"

  void send(const std::string& channel, const engine::Bytes& message, engine::BinaryReply reply) override {
    const auto call = engine::StandardMethodCodec::decodeMethodCall(message);
    // A message for another channel, or one that cannot be decoded, is dropped without a reply and
    // is not recorded.
    if (channel != "kivo/url_launcher" || !call) return;
    const QString url = QString::fromStdString(*call->arguments.find("url")->getIf<std::string>());
    const engine::EncodableValue* modeValue = call->arguments.find("mode");
    const QString mode = modeValue ? QString::fromStdString(*modeValue->getIf<std::string>()) : QString("-");
    calls << QString::fromStdString(call->method) + ' ' + mode + ' ' + url;
    const bool app = url.startsWith("google.navigation:");
    std::optional<bool> result;
    // The method is tested before the link, since canLaunch and launch both arrive with the app
    // link. Web launches are then told apart by mode, so the external try and the default fallback
    // can have different outcomes.
    if (call->method == "canLaunch") result = answers.canLaunchApp;
    else if (app) result = answers.launchApp;
    else if (mode == "externalApplication") result = answers.launchWebExternal;
    else result = answers.launchWebDefault;
    const engine::Bytes bytes = result ? engine::StandardMethodCodec::encodeSuccessEnvelope(engine::EncodableValue(*result))
                                       : engine::StandardMethodCodec::encodeErrorEnvelope("ACTIVITY_NOT_FOUND", "No app");
    // The reply is posted to the event loop, so it reaches the caller after send() has returned,
    // as from a real host. Reply and bytes are captured by copy because both outlive this call.
    if (reply) QTimer::singleShot(0, [reply, bytes] { reply(bytes); });
  }
  void setMessageHandler(const std::string&, engine::BinaryMessageHandler) override {}
};

TEST_F(RideRouteMapTest, NavigationOpensTheAppLinkElseTheWebLink) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  const QString web = QStringLiteral("https://www.google.com/maps/dir/?api=1&destination=");
  // The comma in the position is percent-encoded in the web link but left plain in the app link.
  const QString pickupWeb = web + QStringLiteral("30.1%2C31.1&travelmode=driving");
  const QString app = QStringLiteral("google.navigation:q=30.1,31.1&mode=d");
  // A drop-off at 0, 0 is no position, so there is no app link to probe and the first call is
  // already the web launch. The label must be encoded: a bare & would cut the destination short at
  // "City Stars ".
  Json noTarget = acceptedRide();
  noTarget["status"] = "in_progress";
  noTarget["dropoff_lat"] = 0;
  noTarget["dropoff_lng"] = 0;
  noTarget["dropoff_address"] = "City Stars & Mall";
  const struct {
    const char* rule;
    Json ride;
    UrlLauncherHost::Answers answers;
    QStringList calls;
  } cases[] = {
      {"the app link opens", acceptedRide(), {}, {"canLaunch - " + app, "launch externalApplication " + app}},
      {"no app: the web link with the position", acceptedRide(), {false, true, true, true},
       {"canLaunch - " + app, "launch externalApplication " + pickupWeb}},
      {"the app link fails: the web link", acceptedRide(), {std::nullopt, true, true, true},
       {"canLaunch - " + app, "launch externalApplication " + pickupWeb}},
      {"no external browser: the default way", acceptedRide(), {false, true, false, true},
       {"canLaunch - " + app, "launch externalApplication " + pickupWeb, "launch platformDefault " + pickupWeb}},
      {"a target at 0, 0 goes by its label", noTarget, {},
       {"launch externalApplication " + web + "City%20Stars%20%26%20Mall&travelmode=driving"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    UrlLauncherHost launcher;
    launcher.answers = c.answers;
    ScopedHostMessenger binding(&launcher);
    open(c.ride);
    find<QPushButton>("navigate")->click();
    QTRY_COMPARE(launcher.calls.size(), c.calls.size());
    // The wait above ends as soon as the expected number of calls is reached; another turn of the
    // event loop gives an unwanted extra call time to show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.calls, c.calls);
    EXPECT_EQ(KivoSnackBar::current(card.get()), nullptr);
    // The card is closed before the binding and the launcher leave scope, so it cannot call a
    // messenger that is gone.
    card.reset();
  }
}

TEST_F(RideRouteMapTest, AWebLinkThatCannotOpenShowsTheSnackBar) {
  osrm.on("GET", kRoutes, test::FakeResponse::json(500, Json::object()));
  UrlLauncherHost launcher;
  // The external web launch ends in an error rather than false. An error skips the default-browser
  // fallback, which would have succeeded here, and goes straight to the snack bar.
  launcher.answers = {false, true, std::nullopt, true};
  ScopedHostMessenger binding(&launcher);
  open(acceptedRide());
  find<QPushButton>("navigate")->click();
  QTRY_VERIFY(KivoSnackBar::current(card.get()) != nullptr);
  // The text carries the code and message of the host's error envelope, and its lead-in is Arabic
  // although this card runs without an Arabic locale.
  EXPECT_EQ(KivoSnackBar::current(card.get())->message(),
            QStringLiteral("تعذر فتح الخريطة الخارجية: PlatformException(ACTIVITY_NOT_FOUND, No app)"));
  card.reset();
}

}  // namespace
}  // namespace kivo
