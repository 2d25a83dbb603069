/*
 * Checks which paths a notification leads to: the user's area picks the prefix, and the order id
 * is cleaned before it is appended. No router is involved, only functions from a user and an id to
 * a path.
 */
#include "features/notifications/domain/notification_paths.h"

#include "router_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::userWithRoles;

// One user with the paths expected for the id "5"; an empty user means nobody is signed in.
struct AreaCase {
  const char* label;
  std::optional<AppUser> user;
  const char* order;
  const char* product;
  const char* store;
};

TEST(NotificationPaths, PagesFollowTheUsersArea) {
  // userWithRoles leaves the active flags alone, so these two hold the role without being active
  // and fall back to the customer paths.
  AppUser inactiveDelivery = userWithRoles({"delivery"});
  AppUser pendingSeller = userWithRoles({"seller"});
  const AreaCase cases[] = {
      {"nobody", std::nullopt, "/customer/order/5", "/customer/product/5", "/customer/store/5"},
      {"admin", userWithRoles({"admin"}), "/admin/order/5", "/admin/product/5", "/admin/store/5"},
      {"staff manager", userWithRoles({"staff_manager"}), "/admin/order/5", "/admin/product/5", "/admin/store/5"},
      {"active seller", test::activeSeller(), "/seller/orders/5", "/seller/products/5", "/customer/store/5"},
      {"seller not active", pendingSeller, "/customer/order/5", "/customer/product/5", "/customer/store/5"},
      {"office staff", test::officeUser("manager"), "/delivery-office/orders/5", "/customer/product/5",
       "/customer/store/5"},
      {"active delivery", test::activeDelivery(), "/delivery/orders/5", "/customer/product/5", "/customer/store/5"},
      {"inactive delivery", inactiveDelivery, "/customer/order/5", "/customer/product/5", "/customer/store/5"},
      {"customer service", userWithRoles({"customer_service"}), "/customer-service/orders/5", "/customer/product/5",
       "/customer/store/5"},
      {"customer", test::customer(), "/customer/order/5", "/customer/product/5", "/customer/store/5"},
  };
  // An area without a page of its own for a product or store uses the customer's: an active seller
  // gets "/seller/products/5" but "/customer/store/5".
  for (const AreaCase& c : cases) {
    EXPECT_EQ(orderPathForUser(c.user, "5"), c.order) << c.label;
    EXPECT_EQ(productPathForUser(c.user, "5"), c.product) << c.label;
    EXPECT_EQ(storePathForUser(c.user, "5"), c.store) << c.label;
  }
}

TEST(NotificationPaths, OrderIdsAreCleaned) {
  // "%2345" is decoded to "#45" and then loses its hash, and "ORD-2024-77" keeps only its last
  // number, 77. Text without digits passes unchanged, and an empty id leaves the path ending in a
  // slash.
  const std::pair<const char*, const char*> cases[] = {
      {"#45", "/customer/order/45"},        {"%2345", "/customer/order/45"},
      {" 12 ", "/customer/order/12"},       {"ORD-2024-77", "/customer/order/77"},
      {"abc", "/customer/order/abc"},       {"", "/customer/order/"},
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(orderPathForUser(std::nullopt, id), expected) << id;
  // Product and store ids are appended unchanged.
  EXPECT_EQ(productPathForUser(std::nullopt, " #9"), "/customer/product/ #9");
}

}  // namespace
}  // namespace kivo
