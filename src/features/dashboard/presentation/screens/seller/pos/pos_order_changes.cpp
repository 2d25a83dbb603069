/*
 * Applies later changes to saved orders: completing, cancelling, refunding, reopening and
 * replacing them, one by one or, for completing, as a batch. Each change carries a command with a
 * JSON payload for the local host and an equivalent function that rewrites a snapshot. The runner
 * uses the first when the hub writes through a host; otherwise it applies the second inside a
 * store update and pushes the new snapshot. Snapshot functions look the order up again in the
 * latest snapshot, except for a replacement, which uses the order it was given.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_order_changes.h"

#include "core/errors/state_error.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace kivo {

namespace {

// Puts the order under the "order" key, where payloadOrderOf looks for it.
Json savedOrderPayload(const LocalPosOrder& order) {
  Json payload = Json::object();
  payload["order"] = order.toJson();
  return payload;
}

// Gives a default order when the payload holds none, as with the batch change built in
// completeAllSavedPosOrders.
LocalPosOrder payloadOrderOf(const Json& payload) {
  const auto found = payload.find("order");
  return found != payload.end() && found->is_object() ? LocalPosOrder::fromJson(*found) : LocalPosOrder{};
}

// The order of that id as the snapshot stores it (active first, then sales), else the given copy.
LocalPosOrder storedSavedOrder(const SellerPosSnapshot& snapshot, const LocalPosOrder& order) {
  // Ids are compared trimmed on both sides, so stray blanks do not hide a match.
  const QString id = order.id.trimmed();
  for (const std::vector<LocalPosOrder>* list : {&snapshot.orders, &snapshot.salesOrders}) {
    const auto found =
        std::find_if(list->begin(), list->end(), [&](const LocalPosOrder& o) { return o.id.trimmed() == id; });
    if (found != list->end()) return *found;
  }
  return order;
}

LocalPosHistoryEntry savedOrderEntry(const SavedPosHistoryTexts& texts, const LocalPosOrder& order,
                                     const QString& type, const TimeSource& clock) {
  LocalPosHistoryEntry entry = buildSnapshotHistoryEntry(texts.details, order, texts.title, type, clock);
  // Without customer details the name and phone are cleared to no value, not to empty text.
  if (!texts.withCustomer) {
    entry.customerName.reset();
    entry.customerPhone.reset();
  }
  return entry;
}

// The order rules put exactly one new entry at the head of the history; this screen's own wording
// (and id) takes its place.
SellerPosSnapshot withHeadEntry(SellerPosSnapshot snapshot, LocalPosHistoryEntry entry) {
  if (snapshot.history.empty()) {
    snapshot.history.push_back(std::move(entry));
  } else {
    snapshot.history.front() = std::move(entry);
  }
  return snapshot;
}

// Shared by cancelling and refunding, which differ only in command and history type. The clock is
// captured by reference and read when the change is applied, so it must outlive the returned
// change.
SavedPosOrderChange reversingChange(const LocalPosOrder& order, SavedPosHistoryTexts texts, const TimeSource& clock,
                                    LocalPosHistoryType type, const char* command) {
  SavedPosOrderChange change;
  change.command = QString::fromLatin1(command);
  change.payload = savedOrderPayload(order);
  change.localChange = [order, texts = std::move(texts), &clock, type](const SellerPosSnapshot& latest) {
    // The snapshot may have moved on since the order was shown, so both the reversal and its
    // history entry use the stored copy.
    const LocalPosOrder stored = storedSavedOrder(latest, order);
    SellerPosSnapshot next = finalizeOrderMutationInSnapshot(latest, stored, texts.details, texts.title, type, clock);
    const QString typeText = type == LocalPosHistoryType::cancelled ? QStringLiteral("cancelled")
                                                                    : QStringLiteral("refunded");
    return withHeadEntry(std::move(next), savedOrderEntry(texts, stored, typeText, clock));
  };
  return change;
}

// With a live hub the snapshot comes from the hub itself. Once the hub is gone, the reply's own
// snapshot is used, or a default one if it has none. A missing or empty "draftOrder" leaves the
// draft unset.
SavedPosOrderChangeResult clientChangeResult(const LocalHubClient* hub, const Json& reply) {
  SavedPosOrderChangeResult result;
  if (hub) {
    result.snapshot = hub->snapshot().value_or(SellerPosSnapshot{});
  } else if (const auto snapshot = reply.find("snapshot"); snapshot != reply.end() && snapshot->is_object()) {
    result.snapshot = SellerPosSnapshot::fromMap(*snapshot);
  }
  const auto draft = reply.find("draftOrder");
  if (draft != reply.end() && draft->is_object() && !draft->empty()) result.draftOrder = LocalPosOrder::fromJson(*draft);
  return result;
}

}  // namespace

// Throws a StateError before anything is sent or written when the hub has no store, even if the
// change would go through the host.
QCoro::Task<SavedPosOrderChangeResult> changeSavedPosOrder(LocalHubClient& hub, SavedPosOrderChange change) {
  SellerPosLocalStore* store = hub.store();
  if (!store) throw StateError(QStringLiteral("local_store_unavailable"));
  // The hub can be destroyed during any wait below, so it is tested through this pointer after
  // waiting and before it is used again.
  QPointer<LocalHubClient> self(&hub);
  if (hub.writesThroughLocalHost()) {
    const Json reply = co_await hub.sendLocalHubCommand(change.command, change.payload);
    SavedPosOrderChangeResult result = clientChangeResult(self.data(), reply);
    if (self) self->noteOwnActiveOrders(result.snapshot);
    co_return result;
  }
  SavedPosOrderChangeResult result;
  const LocalPosOrder sent = payloadOrderOf(change.payload);
  const bool reopens = change.reopensOrder;
  // The transform is moved into the store, so the draft it finds is passed back through shared
  // memory that both sides hold.
  auto draft = std::make_shared<std::optional<LocalPosOrder>>();
  // A named transform: gcc 12 destroys a temporary of a co_await expression twice.
  SellerPosLocalStore::Transform transform = [&change, sent, reopens, draft](const SellerPosSnapshot& latest) {
    // Captured before the change is applied, so the draft is the order as it was stored, not as
    // reopening leaves it.
    if (reopens) *draft = storedSavedOrder(latest, sent);
    return change.localChange(latest);
  };
  result.snapshot = co_await store->update(std::move(transform));
  result.draftOrder = *draft;
  // The store is already updated at this point; without the hub only noting the active orders and
  // pushing are skipped.
  if (!self) co_return result;
  hub.noteOwnActiveOrders(result.snapshot);
  co_await hub.pushSnapshotToLocalHub();
  co_return result;
}

SavedPosOrderChange completeSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                                const TimeSource& clock) {
  SavedPosOrderChange change;
  change.command = QStringLiteral("complete_order");
  change.payload = savedOrderPayload(order);
  // The order and texts are owned by the function, but the clock is only referenced and must still
  // exist when the change runs.
  change.localChange = [order, texts = std::move(texts), &clock](const SellerPosSnapshot& latest) {
    const LocalPosOrder stored = storedSavedOrder(latest, order);
    return withHeadEntry(completeOrderInSnapshot(latest, stored, clock),
                         savedOrderEntry(texts, stored, QStringLiteral("completed"), clock));
  };
  return change;
}

SavedPosOrderChange cancelSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock) {
  return reversingChange(order, std::move(texts), clock, LocalPosHistoryType::cancelled, "cancel_order");
}

SavedPosOrderChange refundSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock) {
  return reversingChange(order, std::move(texts), clock, LocalPosHistoryType::refunded, "refund_order");
}

SavedPosOrderChange reopenSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock) {
  SavedPosOrderChange change;
  change.command = QStringLiteral("reopen_order");
  change.payload = savedOrderPayload(order);
  // Tells changeSavedPosOrder to return the stored order as the draft when the change is applied
  // to the store.
  change.reopensOrder = true;
  change.localChange = [order, texts = std::move(texts), &clock](const SellerPosSnapshot& latest) {
    const LocalPosOrder stored = storedSavedOrder(latest, order);
    LocalPosHistoryEntry entry = savedOrderEntry(texts, stored, QStringLiteral("edited"), clock);
    // Replaces the id given by the entry builder with one made from the current microseconds, such
    // as "edit-1500" at 1500.
    entry.id = QStringLiteral("edit-") + QString::number(clock.nowMicros());
    return withHeadEntry(reopenOrderInSnapshot(latest, stored, clock).snapshot, std::move(entry));
  };
  return change;
}

SavedPosOrderChange replaceSavedPosOrderChange(const LocalPosOrder& changed, QString command, Json extraPayload) {
  SavedPosOrderChange change;
  change.command = std::move(command);
  change.payload = savedOrderPayload(changed);
  // Extra keys are added beside "order", and an extra key of the same name would overwrite it.
  // Anything but a JSON object is ignored.
  if (extraPayload.is_object()) {
    for (auto it = extraPayload.begin(); it != extraPayload.end(); ++it) change.payload[it.key()] = it.value();
  }
  change.localChange = [changed](const SellerPosSnapshot& latest) {
    // Uses the changed order as given, since it carries the new content; looking up the stored
    // copy would lose the edit. No history entry is written here.
    return replaceActiveOrderInSnapshot(latest, changed);
  };
  return change;
}

// Completes the targets still active in one pass and leaves the rest alone. A target listed twice
// is completed once, because the first match removes it from the active list.
SellerPosSnapshot completeSavedPosOrdersInSnapshot(const SellerPosSnapshot& snapshot,
                                                   const std::vector<LocalPosOrder>& targets,
                                                   const std::function<SavedPosHistoryTexts(const LocalPosOrder&)>& texts,
                                                   const TimeSource& clock) {
  const qint64 micros = clock.nowMicros();
  std::vector<LocalPosHistoryEntry> entries;
  std::vector<LocalPosOrder> active = snapshot.orders;
  for (const LocalPosOrder& target : targets) {
    const QString id = target.id.trimmed();
    const auto found =
        std::find_if(active.begin(), active.end(), [&](const LocalPosOrder& o) { return o.id.trimmed() == id; });
    if (found == active.end()) continue;  // completed, cancelled or reopened elsewhere meanwhile
    LocalPosHistoryEntry entry = savedOrderEntry(texts(*found), *found, QStringLiteral("completed"), clock);
    // One clock reading serves the whole batch and the running index keeps the ids apart: at 5000,
    // "completed-5000-0" then "completed-5000-1". A skipped target uses up no index.
    entry.id = QStringLiteral("completed-%1-%2").arg(micros).arg(entries.size());
    // Later entries take the first one's time, so the batch shares a single timestamp.
    if (!entries.empty()) entry.createdAtIso = entries.front().createdAtIso;
    entries.push_back(std::move(entry));
    // Only after the entry is built, because erasing invalidates the iterator it was read from.
    active.erase(found);
  }
  SellerPosSnapshotChanges changes;
  changes.history = prependLocalPosHistory(std::move(entries), snapshot.history);
  return copySellerPosSnapshot(snapshot, std::move(active), std::move(changes));
}

QCoro::Task<SellerPosSnapshot> completeAllSavedPosOrders(LocalHubClient& hub, std::vector<LocalPosOrder> targets,
                                                         std::function<SavedPosHistoryTexts(const LocalPosOrder&)> texts,
                                                         const TimeSource& clock) {
  SellerPosLocalStore* store = hub.store();
  if (!store) throw StateError(QStringLiteral("local_store_unavailable"));
  // Nothing to complete: the current snapshot is returned without a write or a command.
  if (targets.empty()) co_return co_await store->read();
  QPointer<LocalHubClient> self(&hub);
  if (hub.writesThroughLocalHost()) {
    SellerPosSnapshot last;
    // The host gets one command per order, each awaited before the next. If the hub disappears,
    // the remaining targets are not sent and the last snapshot received is returned.
    for (const LocalPosOrder& target : targets) {
      if (!self) break;
      // The texts stay empty because the host path sends only the command and payload and does not
      // run the local function.
      SavedPosOrderChange change = completeSavedPosOrderChange(target, {}, clock);
      SavedPosOrderChangeResult result = co_await changeSavedPosOrder(*self, std::move(change));
      last = std::move(result.snapshot);
    }
    co_return last;
  }
  // Without a host the whole batch is a single store update followed by one push. Command and
  // payload are left unset, as only the host path sends them.
  SavedPosOrderChange change;
  // Capturing by reference works because targets and texts live in this coroutine's frame until
  // the awaited change is done; the clock belongs to the caller and must last as long.
  change.localChange = [&targets, &texts, &clock](const SellerPosSnapshot& latest) {
    return completeSavedPosOrdersInSnapshot(latest, targets, texts, clock);
  };
  SavedPosOrderChangeResult result = co_await changeSavedPosOrder(hub, std::move(change));
  co_return std::move(result.snapshot);
}

}  // namespace kivo
