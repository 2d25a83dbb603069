/*
 * Picks a start path by testing roles and account flags from top to bottom. The first test that
 * holds wins, so a user with several roles gets the page of the earliest one.
 */
#include "app/router/home_location.h"

#include "features/rides/domain/captain_state.h"

namespace kivo {

QString homeLocationFor(const std::optional<AppUser>& user) {
  if (!user) return QStringLiteral("/login");
  const QStringList& roles = user->roles;
  if (user->isAdminPortalUser() || roles.contains(QLatin1String("super_admin")) ||
      roles.contains(QLatin1String("admin")) || roles.contains(QLatin1String("staff_manager"))) {
    return QStringLiteral("/admin/home");
  }
  // The delivery role alone is not enough: a worker who is neither active nor approved falls
  // through to the tests below, and lands on /customer/home when none of them holds.
  if ((roles.contains(QLatin1String("delivery")) || user->isDeliveryOfficeDriver()) &&
      (user->isDeliveryActive || user->isDeliveryApproved())) {
    return QStringLiteral("/delivery/orders");
  }
  if (roles.contains(QLatin1String("captain")) || user->isCaptain() || CaptainState::instance().isCaptainApproved()) {
    return QStringLiteral("/captain/home");
  }
  if (user->isDeliveryOfficeUser()) return QStringLiteral("/delivery-office/home");
  if (user->isSellerPortalUser() && user->isSellerActive) return QStringLiteral("/seller/home");
  if (roles.contains(QLatin1String("customer_service"))) return QStringLiteral("/customer-service/home");
  return QStringLiteral("/customer/home");
}

}  // namespace kivo
