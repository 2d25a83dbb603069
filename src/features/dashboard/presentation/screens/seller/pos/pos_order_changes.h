#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class LocalHubClient;
class TimeSource;

// One change of a saved point-of-sale order, in both of its forms: the command a hub client sends
// to its host, and the change a host or stand-alone device makes to its own snapshot.
struct SavedPosOrderChange {
  // The hub command a client sends: "complete_order", "cancel_order", "refund_order",
  // "reopen_order", "set_delivery_status", "assign_driver", "clear_driver", "set_cash_status".
  QString command;
  // That command's payload ({"order": order.toJson(), ...}).
  Json payload;
  // On a host or stand-alone device: the change of the latest stored snapshot (run inside
  // SellerPosLocalStore::update), after which the result is pushed to the configured hosts.
  std::function<SellerPosSnapshot(const SellerPosSnapshot&)> localChange;
  // A reopen: on a device that is no client, the result's draftOrder is the payload's order as it
  // was stored just before the change (active orders first, then sales; the sent copy when none).
  bool reopensOrder = false;
};

struct SavedPosOrderChangeResult {
  SellerPosSnapshot snapshot;                // the snapshot after the change (the host's on a client)
  std::optional<LocalPosOrder> draftOrder;  // a reopen: the order to load into the cart
};

// The one path of every saved-order change of this device. On a client: the command (never a
// whole-snapshot push); the host's reply snapshot is adopted by the hub client, and a reopen's
// reply "draftOrder" (a non-empty map) becomes the result's draft. Else update + push. Either way
// the hub client's known order ids follow the new active orders. Failures pass through (the
// caller shows LocalHubClient::formatLocalHubError on a client, formatPosUiError otherwise); a
// device whose hub client has not loaded fails with StateError("local_store_unavailable") before
// anything is sent or written.
QCoro::Task<SavedPosOrderChangeResult> changeSavedPosOrder(LocalHubClient& hub, SavedPosOrderChange change);

// The history entry that a local change writes: title and details in the screen's language. A
// history reopen records the entry without the customer's name and phone (`withCustomer` false).
struct SavedPosHistoryTexts {
  QString title;
  QString details;
  bool withCustomer = true;
};

// The builders below capture `clock` by reference: it must outlive the change (the application's
// TimeSource::system() does). Each local change acts on the order as stored in the latest
// snapshot (matching trimmed id; active orders first, then sales), the given copy standing in
// when none is stored, so a copy shown before another device's edit restores the right stock.

// "complete_order": the order leaves the active orders and stays a sale; stock and month stay. A
// "completed" entry "completed-<µs>".
SavedPosOrderChange completeSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                                const TimeSource& clock);
// "cancel_order" / "refund_order": the stock back, the order out of active orders and sales, its
// month reversed; a "cancelled" / "refunded" entry "<type>-<µs>".
SavedPosOrderChange cancelSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock);
SavedPosOrderChange refundSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock);
// "reopen_order": as a cancel, with an "edited" entry "edit-<µs>"; the result carries the draft.
SavedPosOrderChange reopenSavedPosOrderChange(const LocalPosOrder& order, SavedPosHistoryTexts texts,
                                              const TimeSource& clock);
// A driver, delivery or cash change: the active order of the same id replaced by `changed` (the
// customer merged). On a client `command` goes with {"order": changed.toJson()} plus the members
// of `extraPayload` (e.g. {"deliveryStatus": "delivered"} for "set_delivery_status").
SavedPosOrderChange replaceSavedPosOrderChange(const LocalPosOrder& changed, QString command,
                                               Json extraPayload = Json::object());

// Complete all: the targets (the desk's open orders not yet delivered, in list order) that are
// still active in the snapshot leave the active orders, each with a "completed" entry
// "completed-<µs>-<i>" (one time for all, i its position among them from 0), the entries in
// target order before the older history. Other active orders (delivered cash orders) stay.
SellerPosSnapshot completeSavedPosOrdersInSnapshot(const SellerPosSnapshot& snapshot,
                                                   const std::vector<LocalPosOrder>& targets,
                                                   const std::function<SavedPosHistoryTexts(const LocalPosOrder&)>& texts,
                                                   const TimeSource& clock);
// On a client one "complete_order" per target, each after the previous answer; the first failure
// passes through and later targets are not sent. Else one update with the change above + push.
// Returns the snapshot after the last change; no target: the current snapshot, nothing sent.
QCoro::Task<SellerPosSnapshot> completeAllSavedPosOrders(LocalHubClient& hub, std::vector<LocalPosOrder> targets,
                                                         std::function<SavedPosHistoryTexts(const LocalPosOrder&)> texts,
                                                         const TimeSource& clock);

}  // namespace kivo
