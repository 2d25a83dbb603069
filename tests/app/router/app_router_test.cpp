/*
 * Drives an AppRouter through go, push, pop and branch switches and checks the locations, page
 * keys and entries that come out, without showing a widget. The redirect test builds a one-route
 * table of its own; the others share a fixture whose router comes from createAppRouter and depends
 * on a TestAuthState that the tests sign in and out. Locations tell which page is on top, while
 * keys tell whether the same page or shell outlived a move. The throttle tests add a clock moved
 * by hand, so elapsed time is exact and nothing waits.
 */
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/router/throttled_navigation.h"
#include "core/navigation/navigation_throttle.h"

#include "router_test_users.h"
#include "support/manual_time_source.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;

// Lists pages bottom first across the entries. A shell entry gives only the stack of its current
// branch, so pages kept in other tabs do not appear.
QStringList stackPaths(const AppRouter& router) {
  QStringList paths;
  for (const auto& entry : router.entries()) {
    for (const auto& page : entry.currentStack()) paths.append(page.state.matchedLocation);
  }
  return paths;
}

// "/hop/N" redirects to "/hop/N+1" until N reaches `last`.
AppRouter hopRouter(int last) {
  RouteTable routes{RouteDef::page("/hop/:n", "Hop")};
  auto redirect = [last](const RouteState& state) -> std::optional<QString> {
    // toInt gives 0 for text that is not a number, so such a location would be sent to "/hop/1".
    const int n = state.pathParameter("n").toInt();
    if (n >= last) return std::nullopt;
    return QStringLiteral("/hop/%1").arg(n + 1);
  };
  return AppRouter(routes, redirect, QStringLiteral("/hop/0"));
}

// From "/hop/0", last = 5 takes exactly five redirects and lands on a routed page. With last = 6 a
// sixth would be needed: the router refuses it and stays at "/hop/5" with a page that has no
// route.
TEST(AppRouterRedirects, AChainStopsAfterFiveRedirects) {
  AppRouter five = hopRouter(5);
  EXPECT_EQ(five.currentLocation(), "/hop/5");
  EXPECT_NE(five.currentPage()->route, nullptr);

  AppRouter six = hopRouter(6);
  ASSERT_NE(six.currentPage(), nullptr);
  EXPECT_EQ(six.currentPage()->route, nullptr);  // the not-found page, not a page nobody checked
  EXPECT_TRUE(six.currentPage()->redirectLimitReached);
  EXPECT_EQ(six.currentLocation(), "/hop/5");
}

class AppRouterStacks : public ::testing::Test {
protected:
  // The router already exists here, so it is created with nobody signed in and the customer
  // arrives as a change.
  void SetUp() override { auth.signIn(test::customer()); }

  test::TestAuthState auth;
  // Must stay below auth: its initializer uses auth, and reverse destruction lets the router go
  // first.
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
};

TEST_F(AppRouterStacks, PushStacksAndPopReturnsTheResult) {
  router->go("/customer/order");
  EXPECT_FALSE(router->canPop());
  // The future belongs to the pushed page and stays open until that page leaves the stack.
  QFuture<QVariant> result = router->push("/customer/order/5");
  EXPECT_EQ(stackPaths(*router), QStringList({"/customer/order", "/customer/order/5"}));
  EXPECT_TRUE(router->canPop());
  EXPECT_FALSE(result.isFinished());
  router->pop(QVariant(QStringLiteral("rated")));
  // Has to be an ASSERT: result() on an unfinished QFuture blocks, so going on would hang the test
  // instead of failing it.
  ASSERT_TRUE(result.isFinished());
  EXPECT_EQ(result.result().toString(), "rated");
  EXPECT_EQ(router->currentLocation(), "/customer/order");
  EXPECT_FALSE(router->canPop());
}

TEST_F(AppRouterStacks, GoReplacesTheStackAndEndsPendingPushesWithNone) {
  router->go("/customer/home");
  QFuture<QVariant> result = router->push("/about-us");
  EXPECT_EQ(router->entries().size(), 2);  // outside the shell: on the root navigator
  router->go("/customer/stores");
  ASSERT_TRUE(result.isFinished());
  // An invalid QVariant stands for "no result", which keeps a replaced page apart from one popped
  // with a value.
  EXPECT_FALSE(result.result().isValid());
  EXPECT_FALSE(router->canPop());
}

TEST_F(AppRouterStacks, ChildRoutesStandOnTheirParents) {
  router->go("/customer/profile/change-password");
  // A single go to the child puts the parent underneath, so pop has a page to return to although
  // nothing was pushed.
  EXPECT_EQ(stackPaths(*router), QStringList({"/customer/profile", "/customer/profile/change-password"}));
  router->pop();
  EXPECT_EQ(router->currentLocation(), "/customer/profile");
}

TEST_F(AppRouterStacks, CustomerBranchesKeepTheirStacks) {
  router->go("/customer/home");
  router->push("/customer/store/4");
  const quint64 shellKey = router->entries().last().key;
  router->go("/customer/cart");  // another tab
  // An equal key means the tab change reused the shell entry; only its current branch moved, here
  // to 2 for the cart.
  EXPECT_EQ(router->entries().last().key, shellKey);
  EXPECT_EQ(router->entries().last().currentBranch, 2);
  StatefulNavigationShell* shell = router->navigationShell(shellKey);
  EXPECT_EQ(shell->currentIndex(), 2);
  EXPECT_EQ(shell->branchCount(), 5);

  // Without the second argument goBranch restores the branch as it was left, so the pushed store
  // is on top again with the home page below it.
  shell->goBranch(0);
  EXPECT_EQ(router->currentLocation(), "/customer/store/4");
  EXPECT_TRUE(router->canPop());
  shell->goBranch(3);  // never visited: its root page
  EXPECT_EQ(router->currentLocation(), "/customer/order");
  shell->goBranch(0, true);  // back to the root, dropping the stack
  EXPECT_EQ(router->currentLocation(), "/customer/home");
  EXPECT_FALSE(router->canPop());
}

// Going where the pages already stand keeps them (their views keep their widgets and state); a
// page handed an extra value, or one that was pushed, is built anew.
TEST_F(AppRouterStacks, GoingWhereThePagesStandKeepsThem) {
  // Reads the router on each call, so it gives the key of whatever page is on top at that moment.
  const auto topKey = [this] { return router->currentPage()->key; };
  router->go("/customer/home");
  const quint64 home = topKey();
  router->go("/customer/home");
  EXPECT_EQ(topKey(), home);
  router->push("/customer/store/4");
  router->go("/customer/home");  // the store leaves, the home stays
  EXPECT_EQ(topKey(), home);
  EXPECT_FALSE(router->canPop());
  router->go("/customer/home", std::any(7));
  EXPECT_NE(topKey(), home);

  router->go("/customer/profile/change-password");
  const quint64 profile = router->entries().last().currentStack().first().key;
  const quint64 password = topKey();
  router->go("/customer/profile");
  // The parent was already standing below the child, so it is uncovered with its old key instead
  // of being built again.
  EXPECT_EQ(topKey(), profile);
  router->go("/customer/profile/change-password");
  EXPECT_EQ(router->entries().last().currentStack().first().key, profile);
  // The password page was dropped by the go to its parent, so the same location now yields a new
  // page on the kept parent.
  EXPECT_NE(topKey(), password);

  auth.signOut();
  router->go("/login");
  const quint64 loginEntry = router->entries().last().key;
  const quint64 login = topKey();
  router->go("/login");
  EXPECT_EQ(router->entries().last().key, loginEntry);
  EXPECT_EQ(topKey(), login);
  // The path is the same, but the query makes it another location, so the page is replaced.
  router->go("/login?continue=%2Fcustomer%2Fcart");
  EXPECT_NE(topKey(), login);
}

// A page pushed from one tab onto another tab's stack (a product opened from the favourites) goes
// back to the tab it was opened from, also when that stack had nothing yet.
TEST_F(AppRouterStacks, APagePushedOntoAnotherTabGoesBackToTheTabItCameFrom) {
  for (const bool homeVisited : {true, false}) {
    SCOPED_TRACE(homeVisited ? "home visited" : "home never shown");
    // A fresh router for each round, since branches visited in the first round would spoil the
    // "never shown" case.
    router = createAppRouter(auth);
    if (homeVisited) router->go("/customer/home");
    router->go("/customer/favorite");
    const quint64 shellKey = router->entries().last().key;
    router->push("/customer/product/7");
    EXPECT_EQ(router->navigationShell(shellKey)->currentIndex(), 0);
    EXPECT_EQ(router->currentLocation(), "/customer/product/7");
    ASSERT_TRUE(router->canPop());
    router->pop();
    EXPECT_EQ(router->navigationShell(shellKey)->currentIndex(), 1);
    EXPECT_EQ(router->currentLocation(), "/customer/favorite");
    EXPECT_FALSE(router->canPop());
    router->navigationShell(shellKey)->goBranch(0);
    EXPECT_EQ(router->currentLocation(), "/customer/home");  // the home tab keeps no product behind
  }
}

TEST_F(AppRouterStacks, ABranchIsCheckedAgainWhenRestored) {
  router->go("/customer/order");
  router->push("/customer/order/9");
  const quint64 shellKey = router->entries().last().key;
  router->go("/customer/home");
  auth.signOut();  // the home page is open: nothing moves yet
  EXPECT_EQ(router->currentLocation(), "/customer/home");
  router->navigationShell(shellKey)->goBranch(3);
  // The restored "/customer/order/9" now needs a login, and its slashes are encoded as %2F to fit
  // inside the query value.
  EXPECT_EQ(router->currentLocation(), "/login?continue=%2Fcustomer%2Forder%2F9");
}

TEST_F(AppRouterStacks, DashboardPagesShareTheirShell) {
  auth.signIn(test::activeSeller());
  // Both sign-ins so far happened on the splash page, and neither moved the router by itself.
  EXPECT_EQ(router->currentLocation(), "/splash");
  router->go("/seller");
  EXPECT_EQ(router->currentLocation(), "/seller/home");
  ASSERT_NE(router->entries().last().shell, nullptr);
  EXPECT_EQ(router->entries().last().shell->shellKey, "seller");
  router->push("/seller/orders/12");
  // A push inside the same shell grows that entry's stack, whereas "/notifications" below adds a
  // second entry above the shell.
  EXPECT_EQ(router->entries().size(), 1);
  EXPECT_EQ(stackPaths(*router), QStringList({"/seller/home", "/seller/orders/12"}));
  router->push("/notifications");
  EXPECT_EQ(router->entries().size(), 2);
  router->pop();
  // The first pop removed the root entry; this one takes the order off the stack inside the shell.
  router->pop();
  EXPECT_EQ(router->currentLocation(), "/seller/home");
}

TEST_F(AppRouterStacks, SigningOutMovesAnOpenDashboardToTheLogin) {
  router->go("/customer/order/3");
  auth.signOut();
  EXPECT_EQ(router->currentLocation(), "/login?continue=%2Fcustomer%2Forder%2F3");
  auth.signIn(test::customer());
  // Signing in while the login page is open follows its continue value back to the order.
  EXPECT_EQ(router->currentLocation(), "/customer/order/3");
}

TEST_F(AppRouterStacks, PoppingOntoAPageNoLongerAllowedRedirects) {
  router->go("/customer/order/3");
  router->push("/about-us");
  auth.signOut();  // the top page is open and stays
  EXPECT_EQ(router->currentLocation(), "/about-us");
  // The uncovered order page is checked against the present user, not the one who opened it.
  router->pop();
  EXPECT_EQ(router->currentLocation(), "/login?continue=%2Fcustomer%2Forder%2F3");
}

class PushThrottledTest : public AppRouterStacks {
protected:
  test::ManualTimeSource clock;
  // Takes clock in its initializer, so it must be declared after it.
  test::ScopedSystemTimeOverride overrideClock{clock};
};

TEST_F(PushThrottledTest, ASecondPushOfTheSameLocationSoonAfterIsDropped) {
  router->go("/customer/order");
  const QString location = QStringLiteral("/customer/order/41");
  QFuture<QVariant> first = pushThrottled(*router, location);
  clock.advance(400ms);
  QFuture<QVariant> second = pushThrottled(*router, location);
  EXPECT_FALSE(first.isFinished());
  // A dropped push hands back a future that is already finished, so a caller waiting on it is not
  // left hanging.
  ASSERT_TRUE(second.isFinished());
  EXPECT_FALSE(second.result().isValid());
  EXPECT_EQ(stackPaths(*router).count(location), 1);

  // Now 1100 ms after the first push and 700 ms after the dropped one, the same location is
  // accepted and stacks a second time.
  clock.advance(700ms);
  pushThrottled(*router, location);
  EXPECT_EQ(stackPaths(*router).count(location), 2);
}

TEST_F(PushThrottledTest, DifferentLocationsDoNotThrottleEachOther) {
  router->go("/customer/order");
  pushThrottled(*router, "/customer/order/42");
  // 10 ms is far less than the 400 ms at which a repeat was dropped above, so only the differing
  // location lets this push through.
  clock.advance(10ms);
  pushThrottled(*router, "/customer/order/43");
  EXPECT_EQ(stackPaths(*router), QStringList({"/customer/order", "/customer/order/42", "/customer/order/43"}));
}

}  // namespace
}  // namespace kivo
