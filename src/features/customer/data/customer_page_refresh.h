#pragma once

#include <QObject>

#include <cstdint>

namespace kivo {

// Counters that tell a customer tab to reload (and the home page to show or hide its search).
// Process-wide; only the change of a counter matters.
class CustomerPageRefresh : public QObject {
  Q_OBJECT
public:
  static CustomerPageRefresh& instance();

  static std::int64_t home() { return instance().m_home; }
  static std::int64_t favorite() { return instance().m_favorite; }
  static std::int64_t cart() { return instance().m_cart; }
  static std::int64_t orders() { return instance().m_orders; }
  static std::int64_t profile() { return instance().m_profile; }
  static std::int64_t homeSearch() { return instance().m_homeSearch; }

  static void bumpHome();
  static void bumpFavorite();
  static void bumpCart();
  static void bumpOrders();
  static void bumpProfile();
  static void toggleHomeSearch();
  // The tab of the customer shell: 0 home, 1 favourites, 2 cart, 3 orders, 4 profile; any other
  // index does nothing.
  static void bumpForIndex(int index);

signals:
  void homeChanged();
  void favoriteChanged();
  void cartChanged();
  void ordersChanged();
  void profileChanged();
  void homeSearchChanged();

private:
  CustomerPageRefresh() = default;

  std::int64_t m_home = 0;
  std::int64_t m_favorite = 0;
  std::int64_t m_cart = 0;
  std::int64_t m_orders = 0;
  std::int64_t m_profile = 0;
  std::int64_t m_homeSearch = 0;
};

}  // namespace kivo
