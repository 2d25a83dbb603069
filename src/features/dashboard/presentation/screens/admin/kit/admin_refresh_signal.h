#pragma once

// The one-shot completion a pull-to-refresh waits on: completed once by the first of the reloaded
// lists reporting or the 2 s cap, after which further completions do nothing.

#include "core/utils/time_source.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace kivo::admin {

class AdminRefreshSignal : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kCap{2000};

  // A signal that completes itself after `cap` on `time` unless completed before.
  AdminRefreshSignal(TimeSource& time, std::chrono::milliseconds cap = kCap) {
    QPointer<AdminRefreshSignal> self(this);
    m_cap = time.createTimer(false, [self] {
      if (self) self->complete();
    });
    m_cap->start(cap);
  }

  bool isOpen() const { return !m_done; }
  void complete() {
    if (m_done) return;
    m_done = true;
    if (m_cap) m_cap->stop();
    emit completed();
  }

  // Completes when the signal does (at once when it already has).
  static QCoro::Task<void> wait(std::shared_ptr<AdminRefreshSignal> signal) {
    if (signal && signal->isOpen()) co_await qCoro(signal.get(), &AdminRefreshSignal::completed);
  }

signals:
  void completed();

private:
  std::unique_ptr<KivoTimer> m_cap;
  bool m_done = false;
};

}  // namespace kivo::admin
