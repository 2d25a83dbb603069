/*
 * These tests fix which navigation entries each dashboard role gets, and in what order, with which
 * labels, badges and alerts. Each one builds a user, and where needed a set of counts, passes them
 * to dashboardNavItemsFor and inspects the returned list. Visibility depends on the role asked for
 * combined with the user's grants, office membership or permissions, while the counts drive
 * hiding, badges and alerts. Expected totals are written as plain numbers, so adding or removing
 * an entry means updating them here.
 */
#include "features/dashboard/presentation/dashboard_nav_items.h"

#include "dashboard_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Reduces items to their paths in order, so that a comparison checks both membership and sequence.
QStringList pathsOf(const QList<DashboardNavItem>& items) {
  QStringList paths;
  for (const DashboardNavItem& item : items) paths.append(item.path);
  return paths;
}

// The pointer refers into the list passed in, so callers keep that list in a variable while they
// use the result. Null means the path is not among the items.
const DashboardNavItem* itemAt(const QList<DashboardNavItem>& items, const QString& path) {
  for (const DashboardNavItem& item : items) {
    if (item.path == path) return &item;
  }
  return nullptr;
}

TEST(DashboardNavItemsTest, AnOwnerSeesEverySellerScreenLessTheHiddenOnes) {
  const AppUser owner = test::dashboardUser({"seller"});
  const QList<DashboardNavItem> all = dashboardNavItemsFor(DashboardRole::seller, owner, {}, false);
  EXPECT_EQ(all.size(), 32);
  EXPECT_EQ(all.first().path, "/seller/home");
  EXPECT_EQ(all.last().path, "/seller/profile");

  DashboardNavCounts counts;
  // Home, Request driver and Profile cannot be hidden; a stored unknown path hides nothing.
  counts.hiddenSellerNavPaths = {"/seller/orders", "/seller/pos", "/seller/home", "/seller/delivery-requests",
                                 "/seller/profile", "/seller/unknown"};
  const QStringList shown = pathsOf(dashboardNavItemsFor(DashboardRole::seller, owner, counts, false));
  // 32 entries less Orders and POS; the other four stored paths have no effect.
  EXPECT_EQ(shown.size(), 30);
  EXPECT_FALSE(shown.contains("/seller/orders"));
  EXPECT_FALSE(shown.contains("/seller/pos"));
  for (const char* kept : {"/seller/home", "/customer/home", "/seller/delivery-requests", "/seller/profile"}) {
    EXPECT_TRUE(shown.contains(kept)) << kept;
  }
}

// A staff user's grants select the seller sections. Both role spellings must give the same list,
// and a grant stored as false opens nothing.
TEST(DashboardNavItemsTest, StaffSeeTheSectionsTheirStoreGrantsThem) {
  // A single orders grant opens several related screens; the seller and customer home entries are
  // there as well.
  const QStringList ordersOnly{"/seller/home", "/customer/home", "/seller/orders", "/seller/delivery-requests",
                               "/seller/prep-queue", "/seller/returns-refunds"};
  for (const char* role : {"seller_staff", "seller_stuff"}) {
    const AppUser staff = test::dashboardSellerStaff(role, {{"can_orders", true}, {"can_pos", false}});
    EXPECT_EQ(pathsOf(dashboardNavItemsFor(DashboardRole::seller, staff, {}, false)), ordersOnly) << role;
  }
  // Owner-only screens stay away from staff whatever their sections say.
  const AppUser everything = test::dashboardSellerStaff(
      "seller_staff", {{"can_orders", true}, {"can_products", true}, {"can_pos", true}, {"can_finance", true},
                       {"can_exports", true}, {"can_staff_activity", true}});
  const QStringList shown = pathsOf(dashboardNavItemsFor(DashboardRole::seller, everything, {}, false));
  for (const char* ownerOnly : {"/seller/daily-product-sales", "/seller/staff", "/seller/profile"}) {
    EXPECT_FALSE(shown.contains(ownerOnly)) << ownerOnly;
  }
  EXPECT_TRUE(shown.contains("/seller/pos/cash-desk"));
  // Nobody signed in: staff rules do not apply, owner-only screens do not show.
  EXPECT_EQ(dashboardNavItemsFor(DashboardRole::seller, std::nullopt, {}, false).size(), 29);
}

TEST(DashboardNavItemsTest, OrderBadgesAreRedForNewOrdersAndOrangeForActiveOnes) {
  // One row of the colour rule: the numbers of new and active orders, and the background expected,
  // which is empty when no colour is set.
  struct Case {
    int newOrders, activeOrders;
    std::optional<QColor> background;
  };
  // New orders win over active ones: {1, 4} is red although more orders are active. With neither
  // there is no colour at all.
  const Case cases[] = {{0, 3, kDashboardBadgeOrange}, {1, 0, kDashboardBadgeRed}, {1, 4, kDashboardBadgeRed}, {0, 0, {}}};
  const AppUser owner = test::dashboardUser({"seller"});
  for (const Case& c : cases) {
    DashboardNavCounts counts;
    counts.sellerNewOrders = c.newOrders;
    counts.sellerActiveOrders = c.activeOrders;
    counts.sellerOrdersBadge = c.newOrders + c.activeOrders;
    // Stays at 4 in every case to show that the delivery entry's colour follows the orders and not
    // its own count: with {0, 0} it still shows 4 but has no colour.
    counts.openDeliveryRequests = 4;
    const auto items = dashboardNavItemsFor(DashboardRole::seller, owner, counts, false);
    for (const char* path : {"/seller/orders", "/seller/delivery-requests"}) {
      const DashboardNavItem* item = itemAt(items, path);
      // Stops the test before a missing entry is dereferenced.
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->badgeBackgroundColor, c.background) << path << " " << c.newOrders << "/" << c.activeOrders;
      // The two colours come as a pair: white text is set exactly when a background is.
      EXPECT_EQ(item->badgeForegroundColor.has_value(), c.background.has_value());
      if (item->badgeForegroundColor) {
        EXPECT_EQ(*item->badgeForegroundColor, QColor(Qt::white));
      }
    }
    EXPECT_EQ(itemAt(items, "/seller/orders")->badgeCount, c.newOrders + c.activeOrders);
    EXPECT_EQ(itemAt(items, "/seller/delivery-requests")->badgeCount, 4);
  }
  // The values are alpha, red, green and blue, with FF as full opacity.
  EXPECT_EQ(kDashboardBadgeRed.rgba(), 0xFFC62828u);
  EXPECT_EQ(kDashboardBadgeOrange.rgba(), 0xFFEF6C00u);
}

TEST(DashboardNavItemsTest, FinanceShowsTheAlertOnceAKnownBalanceIsZeroOrBelow) {
  const AppUser owner = test::dashboardUser({"seller"});
  // An unknown balance raises no alert, so a wallet that has not been loaded is not mistaken for
  // an empty one. Zero itself counts as an alert.
  const std::pair<std::optional<double>, bool> cases[] = {{std::nullopt, false}, {0.0, true}, {-5.5, true}, {12.0, false}};
  for (const auto& [balance, alert] : cases) {
    DashboardNavCounts counts;
    counts.sellerWalletBalance = balance;
    const auto items = dashboardNavItemsFor(DashboardRole::seller, owner, counts, false);
    EXPECT_EQ(itemAt(items, "/seller/finance")->alert, alert);
  }
}

TEST(DashboardNavItemsTest, DeliveryEntriesFollowTheOfficeMembership) {
  // The entry at index 4 is checked beside the total because totals alone do not separate the
  // cases: an office driver and a courier without an office both have 9 entries.
  struct Case {
    std::optional<QString> officeRole;
    int count;
    QString fifth;
  };
  const Case cases[] = {
      {QStringLiteral("manager"), 12, "/delivery-office/members"},
      {QStringLiteral("supervisor"), 11, "/delivery-office/orders"},
      {QStringLiteral("customer_service"), 11, "/delivery-office/orders"},
      {QStringLiteral("driver"), 9, "/delivery-office/settlements"},
      {std::nullopt, 9, "/delivery/cash-remittances"},
  };
  for (const Case& c : cases) {
    // A missing office role means a plain delivery user with no membership.
    const AppUser user = c.officeRole ? test::dashboardOfficeMember(*c.officeRole) : test::dashboardUser({"delivery"});
    const auto items = dashboardNavItemsFor(DashboardRole::delivery, user, {}, false);
    EXPECT_EQ(items.size(), c.count) << c.officeRole.value_or("none").toStdString();
    EXPECT_EQ(items.at(4).path, c.fifth);
  }
  // Index 4 is the driver's settlements entry from the table above, read here with its Arabic
  // label.
  const auto driver = dashboardNavItemsFor(DashboardRole::delivery, test::dashboardOfficeMember("driver"), {}, true);
  EXPECT_EQ(driver.at(4).label, QStringLiteral("المستخلصات"));
  DashboardNavCounts counts;
  counts.officeOpenTickets = 2;
  const auto office = dashboardNavItemsFor(DashboardRole::delivery, test::dashboardOfficeMember("manager"), counts, false);
  EXPECT_EQ(itemAt(office, "/delivery-office/tickets")->badgeBackgroundColor, kDashboardBadgeRed);
}

TEST(DashboardNavItemsTest, AdministratorEntriesFollowPermissionsAndRoles) {
  // A portal user by governorate alone: every non-administration permission, not the rides role rule.
  AppUser governorate = test::dashboardUser({"customer"});
  governorate.isGovernorateAdmin = true;
  const QStringList forGovernorate = pathsOf(dashboardNavItemsFor(DashboardRole::admin, governorate, {}, false));
  EXPECT_TRUE(forGovernorate.contains("/admin/rides/pricing"));
  EXPECT_TRUE(forGovernorate.contains("/admin/revenue"));
  // The administration screens for users, roles and governorates stay closed to someone who is in
  // the portal by governorate alone.
  EXPECT_FALSE(forGovernorate.contains("/admin/users"));
  EXPECT_FALSE(forGovernorate.contains("/admin/roles"));
  EXPECT_FALSE(forGovernorate.contains("/admin/governorates"));

  // Outside the portal, only the listed permissions count; the rides group shows as a whole.
  AppUser listed = test::dashboardUser({"customer"});
  listed.permissions = {"pricing.view"};
  const QStringList forListed = pathsOf(dashboardNavItemsFor(DashboardRole::admin, listed, {}, false));
  // One pricing permission brings the four rides entries along with delivery pricing and rewards
  // settings, so a permission does not map to a single screen.
  EXPECT_EQ(forListed, (QStringList{"/admin/rides", "/admin/rides/captains", "/admin/rides/invoices",
                                    "/admin/rides/pricing", "/admin/delivery-pricing", "/admin/rewards-settings"}));
  // Replaces the earlier permission, so the rides and pricing entries must disappear and only the
  // two money screens remain.
  listed.permissions = {"wallet.adjust"};
  EXPECT_EQ(pathsOf(dashboardNavItemsFor(DashboardRole::admin, listed, {}, false)),
            (QStringList{"/admin/revenue", "/admin/finance"}));

  const QStringList forSuper = pathsOf(dashboardNavItemsFor(DashboardRole::admin, test::dashboardUser({"super_admin"}), {}, false));
  EXPECT_EQ(forSuper.size(), 27);
  const auto arabic = dashboardNavItemsFor(DashboardRole::admin, test::dashboardUser({"super_admin"}), {}, true);
  // This label stays in English even when Arabic is asked for.
  EXPECT_EQ(itemAt(arabic, "/admin/reports")->label, "Reports");
  // Without a user the administrator list is empty, whereas the seller role still returns entries
  // in that case.
  EXPECT_TRUE(dashboardNavItemsFor(DashboardRole::admin, std::nullopt, {}, false).isEmpty());
}

TEST(DashboardNavItemsTest, PosKeepsItsLabelInArabicAndCaptainLabelsKeepTheirStar) {
  const auto seller = dashboardNavItemsFor(DashboardRole::seller, test::dashboardUser({"seller"}), {}, true);
  EXPECT_EQ(itemAt(seller, "/seller/pos")->label, "POS");
  EXPECT_EQ(itemAt(seller, "/seller/home")->label, QStringLiteral("الرئيسية"));
  // The captain and customer service lists are full without any user, so they do not depend on who
  // is signed in being known.
  const auto captain = dashboardNavItemsFor(DashboardRole::captain, std::nullopt, {}, true);
  ASSERT_EQ(captain.size(), 8);
  EXPECT_EQ(captain.at(4).label, QStringLiteral("أرشيف التقييمات ⭐"));
  EXPECT_EQ(dashboardNavItemsFor(DashboardRole::customerService, std::nullopt, {}, false).size(), 4);
  // Built from label, path and icon alone, an item must start with no badge, no colours and no
  // alert; the fields left out rely on their defaults.
  const DashboardNavItem plain{"Home", "/x", "home"};
  EXPECT_FALSE(plain.badgeCount || plain.badgeBackgroundColor || plain.badgeForegroundColor || plain.alert);
}

}  // namespace
}  // namespace kivo
