/*
 * Drives the phone sign-in screen through its widgets, with an AuthController behind it, a
 * scripted service answering the requests and a navigator that only records where it is sent. The
 * fixture scripts a sign-in that succeeds; a test replaces the replies it wants to differ, opens a
 * screen, fills in fields found by object name and presses the main button. That one button first
 * sends the code and later verifies it, so the order of presses matters. Replies arrive through
 * the event loop, so their effects are awaited with QTRY, while input rejected on the screen is
 * checked straight after the press.
 */
#include "features/auth/presentation/screens/phone_login_screen.h"

#include "app/router/home_location.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/data/referral_code_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_form_widgets.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "features/auth/presentation/screens/auth_busy_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kivo {
namespace {

using kivo::test::RecordingNavigator;

using test::FakeResponse;

class PhoneLoginScreenTest : public test::AuthServiceFixture {
protected:
  // Every request of a plain sign-in has a working reply from the start: the send returns empty
  // data, the verify a token, and the user request a user with id 7. Tests script again only the
  // reply they are about.
  PhoneLoginScreenTest() {
    m_service.on("POST", "/api/auth/phone/send-code", FakeResponse::json(200, Json{{"data", Json::object()}}));
    m_service.on("POST", "/api/auth/phone/verify", tokenReply("41|session"));
    m_service.on("GET", "/api/user", FakeResponse::json(200, userJson("7")));
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    // A coroutine that finishes at once, so a sign-out has nothing outside the test to wait for.
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    m_controller = std::make_unique<AuthController>(*m_repository, std::move(options));
    // Fixed rather than taken from the machine, because the language test needs a host locale that
    // differs from the system locale given to open().
    m_host.setLocale(QLocale(QLocale::English));
    ScreenNavigator::attach(&m_host, &m_navigator);
  }
  // The screen was built on *m_controller, so it has to go before the controller does. Deleting it
  // also takes it out of the host's children, so the host will not delete it a second time.
  ~PhoneLoginScreenTest() override {
    delete m_screen;
    m_controller.reset();
  }

  // Replaces any earlier screen, so a loop can call it once per row and start with empty fields
  // and no sent number. The system language comes in as a function returning the given locale,
  // separate from the locale of the host.
  PhoneLoginScreen* open(QLocale system = QLocale(QLocale::English, QLocale::UnitedStates)) {
    delete m_screen;
    m_screen = new PhoneLoginScreen(PhoneLoginScreenDeps{*m_controller, &homeLocationFor, [system] { return system; }},
                                    &m_host);
    m_host.show();
    m_screen->show();
    return m_screen;
  }
  // Looks up by object name and type together: a widget that exists under the name but is not a W
  // also comes back as null. The failure then prints the name that was asked for.
  template <typename W = QWidget>
  W* find(const char* name) const {
    W* widget = m_screen->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
  // click() runs the connected slots before it returns, so a rejection on the screen is readable
  // right after it. Qt ignores a click on a disabled button.
  void press() const { find<QPushButton>("phoneLoginMain")->click(); }
  // No message and an empty message both read as an empty string here.
  QString message() const { return m_screen->message().value_or(QString()); }

  std::unique_ptr<AuthController> m_controller;
  RecordingNavigator m_navigator{QStringLiteral("/login-phone")};
  QWidget m_host;
  // A child of m_host, yet deleted by hand in open() and in the destructor to control when it
  // goes.
  PhoneLoginScreen* m_screen = nullptr;
};

// Spaces, brackets, dashes and letters are dropped, then the number is brought to +20 and ten
// digits: " (010) 1234-5678 " becomes 01012345678, loses its leading 0 and is sent as
// +201012345678. The forms 20..., 0... and the bare ten digits are accepted too. Rejected are the
// prefix 016, a leading 00, a 0 kept after +20, a plus sign in the middle and Arabic-Indic digits.
TEST_F(PhoneLoginScreenTest, TheTypedNumberIsSentInItsOneCanonicalFormOrRejected) {
  const QString invalid = "Enter a valid Egyptian phone number like 010xxxxxxxx or +2010xxxxxxxx.";
  const struct {
    const char16_t* typed;
    const char* sent;          // posted phone, or nullptr
    const char* rejection;     // message when nothing is sent
  } cases[] = {
      {u" (010) 1234-5678 ", "+201012345678", nullptr},
      {u"tel 010 1234 5678 x", "+201012345678", nullptr},
      {u"+20 10 1234 5678", "+201012345678", nullptr},
      {u"201112345678", "+201112345678", nullptr},
      {u"1212345678", "+201212345678", nullptr},
      {u"01612345678", nullptr, "invalid"},
      {u"00201012345678", nullptr, "invalid"},
      {u"+2001012345678", nullptr, "invalid"},
      {u"+2010123+45678", nullptr, "invalid"},
      {u"\u0660\u0661\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668", nullptr, "invalid"},
      {u"   ", nullptr, "Enter your phone number first."},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    // The service keeps its requests from row to row, so each row is judged by the growth of this
    // count.
    const auto before = m_service.requestsTo("POST", "/api/auth/phone/send-code").size();
    open();
    field("phoneLoginPhone")->setText(typed);
    press();
    if (c.sent) {
      // The screen is new in each row, so a value here can only come from this row's send.
      QTRY_VERIFY(m_screen->sentPhone().has_value());
      const auto sends = m_service.requestsTo("POST", "/api/auth/phone/send-code");
      ASSERT_EQ(sends.size(), before + 1) << typed.toStdString();
      EXPECT_EQ(sends.last().json()->at("phone"), c.sent) << typed.toStdString();
      EXPECT_FALSE(m_screen->messageIsError());
    } else {
      EXPECT_EQ(message(), std::string(c.rejection) == "invalid" ? invalid : QString::fromUtf8(c.rejection));
      EXPECT_TRUE(m_screen->messageIsError());
      // Lets pending events run once, so that a request already queued has a chance to show up in
      // the count.
      QTest::qWait(0);
      EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/phone/send-code").size(), before) << typed.toStdString();
    }
  }
}

TEST_F(PhoneLoginScreenTest, AfterTheSendTheNumberIsLockedAndTheCodeSignsIn) {
  // Adds a test code to the reply. Its spaces are there to show that the message displays the code
  // trimmed.
  m_service.on("POST", "/api/auth/phone/send-code", FakeResponse::json(200, Json{{"data", {{"debug_code", " 424242 "}}}}));
  // Saved in lower case; the verify request below must carry it as AB12.
  ReferralCodeStore().save("ab12");
  open();
  EXPECT_FALSE(find("phoneLoginCodeField")->isVisibleTo(m_screen));
  EXPECT_EQ(find<AuthBusyButton>("phoneLoginMain")->label(), QString("Send code"));
  field("phoneLoginPhone")->setText("01012345678");
  field("phoneLoginFullName")->setText("  Mona Adel ");
  press();
  QTRY_COMPARE(message(), QString("Test code generated: 424242"));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/auth/phone/send-code").at(0).json()->at("full_name"), "Mona Adel");
  EXPECT_FALSE(field("phoneLoginPhone")->isEnabled());
  EXPECT_TRUE(find("phoneLoginCodeField")->isVisibleTo(m_screen));
  EXPECT_EQ(find<AuthBusyButton>("phoneLoginMain")->label(), QString("Verify code"));

  // A blank code sends nothing.
  field("phoneLoginCode")->setText("   ");
  // The same button is now in its second phase, so this press checks the code and does not send
  // the number again.
  press();
  EXPECT_EQ(message(), QString("Enter the SMS code."));
  QTest::qWait(0);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/auth/phone/verify").isEmpty());

  field("phoneLoginCode")->setText(" 424242 ");
  press();
  // The address is what homeLocationFor gives for the user the service returned.
  QTRY_COMPARE(m_navigator.gone, QStringList{"/customer/home"});
  const auto verify = m_service.requestsTo("POST", "/api/auth/phone/verify");
  ASSERT_EQ(verify.size(), 1);
  EXPECT_EQ(verify[0].json()->at("phone"), "+201012345678");
  EXPECT_EQ(verify[0].json()->at("code"), "424242");
  EXPECT_EQ(verify[0].json()->at("referral_code"), "AB12");
  EXPECT_EQ(verify[0].json()->at("full_name"), "Mona Adel");
  // Signing in uses up the stored referral code, so a later sign-up does not pick it up again.
  EXPECT_EQ(ReferralCodeStore().read(), QString());
}

TEST_F(PhoneLoginScreenTest, FailuresShowTheirTextAndKeepThePhase) {
  // A message in the reply is shown trimmed. A reply without one, such as the plain text "boom",
  // gives the screen's own sentence, and the raw body is not shown.
  const struct {
    FakeResponse reply;
    QString text;
  } cases[] = {
      {FakeResponse::json(422, Json{{"message", " Too many codes. "}}), "Too many codes."},
      {FakeResponse::text(500, "boom"),
       "Unable to send the verification code from the server right now. Check backend message settings and try again."},
  };
  for (const auto& c : cases) {
    m_service.on("POST", "/api/auth/phone/send-code", c.reply);
    open();
    field("phoneLoginPhone")->setText("01012345678");
    press();
    QTRY_COMPARE(message(), c.text);
    EXPECT_TRUE(m_screen->messageIsError());
    // Without a sent number the screen stays in its first phase, where the next press sends the
    // code again.
    EXPECT_FALSE(m_screen->sentPhone().has_value());
    EXPECT_FALSE(m_screen->isSending());
    EXPECT_TRUE(find("phoneLoginMain")->isEnabled());  // the user may press again
  }
}

TEST_F(PhoneLoginScreenTest, ErrorTextRules) {
  const QString generic = "Unable to complete phone sign-in right now. Please try again shortly.";
  // The second argument selects Arabic. No error, a blocked account and a blank message all end in
  // the same general sentence on this screen.
  EXPECT_EQ(PhoneLoginScreen::authErrorText(std::nullopt, false), generic);
  EXPECT_EQ(PhoneLoginScreen::authErrorText(AuthError::ofKind(AuthErrorKind::accountBlocked), false), generic);
  EXPECT_EQ(PhoneLoginScreen::authErrorText(AuthError::withMessage("  "), false), generic);
  // The Arabic form of the sentence that the plain 500 reply produced in English in the test
  // above.
  EXPECT_EQ(PhoneLoginScreen::authErrorText(AuthError::ofKind(AuthErrorKind::network), true),
            QString("تعذر إرسال كود التحقق من الخادم الآن. راجع إعدادات الرسائل في الباك إند وحاول مرة أخرى."));
  // A blank test code counts as none, so the message asks for the SMS code and displays no empty
  // code.
  EXPECT_EQ(PhoneLoginScreen::codeSentMessage(QString("  "), false), QString("Code sent. Enter the SMS code you received."));
  EXPECT_EQ(PhoneLoginScreen::codeSentMessage(std::nullopt, true), QString("تم إرسال الكود. اكتب رمز التحقق الذي وصلك."));
}

TEST_F(PhoneLoginScreenTest, FollowsTheOperatingSystemLanguageNotTheApplications) {
  open(QLocale(QLocale::Arabic, QLocale::Egypt));  // the application (host) is in English
  EXPECT_TRUE(m_screen->isArabic());
  EXPECT_EQ(m_screen->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(find<QLabel>("phoneLoginTitle")->text(), QString("تسجيل الدخول بالموبايل"));
  EXPECT_EQ(find<AuthBusyButton>("phoneLoginMain")->label(), QString("إرسال الكود"));
  // The number is still empty, so this is the local rejection, and it too must be in Arabic.
  press();
  EXPECT_EQ(message(), QString("اكتب رقم الهاتف أولًا."));

  // The reverse pairing: an Arabic host with an English system. Together the two halves rule out a
  // screen that merely reads its parent's locale.
  m_host.setLocale(QLocale(QLocale::Arabic));
  open(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_FALSE(m_screen->isArabic());
  EXPECT_EQ(find<QPushButton>("phoneLoginBack")->text(), QString("Back to login"));
  find<QPushButton>("phoneLoginBack")->click();
  EXPECT_EQ(m_navigator.gone, QStringList{"/login"});
}

// The router builds the page first and places it in the themed window afterwards: the title still
// takes the theme's primary colour (as text, made legible on the card), and follows a theme switch.
TEST_F(PhoneLoginScreenTest, TheTitleTakesThePrimaryColourOfTheWindowItIsPlacedIn) {
  const QLocale english(QLocale::English);
  applyTheme(&m_host, KivoTheme::light(english), english);
  m_host.show();
  // Built without a parent, so at this point no theme of the host can reach it.
  auto* screen = new PhoneLoginScreen(
      PhoneLoginScreenDeps{*m_controller, &homeLocationFor, [] { return QLocale(QLocale::English); }});
  // Qt hides a widget when its parent changes, so show() has to come after this call.
  screen->setParent(&m_host);
  screen->show();
  // Hands the screen to the fixture: find() searches in m_screen, and the destructor deletes it.
  m_screen = screen;
  // Compared as the style sheet writes colours: eight bits a channel.
  const auto titleColour = [this] { return find<QLabel>("phoneLoginTitle")->palette().color(QPalette::WindowText).name(); };
  // Awaited, since the colour need not be in place as soon as the screen is shown.
  QTRY_COMPARE(titleColour(), KivoTheme::light(english).primaryText().name());
  applyTheme(&m_host, KivoTheme::dark(english), english);
  QTRY_COMPARE(titleColour(), KivoTheme::dark(english).primaryText().name());
}

}  // namespace
}  // namespace kivo
