/*
 * Answers a point-of-sale hub's HTTP requests for one seller: it serves the stored snapshot, takes
 * in pushed ones and applies single commands. A request passes through three steps in order:
 * refusal() judges the head, readBody() decodes the complete body, and handle() does the work and
 * turns failures into status replies. The server runs the first two on its library's thread and
 * handle() on the UI thread, one request after another. handle() repeats none of the checks on
 * key, seller or route, so refusal() has to come first. Only the hub key is shared between the
 * threads, under a mutex; the stores are opened anew for each request.
 */
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"

#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

namespace kivo {

namespace {

// A missing parameter and one of blanks only both come back empty, so callers need a single
// isEmpty() check. "+42+" arrives decoded as " 42 " and is read as "42".
QString hubQueryValue(const LocalHubRequest& request, const char* name) {
  const auto found = request.query.find(QString::fromLatin1(name));
  return found == request.query.end() ? QString() : found->second.trimmed();
}

// Three pairs pass: GET /snapshot, POST /snapshot and POST /command. Paths and methods are
// compared exactly, so "/snapshot/" or a GET of /command is no route.
bool isHubRoute(const LocalHubRequest& request) {
  if (request.path != QLatin1String("/snapshot") && request.path != QLatin1String("/command")) return false;
  if (request.method == "GET") return request.path == QLatin1String("/snapshot");
  return request.method == "POST";
}

LocalHubReply hubJsonReply(int status, const Json& body) {
  return LocalHubReply{status, encodeLocalPosJson(body), true};
}

QString hubNowIso(const TimeSource& clock) { return pos_json::isoText(clock.now().toLocalTime()); }

}  // namespace

// The last value is retryAfterSeconds. The server sends it as "Retry-After: 2" and, because it is
// above 0, closes the connection too; the same reply is also written out as raw bytes for
// connections that are ended before their head arrives.
LocalHubReply LocalHubReply::busy() {
  Json body = Json::object();
  body["message"] = "The hub is serving as many connections as it can; try again in a moment.";
  return LocalHubReply{503, encodeLocalPosJson(body), true, 2};
}

// The seller id must come without blanks around it: refusal() compares it exactly with the trimmed
// query value, so a padded id would match no request.
LocalHubRequestHandler::LocalHubRequestHandler(SellerPosHubEnvironment environment, QString sellerId, QString hubKey)
    : m_environment(std::move(environment)), m_sellerId(std::move(sellerId)), m_hubKey(std::move(hubKey)) {}

// Lets the running server change its key without a restart. The new key counts from the next
// refusal() on; a request already admitted under the old one is still carried out.
void LocalHubRequestHandler::setHubKey(QString hubKey) {
  const std::lock_guard lock(m_hubKeyMutex);
  m_hubKey = std::move(hubKey);
}

// Any path but "/snapshot" gets the smaller limit. The server applies the same figure again while
// a body arrives, which is what bounds a chunked one that announces no length.
std::uint64_t LocalHubRequestHandler::bodyLimitFor(const LocalHubRequest& request) {
  return request.path == QLatin1String("/snapshot") ? kSnapshotBodyLimit : kCommandBodyLimit;
}

void LocalHubRequestHandler::readBody(LocalHubRequest& request) {
  // handle() calls this again for a body the server has already decoded. Without the flag, that
  // second pass would try to parse the emptied bytes and record a failure.
  if (request.bodyRead) return;
  request.bodyRead = true;
  // A GET's body is dropped undecoded and is no failure.
  if (request.method != "POST") return;
  try {
    if (request.path == QLatin1String("/snapshot")) {
      // Read and checked in one pass over the body; a body that is not read straight is looked at
      // before a tree is built of it, so nested or empty lists cost nothing to refuse.
      SellerPosMessageLayout layout;
      // What the body would expand to is bounded as it is read: a few bytes a sale in the body are
      // hundreds in the file and in every fetch's reply.
      const SellerPosMessageBounds bounds = snapshotBounds();
      // The layout is filled from this very body, so the bytes must stay as they are until the
      // text without "device" has been made from them below.
      SellerPosSnapshotMessage message = readLocalHubSnapshotBody(request.body, &layout, &bounds);
      if (const std::optional<QString> refusal = localHubPushRefusal(message)) throw LocalHubBodyRefusal(*refusal);
      request.pushedText = sellerPosMessageTextWithout(std::move(request.body), layout, "device");
      request.pushed = std::move(message);
    } else {
      request.command = readLocalHubBody(request.body);
    }
  } catch (...) {
    // Kept instead of thrown: the caller is a callback of the HTTP library, which has no handler
    // for it. handle() rethrows it where it becomes a reply.
    request.bodyFailure = std::current_exception();
  }
  // Nothing reads the bytes again: they go now, on this thread.
  request.body = QByteArray();
}

std::optional<LocalHubReply> LocalHubRequestHandler::refusal(const LocalHubRequest& request) const {
  QString hubKey;
  {
    // The key is copied under the lock, so the mutex is not held during the admission check.
    const std::lock_guard lock(m_hubKeyMutex);
    hubKey = m_hubKey;
  }
  if (!admitsLocalHubPeer(request.peer, request.hubKey, hubKey)) return LocalHubReply::notFound();
  const QString sellerId = hubQueryValue(request, "seller_id");
  // The check for an empty id comes first, so a request without "seller_id" is refused whatever id
  // this handler holds.
  if (sellerId.isEmpty() || sellerId != m_sellerId) return LocalHubReply::notFound();
  if (!isHubRoute(request)) return LocalHubReply::notFound();
  // A body of exactly the limit passes: for /command, 2097152 bytes are let through and 2097153
  // get the 413. A Content-Length that is no number arrives here as the largest value and is
  // refused as well; a chunked body has none and passes on to the count during arrival.
  if (request.contentLength && *request.contentLength > bodyLimitFor(request)) return LocalHubReply{413, {}, false};
  return std::nullopt;
}

// The request is taken by value so that it lives in this coroutine's frame: the methods below hold
// references to it across their suspensions.
QCoro::Task<LocalHubReply> LocalHubRequestHandler::handle(LocalHubRequest request) {
  try {
    readBody(request);
    // Rethrown inside the try, so a body that failed on the server's thread gets its status from
    // the same catch clauses as a failure in the work itself.
    if (request.bodyFailure) std::rethrow_exception(request.bodyFailure);
    // The inner tasks are awaited here rather than handed on, since only then do their exceptions
    // reach the catch clauses below.
    if (request.method == "GET") co_return co_await getSnapshot(request);
    if (request.path == QLatin1String("/snapshot")) co_return co_await postSnapshot(request);
    co_return co_await postCommand(request);
  } catch (const SellerPosMessageTooLarge& refusal) {
    Json body = Json::object();
    body["message"] = refusal.message().toStdString();
    co_return hubJsonReply(413, body);
  } catch (const LocalHubBodyRefusal& refusal) {
    Json body = Json::object();
    body["message"] = refusal.message().toStdString();
    co_return hubJsonReply(400, body);
  } catch (...) {
    Json body = Json::object();
    body["message"] = localPosFailureText(std::current_exception()).toStdString();
    co_return hubJsonReply(500, body);
  }
}

QCoro::Task<LocalHubReply> LocalHubRequestHandler::getSnapshot(const LocalHubRequest& request) {
  TimeSource& clock = m_environment.clockOrDefault();
  LocalHubAdminStore admin(m_environment.preferencesOrDefault(), clock);
  const QString deviceId = hubQueryValue(request, "device_id");
  if (!deviceId.isEmpty()) {
    // A poll is no action, so both action fields are passed empty.
    admin.putDevice(LocalHubDeviceEntry{.deviceId = deviceId,
                                        .deviceLabel = hubQueryValue(request, "device_label"),
                                        .workspaceMode = hubQueryValue(request, "workspace_mode"),
                                        .hubMode = hubQueryValue(request, "hub_mode"),
                                        .lastSeenAtIso = hubNowIso(clock),
                                        .lastActionAtIso = {},
                                        .lastAction = {},
                                        .hostAddress = request.peer.toString()},
                    m_sellerId);
  }
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(m_sellerId, m_environment.preferencesOrDefault(),
                                                                 clock, m_environment.storeFolderOrDefault());
  // The snapshot's text as kept with the file: an unchanged file is served without decoding it.
  QByteArray body = co_await store.readEncoded();
  // Taken only after the snapshot has been read: if opening or reading the store throws, the
  // control stays queued for the device's next poll.
  if (!deviceId.isEmpty()) {
    // The control leaves the queue now, whether or not this reply reaches the device.
    if (const std::optional<LocalHubDeviceControl> control = admin.removeControl(deviceId, m_sellerId)) {
      Json extra = Json::object();
      extra["_deviceControl"] = control->toJson();
      // Added to this reply's text alone, without decoding the snapshot; the stored file does not
      // change.
      appendSellerPosMessageMembers(body, extra);
    }
  }
  co_return LocalHubReply{200, std::move(body), true};
}

// Takes the request as mutable because a whole replacement moves the snapshot and its text out of
// it.
QCoro::Task<LocalHubReply> LocalHubRequestHandler::postSnapshot(LocalHubRequest& request) {
  // readBody refused what is no whole snapshot: read as one, {} or [] would replace every stored
  // sale with nothing.
  TimeSource& clock = m_environment.clockOrDefault();
  // Set whenever this runs: readBody() either stores the message or records a failure, and
  // handle() rethrows that failure before coming here.
  SellerPosSnapshotMessage& message = *request.pushed;
  const Json& body = message.members;
  const LocalHubDevice device = LocalHubDevice::fromJson(body.contains("device") ? body["device"] : Json());
  LocalHubAdminStore admin(m_environment.preferencesOrDefault(), clock);
  const QString now = hubNowIso(clock);
  // A push without a device id is not registered, yet it is logged and applied like any other.
  if (!device.deviceId.isEmpty()) {
    admin.putDevice(LocalHubDeviceEntry{.deviceId = device.deviceId,
                                        .deviceLabel = device.deviceLabel,
                                        .workspaceMode = device.workspaceMode,
                                        .hubMode = device.hubMode,
                                        .lastSeenAtIso = now,
                                        .lastActionAtIso = {},
                                        .lastAction = QStringLiteral("push_snapshot"),
                                        .hostAddress = request.peer.toString()},
                    m_sellerId);
  }
  // A reference into the request, not a copy. The log entry describes it before the replacement
  // below moves it away.
  SellerPosSnapshot& pushed = message.snapshot;
  // Every push is in the log, whoever sent it: one that replaced the wrong data can be found and
  // undone from the kept copy.
  admin.putLogHeld(LocalHubActionLogEntry{.id = QStringLiteral("log-") + QString::number(clock.nowMicros()),
                                          .deviceId = device.deviceId,
                                          .deviceLabel = device.deviceId.isEmpty() && device.deviceLabel.isEmpty()
                                                             ? request.peer.toString()
                                                             : device.deviceLabel,
                                          .action = QStringLiteral("push_snapshot"),
                                          .details = describeLocalHubPush(pushed),
                                          .createdAtIso = now},
                   m_sellerId);
  // Opened after the log entry is written, so a push that fails from here on still shows in the
  // log.
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(m_sellerId, m_environment.preferencesOrDefault(),
                                                                 clock, m_environment.storeFolderOrDefault());
  // A client's copy can be one poll old: it brings only its delivery and cash changes. A host
  // (this hub's backup source) replaces the snapshot whole, and the one it replaces is kept.
  if (device.hubMode == QLatin1String("client")) {
    // The merge works on the snapshot the store passes in, not on one read earlier. Only the exact
    // mode "client" comes here; any other, an empty one included, replaces everything.
    co_await store.update(
        [&pushed](const SellerPosSnapshot& current) { return mergeClientPushIntoSnapshot(current, pushed); });
  } else {
    co_await store.replace(std::move(pushed), SellerPosWriteKind::wholeReplacement, std::move(request.pushedText));
  }
  Json reply = Json::object();
  reply["ok"] = true;
  co_return hubJsonReply(200, reply);
}

QCoro::Task<LocalHubReply> LocalHubRequestHandler::postCommand(const LocalHubRequest& request) {
  TimeSource& clock = m_environment.clockOrDefault();
  Preferences& preferences = m_environment.preferencesOrDefault();
  const Json& body = request.command;  // an object: readLocalHubBody reads anything else as {}
  const QString command = pos_json::text(body, "command").trimmed();
  // A payload that is missing or no object becomes {}, so the code below can rely on an object.
  const Json payload = body.contains("payload") && body["payload"].is_object() ? body["payload"] : Json::object();
  const LocalHubDevice device = LocalHubDevice::fromJson(body.contains("device") ? body["device"] : Json());
  if (!device.deviceId.isEmpty()) {
    // Registered and logged before the command is applied, so a failing one shows too.
    const QString now = hubNowIso(clock);
    const QString action = localHubCommandAuditLabel(command);
    LocalHubAdminStore admin(preferences);
    admin.putDevice(LocalHubDeviceEntry{.deviceId = device.deviceId,
                                        .deviceLabel = device.deviceLabel,
                                        .workspaceMode = device.workspaceMode,
                                        .hubMode = device.hubMode,
                                        .lastSeenAtIso = now,
                                        .lastActionAtIso = now,
                                        .lastAction = action,
                                        .hostAddress = request.peer.toString()},
                    m_sellerId);
    admin.putLog(LocalHubActionLogEntry{.id = QStringLiteral("log-") + QString::number(clock.nowMicros()),
                                        .deviceId = device.deviceId,
                                        .deviceLabel = device.deviceLabel,
                                        .action = action,
                                        .details = describeLocalHubPayload(command, payload),
                                        .createdAtIso = now},
                 m_sellerId);
  }
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(m_sellerId, preferences, clock,
                                                                 m_environment.storeFolderOrDefault());
  LocalHubCommandResult result;
  // The result is kept outside the lambda because the order and drafts are needed after the write.
  // Queue numbers are passed as functions, so one is taken only if the command asks for it; they
  // refer to `current` and must not be kept beyond this call.
  const SellerPosSnapshot written = co_await store.update([&](const SellerPosSnapshot& current) {
    result = applyLocalHubCommand(
        current, command, payload, clock, [&store, &current] { return store.takeNextQueueNumber(current); },
        [&store, &current] { return store.lastQueueNumber(current); });
    return result.snapshot;
  });
  // Saved after the update, so a command that throws leaves no pending draft behind.
  if (result.pendingDraft) co_await store.savePendingDraftOrder(*result.pendingDraft);
  // {"ok": true, "snapshot": ..., "order": ..., "draftOrder": ...}, the snapshot written straight.
  QByteArray reply("{\"ok\":true,\"snapshot\":");
  reply.append(encodeSellerPosSnapshot(written));
  reply.append('}');
  Json extra = Json::object();
  if (result.order) extra["order"] = *result.order;
  if (result.draftOrder) extra["draftOrder"] = *result.draftOrder;
  // The object must already be closed here, as the extra members are added to a complete text:
  // {"ok":true,"snapshot":{...}} with an order becomes {"ok":true,"snapshot":{...},"order":{...}}.
  appendSellerPosMessageMembers(reply, extra);
  co_return LocalHubReply{200, std::move(reply), true};
}

}  // namespace kivo
