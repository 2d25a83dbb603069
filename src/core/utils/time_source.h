#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace kivo {

// A one-shot or repeating timer handed out by a TimeSource. Destroying it stops it.
class KivoTimer {
public:
  virtual ~KivoTimer() = default;
  virtual void start(std::chrono::milliseconds interval) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// The clock and timers of time-dependent logic. Services take one so tests can advance time
// by hand instead of waiting for real seconds.
class TimeSource {
public:
  virtual ~TimeSource() = default;

  virtual QDateTime now() const = 0;
  virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
  // Microseconds since the epoch, for identifiers that must differ within one millisecond
  // (QDateTime holds milliseconds only).
  virtual qint64 nowMicros() const { return nowMs() * 1000; }

  // A timer calling `onTimeout` on the UI thread; `repeating` keeps it going after each tick.
  virtual std::unique_ptr<KivoTimer> createTimer(bool repeating, std::function<void()> onTimeout) = 0;

  // Calls `fn` once after `delay` unless `context` is gone by then.
  void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn);

  // The real clock and Qt timers; the default for the whole application.
  static TimeSource& system();
  // Replaces what system() returns (tests); nullptr restores the real one.
  static void setSystemOverride(TimeSource* source);
};

}  // namespace kivo
