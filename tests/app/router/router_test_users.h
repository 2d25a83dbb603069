/*
 * Builds users for the router tests and holds the signed-in one behind the AuthStateSource
 * interface, so a test can sign in or out in one call and have listeners told synchronously.
 */
#pragma once

#include "features/auth/domain/auth_state_source.h"
#include "features/auth/domain/app_user.h"

#include <QStringList>

namespace kivo::test {

// A verified user with the given roles.
inline AppUser userWithRoles(const QStringList& roles) {
  AppUser user;
  user.id = QStringLiteral("7");
  user.emailVerified = true;
  user.roles = roles;
  return user;
}

inline AppUser customer() { return userWithRoles({"customer"}); }

inline AppUser activeSeller() {
  AppUser user = userWithRoles({"seller"});
  user.isSellerActive = true;
  return user;
}

inline AppUser sellerStaff(const QString& staffRole, QMap<QString, bool> granted) {
  // The staff role stands in place of "seller", so the link to a shop comes from the active flag
  // and the seller context.
  AppUser user = userWithRoles({staffRole});
  user.isSellerActive = true;
  user.sellerContext = SellerContext{false, std::move(granted)};
  return user;
}

inline AppUser activeDelivery() {
  AppUser user = userWithRoles({"delivery"});
  user.isDeliveryActive = true;
  return user;
}

inline AppUser officeUser(const QString& officeRole) {
  // The only role is "customer"; the office role lives in the context, so code that looks at roles
  // alone sees a customer.
  AppUser user = userWithRoles({"customer"});
  user.deliveryOfficeContext = DeliveryOfficeContext{officeRole, QStringLiteral("active"), std::nullopt};
  return user;
}

// The signed-in user as a test sets it; every change notifies like the auth controller does.
class TestAuthState final : public AuthStateSource {
public:
  std::optional<AppUser> currentUser() const override { return m_user; }
  void signIn(const AppUser& user) {
    // Set before the signal, because listeners read currentUser() while it is being emitted.
    m_user = user;
    emit changed();
  }
  void signOut() {
    m_user.reset();
    emit changed();
  }

private:
  std::optional<AppUser> m_user;
};

}  // namespace kivo::test
