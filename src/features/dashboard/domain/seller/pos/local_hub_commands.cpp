#include "features/dashboard/domain/seller/pos/local_hub_commands.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

#include <string_view>

namespace kivo {

namespace {

QString hubPayloadText(const Json& payload, const char* key) { return pos_json::text(payload, key).trimmed(); }

LocalPosOrder hubSentOrderOf(const Json& payload) {
  const auto found = payload.find("order");
  return LocalPosOrder::fromJson(found != payload.end() && found->is_object() ? *found : Json::object());
}

LocalPosExpenseEntry hubSentExpenseOf(const Json& payload) {
  const auto found = payload.find("expense");
  return LocalPosExpenseEntry::fromJson(found != payload.end() && found->is_object() ? *found : Json::object());
}

bool sameHubOrderId(const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); }

// The host's active order with exactly the sent id.
std::optional<LocalPosOrder> hubActiveOrderWithId(const SellerPosSnapshot& snapshot, const QString& id) {
  for (const LocalPosOrder& order : snapshot.orders) {
    if (order.id == id) return order;
  }
  return std::nullopt;
}

// The host's active order of matching id.
std::optional<LocalPosOrder> hubActiveOrderMatching(const SellerPosSnapshot& snapshot, const QString& id) {
  for (const LocalPosOrder& order : snapshot.orders) {
    if (sameHubOrderId(order.id, id)) return order;
  }
  return std::nullopt;
}

// The host's stored order of matching id: active first, else among the sales.
std::optional<LocalPosOrder> hubStoredOrderMatching(const SellerPosSnapshot& snapshot, const QString& id) {
  for (const LocalPosOrder& order : snapshot.orders) {
    if (sameHubOrderId(order.id, id)) return order;
  }
  for (const LocalPosOrder& order : snapshot.salesOrders) {
    if (sameHubOrderId(order.id, id)) return order;
  }
  return std::nullopt;
}

QString localHubNowIso(const TimeSource& clock) { return pos_json::isoText(clock.now().toLocalTime()); }

[[noreturn]] void refuseHubOrder(const char* fault) { throw StateError(QStringLiteral("invalid_order:") + fault); }

// The payload's order object; a command about an order without one is refused, since the empty
// order it would read as would be stored, or written into the history, as if it were one.
const Json& hubSentOrderObject(const Json& payload) {
  const auto found = payload.find("order");
  if (found == payload.end() || !found->is_object()) refuseHubOrder("order");
  return *found;
}

// The order a command changes must be named: an empty id matches no stored order.
void assertHubOrderNamed(const Json& payload) {
  if (pos_json::text(hubSentOrderObject(payload), "id").trimmed().isEmpty()) refuseHubOrder("id");
}

// A number the record's reader would cut to a whole one (1.5 pieces read as 1): refused rather
// than stored otherwise than it was sent.
bool isCutToWhole(const Json& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return !std::isfinite(number) || number != std::trunc(number) || std::abs(number) > kLocalPosAmountLimit;
}

// A money field given as another kind than a number: the lenient reader would take true, null,
// [] or {} as 0 and "5" as 5, and store what was not sent. A till writes every amount as a number.
bool isHubMoneyOfAnotherKind(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && !found->is_number();
}

// An order to save is stored as it was sent, or not at all: it has lines, each quantity a whole
// number as sent, and its money as numbers.
void assertHubOrderStoredAsSent(const Json& order, const LocalPosOrder& sent) {
  if (sent.items.empty()) refuseHubOrder("lines");
  const auto lines = order.find("items");
  for (const Json& line : lines != order.end() && lines->is_array() ? *lines : Json::array()) {
    if (!line.is_object()) continue;
    for (const char* key : {"qty", "quantity"}) {  // the first present, as the line's reader takes it
      const auto found = line.find(key);
      if (found == line.end() || found->is_null()) continue;
      if (isCutToWhole(*found)) refuseHubOrder("qty");
      break;
    }
    for (const char* key : {"unitPrice", "unit_price", "price"}) {
      if (isHubMoneyOfAnotherKind(line, key)) refuseHubOrder("price");
    }
  }
  if (isHubMoneyOfAnotherKind(order, "deliveryFee")) refuseHubOrder("fee");
  if (isHubMoneyOfAnotherKind(order, "discountAmount") || isHubMoneyOfAnotherKind(order, "discountValue")) {
    refuseHubOrder("discount");
  }
  if (isHubMoneyOfAnotherKind(order, "total")) refuseHubOrder("total");
}

// The highest queue number the host's counter has given: the day's last, or one an order it stores
// carries (of any day).
std::int64_t hubHighestQueueNumber(const SellerPosSnapshot& snapshot, std::int64_t dayLast) {
  std::int64_t highest = dayLast;
  for (const std::vector<LocalPosOrder>* orders : {&snapshot.orders, &snapshot.salesOrders}) {
    for (const LocalPosOrder& order : *orders) {
      if (order.queueNumber) highest = std::max(highest, *order.queueNumber);
    }
  }
  return highest;
}

// A queue number the order brings is one the counter could give next or already gave (the stored
// order's own among them): one beyond would carry the day's counter past it.
void assertHubQueueNumberGiven(const Json& order, const LocalPosOrder& sent, const std::optional<LocalPosOrder>& stored,
                               std::int64_t highest) {
  const auto number = order.find("queueNumber");
  if (number == order.end() || number->is_null()) return;
  if (isCutToWhole(*number) || !sent.queueNumber) refuseHubOrder("queue");
  const std::int64_t given = *sent.queueNumber;
  if (stored && stored->queueNumber == given) return;
  if (given < 1 || given > kLocalPosQueueNumberLimit || (given > highest && given - 1 != highest)) refuseHubOrder("queue");
}

// Sent again as a till's cart resends a sale whose answer it did not take: not as an edit, and
// without the queue number the host gave it.
bool isHubSaleSentAgain(const LocalPosOrder& sent, const std::optional<LocalPosOrder>& stored) {
  return stored && !sent.isEditedRevision && !sent.queueNumber;
}

LocalPosOrder hubSavedOrderOf(const std::optional<LocalPosOrder>& stored, const LocalPosOrder& sent,
                              const TimeSource& clock, const std::function<std::int64_t()>& nextQueueNumber) {
  LocalPosOrder saved = sent;
  if (sent.id.trimmed().isEmpty()) saved.id = QStringLiteral("POS-") + QString::number(clock.nowMs());
  if (stored) {
    // Sent again without them (a till's retry after a lost answer): the number and the time the
    // host gave the order stay; so does the time of a sale the cart sends again with its own.
    if (!sent.queueNumber) saved.queueNumber = stored->queueNumber;
    if (sent.createdAtIso.trimmed().isEmpty() || isHubSaleSentAgain(sent, stored)) {
      saved.createdAtIso = stored->createdAtIso;
    }
  } else {
    saved.createdAtIso = localHubNowIso(clock);
    if (!sent.queueNumber) saved.queueNumber = nextQueueNumber();
  }
  saved.isEditedRevision = stored.has_value() || sent.isEditedRevision;
  saved.deliveryStatus.clear();
  return saved;
}

}  // namespace

LocalHubDevice LocalHubDevice::fromJson(const Json& json) {
  if (!json.is_object()) return {};
  return LocalHubDevice{
      .deviceId = hubPayloadText(json, "deviceId"),
      .deviceLabel = hubPayloadText(json, "deviceLabel"),
      .workspaceMode = hubPayloadText(json, "workspaceMode"),
      .hubMode = hubPayloadText(json, "hubMode"),
  };
}

Json LocalHubDevice::toJson() const {
  Json json = Json::object();
  json["deviceId"] = deviceId.toStdString();
  json["deviceLabel"] = deviceLabel.toStdString();
  json["workspaceMode"] = workspaceMode.toStdString();
  json["hubMode"] = hubMode.toStdString();
  return json;
}

Json readLocalHubBody(const QByteArray& body) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(body);
  if (decoder.hasError()) throw FormatError(QStringLiteral("FormatException: Invalid UTF-8 byte"));
  Json parsed;
  try {
    parsed = json::parseBounded(body.constBegin(), body.constEnd());
  } catch (const Json::exception& error) {
    if (json::isBoundsError(error)) {
      throw LocalHubBodyRefusal(QStringLiteral("The body nests arrays and objects deeper than %1 levels.")
                                    .arg(json::kMaxNestingDepth));
    }
    throw FormatError(QString::fromUtf8(error.what()));
  }
  return parsed.is_object() ? parsed : Json::object();
}

SellerPosSnapshotMessage readLocalHubSnapshotBody(const QByteArray& body, SellerPosMessageLayout* layout,
                                                  const SellerPosMessageBounds* bounds) {
  const auto decodeWhole = [](const QByteArray& text) {
    // Not read straight: looked at before a tree is built of it. A text of more arrays and objects
    // than a snapshot of its length could hold is no snapshot.
    if (!fitsSellerPosContainerBudget(text)) return Json::object();
    return readLocalHubBody(text);
  };
  // readLocalHubBody gives an object for every text it takes.
  return readSellerPosSnapshotMessage(body, decodeWhole, layout, bounds)
      .value_or(SellerPosSnapshotMessage{Json::object(), {}});
}

std::optional<QString> sellerPosSnapshotFault(const SellerPosSnapshotMessage& message, SellerPosSnapshotSource source) {
  const Json& members = message.members;
  const QString shape = QStringLiteral("shape");
  if (!message.orderListsGiven || !members.is_object()) return shape;
  bool otherEntries = message.orderListEntriesSkipped;
  const auto holds = [&members](const char* key, auto kind) {
    const auto found = members.find(key);
    return found != members.end() && kind(*found);
  };
  const auto timeOrNull = [](const Json& value) { return value.is_string() || value.is_null(); };
  for (const char* list : {"products", "expenses", "customerRecords", "posInvoices", "history"}) {
    const auto found = members.find(list);
    const bool mayLack = source == SellerPosSnapshotSource::file && (std::string_view(list) == "expenses" ||
                                                                     std::string_view(list) == "history");
    if (found == members.end() && mayLack) continue;
    if (found == members.end() || !found->is_array()) return shape;
    for (const Json& entry : *found) otherEntries |= !entry.is_object();
  }
  if (!holds("lastSyncedAt", timeOrNull) || !holds("lastBillingSyncedAt", timeOrNull) ||
      !holds("posSettings", [](const Json& value) { return value.is_object() || value.is_null(); }) ||
      !holds("monthlySummaries", [](const Json& value) { return value.is_object(); })) {
    return shape;
  }
  if (otherEntries) return QStringLiteral("entries");
  return std::nullopt;
}

bool isWholeSellerPosSnapshotMessage(const SellerPosSnapshotMessage& message) {
  return !sellerPosSnapshotFault(message, SellerPosSnapshotSource::push);
}

std::optional<QString> sellerPosSnapshotRepeatedId(const SellerPosSnapshot& snapshot) {
  const auto repeated = [](const auto& records) -> std::optional<QString> {
    QSet<QString> seen;
    seen.reserve(static_cast<qsizetype>(records.size()));
    for (const auto& record : records) {
      const QString id = record.id.trimmed();
      if (id.isEmpty()) continue;
      if (seen.contains(id)) return id;
      seen.insert(id);
    }
    return std::nullopt;
  };
  if (const std::optional<QString> id = repeated(snapshot.salesOrders)) {
    return QStringLiteral("The snapshot holds the sale %1 twice.").arg(*id);
  }
  if (const std::optional<QString> id = repeated(snapshot.orders)) {
    return QStringLiteral("The snapshot holds the active order %1 twice.").arg(*id);
  }
  if (const std::optional<QString> id = repeated(snapshot.expenses)) {
    return QStringLiteral("The snapshot holds the expense %1 twice.").arg(*id);
  }
  return std::nullopt;
}

std::optional<QString> localHubPushRefusal(const SellerPosSnapshotMessage& message) {
  if (const std::optional<QString> fault = sellerPosSnapshotFault(message, SellerPosSnapshotSource::push)) {
    if (*fault == QLatin1String("entries")) return QStringLiteral("The snapshot's lists hold entries that are no records.");
    return QStringLiteral("The body is not a point-of-sale snapshot.");
  }
  for (const std::vector<LocalPosOrder>* orders : {&message.snapshot.orders, &message.snapshot.salesOrders}) {
    for (const LocalPosOrder& order : *orders) {
      if (localPosOrderAmountFault(order)) {
        return QStringLiteral("The snapshot holds an amount or a quantity that no sale can have.");
      }
    }
  }
  return sellerPosSnapshotRepeatedId(message.snapshot);
}

bool holdsLocalPosSaleAsSent(const LocalPosOrder& held, const LocalPosOrder& sent) {
  if (!sent.id.trimmed().isEmpty() && held.id.trimmed() != sent.id.trimmed()) return false;
  return held.customerPhone == sent.customerPhone && held.customerName == sent.customerName &&
         held.paymentMethod == sent.paymentMethod && held.orderType == sent.orderType &&
         held.deliveryAddress == sent.deliveryAddress && held.deliveryFee == sent.deliveryFee &&
         held.discountType == sent.discountType && held.discountValue == sent.discountValue &&
         held.discountAmount == sent.discountAmount && held.discountLabel == sent.discountLabel &&
         held.total == sent.total && held.items == sent.items;
}

QString describeLocalHubPush(const SellerPosSnapshot& pushed) {
  return QStringLiteral("products=%1 orders=%2 sales=%3")
      .arg(pushed.products.size())
      .arg(pushed.orders.size())
      .arg(pushed.salesOrders.size());
}

QString localHubCommandAuditLabel(const QString& command) {
  return command == QLatin1String("create_or_update_order") ? QStringLiteral("save_order") : command;
}

QString describeLocalHubPayload(const QString& command, const Json& payload) {
  QString reference;
  if (const auto order = payload.find("order"); order != payload.end() && order->is_object()) {
    reference = pos_json::text(*order, "id").trimmed();
    if (const auto queue = order->find("queueNumber"); queue != order->end() && !queue->is_null()) {
      const QString number = pos_json::text(*order, "queueNumber").trimmed();
      if (!number.isEmpty()) reference = QStringLiteral("#") + number;
    }
  }
  const QString orderPart = QStringLiteral("order=") + reference;
  if (command == QLatin1String("assign_driver")) return orderPart + " driver=" + hubPayloadText(payload, "driverName");
  if (command == QLatin1String("set_cash_status")) return orderPart + " status=" + hubPayloadText(payload, "cashStatus");
  if (command == QLatin1String("set_delivery_status")) {
    return orderPart + " status=" + hubPayloadText(payload, "deliveryStatus");
  }
  static const QStringList orderOnly{"create_or_update_order", "complete_order", "cancel_order",
                                     "refund_order",          "reopen_order",   "clear_driver"};
  if (orderOnly.contains(command)) return orderPart;
  if (command == QLatin1String("add_expense")) return QStringLiteral("expense=") + hubSentExpenseOf(payload).id.trimmed();
  return reference;
}

LocalHubCommandResult applyLocalHubCommand(const SellerPosSnapshot& snapshot, const QString& command,
                                           const Json& payloadValue, const TimeSource& clock,
                                           const std::function<std::int64_t()>& nextQueueNumber,
                                           const std::function<std::int64_t()>& lastQueueNumber) {
  const Json payload = payloadValue.is_object() ? payloadValue : Json::object();
  const LocalPosOrder sent = hubSentOrderOf(payload);
  // Field changes start from the host's own copy of the order; cancel, refund and reopen take the
  // stored order. The sent copy may be up to one poll old.
  const LocalPosOrder active = hubActiveOrderWithId(snapshot, sent.id).value_or(sent);
  const std::optional<LocalPosOrder> held =
      sent.id.trimmed().isEmpty() ? std::nullopt : hubStoredOrderMatching(snapshot, sent.id);
  const LocalPosOrder stored = held.value_or(sent);

  static const QStringList namingAnOrder{"assign_driver", "clear_driver", "set_cash_status", "set_delivery_status",
                                         "reopen_order",  "complete_order", "cancel_order",  "refund_order"};
  if (namingAnOrder.contains(command)) assertHubOrderNamed(payload);
  // A status change of an order the host does not hold would write a history entry for a sale
  // that is none.
  static const QStringList changingAStatus{"reopen_order", "complete_order", "cancel_order", "refund_order"};
  if (changingAStatus.contains(command) && !held) throw StateError(QStringLiteral("unknown_order:") + sent.id.trimmed());

  LocalHubCommandResult result;
  if (command == QLatin1String("create_or_update_order")) {
    // Refused before anything is taken (a queue number included): a negative line would put stock
    // back and lower the month's sales.
    const Json& order = hubSentOrderObject(payload);
    assertHubOrderStoredAsSent(order, sent);
    assertHubQueueNumberGiven(order, sent, held, hubHighestQueueNumber(snapshot, lastQueueNumber ? lastQueueNumber() : 0));
    assertLocalPosOrderAddsUp(sent);
    if (isHubSaleSentAgain(sent, held) && holdsLocalPosSaleAsSent(*held, sent)) {
      // The sale as the host already stores it: nothing is taken or written twice.
      result.snapshot = snapshot;
      result.order = held->toJson();
      return result;
    }
    const LocalPosOrder saved = hubSavedOrderOf(held, sent, clock, nextQueueNumber);
    result.snapshot = applySavedOrderToSnapshot(snapshot, saved, clock);
    result.order = saved.toJson();
  } else if (command == QLatin1String("assign_driver")) {
    LocalPosOrderChanges changes;
    changes.assignedDriverId = hubPayloadText(payload, "driverId");
    changes.assignedDriverName = hubPayloadText(payload, "driverName");
    changes.assignedDriverPhone = hubPayloadText(payload, "driverPhone");
    changes.assignedAtIso = localHubNowIso(clock);
    changes.cashStatus =
        active.requiresCashConfirmation() ? active.normalizedCashStatus() : QStringLiteral("not_required");
    result.snapshot = replaceActiveOrderInSnapshot(snapshot, active.copyWith(changes));
  } else if (command == QLatin1String("clear_driver")) {
    LocalPosOrderChanges changes;
    changes.assignedDriverId = QString();
    changes.assignedDriverName = QString();
    changes.assignedDriverPhone = QString();
    changes.assignedAtIso = QString();
    result.snapshot = replaceActiveOrderInSnapshot(snapshot, active.copyWith(changes));
  } else if (command == QLatin1String("set_cash_status")) {
    LocalPosOrderChanges changes;
    const QString status = hubPayloadText(payload, "cashStatus").toLower();
    changes.cashStatus = status;
    const bool paid = status == QLatin1String("paid");
    const auto label = payload.find("confirmedByLabel");
    changes.cashConfirmedAtIso = paid ? localHubNowIso(clock) : QString();
    changes.cashConfirmedByLabel =
        paid ? (label == payload.end() ? QStringLiteral("cashier") : hubPayloadText(payload, "confirmedByLabel")) : QString();
    result.snapshot = replaceActiveOrderInSnapshot(snapshot, active.copyWith(changes));
  } else if (command == QLatin1String("set_delivery_status")) {
    LocalPosOrderChanges changes;
    changes.deliveryStatus = hubPayloadText(payload, "deliveryStatus").toLower();
    result.snapshot = replaceActiveOrderInSnapshot(snapshot, active.copyWith(changes));
  } else if (command == QLatin1String("reopen_order")) {
    ReopenedLocalPosOrder reopened = reopenOrderInSnapshot(snapshot, stored, clock);
    result.snapshot = std::move(reopened.snapshot);
    result.draftOrder = std::move(reopened.draftOrder);
    result.pendingDraft = stored;
  } else if (command == QLatin1String("complete_order")) {
    // A sale no longer active is complete already.
    result.snapshot = hubActiveOrderMatching(snapshot, sent.id) ? completeOrderInSnapshot(snapshot, sent, clock) : snapshot;
  } else if (command == QLatin1String("complete_all_orders")) {
    result.snapshot = completeAllOrdersInSnapshot(snapshot, clock);
  } else if (command == QLatin1String("cancel_order")) {
    result.snapshot = finalizeOrderMutationInSnapshot(snapshot, stored, localOrderCancelledDetails(stored),
                                                      QString::fromLatin1(kLocalOrderCancelledTitle),
                                                      LocalPosHistoryType::cancelled, clock);
  } else if (command == QLatin1String("refund_order")) {
    result.snapshot = finalizeOrderMutationInSnapshot(snapshot, stored, localRefundRecordedDetails(stored),
                                                      QString::fromLatin1(kLocalRefundRecordedTitle),
                                                      LocalPosHistoryType::refunded, clock);
  } else if (command == QLatin1String("add_expense")) {
    // A client's counter expense: stored by the host, whose snapshot every till adopts.
    const LocalPosExpenseEntry expense = hubSentExpenseOf(payload);
    if (expense.id.trimmed().isEmpty()) throw StateError(QStringLiteral("invalid_expense"));
    const auto sentExpense = payload.find("expense");
    if (isHubMoneyOfAnotherKind(*sentExpense, "amount")) throw StateError(QStringLiteral("invalid_expense:amount"));
    assertLocalPosExpenseValid(expense);
    result.snapshot = addExpenseToSnapshot(snapshot, expense, pos_json::text(payload, "historyTitle"),
                                           pos_json::text(payload, "historyDetails"), clock);
  } else {
    throw StateError(QStringLiteral("unknown_command:") + command);
  }
  return result;
}

SellerPosSnapshot mergeClientPushIntoSnapshot(const SellerPosSnapshot& host, const SellerPosSnapshot& pushed) {
  SellerPosSnapshot merged = host;
  for (LocalPosOrder& order : merged.orders) {
    const std::optional<LocalPosOrder> from = hubActiveOrderWithId(pushed, order.id);
    if (!from) continue;
    order.assignedDriverId = from->assignedDriverId;
    order.assignedDriverName = from->assignedDriverName;
    order.assignedDriverPhone = from->assignedDriverPhone;
    order.assignedAtIso = from->assignedAtIso;
    order.deliveryStatus = from->deliveryStatus;
    order.cashStatus = from->cashStatus;
    order.cashConfirmedAtIso = from->cashConfirmedAtIso;
    order.cashConfirmedByLabel = from->cashConfirmedByLabel;
  }
  return merged;
}

}  // namespace kivo
