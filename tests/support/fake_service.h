#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;

namespace kivo {
class TimeSource;
}

namespace kivo::test {

// Header fields in the order they were written, names in their original case; repeats allowed.
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct MultipartPart {
  QByteArray name;
  QByteArray filename;  // empty for plain fields
  QByteArray contentType;
  HeaderList headers;
  QByteArray body;

  QByteArray header(const QByteArray& name) const;
};

// One request as the fake service received it.
struct RecordedRequest {
  QByteArray method;
  QString path;          // percent-decoded, without the query
  QByteArray target;     // the request target exactly as sent
  QByteArray rawQuery;   // without the "?"
  QList<QPair<QString, QString>> query;  // decoded pairs in the order sent ("+" is a blank)
  QByteArray httpVersion;  // "HTTP/1.1"
  HeaderList headers;
  QByteArray body;       // de-chunked
  QList<MultipartPart> parts;  // filled for multipart/form-data bodies
  QDateTime arrivedAt;
  int connectionId = 0;  // which connection carried it (keep-alive reuse shows as equal ids)

  QByteArray header(const QByteArray& name) const;  // first match, any case; empty when absent
  QList<QByteArray> headerValues(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  QList<QPair<QByteArray, QByteArray>> cookies() const;  // from every Cookie header, in order
  QByteArray cookie(const QByteArray& name) const;       // first match; empty when absent
  std::optional<QString> queryValue(const QString& key) const;  // first match
  std::optional<Json> json() const;                      // none when the body is not JSON
};

// What the fake service answers, and how.
struct FakeResponse {
  FakeResponse() = default;
  explicit FakeResponse(int statusCode) : status(statusCode) {}

  int status = 200;
  HeaderList headers;
  QByteArray body;
  // Wait this long before answering.
  std::chrono::milliseconds delay{0};
  // Keep the connection open and never answer (the client has to give up).
  bool neverAnswer = false;
  // Close the connection at once instead of answering.
  bool closeWithoutAnswer = false;
  // When set, the head goes out first and the body follows in `bodyChunks` pieces, each one
  // after a pause of `bodyChunkDelay` (so a receive time-out can fire in the middle of the body).
  std::chrono::milliseconds bodyChunkDelay{0};
  int bodyChunks = 1;

  static FakeResponse json(int status, const Json& body);
  static FakeResponse text(int status, QByteArray body,
                           QByteArray contentType = "text/plain; charset=utf-8");
  FakeResponse& withHeader(QByteArray name, QByteArray value);
  // Adds a Set-Cookie header "name=value; attributes".
  FakeResponse& withCookie(QByteArray name, QByteArray value, QByteArray attributes = "Path=/");
  FakeResponse& withDelay(std::chrono::milliseconds wait);
  FakeResponse& withBodyInChunks(int chunks, std::chrono::milliseconds pause);

  QByteArray header(const QByteArray& name) const;
};

using FakeHandler = std::function<FakeResponse(const RecordedRequest&)>;

// A real HTTP/1.1 server on 127.0.0.1 with programmable routes and a record of every request.
// It runs on the caller's thread; the caller's event loop must run for it to answer.
class FakeService : public QObject {
  Q_OBJECT
public:
  explicit FakeService(QObject* parent = nullptr);
  ~FakeService() override;

  // Listens on 127.0.0.1; port 0 picks a free one.
  bool start(quint16 port = 0);
  // Listens on another loopback address (for example "127.0.0.2", a host of its own).
  bool startOn(const QString& loopbackAddress, quint16 port = 0);
  void stop();  // closes the listener and every connection
  bool isListening() const;

  quint16 port() const;
  QString baseUrl() const;     // "http://127.0.0.1:<port>" (or the address it listens on)
  QString apiBaseUrl() const;  // baseUrl() + "/api"

  // Routes. Paths are matched exactly against the decoded path; a path ending in "/*" matches
  // that folder and everything below it. Method "*" matches any method. Among matching routes
  // exact paths win over folders and longer folders over shorter ones; otherwise the latest
  // registration wins (a route with the same method and path replaces the older one, unless
  // `UniqueRoutes` holds). Unmatched requests get 404 {"message":"Not Found"}.
  void on(const QByteArray& method, const QString& path, FakeResponse response);
  void on(const QByteArray& method, const QString& path, FakeHandler handler);
  // Each call gets the next response; the last one repeats.
  void onSequence(const QByteArray& method, const QString& path, std::vector<FakeResponse> responses);

  // While one lives, a route whose path was registered already while one lived, for the same
  // method (or where either method is "*"), is refused with a std::logic_error naming it rather
  // than shadowing the older one: data sets installed in one go (the demo) keep each route in one
  // place. A test's own routes, registered without one, are replaced as usual, whether before or
  // after.
  class UniqueRoutes {
  public:
    explicit UniqueRoutes(FakeService& service) : m_service(service) { ++m_service.m_uniqueRoutes; }
    ~UniqueRoutes() { --m_service.m_uniqueRoutes; }
    UniqueRoutes(const UniqueRoutes&) = delete;
    UniqueRoutes& operator=(const UniqueRoutes&) = delete;

  private:
    FakeService& m_service;
  };

  // The method and path of every route, in the order they were registered.
  QList<QPair<QByteArray, QString>> routes() const;

  // Delays and body pauses run on this clock (nullptr: real time). The clock must outlive
  // the service or be reset first.
  void setTimeSource(TimeSource* clock);

  QList<RecordedRequest> requests() const;
  QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
  int requestCount() const;
  void clearRequests();
  // Runs the event loop until `count` requests have arrived in all, or the time is up.
  bool waitForRequests(int count, int timeoutMs = 5000);
  int openConnections() const;

signals:
  void requestReceived();
  // The status a route (or the fallback 404) gave the request, as it is decided.
  void requestAnswered(const kivo::test::RecordedRequest& request, int status);

private:
  class Connection;
  struct Route;
  friend class Connection;

  FakeResponse answer(RecordedRequest& request);
  std::shared_ptr<Route> findRoute(const QByteArray& method, const QString& path) const;
  void connectionClosed(Connection* connection);
  QDateTime clockNow() const;

  QTcpServer* m_server = nullptr;
  QString m_host = QStringLiteral("127.0.0.1");
  TimeSource* m_clock = nullptr;
  std::vector<std::shared_ptr<Route>> m_routes;
  QList<RecordedRequest> m_requests;
  QList<Connection*> m_connections;
  int m_nextConnectionId = 1;
  int m_uniqueRoutes = 0;
};

}  // namespace kivo::test
