// The live map and the inline route map against the fake service and a fake routing service on
// the manual clock: the camera after a drag, the display kept on, the road lines and their reuse,
// the stops and the hand-over to navigation.

#include "features/dashboard/presentation/screens/delivery/map/delivery_inline_route_map.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_screen.h"

#include "core/network/road_route_service.h"
#include "core/platform/app_lifecycle.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_screen_awake.h"
#include "support/run_task.h"
#include "support/streaming_geolocation.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Drives the full-screen live map and the smaller inline map end to end: one fake service supplies
// the order feed, a second one the roads, and a streaming geolocation the worker's fixes. Time for
// camera holds, road reuse and polling comes from a manual clock that the tests advance, while
// settle() only gives the event loop real turns. A typical test opens the map, changes a reply or
// the position, refreshes, then compares request counts, map contents and shown texts.
Json liveStop(const char* label, double lat, double lng) { return Json{{"label", label}, {"lat", lat}, {"lng", lng}}; }

Json liveOrder(const char* id, const char* phase, Json pickup, Json dropoff) {
  return Json{{"id", id}, {"display_id", std::string("D-") + id}, {"phase", phase}, {"pickup", std::move(pickup)},
              {"dropoff", std::move(dropoff)}};
}

// Three stops in all: order 1 still needs its store and its customer, order 2 is already picked up
// and needs only its customer. The request counts, titles and fit signature expected below rest on
// that three.
Json twoOrders() {
  return Json{{"orders", Json::array({liveOrder("1", "to_store", liveStop("Bakery", 30.0385, 31.2107), liveStop("Home", 30.0359, 31.2305)),
                                      liveOrder("2", "to_customer", liveStop("Pharmacy", 30.0484, 31.2420),
                                                liveStop("Flat", 30.0459, 31.2380))})}};
}

Json oneOrder(const char* phase = "to_store") {
  return Json{{"orders", Json::array({liveOrder("9", phase, liveStop("Bakery", 30.0385, 31.2107), liveStop("Home", 30.0626, 31.2190))})}};
}

// The road between the asked points as a three-point line.
FakeResponse bentRoad(const test::RecordedRequest& request) {
  // The path reads /route/v1/driving/lng,lat;lng,lat. Split at the slashes, part 0 is the empty
  // text before the first one, so part 4 holds the pairs. Longitude comes first in each pair, the
  // reverse of the points used elsewhere here.
  const QStringList pairs = request.path.section(QLatin1Char('/'), 4, 4).split(QLatin1Char(';'));
  const QStringList from = pairs.value(0).split(QLatin1Char(','));
  const QStringList to = pairs.value(1).split(QLatin1Char(','));
  const double lng1 = from.value(0).toDouble(), lat1 = from.value(1).toDouble();
  const double lng2 = to.value(0).toDouble(), lat2 = to.value(1).toDouble();
  // The corner sits at the second longitude and the first latitude. Three points set a fetched
  // road apart from a straight fallback line, which has two.
  return FakeResponse::json(200, Json{{"routes", Json::array({{{"geometry", {{"coordinates", Json::array({Json::array({lng1, lat1}),
                                                                                                            Json::array({lng2, lat1}),
                                                                                                            Json::array({lng2, lat2})})}}}}})}});
}

class DeliveryMapTest : public ::testing::Test {
protected:
  // Both fakes start first, because the router's base address is read a few lines down. The
  // replies set here are defaults; a test registers a path again to replace one, before opening a
  // screen or between refreshes.
  DeliveryMapTest() {
    EXPECT_TRUE(service.start());
    EXPECT_TRUE(router.start());
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    // The routing defaults are shared beyond this fixture, so the old ones are kept for the
    // destructor to put back.
    previousRouting = RoadRouteService::defaultSettings();
    RoadRouteSettings routing;
    routing.baseUrl = router.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    router.on("GET", "/route/v1/driving/*", &bentRoad);
    service.on("GET", "/api/delivery/map", FakeResponse::json(200, twoOrders()));
    service.on("GET", "/api/delivery/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
    service.on("GET", "/api/delivery/orders/*", FakeResponse::json(404, Json{{"message", "Not found"}}));
    service.on("GET", "/api/customer/orders/*", FakeResponse::json(404, Json{{"message", "Not found"}}));
    geolocation.current = position(30.0444, 31.2357);
    opener.launch = [this](QString url, UrlLaunchMode) -> QCoro::Task<bool> {
      launched << url;
      co_return true;
    };
    opener.canLaunch = [](QString) -> QCoro::Task<bool> { co_return false; };
  }
  ~DeliveryMapTest() override {
    // The screens go first, while the client, clock and geolocation they point to still exist. The
    // lifecycle state and the routing defaults outlive the fixture, so a test that paused the app
    // must not leave the next one paused.
    screen.reset();
    inlineMap.reset();
    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
    RoadRouteService::setDefaultSettings(previousRouting);
    service.setTimeSource(nullptr);
  }

  // The default heading of -1 lies outside the range that counts as reported, so such a fix leaves
  // the heading to the bearing of the move or to the last known one.
  static GeoPosition position(double lat, double lng, double heading = -1) {
    GeoPosition fix;
    fix.latitude = lat;
    fix.longitude = lng;
    fix.heading = heading;
    return fix;
  }
  // The pointers are borrowed from the fixture, so a screen built with them must not outlive it.
  DeliveryScreenDeps deps() {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.geolocation = &geolocation;
    deps.push = [this](const QString& path) { pushed << path; };
    return deps;
  }
  // Returns once the feed has arrived, loading has ended and the camera has been placed. Tests
  // without a worker position build their screen by hand instead.
  void open(std::optional<QString> focus = std::nullopt) {
    screen = std::make_unique<DeliveryMapScreen>(std::move(focus), deps(), opener);
    screen->resize(1000, 720);
    screen->show();
    QTRY_VERIFY(screen->payload().has_value() && !screen->isLoading());
    QTRY_VERIFY(screen->isCameraPositioned());
    settle();
  }
  // Lets chained replies, queued signals and layout work run over several turns of the event loop.
  // This takes a few real milliseconds and leaves the manual clock alone, so nothing timed by that
  // clock comes due through it.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      QTest::qWait(1);
      QCoreApplication::processEvents();
    }
  }
  void drag(KivoMapView* map) {
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(400, 300));
    // The move is built by hand so that it reports the left button as still held, as a drag needs.
    // It goes 70 to the right and 40 down.
    QMouseEvent move(QEvent::MouseMove, QPointF(470, 340), map->mapToGlobal(QPointF(470, 340)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(470, 340));
  }
  int routeRequestsTotal() const { return router.requestCount(); }
  // Several labels may carry the same name, some of them hidden, so the first visible one counts.
  // A label with a fullText property answers with that instead of its displayed text. The result
  // is empty when none shows.
  QString shownText(const char* name) const {
    for (QLabel* label : screen->findChildren<QLabel*>(QString::fromLatin1(name))) {
      if (label->isVisibleTo(screen.get())) return label->property("fullText").isValid() ? label->property("fullText").toString() : label->text();
    }
    return QString();
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  // Plays the routing service alone, so its request count is the number of roads asked for.
  test::FakeService router;
  RoadRouteSettings previousRouting;
  std::unique_ptr<KivoHttpClient> http;
  test::StreamingGeolocation geolocation;
  test::RecordingScreenAwake awake;
  delivery::DeliveryLinkOpener opener;
  QStringList launched;
  QStringList pushed;
  std::unique_ptr<DeliveryMapScreen> screen;
  std::unique_ptr<delivery::InlineDeliveryRouteMap> inlineMap;
};

TEST_F(DeliveryMapTest, AfterADragNothingReFitsForFourSecondsThenTheNextRefreshFitsAgain) {
  open();
  const auto signature = screen->fitSignature();
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->section(QLatin1Char('|'), 0, 2), "menu|me:30.0444,31.2357|stops:3");
  KivoMapView* map = screen->mapView();
  drag(map);
  const MapLatLng dragged = map->center();
  ASSERT_TRUE(geolocation.move(30.0460, 31.2330));  // a fresh key for the fit
  // Two seconds lie inside the four-second hold, so this refresh may load the feed but must leave
  // the camera.
  clock.advance(2s);
  test::runTask(screen->refresh(true));
  settle();
  EXPECT_EQ(map->center(), dragged);
  // The held refresh must not record the new signature either, so that the change is still there
  // for the later refresh to act on.
  EXPECT_EQ(screen->fitSignature(), signature);
  clock.advance(2500ms);  // 4.5 s after the drag
  test::runTask(screen->refresh(true));
  QTRY_VERIFY(screen->fitSignature() != signature);
  EXPECT_NE(map->center(), dragged);
}

TEST_F(DeliveryMapTest, TheDisplayIsHeldWhileTheMapShowsAndReleasedWhenTheWindowIsMinimised) {
  open();
  EXPECT_TRUE(awake.isAwake());
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  EXPECT_FALSE(awake.isAwake());
  // Counted while paused, so the single increase expected below belongs to the return alone.
  const int maps = int(service.requestsTo("GET", "/api/delivery/map").size());
  const int subscriptions = geolocation.subscriptions;
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  EXPECT_TRUE(awake.isAwake());
  // Back in front: the stream starts again and a silent refresh runs.
  QTRY_COMPARE(geolocation.subscriptions, subscriptions + 1);
  QTRY_COMPARE(int(service.requestsTo("GET", "/api/delivery/map").size()), maps + 1);
  screen.reset();
  EXPECT_FALSE(awake.isAwake());
  // One switch each for opening, pausing, returning and closing; a repeated switch would lengthen
  // the list.
  EXPECT_EQ(awake.changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DeliveryMapTest, TwoOrdersShowNumberedStopsAlongOneGoldRoadThroughEveryStop) {
  open();
  EXPECT_EQ(geolocation.lastDistanceFilter, 3);
  QTRY_VERIFY(screen->overviewRoute().has_value());
  EXPECT_EQ(routeRequestsTotal(), 3);  // the worker and three stops: three pieces, one after the other
  settle();
  EXPECT_EQ(shownText("deliveryMapSubtitle"), "3 stops for 2 orders");
  EXPECT_EQ(shownText("deliveryMapPanelTitle"), "Optimized Route (3 stops)");
  EXPECT_EQ(screen->mapView()->findChildren<QWidget*>("deliveryStopPin").size(), 3);
  // The three pieces are joined into one line, not drawn as three.
  ASSERT_EQ(screen->mapView()->polylines().size(), 1);
  EXPECT_EQ(screen->mapView()->polylines().front().points, *screen->overviewRoute());
  // Within 15 s the same tour asks nothing again.
  test::runTask(screen->refresh(true));
  settle();
  EXPECT_EQ(routeRequestsTotal(), 3);

  // The full route: from the worker, the last stop as destination, the others as waypoints.
  const std::vector<delivery::OptimizedStop> tour = screen->tour();
  ASSERT_EQ(tour.size(), 3u);
  // This link writes latitude first, the reverse of the routing requests, and joins the waypoints
  // with a bar.
  const QUrlQuery link(QUrl(screen->fullRouteLink(tour)));
  EXPECT_EQ(link.queryItemValue("origin"), "30.0444,31.2357");
  EXPECT_EQ(link.queryItemValue("destination"),
            delivery::exactPointKey(tour[2].point));
  EXPECT_EQ(link.queryItemValue("waypoints"), delivery::exactPointKey(tour[0].point) + "|" + delivery::exactPointKey(tour[1].point));
  EXPECT_EQ(link.queryItemValue("travelmode"), "driving");
  QPushButton* full = screen->findChild<QPushButton*>("deliveryMapFullRoute");
  ASSERT_NE(full, nullptr);
  full->click();
  QTRY_COMPARE(launched.size(), 1);
  EXPECT_EQ(QUrlQuery(QUrl(launched.front())).queryItemValue("waypoints"), link.queryItemValue("waypoints"));
}

TEST_F(DeliveryMapTest, TheFocusedDriverRoadIsReusedWithinFifteenSecondsAndFiftyMetresAndTheLegIsAskedOnce) {
  service.on("GET", "/api/delivery/map", FakeResponse::json(200, oneOrder("to_customer")));
  open(QStringLiteral("9"));
  QTRY_VERIFY(screen->driverRoute().has_value() && screen->legRoute().has_value());
  EXPECT_EQ(routeRequestsTotal(), 2);  // the worker to the customer, the store to the customer
  EXPECT_EQ(screen->legRoute()->size(), 3);
  // Following: the camera on the worker, turned with the heading.
  EXPECT_NEAR(screen->mapView()->zoom(), DeliveryMapScreen::kFollowZoom, 1e-9);
  settle();
  EXPECT_EQ(shownText("deliveryMapSubtitle"), "To Customer");
  EXPECT_EQ(shownText("deliveryMapPanelTitle"), "Current Destination");

  ASSERT_TRUE(geolocation.move(30.0446, 31.2357));  // some 20 m on
  settle();
  // Five seconds and about 22 m since the road was asked for are inside both limits.
  clock.advance(5s);
  test::runTask(screen->refresh(true));
  settle();
  EXPECT_EQ(routeRequestsTotal(), 2);
  // A failing routing service: the request still counts, the last road stays.
  router.on("GET", "/route/v1/driving/*", FakeResponse::json(503, Json::object()));
  // 16 s have now passed, while the worker gets only some 44 m from where the road was asked for:
  // time alone brings the new request.
  clock.advance(11s);
  ASSERT_TRUE(geolocation.move(30.0448, 31.2357));
  QTRY_COMPARE(routeRequestsTotal(), 3);
  settle();
  EXPECT_TRUE(screen->driverRoute().has_value());
  // This is 11 m from the point of the failed request but about 55 m from that of the first one.
  // No new request follows, so the failed attempt has moved the reference point and restarted the
  // 15 s as well.
  ASSERT_TRUE(geolocation.move(30.0449, 31.2357));
  settle();
  EXPECT_EQ(routeRequestsTotal(), 3);
  // Beyond 50 m a new request goes out at once.
  ASSERT_TRUE(geolocation.move(30.0500, 31.2357));
  QTRY_COMPARE(routeRequestsTotal(), 4);
}

TEST_F(DeliveryMapTest, AFocusedOrderMissingFromTheFeedIsLookedUpAndWithoutPointsHasNoDestination) {
  service.on("GET", "/api/delivery/map", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  // The order comes without coordinates for either point, which leaves no stop for the tour and no
  // target for navigation.
  service.on("GET", "/api/delivery/orders/55",
             FakeResponse::json(200, Json{{"order", {{"id", "55"}, {"display_id", "D-55"}, {"pickup_name", "Kiosk"}, {"phase", "to_store"}}}}));
  // open() does not fit here: it waits for a placed camera, and with neither a fix nor an order
  // point there is nothing to place one on.
  geolocation.current.reset();
  screen = std::make_unique<DeliveryMapScreen>(QStringLiteral("55"), deps(), opener);
  screen->resize(1000, 720);
  screen->show();
  QTRY_VERIFY(screen->focusFallbackRow().has_value());
  EXPECT_EQ(screen->effectiveOrders().size(), 1u);
  EXPECT_TRUE(screen->tour().empty());
  settle();
  EXPECT_EQ(shownText("deliveryMapSubtitle"), "To Store");
  QToolButton* external = screen->findChild<QToolButton*>("deliveryMapExternal");
  ASSERT_NE(external, nullptr);
  external->click();
  QTRY_VERIFY(KivoSnackBar::current(screen.get()) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(screen.get())->message(), "No destination currently available for external navigation");
  EXPECT_TRUE(launched.isEmpty());
  // Held for the same order: the next refresh looks nothing up again.
  const int lookups = int(service.requestsTo("GET", "/api/delivery/orders/55").size());
  test::runTask(screen->refresh(true));
  settle();
  EXPECT_EQ(int(service.requestsTo("GET", "/api/delivery/orders/55").size()), lookups);
}

TEST_F(DeliveryMapTest, WithoutPermissionTheNoticeStaysAndRecenterDoesNothing) {
  geolocation.check = LocationPermission::deniedForever;
  geolocation.current.reset();
  service.on("GET", "/api/delivery/map", FakeResponse::json(200, oneOrder()));
  screen = std::make_unique<DeliveryMapScreen>(QStringLiteral("9"), deps(), opener);
  screen->resize(1000, 720);
  screen->show();
  QTRY_VERIFY(screen->isLocationUnavailable() && screen->payload().has_value());
  settle();
  EXPECT_EQ(geolocation.subscriptions, 0);
  EXPECT_EQ(shownText("deliveryMapNoticeText"), "Location permission is required to show your live position.");
  EXPECT_TRUE(screen->mapView()->findChildren<QWidget*>("deliveryMapRider").isEmpty());
  // Without a position to follow, the map opens on the order's store.
  QTRY_VERIFY(screen->isCameraPositioned());
  EXPECT_NEAR(screen->mapView()->center().latitude, 30.0385, 1e-9);
  EXPECT_NEAR(screen->mapView()->center().longitude, 31.2107, 1e-9);
  const MapLatLng centre = screen->mapView()->center();
  // Without a position there is nothing to centre on, so the click must leave the camera at the
  // store.
  screen->findChild<QToolButton*>("deliveryMapRecenter")->click();
  EXPECT_EQ(screen->mapView()->center(), centre);
  // A failed load keeps the order under the permission notice.
  service.on("GET", "/api/delivery/map", FakeResponse::json(500, Json{{"message", "Map feed down"}}));
  // The screen keeps the error text, but the permission notice still shows, and the order from the
  // last good load stays.
  test::runTask(screen->refresh(false));
  settle();
  EXPECT_EQ(screen->errorText(), "Map feed down");
  EXPECT_EQ(shownText("deliveryMapNoticeText"), "Location permission is required to show your live position.");
  EXPECT_EQ(screen->effectiveOrders().size(), 1u);
}

// The worker's run changes the panel under the card: orders delivered and accepted, a reload, the
// panel closed and opened again, the program's text grown. The next stop keeps its badge, places
// and both buttons whole: as the screen has drawn the panel again, before the event loop's next
// turn, and once everything has settled.
TEST_F(DeliveryMapTest, TheNextStopCardStaysWholeAsTheRunChangesItsStops) {
  open();
  QWidget* panel = screen->findChild<QWidget*>("deliveryMapPanel");
  ASSERT_NE(panel, nullptr);
  // Looked up anew on each call, as the panel's parts are built again between steps and a kept
  // pointer could dangle. Null means no card is visible.
  auto shown = [&]() -> QFrame* {
    for (QFrame* card : screen->findChildren<QFrame*>("deliveryMapNextStop")) {
      if (card->isVisibleTo(screen.get())) return card;
    }
    return nullptr;
  };
  auto toggle = [&] {
    for (QToolButton* button : screen->findChildren<QToolButton*>("deliveryMapPanelToggle")) {
      if (button->isVisibleTo(screen.get())) return button->click();
    }
    ADD_FAILURE() << "no panel toggle";
  };
  auto feed = [&](Json orders) {
    service.on("GET", "/api/delivery/map", FakeResponse::json(200, std::move(orders)));
    test::runTask(screen->refresh(false));
  };
  // The panel as tall as what it holds, and the card, if the step shows it, whole inside it.
  auto checkWhole = [&](bool expanded, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(panel->height(), panel->hasHeightForWidth() ? panel->heightForWidth(panel->width()) : panel->sizeHint().height());
    QFrame* card = shown();
    if (!expanded) {
      EXPECT_EQ(card, nullptr);
      return;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->height(), card->sizeHint().height());
    for (const char* name : {"deliveryMapNextStopBadge", "deliveryMapNextStopOrder", "deliveryMapNextStopLabel"}) {
      QWidget* part = card->findChild<QWidget*>(name);
      ASSERT_NE(part, nullptr) << name;
      EXPECT_GE(part->height(), part->sizeHint().height()) << name;
    }
    for (const char* name : {"deliveryMapNextStopNavigate", "deliveryMapNextStopOrderButton"}) {
      QWidget* button = card->findChild<QWidget*>(name);
      ASSERT_NE(button, nullptr) << name;
      // The button's rectangle is carried into the panel's coordinates, since a button can have
      // its full height and still be cut off by the panel's edge.
      const QRect inPanel(button->mapTo(panel, QPoint(0, 0)), button->size());
      EXPECT_TRUE(panel->rect().contains(inPanel)) << name << " at " << inPanel.y() << "+" << inPanel.height() << " in "
                                                   << panel->height();
      EXPECT_GE(button->height(), button->sizeHint().height()) << name;
    }
  };
  // Each step builds on the state the last one left, so their order counts: closing is followed by
  // opening, and the low window of the tenth step stays for the eleventh.
  const struct {
    const char* step;
    std::function<void()> act;
    bool expanded;
  } steps[] = {
      {"two orders", [] {}, true},
      {"one delivered", [&] { feed(oneOrder("to_customer")); }, true},
      {"the route reloaded", [&] { test::runTask(screen->refresh(false)); }, true},
      {"panel closed", toggle, false},
      {"panel opened", toggle, true},
      {"a second order accepted", [&] { feed(twoOrders()); }, true},
      {"closed with two orders", toggle, false},
      {"opened with two orders", toggle, true},
      {"down to one to pick up", [&] { feed(oneOrder("to_store")); }, true},
      {"two again in a low window", [&] {
         screen->resize(1000, 440);
         feed(twoOrders());
       }, true},
      // The text grows under a panel that is not built again: its parts ask for more room.
      {"the program's text grown", [] { applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)), 1.1); }, true},
  };
  bool expanded = true;
  int redraws = 0;
  // Checks the panel at the moment it is redrawn, before a later layout pass could hide that a
  // part was cut for a while.
  QObject::connect(screen.get(), &DeliveryMapScreen::redrawn, screen.get(), [&] {
    ++redraws;
    checkWhole(expanded, "as drawn again");
  });
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    // Set before the step acts, because the panel can be redrawn during act() and the handler then
    // checks against this value.
    expanded = step.expanded;
    step.act();
    settle();
    checkWhole(step.expanded, "settled");
  }
  // A floor on the count, as the checks in the handler would go missing unnoticed if the signal
  // never fired.
  EXPECT_GE(redraws, 8);
}

// The change comes at a window height of 760: just below it the map is 240 high, at it 300.
TEST(DeliveryInlineRouteMapHeight, FollowsTheWindowsHeight) {
  EXPECT_EQ(delivery::InlineDeliveryRouteMap::heightFor(759), 240);
  EXPECT_EQ(delivery::InlineDeliveryRouteMap::heightFor(760), 300);
}

TEST_F(DeliveryMapTest, TheInlineMapFallsBackToStraightLinesAndHoldsItsCameraTwentySecondsAfterAPan) {
  // The router fails before the map is built and stays that way, so no road ever arrives and both
  // lines must be straight.
  router.on("GET", "/route/v1/driving/*", FakeResponse::json(503, Json::object()));
  service.on("GET", "/api/delivery/map", FakeResponse::json(200, oneOrder("to_customer")));
  inlineMap = std::make_unique<delivery::InlineDeliveryRouteMap>(QStringLiteral("not-in-the-feed"), deps());
  inlineMap->resize(600, 300);
  inlineMap->show();
  QTRY_VERIFY(inlineMap->payload().has_value());
  EXPECT_EQ(inlineMap->shownOrder()->id, "9");  // an id the feed lacks shows its first order
  ASSERT_TRUE(geolocation.move(30.0444, 31.2357));
  EXPECT_EQ(geolocation.lastDistanceFilter, 10);
  QTRY_VERIFY(routeRequestsTotal() >= 2 && inlineMap->isCameraPositioned());
  settle();
  EXPECT_FALSE(inlineMap->driverRoute());
  const QList<MapPolyline> lines = inlineMap->mapView()->polylines();
  // One line for what lies ahead of the worker and one for the order's own leg, store to customer,
  // each with just its two ends.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].color, QColor(0x67, 0x3A, 0xB7));
  EXPECT_EQ(lines[0].points, (QList<MapLatLng>{{30.0444, 31.2357}, {30.0626, 31.2190}}));  // the worker to the customer
  EXPECT_EQ(lines[1].color, QColor(0x03, 0xA9, 0xF4));
  EXPECT_EQ(lines[1].points, (QList<MapLatLng>{{30.0385, 31.2107}, {30.0626, 31.2190}}));

  drag(inlineMap->mapView());
  const MapLatLng panned = inlineMap->mapView()->center();
  clock.advance(15s);  // the poll, within 20 s of the pan
  // The failed roads are asked for again, two more on top of the first two, yet the camera must
  // stay where the pan left it.
  QTRY_VERIFY(routeRequestsTotal() >= 4);
  settle();
  EXPECT_EQ(inlineMap->mapView()->center(), panned);
  // 30 s after the pan the hold of 20 s is over, so the camera may move again.
  clock.advance(15s);
  QTRY_VERIFY(inlineMap->mapView()->center() != panned);
}

}  // namespace
}  // namespace kivo
