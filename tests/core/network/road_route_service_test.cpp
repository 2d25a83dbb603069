/*
 * Tests the fetching of a driving route from an OSRM server, played here by a local fake. The
 * service writes the points into the request path, and parseRoute turns the reply into points,
 * kilometres and minutes or throws a format error. Some tests call the path and reply functions
 * directly; the others run whole requests and look at what was sent, how failures surface, and
 * what happens on a timeout or when the service is destroyed. Time for the timeout comes from a
 * manual clock.
 */
#include "core/network/road_route_service.h"

#include "core/network/api_exceptions.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace kivo {
namespace {

// The service is declared last and so destroyed first, while the clock that its settings point to
// and the server still exist.
class RoadRouteServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(osrm.start());
    RoadRouteSettings settings;
    settings.baseUrl = osrm.baseUrl();
    settings.timeSource = &clock;
    service = std::make_unique<RoadRouteService>(settings);
  }

  test::ManualTimeSource clock;
  test::FakeService osrm;
  std::unique_ptr<RoadRouteService> service;
};

// The defaults are metres and seconds: 12340 gives 12.34 km, and 1656 gives 27.6 and so 28
// minutes. Coordinates are pairs of longitude and latitude, the reverse of MapLatLng.
Json routeReply(const Json& coordinates, double distance = 12340, double duration = 1656) {
  return Json{{"code", "Ok"},
              {"routes", Json::array({{{"distance", distance}, {"duration", duration},
                                       {"geometry", {{"type", "LineString"}, {"coordinates", coordinates}}}}})}};
}

TEST_F(RoadRouteServiceTest, AsksForTheDrivingRouteThroughThePointsWithoutOurCookiesOrToken) {
  osrm.on("GET", "/route/v1/driving/*",
          test::FakeResponse::json(200, routeReply(Json::array({{31.2357, 30.0444}, {31.3, 30.1}})))
              .withCookie("session", "outside"));
  // Three points are asked for but the reply holds two, so the check below shows that the route's
  // points come from the reply and not from the request.
  const QList<MapLatLng> points{{30.0444, 31.2357}, {30.1, 31.3}, {29.95, 31}};

  const RoadRoute route = test::runTask(service->fetchRoute(points));
  EXPECT_EQ(route.points, (QList<MapLatLng>{{30.0444, 31.2357}, {30.1, 31.3}}));
  EXPECT_DOUBLE_EQ(route.distanceKm, 12.34);
  EXPECT_EQ(route.durationMinutes, 28);  // 27.6 minutes

  (void)test::runTask(service->fetchRoute(points));
  // The first reply set a cookie, so it takes a second request to show that it is not sent back.
  ASSERT_EQ(osrm.requestCount(), 2);
  for (const auto& request : osrm.requests()) {
    EXPECT_EQ(request.path, QStringLiteral("/route/v1/driving/31.2357,30.0444;31.3,30.1;31,29.95"));
    EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{{"overview", "full"}, {"geometries", "geojson"}}));
    EXPECT_FALSE(request.hasHeader("Cookie"));
    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_FALSE(request.hasHeader("X-XSRF-TOKEN"));
  }
}

// For a reply that is not usable the last three fields are not looked at; the parser is expected
// to throw.
struct ReplyCase {
  const char* rule;
  Json reply;
  bool usable;
  QList<MapLatLng> points;
  double distanceKm;
  int minutes;
};

// Minutes are rounded: 90 seconds are 1.5 and give 2, 24 seconds are 0.4 and give 0. Null or
// incomplete entries are passed over and a third number is ignored, but a coordinate given as
// text, such as "31", rejects the whole reply. A geometry with nothing left after skipping counts
// as no route.
TEST(RoadRouteReply, KeepsUsableGeometryAndRejectsWhatIsNoRoute) {
  const Json null;
  const ReplyCase cases[] = {
      {"minutes round halves away from zero", routeReply(Json::array({{31, 30}}), 500, 90), true, {{30, 31}}, 0.5, 2},
      {"under half a minute is 0 minutes", routeReply(Json::array({{31, 30}}), 12340, 24), true, {{30, 31}}, 12.34, 0},
      {"missing numbers count as 0",
       Json{{"routes", Json::array({{{"geometry", {{"coordinates", Json::array({{31, 30}})}}}}})}}, true, {{30, 31}}, 0, 0},
      {"null, short and non-list entries are skipped",
       routeReply(Json::array({{31, null}, {null, 30}, {31}, "x", {31.5, 30.5, 12}})), true, {{30.5, 31.5}}, 12.34, 28},
      {"a coordinate that is not a number spoils the answer", routeReply(Json::array({{31, 30}, {"31", 30}})), false, {}, 0, 0},
      {"empty geometry", routeReply(Json::array()), false, {}, 0, 0},
      {"only skipped entries", routeReply(Json::array({{null, 30}})), false, {}, 0, 0},
      {"no routes", Json{{"code", "NoRoute"}, {"routes", Json::array()}}, false, {}, 0, 0},
      {"routes is not a list", Json{{"routes", {{"distance", 1}}}}, false, {}, 0, 0},
      {"not a map", Json::array({1, 2}), false, {}, 0, 0},
      {"geometry is not a map", Json{{"routes", Json::array({{{"geometry", "polyline"}}})}}, false, {}, 0, 0},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.rule);
    if (!c.usable) {
      EXPECT_THROW(RoadRouteService::parseRoute(c.reply), RoadRouteFormatError);
      continue;
    }
    const RoadRoute route = RoadRouteService::parseRoute(c.reply);
    EXPECT_EQ(route.points, c.points);
    EXPECT_DOUBLE_EQ(route.distanceKm, c.distanceKm);
    EXPECT_EQ(route.durationMinutes, c.minutes);
  }
}

// Whole numbers are written without a decimal point, and a negative latitude keeps its sign:
// {-0.5, 0.1} becomes "0.1,-0.5".
TEST(RoadRouteRequest, WritesEachPointAsLongitudeLatitudeInShortestForm) {
  EXPECT_EQ(RoadRouteService::routePath({{30.0444, 31.2357}, {30, 31}, {-0.5, 0.1}}),
            QStringLiteral("/route/v1/driving/31.2357,30.0444;31,30;0.1,-0.5"));
  // The base keeps its own path, and its trailing slash does not lead to a double one.
  EXPECT_EQ(RoadRouteService::routeUrl(QStringLiteral("http://osrm.test/base/"), {{30, 31}, {30.5, 31.5}}).toString(),
            QStringLiteral("http://osrm.test/base/route/v1/driving/31,30;31.5,30.5?overview=full&geometries=geojson"));
}

TEST_F(RoadRouteServiceTest, ErrorStatusesAndPlainTextRepliesAreFailures) {
  // The replies are used in turn: the first request gets the 500, the second a success status
  // whose body is not JSON. The two failures surface as different exception types.
  osrm.onSequence("GET", "/route/v1/driving/*",
                  {test::FakeResponse::json(500, Json{{"message", "down"}}),
                   test::FakeResponse::text(200, "Too Many Requests")});
  const QList<MapLatLng> points{{30, 31}, {30.1, 31.1}};
  // startTask keeps the exception in the outcome, where errorAs can examine its type, instead of
  // throwing it into the test.
  auto failed = test::startTask(service->fetchRoute(points));
  ASSERT_TRUE(failed->wait());
  ASSERT_NE(failed->errorAs<ApiException>(), nullptr);
  EXPECT_EQ(failed->errorAs<ApiException>()->statusCode(), 500);
  auto text = test::startTask(service->fetchRoute(points));
  ASSERT_TRUE(text->wait());
  EXPECT_NE(text->errorAs<RoadRouteFormatError>(), nullptr);
}

TEST_F(RoadRouteServiceTest, GivesUpAfterEightSecondsWithoutAnAnswer) {
  test::FakeResponse stall;
  stall.neverAnswer = true;
  osrm.on("GET", "/route/v1/driving/*", stall);
  auto outcome = test::startTask(service->fetchRoute({{30, 31}, {30.1, 31.1}}));
  ASSERT_TRUE(osrm.waitForRequests(1));
  // The network thread tells the reply that the request went out a moment after the service
  // has read it; the wait for an answer starts from there.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // 7.9 seconds must not end the request, and the further 0.2 make 8.1, just past the limit.
  clock.advance(7900ms);
  // Gives a timeout that came too early the chance to run; without it the next check could pass
  // merely because no event had been handled.
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->done);
  clock.advance(200ms);
  ASSERT_TRUE(outcome->wait());
  const auto* error = outcome->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isTimeout());
}

TEST_F(RoadRouteServiceTest, DestroyingTheServiceAbortsItsRequestsInFlight) {
  test::FakeResponse stall;
  stall.neverAnswer = true;
  osrm.on("GET", "/route/v1/driving/*", stall);
  auto outcome = test::startTask(service->fetchRoute({{30, 31}, {30.1, 31.1}}));
  ASSERT_TRUE(osrm.waitForRequests(1));
  // Shows that a connection is open at this point, so the count of 0 at the end proves that it was
  // closed.
  EXPECT_EQ(osrm.openConnections(), 1);
  // The server never answers and the clock stands still, so the outcome can finish only because
  // the service is destroyed. It must end as cancelled, not as a timeout.
  service.reset();
  ASSERT_TRUE(outcome->wait());
  const auto* error = outcome->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::cancelled);
  // The server notices the closed connection a little later than the client, hence a wait of up to
  // 5000 ms instead of a direct comparison.
  EXPECT_TRUE(kivo::test::waitFor([this] { return osrm.openConnections() == 0; }, 5000));
}

}  // namespace
}  // namespace kivo
