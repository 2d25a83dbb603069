/*
 * Turns loosely shaped notification JSON into an AppNotification and derives a text key that says
 * which subject a notification is about. Parsing settles the meta first, whether it arrives as an
 * object or as JSON text, and stores the decoded object back under data. The key function later
 * reads it from there through meta(), so both steps depend on the same normalised place. The key
 * is built by trying subjects in a fixed order, from order down to the notification's own id, and
 * the first non-blank value wins.
 */
#include "features/notifications/domain/app_notification.h"

#include "core/utils/json_read.h"

#include <initializer_list>

namespace kivo {

namespace {

// A static object, so that asMap can return a reference that outlives the call.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// An object as it is; anything else as an empty object.
const Json& asMap(const Json* value) { return value && value->is_object() ? *value : emptyObject(); }

// A meta candidate: an object directly, or a text that holds a JSON object; otherwise none.
std::optional<Json> decodeMeta(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_object()) return *value;
  if (!value->is_string()) return std::nullopt;
  const std::string text = QString::fromStdString(value->get<std::string>()).trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  // Text that fails to parse and text that parses to a non-object, such as "[1]", both count as no
  // meta.
  Json parsed = json::parseBoundedOrDiscarded(text);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// Keeps a missing key (none) apart from a present but blank text, which firstValue would treat
// alike.
std::optional<QString> presentText(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

// The first candidate whose text form is non-blank, trimmed; "" when none.
QString firstValue(std::initializer_list<QString> candidates) {
  for (const QString& candidate : candidates) {
    const QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return QString();
}

}  // namespace

// An empty read_at text counts as unread, just like a missing one.
bool AppNotification::isRead() const { return readAt.has_value() && !readAt->isEmpty(); }

Json AppNotification::meta() const { return asMap(json::find(data, "meta")); }

// Replaces readAt even when given none, which makes the copy unread.
AppNotification AppNotification::copyWith(std::optional<QString> newReadAt) const {
  AppNotification copy = *this;
  copy.readAt = std::move(newReadAt);
  return copy;
}

AppNotification AppNotification::fromJson(const Json& json) {
  const Json& item = json.is_object() ? json : emptyObject();
  const Json& itemData = asMap(json::find(item, "data"));

  AppNotification n;
  n.id = json::readText(item, "id");
  n.title = json::readText(item, "title");
  n.message = json::readText(item, "message");
  if (const QString url = json::readText(item, "url"); !url.isEmpty()) n.url = url;
  n.type = json::readText(item, "type");
  n.readAt = presentText(item, "read_at");
  n.createdAt = presentText(item, "created_at");

  // Unlike the image lookup below, a candidate that is present but does not decode falls through
  // to the next one.
  std::optional<Json> meta = decodeMeta(json::find(itemData, "meta"));
  if (!meta) meta = decodeMeta(json::find(item, "meta"));
  n.data = itemData;
  // Writes the decoded object over a meta that came as text, because meta() accepts objects only
  // and would otherwise return an empty one.
  if (meta) n.data["meta"] = *meta;

  // The first present candidate decides, even when it is blank.
  const Json* image = json::find(item, "image_url");
  if (!image) image = json::find(item, "image");
  if (!image) image = json::find(itemData, "image_url");
  if (!image) image = json::find(itemData, "image");
  if (!image && meta) image = json::find(*meta, "image_url");
  if (!image && meta) image = json::find(*meta, "image");
  if (image) {
    if (const QString text = json::toText(*image).trimmed(); !text.isEmpty()) n.imageUrl = text;
  }
  return n;
}

QString notificationIdentityKey(const AppNotification& notification) {
  const Json meta = notification.meta();
  const auto text = [&meta](std::string_view key) { return json::readText(meta, key); };
  const QString entity = text("entity").trimmed().toLower();
  // A type key in the meta takes precedence over the notification's own type, even when its text
  // is blank.
  const QString type =
      (json::has(meta, "type") ? text("type") : notification.type).trimmed().toLower();
  // The generic entity_id counts only for the kind that the entity or type names. With entity
  // "ticket" and entity_id "7" the order step skips it and the key becomes "ticket:7"; a
  // display_id of "A1" in the same meta would give "order:A1" first.
  const auto entityIdWhen = [&](bool applies) { return applies ? text("entity_id") : QString(); };

  const bool orderLike = entity == QLatin1String("order") || type == QLatin1String("order") ||
                         type == QLatin1String("delivery");
  if (const QString v = firstValue({text("order_id"), entityIdWhen(orderLike), text("display_id")}); !v.isEmpty()) {
    return QStringLiteral("order:") + v;
  }
  if (const QString v = firstValue({text("ticket_id"), entityIdWhen(entity == QLatin1String("ticket"))});
      !v.isEmpty()) {
    return QStringLiteral("ticket:") + v;
  }
  if (const QString v = firstValue({text("product_id"), entityIdWhen(entity == QLatin1String("product"))});
      !v.isEmpty()) {
    return QStringLiteral("product:") + v;
  }
  // Stores and sellers share one prefix, so store_id "5" and seller_id "5" give the same key
  // "store:5".
  const bool storeLike = entity == QLatin1String("store") || entity == QLatin1String("seller");
  if (const QString v = firstValue({text("store_id"), text("seller_id"), entityIdWhen(storeLike)}); !v.isEmpty()) {
    return QStringLiteral("store:") + v;
  }
  const bool offerLike = entity == QLatin1String("offer") || entity == QLatin1String("promotion") ||
                         type == QLatin1String("offer") || type == QLatin1String("promotion");
  if (const QString v = firstValue({text("offer_id"), text("promotion_id"), entityIdWhen(offerLike)});
      !v.isEmpty()) {
    return QStringLiteral("offer:") + v;
  }
  if (const QString v = firstValue({text("_group_uid")}); !v.isEmpty()) return QStringLiteral("group:") + v;
  const QString title = notification.title.trimmed();
  const QString message = notification.message.trimmed();
  // Without any subject id, equal texts from the same store share a key. Both title and message
  // are needed; the store name may be blank, as in "content:Sale_Today_".
  if (!title.isEmpty() && !message.isEmpty()) {
    const QString storeName = firstValue({text("store_name"), text("store")});
    return QStringLiteral("content:") + title + QLatin1Char('_') + message + QLatin1Char('_') + storeName;
  }
  return QStringLiteral("notification:") + notification.id;
}

}  // namespace kivo
