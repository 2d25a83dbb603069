/*
 * Checks the sign-up form from field rules to the page reached after success, working the widgets
 * by object name while a scripted service answers an AuthController. A press on the create button
 * first meets the checks on the screen, and only a form that passes them leads to a request; the
 * tests therefore look at both the messages and the number of requests. Success ends in an address
 * recorded by the navigator, failure in the shared error line. The pending referral code lives in
 * a store outside the screen, so tests set it before opening. The last test checks the error texts
 * alone, without a screen.
 */
#include "features/auth/presentation/screens/register_screen.h"

#include "app/router/home_location.h"
#include "core/navigation/screen_navigator.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "features/auth/presentation/screens/register_form_support.h"
#include "core/widgets/kivo_spinner.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <vector>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;

// Records where the screen sends the user, and whether someone was signed in at that moment.
class RegisterScreenTest : public test::AuthServiceFixture {
protected:
  // Scripts no replies itself; tests that expect a request set them first.
  RegisterScreenTest() {
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    DesktopOAuthOptions desktop;
    // Reports that no browser could be opened, so a test cannot start a real one.
    desktop.openBrowser = [](const QUrl&) { return false; };
    options.desktopOAuth = std::make_unique<DesktopOAuthServiceImpl>(std::move(desktop));
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    m_auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    // Made on the heap because the host becomes its parent and deletes it. Tests may use the
    // pointer as long as the host lives.
    m_navigator = new RecordingNavigator;
    m_navigator->setParent(&m_host);
    ScreenNavigator::attach(&m_host, m_navigator);
  }
  // The order matters. Members are destroyed in reverse order, so m_auth would go before m_host,
  // and a screen left in the host would outlive the controller it was built on.
  ~RegisterScreenTest() override {
    delete m_screen.data();
    m_auth.reset();
  }

  // Sets the locale before building the screen, so the first texts are already in the right
  // language. It does not delete an earlier screen: a test that opens several deletes the old one
  // itself, which also sets the QPointer to null.
  RegisterScreen* open(const QString& location = QStringLiteral("/register"), bool arabic = false) {
    if (arabic) m_host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    m_screen = new RegisterScreen(*m_auth, &homeLocationFor, QUrl(location), &m_host);
    return m_screen;
  }
  // Both replies are needed for a success: the first gives the token, the second the user, whose
  // id 21 is what a test later finds in the controller.
  void serveRegistration() {
    m_service.on("POST", "/api/auth/register", tokenReply("12|fresh"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("21")));
  }
  // T must match the real type as well as the name. Input and wrapper have different names:
  // "email" is the line edit, "emailField" the form field around it that holds the error.
  template <typename T = QWidget>
  T* part(const char* name) const {
    T* found = m_screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void fill(const QString& name, const QString& email, const QString& password, const QString& confirmation) {
    part<QLineEdit>("fullName")->setText(name);
    part<QLineEdit>("email")->setText(email);
    part<QLineEdit>("password")->setText(password);
    part<QLineEdit>("confirmPassword")->setText(confirmation);
  }
  QString fieldError(const char* field) const { return part<RegisterFormField>(field)->error(); }
  // The host is not shown in these tests, so isVisible() would be false for every widget.
  // isHidden() still tells whether the line itself is switched off, and its text then counts as no
  // error.
  QString errorLine() const {
    auto* line = part<QLabel>("errorLine");
    return line->isHidden() ? QString() : line->text();
  }
  QList<test::RecordedRequest> registrations() const { return m_service.requestsTo("POST", "/api/auth/register"); }
  void pressCreate() { part<QPushButton>("createAccount")->click(); }

  QWidget m_host;
  RecordingNavigator* m_navigator = nullptr;  // owned by the host
  std::unique_ptr<AuthController> m_auth;
  QPointer<RegisterScreen> m_screen;
};

// The name is measured after trimming, so "  Mo  " has two letters and fails. Passwords are
// compared as typed: "secret12 " has nine characters and differs from "secret12".
TEST_F(RegisterScreenTest, FieldRulesBlockTheRequestWithTheirMessages) {
  struct Case {
    const char* name;
    QString fullName, email, password, confirmation;
    QString nameError, emailError, passwordError, confirmationError;
  };
  const QString required = "Required.";
  const std::vector<Case> cases{
      {"everything empty", "", "", "", "", "Enter your full name.", required, "Password must be at least 8 characters.",
       required},
      {"two letters with spaces around", "  Mo  ", "mona@example.com", "secret12", "secret12", "Enter your full name.", "",
       "", ""},
      {"blank e-mail", "Mona", "   ", "secret12", "secret12", "", required, "", ""},
      {"e-mail without at sign", "Mona", "mona.example.com", "secret12", "secret12", "", "Invalid email.", "", ""},
      {"seven characters", "Mona", "mona@example.com", "secret1", "secret1", "", "",
       "Password must be at least 8 characters.", ""},
      {"confirmation differs", "Mona", "mona@example.com", "secret12", "secret13", "", "", "", "Passwords do not match."},
      {"confirmation trimmed is not equal", "Mona", "mona@example.com", "secret12 ", "secret12", "", "", "",
       "Passwords do not match."},
  };
  // One screen serves all rows, so each press must also clear the errors of the row before. The
  // second row, for example, expects the e-mail error of the first to be gone.
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill(c.fullName, c.email, c.password, c.confirmation);
    pressCreate();
    EXPECT_EQ(fieldError("fullNameField"), c.nameError);
    EXPECT_EQ(fieldError("emailField"), c.emailError);
    EXPECT_EQ(fieldError("passwordField"), c.passwordError);
    EXPECT_EQ(fieldError("confirmPasswordField"), c.confirmationError);
    // Errors of single fields stay at their fields and do not reach the shared line.
    EXPECT_EQ(errorLine(), QString());
  }
  // Checked once after the loop, so it covers the presses of every row.
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(RegisterScreenTest, FieldMessagesAreArabicOnAnArabicScreen) {
  open("/register", /*arabic=*/true);
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(part<QLabel>("title")->text(), QString("إنشاء حساب"));
  // Breaks all four rules at once: two letters, no at sign, five characters and a different
  // confirmation. One press must show all four messages.
  fill("ab", "mona", "short", "other");
  pressCreate();
  EXPECT_EQ(fieldError("fullNameField"), QString("اكتب الاسم الكامل بشكل صحيح."));
  EXPECT_EQ(fieldError("emailField"), QString("بريد إلكتروني غير صالح."));
  EXPECT_EQ(fieldError("passwordField"), QString("كلمة المرور يجب أن تكون 8 أحرف على الأقل."));
  EXPECT_EQ(fieldError("confirmPasswordField"), QString("كلمتا المرور غير متطابقتين."));
}

TEST_F(RegisterScreenTest, APageBuiltAloneTakesTheLanguageOfWhereItIsShown) {
  // The router builds pages without a parent and puts them into its view afterwards.
  m_screen = new RegisterScreen(*m_auth, &homeLocationFor, QUrl("/register"));
  EXPECT_EQ(part<QPushButton>("signIn")->text(), QString("Sign in"));
  // The screen has no parent yet, so this change cannot reach it. It takes the language over when
  // setParent() joins it to the host.
  m_host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  m_screen->setParent(&m_host);
  // Read directly after setParent(), without running the event loop: the texts must change within
  // that call.
  EXPECT_EQ(part<QPushButton>("signIn")->text(), QString("تسجيل الدخول"));
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
}

TEST_F(RegisterScreenTest, SuccessSendsTheTrimmedFormAndGoesToTheNewUsersHome) {
  serveRegistration();
  open();
  // Three letters pass, and eight spaces are a password of eight characters.
  fill("  Abc ", " mona@example.com ", "        ", "        ");
  pressCreate();
  QTRY_COMPARE(m_navigator->gone, QStringList{"/customer/home"});
  ASSERT_EQ(registrations().size(), 1);
  // The whole body is compared, so an extra key would fail too. Name and e-mail are trimmed while
  // the passwords keep their spaces, and without a code there is no referral_code key at all.
  EXPECT_EQ(*registrations().at(0).json(), (Json{{"full_name", "Abc"},
                                                 {"email", "mona@example.com"},
                                                 {"password", "        "},
                                                 {"password_confirmation", "        "}}));
  ASSERT_TRUE(m_auth->user());
  EXPECT_EQ(m_auth->user()->id, QString("21"));
}

// The code is cleaned before use: "ab-12" from the address loses its hyphen and is sent as AB12.
TEST_F(RegisterScreenTest, TheReferralCodeComesFromTheAddressFirstThenFromTheStore) {
  struct Case {
    const char* name;
    QString location;
    QString pending;
    std::optional<std::string> sent;
  };
  const std::vector<Case> cases{
      {"address wins over the store", "/register?ref=ab-12", "ZZ99", "AB12"},
      {"pending code from the store", "/register", "ZZ99", "ZZ99"},
      {"neither", "/register", "", std::nullopt},
  };
  serveRegistration();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The service and the navigator are shared by all rows; clearing them makes
    // registrations().at(0) and the single address belong to this row.
    m_service.clearRequests();
    m_navigator->gone.clear();
    // Must come before open(), since the invite box is checked before anything is pressed. The
    // empty string in the last row stands for no pending code.
    ReferralCodeStore().save(c.pending);
    open(c.location);
    // The box is visible exactly when a code will be sent. Its text is set even while the box is
    // hidden, which is why the next check holds in the last row too.
    EXPECT_EQ(part("inviteBox")->isHidden(), !c.sent.has_value());
    EXPECT_EQ(part<QLabel>("inviteText")->text(), QString("Invite link applied automatically."));
    fill("Mona Adel", "mona@example.com", "secret12", "secret12");
    pressCreate();
    QTRY_COMPARE(m_navigator->gone.size(), 1);
    const Json body = *registrations().at(0).json();
    if (c.sent) {
      EXPECT_EQ(body.value("referral_code", ""), *c.sent);
    } else {
      EXPECT_FALSE(body.contains("referral_code"));
    }
    // Holds for the first row as well: AB12 from the address was sent, yet the unused ZZ99 is
    // removed with it.
    EXPECT_EQ(ReferralCodeStore().read(), QString()) << "a success removes the pending code";
    // open() only overwrites the pointer, so without this the old screen would remain in the host
    // beside the new one.
    delete m_screen.data();
  }
}

// The invite box proves that the code was taken from the address, and the empty store that opening
// the page leaves no pending code behind.
TEST_F(RegisterScreenTest, AnAddressCodeIsNotWrittenToTheStore) {
  open("/register?ref=INV7");
  EXPECT_FALSE(part("inviteBox")->isHidden());
  EXPECT_EQ(ReferralCodeStore().read(), QString());
}

// The form is empty as well, yet no field complains: the terms are checked before the fields and
// stop the press there.
TEST_F(RegisterScreenTest, UntickedTermsShowOnlyTheTermsMessageAndSendNothing) {
  open();
  auto* terms = part<QCheckBox>("agreeToTerms");
  EXPECT_TRUE(terms->isChecked());
  terms->setChecked(false);
  pressCreate();
  EXPECT_EQ(errorLine(), QString("You must agree to the terms first."));
  for (const char* field : {"fullNameField", "emailField", "passwordField", "confirmPasswordField"})
    EXPECT_EQ(fieldError(field), QString()) << field;
  EXPECT_EQ(m_service.requestCount(), 0);

  // Ticking the box is enough to remove the message; no second press is needed.
  terms->setChecked(true);
  EXPECT_EQ(errorLine(), QString());
}

TEST_F(RegisterScreenTest, AFailureShowsTheServiceTextKeepsTheFormAndEndsTheBusyState) {
  // The reply carries a general message and one for the e-mail field. The field's text is the one
  // that must be shown.
  m_service.on("POST", "/api/auth/register",
               FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                            {"errors", {{"email", {"The email has already been taken."}}}}}));
  open();
  struct Seen {
    bool submitEnabled, spinnerShown, fieldsEnabled, eyesEnabled, termsEnabled, signInEnabled;
  };
  std::vector<Seen> whileBusy;
  // Connected after open() on purpose. Qt calls slots in the order they were connected, so
  // whatever the screen connected while it was built has already updated the controls when this
  // samples them.
  QObject::connect(m_auth.get(), &AuthController::changed, &m_host, [&] {
    if (!m_auth->isLoading()) return;
    // The fields and the eye buttons are joined with "or", so a false value proves that each of
    // them is locked.
    whileBusy.push_back({part<QPushButton>("createAccount")->isEnabled(),
                         !part<AuthBusyButton>("createAccount")->spinner()->isHidden(),
                         part("fullName")->isEnabled() || part("email")->isEnabled() || part("password")->isEnabled() ||
                             part("confirmPassword")->isEnabled(),
                         part("passwordVisibility")->isEnabled() || part("confirmPasswordVisibility")->isEnabled(),
                         part("agreeToTerms")->isEnabled(), part("signIn")->isEnabled()});
  });
  fill("Mona Adel", "mona@example.com", "secret12", "secret12");
  pressCreate();
  QTRY_COMPARE(errorLine(), QString("The email has already been taken."));
  // Exactly one sample means the controller signalled once while it was loading, so the checks on
  // whileBusy[0] cover the whole busy time seen here.
  ASSERT_EQ(whileBusy.size(), 1u);
  EXPECT_FALSE(whileBusy[0].submitEnabled);
  EXPECT_TRUE(whileBusy[0].spinnerShown);
  EXPECT_FALSE(whileBusy[0].fieldsEnabled);
  EXPECT_FALSE(whileBusy[0].eyesEnabled);
  EXPECT_FALSE(whileBusy[0].termsEnabled);
  EXPECT_FALSE(whileBusy[0].signInEnabled);

  EXPECT_TRUE(part<QPushButton>("createAccount")->isEnabled());
  EXPECT_EQ(part<QPushButton>("createAccount")->text(), QString("Create account"));
  EXPECT_TRUE(part<AuthBusyButton>("createAccount")->spinner()->isHidden());
  EXPECT_TRUE(part("email")->isEnabled());
  // The typed text survives the failure, so the user can correct it and press again.
  EXPECT_EQ(part<QLineEdit>("email")->text(), QString("mona@example.com"));
  EXPECT_TRUE(m_navigator->gone.isEmpty());
}

// The failed login happens before the screen exists, and the controller keeps the error. The
// screen has to read it when it is built, as no later signal brings it.
TEST_F(RegisterScreenTest, AnErrorHeldFromAnEarlierStepShowsWhenTheScreenOpens) {
  m_service.on("POST", "/api/auth/login", FakeResponse::json(401, Json{{"message", "Invalid credentials."}}));
  test::runToOutcome(m_auth->login("mona@example.com", "wrong", false));
  open();
  EXPECT_EQ(errorLine(), QString("Invalid credentials."));
}

TEST_F(RegisterScreenTest, SignInGoesToTheLoginPageAndTheEyeShowsThePassword) {
  open();
  // The navigator only records the address, so the screen stays in place and the rest of the test
  // can go on using it.
  part<QPushButton>("signIn")->click();
  EXPECT_EQ(m_navigator->gone, QStringList{"/login"});

  auto* password = part<QLineEdit>("password");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  part<QToolButton>("passwordVisibility")->click();
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  // Each eye belongs to one field: showing the password leaves the confirmation masked.
  EXPECT_EQ(part<QLineEdit>("confirmPassword")->echoMode(), QLineEdit::Password);
  part<QToolButton>("passwordVisibility")->click();
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

// A failure becomes a pair of English and Arabic texts, and no error gives no pair. A message from
// the service exists in one language only, so it fills both halves after trimming; a blank one
// counts as unexpected. A blocked account has its own text here, unlike on the phone screen.
TEST(AccountScreenTextsTest, ErrorTextsFollowTheKindOfTheFailure) {
  struct Case {
    const char* name;
    std::optional<AuthError> error;
    std::optional<BiText> text;
  };
  const std::vector<Case> cases{
      {"no error", std::nullopt, std::nullopt},
      {"blocked", AuthError::ofKind(AuthErrorKind::accountBlocked), BiText{"Account is blocked.", "الحساب موقوف."}},
      {"credentials", AuthError::ofKind(AuthErrorKind::invalidCredentials),
       BiText{"Invalid credentials.", "البريد أو كلمة المرور غير صحيحة."}},
      {"network", AuthError::ofKind(AuthErrorKind::network),
       BiText{"Network error. Please try again.", "حدث خطأ في الشبكة. حاول مرة أخرى."}},
      {"google", AuthError::ofKind(AuthErrorKind::googleMisconfigured),
       BiText{"Google Sign-In is not configured for this Android app (SHA-1 / package name).",
              "تسجيل الدخول بجوجل غير مُعد لهذا التطبيق على أندرويد (SHA-1 / اسم الحزمة)."}},
      {"message trimmed", AuthError::withMessage("  The code has expired. "),
       BiText{"The code has expired.", "The code has expired."}},
      {"blank message", AuthError::withMessage("   "), BiText{"Unexpected error.", "حدث خطأ غير متوقع."}},
      {"unexpected", AuthError::ofKind(AuthErrorKind::unexpected), BiText{"Unexpected error.", "حدث خطأ غير متوقع."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(authErrorText(c.error), c.text);
  }
}

}  // namespace
}  // namespace kivo
