/*
 * Checks the dashboard top bar through its static helpers and through real widgets: the role line
 * in English and Arabic, the compact layout, the menu button, logo taps and the theme switch. The
 * theme test passes a settings controller backed by a preferences file in a temporary directory;
 * the other bars are built with empty dependencies. Callbacks count into local variables, so a
 * test sees only its own clicks.
 */
#include "features/dashboard/presentation/widgets/dashboard_top_bar.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/kivo_logo_badge.h"
#include "support/run_task.h"

#include "dashboard_test_users.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(DashboardTopBarTest, TheRoleLineNamesTheDashboard) {
  AppUser giza = test::dashboardUser({"admin"});
  giza.isGovernorateAdmin = true;
  giza.governorateName = "Giza";
  // The flag isGovernorateAdmin stays set here, so the pair shows that it isn't enough by itself:
  // without a name the line falls back to "Admin dashboard".
  AppUser unnamed = giza;
  unnamed.governorateName.reset();
  struct Case {
    DashboardRole role;
    std::optional<AppUser> user;
    QString english, arabic;
  };
  // Seller, captain and customer service come with no user, so the role alone must give the line.
  // The four office members share the "delivery" account role and differ only in office role,
  // which must therefore choose their wording; the delivery user without an office context gets
  // the general text.
  const Case cases[] = {
      {DashboardRole::admin, giza, "Admin (Giza) dashboard", QStringLiteral("لوحة تحكم إدارة محافظة Giza")},
      {DashboardRole::admin, unnamed, "Admin dashboard", QStringLiteral("لوحة تحكم مسؤول")},
      {DashboardRole::seller, std::nullopt, "Seller dashboard", QStringLiteral("لوحة تحكم بائع")},
      {DashboardRole::delivery, test::dashboardUser({"delivery"}), "Delivery dashboard", QStringLiteral("لوحة تحكم مندوب توصيل")},
      {DashboardRole::delivery, test::dashboardOfficeMember("manager"), "Delivery office dashboard",
       QStringLiteral("لوحة تحكم مكتب الدليفري")},
      {DashboardRole::delivery, test::dashboardOfficeMember("supervisor"), "Office supervisor dashboard",
       QStringLiteral("لوحة تحكم مشرف المكتب")},
      {DashboardRole::delivery, test::dashboardOfficeMember("customer_service"), "Office customer service dashboard",
       QStringLiteral("لوحة تحكم خدمة عملاء المكتب")},
      {DashboardRole::delivery, test::dashboardOfficeMember("driver"), "Delivery driver dashboard",
       QStringLiteral("لوحة تحكم عامل توصيل")},
      {DashboardRole::captain, std::nullopt, "Ride Captain dashboard", QStringLiteral("لوحة تحكم كابتن المشاوير")},
      {DashboardRole::customerService, std::nullopt, "Customer Service dashboard", QStringLiteral("لوحة تحكم خدمة العملاء")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DashboardTopBar::roleLine(c.role, c.user, false), c.english);
    EXPECT_EQ(DashboardTopBar::roleLine(c.role, c.user, true), c.arabic);
  }
  EXPECT_EQ(DashboardTopBar::preferredHeight(DashboardRole::seller), 72);
  EXPECT_EQ(DashboardTopBar::preferredHeight(DashboardRole::customerService), 64);
}

TEST(DashboardTopBarTest, NarrowStaffBarsDropTheRoleLineButCustomerServiceKeepsIt) {
  struct Case {
    DashboardRole role;
    int width;
    bool compact;
    int logo;
    int toolbar;
  };
  // 389 and 390 lie on either side of the seller bar's compact limit: at 389 the role line goes,
  // the logo is 32 instead of 38 and the toolbar 70 instead of 74. Customer service at 300 is well
  // below that limit and still isn't compact.
  const Case cases[] = {{DashboardRole::seller, 389, true, 32, 70},
                        {DashboardRole::seller, 390, false, 38, 74},
                        {DashboardRole::customerService, 300, false, 34, 56}};
  for (const Case& c : cases) {
    DashboardTopBar bar(c.role, {});
    bar.resize(c.width, bar.height());
    // A child's isVisible() is true only while its parents are shown too, so the bar must be shown
    // before the role line is checked.
    bar.show();
    EXPECT_EQ(bar.isCompact(), c.compact) << c.width;
    EXPECT_EQ(bar.roleLineLabel()->isVisible(), !c.compact);
    EXPECT_EQ(bar.logo()->width(), c.logo);
    EXPECT_EQ(bar.toolbarHeight(), c.toolbar);
    EXPECT_EQ(bar.height(), DashboardTopBar::preferredHeight(c.role));
    // Customer service has no theme switch, so code using themeSwitch() must expect null for that
    // role.
    EXPECT_EQ(bar.themeSwitch() != nullptr, c.role != DashboardRole::customerService);
  }
}

TEST(DashboardTopBarTest, TheMenuButtonTellsWhatItWillDo) {
  DashboardTopBar bar(DashboardRole::seller, {});
  int pressed = 0;
  bar.setOnMenuPressed([&pressed] { ++pressed; });
  // Each case holds wide, collapsed, icon and tooltip. When the layout isn't wide, collapsed makes
  // no difference; when it is, the tooltip names what a click will do, so a collapsed sidebar
  // offers "Expand sidebar".
  const std::tuple<bool, bool, QString, QString> cases[] = {{false, false, "menu", "Menu"},
                                                            {false, true, "menu", "Menu"},
                                                            {true, true, "menu", "Expand sidebar"},
                                                            {true, false, "menu_open", "Collapse sidebar"}};
  // One bar goes through all four states, so setLayoutState must replace the icon and tooltip left
  // by the call before.
  for (const auto& [wide, collapsed, icon, tooltip] : cases) {
    bar.setLayoutState(wide, collapsed);
    EXPECT_EQ(bar.menuButton()->property("kivoIcon").toString(), icon);
    EXPECT_EQ(bar.menuButton()->toolTip(), tooltip);
  }
  bar.menuButton()->click();
  EXPECT_EQ(pressed, 1);
}

TEST(DashboardTopBarTest, OnlyTheSellersLogoTakesTaps) {
  int taps = 0;
  DashboardTopBar seller(DashboardRole::seller, {});
  seller.setOnLogoTap([&taps] { ++taps; });
  DashboardTopBar captain(DashboardRole::captain, {});
  for (DashboardTopBar* bar : {&seller, &captain}) {
    bar->resize(800, bar->height());
    bar->show();
    // With no position given, mouseClick aims at the logo's centre, so the bar is sized and shown
    // first.
    QTest::mouseClick(bar->logo(), Qt::LeftButton);
  }
  EXPECT_EQ(taps, 1);
}

TEST(DashboardTopBarTest, TheThemeSwitchGoesByTheThemeShownAndStoresLightOrDark) {
  // Locals are destroyed in reverse order, so the bars go before the settings controller they
  // point to, and the controller goes before the store it was created from.
  QTemporaryDir dir;
  Preferences store(dir.filePath("preferences.ini"));
  auto settings = test::runTask(KivoSettingsController::create(store, QLocale("en")));
  test::runTask(settings->setThemePreference(KivoThemePreference::system));
  DashboardTopBar::Deps deps;
  deps.settings = settings.get();
  // Shown in a dark theme (as a dark system theme would show): the sun, and light is stored.
  QWidget darkFrame;
  attachBrandColors(&darkFrame, KivoBrandColors::dark());
  // The bar goes by the colours attached to darkFrame, its parent, which also owns and deletes it.
  auto* bar = new DashboardTopBar(DashboardRole::seller, deps, &darkFrame);
  bar->refresh();
  ASSERT_EQ(bar->themeSwitch()->property("kivoIcon").toString(), "light_mode");
  bar->themeSwitch()->click();
  // The click gives the test no task to wait on, so QTRY_COMPARE keeps processing events until the
  // value arrives.
  QTRY_COMPARE(settings->themePreference(), KivoThemePreference::light);
  // This bar has no parent with dark colours, so it counts as light and shows "dark_mode": the
  // icon names the theme a click will switch to.
  DashboardTopBar light(DashboardRole::captain, deps);
  EXPECT_EQ(light.themeSwitch()->property("kivoIcon").toString(), "dark_mode");
  EXPECT_EQ(light.themeSwitch()->toolTip(), "Theme");
  light.themeSwitch()->click();
  QTRY_COMPARE(settings->themePreference(), KivoThemePreference::dark);
  // Pins the stored form as well: dark is kept as the integer 2.
  EXPECT_EQ(store.getInt(KivoSettingsController::kThemeKey), 2);
}

}  // namespace
}  // namespace kivo
