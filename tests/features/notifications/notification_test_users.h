/*
 * Builds ready-made users for notification tests: withRoles() fills in the id and role list and
 * leaves the other fields at their defaults, and the named helpers wrap its result in an optional,
 * or return an empty one for no user.
 */
#pragma once

#include "features/auth/domain/app_user.h"

#include <QStringList>

#include <optional>

namespace kivo::test::notification_users {

inline AppUser withRoles(const QStringList& roles) {
  AppUser user;
  user.id = QStringLiteral("7");
  user.roles = roles;
  return user;
}

inline std::optional<AppUser> nobody() { return std::nullopt; }
inline std::optional<AppUser> admin() { return withRoles({"admin"}); }
inline std::optional<AppUser> customer() { return withRoles({"customer"}); }
inline std::optional<AppUser> customerService() { return withRoles({"customer_service"}); }

inline std::optional<AppUser> seller() {
  AppUser user = withRoles({"seller"});
  user.isSellerActive = true;
  return user;
}

inline std::optional<AppUser> delivery() {
  AppUser user = withRoles({"delivery"});
  user.isDeliveryActive = true;
  return user;
}

// The role list says only customer; what sets this user apart is the active manager entry in
// deliveryOfficeContext.
inline std::optional<AppUser> office() {
  AppUser user = withRoles({"customer"});
  user.deliveryOfficeContext = DeliveryOfficeContext{QStringLiteral("manager"), QStringLiteral("active"), std::nullopt};
  return user;
}

}  // namespace kivo::test::notification_users
