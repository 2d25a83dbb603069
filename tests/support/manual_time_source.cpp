/*
 * Simulates time for code that takes its clock and timers from a TimeSource. The clock and its
 * timers share one State: the clock owns it, while each timer holds a weak reference and the id of
 * its entry. Starting or stopping a timer only edits that entry; callbacks run solely inside
 * advance(), on the caller's thread. Deadlines are measured against the elapsed count and not the
 * time of day, so changing the date does not disturb them.
 */
#include "support/manual_time_source.h"

#include <QTimeZone>

#include <map>
#include <stdexcept>

namespace kivo::test {

struct ManualTimeSource::State {
  struct Entry {
    bool repeating = false;
    bool active = false;
    qint64 interval = 0;
    qint64 deadline = 0;
    quint64 order = 0;  // start order; breaks ties between equal deadlines
    // Shared so that advance() can hold the function after the entry has been erased.
    std::shared_ptr<std::function<void()>> callback;
  };

  QDateTime now;
  qint64 elapsed = 0;  // the timers' monotonic count, in ms
  quint64 nextOrder = 0;
  quint64 nextId = 0;
  std::map<quint64, Entry> timers;
};

namespace {

using State = ManualTimeSource::State;

// A fixed number of firings in one step means a timer keeps restarting itself at zero delay.
constexpr int kMaxFiringsPerStep = 1'000'000;

// A handle on one entry. Once the clock is gone, start() and stop() do nothing and isActive() is
// false.
class ManualTimer final : public KivoTimer {
public:
  ManualTimer(const std::shared_ptr<State>& state, quint64 id) : m_state(state), m_id(id) {}
  ~ManualTimer() override {
    if (auto state = m_state.lock()) state->timers.erase(m_id);
  }

  void start(std::chrono::milliseconds interval) override {
    auto state = m_state.lock();
    if (!state) return;
    // at() finds the entry because only this object's destructor erases it.
    State::Entry& entry = state->timers.at(m_id);
    entry.interval = std::max<qint64>(0, interval.count());
    entry.deadline = state->elapsed + entry.interval;
    // A restart takes a new order number, so the timer goes behind others that share its deadline.
    entry.order = ++state->nextOrder;
    entry.active = true;
  }

  void stop() override {
    if (auto state = m_state.lock()) state->timers.at(m_id).active = false;
  }

  bool isActive() const override {
    auto state = m_state.lock();
    return state && state->timers.at(m_id).active;
  }

private:
  std::weak_ptr<State> m_state;
  quint64 m_id;
};

QDateTime defaultStart() {
  return QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Africa/Cairo"));
}

}  // namespace

ManualTimeSource::ManualTimeSource() : ManualTimeSource(defaultStart()) {}

ManualTimeSource::ManualTimeSource(const QDateTime& start) : m_state(std::make_shared<State>()) {
  m_state->now = start;
}

ManualTimeSource::~ManualTimeSource() = default;

QDateTime ManualTimeSource::now() const { return m_state->now; }

qint64 ManualTimeSource::nowMs() const { return m_state->now.toMSecsSinceEpoch(); }

// The timer is registered inactive and does not fire until start() is called on it.
std::unique_ptr<KivoTimer> ManualTimeSource::createTimer(bool repeating, std::function<void()> onTimeout) {
  const quint64 id = ++m_state->nextId;
  State::Entry entry;
  entry.repeating = repeating;
  entry.callback = std::make_shared<std::function<void()>>(std::move(onTimeout));
  m_state->timers.emplace(id, std::move(entry));
  return std::make_unique<ManualTimer>(m_state, id);
}

// With a 300 ms repeating timer and a 500 ms single one, both just started, advance(1000) fires at
// 300, 500, 600 and 900, then leaves the count at 1000 and the next deadline at 1200. A negative
// step counts as 0, which still fires timers already due.
void ManualTimeSource::advance(std::chrono::milliseconds step) {
  const std::shared_ptr<State> state = m_state;  // survives a callback that destroys this clock
  const qint64 target = state->elapsed + std::max<qint64>(0, step.count());
  for (int firings = 0;; ++firings) {
    if (firings == kMaxFiringsPerStep) throw std::logic_error("ManualTimeSource: a timer keeps firing at zero delay");
    // The search starts afresh after each callback, since a callback may create, restart or
    // destroy timers.
    State::Entry* due = nullptr;
    for (auto& [id, entry] : state->timers) {
      if (!entry.active || entry.deadline > target) continue;
      if (!due || entry.deadline < due->deadline || (entry.deadline == due->deadline && entry.order < due->order)) {
        due = &entry;
      }
    }
    if (!due) break;
    // Moving by the difference keeps a date that a callback set through setNow().
    state->now = state->now.addMSecs(due->deadline - state->elapsed);
    state->elapsed = due->deadline;
    // The entry is updated before its callback runs, so a stop() or start() made inside the
    // callback has the last word.
    if (due->repeating) {
      due->deadline += std::max<qint64>(1, due->interval);
      due->order = ++state->nextOrder;
    } else {
      due->active = false;
    }
    // The callback may destroy its own timer; the shared copy keeps the function alive meanwhile.
    const std::shared_ptr<std::function<void()>> callback = due->callback;
    if (*callback) (*callback)();
  }
  state->now = state->now.addMSecs(target - state->elapsed);
  state->elapsed = target;
}

void ManualTimeSource::setNow(const QDateTime& time) { m_state->now = time; }

int ManualTimeSource::pendingTimerCount() const {
  return int(std::count_if(m_state->timers.begin(), m_state->timers.end(),
                           [](const auto& item) { return item.second.active; }));
}

// The source must outlive this object, as only its address is installed.
ScopedSystemTimeOverride::ScopedSystemTimeOverride(TimeSource& source) : m_previous(&TimeSource::system()) {
  TimeSource::setSystemOverride(&source);
}

ScopedSystemTimeOverride::~ScopedSystemTimeOverride() { TimeSource::setSystemOverride(m_previous); }

}  // namespace kivo::test
