#pragma once

#include "core/utils/time_source.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <coroutine>
#include <memory>

namespace kivo {

// Awaitable pause on a TimeSource, so tests move the clock instead of waiting. Keep it in a named
// local before co_await. The coroutine resumes from the event loop, never inside the timer's own
// callback, so the timer is not destroyed while it is firing.
class TimeSourceSleep {
public:
  TimeSourceSleep(TimeSource& time, std::chrono::milliseconds delay) : m_time(&time), m_delay(delay) {}

  bool await_ready() const noexcept { return m_delay.count() <= 0; }
  void await_suspend(std::coroutine_handle<> handle) {
    m_timer = m_time->createTimer(false, [handle] {
      QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    });
    m_timer->start(m_delay);
  }
  void await_resume() noexcept {}

private:
  TimeSource* m_time;
  std::chrono::milliseconds m_delay;
  std::shared_ptr<KivoTimer> m_timer;  // shared: QCoro may copy the awaiter
};

}  // namespace kivo
