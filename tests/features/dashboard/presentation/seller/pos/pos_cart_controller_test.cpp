/*
 * Runs the cashier's state with its cart controller over the local store and checks what a
 * checkout saves, reports and prints. A test seeds the store, makes the page and the state,
 * attaches the controller and only then starts the state, so that the controller is in place when
 * start-up hands over a pending draft. A second state for a desk can share the hub, the clock and
 * the store, which shows whether changes made by one survive a save by the other.
 */
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_controller.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"

#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/pdf_probe.h"
#include "support/private_cups_scheduler.h"
#include "support/system_daemons.h"
#include "support/fake_service.h"
#include "features/dashboard/presentation/seller/pos/pos_seller_hub_fixture.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Stands in for the screen around a state. It records messages, lets a test change route and
// language at any time, and ignores navigation.
class ControllerPosPage final : public LocalHubPage {
public:
  bool isArabic() const override { return arabic; }
  void showHubMessage(const QString& text, std::chrono::milliseconds) override { messages << text; }
  QString currentRoutePath() const override { return route; }
  void goToRouteAfterFrame(const QString&) override {}
  // Follows from the route: the default counts as the cashier, while "/seller/pos/active-orders"
  // does not.
  bool openedAsCashier() const override { return route == QLatin1String("/seller/pos"); }
  // Agrees at once, so a flow that asks for confirmation goes on without a dialog.
  QCoro::Task<bool> confirmLocalPosAction(QString, QString, QString, QString) override { co_return true; }

  QString route = QStringLiteral("/seller/pos");
  QStringList messages;
  bool arabic = false;
};

// The cashier's state with its cart controller, and a desk's state beside it, over one store.
class PosCartControllerTest : public test::PosSellerHubFixture {
protected:
  // The profile reply is registered before any state is made, so it is ready when start-up asks
  // for it.
  PosCartControllerTest() {
    m_service.on("GET", "/api/seller-profiles/me", test::FakeResponse::json(200, Json::parse(R"({"pos":{}})")));
  }

  // The state receives the page by address and does not own it, so the page must be declared first
  // and outlive the state. Both states get the same hub, so they work on the same data.
  std::unique_ptr<SellerPosState> makeState(SellerPosWorkspaceMode workspace, ControllerPosPage& page) {
    SellerPosStateDeps deps;
    deps.sellerId = [] { return QStringLiteral("42"); };
    deps.hub = m_hub.get();
    deps.http = m_http.get();
    deps.time = &m_clock;
    return std::make_unique<SellerPosState>(workspace, std::move(deps), &page);
  }
  // A failed start ends the wait too, so the checks after this call are what tell success from
  // failure.
  static void startAndWait(SellerPosState& state) {
    state.start();
    QTRY_VERIFY(state.isStarted() || state.startupFailure());
  }

};

TEST_F(PosCartControllerTest, ADraftTakenAtStartUpFillsTheCartAndACancelOnADeskSurvivesTheCheckout) {
  SellerPosSnapshot seeded;
  seeded.products = {test::posProduct("p1", 10), test::posProduct("p2", 5)};
  const LocalPosOrder onDesk = test::posOrder("POS-DESK", {test::posLine("p2", 10, 2)});
  // Saving the desk order takes 2 of the 5 pieces of p2, leaving 3 until the order is cancelled.
  seeded = applySavedOrderToSnapshot(seeded, onDesk, m_clock);
  // The callback ignores the snapshot it is given, so the seeded one replaces whatever was stored.
  runTask(store().update([seeded](const SellerPosSnapshot&) { return seeded; }));
  LocalPosOrder draft = test::posOrder("POS-7", {test::posLine("p1", 20, 2)});
  draft.orderType = "phone";
  draft.customerPhone = "0100";
  draft.deliveryAddress = "Street 1";
  draft.deliveryFee = 7.5;
  // Two pieces at 20 plus the 7.5 delivery fee. The same total and fee must come back after the
  // cart was filled from the draft and saved again.
  draft.total = 47.5;
  draft.queueNumber = 3;
  runTask(store().savePendingDraftOrder(draft));

  QWidget screen;
  ControllerPosPage cashierPage;
  auto cashier = makeState(SellerPosWorkspaceMode::pos, cashierPage);
  SellerPosCartController controller(*cashier, &screen);
  std::vector<std::pair<LocalPosOrder, bool>> printed;
  // Printing is replaced by a recorder, so this test needs no printer. The flag tells whether the
  // order was saved as an edit.
  controller.setPrintOrder([&printed](LocalPosOrder order, bool asEdit) -> QCoro::Task<void> {
    printed.push_back({order, asEdit});
    co_return;
  });
  startAndWait(*cashier);
  SellerPosCart& cart = controller.cart();
  ASSERT_EQ(cart.lines().size(), 1u);
  EXPECT_EQ(cart.editingOrderId(), QString("POS-7"));
  EXPECT_EQ(cart.deliveryFeeText(), "7.5");
  EXPECT_TRUE(cashierPage.messages.contains("Order reopened for editing with the same order number."));

  // A desk over the cashier cancels the desk order; then the cashier saves its cart.
  ControllerPosPage deskPage;
  deskPage.route = QStringLiteral("/seller/pos/active-orders");
  auto desk = makeState(SellerPosWorkspaceMode::activeOrders, deskPage);
  startAndWait(*desk);
  // The cancel is applied to the latest stored snapshot, after the cashier has already started. A
  // checkout that wrote back the cashier's older view would undo it.
  runTask(desk->store()->update([this, onDesk](const SellerPosSnapshot& latest) {
    return finalizeOrderMutationInSnapshot(latest, onDesk, localOrderCancelledDetails(onDesk),
                                           kLocalOrderCancelledTitle, LocalPosHistoryType::cancelled, m_clock);
  }));
  runTask(controller.checkout().checkout());
  EXPECT_FALSE(cashier->isCheckingOut());

  const SellerPosSnapshot stored = runTask(store().read());
  // The cancelled order is gone and the draft was saved under its own number, so exactly one order
  // remains.
  ASSERT_EQ(stored.orders.size(), 1u);
  EXPECT_EQ(stored.orders[0].id, "POS-7");
  EXPECT_EQ(stored.orders[0].queueNumber, 3);
  EXPECT_DOUBLE_EQ(stored.orders[0].deliveryFee, 7.5);
  EXPECT_DOUBLE_EQ(stored.orders[0].total, 47.5);
  // 10 in stock less the 2 sold; reopening the draft and saving it must not deduct them twice.
  EXPECT_EQ(stored.products[0].stock, 8);
  EXPECT_EQ(stored.products[1].stock, 5);  // the desk's cancel gave its stock back and it stays
  EXPECT_EQ(stored.history.at(1).type, "cancelled");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed[0].second);
  EXPECT_EQ(cashierPage.messages.last(), "Order update saved and printed with the same number.");
  EXPECT_TRUE(cart.isEmpty());
  EXPECT_EQ(desk->orders().size(), 1u);  // the desk follows the shared snapshot
}

// The cashier screen is built before it joins the window that carries the language; the sale
// prints in the language the cashier sees when it is saved.
TEST_F(PosCartControllerTest, ASaleIsPrintedInTheLanguageShownWhenItIsSaved) {
  KIVO_REQUIRE_SYSTEM_PROGRAM(test::PrivateCupsScheduler::available(), "cupsd");
  test::PrivateCupsScheduler cups;
  test::useBundledReceiptFont();
  ASSERT_TRUE(cups.start({{"Front", "Front desk", true}})) << cups.errorLog().toStdString();
  SellerPosSnapshot seeded;
  seeded.products = {test::posProduct("p1", 10)};
  seed(seeded);

  QWidget screen;
  ControllerPosPage cashierPage;
  auto cashier = makeState(SellerPosWorkspaceMode::pos, cashierPage);
  // No print recorder is set here, so the sale takes the real printing path to the private
  // scheduler.
  SellerPosCartController controller(*cashier, &screen);
  startAndWait(*cashier);
  // Switched after start-up on purpose: a language remembered when the controller was built or
  // started would still be English and fail the checks below.
  cashierPage.arabic = true;
  runTask(controller.cart().addToCartFlow(cashier->snapshot().products.front()));
  controller.cart().setCustomerName("Mona Adel");
  runTask(controller.checkout().checkout());

  // The job can reach the scheduler after checkout() has returned, hence the long wait.
  QTRY_VERIFY_WITH_TIMEOUT(!cups.jobs().isEmpty(), 15000);
  const test::PrivateCupsScheduler::Job job = cups.jobs().front();
  EXPECT_TRUE(job.title.startsWith("kivo-pos-cashier-")) << job.title.toStdString();
  // The order number and the customer's name prove that text could be read from the document.
  // Without them, the missing English labels below could just mean an empty result.
  const QString receipt = test::probePdf(job.document).text;
  EXPECT_TRUE(receipt.contains("POS-")) << receipt.toStdString();
  EXPECT_TRUE(receipt.contains("Mona Adel")) << receipt.toStdString();
  EXPECT_FALSE(receipt.contains("Grand Total")) << receipt.toStdString();
  EXPECT_FALSE(receipt.contains("Cashier Receipt")) << receipt.toStdString();
}

}  // namespace
}  // namespace kivo
