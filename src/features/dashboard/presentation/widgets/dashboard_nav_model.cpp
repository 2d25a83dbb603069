/*
 * Turns a navigation input into the list of rows a view draws, touching no widget, so the same
 * input gives the same model. The current location first decides the area whose profile and
 * settings pages are offered, then one active path is picked from the candidate paths, and rows
 * are highlighted by comparing their path with it. The rows are then laid out in one of four ways:
 * rail, customer-like list, seller list or classic list. Entries come from the input's items, and
 * fixed rows such as Profile and Logout are added around them.
 */
#include "features/dashboard/presentation/widgets/dashboard_nav.h"

namespace kivo {

namespace {

// The added slash keeps siblings apart: "/seller/profile/edit" is under "/seller/profile", but
// "/seller/profiles" is not.
bool navIsUnder(const QString& path, const QString& base) {
  return path == base || path.startsWith(base + QLatin1Char('/'));
}

DashboardNavRow navEntryRow(const DashboardNavItem& item, bool selected) {
  DashboardNavRow row;
  row.label = item.label;
  row.path = item.path;
  row.icon = item.icon;
  row.badgeCount = item.shownBadgeCount();
  row.badgeBackgroundColor = item.badgeBackgroundColor;
  row.badgeForegroundColor = item.badgeForegroundColor;
  row.alert = item.alert;
  row.selected = selected;
  return row;
}

// Badge and alert keep their defaults, so a fixed row shows none unless the caller fills them in
// afterwards.
DashboardNavRow navFixedRow(const QString& label, const QString& path, const QString& icon, bool selected,
                            DashboardNavRow::Action action = DashboardNavRow::Action::navigate) {
  DashboardNavRow row;
  row.label = label;
  row.path = path;
  row.icon = icon;
  row.selected = selected;
  row.action = action;
  return row;
}

DashboardNavRow navDivider() {
  DashboardNavRow row;
  row.kind = DashboardNavRow::Kind::divider;
  return row;
}

}  // namespace

namespace {

// The area whose profile and settings pages a location's navigation offers; the first match wins.
QString navAreaBase(const QString& currentPath) {
  // These are plain prefix tests, so a query or deeper path does not matter:
  // "/delivery-office/orders?x=1" gives "/delivery", and its profile page is "/delivery/profile".
  static const std::pair<const char*, const char*> kAreas[] = {
      {"/captain", "/captain"},   {"/seller", "/seller"}, {"/delivery-office", "/delivery"},
      {"/delivery", "/delivery"}, {"/customer-service", "/customer-service"}};
  for (const auto& [prefix, base] : kAreas) {
    if (currentPath.startsWith(QLatin1String(prefix))) return QString::fromLatin1(base);
  }
  // Any location outside the listed areas, "/customer/home" and "/company" included, gets the
  // admin pages.
  return QStringLiteral("/admin");
}

}  // namespace

QString DashboardNav::guessProfilePath(const QString& currentPath) {
  return navAreaBase(currentPath) + QStringLiteral("/profile");
}

QString DashboardNav::guessSettingsPath(const QString& currentPath) {
  return navAreaBase(currentPath) + QStringLiteral("/settings");
}

// An exact match wins over a parent path; with neither, the result is empty and no row is
// highlighted through it.
std::optional<QString> DashboardNav::findActivePath(const QString& currentPath, const QStringList& candidates) {
  const QString path = currentPath.section(QLatin1Char('?'), 0, 0);
  for (const QString& candidate : candidates) {
    if (candidate == path) return candidate;
  }
  std::optional<QString> best;
  for (const QString& candidate : candidates) {
    // The longest parent wins: for "/seller/orders/42", the candidates "/seller" and
    // "/seller/orders" both fit and the second is returned.
    if (path.startsWith(candidate + QLatin1Char('/')) && (!best || candidate.size() > best->size())) best = candidate;
  }
  return best;
}

// The layouts are tried in order, each returning its own model: rail, customer-like, seller, then
// classic. A seller location with the customer-like style therefore never reaches the seller list.
DashboardNavModel DashboardNav::buildModel(const DashboardNavInput& in) {
  const bool ar = in.arabic;
  const auto text = [ar](const char* en, const char* arabic) { return QString::fromUtf8(ar ? arabic : en); };
  const QString& current = in.currentPath;
  const bool office = current.startsWith(QLatin1String("/delivery-office"));
  const bool seller = current.startsWith(QLatin1String("/seller"));
  const bool onAdmin = current.startsWith(QLatin1String("/admin"));
  const QString profilePath = guessProfilePath(current);
  const QString settingsPath = guessSettingsPath(current);
  const bool rail = in.collapsed;
  // Collapsing overrides the style, so a collapsed customer-like navigation is drawn as the plain
  // rail.
  const bool customerLike = !rail && in.style == DashboardNavStyle::customerLike;

  QStringList candidates;
  for (const DashboardNavItem& item : in.items) candidates.append(item.path);
  // Profile and Settings compete with the items, so "/seller/profile/edit" highlights Profile even
  // when an item has the path "/seller".
  candidates << profilePath << settingsPath;
  if (customerLike) {
    candidates << QStringLiteral("/customer/home") << QStringLiteral("/company");
  } else {
    // Office locations get no fixed Shop row in the rail or the classic list, so its path is not
    // offered as a candidate here.
    if (!office) candidates << QStringLiteral("/customer/home");
    if (rail) candidates << QStringLiteral("/company");
  }
  const std::optional<QString> active = findActivePath(current, candidates);
  const auto isActive = [&active](const QString& path) { return active && *active == path; };

  // Items at or below the profile and settings paths are left out because the fixed rows stand for
  // them; otherwise those pages would be listed twice.
  QList<DashboardNavItem> mainItems;
  for (const DashboardNavItem& item : in.items) {
    if (!navIsUnder(item.path, profilePath) && !navIsUnder(item.path, settingsPath)) mainItems.append(item);
  }

  const QString shopPath = QStringLiteral("/customer/home");
  const auto shopRow = [&] { return navFixedRow(text("Shop", "تسوق"), shopPath, QStringLiteral("shopping_bag"), isActive(shopPath)); };
  const auto adminRow = [&](bool selectable) {
    const QString path = QStringLiteral("/admin/home");
    return navFixedRow(text("Admin Dashboard", "لوحة تحكم الإدارة 🛡️"), path, QStringLiteral("admin_panel_settings"),
                       selectable && isActive(path));
  };
  const auto profileRow = [&] { return navFixedRow(text("Profile", "الملف الشخصي"), profilePath, QStringLiteral("person_outline"), isActive(profilePath)); };
  const auto settingsRow = [&] { return navFixedRow(text("Settings", "الإعدادات"), settingsPath, QStringLiteral("settings"), isActive(settingsPath)); };
  const auto companyRow = [&] {
    // The customer-like list goes through the active path, so "/company?tab=1" still highlights
    // the row. The other layouts compare the whole location, query included, and need exactly
    // "/company".
    const bool selected = customerLike ? isActive(QStringLiteral("/company")) : current == QLatin1String("/company");
    return navFixedRow(text("Developer Company", "الشركة المطورة"), QStringLiteral("/company"), QStringLiteral("business"),
                       selected, DashboardNavRow::Action::company);
  };
  const auto logoutRow = [&] {
    return navFixedRow(text("Logout", "تسجيل الخروج"), QString(), QStringLiteral("logout"), false,
                       DashboardNavRow::Action::logout);
  };
  const bool showAdmin = in.adminPortalUser && !onAdmin;

  DashboardNavModel model;
  model.rail = rail;
  if (rail) {
    if (in.canToggle) model.toggleTooltip = text("Expand sidebar", "توسيع القائمة");
    model.rows.append(navDivider());
    for (const DashboardNavItem& item : mainItems) model.rows.append(navEntryRow(item, isActive(item.path)));
    // In the rail, sellers get neither the fixed Shop row nor the admin row.
    if (!seller) {
      if (!office) model.rows.append(shopRow());
      if (showAdmin) model.rows.append(adminRow(false));
    }
    model.rows << navDivider() << profileRow() << settingsRow() << companyRow() << navDivider() << logoutRow();
    return model;
  }

  model.title = text("Navigation", "التنقل");
  if (in.canToggle) model.toggleTooltip = text("Collapse sidebar", "طي القائمة الجانبية");

  if (customerLike) {
    for (const DashboardNavItem& item : mainItems) model.rows.append(navEntryRow(item, isActive(item.path)));
    if (showAdmin) {
      model.rows << navDivider() << adminRow(true);
      if (current.startsWith(QLatin1String("/captain"))) {
        const QString rides = QStringLiteral("/admin/rides");
        model.rows.append(navFixedRow(text("Admin Rides Monitor", "إدارة المشاوير والكباتن 🚖"), rides,
                                      QStringLiteral("local_taxi"), isActive(rides)));
      }
    }
    model.rows << navDivider() << shopRow() << navDivider();
    // Profile and Settings take the look of the area's own item, not its alert.
    const auto borrowed = [&](DashboardNavRow row, const QString& base) {
      // The search runs over the full item list, since the main items no longer hold anything
      // under these paths. The first match supplies label, icon and badge, while path, highlight
      // and action stay those of the fixed row.
      for (const DashboardNavItem& item : in.items) {
        if (!navIsUnder(item.path, base)) continue;
        row.label = item.label;
        row.icon = item.icon;
        row.badgeCount = item.shownBadgeCount();
        row.badgeBackgroundColor = item.badgeBackgroundColor;
        row.badgeForegroundColor = item.badgeForegroundColor;
        break;
      }
      return row;
    };
    model.rows << borrowed(profileRow(), profilePath) << borrowed(settingsRow(), settingsPath) << companyRow()
               << logoutRow();
    return model;
  }

  if (seller) {
    static const QStringList primary{QStringLiteral("/seller/home"), QStringLiteral("/seller/orders"),
                                     QStringLiteral("/seller/delivery-requests"), QStringLiteral("/seller/products"),
                                     QStringLiteral("/seller/pos")};
    // The order comes from this list, not from the input, and a path without an item is skipped.
    // The pointer stays valid because it refers to the input's own list, which is not changed
    // here.
    for (const QString& path : primary) {
      const DashboardNavItem* found = nullptr;
      for (const DashboardNavItem& item : in.items) {
        if (item.path == path) found = &item;  // several with one path: the last
      }
      if (found) model.rows.append(navEntryRow(*found, isActive(found->path)));
    }
    DashboardNavRow more;
    more.kind = DashboardNavRow::Kind::more;
    more.label = text("More", "المزيد");
    more.icon = QStringLiteral("more_horiz");
    // The shop item is held back so that it follows the other items in "More". Only the first one
    // is kept, and no Shop row appears at all when the items have none.
    const DashboardNavItem* shopItem = nullptr;
    for (const DashboardNavItem& item : mainItems) {
      if (item.path == shopPath) {
        if (!shopItem) shopItem = &item;
        continue;
      }
      // Already listed above the "More" section.
      if (primary.contains(item.path)) continue;
      more.children.append(navEntryRow(item, isActive(item.path)));
    }
    if (shopItem) more.children.append(navEntryRow(*shopItem, isActive(shopItem->path)));
    // The highlight is set on the children alone; the "More" row itself stays unselected even when
    // one of them is the current page.
    more.children << profileRow() << settingsRow() << companyRow() << logoutRow();
    model.rows.append(more);
    return model;
  }

  // The classic list keeps the items in input order and, unlike the rail and the customer-like
  // list, puts no divider rows in the model.
  for (const DashboardNavItem& item : mainItems) model.rows.append(navEntryRow(item, isActive(item.path)));
  if (!office) model.rows.append(shopRow());
  if (showAdmin) model.rows.append(adminRow(false));
  model.rows << profileRow() << settingsRow() << companyRow() << logoutRow();
  return model;
}

}  // namespace kivo
