/*
 * Drives a clock by hand: time moves only when a test calls advance() or setNow(), and due timers
 * run inside advance(). Most tests start timers whose callbacks append to the fixture's log,
 * advance the clock, then compare the log with the expected order and times. A callback reads the
 * clock while advance() is still running, so its stamp shows that the clock stands at that timer's
 * deadline and not yet at the end of the jump. The last test puts this clock in place of the
 * system-wide TimeSource for one scope.
 */
#include "support/manual_time_source.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::test {
namespace {

using namespace std::chrono_literals;

// Each fired timer writes "<name>@<ms since start>" so a test reads the order and the times.
class ManualTimeSourceTest : public ::testing::Test {
protected:
  // The caller must keep the returned pointer, since destroying a timer cancels it. The name is
  // captured by copy because the reference may be to a temporary made from a literal.
  std::unique_ptr<KivoTimer> timer(const std::string& name, bool repeating = false) {
    return clock.createTimer(repeating, [this, name] { log.push_back(name + "@" + std::to_string(elapsedMs())); });
  }
  qint64 elapsedMs() const { return clock.nowMs() - startMs; }

  ManualTimeSource clock;
  // Must stay below clock: members are initialised in declaration order, and this one reads it.
  const qint64 startMs = clock.nowMs();
  std::vector<std::string> log;
};

TEST_F(ManualTimeSourceTest, StartsAtTheFixedCairoMorning) {
  const QDateTime expected(QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Africa/Cairo"));
  ASSERT_TRUE(expected.isValid());
  EXPECT_EQ(clock.now(), expected);
  // Cairo is two hours ahead of UTC in December, so 10:00 there is 08:00 UTC.
  EXPECT_EQ(clock.now().toUTC().time(), QTime(8, 0));
  clock.advance(1500ms);
  EXPECT_EQ(clock.now(), expected.addMSecs(1500));
}

TEST_F(ManualTimeSourceTest, FiresDueTimersByDeadlineThenByStartOrder) {
  auto late = timer("late");
  auto early = timer("early");
  auto tieA = timer("tieA");
  auto tieB = timer("tieB");
  auto beyond = timer("beyond");
  late->start(30ms);
  tieB->start(20ms);
  early->start(10ms);
  tieA->start(20ms);
  beyond->start(31ms);
  tieB->start(20ms);  // restarting moves it behind tieA
  // Five, not six: the second start of tieB replaced its pending deadline.
  EXPECT_EQ(clock.pendingTimerCount(), 5);

  clock.advance(30ms);
  EXPECT_EQ(log, (std::vector<std::string>{"early@10", "tieA@20", "tieB@20", "late@30"}));
  EXPECT_EQ(elapsedMs(), 30);
  EXPECT_TRUE(beyond->isActive());
  EXPECT_FALSE(early->isActive());
  EXPECT_EQ(clock.pendingTimerCount(), 1);
  clock.advance(1ms);
  EXPECT_EQ(log.back(), "beyond@31");
}

TEST_F(ManualTimeSourceTest, RepeatingTimersFireOncePerElapsedInterval) {
  auto tick = timer("tick", true);
  auto once = timer("once");
  tick->start(100ms);
  once->start(250ms);
  clock.advance(350ms);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@100", "tick@200", "once@250", "tick@300"}));
  // The 50 ms left over from the first advance count: the next tick is due at 400, not at 450.
  clock.advance(50ms);
  EXPECT_EQ(log.back(), "tick@400");
  EXPECT_TRUE(tick->isActive());
  tick->stop();
  clock.advance(1000ms);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(ManualTimeSourceTest, TimersStartedOrRestartedByCallbacksFireWithinTheSameAdvance) {
  std::unique_ptr<KivoTimer> child = timer("child");
  std::unique_ptr<KivoTimer> far = timer("far");
  // Declared before its callback is written, because the lambda captures the pointer by reference
  // to restart the timer it belongs to.
  std::unique_ptr<KivoTimer> self;
  int selfRuns = 0;
  self = clock.createTimer(false, [&] {
    log.push_back("self@" + std::to_string(elapsedMs()));
    if (++selfRuns < 3) self->start(15ms);  // restart from inside its own callback
  });
  auto parent = clock.createTimer(false, [&] {
    log.push_back("parent@" + std::to_string(elapsedMs()));
    child->start(5ms);
    far->start(100ms);
  });
  parent->start(10ms);
  self->start(12ms);

  // Deadlines count from the moment of the callback: child is due at 10 + 5 = 15, self at 12 + 15
  // = 27 and then 42, far at 10 + 100 = 110, past this advance.
  clock.advance(50ms);
  const std::vector<std::string> expected = {"parent@10", "self@12", "child@15", "self@27", "self@42"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(far->isActive());
  clock.advance(60ms);
  EXPECT_EQ(log.back(), "far@110");
}

TEST_F(ManualTimeSourceTest, StoppedOrDestroyedTimersNeverFire) {
  auto stopped = timer("stopped");
  auto destroyed = timer("destroyed");
  auto victim = timer("victim");
  auto killer = clock.createTimer(false, [&] {
    log.push_back("killer@" + std::to_string(elapsedMs()));
    victim.reset();  // due at the same moment, but gone before its turn
  });
  stopped->start(10ms);
  destroyed->start(10ms);
  killer->start(20ms);
  victim->start(20ms);
  stopped->stop();
  destroyed.reset();
  EXPECT_EQ(clock.pendingTimerCount(), 2);

  clock.advance(100ms);
  EXPECT_EQ(log, (std::vector<std::string>{"killer@20"}));
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(ManualTimeSourceTest, SetNowMovesTheTimeOfDayButNotTheTimers) {
  auto alarm = timer("alarm");
  alarm->start(1000ms);
  const QDateTime evening(QDate(2026, 12, 15), QTime(22, 30), QTimeZone("Africa/Cairo"));
  // The jump is twelve and a half hours, so an alarm tied to the time of day would be long
  // overdue.
  clock.setNow(evening);
  EXPECT_EQ(clock.now(), evening);
  EXPECT_TRUE(log.empty());
  clock.advance(999ms);
  EXPECT_TRUE(log.empty());
  clock.advance(1ms);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(clock.now(), evening.addMSecs(1000));
}

TEST_F(ManualTimeSourceTest, SingleShotSkipsAVanishedContextAndTheOverrideIsScoped) {
  TimeSource* real = &TimeSource::system();
  {
    ScopedSystemTimeOverride scoped(clock);
    EXPECT_EQ(&TimeSource::system(), &clock);
    int calls = 0;
    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    TimeSource::system().singleShot(20ms, kept.get(), [&] { ++calls; });
    // Adds 100 rather than 1, so a wrong call from this timer could not pass for the kept one.
    TimeSource::system().singleShot(20ms, gone.get(), [&] { calls += 100; });
    gone.reset();
    EXPECT_EQ(clock.pendingTimerCount(), 1);  // the vanished context's timer went with it
    clock.advance(19ms);
    EXPECT_EQ(calls, 0);
    clock.advance(1ms);
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(&TimeSource::system(), real);
}

}  // namespace
}  // namespace kivo::test
