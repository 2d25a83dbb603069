/*
 * Remembers the id of the signed-in user and compares it at each auth change, emptying the
 * customer stores only when it differs.
 */
#include "features/customer/data/customer_session_reset.h"

#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_store.h"

namespace kivo {

namespace {

// No value means nobody is signed in, which stays distinct from a user with an empty id.
std::optional<QString> userIdOf(const AuthController& auth) {
  if (!auth.user()) return std::nullopt;
  return auth.user()->id;
}

}  // namespace

CustomerSessionReset::CustomerSessionReset(AuthController& auth, QObject* parent)
    : QObject(parent), m_auth(auth), m_userId(userIdOf(auth)) {
  connect(&auth, &AuthController::changed, this, &CustomerSessionReset::onSessionChanged);
}

void CustomerSessionReset::clearCustomerStores() {
  CartStore::clear();
  GroupOrderStore::clear();
  FavoritesStore::clear();
}

void CustomerSessionReset::onSessionChanged() {
  std::optional<QString> current = userIdOf(m_auth);
  if (current == m_userId) return;
  // Stored before the clearing, so a change signal raised meanwhile finds equal ids and returns
  // early.
  m_userId = std::move(current);
  clearCustomerStores();
}

}  // namespace kivo
