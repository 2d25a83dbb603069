// The delivery worker's home over the demo service, as a person tries it: the dashboard with its
// chart and offered orders, an availability change that sticks, and in a narrow window the taken
// order with its route map.

#include "features/dashboard/presentation/screens/delivery/home/delivery_home_screen.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_inline_route_map.h"
#include "features/dashboard/presentation/screens/delivery/home/delivery_mini_chart.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/qtry.h"
#include "support/streaming_geolocation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Gives each test a fresh demo service, signed-in client and location source. The page gets plain
// pointers to the client and the location source, so the tests keep it in a local variable, which
// is destroyed before the fixture.
class DeliveryHomeDemo : public ::testing::Test {
protected:
  DeliveryHomeDemo() {
    EXPECT_TRUE(service.start());
    // One state is handed to all the routes, so a change posted through one of them shows in a
    // later load through another.
    auto state = std::make_shared<test::DemoState>();
    test::addDemoStaffAccounts(*state);
    test::installDemoSessionRoutes(service, state);
    test::installDemoAuthRoutes(service, state);
    test::installDemoDeliveryRoutes(service, state);
    test::installDemoDeliveryFinanceRoutes(service, state);
    // The client is made last, when the staff accounts and the session routes are already in
    // place.
    http = test::makeDemoSignedInClient(service, test::kDemoDeliveryEmail);
    // Location is reported as switched off, so no test depends on a position.
    geolocation.serviceEnabled = false;
  }
  // The width picks the layout: the tests find a table of orders at 1200 and cards at 600.
  // Navigation is recorded in pushed instead of leaving the page.
  std::unique_ptr<DeliveryHomeScreen> open(int width) {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    deps.geolocation = &geolocation;
    deps.push = [this](const QString& path) { pushed << path; };
    auto screen = std::make_unique<DeliveryHomeScreen>(std::move(deps), [] { return std::optional<AppUser>(AppUser()); });
    screen->resize(width, 2400);
    screen->show();
    return screen;
  }
  // Collects the ids of labels that would be visible with the root shown, so those in a hidden
  // part of the page do not count.
  static QStringList shownIds(QWidget* root, const char* name) {
    QStringList ids;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
      // Without the marks that keep the ids left to right in Arabic.
      if (label->isVisibleTo(root)) ids << QString(label->text()).remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    return ids;
  }
  // The accept buttons share one object name; the orderId property tells them apart. Null means
  // that the order has no visible button.
  static QPushButton* acceptOf(QWidget* root, const char* id) {
    for (QPushButton* button : root->findChildren<QPushButton*>("deliveryHomeAccept")) {
      if (button->isVisibleTo(root) && button->property("orderId").toString() == QLatin1String(id)) return button;
    }
    return nullptr;
  }
  // Returns the first visible match or null, so a test can poll until a widget appears or check
  // that it is absent.
  template <typename T>
  static T* shown(QWidget* root, const char* name) {
    for (T* widget : root->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisibleTo(root)) return widget;
    }
    return nullptr;
  }
  static void confirm() {
    QPushButton* ok = nullptr;
    // The confirmation is a window of its own, so the search goes over the top-level windows. The
    // button is assigned inside the polled condition and is set once that holds.
    QTRY_VERIFY(([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && (ok = top->findChild<QPushButton*>("kivoConfirmOk")) && ok->isVisible()) return true;
      }
      return false;
    }()));
    ok->click();
  }

  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::StreamingGeolocation geolocation;
  QStringList pushed;
};

TEST_F(DeliveryHomeDemo, ShowsTheDashboardWithItsChartAndTheOfferedOrdersInATable) {
  auto screen = open(1200);
  QTRY_VERIFY(shown<delivery::DeliveryMiniChart>(screen.get(), "deliveryMiniChart") != nullptr);
  EXPECT_EQ(shown<delivery::DeliveryMiniChart>(screen.get(), "deliveryMiniChart")->values().size(), 6u);
  QTRY_VERIFY(shown<QWidget>(screen.get(), "deliveryHomeOrdersTable") != nullptr);
  EXPECT_EQ(shownIds(screen.get(), "deliveryHomeRowId"), (QStringList{"D-9101", "D-9102"}));
  EXPECT_NE(shown<QWidget>(screen.get(), "deliveryHomeHasActiveOrder"), nullptr);
  EXPECT_TRUE(screen->isActive());

  // Off sticks: the next load says so.
  shown<QCheckBox>(screen.get(), "deliveryHomeActiveSwitch")->click();
  // Both conditions are needed: the switch shows the worker's choice before the service confirms
  // it, so it is the reloaded profile that proves the change was stored.
  QTRY_VERIFY(!screen->isAvailabilityBusy() && screen->shownDashboard()->profile.availabilityStatus == "offline");
  EXPECT_FALSE(screen->isActive());
  // The button is looked up anew on each try, since a reload may replace the rows. Offline, the
  // offer stays listed but cannot be accepted.
  QTRY_VERIFY(acceptOf(screen.get(), "9101") && !acceptOf(screen.get(), "9101")->isEnabled());
}

TEST_F(DeliveryHomeDemo, InANarrowWindowTheTakenOrderShowsItsRouteMapAndOpensTheLiveMap) {
  auto screen = open(600);
  QTRY_COMPARE(shownIds(screen.get(), "deliveryHomeCardId"), (QStringList{"D-9101", "D-9102"}));
  // This search includes hidden widgets, so it shows that the narrow page has no table at all, not
  // merely an invisible one.
  EXPECT_EQ(screen->findChild<QWidget*>("deliveryHomeOrdersTable"), nullptr);
  acceptOf(screen.get(), "9101")->click();
  confirm();
  // No longer offered, so every offered order shows, then the taken one's route map.
  QTRY_VERIFY(screen->focusedOrderId() == std::optional<QString>("9101") && screen->inlineRouteMap() &&
              screen->inlineRouteMap()->isVisibleTo(screen.get()));
  QTRY_COMPARE(shownIds(screen.get(), "deliveryHomeCardId"), QStringList{"D-9102"});
  // The map can be on the page before its route data has arrived, so the payload is waited for
  // separately.
  QTRY_VERIFY(screen->inlineRouteMap()->payload().has_value());
  EXPECT_EQ(screen->inlineRouteMap()->shownOrder()->id, "9101");
  shown<QPushButton>(screen.get(), "deliveryHomeFocusMap")->click();
  // The path carries the plain order id, not the "D-9101" shown on the card.
  EXPECT_EQ(pushed, QStringList{"/delivery/map?order=9101"});
  shown<QPushButton>(screen.get(), "deliveryHomeFocusAll")->click();
  // Showing all orders again removes the inline map, and the button for the live map goes with it.
  QTRY_VERIFY(screen->inlineRouteMap() == nullptr);
  EXPECT_EQ(shown<QWidget>(screen.get(), "deliveryHomeFocusMap"), nullptr);
}

}  // namespace
}  // namespace kivo
