#pragma once

#include <qcoro/qcorotask.h>

namespace kivo {

// Runs `task` on its own, nobody waiting for it: a failure ends it quietly (the task's owner
// reports what it must before it fails).
inline QCoro::Task<void> runDetached(QCoro::Task<void> task) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

}  // namespace kivo
