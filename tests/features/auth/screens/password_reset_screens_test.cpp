/*
 * Tests the two screens of the password reset: asking for the reset e-mail and choosing a new
 * password. Both share a fixture that joins a real AuthController to a fake HTTP service and puts
 * the screen inside a host widget whose navigator only records paths. A test fills fields and
 * clicks buttons by object name, waits for the reply, then compares the visible texts and the JSON
 * that was sent. The reset screen also gets a manual clock, so its delayed move to the login page
 * can be checked to the millisecond.
 */
#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "app/pages/reset_password_page.h"
#include "features/auth/presentation/screens/reset_password_screen.h"

#include "app/kivo_app_controller.h"
#include "core/navigation/route.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_api_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/auth_busy_button.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "core/widgets/kivo_spinner.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <vector>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using namespace std::chrono_literals;
using test::FakeResponse;

// A signed-out controller over the fake service, a host with a recording navigator, and the
// screen under test inside it.
class PasswordScreenFixture : public test::AuthServiceFixture {
protected:
  PasswordScreenFixture() {
    m_auth = makeController();
    m_navigator = new RecordingNavigator;
    // Made a child of the host, which therefore deletes it; the plain pointer is for looking
    // things up only.
    m_navigator->setParent(&m_host);
    ScreenNavigator::attach(&m_host, m_navigator);
  }
  ~PasswordScreenFixture() override {
    // The QPointer turns null when a test has deleted the screen itself, and then this does
    // nothing. The controller goes after the screen that was built on it.
    delete m_screen.data();
    m_auth.reset();
  }

  std::unique_ptr<AuthController> makeController() {
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    DesktopOAuthOptions desktop;
    // Reports that no browser could be opened; the password screens do not need one.
    desktop.openBrowser = [](const QUrl&) { return false; };
    options.desktopOAuth = std::make_unique<DesktopOAuthServiceImpl>(std::move(desktop));
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    return std::make_unique<AuthController>(*m_repository, std::move(options));
  }

  template <typename T = QWidget>
  T* part(const char* name) const {
    T* found = m_screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString shownText(const char* name) const {
    // A hidden label reads as empty, so "not shown" can be compared like any text. isHidden looks
    // at the label itself and not at the host, which these tests never show.
    auto* label = part<QLabel>(name);
    return label->isHidden() ? QString() : label->text();
  }
  QString fieldError(const char* field) const { return part<RegisterFormField>(field)->error(); }
  void setText(const char* field, const QString& text) { part<QLineEdit>(field)->setText(text); }
  // Qt ignores click() on a disabled button, so pressing again while a request is running would
  // have no effect.
  void press(const char* button) { part<QPushButton>(button)->click(); }

  QWidget m_host;
  RecordingNavigator* m_navigator = nullptr;  // owned by the host
  std::unique_ptr<AuthController> m_auth;
  QPointer<QWidget> m_screen;
};

class ForgotPasswordScreenTest : public PasswordScreenFixture {
protected:
  void open(bool arabic = false) {
    // Has to come before the screen is created if its first texts are to be Arabic.
    if (arabic) m_host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    // An earlier screen is not deleted here, so a test calls this once.
    m_screen = new ForgotPasswordScreen(*m_auth, &m_host);
  }
  QList<test::RecordedRequest> sent() const { return m_service.requestsTo("POST", "/api/auth/forgot-password"); }
};

TEST_F(ForgotPasswordScreenTest, TheEmailRuleDecidesWhatIsSent) {
  struct Case {
    const char* name;
    QString typed;
    QString error;
    // Empty when the form must stop the input and send nothing.
    std::optional<std::string> sentEmail;
  };
  // The rule asks for no more than an at sign, so "a@" is sent. Spaces are removed first, which
  // makes "   " a missing address and not an invalid one.
  const std::vector<Case> cases{
      {"empty", "", "Required.", std::nullopt},
      {"blank", "   ", "Required.", std::nullopt},
      {"no at sign", "mona.example.com", "Invalid email.", std::nullopt},
      {"trimmed before sending", "  mona@example.com ", "", "mona@example.com"},
      {"anything with an at sign", "a@", "", "a@"},
  };
  m_service.on("POST", "/api/auth/forgot-password", FakeResponse::json(200, Json{{"message", "sent"}}));
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the count again, so the checks below see only what this case sent.
    m_service.clearRequests();
    setText("email", c.typed);
    press("sendResetLink");
    EXPECT_EQ(fieldError("emailField"), c.error);
    if (c.sentEmail) {
      QTRY_COMPARE(sent().size(), 1);
      EXPECT_EQ(*sent().at(0).json(), (Json{{"email", *c.sentEmail}}));
      // The form is disabled while a request runs, so the next case has to wait for the end of
      // this one.
      QTRY_VERIFY(!m_auth->isLoading());
    } else {
      // Counts requests to any path, not just the one for forgotten passwords.
      EXPECT_EQ(m_service.requestCount(), 0);
    }
  }
}

TEST_F(ForgotPasswordScreenTest, ASecondFailingRequestReplacesTheSuccessWithTheError) {
  // The first press gets the 200 and the second the 422, which puts an error on a screen that is
  // still showing success.
  m_service.onSequence("POST", "/api/auth/forgot-password",
                       {FakeResponse::json(200, Json{{"message", "sent"}}),
                        FakeResponse::json(422, Json{{"message", "We can't find a user with that email address."}})});
  open();
  setText("email", "mona@example.com");
  press("sendResetLink");
  QTRY_COMPARE(shownText("successLine"), QString("Password reset instructions were sent to your email."));
  EXPECT_EQ(shownText("successHint"), QString("Check your inbox and spam folder for the reset message."));
  EXPECT_EQ(shownText("errorLine"), QString());

  // Both flags start with the value that would fail, so the test also fails if no change is
  // reported while loading.
  bool backEnabledWhileBusy = false;
  bool submitEnabledWhileBusy = true;
  // Connected only now, so it watches the second request alone. Qt calls slots in the order they
  // were connected, so a screen that connected on opening has already updated its widgets.
  QObject::connect(m_auth.get(), &AuthController::changed, &m_host, [&] {
    if (!m_auth->isLoading()) return;
    backEnabledWhileBusy = part("backToLogin")->isEnabled();
    // One widget left enabled is enough to make this true.
    submitEnabledWhileBusy = part("sendResetLink")->isEnabled() || part("email")->isEnabled();
  });
  press("sendResetLink");
  QTRY_COMPARE(shownText("errorLine"), QString("We can't find a user with that email address."));
  EXPECT_EQ(shownText("successLine"), QString());
  EXPECT_EQ(shownText("successHint"), QString());
  EXPECT_TRUE(backEnabledWhileBusy);
  EXPECT_FALSE(submitEnabledWhileBusy);
  EXPECT_TRUE(part("sendResetLink")->isEnabled());
  EXPECT_EQ(part<QLineEdit>("email")->text(), QString("mona@example.com"));
}

TEST_F(ForgotPasswordScreenTest, BackToLoginAndArabicTexts) {
  open(/*arabic=*/true);
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(shownText("title"), QString("استعادة كلمة المرور"));
  // The field is still empty, so this brings up the Arabic text for a missing value.
  press("sendResetLink");
  EXPECT_EQ(fieldError("emailField"), QString("مطلوب."));
  press("backToLogin");
  EXPECT_EQ(m_navigator->gone, QStringList{"/login"});
}

class ResetPasswordScreenTest : public PasswordScreenFixture {
protected:
  void open(const QString& email = {}, const QString& token = {}) {
    // The clock is handed to the screen so that advance() decides when its delayed move happens.
    m_screen = new ResetPasswordScreen(*m_auth, email, token, &m_host, &m_clock);
  }
  void fill(const QString& email, const QString& token, const QString& password, const QString& confirmation) {
    setText("email", email);
    setText("token", token);
    setText("newPassword", password);
    setText("confirmPassword", confirmation);
  }
  QList<test::RecordedRequest> sent() const { return m_service.requestsTo("POST", "/api/auth/reset-password"); }

  test::ManualTimeSource m_clock;
};

TEST_F(ResetPasswordScreenTest, FieldRulesBlockTheRequestWithTheirMessages) {
  struct Case {
    const char* name;
    QString email, token, password, confirmation;
    QString emailError, tokenError, passwordError, confirmationError;
  };
  // An empty password gets the length message and not "Required.", while an empty confirmation
  // does get "Required.". The value "1234567" has seven characters, one too few, and is repeated
  // correctly so that only the password field complains.
  const std::vector<Case> cases{
      {"nothing from the route", "", "", "", "", "Required.", "Reset token is required.",
       "Password must be at least 8 characters.", "Required."},
      {"blank token", "mona@example.com", "   ", "secret12", "secret12", "", "Reset token is required.", "", ""},
      {"e-mail without at sign", "mona", "tok", "secret12", "secret12", "Invalid email.", "", "", ""},
      {"short password", "mona@example.com", "tok", "1234567", "1234567", "", "",
       "Password must be at least 8 characters.", ""},
      {"confirmation differs", "mona@example.com", "tok", "secret12", "secret21", "", "", "", "Passwords do not match."},
  };
  open();
  EXPECT_EQ(part<QLineEdit>("email")->text(), QString());
  EXPECT_EQ(part<QLineEdit>("token")->text(), QString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets all four fields each time, so nothing is left over from the case before.
    fill(c.email, c.token, c.password, c.confirmation);
    press("savePassword");
    // One press judges every field, so fields without a fault must show an empty error.
    EXPECT_EQ(fieldError("emailField"), c.emailError);
    EXPECT_EQ(fieldError("tokenField"), c.tokenError);
    EXPECT_EQ(fieldError("newPasswordField"), c.passwordError);
    EXPECT_EQ(fieldError("confirmPasswordField"), c.confirmationError);
  }
  // Checked once after the loop: none of the cases may have sent anything.
  EXPECT_EQ(m_service.requestCount(), 0);
}

TEST_F(ResetPasswordScreenTest, SuccessSendsTheTrimmedTokenAndLeavesForLogin900msLater) {
  m_service.on("POST", "/api/auth/reset-password", FakeResponse::json(200, Json{{"message", "reset"}}));
  open(" mona@example.com ", "  tok-1 ");
  // The field shows the route's value unchanged, and the spaces are removed only when the request
  // is built. The passwords are sent with their spaces, since those may be part of them.
  EXPECT_EQ(part<QLineEdit>("email")->text(), QString(" mona@example.com "));
  setText("newPassword", " new pass ");
  setText("confirmPassword", " new pass ");
  press("savePassword");
  QTRY_COMPARE(shownText("successLine"), QString("Password reset successfully. Redirecting to login..."));
  ASSERT_EQ(sent().size(), 1);
  EXPECT_EQ(*sent().at(0).json(), (Json{{"email", "mona@example.com"},
                                        {"token", "tok-1"},
                                        {"password", " new pass "},
                                        {"password_confirmation", " new pass "}}));
  EXPECT_EQ(m_auth->user(), std::nullopt) << "a reset signs nobody in";

  // One millisecond short of the delay nothing has moved yet; the next one makes it 900.
  m_clock.advance(899ms);
  EXPECT_TRUE(m_navigator->gone.isEmpty());
  m_clock.advance(1ms);
  EXPECT_EQ(m_navigator->gone, QStringList{"/login"});
}

TEST_F(ResetPasswordScreenTest, TheDelayedMoveDoesNothingOnceTheScreenIsGone) {
  m_service.on("POST", "/api/auth/reset-password", FakeResponse::json(200, Json{{"message", "reset"}}));
  open("mona@example.com", "tok");
  fill("mona@example.com", "tok", "secret12", "secret12");
  press("savePassword");
  QTRY_VERIFY(!shownText("successLine").isEmpty());
  // Removes the screen between the success and the move. The fixture's QPointer becomes null by
  // this, so the screen is not deleted twice.
  delete m_screen.data();
  // The timer has to go with the screen, because a later call would reach a deleted object.
  EXPECT_EQ(m_clock.pendingTimerCount(), 0);
  m_clock.advance(1s);
  EXPECT_TRUE(m_navigator->gone.isEmpty());
}

TEST_F(ResetPasswordScreenTest, ARefusalShowsTheErrorAndKeepsTheFields) {
  // The reply has a general message and a field error, and the screen is expected to show the
  // field error.
  m_service.on("POST", "/api/auth/reset-password",
               FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                            {"errors", {{"token", {"This password reset token is invalid."}}}}}));
  open("mona@example.com", "tok");
  std::vector<bool> enabledWhileBusy;
  QObject::connect(m_auth.get(), &AuthController::changed, &m_host, [&] {
    if (!m_auth->isLoading()) return;
    for (const char* name : {"email", "token", "newPassword", "confirmPassword", "newPasswordVisibility",
                             "confirmPasswordVisibility", "savePassword"})
      enabledWhileBusy.push_back(part(name)->isEnabled());
    // Asks whether the spinner is hidden, so false is the wanted answer here as well, as it is for
    // the seven widgets above.
    enabledWhileBusy.push_back(part<AuthBusyButton>("savePassword")->spinner()->isHidden());
  });
  setText("newPassword", "secret12");
  setText("confirmPassword", "secret12");
  press("savePassword");
  QTRY_COMPARE(shownText("errorLine"), QString("This password reset token is invalid."));
  // Seven widgets and the spinner make eight values. The exact length also shows that the loading
  // state was reported once; a second report would give sixteen.
  EXPECT_EQ(enabledWhileBusy, std::vector<bool>(8, false));
  EXPECT_EQ(shownText("successLine"), QString());
  EXPECT_TRUE(part("savePassword")->isEnabled());
  EXPECT_EQ(part<QLineEdit>("token")->text(), QString("tok"));
  EXPECT_EQ(part<QLineEdit>("newPassword")->text(), QString("secret12"));
  // Longer than the 900 ms delay, so a refusal must not have started the move to the login page.
  m_clock.advance(1s);
  EXPECT_TRUE(m_navigator->gone.isEmpty());
}

TEST_F(ResetPasswordScreenTest, ThePageFillsTheFieldsFromTheQueryOrLeavesThemEmpty) {
  // Apart from the configuration and the auth controller the app is given null pointers, so the
  // page under test has to get by with the controller.
  KivoAppController app(std::unique_ptr<KivoSettingsController>{}, RuntimeConfig{}, std::unique_ptr<KivoApiClient>{},
                        std::unique_ptr<AuthRepository>{}, makeController(), std::unique_ptr<DeliveryLocationTracker>{});
  struct Case {
    const char* name;
    QHash<QString, QString> query;
    QString email, token;
  };
  // The space in "abc 123" shows that a token reaches its field exactly as the query holds it.
  const std::vector<Case> cases{
      {"no query", {}, "", ""},
      {"e-mail and token", {{"email", "mona@example.com"}, {"token", "abc 123"}}, "mona@example.com", "abc 123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RouteState state;
    state.location = "/reset-password";
    state.queryParameters = c.query;
    // The page has no parent, so the unique_ptr deletes it at the end of each case, before the app
    // it was built with.
    std::unique_ptr<QWidget> page(buildResetPasswordPage(state, app));
    EXPECT_EQ(page->findChild<QLineEdit*>("email")->text(), c.email);
    EXPECT_EQ(page->findChild<QLineEdit*>("token")->text(), c.token);
  }
}

}  // namespace
}  // namespace kivo
