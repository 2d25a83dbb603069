/*
 * Drives AuthController through complete sign-in, restore, refresh and logout flows against a fake
 * service, and checks the user, error, busy flag, stored token and requests that result. A test
 * scripts replies on m_service, runs a controller task to its outcome, then reads the controller
 * and the recorded requests. The browser's part is played by the tests: the address to open is
 * recorded, and the return is made by visiting its redirect address with a chosen query. Time-outs
 * run on a manual clock. The last test stands apart and checks the Firebase sign-out over the host
 * channel, putting the shared engine binding back afterwards.
 */
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_controller_state_source.h"

#include "core/network/persistent_cookie_jar.h"
#include "core/platform/engine_binding.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/data/firebase_phone_auth_service.h"
#include "features/auth/data/loopback_browser.h"
#include "support/manual_time_source.h"

#include <kivo/engine/binary_messenger.h>

#include <QNetworkCookie>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

#include <string>
#include <vector>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runToOutcome;
using test::startTask;

// Records the platform sign-outs of a logout in the order they happen.
class RecordingGoogleSignIn final : public GoogleSignInClient {
public:
  explicit RecordingGoogleSignIn(QStringList& log) : m_log(log) {}
  QCoro::Task<void> disconnect() override {
    m_log << "google.disconnect";
    // Failing here lets the logout test prove that the later sign-outs still run.
    throw std::runtime_error("not signed in with Google");  // ignored by the logout
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the plain call at once instead of being kept in the task until it is awaited.
    co_return;
  }
  QCoro::Task<void> signOut() override {
    m_log << "google.signOut";
    co_return;
  }

private:
  // A reference, because the controller's options build the client on demand while the test keeps
  // the log. The log has to outlive the client.
  QStringList& m_log;
};

class AuthControllerTest : public test::AuthServiceFixture {
protected:
  AuthControllerTest() { m_controller = makeController(); }

  // Builds a controller wired to this fixture's clock, logs and fake service, so a second one made
  // in the same test writes to the same lists. The default port 0 names no fixed port; passing an
  // occupied one forces the sign-in that works without a loopback server.
  std::unique_ptr<AuthController> makeController(quint16 loopbackPort = 0) {
    DesktopOAuthOptions desktop;
    desktop.timeSource = &m_clock;
    desktop.loopbackPort = loopbackPort;
    // Returning true reports that the browser was opened. The recorded address is what lastState()
    // and lastRedirect() take apart later.
    desktop.openBrowser = [this](const QUrl& url) {
      m_opened << url;
      return true;
    };
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    // The blanks are deliberate: the logout test expects the id to reach the Google client
    // trimmed.
    options.googleWebClientId = QString("  web-client.apps.googleusercontent.com ");
    options.desktopOAuth = createDesktopOAuthPlatformService(std::move(desktop));
    options.googleSignIn = [this](std::optional<QString> serverClientId) {
      m_serverClientId = serverClientId;
      return std::make_unique<RecordingGoogleSignIn>(m_platformLog);
    };
    // The captured this lives in the lambda object, not in the coroutine's own frame, so the
    // options holding the lambda have to outlive the task it returns.
    options.firebaseSignOut = [this]() -> QCoro::Task<void> {
      m_platformLog << "firebase.signOut";
      co_return;
    };
    auto controller = std::make_unique<AuthController>(*m_repository, std::move(options));
    // Adds one entry per changed signal, holding the busy flag at that moment, so the list shows
    // both how often listeners were told and what they saw. The controller is also the
    // connection's context, so the raw pointer c is not used after the controller is gone.
    QObject::connect(controller.get(), &AuthController::changed, controller.get(),
                     [this, c = controller.get()] { m_loadingSeen << c->isLoading(); });
    return controller;
  }

  // The wildcard answers password, phone and desktop-exchange posts with the same token, so the
  // different sign-in routes share one setup. Loading the user is a separate request, and that is
  // where a blocked account shows up.
  void serveSignIn(bool blocked = false) {
    m_service.on("POST", "/api/auth/*", tokenReply("41|session"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7", blocked)));
  }
  // Gives nullopt when there is no error, so a comparison fails cleanly instead of dereferencing
  // an empty optional.
  std::optional<AuthErrorKind> errorKind() const {
    return m_controller->error() ? std::optional(m_controller->error()->kind) : std::nullopt;
  }
  // Needs at least one opened address, so call it after a browser sign-in has started. Full
  // decoding undoes the percent-encoding, giving the value the controller put in.
  QString lastState() const { return QUrlQuery(m_opened.last()).queryItemValue("state", QUrl::FullyDecoded); }
  QUrl lastRedirect() const { return QUrl(QUrlQuery(m_opened.last()).queryItemValue("redirect_uri", QUrl::FullyDecoded)); }

  // The controller holds a pointer to the clock, and its callbacks write to the lists below.
  // Members are destroyed in reverse order, so m_controller has to stay last to go first.
  test::ManualTimeSource m_clock;
  QList<QUrl> m_opened;
  QStringList m_platformLog;
  std::optional<QString> m_serverClientId;
  QList<bool> m_loadingSeen;
  std::unique_ptr<AuthController> m_controller;
};

TEST_F(AuthControllerTest, PasswordSignInStoresTheTokenAndLoadsTheUserWhileBusy) {
  serveSignIn();
  runToOutcome(test::asBool(m_controller->login("mona@example.com", " secret ", true)));
  ASSERT_TRUE(m_controller->user());
  EXPECT_EQ(m_controller->user()->id, QString("7"));
  EXPECT_EQ(m_controller->error(), std::nullopt);
  EXPECT_FALSE(m_controller->isLoading());
  // Just two signals for the whole sign-in: the token request and the user request share one busy
  // span, with no idle moment between them.
  EXPECT_EQ(m_loadingSeen, (QList<bool>{true, false}));
  EXPECT_EQ(AuthTokenStore::token(), QString("41|session"));
  // The password is sent exactly as typed, blanks included.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/login").at(0).json()->at("password"), " secret ");
  EXPECT_EQ(m_service.requestsTo("GET", "/api/user").at(0).header("authorization"), "Bearer 41|session");
}

TEST_F(AuthControllerTest, ABlockedUserIsNotSignedIn) {
  serveSignIn(/*blocked=*/true);
  runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
  EXPECT_EQ(m_controller->user(), std::nullopt);
  EXPECT_EQ(errorKind(), AuthErrorKind::accountBlocked);

  // The phone route reports through its result as well: a valid code for a blocked account gives
  // false, with the same error kind as the password route.
  auto signedIn = runToOutcome(m_controller->loginWithPhoneCode("123456", "+201001234567"));
  EXPECT_EQ(signedIn->value, false);
  EXPECT_EQ(errorKind(), AuthErrorKind::accountBlocked);
}

TEST_F(AuthControllerTest, ServiceFailuresBecomeTheirErrorKinds) {
  struct Case {
    const char* name;
    FakeResponse reply;
    AuthError expected;
  };
  // The rows show which replies keep the service's words. A 422 gives the first field error,
  // trimmed, rather than the general message. A 401 here means bad credentials whatever its text
  // says, and an expired page or a CSRF mismatch becomes a network error because its wording would
  // not help the user.
  const std::vector<Case> cases{
      {"credentials refused", FakeResponse::json(401, Json{{"message", "Invalid credentials."}}),
       AuthError::ofKind(AuthErrorKind::invalidCredentials)},
      {"401 on a sign-in path", FakeResponse::json(401, Json{{"message", "Too many devices"}}),
       AuthError::ofKind(AuthErrorKind::invalidCredentials)},
      {"validation", FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                                  {"errors", {{"email", {" The email has already been taken. ", "x"}},
                                                              {"password", {"Too short."}}}}}),
       AuthError::withMessage("The email has already been taken.")},
      {"page expired", FakeResponse::json(419, Json{{"message", "Page Expired"}}), AuthError::ofKind(AuthErrorKind::network)},
      {"csrf in a 500", FakeResponse::json(500, Json{{"message", "CSRF token MISMATCH."}}),
       AuthError::ofKind(AuthErrorKind::network)},
      {"plain service message", FakeResponse::json(403, Json{{"message", "Your phone number is not verified."}}),
       AuthError::withMessage("Your phone number is not verified.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the reply for the same path while the controller stays the same, so a row also
    // proves that the error left by the row before it is overwritten.
    m_service.on("POST", "/api/auth/login", c.reply);
    runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
    EXPECT_EQ(m_controller->user(), std::nullopt);
    EXPECT_FALSE(m_controller->isLoading());
    ASSERT_TRUE(m_controller->error());
    EXPECT_EQ(m_controller->error()->kind, c.expected.kind);
    EXPECT_EQ(m_controller->error()->message, c.expected.message);
  }

  // A body that is not JSON offers no message to show, so the kind is network and the cause is
  // kept in details.
  m_service.on("POST", "/api/auth/login", FakeResponse::text(500, "upstream exploded"));
  runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
  ASSERT_TRUE(m_controller->error());
  EXPECT_EQ(m_controller->error()->kind, AuthErrorKind::network);
  EXPECT_TRUE(m_controller->error()->details && !m_controller->error()->details->isEmpty());
}

TEST_F(AuthControllerTest, AnUnreachableServiceIsANetworkError) {
  auto client = clientFor(unreachableBackend());
  // The lambda refers to client, and the controller below refers to this repository. Declaring
  // them in this order destroys them in the reverse one, so nothing is used after its end.
  AuthRepository offline(client->httpClient(), [&client] { return client->clearPersistedSession(); });
  AuthController controller(offline, AuthControllerOptions{});
  runToOutcome(test::asBool(controller.login("mona@example.com", "pw", false)));
  ASSERT_TRUE(controller.error());
  EXPECT_EQ(controller.error()->kind, AuthErrorKind::network);
  EXPECT_FALSE(controller.isLoading());
}

TEST_F(AuthControllerTest, StartRestoresAnAcceptedSessionOnly) {
  // The token has to be stored before init(), which takes the session from the store; the header
  // check below confirms that this token was sent.
  QCoro::waitFor(AuthTokenStore::save("41|kept"));
  m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7")));
  runToOutcome(test::asBool(m_controller->init()));
  ASSERT_TRUE(m_controller->user());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/user").at(0).header("authorization"), "Bearer 41|kept");

  auto restarted = makeController();
  // A refused session at start is an ordinary signed-out state, so no error is shown.
  m_service.on("GET", "/api/user", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  runToOutcome(test::asBool(restarted->init()));
  EXPECT_EQ(restarted->user(), std::nullopt);
  EXPECT_EQ(restarted->error(), std::nullopt);

  // A blocked account is the exception: the service accepts the session, but the start ends
  // without a user and with an error that says why.
  m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7", /*blocked=*/true)));
  runToOutcome(test::asBool(restarted->init()));
  EXPECT_EQ(restarted->user(), std::nullopt);
  ASSERT_TRUE(restarted->error());
  EXPECT_EQ(restarted->error()->kind, AuthErrorKind::accountBlocked);
}

TEST_F(AuthControllerTest, PhoneCodeRequestKeepsOnlyTheLatestDebugCode) {
  m_service.on("POST", "/api/auth/phone/send-code", FakeResponse::json(200, Json{{"data", {{"debug_code", "4321"}}}}));
  EXPECT_EQ(runToOutcome(m_controller->sendPhoneLoginCode("+201001234567"))->value, true);
  EXPECT_EQ(m_controller->phoneDebugCode(), QString("4321"));
  // Success without a debug code has to clear the earlier one, otherwise 4321 would still be
  // offered for a newer request.
  m_service.on("POST", "/api/auth/phone/send-code", FakeResponse::json(200, Json{{"data", Json::object()}}));
  EXPECT_EQ(runToOutcome(m_controller->sendPhoneLoginCode("+201001234567"))->value, true);
  EXPECT_EQ(m_controller->phoneDebugCode(), std::nullopt);
  m_service.on("POST", "/api/auth/phone/send-code", FakeResponse::json(429, Json{{"message", "Slow down."}}));
  EXPECT_EQ(runToOutcome(m_controller->sendPhoneLoginCode("+201001234567"))->value, false);
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("Slow down."));
}

TEST_F(AuthControllerTest, LogoutEndsEveryPlatformSessionAfterTheService) {
  serveSignIn();
  runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
  m_service.on("POST", "/api/auth/logout", FakeResponse::json(200, Json::object()));
  runToOutcome(test::asBool(m_controller->logout()));
  EXPECT_EQ(m_controller->user(), std::nullopt);
  EXPECT_EQ(m_controller->error(), std::nullopt);
  // The order is part of the check, and the failing disconnect shows that one platform's error
  // does not stop the sign-outs after it.
  EXPECT_EQ(m_platformLog, (QStringList{"google.disconnect", "google.signOut", "firebase.signOut"}));
  EXPECT_EQ(m_serverClientId, QString("web-client.apps.googleusercontent.com"));
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
}

TEST_F(AuthControllerTest, LogoutWithTheServiceUnreachableStillSignsOutLocally) {
  auto client = clientFor(unreachableBackend());
  AuthRepository offline(client->httpClient(), [&client] { return client->clearPersistedSession(); });
  QStringList log;
  AuthControllerOptions options;
  options.googleSignIn = [&log](std::optional<QString>) { return std::make_unique<RecordingGoogleSignIn>(log); };
  options.firebaseSignOut = [&log]() -> QCoro::Task<void> {
    log << "firebase.signOut";
    co_return;
  };
  AuthController controller(offline, std::move(options));
  QCoro::waitFor(AuthTokenStore::save("41|session"));
  QNetworkCookie cookie("kivo_session", "abc");
  // Domain and path match the address asked for below. With a mismatch, cookiesForUrl() would come
  // back empty even if the logout had kept the cookie.
  cookie.setDomain("127.0.0.1");
  cookie.setPath("/");
  client->cookieJar().insertCookie(cookie);

  runToOutcome(test::asBool(controller.logout()));
  EXPECT_EQ(controller.user(), std::nullopt);
  ASSERT_TRUE(controller.error());
  EXPECT_EQ(controller.error()->kind, AuthErrorKind::network);
  EXPECT_EQ(AuthTokenStore::token(), std::nullopt);
  EXPECT_TRUE(client->cookieJar().cookiesForUrl(QUrl("http://127.0.0.1/")).isEmpty());
  // With the service unreachable, the token and cookies are cleared and the error is reported, but
  // the Google and Firebase sign-outs are not run. They follow a logout the service has answered.
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(AuthControllerTest, BrowserSignInOverTheLoopbackExchangesTheRightCodeOnce) {
  serveSignIn();
  // Started without waiting for the end, because the task stays pending until the browser returns.
  // By the time this call is back the address has been opened, which the next check relies on.
  auto out = startTask(test::asBool(m_controller->loginWithGoogle(" ref9 ")));
  ASSERT_EQ(m_opened.size(), 1);
  EXPECT_TRUE(m_controller->isLoading());
  EXPECT_EQ(QUrlQuery(m_opened.last()).queryItemValue("referral_code"), QString("ref9"));
  // Read while the sign-in is running, since the port is needed again at the end to show that the
  // server has closed.
  const quint16 port = *m_controller->desktopOAuth().listeningPort();

  QUrl callback = lastRedirect();
  // The return has to carry the state from the opened address; that ties it to this attempt and
  // lets the code be exchanged.
  callback.setQuery("oauth=success&provider=google&code=one-time-7&state=" + lastState());
  EXPECT_EQ(test::visit(callback).status, 200);
  ASSERT_TRUE(out->wait());
  ASSERT_TRUE(m_controller->user());
  EXPECT_FALSE(m_controller->isLoading());
  const auto exchanges = m_service.requestsTo("POST", "/api/auth/social/desktop/exchange");
  ASSERT_EQ(exchanges.size(), 1);
  // Compared as raw bytes, so key order and spacing count as well as the values.
  EXPECT_EQ(exchanges[0].body, QByteArray(R"({"provider":"google","code":"one-time-7"})"));
  EXPECT_FALSE(test::portOpen(port));
}

TEST_F(AuthControllerTest, AForgedBrowserReturnExchangesNothing) {
  serveSignIn();
  auto out = startTask(test::asBool(m_controller->loginWithGoogle()));
  QUrl callback = lastRedirect();
  // Has the form of a successful return, except that the state is not the one in the opened
  // address. The page shows a failure, and the code must not reach the service.
  callback.setQuery("oauth=success&provider=google&code=stolen&state=forged");
  EXPECT_TRUE(test::visit(callback).body.contains(QString("حدث خطأ أثناء تسجيل الدخول")));
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(m_controller->user(), std::nullopt);
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("google login failed. Please try again."));
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").isEmpty());
}

TEST_F(AuthControllerTest, BrowserSignInEndsByServiceReasonTimeOutOrCancel) {
  auto out = startTask(test::asBool(m_controller->loginWithGoogle()));
  QUrl callback = lastRedirect();
  // The state is correct here, so the reason is believed and turned into its own text instead of
  // the general failure.
  callback.setQuery("oauth=error&provider=google&reason=email_not_provided&state=" + lastState());
  test::visit(callback);
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("google did not provide an email address."));

  out = startTask(test::asBool(m_controller->loginWithGoogle()));
  // Moves the manual clock to the limit, so the time-out is reached without a real three-minute
  // wait.
  m_clock.advance(std::chrono::seconds(180));
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("انتهت مهلة تسجيل الدخول. يرجى المحاولة مرة أخرى."));

  out = startTask(test::asBool(m_controller->loginWithGoogle()));
  runToOutcome(test::asBool(m_controller->cancelDesktopSocialLogin()));
  // Checked before waiting for the pending sign-in and again after it, so its late finish must not
  // turn the busy flag back on. Cancelling is the user's choice and leaves no error.
  EXPECT_FALSE(m_controller->isLoading());
  ASSERT_TRUE(out->wait());
  EXPECT_EQ(m_controller->error(), std::nullopt);
  EXPECT_FALSE(m_controller->isLoading());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").isEmpty());
}

TEST_F(AuthControllerTest, ClosingTheControllerMidSignInClosesTheLoopbackServer) {
  auto out = startTask(test::asBool(m_controller->loginWithGoogle()));
  const quint16 port = *m_controller->desktopOAuth().listeningPort();
  // Destroys the controller while its sign-in task is still pending. The port was read first
  // because the controller cannot be asked after this.
  m_controller.reset();
  EXPECT_FALSE(test::portOpen(port));
  // Lets queued events run, so a continuation left behind by the sign-in would act now and its
  // exchange request would be seen.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").isEmpty());
}

TEST_F(AuthControllerTest, WithoutLoopbackTheKivoLinkFinishesTheSignInOnce) {
  // Keeps a port busy for the whole test. The controller made below is told to use that same port,
  // so its loopback server cannot start.
  QTcpServer occupant;
  ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost));
  m_controller = makeController(occupant.serverPort());
  serveSignIn();
  // The task ends without a user or an error, because the app link will finish the attempt later.
  // Staying busy would block the screen for a return that might not come.
  runToOutcome(test::asBool(m_controller->loginWithGoogle()));
  EXPECT_EQ(lastRedirect(), QUrl("kivo://login"));
  EXPECT_FALSE(m_controller->isLoading());
  EXPECT_EQ(m_controller->error(), std::nullopt);
  EXPECT_EQ(m_controller->user(), std::nullopt);

  // Saved because the same state is presented twice: first while the attempt is waiting, then
  // after it has been used up.
  const QString state = lastState();
  runToOutcome(test::asBool(m_controller->completeDesktopSocialLogin("link-code", "google", state)));
  ASSERT_TRUE(m_controller->user());
  ASSERT_EQ(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").size(), 1);

  // The same link again finds no attempt waiting for it.
  runToOutcome(test::asBool(m_controller->completeDesktopSocialLogin("link-code", "google", state)));
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("google login failed. Please try again."));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").size(), 1);
}

TEST_F(AuthControllerTest, TheRouterSeesTheSignedInUserAndEveryChange) {
  AuthControllerStateSource source(*m_controller);
  int changes = 0;
  QObject::connect(&source, &AuthStateSource::changed, [&changes] { ++changes; });
  EXPECT_EQ(source.currentUser(), std::nullopt);
  serveSignIn();
  runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
  ASSERT_TRUE(source.currentUser());
  EXPECT_EQ(source.currentUser()->id, QString("7"));
  // One change for the start of the sign-in and one for its end, the same two signals that
  // m_loadingSeen records elsewhere.
  EXPECT_EQ(changes, 2);
}

TEST_F(AuthControllerTest, SocialRedirectErrorTexts) {
  // Provider and reason are trimmed, and the reason is matched without regard to case. An unknown
  // reason falls back to the general text, which starts with "Social" when the provider is blank.
  // The expired and blocked texts do not name the provider.
  const struct {
    const char* provider;
    const char* reason;
    const char* text;
  } cases[] = {
      {"", "expired_code", "The desktop sign-in session expired. Please try again."},
      {" google ", " EMAIL_NOT_PROVIDED ", "google did not provide an email address."},
      {"google", "account_blocked", "This account is blocked."},
      {"google", "whatever", "google login failed. Please try again."},
      {"  ", "", "Social login failed. Please try again."},
  };
  for (const auto& c : cases) {
    // Emptied for each row so that the count below belongs to this one call.
    m_loadingSeen.clear();
    m_controller->setSocialRedirectError(c.provider, c.reason);
    EXPECT_EQ(m_controller->error(), AuthError::withMessage(c.text)) << c.reason;
    EXPECT_EQ(m_loadingSeen.size(), 1);
  }
  m_controller->clearError();
  EXPECT_EQ(m_controller->error(), std::nullopt);
  m_controller->clearError();
  // One signal is left from the last row and the first clearError() adds one, making two. The
  // second call finds no error to clear and must not signal.
  EXPECT_EQ(m_loadingSeen.size(), 2);
}

TEST_F(AuthControllerTest, RefreshKeepsThePreviousUserAndDoesNothingWhenSignedOut) {
  // Runs before a sign-in, so there is no user to refresh: no request is sent and listeners are
  // not told.
  runToOutcome(test::asBool(m_controller->refreshMe()));
  EXPECT_TRUE(m_loadingSeen.isEmpty());
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/user").isEmpty());

  serveSignIn();
  runToOutcome(test::asBool(m_controller->login("mona@example.com", "pw", false)));
  m_service.on("GET", "/api/user", FakeResponse::json(500, Json{{"message", "down"}}));
  m_loadingSeen.clear();
  runToOutcome(test::asBool(m_controller->refreshMe()));
  ASSERT_TRUE(m_controller->user());
  EXPECT_EQ(m_controller->user()->id, QString("7"));
  EXPECT_EQ(m_controller->error(), std::nullopt);
  // A single signal with the flag off: the refresh runs without showing as busy, and its failure
  // leaves both the user and the empty error as they were.
  EXPECT_EQ(m_loadingSeen, QList<bool>{false});
}

TEST_F(AuthControllerTest, EmailVerificationAndPasswordResetReportSuccessAsBool) {
  m_service.on("POST", "/api/auth/email/verify", FakeResponse::json(200, Json{{"data", {{"user", userJson("8")}}}}));
  EXPECT_EQ(runToOutcome(m_controller->verifyEmailCode("123456"))->value, true);
  EXPECT_EQ(m_controller->user()->id, QString("8"));
  // A success status is not enough. Without a user in data the verification counts as failed, with
  // a fixed text of its own.
  m_service.on("POST", "/api/auth/email/verify", FakeResponse::json(200, Json{{"data", Json::object()}}));
  EXPECT_EQ(runToOutcome(m_controller->verifyEmailCode("123456"))->value, false);
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("User payload missing"));

  m_service.on("POST", "/api/auth/forgot-password", FakeResponse::json(200, Json{{"message", "sent"}}));
  EXPECT_EQ(runToOutcome(m_controller->requestPasswordReset("m@x.eg"))->value, true);
  // This reply has no general message, so the shown text has to come from the first entry in
  // errors.
  m_service.on("POST", "/api/auth/reset-password",
               FakeResponse::json(422, Json{{"errors", {{"token", {"This password reset token is invalid."}}}}}));
  EXPECT_EQ(runToOutcome(m_controller->resetPassword("m@x.eg", "pw", "tk"))->value, false);
  EXPECT_EQ(m_controller->error(), AuthError::withMessage("This password reset token is invalid."));
}

// The host side of the Firebase channel: answers every call with success and records it.
class RecordingMessenger final : public engine::BinaryMessenger {
public:
  // One pair per call, the channel name and then the method name, in the order sent.
  std::vector<std::pair<std::string, std::string>> calls;
  void send(const std::string& channel, const engine::Bytes& message, engine::BinaryReply reply) override {
    const auto call = engine::StandardMethodCodec::decodeMethodCall(message);
    // A message that does not decode is still recorded, as "?", so the call count stays right.
    calls.emplace_back(channel, call ? call->method : std::string("?"));
    // Answers from the event loop after send() has returned, as a real host would. The lambda
    // takes its own copy of reply because the parameter is gone by then.
    if (reply) QTimer::singleShot(0, [reply] { reply(engine::StandardMethodCodec::encodeSuccessEnvelope()); });
  }
  void setMessageHandler(const std::string&, engine::BinaryMessageHandler) override {}
};

TEST(FirebasePhoneAuthServiceTest, SignsOutOverTheHostChannelAndSkipsWithoutAnEngine) {
  // The engine binding is shared by the whole process, so its state is saved before the test
  // replaces it.
  const bool hadEngine = EngineBinding::isInitialized();
  engine::BinaryMessenger* previous = EngineBinding::messenger();
  const QString previousAssets = EngineBinding::assetsPath();

  RecordingMessenger messenger;
  EngineBinding::initForTests(&messenger, previousAssets);
  EXPECT_TRUE(runToOutcome(test::asBool(FirebasePhoneAuthService::instance().signOut()))->value);
  ASSERT_EQ(messenger.calls.size(), 1u);
  EXPECT_EQ(messenger.calls[0], std::make_pair(std::string("kivo/firebase_auth"), std::string("signOut")));

  // With no messenger the sign-out still has to finish with success, and the count below stays at
  // one because nothing was sent.
  EngineBinding::initForTests(nullptr, previousAssets);
  EXPECT_TRUE(runToOutcome(test::asBool(FirebasePhoneAuthService::instance().signOut()))->value);
  EXPECT_EQ(messenger.calls.size(), 1u);

  // Puts back what was there before. If no engine had been set up, the binding is reset instead,
  // so later tests do not find it initialised with an empty messenger.
  if (hadEngine) {
    EngineBinding::initForTests(previous, previousAssets);
  } else {
    EngineBinding::reset();
  }
}

}  // namespace
}  // namespace kivo
