#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

namespace kivo {

// The coroutine rule (README): a statement that holds a co_await builds no object with a destructor
// in place (no ?: between class objects, braced aggregate or lambda holding a class by value), and
// an aggregate parameter of a coroutine defaults to T(), not {}: g++ 12 destroys such objects twice.

// Runs `task` on its own, nobody waiting for it: a failure ends it quietly (the task's owner
// reports what it must before it fails).
template <typename T>
QCoro::Task<void> runDetached(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

// The same for work that is started here; an empty function does nothing.
inline QCoro::Task<void> runDetached(std::function<QCoro::Task<void>()> work) {
  try {
    if (work) {
      QCoro::Task<void> task = work();
      co_await std::move(task);
    }
  } catch (...) {
  }
}

}  // namespace kivo
