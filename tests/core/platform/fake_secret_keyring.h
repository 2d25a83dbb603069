#pragma once

#include "core/platform/protected_store.h"

#include <coroutine>
#include <utility>
#include <vector>

namespace kivo::test {

// A keyring the test controls: it can hold an entry, be empty, be unreachable, refuse writes, or
// hold its answers back until release(). Shared between stores, it outlives "process restarts".
class FakeSecretKeyring final : public SecretKeyring {
public:
  bool reachable = true;
  bool acceptsWrites = true;
  bool holdAnswers = false;
  std::optional<QByteArray> entry;
  int reads = 0;
  int writes = 0;

  QCoro::Task<ReadResult> readSecret() override {
    ++reads;
    if (holdAnswers) co_await Gate{this};
    if (!reachable) co_return ReadResult{ReadStatus::Unavailable, {}};
    if (!entry) co_return ReadResult{ReadStatus::NotFound, {}};
    co_return ReadResult{ReadStatus::Found, *entry};
  }

  QCoro::Task<bool> writeSecret(QByteArray secret) override {
    ++writes;
    if (holdAnswers) co_await Gate{this};
    if (!reachable || !acceptsWrites) co_return false;
    entry = secret;
    co_return true;
  }

  // Lets every held answer go.
  void release() {
    holdAnswers = false;
    for (auto handle : std::exchange(m_waiting, {})) handle.resume();
  }
  int heldCount() const { return static_cast<int>(m_waiting.size()); }

private:
  struct Gate {
    FakeSecretKeyring* keyring;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { keyring->m_waiting.push_back(handle); }
    void await_resume() const noexcept {}
  };
  std::vector<std::coroutine_handle<>> m_waiting;
};

inline std::shared_ptr<FakeSecretKeyring> unreachableKeyring() {
  auto keyring = std::make_shared<FakeSecretKeyring>();
  keyring->reachable = false;
  return keyring;
}

}  // namespace kivo::test
