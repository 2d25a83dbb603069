// The delivery worker's orders over the demo service, as a person tries them: the list, accepting
// an offered order and opening its page from the card.

#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_detail_screen.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/qtry.h"
#include "support/scripted_geolocation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Both delivery screens work on one service here, so what the list changes can be seen on the
// order's page.
class DeliveryDemo : public ::testing::Test {
protected:
  DeliveryDemo() {
    EXPECT_TRUE(service.start());
    // One state is shared by all the routes below, so an order accepted through one request has
    // its new status in later ones. Accounts and routes are set up before the client is made for
    // the worker's e-mail address.
    auto state = std::make_shared<test::DemoState>();
    test::addDemoStaffAccounts(*state);
    test::installDemoSessionRoutes(service, state);
    test::installDemoAuthRoutes(service, state);
    test::installDemoDeliveryRoutes(service, state);
    test::installDemoDeliveryFinanceRoutes(service, state);
    http = test::makeDemoSignedInClient(service, test::kDemoDeliveryEmail);
    geolocation.serviceEnabled = false;
  }
  DeliveryScreenDeps deps() {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    deps.geolocation = &geolocation;
    // Records the path and opens nothing, which is why the test builds the order's page itself.
    deps.push = [this](const QString& path) { pushed << path; };
    return deps;
  }
  // Gives one "id status" text for each shown card. The status label is searched under the id
  // label's parent, so the two are paired by card and not by position in two separate lists.
  QStringList shownCards(QWidget* root) const {
    QStringList cards;
    for (QLabel* id : root->findChildren<QLabel*>("deliveryCardId")) {
      if (id->isVisibleTo(root)) cards << id->text() + " " + id->parentWidget()->findChild<QLabel*>("deliveryCardStatus")->text();
    }
    return cards;
  }
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::ScriptedGeolocation geolocation;
  QStringList pushed;
};

TEST_F(DeliveryDemo, AcceptingAnOfferedOrderMovesItToTheStoreAndItsCardOpensItsPage) {
  DeliveryOrdersScreen screen(deps());
  screen.resize(1000, 1400);
  screen.show();
  QTRY_COMPARE(shownCards(&screen), (QStringList{"D-9101 Available Order", "D-9102 Available Order", "D-9103 To Store",
                                                 "D-9104 Out for Delivery"}));
  screen.findChildren<QPushButton*>("deliveryCardAccept").first()->click();
  QPushButton* ok = nullptr;
  // The macro evaluates its condition again and again, so the search is a lambda called on the
  // spot. The confirmation is a top-level window and does not appear at once, hence the polling.
  QTRY_VERIFY([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == QLatin1String("kivoConfirmDialog")) ok = top->findChild<QPushButton*>("kivoConfirmOk");
    }
    return ok != nullptr;
  }());
  ok->click();
  QTRY_VERIFY(shownCards(&screen).contains("D-9101 To Store"));
  QLabel* first = screen.findChildren<QLabel*>("deliveryCardId").first();
  // The card is the parent of its id label. The path pushed uses the bare number 9101, not the
  // "D-9101" shown on the card.
  QTest::mouseClick(first->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(pushed.last(), "/delivery/orders/9101");

  DeliveryOrderDetailScreen detail(QStringLiteral("9101"), deps());
  detail.resize(900, 1400);
  detail.show();
  QTRY_VERIFY(detail.order().has_value() && !detail.isLoading());
  EXPECT_EQ(detail.title(), "Order D-9101");
  // The pickup and release buttons show that the page, loaded separately, sees the order as
  // accepted.
  QTRY_VERIFY(detail.findChild<QPushButton*>("deliveryDetailPickup") != nullptr);
  EXPECT_NE(detail.findChild<QPushButton*>("deliveryDetailRelease"), nullptr);
}

TEST_F(DeliveryDemo, SevenCompletedOrdersFillTwoPages) {
  DeliveryOrdersScreen screen(deps());
  screen.resize(1000, 1400);
  screen.show();
  QTRY_VERIFY(screen.payload().has_value());
  screen.setView(DeliveryOrdersScreen::View::completed);
  // The payload of the earlier view may still be there right after the switch, so the wait asks
  // for the end of the load as well as the new size.
  QTRY_VERIFY(!screen.isLoadInFlight() && screen.payload()->orders.size() == 7);
  // Seven orders on two pages means that a page holds at least four and at most six. The payload
  // itself keeps all seven.
  EXPECT_EQ(DeliveryOrdersScreen::totalPages(7), 2);
}

}  // namespace
}  // namespace kivo
