/*
 * Turns pushed messages and polled list entries into local notifications with words in the user's
 * language, a route to open and a stable id. pushMessageBackgroundHandler() serves a push,
 * runBackgroundNotificationPoll() the periodic task. Both gather a meta object, fill its gaps from
 * the address and the wording, derive the route and an identity key from it, show the result and
 * only then store what was shown. They meet in the stored last notified id: a push writes it and
 * the poll compares against it, so an entry already shown is not shown again.
 */
#include "features/notifications/data/push_messages.h"
#include "features/notifications/domain/notification_text.h"

#include "core/config/runtime_config.h"
#include "core/l10n/app_localizations.h"
#include "core/network/outside_http_client.h"
#include "core/network/persistent_cookie_jar.h"
#include "core/network/public_files.h"
#include "core/notifications/local_notification_service.h"
#include "core/platform/app_paths.h"
#include "core/settings/preferences.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/json_read.h"
#include "core/utils/stable_notification_id.h"
#include "features/notifications/domain/app_notification.h"
#include "features/notifications/domain/notification_localizer.h"
#include "features/notifications/domain/notification_payload.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace kivo {

namespace {

using notification_text::firstNonEmpty;
using notification_text::isOneOf;

// 5 x 1024 x 1024 bytes. Checked against the declared length, against the bytes received so far
// and against the final size, as a reply need not declare a length.
constexpr qint64 kMaxPictureBytes = 5'242'880;
constexpr int kPictureStepMs = 4000;
// Written by both the push handler and the poll, read by the poll.
const QString kLastNotifiedKey = QStringLiteral("kivo.notifications.last_notified_id");
// The unread count the poll last dealt with; the push handler leaves it alone.
const QString kLastUnreadCountKey = QStringLiteral("kivo.notifications.last_unread_count");

QString text(const Json& map, std::string_view key) { return json::readText(map, key); }
QString trimmed(const Json& map, std::string_view key) { return json::readTrimmedText(map, key); }
// For comparing with fixed words. Ids and addresses are read with trimmed() instead, which keeps
// their case.
QString lower(const Json& map, std::string_view key) { return trimmed(map, key).toLower(); }


// Presence decides, not content: a key that holds an empty or null value stays as it is. This
// gives earlier sources precedence over later ones wherever the meta is filled in steps.
void setWhenAbsent(Json& meta, const char* key, const QString& value) {
  if (!meta.contains(key)) meta[key] = value.toStdString();
}

// The first spelling that holds a text wins, so "audience" outranks "role" when both are given.
QString audienceOf(const Json& meta) {
  return firstNonEmpty({text(meta, "audience"), text(meta, "recipient_role"), text(meta, "recipientRole"), text(meta, "role")})
      .toLower();
}

// Drops the query and the fragment and lowers the case: "/Seller/Orders/5?tab=1" becomes
// "/seller/orders/5". Meant for prefix tests only, because lowering the case would alter an id in
// the route.
QString routePath(const QString& route) {
  const QString value = route.trimmed().toLower();
  const QUrl url(value, QUrl::TolerantMode);
  return url.isValid() ? url.path().trimmed() : value;
}


// Anchored at both ends, so the sentence has to be the whole text. "order #a-12 has been placed."
// matches and captures "a-12", without the "#"; the same words inside a longer message do not
// match. The expression is built once, on first use.
const QRegularExpression& placedPattern() {
  static const QRegularExpression re =
      ecmaRegularExpression(R"(^order\s+#?([a-z0-9\-]+)\s+(?:is\s+placed|has\s+been\s+placed|placed)\.?$)");
  return re;
}

// A text that does not match leaves the meta untouched. On a match the one captured id fills three
// keys, because the readers further on look under different names.
void applyPlaced(Json& meta, const QString& content) {
  const QRegularExpressionMatch match = placedPattern().match(content);
  if (!match.hasMatch()) return;
  const QString id = match.captured(1).trimmed();
  setWhenAbsent(meta, "entity", QStringLiteral("order"));
  setWhenAbsent(meta, "type", QStringLiteral("order"));
  setWhenAbsent(meta, "action", QStringLiteral("placed"));
  if (id.isEmpty()) return;
  for (const char* key : {"entity_id", "order_id", "display_id"}) setWhenAbsent(meta, key, id);
}

// The identity forms both variants share, in their order; "" when none applies.
QString sharedIdentityForm(const Json& meta, std::initializer_list<const char*> prefixes) {
  // The probe carries nothing but the meta, so the key depends on no title, message or id. A key
  // of some other form is refused here and the caller goes on with identityTail().
  AppNotification probe;
  probe.data = Json{{"meta", meta.is_object() ? meta : Json::object()}};
  const QString key = notificationIdentityKey(probe);
  for (const char* prefix : prefixes) {
    if (key.startsWith(QLatin1String(prefix))) return key;
  }
  return {};
}

// From the most to the least specific: a notification_id of "77" gives "notification:77", then
// comes the caller's own fallback, then one constant. Messages that reach the constant all share a
// single key.
QString identityTail(const QString& fallback, const Json& meta) {
  const QString id = firstNonEmpty({text(meta, "notification_id"), text(meta, "notificationId")});
  if (!id.isEmpty()) return QStringLiteral("notification:") + id;
  if (!fallback.trimmed().isEmpty()) return fallback.trimmed();
  return QStringLiteral("kivo:notification");
}

// Three independent tests have to hold: it is an order, it is new, and it is meant for the seller.
// A type of "seller_order" satisfies the first and the last at once, which leaves only the action
// or status to decide. The push side counts the action "created" as new and the poll does not,
// hence the flag.
bool isSellerOrder(const Json& meta, const QString& route, bool createdIsNew) {
  const QString path = routePath(route);
  const QString entity = lower(meta, "entity");
  const QString type = lower(meta, "type");
  const QString action = lower(meta, "action");
  const QString status = lower(meta, "status");
  const QString audience = audienceOf(meta);
  const bool order = entity == QLatin1String("order") || type == QLatin1String("order") || type == QLatin1String("seller_order");
  const bool fresh = action == QLatin1String("placed") || action == QLatin1String("new") ||
                     (createdIsNew && action == QLatin1String("created")) || status == QLatin1String("pending") ||
                     status == QLatin1String("placed");
  const bool forSeller = path.startsWith(QLatin1String("/seller/orders")) || audience == QLatin1String("seller") ||
                         audience == QLatin1String("store") || type == QLatin1String("seller_order");
  return order && fresh && forSeller;
}

// "en" or "ar": the saved language choice, else the system's.
QString preferredLanguage(Preferences& preferences) {
  // Values other than 1 and 2, and a missing entry, follow the system. There anything but English
  // leads to Arabic, as these are the two languages offered.
  const qint64 choice = preferences.getInt(QStringLiteral("kivo.locale")).value_or(0);
  if (choice == 1) return QStringLiteral("en");
  if (choice == 2) return QStringLiteral("ar");
  return QLocale::languageToCode(QLocale::system().language()).toLower().startsWith(QLatin1String("en")) ? QStringLiteral("en")
                                                                                                          : QStringLiteral("ar");
}

// Recognises the filler sentences that say no more than that something arrived. Callers test it
// only when the message had no text of its own, so a sender who really wrote such a sentence still
// gets it shown. The count sentence is compared in the given language, the others in both.
bool isGeneratedGenericBody(const QString& body, const QString& language) {
  const QString value = body.trimmed();
  if (value.isEmpty()) return false;
  const QString oneUnread = language.startsWith(QLatin1String("en")) ? QStringLiteral("You have 1 unread notifications.")
                                                                      : QStringLiteral("لديك 1 إشعارات غير مقروءة.");
  return value == QLatin1String("You have a new notification.") ||
         value == QLatin1String("You have a new notification from Brevant Kivo.") ||
         value == QStringLiteral("لديك إشعار جديد.") || value == QStringLiteral("لديك إشعار جديد من Brevant Kivo.") ||
         value == oneUnread;
}

// A blank id keeps the previous entry, so a message without an id does not erase what the poll
// compares against.
void rememberShown(Preferences& preferences, const QString& id) {
  if (id.trimmed().isEmpty()) return;
  preferences.setString(kLastNotifiedKey, id.trimmed());
}

void rememberShownMeta(Preferences& preferences, const Json& meta) {
  rememberShown(preferences, firstNonEmpty({text(meta, "notification_id"), text(meta, "notificationId")}));
}

// An address in the options wins, then the one from the assets. If the assets cannot be read, the
// default of RuntimeConfig is used, so a loading failure does not stop the notification.
QCoro::Task<QString> apiBaseOf(const PushHandlingOptions& options) {
  if (!options.apiBase.isEmpty()) co_return options.apiBase;
  try {
    const RuntimeConfig config = co_await RuntimeConfig::loadFromAssets();
    co_return config.apiBaseUrl;
  } catch (...) {
    co_return RuntimeConfig{}.apiBaseUrl;
  }
}

LocalNotificationService& notificationsOf(const PushHandlingOptions& options) {
  return options.notifications ? *options.notifications : LocalNotificationService::instance();
}

// The handlers keep this reference across their suspension points, so an object passed in the
// options has to outlive the whole task.
Preferences& preferencesOf(const PushHandlingOptions& options) {
  return options.preferences ? *options.preferences : Preferences::instance();
}

// Title and body are overwritten with the words really shown, while an empty image address leaves
// any "image_url" already in the meta. The local id goes in only when the caller gives one, which
// both callers do for seller orders.
Json payloadMeta(Json meta, const QString& title, const QString& body, const QString& imageUrl, std::optional<int> localId) {
  meta["title"] = title.toStdString();
  meta["body"] = body.toStdString();
  if (!imageUrl.isEmpty()) meta["image_url"] = imageUrl.toStdString();
  if (localId) meta["local_notification_id"] = *localId;
  return meta;
}

// ---- The background poll's own variants ----------------------------------------------------------

Json augmentBackgroundMeta(Json meta, const QString& message, const QString& url, const QString& title) {
  // Runs before the address is looked at, so a "placed" sentence counts even for an entry without
  // a url. The title is tested only when there is no message.
  applyPlaced(meta, (message.isEmpty() ? title : message).trimmed());
  if (url.isEmpty()) return meta;
  const QString uriPath = QUrl(url, QUrl::TolerantMode).path().trimmed();
  const QString path = uriPath.isEmpty() ? url : uriPath;
  // An id from the meta itself or from the sentence above ends the work here; the address is used
  // only to fill a gap.
  if (!trimmed(meta, "entity_id").isEmpty()) return meta;
  if (isOneOf(path, {"/customer/orders", "/customer/order", "/seller/orders", "/delivery/orders", "/customer-service/orders",
                     "/admin/order", "/admin/orders"})) {
    // With the url "/seller/orders" and an order_id of 5, the entity becomes "order" and entity_id
    // "5", which resolveBackgroundPayload() then turns into "/seller/orders/5". display_id is
    // consulted only when there is no order_id key.
    const QString value = meta.contains("order_id") ? trimmed(meta, "order_id") : trimmed(meta, "display_id");
    if (!value.isEmpty()) {
      meta["entity"] = "order";
      setWhenAbsent(meta, "type", QStringLiteral("order"));
      meta["entity_id"] = value.toStdString();
    }
  }
  return meta;
}

// The entry's own "meta" comes first and the one inside "data" is the second choice. A "meta" that
// is found but is not an object counts as empty.
Json backgroundMeta(const Json& item) {
  const Json* meta = json::find(item, "meta");
  if (!meta) {
    const Json* data = json::find(item, "data");
    if (data && data->is_object()) meta = json::find(*data, "meta");
  }
  const Json base = meta && meta->is_object() ? *meta : Json::object();
  return augmentBackgroundMeta(base, trimmed(item, "message"), trimmed(item, "url"), trimmed(item, "title"));
}

// Turns a list address plus an id into the address of the single item. The url is compared as a
// whole, so "/seller/orders" with order 5 becomes "/seller/orders/5", while the same address with
// a query matches no case and is returned as it came. Without a url the entity alone decides, and
// the notification list is the last resort.
QString resolveBackgroundPayload(const Json& item) {
  const QString url = trimmed(item, "url");
  const Json meta = backgroundMeta(item);
  const QString entity = lower(meta, "entity");
  const QString type = lower(meta, "type");
  const QString id = trimmed(meta, "entity_id");
  const bool order = entity == QLatin1String("order");
  if (!id.isEmpty()) {
    if (url == QLatin1String("/customer/tickets") && entity == QLatin1String("ticket")) return QStringLiteral("/customer/tickets/") + id;
    if (url == QLatin1String("/customer-service/tickets") && entity == QLatin1String("ticket")) {
      return QStringLiteral("/customer-service/tickets/") + id;
    }
    if ((url == QLatin1String("/customer/orders") || url == QLatin1String("/customer/order")) && order) {
      return QStringLiteral("/customer/order/") + id;
    }
    if (url == QLatin1String("/seller/orders") && order) return QStringLiteral("/seller/orders/") + id;
    // The type "delivery" is enough here, whatever the entity says.
    if (url == QLatin1String("/delivery/orders") && (order || type == QLatin1String("delivery"))) {
      return QStringLiteral("/delivery/orders/") + id;
    }
    if (url == QLatin1String("/customer-service/orders") && order) return QStringLiteral("/customer-service/orders/") + id;
    if ((url == QLatin1String("/admin/order") || url == QLatin1String("/admin/orders")) && order) {
      return QStringLiteral("/admin/order/") + id;
    }
    // Staff notices share one page, so the id only has to exist and does not become part of the
    // route. This comes before the plain url below and therefore overrides it.
    if (entity == QLatin1String("staff") || type == QLatin1String("seller_staff")) return QStringLiteral("/seller/staff");
  }
  if (!url.isEmpty()) return url;
  if (!id.isEmpty() && entity == QLatin1String("ticket")) return QStringLiteral("/customer/tickets/") + id;
  if (!id.isEmpty() && order) return QStringLiteral("/customer/order/") + id;
  return QStringLiteral("/notifications");
}

// Rebuilds the entry as an AppNotification so that localizeNotification() can word it, then picks
// between its words and the original ones. Both parts can come back empty, and the poll treats an
// empty one as nothing to show.
LocalizedNotificationText backgroundText(const Json& item, const QString& language) {
  const QString title = trimmed(item, "title");
  const QString message = trimmed(item, "message");
  const Json meta = backgroundMeta(item);
  AppNotification n;
  n.id = trimmed(item, "id");
  n.title = title;
  n.message = message;
  if (const QString url = trimmed(item, "url"); !url.isEmpty()) n.url = url;
  n.type = trimmed(meta, "type");
  if (const QString readAt = trimmed(item, "read_at"); !readAt.isEmpty()) n.readAt = readAt;
  if (const QString createdAt = trimmed(item, "created_at"); !createdAt.isEmpty()) n.createdAt = createdAt;
  const Json* data = json::find(item, "data");
  n.data = data && data->is_object() ? *data : Json::object();
  // Replaces the entry's own meta with the completed one, so the localizer also sees the entity
  // and the ids found in the address or the sentence.
  if (!meta.empty()) n.data["meta"] = meta;
  const bool english = language.startsWith(QLatin1String("en"));
  const auto localizations = lookupAppLocalizations(QLocale(english ? QStringLiteral("en") : QStringLiteral("ar")));
  const LocalizedNotificationText localized = localizeNotification(n, *localizations);
  LocalizedNotificationText result;
  // The localized title, then the original one, then a plain word for "notification", so the title
  // is not left blank.
  result.title = !localized.title.trimmed().isEmpty() ? localized.title.trimmed()
                 : !title.isEmpty()                   ? title
                 : english                            ? QStringLiteral("Notification")
                                                      : QStringLiteral("إشعار");
  result.body = localized.body.trimmed();
  // An entry without a message for which the localizer offers only filler gets an empty body: "You
  // have a new notification." is cleared here, and the poll then skips the entry instead of
  // showing it.
  if (message.isEmpty() && isGeneratedGenericBody(result.body, language)) {
    result.body.clear();
  } else if (result.body.isEmpty()) {
    result.body = message;
  }
  return result;
}

}  // namespace

namespace push_messages {

// Accepts the meta in three shapes, tried in order: an object, a text that holds a JSON object,
// and loose keys beside the title and body. Text that does not parse, or parses to something else,
// falls through to the loose keys instead of failing.
Json metaFromPushData(const Json& data) {
  const Json* value = json::find(data, "meta");
  if (!value) value = json::find(data, "notification_meta");
  if (value && value->is_object()) return *value;
  if (value && value->is_string()) {
    const QString source = QString::fromStdString(value->get<std::string>()).trimmed();
    if (!source.isEmpty()) {
      const Json parsed = json::parseBoundedOrDiscarded(source.toStdString());
      if (!parsed.is_discarded() && parsed.is_object()) return parsed;
    }
  }
  Json meta = Json::object();
  for (const char* key : {"type", "entity", "status", "action", "entity_id", "order_id", "display_id", "store_name", "seller_name",
                          "customer_name", "image", "image_url", "picture"}) {
    // Blank values are left out rather than copied, so that setWhenAbsent() can still fill those
    // keys from the address or the wording.
    const QString value = trimmed(data, key);
    if (!value.isEmpty()) meta[key] = value.toStdString();
  }
  return meta;
}

// Works on a copy and derives entity, type and id from the route. An address that is empty,
// invalid or has no path segments adds nothing.
Json augmentNotificationMetaFromUrl(const Json& meta, const QString& url) {
  Json copy = meta.is_object() ? meta : Json::object();
  const QString address = url.trimmed();
  if (address.isEmpty()) return copy;
  const QUrl uri(address, QUrl::TolerantMode);
  if (!uri.isValid()) return copy;
  const QString path = uri.path().trimmed();
  if (path.isEmpty()) return copy;
  QStringList segments;
  // The leading "/" yields an empty first piece. Dropping blank pieces makes the count below the
  // number of real segments.
  for (const QString& segment : path.split(QLatin1Char('/'))) {
    if (!segment.trimmed().isEmpty()) segments << segment;
  }
  if (segments.isEmpty()) return copy;
  // A meta that names both entity and type is taken as complete: the address then adds nothing,
  // not even an id.
  if (!trimmed(copy, "entity").isEmpty() && !trimmed(copy, "type").isEmpty()) return copy;
  const QString explicitId =
      firstNonEmpty({text(copy, "entity_id"), text(copy, "order_id"), text(copy, "ticket_id"), text(copy, "id")});
  auto fill = [&](const char* entity, const char* type, const char* idKey) {
    setWhenAbsent(copy, "entity", QString::fromLatin1(entity));
    setWhenAbsent(copy, "type", QString::fromLatin1(type));
    // The third segment is where an id can stand: "/customer/orders/17" has three and yields "17",
    // while "/customer/orders" has two and yields none. An id under any of the four names above
    // prevents this. entity_id is assigned directly, because at this point it can only be missing
    // or hold an empty text.
    if (explicitId.isEmpty() && segments.size() >= 3) {
      const QString last = segments.last().trimmed();
      if (!last.isEmpty()) {
        copy["entity_id"] = last.toStdString();
        setWhenAbsent(copy, idKey, last);
      }
    }
  };
  auto startsWithAny = [&path](std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
      if (path.startsWith(QLatin1String(prefix))) return true;
    }
    return false;
  };
  // Driver routes keep the entity "order" but get the type "delivery", which resolvePushPayload()
  // uses to choose the driver's page and isCustomerLiveTrackingNotification() uses to rule the
  // message out.
  if (startsWithAny({"/delivery/orders"})) {
    fill("order", "delivery", "order_id");
  } else if (startsWithAny({"/seller/orders", "/customer/order", "/customer/orders", "/customer-service/orders", "/admin/order",
                            "/admin/orders"})) {
    fill("order", "order", "order_id");
  } else if (startsWithAny({"/customer/tickets", "/customer-service/tickets"})) {
    fill("ticket", "ticket", "ticket_id");
  }
  return copy;
}

// Fills gaps in a fixed order: what the meta says, then the address, then the sentence. As the
// sentence only sets absent keys, it cannot overrule an id or status sent as data. The title
// stands in when the body is blank.
Json augmentNotificationMetaFromContent(const Json& meta, const QString& body, const QString& url, const QString& title) {
  Json copy = augmentNotificationMetaFromUrl(meta, url);
  const QString content = (body.trimmed().isEmpty() ? title : body).trimmed();
  if (content.isEmpty()) return copy;
  applyPlaced(copy, content);
  static const QRegularExpression statusPattern =
      ecmaRegularExpression(R"(^order\s+#?([a-z0-9\-]+)\s+status\s+updated\s+to\s+(.+?)\.?$)");
  const QRegularExpressionMatch match = statusPattern.match(content);
  if (match.hasMatch()) {
    const QString id = match.captured(1).trimmed();
    const QString status = match.captured(2).trimmed();
    setWhenAbsent(copy, "entity", QStringLiteral("order"));
    setWhenAbsent(copy, "type", QStringLiteral("order"));
    if (!id.isEmpty()) {
      for (const char* key : {"entity_id", "order_id", "display_id"}) setWhenAbsent(copy, key, id);
    }
    if (!status.isEmpty()) setWhenAbsent(copy, "status", status);
  }
  return copy;
}

// Appends the id to a known list address and leaves other addresses alone. With entity "order" and
// id 17, "/seller/orders?tab=new" becomes "/seller/orders/17?tab=new", since only the path is
// replaced. An address that already ends in an id equals none of the listed paths, so a second
// pass changes nothing.
QString withEntityIdIfNeeded(const QString& url, const Json& meta) {
  QUrl uri(url.trimmed(), QUrl::TolerantMode);
  if (!uri.isValid()) return url;
  const QString uriPath = uri.path().trimmed();
  const QString path = uriPath.isEmpty() ? url.trimmed() : uriPath;
  const QString entity = lower(meta, "entity");
  const QString type = lower(meta, "type");
  const QString id = trimmed(meta, "entity_id");
  if (id.isEmpty()) return url;
  auto appended = [&uri, &path, &id] {
    uri.setPath(path + (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + id);
    return uri.toString();
  };
  if (entity == QLatin1String("ticket") && isOneOf(path, {"/customer/tickets", "/customer-service/tickets"})) return appended();
  if (entity != QLatin1String("order") && type != QLatin1String("order") && type != QLatin1String("delivery")) return url;
  // The single order lives under the singular path, so the id cannot simply be appended to this
  // list address.
  if (path == QLatin1String("/admin/orders")) {
    uri.setPath(QStringLiteral("/admin/order/") + id);
    return uri.toString();
  }
  if (isOneOf(path, {"/customer/order", "/customer/orders", "/seller/orders", "/delivery/orders", "/customer-service/orders",
                     "/admin/order"})) {
    return appended();
  }
  return url;
}

// A given address wins and is merely completed with the id. The rest serves messages without one
// and goes by entity and type; the order of the tests matters, as the narrower cases come before
// the general ones.
QString resolvePushPayload(const Json& meta, const QString& url) {
  const QString address = url.trimmed();
  if (!address.isEmpty()) {
    const QString route = withEntityIdIfNeeded(address, meta);
    return route.isEmpty() ? address : route;
  }
  const QString entity = lower(meta, "entity");
  const QString type = lower(meta, "type");
  const QString audience = audienceOf(meta);
  const QString entityId = trimmed(meta, "entity_id");
  // Orders may carry their id under either name; the other entities below are recognised by
  // entity_id alone.
  const QString orderKey = !entityId.isEmpty() ? entityId : trimmed(meta, "order_id");
  const bool order = entity == QLatin1String("order") && !orderKey.isEmpty();
  if (entity == QLatin1String("staff") || type == QLatin1String("seller_staff")) return QStringLiteral("/seller/staff");
  if (entity == QLatin1String("ticket") && !entityId.isEmpty()) return QStringLiteral("/customer/tickets/") + entityId;
  if (order && type == QLatin1String("delivery")) return QStringLiteral("/delivery/orders/") + orderKey;
  if (order && (audience == QLatin1String("seller") || audience == QLatin1String("store") || type == QLatin1String("seller_order"))) {
    return QStringLiteral("/seller/orders/") + orderKey;
  }
  // Orders addressed to neither a driver nor a seller are taken as the customer's, so this has to
  // stay behind the two tests above.
  if (order) return QStringLiteral("/customer/order/") + orderKey;
  if ((entity == QLatin1String("offer") || entity == QLatin1String("promotion")) && !entityId.isEmpty()) {
    return QStringLiteral("/customer/home");
  }
  if (entity == QLatin1String("seller") && type == QLatin1String("application") && !entityId.isEmpty()) {
    return QStringLiteral("/admin/pending/seller/") + entityId;
  }
  if (entity == QLatin1String("delivery") && type == QLatin1String("application") && !entityId.isEmpty()) {
    return QStringLiteral("/admin/pending/delivery/") + entityId;
  }
  if ((entity == QLatin1String("product") || type == QLatin1String("product")) && !entityId.isEmpty()) {
    return QStringLiteral("/customer/product/") + entityId;
  }
  // A "seller" with the type "application" has already left for the admin page above; a seller
  // that gets this far is opened as a store.
  if ((entity == QLatin1String("store") || entity == QLatin1String("seller")) && !entityId.isEmpty()) {
    return QStringLiteral("/customer/store/") + entityId;
  }
  return QStringLiteral("/notifications");
}

// What the platform would display comes before the data keys. The words are needed first, because
// the meta is completed from them, and the payload can only be encoded from the completed meta.
PushText extractNotificationText(const PushMessage& message) {
  const Json& data = message.data;
  const PushMessage::Display display = message.display.value_or(PushMessage::Display{});
  PushText result;
  result.title = firstNonEmpty({display.title, text(data, "title"), text(data, "notification_title")});
  result.body = firstNonEmpty({display.body, text(data, "message"), text(data, "body"), text(data, "text"),
                               text(data, "notification_body")});
  const QString url = trimmed(data, "url");
  Json meta = augmentNotificationMetaFromContent(metaFromPushData(data), result.body, url, result.title);
  if (!result.title.isEmpty()) meta["title"] = result.title.toStdString();
  if (!result.body.isEmpty()) meta["body"] = result.body.toStdString();
  result.payload = encodeNotificationPayload(meta, resolvePushPayload(meta, url));
  return result;
}

// Accepts five forms from the shared rule, where the poll accepts only orders and tickets. Another
// form, or none, leads to the notification id or the fallback.
QString notificationIdentityKey(const QString& fallback, const Json& meta) {
  const QString shared = sharedIdentityForm(meta, {"order:", "ticket:", "product:", "store:", "offer:"});
  return shared.isEmpty() ? identityTail(fallback, meta) : shared;
}

bool isSellerOrderNotification(const Json& meta, const QString& route) { return isSellerOrder(meta, route, true); }

QString readSavedActiveRole(Preferences& preferences) {
  // Our preferences store writes no prefix of its own, so the three look-ups are one.
  return preferences.getString(QStringLiteral("kivo.active_role")).value_or(QString()).trimmed().toLower();
}

// Decides by exclusion: a route, type or audience of another role rules the message out, then the
// saved role has to fit, and only then is it asked whether this is an order. A type of "delivery"
// is refused even when the entity is "order".
bool isCustomerLiveTrackingNotification(const Json& meta, const QString& route, Preferences& preferences) {
  const QString path = routePath(route);
  const QString type = lower(meta, "type");
  const QString entity = lower(meta, "entity");
  const QString audience = audienceOf(meta);
  for (const char* prefix : {"/delivery", "/seller", "/admin", "/delivery-office"}) {
    if (path.startsWith(QLatin1String(prefix))) return false;
  }
  if (isOneOf(type, {"delivery", "delivery_office_order", "seller_order", "admin_order"})) return false;
  if (isOneOf(audience, {"delivery", "driver", "courier", "seller", "store", "admin", "delivery-office", "delivery_office"})) {
    return false;
  }
  const QString role = readSavedActiveRole(preferences);
  // No saved role counts as a customer.
  const bool customerRole = role.isEmpty() || role == QLatin1String("customer") || role == QLatin1String("none");
  return customerRole && (entity == QLatin1String("order") || type == QLatin1String("order"));
}

}  // namespace push_messages

// Reads a count that may arrive as a number or as text. Fractions are rounded, so 2.6 gives 3, and
// text may be decimal or hexadecimal, so "0x1F" gives 31. Anything else gives 0, which the poll
// takes as nothing unread.
std::int64_t pollAsInt(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double rounded = std::round(value.get<double>());
    // Converting a double outside the 64-bit range is undefined in C++. The largest such integer
    // is about 9.223e18, so the limit sits a little below it.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(rounded);
  }
  const QString source = json::toText(value).trimmed();
  if (const std::optional<std::int64_t> decimal = json::parseDecimalInteger(source)) return *decimal;
  if (source.startsWith(QLatin1String("0x")) || source.startsWith(QLatin1String("0X"))) {
    bool ok = false;
    const qint64 hex = source.mid(2).toLongLong(&ok, 16);
    if (ok && source.size() > 2) return hex;
  }
  return 0;
}

// Gives the bytes of a picture, or none for an empty or unusable address, a status other than 200,
// a network error, an empty body or too many bytes. The callers go on without a picture in each of
// these cases.
QCoro::Task<std::optional<QByteArray>> downloadNotificationImageBytes(QString url, QString apiBase) {
  QString address = url.trimmed();
  if (address.isEmpty()) co_return std::nullopt;
  if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://"))) {
    address = resolvePublicImageUrl(address, apiBase);
  }
  const QUrl target(address);
  if (!target.isValid() || target.scheme().isEmpty()) co_return std::nullopt;
  // The manager belongs to this coroutine and is the parent of the reply, so leaving early through
  // a co_return frees both.
  std::unique_ptr<QNetworkAccessManager> network(createOutsideNetworkManager());
  QNetworkRequest request(target);
  // Qt's transfer timeout counts the time without progress and not the whole download, so a slow
  // but steady picture may take longer than this.
  request.setTransferTimeout(kPictureStepMs);
  QPointer<QNetworkReply> reply = network->get(request);
  bool refused = false;
  // The flag is set before abort(), because aborting finishes the reply at once and the code after
  // the wait has to see why. The reply is checked first, as the guarded pointer can be null.
  auto refuse = [&refused, reply] {
    refused = true;
    if (reply) reply->abort();
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, &refuse] {
    // The headers arrive before the body, so a wrong status or a declared length above the limit
    // ends the transfer before the picture is loaded.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (status != 200 || (length.isValid() && length.toLongLong() > kMaxPictureBytes)) refuse();
  });
  // Without a declared length the picture is read only up to the limit.
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&refuse](qint64 received, qint64) {
    if (received > kMaxPictureBytes) refuse();
  });
  co_await qCoro(reply.data()).waitForFinished();
  // Asked again after the wait: a reply can finish through an abort, a timeout or a network error,
  // and none of these may pass as a picture.
  if (!reply || refused || reply->error() != QNetworkReply::NoError ||
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
    co_return std::nullopt;
  }
  const QByteArray bytes = reply->readAll();
  reply->deleteLater();
  if (bytes.isEmpty() || bytes.size() > kMaxPictureBytes) co_return std::nullopt;
  co_return bytes;
}

// Message and options are taken by value, as the coroutine still reads them after it has been
// suspended. A message that the platform displays itself ends early; the others are worded, given
// a route and an id, and shown from here.
QCoro::Task<void> pushMessageBackgroundHandler(PushMessage message, PushHandlingOptions options) {
  using namespace push_messages;
  Preferences& preferences = preferencesOf(options);
  const Json& data = message.data;
  if (message.display) {
    // The platform shows it; only its id is kept for the poll.
    rememberShownMeta(preferences, metaFromPushData(data));
    co_return;
  }
  const PushText texts = extractNotificationText(message);
  const QString url = trimmed(data, "url");
  // The route comes from the meta as completed by the sent address. The meta is then built again
  // from that route, so it can gain what the route implies: entity "order" and order_id 17 without
  // a url lead to "/customer/order/17", and the second pass adds the type "order".
  const QString route =
      resolvePushPayload(augmentNotificationMetaFromContent(metaFromPushData(data), texts.body, url, texts.title), url);
  const Json meta = augmentNotificationMetaFromContent(metaFromPushData(data), texts.body, route, texts.title);

  // The words in the user's language.
  Json localMeta = augmentNotificationMetaFromContent(metaFromPushData(data), texts.body, route, texts.title);
  // With nothing else to go by, the words themselves hint at the kind of message. The guess goes
  // only into the copy used for wording; the meta behind the identity and the payload stays
  // without it.
  if (localMeta.empty()) {
    const QString words = (texts.title + QLatin1Char(' ') + texts.body).toLower();
    if (words.contains(QLatin1String("offer"))) {
      localMeta = Json{{"type", "offer"}, {"entity", "offer"}};
    } else if (words.contains(QLatin1String("review")) || words.contains(QLatin1String("rating"))) {
      localMeta = Json{{"type", "rating"}, {"entity", "rating"}};
    }
  }
  const QString language = preferredLanguage(preferences);
  AppNotification n;
  n.id = message.messageId.value_or(QString()).trimmed();
  n.title = texts.title;
  n.message = texts.body;
  if (!route.isEmpty()) n.url = route;
  n.type = text(localMeta, "type");
  n.data = Json{{"meta", localMeta}};
  if (data.is_object()) {
    for (const auto& [key, value] : data.items()) n.data[key] = value;
  }
  const auto localizations = lookupAppLocalizations(QLocale(language));
  const LocalizedNotificationText localized = localizeNotification(n, *localizations);
  const QString title = !localized.title.trimmed().isEmpty() ? localized.title : texts.title;
  QString body;
  // Without a sent body the localizer's filler is dropped, which makes the next test end the
  // handler. Otherwise the localized body is preferred and the sent one fills in.
  if (texts.body.trimmed().isEmpty() && isGeneratedGenericBody(localized.body, language)) {
    body.clear();
  } else {
    body = !localized.body.trimmed().isEmpty() ? localized.body : texts.body;
  }
  // Both parts are required. Nothing is stored on this way out, so the poll can still pick the
  // notification up.
  if (title.trimmed().isEmpty() || body.trimmed().isEmpty()) co_return;

  try {
    const bool sellerOrder = isSellerOrderNotification(meta, route);
    // Without a message id the encoded payload serves as the identity, so a repeat with the same
    // content gets the same key.
    const QString fallback = message.messageId && !message.messageId->trimmed().isEmpty() ? *message.messageId : texts.payload;
    // The number is derived from the key, so messages with the same identity key carry the same
    // notification id.
    const int id = stableNotificationId(notificationIdentityKey(fallback, meta));
    const PushMessage::Display display = message.display.value_or(PushMessage::Display{});
    const QString imageUrl = firstNonEmpty({display.androidImageUrl, display.appleImageUrl, text(data, "image_url"),
                                            text(data, "image"), text(data, "picture"), text(meta, "image_url"),
                                            text(meta, "image"), text(meta, "picture")});
    const QString apiBase = co_await apiBaseOf(options);
    // The picture belongs to the Android presentation; here it is only fetched within its limits.
    const std::optional<QByteArray> picture = co_await downloadNotificationImageBytes(imageUrl, apiBase);
    (void)picture;
    const Json shownMeta = payloadMeta(meta, title, body, imageUrl, sellerOrder ? std::optional<int>(id) : std::nullopt);
    co_await notificationsOf(options).show(id, title, body, encodeNotificationPayload(shownMeta, route));
    // Stored after show() has returned. If showing throws, the id stays unstored and the poll does
    // not take the message for one already shown.
    rememberShownMeta(preferences, meta);
  } catch (...) {
    // A failure while showing ends the handler without a report.
  }
}

// Asks for the unread count, and only when that has risen fetches the list and shows one entry.
// Each way out returns true, so neither an unknown task name nor a failed request is reported to
// the caller as a failure.
QCoro::Task<bool> runBackgroundNotificationPoll(QString taskName, PushHandlingOptions options) {
  if (taskName != QLatin1String("kivo_notifications_poll")) co_return true;
  try {
    Preferences& preferences = preferencesOf(options);
    const QString apiBase = co_await apiBaseOf(options);
    // The poll builds a client of its own with its own headers, time limits and cookies instead of
    // receiving one from the caller.
    OutsideClientSettings settings;
    settings.defaultHeaders = HttpHeaders{{"accept", "application/json"}, {"X-Requested-With", "XMLHttpRequest"}};
    settings.connectTimeout = std::chrono::seconds(10);
    settings.receiveTimeout = std::chrono::seconds(20);
    OutsideHttpClient client(settings);
    // The first instance's cookies, read through the protected jar.
    client.network()->setCookieJar(
        new PersistentCookieJar(QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("cookies"))));
    // Trailing slashes are removed first, since each path passed in starts with one.
    auto base = [&apiBase](const char* path) {
      QString joined = apiBase;
      while (joined.endsWith(QLatin1Char('/'))) joined.chop(1);
      return QUrl(joined + QLatin1String(path));
    };

    const HttpResponse countReply = co_await client.get(base("/notifications/unread-count"));
    // A reply that is not an object counts as 0 and ends the run on the next line.
    const std::int64_t count = countReply.data.is_object() ? pollAsInt(countReply.data.value("count", Json())) : 0;
    if (count < 1) co_return true;
    const std::int64_t last = preferences.getInt(kLastUnreadCountKey).value_or(0);
    // Only a rise goes on: with 3 stored, a count of 3 ends the run and 4 continues. This spares
    // the list request on runs where nothing was added.
    if (last >= count) co_return true;

    std::optional<Json> latest;
    try {
      OutsideRequestOptions query;
      query.query.add(QStringLiteral("page"), QStringLiteral("1"));
      query.query.add(QStringLiteral("per_page"), QStringLiteral("10"));
      const HttpResponse listReply = co_await client.get(base("/notifications"), query);
      const Json* list = json::find(listReply.data, "data");
      if (list && list->is_array()) {
        for (const Json& item : *list) {
          if (!item.is_object()) continue;
          // The first object is a provisional choice; the first entry without a read_at replaces
          // it and ends the search. If all entries on this page are read, the first one stays.
          if (!latest) latest = item;  // every item read: the first one
          if (trimmed(item, "read_at").isEmpty()) {
            latest = item;
            break;
          }
        }
      }
    } catch (...) {
      // A failed list is no notification.
    }
    if (!latest) co_return true;
    const QString id = text(*latest, "id");
    if (id.isEmpty()) co_return true;
    // Already shown, by a push or by an earlier run. Storing the count lets the next run stop at
    // the count test without fetching the list.
    if (id == preferences.getString(kLastNotifiedKey).value_or(QString()).trimmed()) {
      preferences.setInt(kLastUnreadCountKey, count);
      co_return true;
    }
    const QString language = preferredLanguage(preferences);
    const LocalizedNotificationText words = backgroundText(*latest, language);
    // An entry with nothing to show is recorded like a shown one, so it is not fetched and worded
    // again on each run.
    if (words.title.trimmed().isEmpty() || words.body.trimmed().isEmpty()) {
      preferences.setInt(kLastUnreadCountKey, count);
      preferences.setString(kLastNotifiedKey, id);
      co_return true;
    }
    const Json meta = backgroundMeta(*latest);
    const QString route = resolveBackgroundPayload(*latest);
    const bool sellerOrder = isSellerOrder(meta, route, /*createdIsNew=*/false);
    // Only orders and tickets share a key across their notifications here. Another entry with the
    // id "77" gets "notification:" and its notification_id when the meta has one, else plain "77".
    QString key = sharedIdentityForm(meta, {"order:", "ticket:"});
    if (key.isEmpty()) key = identityTail(id, meta);
    const int notificationId = stableNotificationId(key);
    // The image address is passed as empty, so the payload keeps whatever the meta already holds
    // under "image_url".
    const Json shownMeta =
        payloadMeta(meta, words.title, words.body, QString(), sellerOrder ? std::optional<int>(notificationId) : std::nullopt);
    const QString picture = firstNonEmpty({text(*latest, "image_url"), text(*latest, "image"), text(meta, "image_url"),
                                           text(meta, "image")});
    if (!picture.isEmpty()) {
      const std::optional<QByteArray> bytes = co_await downloadNotificationImageBytes(picture, apiBase);
      (void)bytes;
    }
    co_await notificationsOf(options).show(notificationId, words.title, words.body, encodeNotificationPayload(shownMeta, route));
    // Both values are written only after show() has succeeded. If it throws, they keep their old
    // state, the count still looks risen and the next run tries again.
    preferences.setInt(kLastUnreadCountKey, count);
    preferences.setString(kLastNotifiedKey, id);
  } catch (...) {
    // The run ends quietly; what it had not stored stays unstored.
  }
  co_return true;
}

}  // namespace kivo
