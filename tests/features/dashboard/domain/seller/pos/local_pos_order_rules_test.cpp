/*
 * Checks the rules that move a point-of-sale snapshot from one state to the next: saving, editing,
 * reopening, cancelling and completing orders, and recording an expense sent to the host. The
 * functions take a snapshot and return a new one, so the tests chain results or branch from an
 * earlier state. Stock, active orders, sales orders, monthly totals and history have to change
 * together. A hand-set clock makes the months and history ids predictable.
 */
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include "core/errors/state_error.h"
#include "features/dashboard/local_pos_test_records.h"
#include "support/manual_time_source.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::posLine;
using test::posOrder;
using test::posProduct;

class LocalPosOrderRules : public ::testing::Test {
protected:
  // The clock stands in April 2025 while the sample orders fall in March by default. That gap
  // shows whether a total follows the order's own time or the current one.
  LocalPosOrderRules() : m_clock(QDateTime(QDate(2025, 4, 10), QTime(12, 0), QTimeZone("Africa/Cairo"))) {}
  test::ManualTimeSource m_clock;
};

// The sale takes 2 of 2, leaving 0. The edit needs 2 again, which works only if the quantities
// already saved under that id are given back before the check: 0 + 2 - 2 = 0.
TEST_F(LocalPosOrderRules, SavingAnEditWithUnchangedQuantitiesSucceedsAtZeroStock) {
  SellerPosSnapshot snapshot;
  snapshot.products = {posProduct("p1", 2)};
  const LocalPosOrder sale = posOrder("POS-1", {posLine("p1", 10.0, 2)});
  snapshot = applySavedOrderToSnapshot(snapshot, sale, m_clock);
  EXPECT_EQ(snapshot.products[0].stock, 0);
  LocalPosOrder edit = sale;
  edit.id = " POS-1 ";  // a matching id
  edit.isEditedRevision = true;
  const SellerPosSnapshot edited = applySavedOrderToSnapshot(snapshot, edit, m_clock);
  EXPECT_EQ(edited.products[0].stock, 0);
  EXPECT_EQ(edited.orders.size(), 1u);
  EXPECT_EQ(edited.salesOrders.size(), 1u);
  EXPECT_EQ(edited.history[0].title, "Local POS order updated");
  // The spaces around the id are ignored for matching but kept in the text, hence the double
  // spaces.
  EXPECT_EQ(edited.history[0].details, "Order  POS-1  was updated through the local host.");
  EXPECT_EQ(edited.monthlySummaries.find("2025-03")->salesCount, 1);

  // More than the stock fails with the first short product, and a quantity of 0 never does.
  const LocalPosOrder tooMuch = posOrder("POS-2", {posLine("p9", 1.0, 0), posLine("p1", 1.0, 1), posLine("p2", 1.0, 1)});
  // The line for p9 asks for 0 and passes although the snapshot has no such product. p1 asks for 1
  // with 0 left, so it is named before p2 is reported.
  try {
    applySavedOrderToSnapshot(snapshot, tooMuch, m_clock);
    FAIL() << "the stock check passed";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "insufficient_stock:p1");
    EXPECT_EQ(localPosFailureText(std::current_exception()), "Bad state: insufficient_stock:p1");
  }
}

// A sale limits what remains to 0 through 999999: 2000000 - 1 is cut to 999999. Giving stock back
// has no such limit, so 2000000 + 10 stays 2000010.
TEST_F(LocalPosOrderRules, StockIsClampedOnASaleAndUnboundedOnARestore) {
  const std::vector<PosLocalProduct> products = {posProduct("p1", 5), posProduct("big", 2000000)};
  SellerPosSnapshot snapshot;
  snapshot.products = products;
  const SellerPosSnapshot sold =
      applySavedOrderToSnapshot(snapshot, posOrder("POS-1", {posLine("p1", 1.0, 5), posLine("big", 1.0, 1)}), m_clock);
  EXPECT_EQ(sold.products[0].stock, 0);
  EXPECT_EQ(sold.products[1].stock, 999999);
  const auto restored = restoreProductsFromLocalOrder(products, posOrder("X", {posLine("big", 1.0, 10)}));
  EXPECT_EQ(restored[1].stock, 2000010);
}

TEST_F(LocalPosOrderRules, AMonthCountsTheNetSaleOfItsOwnOrdersAndAReversalRestoresIt) {
  SellerPosSnapshot snapshot;
  snapshot.products = {posProduct("p1", 10)};
  LocalPosOrder sale = posOrder("POS-1", {posLine("p1", 50.0, 2)});  // 100 before discount
  sale.discountAmount = 10.0;
  sale.deliveryFee = 20.0;
  snapshot = applySavedOrderToSnapshot(snapshot, sale, m_clock);
  ASSERT_NE(snapshot.monthlySummaries.find("2025-03"), nullptr);
  // 2 x 50 less the discount of 10 gives 90. The delivery fee of 20 is left out of gross sales.
  EXPECT_EQ(snapshot.monthlySummaries.find("2025-03")->grossSales, 90.0);
  EXPECT_EQ(snapshot.monthlySummaries.find("2025-04"), nullptr);

  // Saved again in April with its March time: only March changes, and only by the same 90.
  const SellerPosSnapshot again = applySavedOrderToSnapshot(snapshot, sale, m_clock);
  EXPECT_EQ(again.monthlySummaries.find("2025-03")->grossSales, 90.0);
  EXPECT_EQ(again.monthlySummaries.find("2025-03")->salesCount, 1);
  EXPECT_EQ(again.monthlySummaries.find("2025-04"), nullptr);

  // Cancelling undoes all that saving did: the 2 units return to make 10, the order leaves both
  // lists, and March drops by 90 and by one sale. The month's entry remains, with zeros.
  const SellerPosSnapshot cancelled = finalizeOrderMutationInSnapshot(
      snapshot, sale, localOrderCancelledDetails(sale), kLocalOrderCancelledTitle, LocalPosHistoryType::cancelled, m_clock);
  EXPECT_EQ(cancelled.monthlySummaries.find("2025-03")->grossSales, 0.0);
  EXPECT_EQ(cancelled.monthlySummaries.find("2025-03")->salesCount, 0);
  EXPECT_EQ(cancelled.products[0].stock, 10);
  EXPECT_TRUE(cancelled.orders.empty() && cancelled.salesOrders.empty());
  EXPECT_EQ(cancelled.history[0].type, "cancelled");
  EXPECT_EQ(cancelled.history[0].details, "Order POS-1 was cancelled on the local host.");

  // A reversal never goes below zero; an order with an unreadable time counts in this month.
  EXPECT_EQ(reverseLocalOrderFromSummary(cancelled.monthlySummaries, sale, m_clock).find("2025-03")->grossSales, 0.0);
  // "sometime" can't be read as a date, so the clock's April is used, and the month is created in
  // the empty summary with 5 x 1.
  const LocalPosOrder undated = posOrder("POS-9", {posLine("p1", 5.0, 1)}, "sometime");
  EXPECT_EQ(addLocalOrderToSummary({}, undated, m_clock).find("2025-04")->grossSales, 5.0);
}

TEST_F(LocalPosOrderRules, ReopenCompleteAndReplace) {
  SellerPosSnapshot snapshot;
  snapshot.products = {posProduct("p1", 3)};
  const LocalPosOrder sale = posOrder("POS-1", {posLine("p1", 10.0, 1)});
  snapshot = applySavedOrderToSnapshot(snapshot, sale, m_clock);
  const ReopenedLocalPosOrder reopened = reopenOrderInSnapshot(snapshot, sale, m_clock);
  EXPECT_EQ(reopened.snapshot.history[0].type, "edited");
  EXPECT_TRUE(reopened.snapshot.history[0].id.startsWith("edited-"));
  // Reopening gives the unit back, 2 + 1 = 3, because the draft will take it again when it is
  // saved.
  EXPECT_EQ(reopened.snapshot.products[0].stock, 3);
  EXPECT_EQ(reopened.draftOrder, sale.toJson());

  SellerPosSnapshot many = snapshot;
  many.orders.clear();
  // 450 orders are more than the history can hold. With the entry left by the sale there would be
  // 451, and the list is cut to 400.
  for (int i = 0; i < 450; ++i) many.orders.push_back(posOrder(QStringLiteral("POS-%1").arg(i), {}));
  const SellerPosSnapshot completed = completeAllOrdersInSnapshot(many, m_clock);
  EXPECT_TRUE(completed.orders.empty());
  ASSERT_EQ(completed.history.size(), 400u);
  // The entries share one clock reading, so the position at the end of the id is what keeps them
  // distinct.
  EXPECT_EQ(completed.history[1].id, QStringLiteral("completed-%1-1").arg(m_clock.nowMicros()));
  // With no active orders left, completing again adds no history.
  EXPECT_EQ(completeAllOrdersInSnapshot(completed, m_clock).history, completed.history);

  // This order isn't among the active ones, so replacing leaves the list as it was. Its customer
  // is still recorded, under a phone cut down to its digits.
  LocalPosOrder stranger = posOrder("POS-X", {});
  stranger.customerPhone = " (010) 12-3 ";
  const SellerPosSnapshot replaced = replaceActiveOrderInSnapshot(snapshot, stranger);
  EXPECT_EQ(replaced.orders, snapshot.orders);
  ASSERT_EQ(replaced.customerRecords.size(), 1u);
  EXPECT_EQ(replaced.customerRecords[0].normalizedPhone, "010123");
}

TEST_F(LocalPosOrderRules, AHostRecordsAClientsExpenseAsTheDeviceItselfWould) {
  SellerPosSnapshot snapshot;
  snapshot.expenses = {test::posExpense("expense-1", 10.0), test::posExpense("expense-2", 20.0)};
  SellerPosExpenseEntry expense = test::posExpense("expense-2", 35.5);
  expense.title = QStringLiteral("Ice");
  expense.createdAtIso = QStringLiteral("2025-04-10T11:59:00.000");
  Json payload = Json::object();
  payload["expense"] = expense.toJson();
  payload["historyTitle"] = "Local expense recorded";
  payload["historyDetails"] = "Expense Ice was recorded for 35.50.";

  // The client supplies the expense and the history wording, while the host supplies the history
  // id from its own clock. The payload has no separate amount for the history, so 35.5 comes from
  // the expense.
  const LocalHubCommandResult result = applyLocalHubCommand(snapshot, "add_expense", payload, m_clock, [] { return 1; });
  ASSERT_EQ(result.snapshot.expenses.size(), 2u);
  EXPECT_EQ(result.snapshot.expenses[0], expense);  // first, in place of the stored one of its id
  EXPECT_EQ(result.snapshot.expenses[1].id, "expense-1");
  ASSERT_EQ(result.snapshot.history.size(), 1u);
  EXPECT_EQ(result.snapshot.history[0].id, QString("expense-%1").arg(m_clock.nowMicros()));  // the host's clock
  EXPECT_EQ(result.snapshot.history[0].details, "Expense Ice was recorded for 35.50.");
  EXPECT_EQ(result.snapshot.history[0].amount, 35.5);
  EXPECT_EQ(result.snapshot.history[0].itemCount, 0);
  EXPECT_EQ(describeLocalHubPayload("add_expense", payload), "expense=expense-2");

  // An id of blanks is refused with an exception instead of being stored, since a later expense
  // could not be matched to it by id.
  payload["expense"]["id"] = "  ";
  EXPECT_THROW(applyLocalHubCommand(snapshot, "add_expense", payload, m_clock, [] { return 1; }), StateError);
}

}  // namespace
}  // namespace kivo
