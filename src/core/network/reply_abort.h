#pragma once

#include "core/network/api_exceptions.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace kivo {

// Why a request was given up (a time-out or a cancel), and the abort of its reply. The first reason
// wins; the abort itself is queued, so a timer or cancel callback never runs the rest of the
// request inside itself.
class ReplyAbort {
public:
  explicit ReplyAbort(QNetworkReply* reply) : m_reply(reply) {}

  void abortAs(HttpErrorKind kind) {
    if (m_reason || !m_reply || m_reply->isFinished()) return;
    m_reason = kind;
    QPointer<QNetworkReply> reply = m_reply;
    QTimer::singleShot(0, reply.data(), [reply] {
      if (reply && !reply->isFinished()) reply->abort();
    });
  }
  const std::optional<HttpErrorKind>& reason() const { return m_reason; }

private:
  QPointer<QNetworkReply> m_reply;
  std::optional<HttpErrorKind> m_reason;
};

// Aborts at once every reply of `network` still running, so that whatever awaits one ends (as
// cancelled) rather than waiting for ever once the client that made it is gone.
inline void abortRunningReplies(QNetworkAccessManager* network) {
  if (!network) return;
  QList<QPointer<QNetworkReply>> live;
  for (QNetworkReply* reply : network->findChildren<QNetworkReply*>()) live << reply;
  for (const QPointer<QNetworkReply>& reply : live) {
    if (reply && reply->isRunning()) reply->abort();
  }
}

}  // namespace kivo
