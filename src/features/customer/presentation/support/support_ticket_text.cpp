/*
 * Turns support-ticket data into display text and finds the order a ticket is about. The functions
 * keep no state apart from regular expressions that are built on first use. supportStatusLine()
 * joins the results of the two label functions, which pass unknown values through unchanged.
 */
#include "features/customer/presentation/support/support_ticket_text.h"

#include "core/utils/ecma_regex.h"
#include "core/utils/json_read.h"

#include <QRegularExpression>

namespace kivo {

// Drops the "#" in front of a number first, then shrinks runs of two or more whitespace characters
// to one space: "Order  # 45" becomes "Order  45", then "Order 45". A "#" with no digits after it
// stays.
QString removeOrderHash(const QString& text) {
  static const QRegularExpression hashBeforeDigits = ecmaRegularExpression(R"(#\s*(\d+))");
  static const QRegularExpression blankRuns = ecmaRegularExpression(R"(\s{2,})");
  QString result = text;
  result.replace(hashBeforeDigits, QStringLiteral("\\1"));
  result.replace(blankRuns, QStringLiteral(" "));
  return result.trimmed();
}

// A positive order id on the ticket wins. With none, zero or a negative one, the subject is
// searched instead, and the first mention counts: "late order #45, order 46" gives 45.
std::optional<std::int64_t> supportTicketOrderNumber(const CustomerSupportTicket& ticket) {
  if (ticket.orderId && *ticket.orderId > 0) return ticket.orderId;
  const QString subject = ticket.subject.trimmed();
  if (subject.isEmpty()) return std::nullopt;
  // Both the "#" and the blanks are optional, so "order45" matches too, but "order id 45" doesn't.
  static const QRegularExpression orderMention = ecmaRegularExpression(R"(order\s*#?\s*(\d+))");
  const QRegularExpressionMatch match = orderMention.match(subject);
  if (!match.hasMatch()) return std::nullopt;
  return json::parseDecimalInteger(match.captured(1));
}

// Compares in lower case, so "OPEN" gives "Open"; an unknown status comes back in its own
// spelling, whatever the language.
QString supportStatusLabel(const QString& status, bool arabic) {
  const QString key = status.toLower();
  if (key == QLatin1String("open")) return arabic ? QStringLiteral("مفتوح") : QStringLiteral("Open");
  if (key == QLatin1String("in_progress")) return arabic ? QStringLiteral("قيد المعالجة") : QStringLiteral("In progress");
  if (key == QLatin1String("resolved")) return arabic ? QStringLiteral("تم الحل") : QStringLiteral("Resolved");
  if (key == QLatin1String("closed")) return arabic ? QStringLiteral("مغلق") : QStringLiteral("Closed");
  return status;
}

// Uses the same wording as the new-ticket dialog, where "normal" is also shown as "Medium".
QString supportPriorityLabel(const QString& priority, bool arabic) {
  const QString key = priority.toLower();
  if (key == QLatin1String("low")) return arabic ? QStringLiteral("منخفض") : QStringLiteral("Low");
  if (key == QLatin1String("normal")) return arabic ? QStringLiteral("متوسط") : QStringLiteral("Medium");
  if (key == QLatin1String("high")) return arabic ? QStringLiteral("مرتفع") : QStringLiteral("High");
  if (key == QLatin1String("urgent")) return arabic ? QStringLiteral("عاجل") : QStringLiteral("Urgent");
  return priority;
}

// An open ticket of normal priority gives "Status: Open | Priority: Medium".
QString supportStatusLine(const CustomerSupportTicket& ticket, bool arabic) {
  return (arabic ? QStringLiteral("الحالة") : QStringLiteral("Status")) + QStringLiteral(": ") +
         supportStatusLabel(ticket.status, arabic) + QStringLiteral(" | ") +
         (arabic ? QStringLiteral("الأولوية") : QStringLiteral("Priority")) + QStringLiteral(": ") +
         supportPriorityLabel(ticket.priority, arabic);
}

}  // namespace kivo
