/*
 * Backs the abstract clock and timers with the system clock and QTimer. system() hands out the
 * real source or an override held in one global pointer. The delayed call is built on createTimer,
 * so its delay follows the source it is called on; it lives through a reference cycle that firing
 * or the end of its context breaks.
 */
#include "core/utils/time_source.h"

#include <QPointer>
#include <QTimer>

#include <chrono>

namespace kivo {

namespace {

class QtTimer final : public KivoTimer {
public:
  QtTimer(bool repeating, std::function<void()> onTimeout) {
    m_timer.setSingleShot(!repeating);
    // Qt's default coarse timer may be off by 5% of the interval, 3 s in a minute.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [fn = std::move(onTimeout)] { fn(); });
  }
  void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
  void stop() override { m_timer.stop(); }
  bool isActive() const override { return m_timer.isActive(); }

private:
  QTimer m_timer;
};

class SystemTimeSource final : public TimeSource {
public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
  qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
  qint64 nowMicros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  std::unique_ptr<KivoTimer> createTimer(bool repeating, std::function<void()> onTimeout) override {
    return std::make_unique<QtTimer>(repeating, std::move(onTimeout));
  }
};

TimeSource* g_override = nullptr;

}  // namespace

// Looked up at each call: a reference kept from before a switch still points at the old source.
TimeSource& TimeSource::system() {
  static SystemTimeSource real;
  return g_override ? *g_override : real;
}

// Not owned: the source has to outlive its time as the override.
void TimeSource::setSystemOverride(TimeSource* source) { g_override = source; }

void TimeSource::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn) {
  // The timer owns itself until it fires or its context goes, whichever comes first; the guard
  // keeps a vanished context from being called.
  auto holder = std::make_shared<std::unique_ptr<KivoTimer>>();
  QPointer<QObject> guard(context);
  *holder = createTimer(false, [holder, guard, fn = std::move(fn)]() mutable {
    // Emptying the holder breaks the cycle of holder, timer and callback, which otherwise would
    // never be freed.
    auto keepAlive = std::move(*holder);  // released after this call returns
    if (guard) fn();
    // The timer is still inside its own timeout here, so its end is put off to the next event loop
    // turn.
    QTimer::singleShot(0, [t = std::shared_ptr<KivoTimer>(std::move(keepAlive))] {});
  });
  if (context) {
    // Weak, so that a long-lived context does not keep the holder after the timer has fired.
    QObject::connect(context, &QObject::destroyed, [weak = std::weak_ptr(holder)] {
      if (auto held = weak.lock()) held->reset();
    });
  }
  (*holder)->start(delay);
}

}  // namespace kivo
