/*
 * Runs the order info screen of a delivery office against a fake HTTP service and a clock moved by
 * hand, then reads the result from the widgets by object name. A test registers an answer with
 * `serve()`, builds the screen with `open()`, which waits for the loaded order, and then looks up
 * facts and buttons that are visible. The signed-in user, the service and the list of launched
 * URLs belong to the fixture, and the screen reaches them through its dependencies, so changes to
 * them go before the next `open()`.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_info_screen.h"

#include "core/config/maps_hosts.h"
#include "core/network/api_exceptions.h"
#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

// Two loaves at 10 and one cheese at 5 give 25, the same as `total_amount`, so the base order has
// no separate total line. The empty `assigned_driver_id` stands for no driver.
Json infoOrder(const char* status = "confirmed") {
  return Json{{"id", "ORD-7"},
              {"display_id", "ORD-7"},
              {"status", status},
              {"fulfillment_type", "delivery"},
              {"order_source", "app"},
              {"customer_name", "Mona Adel"},
              {"customer_phone", "+20 100 123 4567"},
              {"customer_address", "22 Nile Corniche"},
              {"customer_lat", 30},
              {"customer_lng", 31.25},
              {"seller_name", "Fresh Bakery"},
              {"assigned_driver_id", ""},
              {"total_amount", 25},
              {"delivery_fee", 0},
              {"placed_at", "2025-03-09T12:05:00Z"},
              {"items", Json::array({Json{{"name", "Bread"}, {"qty", 2}, {"price", 10}}, Json{{"name", "Cheese"}, {"qty", 1}, {"price", 5}}})}};
}

// The second driver has an empty name on purpose: the assign dialog then has to fall back to the
// id, "#43".
Json infoDrivers() {
  return Json::array({Json{{"user_id", "42"}, {"name", "Ahmed Samir"}}, Json{{"user_id", "43"}, {"name", ""}}});
}

// A dialog is a window of its own, so it is looked up among the application's top-level widgets.
// Hidden ones are passed over, and null means not open yet, which lets callers poll.
QDialog* infoDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

class OfficeOrderInfoTest : public ::testing::Test {
protected:
  // Uses EXPECT because GoogleTest's fatal assertions can't be used in a constructor.
  OfficeOrderInfoTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    user.deliveryOfficeContext = DeliveryOfficeContext{QStringLiteral("manager"), QStringLiteral("active"), std::nullopt};
  }
  // `user` and `launched` are declared after `host`, so they are destroyed before it. Left to
  // `host`, the screen would outlive the members its callbacks use.
  ~OfficeOrderInfoTest() override { delete screen; }

  void serve(const Json& order, const Json& drivers = infoDrivers()) {
    service.on("GET", "/api/delivery-office/orders/ORD-7", FakeResponse::json(200, Json{{"order", order}, {"drivers", drivers}}));
  }

  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    // Records the URL instead of opening a browser. Taking `url` by value gives the coroutine its
    // own copy.
    deps.launchUrl = [this](QString url) -> QCoro::Task<bool> {
      launched << url;
      co_return false;
    };
    // Lets one test open several screens in turn; on the first call the pointer is null and the
    // delete does nothing.
    delete screen;
    screen = new DeliveryOfficeOrderInfoScreen(QStringLiteral("ORD-7"), std::move(deps), &host);
    host.resize(1000, 1400);
    screen->resize(1000, 1400);
    host.show();
    QTRY_VERIFY(screen->lastPayload().has_value());
    QTRY_VERIFY(shown("officeOrderFacts") != nullptr);
  }

  // The value of a fact, as shown.
  QString fact(const char* name) const {
    for (QWidget* block : screen->findChildren<QWidget*>(QLatin1String(name))) {
      if (!block->isVisibleTo(screen)) continue;
      // Strips the right-to-left mark and the isolate characters U+2066 and U+2069, so tests can
      // compare plain text.
      if (auto* value = block->findChild<QLabel*>("officeKvValue")) return value->text().remove(QChar(0x200F)).remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    return QStringLiteral("<none>");
  }
  QWidget* shown(const char* name) const {
    for (QWidget* widget : screen->findChildren<QWidget*>(QLatin1String(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/orders/ORD-7")};
  QWidget host;
  DeliveryOfficeOrderInfoScreen* screen = nullptr;
  AppUser user;
  QStringList launched;
};

TEST_F(OfficeOrderInfoTest, TheOrderTotalLineShowsOnlyWhenTheTotalDiffersFromTheItems) {
  struct Case {
    double total;
    bool shown;
  };
  // 25.009 would print as 25.01, yet it still counts as equal to the items' 25: a difference below
  // a hundredth brings no extra line. 40 does.
  for (const Case& c : {Case{25, false}, Case{25.009, false}, Case{40, true}}) {
    Json order = infoOrder();
    order["total_amount"] = c.total;
    serve(order);
    open();
    auto* itemsTotal = qobject_cast<QLabel*>(shown("officeOrderItemsTotalAmount"));
    ASSERT_NE(itemsTotal, nullptr);
    EXPECT_TRUE(itemsTotal->text().contains(QStringLiteral("25.00 EGP"))) << c.total;
    auto* orderTotal = qobject_cast<QLabel*>(shown("officeOrderTotalAmount"));
    EXPECT_EQ(orderTotal != nullptr, c.shown) << c.total;
    if (orderTotal) {
      EXPECT_TRUE(orderTotal->text().contains(QStringLiteral("40.00 EGP")));
    }
  }
  EXPECT_EQ(officeItemsTotals(DeliveryOfficeOrderDetails::fromJson(infoOrder())).itemsTotal, 25.0);
}

TEST_F(OfficeOrderInfoTest, FactsAndActionsFollowTheKindOfOrder) {
  // Same status as the base order, so the absent driver fact and button come from the pickup type
  // alone.
  Json pickup = infoOrder();
  pickup["fulfillment_type"] = "pickup";
  serve(pickup);
  open();
  EXPECT_EQ(fact("officeFactDriver"), QStringLiteral("<none>"));
  EXPECT_EQ(shown("officeOrderChangeDriver"), nullptr);
  EXPECT_EQ(fact("officeFactFulfillment"), QStringLiteral("Store pickup"));

  // The JSON still carries the customer's name and phone, but a store's request replaces the first
  // with a fixed text and hides the second. Without a paid flag the driver counts as not having
  // paid.
  Json request = infoOrder("assigned_to_delivery");
  request["order_source"] = "seller_delivery_request";
  request["assigned_driver_id"] = "42";
  request["assigned_driver_name"] = "Ahmed Samir";
  request["store_order_number"] = "B-2207";
  request["delivery_fee"] = 12.5;
  serve(request);
  open();
  EXPECT_EQ(fact("officeFactCustomer"), QStringLiteral("Store delivery request"));
  EXPECT_EQ(fact("officeFactPhone"), QStringLiteral("<none>"));
  EXPECT_EQ(fact("officeFactStoreOrder"), QStringLiteral("B-2207"));
  EXPECT_EQ(fact("officeFactDriverPaid"), QStringLiteral("Not paid yet"));
  EXPECT_EQ(fact("officeFactDeliveryFee"), QStringLiteral("12.50 EGP"));
  EXPECT_EQ(fact("officeFactDriver"), QStringLiteral("Ahmed Samir"));
  EXPECT_NE(shown("officeOrderUnassign"), nullptr);

  // " Pending " is confirmable by the manager only; a confirmed order without a driver offers no unassign.
  serve(infoOrder(" Pending "));
  open();
  EXPECT_NE(shown("officeOrderConfirm"), nullptr);
  // The served order stays the same; the new screen asks `currentUser` again and gets the changed
  // role.
  user.deliveryOfficeContext->role = QStringLiteral("supervisor");
  open();
  EXPECT_EQ(shown("officeOrderConfirm"), nullptr);
  serve(infoOrder("confirmed"));
  open();
  EXPECT_NE(shown("officeOrderChangeDriver"), nullptr);
  EXPECT_EQ(shown("officeOrderUnassign"), nullptr);
}

TEST_F(OfficeOrderInfoTest, AnAssignedDriverOutsideTheOffersIsSentAgainBySave) {
  Json order = infoOrder("out_for_delivery");
  // 99 is neither 42 nor 43, so the box has no entry to select and its index is -1. Confirm must
  // work all the same and send the present driver's id, as a number although the order holds it as
  // text.
  order["assigned_driver_id"] = "99";
  serve(order);
  service.on("POST", "/api/delivery-office/orders/ORD-7/assign", FakeResponse::json(200, Json::object()));
  open();
  qobject_cast<QPushButton*>(shown("officeOrderChangeDriver"))->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = infoDialog("officeAssignDialog")) != nullptr);
  auto* driver = dialog->findChild<QComboBox*>("officeAssignDriver");
  EXPECT_EQ(driver->currentIndex(), -1);
  EXPECT_EQ(driver->itemText(1), QStringLiteral("#43"));
  EXPECT_TRUE(dialog->findChild<QPushButton*>("officeAssignConfirm")->isEnabled());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeAssignFee"), nullptr);  // not a store's request
  dialog->findChild<QPushButton*>("officeAssignConfirm")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/orders/ORD-7/assign").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery-office/orders/ORD-7/assign").front().json(),
            std::optional<Json>(Json{{"delivery_id", 99}}));
  QTRY_VERIFY(KivoSnackBar::current(screen) && KivoSnackBar::current(screen)->message() == QStringLiteral("Updated successfully"));
  // One request from opening the screen and one from the reload after the assignment.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/orders/ORD-7").size(), 2);

  // With no driver offered the button stays and does nothing.
  serve(infoOrder("confirmed"), Json::array());
  open();
  qobject_cast<QPushButton*>(shown("officeOrderChangeDriver"))->click();
  // A dialog that must not appear can't be polled for, so the event loop gets a short time in
  // which it could have opened.
  QTest::qWait(30);
  EXPECT_EQ(infoDialog("officeAssignDialog"), nullptr);
}

TEST_F(OfficeOrderInfoTest, TheMapOpensTheSearchForTheCustomersPosition) {
  serve(infoOrder());
  open();
  qobject_cast<QPushButton*>(shown("officeOrderMap"))->click();
  QTRY_COMPARE(launched.size(), 1);
  const QUrl url(launched.front());
  EXPECT_EQ(url.toString(QUrl::RemoveQuery), mapsBaseUrl() + QStringLiteral("/maps/search/"));
  // The whole number 30 is written "30.0". The value is compared fully decoded, so it doesn't
  // matter whether the comma was escaped in the URL.
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), QStringLiteral("30.0,31.25"));
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("api")), QStringLiteral("1"));

  // One coordinate is not enough for a position, so the map button goes away.
  Json half = infoOrder();
  half.erase("customer_lng");
  serve(half);
  open();
  EXPECT_EQ(shown("officeOrderMap"), nullptr);
}

TEST_F(OfficeOrderInfoTest, AFailedReloadKeepsTheOrderUnderTheNotice) {
  Json order = infoOrder();
  // The status is "confirmed" but its time is empty, while the cancellation has a time: the
  // timeline follows the times.
  order["status_updated_at"] = "";
  order["cancelled_at"] = "2025-03-09T13:00:00Z";
  serve(order);
  open();
  QStringList steps;
  for (QLabel* label : screen->findChildren<QLabel*>("officeTimelineLabel")) {
    if (label->isVisibleTo(screen)) steps << label->text();
  }
  EXPECT_EQ(steps, (QStringList{"Placed", "Cancelled"}));  // no "Confirmed" without its time
  // Replaces the good answer after the first load, so just the reload fails. The error reaches the
  // caller of `reload()`, and the order loaded before stays on the page with a hint.
  service.on("GET", "/api/delivery-office/orders/ORD-7", FakeResponse::json(500, Json{{"message", "Busy"}}));
  EXPECT_THROW(test::runTask(screen->reload()), ApiException);
  QTRY_VERIFY(shown("officeOrderSyncHint") != nullptr);
  EXPECT_EQ(fact("officeFactStore"), QStringLiteral("Fresh Bakery"));
}

}  // namespace
}  // namespace kivo::office
