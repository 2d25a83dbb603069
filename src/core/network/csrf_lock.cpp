/*
 * The first caller runs the action and publishes a completion object; callers arriving meanwhile
 * wait on that object and take its outcome.
 */
#include "core/network/csrf_lock.h"

#include <qcoro/qcorosignal.h>

namespace kivo {

QCoro::Task<void> CsrfLock::run(Action action) {
  // This copy keeps the completion alive through the wait, after the runner has dropped it from
  // the state.
  if (std::shared_ptr<CsrfFetchCompletion> pending = m_state->pending) {
    if (!pending->done) {
      auto completed = qCoro(pending.get(), &CsrfFetchCompletion::completed);
      co_await completed;
    }
    if (pending->failure) std::rethrow_exception(pending->failure);
    co_return;
  }
  auto pending = std::make_shared<CsrfFetchCompletion>();
  m_state->pending = pending;
  const std::weak_ptr<State> state = m_state;
  std::exception_ptr failure;
  try {
    auto running = action();
    co_await running;
  } catch (...) {
    failure = std::current_exception();
  }
  pending->failure = failure;
  pending->done = true;
  // Cleared before the emit, so a run() called from a resumed waiter starts a new fetch instead of
  // taking this result.
  if (const std::shared_ptr<State> alive = state.lock()) alive->pending.reset();
  emit pending->completed();
}

}  // namespace kivo
