/*
 * Feeds position fixes to a DeliveryLocationTracker and judges it by the PUT requests that reach a
 * fake HTTP service and by what the tracker still remembers in lastSentAt(). Filter and heading
 * tests push single fixes through processPosition(), while lifecycle tests go through start() and
 * stop() with a scripted permission, first fix and position stream. The tracker's time moves only
 * when a test advances the manual clock, but HTTP answers arrive in real time, so tests that do
 * not run a task to its end wait for them through the Qt event loop.
 */
#include "features/dashboard/data/delivery/delivery_location_tracker.h"

#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"

#include <QCoro/QCoroSignal>
#include <QNetworkCookieJar>
#include <QTest>

#include "support/qtry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace kivo;
using namespace std::chrono_literals;

namespace {

constexpr double kLat = 30.0444;
constexpr double kLng = 31.2357;
// Metres east of the start point, as a longitude offset at this latitude.
double eastOf(double metres) { return metres / (6378137.0 * std::cos(kLat * M_PI / 180.0) * M_PI / 180.0); }

// The defaults describe an unremarkable fix: 10 m is within the 35 m accuracy limit, and a
// negative heading counts as no heading. Latitude is the same for every fix, so the distance
// between two of them is just the eastOf() offset.
GeoPosition fix(double lng, std::optional<double> accuracy = 10.0, double heading = -1.0) {
  GeoPosition p;
  p.latitude = kLat;
  p.longitude = lng;
  p.accuracy = accuracy;
  p.heading = heading;
  return p;
}

// Releases a pending permission answer when the test says so.
class Gate : public QObject {
  Q_OBJECT
signals:
  void opened();
};

class FakeGeolocation final : public Geolocation {
public:
  LocationPermission check = LocationPermission::whileInUse;
  LocationPermission request = LocationPermission::whileInUse;
  std::optional<GeoPosition> current;  // none: the first fix times out
  std::optional<GeoPosition> lastKnown;
  // Read when checkPermission() is called, so each start() made while it is true waits at the gate
  // until opened() is emitted.
  bool holdPermission = false;
  Gate gate;
  int subscriptions = 0;
  int permissionRequests = 0;
  // Non-null only while a subscription is alive, because the subscription's destructor clears it.
  // A null value after stop() therefore shows that the tracker really let its subscription go.
  std::function<void(const GeoPosition&)> push;

  QCoro::Task<LocationPermission> checkPermission() override {
    if (holdPermission) co_await qCoro(&gate, &Gate::opened);
    co_return check;
  }
  QCoro::Task<LocationPermission> requestPermission() override {
    ++permissionRequests;
    co_return request;
  }
  QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds) override {
    if (!current) throw std::runtime_error("timed out");
    co_return *current;
  }
  QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override { co_return lastKnown; }

  struct Sub final : PositionSubscription {
    FakeGeolocation* owner;
    explicit Sub(FakeGeolocation* o) : owner(o) {}
    // Writes through a plain pointer, so the fake must outlive each subscription it hands out.
    ~Sub() override { owner->push = nullptr; }
  };
  std::unique_ptr<PositionSubscription> positionStream(double distance, std::function<void(const GeoPosition&)> onPosition,
                                                       std::function<void(const QString&)>) override {
    // Checked on every subscription, so each test that starts the tracker also pins the distance
    // filter it asks for.
    EXPECT_DOUBLE_EQ(distance, 4.0);
    ++subscriptions;
    push = std::move(onPosition);
    return std::make_unique<Sub>(this);
  }
};

class TrackerTest : public ::testing::Test {
protected:
  TrackerTest() {
    service.start();
    service.on("GET", "/sanctum/csrf-cookie", test::FakeResponse::text(204, {}, {}).withCookie("XSRF-TOKEN", "t0k"));
    service.on("PUT", "/api/delivery-profiles/me", test::FakeResponse::json(200, Json::object()));
    client = test::makeTestHttpClient(service);
    // The 5 s is the tick of the heartbeat timer and the 25 s is how long an unmoved position
    // waits before it is sent again. The clock steps in the tests below are worked out from these
    // two values.
    tracker = std::make_unique<DeliveryLocationTracker>(client.get(), 5s, 5.0, 25s, &geo, &clock);
  }

  std::vector<Json> sentBodies() const {
    std::vector<Json> bodies;
    for (const auto& r : service.requestsTo("PUT", "/api/delivery-profiles/me")) bodies.push_back(*r.json());
    return bodies;
  }
  // Returns once the whole send has finished, so the request log can be read on the next line
  // without waiting.
  void send(const GeoPosition& p, bool heartbeat = false) { test::runTask(tracker->processPosition(p, heartbeat)); }

  // Declaration order matters: members are destroyed in reverse, so the tracker goes first, while
  // the client, geolocation, clock and service it uses still exist.
  test::FakeService service;
  test::ManualTimeSource clock;
  FakeGeolocation geo;
  std::unique_ptr<KivoHttpClient> client;
  std::unique_ptr<DeliveryLocationTracker> tracker;
};

}  // namespace

// The limit is inclusive: 36 m is dropped and 35 m is sent.
TEST_F(TrackerTest, DropsFixesLessAccurateThan35Metres) {
  send(fix(kLng, 36.0));
  EXPECT_TRUE(sentBodies().empty());
  send(fix(kLng, 35.0));
  ASSERT_EQ(sentBodies().size(), 1u);
  // Comparing the whole dump also proves that no other key is sent, such as a heading for a first
  // fix that has none.
  EXPECT_EQ(sentBodies()[0].dump(), Json({{"current_latitude", kLat}, {"current_longitude", kLng}}).dump());
  EXPECT_TRUE(tracker->lastSentAt().has_value());
}

// 600 m after 2 s is dropped, and the same place after 3 s is sent, so the window ends at exactly
// three seconds. The second send also shows that the dropped fix did not become the reference:
// measured from itself it would not have moved and would have been held back.
TEST_F(TrackerTest, DropsJumpsWithinThreeSeconds) {
  send(fix(kLng));
  clock.advance(2s);
  send(fix(kLng + eastOf(600)));
  EXPECT_EQ(sentBodies().size(), 1u);
  clock.advance(1s);
  send(fix(kLng + eastOf(600)));
  EXPECT_EQ(sentBodies().size(), 2u);
}

TEST_F(TrackerTest, UnmovedFixesWaitForTwentyFiveSecondsButHeartbeatsDoNot) {
  send(fix(kLng));
  clock.advance(10s);
  send(fix(kLng + eastOf(4)));
  EXPECT_EQ(sentBodies().size(), 1u);
  send(fix(kLng + eastOf(4)), /*heartbeat=*/true);
  EXPECT_EQ(sentBodies().size(), 2u);
  // The heartbeat send restarted the wait, so 25 s are counted from there. The next fix is again
  // only 4 m from the last one sent and passes on time alone.
  clock.advance(25s);
  send(fix(kLng + eastOf(8)));
  EXPECT_EQ(sentBodies().size(), 3u);
}

TEST_F(TrackerTest, HeadingComesFromTheFixOrTheBearingOfThreeMetresOrMore) {
  send(fix(kLng, 10.0, -1.0));
  EXPECT_FALSE(sentBodies()[0].contains("current_heading"));  // first fix: nothing to compare with
  clock.advance(1s);
  // Ten metres due east with no heading of its own gives a computed bearing of 90 degrees.
  send(fix(kLng + eastOf(10), 10.0, -1.0));
  ASSERT_EQ(sentBodies().size(), 2u);
  EXPECT_NEAR(sentBodies()[1]["current_heading"].get<double>(), 90.0, 0.01);
  // The next fix is only 2 m further on, so it needs more than 25 s to be sent at all. Those 2 m
  // are too short for a bearing and NaN counts as no heading, so the key is left out.
  clock.advance(26s);
  send(fix(kLng + eastOf(12), 10.0, std::nan("")));
  ASSERT_EQ(sentBodies().size(), 3u);
  EXPECT_FALSE(sentBodies()[2].contains("current_heading"));
  clock.advance(1s);
  // The move is eastward, so 181.5 instead of 90 shows that a valid heading in the fix wins over
  // the computed one.
  send(fix(kLng + eastOf(40), 10.0, 181.5));
  EXPECT_DOUBLE_EQ(sentBodies()[3]["current_heading"].get<double>(), 181.5);
}

TEST_F(TrackerTest, AFailedSendKeepsThePreviousFixAndTheHeartbeatRetries) {
  geo.current = fix(kLng);
  test::runTask(tracker->start());
  ASSERT_EQ(sentBodies().size(), 1u);
  const QDateTime firstSent = *tracker->lastSentAt();
  // Takes the place of the 200 answer for this path, so only sends after the first one fail.
  service.on("PUT", "/api/delivery-profiles/me", test::FakeResponse::json(500, {{"message", "down"}}));
  geo.lastKnown = fix(kLng);
  clock.advance(20s);  // four ticks, all before 25 s: nothing asked
  EXPECT_EQ(sentBodies().size(), 1u);
  clock.advance(5s);  // 25 s: the heartbeat resends, and it fails
  ASSERT_TRUE(service.waitForRequests(3, 5000));  // csrf + first + failed heartbeat
  QTRY_COMPARE(sentBodies().size(), 2u);
  // The service records a request before the tracker has seen its answer. Advancing the clock too
  // early could let the next tick fall while the send is still open.
  QTRY_VERIFY(!tracker->isSending());  // the failure has come back
  // An unchanged time keeps the 25 s wait expired, which is why the very next tick, 5 s later,
  // sends again instead of waiting another 25 s.
  EXPECT_EQ(*tracker->lastSentAt(), firstSent);
  clock.advance(5s);
  QTRY_COMPARE(sentBodies().size(), 3u);
}

TEST_F(TrackerTest, StartSubscribesOnceAndStopForgetsTheLastFix) {
  geo.current = fix(kLng);
  test::runTask(tracker->start());
  // A start while already running is a no-op: no second subscription is made.
  test::runTask(tracker->start());
  EXPECT_EQ(geo.subscriptions, 1);
  EXPECT_TRUE(tracker->isRunning());
  tracker->stop();
  EXPECT_FALSE(tracker->isRunning());
  EXPECT_FALSE(tracker->lastSentAt().has_value());
  EXPECT_EQ(geo.push, nullptr);

  // After a stop the first fix is not compared with the fixes before it: 1 m away is sent.
  geo.current = fix(kLng + eastOf(1));
  test::runTask(tracker->start());
  EXPECT_EQ(geo.subscriptions, 2);
  EXPECT_EQ(sentBodies().size(), 2u);
}

TEST_F(TrackerTest, ARefusedPermissionStartsNothing) {
  geo.check = LocationPermission::denied;
  geo.request = LocationPermission::deniedForever;
  test::runTask(tracker->start());
  // A plain denial on the check leads to one request to the user; the permanent denial that
  // answers it ends the start.
  EXPECT_EQ(geo.permissionRequests, 1);
  EXPECT_FALSE(tracker->isRunning());
  EXPECT_FALSE(tracker->isStarting());
  EXPECT_TRUE(sentBodies().empty());
}

TEST_F(TrackerTest, AStopDuringStartLeavesNothingRunningAndALaterStartIsNotSwallowed) {
  geo.holdPermission = true;
  geo.current = fix(kLng);
  bool firstDone = false;
  // The pointers are passed as arguments, not captured: a coroutine copies its parameters into its
  // own frame, while captures would die with the temporary lambda. The call runs up to the closed
  // gate and returns, so isStarting() can be checked at once.
  [](DeliveryLocationTracker* t, bool* done) -> QCoro::Task<void> {
    co_await t->start();
    *done = true;
  }(tracker.get(), &firstDone);
  EXPECT_TRUE(tracker->isStarting());
  tracker->stop();
  EXPECT_FALSE(tracker->isStarting());

  // A new start while the abandoned one still waits.
  bool secondDone = false;
  [](DeliveryLocationTracker* t, bool* done) -> QCoro::Task<void> {
    co_await t->start();
    *done = true;
  }(tracker.get(), &secondDone);
  EXPECT_TRUE(tracker->isStarting());
  emit geo.gate.opened();  // both permission answers arrive
  // The abandoned start has to finish too, not hang. Only the second may subscribe, so a count of
  // one shows that the first noticed the stop after it was resumed.
  QTRY_VERIFY(firstDone && secondDone);
  EXPECT_EQ(geo.subscriptions, 1);
  EXPECT_TRUE(tracker->isRunning());
}

TEST_F(TrackerTest, ASendInFlightAtStopWritesNothingBack) {
  test::FakeResponse slow = test::FakeResponse::json(200, Json::object());
  // Real time, not the manual clock: it keeps the answer open long enough for stop() to run first.
  slow.delay = 200ms;
  service.on("PUT", "/api/delivery-profiles/me", slow);
  bool done = false;
  [](DeliveryLocationTracker* t, bool* d) -> QCoro::Task<void> {
    co_await t->processPosition(fix(kLng));
    *d = true;
  }(tracker.get(), &done);
  // A request has gone out but processPosition() is still suspended, which is the moment stop()
  // has to hit.
  ASSERT_TRUE(service.waitForRequests(1, 5000));
  tracker->stop();
  QTRY_VERIFY(done);
  // stop() clears the time, and the late 200 must not set it again.
  EXPECT_FALSE(tracker->lastSentAt().has_value());
}

TEST(DeliveryLocationTrackerBearing, ClockwiseFromNorth) {
  EXPECT_NEAR(DeliveryLocationTracker::bearingBetween(30, 31, 31, 31), 0.0, 1e-9);
  EXPECT_NEAR(DeliveryLocationTracker::bearingBetween(30, 31, 29, 31), 180.0, 1e-9);
  // Due west is 270 and not -90, so bearings are given as positive degrees.
  EXPECT_NEAR(DeliveryLocationTracker::bearingBetween(0, 0, 0, -1), 270.0, 1e-9);
}

#include "delivery_location_tracker_test.moc"
