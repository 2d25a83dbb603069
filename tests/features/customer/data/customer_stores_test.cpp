/*
 * Pins down what the customer stores hold and when they notify, without a service or a session.
 * Each test drives a store through its static calls and watches the signals of the matching
 * singleton, counting them with a spy or recording them in order. The stores differ on purpose in
 * the tests: the cart notifies on every set, while favourites and the active room stay quiet when
 * nothing changes. Because the singletons are shared by the whole process, the fixture clears the
 * stores on both sides of a test.
 */
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/customer_session_reset.h"
#include "features/customer/data/favorites_signal.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class CustomerStoresTest : public ::testing::Test {
protected:
  CustomerStoresTest() { CustomerSessionReset::clearCustomerStores(); }
  ~CustomerStoresTest() override { CustomerSessionReset::clearCustomerStores(); }

  static CustomerCartItem line(std::int64_t productId, std::int64_t qty) {
    CustomerCartItem item;
    item.productId = productId;
    item.qty = qty;
    return item;
  }
  static GroupOrderInfo room(const QString& code) {
    GroupOrderInfo info;
    info.code = code;
    return info;
  }
};

TEST_F(CustomerStoresTest, CartCountsAddUpLinesAndAlwaysNotify) {
  QSignalSpy spy(&CartStore::instance(), &CartStore::countsChanged);
  // Two lines of product 7 are summed, 2 + 3 = 5, and product 9 keeps its 1, so the map is keyed
  // by product and not by cart line.
  CartStore::setAllFromItems({line(7, 2), line(7, 3), line(9, 1)});
  EXPECT_EQ(CartStore::counts(), (QMap<std::int64_t, std::int64_t>{{7, 5}, {9, 1}}));
  CartStore::setAllFromItems({});
  // Setting an empty cart over an empty one still notifies, which makes three signals for three
  // calls.
  CartStore::setAllFromItems({});
  EXPECT_TRUE(CartStore::counts().isEmpty());
  EXPECT_EQ(spy.count(), 3);
}

TEST_F(CustomerStoresTest, ActiveRoomIsToldBeforeTheCodeChanges) {
  QStringList seen;
  // As the context object of both connections, it cuts them when destroyed; declared after the
  // list, it goes first, so no lambda can write to a list that is gone.
  QObject guard;
  QObject::connect(&GroupOrderStore::instance(), &GroupOrderStore::activeGroupOrderChanged, &guard, [&seen] {
    seen << QStringLiteral("room, code=%1").arg(GroupOrderStore::activeCode().value_or(QStringLiteral("none")));
  });
  QObject::connect(&GroupOrderStore::instance(), &GroupOrderStore::activeCodeChanged, &guard,
                   [&seen] { seen << QStringLiteral("code=%1").arg(GroupOrderStore::activeCode().value_or("none")); });
  GroupOrderStore::setActive(room("AB12"));
  EXPECT_TRUE(GroupOrderStore::hasActiveGroupOrder());
  GroupOrderStore::setActive(room("AB12"));  // a new answer of the same room: only the room is news
  GroupOrderStore::clear();
  GroupOrderStore::clear();
  // The first set tells of the room while the code is still none, then of AB12. The repeated set
  // adds a room entry alone. The first clear tells of the room while AB12 is still readable, then
  // of none, and the second clear adds nothing: 2 + 1 + 2 + 0 = 5 entries.
  EXPECT_EQ(seen, QStringList({"room, code=none", "code=AB12", "room, code=AB12", "room, code=AB12", "code=none"}));
  // A code of nothing but spaces does not count as an active room.
  GroupOrderStore::setActive(room("  "));
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
}

TEST_F(CustomerStoresTest, FavouritesKeepOrderAndIds) {
  QSignalSpy spy(&FavoritesStore::instance(), &FavoritesStore::idsChanged);
  FavoritesStore::setAllWithMap({{3, "f3"}, {1, "f1"}});
  // The order is that of insertion, not of the numbers: 3 stays ahead of 1.
  EXPECT_EQ(FavoritesStore::ids(), (QList<std::int64_t>{3, 1}));
  EXPECT_EQ(FavoritesStore::favoriteIdFor(1), QString("f1"));
  FavoritesStore::add(3);  // already there: nothing published
  FavoritesStore::add(5);
  EXPECT_TRUE(FavoritesStore::contains(5));
  // A product added by its number alone is a favourite without a known favourite id.
  EXPECT_EQ(FavoritesStore::favoriteIdFor(5), std::nullopt);
  FavoritesStore::remove(8);  // not there: nothing published
  FavoritesStore::remove(3);
  EXPECT_EQ(FavoritesStore::ids(), (QList<std::int64_t>{1, 5}));
  EXPECT_EQ(FavoritesStore::favoriteIdFor(3), std::nullopt);
  // One signal each for the set, the add of 5 and the remove of 3.
  EXPECT_EQ(spy.count(), 3);
}

TEST_F(CustomerStoresTest, RemovingAnAbsentFavouriteStillDropsItsStaleId) {
  FavoritesStore::setAllWithMap({{4, "f4"}});
  FavoritesStore::remove(4);
  FavoritesStore::add(4);
  // Attached after the preparation, so it counts the last two removes only: the first takes 4 out
  // and notifies, the second finds nothing.
  QSignalSpy spy(&FavoritesStore::instance(), &FavoritesStore::idsChanged);
  FavoritesStore::remove(4);
  FavoritesStore::remove(4);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(FavoritesStore::favoriteIdFor(4), std::nullopt);
}

TEST_F(CustomerStoresTest, RefreshCountersPerTab) {
  QSignalSpy orders(&CustomerPageRefresh::instance(), &CustomerPageRefresh::ordersChanged);
  QSignalSpy search(&CustomerPageRefresh::instance(), &CustomerPageRefresh::homeSearchChanged);
  // The counters belong to the process and may have moved in earlier tests, so they are compared
  // with their starting values and not with zero.
  const auto home = CustomerPageRefresh::home();
  const auto cart = CustomerPageRefresh::cart();
  CustomerPageRefresh::bumpForIndex(3);
  // Neither 5 nor -1 moves a counter or signal checked below; index 3 gives the one orders signal
  // and index 0 the one step of home.
  CustomerPageRefresh::bumpForIndex(5);
  CustomerPageRefresh::bumpForIndex(-1);
  CustomerPageRefresh::bumpForIndex(0);
  CustomerPageRefresh::toggleHomeSearch();
  EXPECT_EQ(orders.count(), 1);
  EXPECT_EQ(search.count(), 1);
  EXPECT_EQ(CustomerPageRefresh::home(), home + 1);
  EXPECT_EQ(CustomerPageRefresh::cart(), cart);
  const auto signalled = FavoritesSignal::changedCount();
  FavoritesSignal::notifyChanged();
  EXPECT_EQ(FavoritesSignal::changedCount(), signalled + 1);
}

}  // namespace
}  // namespace kivo
