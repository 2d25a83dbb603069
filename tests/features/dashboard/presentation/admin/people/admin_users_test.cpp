// The staff users screen over the fake service: who may do what on which row, the search, the
// pull that ends with the first page or after 2 s, the user form's rules and bodies, the added
// role and the wallet dialog.

#include "features/dashboard/presentation/screens/admin/people/admin_user_form.h"
#include "features/dashboard/presentation/screens/admin/people/admin_users_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// ---- Rules ---------------------------------------------------------------------------------------

AppUser staffUsersUser(const char* id, QStringList roles) {
  // The id is text here, while a row's id is a 64-bit integer. A test about someone's own row
  // therefore has to give both the same digits, such as "3001" and 3001.
  AppUser user;
  user.id = QString::fromLatin1(id);
  user.roles = std::move(roles);
  return user;
}

AdminUserRow staffUsersRow(std::int64_t id, QStringList roles, std::optional<QString> governorate = std::nullopt) {
  AdminUserRow row;
  row.id = id;
  row.name = QStringLiteral("User %1").arg(id);
  row.email = QStringLiteral("u%1@demo.kivo").arg(id);
  row.roles = std::move(roles);
  row.governorate = std::move(governorate);
  return row;
}

// The four flags of UserRowActions read, in order: top up the wallet, the pair Edit and Add role,
// then Delete. The third argument tells whether the role names have loaded. Without them the
// middle pair stays off, while Delete needs no role names and stays on.
TEST(AdminUsersRulesTest, RowActionsFollowTheUserAndTheOwnRow) {
  using admin::UserRowActions;
  const AppUser super = staffUsersUser("3001", {QStringLiteral("super_admin")});
  const AppUser admin = staffUsersUser("3002", {QStringLiteral("admin")});
  const AdminUserRow seller = staffUsersRow(7, {QStringLiteral("seller")});
  const AdminUserRow customer = staffUsersRow(8, {QStringLiteral("customer")});
  // This row carries the super administrator's own id, 3001, and also the delivery role. The role
  // keeps the top-up flag on, while the matching id turns the other three off, so the two rules
  // can be told apart.
  const AdminUserRow own = staffUsersRow(3001, {QStringLiteral("super_admin"), QStringLiteral("delivery")});
  EXPECT_EQ(admin::userRowActions(super, seller, true), (UserRowActions{true, true, true, true}));
  EXPECT_EQ(admin::userRowActions(super, own, true), (UserRowActions{true, false, false, false}));
  EXPECT_EQ(admin::userRowActions(super, customer, false), (UserRowActions{false, false, false, true}))
      << "without role names Edit and Add role wait";
  // A plain administrator gets the top-up flag alone, and just on a wallet role: the seller row
  // yields it, the customer row yields nothing. With no signed-in user even the seller row yields
  // nothing.
  EXPECT_EQ(admin::userRowActions(admin, seller, true), (UserRowActions{true, false, false, false}));
  EXPECT_EQ(admin::userRowActions(admin, customer, true), (UserRowActions{}));
  EXPECT_EQ(admin::userRowActions(std::nullopt, seller, true), (UserRowActions{}));

  // A named governorate is shown by name, while an empty string and a missing value both read as
  // general. The flag picks the longer wording that adds "all governorates" in brackets.
  EXPECT_EQ(admin::userGovernorateText(staffUsersRow(1, {}, QStringLiteral("القاهرة")), false), QStringLiteral("🏢 القاهرة"));
  EXPECT_EQ(admin::userGovernorateText(staffUsersRow(1, {}, QString()), false), QStringLiteral("🌐 عام"));
  EXPECT_EQ(admin::userGovernorateText(staffUsersRow(1, {}), true), QStringLiteral("🌐 عام (كافة المحافظات)"));
  // The result is the loaded names minus those already held, in the loaded order: admin, seller,
  // staff_manager without seller leaves admin, staff_manager.
  EXPECT_EQ(admin::rolesToAdd({"admin", "seller", "staff_manager"}, {"seller"}), (QStringList{"admin", "staff_manager"}));
}

TEST(AdminUsersRulesTest, FormFieldsShowTheirFirstFailingRule) {
  // Each case lists the typed fields, the mode, and the message expected per field, where ""
  // stands for no error. A field reports one message at most: a blank name reads as required
  // rather than too short, and a blank address as required rather than invalid.
  const struct {
    const char* name;
    const char* email;
    const char* phone;
    const char* password;
    bool creating;
    const char* nameError;
    const char* emailError;
    const char* passwordError;
  } cases[] = {
      {"ab", "x@y.z", "", "secret12", true, "Must be at least 3 characters.", "", ""},
      {"  ", "", "", "", true, "Required.", "Required.", "Required."},
      {"Omar", "a@b", "", "secret12", true, "", "Invalid email.", ""},
      {"Omar", "a@b@c.d", "", "secret12", true, "", "Invalid email.", ""},
      {"Omar", " x@y.z ", "", " secret ", true, "", "", ""},  // eight characters as typed
      {"Omar", "x@y.z", "", "secret1", true, "", "", "Must be at least 8 characters."},
      {"Omar", "x@y.z", "", "   ", false, "", "", ""},  // a blank password keeps the current one
  };
  for (const auto& row : cases) {
    // The first argument selects the language: false gives the English messages of the table, true
    // gives the Arabic one checked after the loop. The second tells creating from editing, which
    // decides whether a blank password is an error.
    const admin::UserFormErrors errors = admin::userFormErrors(false, row.creating, QString::fromUtf8(row.name), QString::fromUtf8(row.email),
                                                               QString::fromUtf8(row.phone), QString::fromUtf8(row.password));
    // An absent error becomes a null QString, which Qt compares equal to the empty text from the
    // table. One comparison thus covers both "no error" and an exact message.
    EXPECT_EQ(errors.name.value_or(QString()), QString::fromUtf8(row.nameError)) << row.name;
    EXPECT_EQ(errors.email.value_or(QString()), QString::fromUtf8(row.emailError)) << row.email;
    EXPECT_EQ(errors.password.value_or(QString()), QString::fromUtf8(row.passwordError)) << row.password;
  }
  // The limit is 30 characters, so 31 digits are the shortest phone that breaks it. The name "ab"
  // would fail too, but each field has its own error and just the phone's is read here.
  EXPECT_EQ(admin::userFormErrors(true, true, "ab", "x@y.z", QString(31, QLatin1Char('1')), "secret12").phone,
            QStringLiteral("يجب ألا يزيد عن 30 حرفاً."));

  // The values become an edit of user 9. The password keeps its outer blanks, and since seller is
  // the sole role the edit also asks for the governorate to be cleared.
  admin::UserFormValues values;
  values.password = QStringLiteral(" secret12 ");
  values.roles = QStringList{"seller"};
  const AdminUserUpdateInput edit = admin::userUpdateInput(9, values);
  EXPECT_EQ(edit.password, QStringLiteral(" secret12 ")) << "sent exactly as typed";
  EXPECT_TRUE(edit.clearGovernorate);
  // A password of blanks alone leaves the field without a value, so an edit cannot overwrite the
  // stored password with spaces.
  values.password = QStringLiteral("  ");
  EXPECT_EQ(admin::userUpdateInput(9, values).password, std::nullopt);
}

// ---- The screen ------------------------------------------------------------------------------------

Json staffUsersJsonRow(std::int64_t id, Json roles, Json governorate = nullptr) {
  // Builds one row as the service would send it. The governorate's name is given separately from
  // its id, which stays null even for a row that has a name. Name and address follow the same
  // pattern as staffUsersRow.
  return Json{{"id", id}, {"name", "User " + std::to_string(id)}, {"email", "u" + std::to_string(id) + "@demo.kivo"},
              {"phone", "01001234567"}, {"roles", std::move(roles)}, {"created_at", "2026-12-01T10:00:00Z"},
              {"governorate_id", nullptr}, {"governorate", std::move(governorate)}};
}

QDialog* staffUsersDialog(const char* name) {
  // Dialogs are looked for among the application's top-level windows, not under the test window.
  // The visibility check matters because a closed dialog may still exist until its deletion is
  // processed; it must count as gone. With no match the result is null, which tests use to assert
  // that nothing opened.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
      return dialog;
    }
  }
  return nullptr;
}

// Runs the real screen against a local fake service and a manual clock. Tests change m_user or
// replace a route first, then call open() or show(), and afterwards judge the screen by its
// widgets and by the requests the service recorded.
class AdminUsersScreenTest : public ::testing::Test {
protected:
  AdminUsersScreenTest() : m_navigator(QStringLiteral("/admin/users")) {
    EXPECT_TRUE(m_service.start());
    // The service takes its delays from the same clock as the screen. An answer held for 10 s
    // therefore arrives when the test advances the clock, not after real seconds.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The four rows cover the cases the tests need: 3001 is the signed-in super administrator, 7 a
    // seller with a governorate, 8 a customer without a wallet role, and 9 holds delivery plus
    // both role names the roles route offers.
    m_service.on("GET", QStringLiteral("/api/admin/users"), [](const test::RecordedRequest&) {
      const Json rows = Json::array({staffUsersJsonRow(3001, Json::array({"super_admin"})),
                                     staffUsersJsonRow(7, Json::array({"seller"}), "القاهرة"),
                                     staffUsersJsonRow(8, Json::array({"customer"})),
                                     staffUsersJsonRow(9, Json::array({"delivery", "admin", "staff_manager"}))});
      return FakeResponse::json(200, Json{{"users", rows}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 5}, {"total", 4}}}});
    });
    // Just two names are offered, and row 9 holds both. That is what makes it the row with no role
    // left to add.
    m_service.on("GET", QStringLiteral("/api/roles"),
                 FakeResponse::json(200, Json::array({Json{{"id", 1}, {"name", "staff_manager"}}, Json{{"id", 2}, {"name", "admin"}}})));
    m_service.on("GET", QStringLiteral("/api/admin/governorates"),
                 FakeResponse::json(200, Json{{"governorates", Json::array({Json{{"id", 1}, {"name_ar", "القاهرة"}, {"name_en", "Cairo"}}})}}));
    m_service.on("PUT", QStringLiteral("/api/admin/users/*"), FakeResponse::json(200, Json{{"user", Json::object()}}));
  }
  // A test that stops early can leave a dialog open. Dialogs are closed before the window goes,
  // and the event loop then runs once so that work queued by the closing is handled while the
  // service, client and clock still exist.
  ~AdminUsersScreenTest() override {
    for (const char* name : {"adminUserFormDialog", "adminUsersRoleDialog", "adminUsersWalletDialog"}) {
      if (QDialog* dialog = staffUsersDialog(name)) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  AdminUsersScreen* open(int width = 1280) {
    AdminUsersScreen* screen = show(width);
    // Waits for two independent loads. The four Delete buttons show that the list has arrived,
    // since a row shows one whether it is enabled or not. The finished roles load matters because
    // Edit and Add role stay off until it is in.
    EXPECT_TRUE(kivo::test::waitFor([&] { return visible("adminUsersDelete").size() == 4 && screen->rolesFinished(); }, 5000));
    return screen;
  }
  // Builds the screen without waiting for anything. Use it where the rows will not appear, as with
  // a refused list, because open() would wait its full 5 s and fail.
  AdminUsersScreen* show(int width = 1280, const QLocale& locale = QLocale(QLocale::English)) {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // The user is read from the fixture whenever the screen asks, so m_user has to be set before
    // the screen is shown for its first rows to follow it.
    deps.currentUser = [this] { return m_user; };
    m_window = std::make_unique<QWidget>();
    // Locale and direction are set on the window before the screen is created as its child, so the
    // screen already inherits them while it builds its texts and layout.
    m_window->setLocale(locale);
    m_window->setLayoutDirection(locale.textDirection());
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new AdminUsersScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // A button name repeats once per row, so this returns the whole set. Hidden ones are dropped,
  // because a button that exists but is not shown must count as not offered.
  QList<QPushButton*> visible(const char* name) const {
    QList<QPushButton*> found;
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) found << button;
    }
    return found;
  }
  // Rows are told apart by the userRowId property on their buttons. The result is null when that
  // row shows no such button, and the callers use it directly, so ask just for a button the row is
  // expected to show.
  QPushButton* forRow(const char* name, std::int64_t id) const {
    for (QPushButton* button : visible(name)) {
      if (button->property("userRowId").toLongLong() == id) return button;
    }
    return nullptr;
  }
  // Empty text means that no snack bar is on screen, so one comparison can wait both for a message
  // to appear and for it to go.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }
  // The number of list requests is how the tests tell a reload from none: 1 after opening, one
  // more for each reload.
  QList<test::RecordedRequest> listRequests() const { return m_service.requestsTo("GET", QStringLiteral("/api/admin/users")); }

  // Members are destroyed in reverse order, so the clock and the service outlive the client built
  // on them, and the navigator outlives the window it is attached to. Keep that order when adding
  // a member.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  std::optional<AppUser> m_user = staffUsersUser("3001", {QStringLiteral("super_admin")});
};

// A governorate administrator the service refuses the list: the page says they are not allowed,
// in either language, and asks for the list no more by itself, where an outage would retry.
TEST_F(AdminUsersScreenTest, ARefusedListSaysItIsNotAllowedAndAsksNoMoreByItself) {
  // Registering the same route again replaces the answer set in the constructor. This has to
  // happen before show(), which sends the first request.
  m_service.on("GET", QStringLiteral("/api/admin/users"), FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}));
  m_user = staffUsersUser("3101", {QStringLiteral("governorate_admin")});
  struct Look {
    QLocale locale;
    const char* said;
  };
  for (const Look& look : {Look{QLocale(QLocale::English), "You are not allowed to perform this action."},
                           Look{QLocale(QLocale::Arabic, QLocale::Egypt), "ليس لديك صلاحية لتنفيذ هذا الإجراء."}}) {
    SCOPED_TRACE(look.locale.name().toStdString());
    // The service's record carries over from one language to the next, so the count is taken
    // relative to the start of each pass: 0 to 1 in English, then 1 to 2 in Arabic.
    const qsizetype asked = listRequests().size();
    show(1280, look.locale);
    QTRY_COMPARE(listRequests().size(), asked + 1);
    QWidget* area = nullptr;
    // The area has to be visible and its progress widget gone. Checking the area alone could read
    // the page while the load is still running.
    ASSERT_TRUE(kivo::test::waitFor([&] {
      area = m_window->findChild<QWidget*>(QStringLiteral("adminSectionArea"));
      return area && area->isVisible() && !m_window->findChild<QWidget*>(QStringLiteral("adminSectionProgress"));
    }, 5000));
    QCoreApplication::processEvents();
    // Reads what is painted instead of a label's text. Line breaks become spaces because a
    // sentence wrapped by the layout would otherwise not be found. Painted Arabic is read from the
    // left, so the expected sentence is mirrored before the search.
    const QString seen = test::seenFromLeft(area).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString said = QString::fromUtf8(look.said);
    EXPECT_TRUE(seen.contains(look.locale.language() == QLocale::Arabic ? test::mirroredForSight(said) : said)) << seen.toStdString();
    EXPECT_FALSE(seen.contains(QStringLiteral("Quick Updates in Progress"))) << seen.toStdString();
    // A minute on the clock: five times the maintenance card's interval.
    for (int step = 0; step < 5; ++step) {
      // Moves one 12 s interval at a time and lets real time pass in between, so a request started
      // by one step would have the chance to reach the service before the final count.
      m_clock.advance(12s);
      QTest::qWait(20);
    }
    EXPECT_EQ(listRequests().size(), asked + 1);
  }
}

TEST_F(AdminUsersScreenTest, AnAdministratorWhoIsNoSuperAdministratorOnlyTopsUpSellersAndDeliveryWorkers) {
  m_user = staffUsersUser("3002", {QStringLiteral("admin")});
  open();
  auto* create = m_window->findChild<QPushButton*>(QStringLiteral("adminUsersCreate"));
  // For this user the create button may be either missing or hidden; both are accepted.
  EXPECT_TRUE(!create || !create->isVisible());
  for (const char* name : {"adminUsersAddRole", "adminUsersEdit", "adminUsersDelete"}) {
    for (QPushButton* button : visible(name)) EXPECT_FALSE(button->isEnabled()) << name;
  }
  // Top-up is hidden, not disabled, where it does not apply, unlike the three actions above. Rows
  // 3001 and 8 have no wallet role and drop out, which leaves the seller 7 and the delivery worker
  // 9.
  QList<qint64> topped;
  for (QPushButton* button : visible("adminUsersTopup")) topped << button->property("userRowId").toLongLong();
  EXPECT_EQ(topped, (QList<qint64>{7, 9}));
  EXPECT_EQ(listRequests().first().queryValue(QStringLiteral("per_page")), QStringLiteral("5"));
  // Without a chosen governorate the filter is left out of the query altogether instead of being
  // sent empty.
  EXPECT_EQ(listRequests().first().queryValue(QStringLiteral("governorate_id")), std::nullopt);
}

TEST_F(AdminUsersScreenTest, TheSuperAdministratorsOwnRowKeepsItsHandsOff) {
  open();
  auto* create = m_window->findChild<QPushButton*>(QStringLiteral("adminUsersCreate"));
  ASSERT_TRUE(create && create->isVisible());
  EXPECT_TRUE(create->isEnabled());
  // The same three buttons are compared on two rows, so the result shows that the own id blocks
  // them and not the user's role: off on 3001, on for customer 8.
  for (const char* name : {"adminUsersAddRole", "adminUsersEdit", "adminUsersDelete"}) {
    EXPECT_FALSE(forRow(name, 3001)->isEnabled()) << name;
    EXPECT_TRUE(forRow(name, 8)->isEnabled()) << name;
  }
  auto* pill = m_window->findChild<admin::AdminBadge*>(QStringLiteral("adminUsersGovernorate"));
  ASSERT_TRUE(pill);
  EXPECT_EQ(pill->text(), QStringLiteral("🌐 عام"));

  // A row that already holds every loaded role gets no dialog.
  QTest::mouseClick(forRow("adminUsersAddRole", 9), Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("No roles to add."));
  EXPECT_EQ(staffUsersDialog("adminUsersRoleDialog"), nullptr);
}

TEST_F(AdminUsersScreenTest, SearchWaitsForQuietAndAPullEndsWithItsFirstPageOrAfterTwoSeconds) {
  AdminUsersScreen* screen = open();
  auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("adminUsersSearch"));
  // The blank in front is typed on purpose. Nothing may be sent until 250 ms have passed without a
  // key, hence the steps of 249 ms and 1 ms, and the query must then carry "sal" without the
  // blank.
  QTest::keyClicks(field, QStringLiteral(" sal"));
  m_clock.advance(249ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests().size(), 1);
  m_clock.advance(1ms);
  QTRY_COMPARE(listRequests().size(), 2);
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("search")), QStringLiteral("sal"));
  QTest::keyClick(field, Qt::Key_Space);
  m_clock.advance(300ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests().size(), 2) << "the same trimmed text asks nothing";
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("users_table_sal_0"));

  // The first page after the pull is held: the pull ends after 2 s all the same.
  m_service.on("GET", QStringLiteral("/api/admin/users"),
               FakeResponse::json(200, Json{{"users", Json::array()}, {"pagination", {{"current_page", 1}, {"last_page", 1}}}}).withDelay(10s));
  auto pulled = test::startTask(screen->handleRefresh());
  EXPECT_EQ(screen->refreshCounter(), 1);
  QTRY_COMPARE(listRequests().size(), 3);
  // A pull asks for the role names again as well as for the list: one request from opening and one
  // from the pull.
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/roles")).size(), 2);
  // Gives real time for the pull to settle into waiting before the clock moves. At 1999 ms it must
  // still be running; the last millisecond completes the 2 s.
  QTest::qWait(50);
  m_clock.advance(1999ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(pulled->done);
  m_clock.advance(1ms);
  EXPECT_TRUE(pulled->wait());
}

TEST_F(AdminUsersScreenTest, AnEditSendsThePasswordAsTypedAndClearsTheGovernorateOfANonAdministrator) {
  open();
  QTest::mouseClick(forRow("adminUsersEdit", 7), Qt::LeftButton);
  QTRY_VERIFY(staffUsersDialog("adminUserFormDialog"));
  QDialog* dialog = staffUsersDialog("adminUserFormDialog");
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("adminUserFormName"));
  EXPECT_EQ(name->text(), QStringLiteral("User 7"));
  auto* scope = dialog->findChild<QWidget*>(QStringLiteral("adminUserFormScope"));
  EXPECT_FALSE(scope->isVisible()) << "a seller has no governorate scope";
  dialog->findChild<QLineEdit*>(QStringLiteral("adminUserFormPhone"))->clear();
  dialog->findChild<QLineEdit*>(QStringLiteral("adminUserFormPassword"))->setText(QStringLiteral(" secret12 "));
  // Ticking admin shows the governorate scope at once. Unticking it returns the selection to
  // seller alone, so the saved body has to be that of a user who is no administrator.
  dialog->findChild<QCheckBox*>(QStringLiteral("adminUserFormRole_admin"))->setChecked(true);
  EXPECT_TRUE(scope->isVisible());
  dialog->findChild<QCheckBox*>(QStringLiteral("adminUserFormRole_admin"))->setChecked(false);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminUserFormSave")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("PUT", QStringLiteral("/api/admin/users/7")).size(), 1);
  const Json body = m_service.requestsTo("PUT", QStringLiteral("/api/admin/users/7")).first().json().value();
  EXPECT_EQ(body.value("password", ""), " secret12 ");
  EXPECT_FALSE(body.contains("phone")) << "an emptied phone keeps the stored one";
  EXPECT_EQ(body["roles"], Json::array({"seller"}));
  // Row 7 was listed with a governorate name. Both keys read as null in the body, which is how the
  // edit clears the assignment.
  EXPECT_TRUE(body["governorate_id"].is_null());
  EXPECT_TRUE(body["governorate"].is_null());
  QTRY_VERIFY(!staffUsersDialog("adminUserFormDialog"));
  // A saved edit closes the dialog and loads the list again: one request from opening, one after
  // the save.
  QTRY_COMPARE(listRequests().size(), 2);
}

TEST_F(AdminUsersScreenTest, TheWalletRefusesAnAmountThatIsNoPositiveNumberAndDebitsThroughTheAdjustment) {
  m_service.on("POST", QStringLiteral("/api/admin/users/7/wallet/adjust"), FakeResponse::json(200, Json{{"message", "OK"}}));
  open();
  QTest::mouseClick(forRow("adminUsersTopup", 7), Qt::LeftButton);
  QTRY_VERIFY(staffUsersDialog("adminUsersWalletDialog"));
  QDialog* dialog = staffUsersDialog("adminUsersWalletDialog");
  auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("adminUsersWalletAmount"));
  auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("adminUsersWalletSubmit"));
  auto* error = dialog->findChild<QLabel*>(QStringLiteral("adminUsersWalletError"));
  // Zero, a negative number and plain text share one message. The check happens before sending, so
  // the dialog stays open and the same widgets serve for the valid attempt below.
  for (const char* typed : {"0", "-5", "abc"}) {
    amount->setText(QString::fromLatin1(typed));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(error->text(), QStringLiteral("Enter a valid amount."));
  }
  // Counts all requests so far. Besides the list there are just two, the role names and the
  // governorates, which leaves no room for a wallet request from the three refused amounts.
  EXPECT_EQ(m_service.requests().size(), m_service.requestsTo("GET", QStringLiteral("/api/admin/users")).size() + 2);
  dialog->findChild<QComboBox*>(QStringLiteral("adminUsersWalletKind"))->setCurrentIndex(1);
  amount->setText(QStringLiteral(" 12.5 "));
  dialog->findChild<QLineEdit*>(QStringLiteral("adminUsersWalletDescription"))->setText(QStringLiteral("   "));
  QTest::mouseClick(submit, Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/users/7/wallet/adjust")).size(), 1);
  const Json body = m_service.requestsTo("POST", QStringLiteral("/api/admin/users/7/wallet/adjust")).first().json().value();
  // The whole body is compared, so an extra key would fail. " 12.5 " is sent as the number 12.5,
  // the second kind gives the direction "debit", and a description of blanks is left out.
  EXPECT_EQ(body, (Json{{"amount", 12.5}, {"direction", "debit"}}));
  QTRY_COMPARE(snack(), QStringLiteral("Wallet topped up."));
  EXPECT_EQ(listRequests().size(), 1) << "the list is not reloaded";
}

}  // namespace
}  // namespace kivo
