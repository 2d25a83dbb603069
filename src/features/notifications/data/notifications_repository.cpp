/*
 * Turns each call into one request through the HTTP client and hands the reply's JSON to the
 * domain types. Nothing is remembered between calls, so they can run in any order. Ids are passed
 * by value because a coroutine may resume after the caller's string is gone.
 */
#include "features/notifications/data/notifications_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "core/utils/json_read.h"

#include <algorithm>
#include <limits>

namespace kivo {

namespace {

// The id goes through pathSegment() before it is joined, as it is data and not part of the route.
QString notificationPath(const QString& id) { return QStringLiteral("/notifications/") + pathSegment(id); }

}  // namespace

QCoro::Task<NotificationsPage> NotificationsRepository::fetchNotifications(int page, int perPage) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/notifications"), std::move(options));
  // A body that is not an object is parsed as an empty one; the requested page number goes along
  // for the parser.
  co_return NotificationsPage::fromJson(response.data.is_object() ? response.data : Json::object(), page);
}

QCoro::Task<int> NotificationsRepository::fetchUnreadCount() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/notifications/unread-count"));
  const std::int64_t count = json::readIntLenient(response.data, "count");
  // Clamped before narrowing: 3,000,000,000 becomes 2,147,483,647 instead of a wrapped value.
  co_return static_cast<int>(
      std::clamp<std::int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QCoro::Task<AppNotification> NotificationsRepository::markAsRead(QString id) {
  const HttpResponse response = co_await m_http->post(notificationPath(id) + QStringLiteral("/read"));
  const Json* data = json::find(response.data, "data");
  co_return AppNotification::fromJson(data ? *data : Json::object());
}

QCoro::Task<void> NotificationsRepository::deleteNotification(QString id) {
  try {
    const HttpResponse response = co_await m_http->del(notificationPath(id));
    Q_UNUSED(response);
  } catch (const HttpClientException& error) {
    // Already gone on the service: the caller wanted exactly that.
    if (error.statusCode() != 404) throw;
  }
}

QCoro::Task<void> NotificationsRepository::markAllRead() {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/notifications/read-all"));
  Q_UNUSED(response);
}

}  // namespace kivo
