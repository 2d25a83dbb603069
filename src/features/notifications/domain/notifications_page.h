#pragma once

#include "core/utils/json.h"
#include "features/notifications/domain/app_notification.h"

#include <QList>

namespace kivo {

// One page of the notification list.
struct NotificationsPage {
  QList<AppNotification> data{};
  int currentPage = 0;
  int lastPage = 0;
  int perPage = 0;
  int total = 0;

  // Reads the list reply {"data": [...], "meta": {current_page, last_page, per_page, total}};
  // numbers missing or 0 fall back to the requested page and the number of items.
  static NotificationsPage fromJson(const Json& json, int requestedPage);

  bool operator==(const NotificationsPage&) const = default;
};

}  // namespace kivo
