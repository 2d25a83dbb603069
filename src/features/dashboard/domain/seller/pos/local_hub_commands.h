#pragma once

#include "core/errors/format_error.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kivo {

class TimeSource;

// The device that sends a hub request: in a body's "device" member, or in a snapshot fetch's
// query. Values are read as text (other kinds in their text form) and trimmed.
struct LocalHubDevice {
  QString deviceId;
  QString deviceLabel;
  QString workspaceMode;
  QString hubMode;

  static LocalHubDevice fromJson(const Json& json);  // not an object: all empty
  Json toJson() const;                               // "deviceId", "deviceLabel", "workspaceMode", "hubMode"

  bool operator==(const LocalHubDevice&) const = default;
};

// A body the hub will not take as it stands, answered 400 with this text: one nested deeper than
// any outside JSON may be, one that is no snapshot where a snapshot belongs, one whose lists hold
// entries that are no records, one holding an amount no sale can have.
class LocalHubBodyRefusal : public FormatError {
public:
  using FormatError::FormatError;
};

// A request body: UTF-8 JSON, where a value that is not an object reads as {}. Malformed UTF-8 or
// JSON throws FormatError with the decoder's text; a text nested deeper than outside JSON may be
// throws LocalHubBodyRefusal before anything is built of it.
Json readLocalHubBody(const QByteArray& body);
// A snapshot body (a fetched snapshot, a pushed one): readLocalHubBody's members and
// SellerPosSnapshot::fromMap of them, with the same errors, the order lists read straight from
// the text. A text that is not read straight is first looked at (fitsSellerPosContainerBudget):
// one beyond it reads as {}.
// With `bounds`, a body that would expand beyond them throws SellerPosMessageTooLarge.
SellerPosSnapshotMessage readLocalHubSnapshotBody(const QByteArray& body, SellerPosMessageLayout* layout = nullptr,
                                                  const SellerPosMessageBounds* bounds = nullptr);

// The most entries one list of a pushed snapshot may hold: no shop's snapshot comes near it (a
// snapshot within the push limit holds fewer sales, each at least some 470 bytes stored).
inline constexpr std::size_t kLocalPosSnapshotListLimit = 150000;

// Where a whole snapshot comes from: a push must bring every member; a stored file may lack the
// two the first files did not have yet ("expenses" and "history").
enum class SellerPosSnapshotSource { push, file };
// Why a snapshot message is no whole snapshot, if it is not: "shape" when one of its eleven
// members is missing or of another kind (the lists as arrays, the two times as text or null, the
// settings as an object or null, the month summaries as an object), "entries" when one of its
// lists holds an entry that is no object. {}, [] or one member are no snapshot to store.
std::optional<QString> sellerPosSnapshotFault(const SellerPosSnapshotMessage& message, SellerPosSnapshotSource source);
bool isWholeSellerPosSnapshotMessage(const SellerPosSnapshotMessage& message);
// The first id a snapshot holds twice in one of its lists of sales, active orders or expenses
// (ids compared trimmed, as the order rules match them; a blank id names nothing), as the text of
// the refusal: "The snapshot holds the sale D-1 twice." Products may repeat an id (the later one
// counts), and history entries are not looked up by theirs.
std::optional<QString> sellerPosSnapshotRepeatedId(const SellerPosSnapshot& snapshot);
// Why the hub refuses a pushed whole snapshot, if it does: its shape (above), an order or sale
// of it whose amounts or quantities no sale can have (localPosOrderAmountFault), or an id it holds
// twice (sellerPosSnapshotRepeatedId). The text of the refusal. A till takes its host's snapshot,
// fetched or in a command's answer, only when it passes the same check.
std::optional<QString> localHubPushRefusal(const SellerPosSnapshotMessage& message);

// Whether `held` is the sale `sent` as it was sent: the same customer, payment, kind, address,
// fee, discount, total and lines (product, name, code, unit price, quantity, options), and the
// same id unless none was sent. What the host adds or changes of its own (the queue number, the
// time, the revision flag, the driver, delivery and cash fields) does not count.
bool holdsLocalPosSaleAsSent(const LocalPosOrder& held, const LocalPosOrder& sent);
// The log details of an accepted push: "products=<n> orders=<n> sales=<n>".
QString describeLocalHubPush(const SellerPosSnapshot& pushed);

// The log action of a command: "save_order" for "create_or_update_order", else the name.
QString localHubCommandAuditLabel(const QString& command);
// The log details of a command's payload ("order=#12 status=paid", "expense=expense-17...", ...).
QString describeLocalHubPayload(const QString& command, const Json& payload);

struct LocalHubCommandResult {
  SellerPosSnapshot snapshot;
  std::optional<Json> order;       // "create_or_update_order": the saved order
  std::optional<Json> draftOrder;  // "reopen_order": the reopened order
  std::optional<LocalPosOrder> pendingDraft;  // to park as the host's pending draft
};

// One command applied to the host's snapshot. "add_expense" ({"expense", "historyTitle",
// "historyDetails"}) records a client's till expense as the device itself would
// (addExpenseToSnapshot); an expense without an id throws StateError("invalid_expense"). The
// field changes (driver, cash, delivery status) are made on the host's own active order of that
// id, and cancel, refund and reopen restore stock and month from the host's stored order
// (active, else sales), so a copy sent from before another till's edit changes nothing else; the
// sent order stands in only where none is stored.
// A command about an order without an order object, or (but for a new sale) without its id, stores
// nothing: StateError("invalid_order:order") or ("invalid_order:id"); so does a cancel, refund,
// reopen or completion of an order the host holds neither among its active orders nor its sales
// ("unknown_order:<id>"), and a completion of a sale no longer active changes nothing. A sale to
// save must have lines, whole quantities as sent, its money (fee, discount, total, unit prices) as
// numbers where it gives them ("invalid_order:fee", ":discount", ":total", ":price") and, when it
// brings one, a queue number the counter could give next or already gave: from 1 to one above the
// day's last (`lastQueueNumber`) or the highest number the host stores, or the stored order's own
// ("invalid_order:lines", ":qty", ":queue"), and add up (assertLocalPosOrderAddsUp); an expense
// must have an id and an amount that is a number within the bound ("invalid_expense",
// "invalid_expense:amount"). A sale the host already stores, sent without a queue number or a
// creation time, keeps the stored ones; sent again as a till's cart resends it (not as an edit,
// without a queue number), it keeps the number and time the host gave it, and when it holds the
// sale as stored (holdsLocalPosSaleAsSent) nothing changes and the stored order is the answer.
// `nextQueueNumber` is asked only for a new order without a number; without `lastQueueNumber`
// the day's counter counts as having given none. Throws StateError("unknown_command:<name>") and
// the rules' StateError("insufficient_stock:<id>").
LocalHubCommandResult applyLocalHubCommand(const SellerPosSnapshot& snapshot, const QString& command,
                                           const Json& payload, const TimeSource& clock,
                                           const std::function<std::int64_t()>& nextQueueNumber,
                                           const std::function<std::int64_t()>& lastQueueNumber = {});

// A client's whole-snapshot push applied to the host: only the delivery and cash fields of the
// pushed active orders are copied onto the host's active orders of the same id. Everything else
// stays the host's, so sales another till made since the client's last fetch survive.
SellerPosSnapshot mergeClientPushIntoSnapshot(const SellerPosSnapshot& host, const SellerPosSnapshot& pushed);

}  // namespace kivo
