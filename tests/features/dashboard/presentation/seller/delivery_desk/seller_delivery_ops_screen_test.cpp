/*
 * Covers the board from which a seller hands orders to store drivers, platform drivers or nearby
 * ones. The rule functions are checked with tables of assignments; the screen is then driven
 * through its buttons and dialogs against a fake service. An action typically sends its request
 * and then reads the board again, so the tests replace the board's answer before a click to decide
 * what the screen finds afterwards. `settle()` waits for a known number of reads, and where that
 * number is not fixed a test waits for the visible result instead.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_ops_screen.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;

// The defaults describe a platform order without any driver, so each case names just what differs
// from that.
SellerDeliveryOpsAssignment assignment(const char* status, const char* mode = "platform", std::optional<QString> deliveryId = {},
                                       const char* driver = "") {
  SellerDeliveryOpsAssignment a;
  a.id = QStringLiteral("45");
  a.orderId = QStringLiteral("SO-45");
  a.status = QString::fromUtf8(status);
  a.deliveryManagementMode = QString::fromLatin1(mode);
  a.deliveryId = std::move(deliveryId);
  a.driver = QString::fromLatin1(driver);
  return a;
}

TEST(SellerDeliveryOpsRules, TheTestsReadTheExactStatusAndTheTrimmedMode) {
  struct Case {
    SellerDeliveryOpsAssignment assignment;
    bool storeBadge;
    bool driversBadge;
    const char* label;
    QStringList actions;
  };
  // The status must match exactly for actions and for the drivers badge: "Assigned to delivery"
  // still gets a readable label but no actions. The mode is trimmed and compared without case. A
  // blank delivery id counts as no driver; a real one, such as 61, takes away the store driver's
  // actions yet leaves the store badge. The driver's name changes the label alone. An order still
  // in preparation keeps its two actions even with a driver.
  const Case cases[] = {
      {assignment("assigned_to_delivery", " Seller_Managed ", QStringLiteral("  ")), true, false, "Ready for store driver",
       {"store_out", "store_delivered"}},
      {assignment("assigned_to_delivery", "SELLER_MANAGED", std::nullopt, "Sayed"), true, false, "Assigned to store driver",
       {"store_out", "store_delivered"}},
      {assignment("picked_up", "seller_managed"), true, false, "Out with store driver", {"store_delivered"}},
      {assignment("assigned_to_delivery"), false, true, "Waiting delivery", {"assign", "nearby"}},
      {assignment("Assigned to delivery"), false, false, "Waiting delivery", {}},
      {assignment("Assigned to delivery", "seller_managed"), true, false, "Ready for store driver", {}},
      {assignment("assigned_to_delivery", "platform", QStringLiteral("61")), false, false, "Waiting delivery", {}},
      {assignment("picked_up", "seller_managed", QStringLiteral("61")), true, false, "Out with store driver", {}},
      {assignment("preparing", "platform", QStringLiteral("61")), false, false, "Preparing", {"ready", "store_managed"}},
      {assignment("pending"), false, false, "Pending", {"ready", "store_managed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment.status.toStdString() + " / " + c.assignment.deliveryManagementMode.toStdString());
    EXPECT_EQ(seller::deliveryOpsSellerManaged(c.assignment), c.storeBadge);
    EXPECT_EQ(seller::deliveryOpsNeedsDriver(c.assignment), c.driversBadge);
    EXPECT_EQ(seller::deliveryOpsStatusText(c.assignment, false), QString::fromUtf8(c.label));
    EXPECT_EQ(seller::deliveryOpsCardActions(c.assignment), c.actions);
  }
  struct Reference {
    const char* reference;
    std::optional<QString> location;
  };
  // The prefix "SO-" is removed as often as it is repeated, so " SO-SO-7 " leads to order 7, while
  // "ORD-9" is kept whole. When nothing is left there is no location to open.
  const Reference references[] = {{"SO-1045", QStringLiteral("/seller/orders/1045")}, {"SO-", std::nullopt}, {" SO-SO-7 ", QStringLiteral("/seller/orders/7")},
                                  {"ORD-9", QStringLiteral("/seller/orders/ORD-9")}, {"  ", std::nullopt}};
  for (const Reference& r : references) EXPECT_EQ(seller::deliveryOpsOrderLocation(QString::fromLatin1(r.reference)), r.location);
  // Distances have one decimal, so 2.345 gives 2.3, and a missing one is a dash and not a zero.
  EXPECT_EQ(seller::deliveryOpsDistanceText(2.345), "2.3");
  EXPECT_EQ(seller::deliveryOpsDistanceText(std::nullopt), "—");
}

TEST(SellerDeliveryOpsRules, OnlyStoreSettledCashWithoutAPlatformDriverIsConfirmed) {
  // The defaults give an order without a platform driver and without a confirmation time; each
  // check then changes what it is about.
  const auto order = [](const char* payment, std::optional<QString> mode, std::optional<QString> driver = {},
                        std::optional<QString> confirmed = {}) {
    SellerOrder o;
    o.paymentMethod = QString::fromLatin1(payment);
    o.cashSettlementMode = std::move(mode);
    o.deliveryUserId = std::move(driver);
    o.cashConfirmedAt = std::move(confirmed);
    return o;
  };
  EXPECT_TRUE(seller::deliveryOpsConfirmsCash(order(" Cash ", QStringLiteral("store"))));
  // A driver id of blanks counts as no driver, and "auto" allows the confirmation just as "store"
  // does.
  EXPECT_TRUE(seller::deliveryOpsConfirmsCash(order("cash", QStringLiteral(" AUTO "), QStringLiteral(" "))));
  // A missing mode is treated like "platform": the seller has no cash to confirm.
  EXPECT_FALSE(seller::deliveryOpsConfirmsCash(order("cash", std::nullopt)));
  EXPECT_FALSE(seller::deliveryOpsConfirmsCash(order("cash", QStringLiteral(" Platform "))));
  EXPECT_FALSE(seller::deliveryOpsConfirmsCash(order("card", QStringLiteral("store"))));
  EXPECT_FALSE(seller::deliveryOpsConfirmsCash(order("cash", QStringLiteral("store"), QStringLiteral("61"))));
  EXPECT_FALSE(seller::deliveryOpsConfirmsCash(order("cash", QStringLiteral("store"), std::nullopt, QStringLiteral("2026-01-01"))));
}

// The id goes in as a number and the order reference as text with its prefix, so 7 becomes "SO-7".
// The key `delivery_id` is left out altogether when no driver is given, not sent as null.
Json opsAssignment(int id, const char* status, const char* mode = "platform", Json deliveryId = Json()) {
  Json a{{"id", id}, {"orderId", "SO-" + std::to_string(id)}, {"customer", "Mona"}, {"address", "12 Tahrir St"},
         {"status", status}, {"delivery_management_mode", mode}, {"eta", "10 min"}};
  if (!deliveryId.is_null()) a["delivery_id"] = deliveryId;
  return a;
}

Json opsPayload(Json assignments, Json drivers = Json::array(), Json nearby = Json::array()) {
  return Json{{"assignments", std::move(assignments)}, {"internal_drivers", std::move(drivers)}, {"nearby_drivers", std::move(nearby)}};
}

class SellerDeliveryOps : public test::CatalogueScreenTest {
protected:
  // Call this first in a test. The board's answer stays the same for later reads until the test
  // registers another for the same route.
  void open(Json payload) {
    m_service.on("GET", "/api/seller/delivery-ops", FakeResponse::json(200, std::move(payload)));
    SellerDeliveryOpsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerDeliveryOpsScreen(std::move(deps));
    showScreen(m_screen);
    settle(1);
  }
  // Until `loads` reads of the board have been answered and the page shows the last.
  void settle(int loads) {
    // The number must match exactly, counted from the start of the test, so use this just where
    // the reads an action causes are known. The phase and busy checks hold the test back until the
    // answer has been taken in.
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/delivery-ops").size() == loads &&
                m_screen->phase() == SellerDeliveryOpsScreen::Phase::loaded && !m_screen->busy());
  }
  // Null means either that the card is not shown or that it does not offer this action.
  QPushButton* button(int id, const char* key) const {
    QWidget* card = shown(QStringLiteral("sellerDeliveryOpsAssignment_%1").arg(id));
    return card ? card->findChild<QPushButton*>(QStringLiteral("sellerDeliveryOpsButton_") + QString::fromLatin1(key)) : nullptr;
  }
  SellerDeliveryOpsScreen* m_screen = nullptr;
};

// Pass a null `settlement` to get an order without a settlement mode; the key is then absent from
// the reply.
Json cashOrderReply(Json settlement) {
  Json order{{"id", 7}, {"status", "delivered"}, {"payment_method", "cash"}, {"delivery_management_mode", "seller_managed"}};
  if (!settlement.is_null()) order["cash_settlement_mode"] = settlement;
  return Json{{"order", order}};
}

// The delivery and the cash are two requests, and the second may fail after the first has gone
// through. The message then has to say both, since the order is delivered even though the cash is
// not confirmed.
TEST_F(SellerDeliveryOps, AFailedCashConfirmationAfterDeliveryWarnsInsteadOfReportingSuccess) {
  open(opsPayload(Json::array({opsAssignment(7, "picked_up", "seller_managed")})));
  m_service.on("PUT", "/api/seller/orders/7/status", FakeResponse::json(200, cashOrderReply("store")));
  m_service.on("POST", "/api/seller/orders/7/cash-confirm", FakeResponse::json(500, Json{{"message", "Cash ledger is down."}}));
  ASSERT_NE(button(7, "store_delivered"), nullptr);
  // The order is already out with the store driver, so the step before is no longer offered.
  EXPECT_EQ(button(7, "store_out"), nullptr);
  button(7, "store_delivered")->click();
  // The board is read again although the cash request failed, because the status did change.
  settle(2);
  const QList<test::RecordedRequest> status = m_service.requestsTo("PUT", "/api/seller/orders/7/status");
  ASSERT_EQ(status.size(), 1);
  EXPECT_EQ(status.front().json(), Json({{"status", "delivered"}, {"delivery_management_mode", "seller_managed"}}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/7/cash-confirm").size(), 1);
  EXPECT_EQ(snack(), "Delivered, but the cash could not be confirmed: Cash ledger is down.");

  // Without a settlement mode the cash is the platform's: no confirmation, plain success.
  m_service.on("PUT", "/api/seller/orders/7/status", FakeResponse::json(200, cashOrderReply(Json())));
  // The board's answer still says "picked_up", so the button is there to be used a second time.
  button(7, "store_delivered")->click();
  settle(3);
  // Still the one request from the first half of the test.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/7/cash-confirm").size(), 1);
  EXPECT_EQ(snack(), "Updated.");
}

TEST_F(SellerDeliveryOps, WaitingDeliveryCallsNearbyDriversOnlyWhileTheOrderStillWaits) {
  open(opsPayload(Json::array({opsAssignment(8, "preparing")})));
  // The reply gives no more than the order's id, so whether the order still waits for a driver has
  // to come from the next read of the board.
  m_service.on("PUT", "/api/seller/orders/8/status", FakeResponse::json(200, Json{{"order", {{"id", 8}}}}));
  m_service.on("POST", "/api/seller/orders/8/request-nearby-drivers", FakeResponse::json(200, Json::object()));
  // The service gives the order a platform driver at once: no nearby request.
  m_service.on("GET", "/api/seller/delivery-ops",
               FakeResponse::json(200, opsPayload(Json::array({opsAssignment(8, "assigned_to_delivery", "platform", "61")}))));
  button(8, "dispatch")->click();
  // The dispatch's own read shows at once, whatever became of the reload after the status change.
  QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/delivery-ops").size() >= 3 && !m_screen->busy() &&
              m_screen->payload()->assignments.front().deliveryId == QStringLiteral("61"));
  // Delivery id 61 in the fresh read means a driver has been found, so calling the nearby ones
  // would be pointless.
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/orders/8/request-nearby-drivers").isEmpty());
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/8/status").front().json(),
            Json({{"status", "assigned_to_delivery"}, {"delivery_management_mode", "platform"}}));

  // Still waiting without a driver: the nearby drivers are called, then the board is read again.
  m_service.on("GET", "/api/seller/delivery-ops", FakeResponse::json(200, opsPayload(Json::array({opsAssignment(8, "preparing")}))));
  // Puts the card back to "preparing", the state in which the dispatch button was offered. The
  // wait that follows looks for the button and not for a count, as the number of reads so far is
  // not fixed.
  runDetached(m_screen->reload());
  QTRY_VERIFY(button(8, "dispatch") != nullptr && !m_screen->busy());
  m_service.on("GET", "/api/seller/delivery-ops",
               FakeResponse::json(200, opsPayload(Json::array({opsAssignment(8, "assigned_to_delivery")}))));
  button(8, "dispatch")->click();
  // The same click now finds the order waiting with no delivery id, and the request to the nearby
  // drivers goes out once.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/orders/8/request-nearby-drivers").size(), qsizetype(1));
  QTRY_VERIFY(!m_screen->busy() && m_screen->phase() == SellerDeliveryOpsScreen::Phase::loaded);
  EXPECT_EQ(snack(), "Saved.");
  // The order waits without a driver, so the board offers calling the nearby ones again and shows
  // the matching badge.
  EXPECT_NE(button(8, "nearby"), nullptr);
  EXPECT_NE(shown("sellerDeliveryOpsNeedsDriver"), nullptr);
}

TEST_F(SellerDeliveryOps, DriversAreChosenAmongTheActiveOnesOrTheNearbyRequestGoesInstead) {
  // Ali is inactive and must not be offered. Sayed is active but has an order, and his id comes as
  // text; Fathy is free.
  const Json drivers = Json::array({Json{{"id", 3}, {"name", "Ali"}, {"phone", "0100"}, {"is_active", false}},
                                    Json{{"id", "12"}, {"name", "Sayed"}, {"phone", "0111"}, {"is_active", true}, {"has_active_order", true}},
                                    Json{{"id", 14}, {"name", "Fathy"}, {"phone", "0122"}, {"is_active", true}, {"available", true}}});
  open(opsPayload(Json::array({opsAssignment(9, "assigned_to_delivery")}), drivers));
  m_service.on("POST", "/api/seller/orders/9/assign-delivery-driver", FakeResponse::json(200, Json::object()));
  button(9, "assign")->click();
  QComboBox* choice = nullptr;
  // The dialog may appear some time after the click, so the lookup is repeated inside the
  // condition until it finds a visible one, and `choice` keeps the result.
  QTRY_VERIFY((choice = m_window->findChild<QComboBox*>("sellerDriverChoice")) != nullptr && choice->isVisible());
  ASSERT_EQ(choice->count(), 2);
  // A busy driver can still be chosen and, being first in the list, is the one selected at the
  // start. Confirming without a change therefore assigns Sayed.
  EXPECT_EQ(choice->itemText(0), "Sayed - 0111 (Busy)");
  EXPECT_EQ(choice->itemText(1), "Fathy - 0122");
  EXPECT_EQ(choice->currentIndex(), 0);
  m_window->findChild<QPushButton*>("sellerDriverChooserConfirm")->click();
  settle(2);
  // The id that came as the text "12" is sent as a number.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/9/assign-delivery-driver").front().json(),
            Json({{"seller_delivery_driver_id", 12}}));
  EXPECT_EQ(snack(), "Updated.");

  m_service.on("GET", "/api/seller/delivery-ops",
               FakeResponse::json(200, opsPayload(Json::array({opsAssignment(9, "assigned_to_delivery")}),
                                                  Json::array({Json{{"id", 3}, {"name", "Ali"}, {"is_active", false}}}))));
  // With Ali as the sole driver left, and inactive, there is no one to choose from.
  runDetached(m_screen->reload());
  settle(3);
  m_service.on("POST", "/api/seller/orders/9/request-nearby-drivers", FakeResponse::json(200, Json::object()));
  // The same button now sends the nearby request straight away, with no chooser to answer; read 4
  // is the reload after it.
  button(9, "assign")->click();
  settle(4);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/9/request-nearby-drivers").size(), 1);
  EXPECT_EQ(snack(), "Saved.");
}

TEST_F(SellerDeliveryOps, AddingIgnoresBlanksKeepsTheFieldsOnFailureAndRemovingAsksFirst) {
  // Neither record says `available`, and the driver status reads Busy instead of assuming the
  // driver is free. Karim has no distance, hence the dash.
  open(opsPayload(Json::array(), Json::array({Json{{"id", 5}, {"name", "Sayed"}, {"phone", "0111"}, {"is_active", true}}}),
                  Json::array({Json{{"name", "Karim"}, {"phone", "0123"}, {"vehicle", "bike"}, {"capacity", 2}}})));
  EXPECT_EQ(shown<QLabel>("sellerDeliveryOpsDistance")->text(), "— km");
  EXPECT_EQ(shown<QLabel>("sellerDeliveryOpsDriverStatus")->text(), "Busy");
  // One blank field is enough to stop the request, even with a phone filled in.
  shown<QLineEdit>("sellerDeliveryOpsName")->setText("   ");
  shown<QLineEdit>("sellerDeliveryOpsPhone")->setText("0109");
  shown<QPushButton>("sellerDeliveryOpsAdd")->click();
  // Lets a request that was wrongly started get out before its absence is checked.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/delivery-drivers").isEmpty());

  m_service.on("POST", "/api/seller/delivery-drivers", FakeResponse::json(422, Json{{"message", "Phone taken."}}));
  shown<QLineEdit>("sellerDeliveryOpsName")->setText(" Hany ");
  shown<QPushButton>("sellerDeliveryOpsAdd")->click();
  // Waits for the POST and not for `settle()`, since a refused driver causes no new read of the
  // board; the count of 2 further down relies on that.
  QTRY_VERIFY(m_service.requestsTo("POST", "/api/seller/delivery-drivers").size() == 1 && !m_screen->busy());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/delivery-drivers").front().json(), Json({{"full_name", "Hany"}, {"phone", "0109"}}));
  EXPECT_EQ(snack(), "Phone taken.");
  // The name was trimmed for the request, but the field keeps what was typed, spaces included, so
  // the seller can correct the phone and try again.
  EXPECT_EQ(shown<QLineEdit>("sellerDeliveryOpsName")->text(), " Hany ");

  m_service.on("POST", "/api/seller/delivery-drivers", FakeResponse::json(201, Json{{"drivers", Json::array()}}));
  shown<QLineEdit>("sellerDeliveryOpsPhone")->setFocus();
  // Enter in the phone field works like the add button. The fields still hold the refused values,
  // so nothing has to be typed again.
  QTest::keyClick(shown<QLineEdit>("sellerDeliveryOpsPhone"), Qt::Key_Return);
  settle(2);
  // The fields are emptied after a success, in contrast to the refusal above.
  EXPECT_EQ(shown<QLineEdit>("sellerDeliveryOpsName")->text(), "");
  EXPECT_EQ(shown<QLineEdit>("sellerDeliveryOpsPhone")->text(), "");

  m_service.on("DELETE", "/api/seller/delivery-drivers/5", FakeResponse::json(200, Json::object()));
  shown<QToolButton>("sellerDeliveryOpsRemoveDriver")->click();
  EXPECT_EQ(confirmMessage(), "Remove | Sayed\n0111");
  answerConfirm(false);
  // The first dialog has to be gone before the next is opened, so that the second answer reaches
  // the right one.
  QTRY_VERIFY(!confirmOpen());
  shown<QToolButton>("sellerDeliveryOpsRemoveDriver")->click();
  answerConfirm(true);
  // Read 3 belongs to the confirmed removal. The cancelled one caused neither a read nor a
  // request, which the single DELETE below confirms.
  settle(3);
  EXPECT_EQ(m_service.requestsTo("DELETE", "/api/seller/delivery-drivers/5").size(), 1);
}

TEST_F(SellerDeliveryOps, TheDialogsArrowActionChangesTheStatusOnlyAndOpenOrderDropsThePrefix) {
  open(opsPayload(Json::array({opsAssignment(1045, "confirmed")})));
  m_service.on("PUT", "/api/seller/orders/1045/status", FakeResponse::json(200, Json{{"order", {{"id", 1045}}}}));
  QWidget* card = shown("sellerDeliveryOpsAssignment_1045");
  card->findChild<QPushButton*>("sellerDeliveryOpsOpenOrder")->click();
  // The card's reference is "SO-1045", and the address opened holds the bare number.
  EXPECT_EQ(m_navigator.pushed, QStringList{"/seller/orders/1045"});
  card->findChild<QPushButton*>("sellerDeliveryOpsActionsButton")->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("sellerDeliveryOpsActions")) != nullptr && dialog->isVisible());
  QStringList offered;
  // Children are listed in the order of the widget tree, so the comparison checks the order of the
  // choices as well as their texts.
  for (QPushButton* action : dialog->findChildren<QPushButton*>()) offered << action->text();
  EXPECT_EQ(offered, QStringList({"Open order", "Open in Maps", "→ Waiting delivery", "Store delivery", "Close"}));
  // Unlike the card's dispatch button, this entry stops at the status change: it does not go on to
  // look for a driver or call the nearby ones.
  dialog->findChild<QPushButton*>("sellerDeliveryOpsAction_ready")->click();
  settle(2);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/1045/status").size(), 1);
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/orders/1045/request-nearby-drivers").isEmpty());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/delivery-ops").size(), 2);  // the reload only, no second read
}

}  // namespace
}  // namespace kivo
