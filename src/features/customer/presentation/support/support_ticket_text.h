#pragma once

#include "features/customer/domain/customer_support.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace kivo {

// The wording that the tickets list and the ticket page share.

// Every "#" before digits dropped ("Order # 45" -> "Order 45"), runs of blanks made one, trimmed.
QString removeOrderHash(const QString& text);

// The order a ticket is about: its order id when above 0, else the number of the first
// "order #N" (any case, blanks allowed) in its trimmed subject; none otherwise.
std::optional<std::int64_t> supportTicketOrderNumber(const CustomerSupportTicket& ticket);

// "Open", "In progress", "Resolved", "Closed" (any case); another status as received.
QString supportStatusLabel(const QString& status, bool arabic);
// "Low", "Medium" (for "normal"), "High", "Urgent" (any case); another priority as received.
QString supportPriorityLabel(const QString& priority, bool arabic);
// "Status: Open | Priority: Medium".
QString supportStatusLine(const CustomerSupportTicket& ticket, bool arabic);

}  // namespace kivo
