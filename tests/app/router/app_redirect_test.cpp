/*
 * Drives a real router through the application's redirect rules and checks where each location
 * ends up for signed-out users, unverified users and the different roles. Each case sets the
 * sign-in state, navigates, and compares the final location, and where needed the page name and
 * its arguments. Redirects can chain, so one navigation may rewrite a link, then check access,
 * then send the user to a login, a verification page or the home of the role. A sign-in or
 * sign-out also runs the rules again on the current location, which is why some cases read the
 * location without navigating first. Approval as a captain is kept outside the user, in a state
 * shared by the process.
 */
#include "app/router/app_redirect.h"
#include "app/router/app_routes.h"
#include "app/router/home_location.h"
#include "features/rides/domain/captain_state.h"

#include "router_test_users.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::userWithRoles;

class AppRedirectTest : public ::testing::Test {
protected:
  // The captain flag outlives a case, so it is cleared on both sides: before, in case something
  // else set it, and after, for the tests that follow.
  void SetUp() override { CaptainState::instance().setCaptainApproved(false); }
  void TearDown() override { CaptainState::instance().setCaptainApproved(false); }

  // Returns the location after all redirects, query included. It can be read straight after go(),
  // without waiting for events.
  QString landsOn(const QString& location) {
    router->go(location);
    return router->currentLocation();
  }
  // The page the router shows, by name ("" for the not-found page).
  QString pageName() const {
    const AppRouter::Page* page = router->currentPage();
    return page && page->route ? page->route->name : QString();
  }
  // Empty when there is no page, no route, or a route without arguments, so an empty result alone
  // does not prove that the right page opened.
  PageArguments pageArguments() const {
    const AppRouter::Page* page = router->currentPage();
    return page && page->route && page->route->arguments ? page->route->arguments(page->state) : PageArguments{};
  }

  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
};

TEST_F(AppRedirectTest, StartsOnTheSplashPage) { EXPECT_EQ(router->currentLocation(), "/splash"); }

TEST_F(AppRedirectTest, SignedOutUsersLogInAndContinueWhereTheyWanted) {
  // The wanted location becomes one query value, so its slashes are escaped as %2F.
  EXPECT_EQ(landsOn("/customer/order/12"), "/login?continue=%2Fcustomer%2Forder%2F12");
  auth.signIn(test::customer());  // the sign-in change re-runs the redirect on the login page
  EXPECT_EQ(router->currentLocation(), "/customer/order/12");

  auth.signOut();  // the full location is kept, query and all
  // The inner ?, = and & are escaped too. Left plain, "&y=2" would be read as a parameter of the
  // login page and be lost on the way back.
  EXPECT_EQ(landsOn("/customer/cart?x=1&y=2"), "/login?continue=%2Fcustomer%2Fcart%3Fx%3D1%26y%3D2");
  // The login page is not wrapped in a continue of its own, which would otherwise grow with each
  // round.
  EXPECT_EQ(landsOn("/login"), "/login");
}

TEST_F(AppRedirectTest, OpenPagesNeedNoSignIn) {
  // None of these may change on the way. The cart is in the list only because of its group code; a
  // few lines below, the plain cart asks for a login.
  for (const char* location : {"/splash", "/customer/home", "/customer/stores?activity=food", "/blog/first-post",
                               "/customer/product/3", "/customer/store/4", "/customer/cart?group_code=AB12",
                               "/about-us", "/register"}) {
    EXPECT_EQ(landsOn(location), location);
  }
  EXPECT_EQ(landsOn("/about-company"), "/company");
  EXPECT_EQ(landsOn("/p/9"), "/customer/product/9");
  // A web path keeps the code's letters as typed, unlike a kivo link, which turns them into
  // capitals.
  EXPECT_EQ(landsOn("/group-order/ab12"), "/customer/cart?group_code=ab12");
  EXPECT_EQ(landsOn("/customer/cart"), "/login?continue=%2Fcustomer%2Fcart");
  // With nobody signed in there is nothing to verify, and no continue is added.
  EXPECT_EQ(landsOn("/verify-email"), "/login");
}

TEST_F(AppRedirectTest, ProductAndPromotionLinksWithoutTheCustomerPrefixOpenTheirCustomerPages) {
  EXPECT_EQ(landsOn("/product/12"), "/customer/product/12");
  EXPECT_EQ(pageName(), "ProductDetailScreen");
  // The rewrite changes the path and carries the query over.
  EXPECT_EQ(landsOn("/product/12?ref=banner"), "/customer/product/12?ref=banner");
  // The promotion page needs a signed-in customer, as under "/customer".
  EXPECT_EQ(landsOn("/promotion/7?x=1"), "/login?continue=%2Fpromotion%2F7%3Fx%3D1");
  auth.signIn(test::customer());
  // The login kept the short address. After the sign-in it is followed first and then rewritten,
  // so /promotion/7?x=1 becomes /customer/promotion/7?x=1 in the same run.
  EXPECT_EQ(router->currentLocation(), "/customer/promotion/7?x=1");
  EXPECT_EQ(pageName(), "PromotionDetailScreen");
}

TEST_F(AppRedirectTest, UnverifiedUsersVerifyFirst) {
  AppUser user = test::customer();
  user.emailVerified = false;
  auth.signIn(user);
  // A user with an unverified email is signed in but held at the verification page, with the
  // wanted location kept just as the login page keeps it.
  EXPECT_EQ(landsOn("/customer/order/12"), "/verify-email?continue=%2Fcustomer%2Forder%2F12");
  EXPECT_EQ(pageName(), "VerifyEmailScreen");
  EXPECT_EQ(pageArguments(), (PageArguments{{"continue", "/customer/order/12"}}));
  // The splash page is no place to return to, so the home of the role takes its place in continue.
  EXPECT_EQ(landsOn("/splash"), "/verify-email?continue=%2Fcustomer%2Fhome");

  user.phoneVerified = true;  // a verified phone is enough
  auth.signIn(user);
  // Once verified, the user cannot stay on the verification page; without a continue the home is
  // used.
  EXPECT_EQ(landsOn("/verify-email"), "/customer/home");
}

TEST_F(AppRedirectTest, SignedInUsersLeaveTheSignInPages) {
  auth.signIn(test::activeSeller());
  // These pages make sense only before a sign-in, so an active seller is sent to the seller's home
  // from each of them.
  for (const char* page : {"/login", "/register", "/login-phone", "/forgot-password", "/reset-password"}) {
    EXPECT_EQ(landsOn(page), "/seller/home") << page;
  }
  // A continue given by hand is honoured for a user who is already signed in.
  EXPECT_EQ(landsOn("/login?continue=%2Fseller%2Forders"), "/seller/orders");
  // Only paths of this application are followed.
  for (const char* unsafe : {"/login?continue=%2F%2Fevil.example", "/login?continue=https%3A%2F%2Fevil.example",
                             "/login?continue=%20"}) {
    EXPECT_EQ(landsOn(unsafe), "/seller/home") << unsafe;
  }
}

TEST_F(AppRedirectTest, SellerStaffStayInTheirGrantedSections) {
  // One permission, can_orders, opens the orders with their detail pages, the preparation queue
  // and the delivery requests. Each other section tried here leads back to the seller's home,
  // which needs no permission.
  auth.signIn(test::sellerStaff("seller_staff", {{"can_orders", true}}));
  EXPECT_EQ(landsOn("/seller/finance"), "/seller/home");
  EXPECT_EQ(landsOn("/seller/pos/history"), "/seller/home");
  EXPECT_EQ(landsOn("/seller/staff"), "/seller/home");
  EXPECT_EQ(landsOn("/seller/profile"), "/seller/home");
  EXPECT_EQ(landsOn("/seller/orders/5"), "/seller/orders/5");
  EXPECT_EQ(landsOn("/seller/prep-queue"), "/seller/prep-queue");
  EXPECT_EQ(landsOn("/seller/delivery-requests"), "/seller/delivery-requests");
  EXPECT_EQ(landsOn("/seller/staff-activity"), "/seller/home");  // a section of its own, not the staff page

  // This second role name is treated as staff as well; with no permissions granted, even the
  // orders are closed.
  auth.signIn(test::sellerStaff("seller_stuff", {}));
  EXPECT_EQ(landsOn("/seller/orders"), "/seller/home");

  auth.signIn(test::activeSeller());  // the owner is never held back
  for (const char* page : {"/seller/finance", "/seller/staff", "/seller/exports"}) EXPECT_EQ(landsOn(page), page);
}

// A deeper path inherits the permission of its section, so finance/invoices needs can_finance. A
// longer word such as ordersx is no match for orders, and nullopt means that the table has no
// entry.
TEST_F(AppRedirectTest, SellerPermissionTableMatchesWholeSegments) {
  EXPECT_EQ(AppRedirect::sellerPermissionForRoute("/seller/finance/invoices"), "can_finance");
  EXPECT_EQ(AppRedirect::sellerPermissionForRoute("/seller/promotion-analytics"), "can_promotions");
  EXPECT_EQ(AppRedirect::sellerPermissionForRoute("/seller/ordersx"), std::nullopt);
  EXPECT_EQ(AppRedirect::sellerPermissionForRoute("/seller/home"), std::nullopt);
}

TEST_F(AppRedirectTest, DashboardsBelongToTheirRoles) {
  auth.signIn(test::customer());
  // The list holds pages deep inside an area as well as the bare /admin and /seller, so the way
  // through an area's own start address is covered too.
  for (const char* page : {"/admin/home", "/seller/finance", "/delivery/orders", "/delivery-office/home",
                           "/customer-service/tickets", "/admin", "/seller"}) {
    EXPECT_EQ(landsOn(page), "/customer/home") << page;
  }
  // A kivo link to another area's page is checked the same way.
  auth.signIn(test::activeSeller());
  // The refusal leads to the home of the signed-in role, not to a common page: the seller lands on
  // the seller's home where the customer above landed on the customer's.
  EXPECT_EQ(landsOn("/admin/order/3"), "/seller/home");
  EXPECT_EQ(landsOn("/delivery/profile"), "/seller/home");
}

// An office driver, an office manager and an independent driver may each open pages of both
// delivery areas. Sharing ends there: another role's page sends the driver to the delivery orders.
TEST_F(AppRedirectTest, DeliveryDashboardsAreSharedByDriversAndOfficeStaff) {
  auth.signIn(test::officeUser("driver"));
  EXPECT_EQ(landsOn("/delivery-office/settlements"), "/delivery-office/settlements");
  EXPECT_EQ(landsOn("/delivery/orders/4"), "/delivery/orders/4");
  auth.signIn(test::officeUser("manager"));
  EXPECT_EQ(landsOn("/delivery/profile"), "/delivery/profile");
  auth.signIn(test::activeDelivery());
  EXPECT_EQ(landsOn("/delivery-office/home"), "/delivery-office/home");
  EXPECT_EQ(landsOn("/seller/home"), "/delivery/orders");
}

TEST_F(AppRedirectTest, CaptainPagesNeedAnApprovedCaptain) {
  auth.signIn(test::customer());
  // The role of a customer is not enough for either address, and the refusal is an ordinary return
  // home.
  EXPECT_EQ(landsOn("/captain/finance"), "/customer/home");
  EXPECT_EQ(landsOn("/customer/captain"), "/customer/home");
  // The flag is read anew on each navigation, so the same user passes without signing in again,
  // and the customer's captain address now leads to the captain's home.
  CaptainState::instance().setCaptainApproved(true);
  EXPECT_EQ(landsOn("/captain/finance"), "/captain/finance");
  EXPECT_EQ(landsOn("/customer/captain"), "/captain/home");
}

// One role with the home expected for it; the label only names the row in a failure message.
struct HomeCase {
  const char* label;
  AppUser user;
  const char* home;
};

TEST_F(AppRedirectTest, EveryRoleHasAHomeItMayOpen) {
  // These users differ from the plain ones in a single field or in a mixture of roles, to show
  // which facts count: a status of "approved" is enough for a driver or a captain, while the role
  // of seller or delivery without activation is not.
  AppUser governorateAdmin = test::customer();
  governorateAdmin.isGovernorateAdmin = true;
  AppUser approvedDriver = userWithRoles({"delivery"});
  approvedDriver.deliveryStatus = "approved";
  AppUser captainByStatus = test::customer();
  captainByStatus.captainStatus = "approved";
  AppUser pendingSeller = userWithRoles({"seller"});
  AppUser inactiveDelivery = userWithRoles({"delivery"});
  // Has only the seller role and is active as a seller, but keeps the office details of a
  // supervisor. The office must win over the shop.
  AppUser sellerAndOffice = test::officeUser("supervisor");
  sellerAndOffice.roles = {"seller"};
  sellerAndOffice.isSellerActive = true;
  const HomeCase cases[] = {
      {"super admin", userWithRoles({"super_admin"}), "/admin/home"},
      {"admin", userWithRoles({"admin"}), "/admin/home"},
      {"staff manager", userWithRoles({"staff_manager"}), "/admin/home"},
      {"governorate admin", governorateAdmin, "/admin/home"},
      {"active delivery", test::activeDelivery(), "/delivery/orders"},
      {"approved delivery", approvedDriver, "/delivery/orders"},
      {"office driver", test::officeUser("driver"), "/delivery/orders"},
      {"captain", userWithRoles({"captain"}), "/captain/home"},
      {"captain by status", captainByStatus, "/captain/home"},
      {"office manager", test::officeUser("manager"), "/delivery-office/home"},
      {"office customer service", userWithRoles({"delivery_office_customer_service"}), "/delivery-office/home"},
      {"office staff who sells", sellerAndOffice, "/delivery-office/home"},
      {"active seller", test::activeSeller(), "/seller/home"},
      {"seller staff", test::sellerStaff("seller_staff", {}), "/seller/home"},
      {"customer service", userWithRoles({"customer_service"}), "/customer-service/home"},
      {"pending seller", pendingSeller, "/customer/home"},
      {"inactive delivery", inactiveDelivery, "/customer/home"},
      {"customer", test::customer(), "/customer/home"},
  };
  // Without a user the home is the login page.
  EXPECT_EQ(homeLocationFor(std::nullopt), "/login");
  for (const HomeCase& c : cases) {
    EXPECT_EQ(homeLocationFor(c.user), c.home) << c.label;
    // Each user replaces the one before without signing out, so the rules also meet a change of
    // role on a page of the earlier role.
    auth.signIn(c.user);
    // The home passes the user's own checks, so no redirect loop starts there...
    EXPECT_EQ(landsOn(c.home), c.home) << c.label;
    // A home that its own user may not open would send the user home again and again until the
    // router gave up, which this flag would show.
    EXPECT_FALSE(router->currentPage()->redirectLimitReached) << c.label;
    // ...and the sign-in pages send the user there.
    EXPECT_EQ(landsOn("/login"), c.home) << c.label;
  }
}

TEST_F(AppRedirectTest, ApprovedCaptainFlagSendsHomeToTheCaptainDashboard) {
  // The flag lifts an ordinary customer to the captain's home but leaves an administrator where
  // administrators belong, so the role is weighed before the flag.
  CaptainState::instance().setCaptainApproved(true);
  EXPECT_EQ(homeLocationFor(test::customer()), "/captain/home");
  EXPECT_EQ(homeLocationFor(userWithRoles({"admin"})), "/admin/home");
  auth.signIn(test::customer());
  EXPECT_EQ(landsOn("/login"), "/captain/home");
}

TEST_F(AppRedirectTest, KivoLinksBecomeInAppLocations) {
  // The link is turned into a path and the code into capitals: ab12 becomes AB12.
  EXPECT_EQ(landsOn("kivo://group-order/ab12"), "/customer/cart?group_code=AB12");
  // The same link in a looser form, with a slash in front, an underscore in the name and a space
  // before the code, gives the same result.
  EXPECT_EQ(landsOn("/kivo://group_order/ ab12"), "/customer/cart?group_code=AB12");
  // Signed out, the order page is behind the login on the next round.
  EXPECT_EQ(landsOn("kivo://order/55"), "/login?continue=%2Fcustomer%2Forder%2F55");

  auth.signIn(test::customer());
  EXPECT_EQ(landsOn("kivo://order/55"), "/customer/order/55");
  // %23 is an escaped #, so the link holds "#56"; the sign is dropped and the order number 56
  // remains.
  EXPECT_EQ(landsOn("kivo://orders/%2356"), "/customer/order/56");
  EXPECT_EQ(landsOn("kivo://product/9"), "/customer/product/9");
  EXPECT_EQ(landsOn("kivo://store/4"), "/customer/store/4");

  auth.signIn(test::activeSeller());
  // The link names only the thing, and the role chooses the area: product 9 opened in the
  // customer's pages above and opens in the seller's products here.
  EXPECT_EQ(landsOn("kivo://p/9"), "/seller/products/9");
  EXPECT_EQ(landsOn("kivo://order/55"), "/seller/orders/55");
  auth.signIn(userWithRoles({"admin"}));
  EXPECT_EQ(landsOn("kivo://s/4"), "/admin/store/4");
}

TEST_F(AppRedirectTest, OrderPathsAreRewrittenAndParsed) {
  auth.signIn(test::customer());
  // The plural form is rewritten to the singular and the rest of the path is kept, so order 7
  // still opens on its tracking page.
  EXPECT_EQ(landsOn("/customer/orders/7/tracking"), "/customer/order/7/tracking");
  EXPECT_EQ(pageName(), "CustomerOrderTrackingScreen");
  // Tracking is passed as an argument beside the id, and the plain order page does not list it at
  // all.
  EXPECT_EQ(pageArguments(), (PageArguments{{"id", "7"}, {"tracking", "true"}}));
  EXPECT_EQ(landsOn("/customer/orders/8"), "/customer/order/8");
  EXPECT_EQ(landsOn("/customer/orders"), "/customer/order");
  // The location keeps the text as typed, and the parsing comes later: the page opens with id 0,
  // because "abc" is no number.
  EXPECT_EQ(landsOn("/customer/order/abc"), "/customer/order/abc");
  EXPECT_EQ(pageName(), "CustomerOrderInfoScreen");
  EXPECT_EQ(pageArguments(), (PageArguments{{"id", "0"}}));
}

TEST_F(AppRedirectTest, UnknownLocationsShowTheNotFoundPage) {
  auth.signIn(test::customer());
  // An unknown address is neither rewritten nor sent home for a signed-in user; it stays visible
  // in the location.
  EXPECT_EQ(landsOn("/nowhere/at-all"), "/nowhere/at-all");
  ASSERT_NE(router->currentPage(), nullptr);
  // There is still a page object, and its null route is what marks it as not found.
  EXPECT_EQ(router->currentPage()->route, nullptr);
  // Signed out, an unknown page is not open.
  auth.signOut();
  // Signing out runs the rules again on the page already shown, so the unknown address moves
  // behind the login without a new navigation.
  EXPECT_EQ(router->currentLocation(), "/login?continue=%2Fnowhere%2Fat-all");
}

}  // namespace
}  // namespace kivo
