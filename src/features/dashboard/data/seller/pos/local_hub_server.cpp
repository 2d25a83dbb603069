#include "features/dashboard/data/seller/pos/local_hub_server.h"

#include "features/dashboard/data/seller/pos/hub_http_api.h"

#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>


#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

namespace kivo {

namespace {

struct HubRequestState;

// Set once the module has loaded, before the first server binds; every call below runs on a
// server that exists.
const HubHttpApi& hubHttp() { return *hubHttpApi(); }

}  // namespace

struct LocalHubServer::Daemon : std::enable_shared_from_this<LocalHubServer::Daemon> {
  MHD_Daemon* daemon = nullptr;
  std::shared_ptr<LocalHubRequestHandler> handler;
  std::function<void()> schedulePump;
  std::deque<std::function<QCoro::Task<void>()>> units;
  bool unitRunning = false;
  std::set<HubRequestState*> suspended;
  QString lastError;
};

namespace {

struct HubRequestState {
  std::weak_ptr<LocalHubServer::Daemon> daemon;
  MHD_Connection* connection = nullptr;
  LocalHubRequest request;
  bool tooLarge = false;
  bool dispatched = false;
  bool alive = true;      // false once the server closed the connection
  bool abandoned = false;  // the server stops: no reply is sent
  std::optional<LocalHubReply> reply;
};

using HubStateHandle = std::shared_ptr<HubRequestState>;

void captureHubServerError(void* cls, const char* format, va_list arguments) {
  char buffer[512];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  static_cast<LocalHubServer::Daemon*>(cls)->lastError = QString::fromLocal8Bit(buffer).trimmed();
}

int hubHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// URL decoding of the path and the query: "%XX" bytes, "+" a blank.
size_t unescapeHubUrlPart(void*, MHD_Connection*, char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in == '+') {
      *out++ = ' ';
    } else if (*in == '%' && hubHexDigitValue(in[1]) >= 0 && hubHexDigitValue(in[2]) >= 0) {
      *out++ = static_cast<char>(hubHexDigitValue(in[1]) * 16 + hubHexDigitValue(in[2]));
      in += 2;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
  return static_cast<size_t>(out - text);
}

MHD_Result collectHubQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto& query = *static_cast<std::map<QString, QString>*>(cls);
  const QString name = QString::fromUtf8(key ? key : "");
  if (!query.contains(name)) query[name] = QString::fromUtf8(value ? value : "");
  return MHD_YES;
}

MHD_Result queueHubReply(MHD_Connection* connection, const LocalHubReply& reply) {
  MHD_Response* response = hubHttp().createResponseFromBuffer(static_cast<size_t>(reply.body.size()),
                                                           const_cast<char*>(reply.body.constData()),
                                                           MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  if (reply.isJson) hubHttp().addResponseHeader(response, "Content-Type", "application/json; charset=utf-8");
  const MHD_Result queued = hubHttp().queueResponse(connection, static_cast<unsigned>(reply.status), response);
  hubHttp().destroyResponse(response);
  return queued;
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

// The unit of one request: its reply, then the connection goes on.
QCoro::Task<void> runHubUnit(HubStateHandle state, std::shared_ptr<LocalHubRequestHandler> handler) {
  LocalHubRequest request = state->request;
  LocalHubReply reply = co_await handler->handle(std::move(request));
  const std::shared_ptr<LocalHubServer::Daemon> daemon = state->daemon.lock();
  if (!daemon || !state->alive || state->abandoned) co_return;
  state->reply = std::move(reply);
  daemon->suspended.erase(state.get());
  hubHttp().resumeConnection(state->connection);
  daemon->schedulePump();
}

MHD_Result answerHubRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                            const char*, const char* uploadData, size_t* uploadSize, void** connectionState) {
  auto* daemon = static_cast<LocalHubServer::Daemon*>(cls);
  auto* handle = static_cast<HubStateHandle*>(*connectionState);
  if (!handle) {
    // First call: only the head is here. Every check runs before any of the body is read.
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
    if (const std::optional<LocalHubReply> refused = daemon->handler->refusal(request)) {
      return queueHubReply(connection, *refused);
    }
    auto state = std::make_shared<HubRequestState>();
    state->daemon = daemon->weak_from_this();
    state->connection = connection;
    state->request = std::move(request);
    *connectionState = new HubStateHandle(std::move(state));
    return MHD_YES;
  }
  HubRequestState& state = **handle;
  if (state.abandoned) return MHD_NO;
  if (*uploadSize > 0) {
    // The body is bounded as it arrives; a chunked body above the limit is dropped unread.
    if (!state.tooLarge && static_cast<std::uint64_t>(state.request.body.size()) + *uploadSize <=
                               LocalHubRequestHandler::kBodyLimit) {
      state.request.body.append(uploadData, static_cast<qsizetype>(*uploadSize));
    } else {
      state.tooLarge = true;
      state.request.body.clear();
    }
    *uploadSize = 0;
    return MHD_YES;
  }
  if (state.tooLarge) return queueHubReply(connection, LocalHubReply{413, {}, false});
  if (state.reply) return queueHubReply(connection, *state.reply);
  if (state.dispatched) return MHD_YES;
  // The body is complete: the unit joins the queue, and the connection waits for its reply.
  state.dispatched = true;
  HubStateHandle owned = *handle;
  std::shared_ptr<LocalHubRequestHandler> handler = daemon->handler;
  daemon->suspended.insert(owned.get());
  hubHttp().suspendConnection(connection);
  std::shared_ptr<LocalHubServer::Daemon> shared = owned->daemon.lock();
  if (!shared) return MHD_NO;
  shared->units.push_back([owned, handler] { return runHubUnit(owned, handler); });
  // Started from the event loop, never inside the server's own run.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [weak = std::weak_ptr(shared)] {
        if (const auto alive = weak.lock()) startHubUnits(alive);
      },
      Qt::QueuedConnection);
  return MHD_YES;
}

void finishHubRequest(void* cls, MHD_Connection*, void** connectionState, MHD_RequestTerminationCode) {
  auto* handle = static_cast<HubStateHandle*>(*connectionState);
  if (!handle) return;
  (*handle)->alive = false;
  static_cast<LocalHubServer::Daemon*>(cls)->suspended.erase(handle->get());
  delete handle;
  *connectionState = nullptr;
}

}  // namespace

LocalHubServer::LocalHubServer(int port, std::shared_ptr<LocalHubRequestHandler> handler, LocalHubServerLimits limits)
    : m_handler(std::move(handler)), m_daemon(std::make_shared<Daemon>()) {
  m_daemon->handler = m_handler;
  QPointer<LocalHubServer> self(this);
  m_daemon->schedulePump = [self] {
    if (self) self->schedulePump();
  };
  if (port < 0 || port > 65535) throw std::runtime_error("Invalid hub port " + std::to_string(port));
  if (!hubHttpApi()) {
    throw LocalHubListenError(port, "Could not listen on port " + std::to_string(port) +
                                        ": the hub's HTTP module could not be loaded");
  }
  m_daemon->daemon = hubHttp().startDaemon(
      MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, static_cast<uint16_t>(port), nullptr, nullptr,
      answerHubRequest, m_daemon.get(),                                       //
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits.connectionLimit),  //
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits.connectionTimeout.count()),
      MHD_OPTION_NOTIFY_COMPLETED, finishHubRequest, m_daemon.get(),  //
      MHD_OPTION_UNESCAPE_CALLBACK, unescapeHubUrlPart, nullptr,     //
      MHD_OPTION_EXTERNAL_LOGGER, captureHubServerError, m_daemon.get(), MHD_OPTION_END);
  if (!m_daemon->daemon) {
    const QString reason = m_daemon->lastError.isEmpty() ? QStringLiteral("the port cannot be opened")
                                                         : m_daemon->lastError;
    throw LocalHubListenError(port, QStringLiteral("Could not listen on port %1: %2").arg(port).arg(reason).toStdString());
  }
  // Later messages of the library are not kept anywhere.
  if (const MHD_DaemonInfo* info = hubHttp().getDaemonInfo(m_daemon->daemon, MHD_DAEMON_INFO_BIND_PORT)) {
    m_port = info->port;
  }
  const MHD_DaemonInfo* epoll = hubHttp().getDaemonInfo(m_daemon->daemon, MHD_DAEMON_INFO_EPOLL_FD);
  auto* notifier = new QSocketNotifier(epoll->epoll_fd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] { pump(); });
  auto* timer = new QTimer(this);
  timer->setObjectName(QStringLiteral("hubTimeouts"));
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this] { pump(); });
  pump();
}

LocalHubServer::~LocalHubServer() {
  Daemon& daemon = *m_daemon;
  daemon.units.clear();  // bodies whose unit has not started are never applied
  // The library must not be stopped with waiting connections: they are let go first, to close.
  for (HubRequestState* state : daemon.suspended) {
    state->abandoned = true;
    hubHttp().resumeConnection(state->connection);
  }
  daemon.suspended.clear();
  hubHttp().stopDaemon(daemon.daemon);
  daemon.daemon = nullptr;
}

void LocalHubServer::schedulePump() {
  QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
}

void LocalHubServer::pump() {
  if (!m_daemon->daemon) return;
  hubHttp().run(m_daemon->daemon);
  auto* timer = findChild<QTimer*>(QStringLiteral("hubTimeouts"));
  MHD_UNSIGNED_LONG_LONG wait = 0;
  if (hubHttp().getTimeout(m_daemon->daemon, &wait) == MHD_YES) {
    timer->start(static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(wait, 60'000)));
  } else {
    timer->stop();
  }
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
