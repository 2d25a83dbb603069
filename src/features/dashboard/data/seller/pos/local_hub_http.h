#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <utility>
#include <vector>

namespace kivo {

class TimeSource;

struct LocalHubHttpReply {
  int status = 0;
  QByteArray body;
};

struct LocalHubHttpTimeouts {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds head{5000};  // from sending to the reply's status line and headers
  // The whole exchange, from connecting to the reply's last byte: a host that trickles its reply
  // holds the till up no longer than this.
  std::chrono::milliseconds whole{30000};
};

// "k=v&..." with every value a form component (UTF-8, a blank as "+", everything outside the
// unreserved set percent-encoded).
QByteArray localHubFormQuery(const std::vector<std::pair<QString, QString>>& items);

// One plain-HTTP exchange with a hub on the shop's network, over a connection of its own that is
// closed afterwards; no proxy, no cookies, the hub key in "X-Pos-Hub-Key" when it is not empty.
// A status other than 200 is returned, not thrown; transport failures throw NetworkException:
// connectionTimeout or connectionError when the hub cannot be reached, receiveTimeout when the head
// does not come in time or the whole reply not within the whole deadline. A reply body announced or
// grown beyond `replyLimit` bytes (when it is not negative) is given up as it comes:
// ReplyTooLargeError.
QCoro::Task<LocalHubHttpReply> sendLocalHubRequest(QByteArray method, QUrl url, QByteArray body, QString hubKey,
                                                   TimeSource& clock, LocalHubHttpTimeouts timeouts = {},
                                                   qint64 replyLimit = -1);

}  // namespace kivo
