/*
 * Turns one notification into the texts, ids, route and colours of its list row.
 * notificationRowFor drives the work: it localises the title and body, reads the meta object,
 * decides whether the row concerns an order, and only then fills the order id, number and status
 * label. The message comes last because it needs the status label and store name found before it.
 * The two style functions stand apart and choose colours through ordered tests in which the first
 * match wins. Nothing is kept between calls except the two static language tables.
 */
#include "features/notifications/domain/notification_row.h"

#include "core/l10n/app_localizations_ar.h"
#include "core/l10n/order_status_labels.h"
#include "core/l10n/app_localizations_en.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/date_forms.h"
#include "core/utils/json_read.h"
#include "features/notifications/domain/notification_localizer.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/notifications/domain/notification_payload.h"
#include "features/notifications/domain/notification_routes.h"
#include "features/notifications/domain/notification_text.h"

#include <QUrl>

namespace kivo {

namespace {

using notification_text::firstNonEmpty;
using notification_text::isOneOf;

// A case-sensitive substring test. The parts are decoded as UTF-8 because many are Arabic; the
// Latin-1 reading that isOneOf uses would garble them.
bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    if (text.contains(QString::fromUtf8(part))) return true;
  }
  return false;
}

}  // namespace

QString notificationRowOrderId(const Json& meta, const std::optional<QString>& url) {
  const QString orderId = json::readText(meta, "order_id").trimmed();
  if (!orderId.isEmpty()) return orderId;
  const QString entity = json::readText(meta, "entity").trimmed().toLower();
  const QString type = json::readText(meta, "type").trimmed().toLower();
  // entity_id can name other things than orders, so it counts only when entity or type says so:
  // {"type": "delivery", "entity_id": "7"} gives "7".
  if (entity == QLatin1String("order") || type == QLatin1String("order") || type == QLatin1String("delivery")) {
    const QString entityId = json::readText(meta, "entity_id").trimmed();
    if (!entityId.isEmpty()) return entityId;
  }
  const QString address = url.value_or(QString()).trimmed();
  if (address.isEmpty()) return QString();
  // Strict mode refuses a malformed address instead of repairing it. Only the path is examined
  // below, so a full link and a bare path are treated alike and a query is ignored.
  const QUrl parsed(address, QUrl::StrictMode);
  if (!parsed.isValid()) return QString();
  // Dropping empty parts keeps the indices steady despite the leading slash:
  // "/customer/orders/42?tab=1" gives customer, orders, 42.
  const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // The size test comes first because it guards segments[2]. "/customer/orders" has only two
  // segments and fails both forms, so a list address yields no id.
  if (segments.size() >= 3 && isOneOf(segments[0], {"customer", "seller", "delivery", "admin", "customer-service"}) &&
      isOneOf(segments[1], {"order", "orders"})) {
    return segments[2];
  }
  if (segments.size() >= 2 && isOneOf(segments[0].toLower(), {"order", "orders"})) return segments[1];
  return QString();
}

// Candidates are tried from left to right and blank ones skipped: a blank display_id, public_id
// "K-12" and order id "42" give "K-12". The result is empty only when the order id is blank too.
QString notificationRowOrderNumber(const Json& meta, const QString& orderId) {
  return firstNonEmpty({json::readText(meta, "display_id"), json::readText(meta, "displayId"), json::readText(meta, "public_id"),
                        json::readText(meta, "publicId"), orderId});
}

QString notificationRowStoreName(const Json& meta) {
  return firstNonEmpty({json::readText(meta, "store_name"), json::readText(meta, "store"), json::readText(meta, "seller_name"),
                        json::readText(meta, "seller")});
}

QString notificationRowStatusLabel(const QString& status, bool arabic) { return orderStatusText(status, arabic); }

QString notificationRowMessage(bool arabic, const QString& body, const std::optional<QString>& statusLabel,
                               const std::optional<QString>& storeName, const QString& title) {
  const QString text = body.trimmed();
  const QString store = storeName.value_or(QString());
  // A body that repeats the title or carries the generic "order update" phrase in either language
  // tells the reader nothing new, so it gives way to a built sentence.
  if (!text.isEmpty() && text != title.trimmed() && !text.contains(QLatin1String("order update"), Qt::CaseInsensitive) &&
      !text.contains(QStringLiteral("تحديث الطلب"))) {
    return text;
  }
  const QChar quote(u'"');
  // A known status outranks the plain store sentence. Label "Preparing" with store "A" reads: Your
  // order status from "A" updated to: Preparing.
  if (statusLabel) {
    if (store.isEmpty()) {
      return bilingualText(arabic, "Your order status has been updated to: ", "تم تحديث حالة طلبك إلى: ") + *statusLabel +
             QLatin1Char('.');
    }
    return bilingualText(arabic, "Your order status from ", "تم تحديث حالة طلبك من ") + quote + store + quote +
           bilingualText(arabic, " updated to: ", " إلى: ") + *statusLabel + QLatin1Char('.');
  }
  // Without label or store there is nothing to build from, so even a body turned down above is
  // used. The fixed hint covers an empty body and keeps the message from ever being empty.
  if (store.isEmpty()) {
    return text.isEmpty()
               ? bilingualText(arabic, "Tap here to view notification details.", "اضغط هنا للاطلاع على تفاصيل هذا الإشعار.")
               : text;
  }
  return bilingualText(arabic, "New update regarding your order from ", "إشعار جديد بخصوص طلبك من ") + quote + store + quote +
         QLatin1Char('.');
}

QString notificationRowTimeLabel(const std::optional<QString>& createdAt, const QDateTime& now, bool arabic) {
  const QString text = createdAt.value_or(QString()).trimmed();
  if (text.isEmpty()) return QString();
  const std::optional<QDateTime> parsed = parseIsoDateTime(text);
  if (!parsed) return text;
  // Both times are made local so that the date comparisons below follow the user's calendar,
  // whatever offset the text carried.
  const QDateTime local = parsed->toLocalTime();
  const QDateTime localNow = now.toLocalTime();
  // Positive for a time in the past. A timestamp ahead of the local clock gives a negative number
  // and therefore falls under "Just now".
  const qint64 seconds = local.secsTo(localNow);
  if (seconds < 60) return bilingualText(arabic, "Just now", "الآن");
  const qint64 minutes = seconds / 60;
  // This form is tested before the calendar, so it holds across midnight: created 23:50, seen
  // 00:10, the label is "20m ago". Division truncates, so 3599 seconds are still 59 minutes.
  if (minutes < 60) {
    return arabic ? QStringLiteral("منذ %1 د").arg(minutes) : QStringLiteral("%1m ago").arg(minutes);
  }
  const qint64 hours = minutes / 60;
  const QString time = timeOfDay(local, arabic);
  // Age alone does not decide. Created 23:30 and seen 00:45, the age is 1 hour but the dates
  // differ, so the next test answers "Yesterday".
  if (hours < 24 && local.date() == localNow.date()) return bilingualText(arabic, "Today ", "اليوم ") + time;
  if (hours < 48 && local.date() == localNow.date().addDays(-1)) return bilingualText(arabic, "Yesterday ", "أمس ") + time;
  return shortDate(local, arabic) + QStringLiteral(" • ") + time;
}

std::optional<QString> notificationRowMessageRoute(const AppNotification& notification) {
  const QString title = notification.title.trimmed();
  const QString message = notification.message.trimmed();
  if (title.isEmpty() && message.isEmpty()) return std::nullopt;
  return notificationMessageRoute(message, notification.createdAt.value_or(QString()), title);
}

std::optional<QString> notificationRowRoute(const AppNotification& notification, const std::optional<AppUser>& user) {
  const QString route = resolveNotificationRoute(notificationMetaFromNotification(notification), notification.url, user);
  if (route.isEmpty()) return notificationRowMessageRoute(notification);
  // Opening the list from a row already in it would lead nowhere new, so the message page is
  // preferred. When title and message are both blank there is no such page and the list route
  // stands.
  if (route == QLatin1String("/notifications") || route == notificationsPathForUser(user)) {
    if (auto message = notificationRowMessageRoute(notification)) return message;
  }
  return route;
}

NotificationRow notificationRowFor(const AppNotification& notification, bool arabic, const std::optional<AppUser>& user,
                                   const QDateTime& now) {
  static const AppLocalizationsEn english;
  static const AppLocalizationsAr arabicTable;
  // The cast gives both branches the common base type; without it the conditional would have two
  // unrelated table classes to reconcile.
  const LocalizedNotificationText words =
      localizeNotification(notification, arabic ? static_cast<const AppLocalizations&>(arabicTable) : english);
  const Json meta = notification.meta();

  NotificationRow row;
  row.title = words.title.trimmed().isEmpty() ? bilingualText(arabic, "Notification", "إشعار") : words.title;
  row.body = words.body;
  row.type = json::readText(meta, "type").trimmed().toLower();
  row.status = json::readText(meta, "status");
  const QString entity = json::readText(meta, "entity").trimmed().toLower();
  const QString store = notificationRowStoreName(meta);
  if (!store.isEmpty()) row.storeName = store;

  // Narrower than orderRow: the status label needs a matching type, the entity "order" and a
  // status together. Type "order" with no entity still gets an order id and number, but no label.
  const bool orderStatusRow = isOneOf(row.type, {"order", "delivery", "delivery_office_order"}) &&
                              entity == QLatin1String("order") && !row.status.isEmpty();
  const bool orderRow = orderStatusRow || entity == QLatin1String("order") || isOneOf(row.type, {"order", "delivery"});
  if (orderRow) {
    row.orderId = notificationRowOrderId(meta, notification.url);
    const QString number = notificationRowOrderNumber(meta, row.orderId);
    if (!number.isEmpty()) row.orderNumber = number;
  }
  if (orderStatusRow) row.statusLabel = notificationRowStatusLabel(row.status, arabic);
  row.timeLabel = notificationRowTimeLabel(notification.createdAt, now, arabic);
  row.route = notificationRowRoute(notification, user);
  // Passes the localised title rather than row.title, so the body is compared with the real title
  // and not with the "Notification" fallback.
  row.message = notificationRowMessage(arabic, row.body, row.statusLabel, row.storeName, words.title);
  return row;
}

NotificationStatusStyle notificationStatusStyle(const QString& status, const QColor& primary) {
  const QString s = status.trimmed().toLower();
  const auto style = [](const char* background, const char* foreground, const char* border) {
    return NotificationStatusStyle{QColor(QLatin1String(background)), QColor(QLatin1String(foreground)),
                                   QColor(QLatin1String(border))};
  };
  // The Arabic fragments let a status that arrives as translated text match as well as a code.
  // Keep the order of the tests, since a text may contain fragments of several groups.
  if (s == QLatin1String("delivered") || containsAny(s, {"تسليم", "توصيل"})) return style("#ECFDF5", "#059669", "#A7F3D0");
  if (s == QLatin1String("cancelled") || containsAny(s, {"إلغاء", "ملغي"})) return style("#FEF2F2", "#DC2626", "#FECACA");
  if (isOneOf(s, {"out_for_delivery", "picked_up", "assigned_to_delivery"}) || containsAny(s, {"طريق"})) {
    return style("#FFFBEB", "#D97706", "#FDE68A");
  }
  if (s == QLatin1String("preparing") || containsAny(s, {"تحضير", "تجهيز"})) return style("#FFF7ED", "#EA580C", "#FED7AA");
  if (s == QLatin1String("confirmed") || containsAny(s, {"تأكيد"})) return style("#EFF6FF", "#2563EB", "#BFDBFE");
  // Any other status is tinted from the primary colour: background at 8 % opacity, border at 22 %,
  // text in the colour as given.
  QColor background = primary;
  background.setAlphaF(0.08f);
  QColor border = primary;
  border.setAlphaF(0.22f);
  return {background, primary, border};
}

NotificationIconStyle notificationIconStyle(const QString& type, const QString& title, const QString& status,
                                            const QColor& primary) {
  const QString t = title.toLower();
  const QString s = status.toLower();
  const auto style = [](const char* icon, const char* start, const char* end) {
    return NotificationIconStyle{QString::fromLatin1(icon), QColor(QLatin1String(start)), QColor(QLatin1String(end))};
  };
  // Final states are tested before the type, so type "order" with status "cancelled" shows the
  // cancel symbol, not the receipt.
  if (s == QLatin1String("delivered") || containsAny(s, {"تسليم", "توصيل"})) return style("check_circle", "#10B981", "#047857");
  if (s == QLatin1String("cancelled") || containsAny(s, {"إلغاء", "ملغي"})) return style("cancel", "#EF4444", "#B91C1C");
  // Must stay ahead of the order test: the title "Order out for delivery" contains both words and
  // should get the two-wheeler.
  if (type == QLatin1String("delivery") || containsAny(t, {"توصيل", "delivery"}) || containsAny(s, {"طريق"}) ||
      s == QLatin1String("out_for_delivery")) {
    return style("two_wheeler", "#F59E0B", "#EA580C");
  }
  if (s == QLatin1String("preparing") || containsAny(s, {"تحضير", "تجهيز", "مطبخ"})) {
    return style("soup_kitchen", "#F97316", "#C2410C");
  }
  if (type == QLatin1String("order") || containsAny(t, {"طلب", "order"})) return style("receipt_long", "#059669", "#047857");
  // The type is matched by substring here, so "wallet_topup" qualifies. It is not lower-cased in
  // this function; notificationRowFor stores it that way already.
  if (containsAny(type, {"cash", "wallet"}) || containsAny(t, {"محفظة", "رصيد"})) {
    return style("account_balance_wallet", "#0D9488", "#0F766E");
  }
  if (containsAny(t, {"منتج", "product", "مراجعة"})) return style("inventory_2", "#3B82F6", "#1D4ED8");
  if (containsAny(t, {"🚨", "🔥", "عرض"})) return style("local_fire_department", "#EF4444", "#EA580C");
  QColor end = primary;
  end.setAlphaF(0.8f);
  return {QStringLiteral("notifications"), primary, end};
}

}  // namespace kivo
