/*
 * Drives a real LoginScreen and AuthController against a fake HTTP service and checks the widgets,
 * the requests sent, the stored preferences and the navigation. The fixture wires these together:
 * open() builds the screen, the helpers find widgets by object name, and a recording navigator
 * collects the places the screen wants to go. Time comes from a manual clock and the browser is
 * replaced by a function that notes the address. Replies arrive through the event loop, so tests
 * wait with the QTRY macros before they read a result.
 */
#include "features/auth/presentation/screens/login_screen.h"

#include "app/router/app_router.h"
#include "app/router/home_location.h"
#include "app/router/router_view.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_form_widgets.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "features/auth/presentation/screens/auth_busy_button.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;

// Records where the screen sends the user.
Json sellerJson() {
  // The seller role with an active seller profile is what the sign-in test below expects to lead
  // to /seller/home; the fixture's default user goes to /customer/home.
  return Json{{"id", "9"},          {"full_name", "Sara Store"}, {"email", "sara@example.com"},
              {"email_verified", true}, {"roles", Json::array({"seller"})}, {"seller_profile", {{"is_active", true}}}};
}

// Holds everything a login test needs except the screen, which exists only after open(), so a test
// can set preferences, replies or another controller first.
class LoginScreenTest : public test::AuthServiceFixture {
protected:
  LoginScreenTest() {
    // The wildcard answers each POST below /api/auth/ with a session token. A test that needs
    // another reply registers its own route afterwards, as the failed sign-in test does for
    // /api/auth/login.
    m_service.on("POST", "/api/auth/*", tokenReply("41|session"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7")));
    m_controller = makeController();
    m_host.resize(1280, 720);
    // The screen is created as a child of this host, so its navigation ends up in m_navigator and
    // can be compared as plain paths.
    ScreenNavigator::attach(&m_host, &m_navigator);
  }
  // The screen was built on the controller, so it is deleted before the controller is released.
  ~LoginScreenTest() override {
    delete m_screen;
    m_controller.reset();
  }

  // `loopbackPort` taken by another listener makes the browser sign-in wait for the kivo link.
  std::unique_ptr<AuthController> makeController(quint16 loopbackPort = 0) {
    DesktopOAuthOptions desktop;
    desktop.timeSource = &m_clock;
    desktop.loopbackPort = loopbackPort;
    // Keeps the address and reports success, so the sign-in goes on as if a browser had opened.
    // The address is needed later to read the state value out of it.
    desktop.openBrowser = [this](const QUrl& url) {
      m_opened << url;
      return true;
    };
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    options.desktopOAuth = createDesktopOAuthPlatformService(std::move(desktop));
    // Finishes at once, so signing out needs no Firebase.
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    return std::make_unique<AuthController>(*m_repository, std::move(options));
  }

  LoginScreen* open(QHash<QString, QString> query = {}, bool keepError = false) {
    // Tests open the screen several times, and each call replaces the one before. Deleting the
    // null pointer of the first call does nothing.
    delete m_screen;
    // The query stands for the parameters of the /login route, and keepError decides whether an
    // error already on the controller survives the opening.
    m_screen = new LoginScreen(LoginScreenDeps{*m_controller, &homeLocationFor, &m_clock}, std::move(query), keepError,
                               &m_host);
    m_host.show();
    m_screen->resize(m_host.size());
    m_screen->show();
    return m_screen;
  }

  template <typename W = QWidget>
  W* find(const char* name) const {
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a pointer. The name in the output tells which widget was not found.
    W* widget = m_screen->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
  // isVisibleTo asks whether the widget would show if the screen did, so the result does not
  // depend on the state of the window itself.
  bool shown(const char* name) const { return find(name)->isVisibleTo(m_screen); }
  QString buttonText() const { return find<AuthBusyButton>("loginSubmit")->label(); }
  // Types as a person does, so the screen sees the edit.
  void typeInto(const char* name, const QString& text) const {
    field(name)->clear();
    // One key event is sent for each character, so the screen also reacts to every unfinished text
    // on the way.
    QTest::keyClicks(field(name), text);
  }
  // Replaces the whole text in one edit, as a paste does.
  void pasteInto(const char* name, const QString& text) const {
    // Selecting everything first makes the paste replace the old text in a single edit. Typed key
    // by key, a phone number would pass through other, shorter numbers, and the SMS test has to
    // avoid that.
    field(name)->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(field(name), QKeySequence::Paste);
    EXPECT_EQ(field(name)->text(), text);
  }
  void submit() const { find<QPushButton>("loginSubmit")->click(); }
  // Puts the controller into a browser attempt that waits for the kivo link; its state value.
  QString startBrowserAttemptWaitingForLink() {
    // Listening without a port number lets the system choose a free one. The new controller is
    // then told to use that same port, which is already taken.
    EXPECT_TRUE(m_occupant.listen(QHostAddress::LocalHost));
    m_controller = makeController(m_occupant.serverPort());
    auto outcome = test::startTask(m_controller->loginWithGoogle());
    // The login task ends here although nobody is signed in yet; the attempt stays open on the
    // controller until a link brings its state value back.
    EXPECT_TRUE(outcome->wait());
    // The last recorded address belongs to this attempt. A link with another state is refused, as
    // the "forged" case below shows.
    return QUrlQuery(m_opened.last()).queryItemValue("state", QUrl::FullyDecoded);
  }

  // Members are destroyed in reverse order, so the clock outlives the controller and the host that
  // come after it.
  test::ManualTimeSource m_clock;
  QList<QUrl> m_opened;
  QTcpServer m_occupant;
  std::unique_ptr<AuthController> m_controller;
  RecordingNavigator m_navigator{QStringLiteral("/login")};
  QWidget m_host;
  // Also a child of m_host. It stays null in tests that never call open().
  LoginScreen* m_screen = nullptr;
};

// Spaces do not matter and both the local and the +20 form count. 01312345678 has the right eleven
// digits but the prefix 013 is not accepted, and 0101234567 is one digit short.
TEST_F(LoginScreenTest, SmsSignInIsOfferedOnlyForAnEgyptianMobileNumber) {
  const struct {
    const char* identifier;
    bool offered;
  } cases[] = {{"mona@example.com", false}, {"010 1234 5678", true}, {"+20 11 2345 6789", true},
               {"01312345678", false},      {"0101234567", false}};
  open();
  for (const auto& c : cases) {
    // The same screen is used for all cases, so the offer must also disappear again when a phone
    // number gives way to one that does not fit.
    typeInto("loginIdentifier", QString::fromUtf8(c.identifier));
    EXPECT_EQ(shown("loginSmsInstead"), c.offered) << c.identifier;
  }
}

// An identifier of spaces counts as missing, not as malformed. The second case fills only the
// password, which shows that the two fields are judged separately. 01612345678 has eleven digits
// and still fails because of its prefix.
TEST_F(LoginScreenTest, TheFormNamesWhatIsMissingOrMalformedAndSendsNothing) {
  const struct {
    const char* identifier;
    const char* password;
    std::optional<QString> identifierError;
    std::optional<QString> passwordError;
  } cases[] = {
      {"", "", QString("Required."), QString("Required.")},
      {"   ", "pw", QString("Required."), std::nullopt},
      {"mona", "pw", QString("Please enter a valid email or phone number"), std::nullopt},
      {"01612345678", "pw", QString("Please enter a valid email or phone number"), std::nullopt},
  };
  open();
  for (const auto& c : cases) {
    field("loginIdentifier")->setText(QString::fromUtf8(c.identifier));
    field("loginPassword")->setText(QString::fromUtf8(c.password));
    submit();
    EXPECT_EQ(find<LoginTextField>("loginIdentifierField")->error(), c.identifierError) << c.identifier;
    EXPECT_EQ(find<LoginTextField>("loginPasswordField")->error(), c.passwordError) << c.identifier;
  }
  // Gives the event loop a turn, so that a request started by mistake would have a chance to show
  // up in the list checked next.
  QTest::qWait(0);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/login").isEmpty());
}

// A path has to begin with a single slash: "//evil" would name another host, "x" has no slash and
// the third is a full address, so all three fall back to the seller's home. Spaces around a good
// path are removed.
TEST_F(LoginScreenTest, AfterSignInTheContinueAddressIsFollowedOnlyWhenItIsAnInAppPath) {
  m_service.on("GET", "/api/user", FakeResponse::json(200, sellerJson()));
  const struct {
    const char* continueParam;
    const char* expected;
  } cases[] = {{"//evil", "/seller/home"},
               {"x", "/seller/home"},
               {"https://evil.example/seller", "/seller/home"},
               {"  /seller/orders ", "/seller/orders"},
               {nullptr, "/seller/home"}};
  for (const auto& c : cases) {
    // The reset is static, so the stored token does not belong to one controller; without it a
    // case could begin with the sign-in of the case before.
    AuthTokenStore::resetMemoryForTests();
    m_navigator.gone.clear();
    QHash<QString, QString> query;
    // For nullptr the key is left out of the query altogether, which is not the same as an empty
    // value.
    if (c.continueParam) query.insert("continue", QString::fromUtf8(c.continueParam));
    m_controller = makeController();
    open(query);
    field("loginIdentifier")->setText(" sara@example.com ");
    field("loginPassword")->setText(" pass word ");
    submit();
    // The sign-in ends some event loop turns after submit(), so the list is polled before it is
    // compared.
    QTRY_VERIFY(!m_navigator.gone.isEmpty());
    QTest::qWait(0);  // a second report of the same sign-in must not navigate again
    EXPECT_EQ(m_navigator.gone, QStringList{QString::fromLatin1(c.expected)}) << (c.continueParam ? c.continueParam : "-");
  }
  const auto logins = m_service.requestsTo("POST", "/api/auth/login");
  ASSERT_FALSE(logins.isEmpty());
  // The e-mail was typed with spaces around it and is sent without them, while the password below
  // keeps its own.
  EXPECT_EQ(logins.last().json()->at("email"), "sara@example.com");
  EXPECT_EQ(logins.last().json()->at("password"), " pass word ");  // exactly as typed
}

TEST_F(LoginScreenTest, RememberMeKeepsOnlyTheEmailAndNeverAPassword) {
  Preferences& prefs = Preferences::instance();
  prefs.setBool(LoginScreen::kRememberMeKey, true);
  prefs.setString(LoginScreen::kRememberEmailKey, "  Mona@Example.com ");
  prefs.setString(LoginScreen::kRememberPasswordKey, "old-secret");
  open();
  EXPECT_FALSE(prefs.contains(LoginScreen::kRememberPasswordKey));  // removed on opening
  EXPECT_TRUE(find<QCheckBox>("loginRememberMe")->isChecked());

  // The chip follows the identifier while it starts the remembered e-mail.
  const struct {
    const char* typed;
    bool chip;
  } prefixes[] = {{"", true}, {"mo", true}, {"MONA@", true}, {"sara", false}};
  for (const auto& c : prefixes) {
    field("loginIdentifier")->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(shown("loginRememberedEmail"), c.chip) << c.typed;
  }
  // The last prefix, "sara", hid the chip; emptying the field brings it back so that it can be
  // clicked.
  field("loginIdentifier")->clear();
  find<QPushButton>("loginRememberedEmail")->click();
  EXPECT_EQ(field("loginIdentifier")->text(), QString("Mona@Example.com"));

  // Turning it off forgets the e-mail at once.
  find<QCheckBox>("loginRememberMe")->click();
  EXPECT_EQ(prefs.getBool(LoginScreen::kRememberMeKey), false);
  EXPECT_FALSE(prefs.contains(LoginScreen::kRememberEmailKey));
  // An empty identifier showed the chip earlier in this test, so a hidden one now means there is
  // no address left to offer.
  field("loginIdentifier")->clear();
  EXPECT_FALSE(shown("loginRememberedEmail"));
}

TEST_F(LoginScreenTest, APasswordSignInStoresTheChoiceAndTheTrimmedEmailOnlyWhenOn) {
  Preferences& prefs = Preferences::instance();
  for (const bool remember : {true, false}) {
    prefs.setString(LoginScreen::kRememberEmailKey, "earlier@example.com");
    // Starts from the opposite of the wanted choice, so the value checked at the end cannot simply
    // be the one stored here.
    prefs.setBool(LoginScreen::kRememberMeKey, !remember);
    AuthTokenStore::resetMemoryForTests();
    m_controller = makeController();
    open();
    if (find<QCheckBox>("loginRememberMe")->isChecked() != remember) find<QCheckBox>("loginRememberMe")->click();
    // Written after open(), because opening the screen already removes this key. If it is gone at
    // the end, the sign-in removed it.
    prefs.setString(LoginScreen::kRememberPasswordKey, "left-by-an-old-version");
    field("loginIdentifier")->setText("  mona@example.com ");
    field("loginPassword")->setText("pw");
    submit();
    QTRY_VERIFY(m_controller->user().has_value());
    // Polled, since the preference may be written a little after the user appears on the
    // controller.
    QTRY_COMPARE(prefs.getBool(LoginScreen::kRememberMeKey), std::optional<bool>(remember));
    // With the choice on, the trimmed address replaces the earlier one; with it off, the earlier
    // address must be gone too.
    EXPECT_EQ(prefs.getString(LoginScreen::kRememberEmailKey),
              remember ? std::optional<QString>("mona@example.com") : std::nullopt);
    EXPECT_FALSE(prefs.contains(LoginScreen::kRememberPasswordKey));
  }
}

TEST_F(LoginScreenTest, SmsCodeSignInFollowsTheNumberTheCodeWasSentTo) {
  // Saved up front so that the verify request has a referral code to carry; the last line of the
  // test checks that it was used up.
  ReferralCodeStore().save("AB12");
  open();
  typeInto("loginIdentifier", "010 1234 5678");
  find<QPushButton>("loginSmsInstead")->click();
  EXPECT_EQ(m_screen->mode(), LoginScreen::Mode::smsBeforeCode);
  EXPECT_TRUE(shown("loginSmsNote"));
  EXPECT_EQ(buttonText(), QString("Send code"));

  submit();
  QTRY_COMPARE(m_screen->mode(), LoginScreen::Mode::smsCodeSent);
  // The number goes out in international form: "010 1234 5678" loses its spaces and its leading 0
  // and gets +20 in front, giving +201012345678.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/phone/send-code").at(0).json()->at("phone"), "+201012345678");
  EXPECT_EQ(buttonText(), QString("Verify code"));
  EXPECT_TRUE(shown("loginCode"));

  // Retyping the same number keeps the code; another number asks for a new one.
  pasteInto("loginIdentifier", "+20 10 1234 5678");
  EXPECT_EQ(m_screen->mode(), LoginScreen::Mode::smsCodeSent);
  // Five digits are refused on the screen. The single verify request counted at the end confirms
  // that this attempt sent nothing.
  field("loginCode")->setText("12345");
  submit();
  EXPECT_EQ(find<LoginTextField>("loginCodeField")->error(), QString("Enter the 6-digit verification code."));
  // A code belongs to the number it was sent to, so another number hides the code field and the
  // screen starts over with sending.
  pasteInto("loginIdentifier", "01112345678");
  EXPECT_EQ(m_screen->mode(), LoginScreen::Mode::smsBeforeCode);
  EXPECT_FALSE(shown("loginCode"));
  EXPECT_EQ(buttonText(), QString("Send code"));

  submit();
  QTRY_COMPARE(m_screen->mode(), LoginScreen::Mode::smsCodeSent);
  // The "a" is dropped while typing, which leaves exactly the six digits the form asks for.
  typeInto("loginCode", "12a3456");  // only digits are taken
  EXPECT_EQ(field("loginCode")->text(), QString("123456"));
  submit();
  QTRY_COMPARE(m_navigator.gone, QStringList{"/customer/home"});
  const auto verify = m_service.requestsTo("POST", "/api/auth/phone/verify");
  ASSERT_EQ(verify.size(), 1);
  // The second number, since the code being checked was sent to that one.
  EXPECT_EQ(verify[0].json()->at("phone"), "+201112345678");
  EXPECT_EQ(verify[0].json()->at("code"), "123456");
  EXPECT_EQ(verify[0].json()->at("referral_code"), "AB12");
  EXPECT_EQ(ReferralCodeStore().read(), QString());
}

// The form rule accepts an e-mail or a phone number in either mode, so the field shows no error.
// Sending the code has its own check for a phone number, which answers with the snack bar and
// stops before any request.
TEST_F(LoginScreenTest, InSmsModeAnEmailPassesTheFormButGetsThePhoneSnackBar) {
  open();
  typeInto("loginIdentifier", "01012345678");
  find<QPushButton>("loginSmsInstead")->click();
  typeInto("loginIdentifier", "mona@example.com");
  submit();
  EXPECT_EQ(find<LoginTextField>("loginIdentifierField")->error(), std::nullopt);
  KivoSnackBar* bar = KivoSnackBar::current(m_screen);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), QString("Please enter a valid Egyptian phone number"));
  QTest::qWait(0);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/phone/send-code").isEmpty());

  find<QPushButton>("loginPasswordInstead")->click();
  EXPECT_EQ(m_screen->mode(), LoginScreen::Mode::password);
  EXPECT_EQ(buttonText(), QString("Login"));
}

TEST_F(LoginScreenTest, TheKivoLinkFinishesTheWaitingBrowserSignInOnce) {
  const QString state = startBrowserAttemptWaitingForLink();
  // The value " Success " shows that spaces and capitals in the oauth parameter are tolerated.
  const QHash<QString, QString> link{{"oauth", " Success "}, {"provider", "google"}, {"code", "C"}, {"state", state}};
  open(link);
  QTRY_COMPARE(m_navigator.gone, QStringList{"/customer/home"});
  ASSERT_TRUE(m_controller->user().has_value());

  // The same link again (the route re-delivered) does nothing.
  m_screen->setRouteQuery(link);
  QTest::qWait(0);
  QTest::qWait(0);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").size(), 1);
  EXPECT_EQ(m_controller->error(), std::nullopt);
}

// Does the same as the test before, but with a real router building the page from its address.
// open() is not called, so m_screen stays null and the recording navigator plays no part.
TEST_F(LoginScreenTest, TheKivoLinkReachesTheLoginPageThroughTheRouter) {
  const QString state = startBrowserAttemptWaitingForLink();
  RouteTable routes{
      RouteDef::page("/login", "LoginScreen",
                     [this](const RouteState& s) -> QWidget* {
                       // The pointer form of any_cast gives null for any other type of extra, so
                       // keepError is true only when the marker was passed along.
                       return new LoginScreen(LoginScreenDeps{*m_controller, &homeLocationFor, &m_clock},
                                              s.queryParameters, std::any_cast<LoginKeepsErrorOnOpen>(&s.extra));
                     }),
      RouteDef::page("/customer/home", "CustomerHomeScreen"),
  };
  AppRouter router(routes, {}, "/login");
  RouterView view(&router);
  view.resize(1280, 720);
  view.show();
  // Percent-encoding keeps characters such as "+" or "&" in the state from being read as part of
  // the query syntax.
  router.go("/login?oauth=success&provider=google&code=C&state=" + QUrl::toPercentEncoding(state));
  QTRY_COMPARE(router.currentLocation(), QString("/customer/home"));
  const auto exchanges = m_service.requestsTo("POST", "/api/auth/social/desktop/exchange");
  ASSERT_EQ(exchanges.size(), 1);
  EXPECT_EQ(exchanges[0].json()->at("code"), "C");
}

TEST_F(LoginScreenTest, ARefusedLinkShowsTheSocialErrorAtPlainLogin) {
  // The state value is not needed: the first link reports an error by itself, and the second
  // brings a state that does not match.
  startBrowserAttemptWaitingForLink();
  const struct {
    QHash<QString, QString> link;
    const char* error;
  } cases[] = {
      {{{"oauth", "error"}, {"provider", "google"}, {"reason", "email_not_provided"}},
       "google did not provide an email address."},
      {{{"oauth", "success"}, {"provider", "google"}, {"code", "C"}, {"state", "forged"}},
       "google login failed. Please try again."},
  };
  for (const auto& c : cases) {
    m_navigator.gone.clear();
    // Both lists are emptied for each case, so that the checks below see exactly one move and its
    // one extra.
    m_navigator.goExtras.clear();
    open(c.link);
    QTRY_COMPARE(m_navigator.gone, QStringList{"/login"});
    ASSERT_EQ(m_navigator.goExtras.size(), 1);
    // The marker travels with the move to /login and tells the new page to leave the error alone.
    EXPECT_NE(std::any_cast<LoginKeepsErrorOnOpen>(&m_navigator.goExtras.first()), nullptr);
    ASSERT_TRUE(m_controller->error().has_value());
    EXPECT_EQ(m_controller->error()->message, QString::fromUtf8(c.error));

    // The plain page it opens keeps the error on screen.
    open({}, /*keepError=*/true);
    QTest::qWait(0);
    EXPECT_EQ(find<QLabel>("loginError")->text(), QString::fromUtf8(c.error));
    EXPECT_TRUE(shown("loginError"));
  }
  // Neither link may reach the exchange, not even the one that claims success with a code.
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/social/desktop/exchange").isEmpty());

  // Opening /login afresh clears an error left on the controller.
  open();
  // Polled, because the error may be cleared only after open() has returned.
  QTRY_VERIFY(!m_controller->error().has_value());
  EXPECT_FALSE(shown("loginError"));
}

TEST_F(LoginScreenTest, WhileTheBrowserSignInRunsOnlyCancelStaysUsable) {
  Preferences::instance().setBool(LoginScreen::kRememberMeKey, true);
  // With a remembered address the chip exists too, so its state can be checked while the sign-in
  // runs.
  Preferences::instance().setString(LoginScreen::kRememberEmailKey, "mona@example.com");
  open();
  find<QPushButton>("loginGoogle")->click();
  // Nothing ever answers the opened address, so the attempt keeps loading until Cancel is clicked.
  QTRY_VERIFY(m_controller->isLoading());
  EXPECT_TRUE(shown("loginGoogleWaiting"));
  EXPECT_EQ(find<QLabel>("loginGoogleWaitingText")->text(), QString("Waiting for browser sign-in..."));
  for (const char* name : {"loginGoogle", "loginIdentifier", "loginPassword", "loginRememberMe", "loginForgotPassword",
                           "loginSubmit", "loginSignUp"}) {
    EXPECT_FALSE(find(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(find<AuthBusyButton>("loginSubmit")->isBusy());
  // The chip is not among the widgets that get disabled.
  EXPECT_TRUE(find("loginRememberedEmail")->isEnabled());
  EXPECT_TRUE(find("loginGoogleCancel")->isEnabled());

  find<QPushButton>("loginGoogleCancel")->click();
  QTRY_VERIFY(!m_controller->isLoading());
  EXPECT_FALSE(shown("loginGoogleWaiting"));
  EXPECT_TRUE(find("loginSubmit")->isEnabled());
  // Giving up is the user's own choice and therefore leaves no error behind.
  EXPECT_EQ(m_controller->error(), std::nullopt);
}

// Text from the server is trimmed and shown the same in both languages. A blank message falls back
// to the general text, and so does the unexpected kind, whose details "boom" never reach the
// screen.
TEST_F(LoginScreenTest, ErrorTextsByKind) {
  const struct {
    AuthError error;
    const char* en;
    const char* ar;
  } cases[] = {
      {AuthError::ofKind(AuthErrorKind::accountBlocked), "Account is blocked.", "الحساب موقوف."},
      {AuthError::ofKind(AuthErrorKind::invalidCredentials), "Invalid credentials.", "البريد أو كلمة المرور غير صحيحة."},
      {AuthError::ofKind(AuthErrorKind::network), "Network error. Please try again.", "حدث خطأ في الشبكة. حاول مرة أخرى."},
      {AuthError::ofKind(AuthErrorKind::googleMisconfigured),
       "Google Sign-In is not configured for this Android app (SHA-1 / package name).",
       "تسجيل الدخول بجوجل غير مُعد لهذا التطبيق على أندرويد (SHA-1 / اسم الحزمة)."},
      {AuthError::withMessage("  Too many attempts. "), "Too many attempts.", "Too many attempts."},
      {AuthError::withMessage("   "), "Unexpected error.", "حدث خطأ غير متوقع."},
      {AuthError::ofKind(AuthErrorKind::unexpected, QString("boom")), "Unexpected error.", "حدث خطأ غير متوقع."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loginErrorText(c.error, false), QString::fromUtf8(c.en));
    EXPECT_EQ(loginErrorText(c.error, true), QString::fromUtf8(c.ar));
  }
}

TEST_F(LoginScreenTest, AFailedSignInShowsItsErrorAndKeepsTheFields) {
  // Takes the place of the fixture's wildcard reply for this one path.
  m_service.on("POST", "/api/auth/login", FakeResponse::json(401, Json{{"message", "Invalid credentials."}}));
  open();
  field("loginIdentifier")->setText("mona@example.com");
  field("loginPassword")->setText("wrong");
  submit();
  QTRY_COMPARE(find<QLabel>("loginError")->text(), QString("Invalid credentials."));
  EXPECT_TRUE(shown("loginError"));
  // The how-to-fix part does not appear for wrong credentials.
  EXPECT_FALSE(shown("loginHowToFix"));
  EXPECT_EQ(field("loginPassword")->text(), QString("wrong"));
  EXPECT_TRUE(m_navigator.gone.isEmpty());
}

TEST_F(LoginScreenTest, ArabicLaysTheScreenOutRightToLeft) {
  // Set on the host, since Qt passes a widget's locale down to its children.
  m_host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  open();
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(find<QLabel>("loginTitle")->text(), QString("تسجيل الدخول"));
  EXPECT_EQ(buttonText(), QString("دخول"));
  EXPECT_EQ(find<QLabel>("loginDivider")->text(), QString("أو البريد الإلكتروني / الموبايل"));
  // The screen is already open here, so texts and direction have to change in place.
  m_host.setLocale(QLocale(QLocale::English));
  EXPECT_EQ(m_screen->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(buttonText(), QString("Login"));
}

// The second key restarts the wait. It comes at 600 ms, so at 1499 ms the glow is still on,
// although 900 ms have long passed since the first key, and at 1500 ms it ends.
TEST_F(LoginScreenTest, TypingGlowsUntil900msAfterTheLastKey) {
  open();
  QTest::keyClicks(field("loginIdentifier"), "m");
  EXPECT_TRUE(m_screen->isTyping());
  m_clock.advance(std::chrono::milliseconds(600));
  QTest::keyClicks(field("loginIdentifier"), "o");
  m_clock.advance(std::chrono::milliseconds(899));
  EXPECT_TRUE(m_screen->isTyping());
  m_clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(m_screen->isTyping());
}

// A push keeps the login page underneath, so the user can come back to it; go replaces it.
TEST_F(LoginScreenTest, ForgotPasswordOpensOnTopAndSignUpReplaces) {
  open();
  find<QPushButton>("loginForgotPassword")->click();
  EXPECT_EQ(m_navigator.pushed, QStringList{"/forgot-password"});
  find<QPushButton>("loginSignUp")->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/register"});
}

}  // namespace
}  // namespace kivo
