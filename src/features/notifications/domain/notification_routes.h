#pragma once

#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"
#include "features/notifications/domain/notification_paths.h"

#include <QString>

#include <optional>

namespace kivo {

// The in-app route of a notification for the signed-in user (or nobody): an explicit list or
// detail path for the user's area first, then the entities named in the meta, then the url's
// query keys, "kivo" links and its normalised path. Empty text when nothing can be resolved.
QString resolveNotificationRoute(const Json& meta, const std::optional<QString>& url,
                                 const std::optional<AppUser>& user);

// "/notification-message?title=…&body=…[&created_at=…]"; created_at only when not blank.
QString notificationMessageRoute(const QString& body, const QString& createdAt, const QString& title);

}  // namespace kivo
