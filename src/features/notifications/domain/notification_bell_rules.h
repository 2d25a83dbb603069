#pragma once

#include "features/notifications/domain/app_notification.h"

#include <QString>

#include <optional>

namespace kivo {

// The bell's identity key of a notification (its toast id comes from stableNotificationId):
// order, ticket and offer forms, then the content form, else the bare id or url, else
// "kivo:notification". Unlike the list's key, the type is the meta's own only.
QString bellNotificationIdentityKey(const AppNotification& notification);

// The url a bell toast carries: an order or ticket list url with the entity's id becomes that
// page; staff notifications open the staff page; otherwise the url, else "/notifications".
QString bellNotificationPayloadUrl(const AppNotification& notification);

// The notifications list of the area the current path belongs to.
QString bellNotificationsRouteFor(const QString& currentPath);

// The pill text: none at 0 or below, the number up to 99, "99+" from 100.
std::optional<QString> bellPillText(int count);

}  // namespace kivo
