/*
 * Drives an HTTP service over loopback sockets and checks both ends of an exchange: what the
 * client gets back and what the service recorded. Tests register their routes first, then send,
 * then read the recorded requests. Replies finish only while the event loop runs, so a test waits
 * by spinning that loop, not by sleeping. Where timing matters, the service takes a manual clock
 * that the test advances by hand. A derived fixture installs the demo data on the same service,
 * and the last test talks to the service as a separate program.
 */
#include "core/network/api_exceptions.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_service_program.h"
#include "support/manual_time_source.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo::test {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until `done` holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds succeeds without running
  // any events.
  while (!done()) {
    if (clock.elapsed() > test::waitLimitMs(timeoutMs)) return false;
    // Returns as soon as nothing is pending instead of waiting for an event, so the loop polls. A
    // condition that changes without a signal of its own is therefore noticed too.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Runs the event loop for a short moment, long enough for a loopback answer to arrive (the
// network reply works on a thread of its own), before a test asserts that none has.
void settle(int ms = 30) {
  // Unlike spinUntil this spends its whole time, since there is no condition that could end it
  // early.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What is left of a reply once it is finished and handed over for deletion. The status stays 0
// when no status line arrived, which is how a dropped connection shows.
struct Answer {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  // Parses with exceptions off: a body that is no JSON gives a discarded value, so a comparison
  // with the expected JSON fails instead of the parse throwing.
  Json json() const { return Json::parse(body.constBegin(), body.constEnd(), nullptr, false); }
};

// One started service and one client per test. The manager keeps its cookies and connections
// between the requests of a test, which the cookie and keep-alive tests rely on.
class FakeServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on with a service
    // that does not listen.
    ASSERT_TRUE(service.start());
    // A proxy set on the machine must not come between the client and the loopback address.
    nam.setProxy(QNetworkProxy::NoProxy);
  }

  // The path is parsed as part of a URL, so it may carry a query after "?".
  QNetworkRequest request(const QString& path) const { return QNetworkRequest(QUrl(service.baseUrl() + path)); }

  // Waits for the reply, copies out what the tests need and gives the reply up for deletion, so
  // callers must not use it afterwards. A time-out is reported but does not stop the test; the
  // answer then holds whatever had arrived.
  Answer finish(QNetworkReply* reply) {
    EXPECT_TRUE(spinUntil([reply] { return reply->isFinished(); })) << "no answer in time";
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed already, and a closed device cannot be read.
    if (reply->isOpen()) answer.body = reply->readAll();
    answer.error = reply->error();
    reply->deleteLater();
    return answer;
  }

  Answer get(const QString& path) { return finish(nam.get(request(path))); }
  Answer send(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
    QNetworkRequest r = request(path);
    // Only a request with a body is labelled JSON, so the routing tests send their methods without
    // a content type.
    if (!body.isEmpty()) r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return finish(nam.sendCustomRequest(r, method, body));
  }

  FakeService service;
  // Declared after the service and so destroyed before it: the client goes while the service still
  // exists.
  QNetworkAccessManager nam;
};

TEST_F(FakeServiceTest, RecordsMethodDecodedPathOrderedQueryHeadersAndJsonInKeyOrder) {
  service.on("POST", "/api/files/a b", FakeResponse::json(201, Json{{"ok", true}}));

  // Built from encoded bytes so that the escapes go out as written. The test needs both forms: the
  // raw target and the decoded path and query.
  QNetworkRequest r(QUrl::fromEncoded(service.baseUrl().toLatin1() +
                                      "/api/files/a%20b?z=1&a=2&a=3&plus=%2B&amp=%26&blank=a+b&flag"));
  r.setRawHeader("X-Second", "2");
  r.setRawHeader("x-First", "1");
  r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  const Answer answer = finish(nam.post(r, R"({"zeta":1,"alpha":{"b":2,"a":1}})"));

  ASSERT_EQ(answer.status, 201);
  EXPECT_EQ(answer.json(), (Json{{"ok", true}}));
  ASSERT_EQ(service.requests().size(), 1);
  const RecordedRequest got = service.requests().first();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/api/files/a b");
  // The target keeps its escapes, while the path above has "%20" decoded to a space.
  EXPECT_EQ(got.target, "/api/files/a%20b?z=1&a=2&a=3&plus=%2B&amp=%26&blank=a+b&flag");
  EXPECT_EQ(got.rawQuery, "z=1&a=2&a=3&plus=%2B&amp=%26&blank=a+b&flag");
  // Pairs keep their order and repeats. "%2B" decodes to a plus but a bare "+" to a space, and
  // "flag" without "=" has an empty value.
  const QList<QPair<QString, QString>> query = {{"z", "1"},   {"a", "2"},     {"a", "3"},   {"plus", "+"},
                                                {"amp", "&"}, {"blank", "a b"}, {"flag", ""}};
  EXPECT_EQ(got.query, query);
  // Of the two values for "a", 2 and 3, the first is returned.
  EXPECT_EQ(got.queryValue("a"), QString("2"));
  // A missing key gives no value at all, which keeps it apart from "flag", whose value is empty.
  EXPECT_EQ(got.queryValue("missing"), std::nullopt);
  EXPECT_EQ(got.header("X-FIRST"), "1");
  EXPECT_EQ(got.header("content-type"), "application/json");
  EXPECT_TRUE(got.header("absent").isEmpty());
  // Original order and case of the names, as written by the client.
  qsizetype second = -1, first = -1;
  // Compares names byte by byte, unlike header(), which ignores case. An index left at -1 means
  // that the name was lost or its case changed.
  for (qsizetype i = 0; i < got.headers.size(); ++i) {
    if (got.headers[i].first == "X-Second") second = i;
    if (got.headers[i].first == "x-First") first = i;
  }
  ASSERT_GE(second, 0);
  ASSERT_GE(first, 0);
  EXPECT_LT(second, first);
  ASSERT_TRUE(got.json().has_value());
  // Dumping gives "zeta" before "alpha" again, so the parsed JSON keeps the client's key order and
  // is not sorted.
  EXPECT_EQ(got.json()->dump(), R"({"zeta":1,"alpha":{"b":2,"a":1}})");
  EXPECT_EQ(got.connectionId, 1);
  EXPECT_TRUE(got.arrivedAt.isValid());
}

TEST_F(FakeServiceTest, ParsesMultipartFormParts) {
  service.on("POST", "/api/upload", FakeResponse(204));
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  QHttpPart field;
  field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="title")");
  // The semicolon and quotes would mean something in a header; in a body they must come through
  // untouched.
  field.setBody("Falafel; \"large\"");
  QHttpPart file;
  file.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="image"; filename="photo 1.png")");
  file.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
  // The length is given because the bytes include a NUL, where a plain C string would end: 8 for
  // the PNG signature, 2 for the line break, 16 for "--not-a-boundary", 1 for the NUL and 4 for
  // "tail" make 31. The line break and dashes look like the start of a boundary, so a parser that
  // splits on them alone would cut the part short.
  const QByteArray bytes("\x89PNG\r\n\x1a\n\r\n--not-a-boundary\0tail", 31);
  file.setBody(bytes);
  multi->append(field);
  multi->append(file);
  QNetworkReply* reply = nam.post(request("/api/upload"), multi);
  // The multipart object must live until the request is sent. As a child of the reply it does, and
  // it is deleted with it.
  multi->setParent(reply);
  ASSERT_EQ(finish(reply).status, 204);

  const RecordedRequest got = service.requests().first();
  ASSERT_EQ(got.parts.size(), 2);
  EXPECT_EQ(got.parts[0].name, "title");
  EXPECT_TRUE(got.parts[0].filename.isEmpty());
  EXPECT_EQ(got.parts[0].body, "Falafel; \"large\"");
  EXPECT_EQ(got.parts[1].name, "image");
  EXPECT_EQ(got.parts[1].filename, "photo 1.png");
  EXPECT_EQ(got.parts[1].contentType, "image/png");
  EXPECT_EQ(got.parts[1].header("content-disposition"), R"(form-data; name="image"; filename="photo 1.png")");
  EXPECT_EQ(got.parts[1].body, bytes);
}

// Raw bytes in, raw bytes out: what a client that pipelines or chunks sees.
QByteArray exchangeRaw(quint16 port, const QByteArray& bytes) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  // Without a connection the result is empty, which the callers' checks then report.
  if (!spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) return {};
  socket.write(bytes);
  QByteArray received;
  // Reads until the service closes the connection, so the bytes sent should lead to that, by
  // "Connection: close" or by being malformed. Otherwise the wait runs to its limit and what
  // arrived so far is returned.
  spinUntil([&] {
    received += socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
  return received + socket.readAll();
}

TEST_F(FakeServiceTest, ReadsChunkedBodiesAndAnswersPipelinedRequestsInOrder) {
  // The first answer is held back 30 ms while the second could go at once, so a service that sent
  // answers as they became ready would swap them.
  service.on("POST", "/slow", FakeResponse::text(200, "first").withDelay(30ms));
  service.on("GET", "/fast", FakeResponse::text(200, "second"));
  const QByteArray received = exchangeRaw(service.port(),
                                          "POST /slow HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                          "4\r\nWiki\r\n6;ext=1\r\npedia \r\n0\r\nTrailer: t\r\n\r\n"
                                          "GET /fast HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");

  ASSERT_EQ(service.requests().size(), 2);
  // Two chunks joined: 4 bytes "Wiki" and 6 bytes "pedia " with its trailing space. The extension
  // after the second size and the trailer after the last chunk are not part of the body.
  EXPECT_EQ(service.requests()[0].body, "Wikipedia ");
  EXPECT_EQ(service.requests()[1].path, "/fast");
  // Both requests came over the one socket, so the second must have been found in the bytes behind
  // the first.
  EXPECT_EQ(service.requests()[0].connectionId, service.requests()[1].connectionId);
  const qsizetype firstAt = received.indexOf("\r\n\r\nfirst");
  const qsizetype secondAt = received.indexOf("\r\n\r\nsecond");
  ASSERT_GE(firstAt, 0) << received.toStdString();
  ASSERT_GE(secondAt, 0) << received.toStdString();
  EXPECT_LT(firstAt, secondAt);
  EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n"));
  // The length of "first".
  EXPECT_TRUE(received.contains("Content-Length: 5\r\n"));
}

TEST_F(FakeServiceTest, AnswersMalformedRequestsWith400AndCloses) {
  const QByteArray received = exchangeRaw(service.port(), "GARBAGE\r\n\r\n");
  EXPECT_TRUE(received.startsWith("HTTP/1.1 400 Bad Request\r\n")) << received.toStdString();
  // A request that cannot be parsed leaves no record, so it does not disturb a test that counts
  // requests.
  EXPECT_EQ(service.requests().size(), 0);
}

TEST_F(FakeServiceTest, RoutesByMethodAndPath) {
  service.on("GET", "/api/item", FakeResponse::text(200, "first"));
  service.on("GET", "/api/item", FakeResponse::text(200, "replaced"));
  service.on("*", "/api/any", FakeResponse::text(200, "any"));
  service.on("*", "/api/files/*", FakeResponse::text(200, "folder"));
  service.on("GET", "/api/files/deep/*", FakeResponse::text(200, "deeper"));
  service.on("GET", "/api/files/exact", FakeResponse::text(200, "exact"));
  // Registered in lower case but matched by GET; the handler echoes the method it was given, which
  // is upper case.
  service.on("get", "/api/lower", [](const RecordedRequest& r) { return FakeResponse::text(200, r.method); });

  struct Case {
    QByteArray method;
    QString path;
    int status;
    QByteArray body;
  };
  // The rules these cases pin down: a later route replaces an equal one, an exact path beats a
  // folder, and the deeper folder beats the shallower. A folder route also covers the folder
  // itself ("/api/files") but not a name that merely starts alike ("/api/filesx").
  const Case cases[] = {
      {"GET", "/api/item", 200, "replaced"},
      {"POST", "/api/item", 404, R"({"message":"Not Found"})"},
      {"DELETE", "/api/any", 200, "any"},
      {"PATCH", "/api/files", 200, "folder"},
      {"PUT", "/api/files/a/b", 200, "folder"},
      {"GET", "/api/files/deep/x", 200, "deeper"},
      {"GET", "/api/files/exact", 200, "exact"},
      {"GET", "/api/filesx", 404, R"({"message":"Not Found"})"},
      {"GET", "/api/lower", 200, "GET"},
      {"GET", "/nowhere", 404, R"({"message":"Not Found"})"},
  };
  for (const Case& c : cases) {
    const Answer answer = send(c.method, c.path);
    EXPECT_EQ(answer.status, c.status) << c.method.toStdString() << ' ' << c.path.toStdString();
    EXPECT_EQ(answer.body, c.body) << c.method.toStdString() << ' ' << c.path.toStdString();
  }
  // The POST that got a 404 was recorded as well: one request by GET, two when any method counts.
  EXPECT_EQ(service.requestsTo("GET", "/api/item").size(), 1);
  EXPECT_EQ(service.requestsTo("*", "/api/item").size(), 2);
  service.clearRequests();
  EXPECT_EQ(service.requests().size(), 0);
}

TEST_F(FakeServiceTest, WhileRoutesMustBeUniqueASecondRouteForAMethodAndPathIsRefusedByName) {
  // Tries to register a route and returns the refusal's text, or an empty string when it was
  // accepted. An accepted try is not undone: the route then answers "second", which the later
  // checks count on.
  const auto refusal = [this](const QByteArray& method, const QString& path) -> std::string {
    try {
      service.on(method, path, FakeResponse::text(200, "second"));
    } catch (const std::logic_error& error) {
      return error.what();
    }
    return {};
  };
  service.on("GET", "/api/own", FakeResponse::text(200, "the test's own"));
  {
    // Strictness lasts as long as this object, so the braces around it mark the spell.
    const FakeService::UniqueRoutes unique(service);
    EXPECT_EQ(refusal("GET", "/api/own"), "") << "the test's own route is replaced as usual";
    service.on("GET", "/api/item", FakeResponse::text(200, "first"));
    service.on("*", "/api/files/*", FakeResponse::text(200, "folder"));
    service.on("POST", "/api/item", FakeResponse::text(200, "posted"));  // another method
    service.on("GET", "/api/files/exact", FakeResponse::text(200, "exact"));  // another path
    // The message names the refused route first and then, in brackets, the one it would hide.
    EXPECT_EQ(refusal("GET", "/api/item"),
              "FakeService: GET /api/item is registered already (GET /api/item), and the newer would hide the older");
    // The method is brought to upper case before the comparison, so "get" collides with GET.
    EXPECT_NE(refusal("get", "/api/item").find("GET /api/item"), std::string::npos);
    // A route for every method collides with one for a single method, whichever came first: here
    // the older is "*", in the next check the newer.
    EXPECT_NE(refusal("PUT", "/api/files/*").find("PUT /api/files/* is registered already (* /api/files/*)"), std::string::npos);
    EXPECT_NE(refusal("*", "/api/item").find("(GET /api/item)"), std::string::npos);
  }
  EXPECT_EQ(send("GET", "/api/item").body, "first") << "a refused route changes nothing";
  // The try inside the spell was accepted, as this route dates from before it, so the test's first
  // answer is gone.
  EXPECT_EQ(send("GET", "/api/own").body, "second");
  // Once the strict spell is over, a later route replaces the older one as before; a later spell
  // still refuses what the first one registered, but not what replaced it.
  service.on("GET", "/api/item", FakeResponse::text(200, "replaced"));
  EXPECT_EQ(send("GET", "/api/item").body, "replaced");
  {
    const FakeService::UniqueRoutes again(service);
    // POST was registered in the first spell and has stayed in place since, so it is still
    // protected. GET was replaced between the spells and is open to a newcomer.
    EXPECT_NE(refusal("POST", "/api/item"), "");
    EXPECT_EQ(refusal("GET", "/api/item"), "");
  }
  EXPECT_EQ(send("POST", "/api/item").body, "posted");
  // The accepted try in the second spell put this answer in place of "replaced".
  EXPECT_EQ(send("GET", "/api/item").body, "second");
}

TEST_F(FakeServiceTest, SequenceAnswersInOrderThenRepeatsTheLast) {
  service.onSequence("GET", "/api/poll",
                     {FakeResponse::json(500, Json{{"n", 1}}), FakeResponse::json(200, Json{{"n", 2}}),
                      FakeResponse::json(200, Json{{"n", 3}})});
  std::vector<std::pair<int, int>> seen;
  // Five requests for three answers, so the fourth and fifth show what happens once the sequence
  // is used up.
  for (int i = 0; i < 5; ++i) {
    const Answer answer = get("/api/poll");
    seen.emplace_back(answer.status, answer.json().value("n", 0));
  }
  const std::vector<std::pair<int, int>> expected = {{500, 1}, {200, 2}, {200, 3}, {200, 3}, {200, 3}};
  EXPECT_EQ(seen, expected);
}

TEST_F(FakeServiceTest, DelayedReplyWaitsForTheManualClock) {
  ManualTimeSource clock;
  service.setTimeSource(&clock);
  service.on("GET", "/api/slow", FakeResponse::text(200, "late").withDelay(50ms));
  QNetworkReply* reply = nam.get(request("/api/slow"));
  // The request must be in before the clock moves, since the delay counts from its arrival; time
  // advanced earlier would not count towards the 50 ms.
  ASSERT_TRUE(service.waitForRequests(1));
  settle();
  EXPECT_FALSE(reply->isFinished());
  // One millisecond short of the delay. The next step makes 49 + 1 = 50 and releases the answer.
  clock.advance(49ms);
  settle();
  EXPECT_FALSE(reply->isFinished());
  clock.advance(1ms);
  const Answer answer = finish(reply);
  EXPECT_EQ(answer.body, "late");
  // The arrival is stamped from the manual clock, at the moment it starts from, and not with the
  // time the answer was sent.
  EXPECT_EQ(service.requests().first().arrivedAt, QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Africa/Cairo")));
}

TEST_F(FakeServiceTest, DelayedReplyArrivesAfterAShortRealDelay) {
  service.on("GET", "/api/slow", FakeResponse::text(200, "late").withDelay(50ms));
  QElapsedTimer elapsed;
  // Started before the request goes out, so the measured time includes the whole delay. There is
  // no upper bound, as a busy machine may take longer.
  elapsed.start();
  const Answer answer = get("/api/slow");
  EXPECT_EQ(answer.body, "late");
  EXPECT_GE(elapsed.elapsed(), 50);
}

TEST_F(FakeServiceTest, NeverAnswerKeepsTheClientWaitingUntilItAborts) {
  FakeResponse stall;
  stall.neverAnswer = true;
  // The stall is used up by the first request, so the repeat gets the second answer.
  service.onSequence("GET", "/api/stall", {stall, FakeResponse::text(200, "answered")});
  QNetworkReply* reply = nam.get(request("/api/stall"));
  ASSERT_TRUE(service.waitForRequests(1));
  settle();
  EXPECT_FALSE(reply->isFinished());
  EXPECT_EQ(service.openConnections(), 1);
  reply->abort();
  const Answer answer = finish(reply);
  EXPECT_EQ(answer.error, QNetworkReply::OperationCanceledError);
  // The service learns of the abort only when its own socket reports the closing, so this is
  // waited for and not checked at once.
  EXPECT_TRUE(spinUntil([&] { return service.openConnections() == 0; }));
  // The client's repeat goes out on a fresh connection and is answered.
  EXPECT_EQ(get("/api/stall").body, "answered");
  // A request counts as recorded even when it was not answered.
  EXPECT_EQ(service.requestsTo("GET", "/api/stall").size(), 2);
}

TEST_F(FakeServiceTest, CloseWithoutAnswerDropsTheConnection) {
  FakeResponse drop;
  drop.closeWithoutAnswer = true;
  service.on("POST", "/api/drop", drop);
  const Answer answer = send("POST", "/api/drop", R"({"a":1})");
  // No status line came, so the reply has no status attribute and it reads as 0.
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.error, QNetworkReply::RemoteHostClosedError);
}

TEST_F(FakeServiceTest, BodyInPiecesArrivesAsTheClockMoves) {
  ManualTimeSource clock;
  service.setTimeSource(&clock);
  // Twelve bytes in three pieces make four bytes each, and every piece waits 100 ms on the
  // service's clock.
  service.on("GET", "/api/big", FakeResponse::text(200, "aaaabbbbcccc").withBodyInChunks(3, 100ms));
  QNetworkReply* reply = nam.get(request("/api/big"));
  QByteArray received;
  // Takes the bytes out of the reply as they come, so "received" shows how far the body has got.
  QObject::connect(reply, &QNetworkReply::readyRead, [&] { received += reply->readAll(); });
  // The status is known before any body byte is due, which shows that the head is sent at once.
  ASSERT_TRUE(spinUntil([&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200; }));
  settle();
  EXPECT_EQ(received, "");
  clock.advance(100ms);
  ASSERT_TRUE(spinUntil([&] { return received == "aaaa"; }));
  clock.advance(100ms);
  ASSERT_TRUE(spinUntil([&] { return received == "aaaabbbb"; }));
  EXPECT_FALSE(reply->isFinished());
  clock.advance(100ms);
  ASSERT_TRUE(spinUntil([&] { return reply->isFinished(); }));
  // Adds whatever the handler has not taken by the time the reply finishes.
  EXPECT_EQ(received + reply->readAll(), "aaaabbbbcccc");
  EXPECT_EQ(reply->error(), QNetworkReply::NoError);
  // This reply does not pass through finish(), so the test releases it itself.
  reply->deleteLater();
}

// The body pauses on the service's clock, so a client's receive time-out (on a clock of its own)
// fires after the head and a first piece arrived and before the rest.
TEST_F(FakeServiceTest, ReceiveTimeoutFiresInTheMiddleOfTheBody) {
  ManualTimeSource serviceClock;
  ManualTimeSource clientClock;
  service.setTimeSource(&serviceClock);
  // Both clocks are locals and go before the fixture's service does. The guard is declared after
  // them and so runs first, leaving the service no pointer to a destroyed clock.
  const auto forgetClock = qScopeGuard([this] { service.setTimeSource(nullptr); });
  service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t"));
  // Two pieces of four bytes, due at 1000 ms and 2000 ms on the service's clock.
  service.on("POST", "/api/big", FakeResponse::text(200, "aaaabbbb").withBodyInChunks(2, 1000ms));
  auto client = makeTestHttpClient(service, &clientClock);
  RequestOptions options;
  options.receiveTimeout = 300ms;
  auto out = startTask(client->post(QStringLiteral("/big"), Json::object(), options));  // a write: never sent again
  QNetworkReply* reply = nullptr;
  // The client keeps its replies to itself, so the live one is looked up among its children. The
  // path check passes over its other requests, and the service must have received the write before
  // its clock moves.
  ASSERT_TRUE(spinUntil([&] {
    for (QNetworkReply* candidate : client->findChildren<QNetworkReply*>()) {
      if (!candidate->isFinished() && candidate->url().path() == QLatin1String("/api/big")) reply = candidate;
    }
    return reply && service.requestsTo("POST", "/api/big").size() == 1;
  }));
  int pieces = 0;  // counted after the client's own handler has seen each piece
  // Slots run in the order they were connected, and the client connected first.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&pieces] { ++pieces; });
  // Releases the first piece only. The client's clock stands still meanwhile, so none of its 300
  // ms is used up.
  serviceClock.advance(1000ms);
  ASSERT_TRUE(spinUntil([&] { return pieces == 1; }));
  EXPECT_FALSE(out->done);
  // 299 ms must not be enough; the one millisecond that follows reaches the limit of 300.
  clientClock.advance(299ms);
  settle();
  EXPECT_FALSE(out->done);
  clientClock.advance(1ms);
  ASSERT_TRUE(out->wait());
  const auto* error = out->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::receiveTimeout);
  // Still a single request after the time-out: the write was not repeated.
  EXPECT_EQ(service.requestsTo("POST", "/api/big").size(), 1);
}

TEST_F(FakeServiceTest, CookiesSetReachTheNextRequest) {
  service.on("GET", "/sanctum/csrf-cookie",
             FakeResponse(204).withCookie("XSRF-TOKEN", "abc%3D").withCookie("session", "s1", "Path=/; HttpOnly"));
  service.on("GET", "/api/me", FakeResponse::json(200, Json::object()));
  EXPECT_EQ(get("/sanctum/csrf-cookie").status, 204);
  EXPECT_EQ(get("/api/me").status, 200);

  const RecordedRequest next = service.requests().last();
  // The client returns names and values only, in the order they were set. The attributes stay
  // behind, and "%3D" is not decoded on the way.
  const QList<QPair<QByteArray, QByteArray>> cookies = {{"XSRF-TOKEN", "abc%3D"}, {"session", "s1"}};
  EXPECT_EQ(next.cookies(), cookies);
  EXPECT_EQ(next.cookie("session"), "s1");
  EXPECT_TRUE(next.cookie("missing").isEmpty());
}

TEST_F(FakeServiceTest, KeepAliveServesSeveralRequestsOnOneConnection) {
  service.on("GET", "/api/a", FakeResponse::text(200, "a"));
  EXPECT_EQ(get("/api/a").body, "a");
  EXPECT_EQ(get("/api/a").body, "a");
  // No route takes POST here, and the 404 must leave the connection open like any other answer.
  EXPECT_EQ(send("POST", "/api/a").status, 404);
  ASSERT_EQ(service.requests().size(), 3);
  EXPECT_EQ(service.requests()[0].connectionId, service.requests()[1].connectionId);
  EXPECT_EQ(service.requests()[1].connectionId, service.requests()[2].connectionId);
  EXPECT_EQ(service.openConnections(), 1);
}

TEST_F(FakeServiceTest, StopClosesTheListenerAndEveryConnection) {
  service.on("GET", "/api/a", FakeResponse::text(200, "a"));
  EXPECT_EQ(get("/api/a").status, 200);
  // Read while the service is still listening, to be tried again after the stop.
  const quint16 port = service.port();
  service.stop();
  EXPECT_FALSE(service.isListening());
  EXPECT_EQ(service.openConnections(), 0);
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  // Connecting takes the socket out of the unconnected state, so its return there means that the
  // port refused it.
  EXPECT_TRUE(spinUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
}

// ---------------------------------------------------------------------------------------------

class DemoDataTest : public FakeServiceTest {
protected:
  void SetUp() override {
    FakeServiceTest::SetUp();
    installDemoData(service);
  }

  // Sends as the desktop client does: browser-style origin, CSRF header from the cookie.
  Answer clientPost(const QString& path, const Json& body, const QByteArray& bearer = {}) {
    QNetworkRequest r = request(path);
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    r.setRawHeader("Origin", "http://127.0.0.1");
    // The cookie's value is URL-encoded while the header carries it decoded, so "%3D" becomes "=".
    // Without the cookie the header is left out, and the demo answers a sign-in with 419.
    for (const QNetworkCookie& cookie : nam.cookieJar()->cookiesForUrl(r.url())) {
      if (cookie.name() == "XSRF-TOKEN") r.setRawHeader("X-XSRF-TOKEN", QByteArray::fromPercentEncoding(cookie.value()));
    }
    if (!bearer.isEmpty()) r.setRawHeader("Authorization", "Bearer " + bearer);
    return finish(nam.post(r, QByteArray::fromStdString(body.dump())));
  }

  Answer getUser(const QByteArray& bearer) {
    QNetworkRequest r = request("/api/user");
    // An empty token sends no Authorization header at all, which is a different case from a wrong
    // token.
    if (!bearer.isEmpty()) r.setRawHeader("Authorization", "Bearer " + bearer);
    return finish(nam.get(r));
  }
};

TEST_F(DemoDataTest, SignsInWithTheCsrfCookieAndABearerTokenAndSignsOut) {
  // Without the cookie the browser-style write is refused.
  const Answer refused = clientPost("/api/auth/login", Json{{"email", "customer@demo.kivo"}, {"password", "demo1234"}});
  EXPECT_EQ(refused.status, 419);
  EXPECT_EQ(refused.json(), (Json{{"message", "CSRF token mismatch."}}));

  EXPECT_EQ(get("/sanctum/csrf-cookie").status, 204);
  const RecordedRequest csrf = service.requests().last();
  EXPECT_EQ(csrf.path, "/sanctum/csrf-cookie");
  const QList<QNetworkCookie> cookies = nam.cookieJar()->cookiesForUrl(QUrl(service.baseUrl()));
  QByteArray xsrf;
  for (const QNetworkCookie& cookie : cookies) {
    if (cookie.name() == "XSRF-TOKEN") xsrf = cookie.value();
  }
  ASSERT_FALSE(xsrf.isEmpty());
  EXPECT_TRUE(xsrf.contains("%3D")) << "the token travels URL-encoded";

  // The address is matched without regard to case, and the answer gives it in lower case.
  const Answer login = clientPost("/api/auth/login",
                                  Json{{"email", "Customer@Demo.Kivo"}, {"password", "demo1234"}, {"remember", true}});
  ASSERT_EQ(login.status, 200) << login.body.toStdString();
  const Json loginBody = login.json();
  const QByteArray token = QByteArray::fromStdString(loginBody["data"]["token"].get<std::string>());
  EXPECT_FALSE(token.trimmed().isEmpty());
  EXPECT_EQ(loginBody["data"]["user"]["email"], "customer@demo.kivo");

  // The client still holds the cookies from signing in, so this shows that they alone do not
  // identify the user; the bearer token is needed.
  EXPECT_EQ(getUser({}).status, 401);
  EXPECT_EQ(getUser("not-a-token").json(), (Json{{"message", "Unauthenticated."}}));
  const Answer me = getUser(token);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.json()["roles"], Json::array({"customer"}));

  // Signing out ends the token itself: reading the user with it and signing out again are both
  // refused afterwards.
  EXPECT_EQ(clientPost("/api/auth/logout", Json::object(), token).status, 200);
  EXPECT_EQ(getUser(token).status, 401);
  EXPECT_EQ(clientPost("/api/auth/logout", Json::object(), token).status, 401);
}

TEST_F(DemoDataTest, SellerAccountReadsAsAStoreOwner) {
  ASSERT_EQ(get("/sanctum/csrf-cookie").status, 204);
  const Answer login = clientPost("/api/auth/login", Json{{"email", "seller@demo.kivo"}, {"password", "demo1234"}});
  ASSERT_EQ(login.status, 200);
  // The roles and store flags are read back with the token from "/api/user" and not taken from the
  // sign-in answer.
  const Json user = getUser(QByteArray::fromStdString(login.json()["data"]["token"].get<std::string>())).json();
  EXPECT_EQ(user["roles"], Json::array({"seller"}));
  EXPECT_EQ(user["seller_context"]["is_owner"], true);
  EXPECT_EQ(user["seller_profile"]["is_active"], true);
}

TEST_F(DemoDataTest, RefusesCredentialsLikeTheService) {
  // Without the cookie every case below would end in 419 before its credentials were looked at.
  ASSERT_EQ(get("/sanctum/csrf-cookie").status, 204);
  struct Case {
    Json body;
    int status;
    Json expected;
  };
  // A wrong password and an unknown address get the same 401, and a password is not trimmed.
  // Missing or malformed fields give 422 instead; the message quotes the first error and counts
  // the rest, so two missing fields read "(and 1 more error)".
  const Case cases[] = {
      {Json{{"email", "customer@demo.kivo"}, {"password", "wrong"}}, 401, Json{{"message", "Invalid credentials."}}},
      {Json{{"email", "customer@demo.kivo"}, {"password", " demo1234"}}, 401, Json{{"message", "Invalid credentials."}}},
      {Json{{"email", "nobody@demo.kivo"}, {"password", "demo1234"}}, 401, Json{{"message", "Invalid credentials."}}},
      {Json{{"email", "customer@demo.kivo"}}, 422,
       Json{{"message", "The password field is required."},
            {"errors", {{"password", Json::array({"The password field is required."})}}}}},
      {Json::object(), 422,
       Json{{"message", "The email field is required. (and 1 more error)"},
            {"errors",
             {{"email", Json::array({"The email field is required."})},
              {"password", Json::array({"The password field is required."})}}}}},
      {Json{{"email", "not-an-address"}, {"password", "x"}}, 422,
       Json{{"message", "The email field must be a valid email address."},
            {"errors", {{"email", Json::array({"The email field must be a valid email address."})}}}}},
  };
  for (const Case& c : cases) {
    const Answer answer = clientPost("/api/auth/login", c.body);
    EXPECT_EQ(answer.status, c.status) << c.body.dump();
    EXPECT_EQ(answer.json(), c.expected) << c.body.dump();
  }
}

TEST_F(DemoDataTest, ARouteTheDemoHasTwiceStopsItsInstallation) {
  // Not started, since registering routes needs no listener.
  FakeService twice;
  installDemoData(twice);
  try {
    installDemoData(twice);
    ADD_FAILURE() << "a second installation registers every route again";
  } catch (const std::logic_error& error) {
    // The refusal names the first route to collide, so this text depends on which route the demo
    // registers first.
    EXPECT_STREQ(error.what(), "FakeService: GET /sanctum/csrf-cookie is registered already (GET /sanctum/csrf-cookie), and "
                               "the newer would hide the older");
  }
}

// The installation's strictness ends with it, also when it stopped: a test's own route then
// replaces the demo's, whether an exact path, a folder or one for every method.
TEST_F(DemoDataTest, ATestsOwnRouteAfterTheInstallationStandsInForTheDemos) {
  FakeService stopped;
  // Started, unlike in the test before, because requests are sent to it below.
  ASSERT_TRUE(stopped.start());
  installDemoData(stopped);
  // Stops partway by an exception, which must end the strict spell just as a normal return does.
  EXPECT_THROW(installDemoData(stopped), std::logic_error);
  const struct {
    const char* method;  // of the test's route
    const char* route;
    const char* asked;   // a path the demo answers and the route covers
  } cases[] = {
      {"GET", "/api/app/version-check", "/api/app/version-check"},
      {"GET", "/storage/demo/*", "/storage/demo/products/1101.svg"},
      {"*", "/sanctum/csrf-cookie", "/sanctum/csrf-cookie"},
  };
  for (FakeService* installed : {&service, &stopped}) {
    const QString base = installed->baseUrl();
    // get() reaches only the fixture's service, so the address is built from the one under test.
    const auto ask = [&](const char* path) { return finish(nam.get(QNetworkRequest(QUrl(base + QString::fromLatin1(path))))); };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(installed == &service ? "installed: " : "stopped: ") + c.route);
      const Answer demo = ask(c.asked);
      // Covers both the 204 of the cookie route and the 200 of the others.
      EXPECT_LT(demo.status, 300);
      EXPECT_NE(demo.body, QByteArray("the test's own"));
      // Caught here so that a refusal is reported with its route and the remaining cases still
      // run.
      try {
        installed->on(c.method, QString::fromLatin1(c.route), FakeResponse::text(200, "the test's own"));
      } catch (const std::logic_error& error) {
        ADD_FAILURE() << "refused: " << error.what();
      }
      // In the last case a route for every method takes over from the demo's GET route, so the
      // later one wins although the older names the method.
      EXPECT_EQ(ask(c.asked).body, QByteArray("the test's own"));
    }
  }
}

TEST_F(DemoDataTest, VersionCheckOffersNoUpdateForTheCurrentBuild) {
  // The query plays no part in finding the route, which is registered by its path alone.
  const Answer answer = get("/api/app/version-check?platform=windows&version=1.1.45&build=96");
  ASSERT_EQ(answer.status, 200);
  const Json body = answer.json();
  EXPECT_EQ(body["latest_version"], "1.1.45");
  EXPECT_EQ(body["min_supported_version"], "1.0.0");
  EXPECT_EQ(body["force_update"], false);
  EXPECT_EQ(body["download_url"], "");
}

// ---------------------------------------------------------------------------------------------

TEST(FakeServiceProgramTest, PrintsItsApiBaseServesDemoDataAndEndsOnTerminate) {
  ASSERT_TRUE(QFile::exists(fakeServiceProgram())) << "build kivo_fake_service: " << fakeServiceProgram().toStdString();
  QProcess program;
  // Port 0 lets the system pick a free one, so the printed line is the only way to learn the
  // address.
  program.start(fakeServiceProgram(), {"--port", "0", "--print-address"});
  ASSERT_TRUE(program.waitForStarted(5000));
  // Waits for a whole line, so a partly written address is not read.
  ASSERT_TRUE(spinUntil([&] { return program.canReadLine(); }, 10000));
  const QString line = QString::fromUtf8(program.readLine()).trimmed();
  EXPECT_TRUE(QRegularExpression(R"(^http://127\.0\.0\.1:\d+/api$)").match(line).hasMatch()) << line.toStdString();

  QNetworkAccessManager nam;
  nam.setProxy(QNetworkProxy::NoProxy);
  // The printed address already ends in "/api", so only the rest of the path is added.
  QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(line + "/app/version-check")));
  ASSERT_TRUE(spinUntil([&] { return reply->isFinished(); }));
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  EXPECT_EQ(Json::parse(reply->readAll().toStdString())["latest_version"], "1.1.45");
  delete reply;

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(5000));
  // A normal exit with code 0 means that the program handled the request to end and left by
  // itself; being killed by the signal would count as a crash.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace kivo::test
