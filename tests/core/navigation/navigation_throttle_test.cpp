/*
 * Checks two guards around page changes, a throttle that drops a repeated push of one location and
 * a bounded list of visited steps used for going back. The throttle keeps its state between static
 * calls, so the tests use different paths and a hand-driven clock.
 */
#include "core/navigation/navigation_throttle.h"
#include "support/manual_time_source.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace std::chrono_literals;

// An accepted push opens a new window: the one at 700 ms is followed by a refusal 649 ms later and
// acceptance at exactly 650 ms.
TEST(NavigationThrottle, DropsTheSameLocationWithin650Ms) {
  test::ManualTimeSource clock;
  EXPECT_TRUE(NavigationThrottle::allow("/throttle/a", clock));
  clock.advance(400ms);
  EXPECT_FALSE(NavigationThrottle::allow("/throttle/a", clock));
  // A dropped push does not restart the window: 700 ms after the first push it goes through.
  clock.advance(300ms);
  EXPECT_TRUE(NavigationThrottle::allow("/throttle/a", clock));
  clock.advance(649ms);
  EXPECT_FALSE(NavigationThrottle::allow("/throttle/a", clock));
  clock.advance(1ms);
  EXPECT_TRUE(NavigationThrottle::allow("/throttle/a", clock));
}

TEST(NavigationThrottle, DifferentLocationsNeverThrottleEachOther) {
  test::ManualTimeSource clock;
  EXPECT_TRUE(NavigationThrottle::allow("/throttle/b", clock));
  clock.advance(10ms);
  EXPECT_TRUE(NavigationThrottle::allow("/throttle/c", clock));
}

// Steps are trimmed before they are compared, so " /seller/orders " and "/seller/orders" are one.
// The 51st page pushes out the oldest.
TEST(AppStepQueue, IgnoresBlanksAndRepeatsAndKeepsFifty) {
  AppStepQueue queue;
  queue.pushStep("  ");
  queue.pushStep(" /seller/orders ");
  queue.pushStep("/seller/orders");
  EXPECT_EQ(queue.steps(), QStringList{"/seller/orders"});
  queue.clear();
  for (int i = 1; i <= 51; ++i) queue.pushStep(QString("/page/%1").arg(i));
  EXPECT_EQ(queue.steps().size(), 50);
  EXPECT_EQ(queue.steps().first(), "/page/2");
}

// From A, B, C with C current, C is discarded and B returned, which leaves A. An emptied queue
// gives nullopt.
TEST(AppStepQueue, PopSkipsTheCurrentLocation) {
  AppStepQueue queue;
  for (const char* step : {"A", "B", "C"}) queue.pushStep(step);
  EXPECT_EQ(queue.popFallbackStep(" C "), std::optional<QString>("B"));
  EXPECT_EQ(queue.steps(), QStringList{"A"});
  EXPECT_EQ(queue.popFallbackStep("Z"), std::optional<QString>("A"));
  EXPECT_EQ(queue.popFallbackStep(""), std::nullopt);
}
