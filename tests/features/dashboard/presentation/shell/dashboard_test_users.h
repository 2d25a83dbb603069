/*
 * Builds AppUser values for the dashboard tests. The seller staff and office member builders both
 * start from dashboardUser, so they share its id and verified email, then add the seller or
 * delivery office context.
 */
#pragma once

#include "features/auth/domain/app_user.h"

#include <QMap>
#include <QStringList>

namespace kivo::test {

inline AppUser dashboardUser(const QStringList& roles) {
  AppUser user;
  user.id = QStringLiteral("7");
  user.emailVerified = true;
  user.roles = roles;
  return user;
}

inline AppUser dashboardSellerStaff(const QString& staffRole, QMap<QString, bool> granted) {
  AppUser user = dashboardUser({staffRole});
  user.sellerContext = SellerContext{false, std::move(granted)};
  return user;
}

// The account role is "delivery" whatever officeRole is; officeRole goes only into the office
// context.
inline AppUser dashboardOfficeMember(const QString& officeRole) {
  AppUser user = dashboardUser({QStringLiteral("delivery")});
  user.deliveryOfficeContext = DeliveryOfficeContext{officeRole, QStringLiteral("active"), std::nullopt};
  return user;
}

}  // namespace kivo::test
