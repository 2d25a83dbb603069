#pragma once

#include "core/network/cancel_token.h"
#include "core/utils/time_source.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace kivo {

// Waits `delay` on `clock`; false when `cancel` fired first (or had already fired). The wait
// resumes from the event loop, never inside the clock's own timer callback.
QCoro::Task<bool> waitOnClock(TimeSource& clock, std::chrono::milliseconds delay, std::optional<CancelToken> cancel);

namespace detail {
class ClockWaiter : public QObject {
  Q_OBJECT
public:
  bool cancelled = false;
signals:
  void finished();
};
}  // namespace detail

}  // namespace kivo
