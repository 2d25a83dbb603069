/*
 * Checks the HTTP clients against a fake service on the local machine, from the headers sent to
 * the failures reported. A read goes out directly and may be sent again after a time-out; a write
 * first needs a CSRF cookie and is sent again only when the service rejects that token. Both kinds
 * are repeated at most once, and the first error is the one passed on. Replies must then get past
 * limits on size and nesting and parse as what they claim to be. Where time matters, client and
 * service share a manual clock, which a test may move only after the request has arrived.
 */
#include "core/errors/format_app_error.h"
#include "core/errors/format_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/csrf_lock.h"
#include "core/network/frontend_origin.h"
#include "core/network/kivo_http_client.h"
#include "core/network/outside_http_client.h"
#include "core/network/path_segment.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runToOutcome;
using test::startTask;

// The value goes into the cookie exactly as given, still percent-encoded: the default
// "tok%3D%2Bv1" stands for the token "tok=+v1". The session cookie beside it lets a test see that
// later requests send both back.
FakeResponse csrfCookie(const QByteArray& encodedValue = "tok%3D%2Bv1") {
  FakeResponse r(204);
  r.withCookie("XSRF-TOKEN", encodedValue, "Path=/").withCookie("kivo_session", "s1", "Path=/; HttpOnly");
  return r;
}

class KivoHttpClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_service.start());
    // The usual answer to the cookie fetch; a test that needs a delay or changing tokens registers
    // its own for the same path.
    m_service.on("GET", "/sanctum/csrf-cookie", csrfCookie());
  }

  // Each call replaces m_client and destroys the one before it, along with its cookies. A
  // reference from an earlier call is then invalid, so a test that sends several requests through
  // one client keeps the reference and calls this once. The language and token are read through
  // lambdas, so they follow the members at the time they are asked.
  KivoHttpClient& client(HttpTimeouts timeouts = {}, QUrl backend = {}, TimeSource* clock = nullptr) {
    HttpClientSettings settings;
    settings.timeSource = clock;
    settings.apiBaseUrl = QUrl(m_service.apiBaseUrl());
    settings.backendBaseUri = backend.isEmpty() ? QUrl(m_service.baseUrl()) : backend;
    settings.languageCode = [this] { return m_language; };
    settings.accessToken = [this] { return m_token; };
    settings.timeouts = timeouts;
    m_client = std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
    return *m_client;
  }

  // The client's waits and the service's pauses both on the test's clock.
  KivoHttpClient& clockedClient() {
    m_service.setTimeSource(&m_clock);
    return client(shortTimeouts(), {}, &m_clock);
  }
  void TearDown() override { m_service.setTimeSource(nullptr); }
  // Waits until `count` requests reached `path`.
  void waitForRequests(const QByteArray& method, const char* path, int count) {
    // An ASSERT in a helper leaves only the helper; the test goes on and is marked as failed.
    ASSERT_TRUE(kivo::test::waitFor([&] { return m_service.requestsTo(method, QString::fromLatin1(path)).size() >= count; }))
        << path;
  }

  // Connecting and sending get plenty of time, so the receive wait is the one that runs out. The
  // gap between 150 ms and 1500 ms leaves room for an answer that is too late for the first
  // attempt and in time for the repeat.
  static HttpTimeouts shortTimeouts() {
    HttpTimeouts t;
    t.connect = 5s;
    t.send = 5s;
    t.receive = 150ms;
    t.receiveOnRepeat = 1500ms;
    return t;
  }

  // Members are destroyed in reverse order: the client goes first, while the clock, the service
  // and the values its lambdas read still exist.
  test::ManualTimeSource m_clock;
  FakeService m_service;
  QString m_language = QStringLiteral("ar");
  std::optional<QString> m_token = QStringLiteral("tok-123");
  std::unique_ptr<KivoHttpClient> m_client;
};

// Pins the values used in production, since the other tests here either leave them alone or
// replace them with short ones.
TEST_F(KivoHttpClientTest, DefaultTimeoutsAreTwentyFortyFiveFortyFiveAndSixtySeconds) {
  const HttpTimeouts t;
  EXPECT_EQ(t.connect, 20s);
  EXPECT_EQ(t.send, 45s);
  EXPECT_EQ(t.receive, 45s);
  EXPECT_EQ(t.receiveOnRepeat, 60s);
}

TEST_F(KivoHttpClientTest, AddsCommonHeadersTokenAndOriginToAPathAppendedToTheApiBase) {
  m_service.on("GET", "/api/auth/me", FakeResponse::json(200, Json{{"ok", true}}));
  auto out = runToOutcome(client().get("/auth/me"));
  ASSERT_TRUE(out->value) << (out->error ? "failed" : "timed out");
  EXPECT_EQ(out->value->statusCode, 200);
  EXPECT_EQ(out->value->data, (Json{{"ok", true}}));

  const auto requests = m_service.requestsTo("GET", "/api/auth/me");
  ASSERT_EQ(requests.size(), 1);
  const auto& r = requests.front();
  EXPECT_EQ(r.header("accept"), "application/json");
  EXPECT_EQ(r.header("x-requested-with"), "XMLHttpRequest");
  EXPECT_EQ(r.header("accept-language"), "ar");
  EXPECT_EQ(r.header("authorization"), "Bearer tok-123");
  EXPECT_EQ(r.header("origin"), "http://127.0.0.1");
  EXPECT_EQ(r.header("referer"), "http://127.0.0.1/");
  EXPECT_FALSE(r.hasHeader("X-XSRF-TOKEN"));
  EXPECT_TRUE(m_service.requestsTo("GET", "/sanctum/csrf-cookie").isEmpty());  // reads need no CSRF
}

// A caller's own authorization, origin and referer win, but the language always follows the app.
// Comparing the whole list of values also shows that no second header is added when the caller
// spells the name in another case, as with "ORIGIN".
TEST_F(KivoHttpClientTest, KeepsCallerAuthorizationOriginAndRefererButReplacesTheLanguage) {
  m_service.on("GET", "/api/ping", FakeResponse::json(200, Json::object()));
  RequestOptions options;
  options.headers = {{"Authorization", "Bearer caller"},
                     {"ORIGIN", "https://caller.test"},
                     {"Referer", "https://caller.test/page"},
                     {"Accept-Language", "fr"}};
  // With no token of its own, the client has nothing to put in place of the caller's
  // authorization.
  m_token = std::nullopt;
  m_language = QStringLiteral("en");
  auto out = runToOutcome(client().get("/ping", options));
  ASSERT_TRUE(out->value);
  const auto r = m_service.requestsTo("GET", "/api/ping").value(0);
  EXPECT_EQ(r.headerValues("authorization"), QList<QByteArray>{"Bearer caller"});
  EXPECT_EQ(r.headerValues("origin"), QList<QByteArray>{"https://caller.test"});
  EXPECT_EQ(r.headerValues("referer"), QList<QByteArray>{"https://caller.test/page"});
  EXPECT_EQ(r.headerValues("accept-language"), QList<QByteArray>{"en"});
}

TEST_F(KivoHttpClientTest, OriginAndRefererComeFromTheBackendHostWithoutApiPrefixOrPort) {
  struct Case {
    const char* backend;
    const char* origin;  // empty: neither header
  };
  const Case cases[] = {
      {"https://api.kivo-shop.test:8443", "https://kivo-shop.test"},
      {"http://shop.kivo.test:9000/base", "http://shop.kivo.test"},
      {"http://api.", ""},
  };
  m_service.on("GET", "/api/ping", FakeResponse::json(200, Json::object()));
  for (const Case& c : cases) {
    // Empties the record, so that the request at index 0 belongs to the current case.
    m_service.clearRequests();
    auto out = runToOutcome(client({}, QUrl(c.backend)).get("/ping"));
    ASSERT_TRUE(out->value) << c.backend;
    const auto r = m_service.requestsTo("GET", "/api/ping").value(0);
    if (*c.origin) {
      EXPECT_EQ(r.header("Origin"), QByteArray(c.origin)) << c.backend;
      EXPECT_EQ(r.header("referer"), QByteArray(c.origin) + "/") << c.backend;
    } else {
      EXPECT_FALSE(r.hasHeader("Origin")) << c.backend;
      EXPECT_FALSE(r.hasHeader("referer")) << c.backend;
    }
  }
}

// Unlike the header values above, the port, path and query stay here. A host that would be empty
// without "api." is left as it is, and so is a relative address, which has no host.
TEST(FrontendBaseUri, DropsALeadingApiFromTheHostAndKeepsEverythingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.kivo.test:8443/app?x=1", "https://kivo.test:8443/app?x=1"},
      {"https://shop.kivo.test/", "https://shop.kivo.test/"},
      {"http://api./x", "http://api./x"},
      {"/relative/only", "/relative/only"},
  };
  for (const auto& [in, expected] : cases) {
    EXPECT_EQ(guessFrontendBaseUri(QUrl(in)).toString(), QString::fromLatin1(expected)) << in;
  }
}

// The order on the wire is the point: the cookie fetch comes first and already carries the
// language, then the write goes out with the token from that cookie. The header must hold the
// decoded form, because the cookie's value is percent-encoded.
TEST_F(KivoHttpClientTest, AWriteFetchesTheCsrfCookieFirstAndSendsTheDecodedToken) {
  m_service.on("POST", "/api/orders", FakeResponse::json(201, Json{{"id", 7}}));
  auto out = runToOutcome(client().post("/orders", Json{{"qty", 2}}));
  ASSERT_TRUE(out->value);
  const auto all = m_service.requests();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].path, "/sanctum/csrf-cookie");
  EXPECT_EQ(all[0].header("accept-language"), "ar");
  EXPECT_EQ(all[1].path, "/api/orders");
  EXPECT_EQ(all[1].header("X-XSRF-TOKEN"), "tok=+v1");  // the cookie holds "tok%3D%2Bv1"
  EXPECT_EQ(all[1].cookie("kivo_session"), "s1");
  EXPECT_EQ(all[1].json(), (Json{{"qty", 2}}));
  EXPECT_EQ(all[1].header("content-type"), "application/json");
}

TEST_F(KivoHttpClientTest, ConcurrentWritesShareOneCsrfFetch) {
  // The delay keeps the fetch open long enough for the other writes to find it running and wait
  // for it.
  m_service.on("GET", "/sanctum/csrf-cookie", csrfCookie().withDelay(60ms));
  m_service.on("POST", "/api/cart/*", FakeResponse::json(200, Json::object()));
  auto& c = client();
  std::vector<std::shared_ptr<test::TaskOutcome<HttpResponse>>> outs;
  // All three are started before any is awaited; awaiting them one by one would not make them
  // overlap.
  for (int i = 0; i < 3; ++i) outs.push_back(startTask(c.post("/cart/" + QString::number(i), Json{{"i", i}})));
  for (auto& out : outs) ASSERT_TRUE(out->wait());
  for (auto& out : outs) EXPECT_TRUE(out->value);
  EXPECT_EQ(m_service.requestsTo("GET", "/sanctum/csrf-cookie").size(), 1);
  int withToken = 0;
  // Adds one for each request with the decoded token, so 3 means that the writes which did not
  // fetch got it as well.
  for (const auto& r : m_service.requests()) withToken += r.header("X-XSRF-TOKEN") == "tok=+v1";
  EXPECT_EQ(withToken, 3);
}

// The first attempt goes out with "old" and gets 419. The client then fetches the cookie again and
// repeats the same body with "fresh".
TEST_F(KivoHttpClientTest, A419IsSentOnceMoreWithAFreshToken) {
  m_service.onSequence("GET", "/sanctum/csrf-cookie", {csrfCookie("old"), csrfCookie("fresh")});
  m_service.onSequence("POST", "/api/checkout",
                       {FakeResponse::json(419, Json{{"message", "first"}}), FakeResponse::json(200, Json{{"ok", 1}})});
  auto out = runToOutcome(client().post("/checkout", Json{{"a", 1}}));
  ASSERT_TRUE(out->value);
  EXPECT_EQ(out->value->data, (Json{{"ok", 1}}));
  const auto posts = m_service.requestsTo("POST", "/api/checkout");
  ASSERT_EQ(posts.size(), 2);
  EXPECT_EQ(posts[0].header("X-XSRF-TOKEN"), "old");
  // The full list shows that the new token replaced the old one; a repeat with both headers would
  // fail here.
  EXPECT_EQ(posts[1].headerValues("X-XSRF-TOKEN"), QList<QByteArray>{"fresh"});
  EXPECT_EQ(posts[1].json(), (Json{{"a", 1}}));
  EXPECT_EQ(m_service.requestsTo("GET", "/sanctum/csrf-cookie").size(), 2);
}

// The 200 in third place is bait: a client that tried a third time would succeed. Two requests and
// the data "first" show that it stops after one repeat and keeps the original error.
TEST_F(KivoHttpClientTest, WhenTheCsrfRepeatFailsTooTheCallerGetsTheFirstError) {
  m_service.onSequence("POST", "/api/checkout",
                       {FakeResponse::json(419, Json{{"message", "first"}}),
                        FakeResponse::json(419, Json{{"message", "second"}}),
                        FakeResponse::json(200, Json::object())});
  auto out = runToOutcome(client().post("/checkout", Json::object()));
  const auto* error = out->errorAs<ApiException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->statusCode(), 419);
  EXPECT_EQ(error->data(), (Json{{"message", "first"}}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/checkout").size(), 2);
}

// The message decides as well as the status: a 500 that mentions a CSRF mismatch and a 400 that
// says the page expired are both repeated, a plain server error is not. A GET is not repeated even
// for a 419.
TEST_F(KivoHttpClientTest, CsrfRepeatFollowsTheMessageInAnyCaseButNeverRepeatsAGet) {
  struct Case {
    QByteArray method;
    int status;
    const char* message;
    int expectedRequests;
  };
  const Case cases[] = {
      {"PATCH", 500, "Request failed: CsRf ToKeN MisMatch.", 2},
      {"PUT", 400, "PAGE EXPIRED", 2},
      {"DELETE", 500, "Server error", 1},
      {"GET", 419, "CSRF token mismatch.", 1},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    m_service.onSequence(c.method, "/api/item",
                         {FakeResponse::json(c.status, Json{{"message", c.message}}), FakeResponse::json(200, Json::object())});
    auto out = runToOutcome(client().request(c.method, "/item"));
    // Asks only that the request ended, since half of the cases are meant to fail.
    ASSERT_TRUE(out->done) << c.message;
    EXPECT_EQ(m_service.requestsTo(c.method, "/api/item").size(), c.expectedRequests) << c.message;
    // The second answer in the sequence is a 200, so two requests also mean success.
    EXPECT_EQ(out->value.has_value(), c.expectedRequests == 2) << c.message;
  }
}

// The first attempt gets no answer and ends at 150 ms. The repeat is answered after 400 ms, which
// the first limit would have cut off but the 1500 ms of the repeat allows.
TEST_F(KivoHttpClientTest, ATimedOutReadIsSentOnceMoreWithTheLongerReceiveTimeout) {
  FakeResponse slow = FakeResponse::json(200, Json{{"late", true}});
  slow.delay = 400ms;  // longer than the first wait, shorter than the repeat's
  FakeResponse never;
  never.neverAnswer = true;
  m_service.onSequence("GET", "/api/report", {never, slow});
  auto out = startTask(clockedClient().get("/report"));
  // The clock may move only once the request is there; moved earlier, it would pass before there
  // is a wait to run out.
  waitForRequests("GET", "/api/report", 1);
  m_clock.advance(150ms);
  waitForRequests("GET", "/api/report", 2);
  // The first time-out must stay hidden from the caller while the repeat is still running.
  EXPECT_FALSE(out->done);
  m_clock.advance(400ms);
  ASSERT_TRUE(out->wait());
  ASSERT_TRUE(out->value) << m_service.requests().size();
  EXPECT_EQ(out->value->data, (Json{{"late", true}}));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/report").size(), 2);
}

// The repeat does get an answer, a 500, but the caller is told of the time-out that started it
// all. Both requests are on record, so the repeat was really made.
TEST_F(KivoHttpClientTest, WhenTheTimeoutRepeatFailsTooTheFirstTimeoutIsPassedOn) {
  FakeResponse never;
  never.neverAnswer = true;
  FakeResponse refused = FakeResponse::json(500, Json{{"message", "second"}});
  m_service.onSequence("GET", "/api/report", {never, refused});
  auto out = startTask(clockedClient().get("/report"));
  waitForRequests("GET", "/api/report", 1);
  m_clock.advance(150ms);
  ASSERT_TRUE(out->wait());
  const auto* error = out->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::receiveTimeout);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/report").size(), 2);
}

// Silence does not prove that the service did nothing: a payout may have been booked although its
// answer was lost, and a second request could book it twice.
TEST_F(KivoHttpClientTest, ATimedOutWriteIsNeverSentAgain) {
  FakeResponse never;
  never.neverAnswer = true;
  m_service.on("POST", "/api/payouts", never);
  auto out = startTask(clockedClient().post("/payouts", Json{{"amount", 50.0}}));
  waitForRequests("POST", "/api/payouts", 1);
  // The receive wait starts once the body is written: the clock moves until it has run out.
  for (int step = 0; step < 20 && !out->done; ++step) {
    // One step is as long as the whole receive limit, so the first step after that wait has begun
    // is enough to end it.
    m_clock.advance(150ms);
    (void)kivo::test::waitFor([&] { return out->done; }, 50);
  }
  ASSERT_TRUE(out->done);
  const auto* error = out->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::receiveTimeout);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/payouts").size(), 1);
  // A double with no fraction keeps its ".0" in the body.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/payouts").value(0).body, "{\"amount\":50.0}");
}

// The 5000 bytes come in 5 pieces, 100 ms apart. Every gap is below the limit of 150 ms although
// the sum of 500 ms is far above it, so the wait must start anew with each piece. A limit on the
// whole transfer would break large downloads.
TEST_F(KivoHttpClientTest, TheReceiveTimeoutIsTheLongestWaitForDataNotACapOnTheTransfer) {
  FakeResponse chunked = FakeResponse::text(200, QByteArray(5000, 'x'), "application/octet-stream");
  chunked.withBodyInChunks(5, 100ms);  // 500 ms in all, never 150 ms without data
  m_service.on("GET", "/api/installer", chunked);
  qint64 lastReceived = 0;
  RequestOptions options;
  options.onReceiveProgress = [&](qint64 received, qint64) { lastReceived = received; };
  auto out = startTask(clockedClient().get("/installer", options));
  waitForRequests("GET", "/api/installer", 1);
  // The reply object exists only while the request is out, so it is looked up after the service
  // has seen the request.
  QNetworkReply* reply = m_client->findChild<QNetworkReply*>();
  ASSERT_NE(reply, nullptr);
  int pieces = 0;  // counted after the client's own handler has seen each piece
  // Qt calls the slots of a signal in the order they were connected, so this one runs after the
  // client's.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&pieces] { ++pieces; });
  for (int piece = 1; piece <= 5 && !out->done; ++piece) {
    // Each advance waits for the piece before it to be read. Two in a row would look like 200 ms
    // of silence and end the request. The check on done stops the wait early if the request fails.
    m_clock.advance(100ms);
    ASSERT_TRUE(kivo::test::waitFor([&] { return pieces >= piece || out->done; })) << piece;
  }
  ASSERT_TRUE(out->wait());
  ASSERT_TRUE(out->value) << (out->errorAs<NetworkException>() ? "timed out" : "failed");
  EXPECT_EQ(out->value->body.size(), 5000);
  EXPECT_EQ(lastReceived, 5000);
  // A single request shows that the data came from the first attempt and not from a repeat after a
  // time-out.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/installer").size(), 1);
}

// A bare plus is widely read as a blank in a query, so it has to go out as %2B; the ampersand and
// equals sign would otherwise split the value. The letter é is sent as its two UTF-8 bytes, a list
// repeats its key, and 50.0 keeps its decimal.
TEST_F(KivoHttpClientTest, QueriesRepeatListKeysAndEscapePlusAndAmpersand) {
  m_service.on("GET", "/api/search", FakeResponse::json(200, Json::array()));
  RequestOptions options;
  options.query.add("q", QStringLiteral("a+b&c=d é")).addList("ids", {"1", "2"}).add("lat", 30.0444).add("r", 50.0);
  auto out = runToOutcome(client().get("/search", options));
  ASSERT_TRUE(out->value);
  const auto r = m_service.requestsTo("GET", "/api/search").value(0);
  EXPECT_EQ(r.rawQuery, "q=a%2Bb%26c%3Dd%20%C3%A9&ids=1&ids=2&lat=30.0444&r=50.0");
  EXPECT_EQ(r.queryValue("q"), QStringLiteral("a+b&c=d é"));
}

// A dynamic value is one segment whatever it holds. "." and ".." cannot be: QUrl reads "%2E" as
// "." and the HTTP layer drops dot segments before sending, so an encoded ".." still reaches the
// parent; the encoder refuses them, and nothing is sent.
TEST_F(KivoHttpClientTest, DynamicValuesBecomeOnePathSegmentAndDotSegmentsAreRefused) {
  // Answers whatever path arrives, so a wrongly encoded value shows up in the recorded target
  // instead of as a 404.
  m_service.on("*", "/*", FakeResponse::json(200, Json::object()));
  // The value "%2E%2E" is literal text: its percent signs are encoded again to "%252E%252E", so it
  // cannot turn into dots on the way. Names that merely contain dots, such as "..x", pass
  // unchanged.
  const struct {
    const char* value;
    const char* target;
  } cases[] = {{"a/b c?#%", "/api/stores/a%2Fb%20c%3F%23%25/items"},
               {"x/../y?z", "/api/stores/x%2F..%2Fy%3Fz/items"},
               {"...", "/api/stores/.../items"},
               {"..x", "/api/stores/..x/items"},
               {".hidden", "/api/stores/.hidden/items"},
               {"%2E%2E", "/api/stores/%252E%252E/items"}};
  for (const auto& c : cases) {
    m_service.clearRequests();
    auto out = runToOutcome(client().get("/stores/" + pathSegment(QString::fromUtf8(c.value)) + "/items"));
    ASSERT_TRUE(out->value) << c.value;
    EXPECT_EQ(m_service.requests().value(0).target, c.target) << c.value;
  }

  m_service.clearRequests();
  auto encoded = runToOutcome(client().get("/stores/%2E%2E/items"));  // what an encoding would do
  ASSERT_TRUE(encoded->value);
  // The segment "stores" has disappeared: the encoded dots were taken as a step to the parent.
  EXPECT_EQ(m_service.requests().value(0).target, "/api/items");
  m_service.clearRequests();
  for (const QString dots : {"..", "."}) {
    // The exception comes from pathSegment while the argument is being built, before del is
    // entered, which is why the count below stays at zero.
    EXPECT_THROW(runToOutcome(client().del("/customer/favorites/" + pathSegment(dots))), std::invalid_argument)
        << dots.toStdString();
  }
  EXPECT_EQ(m_service.requestCount(), 0);
}

// An error status does not throw away the body: the field errors of a 422 stay reachable as JSON,
// and an HTML page is kept as a text value. The password with blanks at both ends checks that a
// body is sent untrimmed.
TEST_F(KivoHttpClientTest, ErrorStatusesKeepTheReplyData) {
  m_service.on("POST", "/api/auth/login", FakeResponse::json(422, Json{{"message", "Invalid"}, {"errors", {{"email", {"bad"}}}}}));
  m_service.on("GET", "/api/page", FakeResponse::text(503, "<html>down</html>", "text/html"));
  auto& c = client();
  auto login = runToOutcome(c.post("/auth/login", Json{{"password", "  pass  "}}));
  const auto* e1 = login->errorAs<ApiException>();
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(e1->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(e1->statusCode(), 422);
  EXPECT_EQ(e1->data()["errors"]["email"][0], "bad");
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/login").value(0).json(), (Json{{"password", "  pass  "}}));
  auto page = runToOutcome(c.get("/page"));
  const auto* e2 = page->errorAs<ApiException>();
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e2->data(), Json("<html>down</html>"));
  // Extraction hands back the page as it is; choosing a readable sentence instead is left to
  // formatAppError.
  EXPECT_EQ(extractErrorMessage(e2->data()), QStringLiteral("<html>down</html>"));
}

// A reply that says it is JSON (or says nothing and looks like it) but does not parse, or a page
// standing where the reply should be, is a failure of the request, never data that a lenient
// reader would turn into zeros; plain text stays text, and valid JSON of any shape is read as ever.
TEST_F(KivoHttpClientTest, AReplyThatIsNotValidJsonIsAFailureNotData) {
  m_service.on("GET", "/api/cut", FakeResponse::text(200, R"({"wallet":{"balance":"1250.50"},"transac)", "application/json"));
  m_service.on("GET", "/api/unlabelled", FakeResponse::text(200, R"([{"id": 1}, {"id")", ""));
  m_service.on("GET", "/api/portal", FakeResponse::text(200, "<html>Sign in to the Wi-Fi</html>", "text/html"));
  m_service.on("GET", "/api/text", FakeResponse::text(200, "plain words"));
  m_service.on("GET", "/api/shape", FakeResponse::json(200, Json::array({1, 2})));
  auto& c = client();
  for (const char* path : {"/cut", "/unlabelled", "/portal"}) {
    auto out = runToOutcome(c.get(path));
    ASSERT_TRUE(out->done) << path;
    EXPECT_FALSE(out->value) << path;
    EXPECT_NE(out->errorAs<FormatError>(), nullptr) << path;
  }
  auto text = runToOutcome(c.get("/text"));
  ASSERT_TRUE(text->value);
  EXPECT_EQ(text->value->data, Json("plain words"));
  auto shape = runToOutcome(c.get("/shape"));
  ASSERT_TRUE(shape->value);
  EXPECT_EQ(shape->value->data, Json::array({1, 2}));
}

// Replies are capped: room for the largest list the service sends whole (far above the 8 MiB of
// before), and bounded to parse. A reply is given up as soon as it is known to be past the cap,
// by the length it announces (with nothing more coming) or by what arrives (with no length told).
TEST_F(KivoHttpClientTest, AReplyBeyondTheSizeCapIsRefused) {
  // Taken from the client, so the test follows when the limit is changed.
  const qint64 cap = KivoHttpClient::kReplySizeCap;
  FakeResponse announced = FakeResponse::text(200, "[]", "application/json");
  // Announces one byte over the limit while the body has just two, so the refusal must come from
  // the header alone.
  announced.withHeader("Content-Length", QByteArray::number(cap + 1));
  // Blanks between brackets are valid JSON for an empty array, so size is the only ground for
  // refusing it.
  const QByteArray big(static_cast<qsizetype>(cap), ' ');
  // Written by hand as one HTTP chunk: its length in hexadecimal, the data, then the closing chunk
  // of length 0. The length is the cap plus 2 for the two brackets, and no total is announced.
  FakeResponse arriving = FakeResponse::text(
      200, QByteArray::number(big.size() + 2, 16) + "\r\n[" + big + "]\r\n0\r\n\r\n", "application/json");
  arriving.withHeader("Transfer-Encoding", "chunked");
  m_service.on("GET", "/api/announced", announced);
  m_service.on("GET", "/api/arriving", arriving);
  // The counterpart, 20 MiB of blanks plus two brackets, must still be read in full and give an
  // empty array.
  m_service.on("GET", "/api/fits", FakeResponse::text(200, "[" + big.left(20 * 1024 * 1024) + "]", "application/json"));
  auto& c = client(shortTimeouts());
  for (const char* path : {"/announced", "/arriving"}) {
    auto refused = runToOutcome(c.get(path), 30000);
    ASSERT_TRUE(refused->done) << path;
    EXPECT_FALSE(refused->value) << path;
    EXPECT_NE(refused->errorAs<FormatError>(), nullptr) << path;
    // The user gets a sentence about the size, not the general one for a bad format.
    EXPECT_EQ(formatAppError(ErrorTextContext{}, refused->error), "The service's answer is too large to be read.") << path;
  }
  auto fits = runToOutcome(c.get("/fits"), 30000);
  ASSERT_TRUE(fits->value);
  EXPECT_EQ(fits->value->data, Json::array());
}

// A reply nested deeper than any real one (a proxy's or a broken service's) is a failure of the
// request before a tree is built of it: no reader's copy of it can end the stack.
TEST_F(KivoHttpClientTest, AReplyNestedBeyondTheBoundIsAFailureNotData) {
  // The brackets are balanced, so the text is well-formed and its depth of 200000 is the only
  // reason to refuse it. The second route has no content type, which shows that the bound also
  // holds when JSON is recognised by its look.
  const QByteArray deep = "{\"data\":" + QByteArray(200000, '[') + QByteArray(200000, ']') + "}";
  m_service.on("GET", "/api/customer/rides/status", FakeResponse::text(200, deep, "application/json"));
  m_service.on("GET", "/api/admin/delivery/fleet-map", FakeResponse::text(200, deep, ""));
  auto& c = client();
  for (const char* path : {"/customer/rides/status", "/admin/delivery/fleet-map"}) {
    auto out = runToOutcome(c.get(path), 30000);
    ASSERT_TRUE(out->done) << path;
    EXPECT_FALSE(out->value) << path;
    EXPECT_NE(out->errorAs<FormatError>(), nullptr) << path;
  }
}

// The Location is a path without a host and has to be resolved against the address of the request.
TEST_F(KivoHttpClientTest, RedirectsAreFollowed) {
  m_service.on("GET", "/api/old", FakeResponse(302).withHeader("Location", "/api/new"));
  m_service.on("GET", "/api/new", FakeResponse::json(200, Json{{"moved", true}}));
  auto out = runToOutcome(client().get("/old"));
  ASSERT_TRUE(out->value);
  EXPECT_EQ(out->value->data, (Json{{"moved", true}}));
}

// The token kept in the test's own options still reaches the running request, so a caller can hand
// over its options and cancel later through its own copy.
TEST_F(KivoHttpClientTest, CancellingAbortsWithTheCancelledKind) {
  FakeResponse never;
  never.neverAnswer = true;
  m_service.on("GET", "/api/feed", never);
  RequestOptions options;
  options.cancelToken = CancelToken();
  auto out = startTask(client().get("/feed", options));
  // Makes sure that the request is under way, so that a running transfer is aborted and not one
  // that has yet to start.
  ASSERT_TRUE(m_service.waitForRequests(1));
  options.cancelToken->cancel();
  ASSERT_TRUE(out->wait());
  const auto* error = out->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::cancelled);
  EXPECT_EQ(error->message(), QStringLiteral("The request was cancelled."));
}

// A client that goes away while a request is out ends it as cancelled at once, for both clients:
// a caller awaiting it is never left waiting for a reply that went with the client.
TEST_F(KivoHttpClientTest, AClientDestroyedWithARequestOutEndsItAsCancelled) {
  FakeResponse never;
  never.neverAnswer = true;
  m_service.on("GET", "/api/feed", never);
  m_service.on("GET", "/outside", never);
  auto kivo = startTask(client().get("/feed"));
  auto outside = std::make_unique<OutsideHttpClient>(OutsideClientSettings{});
  auto elsewhere = startTask(outside->get(QUrl(m_service.baseUrl() + "/outside")));
  ASSERT_TRUE(m_service.waitForRequests(2));
  m_client.reset();
  outside.reset();
  for (const auto* out : {kivo.get(), elsewhere.get()}) {
    // There is no wait before this check: both requests must have ended by the time the
    // destructors return.
    ASSERT_TRUE(out->done);
    const auto* error = out->errorAs<NetworkException>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), HttpErrorKind::cancelled);
  }
}

// A client can go while its cookie fetch still runs (its request was aborted and is settling):
// the fetch and the request that joined it end without touching the lock they started from.
TEST(CsrfLock, AFetchThatEndsAfterItsLockWentLeavesTheLockAlone) {
  auto lock = std::make_unique<CsrfLock>();
  bool fetched = false;
  auto fetch = startTask(lock->run([&fetched]() -> QCoro::Task<void> {
    auto pause = QCoro::sleepFor(20ms);
    co_await pause;
    fetched = true;
  }));
  auto joined = startTask(lock->run([]() -> QCoro::Task<void> { co_return; }));
  // Confirms that the fetch is still open; otherwise the reset below would test nothing.
  EXPECT_TRUE(lock->isPending());
  lock.reset();
  ASSERT_TRUE(fetch->wait());
  ASSERT_TRUE(joined->wait());
  EXPECT_TRUE(fetched);
  EXPECT_FALSE(fetch->error);
  EXPECT_FALSE(joined->error);
}

TEST_F(KivoHttpClientTest, ARefusedConnectionIsAConnectionError) {
  // The client is made first because it takes its address from the running service. Stopping the
  // service afterwards leaves that address with nobody listening.
  auto& c = client();
  m_service.stop();
  auto out = runToOutcome(c.get("/anything"));
  const auto* error = out->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::connectionError);
}

// One field, two entries of a map and one file make four parts, in the order they were added. A
// map entry is named after its key in brackets, as in "meta[color]".
TEST_F(KivoHttpClientTest, MultipartBodiesCarryFieldsMapPartsAndFiles) {
  m_service.on("POST", "/api/products", FakeResponse::json(201, Json::object()));
  MultipartForm form;
  form.addField("name", QStringLiteral("فول")).addFields("meta", {{"color", "red"}, {"size", "L"}});
  // The file starts with a byte outside ASCII, and the Arabic field does the same for text: both
  // must arrive unchanged.
  form.addFile("image", "photo.png", QByteArray("\x89PNG-bytes", 10), "image/png");
  auto out = runToOutcome(client().post("/products", form));
  ASSERT_TRUE(out->value);
  const auto r = m_service.requestsTo("POST", "/api/products").value(0);
  // Compares just the beginning, since the boundary that follows is chosen by the client.
  EXPECT_TRUE(r.header("content-type").startsWith("multipart/form-data; boundary="));
  ASSERT_EQ(r.parts.size(), 4);
  EXPECT_EQ(r.parts[0].name, "name");
  EXPECT_EQ(QString::fromUtf8(r.parts[0].body), QStringLiteral("فول"));
  EXPECT_EQ(r.parts[1].name, "meta[color]");
  EXPECT_EQ(r.parts[2].name, "meta[size]");
  EXPECT_EQ(r.parts[3].filename, "photo.png");
  EXPECT_EQ(r.parts[3].contentType, "image/png");
  EXPECT_EQ(r.parts[3].body, QByteArray("\x89PNG-bytes", 10));
  // A form is a write like any other and needs the CSRF token too.
  EXPECT_FALSE(r.header("X-XSRF-TOKEN").isEmpty());
}

}  // namespace
}  // namespace kivo
