/*
 * Works out the next point-of-sale snapshot from the current one plus an order or an expense,
 * always on copies, so a thrown error leaves the input snapshot as it was. Saving an order undoes
 * its stored version, checks and takes the stock, counts the month and then rebuilds lists,
 * customers and history. Cancel, refund and reopen share one undo path built from the same restore
 * and reverse steps. The order rules end in copySellerPosSnapshot, which swaps in the members that
 * changed. The number checks for orders and expenses stand apart: the snapshot rules do not call
 * them.
 */
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include "core/errors/state_error.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kivo {

namespace {

// Bounds the stock only when a sale is taken: a stock of 1000005 less 2 sold becomes 999999.
// Restoring stock does not apply it.
constexpr std::int64_t kLocalPosStockCeiling = 999999;

// Spaces around an id do not count, so " A1" matches "A1"; upper and lower case still differ.
bool matchingOrderId(const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); }

// The pointer leads into the vector passed in, so it must not be used once that vector is
// reassigned or changed. Null means no match; with several matches the first is returned.
const LocalPosOrder* findMatchingOrder(const std::vector<LocalPosOrder>& orders, const QString& id) {
  const auto found =
      std::find_if(orders.begin(), orders.end(), [&](const LocalPosOrder& o) { return matchingOrderId(o.id, id); });
  return found == orders.end() ? nullptr : &*found;
}

// The requested quantity per product id, in the order each id first occurs.
std::vector<std::pair<QString, std::int64_t>> quantitiesByProduct(const LocalPosOrder& order) {
  // A vector searched in line order, not a map, because the stock check reports the first short
  // product in the order the lines name them. Lines A x2, B x1, A x3 give A 5, B 1.
  std::vector<std::pair<QString, std::int64_t>> sums;
  for (const LocalPosOrderItem& line : order.items) {
    const auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == line.productId; });
    if (found == sums.end()) {
      sums.emplace_back(line.productId, line.qty);
    } else {
      found->second += line.qty;
    }
  }
  return sums;
}

// A product the order does not name counts as 0, which the stock functions take as "leave this
// product alone".
std::int64_t quantityOf(const std::vector<std::pair<QString, std::int64_t>>& sums, const QString& productId) {
  const auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == productId; });
  return found == sums.end() ? 0 : found->second;
}

// The fixed parts are read as Latin-1, so they must not hold other characters. The id goes in as
// stored, without trimming.
QString localOrderText(const char* before, const LocalPosOrder& order, const char* after) {
  return QLatin1String(before) + order.id + QLatin1String(after);
}

QString localPosNowIso(const TimeSource& clock) { return pos_json::isoText(clock.now().toLocalTime()); }

// Cancel, refund and reopen: a stored order (matching id) gives its stock and its month back; the
// order leaves both lists and the history records it under `typeText`.
SellerPosSnapshot undoStoredLocalOrder(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                       const QString& details, const QString& title, const QString& typeText,
                                       const TimeSource& clock) {
  std::vector<PosLocalProduct> products = snapshot.products;
  LocalPosMonthlySummaries summaries = snapshot.monthlySummaries;
  // Both lists are searched because a completed order is left only among the sales. Without this
  // test, an order that is not stored would add stock that was never taken. The quantities and the
  // month come from the order passed in, so its lines and creation time have to agree with the
  // stored version.
  if (findMatchingOrder(snapshot.orders, order.id) || findMatchingOrder(snapshot.salesOrders, order.id)) {
    products = restoreProductsFromLocalOrder(products, order);
    summaries = reverseLocalOrderFromSummary(summaries, order, clock);
  }
  SellerPosSnapshotChanges changes;
  changes.products = std::move(products);
  changes.salesOrders = removeLocalOrderById(snapshot.salesOrders, order.id);
  changes.monthlySummaries = std::move(summaries);
  // The entry is written whether or not the order was found above.
  changes.history = prependLocalPosHistory({buildSnapshotHistoryEntry(details, order, title, typeText, clock)},
                                           snapshot.history);
  return copySellerPosSnapshot(snapshot, removeLocalOrderById(snapshot.orders, order.id), std::move(changes));
}

}  // namespace

// Adding and reversing a sale both find their month through here, so a creation time that parses
// leads both to the same summary.
QString localPosMonthKeyFromIso(const QString& iso, const TimeSource& clock) {
  return pos_json::monthKey(pos_json::parseIso(iso).value_or(clock.now().toLocalTime()));
}

std::vector<LocalPosOrder> removeLocalOrderById(const std::vector<LocalPosOrder>& orders, const QString& id) {
  std::vector<LocalPosOrder> kept;
  for (const LocalPosOrder& order : orders) {
    // Drops every match, so repeated copies of an order leave together.
    if (!matchingOrderId(order.id, id)) kept.push_back(order);
  }
  return kept;
}

// Builds on the summed quantities, so an order naming a product on two lines (2 and 1) raises a
// stock of 3 to 6 in one step. A product that is no longer in the list is not created again; its
// quantity is passed over.
std::vector<PosLocalProduct> restoreProductsFromLocalOrder(const std::vector<PosLocalProduct>& products,
                                                           const LocalPosOrder& order) {
  const auto sums = quantitiesByProduct(order);
  std::vector<PosLocalProduct> result;
  result.reserve(products.size());
  for (const PosLocalProduct& product : products) {
    const std::int64_t returned = quantityOf(sums, product.id);
    result.push_back(returned > 0 ? product.copyWith(product.stock + returned) : product);
  }
  return result;
}

std::vector<PosLocalProduct> takeLocalOrderFromStock(const std::vector<PosLocalProduct>& products, const LocalPosOrder& order) {
  const auto sums = quantitiesByProduct(order);
  std::vector<PosLocalProduct> result;
  result.reserve(products.size());
  for (const PosLocalProduct& product : products) {
    const std::int64_t sold = quantityOf(sums, product.id);
    // With a stock of 5, selling 2 leaves 3 and selling 7 leaves 0. The result is used only when
    // something was sold, so a product outside the order keeps its stock even above the ceiling.
    const std::int64_t left = std::clamp<std::int64_t>(product.stock - sold, 0, kLocalPosStockCeiling);
    result.push_back(sold <= 0 ? product : product.copyWith(left));
  }
  return result;
}

LocalPosMonthlySummaries addLocalOrderToSummary(const LocalPosMonthlySummaries& summaries, const LocalPosOrder& order,
                                                const TimeSource& clock) {
  const QString month = localPosMonthKeyFromIso(order.createdAtIso, clock);
  const LocalPosMonthlySummary* stored = summaries.find(month);
  LocalPosMonthlySummary summary;
  // The first sale of a month starts from a default summary that carries only the month key.
  if (stored) {
    summary = *stored;
  } else {
    summary.month = month;
  }
  // The delivery fee stays out: on a month of 100, items of 50 with a discount of 10 and a fee of
  // 5 give 140. The reversal must use the same amount, or edits and cancels would leave a
  // remainder in the month.
  summary.grossSales += order.netItemsSubtotal();
  summary.salesCount += 1;
  // This is the time of the order added last, not the latest time among the month's orders.
  summary.lastOrderAtIso = order.createdAtIso;
  LocalPosMonthlySummaries result = summaries;
  result.set(month, std::move(summary));
  return result;
}

LocalPosMonthlySummaries reverseLocalOrderFromSummary(const LocalPosMonthlySummaries& summaries,
                                                      const LocalPosOrder& order, const TimeSource& clock) {
  const QString month = localPosMonthKeyFromIso(order.createdAtIso, clock);
  const LocalPosMonthlySummary* stored = summaries.find(month);
  if (!stored) return summaries;
  LocalPosMonthlySummary::Changes reversal;
  // The floor keeps a month from turning negative, be it from rounding in repeated additions and
  // subtractions or from an order larger than what is stored: 30 less 40 gives 0.
  reversal.grossSales = std::max(0.0, stored->grossSales - order.netItemsSubtotal());
  reversal.salesCount = std::max<std::int64_t>(0, stored->salesCount - 1);
  LocalPosMonthlySummaries result = summaries;
  result.set(month, stored->copyWith(reversal));
  return result;
}

// Compares the sum per product, not each line: two lines of 3 against a stock of 5 fail as 6,
// though each alone would fit. It must run before takeLocalOrderFromStock, whose clamp would turn
// a shortage into a stock of 0 without any error.
void assertLocalPosStockAvailable(const std::vector<PosLocalProduct>& products, const LocalPosOrder& order) {
  for (const auto& [productId, requested] : quantitiesByProduct(order)) {
    // Matters when the stock is below 0: a request of 0 against a stock of -1 would otherwise
    // count as too much.
    if (requested <= 0) continue;
    std::int64_t available = 0;
    for (const PosLocalProduct& product : products) {
      if (product.id == productId) available = product.stock;  // a later duplicate wins
    }
    if (requested > available) throw StateError(QStringLiteral("insufficient_stock:") + productId);
  }
}

std::optional<QString> localPosOrderAmountFault(const LocalPosOrder& order) {
  // The finite test is needed because NaN compares false with everything and would pass the limit.
  // Only size is judged here: -5 passes, -2e9 does not. The sign is checked by localPosOrderFault.
  const auto beyond = [](double value) { return !std::isfinite(value) || std::abs(value) > kLocalPosAmountLimit; };
  for (const LocalPosOrderItem& line : order.items) {
    // Tested on both sides instead of through std::abs, which overflows for the lowest 64-bit
    // integer.
    if (static_cast<double>(line.qty) > kLocalPosAmountLimit || static_cast<double>(line.qty) < -kLocalPosAmountLimit) {
      return QStringLiteral("qty");
    }
    if (beyond(line.unitPrice)) return QStringLiteral("price");
  }
  if (beyond(order.deliveryFee)) return QStringLiteral("fee");
  // The discount's value is held to the size limit too, while the later sign check looks at the
  // discount amount alone.
  if (beyond(order.discountAmount) || beyond(order.discountValue)) return QStringLiteral("discount");
  if (beyond(order.total)) return QStringLiteral("total");
  return std::nullopt;
}

std::optional<QString> localPosOrderFault(const LocalPosOrder& order) {
  // Size comes first, so an order with several faults reports an excessive amount before a
  // negative one, and the sum below works on bounded numbers.
  if (std::optional<QString> fault = localPosOrderAmountFault(order)) return fault;
  for (const LocalPosOrderItem& line : order.items) {
    if (line.qty < 1) return QStringLiteral("qty");
    if (!std::isfinite(line.unitPrice) || line.unitPrice < 0) return QStringLiteral("price");
  }
  if (!std::isfinite(order.deliveryFee) || order.deliveryFee < 0) return QStringLiteral("fee");
  if (!std::isfinite(order.discountAmount) || order.discountAmount < 0) return QStringLiteral("discount");
  // Net items of 90 and a fee of 15 expect 105: a total of 105.004 passes, 105.01 is a fault. The
  // margin absorbs floating-point rounding, which an exact comparison would reject.
  const double expected = order.netItemsSubtotal() + order.deliveryFee;
  if (!std::isfinite(order.total) || std::abs(order.total - expected) > 0.005) return QStringLiteral("total");
  return std::nullopt;
}

void assertLocalPosOrderAddsUp(const LocalPosOrder& order) {
  if (const std::optional<QString> fault = localPosOrderFault(order)) {
    throw StateError(QStringLiteral("invalid_order:") + *fault);
  }
}

std::optional<QString> localPosExpenseFault(const LocalPosExpenseEntry& expense) {
  // Both 0 and the limit itself are accepted. NaN needs the finite test, as neither comparison
  // would catch it.
  if (!std::isfinite(expense.amount) || expense.amount < 0 || expense.amount > kLocalPosAmountLimit) {
    return QStringLiteral("amount");
  }
  return std::nullopt;
}

void assertLocalPosExpenseValid(const LocalPosExpenseEntry& expense) {
  if (const std::optional<QString> fault = localPosExpenseFault(expense)) {
    throw StateError(QStringLiteral("invalid_expense:") + *fault);
  }
}

LocalPosHistoryEntry buildSnapshotHistoryEntry(const QString& details, const LocalPosOrder& order, const QString& title,
                                               const QString& type, const TimeSource& clock) {
  // The id is only as distinct as the type and the microsecond: two entries of one type built at
  // the same clock reading share it. Code that builds several at once has to set its own ids, as
  // completeAllOrdersInSnapshot does.
  return LocalPosHistoryEntry{
      .id = type + u'-' + QString::number(clock.nowMicros()),
      .createdAtIso = localPosNowIso(clock),
      .type = type,
      .title = title,
      .details = details,
      .amount = order.total,
      .itemCount = order.itemCount(),
      .orderId = order.id,
      .customerName = order.customerName,
      .customerPhone = order.customerPhone,
  };
}

// An unset member of `changes` keeps the old value, while one set to an empty list clears it. The
// active orders have no such choice and are replaced on each call, so a caller that wants to keep
// them must pass them in.
SellerPosSnapshot copySellerPosSnapshot(const SellerPosSnapshot& snapshot, std::vector<LocalPosOrder> orders,
                                        SellerPosSnapshotChanges changes) {
  SellerPosSnapshot copy = snapshot;
  copy.orders = std::move(orders);
  if (changes.products) copy.products = std::move(*changes.products);
  if (changes.salesOrders) copy.salesOrders = std::move(*changes.salesOrders);
  if (changes.customerRecords) copy.customerRecords = std::move(*changes.customerRecords);
  if (changes.monthlySummaries) copy.monthlySummaries = std::move(*changes.monthlySummaries);
  if (changes.history) copy.history = std::move(*changes.history);
  return copy;
}

std::vector<LocalPosCustomerRecord> mergeSnapshotCustomerRecords(const std::vector<LocalPosCustomerRecord>& records,
                                                                 const LocalPosOrder& order) {
  const std::optional<LocalPosCustomerRecord> fromOrder = LocalPosCustomerRecord::fromOrder(order);
  // Returns the records as they are, without the merging of duplicates and the sorting done below.
  if (!fromOrder) return records;
  std::vector<LocalPosCustomerRecord> merged;
  // Searches `merged` afresh on each call, because push_back can invalidate an iterator found
  // earlier.
  const auto slotOf = [&merged](const QString& phone) {
    return std::find_if(merged.begin(), merged.end(),
                        [&](const LocalPosCustomerRecord& r) { return r.normalizedPhone == phone; });
  };
  for (const LocalPosCustomerRecord& record : records) {
    // Of stored records that share a phone, the later one in the list takes over the place of the
    // earlier, whatever their times.
    if (const auto slot = slotOf(record.normalizedPhone); slot != merged.end()) {
      *slot = record;
    } else {
      merged.push_back(record);
    }
  }
  // The order's record replaces the stored one only when it is strictly newer; on equal times the
  // stored record stays.
  if (const auto slot = slotOf(fromOrder->normalizedPhone); slot == merged.end()) {
    merged.push_back(*fromOrder);
  } else if (fromOrder->lastOrderAt > slot->lastOrderAt) {
    *slot = *fromOrder;
  }
  // Stable, so customers with equal times keep their relative order from one save to the next.
  std::stable_sort(merged.begin(), merged.end(), [](const LocalPosCustomerRecord& a, const LocalPosCustomerRecord& b) {
    return a.lastOrderAt > b.lastOrderAt;
  });
  return merged;
}

SellerPosSnapshot applySavedOrderToSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                            const TimeSource& clock) {
  std::vector<PosLocalProduct> products = snapshot.products;
  std::vector<LocalPosOrder> active = snapshot.orders;
  std::vector<LocalPosOrder> sales = snapshot.salesOrders;
  LocalPosMonthlySummaries summaries = snapshot.monthlySummaries;
  // The active orders are searched first, then the sales, where an already completed order is
  // still found.
  const LocalPosOrder* previous = findMatchingOrder(active, order.id);
  if (!previous) previous = findMatchingOrder(sales, order.id);
  if (previous) {
    // A copy is needed: `previous` points into `active` or `sales`, and both are reassigned below
    // while the old version is still in use.
    const LocalPosOrder undone = *previous;
    // Undoing comes before the stock check so that an edit can reuse its own goods. With 1 left in
    // stock and 4 in the stored version, raising the order to 5 passes, since 1 + 4 covers it;
    // checked first, it would fail.
    products = restoreProductsFromLocalOrder(products, undone);
    active = removeLocalOrderById(active, undone.id);
    sales = removeLocalOrderById(sales, undone.id);
    summaries = reverseLocalOrderFromSummary(summaries, undone, clock);
  }
  // May throw; up to here only local copies have changed, so nothing has to be rolled back.
  assertLocalPosStockAvailable(products, order);
  products = takeLocalOrderFromStock(products, order);
  // Together with the reversal above, an edited order still counts as one sale, and moves to
  // another month if its creation time did.
  summaries = addLocalOrderToSummary(summaries, order, clock);

  // The saved order goes to the front of both lists. The working copies are not read again, so
  // their orders can be moved out.
  std::vector<LocalPosOrder> nextActive{order};
  for (LocalPosOrder& other : active) {
    if (other.id != order.id) nextActive.push_back(std::move(other));
  }
  std::vector<LocalPosOrder> nextSales{order};
  for (LocalPosOrder& other : sales) {
    if (other.id != order.id) nextSales.push_back(std::move(other));
  }
  // The flag chooses only the wording. Whether an older version is undone depends on the lookup
  // above, and both cases are recorded as "sale".
  const LocalPosHistoryEntry entry =
      order.isEditedRevision
          ? buildSnapshotHistoryEntry(localOrderText("Order ", order, " was updated through the local host."), order,
                                      QStringLiteral("Local POS order updated"), QStringLiteral("sale"), clock)
          : buildSnapshotHistoryEntry(localOrderText("Order ", order, " was created through the local host."), order,
                                      QStringLiteral("Local POS sale"), QStringLiteral("sale"), clock);
  SellerPosSnapshotChanges changes;
  changes.products = std::move(products);
  changes.salesOrders = std::move(nextSales);
  changes.customerRecords = mergeSnapshotCustomerRecords(snapshot.customerRecords, order);
  changes.monthlySummaries = std::move(summaries);
  changes.history = prependLocalPosHistory({entry}, snapshot.history);
  return copySellerPosSnapshot(snapshot, std::move(nextActive), std::move(changes));
}

// Only the active list is updated; the copy among the sales, the stock, the months and the history
// stay as they are. If no id is exactly equal, the orders do not change but the customer is still
// merged.
SellerPosSnapshot replaceActiveOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order) {
  std::vector<LocalPosOrder> active = snapshot.orders;
  for (LocalPosOrder& stored : active) {
    if (stored.id == order.id) stored = order;
  }
  SellerPosSnapshotChanges changes;
  changes.customerRecords = mergeSnapshotCustomerRecords(snapshot.customerRecords, order);
  return copySellerPosSnapshot(snapshot, std::move(active), std::move(changes));
}

// Stock and month are not touched, because both were settled when the order was saved.
SellerPosSnapshot completeOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                          const TimeSource& clock) {
  const LocalPosHistoryEntry entry =
      buildSnapshotHistoryEntry(localOrderText("Order ", order, " was completed on the local host."), order,
                                QStringLiteral("Local order completed"), QStringLiteral("completed"), clock);
  SellerPosSnapshotChanges changes;
  changes.history = prependLocalPosHistory({entry}, snapshot.history);
  return copySellerPosSnapshot(snapshot, removeLocalOrderById(snapshot.orders, order.id), std::move(changes));
}

SellerPosSnapshot completeAllOrdersInSnapshot(const SellerPosSnapshot& snapshot, const TimeSource& clock) {
  // The clock is read once for the whole batch, so the entries share one time and differ in their
  // position.
  const qint64 micros = clock.nowMicros();
  const QString createdAtIso = localPosNowIso(clock);
  std::vector<LocalPosHistoryEntry> entries;
  // No more entries are built than the history limit, however many orders are active.
  for (std::size_t i = 0; i < snapshot.orders.size() && i < kLocalPosHistoryLimit; ++i) {
    const LocalPosOrder& order = snapshot.orders[i];
    LocalPosHistoryEntry entry =
        buildSnapshotHistoryEntry(localOrderText("Order ", order, " was completed on the local host."), order,
                                  QStringLiteral("Local order completed"), QStringLiteral("completed"), clock);
    // Replaces the id from the builder, which could repeat within one microsecond. At 5000
    // microseconds the first two become "completed-5000-0" and "completed-5000-1".
    entry.id = QStringLiteral("completed-%1-%2").arg(micros).arg(i);
    entry.createdAtIso = createdAtIso;
    entries.push_back(std::move(entry));
  }
  SellerPosSnapshotChanges changes;
  changes.history = prependLocalPosHistory(std::move(entries), snapshot.history);
  // The empty list clears the active orders, whatever the number of entries built; the sales are
  // carried over.
  return copySellerPosSnapshot(snapshot, {}, std::move(changes));
}

SellerPosSnapshot finalizeOrderMutationInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                                  const QString& details, const QString& title,
                                                  LocalPosHistoryType type, const TimeSource& clock) {
  return undoStoredLocalOrder(snapshot, order, details, title, localPosHistoryTypeText(type), clock);
}

ReopenedLocalPosOrder reopenOrderInSnapshot(const SellerPosSnapshot& snapshot, const LocalPosOrder& order,
                                            const TimeSource& clock) {
  // The order is now in neither list, so saving the draft later finds no earlier version in this
  // snapshot and takes stock and month afresh.
  return ReopenedLocalPosOrder{
      .snapshot = undoStoredLocalOrder(snapshot, order,
                                       localOrderText("Order ", order, " was reopened on the local host."),
                                       QStringLiteral("Order reopened for editing"), QStringLiteral("edited"), clock),
      .draftOrder = order.toJson(),
  };
}

QString localOrderCancelledDetails(const LocalPosOrder& order) {
  return localOrderText("Order ", order, " was cancelled on the local host.");
}

QString localRefundRecordedDetails(const LocalPosOrder& order) {
  return localOrderText("Refund was recorded for order ", order, " on the local host.");
}

SellerPosSnapshot addExpenseToSnapshot(const SellerPosSnapshot& snapshot, const LocalPosExpenseEntry& expense,
                                       const QString& historyTitle, const QString& historyDetails, const TimeSource& clock) {
  SellerPosSnapshot next = snapshot;
  // The new expense goes in before the loop and so counts towards the limit: with a limit of 400,
  // at most 399 stored ones follow. The oldest places at the end of the list are the ones cut.
  next.expenses = {expense};
  for (const LocalPosExpenseEntry& stored : snapshot.expenses) {
    if (next.expenses.size() >= kLocalPosExpenseLimit) break;
    if (stored.id != expense.id) next.expenses.push_back(stored);
  }
  LocalPosHistoryEntry entry;
  // The id comes from the clock but the time from the expense, so an expense entered late keeps
  // its own time in the history.
  entry.id = QStringLiteral("expense-") + QString::number(clock.nowMicros());
  entry.createdAtIso = expense.createdAtIso;
  entry.type = QStringLiteral("expense");
  entry.title = historyTitle;
  entry.details = historyDetails;
  entry.amount = expense.amount;
  next.history = prependLocalPosHistory({std::move(entry)}, snapshot.history);
  return next;
}

}  // namespace kivo
