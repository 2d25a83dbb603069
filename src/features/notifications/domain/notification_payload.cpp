/*
 * Packs a notification's target and meta into one JSON text and reads such a text back. Values
 * written here come back as strings, so code that uses the parsed meta has to read numbers and
 * flags as text. Text that isn't a JSON object is taken as the target itself.
 */
#include "features/notifications/domain/notification_payload.h"

#include "core/utils/json_read.h"

namespace kivo {

QString encodeNotificationPayload(const Json& meta, const QString& url) {
  Json payload = Json::object();
  payload["url"] = url.trimmed().toStdString();
  Json texts = Json::object();
  if (meta.is_object()) {
    for (auto it = meta.begin(); it != meta.end(); ++it) {
      if (it.value().is_null()) continue;
      const QString text = json::toText(it.value()).trimmed();
      if (!text.isEmpty()) texts[it.key()] = text.toStdString();
    }
  }
  if (!texts.empty()) payload["meta"] = std::move(texts);
  // The replace handler swaps invalid UTF-8 for a substitute character; the default strict one
  // would throw.
  return QString::fromStdString(payload.dump(-1, ' ', false, Json::error_handler_t::replace));
}

NotificationPayloadData parseNotificationPayload(const QString& text) {
  NotificationPayloadData result;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return result;
  result.raw = trimmed;
  const Json decoded = json::parseBoundedOrDiscarded(trimmed.toStdString());
  if (decoded.is_discarded() || !decoded.is_object()) {
    // A bare route or address is a payload of its own.
    result.url = trimmed;
    return result;
  }
  if (const Json* target = json::findAny(decoded, {"url", "path", "payload"})) {
    // A blank target leaves url unset, so callers can tell it from a real one.
    if (const QString url = json::toText(*target).trimmed(); !url.isEmpty()) result.url = url;
  }
  if (const Json* meta = json::find(decoded, "meta"); meta && meta->is_object()) result.meta = *meta;
  return result;
}

Json notificationMetaFromNotification(const AppNotification& notification) { return notification.meta(); }

}  // namespace kivo
