// The roles screen over the fake service: both lists or nothing, the name rules, the chips and
// the grid, a rename that changes nothing, and the permission ids sent in ascending order.

#include "features/dashboard/presentation/screens/admin/people/admin_roles_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/dashboard_empty_state.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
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

TEST(AdminRolesRulesTest, NamesChipsAndGridShapes) {
  // An empty error stands for a valid name. The first row shows that outer spaces are trimmed
  // before the check, and the last that a name of blanks is treated as missing and not as badly
  // formed.
  const struct {
    const char* typed;
    const char* error;
  } names[] = {{" store_manager ", ""},
               {"Store", "Use lowercase letters and underscores only."},
               {"store2", "Use lowercase letters and underscores only."},
               {"store manager", "Use lowercase letters and underscores only."},
               {"store-manager", "Use lowercase letters and underscores only."},
               {"مدير", "Use lowercase letters and underscores only."},
               {"a", "Must be at least 2 characters."},
               {"   ", "Required."}};
  for (const auto& row : names) {
    // No error comes back as an empty optional, which value_or turns into the empty text used in
    // the table.
    EXPECT_EQ(admin::roleNameError(false, QString::fromUtf8(row.typed)).value_or(QString()), QString::fromUtf8(row.error)) << row.typed;
  }
  RoleModel role;
  // Six permissions still fit as they are. The seventh is not shown itself: six chips stay and a
  // last one counts the rest, so the list has 7 entries and ends with "+1 more".
  for (int i = 1; i <= 6; ++i) role.permissions.push_back(PermissionModel{i, QStringLiteral("p%1").arg(i)});
  EXPECT_EQ(admin::rolePermissionChips(false, role).size(), 6);
  role.permissions.push_back(PermissionModel{7, QStringLiteral("p7")});
  const QStringList chips = admin::rolePermissionChips(false, role);
  ASSERT_EQ(chips.size(), 7);
  EXPECT_EQ(chips.last(), QStringLiteral("+1 more"));
  EXPECT_EQ(admin::rolePermissionChips(true, role).last(), QStringLiteral("+1 المزيد"));
  // Both sides of a boundary are checked: 1100 still gives the widest shape and 1099 the next one
  // down. At 819 the narrowest applies.
  EXPECT_EQ(admin::roleGridShapeFor(1100), (admin::RoleGridShape{3, 1.55}));
  EXPECT_EQ(admin::roleGridShapeFor(1099), (admin::RoleGridShape{2, 1.4}));
  EXPECT_EQ(admin::roleGridShapeFor(819), (admin::RoleGridShape{1, 0}));
}

// The permissions are listed from the highest id to the lowest, so a test can tell the service's
// order from a sorted one. A count of 0 gives an empty array, not a missing key.
Json rolesTestRole(int id, const char* name, int permissions) {
  Json held = Json::array();
  for (int i = permissions; i >= 1; --i) held.push_back(Json{{"id", i}, {"name", "perm." + std::to_string(i)}});
  return Json{{"id", id}, {"name", name}, {"permissions", held}};
}

// Finds an open dialog by object name among the top-level windows. A closed one is hidden and
// gives null, so the tests use this to wait for opening and for closing.
QDialog* rolesTestDialog(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
      return dialog;
    }
  }
  return nullptr;
}

class AdminRolesScreenTest : public ::testing::Test {
protected:
  // Starts with every request succeeding and a super_admin signed in; tests replace single routes
  // or the user. There are eight permissions while the seller role holds two, which leaves
  // unticked ids for the editor test.
  AdminRolesScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/roles"),
                 FakeResponse::json(200, Json::array({rolesTestRole(1, "super_admin", 7), rolesTestRole(2, "seller", 2)})));
    Json permissions = Json::array();
    for (int i = 1; i <= 8; ++i) permissions.push_back(Json{{"id", i}, {"name", "perm." + std::to_string(i)}});
    m_service.on("GET", QStringLiteral("/api/permissions"), FakeResponse::json(200, permissions));
    // Any method below a role gets this answer, so it covers the saving of permissions and would
    // also answer a rename.
    m_service.on("*", QStringLiteral("/api/roles/*"), FakeResponse::json(200, rolesTestRole(2, "seller", 1)));
    m_service.on("POST", QStringLiteral("/api/roles"), FakeResponse::json(201, rolesTestRole(9, "store_manager", 0)));
    AppUser user;
    user.id = QStringLiteral("1");
    user.roles = {QStringLiteral("super_admin")};
    m_user = user;
  }
  ~AdminRolesScreenTest() override {
    for (const char* name : {"adminRoleNameDialog", "adminRolePermissionsDialog"}) {
      if (QDialog* dialog = rolesTestDialog(name)) dialog->reject();
    }
    // m_user is declared after the window and would be destroyed before it. Dropping the window
    // here means the screen, whose currentUser callback reads m_user, goes first.
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Each call builds a new window and screen and destroys the previous ones. It returns once the
  // load has ended, whether it succeeded or failed.
  AdminRolesScreen* open() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // Reads m_user at the time of the call, so a test can change the user and then open the screen
    // again.
    deps.currentUser = [this] { return m_user; };
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new AdminRolesScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    EXPECT_TRUE(kivo::test::waitFor([&] { return screen->loadState() != AdminRolesScreen::LoadState::loading; }, 5000));
    return screen;
  }
  // Gives an empty text when the state panel is missing or hidden, so a leftover title is not
  // mistaken for a current one.
  QString stateTitle() const {
    auto* state = m_window->findChild<DashboardEmptyState*>(QStringLiteral("adminRolesState"));
    return state && state->isVisible() ? state->title() : QString();
  }
  // Collects the visible buttons of one name in the order of the widget tree, which the tests use
  // as the order of the roles: index 0 is super_admin and index 1 is seller.
  QList<QPushButton*> visible(const char* name) const {
    QList<QPushButton*> found;
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) found << button;
    }
    return found;
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<QWidget> m_window;
  std::optional<AppUser> m_user;
};

TEST_F(AdminRolesScreenTest, AFailedPermissionsRequestShowsNoRolesAndAUserWithoutTheViewSeesNotAllowed) {
  // The roles request still succeeds; the failure of the permissions alone must be enough to hold
  // back the cards.
  m_service.on("GET", QStringLiteral("/api/permissions"), FakeResponse::json(500, Json{{"message", "down"}}));
  open();
  QTRY_COMPARE(stateTitle(), QStringLiteral("Failed"));
  EXPECT_TRUE(visible("adminRoleEdit").isEmpty());

  AppUser admin;
  admin.id = QStringLiteral("2");
  admin.roles = {QStringLiteral("admin")};
  m_user = admin;
  open();
  // The permissions route still fails here, so the missing right takes precedence over the
  // failure.
  QTRY_COMPARE(stateTitle(), QStringLiteral("Not allowed"));
  // One request for each of the two openings.
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/roles")).size(), 2) << "the lists are asked for all the same";
}

TEST_F(AdminRolesScreenTest, CardsShowSixChipsAndACreatedNameGoesOutTrimmed) {
  open();
  QTRY_COMPARE(visible("adminRoleEdit").size(), 2);
  QWidget* first = m_window->findChildren<QWidget*>(QStringLiteral("adminRoleCard")).first();
  QStringList chips;
  for (QLabel* chip : first->findChildren<QLabel*>(QStringLiteral("adminRoleChip"))) chips << chip->text();
  // The chips keep the service's order, from 7 down to 2, and perm.1 is the one folded into "+1
  // more". The count below still covers all seven.
  EXPECT_EQ(chips, (QStringList{"perm.7", "perm.6", "perm.5", "perm.4", "perm.3", "perm.2", "+1 more"}));
  EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("adminRolePermissionCount"))->text(), QStringLiteral("Permissions (7)"));

  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminRolesCreate")), Qt::LeftButton);
  QTRY_VERIFY(rolesTestDialog("adminRoleNameDialog"));
  QDialog* dialog = rolesTestDialog("adminRoleNameDialog");
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("adminRoleName"));
  field->setText(QStringLiteral("Store"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminRoleNameSave")), Qt::LeftButton);
  // The check runs within the click, so the text is there without waiting and the dialog stays
  // open for the next try.
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminRoleNameError"))->text(), QStringLiteral("Use lowercase letters and underscores only."));
  field->setText(QStringLiteral(" store_manager "));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminRoleNameSave")), Qt::LeftButton);
  // One request after two saves, so the refused name was never sent.
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/roles")).size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/roles")).first().json().value(), (Json{{"name", "store_manager"}}));
  // The second GET shows that the lists are loaded again after a role is created.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/roles")).size(), 2);
}

TEST_F(AdminRolesScreenTest, AnUnchangedNameSendsNothingAndPermissionIdsGoOutAscending) {
  open();
  QTRY_COMPARE(visible("adminRoleEdit").size(), 2);
  QTest::mouseClick(visible("adminRoleEdit")[1], Qt::LeftButton);
  QTRY_VERIFY(rolesTestDialog("adminRoleNameDialog"));
  QDialog* rename = rolesTestDialog("adminRoleNameDialog");
  // Trimmed, this is the name the role already has, so saving closes the dialog without a PUT.
  rename->findChild<QLineEdit*>(QStringLiteral("adminRoleName"))->setText(QStringLiteral(" seller "));
  QTest::mouseClick(rename->findChild<QPushButton*>(QStringLiteral("adminRoleNameSave")), Qt::LeftButton);
  QTRY_VERIFY(!rolesTestDialog("adminRoleNameDialog"));
  // Gives a wrongly started request the chance to go out before its absence is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("PUT", QStringLiteral("/api/roles/2")).isEmpty());

  QTest::mouseClick(visible("adminRolePermissions")[1], Qt::LeftButton);
  QTRY_VERIFY(rolesTestDialog("adminRolePermissionsDialog"));
  QDialog* editor = rolesTestDialog("adminRolePermissionsDialog");
  // window() leads from any child back to the dialog itself, whose height is what is checked.
  EXPECT_GE(editor->findChild<QWidget*>()->window()->height(), 320);
  // These are the two permissions seller holds; without them the selection is empty and saving
  // must be refused.
  for (int id : {1, 2}) editor->findChild<QCheckBox*>(QStringLiteral("adminRolePermission_%1").arg(id))->setChecked(false);
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminRolePermissionsSave")), Qt::LeftButton);
  EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("adminRolePermissionsError"))->text(), QStringLiteral("Select at least one permission."));
  // Ticked in the order 8, 3, 5 so that the sorted body 3, 5, 8 can't come from the order of the
  // clicks.
  for (int id : {8, 3, 5}) editor->findChild<QCheckBox*>(QStringLiteral("adminRolePermission_%1").arg(id))->setChecked(true);
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("adminRolePermissionsSave")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/roles/2/permissions")).size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/roles/2/permissions")).first().json().value(),
            (Json{{"permission_ids", Json::array({3, 5, 8})}}));
  QTRY_VERIFY(!rolesTestDialog("adminRolePermissionsDialog"));
  // The permissions are fetched again together with the roles after a save, which makes two
  // requests with the first load.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/permissions")).size(), 2);
}

}  // namespace
}  // namespace kivo
