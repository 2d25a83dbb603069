/*
 * Passes a link from a new launch to a copy of the program already running for the same user, over
 * local sockets that carry one line of JSON each way. The launch asks every slot for its state,
 * orders the copies that answered, then connects again to offer the link until one accepts. The
 * server reads a line, parses it into a Request, answers, hangs up and emits linkReceived for a
 * link. Both sides build socket names with serverName(), so they meet only when user, slot and
 * scope agree.
 */
#include "core/platform/link_handover.h"

#include "core/utils/json.h"
#include "core/utils/time_source.h"

#include <QCoroLocalSocket>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace kivo {

namespace link_handover {

namespace {

// FNV-1a over the user's identity: stable across runs, unlike qHash.
QString userKey() {
  // Both processes must see the same login variables and home folder, otherwise they compute
  // different names and never meet.
  QString login = qEnvironmentVariable("USER");
  if (login.isEmpty()) login = qEnvironmentVariable("USERNAME");
  const QByteArray identity = (login + QLatin1Char('|') + QDir::homePath()).toUtf8();
  quint64 hash = 1469598103934665603ULL;
  for (const char byte : identity) {
    // The cast stops sign extension: where char is signed, a byte 0xC3 would otherwise flip the
    // upper 56 bits of the hash as well.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  return QString::number(hash, 16);
}

// dump() without indentation escapes line breaks inside strings, so the newline added here is the
// only one and marks the end of the message.
QByteArray line(const Json& message) { return QByteArray::fromStdString(message.dump()) + '\n'; }

}  // namespace

QString serverName(int slot, const QString& scope) {
  QString name = QStringLiteral("kivo-links-%1-%2").arg(userKey()).arg(slot);
  if (!scope.isEmpty()) name += QLatin1Char('-') + scope;
  return name;
}

std::optional<QString> acceptableLink(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > kMaxMessageBytes) return std::nullopt;
  const QUrl url(trimmed, QUrl::StrictMode);
  // A scheme of length 0 is relative text such as "notes.txt"; length 1 is a drive letter, as in
  // "C:/file".
  if (!url.isValid() || url.scheme().size() < 2) return std::nullopt;
  return trimmed;
}

std::optional<QString> launchLinkFromArguments(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (auto link = acceptableLink(argument)) return link;
  }
  return std::nullopt;
}

bool isLoginReturnLink(const QString& link) {
  const QUrl url(link.trimmed());
  return url.scheme().compare(QLatin1String("kivo"), Qt::CaseInsensitive) == 0 &&
         url.host().compare(QLatin1String("login"), Qt::CaseInsensitive) == 0;
}

Request parseRequest(const QByteArray& text) {
  Request request;
  const Json message = json::parseBoundedOrDiscarded(text.toStdString());
  // Text that fails to parse is no object and ends here as well. Exactly one key is allowed, so a
  // message with both "ask" and "link" is refused rather than half obeyed.
  if (!message.is_object() || message.size() != 1) return request;
  // Taken from the object's own iterator: items() hands out a temporary that the key would outlive.
  const auto first = message.begin();
  const std::string& key = first.key();
  const Json& value = first.value();
  if (!value.is_string()) return request;
  const QString valueText = QString::fromStdString(value.get<std::string>());
  if (key == "ask") {
    request.askState = valueText == QLatin1String("state");
  } else if (key == "link") {
    request.link = acceptableLink(valueText);
  }
  return request;
}

}  // namespace link_handover

namespace {

LinkHandoverServer*& currentServer() {
  static LinkHandoverServer* server = nullptr;
  return server;
}

}  // namespace

LinkHandoverServer::LinkHandoverServer(int slot, QString scope, TimeSource* timeSource, QObject* parent)
    : QObject(parent),
      m_slot(slot),
      m_scope(std::move(scope)),
      m_timeSource(timeSource ? timeSource : &TimeSource::system()),
      m_server(new QLocalServer(this)) {
  // Only this user may open the socket.
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &LinkHandoverServer::onConnection);
}

LinkHandoverServer::~LinkHandoverServer() {
  // Clears the registration only if it is its own, so destroying an older server leaves a newer
  // one in place.
  if (currentServer() == this) currentServer() = nullptr;
}

QString LinkHandoverServer::serverName() const { return link_handover::serverName(m_slot, m_scope); }

bool LinkHandoverServer::isListening() const { return m_server->isListening(); }

bool LinkHandoverServer::listen() {
  if (m_server->isListening()) return true;
  const QString name = serverName();
  // A live copy keeps its name (listening would take it over); only a socket left behind by one
  // that ended is replaced.
  QLocalSocket probe;
  probe.connectToServer(name);
  // This wait blocks the calling thread, for 200 ms at most.
  if (probe.state() != QLocalSocket::UnconnectedState && probe.waitForConnected(200)) {
    probe.abort();
    return false;
  }
  // Must come after the probe: on Unix it deletes the socket file, which would cut a live copy off
  // from new connections.
  QLocalServer::removeServer(name);
  return m_server->listen(name);
}

void LinkHandoverServer::setAwaitingBrowserSignIn(std::function<bool()> probe) { m_awaiting = std::move(probe); }

LinkHandoverServer* LinkHandoverServer::current() { return currentServer(); }
void LinkHandoverServer::setCurrent(LinkHandoverServer* server) { currentServer() = server; }

void LinkHandoverServer::onConnection() {
  // One signal may stand for several waiting connections, so the queue is drained.
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    // The socket now belongs to this object instead of the QLocalServer, and deletes itself once
    // disconnected.
    socket->setParent(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadable(socket); });
    // Started once and not renewed by incoming data, so it limits the whole connection.
    m_timeSource->singleShot(link_handover::kIdleTimeout, socket, [socket] { socket->abort(); });
    // Data that came before readyRead was connected may raise no further signal, so it is handled
    // now.
    if (socket->bytesAvailable() > 0) onReadable(socket);
  }
}

void LinkHandoverServer::onReadable(QLocalSocket* socket) {
  if (socket->property("kivoAnswered").toBool()) {
    socket->readAll();  // one message per connection: the rest is dropped
    return;
  }
  // An incomplete line stays in the socket's buffer, and the next readyRead tries again.
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() >= link_handover::kMaxMessageBytes) {
      answer(socket, link_handover::line(Json{{"accepted", false}, {"error", "too long"}}));
    }
    return;
  }
  const QByteArray message = socket->readLine(link_handover::kMaxMessageBytes + 1);
  // A line cut off at the limit comes back without its newline, which tells it from a complete
  // one.
  if (!message.endsWith('\n')) {
    answer(socket, link_handover::line(Json{{"accepted", false}, {"error", "too long"}}));
    return;
  }
  const link_handover::Request request = link_handover::parseRequest(message.chopped(1));
  if (request.askState) {
    const bool awaiting = m_awaiting && m_awaiting();
    answer(socket, link_handover::line(Json{{"slot", m_slot}, {"awaitingBrowserSignIn", awaiting}}));
  } else if (request.link) {
    // The answer goes first, so nothing a receiver does with the link can hold up or change the
    // reply.
    answer(socket, link_handover::line(Json{{"accepted", true}}));
    emit linkReceived(*request.link);
  } else {
    answer(socket, link_handover::line(Json{{"accepted", false}, {"error", "invalid request"}}));
  }
}

void LinkHandoverServer::answer(QLocalSocket* socket, const QByteArray& reply) {
  // Set before writing, so data arriving while the connection closes is discarded by onReadable()
  // and not answered again.
  socket->setProperty("kivoAnswered", true);
  socket->write(reply);
  socket->disconnectFromServer();  // sends what is buffered first
}

namespace {

struct RunningInstance {
  int slot = 0;
  bool awaitingBrowserSignIn = false;
};

// Sends one request and reads the one-line answer; none when the peer is gone, slow or garbled.
QCoro::Task<std::optional<Json>> exchange(QString name, Json request, std::chrono::milliseconds timeout) {
  QLocalSocket socket;
  auto coSocket = qCoro(socket);
  // A name nobody serves fails at once; only a busy server is waited for.
  socket.connectToServer(name);
  if (socket.state() == QLocalSocket::UnconnectedState) co_return std::nullopt;
  if (socket.state() != QLocalSocket::ConnectedState) {
    const bool connected = co_await coSocket.waitForConnected(timeout);
    if (!connected) co_return std::nullopt;
  }
  socket.write(link_handover::line(request));
  // The clock starts afresh after connecting, so with 1500 ms one exchange may take about 3
  // seconds in all.
  QDeadlineTimer deadline(timeout);
  QByteArray received;
  while (!received.contains('\n')) {
    if (received.size() > link_handover::kMaxMessageBytes || deadline.hasExpired()) co_return std::nullopt;
    // Buffered bytes are looked at before the connection state, because the server hangs up right
    // after answering and its reply must still be read.
    if (socket.bytesAvailable() == 0) {
      if (socket.state() != QLocalSocket::ConnectedState) co_return std::nullopt;
      // Kept at 1 ms or more, as the deadline may run out after the check above.
      const auto remaining = std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
      const bool readable = co_await coSocket.waitForReadyRead(remaining);
      // A failed wait is no failure if bytes arrived meanwhile.
      if (!readable && socket.bytesAvailable() == 0) co_return std::nullopt;
    }
    received += socket.readAll();
  }
  socket.abort();
  const Json reply = json::parseBoundedOrDiscarded(received.left(received.indexOf('\n')).toStdString());
  if (!reply.is_object()) co_return std::nullopt;
  co_return reply;
}

}  // namespace

QCoro::Task<bool> handOverLinkToRunningInstance(QString link, LinkHandoverOptions options) {
  try {
    const std::optional<QString> accepted = link_handover::acceptableLink(link);
    if (!accepted) co_return false;
    std::vector<RunningInstance> running;
    for (int slot = 1; slot <= options.slotCount; ++slot) {
      const QString name = link_handover::serverName(slot, options.scope);
      auto question = exchange(name, Json{{"ask", "state"}}, options.answerTimeout);
      const std::optional<Json> reply = co_await std::move(question);
      if (!reply) continue;
      const Json* awaiting = reply->contains("awaitingBrowserSignIn") ? &reply->at("awaitingBrowserSignIn") : nullptr;
      // A missing or non-boolean flag counts as not waiting, but the copy stays a candidate for
      // the link.
      running.push_back({slot, awaiting && awaiting->is_boolean() && awaiting->get<bool>()});
    }
    if (running.empty()) co_return false;
    // Slot order, with the instance waiting for a browser sign-in first for its return link.
    if (link_handover::isLoginReturnLink(*accepted)) {
      // Slots 1, 3 and 4 with only 3 waiting become 3, 1, 4; the stable sort keeps the rest in
      // slot order.
      std::stable_partition(running.begin(), running.end(),
                            [](const RunningInstance& r) { return r.awaitingBrowserSignIn; });
    }
    for (const RunningInstance& instance : running) {
      const QString name = link_handover::serverName(instance.slot, options.scope);
      // Needs a new connection, as the server takes one message on each. A copy that has ended
      // since the first round gives no reply, and the next is tried.
      auto handing = exchange(name, Json{{"link", accepted->toStdString()}}, options.answerTimeout);
      const std::optional<Json> reply = co_await std::move(handing);
      if (reply && reply->contains("accepted") && reply->at("accepted") == true) co_return true;
    }
    co_return false;
  } catch (...) {
    // Any failure counts as not handed over, so the launch carries on by itself.
    co_return false;
  }
}

}  // namespace kivo
