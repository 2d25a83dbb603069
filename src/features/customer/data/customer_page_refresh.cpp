/*
 * Raises one counter for a customer tab or the home search, then emits the matching signal, in
 * that order, so a directly connected slot that reads the counter already finds the new value.
 */
#include "features/customer/data/customer_page_refresh.h"

namespace kivo {

// Constructed on the first call, so the object belongs to whichever thread makes that call.
CustomerPageRefresh& CustomerPageRefresh::instance() {
  static CustomerPageRefresh refresh;
  return refresh;
}

void CustomerPageRefresh::bumpHome() {
  ++instance().m_home;
  emit instance().homeChanged();
}

void CustomerPageRefresh::bumpFavorite() {
  ++instance().m_favorite;
  emit instance().favoriteChanged();
}

void CustomerPageRefresh::bumpCart() {
  ++instance().m_cart;
  emit instance().cartChanged();
}

void CustomerPageRefresh::bumpOrders() {
  ++instance().m_orders;
  emit instance().ordersChanged();
}

void CustomerPageRefresh::bumpProfile() {
  ++instance().m_profile;
  emit instance().profileChanged();
}

// Stores no shown or hidden state: two calls move the counter from 0 to 2, not back to 0.
void CustomerPageRefresh::toggleHomeSearch() {
  ++instance().m_homeSearch;
  emit instance().homeSearchChanged();
}

void CustomerPageRefresh::bumpForIndex(int index) {
  switch (index) {
    case 0:
      bumpHome();
      break;
    case 1:
      bumpFavorite();
      break;
    case 2:
      bumpCart();
      break;
    case 3:
      bumpOrders();
      break;
    case 4:
      bumpProfile();
      break;
    default:
      break;
  }
}

}  // namespace kivo
