#pragma once

#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"
#include "features/notifications/domain/app_notification.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

// What one row of the notification list shows, worked out from the notification alone.
struct NotificationRow {
  QString title;                       // localised; "Notification" / "إشعار" when blank
  QString body;                        // localised
  QString message;                     // the text the row shows, never empty
  std::optional<QString> statusLabel;  // order-status rows only
  std::optional<QString> orderNumber;  // order rows only; none when empty
  std::optional<QString> storeName;    // none when empty
  QString orderId;                     // order rows only
  QString timeLabel;
  QString type;    // meta "type", trimmed, lower-cased
  QString status;  // meta "status" as sent
  std::optional<QString> route;        // what the row opens; none: not openable
};

NotificationRow notificationRowFor(const AppNotification& notification, bool arabic,
                                   const std::optional<AppUser>& user, const QDateTime& now);

// The order a row is about: meta "order_id", meta "entity_id" of an order, else the third
// segment of "/<area>/order(s)/<id>" or the second of "/order(s)/<id>" in the url.
QString notificationRowOrderId(const Json& meta, const std::optional<QString>& url);
// The order number people see: display, public id or the order id.
QString notificationRowOrderNumber(const Json& meta, const QString& orderId);
QString notificationRowStoreName(const Json& meta);
// The status looked up lower-cased (not trimmed); an unknown status as it is.
QString notificationRowStatusLabel(const QString& status, bool arabic);
// The row's message: the body when it says more than the title, else a sentence built from the
// order status and the store.
QString notificationRowMessage(bool arabic, const QString& body, const std::optional<QString>& statusLabel,
                               const std::optional<QString>& storeName, const QString& title);
// "Just now", "5m ago", "Today 3:04 PM", "Yesterday 3:04 PM", else "1/5/2026 • 3:04 PM"; a text
// that is no date as it is; "" without one.
QString notificationRowTimeLabel(const std::optional<QString>& createdAt, const QDateTime& now, bool arabic);
// The route the row opens: the resolved route, the message page in place of a list or of nothing.
std::optional<QString> notificationRowRoute(const AppNotification& notification, const std::optional<AppUser>& user);
// The message page of the notification's own title and message; none when both are blank.
std::optional<QString> notificationRowMessageRoute(const AppNotification& notification);

// The three colours of a status chip, by the status trimmed and lower-cased.
struct NotificationStatusStyle {
  QColor background;
  QColor foreground;
  QColor border;
  bool operator==(const NotificationStatusStyle&) const = default;
};
NotificationStatusStyle notificationStatusStyle(const QString& status, const QColor& primary);

// The symbol and colours of a row's icon tile.
struct NotificationIconStyle {
  QString icon;  // a symbol of the icon font
  QColor start;
  QColor end;
  bool operator==(const NotificationIconStyle&) const = default;
};
NotificationIconStyle notificationIconStyle(const QString& type, const QString& title, const QString& status,
                                            const QColor& primary);

}  // namespace kivo
