/*
 * Runs a ContactScreen in a shown window, with HTTP sent to a fake service and launched addresses
 * collected in a list instead of opening programs. The tests open the screen through the fixture,
 * fill its fields by object name, then run submit() or click a button and read back the status
 * line, field errors, launched addresses or recorded posts. The signed-in flag picks the route of
 * a valid message: a mailto address for a visitor, a POST for a signed-in user. On both routes
 * success empties the form and failure keeps it.
 */
#include "features/contact/presentation/contact_screen.h"

#include "core/l10n/localization_scope.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Member order matters: m_window comes after m_service and m_http, so it is destroyed before them,
// and the screen's raw client pointer stays valid as long as the window does.
class ContactScreenTest : public ::testing::Test {
protected:
  ContactScreenTest() {
    // EXPECT is used because the ASSERT macros contain a return statement, which a constructor
    // does not allow.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    // Sanctum hands out its XSRF-TOKEN cookie on this path, so it is answered here once and the
    // signed-in tests only have to register the support route.
    m_service.on("GET", "/sanctum/csrf-cookie", FakeResponse::text(204, {}, {}).withCookie("XSRF-TOKEN", "t"));
    ScreenNavigator::attach(&m_window, &m_navigator);
    // A fixed English locale keeps the expected texts independent of the machine's own locale.
    m_scope = new LocalizationScope(&m_window, QLocale("en"));
    m_window.resize(1100, 900);
  }

  ContactScreen* openPage() {
    ContactScreenDeps deps;
    deps.http = m_http.get();
    // The callbacks read the fixture's flags when they are called, not when the screen is built,
    // so a test may set a flag at any time before it sends.
    deps.signedIn = [this] { return m_signedIn; };
    deps.frame.launch = [this](QString address) -> QCoro::Task<bool> {
      // The address is recorded before the answer is given, so a refused launch still shows up in
      // m_launched.
      m_launched << address;
      co_return m_launcherAnswer;
    };
    auto* screen = new ContactScreen(std::move(deps), &m_window);
    screen->resize(m_window.size());
    m_window.show();
    settle();
    return screen;
  }
  // processEvents() leaves deferred deletes alone, so they are flushed separately. Three rounds
  // give work posted by one round, such as the updates after a locale switch, a chance to run in
  // the next.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Replaces the text of the named field without sending key events. The message box is a
  // QPlainTextEdit and not a QLineEdit, hence the second lookup; the name must belong to one of
  // the two kinds.
  static void type(ContactScreen* screen, const char* name, const QString& text) {
    if (auto* line = screen->findChild<QLineEdit*>(QString::fromLatin1(name))) line->setText(text);
    else screen->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->setPlainText(text);
  }
  // Sets all five fields, so an empty argument clears what an earlier fill left there.
  static void fill(ContactScreen* screen, const QString& name, const QString& email, const QString& phone, const QString& subject,
                   const QString& message) {
    type(screen, "contactName", name);
    type(screen, "contactEmail", email);
    type(screen, "contactPhone", phone);
    type(screen, "contactSubject", subject);
    type(screen, "contactMessage", message);
  }
  // A missing or hidden label reads as an empty string. isVisibleTo() asks about visibility
  // relative to the screen, so the result does not depend on the window itself being shown.
  // Direction marks are removed so that the text compares equal to a plain literal.
  static QString status(ContactScreen* screen) {
    auto* label = screen->findChild<QLabel*>("contactStatus");
    return label && label->isVisibleTo(screen) ? withoutDirectionMarks(label->text()) : QString();
  }
  QString snack() const {
    const KivoSnackBar* bar = KivoSnackBar::current(&m_window);
    return bar ? bar->message() : QString();
  }
  // Runs submit() to its end, so the outcome can be checked on the next line. A click on the
  // button only starts the work and needs waiting for.
  void send(ContactScreen* screen) { test::runTask(screen->submit()); }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  QWidget m_window;
  test::RecordingNavigator m_navigator{QStringLiteral("/contact-us")};
  LocalizationScope* m_scope = nullptr;
  QStringList m_launched;
  bool m_launcherAnswer = true;
  bool m_signedIn = false;
};

TEST_F(ContactScreenTest, TheFormIsCheckedOnlyOnSendAndEachFieldSaysWhatIsWrong) {
  // 24 characters as typed and 20 after trimming, which is the shortest message the form accepts.
  const QString twenty = QStringLiteral("  12345678901234567890  ");
  // An empty expected error means that the field passes. The 19-character message is 21 characters
  // with its spaces, so that row would wrongly pass if the length were taken before trimming.
  const struct {
    const char* rule;
    QString name;
    QString email;
    QString message;
    QString nameError;
    QString emailError;
    QString messageError;
  } cases[] = {
      {"blank name and e-mail", "   ", "  ", twenty, "Required.", "Required.", ""},
      {"an e-mail needs only an @", "Mona", "abc", twenty, "", "Invalid value.", ""},
      {"19 characters after trimming are too short", "Mona", "@", QStringLiteral(" 1234567890123456789 "), "", "", "Too short."},
      {"20 are enough", "Mona", "a@", twenty, "", "", ""},
  };
  ContactScreen* screen = openPage();
  type(screen, "contactName", "  ");
  settle();
  EXPECT_TRUE(screen->fieldError(ContactScreen::fullName).isEmpty());  // nothing is checked while typing
  // The rows share one screen, so they also show that old errors go away: the name error of the
  // first row must be gone in the second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    m_launched.clear();
    fill(screen, c.name, c.email, {}, {}, c.message);
    send(screen);
    EXPECT_EQ(screen->fieldError(ContactScreen::fullName), c.nameError);
    EXPECT_EQ(screen->fieldError(ContactScreen::email), c.emailError);
    EXPECT_EQ(screen->fieldError(ContactScreen::message), c.messageError);
    const bool valid = c.nameError.isEmpty() && c.emailError.isEmpty() && c.messageError.isEmpty();
    // Only the last row is valid and launches one address; the other three must launch nothing.
    EXPECT_EQ(m_launched.size(), valid ? 1 : 0);
    if (!valid) {
      EXPECT_EQ(status(screen), "Please review the form fields and try again.");
      EXPECT_TRUE(screen->statusIsError());
      EXPECT_EQ(roleOf(screen->findChild<QLabel*>("contactStatus")), KivoRole::errorText);
    }
  }
}

TEST_F(ContactScreenTest, TheBodyListsTheGivenFieldsAboveTheMessage) {
  ContactScreen* screen = openPage();
  fill(screen, {}, {}, {}, {}, QStringLiteral("  Only the message here, no more.  "));
  EXPECT_EQ(screen->composeBody(), "Only the message here, no more.");
  // The blank phone loses its whole line, label included. Name and subject are trimmed, and an
  // empty line parts the fields from the message.
  fill(screen, " Mona ", "m@example.com", "", " Order 41 ", "Where is my order, please?");
  EXPECT_EQ(screen->composeBody(), "Full name: Mona\nEmail address: m@example.com\nSubject: Order 41\n\nWhere is my order, please?");
  // The labels in the body follow the current locale, while the typed values pass through
  // unchanged.
  m_scope->setLocale(QLocale("ar"));
  settle();
  EXPECT_EQ(screen->fieldText(ContactScreen::fullName), " Mona ");  // the typed texts stay across the switch
  EXPECT_EQ(screen->composeBody(), QStringLiteral("الاسم الكامل: Mona\nالبريد الإلكتروني: m@example.com\nالموضوع: Order 41\n\nWhere is my order, please?"));
}

// When no e-mail program opens, the visitor's message must not be lost: the fields stay and the
// status says it failed, beside the snack bar.
TEST_F(ContactScreenTest, AVisitorsMessageStaysWhenNoEmailProgramOpens) {
  m_launcherAnswer = false;
  ContactScreen* screen = openPage();
  fill(screen, "Mona", "m@example.com", "0100", "Refund", "Please refund order 41, it came late.");
  send(screen);
  ASSERT_EQ(m_launched.size(), 1);
  // The launch was tried with the complete message before it was reported as failed. The text is
  // percent-encoded: the colon and space after the label become %3A%20 and the line break becomes
  // %0A.
  EXPECT_TRUE(m_launched[0].startsWith("mailto:support@brevant-kivo.example?subject=Brevant%20Kivo%20Support&body=Full%20name%3A%20Mona%0A"));
  EXPECT_EQ(status(screen), "Failed to load.");
  EXPECT_TRUE(screen->statusIsError());
  EXPECT_EQ(roleOf(screen->findChild<QLabel*>("contactStatus")), KivoRole::errorText);
  EXPECT_EQ(snack(), "Failed to load.");
  EXPECT_EQ(screen->fieldText(ContactScreen::fullName), "Mona");
  EXPECT_EQ(screen->fieldText(ContactScreen::message), "Please refund order 41, it came late.");
  // The screen must be ready for another attempt, with the sending state cleared and the button
  // enabled again.
  EXPECT_FALSE(screen->isSending());
  EXPECT_TRUE(screen->findChild<QPushButton*>("contactSend")->isEnabled());
}

TEST_F(ContactScreenTest, AVisitorsMessageGoesToTheEmailProgramWithTheFixedSubjectAndTheFormEmpties) {
  ContactScreen* screen = openPage();
  fill(screen, "Mona", "m@example.com", "", "Typed subject", "Hello team, a question about sellers & fees.");
  send(screen);
  // The typed subject appears in the body because the mail's own subject is fixed. The ampersand
  // in the message has to become %26, or a mail program would read it as the start of another
  // parameter.
  EXPECT_EQ(m_launched, QStringList{"mailto:support@brevant-kivo.example?subject=Brevant%20Kivo%20Support&body="
                                    "Full%20name%3A%20Mona%0AEmail%20address%3A%20m%40example.com%0ASubject%3A%20Typed%20subject"
                                    "%0A%0AHello%20team%2C%20a%20question%20about%20sellers%20%26%20fees."});
  EXPECT_EQ(status(screen), "Opened your email app to send the message. To appear in the admin inbox, sign in and send it from your account.");
  EXPECT_FALSE(screen->statusIsError());
  // Relies on the field values being consecutive, with fullName first and message last.
  for (int field = ContactScreen::fullName; field <= ContactScreen::message; ++field) {
    EXPECT_TRUE(screen->fieldText(ContactScreen::Field(field)).isEmpty());
    EXPECT_TRUE(screen->fieldError(ContactScreen::Field(field)).isEmpty());
  }
}

TEST_F(ContactScreenTest, ASignedInUsersMessageBecomesASupportTicketAndAFailureKeepsTheFields) {
  m_signedIn = true;
  // The replies are used in order: the first send gets the 201, the second the 500.
  m_service.onSequence("POST", "/api/customer/support",
                       {FakeResponse::json(201, Json{{"id", 7}}), FakeResponse::json(500, Json{{"message", "Server Error"}})});
  ContactScreen* screen = openPage();
  fill(screen, "Mona", "m@example.com", "", "", "My order did not arrive yet today.");
  send(screen);
  const auto posts = m_service.requestsTo("POST", "/api/customer/support");
  ASSERT_EQ(posts.size(), 1);
  // With the subject field blank the ticket is titled "Contact us". The description is built like
  // the mail body, so the empty phone and subject leave no lines.
  EXPECT_EQ(posts[0].json(), (Json{{"subject", "Contact us"},
                                   {"description", "Full name: Mona\nEmail address: m@example.com\n\nMy order did not arrive yet today."},
                                   {"priority", "normal"}}));
  EXPECT_TRUE(m_launched.isEmpty());
  EXPECT_EQ(status(screen), "Thanks! We received your message and will respond soon.");
  EXPECT_TRUE(screen->fieldText(ContactScreen::message).isEmpty());

  // The first send succeeded and emptied the form, so it is filled again before the failing one.
  fill(screen, "Mona", "m@example.com", "", "Late", "My order did not arrive yet today.");
  send(screen);
  EXPECT_EQ(status(screen), "Failed to load.");
  EXPECT_TRUE(screen->statusIsError());
  EXPECT_EQ(screen->fieldText(ContactScreen::subject), "Late");
}

TEST_F(ContactScreenTest, OneSubmissionAtATime) {
  m_signedIn = true;
  // The reply's one-second delay runs on this clock, so the first submission stays pending until
  // the test moves it.
  test::ManualTimeSource clock;
  m_service.setTimeSource(&clock);
  m_service.on("POST", "/api/customer/support", FakeResponse::json(201, Json{{"id", 7}}).withDelay(std::chrono::seconds(1)));
  ContactScreen* screen = openPage();
  fill(screen, "Mona", "m@example.com", "", "", "My order did not arrive yet today.");
  auto* button = screen->findChild<QPushButton*>("contactSend");
  button->click();
  // Checked right after the click, with no event processing between, so the sending state must be
  // set before submit() first waits.
  EXPECT_TRUE(screen->isSending());
  EXPECT_FALSE(button->isEnabled());
  test::runTask(screen->submit());  // a second attempt while the first runs does nothing
  // The request needs the event loop to reach the service, so the test waits for it before moving
  // the clock.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/customer/support").size(), 1);
  clock.advance(std::chrono::seconds(1));
  QTRY_VERIFY(!screen->isSending());
  // Counting again after the end catches a second post that was held back and sent later.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/support").size(), 1);
  EXPECT_EQ(status(screen), "Thanks! We received your message and will respond soon.");
  // The service is a fixture member and outlives the local clock, so it must let go of the pointer
  // here.
  m_service.setTimeSource(nullptr);
}

TEST_F(ContactScreenTest, TheLinesOpenTheirAddressesAndTheCardsStandSideBySideFrom720) {
  ContactScreen* screen = openPage();
  screen->findChild<QPushButton*>("contactCall")->click();
  screen->findChild<QPushButton*>("contactWhatsApp")->click();
  screen->findChild<QPushButton*>("contactNextEmail")->click();
  settle();
  // The addresses come in click order. This mailto has the fixed subject but no body, since
  // nothing from the form goes into it.
  EXPECT_EQ(m_launched, (QStringList{"tel:+201001112233", "https://wa.me/201001112233",
                                     "mailto:support@brevant-kivo.example?subject=Brevant%20Kivo%20Support"}));
  auto* area = screen->findChild<QWidget*>("contactChannelsArea");
  auto* layout = static_cast<ResponsiveColumnsLayout*>(area->layout());
  // The layout is asked for its column count at a given width, so both sides of each breakpoint
  // are tested without resizing the window.
  EXPECT_EQ(layout->columnsAt(720), 2);
  EXPECT_EQ(layout->columnsAt(719), 1);
  auto* urgent = static_cast<ResponsiveColumnsLayout*>(screen->findChild<QWidget*>("contactUrgentButtons")->layout());
  EXPECT_EQ(urgent->columnsAt(340), 2);
  EXPECT_EQ(urgent->columnsAt(339), 1);
  // In Arabic the eyebrow shows the product name in capitals.
  m_scope->setLocale(QLocale("ar"));
  settle();
  EXPECT_EQ(withoutDirectionMarks(screen->findChildren<QLabel*>("contactIntroEyebrow").last()->text()), "تواصل مع BREVANT KIVO");
}

}  // namespace
}  // namespace kivo
