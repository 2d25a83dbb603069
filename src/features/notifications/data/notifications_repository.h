#pragma once

#include "features/notifications/domain/app_notification.h"
#include "features/notifications/domain/notifications_page.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// The notifications endpoints of the signed-in user. Holds only the HTTP client; transport
// failures and error statuses pass on as the client's exceptions.
class NotificationsRepository {
public:
  // The page size of the notification list.
  static constexpr int kDefaultPerPage = 20;

  explicit NotificationsRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /notifications {page, per_page}.
  QCoro::Task<NotificationsPage> fetchNotifications(int page = 1, int perPage = kDefaultPerPage);
  // GET /notifications/unread-count: the reply's "count" (0 when absent).
  QCoro::Task<int> fetchUnreadCount();
  // POST /notifications/{id}/read: the updated notification from the reply's "data".
  QCoro::Task<AppNotification> markAsRead(QString id);
  // DELETE /notifications/{id}; a 404 (already gone) counts as done.
  QCoro::Task<void> deleteNotification(QString id);
  // POST /notifications/read-all.
  QCoro::Task<void> markAllRead();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
