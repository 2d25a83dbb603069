/*
 * Drives the courier tracking page with two fake services, one for the order and tracking data and
 * one for road routes, on a clock the tests move by hand. Each refresh brings a courier position,
 * and the tests follow it to the marker, the route request and the row texts. They also check when
 * polling stops and what stays on screen after a failed refresh. A test must wait for a reply to
 * arrive before moving the clock on, because a move starts from the reply.
 */
#include "features/customer/presentation/orders/customer_order_tracking_screen.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/widgets/kivo_delivery_motorcycle_marker.h"
#include "core/widgets/map/kivo_map_view.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

const char* kTrackingPath = "/api/customer/orders/41/tracking";
const char* kDetailsPath = "/api/customer/orders/41";

// Only the courier's position, heading and status vary; store and customer stay fixed, so changes
// on the page come from the courier. The payload sits under "data", as the page reads it.
Json courierAt(double lat, double lng, double heading, const char* status = "out_for_delivery") {
  return Json{{"data",
               {{"status", status},
                {"phase", "to_customer"},
                {"store", {{"lat", 30.0385}, {"lng", 31.2108}, {"label", "Shop"}, {"phone", "01012345678"}}},
                {"customer", {{"lat", 30.05}, {"lng", 31.25}}},
                {"driver", {{"lat", lat}, {"lng", lng}, {"heading", heading}, {"user", {{"phone", "01122334455"}}}}}}}};
}

class CustomerOrderTrackingScreenTest : public ::testing::Test {
protected:
  CustomerOrderTrackingScreenTest() {
    EXPECT_TRUE(m_service.start());
    EXPECT_TRUE(m_osrm.start());
    m_http = test::makeTestHttpClient(m_service);
    // The tile server is a process-wide setting, so the old value is kept here and put back in the
    // destructor for the tests that follow.
    m_previousTiles = mapTileServer();
    // Tiles play no part here: an unused loopback port refuses them at once.
    setMapTileServer({QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")});
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 1200);
    m_window.show();
    // The pizza store and the 25 min eta disagree on purpose: the page is expected to show the
    // food store's 40 min.
    m_service.on("GET", kDetailsPath,
                 FakeResponse::json(200, Json{{"id", 41}, {"status", "out_for_delivery"}, {"seller", "Kivo Market"},
                                              {"store_activity", "pizza"}, {"eta", "25 min"}}));
    // Points are written longitude first, as in GeoJSON, so [31.2, 30.0] is latitude 30.0. The
    // answer has three points, which the route check counts.
    m_osrm.on("GET", "/osrm/route/v1/driving/*", FakeResponse::json(200, Json::parse(R"({"routes": [{"geometry":
        {"coordinates": [[31.2, 30.0], [31.22, 30.02], [31.25, 30.05]]}}]})")));
  }
  ~CustomerOrderTrackingScreenTest() override { setMapTileServer(m_previousTiles); }

  // Returns without waiting for data, so each test waits for trackingReply() itself before
  // checking anything.
  CustomerOrderTrackingScreen* open() {
    CustomerOrderTrackingDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.routing.baseUrl = m_osrm.baseUrl() + "/osrm";
    auto* screen = new CustomerOrderTrackingScreen(41, deps, &m_window);
    screen->setGeometry(0, 0, 900, 1200);
    screen->show();
    return screen;
  }
  int trackingRequests() const { return m_service.requestsTo("GET", kTrackingPath).size(); }

  // The window is declared last so that it is destroyed first, together with screens that still
  // point to the clock and the HTTP client.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  test::FakeService m_osrm;
  std::unique_ptr<KivoHttpClient> m_http;
  MapTileServerSettings m_previousTiles;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

TEST_F(CustomerOrderTrackingScreenTest, TheCourierGlidesAndTurnsBackThroughOneEighty) {
  m_service.onSequence("GET", kTrackingPath,
                       {FakeResponse::json(200, courierAt(30.0, 31.2, 350)), FakeResponse::json(200, courierAt(30.01, 31.21, 10))});
  CustomerOrderTrackingScreen* screen = open();
  QTRY_VERIFY(screen->trackingReply().has_value());
  // The first position is placed without a move.
  EXPECT_EQ(screen->displayedCourier(), (MapLatLng{30.0, 31.2}));
  EXPECT_EQ(screen->displayedHeading(), 350.0);
  ASSERT_NE(screen->courierMarker(), nullptr);
  EXPECT_EQ(screen->courierMarker()->heading(), 350.0);

  // The road route asks with whole numbers keeping ".0", and is stored.
  QTRY_COMPARE(m_osrm.requests().size(), 1);
  // The path gives longitude before latitude, courier first and customer second.
  EXPECT_EQ(m_osrm.requests()[0].path, "/osrm/route/v1/driving/31.2,30.0;31.25,30.05");
  EXPECT_EQ(m_osrm.requests()[0].rawQuery, "overview=full&geometries=geojson");
  QTRY_VERIFY(screen->roadRoute().has_value());
  EXPECT_EQ(screen->roadRoute()->size(), 3);

  m_clock.advance(CustomerOrderTrackingScreen::kPollInterval);
  QTRY_COMPARE(trackingRequests(), 2);
  // Waits for the second reply itself and not just its request; advancing the clock earlier would
  // pass the time before the move had begun.
  QTRY_VERIFY(screen->trackingReply() && (*screen->trackingReply())["data"]["driver"]["heading"] == 10.0);
  m_clock.advance(1392ms);  // half way along the eased move
  ASSERT_TRUE(screen->displayedHeading().has_value());
  // The heading is interpolated as a plain number: from 350 to 10 the middle is (350 + 10) / 2 =
  // 180, so the marker turns the long way round and not through north. The latitude is half way
  // too, at 30.005.
  EXPECT_NEAR(*screen->displayedHeading(), 180.0, 4.0);
  EXPECT_NEAR(screen->displayedCourier()->latitude, 30.005, 0.0005);
  // With the 1392 ms above this makes 3392 ms, past the end of the move, so position and heading
  // must match the target exactly.
  m_clock.advance(2s);
  EXPECT_EQ(screen->displayedCourier(), (MapLatLng{30.01, 31.21}));
  EXPECT_DOUBLE_EQ(*screen->displayedHeading(), 10.0);
  EXPECT_DOUBLE_EQ(*screen->courierMarker()->heading(), 10.0);
  // The order details were fetched once; the move below the fourth decimal asks a new route.
  EXPECT_EQ(m_service.requestsTo("GET", kDetailsPath).size(), 1);
  QTRY_VERIFY(m_osrm.requests().size() >= 2);
}

TEST_F(CustomerOrderTrackingScreenTest, TheFirstOrderDetailsDecideWhenThePollEnds) {
  // Delivered while open: the details held since the first refresh still say out for delivery.
  m_service.on("GET", kTrackingPath, FakeResponse::json(200, courierAt(30.0, 31.2, 0, "delivered")));
  CustomerOrderTrackingScreen* screen = open();
  QTRY_VERIFY(screen->trackingReply().has_value());
  m_clock.advance(CustomerOrderTrackingScreen::kPollInterval);
  QTRY_COMPARE(trackingRequests(), 2);
  // The tracking reply already says delivered, but the poll's end is decided from the order
  // details, which were loaded as out_for_delivery.
  EXPECT_TRUE(screen->isPolling());
  auto* status = screen->findChild<QWidget*>("trackingRowStatus");
  ASSERT_NE(status, nullptr);
  // The row shows the status from the tracking reply as it was sent, not the one in the order
  // details.
  EXPECT_EQ(status->findChild<QLabel*>("trackingRowValue")->text(), "delivered");
  auto* eta = screen->findChild<QWidget*>("trackingRowEta");
  ASSERT_NE(eta, nullptr);
  EXPECT_EQ(eta->findChild<QLabel*>("trackingRowValue")->text(), "40 min");
  // Removes the first screen, whose poll is still running and would add to the request count
  // below.
  delete screen;

  // Finished when opened: the first refresh ends the poll.
  m_service.clearRequests();
  m_service.on("GET", kDetailsPath, FakeResponse::json(200, Json{{"id", 41}, {"status", "cancelled"}}));
  screen = open();
  QTRY_VERIFY(screen->trackingReply().has_value());
  EXPECT_FALSE(screen->isPolling());
  // Time for two more refreshes; the count must stay at the single request made on opening.
  m_clock.advance(CustomerOrderTrackingScreen::kPollInterval * 2);
  QTest::qWait(30);
  EXPECT_EQ(trackingRequests(), 1);
}

TEST_F(CustomerOrderTrackingScreenTest, AFailedRefreshKeepsWhatIsShownAndBackFallsBackToTheOrders) {
  // The second refresh fails with a 500 after the first one has filled the page.
  m_service.onSequence("GET", kTrackingPath,
                       {FakeResponse::json(200, courierAt(30.0, 31.2, 0)), FakeResponse::json(500, Json::object())});
  CustomerOrderTrackingScreen* screen = open();
  QTRY_VERIFY(screen->trackingReply().has_value());
  m_clock.advance(CustomerOrderTrackingScreen::kPollInterval);
  QTRY_COMPARE(screen->errorText(), "Failed to load tracking.");
  EXPECT_TRUE(screen->trackingReply().has_value());
  // One failure doesn't end the poll, so a later refresh can still recover.
  EXPECT_TRUE(screen->isPolling());
  // This navigator was given no earlier page, so going back leads to the order list.
  screen->handleBack();
  EXPECT_EQ(m_navigator.gone.value(0), "/customer/order");
}

}  // namespace
}  // namespace kivo
