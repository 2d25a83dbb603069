/*
 * Runs the cash remittances screen against a fake service and checks what a person would see
 * together with the requests that were sent. The fixture scripts the replies, open() shows the
 * screen and waits for its first loads, and the tests then find visible widgets by object name and
 * click them. A reply changed before open() shapes the first load, while one changed later affects
 * only the requests that follow. Tests that need a request to stay in flight delay its reply on
 * the shared test clock and advance that clock themselves.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_cash_remittances_screen.h"

#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_body.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"

#include <QLabel>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The status decides which view an order belongs to: "due" for the due view, "remitted" and
// "confirmed" for the history.
Json cashOrder(int id, const char* display, double amount, const char* status) {
  return Json{{"order_id", id}, {"display_id", display}, {"amount", amount}, {"status", status}};
}

// The totals are the same for every store and are not the sum of its orders, so they cannot serve
// as expected values for order amounts.
Json cashStore(const char* seller, const char* name, Json orders) {
  return Json{{"seller_id", seller}, {"store_name", name}, {"totals", {{"due", 10}, {"remitted", 5}, {"confirmed", 2}}}, {"orders", orders}};
}

// The third store covers several edge cases at once. It has no seller id, so its name becomes its
// key; its only order is due, so it vanishes from the history; and that order has no display id.
// The other two stores hold one due and one settled order each, so they appear in both views.
Json remittances(double cash, double limit) {
  return Json{{"cash_on_hand", cash},
              {"cash_on_hand_limit", limit},
              {"seller_pending_cash_confirmation_limit", 1500},
              {"stores", Json::array({cashStore("501", "Bakery", Json::array({cashOrder(11, "D-11", 125, "due"), cashOrder(12, "D-12", 80, "confirmed")})),
                                      cashStore("502", "Grocer", Json::array({cashOrder(21, "D-21", 60, "due"), cashOrder(22, "D-22", 40, "remitted")})),
                                      cashStore("", "Corner", Json::array({cashOrder(77, "", 30, "due")}))})}};
}

class DeliveryCashRemittancesTest : public test::CatalogueScreenTest {
protected:
  DeliveryCashRemittancesTest() {
    m_service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, remittances(850, 2000)));
    // The index gives order 11 a total of 150 and a fee of 25, while the remittance amount is 125,
    // the total less the fee. The different figures show which reply a label was filled from.
    m_service.on("GET", "/api/delivery/orders",
                 FakeResponse::json(200, Json{{"orders", Json::array({Json{{"id", 11}, {"amount", 150}, {"delivery_fee", 25}}})}}));
    m_service.on("POST", "/api/delivery/cash/remit", FakeResponse::json(200, Json{{"message", "ok"}}));
  }
  // The remittances and the orders index load separately, so the wait covers both as well as the
  // visible card. Without it, a test could count requests or read figures while the index is still
  // on its way.
  void open() {
    DeliveryScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new DeliveryCashRemittancesScreen(deps);
    showScreen(m_screen, 1100, 1600);
    QTRY_VERIFY(m_screen->phase() == DeliveryCashRemittancesScreen::Phase::loaded && !m_screen->indexLoading() &&
                shown("deliveryCashCard") != nullptr);
  }
  // findChildren also returns hidden widgets, so visibility is checked to list just the stores on
  // view, in the order found.
  QStringList listedStores() const {
    QStringList keys;
    for (QWidget* store : m_window->findChildren<QWidget*>("deliveryCashStore")) {
      if (store->isVisible()) keys << store->property("storeKey").toString();
    }
    return keys;
  }
  QPushButton* chip(const QString& key) const {
    for (QPushButton* button : m_window->findChildren<QPushButton*>("deliveryCashStoreChip")) {
      if (button->isVisible() && button->property("storeKey").toString() == key) return button;
    }
    return nullptr;
  }
  // Gives null both when no visible card has this order id and when the card carries no remit
  // button, so it can be polled until the button exists.
  QPushButton* remitButtonOf(const QString& orderId) const {
    for (QWidget* card : m_window->findChildren<QWidget*>("deliveryCashOrder")) {
      if (card->isVisible() && card->property("orderId").toString() == orderId) return card->findChild<QPushButton*>("deliveryCashRemit");
    }
    return nullptr;
  }
  // Lists the mode of each index request in the order sent. A request without one is written as
  // "(none)", which keeps it apart from an empty mode.
  QStringList indexModes() const {
    QStringList modes;
    for (const test::RecordedRequest& request : m_service.requestsTo("GET", "/api/delivery/orders")) {
      modes << request.queryValue(QStringLiteral("mode")).value_or(QStringLiteral("(none)"));
    }
    return modes;
  }
  DeliveryCashRemittancesScreen* m_screen = nullptr;
};

// The chosen filter is kept even when it cannot apply. Corner has no history, so that view lists
// the other stores while storeFilter() still says Corner, and going back to the due view narrows
// the list again.
TEST_F(DeliveryCashRemittancesTest, AStoreFilterGivesWayInAViewWithoutItsStoreAndReturnsWithIt) {
  open();
  EXPECT_EQ(listedStores(), (QStringList{"501", "502", "Corner"}));
  chip(QStringLiteral("Corner"))->click();
  QTRY_COMPARE(listedStores(), QStringList{"Corner"});
  shown<QPushButton>("deliveryCashViewHistory")->click();
  QTRY_COMPARE(listedStores(), (QStringList{"501", "502"}));
  EXPECT_EQ(m_screen->storeFilter(), "Corner");
  EXPECT_EQ(shown<QPushButton>("deliveryCashRemit"), nullptr);  // the history offers no remittance
  // The history's index load has to finish first, because a view change during a load sends no
  // index request of its own.
  QTRY_VERIFY(!m_screen->indexLoading());
  shown<QPushButton>("deliveryCashViewDue")->click();
  QTRY_COMPARE(listedStores(), QStringList{"Corner"});
  EXPECT_EQ(m_service.requestsTo("GET", "/api/delivery/cash/remittances").size(), 1);  // views filter the same reply
}

TEST_F(DeliveryCashRemittancesTest, TheOrdersIndexAsksWithoutAModeForDueAndCompletedForTheHistoryAndDropsARequestWhileOneRuns) {
  open();
  EXPECT_EQ(indexModes(), QStringList{"(none)"});
  // The due card of order 11 shows the order's total and fee from the index.
  QStringList figures;
  for (QLabel* label : m_window->findChildren<QLabel*>("deliveryCashOrderFigure")) {
    // U+2066 and U+2069 are the invisible Unicode marks that isolate text direction. They have to
    // go before the text can match a plain string.
    if (label->isVisible()) figures << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
  }
  EXPECT_TRUE(figures.contains("Order total: EGP 150.00"));
  EXPECT_TRUE(figures.contains("Delivery fee: EGP 25.00"));

  // With the test clock as the time source, the three-second delay ends when the clock is
  // advanced, so the load reliably stays open for the second view change.
  m_service.setTimeSource(&m_clock);
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}).withDelay(3s));
  m_screen->setView(true);
  QTRY_VERIFY(m_screen->indexLoading() && m_service.requestsTo("GET", "/api/delivery/orders").size() == 2);
  m_screen->setView(false);  // while the history's index still loads
  m_clock.advance(3s);
  QTRY_VERIFY(!m_screen->indexLoading());
  // An unwanted third request would arrive a little later, so the event loop runs briefly before
  // the modes are compared.
  QTest::qWait(30);
  EXPECT_EQ(indexModes(), (QStringList{"(none)", "completed"}));
  m_service.setTimeSource(nullptr);
}

// While one order is being sent, a click on another is ignored: no dialog opens and no second
// request goes out. The two-second delay keeps the first request open for that check.
TEST_F(DeliveryCashRemittancesTest, RemittingConfirmsTheOrderSendsItOnceAndReloads) {
  open();
  m_service.setTimeSource(&m_clock);
  m_service.on("POST", "/api/delivery/cash/remit", FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(2s));
  remitButtonOf(QStringLiteral("77"))->click();
  const QString message = confirmMessage();
  // The order has no display id, so the message names it by "ORD-" and its order id.
  EXPECT_TRUE(message.contains("ORD-77")) << message.toStdString();
  EXPECT_TRUE(message.contains("Note: only the order item value is remitted to the store."));
  answerConfirm(true);
  QTRY_COMPARE(m_screen->sendingOrderId(), QStringLiteral("77"));
  QTRY_VERIFY(remitButtonOf(QStringLiteral("11")) != nullptr);
  remitButtonOf(QStringLiteral("11"))->click();  // another order while one is sent
  QTest::qWait(30);
  EXPECT_FALSE(confirmOpen());
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/delivery/cash/remit").size(), 1);
  m_clock.advance(2s);
  QTRY_COMPARE(snack(), QStringLiteral("Saved."));
  // The id goes out as a JSON number although the screen holds it as text; the text "77" would not
  // compare equal. A body that is not JSON becomes null here and fails the comparison.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/delivery/cash/remit").first().json().value_or(Json())["order_id"], Json(77));
  // One request comes from opening the screen and the second from the reload after the remittance.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/delivery/cash/remittances").size(), 2);
  m_service.setTimeSource(nullptr);
}

// Cash of 2000 against a limit of 2000 is exactly 100%, the boundary case. The gauge already
// counts as full, but the amount is over the limit only when it exceeds it, so overLimit stays
// false.
TEST_F(DeliveryCashRemittancesTest, CashAtTheLimitFillsTheGaugeInRedWhileTheAmountStaysGreen) {
  m_service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, remittances(2000, 2000)));
  open();
  EXPECT_EQ(shown<QLabel>("deliveryCashPercent")->text().remove(QChar(0x2066)).remove(QChar(0x2069)), "100%");
  EXPECT_TRUE(shown<QLabel>("deliveryCashPercent")->property("full").toBool());
  EXPECT_FALSE(shown<QLabel>("deliveryCashOnHand")->property("overLimit").toBool());
  EXPECT_EQ(shown<delivery::DeliveryProgressBar>("deliveryCashGauge")->colour(), QColor(0xDC, 0x26, 0x26));
}

TEST_F(DeliveryCashRemittancesTest, AFailedLoadShowsTheFailureWithRetryAndNoOlderData) {
  open();
  m_service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(500, Json{{"message", "down"}}));
  // The refresh runs to its end here, so the failed reply has been handled before the widgets are
  // checked.
  test::runTask(m_screen->refresh());
  QTRY_VERIFY(shown("deliveryCashFailed") != nullptr);
  EXPECT_EQ(shown("deliveryCashCard"), nullptr);
  m_service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, remittances(10, 2000)));
  shown<QPushButton>("deliveryCashRetry")->click();
  QTRY_VERIFY(shown("deliveryCashCard") != nullptr);
}

}  // namespace
}  // namespace kivo
