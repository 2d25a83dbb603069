#pragma once

// Runs a task to its end on the test's event loop and hands back its result, or rethrows its
// failure. (QCoro::waitFor never returns when the task throws.)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kivo::test {

namespace detail {
template <typename T>
struct TaskOutcome {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr error;
};
template <>
struct TaskOutcome<void> {
  bool done = false;
  std::exception_ptr error;
};

template <typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome->value.emplace(co_await std::move(task));
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->done = true;
}
}  // namespace detail

template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 15000) {
  // Shared, so a task still running after a time-out never writes into a vanished frame.
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  detail::collect(std::move(task), outcome);
  QElapsedTimer clock;
  clock.start();
  while (!outcome->done) {
    if (clock.elapsed() > timeoutMs) throw std::runtime_error("the task did not finish in time");
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace kivo::test
