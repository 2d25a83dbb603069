// The tap payload of a desktop notification, as any text: parsing it, resolving its in-app route
// for every kind of user, and the payload address readers of the root view's link router. A
// payload written from what was read reads back the same.

#include "fuzz_support.h"

#include "app/deep_links/root_link_router.h"
#include "features/notifications/domain/notification_payload.h"
#include "features/notifications/domain/notification_routes.h"

using namespace kivo;
using kivo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = kivo::fuzz::textOf(data, size);
  const NotificationPayloadData payload = parseNotificationPayload(text);
  require(payload.meta.is_object(), "the meta is an object");
  require(payload.raw == text.trimmed(), "the raw payload is the text trimmed");

  const QString encoded = encodeNotificationPayload(payload.meta, payload.url.value_or(QString()));
  const NotificationPayloadData again = parseNotificationPayload(encoded);
  require(again.url == payload.url, "a written payload keeps its url");
  require(encodeNotificationPayload(again.meta, again.url.value_or(QString())) == encoded,
          "a written payload reads back the same");

  RootLinkRouter::notificationMessageRouteFromMeta(payload.meta);
  const QString address = payload.url.value_or(text);
  const QString path = RootLinkRouter::normalizedPayloadPath(address);
  require(path.isEmpty() || path.startsWith(QLatin1Char('/')), "a payload path is absolute");
  const std::optional<QString> orderId = RootLinkRouter::orderIdFromUri(address, path);
  RootLinkRouter::notificationIdFromUri(address);
  for (const std::optional<AppUser>& user : kivo::fuzz::sampleUsers()) {
    const QString route = resolveNotificationRoute(payload.meta, payload.url, user);
    RootLinkRouter::displayOrderReferenceForRoute(route, payload.meta);
    RootLinkRouter::isSellerOrderNotificationPayload(text, route);
  }
  AppNotification notification;
  notification.url = payload.url;
  notification.data = Json{{"meta", payload.meta}};
  RootLinkRouter::notificationMatchesPayload(notification, path, orderId);
  return 0;
}
