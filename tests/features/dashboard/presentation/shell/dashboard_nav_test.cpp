/*
 * These tests cover the dashboard sidebar in two layers. The static functions turn an input of
 * items, location, style and flags into a model of rows, and are checked without any widget. The
 * widget tests then put a real DashboardNav in a host window, pass it inputs through setInput and
 * examine the buttons it draws. Several of them compare button addresses to tell whether a change
 * kept the existing rows or built new ones. Taps travel back through callbacks to the owner or to
 * the attached navigator.
 */
#include "features/dashboard/presentation/widgets/dashboard_nav.h"

#include "features/dashboard/presentation/dashboard_nav_items.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"

#include "dashboard_test_users.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Turns rows into a flat list in which a divider is "-", so one comparison covers both the order
// and the grouping. Children are left out; pass them in separately to list them.
QStringList rowLabels(const QList<DashboardNavRow>& rows) {
  QStringList labels;
  for (const DashboardNavRow& row : rows) {
    if (row.kind == DashboardNavRow::Kind::divider) {
      labels.append("-");
    } else {
      labels.append(row.label);
    }
  }
  return labels;
}

// Looks at the rows and one level of children, so a selection inside the More section is found as
// well.
QStringList selectedPaths(const QList<DashboardNavRow>& rows) {
  QStringList paths;
  for (const DashboardNavRow& row : rows) {
    if (row.selected) paths.append(row.path);
    for (const DashboardNavRow& child : row.children) {
      if (child.selected) paths.append(child.path);
    }
  }
  return paths;
}

// Uses the path as the label when none is given; the icon is the same for all.
DashboardNavItem navItem(const QString& path, const QString& label = {}) { return {label.isEmpty() ? path : label, path, "home"}; }

// The query is dropped before matching. A prefix counts only if a slash follows it:
// "/seller/ordersx" does not match "/seller/orders" and falls back to "/seller", while
// "/seller/pos/cash-desk/5" takes the longer of its two prefixes.
TEST(DashboardNavTest, TheActivePathIsTheExactMatchElseTheLongestPrefixFollowedBySlash) {
  const QStringList candidates{"/seller/orders", "/seller/pos", "/seller/pos/cash-desk", "/seller"};
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"/seller/orders/42?tab=items", "/seller/orders"},
      {"/seller/pos/cash-desk", "/seller/pos/cash-desk"},
      {"/seller/pos/cash-desk/5", "/seller/pos/cash-desk"},
      {"/seller/pos?x=1", "/seller/pos"},
      {"/seller/ordersx", "/seller"},
      {"/reports", std::nullopt},
  };
  for (const auto& [path, active] : cases) EXPECT_EQ(DashboardNav::findActivePath(path, candidates), active) << path.toStdString();
  // With the short "/seller" candidate gone nothing is left to fall back to, so no entry is
  // active.
  EXPECT_EQ(DashboardNav::findActivePath("/seller/ordersx", {"/seller/orders"}), std::nullopt);
}

// The delivery office shares the delivery profile and settings, and a location outside the known
// areas falls back to the admin ones.
TEST(DashboardNavTest, ProfileAndSettingsFollowTheAreaOfTheLocation) {
  const std::tuple<QString, QString, QString> cases[] = {
      {"/captain/home", "/captain/profile", "/captain/settings"},
      {"/seller/orders", "/seller/profile", "/seller/settings"},
      {"/delivery-office/home", "/delivery/profile", "/delivery/settings"},
      {"/delivery/map", "/delivery/profile", "/delivery/settings"},
      {"/customer-service/tickets", "/customer-service/profile", "/customer-service/settings"},
      {"/reports", "/admin/profile", "/admin/settings"},
  };
  for (const auto& [path, profile, settings] : cases) {
    EXPECT_EQ(DashboardNav::guessProfilePath(path), profile);
    EXPECT_EQ(DashboardNav::guessSettingsPath(path), settings);
  }
}

TEST(DashboardNavTest, TheSellersClassicListHasItsPrimaryGroupAndTheMoreSection) {
  DashboardNavInput input;
  input.items = dashboardNavItemsFor(DashboardRole::seller, test::dashboardUser({"seller"}), {}, false);
  // The list is built without POS, as for an owner who has hidden that entry.
  input.items.removeIf([](const DashboardNavItem& item) { return item.path == "/seller/pos"; });
  input.currentPath = "/seller/orders/42?tab=items";
  input.canToggle = true;
  // Set on purpose: even a portal user gets no admin shortcut in the seller's list, which is
  // checked below.
  input.adminPortalUser = true;
  const DashboardNavModel model = DashboardNav::buildModel(input);
  EXPECT_EQ(model.title, "Navigation");
  EXPECT_EQ(model.toggleTooltip, "Collapse sidebar");
  ASSERT_EQ(model.rows.size(), 5);
  EXPECT_EQ(rowLabels(model.rows), (QStringList{"Home", "Orders", "Request driver", "Products", "More"}));
  const DashboardNavRow& more = model.rows.last();
  EXPECT_EQ(more.kind, DashboardNavRow::Kind::more);
  const QStringList moreLabels = rowLabels(more.children);
  EXPECT_EQ(moreLabels.first(), "Delivery ops");
  // Shop comes after the other items, then the fixed four; no own Shop and no admin shortcut.
  EXPECT_EQ(moreLabels.mid(moreLabels.size() - 5),
            (QStringList{"Shop", "Profile", "Settings", "Developer Company", "Logout"}));
  EXPECT_EQ(moreLabels.count("Profile"), 1);  // the seller's Profile item gives way to the fixed one
  EXPECT_FALSE(moreLabels.contains("Admin Dashboard"));
  // The order id and the query do not prevent the match, and no second row is highlighted, in More
  // or outside it.
  EXPECT_EQ(selectedPaths(model.rows), QStringList{"/seller/orders"});
}

TEST(DashboardNavTest, FixedEntriesDependOnTheAreaTheStyleAndTheUser) {
  // Builds a model from just the factors under test and returns its labels, so each expectation
  // below shows the effect of one combination.
  const auto labelsFor = [](DashboardNavStyle style, bool collapsed, const QString& path, bool admin,
                            QList<DashboardNavItem> items) {
    DashboardNavInput input;
    input.items = std::move(items);
    input.currentPath = path;
    input.style = style;
    input.collapsed = collapsed;
    input.adminPortalUser = admin;
    return rowLabels(DashboardNav::buildModel(input).rows);
  };
  // The office brings its own Settings item at the path the fixed Settings entry uses; the label
  // must still appear once.
  const QList<DashboardNavItem> office{navItem("/delivery-office/home", "Delivery office"),
                                       navItem("/delivery/settings", "Settings")};
  EXPECT_EQ(labelsFor(DashboardNavStyle::dashboard, false, "/delivery-office/home", false, office),
            (QStringList{"Delivery office", "Profile", "Settings", "Developer Company", "Logout"}));
  // The customer-like style adds Shop and dividers. Collapsed, it drops Shop again and places the
  // dividers differently, with one before Logout.
  EXPECT_EQ(labelsFor(DashboardNavStyle::customerLike, false, "/delivery-office/home", false, office),
            (QStringList{"Delivery office", "-", "Shop", "-", "Profile", "Settings", "Developer Company", "Logout"}));
  EXPECT_EQ(labelsFor(DashboardNavStyle::customerLike, true, "/delivery-office/home", false, office),
            (QStringList{"-", "Delivery office", "-", "Profile", "Settings", "Developer Company", "-", "Logout"}));
  const QList<DashboardNavItem> captain{navItem("/captain/home", "Home")};
  EXPECT_EQ(labelsFor(DashboardNavStyle::customerLike, false, "/captain/home", true, captain),
            (QStringList{"Home", "-", "Admin Dashboard", "Admin Rides Monitor", "-", "Shop", "-", "Profile", "Settings",
                         "Developer Company", "Logout"}));
  // The shortcut is left out where the user is already in the admin area, and also in the seller's
  // collapsed list; the captain's area does show it.
  EXPECT_FALSE(labelsFor(DashboardNavStyle::customerLike, false, "/admin/home", true, {}).contains("Admin Dashboard"));
  EXPECT_FALSE(labelsFor(DashboardNavStyle::dashboard, true, "/seller/home", true, {}).contains("Admin Dashboard"));
  EXPECT_TRUE(labelsFor(DashboardNavStyle::dashboard, false, "/captain/home", true, {}).contains("Admin Dashboard"));
  // Nothing at all: the header and the fixed entries still show.
  EXPECT_EQ(labelsFor(DashboardNavStyle::dashboard, false, "/reports", false, {}),
            (QStringList{"Shop", "Profile", "Settings", "Developer Company", "Logout"}));
}

TEST(DashboardNavTest, CustomerLikeProfileBorrowsTheLookOfItsItemButNotTheAlert) {
  // The item's path lies below "/delivery/profile", the profile path guessed for this location, so
  // it is treated as the profile entry: its label, icon and count move to the fixed row, which
  // keeps the guessed path.
  DashboardNavItem profile{"My profile", "/delivery/profile/edit", "badge", 3};
  profile.alert = true;
  DashboardNavInput input;
  input.items = {navItem("/delivery/orders"), profile};
  input.currentPath = "/delivery/profile";
  input.style = DashboardNavStyle::customerLike;
  const DashboardNavModel model = DashboardNav::buildModel(input);
  // Points into model.rows, so the model has to stay alive and unchanged while it is used.
  const DashboardNavRow* shown = nullptr;
  for (const DashboardNavRow& row : model.rows) {
    if (row.path == "/delivery/profile") shown = &row;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->label, "My profile");
  EXPECT_EQ(shown->icon, "badge");
  EXPECT_EQ(shown->badgeCount, 3);
  EXPECT_FALSE(shown->alert);
  EXPECT_TRUE(shown->selected);
  EXPECT_EQ(rowLabels(model.rows).count("My profile"), 1);  // not among the main entries
}

TEST(DashboardNavTest, ArabicLabelsKeepTheirEmojiAndSelector) {
  DashboardNavInput input;
  input.currentPath = "/captain/home";
  input.style = DashboardNavStyle::customerLike;
  input.adminPortalUser = true;
  input.arabic = true;
  const QStringList labels = rowLabels(DashboardNav::buildModel(input).rows);
  // Comparing the whole label, emoji bytes included, catches a conversion that cuts off or alters
  // its end.
  EXPECT_TRUE(labels.contains(QString::fromUtf8("لوحة تحكم الإدارة \xF0\x9F\x9B\xA1\xEF\xB8\x8F")));
  EXPECT_TRUE(labels.contains(QString::fromUtf8("إدارة المشاوير والكباتن \xF0\x9F\x9A\x96")));
  EXPECT_TRUE(labels.contains(QStringLiteral("تسجيل الخروج")));
}

// Plays the part of the shell around the sidebar: it owns the host window, records taps in one
// list and answers a collapse request by handing back a changed input.
class DashboardNavWidgetTest : public ::testing::Test {
protected:
  DashboardNavWidgetTest() : navigator("/seller/home") {
    // The navigator is attached to the host before the sidebar is created as its child, so it is
    // already in place when an entry needs it.
    ScreenNavigator::attach(&host, &navigator);
    nav = new DashboardNav(false, &host);
    DashboardNav::Callbacks callbacks;
    callbacks.onNavigate = [this](const QString& path) { taps << path; };
    callbacks.onLogout = [this] { taps << "logout"; };
    // The sidebar only reports that its toggle was pressed. The drawn state changes because this
    // callback flips the flag and passes the input in again.
    callbacks.onToggleCollapsed = [this] {
      DashboardNavInput input = nav->input();
      input.collapsed = !input.collapsed;
      nav->setInput(input);
    };
    nav->setCallbacks(callbacks);
    host.resize(320, 900);
    nav->resize(320, 900);
    host.show();
  }

  // Collects the entry buttons that carry a path property. Logout is included with an empty path,
  // which is why entry(QString()) finds it.
  QList<QAbstractButton*> entries() const {
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : nav->findChildren<QAbstractButton*>("navEntry")) {
      if (!button->property("navPath").isNull()) found.append(button);
    }
    return found;
  }
  // Searches again on each call, so it returns the button drawn now even after rows were replaced.
  // Null when there is none.
  QAbstractButton* entry(const QString& path) const {
    for (QAbstractButton* button : entries()) {
      if (button->property("navPath").toString() == path) return button;
    }
    return nullptr;
  }

  QWidget host;
  test::RecordingNavigator navigator;
  // Owned by host through the Qt parent link, so the fixture must not delete it.
  DashboardNav* nav = nullptr;
  QStringList taps;
};

TEST_F(DashboardNavWidgetTest, MoreStaysOpenAcrossRouteChangesAndTheRail) {
  DashboardNavInput input;
  input.items = dashboardNavItemsFor(DashboardRole::seller, test::dashboardUser({"seller"}), {}, false);
  input.currentPath = "/seller/home";
  nav->setInput(input);
  auto* more = nav->findChild<QPushButton*>("navMore");
  ASSERT_NE(more, nullptr);
  // isVisibleTo asks about the panel's own state relative to the sidebar, so the result does not
  // depend on whether the window is already on screen.
  EXPECT_FALSE(nav->findChild<QWidget*>("seller-more-nav")->isVisibleTo(nav));
  more->click();
  QTRY_VERIFY(nav->sellerMoreExpanded());

  // The new location is set on the test's own input, which says nothing about More being open; the
  // sidebar has to remember that by itself.
  input.currentPath = "/seller/finance";
  nav->setInput(input);
  EXPECT_TRUE(nav->findChild<QWidget*>("seller-more-nav")->isVisible());
  nav->findChild<QToolButton*>("navToggle")->click();  // to the rail
  // The rail has no More panel at all, so the open state must outlive the widget and be applied to
  // the new panel afterwards.
  EXPECT_EQ(nav->findChild<QWidget*>("seller-more-nav"), nullptr);
  nav->findChild<QToolButton*>("navToggle")->click();  // back to the list
  ASSERT_NE(nav->findChild<QWidget*>("seller-more-nav"), nullptr);
  EXPECT_TRUE(nav->findChild<QWidget*>("seller-more-nav")->isVisible());
}

// A language switch keeps the rows: their texts, alignment and the direction's icons are set again
// on the rows drawn, as the new language's model has them, in the list and in the rail.
TEST_F(DashboardNavWidgetTest, ALanguageSwitchSetsTheRowsTextsAgainOnTheRowsDrawn) {
  for (const bool rail : {false, true}) {
    SCOPED_TRACE(rail ? "rail" : "list");
    // Each pass starts from left to right and from an input that is not Arabic, since the previous
    // pass left the host mirrored.
    host.setLayoutDirection(Qt::LeftToRight);
    DashboardNavInput input;
    input.items = dashboardNavItemsFor(DashboardRole::admin, test::dashboardUser({"super_admin"}), {}, false);
    input.currentPath = "/admin/home";
    input.collapsed = rail;
    nav->setInput(input);
    QAbstractButton* home = entry("/admin/home");
    ASSERT_NE(home, nullptr);

    host.setLayoutDirection(Qt::RightToLeft);
    input.arabic = true;
    nav->setInput(input);
    QCoreApplication::processEvents();  // the change of direction's own turn
    EXPECT_EQ(entry("/admin/home"), home) << "the rows were built again";
    input.canToggle = true;  // as the nav takes it, with a toggle to call
    const DashboardNavModel arabic = DashboardNav::buildModel(input);
    for (QAbstractButton* button : entries()) {
      const QString path = button->property("navPath").toString();
      for (const DashboardNavRow& row : arabic.rows) {
        // Rows without a path, such as Logout and dividers, cannot be paired with a button by path
        // and are skipped.
        if (path.isEmpty() || row.path != path) continue;
        EXPECT_EQ(button->accessibleName(), row.label);
        // The label is checked where an entry has one; the accessible name is checked for each
        // paired entry, in the list and in the rail.
        if (auto* label = button->findChild<QLabel*>("navEntryLabel")) {
          EXPECT_EQ(label->text(), row.label);
          EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        }
      }
    }
    EXPECT_EQ(nav->model(), arabic);
  }
}

// Button addresses serve as identity here: an equal address means the row was kept, a different
// one that it was replaced.
TEST_F(DashboardNavWidgetTest, TheSameRowsAgainKeepTheDrawnEntriesAndAnotherPageRedrawsThem) {
  DashboardNavInput input;
  input.items = dashboardNavItemsFor(DashboardRole::seller, test::dashboardUser({"seller"}), {}, false);
  input.currentPath = "/seller/home";
  nav->setInput(input);
  QAbstractButton* home = entry("/seller/home");
  QAbstractButton* products = entry("/seller/products");
  ASSERT_TRUE(home && products);
  nav->setInput(input);  // the shell hands its input over on every change of the router's view
  EXPECT_EQ(entry("/seller/home"), home) << "the same rows are not built again";

  // The highlight moves: the two rows it leaves and reaches are drawn again, the others stay.
  input.currentPath = "/seller/orders/5001";
  nav->setInput(input);
  EXPECT_EQ(entry("/seller/products"), products);
  // From here the old home pointer is good only for comparing addresses; the checks that follow
  // look the row up anew.
  EXPECT_NE(entry("/seller/home"), home);
  const auto bold = [this](const QString& path) { return entry(path)->findChild<QLabel*>("navEntryLabel")->font().bold(); };
  EXPECT_TRUE(entry("/seller/orders")->property("navSelected").toBool());
  EXPECT_TRUE(bold("/seller/orders"));
  EXPECT_FALSE(entry("/seller/home")->property("navSelected").toBool());
  EXPECT_FALSE(bold("/seller/home"));
  EXPECT_TRUE(entry("/seller/orders")->isVisible());
  const qsizetype drawn = entries().size();

  // Another count is more than a highlight: the list is drawn anew, with as many rows.
  input.items.front().badgeCount = 4;
  nav->setInput(input);
  EXPECT_NE(entry("/seller/products"), products);
  EXPECT_EQ(entries().size(), drawn);
}

TEST_F(DashboardNavWidgetTest, TapsGoBackToTheShellAndCompanyIsPushed) {
  DashboardNavInput input;
  DashboardNavItem orders{"Orders", "/seller/orders", "receipt_long", 120};
  input.items = {navItem("/seller/home", "Home"), orders};
  input.currentPath = "/reports";
  nav->setInput(input);
  entry("/seller/orders")->click();
  // The company page goes straight to the navigator as a push, so it is absent from the taps the
  // shell receives.
  entry("/company")->click();
  entry(QString())->click();  // Logout
  EXPECT_EQ(taps, (QStringList{"/seller/orders", "logout"}));
  EXPECT_EQ(navigator.pushed, QStringList{"/company"});
  // The count is written out in full, with no shortening above 99.
  EXPECT_EQ(nav->findChild<QLabel*>("navBadge")->text(), "120");

  // The rail: the label becomes the tooltip; the count is drawn on the icon.
  input.collapsed = true;
  nav->setInput(input);
  EXPECT_EQ(entry("/seller/orders")->toolTip(), "Orders");
  EXPECT_EQ(nav->findChild<QLabel*>("navBadge"), nullptr);
  EXPECT_EQ(nav->findChild<QToolButton*>("navToggle")->toolTip(), "Expand sidebar");
}

}  // namespace
}  // namespace kivo
