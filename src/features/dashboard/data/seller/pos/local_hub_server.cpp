#include "features/dashboard/data/seller/pos/local_hub_server.h"

#include "features/dashboard/data/seller/pos/hub_http_api.h"

#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace kivo {

namespace {

struct HubRequestState;
struct HubConnectionWatch;

using HubServerClock = std::chrono::steady_clock;

// The most room made for a body before it arrives; a longer one grows as it comes.
constexpr std::uint64_t kHubBodyReserveLimit = 16ull * 1024 * 1024;
// Addresses remembered as known tills; past this many (a network of strangers) the list starts over.
constexpr std::size_t kHubKnownPeerLimit = 1024;

// Set once the module has loaded, before the first server binds; every call below runs on a
// server that exists.
const HubHttpApi& hubHttp() { return *hubHttpApi(); }

}  // namespace

struct LocalHubServer::Daemon : std::enable_shared_from_this<LocalHubServer::Daemon> {
  // Set before the library starts; read on both threads.
  MHD_Daemon* daemon = nullptr;
  std::shared_ptr<LocalHubRequestHandler> handler;
  LocalHubServer* owner = nullptr;
  std::chrono::seconds headTimeout{30};
  std::chrono::milliseconds slowRequestGrace{2000};
  // The whole 503 reply sent on a connection the hub ends before the library has answered it.
  QByteArray refusal;
  std::function<void()> rearmHeadTimer;  // the owner's, on the UI thread

  // The UI thread's own: the queue of units.
  std::deque<std::function<QCoro::Task<void>()>> units;
  bool unitRunning = false;

  // Shared with the library's thread. Held across two calls only: a connection's suspension, so
  // that a stop cannot miss a connection about to wait, and the shutting of a late connection's
  // socket, which the library closes only once it has told of the close under this mutex.
  std::mutex mutex;
  bool stopping = false;
  std::set<HubRequestState*> suspended;
  std::set<HubConnectionWatch*> connections;
  // Addresses that sent an admitted head: their connections never wait for a stranger's slot.
  std::set<QString> knownPeers;
  // Addresses that are no known till, from when they began to hold connections without a head.
  std::map<QString, HubServerClock::time_point> strangerSince;
  unsigned strangerSlots = 16;
  unsigned strangerSlotsPerPeer = 4;
  unsigned connectionLimit = 64;
  unsigned connectionsPerPeer = 16;
  // The library's thread alone: what the admission of the connection being taken decided, for the
  // notification of its start that follows at once.
  bool admittingBusy = false;

  // The library's last message, kept apart: it may write one inside any of its calls.
  std::mutex errorMutex;
  QString lastError;
};

namespace {

struct HubRequestState {
  std::weak_ptr<LocalHubServer::Daemon> daemon;
  MHD_Connection* connection = nullptr;
  LocalHubRequest request;
  bool tooLarge = false;
  bool dispatched = false;
  // Under the daemon's mutex: the server stops and sends no reply; the unit's reply.
  bool abandoned = false;
  std::optional<LocalHubReply> reply;
};

using HubStateHandle = std::shared_ptr<HubRequestState>;

// One open connection, watched until the head of its current request has arrived and then until
// its body has.
struct HubConnectionWatch {
  MHD_socket socket;
  // When the connection opened or gave its last reply: its request's deadline runs from here.
  HubServerClock::time_point waitingSince;
  QString peer;
  // From an address that had sent no admitted head when it opened: while its head is not here, it
  // holds one of the few slots strangers share.
  bool stranger = true;
  // Beyond what the hub serves at once (its slots, its address's, the strangers'): its head is
  // answered 503 and the connection closed.
  bool busy = false;
  bool headArrived = false;
  // Told 503 by the hub itself and no longer served: its socket is shut once the reply had a
  // moment to reach the peer (closeAt), or when the peer closes first.
  bool ended = false;
  bool closed = false;
  HubServerClock::time_point closeAt;
  bool bodyPending = false;
  HubServerClock::time_point bodySince;
  std::uint64_t bodyBytes = 0;
  std::optional<std::uint64_t> bodyAnnounced;  // its Content-Length; none for a body in chunks
  // The library's thread alone: the path or a query value of the request being read held a control
  // character (a "%00" that would cut it short, a line break).
  bool controlInUrl = false;
};

// A body is allowed a second for every this many bytes, beyond the time-out; slower than this it
// lags.
constexpr std::uint64_t kHubBodyMinimumRate = 64 * 1024;
// A connection beyond what the hub serves waits this long at most for the head it is to be told
// 503 to: a till sends its head at once, and the slot goes to the next connection.
constexpr std::chrono::seconds kHubBusyHeadTimeout{2};
// How long a connection told 503 by the hub stays open for the reply to reach its peer.
constexpr std::chrono::seconds kHubRefusalLinger{1};

// The busy reply whole, as the library would send it, for a connection the library has not
// answered (its head not here yet).
QByteArray hubRefusalBytes() {
  const LocalHubReply busy = LocalHubReply::busy();
  QByteArray bytes("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n");
  bytes += "Retry-After: " + QByteArray::number(busy.retryAfterSeconds) + "\r\nConnection: close\r\n";
  bytes += "Content-Length: " + QByteArray::number(busy.body.size()) + "\r\n\r\n";
  return bytes + busy.body;
}

// When the hub ends the connection: its request's one deadline (head and body from when it began
// to wait), or, once told 503, the end of its linger.
std::optional<HubServerClock::time_point> hubWatchDue(const HubConnectionWatch& watch, std::chrono::seconds timeout) {
  if (watch.closed) return std::nullopt;
  if (watch.ended) return watch.closeAt;
  if (!watch.headArrived) return watch.waitingSince + (watch.busy ? std::min(timeout, kHubBusyHeadTimeout) : timeout);
  if (!watch.bodyPending) return std::nullopt;
  const std::uint64_t body = watch.bodyAnnounced.value_or(watch.bodyBytes);
  return watch.waitingSince + timeout + std::chrono::seconds(body / kHubBodyMinimumRate);
}

// How far behind its request is, for a connection that lags: its head not here `grace` after it
// began to wait, or its body, `grace` after its head, slower than the minimum rate. None for one
// that keeps up, or whose request the hub is handling or answering.
std::optional<HubServerClock::duration> hubWatchLag(const HubConnectionWatch& watch, HubServerClock::time_point now,
                                                    std::chrono::milliseconds grace) {
  if (watch.ended || watch.busy) return std::nullopt;
  HubServerClock::time_point due;
  if (!watch.headArrived) {
    due = watch.waitingSince + grace;
  } else if (watch.bodyPending) {
    due = watch.bodySince + grace + std::chrono::milliseconds(watch.bodyBytes * 1000 / kHubBodyMinimumRate);
  } else {
    return std::nullopt;
  }
  if (now < due) return std::nullopt;
  return now - due;
}

// The library's thread or the UI thread, under the daemon's mutex (while the watch is listed, its
// socket is this connection's): the connection is told 503 with when to come back, served no
// further, and shut after its linger.
void refuseHubConnection(LocalHubServer::Daemon& daemon, HubConnectionWatch& watch, HubServerClock::time_point now) {
  if (watch.ended) return;
  hubHttp().refuseSocket(watch.socket, daemon.refusal.constData(), static_cast<size_t>(daemon.refusal.size()));
  watch.ended = true;
  watch.closeAt = now + kHubRefusalLinger;
}

// Runs `work` on the UI thread, unless the server is stopping (the library's last calls).
void handHubWorkToUiThread(LocalHubServer::Daemon& daemon, std::function<void()> work) {
  {
    const std::lock_guard lock(daemon.mutex);
    if (daemon.stopping) return;
  }
  // The owner outlives the library's thread, which its destructor ends before anything else.
  QMetaObject::invokeMethod(daemon.owner, std::move(work), Qt::QueuedConnection);
}

void askForHeadTimer(LocalHubServer::Daemon& daemon) {
  handHubWorkToUiThread(daemon, [weak = daemon.weak_from_this()] {
    const auto alive = weak.lock();
    if (alive && alive->daemon) alive->rearmHeadTimer();
  });
}

void captureHubServerError(void* cls, const char* format, va_list arguments) {
  char buffer[512];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  auto& daemon = *static_cast<LocalHubServer::Daemon*>(cls);
  const std::lock_guard lock(daemon.errorMutex);
  daemon.lastError = QString::fromLocal8Bit(buffer).trimmed();
}

int hubHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

HubConnectionWatch* hubConnectionWatch(MHD_Connection* connection);

// URL decoding of the path and the query: "%XX" bytes, "+" a blank. A decoded control character
// (a NUL would end the text early and let "42%00x" pass as "42") marks the request for refusal.
size_t unescapeHubUrlPart(void*, MHD_Connection* connection, char* text) {
  char* out = text;
  bool control = false;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in == '+') {
      *out++ = ' ';
    } else if (*in == '%' && hubHexDigitValue(in[1]) >= 0 && hubHexDigitValue(in[2]) >= 0) {
      *out++ = static_cast<char>(hubHexDigitValue(in[1]) * 16 + hubHexDigitValue(in[2]));
      in += 2;
    } else {
      *out++ = *in;
    }
    const auto byte = static_cast<unsigned char>(out[-1]);
    control = control || byte < 0x20 || byte == 0x7F;
  }
  *out = '\0';
  if (control) {
    if (HubConnectionWatch* watch = hubConnectionWatch(connection)) watch->controlInUrl = true;
  }
  return static_cast<size_t>(out - text);
}

MHD_Result collectHubQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto& query = *static_cast<std::map<QString, QString>*>(cls);
  const QString name = QString::fromUtf8(key ? key : "");
  if (!query.contains(name)) query[name] = QString::fromUtf8(value ? value : "");
  return MHD_YES;
}

void releaseHubReplyBody(void* body) { delete static_cast<QByteArray*>(body); }

MHD_Result queueHubReply(MHD_Connection* connection, const LocalHubReply& reply) {
  // The library sends a share of the reply's bytes (a snapshot's kept text), not a copy of them.
  auto* body = new QByteArray(reply.body);
  MHD_Response* response = hubHttp().createResponseFromHeldBuffer(
      static_cast<size_t>(body->size()), const_cast<char*>(body->constData()), releaseHubReplyBody, body);
  if (!response) {
    delete body;
    return MHD_NO;
  }
  if (reply.isJson) hubHttp().addResponseHeader(response, "Content-Type", "application/json; charset=utf-8");
  if (reply.retryAfterSeconds > 0) {
    hubHttp().addResponseHeader(response, "Retry-After", QByteArray::number(reply.retryAfterSeconds).constData());
    hubHttp().addResponseHeader(response, "Connection", "close");
  }
  const MHD_Result queued = hubHttp().queueResponse(connection, static_cast<unsigned>(reply.status), response);
  hubHttp().destroyResponse(response);
  return queued;
}

HubConnectionWatch* hubConnectionWatch(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = hubHttp().getConnectionInfo(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<HubConnectionWatch*>(info->socket_context) : nullptr;
}

// The library's thread, before a new connection is taken: whether it is served or, beyond what the
// hub serves at once, only told to come back (503 to its head). It is served while the hub holds
// fewer than its slots served and its address fewer than its own share, or when a served request
// lags (hubWatchLag): the one furthest behind is told 503 and gives its slot. The slots of the known
// tills are kept from strangers: a stranger's connections whose heads are still out share
// `strangerSlots`, at most `strangerSlotsPerPeer` for one address; when they are all held, a
// newcomer takes the place of the oldest stranger's: the one of the address that has held
// connections without a head the longest, its oldest connection first. So heads that never end
// shut no till out, and strangers that reconnect without pause end their own turns: a new till,
// which sends its head as soon as it is connected, is the newest stranger of all until its head
// shows it is none. Every connection is taken (the library takes no more than its ceiling, the
// rest wait to be taken), and one the hub ends is told 503, so none is closed without a status.
bool servesHubConnection(LocalHubServer::Daemon& daemon, const QString& peer) {
  const HubServerClock::time_point now = HubServerClock::now();
  std::size_t served = 0;
  std::size_t servedOfPeer = 0;
  std::vector<HubConnectionWatch*> heads;
  std::size_t own = 0;
  for (HubConnectionWatch* watch : daemon.connections) {
    if (watch->ended || watch->busy) continue;
    ++served;
    if (watch->peer == peer) ++servedOfPeer;
    if (!watch->stranger || watch->headArrived) continue;
    heads.push_back(watch);
    if (watch->peer == peer) ++own;
  }
  const bool known = daemon.knownPeers.contains(peer);
  if (!known && own >= daemon.strangerSlotsPerPeer) return false;
  const bool peerFull = servedOfPeer >= daemon.connectionsPerPeer;
  if (peerFull || served >= daemon.connectionLimit) {
    // Every slot (or the address's share) is taken: the request furthest behind, of this address
    // when it holds its share, gives its slot, so slow senders cannot hold the hub for their whole
    // deadline. With none behind, the newcomer is told to come back.
    HubConnectionWatch* slowest = nullptr;
    HubServerClock::duration furthest{};
    for (HubConnectionWatch* watch : daemon.connections) {
      if (peerFull && watch->peer != peer) continue;
      const std::optional<HubServerClock::duration> lag = hubWatchLag(*watch, now, daemon.slowRequestGrace);
      if (lag && (!slowest || *lag > furthest)) {
        slowest = watch;
        furthest = *lag;
      }
    }
    if (!slowest) return false;
    refuseHubConnection(daemon, *slowest, now);
    std::erase(heads, slowest);
  }
  if (known) return true;
  if (daemon.strangerSince.size() >= kHubKnownPeerLimit) {
    // Past this many (a network of strangers) only the addresses holding connections are kept.
    std::set<QString> holding;
    for (const HubConnectionWatch* watch : daemon.connections) holding.insert(watch->peer);
    std::erase_if(daemon.strangerSince, [&holding](const auto& entry) { return !holding.contains(entry.first); });
  }
  daemon.strangerSince.try_emplace(peer, now);
  if (heads.size() < daemon.strangerSlots) return true;
  const auto since = [&daemon, now](const HubConnectionWatch* watch) {
    const auto found = daemon.strangerSince.find(watch->peer);
    return found == daemon.strangerSince.end() ? now : found->second;
  };
  HubConnectionWatch* oldest = *std::min_element(heads.begin(), heads.end(),
                                                 [&since](const HubConnectionWatch* a, const HubConnectionWatch* b) {
                                                   return std::pair(since(a), a->waitingSince) <
                                                          std::pair(since(b), b->waitingSince);
                                                 });
  refuseHubConnection(daemon, *oldest, now);
  return true;
}

MHD_Result admitHubConnection(void* cls, const sockaddr* address, socklen_t) {
  auto& daemon = *static_cast<LocalHubServer::Daemon*>(cls);
  const QString peer = QHostAddress(address).toString();
  const std::lock_guard lock(daemon.mutex);
  daemon.admittingBusy = !servesHubConnection(daemon, peer);
  return MHD_YES;
}

// The library's thread: a connection opened or closed.
void watchHubConnection(void* cls, MHD_Connection* connection, void** socketContext,
                        MHD_ConnectionNotificationCode code) {
  auto& daemon = *static_cast<LocalHubServer::Daemon*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* info = hubHttp().getConnectionInfo(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info) return;
    auto* watch = new HubConnectionWatch{info->connect_fd, HubServerClock::now()};
    if (const MHD_ConnectionInfo* address = hubHttp().getConnectionInfo(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
      watch->peer = QHostAddress(address->client_addr).toString();
    }
    *socketContext = watch;
    {
      const std::lock_guard lock(daemon.mutex);
      watch->stranger = !daemon.knownPeers.contains(watch->peer);
      watch->busy = std::exchange(daemon.admittingBusy, false);
      daemon.connections.insert(watch);
    }
    askForHeadTimer(daemon);
    return;
  }
  // Told before the socket is closed: while the watch is listed, its socket is this connection's.
  auto* watch = static_cast<HubConnectionWatch*>(*socketContext);
  if (!watch) return;
  {
    const std::lock_guard lock(daemon.mutex);
    daemon.connections.erase(watch);
  }
  delete watch;
  *socketContext = nullptr;
}

QCoro::Task<void> drainHubUnits(std::shared_ptr<LocalHubServer::Daemon> daemon) {
  while (!daemon->units.empty()) {
    std::function<QCoro::Task<void>()> unit = std::move(daemon->units.front());
    daemon->units.pop_front();
    try {
      co_await unit();
    } catch (...) {
      // A unit answers its own failures; nothing may stop the queue.
    }
  }
  daemon->unitRunning = false;
}

void startHubUnits(const std::shared_ptr<LocalHubServer::Daemon>& daemon) {
  if (daemon->unitRunning || daemon->units.empty()) return;
  daemon->unitRunning = true;
  QCoro::Task<void> running = drainHubUnits(daemon);  // runs on; dropping the handle detaches it
}

// The UI thread: the unit of one request, then its connection goes on with the reply.
QCoro::Task<void> runHubUnit(HubStateHandle state, std::shared_ptr<LocalHubRequestHandler> handler) {
  // The library's thread leaves the request alone while the connection waits.
  LocalHubRequest request = std::move(state->request);
  LocalHubReply reply = co_await handler->handle(std::move(request));
  const std::shared_ptr<LocalHubServer::Daemon> daemon = state->daemon.lock();
  if (!daemon) co_return;
  {
    const std::lock_guard lock(daemon->mutex);
    if (state->abandoned || daemon->stopping) co_return;
    state->reply = std::move(reply);
    daemon->suspended.erase(state.get());
  }
  hubHttp().resumeConnection(state->connection);
}

// The library's thread, from a request's head to its reply.
MHD_Result answerHubRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                            const char*, const char* uploadData, size_t* uploadSize, void** connectionState) {
  auto& daemon = *static_cast<LocalHubServer::Daemon*>(cls);
  auto* handle = static_cast<HubStateHandle*>(*connectionState);
  HubConnectionWatch* const connectionWatch = hubConnectionWatch(connection);
  if (connectionWatch) {
    // Told 503 by the hub already: nothing more of it is read or answered.
    const std::lock_guard lock(daemon.mutex);
    if (connectionWatch->ended) return MHD_NO;
  }
  if (!handle) {
    // First call: only the head is here. Every check runs before any of the body is read.
    HubConnectionWatch* watch = connectionWatch;
    if (watch) {
      const std::lock_guard lock(daemon.mutex);
      watch->headArrived = true;
    }
    if (watch && std::exchange(watch->controlInUrl, false)) return queueHubReply(connection, LocalHubReply::notFound());
    LocalHubRequest request;
    request.method = QByteArray(method);
    request.path = QString::fromUtf8(url);
    hubHttp().getConnectionValues(connection, MHD_GET_ARGUMENT_KIND, collectHubQuery, &request.query);
    if (const char* key = hubHttp().lookupConnectionValue(connection, MHD_HEADER_KIND, kLocalHubKeyHeader)) {
      request.hubKey = QString::fromUtf8(key);
    }
    if (const MHD_ConnectionInfo* info = hubHttp().getConnectionInfo(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
      request.peer = QHostAddress(info->client_addr);
    }
    if (const char* length = hubHttp().lookupConnectionValue(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
      bool ok = false;
      const qulonglong announced = QByteArray(length).trimmed().toULongLong(&ok);
      request.contentLength = ok ? announced : std::numeric_limits<std::uint64_t>::max();
    }
    if (const std::optional<LocalHubReply> refused = daemon.handler->refusal(request)) {
      return queueHubReply(connection, *refused);
    }
    bool busy = false;
    if (watch) {
      const std::lock_guard lock(daemon.mutex);
      if (daemon.knownPeers.size() >= kHubKnownPeerLimit) daemon.knownPeers.clear();
      daemon.knownPeers.insert(watch->peer);
      daemon.strangerSince.erase(watch->peer);
      busy = watch->busy;
      if (request.method == "POST" && !busy) {
        watch->bodyPending = true;
        watch->bodySince = HubServerClock::now();
        watch->bodyBytes = 0;
        watch->bodyAnnounced = request.contentLength;
      }
    }
    // Beyond what the hub serves at once: told so, with when to come back, before any body is read.
    if (busy) return queueHubReply(connection, LocalHubReply::busy());
    if (request.method == "POST") askForHeadTimer(daemon);
    auto state = std::make_shared<HubRequestState>();
    state->daemon = daemon.weak_from_this();
    state->connection = connection;
    // Room for the announced body at once, rather than growing and copying it piece by piece.
    if (request.contentLength) {
      request.body.reserve(static_cast<qsizetype>(std::min(*request.contentLength, kHubBodyReserveLimit)));
    }
    state->request = std::move(request);
    *connectionState = new HubStateHandle(std::move(state));
    return MHD_YES;
  }
  HubRequestState& state = **handle;
  if (*uploadSize > 0) {
    // The body is bounded as it arrives; a chunked body above the limit is dropped unread.
    if (!state.tooLarge && static_cast<std::uint64_t>(state.request.body.size()) + *uploadSize <=
                               LocalHubRequestHandler::bodyLimitFor(state.request)) {
      state.request.body.append(uploadData, static_cast<qsizetype>(*uploadSize));
    } else {
      state.tooLarge = true;
      state.request.body.clear();
    }
    if (connectionWatch) {
      const std::lock_guard lock(daemon.mutex);
      connectionWatch->bodyBytes += *uploadSize;
    }
    *uploadSize = 0;
    return MHD_YES;
  }
  if (connectionWatch) {
    const std::lock_guard lock(daemon.mutex);
    connectionWatch->bodyPending = false;
  }
  if (state.tooLarge) return queueHubReply(connection, LocalHubReply{413, {}, false});
  {
    std::unique_lock lock(daemon.mutex);
    if (state.abandoned || daemon.stopping) return MHD_NO;
    if (state.reply) {
      const LocalHubReply reply = std::move(*state.reply);
      state.reply.reset();
      lock.unlock();
      return queueHubReply(connection, reply);
    }
    if (state.dispatched) return MHD_YES;
  }
  // The body is complete: decoded here, on this thread, so a large one never holds up the screen.
  LocalHubRequestHandler::readBody(state.request);
  {
    std::unique_lock lock(daemon.mutex);
    if (state.abandoned || daemon.stopping) return MHD_NO;
    // The connection waits for its unit's reply.
    state.dispatched = true;
    daemon.suspended.insert(&state);
    hubHttp().suspendConnection(connection);
  }
  handHubWorkToUiThread(daemon, [weak = daemon.weak_from_this(), owned = *handle] {
    const auto alive = weak.lock();
    if (!alive || !alive->daemon) return;
    alive->units.push_back([owned, handler = alive->handler] { return runHubUnit(owned, handler); });
    startHubUnits(alive);
  });
  return MHD_YES;
}

// The library's thread: a request ended, answered or not.
void finishHubRequest(void* cls, MHD_Connection* connection, void** connectionState, MHD_RequestTerminationCode) {
  auto& daemon = *static_cast<LocalHubServer::Daemon*>(cls);
  if (HubConnectionWatch* watch = hubConnectionWatch(connection)) {
    // A connection kept open waits for the head of its next request from now.
    {
      const std::lock_guard lock(daemon.mutex);
      watch->headArrived = false;
      watch->bodyPending = false;
      watch->bodyAnnounced.reset();
      watch->waitingSince = HubServerClock::now();
    }
    askForHeadTimer(daemon);
  }
  auto* handle = static_cast<HubStateHandle*>(*connectionState);
  if (!handle) return;
  {
    const std::lock_guard lock(daemon.mutex);
    daemon.suspended.erase(handle->get());
  }
  delete handle;
  *connectionState = nullptr;
}

unsigned hubPollingFlags(LocalHubPolling polling) {
  switch (polling) {
    case LocalHubPolling::epoll: return MHD_USE_EPOLL;
    case LocalHubPolling::poll: return MHD_USE_POLL;
    case LocalHubPolling::select: return 0;
    case LocalHubPolling::systemBest: return MHD_USE_AUTO;
  }
  return MHD_USE_AUTO;
}

}  // namespace

LocalHubServer::LocalHubServer(int port, std::shared_ptr<LocalHubRequestHandler> handler, LocalHubServerOptions options)
    : m_handler(std::move(handler)), m_daemon(std::make_shared<Daemon>()) {
  if (port < 0 || port > 65535) throw std::runtime_error("Invalid hub port " + std::to_string(port));
  if (!hubHttpApi()) {
    throw LocalHubListenError(port, "Could not listen on port " + std::to_string(port) +
                                        ": the hub's HTTP module could not be loaded");
  }
  m_daemon->handler = m_handler;
  m_daemon->owner = this;
  m_daemon->headTimeout = options.connectionTimeout;
  m_daemon->slowRequestGrace = options.slowRequestGrace;
  m_daemon->refusal = hubRefusalBytes();
  m_daemon->rearmHeadTimer = [this] { armHeadTimer(); };
  m_headTimer = new QTimer(this);
  m_headTimer->setSingleShot(true);
  connect(m_headTimer, &QTimer::timeout, this, &LocalHubServer::endLateHeads);
  const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | hubPollingFlags(options.polling) | MHD_ALLOW_SUSPEND_RESUME |
                         MHD_USE_ERROR_LOG;
  // Address reuse refused (false) is the library's exclusive bind: SO_EXCLUSIVEADDRUSE on Windows.
  // Left out, the library binds as the system does by default.
  const MHD_OptionItem exclusiveBind{MHD_OPTION_LISTENING_ADDRESS_REUSE, 0, nullptr};
  const MHD_OptionItem portBind[] = {
      options.portBind == LocalHubPortBind::exclusive ? exclusiveBind : MHD_OptionItem{MHD_OPTION_END, 0, nullptr},
      {MHD_OPTION_END, 0, nullptr}};
  m_daemon->connectionLimit = std::max(1u, options.connectionLimit);
  m_daemon->connectionsPerPeer = std::max(1u, options.connectionsPerPeer);
  m_daemon->strangerSlots = std::max(1u, options.connectionLimit / 4);
  m_daemon->strangerSlotsPerPeer = std::max(1u, m_daemon->strangerSlots / 4);
  // The library's own ceiling leaves room for the connections told 503; past it, connections wait
  // to be taken rather than being closed unanswered.
  const unsigned ceiling = m_daemon->connectionLimit + options.busyConnections;
  m_daemon->daemon = hubHttp().startDaemon(
      flags, static_cast<uint16_t>(port), admitHubConnection, m_daemon.get(), answerHubRequest, m_daemon.get(),  //
      MHD_OPTION_CONNECTION_LIMIT, ceiling,                                                   //
      // The library's own idle time-out is a backstop beyond the request's deadline and the
      // linger of a refused connection, which end connections with a 503 first.
      MHD_OPTION_CONNECTION_TIMEOUT,
      static_cast<unsigned>((options.connectionTimeout + kHubRefusalLinger + std::chrono::seconds(1)).count()),
      MHD_OPTION_NOTIFY_COMPLETED, finishHubRequest, m_daemon.get(),    //
      MHD_OPTION_NOTIFY_CONNECTION, watchHubConnection, m_daemon.get(),  //
      MHD_OPTION_UNESCAPE_CALLBACK, unescapeHubUrlPart, nullptr,         //
      MHD_OPTION_EXTERNAL_LOGGER, captureHubServerError, m_daemon.get(),  //
      MHD_OPTION_ARRAY, portBind, MHD_OPTION_END);
  if (!m_daemon->daemon) {
    const std::lock_guard lock(m_daemon->errorMutex);
    const QString reason = m_daemon->lastError.isEmpty() ? QStringLiteral("the port cannot be opened")
                                                         : m_daemon->lastError;
    throw LocalHubListenError(port, QStringLiteral("Could not listen on port %1: %2").arg(port).arg(reason).toStdString());
  }
  if (const MHD_DaemonInfo* info = hubHttp().getDaemonInfo(m_daemon->daemon, MHD_DAEMON_INFO_BIND_PORT)) {
    m_port = info->port;
  }
}

LocalHubServer::~LocalHubServer() {
  Daemon& daemon = *m_daemon;
  daemon.units.clear();  // bodies whose unit has not started are never applied
  std::set<HubRequestState*> waiting;
  {
    const std::lock_guard lock(daemon.mutex);
    daemon.stopping = true;
    waiting.swap(daemon.suspended);
    for (HubRequestState* state : waiting) state->abandoned = true;
  }
  // The library must not be stopped with waiting connections: they are let go first, to close.
  for (HubRequestState* state : waiting) hubHttp().resumeConnection(state->connection);
  hubHttp().stopDaemon(daemon.daemon);
  daemon.daemon = nullptr;
  // The library's thread has ended: what it did not tell closed goes now.
  for (HubConnectionWatch* watch : daemon.connections) delete watch;
  daemon.connections.clear();
}

void LocalHubServer::armHeadTimer() {
  std::optional<HubServerClock::time_point> earliest;
  {
    const std::lock_guard lock(m_daemon->mutex);
    for (const HubConnectionWatch* watch : m_daemon->connections) {
      const std::optional<HubServerClock::time_point> due = hubWatchDue(*watch, m_daemon->headTimeout);
      if (due && (!earliest || *due < *earliest)) earliest = due;
    }
  }
  if (!earliest) {
    m_headTimer->stop();
    return;
  }
  const auto due = std::chrono::ceil<std::chrono::milliseconds>(*earliest - HubServerClock::now());
  m_headTimer->start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(due.count(), 0)));
}

void LocalHubServer::endLateHeads() {
  const HubServerClock::time_point now = HubServerClock::now();
  {
    // Held while shutting: the library closes no listed socket meanwhile.
    const std::lock_guard lock(m_daemon->mutex);
    for (HubConnectionWatch* watch : m_daemon->connections) {
      const std::optional<HubServerClock::time_point> due = hubWatchDue(*watch, m_daemon->headTimeout);
      if (!due || now < *due) continue;
      if (watch->ended) {
        hubHttp().shutDownSocket(watch->socket);
        watch->closed = true;
      } else {
        refuseHubConnection(*m_daemon, *watch, now);
      }
    }
  }
  armHeadTimer();
}

SellerPosHubManager& SellerPosHubManager::instance() {
  static SellerPosHubManager manager;
  return manager;
}

SellerPosHubManager::SellerPosHubManager(SellerPosHubEnvironment environment) : m_environment(std::move(environment)) {}

SellerPosHubManager::~SellerPosHubManager() = default;

int SellerPosHubManager::boundPort() const { return m_server ? m_server->port() : 0; }

const LocalHubRequestHandler* SellerPosHubManager::handler() const { return m_server ? &m_server->handler() : nullptr; }

QCoro::Task<void> SellerPosHubManager::start(int port, QString sellerId) {
  sellerId = SellerPosDeviceStore::normalizeSellerId(sellerId);
  LocalPosHubKeyStore keys(m_environment.preferencesOrDefault(), m_environment.protectedStoreOrDefault());
  const QString hubKey = co_await keys.loadOrCreate(sellerId);
  if (m_server && m_sellerId == sellerId && m_port == port) {
    m_server->handler().setHubKey(hubKey);
    co_return;
  }
  co_await stop();
  auto handler = std::make_shared<LocalHubRequestHandler>(m_environment, sellerId, hubKey);
  m_server = std::make_unique<LocalHubServer>(port, std::move(handler));
  m_sellerId = sellerId;
  m_port = port;
}

QCoro::Task<void> SellerPosHubManager::stop() {
  std::unique_ptr<LocalHubServer> server = std::move(m_server);
  m_sellerId.clear();
  m_port = 0;
  server.reset();
  co_return;
}

}  // namespace kivo
