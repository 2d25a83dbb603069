#pragma once

#include <QObject>

#include <memory>

namespace kivo {

// The shared state of a CancelToken and its copies.
class CancelSignal : public QObject {
  Q_OBJECT
public:
  bool fired = false;
signals:
  void cancelled();
};

// Shared by the caller and its requests: cancel() aborts every request that carries a copy.
// Copies share one state, so a repeated request stays cancellable through the caller's token.
class CancelToken {
public:
  CancelToken();

  void cancel();
  bool isCancelled() const;

  // Emits cancelled() once, on the first cancel().
  CancelSignal* signal() const { return m_state.get(); }

  bool operator==(const CancelToken& other) const { return m_state == other.m_state; }

private:
  std::shared_ptr<CancelSignal> m_state;
};

}  // namespace kivo
