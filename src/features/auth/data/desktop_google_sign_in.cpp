/*
 * Runs a sign-in through the system browser and delivers its outcome to an awaiting coroutine.
 * authenticate opens a loopback server, puts its address and a random state into the browser's
 * link, then suspends until a request comes back, the time runs out, the server fails or the
 * attempt is cancelled. If no server can listen, it returns at once and the attempt stays open for
 * acceptLinkState. One attempt is current at a time, and starting another cancels it. The first
 * result placed in the attempt's slot is final.
 */
#include "features/auth/data/desktop_google_sign_in.h"

#include "core/network/path_segment.h"
#include "core/network/query_params.h"
#include "core/utils/time_source.h"
#include "features/auth/data/desktop_oauth_result_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <array>
#include <coroutine>
#include <exception>
#include <utility>

namespace kivo {

namespace {

// In bytes, 16384; checked while the end of the request head has not yet arrived.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

// The one result of an attempt and the coroutine waiting for it. The waiter is resumed from the
// event loop, never from inside the clean-up that completed it.
struct ResultSlot {
  std::optional<DesktopOAuthResult> value;
  std::coroutine_handle<> waiter;

  void complete(DesktopOAuthResult result) {
    // The first result wins, so a cancel after a finished attempt changes nothing.
    if (value) return;
    value = std::move(result);
    // Taking the handle out of the slot ensures that it is resumed once.
    if (auto handle = std::exchange(waiter, {})) {
      // cancel still closes the server after completing the slot. Resuming the waiter right here
      // could let its caller destroy the service in the middle of that.
      QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
    }
  }
};

// Holds a plain pointer: the coroutine frame keeps the attempt, and with it the slot, alive.
struct ResultAwaiter {
  ResultSlot* slot;
  // A result that is already there is returned without suspending; otherwise the handle would be
  // stored after complete had run and never be resumed.
  bool await_ready() const noexcept { return slot->value.has_value(); }
  void await_suspend(std::coroutine_handle<> handle) noexcept { slot->waiter = handle; }
  DesktopOAuthResult await_resume() const { return *slot->value; }
};

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 431: return "Request Header Fields Too Large";
    default: return "Status";
  }
}

// Writes one answer and closes the connection once it is out; a connection that is gone is ignored.
void answer(QTcpSocket* socket, int status, const QList<QPair<QByteArray, QByteArray>>& headers,
            const QByteArray& body = {}) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
  for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
  // A 204 answer has no body by definition, so it carries no length either.
  if (status != 204) out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (status != 204) out += body;
  socket->write(out);
  socket->disconnectFromHost();
}

}  // namespace

// Shared between m_attempt and the frame of authenticate, while callbacks hold it weakly.
// Comparing it with m_attempt tells whether it is still the current one.
struct DesktopOAuthServiceImpl::Attempt {
  QString state;  // empty once forgotten
  bool waitingForLink = false;
  std::shared_ptr<ResultSlot> slot = std::make_shared<ResultSlot>();
};

QString newDesktopOAuthState() {
  // Eight 32-bit words make 32 random bytes, which give 43 characters of URL-safe Base64 once the
  // single padding sign is dropped. The system generator is used because the state must not be
  // predictable.
  std::array<quint32, 8> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

DesktopOAuthServiceImpl::DesktopOAuthServiceImpl(DesktopOAuthOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
  if (!m_options.timeSource) m_options.timeSource = &TimeSource::system();
  if (!m_options.openBrowser) m_options.openBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// A coroutine still waiting receives the cancelled result from the event loop later, when this
// object no longer exists.
DesktopOAuthServiceImpl::~DesktopOAuthServiceImpl() { cancel(); }

std::unique_ptr<DesktopOAuthServiceImpl> createDesktopOAuthPlatformService(DesktopOAuthOptions options) {
  return std::make_unique<DesktopOAuthServiceImpl>(std::move(options));
}

std::optional<quint16> DesktopOAuthServiceImpl::listeningPort() const {
  if (m_server && m_server->isListening()) return m_server->serverPort();
  return std::nullopt;
}

bool DesktopOAuthServiceImpl::isWaitingForLink() const {
  return m_attempt && m_attempt->waitingForLink && !m_attempt->state.isEmpty();
}

QCoro::Task<DesktopOAuthResult> DesktopOAuthServiceImpl::authenticate(QUrl backendBase, QString provider,
                                                                      QString referralCode) {
  // An earlier attempt ends as cancelled and its server closes, which frees a fixed port before
  // listen is called again.
  cancel();
  auto attempt = std::make_shared<Attempt>();
  attempt->state = newDesktopOAuthState();
  m_attempt = attempt;

  auto* server = new QTcpServer(this);
  QString returnAddress;
  // Listening has to start before the browser opens, since the link contains the port actually
  // bound.
  if (server->listen(QHostAddress::LocalHost, m_options.loopbackPort)) {
    m_server = server;
    returnAddress = QStringLiteral("http://127.0.0.1:%1/auth/callback").arg(server->serverPort());
  } else {
    delete server;
    // The application's URL scheme brings the browser back into the login screen instead.
    returnAddress = QStringLiteral("kivo://login");
  }

  QueryParams query;
  query.add(QStringLiteral("redirect_uri"), returnAddress);
  query.add(QStringLiteral("state"), attempt->state);
  const QString referral = referralCode.trimmed();
  if (!referral.isEmpty()) query.add(QStringLiteral("referral_code"), referral);
  QUrl browserAddress = backendBase;
  // Replaces any path of the base address: a base ending in "/api" with provider "google" still
  // gives "/auth/google/desktop/redirect".
  browserAddress.setPath(QStringLiteral("/auth/") + pathSegment(provider) + QStringLiteral("/desktop/redirect"),
                         QUrl::TolerantMode);
  // The query is already percent-encoded, so it is set as it stands.
  browserAddress.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
  browserAddress.setFragment(QString());

  try {
    if (!m_options.openBrowser(browserAddress)) {
      // Closes the server and forgets the state; the caller gets the specific result below, not
      // the cancelled one placed in the slot.
      cancel();
      co_return DesktopOAuthResult::browserUnavailable();
    }
  } catch (const std::exception& e) {
    cancel();
    co_return DesktopOAuthResult::browserFailed(QString::fromUtf8(e.what()));
  } catch (...) {
    cancel();
    co_return DesktopOAuthResult::browserFailed(QStringLiteral("unknown error"));
  }

  if (!m_server) {
    // m_attempt is kept with its state after the return, and no timer runs for it. It ends with
    // acceptLinkState, cancel or the next authenticate.
    attempt->waitingForLink = true;
    attempt->slot->complete(DesktopOAuthResult::waitingForDeepLink());
    co_return *attempt->slot->value;
  }

  startListening(attempt);
  // Only the attempt is touched after this point: the service may be gone when the result arrives.
  ResultAwaiter awaiter{attempt->slot.get()};
  DesktopOAuthResult result = co_await awaiter;
  co_return result;
}

void DesktopOAuthServiceImpl::startListening(const std::shared_ptr<Attempt>& attempt) {
  // Strong captures would keep an ended attempt alive for as long as the timer or the connections
  // exist.
  std::weak_ptr<Attempt> weak = attempt;
  m_timer = m_options.timeSource->createTimer(false, [this, weak] {
    if (auto a = weak.lock()) finish(a, DesktopOAuthResult::timedOut());
  });
  // The wait is counted from here, after the browser was opened.
  m_timer->start(m_options.callbackWait);
  connect(m_server, &QTcpServer::newConnection, this, [this, weak] {
    if (auto a = weak.lock()) onConnection(a);
  });
  connect(m_server, &QTcpServer::acceptError, this, [this, weak](QAbstractSocket::SocketError) {
    const QString text = m_server ? m_server->errorString() : QString();
    if (auto a = weak.lock()) finish(a, DesktopOAuthResult::serverFailed(text));
  });
  // The server has been listening since before the browser opened, so a connection may have
  // arrived before the signal was connected; it would otherwise go unnoticed.
  if (m_server->hasPendingConnections()) onConnection(attempt);
}

void DesktopOAuthServiceImpl::onConnection(const std::shared_ptr<Attempt>& attempt) {
  // One signal can stand for several connections, so the queue is emptied. m_server is checked on
  // each round because closing the server sets it to null.
  while (m_server && m_server->hasPendingConnections()) {
    QTcpSocket* socket = m_server->nextPendingConnection();
    // Owned by the service, so an answer being written survives the server's closing.
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // One buffer per connection, as a head can arrive in pieces: "GET /a HT" is kept until the
    // rest and the blank line follow.
    auto buffer = std::make_shared<QByteArray>();
    std::weak_ptr<Attempt> weak = attempt;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, weak] {
      // Anything sent after the answered head is read and thrown away.
      if (socket->property("kivoAnswered").toBool()) {
        socket->readAll();
        return;
      }
      *buffer += socket->readAll();
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) {
        if (buffer->size() > kMaxRequestHead) {
          socket->setProperty("kivoAnswered", true);
          answer(socket, 431, {});
        }
        return;
      }
      // Marked before handling, because a finished attempt leads to closeServer, which aborts
      // unmarked sockets and would cut off this answer.
      socket->setProperty("kivoAnswered", true);
      auto a = weak.lock();
      // The attempt ended or was replaced while the request was arriving, so its data must not
      // reach the current one.
      if (!a || a != m_attempt) {
        socket->abort();
        return;
      }
      handleRequest(a, socket, buffer->left(end));
    });
  }
}

void DesktopOAuthServiceImpl::handleRequest(const std::shared_ptr<Attempt>& attempt, QTcpSocket* socket,
                                            const QByteArray& head) {
  // The blank line was cut off by the caller, so a request without headers contains no line break
  // and the whole head is the request line.
  const QByteArray requestLine = head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n"));
  const QList<QByteArray> parts = requestLine.split(' ');
  // "GET /x HTTP/1.1" has the three parts needed. A malformed line gets 400 and the attempt goes
  // on waiting.
  if (parts.size() != 3 || !parts[2].startsWith("HTTP/")) {
    answer(socket, 400, {});
    return;
  }
  const QByteArray method = parts[0].toUpper();
  const QUrl target = QUrl::fromEncoded(parts[1], QUrl::TolerantMode);

  // Browsers ask for this icon on their own. Treated as the way back, it would lack the state and
  // end the attempt as failed.
  if (target.path() == QLatin1String("/favicon.ico")) {
    answer(socket, 404, {});
    return;
  }
  // A preflight request carries no result either, so it is answered without ending the attempt.
  if (method == "OPTIONS") {
    answer(socket, 204, {{"Access-Control-Allow-Origin", "*"}});
    return;
  }

  // Every other request is the way back from the service, whatever its path.
  const QUrlQuery query(target);
  auto value = [&query](const char* key) {
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
  };
  const QString oauth = value("oauth").trimmed().toLower();
  // The default applies only when the parameter is absent; "provider=" gives an empty provider.
  const QString provider = query.hasQueryItem(QStringLiteral("provider")) ? value("provider").trimmed().toLower()
                                                                          : QStringLiteral("google");
  const QString code = value("code").trimmed();
  const QString reason = value("reason").trimmed();
  // Compared exactly, without trimming or case folding, unlike "oauth". The emptiness check keeps
  // a forgotten state from matching an empty parameter.
  const bool stateMatches = query.hasQueryItem(QStringLiteral("state")) && !attempt->state.isEmpty() &&
                            value("state") == attempt->state;
  const bool success = oauth == QLatin1String("success") && !code.isEmpty() && stateMatches;

  // Sent before finish, which closes the server; the page shows the same outcome the application
  // receives.
  answer(socket, 200,
         {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}},
         desktopOAuthResultPage(success));

  DesktopOAuthResult result;
  result.isSuccess = success;
  result.provider = provider;
  if (success) {
    result.code = code;
  } else {
    // The reason in the request is passed on only with the right state: a match with
    // "reason=denied" gives "denied", a mismatch gives "oauth_failed" whatever it says.
    result.errorReason = (!stateMatches || reason.isEmpty()) ? QStringLiteral("oauth_failed") : reason;
  }
  finish(attempt, std::move(result));
}

void DesktopOAuthServiceImpl::finish(const std::shared_ptr<Attempt>& attempt, DesktopOAuthResult result) {
  // Timer, server error and request can each get here, so a late one for an ended or replaced
  // attempt is ignored.
  if (!attempt || attempt != m_attempt || attempt->slot->value) return;
  m_timer.reset();
  closeServer();
  m_attempt.reset();
  attempt->state.clear();
  // Completed last, when the service is already idle and ready for another authenticate.
  attempt->slot->complete(std::move(result));
}

void DesktopOAuthServiceImpl::closeServer() {
  if (m_server) {
    QTcpServer* server = m_server;
    // Cleared before closing, so code that runs meanwhile already sees no server.
    m_server = nullptr;
    server->disconnect(this);
    server->close();
    // Deletion is deferred because this can run inside one of the server's own signals.
    server->deleteLater();
  }
  // Connections still waiting to be answered are dropped; answers already written go out.
  for (QTcpSocket* socket : findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!socket->property("kivoAnswered").toBool()) socket->abort();
  }
}

void DesktopOAuthServiceImpl::cancel() {
  m_timer.reset();
  // Detached before completing, so the service no longer holds the attempt. With none running, the
  // call only closes what is open.
  const std::shared_ptr<Attempt> attempt = std::exchange(m_attempt, nullptr);
  if (attempt) {
    attempt->state.clear();
    // Has no effect on an attempt waiting for a link, as its slot was filled when authenticate
    // returned.
    attempt->slot->complete(DesktopOAuthResult::cancelled());
  }
  closeServer();
}

bool DesktopOAuthServiceImpl::acceptLinkState(const QString& state) {
  // An attempt waiting on the loopback server is left untouched.
  if (!m_attempt || !m_attempt->waitingForLink) return false;
  // The attempt is used up whether or not the state matches, so a second call with the same link
  // returns false.
  const std::shared_ptr<Attempt> attempt = std::exchange(m_attempt, nullptr);
  const bool accepted = !attempt->state.isEmpty() && state == attempt->state;
  attempt->state.clear();
  return accepted;
}

}  // namespace kivo
