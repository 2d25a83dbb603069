/*
 * Drives the customer settings and change-password screens as widgets, with a recording navigator
 * for the first and a local fake service for the second. The password tests fill three fields,
 * submit by call or by the Enter key, and then look at the requests the service recorded and at
 * the labels and fields. Their fixture owns the service, the client and the parent widget, and
 * each test creates one screen in it. Replies have to be set on the service before the screen
 * submits.
 */
#include "features/customer/presentation/account/change_password_screen.h"
#include "features/customer/presentation/account/settings_screen.h"

#include "core/widgets/system_back.h"
#include "features/auth/presentation/screens/register_form_field.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

TEST(CustomerSettingsPage, BackAndSystemBackPopElseGoToTheCustomerHome) {
  for (const bool poppable : {true, false}) {
    SCOPED_TRACE(poppable);
    // Declared before the holder, so it is destroyed after the holder and the screen inside it.
    test::RecordingNavigator navigator(QStringLiteral("/customer/settings"));
    navigator.poppable = poppable;
    QWidget holder;
    // The navigator is attached to the parent before the screen is created, so it is in place for
    // the first click.
    ScreenNavigator::attach(&holder, &navigator);
    auto* screen = new SettingsScreen(nullptr, &holder);
    QTest::mouseClick(screen->findChild<QToolButton*>("settingsBack"), Qt::LeftButton);
    // Back counts as handled even when there is nothing to pop, because the screen then goes to
    // the home page.
    EXPECT_TRUE(dispatchSystemBack(screen));
    // Two actions were made, the button and the system back, so two pops or two moves to the home
    // page are expected.
    EXPECT_EQ(navigator.pops, poppable ? 2 : 0);
    EXPECT_EQ(navigator.gone, poppable ? QStringList{} : QStringList({"/customer/home", "/customer/home"}));
  }
}

// Members are destroyed in reverse order: first the holder with its child screen, then the client,
// then the service. Keep that order, since the screen holds a plain pointer to the client.
class ChangePasswordPageTest : public ::testing::Test {
protected:
  ChangePasswordPageTest() {
    // EXPECT is used because GoogleTest's fatal assertions cannot be used in a constructor. The
    // service must be running before a client is made for it.
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  ChangePasswordScreen* makeScreen(bool arabic = false) {
    // The locale is set before the screen is created, as a Qt child widget takes over its parent's
    // locale. The holder owns the screen, so tests must not delete it.
    m_holder.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    auto* screen = new ChangePasswordScreen(m_http.get(), &m_holder);
    m_holder.resize(800, 900);
    return screen;
  }
  static void fill(ChangePasswordScreen* screen, const QString& current, const QString& fresh,
                   const QString& confirmation) {
    screen->currentField()->setText(current);
    screen->newField()->setText(fresh);
    screen->confirmationField()->setText(confirmation);
  }
  // Counts what reached the service, so a form that was refused locally leaves this at 0.
  int changeRequests() const { return int(m_service.requestsTo("POST", "/api/profile/change-password").size()); }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  QWidget m_holder;
};

TEST_F(ChangePasswordPageTest, RefusesBeforeAnyRequestWithEachFieldsOwnMessage) {
  // Each row lists the three inputs and then the error expected under each field, with an empty
  // text for none. In the second row the password has eleven characters, but seven without the
  // blanks, so it is too short. The third row shows that the comparison with the current password
  // ignores outer blanks.
  struct Case {
    const char* current;
    const char* fresh;
    const char* confirmation;
    const char* currentError;
    const char* newError;
    const char* confirmationError;
  } cases[] = {
      {"  ", "", " ", "Required.", "Required.", "Required."},
      // The blanks around seven characters do not count.
      {"old-pass", "  1234567  ", "  1234567  ", "", "Password must be at least 8 characters.", ""},
      {"old-pass1", " old-pass1 ", " old-pass1 ", "", "New password must be different from the current password.", ""},
      // The confirmation must be the new password exactly: it is sent as typed.
      {"old-pass", "new-pass1", "new-pass1 ", "", "", "Password confirmation does not match."},
      {"old-pass", "new-pass1", "new-pass2", "", "", "Password confirmation does not match."},
  };
  ChangePasswordScreen* screen = makeScreen();
  // The same screen serves all rows, so an empty expectation also proves that the previous row's
  // error was removed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fresh);
    fill(screen, c.current, c.fresh, c.confirmation);
    test::runTask(screen->submit());
    EXPECT_EQ(screen->currentField()->error(), QString::fromUtf8(c.currentError));
    EXPECT_EQ(screen->newField()->error(), QString::fromUtf8(c.newError));
    EXPECT_EQ(screen->confirmationField()->error(), QString::fromUtf8(c.confirmationError));
  }
  // Gives a request sent by mistake time to arrive before the count is taken.
  QTest::qWait(50);
  EXPECT_EQ(changeRequests(), 0);
}

TEST_F(ChangePasswordPageTest, SendsThePasswordsAsTypedAndEmptiesTheFieldsOnSuccess) {
  m_service.on("POST", "/api/profile/change-password", FakeResponse::json(200, {{"message", "ok"}}));
  ChangePasswordScreen* screen = makeScreen();
  fill(screen, " old-pass ", "new-pass1 ", "new-pass1 ");
  // Enter in the confirmation submits like the button.
  QTest::keyClick(screen->confirmationField()->edit(), Qt::Key_Return);
  // The request is still under way at this point, and the buttons must be locked until it ends.
  EXPECT_TRUE(screen->isBusy());
  EXPECT_FALSE(screen->cancelButton()->isEnabled());
  EXPECT_FALSE(screen->currentField()->visibilityButton()->isEnabled());
  // Runs the event loop until the reply has been handled; the checks below depend on it.
  QTRY_VERIFY(!screen->isBusy());
  ASSERT_EQ(changeRequests(), 1);
  const Json body = *m_service.requestsTo("POST", "/api/profile/change-password").front().json();
  // The blanks around the passwords must survive: trimming them would send a different password
  // from the one typed.
  EXPECT_EQ(body, Json({{"current_password", " old-pass "}, {"password", "new-pass1 "}, {"password_confirmation", "new-pass1 "}}));
  EXPECT_EQ(screen->successLabel()->text(), "Password changed successfully.");
  // The holder is never shown, so isVisible() would be false in any case. isVisibleTo asks whether
  // the label would appear if the screen did.
  EXPECT_FALSE(screen->errorLabel()->isVisibleTo(screen));
  for (RegisterFormField* field : {screen->currentField(), screen->newField(), screen->confirmationField()}) {
    EXPECT_TRUE(field->text().isEmpty());
  }
}

TEST_F(ChangePasswordPageTest, ShowsTheServicesReasonAndKeepsTheFields) {
  // A field's message comes before the general one. The empty password list is passed over for the
  // next field's text, and a list holding just blanks falls back to the trimmed general message.
  struct Case {
    FakeResponse reply;
    const char* shown;
  } cases[] = {
      {FakeResponse::json(422, {{"message", "The given data was invalid."},
                                {"errors", {{"password", Json::array()}, {"current_password", {"Current password is wrong."}}}}}),
       "Current password is wrong."},
      {FakeResponse::json(422, {{"message", "  Too many attempts. "}, {"errors", {{"password", {"  "}}}}}), "Too many attempts."},
      // No reason in the reply: the client's own description of the failure.
      {FakeResponse::json(500, Json::object()), nullptr},
  };
  ChangePasswordScreen* screen = makeScreen();
  for (const Case& c : cases) {
    m_service.on("POST", "/api/profile/change-password", c.reply);
    fill(screen, "old-pass", "new-pass1", "new-pass1");
    test::runTask(screen->submit());
    // A null expectation means the wording is the client's own, so it is enough that some text
    // appears.
    if (c.shown) {
      EXPECT_EQ(screen->errorLabel()->text(), QString::fromUtf8(c.shown));
    } else {
      EXPECT_FALSE(screen->errorLabel()->text().isEmpty());
    }
    EXPECT_FALSE(screen->successLabel()->isVisibleTo(screen));
    // Unlike after a success, the typed passwords stay, so the user can try again.
    EXPECT_EQ(screen->newField()->text(), "new-pass1");
  }
}

}  // namespace
}  // namespace kivo
