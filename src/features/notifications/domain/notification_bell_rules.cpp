/*
 * Works out what the notification bell shows and opens: a key that groups repeated notifications,
 * the url a toast leads to, the list route for the current area and the count text. The functions
 * keep no state and do not call one another; the first two read type, entity and entity_id from
 * notification.meta(), with type and entity trimmed and lower-cased. They are chains of tests in
 * which the first match wins, so the order of the tests is part of the result.
 */
#include "features/notifications/domain/notification_bell_rules.h"

#include "core/utils/json_read.h"
#include "features/notifications/domain/notification_text.h"

namespace kivo {

namespace {

using notification_text::firstNonEmpty;
using notification_text::isOneOf;

}  // namespace

QString bellNotificationIdentityKey(const AppNotification& notification) {
  const Json meta = notification.meta();
  const QString type = json::readText(meta, "type").trimmed().toLower();
  const QString entity = json::readText(meta, "entity").trimmed().toLower();
  const QString entityId = json::readText(meta, "entity_id");

  // entity_id stands for an order only when the entity or the type says so, and it then beats
  // display_id. With type "delivery", entity_id "7" and no order_id the key is "order:7".
  const QString order = firstNonEmpty(
      {json::readText(meta, "order_id"),
       (entity == QLatin1String("order") || isOneOf(type, {"order", "delivery"})) ? entityId : QString(),
       json::readText(meta, "display_id")});
  if (!order.isEmpty()) return QStringLiteral("order:") + order;
  const QString ticket =
      firstNonEmpty({json::readText(meta, "ticket_id"), entity == QLatin1String("ticket") ? entityId : QString()});
  if (!ticket.isEmpty()) return QStringLiteral("ticket:") + ticket;
  // Offers and promotions share one prefix, so the same id under offer_id or promotion_id gives
  // the same key.
  const QString offer = firstNonEmpty(
      {json::readText(meta, "offer_id"), json::readText(meta, "promotion_id"),
       (isOneOf(entity, {"offer", "promotion"}) || isOneOf(type, {"offer", "promotion"})) ? entityId : QString()});
  if (!offer.isEmpty()) return QStringLiteral("offer:") + offer;
  const QString title = notification.title.trimmed();
  const QString message = notification.message.trimmed();
  // Both texts are needed, since a title alone could join unrelated items. Title "Sale", message
  // "Today" and no store give "content:Sale_Today_".
  if (!title.isEmpty() && !message.isEmpty()) {
    return QStringLiteral("content:") + title + QLatin1Char('_') + message + QLatin1Char('_') +
           firstNonEmpty({json::readText(meta, "store_name"), json::readText(meta, "store")});
  }
  const QString id = notification.id.trimmed();
  if (!id.isEmpty()) return id;
  if (notification.url) return *notification.url;
  return QStringLiteral("kivo:notification");
}

QString bellNotificationPayloadUrl(const AppNotification& notification) {
  const Json meta = notification.meta();
  const QString url = notification.url.value_or(QString()).trimmed();
  const QString entity = json::readText(meta, "entity").trimmed().toLower();
  const QString type = json::readText(meta, "type").trimmed().toLower();
  const QString ref = json::readText(meta, "entity_id").trimmed();
  const bool hasRef = !ref.isEmpty();
  const bool order = entity == QLatin1String("order");
  if (hasRef) {
    if (url == QLatin1String("/customer/tickets") && entity == QLatin1String("ticket")) {
      return QStringLiteral("/customer/tickets/") + ref;
    }
    if (url == QLatin1String("/customer-service/tickets") && entity == QLatin1String("ticket")) {
      return QStringLiteral("/customer-service/tickets/") + ref;
    }
    // The list url may be plural or singular but the page path is singular: "/customer/orders"
    // with entity_id "7" becomes "/customer/order/7".
    if (isOneOf(url, {"/customer/orders", "/customer/order"}) && order) return QStringLiteral("/customer/order/") + ref;
    if (url == QLatin1String("/seller/orders") && order) return QStringLiteral("/seller/orders/") + ref;
    if (url == QLatin1String("/delivery/orders") && (order || type == QLatin1String("delivery"))) {
      return QStringLiteral("/delivery/orders/") + ref;
    }
    if (url == QLatin1String("/customer-service/orders") && order) {
      return QStringLiteral("/customer-service/orders/") + ref;
    }
    if (isOneOf(url, {"/admin/order", "/admin/orders"}) && order) return QStringLiteral("/admin/order/") + ref;
    // Here entity_id only opens the branch and is not put into the path.
    if (entity == QLatin1String("staff") || type == QLatin1String("seller_staff")) return QStringLiteral("/seller/staff");
  }
  return url.isEmpty() ? QStringLiteral("/notifications") : url;
}

QString bellNotificationsRouteFor(const QString& currentPath) {
  if (currentPath.startsWith(QLatin1String("/admin"))) return QStringLiteral("/admin/notifications");
  if (currentPath.startsWith(QLatin1String("/seller"))) return QStringLiteral("/seller/notifications");
  if (currentPath.startsWith(QLatin1String("/delivery"))) return QStringLiteral("/delivery/notifications");
  // Must be tested before "/customer", which is also a prefix of "/customer-service" and would
  // send those paths to the customer list.
  if (currentPath.startsWith(QLatin1String("/customer-service"))) return QStringLiteral("/customer-service/notifications");
  if (currentPath.startsWith(QLatin1String("/customer"))) return QStringLiteral("/customer/notifications");
  return QStringLiteral("/notifications");
}

std::optional<QString> bellPillText(int count) {
  if (count <= 0) return std::nullopt;
  if (count >= 100) return QStringLiteral("99+");
  return QString::number(count);
}

}  // namespace kivo
