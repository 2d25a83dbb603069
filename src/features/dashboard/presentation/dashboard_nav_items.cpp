/*
 * Turns a role, the signed-in user and a set of counts into the ordered entries of the dashboard
 * navigation. dashboardNavItemsFor picks one list function per role; where access or badges
 * differ, that function works them out first, then feeds the entries to a NavListBuilder, which
 * drops those not allowed and chooses the label language. The order of the add calls is the
 * display order. The seller list is filtered once more by the hidden paths, and the delivery list
 * has separate forms for office staff and for other delivery users.
 */
#include "features/dashboard/presentation/dashboard_nav_items.h"

#include "features/dashboard/presentation/seller_nav_visibility.h"

#include <cmath>

namespace kivo {

namespace {

// The default, with the three fields empty, stands for an entry without a badge. A count without
// colours leaves the colours to the view.
struct NavBadge {
  std::optional<int> count{};
  std::optional<QColor> background{};
  std::optional<QColor> foreground{};
};

// Red while something new waits, orange while only active ones remain, else the view's own.
NavBadge orderBadge(int count, int newOrders, int activeOrders) {
  // The count is kept apart from the colour choice, and a zero count is still a present value, not
  // an empty one.
  NavBadge badge{count, std::nullopt, std::nullopt};
  // New orders are tested first, so they win over active ones: 2 new and 3 active give red, 0 new
  // and 3 active give orange.
  if (newOrders >= 1) {
    badge.background = kDashboardBadgeRed;
  } else if (activeOrders >= 1) {
    badge.background = kDashboardBadgeOrange;
  }
  // White goes only with a background set above; without one both colours stay empty, so the view
  // never gets half a pair.
  if (badge.background) badge.foreground = QColor(Qt::white);
  return badge;
}

// Collects the entries of one menu in one language. Use a fresh builder per list: call add in
// display order, then take once at the end.
class NavListBuilder {
public:
  explicit NavListBuilder(bool arabic) : m_arabic(arabic) {}

  // Both labels are passed at each call, and the one not needed is ignored. The default badge and
  // alert suit plain entries, so only entries that show a count or a warning name them.
  void add(bool shown, const char* path, const char* english, const char* arabic, const char* icon,
           const NavBadge& badge = {}, bool alert = false) {
    // A hidden entry is left out entirely rather than added as disabled, so the remaining ones
    // close up in their order.
    if (!shown) return;
    DashboardNavItem item;
    // The Arabic labels are not Latin-1, so the literals must be decoded as UTF-8.
    item.label = QString::fromUtf8(m_arabic ? arabic : english);
    item.path = QString::fromUtf8(path);
    item.icon = QString::fromUtf8(icon);
    item.badgeCount = badge.count;
    item.badgeBackgroundColor = badge.background;
    item.badgeForegroundColor = badge.foreground;
    item.alert = alert;
    m_items.append(item);
  }

  // Moves the list out, because returning a member by name would copy it. The builder's list
  // should not be relied on afterwards.
  QList<DashboardNavItem> take() { return std::move(m_items); }

private:
  bool m_arabic;
  QList<DashboardNavItem> m_items;
};

// Combines two kinds of access: section grants, which bind only staff, and entries kept for
// holders of the seller role. A user with both roles is held to the grants but still gets the
// owner entries.
QList<DashboardNavItem> sellerItems(const std::optional<AppUser>& user, const DashboardNavCounts& c, bool arabic) {
  const QStringList roles = user ? user->roles : QStringList();
  // Either spelling of the role marks a user as staff. Dropping one would lift the section checks
  // for users who hold only that one, since allowed lets non-staff through.
  const bool staff = roles.contains(QLatin1String("seller_staff")) || roles.contains(QLatin1String("seller_stuff"));
  const bool owner = roles.contains(QLatin1String("seller"));
  // The keys passed here are the same "can_..." names that the staff permissions use in JSON.
  const auto allowed = [&](const char* key) {
    return !staff || (user && user->canAccessSellerSection(QString::fromLatin1(key)));
  };
  const NavBadge orders = orderBadge(c.sellerOrdersBadge, c.sellerNewOrders, c.sellerActiveOrders);
  // Only the number comes from the delivery requests; the colour follows the seller's orders. With
  // 4 open requests but no new or active orders, the badge shows 4 in the view's own colours.
  const NavBadge requests = orderBadge(c.openDeliveryRequests, c.sellerNewOrders, c.sellerActiveOrders);
  // The presence test must come first, as the balance is dereferenced after it. An unknown or NaN
  // balance raises no alert; 0 and -5 do, 0.01 does not.
  const bool financeAlert = c.sellerWalletBalance && !std::isnan(*c.sellerWalletBalance) && *c.sellerWalletBalance <= 0;

  NavListBuilder b(arabic);
  b.add(true, "/seller/home", "Home", "الرئيسية", "home");
  b.add(true, "/customer/home", "Shop", "تسوق", "shopping_basket");
  b.add(allowed("can_orders"), "/seller/orders", "Orders", "الطلبات", "receipt_long", orders);
  b.add(allowed("can_orders"), "/seller/delivery-requests", "Request driver", "طلب عامل توصيل", "delivery_dining", requests);
  b.add(allowed("can_products"), "/seller/products", "Products", "المنتجات", "grid_view");
  b.add(allowed("can_pos"), "/seller/pos", "POS", "POS", "point_of_sale");
  b.add(allowed("can_delivery_ops"), "/seller/delivery-ops", "Delivery ops", "عمليات التوصيل", "local_shipping");
  b.add(allowed("can_finance"), "/seller/finance", "Finance", "المالية", "account_balance_wallet", {}, financeAlert);
  b.add(allowed("can_inventory"), "/seller/inventory-alerts", "Inventory alerts", "تنبيهات المخزون", "warning_amber",
        NavBadge{c.inventoryAlertsCount, std::nullopt, std::nullopt});
  b.add(allowed("can_inventory"), "/seller/stock-history", "Stock history", "سجل المخزون", "history_toggle_off");
  b.add(allowed("can_pos"), "/seller/pos/delivery-desk", "Delivery desk", "مكتب التوصيل", "delivery_dining");
  b.add(allowed("can_pos"), "/seller/pos/cash-desk", "Cash confirmation", "تأكيد الفلوس", "payments");
  b.add(allowed("can_pos"), "/seller/pos/active-orders", "Active orders", "الأوردرات الحالية", "receipt_long");
  b.add(allowed("can_pos"), "/seller/pos/printer-settings", "Printer settings", "إعدادات الطابعة", "tune");
  b.add(allowed("can_pos"), "/seller/pos/device-settings", "Device settings", "إعدادات الجهاز", "settings_ethernet");
  b.add(allowed("can_pos"), "/seller/pos/section-printers", "Section printers", "طابعات الأقسام", "print");
  b.add(allowed("can_orders"), "/seller/prep-queue", "Prep queue", "طابور التحضير", "kitchen");
  // Owner entries ignore the section grants, so a staff member without the seller role does not
  // get them whatever was granted.
  b.add(owner, "/seller/daily-product-sales", "Daily product sales", "مبيعات المنتجات اليوم", "bar_chart");
  b.add(allowed("can_orders"), "/seller/returns-refunds", "Returns", "المرتجعات", "assignment_return");
  b.add(allowed("can_promotions"), "/seller/promotions", "Offers", "العروض", "local_offer");
  b.add(allowed("can_promotions"), "/seller/promotion-analytics", "Promo analytics", "تحليلات العروض", "query_stats");
  b.add(allowed("can_customer_insights"), "/seller/customer-insights", "Customer insights", "تحليلات العملاء", "insights");
  b.add(allowed("can_delivery_ops"), "/seller/driver-performance", "Driver performance", "أداء السائقين", "speed");
  b.add(allowed("can_delivery_settings"), "/seller/delivery-settings", "Delivery settings", "إعدادات التوصيل", "tune");
  b.add(allowed("can_schedules"), "/seller/schedules", "Schedules", "الجداول", "calendar_month");
  b.add(allowed("can_ratings"), "/seller/ratings", "Ratings", "التقييمات", "star_outline");
  b.add(allowed("can_saved_replies"), "/seller/saved-replies", "Saved replies", "الردود المحفوظة", "reply_all");
  b.add(allowed("can_activity_log"), "/seller/activity-log", "Activity log", "سجل النشاط", "history");
  b.add(owner, "/seller/staff", "Store staff", "طاقم المتجر", "groups");
  b.add(allowed("can_staff_activity"), "/seller/staff-activity", "Staff activity", "نشاط الطاقم", "badge");
  b.add(allowed("can_exports"), "/seller/exports", "Exports", "التصدير", "file_download");
  b.add(owner, "/seller/profile", "Profile", "الملف الشخصي", "person_outline");

  QList<DashboardNavItem> items = b.take();
  // Runs after the list is built, so it also covers entries added unconditionally, such as the
  // home one. removeIf drops what the predicate accepts, hence the negation, and keeps the order
  // of the rest.
  items.removeIf([&](const DashboardNavItem& item) { return !isSellerNavPathVisible(item.path, c.hiddenSellerNavPaths); });
  return items;
}

// Each entry here depends on a permission or a role, so without a user the list comes out empty.
QList<DashboardNavItem> adminItems(const std::optional<AppUser>& user, const DashboardNavCounts& c, bool arabic) {
  const auto perm = [&](const char* key) { return user && user->hasPermission(QString::fromLatin1(key)); };
  const QStringList roles = user ? user->roles : QStringList();
  // Covers both admin roles and is enough by itself for Ratings and the rides entries; the others
  // do not look at it.
  const bool adminRole = roles.contains(QLatin1String("admin")) || roles.contains(QLatin1String("super_admin"));
  const bool superAdmin = roles.contains(QLatin1String("super_admin"));
  // One decision shared by the four rides entries, so they appear or vanish together.
  const bool rides = perm("applications.view") || perm("delivery.view") || perm("pricing.view") || adminRole;
  // Any one of these five permissions opens both Revenue and Finance.
  const bool finance = user && user->hasAnyPermission({QStringLiteral("finance.view"), QStringLiteral("wallet_topups.view"),
                                                       QStringLiteral("wallet_topups.approve"), QStringLiteral("wallet.topup"),
                                                       QStringLiteral("wallet.adjust")});

  NavListBuilder b(arabic);
  b.add(perm("dashboard.view"), "/admin/home", "Home", "الرئيسية", "home");
  // Follows the same colour rule as the seller's orders, but on the admin counts.
  b.add(perm("orders.view"), "/admin/order", "Orders", "الطلبات", "receipt_long",
        orderBadge(c.adminOrdersBadge, c.adminNewOrders, c.adminActiveOrders));
  b.add(perm("orders.view") || perm("seller-reviews.manage") || adminRole, "/admin/ratings", "Ratings", "التقييمات",
        "star_rate");
  b.add(perm("applications.view"), "/admin/pending", "Pending", "قيد الانتظار", "hourglass_bottom");
  b.add(rides, "/admin/rides", "Rides Monitor", "متابعة المشاوير", "local_taxi");
  b.add(rides, "/admin/rides/captains", "Captains", "كباتن المشاوير", "person_pin_circle");
  b.add(rides, "/admin/rides/invoices", "Captain Invoices", "فواتير الكباتن", "receipt_long");
  b.add(rides, "/admin/rides/pricing", "Ride Pricing", "تسعير المشاوير", "tune");
  b.add(perm("customers.view"), "/admin/customer", "Customers", "العملاء", "people_outline");
  b.add(perm("stores.view"), "/admin/store", "Stores", "المتاجر", "storefront");
  b.add(perm("products.view"), "/admin/products", "Products", "المنتجات", "inventory_2");
  b.add(perm("sellers.view"), "/admin/sellers", "Sellers", "البائعون", "manage_accounts");
  b.add(perm("delivery.view"), "/admin/delivery", "Delivery", "التوصيل", "local_shipping");
  b.add(perm("delivery.view"), "/admin/delivery-offices", "Delivery offices", "مكاتب الدليفري", "apartment");
  b.add(perm("delivery.view"), "/admin/delivery-office-settlements", "Office settlements", "تسويات المكاتب", "fact_check");
  b.add(finance, "/admin/revenue", "Revenue", "الإيرادات", "payments");
  b.add(finance, "/admin/finance", "Finance", "المالية", "account_balance_wallet");
  b.add(perm("pricing.view"), "/admin/delivery-pricing", "Delivery pricing", "تسعير التوصيل", "price_change");
  b.add(perm("pricing.view"), "/admin/rewards-settings", "Rewards settings", "إعدادات المكافآت", "card_giftcard");
  b.add(perm("users.view"), "/admin/users", "Users", "المستخدمون", "admin_panel_settings");
  b.add(perm("roles.view"), "/admin/roles", "Roles", "الأدوار", "security");
  b.add(perm("contact.view"), "/admin/contact", "Contact", "تواصل", "mail_outline");
  b.add(perm("notifications.broadcast"), "/admin/broadcast", "Notifications", "الإشعارات", "campaign");
  b.add(perm("audit.view"), "/admin/audit-logs", "Activity log", "سجل النشاط", "history");
  b.add(perm("reports.view"), "/admin/reports", "Reports", "Reports", "insights");
  // Needs super_admin itself; a plain admin role does not open these last two entries.
  b.add(superAdmin, "/admin/governorates", "Governorates & Cities", "المحافظات والمدن", "map");
  b.add(superAdmin, "/admin/governorate-admins", "Governorate Admins Oversight", "رقابة أدمن المحافظات",
        "supervised_user_circle");
  return b.take();
}

// Gives one of two separate menus, for office staff or for other delivery users, both under the
// delivery role.
QList<DashboardNavItem> deliveryItems(const std::optional<AppUser>& user, const DashboardNavCounts& c, bool arabic) {
  NavListBuilder b(arabic);
  if (isDeliveryOfficeStaff(user)) {
    // Dereferences the user and the membership unchecked, which holds only because
    // isDeliveryOfficeStaff returns false when either is absent. Keep that guarantee when changing
    // it.
    const bool manager = user->deliveryOfficeContext->isManager();
    NavBadge tickets{c.officeOpenTickets, std::nullopt, std::nullopt};
    // Tickets have just two states: one or more open turns the badge red, none leaves the colours
    // to the view.
    if (c.officeOpenTickets >= 1) {
      tickets.background = kDashboardBadgeRed;
      tickets.foreground = QColor(Qt::white);
    }
    b.add(true, "/delivery-office/home", "Delivery office", "مكتب الدليفري", "apartment");
    b.add(true, "/delivery/settings", "Settings", "الإعدادات", "settings");
    // The only entry that separates managers from the other office staff; supervisors and office
    // customer service go without it.
    b.add(manager, "/delivery-office/settings", "Office Settings", "إعدادات المكتب", "admin_panel_settings");
    b.add(true, "/delivery/profile", "Profile", "الملف الشخصي", "person_outline");
    b.add(true, "/delivery-office/members", "Members", "الأعضاء", "groups_2");
    b.add(true, "/delivery-office/orders", "Orders", "الطلبات", "receipt_long");
    b.add(true, "/delivery-office/tickets", "Tickets", "التذاكر", "support_agent", tickets);
    b.add(true, "/delivery-office/stores", "Stores", "المطاعم", "storefront");
    b.add(true, "/delivery-office/reviews", "Delivery reviews", "تقييمات الدليفري", "star_border");
    b.add(true, "/delivery-office/settlements", "Daily settlements", "التسويات اليومية", "payments");
    b.add(true, "/delivery-office/deductions-review", "Orders & Deductions", "مراجعة الطلبات والخصومات", "fact_check");
    b.add(true, "/delivery-office/audit-logs", "Audit log", "سجل الحركات", "history_toggle_off");
    // Returns here so that the office menu never mixes with the entries below.
    return b.take();
  }
  // The membership is tested again because users who reach this point may have none.
  const bool officeDriver = user && user->deliveryOfficeContext && user->deliveryOfficeContext->isDriver();
  b.add(true, "/delivery/orders", "Orders", "الطلبات المتاحة", "two_wheeler");
  b.add(true, "/delivery/home", "Home", "الرئيسية", "home");
  b.add(true, "/delivery/notifications", "Notifications", "الإشعارات", "notifications_none");
  b.add(true, "/delivery/finance", "Finance", "المالية", "account_balance_wallet");
  // Both branches fill the same position in the menu: drivers of an office get its settlements,
  // the others their own cash remittances.
  if (officeDriver) {
    b.add(true, "/delivery-office/settlements", "Settlements", "المستخلصات", "payments");
  } else {
    b.add(true, "/delivery/cash-remittances", "Cash remittances", "توريد النقدية", "payments");
  }
  b.add(true, "/delivery/map", "Map", "الخريطة", "map");
  b.add(true, "/delivery/performance", "Performance", "الأداء", "insights");
  b.add(true, "/delivery/profile", "Profile", "الملف الشخصي", "person_outline");
  b.add(true, "/delivery/settings", "Settings", "الإعدادات", "settings");
  return b.take();
}

// Takes neither user nor counts, so the entries are fixed and carry no badges or alerts.
QList<DashboardNavItem> captainItems(bool arabic) {
  NavListBuilder b(arabic);
  b.add(true, "/captain/orders", "Live Rides", "الطلبات والمشوار", "local_taxi");
  b.add(true, "/captain/home", "Home", "لوحة التحكم", "dashboard");
  b.add(true, "/captain/history", "Ride History", "سجل المشاوير", "history");
  b.add(true, "/captain/finance", "Finance", "الحسابات والفواتير", "account_balance_wallet");
  b.add(true, "/captain/feedbacks", "Ratings & Reviews ⭐", "أرشيف التقييمات ⭐", "star_rate");
  b.add(true, "/captain/profile", "Profile", "الملف الشخصي", "location_history");
  b.add(true, "/captain/notifications", "Notifications", "الإشعارات", "notifications_none");
  b.add(true, "/captain/settings", "Settings", "الإعدادات", "settings");
  return b.take();
}

// Also a fixed list; the language is the only thing that changes it.
QList<DashboardNavItem> customerServiceItems(bool arabic) {
  NavListBuilder b(arabic);
  b.add(true, "/customer-service/home", "Home", "الرئيسية", "home");
  b.add(true, "/customer-service/tickets", "Tickets", "التذاكر", "support_agent");
  b.add(true, "/customer-service/customers", "Customers", "العملاء", "people_outline");
  b.add(true, "/customer-service/orders", "Orders", "الطلبات", "receipt_long");
  return b.take();
}

}  // namespace

bool isDeliveryOfficeStaff(const std::optional<AppUser>& user) {
  // Both tests must pass before the membership is read, so a missing user or membership simply
  // means not staff.
  if (!user || !user->deliveryOfficeContext) return false;
  const DeliveryOfficeContext& office = *user->deliveryOfficeContext;
  // A membership that is only a driver's gives false, which sends that user to the driver menu in
  // deliveryItems.
  return office.isManager() || office.isSupervisor() || office.isCustomerService();
}

QList<DashboardNavItem> dashboardNavItemsFor(DashboardRole role, const std::optional<AppUser>& user,
                                             const DashboardNavCounts& counts, bool arabic) {
  // Has no default case, so a compiler that checks enum switches can point out a role added
  // without a list.
  switch (role) {
    case DashboardRole::seller: return sellerItems(user, counts, arabic);
    case DashboardRole::admin: return adminItems(user, counts, arabic);
    case DashboardRole::delivery: return deliveryItems(user, counts, arabic);
    case DashboardRole::captain: return captainItems(arabic);
    case DashboardRole::customerService: return customerServiceItems(arabic);
  }
  // Reached only for a value outside the named roles, and gives an empty menu.
  return {};
}

}  // namespace kivo
