/*
 * Checks that what one customer left in the cart, favourites and group order stores is gone once
 * the session passes to nobody or to another account. The stores are reached through static calls,
 * so they outlive a test and a sign-in alike. The fixture signs in through the controller that the
 * application root owns, then fills the stores from the repositories. The test bodies never call
 * the reset themselves, so the emptiness they see has to come from the session change.
 */
#include "features/customer/data/customer_session_reset.h"

#include "app/kivo_app_controller.h"
#include "core/network/kivo_api_client.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_repository.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "features/auth/data/auth_service_fixture.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/favorites_repository.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_repository.h"
#include "features/customer/data/group_order_store.h"
#include "support/demo_data.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// The demo service behind a composition root that owns the session, as the application runs.
class CustomerSessionResetTest : public test::AuthServiceFixture {
protected:
  CustomerSessionResetTest() {
    // Another test in the same process may have left lines or a room behind, and the static stores
    // would carry them into this one.
    CustomerSessionReset::clearCustomerStores();
    test::installDemoData(m_service);
    AuthControllerOptions options;
    options.backendBase = QUrl(m_service.baseUrl());
    // Signing out waits for this task, so a coroutine that finishes at once lets logout complete
    // without Firebase.
    options.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
    auto auth = std::make_unique<AuthController>(*m_repository, std::move(options));
    // The raw pointer has to be taken before the move below hands the controller to the root; it
    // is valid only as long as m_root lives.
    m_auth = auth.get();
    m_root = std::make_unique<KivoAppController>(nullptr, RuntimeConfig{}, nullptr, nullptr, std::move(auth), nullptr);
  }
  ~CustomerSessionResetTest() override {
    // The root goes first, while the base fixture's repository, to which the controller holds a
    // reference, still exists.
    m_root.reset();
    CustomerSessionReset::clearCustomerStores();
  }

  // A failed ASSERT in this helper returns from the helper only, so the calling test carries on
  // and may report further failures.
  void signIn(const char* email) {
    runTask(test::asBool(m_auth->login(QString::fromLatin1(email), QString::fromLatin1(test::kDemoPassword), true)));
    ASSERT_TRUE(m_auth->user()) << email;
  }

  // What the customer screens publish after their loads.
  void loadCustomerScreens() {
    KivoHttpClient& http = m_client->httpClient();
    CartStore::setAllFromItems(runTask(CartRepository(http).fetchCart()).items);
    QList<QPair<std::int64_t, QString>> favorites;
    for (const CustomerFavoriteItem& item : runTask(FavoritesRepository(http).fetchFavorites())) {
      // The product id comes first and the favourite's own id second; ids() and contains() work on
      // the former, favoriteIdFor() returns the latter.
      favorites.append({item.productId, item.id});
    }
    FavoritesStore::setAllWithMap(favorites);
    GroupOrderStore::setActive(runTask(GroupOrderRepository(http).createGroupOrder("Lunch")).groupOrder);
  }

  AuthController* m_auth = nullptr;
  std::unique_ptr<KivoAppController> m_root;
};

TEST_F(CustomerSessionResetTest, NothingOfTheFirstCustomerRemainsForTheNext) {
  signIn(test::kDemoCustomerEmail);
  loadCustomerScreens();
  // Without filled stores the checks for emptiness further down would pass for nothing, so the
  // test stops here if the loads brought no data.
  ASSERT_FALSE(CartStore::counts().isEmpty());
  ASSERT_FALSE(FavoritesStore::ids().isEmpty());
  ASSERT_TRUE(GroupOrderStore::hasActiveGroupOrder());
  // Taken while the list still has entries, because after the logout there is no id left to ask
  // about.
  const std::int64_t favouriteProduct = FavoritesStore::ids().first();
  const auto homeCounter = CustomerPageRefresh::home();

  runTask(test::asBool(m_auth->refreshMe()));  // the same customer again: nothing is lost
  EXPECT_FALSE(CartStore::counts().isEmpty());
  EXPECT_TRUE(GroupOrderStore::hasActiveGroupOrder());

  runTask(test::asBool(m_auth->logout()));
  ASSERT_FALSE(m_auth->user());
  EXPECT_TRUE(CartStore::counts().isEmpty());
  EXPECT_FALSE(GroupOrderStore::activeGroupOrder());
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
  EXPECT_TRUE(FavoritesStore::ids().isEmpty());
  // The lookup from product to favourite id is asked separately, since an emptied id list does not
  // by itself show that the lookup is empty too.
  EXPECT_EQ(FavoritesStore::favoriteIdFor(favouriteProduct), std::nullopt);
  EXPECT_EQ(CustomerPageRefresh::home(), homeCounter);  // the refresh counters stay

  signIn(test::kDemoSellerEmail);
  // The seller has loaded no screens, so anything found here could only be left from the first
  // customer.
  EXPECT_TRUE(CartStore::counts().isEmpty());
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
  EXPECT_FALSE(FavoritesStore::contains(favouriteProduct));
  EXPECT_TRUE(runTask(CartRepository(m_client->httpClient()).fetchCart()).items.empty());
}

TEST_F(CustomerSessionResetTest, ASwitchOfUserWithoutASignOutInBetweenResetsToo) {
  signIn(test::kDemoCustomerEmail);
  loadCustomerScreens();
  // The user goes straight from one account to the other, so a reset tied to the user becoming
  // empty would not be enough.
  signIn(test::kDemoSellerEmail);
  EXPECT_TRUE(CartStore::counts().isEmpty());
  EXPECT_TRUE(FavoritesStore::ids().isEmpty());
  EXPECT_FALSE(GroupOrderStore::hasActiveGroupOrder());
}

}  // namespace
}  // namespace kivo
