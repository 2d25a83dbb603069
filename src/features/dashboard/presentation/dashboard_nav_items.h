#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/dashboard_role.h"
#include "features/dashboard/presentation/models/dashboard_nav_item.h"

#include <QColor>
#include <QList>
#include <QSet>

#include <optional>

namespace kivo {

// The badge counts and the balance a dashboard shell holds, as its entries show them.
struct DashboardNavCounts {
  int sellerOrdersBadge = 0;
  int sellerNewOrders = 0;
  int sellerActiveOrders = 0;
  int openDeliveryRequests = 0;
  int inventoryAlertsCount = 0;
  std::optional<double> sellerWalletBalance{};
  int adminOrdersBadge = 0;
  int adminNewOrders = 0;
  int adminActiveOrders = 0;
  int officeOpenTickets = 0;
  QSet<QString> hiddenSellerNavPaths{};

  bool operator==(const DashboardNavCounts&) const = default;
};

inline const QColor kDashboardBadgeRed{0xC6, 0x28, 0x28};
inline const QColor kDashboardBadgeOrange{0xEF, 0x6C, 0x00};

// The navigation entries of `role` for `user` (none: nobody signed in), in display order, with
// English labels or, when `arabic`, Arabic ones. Built from memory only.
QList<DashboardNavItem> dashboardNavItemsFor(DashboardRole role, const std::optional<AppUser>& user,
                                             const DashboardNavCounts& counts, bool arabic);

// Whether the user is the staff of a delivery office (manager, supervisor or office customer
// service by the membership's role).
bool isDeliveryOfficeStaff(const std::optional<AppUser>& user);

}  // namespace kivo
