/*
 * Reads a host's answers and refuses those this till must not take. A fetched snapshot is decoded
 * and put through localHubPushRefusal. A command's answer gets the same check on its "snapshot"
 * member, and is then compared with the payload that was sent, to see that the host's state shows
 * the change. Refusals leave as LocalHubAnswerError, whose fault tells a wrong body, an oversized
 * one and an unconfirmed command apart.
 */
#include "features/dashboard/domain/seller/pos/local_hub_answer.h"

#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <algorithm>
#include <optional>

namespace kivo {

namespace {

// The trimmed "id" of the payload's record under `key`; empty when there is none.
QString answerSentIdOf(const Json& payload, const char* key) {
  const auto found = payload.find(key);
  return found != payload.end() && found->is_object() ? pos_json::text(*found, "id").trimmed() : QString();
}

// The id must come already trimmed, since only the stored side is trimmed here.
bool answerListHoldsOrder(const std::vector<LocalPosOrder>& orders, const QString& id) {
  return std::any_of(orders.begin(), orders.end(), [&id](const LocalPosOrder& order) { return order.id.trimmed() == id; });
}

bool answerStoresOrder(const SellerPosSnapshot& snapshot, const QString& id) {
  return answerListHoldsOrder(snapshot.orders, id) || answerListHoldsOrder(snapshot.salesOrders, id);
}

bool answerHistoryTells(const SellerPosSnapshot& snapshot, const QString& id, const QString& type) {
  return std::any_of(snapshot.history.begin(), snapshot.history.end(), [&](const LocalPosHistoryEntry& entry) {
    // An entry that names no order never matches; the type is compared exactly.
    return entry.type == type && entry.orderId && entry.orderId->trimmed() == id;
  });
}

// The record under `key` of a payload or reply, as its reader takes it; none when it is no object.
std::optional<LocalPosOrder> answerOrderOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_object()) return std::nullopt;
  return LocalPosOrder::fromJson(*found);
}

// A saved sale is confirmed by an answer that holds it as it was sent: its "order" (the host names
// a new order itself when none was sent), and every copy of that id the snapshot stores, of which
// there is one at least.
bool answerConfirmsSale(const Json& payload, const Json& reply, const SellerPosSnapshot& snapshot) {
  const std::optional<LocalPosOrder> sent = answerOrderOf(payload, "order");
  const std::optional<LocalPosOrder> saved = answerOrderOf(reply, "order");
  // A new order is sent without an id, so the saved one must bring its own: without it the stored
  // copies could not be found.
  if (!sent || !saved || saved->id.trimmed().isEmpty() || !holdsLocalPosSaleAsSent(*saved, *sent)) return false;
  const QString id = saved->id.trimmed();
  bool stored = false;
  for (const std::vector<LocalPosOrder>* orders : {&snapshot.orders, &snapshot.salesOrders}) {
    for (const LocalPosOrder& order : *orders) {
      if (order.id.trimmed() != id) continue;
      // Compared with the saved order, which has an id even when the sent one had none. If "POS-1"
      // is among the active orders with total 50 as saved, but among the sales with total 45, the
      // answer is not confirmed.
      if (!holdsLocalPosSaleAsSent(order, *saved)) return false;
      stored = true;
    }
  }
  return stored;
}

// Picks the proof each command needs from the answer. The order of the tests matters: saving a new
// order, adding an expense and completing all may come without an order id, so they must be
// decided before the empty id is let through.
bool localHubAnswerConfirms(const QString& command, const Json& payload, const Json& reply,
                            const SellerPosSnapshot& snapshot) {
  const QString sentOrder = answerSentIdOf(payload, "order");
  if (command == QLatin1String("create_or_update_order")) return answerConfirmsSale(payload, reply, snapshot);
  if (command == QLatin1String("add_expense")) {
    const QString expense = answerSentIdOf(payload, "expense");
    // Unlike an order command, an expense without an id is never confirmed.
    return !expense.isEmpty() &&
           std::any_of(snapshot.expenses.begin(), snapshot.expenses.end(),
                       [&expense](const LocalPosExpenseEntry& entry) { return entry.id.trimmed() == expense; });
  }
  if (command == QLatin1String("complete_all_orders")) return snapshot.orders.empty();
  // Without an order id there is nothing the answer could show of it.
  if (sentOrder.isEmpty()) return true;
  for (const char* change : {"assign_driver", "clear_driver", "set_cash_status", "set_delivery_status", "complete_order"}) {
    if (command == QLatin1String(change)) return answerStoresOrder(snapshot, sentOrder);
  }
  if (command == QLatin1String("cancel_order") || command == QLatin1String("refund_order")) {
    const QString type = command == QLatin1String("cancel_order") ? QStringLiteral("cancelled") : QStringLiteral("refunded");
    // Both parts are needed: an order missing from the lists could have been completed or lost,
    // and only the history entry shows which change took it out.
    return !answerStoresOrder(snapshot, sentOrder) && answerHistoryTells(snapshot, sentOrder, type);
  }
  if (command == QLatin1String("reopen_order")) {
    // A reply without "draftOrder" gives an empty id here, which cannot equal sentOrder, as that
    // is not empty at this point.
    return answerSentIdOf(reply, "draftOrder") == sentOrder && !answerStoresOrder(snapshot, sentOrder);
  }
  return true;
}

}  // namespace

SellerPosSnapshotMessage readLocalHubSnapshotAnswer(const QByteArray& body, const SellerPosMessageBounds& bounds) {
  std::optional<QString> refusal;
  LocalHubAnswerFault fault = LocalHubAnswerFault::notSnapshot;
  SellerPosSnapshotMessage message;
  try {
    message = readLocalHubSnapshotBody(body, nullptr, &bounds);
    // A snapshot that decodes can still be refused, for example for a repeated sale id. The text
    // is kept and thrown after the try block, so refusals and decoding errors get the same prefix.
    refusal = localHubPushRefusal(message);
  } catch (const SellerPosMessageTooLarge& error) {
    // The one place where the fault changes; the handler below leaves it at notSnapshot.
    fault = LocalHubAnswerFault::tooLarge;
    refusal = QString::fromUtf8(error.what());
  } catch (const std::exception& error) {
    refusal = QString::fromUtf8(error.what());
  }
  if (refusal) throw LocalHubAnswerError(fault, QStringLiteral("Invalid host snapshot: ") + *refusal);
  return message;
}

LocalHubCommandAnswer readLocalHubCommandAnswer(const QByteArray& body, const QString& command, const Json& payload,
                                                const SellerPosMessageBounds& bounds) {
  std::optional<QString> refusal;
  LocalHubAnswerFault fault = LocalHubAnswerFault::notSnapshot;
  LocalHubCommandAnswer answer;
  try {
    // Looked at before a tree is built of it, as a pushed snapshot is.
    if (!fitsSellerPosContainerBudget(body)) {
      refusal = QStringLiteral("The body is not a point-of-sale snapshot.");
    } else {
      answer.reply = readLocalHubBody(body);
      const auto found = answer.reply.find("snapshot");
      if (found == answer.reply.end() || !found->is_object()) {
        refusal = QStringLiteral("The answer holds no snapshot.");
      } else {
        SellerPosSnapshotMessage message = sellerPosSnapshotMessageOfMap(*found, &bounds);
        // Must run before the move below, because the check reads the orders, sales and expenses
        // of message.snapshot. A refused snapshot is moved too, but the throw after the try block
        // discards it.
        refusal = localHubPushRefusal(message);
        answer.snapshot = std::move(message.snapshot);
      }
    }
  } catch (const SellerPosMessageTooLarge& error) {
    fault = LocalHubAnswerFault::tooLarge;
    refusal = QString::fromUtf8(error.what());
  } catch (const std::exception& error) {
    refusal = QString::fromUtf8(error.what());
  }
  if (refusal) throw LocalHubAnswerError(fault, QStringLiteral("Invalid host command response: ") + *refusal);
  // Reached only with a snapshot that passed the checks. A payload that is no object counts as
  // empty: saving an order or adding an expense then fails, while assign_driver passes for want of
  // an order id.
  if (!localHubAnswerConfirms(command, payload.is_object() ? payload : Json::object(), answer.reply, answer.snapshot)) {
    throw LocalHubAnswerError(LocalHubAnswerFault::unconfirmed,
                              QStringLiteral("Invalid host command response: it does not confirm ") + command);
  }
  return answer;
}

}  // namespace kivo
