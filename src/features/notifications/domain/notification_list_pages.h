#pragma once

#include "features/notifications/domain/notifications_page.h"

namespace kivo {

// The list holds one row per notified thing (notificationIdentityKey): these keep it so.

// The first row of each key, in order; total is at least the number of rows kept.
NotificationsPage normalizeNotificationsPage(const NotificationsPage& page);
// A fresh page 1 over the held rows: the incoming rows first (a later duplicate takes the
// earlier one's place), then held rows page 1 no longer returns. Paging of the incoming page,
// last page and total the larger of the two.
NotificationsPage mergeNotificationsPages(const NotificationsPage& current, const NotificationsPage& incoming);
// A further page below the held rows: rows already held win. Paging of the further page, last
// page and total the larger of the two.
NotificationsPage appendNotificationsPage(const NotificationsPage& held, const NotificationsPage& further);

}  // namespace kivo
