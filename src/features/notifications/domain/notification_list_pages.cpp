/*
 * Combines pages of notifications while keeping one row per identity key. Merging puts a fresh
 * page on top and appending puts a further page below; both build a row list and hand it to
 * withPagingOf, which sets the paging and ends in normalizeNotificationsPage.
 */
#include "features/notifications/domain/notification_list_pages.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kivo {

namespace {

NotificationsPage withPagingOf(const NotificationsPage& paging, const NotificationsPage& other,
                               QList<AppNotification> rows) {
  // The first argument supplies the current page and page size; swapping the two pages would move
  // the reader's position.
  NotificationsPage result;
  result.data = std::move(rows);
  result.currentPage = paging.currentPage;
  result.perPage = paging.perPage;
  result.lastPage = std::max(paging.lastPage, other.lastPage);
  result.total = std::max(paging.total, other.total);
  return normalizeNotificationsPage(result);
}

}  // namespace

NotificationsPage normalizeNotificationsPage(const NotificationsPage& page) {
  NotificationsPage result = page;
  result.data.clear();
  QSet<QString> seen;
  for (const AppNotification& row : page.data) {
    const QString key = notificationIdentityKey(row);
    if (seen.contains(key)) continue;
    seen.insert(key);
    result.data.append(row);
  }
  // A total of 2 with 3 distinct rows becomes 3.
  result.total = std::max(page.total, static_cast<int>(result.data.size()));
  return result;
}

NotificationsPage mergeNotificationsPages(const NotificationsPage& current, const NotificationsPage& incoming) {
  QList<AppNotification> rows;
  QHash<QString, qsizetype> placeOf;
  for (const AppNotification& row : incoming.data) {
    const QString key = notificationIdentityKey(row);
    if (const auto found = placeOf.constFind(key); found != placeOf.constEnd()) {
      // Incoming A1, B, A2, where A1 and A2 share a key, becomes A2, B.
      rows[*found] = row;
    } else {
      placeOf.insert(key, rows.size());
      rows.append(row);
    }
  }
  for (const AppNotification& row : current.data) {
    const QString key = notificationIdentityKey(row);
    // Held rows lose to incoming ones: held A, C with incoming B, A gives B, A, C.
    if (placeOf.contains(key)) continue;
    placeOf.insert(key, rows.size());
    rows.append(row);
  }
  return withPagingOf(incoming, current, std::move(rows));
}

NotificationsPage appendNotificationsPage(const NotificationsPage& held, const NotificationsPage& further) {
  // Held rows are copied unchecked; duplicates among them go when withPagingOf normalizes.
  QList<AppNotification> rows = held.data;
  QSet<QString> keys;
  for (const AppNotification& row : held.data) keys.insert(notificationIdentityKey(row));
  for (const AppNotification& row : further.data) {
    const QString key = notificationIdentityKey(row);
    if (keys.contains(key)) continue;
    keys.insert(key);
    rows.append(row);
  }
  return withPagingOf(further, held, std::move(rows));
}

}  // namespace kivo
