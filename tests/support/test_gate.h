#pragma once

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <vector>

namespace kivo::test {

// A point where coroutines under test wait until the test lets them on. `open()` resumes every
// coroutine waiting at that moment, on the next turn of the event loop; one that arrives later
// waits for the next opening. (Awaiting QTimer::timeout through QCoro would bind a reference to
// the signal's null private tag, which the undefined-behaviour checks report.)
class TestGate {
public:
  TestGate() = default;
  TestGate(const TestGate&) = delete;
  TestGate& operator=(const TestGate&) = delete;

  auto wait() {
    struct Awaiter {
      TestGate* gate;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> handle) { gate->m_waiting.push_back(handle); }
      void await_resume() const noexcept {}
    };
    return Awaiter{this};
  }

  void open() {
    QTimer::singleShot(0, &m_context, [this] {
      std::vector<std::coroutine_handle<>> waiting;
      waiting.swap(m_waiting);
      for (std::coroutine_handle<> handle : waiting) handle.resume();
    });
  }

  int waiting() const { return static_cast<int>(m_waiting.size()); }

private:
  QObject m_context;
  std::vector<std::coroutine_handle<>> m_waiting;
};

}  // namespace kivo::test
