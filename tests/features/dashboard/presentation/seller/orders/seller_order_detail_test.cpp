/*
 * Tests the seller's page for a single order at two levels. The first group calls rule functions
 * directly with orders built from JSON: which statuses may be chosen, which buttons are offered,
 * where a driver's name comes from and how many columns fit. The second group opens the real
 * screen for order 41 against a fake HTTP service, clicks through its dialogs, and checks the
 * requests sent and the texts shown afterwards. There a test sets the server's answers first and
 * then calls open(); a changed order answer reaches an open page only through a refresh or a
 * retry.
 */
#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "core/utils/detached_task.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_rules.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_screen.h"
#include "support/isolated_text.h"
#include "support/dialog_backdrop_probe.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using namespace seller;

SellerOrder detailOrder(const Json& json) { return SellerOrder::fromJson(json); }

TEST(SellerOrderDetailRules, StatusOptionsFollowTheFlowOfTheFulfilment) {
  struct Case {
    const char* status;
    QStringList delivery;
    QStringList pickup;
  };
  // The current status heads its list, with the permitted next steps after it. Delivery and pickup
  // differ in one row: an order that is assigned_to_delivery can be set to delivered here only for
  // pickup. Statuses with a single entry leave nothing to choose, and an empty status is listed as
  // pending.
  const QList<Case> cases = {
      {"pending", {"pending", "confirmed", "cancelled"}, {"pending", "confirmed", "cancelled"}},
      {"confirmed", {"confirmed", "preparing", "cancelled"}, {"confirmed", "preparing", "cancelled"}},
      {"preparing", {"preparing", "assigned_to_delivery", "cancelled"}, {"preparing", "assigned_to_delivery", "cancelled"}},
      {"assigned_to_delivery", {"assigned_to_delivery", "cancelled"}, {"assigned_to_delivery", "delivered", "cancelled"}},
      {"awaiting_payment", {"awaiting_payment"}, {"awaiting_payment"}},
      {"picked_up", {"picked_up"}, {"picked_up"}},
      {"out_for_delivery", {"out_for_delivery"}, {"out_for_delivery"}},
      {"on_hold", {"on_hold"}, {"on_hold"}},
      {"delivered", {"delivered"}, {"delivered"}},
      {"cancelled", {"cancelled"}, {"cancelled"}},
      {"", {"pending"}, {"pending"}},
  };
  const SellerOrder plain;
  for (const Case& c : cases) {
    EXPECT_EQ(detailStatusOptionsFor(c.status, "delivery", plain), c.delivery) << c.status;
    // Spaces and capitals in the fulfilment type make no difference.
    EXPECT_EQ(detailStatusOptionsFor(c.status, " Pickup ", plain), c.pickup) << c.status;
  }
  // A confirmed order whose timed preparation runs may only be cancelled.
  const SellerOrder timed = detailOrder(Json{{"status", "confirmed"}, {"prep_minutes", 10}, {"prep_ready_at", "10:30"}});
  // Compare the confirmed row above: the running preparation takes preparing off the list and
  // leaves cancelled.
  EXPECT_EQ(detailStatusOptionsFor("confirmed", "delivery", timed), (QStringList{"confirmed", "cancelled"}));
  // With one possible entry the control is dropped. An empty status keeps it, although its row
  // above holds only pending.
  EXPECT_FALSE(showsDetailStatusControl(detailOrder(Json{{"status", "out_for_delivery"}})));
  EXPECT_TRUE(showsDetailStatusControl(detailOrder(Json{{"status", ""}})));
  EXPECT_TRUE(showsDetailDriverButtons(detailOrder(Json{{"status", "preparing"}, {"fulfillment_type", "delivery"}})));
  EXPECT_FALSE(showsDetailDriverButtons(detailOrder(Json{{"status", "preparing"}, {"fulfillment_type", "pickup"}})));
}

TEST(SellerOrderDetailRules, OfferRulesForEditingCashAndPrinting) {
  struct Case {
    Json order;
    bool edit;
    bool cash;
    bool print;
  };
  const Json deliveredCash{{"status", "delivered"}, {"payment_method", "cash"}, {"fulfillment_type", "delivery"}};
  // base is a copy, so deliveredCash stays the same from row to row. update() replaces keys that
  // exist, which is how the pickup row turns delivery into pickup.
  const auto with = [](Json base, Json extra) {
    base.update(extra);
    return base;
  };
  // The cash column becomes true once a delivered cash delivery is settled by the seller. Platform
  // settlement, pickup or a confirmation time each turn it off again, and seller_managed does so
  // until delivery_user_id names a driver. Editing is open only in the preparing row, printing in
  // every row except pending and cancelled.
  const QList<Case> cases = {
      {Json{{"status", "pending"}, {"payment_method", " Card "}}, false, false, false},
      {Json{{"status", "preparing"}, {"payment_method", "cash"}}, true, false, true},
      {Json{{"status", "cancelled"}, {"payment_method", "cash"}}, false, false, false},
      {Json{{"status", "assigned_to_delivery"}, {"payment_method", "cash"}}, false, false, true},
      {deliveredCash, false, false, true},  // no settlement mode counts as the platform's
      {with(deliveredCash, {{"cash_settlement_mode", "seller"}}), false, true, true},
      {with(deliveredCash, {{"cash_settlement_mode", "PLATFORM"}}), false, false, true},
      {with(deliveredCash, {{"cash_settlement_mode", "seller"}, {"delivery_management_mode", "seller_managed"}}), false, false, true},
      {with(deliveredCash, {{"cash_settlement_mode", "seller"}, {"delivery_management_mode", "seller_managed"}, {"delivery_user_id", 4}}),
       false, true, true},
      {with(deliveredCash, {{"cash_settlement_mode", "seller"}, {"fulfillment_type", "pickup"}}), false, false, true},
      {with(deliveredCash, {{"cash_settlement_mode", "seller"}, {"cash_confirmed_at", "10:00"}}), false, false, true},
  };
  for (const Case& c : cases) {
    const SellerOrder order = detailOrder(c.order);
    EXPECT_EQ(canEditSellerOrderItems(order), c.edit) << c.order.dump();
    EXPECT_EQ(canConfirmSellerOrderCash(order), c.cash) << c.order.dump();
    EXPECT_EQ(canPrintSellerOrder(detailStatusCode(order)), c.print) << c.order.dump();
  }
}

TEST(SellerOrderDetailRules, DriverInformationComesFromTheOperationsThenTheTracking) {
  // Ids come as text in one list and as numbers in another: delivery_id "77" has to find the
  // internal driver with id 77.
  const Json ops{{"assignments", Json::array({Json{{"orderId", "5"}, {"driver", "Listed"}, {"delivery_id", "77"}},
                                              Json{{"orderId", "6"}, {"driver", ""}, {"delivery_id", "99"}},
                                              Json{{"orderId", "7"}, {"driver", "Only name"}}})},
                 {"internal_drivers", Json::array({Json{{"id", 77}, {"name", ""}, {"phone", "0100"}}})},
                 {"nearby_drivers", Json::array({Json{{"id", 12}, {"name", "Nearby"}, {"phone", "0111"}}})}};
  const SellerDeliveryOpsPayload payload = SellerDeliveryOpsPayload::fromJson(ops);
  struct Case {
    QString orderId;
    Json order;
    bool askTracking;
    std::optional<OrderDriverInfo> info;
  };
  // For order 5 the assignment gives the name and the driver list the phone. Order 8 has no
  // assignment, so the order's own delivery_user_id is looked up: 12 is among the nearby drivers,
  // 13 is in no list, and that is the one case here that sends the caller on to the tracking. An
  // assignment without a usable name, as for order 6, ends the search without asking.
  const QList<Case> cases = {
      {" 5 ", Json::object(), false, OrderDriverInfo{"Listed", "0100"}},  // the fallback name fills a blank one
      {"6", Json::object(), false, std::nullopt},                          // an unknown driver and no name
      {"7", Json::object(), false, OrderDriverInfo{"Only name", ""}},
      {"8", Json{{"delivery_user_id", 12}}, false, OrderDriverInfo{"Nearby", "0111"}},
      {"8", Json{{"delivery_user_id", 13}}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    const DriverInfoFromOps result = driverInfoFromDeliveryOps(payload, c.orderId, detailOrder(c.order));
    EXPECT_EQ(result.askTracking, c.askTracking) << c.orderId.toStdString();
    EXPECT_EQ(result.info, c.info) << c.orderId.toStdString();
  }
  // The phone " NULL " counts as missing, so the number is taken from the nested user's mobile,
  // 0122.
  const Json tracking{{"tracking", {{"driver", {{"full_name", "Hany"}, {"phone", " NULL "}, {"user", {{"mobile", "0122"}}}}}}}};
  EXPECT_EQ(driverInfoFromTracking(tracking), (OrderDriverInfo{"Hany", "0122"}));
  // Without a driver object the name under location will do; a driver that is plain text gives no
  // result instead of an error.
  EXPECT_EQ(driverInfoFromTracking(Json{{"location", {{"name", "From location"}}}}), (OrderDriverInfo{"From location", ""}));
  EXPECT_EQ(driverInfoFromTracking(Json{{"driver", "text"}}), std::nullopt);
}

TEST(SellerOrderDetailRules, LayoutFollowsTheWidthGiven) {
  // The values sit on either side of each limit: two columns start at 360 and three at 860.
  EXPECT_EQ(orderInfoGridColumns(359), 1);
  EXPECT_EQ(orderInfoGridColumns(360), 2);
  EXPECT_EQ(orderInfoGridColumns(859), 2);
  EXPECT_EQ(orderInfoGridColumns(860), 3);
  // Both arguments have to be large enough. With 1600 as the first, the answer turns when the
  // second reaches 1160; with 999 as the first, even 1200 does not help.
  EXPECT_FALSE(detailCardsSideBySide(1600, 1159));
  EXPECT_TRUE(detailCardsSideBySide(1600, 1160));
  EXPECT_FALSE(detailCardsSideBySide(999, 1200));
}

// extra is laid over the standard order, so it can replace a field such as payment_method as well
// as add one. The total of 80 differs from the item sum, 3 × 12.5 = 37.5, so a test can tell which
// of the two a label shows.
Json detailJson(const char* status, Json extra = Json::object()) {
  Json order{{"id", 41},
             {"status", status},
             {"fulfillment_type", "delivery"},
             {"customerName", "Mona"},
             {"phone", "01001234567"},
             {"total", 80},
             {"payment_method", "cash"},
             {"items", Json::array({Json{{"id", 1}, {"name", "Tea"}, {"qty", 3}, {"price", 12.5}}})}};
  order.update(extra);
  return order;
}

class SellerOrderDetail : public ::testing::Test {
protected:
  SellerOrderDetail() : m_prefs(m_dir.filePath("prefs.ini")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    // Empty answers by default, so a page opens without driver details unless a test says
    // otherwise.
    m_service.on("GET", "/api/seller/delivery-ops", FakeResponse::json(200, Json::object()));
    m_service.on("GET", "/api/seller/orders/41/tracking", FakeResponse::json(200, Json::object()));
  }

  void answerOrder(const Json& order) { m_service.on("GET", "/api/seller/orders/41", FakeResponse::json(200, Json{{"order", order}})); }

  // Returns when loading is over, whether the page loaded or failed, so the test of a failed load
  // can use it too. The width decides the layout: 600 gives stacked lines, 1280 the items table.
  void open(int width = 900) {
    SellerOrderDetailScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.preferences = &m_prefs;
    m_screen = std::make_unique<SellerOrderDetailScreen>(QStringLiteral("41"), std::move(deps));
    m_screen->resize(width, 900);
    m_screen->show();
    QTRY_VERIFY(m_screen->view() != SellerOrderDetailScreen::View::loading);
  }

  // Null also for a widget that exists but is hidden, which lets a test check that a button is not
  // on offer.
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_screen->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  QDialog* waitForDialog(const QString& name) {
    QDialog* dialog = nullptr;
    // The macro leaves its enclosing function with a bare return when it times out, which a
    // function returning a pointer does not allow; the lambda gives it a void one.
    [&] { QTRY_VERIFY((dialog = m_screen->findChild<QDialog*>(name)) != nullptr && dialog->isVisible()); }();
    return dialog;
  }

  // Qt emits activated for a choice made by the user and not for setCurrentIndex(), so the signal
  // is emitted by hand.
  void choose(const QString& code) {
    auto* control = shown<QComboBox>("sellerDetailStatusControl");
    ASSERT_NE(control, nullptr);
    const int index = control->findData(code);
    ASSERT_GE(index, 0);
    emit control->activated(index);
  }

  // An empty string when there is no snack bar, so QTRY_COMPARE can keep asking until the message
  // comes.
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_screen.get());
    return bar ? bar->message() : QString();
  }

  // m_dir precedes m_prefs, whose file lies in it. m_screen is last, so it is destroyed before the
  // client, clock and preferences it points to.
  QTemporaryDir m_dir;
  Preferences m_prefs;
  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<SellerOrderDetailScreen> m_screen;
};

TEST_F(SellerOrderDetail, TheControlsOnOfferFollowTheOrder) {
  answerOrder(detailJson("pending", {{"payment_method", "card"}}));
  open();
  EXPECT_EQ(shown<QLabel>("sellerDetailTitle")->text(), "Order #41");
  EXPECT_EQ(shown("sellerDetailEdit"), nullptr);
  EXPECT_EQ(shown("sellerDetailConfirmCash"), nullptr);
  auto* control = shown<QComboBox>("sellerDetailStatusControl");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->count(), 3);
  EXPECT_EQ(control->itemText(1), "Confirmed");

  // Delivered in cash without a settlement mode: no cash button, no status control.
  answerOrder(detailJson("delivered"));
  runDetached(m_screen->refresh());
  QTRY_COMPARE(m_screen->view(), SellerOrderDetailScreen::View::loaded);
  QTRY_VERIFY(shown("sellerDetailTitle") != nullptr);
  EXPECT_EQ(shown("sellerDetailConfirmCash"), nullptr);
  EXPECT_EQ(shown("sellerDetailStatusControl"), nullptr);

  answerOrder(detailJson("delivered", {{"cash_settlement_mode", "seller"}}));
  // Only this reply carries cash_confirmed_at; the GET answer still lacks it. The time shown below
  // therefore comes from the reply to the POST, which is also what takes the button away.
  m_service.on("POST", "/api/seller/orders/41/cash-confirm",
               FakeResponse::json(200, Json{{"order", detailJson("delivered", {{"cash_settlement_mode", "seller"},
                                                                                {"cash_confirmed_at", "2026-12-15 10:00"}})}}));
  runDetached(m_screen->refresh());
  QTRY_VERIFY(shown<QPushButton>("sellerDetailConfirmCash") != nullptr);
  shown<QPushButton>("sellerDetailConfirmCash")->click();
  QTRY_COMPARE(snack(), "Cash confirmed.");
  EXPECT_EQ(shown("sellerDetailConfirmCash"), nullptr);
  EXPECT_EQ(shown<QLabel>("sellerDetailCashConfirmedText")->text(), "Cash confirmed: 2026-12-15 10:00");
}

TEST_F(SellerOrderDetail, ACancellationNeedsAReasonOfThreeCharactersSentTrimmed) {
  answerOrder(detailJson("pending"));
  m_service.on("PUT", "/api/seller/orders/41/status", FakeResponse::json(200, Json{{"order", detailJson("cancelled")}}));
  open();
  choose("cancelled");
  QDialog* dialog = waitForDialog("sellerCancelReasonDialog");
  dialog->findChild<QPushButton*>("sellerCancelReasonCancel")->click();
  // A closed dialog may be gone already or still exist hidden, so either counts.
  QTRY_VERIFY(!m_screen->findChild<QDialog*>("sellerCancelReasonDialog") ||
              !m_screen->findChild<QDialog*>("sellerCancelReasonDialog")->isVisible());
  EXPECT_FALSE(m_screen->updating());

  choose("cancelled");
  // The dismissed dialog may still be among the children; last() picks the newer one.
  QTRY_VERIFY((dialog = m_screen->findChildren<QDialog*>("sellerCancelReasonDialog").last()) && dialog->isVisible());
  auto* field = dialog->findChild<QPlainTextEdit*>("sellerCancelReasonField");
  field->setPlainText("ab");
  dialog->findChild<QPushButton*>("sellerCancelReasonConfirm")->click();
  // The hint belongs to the dialog, not the page, and the dialog stays open for another try.
  KivoSnackBar* bar = KivoSnackBar::current(dialog);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Enter at least 3 characters");
  EXPECT_TRUE(dialog->isVisible());
  // Five characters as typed, but three after trimming, which is just enough.
  field->setPlainText(" abc ");
  dialog->findChild<QPushButton*>("sellerCancelReasonConfirm")->click();
  // One request in total: neither the dismissed dialog nor the reason "ab" sent anything.
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller/orders/41/status").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/41/status").at(0).json(),
            (Json{{"status", "cancelled"}, {"cancel_reason", "abc"}}));
  QTRY_COMPARE(snack(), "Status updated.");
  // The new status is taken from the order in the PUT reply; the GET answer is still pending.
  EXPECT_EQ(shown<QLabel>("sellerDetailStatus")->text(), "Cancelled");
  EXPECT_FALSE(m_screen->updating());
}

TEST_F(SellerOrderDetail, ConfirmingAsksForMinutesAndAFailureKeepsTheOrder) {
  answerOrder(detailJson("pending"));
  m_service.onSequence("PUT", "/api/seller/orders/41/status",
                       {FakeResponse::json(422, Json{{"message", "Order already taken."}}),
                        FakeResponse::json(200, Json{{"order", detailJson("confirmed")}})});
  open();
  choose("confirmed");
  QDialog* dialog = waitForDialog("preparationMinutesDialog");
  dialog->findChild<QPushButton*>("preparationMinutesConfirm")->click();
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller/orders/41/status").size(), 1);
  // The test confirms without typing, so 15 is the value the dialog opens with.
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/41/status").at(0).json(), (Json{{"status", "confirmed"}, {"prep_minutes", 15}}));
  QTRY_COMPARE(snack(), "Order already taken.");
  EXPECT_EQ(shown<QLabel>("sellerDetailStatus")->text(), "Pending");
  // The refused request has to be over before another status is chosen.
  QTRY_VERIFY(!m_screen->updating());

  choose("pending");  // the current entry too moves the order, without a prompt
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller/orders/41/status").size(), 2);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/41/status").at(1).json(), (Json{{"status", "pending"}}));
}

TEST_F(SellerOrderDetail, WithoutActiveStoreDriversAnAppDriverIsRequested) {
  answerOrder(detailJson("preparing"));
  // The store's one driver is inactive, so there is nobody to choose and the store driver button
  // turns to the platform instead: the status request names it as the delivery manager, and a
  // second request calls for nearby drivers.
  m_service.on("GET", "/api/seller/delivery-drivers",
               FakeResponse::json(200, Json{{"drivers", Json::array({Json{{"id", 62}, {"name", "Off"}, {"is_active", false}}})}}));
  m_service.on("PUT", "/api/seller/orders/41/status", FakeResponse::json(200, Json{{"order", detailJson("assigned_to_delivery")}}));
  m_service.on("POST", "/api/seller/orders/41/request-nearby-drivers", FakeResponse::json(200, Json{{"message", "ok"}}));
  open();
  shown<QPushButton>("sellerDetailStoreDriver")->click();
  QTRY_COMPARE(snack(), "A delivery driver was requested for this order.");
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/41/status").at(0).json(),
            (Json{{"status", "assigned_to_delivery"}, {"delivery_management_mode", "platform"}}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/41/request-nearby-drivers").size(), 1);
  EXPECT_EQ(shown("sellerDetailStoreDriver"), nullptr);
  EXPECT_FALSE(m_screen->updating());
}

// The order page behind the "Drivers" dialog is the page as its layout places it: its fact tiles
// and the items table's header whole, as they stand once the dialog closes.
TEST_F(SellerOrderDetail, TheDriversDialogShowsTheOrderPageBehindItAsLaidOut) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  answerOrder(detailJson("preparing", {{"address", "22 Abbas El Akkad, Nasr City"}, {"delivery_note", "Leave with the doorman."}}));
  m_service.on("GET", "/api/seller/delivery-drivers",
               FakeResponse::json(200, Json{{"drivers", Json::array({Json{{"id", 61}, {"name", "Sayed"}, {"phone", "0100"},
                                                                          {"is_active", true}}})}}));
  open(1280);
  m_screen->resize(1280, 620);  // taller than its window: the page scrolls
  // The grid and the table have to be in their wide layout before the dialog opens, so that the
  // comparison below is made with a settled page.
  QTRY_VERIFY(shown("sellerDetailInfoGrid") != nullptr && shown("sellerDetailInfoGrid")->property("columns").toInt() == 3);
  ASSERT_TRUE(shown("sellerDetailLines")->property("tableLayout").toBool());
  shown<QPushButton>("sellerDetailStoreDriver")->click();
  auto* dialog = qobject_cast<KivoDialog*>(waitForDialog("sellerDriverChooser"));
  ASSERT_NE(dialog, nullptr);
  QTest::qWait(30);
  EXPECT_EQ(shown("sellerDetailInfoGrid")->property("columns").toInt(), 3);
  // A very small difference is accepted instead of demanding equality; the column check before it
  // catches a grid that has been laid out anew.
  EXPECT_LT(test::dialogBackdropMismatch(dialog, m_screen.get()), 0.002);
  dialog->reject();
}

TEST_F(SellerOrderDetail, TheCustomerCardNamesTheDriverAndTheLinesShowTheirTotals) {
  answerOrder(detailJson("assigned_to_delivery", {{"delivery_user_id", 77}}));
  // There are no assignments here, so the driver is found through the order's delivery_user_id of
  // 77.
  m_service.on("GET", "/api/seller/delivery-ops",
               FakeResponse::json(200, Json{{"internal_drivers", Json::array({Json{{"id", 77}, {"name", "Sayed"}, {"phone", "0109"}}})}}));
  open(600);
  QTRY_VERIFY(m_screen->driverInfo().has_value());
  QTRY_VERIFY(shown<QLabel>("sellerDetailDriverName") != nullptr);
  EXPECT_EQ(test::withoutDirectionMarks(shown<QLabel>("sellerDetailDriverName")->text()), "Driver: Sayed");
  EXPECT_EQ(shown<QLabel>("sellerDetailDriverPhone")->text(), "0109");
  // Narrow: the stacked lines.
  EXPECT_EQ(shown<QLabel>("sellerDetailLinePriceRow")->text(), "EGP 12.50  •  EGP 37.50");
  EXPECT_EQ(shown<QLabel>("sellerDetailSubtotal")->text(), "EGP 37.50");
  EXPECT_EQ(shown<QLabel>("sellerDetailTotal")->text(), "EGP 80");

  // The operations cannot be read: no driver, even with the tracking naming one.
  m_service.on("GET", "/api/seller/delivery-ops", FakeResponse::json(500, Json{{"message", "down"}}));
  m_service.on("GET", "/api/seller/orders/41/tracking", FakeResponse::json(200, Json{{"driver", {{"name", "Tracked"}}}}));
  answerOrder(detailJson("assigned_to_delivery"));
  runDetached(m_screen->refresh());
  QTRY_COMPARE(m_screen->view(), SellerOrderDetailScreen::View::loaded);
  // Absence cannot be waited for, so a late driver gets 50 ms to turn up before the check.
  QTest::qWait(50);
  EXPECT_FALSE(m_screen->driverInfo().has_value());
  ASSERT_NE(shown<QLabel>("sellerDetailDriverName"), nullptr);
  EXPECT_EQ(test::withoutDirectionMarks(shown<QLabel>("sellerDetailDriverName")->text()), "Driver: Unavailable (server)");
}

TEST_F(SellerOrderDetail, AFailedLoadOffersRetry) {
  m_service.onSequence("GET", "/api/seller/orders/41",
                       {FakeResponse::json(500, Json{{"message", "x"}}), FakeResponse::json(200, Json{{"order", detailJson("pending")}})});
  open();
  EXPECT_EQ(m_screen->view(), SellerOrderDetailScreen::View::failed);
  shown<QPushButton>("sellerDetailRetry")->click();
  QTRY_COMPARE(m_screen->view(), SellerOrderDetailScreen::View::loaded);
}

TEST_F(SellerOrderDetail, TheStoreAlertShowsOncePerMessage) {
  answerOrder(detailJson("pending", {{"store_order_alert_message", " abc "}}));
  open();
  QDialog* alert = waitForDialog("sellerStoreAlert");
  alert->findChild<QPushButton*>("sellerStoreAlertRead")->click();
  // Reading the alert stores an acknowledgement for order 41. The test waits for it, because the
  // refresh below relies on it to keep the alert away.
  QTRY_VERIFY(m_prefs.getBool("seller_order_alert_ack.41.96354.3").value_or(false));
  runDetached(m_screen->refresh());
  QTRY_COMPARE(m_screen->view(), SellerOrderDetailScreen::View::loaded);
  QTest::qWait(50);
  // The dismissed dialog may still exist, so what counts is that none is visible.
  const auto dialogs = m_screen->findChildren<QDialog*>("sellerStoreAlert");
  EXPECT_TRUE(std::none_of(dialogs.begin(), dialogs.end(), [](QDialog* d) { return d->isVisible(); }));
}

TEST_F(SellerOrderDetail, PrintSectionsWithSectionPrintingOffPrintsNothing) {
  answerOrder(detailJson("pending"));
  open();
  EXPECT_EQ(shown("sellerDetailPrintSections"), nullptr);  // a pending order prints nothing
  // The setting is saved through a static store and not through m_prefs, so it can outlast this
  // fixture. The last line of the test puts the default back for whatever runs next.
  SellerSectionPrinterConfig off;
  off.sectionPrintingEnabled = false;
  ASSERT_TRUE(test::runTask(SellerSectionPrinterConfigStore::save(off, "seller")));
  answerOrder(detailJson("preparing"));
  runDetached(m_screen->refresh());
  // The button is offered for a preparing order even with section printing off; it is the click
  // that reports the setting.
  QTRY_VERIFY(shown<QPushButton>("sellerDetailPrintSections") != nullptr);
  shown<QPushButton>("sellerDetailPrintSections")->click();
  QTRY_COMPARE(snack(), "Section printing is disabled in printer settings.");
  EXPECT_TRUE(test::runTask(SellerSectionPrinterConfigStore::save(SellerSectionPrinterConfig{}, "seller")));
}

}  // namespace
}  // namespace kivo
