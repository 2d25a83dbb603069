#include "features/auth/data/desktop_google_sign_in.h"

#include "support/task_outcome.h"
#include "features/auth/data/loopback_browser.h"
#include "support/manual_time_source.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::runToOutcome;
using test::startTask;
using test::visit;

class DesktopGoogleSignInTest : public ::testing::Test {
protected:
  DesktopOAuthOptions options() {
    DesktopOAuthOptions o;
    // Time moves only when a test advances m_clock, so the three-minute limit is tested without
    // waiting.
    o.timeSource = &m_clock;
    o.openBrowser = [this](const QUrl& url) {
      // The URL is recorded even when the browser is set to refuse. The lambda captures the
      // fixture, so m_browserOpens is read when the browser is opened, not when the options are
      // made.
      m_opened << url;
      return m_browserOpens;
    };
    return o;
  }

  // Starts an attempt and gives the address the service would send the browser back to.
  std::shared_ptr<test::TaskOutcome<DesktopOAuthResult>> start(DesktopOAuthServiceImpl& service,
                                                              const QString& referral = {}) {
    // Returns while the attempt is still running. The URL has been recorded by then, so
    // lastState() and callback() can be used right after this call.
    auto out = startTask(service.authenticate(QUrl("https://shop.example:8443"), "google", referral));
    return out;
  }
  // Needs at least one recorded URL, since last() on an empty list is invalid. The return address
  // is itself a URL inside a query value, hence the full decoding.
  QUrl lastRedirect() const { return QUrl(QUrlQuery(m_opened.last()).queryItemValue("redirect_uri", QUrl::FullyDecoded)); }
  QString lastState() const { return QUrlQuery(m_opened.last()).queryItemValue("state", QUrl::FullyDecoded); }
  QUrl callback(const QString& query) const {
    // Only the query is replaced, so the callback keeps the port and path of the latest attempt.
    QUrl url = lastRedirect();
    url.setQuery(query);
    return url;
  }

  test::ManualTimeSource m_clock;
  QList<QUrl> m_opened;
  bool m_browserOpens = true;
};

TEST_F(DesktopGoogleSignInTest, OpensTheServiceRedirectWithTheLoopbackReturnAndAFreshState) {
  DesktopOAuthServiceImpl service(options());
  auto first = start(service, "  ab12 ");
  ASSERT_EQ(m_opened.size(), 1);
  const QUrl opened = m_opened.last();
  EXPECT_EQ(opened.scheme(), QString("https"));
  EXPECT_EQ(opened.host(), QString("shop.example"));
  EXPECT_EQ(opened.port(), 8443);
  EXPECT_EQ(opened.path(), QString("/auth/google/desktop/redirect"));
  const QUrlQuery query(opened);
  const auto items = query.queryItems(QUrl::FullyDecoded);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].first, QString("redirect_uri"));
  EXPECT_EQ(items[1].first, QString("state"));
  // The referral code arrives trimmed: "  ab12 " becomes ab12. A code of spaces only, as in the
  // second attempt, leaves the item out.
  EXPECT_EQ(items[2], qMakePair(QString("referral_code"), QString("ab12")));
  ASSERT_TRUE(service.listeningPort());
  EXPECT_EQ(items[0].second, QString("http://127.0.0.1:%1/auth/callback").arg(*service.listeningPort()));
  const QString state = items[1].second;
  // 32 bytes are 256 bits; at 6 bits a character that takes 43 base64url characters without
  // padding.
  EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(state).hasMatch()) << state.toStdString();
  EXPECT_EQ(QByteArray::fromBase64(state.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);

  auto second = start(service, "   ");
  EXPECT_FALSE(QUrlQuery(m_opened.last()).hasQueryItem("referral_code"));
  EXPECT_NE(lastState(), state);
  // Starting the second attempt has already ended the first; this ends the second, so both waits
  // can return.
  service.cancel();
  ASSERT_TRUE(first->wait() && second->wait());
}

TEST_F(DesktopGoogleSignInTest, RightCallbackSucceedsAfterFaviconAndPreflightAndClosesThePort) {
  DesktopOAuthServiceImpl service(options());
  auto out = start(service);
  const quint16 port = *service.listeningPort();

  // Resolving "/favicon.ico" against the callback keeps its host and port and replaces the path.
  // Browsers ask for this by themselves, so the request must not use up the attempt.
  const auto favicon = visit(callback("").resolved(QUrl("/favicon.ico")));
  EXPECT_EQ(favicon.status, 404);
  const auto preflight = visit(callback(""), "OPTIONS");
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.allowOrigin, "*");
  EXPECT_FALSE(out->done);
  EXPECT_TRUE(test::portOpen(port));

  // The odd spelling is deliberate input: Success is matched without regard to case, Google is
  // reported as google, and the spaces around one-time are trimmed.
  const auto page = visit(callback("oauth=Success&provider=Google&code=%20one-time%20&state=" + lastState()));
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.contentType.startsWith("text/html"));
  EXPECT_TRUE(page.body.contains(QString("تسجيل الدخول ناجح - Kivo")));
  EXPECT_TRUE(page.body.contains(QString("You can safely close this browser tab now.")));
  EXPECT_TRUE(page.body.contains(QString("#10b981")));

  ASSERT_TRUE(out->wait());
  ASSERT_TRUE(out->value);
  EXPECT_EQ(*out->value, (DesktopOAuthResult{true, "google", QString("one-time"), std::nullopt, std::nullopt}));
  EXPECT_FALSE(service.listeningPort());
  EXPECT_FALSE(test::portOpen(port));
}

TEST_F(DesktopGoogleSignInTest, FailedOrForgedCallbacksGetTheFailurePageAndEndTheAttempt) {
  // The state is judged before the rest is believed: with a forged state, account_blocked is
  // reported as the general oauth_failed. A code of one space counts as missing, and a callback
  // without a provider takes the one the attempt was started with. The last case shows that
  // another path is still handled, and that " Facebook " is reported as facebook.
  const struct {
    const char* name;
    QString query;  // "{state}" stands for the attempt's state value
    QString provider;
    QString reason;
  } cases[] = {
      {"success without a code", "oauth=success&code=%20&state={state}", "google", "oauth_failed"},
      {"service error with reason", "oauth=error&provider=google&reason=email_not_provided&state={state}", "google",
       "email_not_provided"},
      {"error without reason", "oauth=error&state={state}", "google", "oauth_failed"},
      {"missing state", "oauth=success&code=abc", "google", "oauth_failed"},
      {"another state", "oauth=success&code=abc&state=forged", "google", "oauth_failed"},
      {"another state with a reason", "oauth=error&reason=account_blocked&state=forged", "google", "oauth_failed"},
      {"on another path", "oauth=error&provider=%20Facebook%20&reason=expired_code&state={state}", "facebook",
       "expired_code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each callback ends its attempt and closes the port, so every case needs a service and a
    // state of its own.
    DesktopOAuthServiceImpl service(options());
    auto out = start(service);
    const quint16 port = *service.listeningPort();
    QString query = c.query;
    // The state exists only after start(), so it is filled in here; queries without the
    // placeholder stay as they are.
    query.replace("{state}", lastState());
    QUrl url = callback(query);
    if (QString(c.name) == "on another path") url.setPath("/elsewhere");
    const auto page = visit(url);
    // The failure page is also sent with status 200, so only its text and colour tell it from the
    // success page.
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains(QString("تعذر تسجيل الدخول - Kivo")));
    EXPECT_TRUE(page.body.contains(QString("#ef4444")));
    ASSERT_TRUE(out->wait());
    ASSERT_TRUE(out->value);
    EXPECT_EQ(*out->value, (DesktopOAuthResult{false, c.provider, std::nullopt, c.reason, std::nullopt}));
    EXPECT_FALSE(test::portOpen(port));
  }
}

TEST_F(DesktopGoogleSignInTest, NoCallbackWithinThreeMinutesTimesOutAndClosesThePort) {
  DesktopOAuthServiceImpl service(options());
  auto out = start(service);
  const quint16 port = *service.listeningPort();
  m_clock.advance(std::chrono::seconds(179));
  // Gives a timeout that fires too early the chance to show. At 179 seconds the attempt must still
  // run; one more second reaches the limit of 180.
  QCoreApplication::processEvents();
  EXPECT_FALSE(out->done);
  m_clock.advance(std::chrono::seconds(1));
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(*out->value, DesktopOAuthResult::timedOut());
  EXPECT_EQ(out->value->errorMessage, QString("انتهت مهلة تسجيل الدخول. يرجى المحاولة مرة أخرى."));
  EXPECT_FALSE(test::portOpen(port));
}

TEST_F(DesktopGoogleSignInTest, ANewAttemptCancelsTheRunningOneAndItsServer) {
  DesktopOAuthServiceImpl service(options());
  auto first = start(service);
  const quint16 firstPort = *service.listeningPort();
  const QString firstState = lastState();
  auto second = start(service);
  ASSERT_TRUE(first->wait());
  EXPECT_EQ(*first->value, DesktopOAuthResult::cancelled());
  EXPECT_EQ(first->value->errorMessage, QString("تم إلغاء عملية تسجيل الدخول."));
  // The system may hand the freed port to the second attempt. It is then rightly open, so the
  // check applies only when the ports differ.
  if (*service.listeningPort() != firstPort) {
    EXPECT_FALSE(test::portOpen(firstPort));
  }

  // The first attempt's state is worthless to the second.
  const auto page = visit(callback("oauth=success&code=abc&state=" + firstState));
  EXPECT_TRUE(page.body.contains(QString("تعذر تسجيل الدخول")));
  ASSERT_TRUE(second->wait());
  EXPECT_FALSE(second->value->isSuccess);
  EXPECT_EQ(second->value->errorReason, QString("oauth_failed"));
}

TEST_F(DesktopGoogleSignInTest, CancelEndsTheAttemptAndClosesThePort) {
  DesktopOAuthServiceImpl service(options());
  auto out = start(service);
  const quint16 port = *service.listeningPort();
  service.cancel();
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(*out->value, DesktopOAuthResult::cancelled());
  EXPECT_FALSE(test::portOpen(port));
}

TEST_F(DesktopGoogleSignInTest, WithoutALoopbackServerTheLinkReturnsAndItsStateIsAcceptedOnce) {
  // Holds a loopback port for the whole test, so the service, told to use the same one, cannot
  // listen there.
  QTcpServer occupant;
  ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost));
  DesktopOAuthOptions o = options();
  o.loopbackPort = occupant.serverPort();
  DesktopOAuthServiceImpl service(std::move(o));

  // The task finishes without any callback: the result only says that the answer will come by
  // link, while the service keeps the state for acceptLinkState().
  auto out = runToOutcome(service.authenticate(QUrl("https://shop.example"), "google", {}));
  ASSERT_TRUE(out->value);
  EXPECT_EQ(*out->value, DesktopOAuthResult::waitingForDeepLink());
  EXPECT_EQ(lastRedirect(), QUrl("kivo://login"));
  EXPECT_TRUE(service.isWaitingForLink());
  const QString state = lastState();
  EXPECT_TRUE(service.acceptLinkState(state));
  EXPECT_FALSE(service.acceptLinkState(state));

  // A new attempt brings a new state. One wrong question uses it up, so the right value is refused
  // afterwards as well.
  ASSERT_TRUE(runToOutcome(service.authenticate(QUrl("https://shop.example"), "google", {}))->value);
  EXPECT_FALSE(service.acceptLinkState("forged"));
  EXPECT_FALSE(service.acceptLinkState(lastState()));  // forgotten after the first question
}

TEST_F(DesktopGoogleSignInTest, ABrowserThatCannotOpenEndsTheAttemptAtOnce) {
  m_browserOpens = false;
  DesktopOAuthServiceImpl refusing(options());
  auto out = runToOutcome(refusing.authenticate(QUrl("https://shop.example"), "google", {}));
  // The loopback server must be closed on this path too, since no browser will call it; the same
  // holds when the opener throws.
  EXPECT_EQ(*out->value, DesktopOAuthResult::browserUnavailable());
  EXPECT_EQ(out->value->errorMessage, QString("تعذر فتح المتصفح لتسجيل الدخول."));
  EXPECT_FALSE(refusing.listeningPort());

  DesktopOAuthOptions o = options();
  // An exception from the opener does not leave the task. It becomes an ordinary failed result
  // with the exception's text appended to the message.
  o.openBrowser = [](const QUrl&) -> bool { throw std::runtime_error("no handler for https"); };
  DesktopOAuthServiceImpl failing(std::move(o));
  out = runToOutcome(failing.authenticate(QUrl("https://shop.example"), "google", {}));
  EXPECT_EQ(out->value->errorMessage, QString("تعذر فتح المتصفح: no handler for https"));
  EXPECT_FALSE(failing.listeningPort());
}

TEST(DesktopOAuthResultText, NeverShowsTheCode) {
  // A code that is present prints as [REDACTED] and an absent one as null, so a log still shows
  // whether there was a code.
  const DesktopOAuthResult success{true, "google", QString("secret-code-123"), std::nullopt, std::nullopt};
  EXPECT_EQ(success.toString(),
            QString("DesktopOAuthResult(isSuccess: true, provider: google, code: [REDACTED], errorReason: null, "
                    "errorMessage: null)"));
  EXPECT_EQ(DesktopOAuthResult::waitingForDeepLink().toString(),
            QString("DesktopOAuthResult(isSuccess: false, provider: google, code: null, errorReason: waiting_deep_link, "
                    "errorMessage: null)"));
}

}  // namespace
}  // namespace kivo
