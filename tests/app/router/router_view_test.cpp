/*
 * Puts a RouterView on top of the router and checks the widgets it shows: which are kept, which
 * are built anew and which shell frame surrounds them. The fixture signs in a customer and ties
 * router, view and auth state together, so a go() on the router can be read back at once from the
 * view. Where deletion or a delayed move matters, settle() runs the pending events first. The
 * shared-page test needs its own small route table and no user.
 */
#include "app/router/router_view.h"

#include "app/router/app_routes.h"
#include "app/router/not_found_screen.h"
#include "app/router/placeholder_page.h"
#include "app/router/throttled_navigation.h"
#include "core/l10n/localization_scope.h"
#include "core/navigation/route_follower.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/dashboard/presentation/dashboard_shell.h"

#include "router_test_users.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class RouterViewTest : public ::testing::Test {
protected:
  void SetUp() override { auth.signIn(test::customer()); }

  void settle() {
    // Handling an event may post further ones, so a single pass might not reach them.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // processEvents leaves objects handed to deleteLater alive here, so their deletion is sent
    // explicitly; otherwise a dropped page would still look kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  test::TestAuthState auth;
  std::unique_ptr<AppRouter> router = createAppRouter(auth);
  // Holds plain pointers to both members above, so it is declared last and destroyed first.
  RouterView view{router.get(), &auth};
};

// A page that hears where the router moved it.
class RouterViewFollowingPage : public QWidget, public RouteFollower {
public:
  void followRoute(const RouteState& state) override { followed << state.location; }
  // Locations in the order they were handed over; the one the page was built for is not among
  // them.
  QStringList followed;
};

TEST(RouterViewSharedPages, TheRoutesOfOneSharedPageKeepItsWidgetAndHandItEachNewLocation) {
  int built = 0;
  // All three routes use this builder, so the counter covers every page widget the view asks for.
  const PageBuilder build = [&built](const RouteState&) -> QWidget* {
    ++built;
    return new RouterViewFollowingPage;
  };
  RouteDef console = RouteDef::page(QStringLiteral("/console"), QStringLiteral("Console"), build);
  // The equal sharedPage text ties the two console routes together; their paths and route
  // definitions stay separate.
  console.sharedPage = QStringLiteral("Console");
  RouteDef people = RouteDef::page(QStringLiteral("/console/people"), QStringLiteral("Console"), build);
  people.sharedPage = QStringLiteral("Console");
  const RouteDef other = RouteDef::page(QStringLiteral("/other"), QStringLiteral("Other"), build);
  AppRouter router(RouteTable{console, people, other}, {}, QStringLiteral("/console"));
  RouterView view(&router);
  // A QPointer turns null when its widget is deleted, so the later comparison cannot match a
  // dangling address.
  QPointer<QWidget> first = view.currentPageWidget();
  ASSERT_NE(first, nullptr);

  router.go(QStringLiteral("/console/people?tab=people"));
  router.go(QStringLiteral("/console/people?tab=people"));  // the same location again hands nothing
  router.go(QStringLiteral("/console"));
  EXPECT_EQ(view.currentPageWidget(), first.data());
  EXPECT_EQ(built, 1);
  // A static_cast, because the page class has no Q_OBJECT and qobject_cast needs one. Three moves
  // leave two records, since the repeated location hands over nothing.
  EXPECT_EQ(static_cast<RouterViewFollowingPage*>(first.data())->followed,
            (QStringList{"/console/people?tab=people", "/console"}));

  router.go(QStringLiteral("/other"));  // another page is built anew
  EXPECT_EQ(built, 2);
  // Sharing works only from one console page to the next: once the other page has stood in
  // between, the console is built again, making three.
  router.go(QStringLiteral("/console"));
  EXPECT_EQ(built, 3);
}

TEST_F(RouterViewTest, DashboardPagesShowInsideTheirRolesFrame) {
  auth.signIn(test::activeSeller());
  router->go("/seller/orders/12");
  auto* frame = qobject_cast<DashboardShell*>(view.currentShellFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), DashboardRole::seller);
  auto* page = qobject_cast<PlaceholderPage*>(view.currentPageWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->pageName(), "SellerOrderDetailScreen");
  EXPECT_TRUE(frame->isAncestorOf(page));
  // The placeholder prints the route's arguments, so this shows that the id travelled from the
  // location to the widget.
  EXPECT_EQ(page->findChild<QLabel*>("placeholderPageArguments")->text(), "id: 12");

  router->go("/delivery-office/home");  // not the seller's: sent home, same frame
  EXPECT_EQ(router->currentLocation(), "/seller/home");
}

TEST_F(RouterViewTest, CustomerPagesKeepTheirWidgetsWhileAnotherTabShows) {
  router->go("/customer/home");
  auto* shell = qobject_cast<CustomerShell*>(view.currentShellFrame());
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(shell->navigationShell(), nullptr);
  QPointer<QWidget> home = view.currentPageWidget();
  router->go("/customer/favorite");
  // Gives a pending deletion the chance to happen, so that finding the home page alive afterwards
  // means it was kept.
  settle();
  EXPECT_EQ(shell->navigationShell()->currentIndex(), 1);
  ASSERT_FALSE(home.isNull());
  shell->navigationShell()->goBranch(0);
  EXPECT_EQ(view.currentPageWidget(), home.data());

  router->go("/about-us");  // leaving the shell unmounts it with its pages
  settle();
  EXPECT_TRUE(home.isNull());
}

TEST_F(RouterViewTest, PushThrottledFindsTheRouterOfItsView) {
  router->go("/customer/order");
  QWidget* page = view.currentPageWidget();
  EXPECT_EQ(AppRouter::of(page), router.get());
  // This overload starts from a widget and finds the router through it, so a page needs no router
  // pointer of its own.
  pushThrottled(page, "/customer/order/77");
  EXPECT_EQ(router->currentLocation(), "/customer/order/77");
}

TEST_F(RouterViewTest, NotFoundShowsItsTextsInTheActiveLanguage) {
  router->go("/nowhere");
  auto* screen = qobject_cast<NotFoundScreen*>(view.currentPageWidget());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->findChild<QLabel*>("notFoundTitle")->text(), "Not found");
  EXPECT_EQ(screen->findChild<QLabel*>("notFoundLocation")->text(), "/nowhere");
  auto* button = screen->findChild<QPushButton*>("notFoundLoginButton");
  EXPECT_EQ(button->text(), "Go to login");

  // The screen is already open and is not navigated to again, so its labels have to follow the new
  // language in place.
  LocalizationScope scope(&view, QLocale(QLocale::Arabic));
  EXPECT_EQ(screen->findChild<QLabel*>("notFoundTitle")->text(), "غير موجود");
  EXPECT_EQ(button->text(), "الذهاب لتسجيل الدخول");

  button->click();  // signed in, the login page sends the user home
  EXPECT_EQ(router->currentLocation(), "/customer/home");
}

TEST_F(RouterViewTest, AnUnknownLocationNamingAnOrderOpensThatOrder) {
  auth.signIn(test::activeSeller());
  // Two numbers could be meant, the 18 after an encoded hash and the 77 at the end; the last one
  // is taken.
  router->go("/old/order-list/%2318/detail/77");
  ASSERT_NE(view.currentPageWidget(), nullptr);
  // The progress bar stands in while the move to the order is still pending.
  EXPECT_NE(view.currentPageWidget()->findChild<QProgressBar*>("notFoundProgress"), nullptr);
  // The move happens from the event loop and not inside go(), so the location is right only after
  // this.
  settle();
  EXPECT_EQ(router->currentLocation(), "/seller/orders/77");

  // Both a word for an order and a number are needed: "/ordering" has no number and "/thing/12"
  // names no order, while "order#5" has the two side by side.
  EXPECT_EQ(NotFoundScreen::orderLocationFor("/ordering", std::nullopt), std::nullopt);
  EXPECT_EQ(NotFoundScreen::orderLocationFor("/thing/12", std::nullopt), std::nullopt);
  EXPECT_EQ(NotFoundScreen::orderLocationFor("/x/order#5", std::nullopt), "/customer/order/5");
}

}  // namespace
}  // namespace kivo
