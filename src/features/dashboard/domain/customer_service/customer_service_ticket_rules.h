#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules the ticket screens share: priority codes, the statuses a ticket may move to, and the
// wallet top-up a ticket was opened for.
namespace kivo::customer_service_tickets {

// The priority code of a priority text: trimmed and lower-cased, "low", "normal", "high" or
// "urgent"; "medium" and every other text read as "normal".
QString priorityCode(const QString& priority);

// The statuses offered next for a ticket in `status` (a code; an empty one counts as "open"):
// "open" -> open, in_progress; "in_progress" -> in_progress, resolved, closed; "resolved" ->
// resolved, closed; "closed" -> closed; any other status -> all four.
QStringList nextStatuses(const QString& status);

// The top-up id a ticket's description names: the ASCII digits after "Topup ID:" (any letter
// case, blanks allowed after the colon); none when the description names no top-up.
std::optional<QString> walletTopupIdIn(const QString& description);

}  // namespace kivo::customer_service_tickets
