#pragma once

#include "core/utils/json.h"
#include "features/notifications/domain/app_notification.h"

#include <QString>

#include <optional>

namespace kivo {

// The tap payload a notification carries and hands back when the user clicks it, parsed.
struct NotificationPayloadData {
  QString raw{};                 // the received payload, trimmed
  std::optional<QString> url{};  // the target taken from the payload
  Json meta = Json::object();    // the payload's meta; an empty object when none

  bool operator==(const NotificationPayloadData&) const = default;
};

// {"url": trimmed url, "meta": {text values}} — meta only when at least one entry has a
// non-blank text form; values travel as their trimmed text (order_id 15 becomes "15").
QString encodeNotificationPayload(const Json& meta, const QString& url);

// A JSON object gives its "url" (else "path", else "payload") and "meta"; any other text is
// itself the url (so a bare route works as a payload); an empty text gives nothing.
NotificationPayloadData parseNotificationPayload(const QString& text);

// The map under "meta" in the notification's data, or an empty object.
Json notificationMetaFromNotification(const AppNotification& notification);

}  // namespace kivo
