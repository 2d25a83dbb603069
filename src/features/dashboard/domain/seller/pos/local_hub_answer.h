#pragma once

#include "core/errors/format_error.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <QByteArray>
#include <QString>

namespace kivo {

// A host's answer this till does not take: it is never stored, and the host counts as failed.
class LocalHubAnswerError : public FormatError {
public:
  LocalHubAnswerError(LocalHubAnswerFault fault, QString message) : FormatError(std::move(message)), m_fault(fault) {}
  LocalHubAnswerFault fault() const { return m_fault; }

private:
  LocalHubAnswerFault m_fault;
};

// A host's answer to a snapshot fetch, taken only when it passes the check a pushed snapshot passes
// (localHubPushRefusal: a whole snapshot, its members of their kinds, no amount a sale cannot
// have, within the container, depth and text bounds, and expanding to no more than `bounds`).
// Anything else, a text that does not decode included, throws LocalHubAnswerError (notSnapshot;
// tooLarge beyond `bounds`).
SellerPosSnapshotMessage readLocalHubSnapshotAnswer(const QByteArray& body, const SellerPosMessageBounds& bounds);

struct LocalHubCommandAnswer {
  Json reply;  // the whole answer object, for what the caller reads ("order", "draftOrder")
  SellerPosSnapshot snapshot;
};

// A host's answer to a command ({"ok": true, "snapshot": ..., ...}): its "snapshot" checked as a
// fetched one, and the command confirmed by it, or LocalHubAnswerError (notSnapshot or
// unconfirmed). Confirmed means: a saved order is the answer's "order" holding the sale as it was
// sent (holdsLocalPosSaleAsSent: its lines, quantities, prices and totals, under the sent id or the
// one the host gave when none was sent), stored among the active orders or the sales, every stored
// copy of that id holding it too (the host's number, time and history may be its own); an expense is
// among the expenses; a driver, cash or delivery change or a completion finds its order among the
// active orders or the sales; a cancel or refund finds the order in neither and its entry of that
// type in the history; a reopen answers its "draftOrder" and the order is no longer stored;
// completing all leaves no active order. Another command needs only the whole snapshot. A snapshot
// that would expand beyond `bounds` is refused before its records are built (tooLarge).
LocalHubCommandAnswer readLocalHubCommandAnswer(const QByteArray& body, const QString& command, const Json& payload,
                                                const SellerPosMessageBounds& bounds);

}  // namespace kivo
