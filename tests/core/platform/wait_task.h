#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace kivo::test {

namespace detail {
struct TaskOutcome {
  std::exception_ptr failure;
};

template <typename T>
QCoro::Task<TaskOutcome> outcomeOf(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    co_return TaskOutcome{std::current_exception()};
  }
  co_return TaskOutcome{};
}
}  // namespace detail

// Runs the task to its end in a nested event loop and rethrows its failure. QCoro::waitFor alone
// never returns when the task throws.
template <typename T>
void waitTask(QCoro::Task<T> task) {
  const auto outcome = QCoro::waitFor(detail::outcomeOf<T>(std::move(task)));
  if (outcome.failure) std::rethrow_exception(outcome.failure);
}

}  // namespace kivo::test
