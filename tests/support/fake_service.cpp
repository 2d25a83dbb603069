/*
 * Runs a small HTTP/1.x server in the test's own event loop and answers from registered routes.
 * Each accepted socket gets a Connection, which gathers bytes, cuts them into requests and hands
 * each complete one to answer(). That records the request, picks a route and returns a response,
 * which the connection queues and writes in order, with the delays, pieces or silence it asks for.
 * Handlers therefore run when a request is complete, even while an earlier answer on the same
 * connection is still waiting.
 */
#include "support/fake_service.h"

#include "support/test_timeouts.h"

#include "core/utils/time_source.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <stdexcept>

namespace kivo::test {

namespace {

// Applied while the end of the head has not been seen, so a client that never ends its headers is
// answered with 431 instead of filling memory.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// The same idea for the size line of a chunk: past this length without a line end, the body counts
// as malformed.
constexpr qsizetype kMaxChunkLine = 1024;

// Names are compared without case and the first match wins. A missing header and an empty one both
// give an empty value; containsHeader() tells them apart.
QByteArray firstHeader(const HeaderList& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

bool containsHeader(const HeaderList& headers, const QByteArray& name) {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Comma-separated tokens of a header such as Connection or Transfer-Encoding, lower-cased.
QList<QByteArray> headerTokens(const HeaderList& headers, const QByteArray& name) {
  // Repeated headers are joined in the order they came, which matters to readHead(), where the
  // last transfer coding decides.
  QList<QByteArray> tokens;
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) != 0) continue;
    for (const QByteArray& token : value.split(',')) {
      const QByteArray trimmed = token.trimmed().toLower();
      if (!trimmed.isEmpty()) tokens.append(trimmed);
    }
  }
  return tokens;
}

// The characters HTTP allows in a method or a header name; a space or a colon is not among them.
bool isTokenChar(char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(const QByteArray& text) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), isTokenChar);
}

// Splits at "\n" and drops one "\r" before it, so lines that end in a bare "\n" are read too.
QList<QByteArray> splitLines(const QByteArray& head) {
  QList<QByteArray> lines;
  for (QByteArray line : head.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    lines.append(line);
  }
  return lines;
}

// Header lines "Name: value" with obsolete line folding; false on a malformed line.
bool parseHeaderLines(const QList<QByteArray>& lines, HeaderList& out) {
  for (const QByteArray& line : lines) {
    if (line.isEmpty()) continue;
    if (line.startsWith(' ') || line.startsWith('\t')) {
      // A continuation needs a header to continue; as the first line it is malformed.
      if (out.isEmpty()) return false;
      // "X-A: one" followed by an indented "two" becomes the single value "one two".
      out.last().second += ' ' + line.trimmed();
      continue;
    }
    const qsizetype colon = line.indexOf(':');
    // Position 0 would be an empty name and -1 is a line without a colon. "Host : x" gets past
    // this test but fails isToken() because of the space.
    if (colon <= 0) return false;
    const QByteArray name = line.left(colon);
    if (!isToken(name)) return false;
    out.emplaceBack(name, line.mid(colon + 1).trimmed());
  }
  return true;
}

// Parameters of a header value such as `form-data; name="a"; filename="b.txt"`; names lower-cased.
QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray& value) {
  // Scanned by hand because a quoted value may hold a semicolon: name="a;b" is one parameter with
  // the value a;b, which a plain split would tear in two.
  QList<QPair<QByteArray, QByteArray>> params;
  qsizetype i = value.indexOf(';');
  if (i < 0) return params;
  ++i;
  const qsizetype n = value.size();
  while (i < n) {
    while (i < n && (value[i] == ' ' || value[i] == '\t' || value[i] == ';')) ++i;
    const qsizetype nameStart = i;
    while (i < n && value[i] != '=' && value[i] != ';') ++i;
    const QByteArray name = value.mid(nameStart, i - nameStart).trimmed().toLower();
    QByteArray paramValue;
    if (i < n && value[i] == '=') {
      ++i;
      while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
      if (i < n && value[i] == '"') {
        ++i;
        while (i < n && value[i] != '"') {
          // A backslash inside quotes is dropped and the character after it taken as it is, so an
          // escaped quote does not end the value.
          if (value[i] == '\\' && i + 1 < n) ++i;
          paramValue += value[i];
          ++i;
        }
        if (i < n) ++i;  // closing quote
        while (i < n && value[i] != ';') ++i;
      } else {
        const qsizetype valueStart = i;
        while (i < n && value[i] != ';') ++i;
        paramValue = value.mid(valueStart, i - valueStart).trimmed();
      }
    }
    if (!name.isEmpty()) params.emplaceBack(name, paramValue);
  }
  return params;
}

QByteArray parameter(const QByteArray& headerValue, const QByteArray& name) {
  for (const auto& [key, value] : headerParameters(headerValue)) {
    if (key == name) return value;
  }
  return {};
}

QString decodeQueryComponent(QByteArray text) {
  // Has to come before the percent decoding: "a+b%2Bc" becomes "a b+c", while the other order
  // would turn the encoded plus into a space as well.
  text.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// Stops at the first part it cannot read and returns the parts before it, so a broken body gives a
// shorter list and no error.
QList<MultipartPart> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
  QList<MultipartPart> parts;
  if (boundary.isEmpty()) return parts;
  const QByteArray delimiter = "--" + boundary;
  // The line end before a delimiter belongs to the delimiter. Searching for both together keeps it
  // out of the part's body.
  const QByteArray separator = "\r\n" + delimiter;
  qsizetype pos = 0;
  // The first delimiter may open the body without a line end before it; otherwise the text ahead
  // of it is skipped.
  if (body.startsWith(delimiter)) {
    pos = delimiter.size();
  } else {
    pos = body.indexOf(separator);
    if (pos < 0) return parts;
    pos += separator.size();
  }
  while (pos < body.size()) {
    if (body.mid(pos, 2) == "--") break;  // closing delimiter
    const qsizetype lineEnd = body.indexOf("\r\n", pos);
    if (lineEnd < 0) break;
    const qsizetype partStart = lineEnd + 2;
    const qsizetype next = body.indexOf(separator, partStart);
    if (next < 0) break;  // unterminated part: keep what was complete
    const QByteArray raw = body.mid(partStart, next - partStart);
    MultipartPart part;
    qsizetype bodyStart = 2;  // a part without headers starts with the empty line
    if (!raw.startsWith("\r\n")) {
      const qsizetype headEnd = raw.indexOf("\r\n\r\n");
      if (headEnd < 0) break;
      if (!parseHeaderLines(splitLines(raw.left(headEnd)), part.headers)) break;
      bodyStart = headEnd + 4;
    }
    part.body = raw.mid(bodyStart);
    const QByteArray disposition = firstHeader(part.headers, "Content-Disposition");
    part.name = parameter(disposition, "name");
    part.filename = parameter(disposition, "filename");
    part.contentType = firstHeader(part.headers, "Content-Type");
    parts.append(part);
    // Lands just behind the delimiter that ended this part, where the loop looks for the closing
    // "--" or the end of the line.
    pos = next + separator.size();
  }
  return parts;
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 419: return "Page Expired";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Also used for the 431 that an oversized head gets, since that code is not in the list.
    default: return "Status";
  }
}

// HTTP gives 1xx, 204 and 304 answers no body; writeHead() then leaves out the body and the
// Content-Length it would add.
bool statusHasBody(int status) { return status >= 200 && status != 204 && status != 304; }

// Qt timers for the real clock, so delays work without any TimeSource installed.
class RealTimer final : public KivoTimer {
public:
  // Precise, because Qt's default coarse timers may be several percent off. The callback needs no
  // context object: it is tied to m_timer and goes with it.
  explicit RealTimer(std::function<void()> onTimeout) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [fn = std::move(onTimeout)] { fn(); });
  }
  void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
  void stop() override { m_timer.stop(); }
  bool isActive() const override { return m_timer.isActive(); }

private:
  QTimer m_timer;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

QByteArray MultipartPart::header(const QByteArray& name) const { return firstHeader(headers, name); }

QByteArray RecordedRequest::header(const QByteArray& name) const { return firstHeader(headers, name); }

// Keeps each occurrence of a repeated header, in the order sent, where header() gives just the
// first.
QList<QByteArray> RecordedRequest::headerValues(const QByteArray& name) const {
  QList<QByteArray> values;
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) values.append(value);
  }
  return values;
}

bool RecordedRequest::hasHeader(const QByteArray& name) const { return containsHeader(headers, name); }

// "a=1; b" gives a with the value 1 and b with an empty value. The cut is at the first equals
// sign, so "t=x=y" keeps "x=y" as its value.
QList<QPair<QByteArray, QByteArray>> RecordedRequest::cookies() const {
  QList<QPair<QByteArray, QByteArray>> result;
  for (const QByteArray& line : headerValues("Cookie")) {
    for (const QByteArray& item : line.split(';')) {
      const QByteArray trimmed = item.trimmed();
      if (trimmed.isEmpty()) continue;
      const qsizetype eq = trimmed.indexOf('=');
      if (eq < 0) result.emplaceBack(trimmed, QByteArray());
      else result.emplaceBack(trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed());
    }
  }
  return result;
}

// Cookie names are compared with case, unlike header names; of several with the same name the
// first is taken.
QByteArray RecordedRequest::cookie(const QByteArray& name) const {
  for (const auto& [key, value] : cookies()) {
    if (key == name) return value;
  }
  return {};
}

// "?page=" gives an empty string and a missing page gives nullopt, so a handler can tell the two
// apart.
std::optional<QString> RecordedRequest::queryValue(const QString& key) const {
  for (const auto& [k, v] : query) {
    if (k == key) return v;
  }
  return std::nullopt;
}

// Parses with exceptions switched off, so an empty body and broken JSON both come back as nullopt.
std::optional<Json> RecordedRequest::json() const {
  if (body.trimmed().isEmpty()) return std::nullopt;
  Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// ---------------------------------------------------------------------------------------------

FakeResponse FakeResponse::json(int status, const Json& body) {
  FakeResponse response(status);
  response.headers.emplaceBack("Content-Type", "application/json");
  response.body = QByteArray::fromStdString(body.dump());
  return response;
}

FakeResponse FakeResponse::text(int status, QByteArray body, QByteArray contentType) {
  FakeResponse response(status);
  // An empty content type leaves the header out altogether.
  if (!contentType.isEmpty()) response.headers.emplaceBack("Content-Type", std::move(contentType));
  response.body = std::move(body);
  return response;
}

FakeResponse& FakeResponse::withHeader(QByteArray name, QByteArray value) {
  // Appends and does not replace, so the same header can be sent more than once.
  headers.emplaceBack(std::move(name), std::move(value));
  return *this;
}

FakeResponse& FakeResponse::withCookie(QByteArray name, QByteArray value, QByteArray attributes) {
  // A name sid, value 1 and attributes Path=/ give "sid=1; Path=/". Each cookie gets its own
  // Set-Cookie line.
  QByteArray line = name + '=' + value;
  if (!attributes.isEmpty()) line += "; " + attributes;
  headers.emplaceBack("Set-Cookie", line);
  return *this;
}

FakeResponse& FakeResponse::withDelay(std::chrono::milliseconds wait) {
  delay = wait;
  return *this;
}

// The pieces matter only with a pause above zero; without one, writeHead() sends the body whole.
FakeResponse& FakeResponse::withBodyInChunks(int chunks, std::chrono::milliseconds pause) {
  bodyChunks = chunks;
  bodyChunkDelay = pause;
  return *this;
}

QByteArray FakeResponse::header(const QByteArray& name) const { return firstHeader(headers, name); }

// ---------------------------------------------------------------------------------------------

struct FakeService::Route {
  QByteArray method;  // upper case, or "*"
  QString path;       // as registered
  bool prefix = false;
  QString folder;     // for prefix routes: the path without "/*"
  FakeHandler handler;
  bool unique = false;  // registered while UniqueRoutes held
};

// One client connection: reads requests (pipelined ones too) and answers them strictly in order.
class FakeService::Connection : public QObject {
public:
  Connection(FakeService* service, QTcpSocket* socket, int id)
      : QObject(service), m_service(service), m_socket(socket), m_id(id) {
    // The socket starts as a child of the server. Taken over here, it lives and dies with this
    // connection and is not deleted along with the server in stop().
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { readInput(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { closed(); });
  }

  bool isOpen() const { return !m_done && m_socket->state() == QAbstractSocket::ConnectedState; }

  // Stops all work at once; the service deletes the connection afterwards.
  void shutdown() {
    if (m_done) return;
    m_done = true;
    if (m_timer) m_timer->stop();
    m_queue.clear();
    // Must come before abort(), which emits disconnected; closed() would then call back into the
    // service during the shutdown.
    m_socket->disconnect(this);
    m_socket->abort();
  }

private:
  // What is still needed from a request once its answer gets its turn, since m_request is
  // overwritten by the next request.
  struct Exchange {
    FakeResponse response;
    bool headRequest = false;
    bool closeAfter = false;
  };
  // Idle means that the next answer may start. Delay waits before the head and Body waits between
  // pieces. Stalled is never left, so later answers on the same connection wait for good.
  enum class Phase { Idle, Delay, Body, Stalled };
  enum class BodyMode { None, Length, Chunked };

  void readInput() {
    if (m_done) return;
    m_input += m_socket->readAll();
    // After a bad request the start of the next one can no longer be found, so further bytes are
    // thrown away.
    if (m_rejecting) {
      m_input.clear();
      return;
    }
    // Goes on as long as whole requests are in the buffer. m_headParsed carries over between
    // calls, so a body may arrive long after its head.
    while (!m_done && !m_rejecting) {
      if (!m_headParsed && !readHead()) break;
      if (m_rejecting || !m_headParsed) break;
      if (!readBody()) break;
    }
    pump();
  }

  // Reads the request line and headers; false when more bytes are needed or the head is bad.
  bool readHead() {
    while (m_input.startsWith("\r\n")) m_input.remove(0, 2);
    const qsizetype end = m_input.indexOf("\r\n\r\n");
    if (end < 0) {
      if (m_input.size() > kMaxHeadBytes) reject(431);
      return false;
    }
    QList<QByteArray> lines = splitLines(m_input.left(end));
    // What stays in the buffer is the body of this request or the start of the next.
    m_input.remove(0, end + 4);

    m_request = RecordedRequest();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    // Exactly three parts are accepted: a space inside the target makes four and is answered with
    // 400.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty() ||
        !requestLine[2].startsWith("HTTP/1.")) {
      reject(400);
      return false;
    }
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    m_request.httpVersion = requestLine[2];
    if (!parseHeaderLines(lines, m_request.headers)) {
      reject(400);
      return false;
    }

    // Transfer-Encoding is looked at before Content-Length and wins when both are present, as HTTP
    // demands. Only the chunked coding is undone; other codings listed before it leave the body as
    // it was sent.
    const QList<QByteArray> codings = headerTokens(m_request.headers, "Transfer-Encoding");
    QList<QByteArray> lengths;
    for (const auto& [name, value] : m_request.headers) {
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) lengths.append(value.trimmed());
    }
    m_bodyMode = BodyMode::None;
    m_contentLength = 0;
    if (!codings.isEmpty()) {
      // If chunked is not the last coding, the end of the body cannot be known.
      if (codings.last() != "chunked") {
        reject(501);
        return false;
      }
      m_bodyMode = BodyMode::Chunked;
    } else if (!lengths.isEmpty()) {
      bool ok = false;
      const qlonglong length = lengths.first().toLongLong(&ok);
      // The same length twice is accepted, but 5 and 6 together are refused, since the end of the
      // body would be in doubt.
      for (const QByteArray& other : lengths) {
        if (other != lengths.first()) ok = false;
      }
      if (!ok || length < 0) {
        reject(400);
        return false;
      }
      m_contentLength = length;
      // A length of 0 stays in mode None, so readBody() completes the request without waiting.
      if (length > 0) m_bodyMode = BodyMode::Length;
    }
    m_headParsed = true;

    // A client that waits for permission before sending its body gets it at once.
    if (m_bodyMode != BodyMode::None &&
        firstHeader(m_request.headers, "Expect").trimmed().compare("100-continue", Qt::CaseInsensitive) == 0) {
      // Goes straight to the socket and not through the queue, because the request it belongs to
      // cannot be complete, or answered, before its body comes.
      m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    return true;
  }

  // Reads the body of the current request; false when more bytes are needed.
  bool readBody() {
    if (m_bodyMode == BodyMode::Length) {
      // Nothing is taken from the buffer until the whole body is there.
      if (m_input.size() < m_contentLength) return false;
      m_request.body = m_input.left(m_contentLength);
      m_input.remove(0, m_contentLength);
    } else if (m_bodyMode == BodyMode::Chunked) {
      QByteArray body;
      qsizetype consumed = 0;
      // Starts again from the first chunk at each call. It changes nothing in the buffer, and
      // consumed is set only when the body is complete.
      const int state = dechunk(body, consumed);
      if (state < 0) {
        reject(400);
        return false;
      }
      if (state == 0) return false;
      m_request.body = body;
      m_input.remove(0, consumed);
    }
    // Cleared so that the next round of the loop in readInput() looks for a new head.
    m_headParsed = false;
    completeRequest();
    return true;
  }

  // 1: complete, 0: more bytes needed, -1: malformed.
  int dechunk(QByteArray& body, qsizetype& consumed) const {
    qsizetype pos = 0;
    for (;;) {
      const qsizetype lineEnd = m_input.indexOf("\r\n", pos);
      if (lineEnd < 0) return m_input.size() - pos > kMaxChunkLine ? -1 : 0;
      QByteArray sizeText = m_input.mid(pos, lineEnd - pos);
      const qsizetype semicolon = sizeText.indexOf(';');
      // Drops chunk extensions: "1a;x=1" is read as "1a", which is 26 bytes.
      if (semicolon >= 0) sizeText.truncate(semicolon);
      bool ok = false;
      const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
      if (!ok || size < 0) return -1;
      if (size == 0) {
        // Trailer fields end with an empty line; they are read and dropped.
        qsizetype trailerPos = lineEnd + 2;
        for (;;) {
          const qsizetype end = m_input.indexOf("\r\n", trailerPos);
          if (end < 0) return 0;
          // For "0\r\n\r\n" the size line ends at 1, so the trailer starts at 3, where the empty
          // line is found at once and 5 bytes are consumed.
          if (end == trailerPos) {
            consumed = end + 2;
            return 1;
          }
          trailerPos = end + 2;
        }
      }
      const qsizetype dataStart = lineEnd + 2;
      // Waits for the data and the line end behind it: "3\r\nabc\r\n" has its data at 3 and needs
      // 3 + 3 + 2 = 8 bytes.
      if (m_input.size() < dataStart + size + 2) return 0;
      // Data not followed by a line end means that the announced size was wrong.
      if (m_input.mid(dataStart + size, 2) != "\r\n") return -1;
      body += m_input.mid(dataStart, size);
      pos = dataStart + size + 2;
    }
  }

  void completeRequest() {
    RecordedRequest& r = m_request;
    QByteArray target = r.target;
    if (target.startsWith("http://") || target.startsWith("https://")) {
      const qsizetype slash = target.indexOf('/', target.indexOf("://") + 3);
      target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype hash = target.indexOf('#');
    if (hash >= 0) target.truncate(hash);
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    r.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    // Decoded after the cut at the question mark, so an encoded "%3F" stays part of the path.
    // Routes are matched against this decoded form, in which a plus stays a plus.
    r.path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));
    for (const QByteArray& item : r.rawQuery.split('&')) {
      if (item.isEmpty()) continue;
      const qsizetype eq = item.indexOf('=');
      // A key without an equals sign gets an empty value; repeated keys are all kept, in order.
      if (eq < 0) r.query.emplaceBack(decodeQueryComponent(item), QString());
      else r.query.emplaceBack(decodeQueryComponent(item.left(eq)), decodeQueryComponent(item.mid(eq + 1)));
    }
    const QByteArray contentType = firstHeader(r.headers, "Content-Type");
    if (contentType.trimmed().toLower().startsWith("multipart/")) {
      r.parts = parseMultipart(r.body, parameter(contentType, "boundary"));
    }
    r.connectionId = m_id;

    Exchange exchange;
    exchange.headRequest = r.method == "HEAD";
    const QList<QByteArray> connection = headerTokens(r.headers, "Connection");
    // HTTP/1.1 keeps a connection open unless told to close it, while HTTP/1.0 closes unless asked
    // to keep it.
    exchange.closeAfter = connection.contains("close") ||
                          (r.httpVersion == "HTTP/1.0" && !connection.contains("keep-alive"));
    // The handler runs here, before its answer has a turn in the queue, so side effects follow the
    // order in which requests arrive.
    exchange.response = m_service->answer(r);
    if (headerTokens(exchange.response.headers, "Connection").contains("close")) exchange.closeAfter = true;
    m_queue.push_back(std::move(exchange));
  }

  // The error goes through the queue, so answers to earlier requests are still sent first. It does
  // not pass through answer(), so a rejected request is not recorded and emits no signal.
  void reject(int status) {
    m_rejecting = true;
    m_input.clear();
    Exchange exchange;
    exchange.response = FakeResponse::json(status, Json{{"message", reasonPhrase(status).toStdString()}});
    exchange.closeAfter = true;
    m_queue.push_back(std::move(exchange));
  }

  // Starts the answer at the head of the queue unless one is under way.
  void pump() {
    // An answer without a wait is finished inside writeHead(), which brings the phase back to
    // Idle, and the loop takes the next one.
    while (!m_done && m_phase == Phase::Idle && !m_queue.empty()) {
      const FakeResponse& response = m_queue.front().response;
      // Drops the later answers as well; what was already written before is still sent before the
      // socket closes.
      if (response.closeWithoutAnswer) {
        m_queue.clear();
        m_done = true;
        m_socket->disconnectFromHost();
        return;
      }
      if (response.neverAnswer) {
        m_phase = Phase::Stalled;
        return;
      }
      // The delay starts when the answer's turn comes, not when the request arrived: two pipelined
      // answers of 100 ms each leave after 100 and 200 ms.
      if (response.delay.count() > 0) {
        m_phase = Phase::Delay;
        timer()->start(response.delay);
        return;
      }
      writeHead();
    }
  }

  // Made at the first wait and then kept, so a clock set after that no longer affects this
  // connection.
  KivoTimer* timer() {
    if (!m_timer) {
      auto onTimeout = [this] { timerFired(); };
      if (m_service->m_clock) m_timer = m_service->m_clock->createTimer(false, onTimeout);
      else m_timer = std::make_unique<RealTimer>(onTimeout);
    }
    return m_timer.get();
  }

  void timerFired() {
    if (m_done) return;
    if (m_phase == Phase::Delay) {
      // Idle again before writing, so that pump() can go on. If writeHead() starts a body in
      // pieces, the phase becomes Body and pump() does nothing.
      m_phase = Phase::Idle;
      writeHead();
      pump();
    } else if (m_phase == Phase::Body) {
      writeNextPiece();
      // After the last piece the connection is idle, and the next queued answer can start.
      if (m_phase == Phase::Idle) pump();
    }
  }

  void writeHead() {
    Exchange& exchange = m_queue.front();
    const FakeResponse& response = exchange.response;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    const bool hasBody = statusHasBody(response.status);
    // A response that sets its own length or transfer coding keeps it. The answer to HEAD gets the
    // length of the body that it leaves out.
    if (hasBody && !containsHeader(response.headers, "Content-Length") &&
        !containsHeader(response.headers, "Transfer-Encoding")) {
      head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    if (exchange.closeAfter && !containsHeader(response.headers, "Connection")) head += "Connection: close\r\n";
    head += "\r\n";
    m_socket->write(head);

    const QByteArray body = hasBody && !exchange.headRequest ? response.body : QByteArray();
    // Finishing removes the exchange from the queue, and the response reference with it, so the
    // function has to return right after.
    if (body.isEmpty() || response.bodyChunkDelay.count() <= 0) {
      m_socket->write(body);
      finishExchange();
      return;
    }
    // 10 bytes in 3 pieces gives 3, 3 and 4, as the last piece takes the rest. The upper limit
    // keeps pieces from being empty, and the test above ensures that it is at least 1.
    const int count = std::clamp<qsizetype>(response.bodyChunks, 1, body.size());
    m_pieces.clear();
    const qsizetype size = body.size() / count;
    for (int i = 0; i < count; ++i) {
      const qsizetype start = i * size;
      m_pieces.push_back(i == count - 1 ? body.mid(start) : body.mid(start, size));
    }
    // The first piece waits for the pause too, so the client sees the head alone at first.
    m_phase = Phase::Body;
    timer()->start(response.bodyChunkDelay);
  }

  void writeNextPiece() {
    m_socket->write(m_pieces.front());
    m_pieces.pop_front();
    if (m_pieces.empty()) {
      m_phase = Phase::Idle;
      finishExchange();
    } else {
      timer()->start(m_queue.front().response.bodyChunkDelay);
    }
  }

  void finishExchange() {
    const bool close = m_queue.front().closeAfter;
    m_queue.pop_front();
    m_phase = Phase::Idle;
    // Answers queued behind a closing one are dropped. disconnectFromHost() lets Qt send what is
    // still in the write buffer before it closes.
    if (close) {
      m_queue.clear();
      m_done = true;
      m_socket->disconnectFromHost();
    }
  }

  // Called from the socket's own signal, so the connection must outlive this call; the service
  // deletes it through deleteLater().
  void closed() {
    if (m_timer) m_timer->stop();
    m_done = true;
    m_service->connectionClosed(this);
  }

  FakeService* m_service;
  QTcpSocket* m_socket;
  int m_id;
  QByteArray m_input;
  bool m_headParsed = false;
  // Never cleared: after one bad request the connection only sends what is queued and closes.
  bool m_rejecting = false;
  // Set once the connection is finished in any way; input and timer callbacks that come later are
  // ignored.
  bool m_done = false;
  BodyMode m_bodyMode = BodyMode::None;
  qsizetype m_contentLength = 0;
  RecordedRequest m_request;
  std::deque<Exchange> m_queue;
  std::deque<QByteArray> m_pieces;
  Phase m_phase = Phase::Idle;
  std::unique_ptr<KivoTimer> m_timer;
};

// ---------------------------------------------------------------------------------------------

FakeService::FakeService(QObject* parent) : QObject(parent) {}

// Shuts the connections down while the service's members still exist; as children of the service
// they are deleted with it.
FakeService::~FakeService() { stop(); }

bool FakeService::start(quint16 port) { return startOn(QStringLiteral("127.0.0.1"), port); }

// May be called again to move to another port. Routes and recorded requests survive. Port 0 lets
// the system choose a free one, which port() then reports.
bool FakeService::startOn(const QString& loopbackAddress, quint16 port) {
  stop();
  m_host = loopbackAddress;
  m_server = new QTcpServer(this);
  if (!m_server->listen(QHostAddress(loopbackAddress), port)) {
    delete m_server;
    m_server = nullptr;
    return false;
  }
  connect(m_server, &QTcpServer::newConnection, this, [this] {
    // One signal may stand for several waiting sockets, so all of them are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
      m_connections.append(new Connection(this, socket, m_nextConnectionId++));
    }
  });
  return true;
}

void FakeService::stop() {
  if (m_server) {
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
  }
  // The list is emptied first, so the loop runs over its own copy and connectionClosed() would
  // find nothing to remove.
  const QList<Connection*> connections = std::exchange(m_connections, {});
  for (Connection* connection : connections) {
    connection->shutdown();
    // Deleted later, so that a handler that stops the service can still return into its
    // connection.
    connection->deleteLater();
  }
}

bool FakeService::isListening() const { return m_server && m_server->isListening(); }

quint16 FakeService::port() const { return m_server ? m_server->serverPort() : 0; }

QString FakeService::baseUrl() const { return QStringLiteral("http://%1:%2").arg(m_host).arg(port()); }

QString FakeService::apiBaseUrl() const { return baseUrl() + QStringLiteral("/api"); }

// Wraps the response in a handler that gives out a fresh copy for each request.
void FakeService::on(const QByteArray& method, const QString& path, FakeResponse response) {
  on(method, path, FakeHandler([response = std::move(response)](const RecordedRequest&) { return response; }));
}

// Registering the same method and path again replaces the older route, except while unique routes
// are demanded, when it throws before anything has changed.
void FakeService::on(const QByteArray& method, const QString& path, FakeHandler handler) {
  auto route = std::make_shared<Route>();
  route->method = method == "*" ? method : method.toUpper();
  route->path = path;
  route->prefix = path.endsWith(QStringLiteral("/*"));
  if (route->prefix) route->folder = path.chopped(2);
  route->handler = std::move(handler);
  if (m_uniqueRoutes > 0) {
    route->unique = true;
    for (const std::shared_ptr<Route>& r : m_routes) {
      // "*" overlaps with every method. Only routes that were both registered under the unique
      // rule clash; others may still be replaced.
      const bool methodsMeet = r->method == route->method || r->method == "*" || route->method == "*";
      if (r->unique && methodsMeet && r->path == route->path) {
        throw std::logic_error("FakeService: " + route->method.toStdString() + ' ' + path.toStdString() +
                               " is registered already (" + r->method.toStdString() + ' ' + r->path.toStdString() +
                               "), and the newer would hide the older");
      }
    }
  }
  // Removes just the same method and path. "*" and "GET" on one path stay side by side, and
  // findRoute() prefers the later one.
  std::erase_if(m_routes, [&](const std::shared_ptr<Route>& r) {
    return r->method == route->method && r->path == route->path;
  });
  m_routes.push_back(std::move(route));
}

// The last response repeats: with two of them, the third request gets the second again. An empty
// list answers with 404.
void FakeService::onSequence(const QByteArray& method, const QString& path, std::vector<FakeResponse> responses) {
  if (responses.empty()) responses.push_back(FakeResponse::json(404, Json{{"message", "Not Found"}}));
  // Held by pointer because the handler is a const lambda and may be copied; all copies then count
  // together.
  auto next = std::make_shared<std::size_t>(0);
  on(method, path, FakeHandler([responses = std::move(responses), next](const RecordedRequest&) {
       const std::size_t index = std::min(*next, responses.size() - 1);
       ++*next;
       return responses[index];
     }));
}

QList<QPair<QByteArray, QString>> FakeService::routes() const {
  QList<QPair<QByteArray, QString>> listed;
  for (const std::shared_ptr<Route>& route : m_routes) listed.append({route->method, route->path});
  return listed;
}

// Used for arrival times and for the timers of connections that have not made one yet; null goes
// back to the real clock.
void FakeService::setTimeSource(TimeSource* clock) { m_clock = clock; }

QList<RecordedRequest> FakeService::requests() const { return m_requests; }

// Compares the decoded path without its query; the method is compared without case, and "*" takes
// all.
QList<RecordedRequest> FakeService::requestsTo(const QByteArray& method, const QString& path) const {
  const QByteArray wanted = method == "*" ? method : method.toUpper();
  QList<RecordedRequest> matching;
  for (const RecordedRequest& request : m_requests) {
    if ((wanted == "*" || request.method.toUpper() == wanted) && request.path == path) matching.append(request);
  }
  return matching;
}

int FakeService::requestCount() const { return int(m_requests.size()); }

void FakeService::clearRequests() { m_requests.clear(); }

// Counts everything recorded since the last clear, not just new arrivals, so it may return at
// once. The nested event loop keeps the server working while the test waits.
bool FakeService::waitForRequests(int count, int timeoutMs) {
  if (m_requests.size() >= count) return true;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  const QMetaObject::Connection arrived = connect(this, &FakeService::requestReceived, &loop, [&] {
    if (m_requests.size() >= count) loop.quit();
  });
  timeout.start(waitLimitMs(timeoutMs));
  loop.exec();
  disconnect(arrived);
  // Counted again, because the loop may have ended by the timeout.
  return m_requests.size() >= count;
}

int FakeService::openConnections() const {
  return int(std::count_if(m_connections.begin(), m_connections.end(),
                           [](const Connection* connection) { return connection->isOpen(); }));
}

FakeResponse FakeService::answer(RecordedRequest& request) {
  request.arrivedAt = clockNow();
  // Recorded before the handler runs, so a handler that looks at requests() finds its own request
  // there.
  m_requests.append(request);
  FakeResponse response = FakeResponse::json(404, Json{{"message", "Not Found"}});
  // A copy keeps the route alive even if its handler replaces it.
  if (const std::shared_ptr<Route> route = findRoute(request.method, request.path)) {
    // An exception from a handler becomes a 500 answer with its text, as it must not travel
    // through Qt's event loop.
    try {
      response = route->handler(request);
    } catch (const std::exception& error) {
      response = FakeResponse::json(500, Json{{"message", std::string("Fake handler failed: ") + error.what()}});
    }
  }
  // Emitted before the answer is written, so a test woken by it cannot assume that the client has
  // the response.
  emit requestReceived();
  emit requestAnswered(request, response.status);
  return response;
}

// An exact path wins over any folder, even over a folder route that was registered later.
std::shared_ptr<FakeService::Route> FakeService::findRoute(const QByteArray& method, const QString& path) const {
  const QByteArray upper = method.toUpper();
  auto methodMatches = [&](const Route& route) { return route.method == "*" || route.method == upper; };
  // Exact paths first, latest registration first.
  for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
    if (!(*it)->prefix && (*it)->path == path && methodMatches(**it)) return *it;
  }
  // Then the longest matching folder, latest registration first among equals.
  std::shared_ptr<Route> best;
  for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
    const Route& route = **it;
    if (!route.prefix || !methodMatches(route)) continue;
    if (path != route.folder && !path.startsWith(route.folder + QLatin1Char('/'))) continue;
    // Strictly longer, so among folders of equal length the first one seen, which is the latest
    // registered, stays.
    if (!best || route.folder.size() > best->folder.size()) best = *it;
  }
  return best;
}

void FakeService::connectionClosed(Connection* connection) {
  // Finds nothing if stop() has already taken the connection over, so it is not handled twice.
  if (m_connections.removeOne(connection)) connection->deleteLater();
}

QDateTime FakeService::clockNow() const { return m_clock ? m_clock->now() : QDateTime::currentDateTime(); }

}  // namespace kivo::test
