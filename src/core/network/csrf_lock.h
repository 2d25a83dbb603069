#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>

namespace kivo {

// The pending completion of the CSRF cookie fetch that is running now.
class CsrfFetchCompletion : public QObject {
  Q_OBJECT
public:
  bool done = false;
  std::exception_ptr failure;
signals:
  void completed();
};

// Makes the CSRF cookie fetch one at a time: concurrent callers share the fetch in progress.
// A marker of the pending completion on the one event loop, not a thread lock.
class CsrfLock {
public:
  using Action = std::function<QCoro::Task<void>()>;

  // With a fetch pending: waits for it and returns without running `action`, throwing the
  // fetch's failure if it failed. Otherwise runs `action` as the pending fetch and returns
  // normally whether or not it failed (the runner never sees the failure).
  QCoro::Task<void> run(Action action);

  bool isPending() const { return m_state->pending != nullptr; }

private:
  // Kept apart from the lock, so a fetch that ends after its owner (and this lock) went finds out
  // through its weak reference instead of writing into freed memory.
  struct State {
    std::shared_ptr<CsrfFetchCompletion> pending;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace kivo
