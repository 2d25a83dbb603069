#pragma once

// Waiting in a coroutine for a signal of a screen. A plain `co_await qCoro(screen, &S::signal)` is
// never resumed once the screen goes (its connection goes with it), so the waiting coroutine and
// all it holds stay in memory for good. This waits for the signal or for the object's end,
// whichever comes first; after it the caller checks its guard as after any await.

#include <QObject>
#include <QPointer>

#include <qcoro/qcorosignal.h>
#include <QCoro/QCoroTask>

#include <memory>

namespace kivo {

// Fires once for what it was tied to, however often that happens: the waiting coroutine is
// resumed through a queued call, and a second one would resume it after it has ended.
class SignalRelay : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  void fireOnce() {
    if (m_fired) return;
    m_fired = true;
    emit fired();
  }
signals:
  void fired();

private:
  bool m_fired = false;
};

namespace detail {
// The relay's connection is queued to it, so it may be the object being delivered to when the
// coroutine ends: it goes at the next turn, never under its own delivery.
struct DeleteRelayLater {
  void operator()(SignalRelay* relay) const { relay->deleteLater(); }
};
}  // namespace detail

// Resumes when `object` emits `signal` or is destroyed (at once when it is gone already).
template <typename T, typename Signal>
QCoro::Task<void> untilSignalOrGone(T* object, Signal signal) {
  if (object == nullptr) co_return;
  std::unique_ptr<SignalRelay, detail::DeleteRelayLater> relay(new SignalRelay);
  SignalRelay* const target = relay.get();
  QObject::connect(object, signal, target, [target] { target->fireOnce(); });
  QObject::connect(object, &QObject::destroyed, target, [target] { target->fireOnce(); });
  co_await qCoro(relay.get(), &SignalRelay::fired);
}

}  // namespace kivo
