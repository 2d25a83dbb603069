#pragma once

// Runs a task to its end on the test's event loop and hands back its result, or rethrows its
// failure. (QCoro::waitFor never returns when the task throws.)

#include "support/task_outcome.h"

#include <stdexcept>
#include <type_traits>

namespace kivo::test {

template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 15000) {
  // Shared, so a task still running after a time-out never writes into a vanished frame.
  const auto outcome = startTask(std::move(task));
  if (!outcome->wait(timeoutMs)) throw std::runtime_error("the task did not finish in time");
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace kivo::test
