#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class TimeSource;

// The rules that turn one point-of-sale snapshot into the next when a saved order is created,
// edited, completed, reopened, cancelled, refunded or changed. Each is a pure function: it leaves
// its inputs alone and stores nothing; the caller writes the result. Orders match by "matching
// id" (both trimmed) or "same id" (exactly equal), as each rule says. History titles and details
// are fixed English texts.
//
// Money of a month: a sale adds exactly its net items subtotal (items less the discount, never
// below 0, without the delivery fee) to the month of its own creation time, and its reversal
// takes exactly that amount away again, on every device and every path.

// "YYYY-MM" of the ISO time, or of the current local time when it does not parse.
QString localPosMonthKeyFromIso(const QString& iso, const TimeSource& clock);

// The orders whose id does not match `id` (trimmed comparison), in their order.
std::vector<LocalPosOrder> removeLocalOrderById(const std::vector<LocalPosOrder>& orders, const QString& id);

// The order's quantities added back to the stock of its products (same id), without bound.
std::vector<PosLocalProduct> restoreProductsFromLocalOrder(const std::vector<PosLocalProduct>& products,
                                                           const LocalPosOrder& order);

// The order's quantities taken from the stock of its products (same id), each kept within
// 0..999999; products the order does not name unchanged.
std::vector<PosLocalProduct> takeLocalOrderFromStock(const std::vector<PosLocalProduct>& products,
                                                     const LocalPosOrder& order);

// The order added to the summary of its month: net items subtotal added, one more sale, its
// creation time as the last order.
LocalPosMonthlySummaries addLocalOrderToSummary(const LocalPosMonthlySummaries& summaries, const LocalPosOrder& order,
                                                const TimeSource& clock);
// The order taken out of its month: net items subtotal and one sale less, neither below 0; the
// summaries unchanged when that month has none.
LocalPosMonthlySummaries reverseLocalOrderFromSummary(const LocalPosMonthlySummaries& summaries,
                                                      const LocalPosOrder& order, const TimeSource& clock);

// Throws StateError("insufficient_stock:<product id>") for the first product, in the order the
// lines name them, whose requested quantity is above its stock (0 for a product not listed).
// A quantity of 0 or less never fails.
void assertLocalPosStockAvailable(const std::vector<PosLocalProduct>& products, const LocalPosOrder& order);

// The most any quantity, price, fee, discount or total of an order may be: no sale of a shop comes
// near it, and sums of such amounts over every sale a device can hold stay far from overflowing.
inline constexpr double kLocalPosAmountLimit = 1e9;

// The highest queue number a day's counter may stand at: no day of a shop comes near it.
inline constexpr std::int64_t kLocalPosQueueNumberLimit = 1000000000;

// Why an order's numbers are beyond what any sale can hold, if they are: "qty" for a line quantity
// above the limit, "price", "fee", "discount" or "total" for one of those (the discount's value
// too) that is no finite number or above the limit.
std::optional<QString> localPosOrderAmountFault(const LocalPosOrder& order);
// Why an order cannot be stored as a sale, if it cannot: its amounts (above), "qty" for a line
// whose quantity is below 1, "price" for a line whose unit price is below 0, "fee" or "discount"
// for a delivery fee or discount amount below 0, "total" for a total that is not the lines less
// the discount (never below 0) plus the fee, to within half a piastre.
std::optional<QString> localPosOrderFault(const LocalPosOrder& order);
// Throws StateError("invalid_order:<fault>") for such an order.
void assertLocalPosOrderAddsUp(const LocalPosOrder& order);

// A history entry about the order: id "<type>-<epoch microseconds>", the current local time, the
// order's total, item count, id and customer.
LocalPosHistoryEntry buildSnapshotHistoryEntry(const QString& details, const LocalPosOrder& order, const QString& title,
                                               const QString& type, const TimeSource& clock);

// Members to replace in a copy of a snapshot; the others are carried over.
struct SellerPosSnapshotChanges {
  std::optional<std::vector<PosLocalProduct>> products;
  std::optional<std::vector<LocalPosOrder>> salesOrders;
  std::optional<std::vector<LocalPosCustomerRecord>> customerRecords;
  std::optional<LocalPosMonthlySummaries> monthlySummaries;
  std::optional<std::vector<LocalPosHistoryEntry>> history;
};
SellerPosSnapshot copySellerPosSnapshot(const SellerPosSnapshot& snapshot, std::vector<LocalPosOrder> orders,
                                        SellerPosSnapshotChanges changes = {});

// The order's customer added or refreshed (one record per normalised phone, the later order
// wins), newest order first; unchanged when the order's phone has no digit and no "+".
std::vector<LocalPosCustomerRecord> mergeSnapshotCustomerRecords(const std::vector<LocalPosCustomerRecord>& records,
                                                                 const LocalPosOrder& order);

// A new sale or an edited order: the previous version (if any) is undone first, then the stock is
// checked and taken (clamped to 0..999999), the month counted, the order put first in the active
// orders and the sales, the customer merged and a "sale" entry added. Throws the stock check's
// StateError, returning nothing.
SellerPosSnapshot applySavedOrderToSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                            const TimeSource& clock);
// Driver, cash and delivery changes: the active order with the same id replaced in place; the
// customer merged.
SellerPosSnapshot replaceActiveOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order);
// The order leaves the active orders (matching id) with a "completed" entry; it stays a sale.
SellerPosSnapshot completeOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                          const TimeSource& clock);
// Every active order completed, with entries "completed-<microseconds>-<position>".
SellerPosSnapshot completeAllOrdersInSnapshot(const SellerPosSnapshot& snapshot, const TimeSource& clock);

struct ReopenedLocalPosOrder {
  SellerPosSnapshot snapshot;
  Json draftOrder;  // the order's JSON form, for the cart of the device that asked
};
// Undone as a cancel is, with an "edited" entry.
ReopenedLocalPosOrder reopenOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                            const TimeSource& clock);
// Cancel or refund: when the order is stored (matching id), its stock and month are restored;
// it leaves both lists and the history gets an entry of the given type.
SellerPosSnapshot finalizeOrderMutationInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                                  const QString& details, const QString& title,
                                                  LocalPosHistoryType type, const TimeSource& clock);

// Why an expense cannot be stored, if it cannot: "amount" for an amount that is no finite number,
// below 0 or above kLocalPosAmountLimit, so that what the expenses add up to stays a number.
std::optional<QString> localPosExpenseFault(const LocalPosExpenseEntry& expense);
// Throws StateError("invalid_expense:<fault>") for such an expense.
void assertLocalPosExpenseValid(const LocalPosExpenseEntry& expense);

// A till expense recorded: `expense` first among the expenses (a stored one with the same id
// dropped, 400 kept at most) and an "expense" history entry first in the history, with the
// expense's time and amount, no items, the given title and details, and the id "expense-" and
// the clock's microseconds.
SellerPosSnapshot addExpenseToSnapshot(const SellerPosSnapshot& snapshot, const LocalPosExpenseEntry& expense,
                                       const QString& historyTitle, const QString& historyDetails, const TimeSource& clock);

// The hub's fixed texts for a cancel and a refund of an order.
QString localOrderCancelledDetails(const LocalPosOrder& order);
QString localRefundRecordedDetails(const LocalPosOrder& order);
inline constexpr const char* kLocalOrderCancelledTitle = "Local order cancelled";
inline constexpr const char* kLocalRefundRecordedTitle = "Local refund recorded";

}  // namespace kivo
