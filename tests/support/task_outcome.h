#pragma once

// Runs a QCoro task from a test: its value or its exception, waiting on the event loop.

#include "support/test_timeouts.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace kivo::test {

// How a task ended: its exception, if any, and whether it ended at all.
struct TaskEnding {
  std::exception_ptr error;
  bool done = false;

  // Waits at most `timeoutMs` for the task; true when it ended.
  bool wait(int timeoutMs = 5000) const {
    return done || waitFor([this] { return done; }, timeoutMs);
  }
  // The exception as `E` (null when it is another kind); valid while this outcome lives.
  template <typename E>
  const E* errorAs() const {
    if (!error) return nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const E& e) {
      return &e;
    } catch (...) {
    }
    return nullptr;
  }
};

template <typename T>
struct TaskOutcome : TaskEnding {
  std::optional<T> value;
};

// A task without a value: only whether it ended and how.
template <>
struct TaskOutcome<void> : TaskEnding {};

namespace detail {
template <typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> out) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      T value = co_await std::move(task);
      out->value = std::move(value);
    }
  } catch (...) {
    out->error = std::current_exception();
  }
  out->done = true;
}
}  // namespace detail

template <typename T>
std::shared_ptr<TaskOutcome<T>> startTask(QCoro::Task<T> task) {
  auto out = std::make_shared<TaskOutcome<T>>();
  detail::capture(std::move(task), out);
  return out;
}

// Starts, waits, and returns the outcome.
template <typename T>
std::shared_ptr<TaskOutcome<T>> runToOutcome(QCoro::Task<T> task, int timeoutMs = 5000) {
  auto out = startTask(std::move(task));
  out->wait(timeoutMs);
  return out;
}

// The task without its value, for tables that run operations of different result types.
template <typename T>
QCoro::Task<void> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}

inline QCoro::Task<bool> asBool(QCoro::Task<void> task) {
  co_await std::move(task);
  co_return true;
}

}  // namespace kivo::test
