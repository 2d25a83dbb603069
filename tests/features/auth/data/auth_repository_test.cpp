/*
 * Runs the sign-in repository against a fake HTTP service and checks what it sends, how it reads
 * replies and what it leaves stored. A test registers a reply for a route, runs a repository call
 * to its outcome, then looks at the outcome's value or error, at the recorded requests and at the
 * token store. The token store and the preferences are shared by all repositories here, so tests
 * that depend on an earlier token save one first. Failures use an unreachable backend as well as
 * bad replies.
 */
#include "features/auth/data/auth_repository.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/persistent_cookie_jar.h"
#include "features/auth/data/auth_service_fixture.h"

#include <QDir>
#include <QNetworkCookie>
#include <QUrlQuery>

#include <functional>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runToOutcome;

class AuthRepositoryTest : public test::AuthServiceFixture {};

// One table can hold methods with different result types because each call is wrapped into a task
// that yields a bool.
struct EndpointCase {
  const char* name;
  std::function<QCoro::Task<bool>(AuthRepository&)> call;
  const char* path;
  const char* body;  // compact JSON in the order sent; "" for no body
};

// Waits for the task, drops its result and yields true. An exception passes through, so a true
// value means that the call succeeded. The task is taken by value, which keeps it alive in the
// coroutine while it is awaited.
template <typename T>
QCoro::Task<bool> done(QCoro::Task<T> task) {
  co_await std::move(task);
  co_return true;
}

TEST_F(AuthRepositoryTest, EveryEndpointSendsItsBodyInOrderWithPasswordsAsTyped) {
  // One reply serves all the endpoints, so it carries a token, the sent flag and a user together;
  // verifyEmailCode, for one, fails without a user.
  m_service.on("*", "/api/*", FakeResponse::json(200, Json{{"data", {{"token", "tok-1"}, {"sent", true}, {"user", userJson("7")}}}}));
  // Phone, code, name and referral are trimmed, and a blank or absent optional value leaves its
  // key out: QString("   ") sends no full_name. Passwords keep their blanks, so " pw 1 " goes out
  // unchanged, both as password and as password_confirmation.
  const std::vector<EndpointCase> cases{
      {"login", [](AuthRepository& r) { return done(r.login("mona@example.com", "  pa ss  ", true)); }, "/api/auth/login",
       R"({"email":"mona@example.com","password":"  pa ss  ","remember":true})"},
      {"phone code with name",
       [](AuthRepository& r) { return done(r.sendPhoneLoginCode(" +201001234567 ", QString(" Mona "))); },
       "/api/auth/phone/send-code", R"({"phone":"+201001234567","full_name":"Mona"})"},
      {"phone code, blank name", [](AuthRepository& r) { return done(r.sendPhoneLoginCode("+201001234567", QString("   "))); },
       "/api/auth/phone/send-code", R"({"phone":"+201001234567"})"},
      {"phone verify, all keys",
       [](AuthRepository& r) {
         return done(r.loginWithPhoneCode(" 123456 ", " +201001234567 ", QString(" ab12 "), QString(" Mona ")));
       },
       "/api/auth/phone/verify", R"({"phone":"+201001234567","code":"123456","full_name":"Mona","referral_code":"ab12"})"},
      {"phone verify, no extras",
       [](AuthRepository& r) { return done(r.loginWithPhoneCode("123456", "+201001234567", std::nullopt, QString())); },
       "/api/auth/phone/verify", R"({"phone":"+201001234567","code":"123456"})"},
      {"register with referral",
       [](AuthRepository& r) { return done(r.registerAccount("m@x.eg", QString("Mona"), " pw 1 ", QString(" REF1 "))); },
       "/api/auth/register",
       R"({"full_name":"Mona","email":"m@x.eg","password":" pw 1 ","password_confirmation":" pw 1 ","referral_code":"REF1"})"},
      {"register without referral",
       [](AuthRepository& r) { return done(r.registerAccount("m@x.eg", QString("Mona"), "pw", QString(" "))); },
       "/api/auth/register", R"({"full_name":"Mona","email":"m@x.eg","password":"pw","password_confirmation":"pw"})"},
      {"verification notification", [](AuthRepository& r) { return done(r.sendEmailVerificationCode()); },
       "/api/auth/email/verification-notification", ""},
      {"verify e-mail", [](AuthRepository& r) { return done(r.verifyEmailCode("482913")); }, "/api/auth/email/verify",
       R"({"code":"482913"})"},
      {"forgot password", [](AuthRepository& r) { return done(r.requestPasswordReset("m@x.eg")); },
       "/api/auth/forgot-password", R"({"email":"m@x.eg"})"},
      {"reset password", [](AuthRepository& r) { return done(r.resetPassword("m@x.eg", " new pw ", "tk-9")); },
       "/api/auth/reset-password",
       R"({"email":"m@x.eg","token":"tk-9","password":" new pw ","password_confirmation":" new pw "})"},
      {"desktop exchange", [](AuthRepository& r) { return done(r.exchangeDesktopSocialLogin("one-time", "google")); },
       "/api/auth/social/desktop/exchange", R"({"provider":"google","code":"one-time"})"},
      {"logout", [](AuthRepository& r) { return done(r.logout()); }, "/api/auth/logout", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share a path, such as the two for send-code, so earlier requests have to go or
    // the count of one below would fail.
    m_service.clearRequests();
    auto out = runToOutcome(c.call(*m_repository));
    ASSERT_TRUE(out->value) << c.name;
    const auto sent = m_service.requestsTo("POST", QString::fromLatin1(c.path));
    ASSERT_EQ(sent.size(), 1);
    // Compares raw bytes, so the order of the keys and the compact form count, not just the
    // content.
    EXPECT_EQ(sent[0].body, QByteArray(c.body));
    if (*c.body) {
      EXPECT_TRUE(sent[0].header("content-type").startsWith("application/json"));
    }
  }
}

// An empty stored value means that the earlier token must be gone after the reply.
struct TokenCase {
  const char* name;
  Json reply;
  std::optional<QString> stored;
};

TEST_F(AuthRepositoryTest, SignInReplyTokenIsStoredTrimmedAndAReplyWithoutOneClearsIt) {
  // The token is read only from within data: {"token":"top"} at the top level counts as a reply
  // without one. A number is stored as its digits, 12345 as "12345".
  const std::vector<TokenCase> cases{
      {"token with blanks", Json{{"data", {{"token", "  41|abc  "}}}}, QString("41|abc")},
      {"numeric token", Json{{"data", {{"token", 12345}}}}, QString("12345")},
      {"data without token", Json{{"data", Json::object()}}, std::nullopt},
      {"top-level token only", Json{{"token", "top"}}, std::nullopt},
      {"null data", Json{{"data", nullptr}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An old token is put in place for each case, so that clearing it can be told from never
    // having stored one.
    QCoro::waitFor(AuthTokenStore::save("previous"));
    m_service.on("POST", "/api/auth/login", FakeResponse::json(200, c.reply));
    auto out = runToOutcome(test::asBool(m_repository->login("a@b.c", "pw", false)));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(AuthTokenStore::token(), c.stored);
    // The preference entry itself must vanish with the token; an empty entry left behind would
    // fail here.
    EXPECT_EQ(Preferences::instance().contains(AuthTokenStore::preferenceKey()), c.stored.has_value());
  }
}

TEST_F(AuthRepositoryTest, SignInReplyThatIsNoObjectFailsAndKeepsTheToken) {
  QCoro::waitFor(AuthTokenStore::save("previous"));
  // A body that is no object, or data that is a text, is malformed and leaves the old token alone.
  // Null data, in the test above, is accepted as a reply without a token and clears it. Keep the
  // two apart.
  for (const auto& reply : {FakeResponse::json(200, Json::array({1})), FakeResponse::text(200, "ok"),
                            FakeResponse::json(200, Json{{"data", "token"}})}) {
    m_service.on("POST", "/api/auth/social/desktop/exchange", reply);
    auto out = runToOutcome(test::asBool(m_repository->exchangeDesktopSocialLogin("c", "google")));
    ASSERT_TRUE(out->done);
    EXPECT_NE(out->errorAs<FormatError>(), nullptr);
    EXPECT_EQ(AuthTokenStore::token(), QString("previous"));
  }
}

TEST_F(AuthRepositoryTest, FetchMeCarriesTheTokenAndDefeatsEveryCache) {
  m_service.on("POST", "/api/auth/login", tokenReply("41|secret"));
  m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7")));
  // Signing in first puts the token in the store, from where both fetches must take their
  // authorization header.
  ASSERT_TRUE(runToOutcome(test::asBool(m_repository->login("a@b.c", "pw", true)))->value);

  auto first = runToOutcome(m_repository->fetchMe());
  auto second = runToOutcome(m_repository->fetchMe());
  ASSERT_TRUE(first->value && second->value);
  EXPECT_EQ(first->value->id, QString("7"));
  const auto gets = m_service.requestsTo("GET", "/api/user");
  ASSERT_EQ(gets.size(), 2);
  for (const auto& get : gets) {
    EXPECT_EQ(get.header("authorization"), "Bearer 41|secret");
    EXPECT_EQ(get.header("cache-control"), "no-cache, no-store, must-revalidate");
    EXPECT_EQ(get.header("pragma"), "no-cache");
    ASSERT_TRUE(get.queryValue("_ts").has_value());
  }
  const qint64 ts1 = gets[0].queryValue("_ts")->toLongLong();
  const qint64 ts2 = gets[1].queryValue("_ts")->toLongLong();
  // A time counted in seconds has about ten digits and would fail here; the value has to be in
  // milliseconds.
  EXPECT_GT(ts1, 1'600'000'000'000);
  // Strictly greater, so two fetches in quick succession must not share a value; with the same
  // address a cache could answer the second.
  EXPECT_GT(ts2, ts1);
}

TEST_F(AuthRepositoryTest, RestoreGivesNoUserOnAnyFailure) {
  struct Case {
    const char* name;
    FakeResponse reply;
  };
  // The third reply is a valid object, but its roles are a text, so reading the user fails. That
  // has to end like a refused or broken request: with no user and no error.
  const std::vector<Case> cases{
      {"401", FakeResponse::json(401, Json{{"message", "Unauthenticated."}})},
      {"500", FakeResponse::json(500, Json{{"message", "Server Error"}})},
      {"user of the wrong shape", FakeResponse::json(200, Json{{"id", 1}, {"roles", "seller"}})},
      {"not an object", FakeResponse::json(200, Json::array())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.on("GET", "/api/user", c.reply);
    auto out = runToOutcome(m_repository->tryRestoreSession());
    // Two optionals are nested here. The outer one is filled when the call ended without an
    // exception; the inner one is empty when there is no user.
    ASSERT_TRUE(out->value.has_value());
    EXPECT_EQ(*out->value, std::nullopt);
  }
  // Covers a request that gets no reply at all. The client is declared before the repository that
  // uses its HTTP client, so it is destroyed after it.
  auto client = clientFor(unreachableBackend());
  AuthRepository offline(client->httpClient(), [] { return AuthTokenStore::clear(); });
  auto out = runToOutcome(offline.tryRestoreSession());
  ASSERT_TRUE(out->value.has_value());
  EXPECT_EQ(*out->value, std::nullopt);
}

TEST_F(AuthRepositoryTest, PhoneCodeReplyGivesTheDebugCodeOnlyWhenPresent) {
  struct Case {
    const char* name;
    FakeResponse reply;
    std::optional<QString> debugCode;
  };
  // The debug code is trimmed, a number becomes its digits, and a blank one counts as absent.
  // Missing data or an empty body is still a success, unlike a sign-in reply that is no object.
  const std::vector<Case> cases{
      {"debug code", FakeResponse::json(200, Json{{"data", {{"debug_code", " 4321 "}}}}), QString("4321")},
      {"numeric debug code", FakeResponse::json(200, Json{{"data", {{"debug_code", 987654}}}}), QString("987654")},
      {"blank debug code", FakeResponse::json(200, Json{{"data", {{"debug_code", "  "}}}}), std::nullopt},
      {"no data", FakeResponse::json(200, Json{{"message", "sent"}}), std::nullopt},
      {"empty body", FakeResponse(200), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.on("POST", "/api/auth/phone/send-code", c.reply);
    auto out = runToOutcome(m_repository->sendPhoneLoginCode("+201001234567"));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->debugCode, c.debugCode);
  }
}

TEST_F(AuthRepositoryTest, VerificationRepliesReadSentAndTheUser) {
  m_service.on("POST", "/api/auth/email/verification-notification",
               FakeResponse::json(200, Json{{"data", {{"sent", true}, {"user", userJson("9")}}}}));
  auto sent = runToOutcome(m_repository->sendEmailVerificationCode());
  ASSERT_TRUE(sent->value);
  EXPECT_TRUE(sent->value->sent);
  ASSERT_TRUE(sent->value->user);
  EXPECT_EQ(sent->value->user->id, QString("9"));

  // Only a real boolean counts: the text "true" reads as not sent. A user that is no object is
  // dropped, and the call still succeeds.
  m_service.on("POST", "/api/auth/email/verification-notification",
               FakeResponse::json(200, Json{{"data", {{"sent", "true"}, {"user", "nobody"}}}}));
  sent = runToOutcome(m_repository->sendEmailVerificationCode());
  ASSERT_TRUE(sent->value);
  EXPECT_FALSE(sent->value->sent);
  EXPECT_EQ(sent->value->user, std::nullopt);

  // Confirming an address is stricter: even with verified set to true, a reply without a user is
  // an error.
  m_service.on("POST", "/api/auth/email/verify", FakeResponse::json(200, Json{{"data", {{"verified", true}}}}));
  auto verified = runToOutcome(m_repository->verifyEmailCode("123456"));
  // Has to stop the test when the error is of another type, since the next line dereferences the
  // same pointer.
  ASSERT_NE(verified->errorAs<StateError>(), nullptr);
  EXPECT_EQ(verified->errorAs<StateError>()->message(), QString("User payload missing"));
}

TEST_F(AuthRepositoryTest, LogoutClearsTokenAndCookiesWhateverTheReplyThenReportsTheFailure) {
  struct Case {
    const char* name;
    bool reachable;
    std::optional<FakeResponse> reply;
    bool fails;
  };
  const std::vector<Case> cases{
      {"accepted", true, FakeResponse::json(200, Json{{"message", "ok"}}), false},
      {"server error", true, FakeResponse::json(500, Json{{"message", "boom"}}), true},
      {"unreachable", false, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own client, because logging out wipes that client's cookies and their
    // folder.
    auto client = c.reachable ? clientFor(QUrl(m_service.baseUrl())) : clientFor(unreachableBackend());
    // The callback holds the client by reference. That works because the client is declared first
    // and so outlives the repository within the loop body.
    AuthRepository repository(client->httpClient(), [&client] { return client->clearPersistedSession(); });
    if (c.reply) m_service.on("POST", "/api/auth/logout", *c.reply);
    QCoro::waitFor(AuthTokenStore::save("41|secret"));
    QNetworkCookie cookie("kivo_session", "abc");
    // A cookie made from a name and a value has neither domain nor path. Both are set by hand
    // because it goes straight into the jar and not through a reply, and cookiesForUrl matches on
    // them.
    cookie.setDomain("127.0.0.1");
    cookie.setPath("/");
    client->cookieJar().insertCookie(cookie);

    auto out = runToOutcome(test::asBool(repository.logout()));
    ASSERT_TRUE(out->done);
    // The failure still reaches the caller, but the checks below are the same for all three cases:
    // the local session has to be gone even when the service answered 500 or was never reached.
    EXPECT_EQ(out->error != nullptr, c.fails);
    if (c.fails) {
      EXPECT_NE(out->errorAs<HttpClientException>(), nullptr);
    }
    EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
    EXPECT_FALSE(Preferences::instance().contains(AuthTokenStore::preferenceKey()));
    EXPECT_TRUE(client->cookieJar().cookiesForUrl(QUrl(m_service.baseUrl())).isEmpty());
    // Emptying the jar in memory is not enough; the folder on disk must be gone too, or a later
    // start could load the old session again.
    EXPECT_FALSE(QDir(client->cookieFolderPath()).exists());
  }
}

}  // namespace
}  // namespace kivo
