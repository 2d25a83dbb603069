#pragma once

#include "core/utils/time_source.h"

#include <QDateTime>

#include <chrono>
#include <memory>

namespace kivo::test {

// A clock that moves only when a test says so. Its timers run on their own monotonic count,
// as Qt's timers do: advance() moves both the time of day and the timers, setNow() only the
// time of day.
class ManualTimeSource final : public TimeSource {
public:
  ManualTimeSource();  // starts at 2026-12-15T10:00:00 Africa/Cairo
  explicit ManualTimeSource(const QDateTime& start);
  ~ManualTimeSource() override;
  ManualTimeSource(const ManualTimeSource&) = delete;
  ManualTimeSource& operator=(const ManualTimeSource&) = delete;

  QDateTime now() const override;
  qint64 nowMs() const override;
  std::unique_ptr<KivoTimer> createTimer(bool repeating, std::function<void()> onTimeout) override;

  // Moves time forward and fires, in order of their deadlines (then of their starts), every timer
  // that falls due on the way, with now() reading each deadline while it runs. Timers that
  // callbacks start or restart fire too when they fall due within the same step. A repeating
  // timer fires once per elapsed interval; one with interval 0 is treated as 1 ms.
  void advance(std::chrono::milliseconds step);
  void setNow(const QDateTime& time);
  int pendingTimerCount() const;

  struct State;

private:
  std::shared_ptr<State> m_state;
};

// Makes TimeSource::system() return `source` for the life of this object, then restores what it
// returned before.
class ScopedSystemTimeOverride {
public:
  explicit ScopedSystemTimeOverride(TimeSource& source);
  ~ScopedSystemTimeOverride();
  ScopedSystemTimeOverride(const ScopedSystemTimeOverride&) = delete;
  ScopedSystemTimeOverride& operator=(const ScopedSystemTimeOverride&) = delete;

private:
  TimeSource* m_previous;
};

}  // namespace kivo::test
