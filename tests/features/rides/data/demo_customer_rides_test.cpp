#include "features/rides/data/rides_repository.h"

#include "core/network/kivo_http_client.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// A ride now by private car inside the city, one way.
RideBookingRequest tahrirToZamalek() {
  RideBookingRequest request;
  request.fare.tripScope = QStringLiteral("inside_city");
  request.fare.vehicleType = QStringLiteral("private_car");
  request.fare.tripType = QStringLiteral("one_way");
  request.pickupAddress = QStringLiteral("Tahrir");
  request.dropoffAddress = QStringLiteral("Zamalek");
  return request;
}

// The demo customer's rides over the whole demo service, where the customer's and the captain's
// steps of a ride share one folder of routes.
class DemoCustomerRidesTest : public ::testing::Test {
protected:
  DemoCustomerRidesTest() {
    test::installDemoData(m_service);
    EXPECT_TRUE(m_service.start());
    m_http = test::makeDemoCustomerClient(m_service);
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoCustomerRidesTest, ARideIsConfirmedCancelledAndThePastOnesRated) {
  RidesRepository rides(*m_http);
  const Json history = runTask(rides.fetchCustomerRideHistory());
  ASSERT_EQ(history["data"].size(), 3u);
  const Json active = runTask(rides.getActiveRide());
  EXPECT_EQ(active["scheduled_rides"].size(), 1u);
  EXPECT_EQ(active["remaining_cancellations"], 3);

  const std::int64_t id = runTask(rides.requestRide(tahrirToZamalek()))["ride"]["id"].get<std::int64_t>();
  EXPECT_EQ(runTask(rides.confirmCaptain(id))["ride"]["id"], id);
  EXPECT_EQ(runTask(rides.changeRideVehicle(id, QStringLiteral("scooter")))["ride"]["vehicle_type"], "scooter");
  const Json cancelled = runTask(rides.cancelRide(id));
  EXPECT_EQ(cancelled["remaining_cancellations"], 2);
  EXPECT_EQ(runTask(rides.getActiveRide())["has_active_ride"], false);

  // The scheduled ride is cancelled without using the day's count.
  EXPECT_EQ(runTask(rides.cancelRide(6950))["remaining_cancellations"], 2);
  runTask(rides.rateRide(6903, 4, QStringLiteral("Good")));
  const Json rated = runTask(rides.fetchCustomerRideHistory());
  bool found = false;
  for (const Json& ride : rated["data"]) {
    if (ride["id"] == 6903) {
      found = true;
      EXPECT_EQ(ride["rating"], 4);
      EXPECT_EQ(ride["rating_comment"], "Good");
    }
  }
  EXPECT_TRUE(found);
}

// The demo ride on its own clock: the captain who accepted it waits for the customer's
// confirmation before setting off, and then arrives, starts and ends 20 s apart.
TEST(DemoCustomerRideClockTest, TheCaptainSetsOffOnlyOnceTheCustomerConfirms) {
  using namespace std::chrono_literals;
  test::ManualTimeSource clock;
  test::FakeService service;
  auto state = std::make_shared<test::DemoState>();
  test::installDemoSessionRoutes(service, state);
  test::installDemoAuthRoutes(service, state);
  test::installDemoCustomerRideRoutes(service, state, [&clock] { return clock.now(); });
  ASSERT_TRUE(service.start());
  const std::unique_ptr<KivoHttpClient> http = test::makeDemoCustomerClient(service);
  RidesRepository rides(*http);
  const std::int64_t id = runTask(rides.requestRide(tahrirToZamalek()))["ride"]["id"].get<std::int64_t>();
  const auto status = [&rides] { return runTask(rides.getActiveRide())["ride"].value("status", std::string()); };

  clock.advance(25s);
  const Json waiting = runTask(rides.getActiveRide())["ride"];
  EXPECT_EQ(waiting.value("status", std::string()), "accepted");
  clock.advance(10min);  // nobody confirms: the captain still waits, and nothing of the ride changes
  EXPECT_EQ(runTask(rides.getActiveRide())["ride"], waiting);
  const Json confirmed = runTask(rides.confirmCaptain(id))["ride"];
  EXPECT_FALSE(confirmed.value("customer_confirmed_at", Json()).is_null());
  const QDateTime confirmedAt = clock.now();
  const struct {
    std::chrono::seconds after;  // since the confirmation
    const char* status;
  } steps[] = {{0s, "arriving"}, {19s, "arriving"}, {20s, "arrived"}, {40s, "in_progress"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    clock.setNow(confirmedAt.addSecs(step.after.count()));
    EXPECT_EQ(status(), step.status);
  }
  const Json arrived = runTask(rides.getActiveRide())["ride"];
  EXPECT_EQ(QDateTime::fromString(QString::fromStdString(arrived.value("arrived_at_iso", std::string())), Qt::ISODateWithMs),
            confirmedAt.addSecs(20));
  clock.setNow(confirmedAt.addSecs(60));
  EXPECT_EQ(status(), "completed");
}

}  // namespace
}  // namespace kivo
