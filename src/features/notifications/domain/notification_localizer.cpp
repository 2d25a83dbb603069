/*
 * Rewrites a notification's title and message in Arabic or English. localizeNotification gathers
 * the lower-cased codes and trimmed texts into one Facts value, then offers it to the account,
 * operations, order and ticket rules in that order; the first group to return a text wins. When
 * none does, the fallback looks for English key words and sentence shapes in the title and
 * message. The parsers return empty or no value when a text does not fit, and the composing
 * helpers drop empty parts, so missing data shortens a message instead of leaving gaps.
 */
#include "features/notifications/domain/notification_localizer.h"
#include "features/notifications/domain/notification_text.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/json_read.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace kivo {

namespace {

using notification_text::firstNonEmpty;
using notification_text::isOneOf;

// ---- Patterns ------------------------------------------------------------------------------------

QRegularExpression pattern(const char* source) { return ecmaRegularExpression(source); }

// Captured group `n` of the first (leftmost) match, trimmed; none when there is no match.
std::optional<QStringList> firstMatch(const QRegularExpression& re, const QString& text, int groups) {
  // No value means the pattern did not match. A list that is returned can still hold empty
  // strings, which is why callers test the captured text as well.
  const QRegularExpressionMatch match = re.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QStringList captured;
  // Group 1 lands at index 0, so a caller reading at(2) must have asked for 3 groups.
  for (int n = 1; n <= groups; ++n) captured << match.captured(n).trimmed();
  return captured;
}

// ---- Small helpers -------------------------------------------------------------------------------


QString textOf(const Json& meta, std::string_view key) { return json::readText(meta, key); }

// Skipping empty parts avoids stray separators: "Order #7", "" and "Store: Corner" give "Order #7
// - Store: Corner".
QString joinNonEmpty(std::initializer_list<QString> parts) {
  QStringList kept;
  for (const QString& part : parts) {
    if (!part.isEmpty()) kept << part;
  }
  return kept.join(QStringLiteral(" - "));
}

// Everything the rules read, worked out once.
struct Facts {
  // True for Arabic; English is used for every other locale.
  bool ar = false;
  Json meta = Json::object();
  // type, entity, action, raw and code are lower-cased, because the rules compare them exactly
  // with lower-case words. raw is the status as the service sent it, while code is that status in
  // the order vocabulary, or one derived from action when raw is empty. title, message and url are
  // trimmed but keep their case, since they may be shown or returned.
  QString type, entity, action, raw, code, title, message, url;
};

// The literals are UTF-8, so they must be decoded as such; a Latin-1 conversion would garble the
// Arabic. English comes first here, while many helpers below take the language flag first.
QString pick(const Facts& f, const char* en, const char* ar) {
  return f.ar ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

// The neutral sentence for when nothing more specific is known, so that a notification does not
// end up with a blank body.
QString genericOrderMessage(bool ar) {
  return ar ? QStringLiteral("لديك إشعار جديد من Brevant Kivo.") : QStringLiteral("You have a new notification from Brevant Kivo.");
}

QString messageOrGeneric(const Facts& f) { return f.message.isEmpty() ? genericOrderMessage(f.ar) : f.message; }

// ---- Status vocabulary ---------------------------------------------------------------------------

QString normalizeOrderStatusCode(const QString& text) {
  // Maps sentence wording and codes to one vocabulary, which the order rules and label table
  // compare against. Running it on its own result changes nothing, so callers may pass a code that
  // has already been normalized. Blank input stays empty, which the order rules read as "no status
  // known".
  const QString value = text.trimmed().toLower();
  if (value.isEmpty()) return value;
  if (value == QLatin1String("waiting") || value == QLatin1String("pending")) return QStringLiteral("pending");
  if (value == QLatin1String("awaiting payment") || value == QLatin1String("awaiting_payment")) {
    return QStringLiteral("awaiting_payment");
  }
  if (value == QLatin1String("confirmed")) return value;
  if (value == QLatin1String("preparing")) return value;
  // Pickup and delivery wording end in the same code here; orderRules later tells them apart with
  // isPickupOrder. The code "ready_for_pickup" is not in this test, so it passes through below and
  // keeps its own label.
  if (value == QLatin1String("ready for delivery") || value == QLatin1String("ready for pickup") ||
      value == QLatin1String("assigned to delivery") || value == QLatin1String("assigned_to_delivery")) {
    return QStringLiteral("assigned_to_delivery");
  }
  if (value == QLatin1String("out for delivery") || value == QLatin1String("out_for_delivery")) {
    return QStringLiteral("out_for_delivery");
  }
  if (value == QLatin1String("picked up") || value == QLatin1String("picked_up")) return QStringLiteral("picked_up");
  if (value == QLatin1String("delivered")) return value;
  // Punctuation is not stripped in this function, so the spellings with a full stop are listed one
  // by one.
  if (value == QLatin1String("cancelled") || value == QLatin1String("canceled") || value == QLatin1String("cancelled.") ||
      value == QLatin1String("canceled.")) {
    return QStringLiteral("cancelled");
  }
  if (value == QLatin1String("accepted")) return value;
  // An unlisted status is kept instead of dropped. One with an underscore is taken to be a code
  // already; otherwise spaces become underscores, so "On hold" gives "on_hold".
  if (value.contains(QLatin1Char('_'))) return value;
  // replace() edits the string in place and value is const, hence the copy.
  QString spaced = value;
  return spaced.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Used when the notification carries no status. Both the verb and the finished form are accepted,
// so "deliver" and "delivered" give "delivered". Actions that imply no status, such as "edited" or
// "placed", give an empty string and leave the code empty.
QString orderStatusFromAction(const QString& action) {
  const QString a = action.trimmed().toLower();
  auto is = [&a](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (a == QLatin1String(name)) return true;
    }
    return false;
  };
  if (is({"confirm", "confirmed"})) return QStringLiteral("confirmed");
  if (is({"prepare", "preparing"})) return QStringLiteral("preparing");
  if (is({"assign_delivery", "assigned_to_delivery", "dispatch", "dispatched"})) return QStringLiteral("assigned_to_delivery");
  if (is({"out_for_delivery"})) return QStringLiteral("out_for_delivery");
  if (is({"pickup", "picked_up"})) return QStringLiteral("picked_up");
  if (is({"deliver", "delivered"})) return QStringLiteral("delivered");
  if (is({"cancel", "cancelled", "canceled"})) return QStringLiteral("cancelled");
  if (is({"accept", "accepted"})) return QStringLiteral("accepted");
  return {};
}

// Last resort for statuses without a table row: "on_hold" becomes "On Hold". Arabic gets the
// trimmed status back as it is, because capitalizing words has no meaning there.
QString humanizeStatus(const QString& status, bool ar) {
  const QString value = status.trimmed();
  if (value.isEmpty() || ar) return value;
  QStringList words;
  // Skipping empty pieces keeps a doubled or leading underscore from producing extra spaces.
  for (const QString& piece : value.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
    words << piece.left(1).toUpper() + piece.mid(1);
  }
  return words.join(QLatin1Char(' '));
}

// One row of a status table. code must be in the form the caller looks up, lower case with
// underscores, and the two wordings are UTF-8.
struct Label {
  const char* code;
  const char* en;
  const char* ar;
};

// code is what gets matched and original is what gets humanized on a miss. They differ when the
// caller normalizes: an order status "on hold" is looked up as "on_hold" but shown as "On hold".
QString lookUp(std::initializer_list<Label> table, const QString& code, const QString& original, bool ar) {
  for (const Label& row : table) {
    if (code == QLatin1String(row.code)) return QString::fromUtf8(ar ? row.ar : row.en);
  }
  return humanizeStatus(original, ar);
}

// Takes sentence wording as well as codes, since it normalizes first: "waiting" is looked up as
// "pending" and shown as "Pending".
QString orderStatusLabel(const QString& status, bool ar) {
  return lookUp({{"pending", "Pending", "قيد الانتظار"},
                 {"confirmed", "Confirmed", "تم التأكيد"},
                 {"preparing", "Preparing", "قيد التحضير"},
                 {"assigned_to_delivery", "Waiting delivery", "انتظار عامل التوصيل"},
                 {"ready_for_pickup", "Ready for pickup", "جاهز للاستلام"},
                 {"out_for_delivery", "Out for delivery", "في الطريق للتسليم"},
                 {"picked_up", "Picked up", "تم الاستلام"},
                 {"delivered", "Delivered", "تم التسليم"},
                 {"cancelled", "Cancelled", "تم الإلغاء"},
                 {"accepted", "Accepted", "تم القبول"},
                 {"awaiting_payment", "Awaiting payment", "بانتظار تأكيد الدفع"}},
                normalizeOrderStatusCode(status), status, ar);
}

// Payment statuses have their own table and are not passed through the order normalizer, so order
// synonyms such as "waiting" are not mapped and come out humanized.
QString paymentStatusLabel(const QString& status, bool ar) {
  return lookUp({{"pending", "Pending", "قيد الانتظار"},
                 {"paid", "Paid", "مدفوع"},
                 {"failed", "Failed", "فشل"},
                 {"refunded", "Refunded", "تم رد المبلغ"},
                 {"confirmed", "Confirmed", "تم التأكيد"}},
                status.trimmed().toLower(), status, ar);
}

// The status is matched without trimming or lower-casing, so the caller must pass it in lower
// case, as ticketRules does with raw. "new" and "open" deliberately read the same to the user.
QString ticketStatusLabel(const QString& status, bool ar) {
  return lookUp({{"new", "Open", "مفتوح"},
                 {"open", "Open", "مفتوح"},
                 {"in_progress", "In progress", "قيد المعالجة"},
                 {"resolved", "Resolved", "تم الحل"},
                 {"closed", "Closed", "مغلق"}},
                status, status, ar);
}

// ---- Order labels --------------------------------------------------------------------------------

QString formatOrderLabel(const QString& id, bool ar) {
  // Ids that already carry an order prefix read "Order: ORD-12", others "Order #12". The prefix
  // test is case-sensitive, so "ord-12" becomes "Order #ord-12". An empty id yields an empty
  // label, which the composing helpers leave out.
  const QString value = id.trimmed();
  if (value.isEmpty()) return value;
  if (value.startsWith(QLatin1String("ORD-")) || value.startsWith(QLatin1String("SO-"))) {
    return (ar ? QStringLiteral("الطلب: ") : QStringLiteral("Order: ")) + value;
  }
  return (ar ? QStringLiteral("طلب رقم ") : QStringLiteral("Order #")) + value;
}

// Keys are tried from the most order-specific to the most general. With display_id "ORD-5" and
// order_id "5" the label is "Order: ORD-5"; entity_id and id count only when no order key holds a
// value.
QString orderDisplayLabel(const Json& meta, bool ar) {
  return formatOrderLabel(firstNonEmpty({textOf(meta, "display_id"), textOf(meta, "displayId"), textOf(meta, "order_number"),
                                         textOf(meta, "order_no"), textOf(meta, "order_code"), textOf(meta, "order_id"),
                                         textOf(meta, "entity_id"), textOf(meta, "id")}),
                          ar);
}

// ---- Reading the service's sentences -------------------------------------------------------------

QString parseOrderPlacedId(const QString& text) {
  // The patterns are anchored at both ends, so the whole text must be the placed sentence and a
  // longer text that merely contains it is refused. Being static, they are built once, on the
  // first call. From "order #12 has been placed." the result is "12".
  static const QRegularExpression kPatterns[] = {
      pattern(R"(^order\s+#?([a-z0-9\-]+)\s+is\s+placed\.?$)"),
      pattern(R"(^order\s+#?([a-z0-9\-]+)\s+has\s+been\s+placed\.?$)"),
      pattern(R"(^order\s+#?([a-z0-9\-]+)\s+placed\.?$)"),
  };
  const QString value = text.trimmed();
  if (value.isEmpty()) return {};
  for (const QRegularExpression& re : kPatterns) {
    if (const auto groups = firstMatch(re, value, 1); groups && !groups->at(0).isEmpty()) return groups->at(0);
  }
  return {};
}

// Reads the message only when the title is empty. If the title is some other text, the label is
// empty even though the message fits, and orderPlacedMessage then shows the message itself.
QString formattedOrderLabelFromText(const QString& title, const QString& message, bool ar) {
  const QString id = parseOrderPlacedId(title.isEmpty() ? message : title);
  return id.isEmpty() ? QString() : formatOrderLabel(id, ar);
}

// Unlike the label lookup above, either text is enough here.
bool looksLikeOrderPlaced(const QString& title, const QString& message) {
  return !parseOrderPlacedId(title).isEmpty() || !parseOrderPlacedId(message).isEmpty();
}

// What a status sentence told us. newStatus and previousStatus are normalized codes;
// previousStatus and orderId stay empty when the sentence form does not contain them, so check
// them before use.
struct OrderMessage {
  QString previousStatus, orderId, newStatus;
};

std::optional<OrderMessage> parseOrderMessage(const QString& text) {
  // The status groups are lazy and followed by an optional full stop, which keeps the stop out of
  // the status. "Order #12 changed from Pending to Confirmed." gives id "12", "pending" and
  // "confirmed".
  static const QRegularExpression kChanged = pattern(R"(^Order\s+#?([A-Za-z0-9\-]+)\s+changed\s+from\s+(.+?)\s+to\s+(.+?)\.?$)");
  static const QRegularExpression kUpdatedTo = pattern(R"(^Order\s+#?([A-Za-z0-9\-]+)\s+status\s+updated\s+to\s+(.+?)\.?$)");
  static const QRegularExpression kUpdated = pattern(R"(^Order\s+status\s+updated:?\s*(.+?)\.?$)");
  const QString value = text.trimmed();
  if (value.isEmpty()) return std::nullopt;
  if (const auto g = firstMatch(kChanged, value, 3)) {
    // The sentence names the id first but the struct starts with previousStatus, so groups 0 and 1
    // swap places.
    return OrderMessage{normalizeOrderStatusCode(g->at(1)), g->at(0), normalizeOrderStatusCode(g->at(2))};
  }
  if (const auto g = firstMatch(kUpdatedTo, value, 2)) return OrderMessage{{}, g->at(0), normalizeOrderStatusCode(g->at(1))};
  // This form names no order, so orderId stays empty and the caller words the message without a
  // label.
  if (const auto g = firstMatch(kUpdated, value, 1)) return OrderMessage{{}, {}, normalizeOrderStatusCode(g->at(0))};
  return std::nullopt;
}

QString parseStandaloneStatus(const QString& text) {
  // Searches anywhere in the text, with word boundaries so that "undelivered" does not count as
  // "delivered". The leftmost status wins if there are several: "your order is out for delivery"
  // gives "out_for_delivery".
  static const QRegularExpression kStatus = pattern(
      R"(\b(pending|awaiting payment|confirmed|preparing|assigned to delivery|out for delivery|picked up|delivered|cancelled|canceled|accepted)\b)");
  const QString value = text.trimmed();
  if (value.isEmpty()) return {};
  const auto g = firstMatch(kStatus, value, 1);
  return g ? normalizeOrderStatusCode(g->at(0)) : QString();
}

QString parsePaymentStatus(const QString& text) {
  // Requires "is" before the status, so "order 9 is paid" gives "paid" while a bare "paid" gives
  // nothing.
  static const QRegularExpression kPayment = pattern(R"(\bis\s+(pending|paid|failed|refunded|confirmed)\b)");
  const auto g = firstMatch(kPayment, text, 1);
  return g ? g->at(0).toLower() : QString();
}

QString parseOrderIdFromText(const QString& text) {
  // Not anchored, unlike the placed patterns, so the id can be found in the middle of a sentence:
  // "payment for order #9 is paid" gives "9".
  static const QRegularExpression kOrderId = pattern(R"(order\s+#?([A-Za-z0-9\-]+))");
  const auto g = firstMatch(kOrderId, text, 1);
  return g ? g->at(0) : QString();
}

// The count stays text because it is only put back into a sentence.
struct LowStock {
  QString count, productName;
};

std::optional<LowStock> parseLowStockMessage(const QString& text) {
  // From "Red mug is running low (3 left)." the name is "Red mug" and the count "3". The name
  // group may match nothing, so the caller checks for an empty name.
  static const QRegularExpression kLowStock = pattern(R"(^(.*?)\s+is\s+running\s+low\s+\((\d+)\s+left\)\.?$)");
  const QString value = text.trimmed();
  if (value.isEmpty()) return std::nullopt;
  const auto g = firstMatch(kLowStock, value, 2);
  if (!g) return std::nullopt;
  // The groups come name first, the struct count first.
  return LowStock{g->at(1), g->at(0)};
}

// action selects the verb to look for; whatever is not "removed" is read as an addition. A message
// in another form gives an empty name, and the caller then keeps the service's own message.
QString parseStaffName(const QString& message, const QString& action) {
  static const QRegularExpression kRemoved = pattern(R"(^(.*?)\s+was\s+removed\b)");
  static const QRegularExpression kAdded = pattern(R"(^(.*?)\s+was\s+added\b)");
  const QString value = message.trimmed();
  if (value.isEmpty()) return {};
  const auto g = firstMatch(action == QLatin1String("removed") ? kRemoved : kAdded, value, 1);
  return g ? g->at(0) : QString();
}

// ---- Composing -----------------------------------------------------------------------------------

QString composeSimpleMessage(const QString& base, const QString& label, const QString& detail) {
  // base is a fallback and not a prefix: as soon as label or detail has text, base is left out.
  // Label "Order #7" with detail "Reason: Sold out" gives "Order #7 - Reason: Sold out".
  const QString joined = joinNonEmpty({label, detail});
  return joined.isEmpty() ? base : joined;
}

// Joins label, status, store and customer in that order, and uses base only when all four are
// empty. The parameters come in a different order from the output and five of them are strings, so
// swapped arguments compile without complaint.
QString composeDetailMessage(bool ar, const QString& customer, const QString& base, const QString& label,
                             const QString& status, const QString& store) {
  const QString joined = joinNonEmpty(
      {label, status.isEmpty() ? QString() : (ar ? QStringLiteral("الحالة: ") : QStringLiteral("Status: ")) + status,
       store.isEmpty() ? QString() : (ar ? QStringLiteral("المتجر") : QStringLiteral("Store")) + QStringLiteral(": ") + store,
       customer.isEmpty() ? QString() : (ar ? QStringLiteral("العميل: ") : QStringLiteral("Customer: ")) + customer});
  return joined.isEmpty() ? base : joined;
}

// With a label the body is "Order #7 - Order placed." and the service's wording is not used.
// Without one the message is shown, else the title, else the fixed sentence.
QString orderPlacedMessage(bool ar, const QString& label, const QString& message, const QString& title) {
  const QString placed = ar ? QStringLiteral("تم إنشاء الطلب.") : QStringLiteral("Order placed.");
  const QString base = !message.isEmpty() ? message : !title.isEmpty() ? title : placed;
  // The detail must stay empty when there is no label. Otherwise it alone would make the joined
  // text non-empty and hide the service's message.
  return composeSimpleMessage(base, label, label.isEmpty() ? QString() : placed);
}

// An empty result is fine, because composeDetailMessage then omits the customer part.
QString customerNameFrom(const Json& meta) {
  return firstNonEmpty({textOf(meta, "customer_name"), textOf(meta, "customer"), textOf(meta, "user_name")});
}

// Store keys come before seller keys, so a seller's name is shown only when no store name is
// given.
QString storeNameFrom(const Json& meta) {
  return firstNonEmpty({textOf(meta, "store_name"), textOf(meta, "store"), textOf(meta, "seller_name"), textOf(meta, "seller")});
}

// Specific keys come before the general "name" and "title". These are keys of the merged meta; the
// notification's own title is not consulted.
QString offerNameFrom(const Json& meta) {
  return firstNonEmpty({textOf(meta, "offer_name"), textOf(meta, "offerName"), textOf(meta, "promotion_name"),
                        textOf(meta, "promotionName"), textOf(meta, "promo_name"), textOf(meta, "promoName"),
                        textOf(meta, "name"), textOf(meta, "title")});
}

// The payment wording of both the payment rule and the text fallback.
LocalizedNotificationText paymentText(const Facts& f, const QString& paymentStatus) {
  // The order id is read from the text, not from the meta, and from the title only when there is
  // no message. With id "9" and status "paid" the body is "Order #9 - Status: Paid"; with neither,
  // it is the message or the generic sentence.
  const QString orderId = parseOrderIdFromText(f.message.isEmpty() ? f.title : f.message);
  const QString label = orderId.isEmpty() ? QString() : formatOrderLabel(orderId, f.ar);
  const QString paymentLabel = paymentStatus.isEmpty() ? QString() : paymentStatusLabel(paymentStatus, f.ar);
  const QString detail =
      paymentLabel.isEmpty() ? QString() : (f.ar ? QStringLiteral("الحالة: ") : QStringLiteral("Status: ")) + paymentLabel;
  const QString base = !paymentLabel.isEmpty() ? (f.ar ? QStringLiteral("تم تحديث حالة الدفع: ") : QStringLiteral("Payment status updated: ")) +
                                                     paymentLabel + QLatin1Char('.')
                                               : messageOrGeneric(f);
  return {composeSimpleMessage(base, label, detail), pick(f, "Payment update", "تحديث الدفع")};
}

QString localizedOrderFallbackMessage(const Facts& f) {
  // The title is the source when there is one, so a status sentence in the message is parsed in
  // full only for an untitled notification.
  const QString source = f.title.isEmpty() ? f.message : f.title;
  if (const QString id = parseOrderPlacedId(source); !id.isEmpty()) {
    return orderPlacedMessage(f.ar, formatOrderLabel(id, f.ar), f.message, f.title);
  }
  if (const std::optional<OrderMessage> parsed = parseOrderMessage(source)) {
    const QString label = formatOrderLabel(parsed->orderId, f.ar);
    const QString from = parsed->previousStatus.isEmpty() ? QString() : orderStatusLabel(parsed->previousStatus, f.ar);
    const QString to = parsed->newStatus.isEmpty() ? QString() : orderStatusLabel(parsed->newStatus, f.ar);
    // The full sentence needs the order and both statuses. "Order #12 changed from Pending to
    // Confirmed." is rebuilt from its parts so that it can also be said in Arabic; with fewer
    // parts known, the shorter forms below apply.
    if (!label.isEmpty() && !from.isEmpty() && !to.isEmpty()) {
      return f.ar ? QStringLiteral("تم تغيير حالة ") + label + QStringLiteral(" من ") + from + QStringLiteral(" إلى ") + to +
                        QLatin1Char('.')
                  : label + QStringLiteral(" changed from ") + from + QStringLiteral(" to ") + to + QLatin1Char('.');
    }
    if (!label.isEmpty() && !to.isEmpty()) {
      return label + QStringLiteral(" - ") + (f.ar ? QStringLiteral("الحالة: ") : QStringLiteral("Status: ")) + to;
    }
    // Reached when the sentence named a status but no order.
    if (!to.isEmpty()) {
      return (f.ar ? QStringLiteral("تم تحديث حالة الطلب: ") : QStringLiteral("Order status updated: ")) + to + QLatin1Char('.');
    }
  }
  if (!f.message.isEmpty()) {
    // Unlike the parsing above, this looks at the message even when a title exists, and it accepts
    // a status word anywhere in it.
    if (const QString status = parseStandaloneStatus(f.message); !status.isEmpty()) {
      return (f.ar ? QStringLiteral("تم تحديث حالة الطلب: ") : QStringLiteral("Order status updated: ")) +
             orderStatusLabel(status, f.ar) + QLatin1Char('.');
    }
  }
  return messageOrGeneric(f);
}

LocalizedNotificationText fallbackLocalizedNotification(const Facts& f) {
  // The lower-case copies serve the word search alone; the texts returned come from f with their
  // case intact.
  const QString title = f.title.toLower();
  const QString message = f.message.toLower();
  // Matches parts of words, so "order" also finds "orders". The words passed in must be lower
  // case, because the texts searched are.
  auto mentions = [&title, &message](std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (title.contains(QLatin1String(word)) || message.contains(QLatin1String(word))) return true;
    }
    return false;
  };
  // Comes first because the sentence form is firmer evidence than a single word in the text.
  if (looksLikeOrderPlaced(f.title, f.message)) {
    return {orderPlacedMessage(f.ar, formattedOrderLabelFromText(f.title, f.message, f.ar), f.message, f.title),
            pick(f, "Order update", "تحديث الطلب")};
  }
  // From here on the order of the tests decides between topics that share a text. The service's
  // own message and title are kept, and the fixed wording fills in only what is missing.
  if (mentions({"offer", "promotion"})) {
    return {f.message.isEmpty() ? pick(f, "A new offer is available now.", "يوجد عرض جديد متاح الآن.") : f.message,
            f.title.isEmpty() ? pick(f, "New offer", "عرض جديد") : f.title};
  }
  if (mentions({"review", "rating"})) {
    return {f.message.isEmpty() ? pick(f, "You received a new review on a product.", "وصلك تقييم جديد على منتج.") : f.message,
            f.title.isEmpty() ? pick(f, "New product review", "مراجعة منتج جديدة") : f.title};
  }
  // Must precede the order test: "Payment for order 9 is paid" mentions both words and belongs
  // under payment.
  if (mentions({"payment"})) return paymentText(f, parsePaymentStatus(f.message.isEmpty() ? f.title : f.message));
  // Also ahead of the order test, so a support reply about an order is still presented as a
  // ticket.
  if (mentions({"ticket", "support"})) {
    return {f.message.isEmpty() ? pick(f, "You received a new reply on your support ticket.", "وصلك رد جديد على تذكرة الدعم.")
                                : f.message,
            f.title.isEmpty() ? pick(f, "Support ticket update", "تحديث تذكرة الدعم") : f.title};
  }
  if (mentions({"order"})) return {localizedOrderFallbackMessage(f), pick(f, "Order update", "تحديث الطلب")};
  // A title of just "kivo", in whatever case, says nothing about the event and is replaced like an
  // empty one.
  const bool plainTitle = f.title.isEmpty() || title == QLatin1String("kivo");
  return {messageOrGeneric(f), plainTitle ? pick(f, "Notification", "إشعار") : f.title};
}

// ---- The rules -----------------------------------------------------------------------------------

Json mergedNotificationMeta(const AppNotification& notification) {
  // Data that is not an object is treated as empty, so the rules can look up keys without checking
  // again.
  Json meta = notification.data.is_object() ? notification.data : Json::object();
  if (const Json* inner = json::find(meta, "meta"); inner && inner->is_object()) {
    // Copied before the loop, because a key named "meta" inside it would overwrite the very object
    // being walked.
    const Json overlay = *inner;
    // Inner values win: data with type "order" and a meta whose type is "delivery" ends up with
    // "delivery".
    for (const auto& [key, value] : overlay.items()) meta[key] = value;
  }
  // The nested map has been folded in, so it is removed to leave one flat object.
  meta.erase("meta");
  return meta;
}

// Expects the lower-cased type from Facts, since the comparison is exact.
bool isOrderFamily(const QString& type) {
  return type == QLatin1String("order") || type == QLatin1String("delivery") || type == QLatin1String("delivery_office_order");
}

// One sign of pickup is enough, from the meta or from the wording. The texts are searched because
// a normalized status code does not tell whether a courier or the customer collects the order.
bool isPickupOrder(const Facts& f) {
  const Json& meta = f.meta;
  // May be null when the key is missing, hence the test before it is read below. As text, only the
  // exact string "true" counts.
  const Json* isPickup = json::find(meta, "is_pickup");
  return textOf(meta, "fulfillment_type").trimmed().toLower() == QLatin1String("pickup") ||
         (isPickup && (json::isExactTrue(*isPickup) || (isPickup->is_string() && isPickup->get<std::string>() == "true"))) ||
         json::readBoolExactTrue(meta, "ready_for_pickup") || f.title.contains(QStringLiteral("أوردرك جاهز")) ||
         f.message.contains(QStringLiteral("جاهز للاستلام")) || f.message.contains(QStringLiteral("استلام من الفرع")) ||
         f.message.contains(QStringLiteral("استلام من المتجر")) || f.message.toLower().contains(QLatin1String("ready for pickup")) ||
         f.title.toLower().contains(QLatin1String("order ready"));
}

// Texts about the user's account and applications. These rules use fixed wording and ignore the
// service's own title and message. No value means none applied and the next group gets its turn.
std::optional<LocalizedNotificationText> accountRules(const Facts& f) {
  // Arguments are title then body, English then Arabic, but the result is built body first. Keep
  // the two orders apart when adding a rule.
  auto text = [&f](const char* titleEn, const char* titleAr, const char* bodyEn, const char* bodyAr) {
    return LocalizedNotificationText{pick(f, bodyEn, bodyAr), pick(f, titleEn, titleAr)};
  };
  if (f.type == QLatin1String("system") && f.action == QLatin1String("welcome")) {
    return text("Welcome to Brevant Kivo", "مرحبًا بك في Brevant Kivo", "Thanks for registering. Your account is ready.",
                "شكرًا لتسجيلك. حسابك جاهز الآن.");
  }
  // A code other than "approved" or "rejected", including an empty or "pending" one, is read as a
  // newly submitted application.
  if (f.type == QLatin1String("application") && f.entity == QLatin1String("seller")) {
    if (f.code == QLatin1String("approved")) {
      return text("Seller application approved", "تم قبول طلب البائع", "Your seller application has been approved.",
                  "تمت الموافقة على طلبك كبائع.");
    }
    if (f.code == QLatin1String("rejected")) {
      return text("Seller application rejected", "تم رفض طلب البائع", "Your seller application has been rejected.",
                  "تم رفض طلبك كبائع.");
    }
    return text("New seller application", "طلب بائع جديد", "A new seller application has been submitted.",
                "تم تقديم طلب بائع جديد.");
  }
  // Same decisions as for sellers, with wording for delivery partners.
  if (f.type == QLatin1String("application") && f.entity == QLatin1String("delivery")) {
    if (f.code == QLatin1String("approved")) {
      return text("Delivery application approved", "تم قبول طلب التوصيل", "Your delivery application has been approved.",
                  "تمت الموافقة على طلبك كشريك توصيل.");
    }
    if (f.code == QLatin1String("rejected")) {
      return text("Delivery application rejected", "تم رفض طلب التوصيل", "Your delivery application has been rejected.",
                  "تم رفض طلبك كشريك توصيل.");
    }
    return text("New delivery application", "طلب توصيل جديد", "A new delivery application has been submitted.",
                "تم تقديم طلب شريك توصيل جديد.");
  }
  // raw is used from here on, so these rules need a status in the meta; an action alone does not
  // trigger them.
  if (f.type == QLatin1String("account") && f.raw == QLatin1String("blocked")) {
    return text("Account blocked", "تم حظر الحساب", "Your account has been blocked.", "تم حظر حسابك.");
  }
  if (f.type == QLatin1String("account") && f.raw == QLatin1String("unblocked")) {
    return text("Account unblocked", "تم رفع الحظر", "Your account has been unblocked.", "تم رفع الحظر عن حسابك.");
  }
  if (f.type == QLatin1String("profile") && f.raw == QLatin1String("updated")) {
    return text("Profile updated", "تم تحديث الملف الشخصي", "Your profile information was updated by support.",
                "تم تحديث بيانات ملفك الشخصي بواسطة الدعم.");
  }
  if (f.type == QLatin1String("security") && f.raw == QLatin1String("password_reset")) {
    return text("Password updated", "تم تحديث كلمة المرور", "Your password was reset by support.",
                "تمت إعادة تعيين كلمة المرور بواسطة الدعم.");
  }
  return std::nullopt;
}

// Texts for offers, reviews, stock, cash, payments, delivery teams and staff. It runs before
// orderRules, which would otherwise claim items of type "delivery".
std::optional<LocalizedNotificationText> operationsRules(const Facts& f) {
  auto text = [&f](const char* titleEn, const char* titleAr, const char* bodyEn, const char* bodyAr) {
    return LocalizedNotificationText{pick(f, bodyEn, bodyAr), pick(f, titleEn, titleAr)};
  };
  // Accepts the word as type or as entity, so an item of type "system" with entity "offer" is
  // still an offer.
  auto either = [&f](const char* a, const char* b) {
    return f.type == QLatin1String(a) || f.type == QLatin1String(b) || f.entity == QLatin1String(a) ||
           f.entity == QLatin1String(b);
  };
  if (either("offer", "promotion")) {
    // The offer's name becomes the title while the body stays fixed; without a name the title is
    // the generic one.
    const QString name = offerNameFrom(f.meta);
    return LocalizedNotificationText{pick(f, "A new offer is available now.", "يوجد عرض جديد متاح الآن."),
                                     name.isEmpty() ? pick(f, "New offer", "عرض جديد") : name};
  }
  // The suffix test also takes in entities such as "product_review".
  if (either("rating", "review") || f.entity.endsWith(QLatin1String("_review"))) {
    return text("New product review", "مراجعة منتج جديدة", "You received a new review on a product.", "وصلك تقييم جديد على منتج.");
  }
  if (f.type == QLatin1String("inventory") && f.entity == QLatin1String("product")) {
    // The service's English sentence is taken apart and rebuilt so that name and count can appear
    // in either language. If it does not parse, the message is shown as it came.
    const std::optional<LowStock> low = parseLowStockMessage(f.message);
    QString body;
    if (low && !low->productName.isEmpty() && !low->count.isEmpty()) {
      body = f.ar ? low->productName + QStringLiteral(" أوشك على النفاد (المتبقي ") + low->count + QStringLiteral(").")
                  : low->productName + QStringLiteral(" is running low (") + low->count + QStringLiteral(" left).");
    } else {
      body = messageOrGeneric(f);
    }
    return LocalizedNotificationText{body, pick(f, "Low stock alert", "تنبيه انخفاض المخزون")};
  }
  const bool confirmed = f.raw == QLatin1String("confirmed");
  if (confirmed && f.type == QLatin1String("cash") && f.entity == QLatin1String("remittance")) {
    // Both cash events have the same type, entity and status, so the service's own words are what
    // separates them. The narrower case is tested first, and the rest count as cash received.
    if (f.title.toLower().contains(QLatin1String("acknowledged")) || f.message.toLower().contains(QLatin1String("finance"))) {
      return text("Cash acknowledged", "تم تأكيد توريد النقدية", "Store acknowledged cash remittance to finance.",
                  "أكد المتجر توريد النقدية إلى الإدارة المالية.");
    }
    return text("Cash confirmed", "تم تأكيد استلام النقدية", "Store confirmed receiving cash.", "أكد المتجر استلام النقدية.");
  }
  // The entity decides here: type "cash" with entity "remittance" was handled above, while "cash"
  // with "settlement" arrives at this rule.
  if (confirmed && (f.type == QLatin1String("cash") || f.type == QLatin1String("settlement")) &&
      f.entity == QLatin1String("settlement")) {
    return text("Settlement confirmed", "تم تأكيد المستخلص", "The office manager confirmed your daily settlement.",
                "أكد مدير المكتب المستخلص اليومي.");
  }
  if (f.type == QLatin1String("delivery_office") && f.entity == QLatin1String("membership")) {
    // Either the approving action or an active status is enough; other membership changes get the
    // neutral update text.
    if (f.action == QLatin1String("approved") || f.raw == QLatin1String("active")) {
      return text("Office membership approved", "تم تفعيل عضوية المكتب", "Your delivery office membership is now active.",
                  "تم تفعيل عضويتك في مكتب الدليفري.");
    }
    return text("Office membership updated", "تم تحديث عضوية المكتب", "Your delivery office membership was updated.",
                "تم تحديث عضويتك في مكتب الدليفري.");
  }
  // Passes raw because the payment table has its own words and is not keyed by order codes.
  if (f.type == QLatin1String("payment") && f.entity == QLatin1String("payment")) return paymentText(f, f.raw);
  // Without this rule a "moved" item with no status would reach orderRules, where type "delivery"
  // and an empty code produce "New delivery order".
  if (f.type == QLatin1String("delivery") && f.action == QLatin1String("moved")) {
    return text("Delivery update", "تحديث التوصيل", "The delivery driver has moved.", "تحرك عامل التوصيل.");
  }
  // Concerns joining a store's team, not an order, which is why the entity must be "store".
  if (f.type == QLatin1String("delivery") && f.entity == QLatin1String("store") && f.raw == QLatin1String("assigned")) {
    return text("Store assignment added", "تمت إضافة إسناد متجر", "You have been added to a store delivery team.",
                "تمت إضافتك إلى فريق توصيل تابع لمتجر.");
  }
  // The service's text is passed on untranslated; only an absent title or message is filled in.
  if (f.type == QLatin1String("seller_store") && f.entity == QLatin1String("store")) {
    return LocalizedNotificationText{messageOrGeneric(f), f.title.isEmpty() ? pick(f, "Notification", "إشعار") : f.title};
  }
  // Other staff actions are left to the later groups, because parseStaffName knows only these two
  // outcomes.
  if (f.type == QLatin1String("seller_staff") && f.entity == QLatin1String("staff") &&
      (f.action == QLatin1String("created") || f.action == QLatin1String("removed"))) {
    const QString name = parseStaffName(f.message, f.action);
    if (f.action == QLatin1String("created")) {
      // The sentence is translated only when the name could be read from the message. Otherwise
      // the original message is kept, which may be in the other language.
      const QString body = name.isEmpty() ? messageOrGeneric(f)
                           : f.ar         ? QStringLiteral("تمت إضافة ") + name + QStringLiteral(" إلى فريق المتجر.")
                                          : name + QStringLiteral(" was added to your store staff.");
      return LocalizedNotificationText{body, pick(f, "Staff member added", "تمت إضافة عضو فريق")};
    }
    const QString body = name.isEmpty() ? messageOrGeneric(f)
                         : f.ar         ? QStringLiteral("تمت إزالة ") + name + QStringLiteral(" من فريق المتجر.")
                                        : name + QStringLiteral(" was removed from your store staff.");
    return LocalizedNotificationText{body, pick(f, "Staff member removed", "تمت إزالة عضو فريق")};
  }
  // A broadcast's wording is its content, so it is shown as it stands and only missing parts get a
  // default.
  if (f.type == QLatin1String("admin_broadcast") && f.entity == QLatin1String("notification_broadcast")) {
    return LocalizedNotificationText{messageOrGeneric(f), f.title.isEmpty() ? pick(f, "Broadcast", "إشعار عام") : f.title};
  }
  return std::nullopt;
}

// Goes from the most specific event to the plain status update: edited, placed, no status, ready
// for pickup, waiting for delivery, other status. Changing this order changes the wording users
// see.
std::optional<LocalizedNotificationText> orderRules(const Facts& f) {
  const bool family = isOrderFamily(f.type);
  // Wider than family: an item of another type whose entity is "order" also counts for the placed
  // and no-status cases.
  const bool aboutOrder = f.entity == QLatin1String("order") || family;
  const QString label = orderDisplayLabel(f.meta, f.ar);
  const QString store = storeNameFrom(f.meta);
  const QString customer = customerNameFrom(f.meta);
  // Comes before the status tests, because an edited order may also carry a status and would then
  // be announced as a status change. The store's reason is added when given.
  if (family && f.entity == QLatin1String("order") && f.action == QLatin1String("edited")) {
    const QString reason = firstNonEmpty({textOf(f.meta, "edit_reason"), textOf(f.meta, "reason")});
    const QString detail =
        reason.isEmpty() ? QString() : (f.ar ? QStringLiteral("سبب التعديل: ") : QStringLiteral("Reason: ")) + reason;
    return LocalizedNotificationText{
        composeSimpleMessage(pick(f, "Your order was updated by the store.", "قام المتجر بتعديل طلبك."), label, detail),
        pick(f, "Order updated", "تم تعديل الطلب")};
  }
  // A later status outweighs the placed wording: an item still titled as placed but with status
  // "delivered" goes on to the status text below.
  const bool placedCode = f.code.isEmpty() || f.code == QLatin1String("pending") || f.code == QLatin1String("awaiting_payment");
  if (aboutOrder && placedCode && (f.action == QLatin1String("placed") || looksLikeOrderPlaced(f.title, f.message))) {
    return LocalizedNotificationText{orderPlacedMessage(f.ar, label, f.message, f.title), pick(f, "Order update", "تحديث الطلب")};
  }
  // No status is known, so the status part is passed empty. The base sentence shows only if the
  // meta gives no order, store or customer.
  if (aboutOrder && f.code.isEmpty()) {
    // The recipient is taken to be a courier when the type is "delivery" or the url lies under
    // "/delivery/".
    const bool deliveryNotice = f.type == QLatin1String("delivery") || f.url.startsWith(QLatin1String("/delivery/"));
    const QString base = deliveryNotice ? pick(f, "A new delivery order is available. Tap to view.", "طلب توصيل جديد متاح الآن. اضغط لعرضه.")
                                        : genericOrderMessage(f.ar);
    return LocalizedNotificationText{composeDetailMessage(f.ar, customer, base, label, QString(), store),
                                     deliveryNotice ? pick(f, "New delivery order", "طلب توصيل جديد")
                                                    : pick(f, "Order update", "تحديث الطلب")};
  }
  // An order entity with a type outside the family does not enter here and ends in the text
  // fallback.
  if (family && f.entity == QLatin1String("order") && !f.code.isEmpty()) {
    const QString statusLabel = orderStatusLabel(f.code, f.ar);
    const bool deliveryAudience = f.type == QLatin1String("delivery") || f.type == QLatin1String("delivery_office_order") ||
                                  f.url.startsWith(QLatin1String("/delivery/"));
    const bool waitingDelivery = f.code == QLatin1String("assigned_to_delivery");
    // Must come before the delivery test, since both share this code. The other way round, a
    // pickup order of type "delivery" would be offered as a delivery job.
    if (waitingDelivery && isPickupOrder(f)) {
      return LocalizedNotificationText{
          composeDetailMessage(f.ar, customer,
                               pick(f, "Your order is ready for pickup from the store.", "أوردرك جاهز الآن للاستلام من الفرع."),
                               label, pick(f, "Ready for pickup", "جاهز للاستلام"), store),
          pick(f, "Order ready", "أوردرك جاهز")};
    }
    // Only here does the waiting status become a job offer; customers and sellers get the ordinary
    // status text below.
    if (waitingDelivery && deliveryAudience) {
      return LocalizedNotificationText{
          composeDetailMessage(f.ar, customer,
                               pick(f, "A new delivery order is available. Tap to view.", "طلب توصيل جديد متاح الآن. اضغط لعرضه."),
                               label, statusLabel, store),
          pick(f, "New delivery order", "طلب توصيل جديد")};
    }
    const QString base =
        (f.ar ? QStringLiteral("تم تحديث حالة الطلب: ") : QStringLiteral("Order status updated: ")) + statusLabel + QLatin1Char('.');
    // With code "delivered", order_id "7" and store "Corner" the body is "Order #7 - Status:
    // Delivered - Store: Corner".
    return LocalizedNotificationText{composeDetailMessage(f.ar, customer, base, label, statusLabel, store),
                                     pick(f, "Order update", "تحديث الطلب")};
  }
  return std::nullopt;
}

// Requires both type and entity to be "ticket". An item with just one of them falls to the word
// search, which recognizes "ticket" and "support".
std::optional<LocalizedNotificationText> ticketRules(const Facts& f) {
  if (f.type != QLatin1String("ticket") || f.entity != QLatin1String("ticket")) return std::nullopt;
  // ticket_id is preferred because entity_id and id are general keys.
  const QString id = firstNonEmpty({textOf(f.meta, "ticket_id"), textOf(f.meta, "entity_id"), textOf(f.meta, "id")});
  const QString reference = id.isEmpty() ? QString() : QLatin1Char('#') + id;
  struct Row {
    const char* action;
    const char* titleEn;
    const char* titleAr;
    const char* baseEn;
    const char* baseAr;
  };
  // One row per action, matched exactly against the lower-cased action. A new ticket action needs
  // just a row here, with both languages filled in.
  static const Row kRows[] = {
      {"created", "Support ticket created", "تم إنشاء تذكرة دعم", "Your support ticket is now open.",
       "تذكرة الدعم الخاصة بك أصبحت مفتوحة الآن."},
      {"updated", "Support reply", "رد من الدعم", "You received a new reply on your support ticket.", "وصلك رد جديد على تذكرة الدعم."},
      {"assigned", "Ticket assigned", "تم إسناد التذكرة", "A support ticket was assigned to you.", "تم إسناد تذكرة دعم إليك."},
      {"internal_note", "Internal note", "ملاحظة داخلية", "A new internal note was added to the ticket.",
       "تمت إضافة ملاحظة داخلية جديدة على التذكرة."},
      {"sla_overdue", "SLA overdue", "تجاوز اتفاقية مستوى الخدمة", "A support ticket is overdue for first response.",
       "هناك تذكرة دعم متأخرة عن أول رد."},
  };
  // The action is tried before the status, so a ticket that is "assigned" and also has status
  // "open" is announced as assigned.
  for (const Row& row : kRows) {
    if (f.action == QLatin1String(row.action)) {
      return LocalizedNotificationText{composeSimpleMessage(pick(f, row.baseEn, row.baseAr), reference, QString()),
                                       pick(f, row.titleEn, row.titleAr)};
    }
  }
  // With neither a known action nor a status there is nothing to say, so the fallback uses the
  // service's text.
  if (f.raw.isEmpty()) return std::nullopt;
  const QString label = ticketStatusLabel(f.raw, f.ar);
  const QString sentence = (f.ar ? QStringLiteral("حالة التذكرة: ") : QStringLiteral("Ticket status: ")) + label + QLatin1Char('.');
  // Status "closed" gives "Ticket status: Closed." without an id, and "#5 - Status: Closed" with
  // id "5".
  const QString body =
      reference.isEmpty()
          ? sentence
          : composeSimpleMessage(sentence, reference, (f.ar ? QStringLiteral("الحالة: ") : QStringLiteral("Status: ")) + label);
  return LocalizedNotificationText{body, pick(f, "Support ticket update", "تحديث تذكرة الدعم")};
}

}  // namespace

LocalizedNotificationText localizeNotification(const AppNotification& notification, const AppLocalizations& localizations) {
  // The fields build on each other: meta must be filled before type, entity, action and raw are
  // read from it, and raw and action before code.
  Facts f;
  f.ar = AppLocalizations::isArabicLocaleName(localizations.localeName());
  f.meta = mergedNotificationMeta(notification);
  // The presence of the key decides, not its content: a blank type in the meta still hides the
  // notification's own type.
  f.type = (json::find(f.meta, "type") ? textOf(f.meta, "type") : notification.type).trimmed().toLower();
  f.entity = textOf(f.meta, "entity").trimmed().toLower();
  f.action = textOf(f.meta, "action").trimmed().toLower();
  // Several spellings of the status key are accepted. The plain "status" comes first, so it wins
  // over a new_status sent alongside it.
  f.raw = firstNonEmpty({textOf(f.meta, "status"), textOf(f.meta, "new_status"), textOf(f.meta, "newStatus"),
                         textOf(f.meta, "to_status"), textOf(f.meta, "toStatus"), textOf(f.meta, "order_status"),
                         textOf(f.meta, "orderStatus"), textOf(f.meta, "status_code"), textOf(f.meta, "statusCode")})
              .toLower();
  // The action is consulted only when there is no status. Status "preparing" with action "confirm"
  // gives "preparing"; without the status it gives "confirmed".
  f.code = normalizeOrderStatusCode(f.raw.isEmpty() ? orderStatusFromAction(f.action) : f.raw);
  f.title = notification.title.trimmed();
  f.message = notification.message.trimmed();
  f.url = notification.url.value_or(QString()).trimmed();

  // The order of the groups matters because their conditions overlap; the fallback returns a text
  // in every case, so callers need no check for a missing result.
  if (auto text = accountRules(f)) return *text;
  if (auto text = operationsRules(f)) return *text;
  if (auto text = orderRules(f)) return *text;
  if (auto text = ticketRules(f)) return *text;
  return fallbackLocalizedNotification(f);
}

}  // namespace kivo
