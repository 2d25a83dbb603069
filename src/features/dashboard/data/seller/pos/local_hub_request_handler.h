#pragma once

#include "core/utils/json.h"
#include "features/dashboard/data/seller/pos/local_hub_environment.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

namespace kivo {

// One request to the hub as the server hands it over.
struct LocalHubRequest {
  QByteArray method;
  QString path;
  std::map<QString, QString> query;  // URL-decoded ("+" is a blank), not yet trimmed
  QString hubKey;                    // the "X-Pos-Hub-Key" header
  QHostAddress peer;
  std::optional<std::uint64_t> contentLength;  // as announced, before the body is read
  QByteArray body;

  // The body as read once complete, on the server's own thread (a large body is never decoded on
  // the UI thread): a push's whole snapshot, with the text the file is to hold when the body can be
  // kept as it came (less the sender's "device"), or a command's JSON; a body that does not decode
  // or is refused (LocalHubBodyRefusal) keeps its failure for the reply.
  bool bodyRead = false;
  std::optional<SellerPosSnapshotMessage> pushed;
  std::optional<QByteArray> pushedText;
  Json command;
  std::exception_ptr bodyFailure;
};

struct LocalHubReply {
  int status = 404;
  QByteArray body;  // empty for 404 and a body announced above its limit (413)
  bool isJson = false;
  int retryAfterSeconds = 0;  // sent as "Retry-After" when above 0

  static LocalHubReply notFound() { return {404, {}, false}; }
  // A connection beyond what the hub serves at once: 503, to come back after a sync's interval.
  static LocalHubReply busy();
};

// What the hub does with a request for one seller, apart from the sockets.
class LocalHubRequestHandler {
public:
  // A whole snapshot: about 76,000 three-line sales (some 880 bytes each), what peers could send
  // before the limit was halved; a command carries one order, a few kilobytes.
  static constexpr std::uint64_t kSnapshotBodyLimit = 64ull * 1024 * 1024;
  static constexpr std::uint64_t kCommandBodyLimit = 2ull * 1024 * 1024;
  // The largest body a request of this path may bring.
  static std::uint64_t bodyLimitFor(const LocalHubRequest& request);
  // What a whole snapshot, pushed to a hub or answered by one, may expand to once read and stored.
  static SellerPosMessageBounds snapshotBounds() {
    return {kLocalPosSnapshotListLimit, static_cast<qsizetype>(kSnapshotBodyLimit)};
  }

  LocalHubRequestHandler(SellerPosHubEnvironment environment, QString sellerId, QString hubKey);

  const QString& sellerId() const { return m_sellerId; }
  // Safe beside refusal() on the server's thread.
  void setHubKey(QString hubKey);

  // The refusal of a request before its body is read, checked in order: the peer's network and
  // hub key, the seller id, method and path (each a 404 without body), then a body announced
  // above its path's limit (413). None: the request may be read. Called on the server's own thread.
  std::optional<LocalHubReply> refusal(const LocalHubRequest& request) const;
  // Decodes the complete body into the request (see LocalHubRequest). Called on the server's own
  // thread; handle() reads a body not read yet itself.
  static void readBody(LocalHubRequest& request);

  // The request's whole unit: registration, log entry, control taking and the snapshot's
  // read-change-write. A push that would expand beyond what the hub stores (more than
  // kLocalPosSnapshotListLimit entries in a list, a stored form above kSnapshotBodyLimit) is the
  // 413 reply, another refused body the 400 reply and any other failure the 500 reply, each with
  // {"message": its text}.
  QCoro::Task<LocalHubReply> handle(LocalHubRequest request);

private:
  QCoro::Task<LocalHubReply> getSnapshot(const LocalHubRequest& request);
  QCoro::Task<LocalHubReply> postSnapshot(LocalHubRequest& request);
  QCoro::Task<LocalHubReply> postCommand(const LocalHubRequest& request);

  SellerPosHubEnvironment m_environment;
  QString m_sellerId;
  mutable std::mutex m_hubKeyMutex;
  QString m_hubKey;
};

}  // namespace kivo
