/*
 * Checks the profile form's rules and then drives the whole profile page: loading, editing,
 * picking a photo, refused saves, deletion and logout. A test calls makeScreen first, because the
 * lookup and save helpers work on the screen it stores. Clicks on the page cause requests, the
 * fake service records them, and the tests compare these with what the page shows and with the
 * user held by the auth controller. Request counts run on through a test until it clears them.
 */
#include "features/customer/presentation/account/profile_screen.h"

#include "core/network/kivo_api_client.h"
#include "core/widgets/developer_contacts_card.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/customer_page_refresh.h"
#include "support/demo_data.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_image_picker.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

TEST(ProfileFormRulesTest, EachFieldGetsTheFirstRuleItBreaks) {
  struct Case {
    const char* name;
    const char* email;
    const char* phone;
    bool arabic;
    ProfileFormErrors expected;
  };
  const QString invalidEmail = QStringLiteral("Invalid email.");
  // Each failing row breaks one field, and the expected errors stand in the order name, email,
  // phone. "0101x345678" has 11 characters, so its length is right and the x alone is refused. The
  // number in Arabic digits also has 11 characters and is refused, as just 0 to 9 count. An empty
  // phone passes, since the field is optional.
  const Case cases[] = {
      {"Mona", "mona@example.com", "", false, {}},
      {" Al ", " a@b.c ", " 01512345678 ", false, {}},
      {"", "mona@example.com", "", false, {"Name is required.", {}, {}}},
      {"", "mona@example.com", "", true, {"الاسم مطلوب.", {}, {}}},
      {"M", "mona@example.com", "", true, {"Name must be at least 2 characters.", {}, {}}},
      {"Mona", "", "", false, {{}, invalidEmail, {}}},
      {"Mona", "mo na@example.com", "", false, {{}, invalidEmail, {}}},
      {"Mona", "mona.example.com", "", false, {{}, invalidEmail, {}}},
      {"Mona", "mona@example", "", true, {{}, "بريد إلكتروني غير صالح.", {}}},
      {"Mona", "mona@example.com", "0101234567", false, {{}, {}, "Phone must be exactly 11 digits."}},
      {"Mona", "mona@example.com", "010123456789", false, {{}, {}, "Phone must be exactly 11 digits."}},
      {"Mona", "mona@example.com", "0101x345678", false, {{}, {}, "Phone must contain numbers only."}},
      {"Mona", "mona@example.com", "٠١٠١٢٣٤٥٦٧٨", true, {{}, {}, "Phone must contain numbers only."}},
      {"Mona", "mona@example.com", "01612345678", false, {{}, {}, "Phone must start with 010, 011, 012, or 015."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.email + "|" + c.phone);
    EXPECT_EQ(validateProfileForm(QString::fromUtf8(c.name), QString::fromUtf8(c.email), QString::fromUtf8(c.phone), c.arabic),
              c.expected);
  }
}

// The profile page over the demo service, signed in as the demo customer through the real
// session, as the application runs it.
class ProfileScreenTest : public test::AuthServiceFixture {
protected:
  // The order matters: the demo data is installed before the login that needs it, and the login is
  // run to its end before a screen is built. The Firebase sign-out is replaced by a task that ends
  // at once. The picker is set through a static call and belongs to this fixture, so the
  // destructor has to reset it.
  ProfileScreenTest() {
    test::installDemoData(m_service);
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    m_auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    runTask(test::asBool(m_auth->login(QString::fromLatin1(test::kDemoCustomerEmail), QString::fromLatin1(test::kDemoPassword), true)));
    EXPECT_TRUE(m_auth->user().has_value());
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 1400);
    m_window.show();
    ImagePicker::setCurrent(&m_picker);
  }
  ~ProfileScreenTest() override {
    if (KivoSnackBar* snack = KivoSnackBar::current(&m_window)) snack->dismiss();
    // The screen goes first, while the client, controller and list of launched addresses that its
    // callbacks use still exist. Deleting through a null pointer does nothing, so a test without a
    // screen is fine too.
    delete m_screen;
    ImagePicker::setCurrent(nullptr);
  }

  ProfileScreen* makeScreen() {
    ProfileScreenDeps deps;
    deps.http = &m_client->httpClient();
    AuthController* auth = m_auth.get();
    // A coroutine lambda's captures live in the lambda object, not in the coroutine. The screen
    // must therefore keep its deps for as long as one of these tasks runs.
    deps.refreshMe = [auth]() -> QCoro::Task<void> { co_await auth->refreshMe(); };
    deps.logout = [auth]() -> QCoro::Task<void> { co_await auth->logout(); };
    deps.launchContact = [this](const QString& address) { m_launched << address; };
    m_screen = new ProfileScreen(std::move(deps), &m_window);
    m_screen->show();
    (void)kivo::test::waitFor([this] { return m_screen->profileLoad().finished; });
    // The screen starts a load by itself, and this second one is run to its end. Tests therefore
    // begin with profile requests already recorded, and have to compare with an earlier count or
    // clear the list.
    runTask(m_screen->reload());
    return m_screen;
  }
  // Looks the widget up at each call and gives null when it is absent. The page adds and removes
  // widgets as its state changes, so a pointer should not be kept across a reload.
  template <typename T = QPushButton>
  T* find(const char* name) const {
    return m_screen->findChild<T*>(name);
  }
  QLineEdit* input(const char* name) const { return find<QLineEdit>(name); }
  QString shown(const char* name) const { return find<QLabel>(name) ? find<QLabel>(name)->text() : QString(); }
  // With a valid form isSaving is already true when click() returns, so this wait cannot end
  // before the save has begun. The reload that follows a save is not covered, so tests wait for it
  // on their own.
  void save() {
    find("profileSave")->click();
    QTRY_VERIFY(!m_screen->isSaving());
  }
  int requests(const char* method, const char* path) const { return m_service.requestsTo(method, path).size(); }
  static QDialog* question(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
    }
    return nullptr;
  }
  static QStringList formFields(const test::RecordedRequest& request) {
    QStringList fields;
    for (const test::MultipartPart& part : request.parts) fields << QString::fromUtf8(part.name);
    return fields;
  }

  std::unique_ptr<AuthController> m_auth;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/profile")};
  test::ScriptedImagePicker m_picker;
  QWidget m_window;
  QPointer<ProfileScreen> m_screen;
  QStringList m_launched;
};

TEST_F(ProfileScreenTest, ShowsWhoTheCustomerIsWithFiguresCardsAndTheWaysOn) {
  makeScreen();
  EXPECT_EQ(shown("profileName"), m_auth->user()->fullName);
  EXPECT_EQ(shown("profileEmail"), QString::fromLatin1(test::kDemoCustomerEmail));
  EXPECT_EQ(find<QWidget>("profilePhone"), nullptr);  // no phone saved yet
  EXPECT_EQ(find<QWidget>("profileHeaderAvatar")->findChild<QWidget*>("profileAvatar")->property("avatarSource").toString(), "badge");
  EXPECT_EQ(shown("profileStatLoyalty"), "Silver");
  EXPECT_TRUE(shown("profileStatSpent").startsWith("EGP "));
  EXPECT_EQ(shown("profileWalletBalance"), "1250.50 EGP");
  EXPECT_EQ(shown("profileRewardsPoints"), "1240");
  // The two newest orders, asked for as page 1 of 2.
  const auto orders = m_service.requestsTo("GET", "/api/customer/orders");
  ASSERT_FALSE(orders.isEmpty());
  EXPECT_EQ(orders.back().queryValue("per_page"), "2");
  EXPECT_EQ(m_screen->findChildren<QWidget*>("recentOrderRow").size(), 2);
  EXPECT_EQ(m_screen->findChildren<QWidget*>("developerContactPanel").size(), 4);
  EXPECT_EQ(shown("profileLogoutTitle"), "Logout");

  for (const char* row : {"profileNavOrders", "profileNavTickets", "profileNavSettings", "profileNavPassword"}) find(row)->click();
  EXPECT_EQ(m_navigator.pushed,
            QStringList({"/customer/order", "/customer/tickets", "/customer/settings", "/customer/profile/change-password"}));
  // The wallet opens on top, and the page reloads once it is closed.
  const int profileLoads = requests("GET", "/api/customer/profile");
  find("profileNavWallet")->click();
  EXPECT_EQ(m_navigator.pushed.back(), "/customer/wallet");
  QTRY_VERIFY(requests("GET", "/api/customer/profile") == profileLoads + 1 && m_screen->profileLoad().value.has_value());
  // The profile tab's refresh counter reloads the page too.
  CustomerPageRefresh::bumpProfile();
  QTRY_VERIFY(requests("GET", "/api/customer/profile") == profileLoads + 2 && m_screen->profileLoad().value.has_value());
  find<QWidget>("developerContactsCard")->findChild<QPushButton*>("developerContactCall")->click();
  EXPECT_EQ(m_launched, QStringList{QStringLiteral("tel:") + developerContacts().front().phoneDigits});
}

TEST_F(ProfileScreenTest, SavingWithoutChangesSendsNoUpdateButRefreshesTheUserAndReloads) {
  makeScreen();
  find<QToolButton>("profileEditToggle")->click();
  ASSERT_TRUE(m_screen->isEditing());
  input("profileNameInput")->setText(QStringLiteral("  ") + m_auth->user()->fullName + QStringLiteral(" "));  // blanks only
  m_service.clearRequests();
  save();
  EXPECT_EQ(requests("POST", "/api/profile/me"), 0);
  EXPECT_EQ(requests("GET", "/api/user"), 1);
  EXPECT_FALSE(m_screen->isEditing());
  QTRY_VERIFY(requests("GET", "/api/customer/profile") == 1 && m_screen->profileLoad().value.has_value());
  ASSERT_NE(KivoSnackBar::current(&m_window), nullptr);
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "Saved successfully.");
}

TEST_F(ProfileScreenTest, OnlyChangedValuesAndAPickedPhotoAreSentAndTheUserFollows) {
  makeScreen();
  find<QToolButton>("profileEditToggle")->click();
  input("profileNameInput")->setText(" Mona Hassan ");
  input("profilePhoneInput")->setText("01012345678");
  save();
  auto sent = m_service.requestsTo("POST", "/api/profile/me");
  ASSERT_EQ(sent.size(), 1);
  // The update is a POST with a leading _method part, then one part for each changed field. The
  // email was not touched, so it must not be sent.
  EXPECT_EQ(formFields(sent[0]), QStringList({"_method", "full_name", "phone"}));
  EXPECT_EQ(sent[0].parts[1].body, "Mona Hassan");
  // The user is compared without a wait, because a save ends after the session's user has been
  // brought up to date. The header follows with the reload and has to be waited for.
  EXPECT_EQ(m_auth->user()->fullName, "Mona Hassan");
  QTRY_VERIFY(shown("profileName") == "Mona Hassan");
  EXPECT_NE(find<QWidget>("profilePhone"), nullptr);

  // A photo alone: the form holds the method and the picture.
  const QString photo = m_home.dataDir() + QStringLiteral("/me.png");
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(photo));
  m_picker.next = PickedImage{photo, QStringLiteral("me.png")};
  find<QToolButton>("profileEditToggle")->click();
  find("profileChangePhoto")->click();
  m_picker.gate.open();
  QTRY_VERIFY(m_screen->pickedImage().has_value());
  EXPECT_EQ(m_picker.quality, 82);
  EXPECT_EQ(m_picker.maxSize, QSize(1280, 1280));
  EXPECT_EQ(find("profileChangePhoto")->text(), "Photo selected");
  save();
  sent = m_service.requestsTo("POST", "/api/profile/me");
  ASSERT_EQ(sent.size(), 2);
  // The first save made the new name and phone the stored values, so they no longer count as
  // changes. The list still holds that first request, which is why this one is at index 1.
  EXPECT_EQ(formFields(sent[1]), QStringList({"_method", "profile_image"}));
  EXPECT_EQ(sent[1].parts[1].filename, "me.png");
  // The picked photo stays in the header through the reload.
  QTRY_VERIFY(m_screen->profileLoad().value.has_value() && m_screen->profileLoad().value->user.avatarUrl.has_value());
  // By now the loaded profile has a picture address of its own, so this shows that the picked file
  // wins over it.
  EXPECT_EQ(find<QWidget>("profileHeaderAvatar")->findChild<QWidget*>("profileAvatar")->property("avatarSource").toString(), "picked");
}

TEST_F(ProfileScreenTest, CancellingAnEditWhileSavingKeepsTheSaveSingle) {
  makeScreen();
  find<QToolButton>("profileEditToggle")->click();
  input("profilePhoneInput")->setText("01112345678");
  find("profileSave")->click();
  ASSERT_TRUE(m_screen->isSaving());
  // The toggle leaves edit mode but does not take back the request, so isSaving stays true. The
  // running save blocks a second one twice: through the disabled button and in saveProfile itself,
  // which is called directly below.
  find<QToolButton>("profileEditToggle")->click();  // cancel while the request runs
  EXPECT_FALSE(m_screen->isEditing());
  EXPECT_TRUE(m_screen->isSaving());
  find<QToolButton>("profileEditToggle")->click();  // and edit again at once
  input("profilePhoneInput")->setText("01212345678");
  EXPECT_FALSE(find("profileSave")->isEnabled());
  runTask(m_screen->saveProfile());  // a second save cannot start beside the first
  QTRY_VERIFY(!m_screen->isSaving());
  EXPECT_EQ(requests("POST", "/api/profile/me"), 1);
  EXPECT_FALSE(m_screen->isEditing());  // the first save ended as a save does
  QTRY_VERIFY(m_screen->profileLoad().value.has_value());
  // The service has the number from the first save. The one typed into the reopened form is
  // dropped when that save finishes and closes the form.
  EXPECT_EQ(m_screen->profileLoad().value->user.phone, "01112345678");
}

TEST_F(ProfileScreenTest, ARefusedSaveShowsTheServiceReasonAndKeepsTheForm) {
  // In the first reply email has an empty list and is passed over, so the first phone message is
  // shown, trimmed, ahead of the general message. The second reply has no field errors and falls
  // back to its message.
  const struct {
    Json reply;
    const char* shown;
  } cases[] = {
      {Json{{"message", "The given data was invalid."},
            {"errors", {{"email", Json::array()}, {"phone", Json::array({" The phone has already been taken. ", "x"})}}}},
       "The phone has already been taken."},
      {Json{{"message", "Try again later."}}, "Try again later."},
  };
  makeScreen();
  for (const auto& c : cases) {
    m_service.on("POST", "/api/profile/me", FakeResponse::json(422, c.reply));
    find<QToolButton>("profileEditToggle")->click();
    input("profilePhoneInput")->setText("01012345678");
    save();
    EXPECT_TRUE(m_screen->isEditing());
    EXPECT_EQ(m_screen->generalError(), c.shown);
    EXPECT_EQ(input("profilePhoneInput")->text(), "01012345678");
    QTest::keyClick(input("profilePhoneInput"), Qt::Key_9);  // typing clears the reason
    EXPECT_TRUE(m_screen->generalError().isEmpty());
    // Leaves edit mode, because the toggle at the top of the next round would otherwise close the
    // form instead of opening it.
    find<QToolButton>("profileEditToggle")->click();
  }
  // A phone the form refuses never leaves it.
  find<QToolButton>("profileEditToggle")->click();
  input("profilePhoneInput")->setText("0101234567");
  m_service.clearRequests();
  // The form is checked within the click, so the error is there at once and there is no save to
  // wait for.
  find("profileSave")->click();
  EXPECT_EQ(shown("profilePhoneInputError"), "Phone must be exactly 11 digits.");
  EXPECT_EQ(requests("POST", "/api/profile/me"), 0);
}

TEST_F(ProfileScreenTest, AFailedLoadShowsRetryInPlaceOfThePage) {
  // Set before makeScreen, so both loads there fail. The reload is awaited without a catch, so the
  // page has to turn the failure into its own state and not throw it.
  m_service.on("GET", "/api/customer/profile", FakeResponse::json(500, Json::object()));
  makeScreen();
  EXPECT_EQ(find<QWidget>("profileHeaderCard"), nullptr);
  ASSERT_NE(find("profileRetry"), nullptr);
  EXPECT_EQ(find<QWidget>("recentOrdersCard"), nullptr);
  m_service.on("GET", "/api/customer/profile", FakeResponse::json(200, Json{{"user", {{"full_name", ""}}}}));
  find("profileRetry")->click();
  QTRY_VERIFY(find<QWidget>("profileHeaderCard") != nullptr);
  EXPECT_EQ(shown("profileName"), "Customer");
}

TEST_F(ProfileScreenTest, DeletingAsksFirstThenSignsOutAndLoggingOutDoesNot) {
  makeScreen();
  find("profileDeleteAccount")->click();
  QTRY_VERIFY(question("profileDeleteDialog") != nullptr);
  question("profileDeleteDialog")->findChild<QPushButton*>("orderDialogNo")->click();
  QTRY_VERIFY(question("profileDeleteDialog") == nullptr);
  EXPECT_EQ(requests("DELETE", "/api/profile/me"), 0);

  find("profileDeleteAccount")->click();
  QTRY_VERIFY(question("profileDeleteDialog") != nullptr);
  question("profileDeleteDialog")->findChild<QPushButton*>("orderDialogYes")->click();
  QTRY_VERIFY(m_navigator.gone == QStringList{"/login"});
  EXPECT_EQ(requests("DELETE", "/api/profile/me"), 1);
  EXPECT_EQ(requests("POST", "/api/auth/logout"), 1);
  EXPECT_FALSE(m_auth->user().has_value());
  EXPECT_EQ(KivoSnackBar::current(&m_window)->message(), "Your account has been deleted successfully.");

  // The deletion ended the session, so a new one is needed. The navigator just records the move to
  // the login page, which leaves the same screen in place for the logout.
  runTask(test::asBool(m_auth->login(QString::fromLatin1(test::kDemoCustomerEmail), QString::fromLatin1(test::kDemoPassword), true)));
  find("profileLogout")->click();
  EXPECT_TRUE(m_screen->isLoggingOut());
  EXPECT_EQ(shown("profileLogoutTitle"), "Logging out?");
  QTRY_VERIFY(m_navigator.gone.size() == 2);
  // The count includes the sign-out that followed the deletion, so this logout adds one to reach
  // 2.
  EXPECT_EQ(requests("POST", "/api/auth/logout"), 2);
  EXPECT_FALSE(m_screen->isLoggingOut());
}

}  // namespace
}  // namespace kivo
