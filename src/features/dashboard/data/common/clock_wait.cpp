/*
 * Suspends a coroutine until either a timer or a cancellation queues the same signal, with a flag
 * telling which outcome to return.
 */
#include "features/dashboard/data/common/clock_wait.h"

#include <QCoro/QCoroSignal>

#include <memory>

namespace kivo {

QCoro::Task<bool> waitOnClock(TimeSource& clock, std::chrono::milliseconds delay, std::optional<CancelToken> cancel) {
  if (cancel && cancel->isCancelled()) co_return false;
  auto waiter = std::make_unique<detail::ClockWaiter>();
  detail::ClockWaiter* target = waiter.get();
  // Resuming destroys the timer and the waiter, so a direct emit would delete the timer inside its
  // own callback.
  auto finishLater = [target] { QMetaObject::invokeMethod(target, &detail::ClockWaiter::finished, Qt::QueuedConnection); };
  std::unique_ptr<KivoTimer> timer = clock.createTimer(false, finishLater);
  if (cancel) {
    QObject::connect(cancel->signal(), &CancelSignal::cancelled, target, [target, finishLater] {
      target->cancelled = true;
      finishLater();
    });
  }
  timer->start(delay);
  co_await qCoro(target, &detail::ClockWaiter::finished);
  // A cancellation that arrives after the timer fired but before the queued signal is delivered
  // still yields false.
  co_return !target->cancelled;
}

}  // namespace kivo
