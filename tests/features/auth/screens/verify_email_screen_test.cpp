/*
 * Checks the page where a signed-in user confirms the e-mail address, asks for another code or
 * logs out. The fixture logs an unverified user in through the controller before any screen
 * exists, and each test then scripts the reply for the step it presses. A reply with a verified
 * user moves the page on to the address it was given, or to the user's home; other replies change
 * only the info and error lines. The navigator notes whether a user was still signed in at each
 * move, which lets the log-out test check the order of events.
 */
#include "features/auth/presentation/screens/verify_email_screen.h"

#include "app/router/home_location.h"
#include "core/navigation/screen_navigator.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "core/widgets/kivo_spinner.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;

// Records where the screen sends the user, and whether someone was still signed in then.
class VerifyEmailScreenTest : public test::AuthServiceFixture {
protected:
  VerifyEmailScreenTest() {
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    DesktopOAuthOptions desktop;
    // Keeps a test from starting a real browser by reporting that none could be opened.
    desktop.openBrowser = [](const QUrl&) { return false; };
    options.desktopOAuth = std::make_unique<DesktopOAuthServiceImpl>(std::move(desktop));
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    m_auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    m_navigator = new RecordingNavigator;
    m_navigator->setParent(&m_host);
    // Runs at the moment of the move, so it captures the sign-in state then and not the state
    // after everything has settled.
    m_navigator->onGo = [this](const QString&) { m_signedInWhenLeaving << m_auth->user().has_value(); };
    ScreenNavigator::attach(&m_host, m_navigator);

    // Signed in with neither the e-mail nor the phone verified, as the router sends users here.
    m_service.on("POST", "/api/auth/login", tokenReply("5|unverified"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, user(false)));
    test::runToOutcome(m_auth->login("mona@example.com", "secret12", false));
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(m_auth->user());
    // Forgets the requests of the login, so requestCount() starts at zero for the test itself.
    m_service.clearRequests();
  }
  // The screen goes before the controller it was built on. Left to the members, m_auth would be
  // destroyed before the host that still held the screen.
  ~VerifyEmailScreenTest() override {
    delete m_screen.data();
    m_auth.reset();
  }

  // The standard test user with only the e-mail flag set, so verified and unverified users are
  // otherwise the same.
  static Json user(bool emailVerified) {
    Json json = userJson("9");
    json["email_verified"] = emailVerified;
    return json;
  }
  // continueTo is the address the user wanted before being sent here; without a value the page was
  // opened directly. The caller deletes an earlier screen first, since only the pointer is
  // replaced.
  void open(std::optional<QString> continueTo = std::nullopt, bool arabic = false) {
    if (arabic) m_host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    m_screen = new VerifyEmailScreen(*m_auth, &homeLocationFor, std::move(continueTo), &m_host);
  }
  template <typename T = QWidget>
  T* part(const char* name) const {
    T* found = m_screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Gives an empty string for a hidden label. It asks isHidden() because the host is not shown
  // here, which would make isVisible() false for every label.
  QString shownText(const char* name) const {
    auto* label = part<QLabel>(name);
    return label->isHidden() ? QString() : label->text();
  }
  void press(const char* button) { part<QPushButton>(button)->click(); }
  QList<test::RecordedRequest> verifications() const { return m_service.requestsTo("POST", "/api/auth/email/verify"); }
  // The verified user comes inside the reply itself. GET /api/user still serves the unverified
  // one, so a verified user in the controller can only stem from this reply.
  void serveVerified() {
    m_service.on("POST", "/api/auth/email/verify", FakeResponse::json(200, Json{{"data", {{"user", user(true)}}}}));
  }

  QWidget m_host;
  RecordingNavigator* m_navigator = nullptr;  // owned by the host
  QList<bool> m_signedInWhenLeaving;
  std::unique_ptr<AuthController> m_auth;
  QPointer<VerifyEmailScreen> m_screen;
};

// Only the length is checked on the screen. " 123456" is cut to " 12345" by the field and trimmed
// to five characters, so it fails, while "abcdef" passes and is left to the service.
TEST_F(VerifyEmailScreenTest, TheCodeRuleCountsSixCharactersAfterTrimming) {
  struct Case {
    const char* name;
    QString typed;
    std::optional<std::string> sent;
  };
  const std::vector<Case> cases{
      {"five characters", "12345", std::nullopt},
      {"blank", "      ", std::nullopt},
      // The field holds six characters at most, so a leading space pushes the last digit out.
      {"six digits after a space", " 123456", std::nullopt},
      {"six digits", "123456", "123456"},
      {"six letters go to the service", "abcdef", "abcdef"},
  };
  // Every code that is sent gets refused, so the user stays unverified and the same screen can
  // serve all rows.
  m_service.on("POST", "/api/auth/email/verify",
               FakeResponse::json(422, Json{{"message", "The verification code is invalid."}}));
  open();
  EXPECT_EQ(part<QLineEdit>("code")->maxLength(), 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_service.clearRequests();
    part<QLineEdit>("code")->setText(c.typed);
    press("verifyEmail");
    if (c.sent) {
      // Also shows that a valid code clears the field error left by the row before.
      EXPECT_EQ(part<RegisterFormField>("codeField")->error(), QString());
      // Relies on the click starting the step at once: isLoading() is already true when the wait
      // begins, so its end means that the reply was handled.
      QTRY_VERIFY(!m_auth->isLoading());
      ASSERT_EQ(verifications().size(), 1);
      EXPECT_EQ(*verifications().at(0).json(), (Json{{"code", *c.sent}}));
      EXPECT_EQ(shownText("errorLine"), QString("The verification code is invalid."));
    } else {
      EXPECT_EQ(part<RegisterFormField>("codeField")->error(), QString("Enter the 6-digit code."));
      EXPECT_EQ(m_service.requestCount(), 0);
    }
  }
  EXPECT_TRUE(m_navigator->gone.isEmpty());
}

TEST_F(VerifyEmailScreenTest, AVerifiedUserGoesToTheHeldBackAddressOrHome) {
  struct Case {
    const char* name;
    std::optional<QString> continueTo;
    QString target;
  };
  // The address is trimmed before use: " /seller/orders " leads to /seller/orders, and one of
  // spaces only counts as none.
  const std::vector<Case> cases{
      {"redirected from an order page", QString(" /seller/orders "), "/seller/orders"},
      {"opened directly", std::nullopt, "/customer/home"},
      {"blank continue address", QString("  "), "/customer/home"},
  };
  serveVerified();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_navigator->gone.clear();
    open(c.continueTo);
    part<QLineEdit>("code")->setText("123456");
    press("verifyEmail");
    // The list must hold exactly one address, so opening the page and verifying may cause only one
    // move between them. From the second row on the user is already verified when the page opens.
    QTRY_COMPARE(m_navigator->gone, QStringList{c.target});
    ASSERT_TRUE(m_auth->user());
    EXPECT_TRUE(m_auth->user()->emailVerified);
    delete m_screen.data();
  }
}

TEST_F(VerifyEmailScreenTest, ResendRepliesSetOrClearTheInfoMessageOrLeave) {
  // The replies are used up in this order: four for the steps in the loop and the fifth for the
  // last press.
  m_service.onSequence("POST", "/api/auth/email/verification-notification",
                       {FakeResponse::json(200, Json{{"data", {{"sent", true}}}}),
                        FakeResponse::json(200, Json{{"data", {{"sent", "true"}}}}),
                        FakeResponse::json(200, Json{{"data", {{"sent", true}}}}),
                        FakeResponse::json(429, Json{{"message", "Too many requests."}}),
                        FakeResponse::json(200, Json{{"data", {{"sent", false}, {"user", user(true)}}}})});
  open("/customer/orders");
  struct Step {
    const char* name;
    QString info;
    QString error;
  };
  // Each step starts from what the step before left on the page. The second must remove the info
  // text of the first, as the string "true" does not count as sent, and the refusal must remove
  // that of the third.
  const std::vector<Step> steps{
      {"sent", "Verification code sent.", ""},
      {"sent only for the JSON value true", "", ""},
      {"sent again", "Verification code sent.", ""},
      {"refused", "", "Too many requests."},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = m_service.requestCount();
    press("resendCode");
    // The count alone could be reached while the reply is still on its way, so the controller must
    // have finished as well.
    QTRY_VERIFY(m_service.requestCount() == before + 1 && !m_auth->isLoading());
    EXPECT_EQ(shownText("infoLine"), step.info);
    EXPECT_EQ(shownText("errorLine"), step.error);
  }
  EXPECT_TRUE(m_navigator->gone.isEmpty());

  press("resendCode");  // the reply shows the e-mail verified already
  // This reply says that nothing was sent but brings a verified user, and that is enough to leave
  // for the address given to open().
  QTRY_COMPARE(m_navigator->gone, QStringList{"/customer/orders"});
  EXPECT_EQ(shownText("infoLine"), QString());
}

TEST_F(VerifyEmailScreenTest, LogOutSignsOutBeforeGoingToLogin) {
  m_service.on("POST", "/api/auth/logout", FakeResponse::json(200, Json{{"message", "bye"}}));
  open();
  press("logOut");
  QTRY_COMPARE(m_navigator->gone, QStringList{"/login"});
  // One entry with false: there was a single move, and the user was already signed out when it
  // happened.
  EXPECT_EQ(m_signedInWhenLeaving, QList<bool>{false});
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/logout").size(), 1);
}

TEST_F(VerifyEmailScreenTest, ControlsWaitWhileAStepRunsAndTheErrorLineFollowsTheController) {
  // The message is blank, so the text awaited below cannot come from the service.
  m_service.on("POST", "/api/auth/email/verify", FakeResponse::json(500, Json{{"message", "  "}}));
  open();
  std::vector<bool> enabledWhileBusy;
  QObject::connect(m_auth.get(), &AuthController::changed, &m_host, [&] {
    if (!m_auth->isLoading()) return;
    for (const char* name : {"code", "verifyEmail", "resendCode", "logOut"})
      enabledWhileBusy.push_back(part(name)->isEnabled());
    // Both this and the next entry are put so that false is the expected value, like the four
    // controls before them. The whole busy state can then be compared with one list.
    enabledWhileBusy.push_back(part<AuthBusyButton>("verifyEmail")->spinner()->isHidden());
    enabledWhileBusy.push_back(!shownText("errorLine").isEmpty());  // cleared when the step starts
  });
  part<QLineEdit>("code")->setText("123456");
  press("verifyEmail");
  QTRY_VERIFY(!shownText("errorLine").isEmpty());
  // Four controls, the spinner and the error line make six entries. A second signal while loading
  // would add six more and fail here.
  EXPECT_EQ(enabledWhileBusy, std::vector<bool>(6, false));
  EXPECT_TRUE(part("verifyEmail")->isEnabled());
  EXPECT_EQ(part<QPushButton>("verifyEmail")->text(), QString("Verify Email"));
  EXPECT_TRUE(m_navigator->gone.isEmpty());
}

TEST_F(VerifyEmailScreenTest, TheInstructionsNameTheUsersAddress) {
  open();
  EXPECT_EQ(shownText("instructions"), QString("Enter the 6-digit code sent to mona@example.com."));
  EXPECT_EQ(shownText("title"), QString("Verify Email"));
  delete m_screen.data();

  // The host's locale is changed before the new screen is built, so the screen is in Arabic from
  // its first text.
  open(std::nullopt, /*arabic=*/true);
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(shownText("instructions"), QString("أدخل رمز التحقق المكون من 6 أرقام المرسل إلى mona@example.com."));
  // One character fails the length rule, which brings up the field's own message in Arabic without
  // a request.
  part<QLineEdit>("code")->setText("1");
  press("verifyEmail");
  EXPECT_EQ(part<RegisterFormField>("codeField")->error(), QString("أدخل رمز التحقق المكون من 6 أرقام."));
}

}  // namespace
}  // namespace kivo
