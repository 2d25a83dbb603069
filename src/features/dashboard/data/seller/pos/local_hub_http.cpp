#include "features/dashboard/data/seller/pos/local_hub_http.h"

#include "core/network/api_exceptions.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace kivo {

namespace {

// Longest head or chunk line taken; a peer sending more without a line end is no hub.
constexpr qsizetype kLocalHubLineLimit = 64 * 1024;
// Room made at once for an announced body; a larger one grows as it arrives.
constexpr qsizetype kLocalHubReserveLimit = 64 * 1024 * 1024;
// What one read of a head takes from the socket.
constexpr qsizetype kLocalHubReadPiece = 16 * 1024;

QByteArray localHubRequestHead(const QByteArray& method, const QUrl& url, const QByteArray& body,
                               const QString& hubKey) {
  QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
  QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
  if (host.contains(':')) host = '[' + host + ']';
  if (url.port() >= 0) host += ':' + QByteArray::number(url.port());
  QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
  if (!normalizeLocalHubKey(hubKey).isEmpty()) {
    // A line break in a typed key must not end the header and start another one.
    QByteArray key = hubKey.toUtf8();
    key.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    head += QByteArray(kLocalHubKeyHeader) + ": " + key + "\r\n";
  }
  if (method == "POST") {
    head += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\n";
  }
  head += "\r\n";
  return head;
}

// An HTTP/1.1 reply read as it arrives: the head (interim 1xx heads passed over), then a body
// of the announced length, in chunks, or up to the close.
class LocalHubReplyReader {
public:
  explicit LocalHubReplyReader(qint64 limit) : m_limit(limit) {}

  // Reads what the socket holds now. The body's bytes go from the socket straight into the body;
  // only head and chunk lines pass through a small buffer of their own. False once the socket
  // has ended (closed by the peer or broken).
  bool read(QIODevice& socket) {
    while (!finished() && !failed()) {
      if (inBody()) {
        if (!m_pending.isEmpty()) {
          takePendingBody();
        } else {
          const qint64 got = readBody(socket);
          if (got < 0) return false;
          if (got == 0) return true;
        }
        if (beyondLimit(m_body.size())) m_phase = Phase::tooLarge;
        continue;
      }
      const qsizetype end = m_pending.indexOf('\n');
      if (end < 0) {
        if (m_pending.size() > kLocalHubLineLimit) {
          m_phase = Phase::failed;
          return true;
        }
        const qint64 got = readPending(socket);
        if (got < 0) return false;
        if (got == 0) return true;
        continue;
      }
      QByteArray line = m_pending.first(end > 0 && m_pending[end - 1] == '\r' ? end - 1 : end);
      m_pending.remove(0, end + 1);
      takeLine(line);
    }
    return true;
  }

  // The peer closed the connection: the end of a body read up to the close, otherwise too soon.
  void closed() {
    if (m_phase == Phase::toClose) m_phase = Phase::done;
    if (!finished() && !tooLarge()) m_phase = Phase::failed;
  }

  bool headArrived() const { return m_headArrived; }
  bool finished() const { return m_phase == Phase::done; }
  bool failed() const { return m_phase == Phase::failed || m_phase == Phase::tooLarge; }
  bool tooLarge() const { return m_phase == Phase::tooLarge; }
  LocalHubHttpReply take() { return LocalHubHttpReply{m_status, std::move(m_body)}; }

private:
  enum class Phase { statusLine, header, sized, chunkSize, chunkData, chunkEnd, trailer, toClose, done, failed, tooLarge };

  bool beyondLimit(qint64 size) const { return m_limit >= 0 && size > m_limit; }

  void takeLine(const QByteArray& line) {
    switch (m_phase) {
      case Phase::statusLine: {
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const int status = parts.size() >= 2 && parts[1].size() == 3 ? parts[1].toInt(&ok) : 0;
        if (!line.startsWith("HTTP/1.") || !ok || status < 100) {
          m_phase = Phase::failed;
          return;
        }
        m_status = status;
        m_length.reset();
        m_chunked = false;
        m_phase = Phase::header;
        return;
      }
      case Phase::header: {
        if (line.isEmpty()) {
          startBody();
          return;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
          m_phase = Phase::failed;
          return;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
          bool ok = false;
          const qlonglong length = value.toLongLong(&ok);
          if (!ok || length < 0 || (m_length && *m_length != length)) {
            m_phase = Phase::failed;
            return;
          }
          m_length = length;
        } else if (name == "transfer-encoding") {
          m_chunked = value.toLower().split(',').constLast().trimmed() == "chunked";
        }
        return;
      }
      case Phase::chunkSize: {
        // "1a;name=value": the size, then extensions that carry nothing for us
        const qsizetype extension = line.indexOf(';');
        const QByteArray digits = (extension < 0 ? line : line.first(extension)).trimmed();
        bool ok = false;
        const qlonglong size = digits.toLongLong(&ok, 16);
        if (digits.isEmpty() || !ok || size < 0) {
          m_phase = Phase::failed;
          return;
        }
        m_left = size;
        m_phase = size == 0 ? Phase::trailer : Phase::chunkData;
        return;
      }
      case Phase::chunkEnd:
        m_phase = line.isEmpty() ? Phase::chunkSize : Phase::failed;
        return;
      case Phase::trailer:
        if (line.isEmpty()) m_phase = Phase::done;
        return;
      default: m_phase = Phase::failed;
    }
  }

  void startBody() {
    if (m_status < 200) {
      m_phase = Phase::statusLine;  // an interim reply: the real one follows
      return;
    }
    m_headArrived = true;
    if (m_status == 204 || m_status == 304) {
      m_phase = Phase::done;
    } else if (m_chunked) {
      m_phase = Phase::chunkSize;
    } else if (m_length && beyondLimit(*m_length)) {
      m_phase = Phase::tooLarge;  // refused before a byte of it is read
    } else if (m_length) {
      m_left = *m_length;
      m_body.reserve(static_cast<qsizetype>(std::min<qlonglong>(m_left, kLocalHubReserveLimit)));
      m_phase = m_left == 0 ? Phase::done : Phase::sized;
    } else {
      m_phase = Phase::toClose;
    }
  }

  bool inBody() const { return m_phase == Phase::sized || m_phase == Phase::chunkData || m_phase == Phase::toClose; }

  // How many of the body's bytes may be taken next.
  qint64 bodyWanted(qint64 available) const {
    return m_phase == Phase::toClose ? available : std::min<qint64>(available, m_left);
  }

  void tookBody(qint64 count) {
    if (m_phase == Phase::toClose) return;
    m_left -= count;
    if (m_left > 0) return;
    m_phase = m_phase == Phase::sized ? Phase::done : Phase::chunkEnd;
  }

  // Body bytes that came in with the head or a chunk line.
  void takePendingBody() {
    const qsizetype count = static_cast<qsizetype>(bodyWanted(m_pending.size()));
    m_body.append(m_pending.constData(), count);
    m_pending.remove(0, count);
    tookBody(count);
  }

  qint64 readBody(QIODevice& socket) {
    // Read into the room made for the body; past an announced length's room, or without one,
    // the body grows as it arrives.
    const qint64 wanted = m_phase == Phase::toClose ? kLocalHubReadPiece : std::min<qint64>(m_left, kLocalHubReadPiece);
    if (m_body.capacity() - m_body.size() < wanted) {
      m_body.reserve(std::max(m_body.size() * 2, m_body.size() + 4 * kLocalHubReadPiece));
    }
    const qint64 room = bodyWanted(m_body.capacity() - m_body.size());
    const qsizetype at = m_body.size();
    m_body.resize(at + static_cast<qsizetype>(room));
    const qint64 got = socket.read(m_body.data() + at, room);
    m_body.resize(at + static_cast<qsizetype>(std::max<qint64>(got, 0)));
    if (got > 0) tookBody(got);
    return got;
  }

  qint64 readPending(QIODevice& socket) {
    const qsizetype at = m_pending.size();
    m_pending.resize(at + kLocalHubReadPiece);
    const qint64 got = socket.read(m_pending.data() + at, kLocalHubReadPiece);
    m_pending.resize(at + static_cast<qsizetype>(std::max<qint64>(got, 0)));
    return got;
  }

  qint64 m_limit;
  Phase m_phase = Phase::statusLine;
  int m_status = 0;
  bool m_headArrived = false;
  bool m_chunked = false;
  std::optional<qlonglong> m_length;
  qlonglong m_left = 0;
  QByteArray m_pending;
  QByteArray m_body;
};

}  // namespace

// One exchange over a socket of its own, on the thread that asked: the request is written at
// once and the reply read as it comes, with no thread in between.
class LocalHubExchange final : public QObject {
  Q_OBJECT
public:
  LocalHubExchange(QByteArray head, QByteArray body, TimeSource& clock, LocalHubHttpTimeouts timeouts, qint64 replyLimit)
      : m_head(std::move(head)), m_body(std::move(body)), m_timeouts(timeouts), m_reader(replyLimit) {
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_connectTimer = clock.createTimer(false, [this] { giveUp(HttpErrorKind::connectionTimeout); });
    m_headTimer = clock.createTimer(false, [this] { giveUp(HttpErrorKind::receiveTimeout); });
    m_wholeTimer = clock.createTimer(false, [this] { giveUp(HttpErrorKind::receiveTimeout); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
      m_connectTimer->stop();
      m_headTimer->start(m_timeouts.head);
      // The body goes as it is, without a copy joining it to the head; what the system takes
      // at once is not copied into the socket's buffer either.
      const bool written = m_socket.write(m_head) >= 0 && (m_body.isEmpty() || m_socket.write(m_body) >= 0);
      m_head.clear();
      m_body.clear();
      if (!written) end(HttpErrorKind::connectionError);
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { readReply(); });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] { peerClosed(); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
      if (error == QAbstractSocket::RemoteHostClosedError) {
        peerClosed();
      } else {
        end(HttpErrorKind::connectionError);
      }
    });
  }

  // The socket may tell of its end while it goes: nothing of this object may answer then.
  ~LocalHubExchange() override { disconnect(&m_socket, nullptr, this, nullptr); }

  void start(const QString& host, quint16 port) {
    m_connectTimer->start(m_timeouts.connect);
    m_wholeTimer->start(m_timeouts.whole);
    // Unbuffered: the reply is read from the system into the body, not through a buffer between.
    m_socket.connectToHost(host, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
  }

  bool ended() const { return m_ended; }
  bool replyTooLarge() const { return m_reader.tooLarge(); }
  const std::optional<HttpErrorKind>& failure() const { return m_failure; }
  LocalHubHttpReply takeReply() { return m_reader.take(); }

signals:
  void finished();

private:
  void readReply() {
    if (m_ended) return;
    const bool open = m_reader.read(m_socket);
    if (m_reader.headArrived()) m_headTimer->stop();
    if (m_reader.failed()) {
      end(HttpErrorKind::connectionError);
    } else if (m_reader.finished()) {
      end(std::nullopt);
    } else if (!open) {
      // An unbuffered socket tells of the peer's close by the read that finds it.
      if (m_socket.error() == QAbstractSocket::RemoteHostClosedError) m_reader.closed();
      end(m_reader.finished() ? std::nullopt : std::optional(HttpErrorKind::connectionError));
    }
  }

  void peerClosed() {
    if (m_ended) return;
    readReply();
    if (m_ended) return;
    m_reader.closed();
    end(m_reader.finished() ? std::nullopt : std::optional(HttpErrorKind::connectionError));
  }

  // The first reason wins, and the rest of the exchange runs after the timer's own call.
  void giveUp(HttpErrorKind kind) {
    if (m_ended || m_givingUp) return;
    m_givingUp = true;
    QTimer::singleShot(0, this, [this, kind] { end(kind); });
  }

  void end(std::optional<HttpErrorKind> failure) {
    if (m_ended) return;
    m_ended = true;
    m_failure = failure;
    m_connectTimer->stop();
    m_headTimer->stop();
    m_wholeTimer->stop();
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
    emit finished();
  }

  QTcpSocket m_socket;
  QByteArray m_head;
  QByteArray m_body;
  LocalHubHttpTimeouts m_timeouts;
  std::unique_ptr<KivoTimer> m_connectTimer;
  std::unique_ptr<KivoTimer> m_headTimer;
  std::unique_ptr<KivoTimer> m_wholeTimer;
  LocalHubReplyReader m_reader;
  bool m_givingUp = false;
  bool m_ended = false;
  std::optional<HttpErrorKind> m_failure;
};

QByteArray localHubFormQuery(const std::vector<std::pair<QString, QString>>& items) {
  QByteArray query;
  for (const auto& [key, value] : items) {
    if (!query.isEmpty()) query += '&';
    query += QUrl::toPercentEncoding(key).replace("%20", "+");
    query += '=';
    query += QUrl::toPercentEncoding(value).replace("%20", "+");
  }
  return query;
}

QCoro::Task<LocalHubHttpReply> sendLocalHubRequest(QByteArray method, QUrl url, QByteArray body, QString hubKey,
                                                   TimeSource& clock, LocalHubHttpTimeouts timeouts, qint64 replyLimit) {
  QByteArray head = localHubRequestHead(method, url, body, hubKey);
  if (method != "POST") body.clear();
  auto exchange = std::make_unique<LocalHubExchange>(std::move(head), std::move(body), clock, timeouts, replyLimit);
  exchange->start(url.host(), static_cast<quint16>(url.port(80)));
  if (!exchange->ended()) co_await qCoro(exchange.get(), &LocalHubExchange::finished);
  if (exchange->replyTooLarge()) {
    throw ReplyTooLargeError(QStringLiteral("The host's reply is larger than %1 bytes.").arg(replyLimit));
  }
  if (const std::optional<HttpErrorKind> failure = exchange->failure()) throw NetworkException(*failure, method, url);
  co_return exchange->takeReply();
}

}  // namespace kivo

#include "local_hub_http.moc"
