// The link rules and the reading of notification payload addresses: pure functions over outside
// texts, kept apart from the router so that they can be exercised without the rest of the program.

#include "app/deep_links/root_link_router.h"

#include "app/deep_links/link_text.h"
#include "core/network/query_params.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/notifications/domain/notification_payload.h"
#include "features/notifications/domain/notification_routes.h"

#include <QUrl>
#include <QUrlQuery>

namespace kivo {

using link_text::firstNonEmpty;
using link_text::metaText;

namespace {

// Order pages in the order their prefixes are tried.
constexpr const char* kOrderPrefixes[] = {"/seller/orders/",   "/delivery/orders/",         "/delivery-office/orders/",
                                          "/customer/order/",  "/customer-service/orders/", "/admin/order/"};

// A trimmed, non-empty text parsed as an address; none on failure.
std::optional<QUrl> tryParseUri(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // QUrl also accepts a bare path such as "/seller/orders/5", as an address without scheme or
  // host, so in-app routes pass through here too.
  QUrl url(trimmed);
  if (!url.isValid()) return std::nullopt;
  return url;
}

// A missing key and an empty value both give an empty text, which firstNonEmpty then skips; of
// repeated keys the first counts.
QString queryValue(const QUrl& url, const char* key) {
  return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The link's query written again with every value encoded, so a "+" stays a "+"; empty for none.
QString carriedQuery(const QUrl& url) {
  // Items are decoded before they are added, so each is encoded only once; "a%20b" taken as it
  // stands would come out as "a%2520b".
  QueryParams params;
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) params.add(key, value);
  return QString::fromLatin1(params.encoded());
}

// Without a query no bare "?" is added: "/login" stays "/login".
QString withCarriedQuery(const QString& path, const QUrl& url) {
  const QString query = carriedQuery(url);
  return query.isEmpty() ? path : path + QLatin1Char('?') + query;
}

// Encoding keeps a code that contains "&" or "=" within the one "ref" value.
QString registerWithReferral(const QString& code) {
  return QStringLiteral("/register?") + QString::fromLatin1(QueryParams{{QStringLiteral("ref"), code}}.encoded());
}

// Empty parts are skipped, so doubled or trailing slashes do not count: "/invite//A1/" gives
// "invite" and "A1".
QStringList segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// The first segment of what follows `prefix` in `path`, trimmed.
QString nextSegmentAfter(const QString& path, const QString& prefix) {
  // The prefix is cut off by length alone, so callers test startsWith first. With
  // "/customer/order/", the path "/customer/order/7/items" gives "7"; a path that ends at the
  // prefix gives an empty text.
  return path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0).trimmed();
}

// The last test has no closing slash, so that it covers both "/admin/order/5" and
// "/admin/orders/5".
bool isSellerOrderLocation(const QString& text) {
  const QString value = text.trimmed().toLower();
  return value == QLatin1String("/seller/orders") || value == QLatin1String("/admin/orders") ||
         value.startsWith(QLatin1String("/seller/orders/")) || value.startsWith(QLatin1String("/admin/order"));
}

}  // namespace

// The first rule that matches wins: hosts of the "kivo" scheme, then query parameters, then path
// patterns, and last the catch-all. Moving a rule changes which page a link with several hints
// opens. A text that does not parse returns the untouched result, with no location and catchAll
// false.
RootLinkRouter::LinkRuleResult RootLinkRouter::linkRuleLocation(const QString& text,
                                                                const std::optional<AppUser>& user) {
  LinkRuleResult result;
  const QString trimmed = text.trimmed();
  const std::optional<QUrl> parsed = tryParseUri(trimmed);
  if (!parsed) return result;
  const QUrl& url = *parsed;
  const QString scheme = url.scheme().toLower();
  const QString host = url.host().toLower();
  const QString addressPath = url.path(QUrl::FullyDecoded);
  const QStringList addressSegments = segmentsOf(addressPath);
  QString path = addressPath.trimmed().isEmpty() ? trimmed : addressPath;
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  QStringList segments = segmentsOf(path);
  auto found = [&result](QString location) {
    result.location = std::move(location);
    return result;
  };
  // Keeps the raw reference beside the location, because locationForLink needs it to decide
  // whether to look the order up.
  auto orderFound = [&result, &user](const QString& reference) {
    result.orderReference = reference.trimmed();
    result.location = orderPathForUser(user, reference);
    return result;
  };

  if (scheme == QLatin1String("kivo")) {
    const QString first = addressSegments.value(0);
    if ((host == QLatin1String("invite") || host == QLatin1String("ref") || host == QLatin1String("referral")) &&
        !addressSegments.isEmpty()) {
      return found(registerWithReferral(first));
    }
    if (host == QLatin1String("login") || host == QLatin1String("register") || host == QLatin1String("reset-password")) {
      // Only the query is carried over; path segments after these hosts are ignored.
      return found(withCarriedQuery(QLatin1Char('/') + host, url));
    }
    if (!addressSegments.isEmpty()) {
      if (host == QLatin1String("product")) return found(productPathForUser(user, first));
      if (host == QLatin1String("store")) return found(storePathForUser(user, first));
      if (host == QLatin1String("order")) return orderFound(first);
      // The room code travels in capitals, as the room's other links give it.
      if ((host == QLatin1String("group-order") || host == QLatin1String("group_order")) &&
          !first.trimmed().isEmpty()) {
        return found(QStringLiteral("/group-order/") + first.trimmed().toUpper());
      }
    }
    // "kivo://seller/orders/5" names an in-app route with its first segment as the host: the
    // rules below read it as "/seller/orders/5".
    static const QStringList kNamedHosts{"invite", "ref", "referral", "login", "register", "reset-password",
                                         "product", "store", "order", "group-order", "group_order"};
    if (!host.isEmpty() && !kNamedHosts.contains(host)) {
      path = QLatin1Char('/') + host + addressPath;
      segments = segmentsOf(path);
      result.hostReadAsPath = true;
    }
  }

  // Query parameters are read before the path, in the order group, product, store, order:
  // "/customer/store/3?product=9" opens product 9, not store 3.
  const QString group = firstNonEmpty({queryValue(url, "group_code"), queryValue(url, "groupOrder"), queryValue(url, "group")});
  if (!group.isEmpty()) return found(QStringLiteral("/group-order/") + group.toUpper());
  // A bare "id" counts as a product; stores and orders need one of their own names.
  const QString product = firstNonEmpty({queryValue(url, "product"), queryValue(url, "product_id"), queryValue(url, "id"),
                                         queryValue(url, "pid")});
  if (!product.isEmpty()) return found(productPathForUser(user, product));
  const QString store = firstNonEmpty({queryValue(url, "store"), queryValue(url, "store_id"), queryValue(url, "sid"),
                                       queryValue(url, "seller")});
  if (!store.isEmpty()) return found(storePathForUser(user, store));
  const QString order = firstNonEmpty({queryValue(url, "order"), queryValue(url, "order_id"), queryValue(url, "oid")});
  if (!order.isEmpty()) return orderFound(order);

  if (path.startsWith(QLatin1String("/group-order/"))) {
    const QString code = nextSegmentAfter(path, QStringLiteral("/group-order/")).toUpper();
    // Without a code the result has no location and no catch-all mark, so locationForLink returns
    // none and does not ask the resolver.
    if (code.isEmpty()) return result;
    return found(QStringLiteral("/group-order/") + code);
  }
  if (path == QLatin1String("/login") || path == QLatin1String("/register")) return found(withCarriedQuery(path, url));
  const QString first = segments.value(0);
  // Needs a segment after the name: "/invite/A1" registers with the code "A1", while "/invite"
  // alone goes on to the catch-all.
  if (segments.size() >= 2 &&
      (first == QLatin1String("invite") || first == QLatin1String("ref") || first == QLatin1String("referral"))) {
    return found(registerWithReferral(segments.at(1)));
  }
  if (path == QLatin1String("/notifications")) return found(notificationsPathForUser(user));
  if (path.startsWith(QLatin1String("/customer/orders/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/orders/"));
    if (!next.isEmpty()) return orderFound(next);
    // Reached only when nothing usable follows the prefix: "/customer/orders/" becomes
    // "/customer/order/".
    return found(QStringLiteral("/customer/order/") + path.mid(QStringLiteral("/customer/orders/").size()));
  }
  if (path == QLatin1String("/customer/orders")) return found(QStringLiteral("/customer/order"));
  if (path.startsWith(QLatin1String("/customer/order/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/order/"));
    if (!next.isEmpty()) return orderFound(next);
    return found(path);
  }
  // Unlike the order rules above, this one and the store rule do not return when the id is empty,
  // so "/customer/product/" ends at the catch-all.
  if (path.startsWith(QLatin1String("/customer/product/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/product/"));
    if (!next.isEmpty()) return found(productPathForUser(user, next));
  }
  if (path.startsWith(QLatin1String("/customer/store/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/store/"));
    if (!next.isEmpty()) return found(storePathForUser(user, next));
  }
  // The short, singular and plural forms are equal: "/p/8", "/product/8" and "/products/8" open
  // the same page.
  if (segments.size() >= 2) {
    if (first == QLatin1String("p") || first == QLatin1String("product") || first == QLatin1String("products")) {
      return found(productPathForUser(user, segments.at(1)));
    }
    if (first == QLatin1String("s") || first == QLatin1String("store") || first == QLatin1String("stores")) {
      return found(storePathForUser(user, segments.at(1)));
    }
  }
  // The location is the path alone, including a host read as its first segment. The query travels
  // separately, and locationForLink adds it again only if the final page is still this one.
  result.catchAll = true;
  result.location = path;
  result.query = carriedQuery(url);
  return result;
}

std::optional<QString> RootLinkRouter::notificationMessageRouteFromMeta(const Json& meta) {
  const QString title = metaText(meta, "title");
  QString body = metaText(meta, "body");
  // "message" is read only when "body" is empty, and the route is built when either a title or a
  // text remains.
  if (body.isEmpty()) body = metaText(meta, "message");
  if (title.isEmpty() && body.isEmpty()) return std::nullopt;
  return notificationMessageRoute(body, metaText(meta, "created_at"), title);
}

// The metadata comes before the route, but only if its value looks like a display reference; a
// plain number there does not hide a reference in the route.
QString RootLinkRouter::displayOrderReferenceForRoute(const QString& route, const Json& meta) {
  const QString fromMeta = firstNonEmpty({metaText(meta, "display_id"), metaText(meta, "displayId")});
  if (looksLikeDisplayOrderReference(fromMeta)) return fromMeta;
  const QString segment = routeOrderSegment(route);
  if (looksLikeDisplayOrderReference(segment)) return segment;
  return {};
}

// The first matching prefix decides, even if nothing follows it: "/seller/orders/ORD-7/items"
// gives "ORD-7" and "/seller/orders/" gives an empty text.
QString RootLinkRouter::routeOrderSegment(const QString& route) {
  for (const char* prefix : kOrderPrefixes) {
    const QString p = QString::fromLatin1(prefix);
    if (route.startsWith(p)) return nextSegmentAfter(route, p);
  }
  return {};
}

bool RootLinkRouter::looksLikeDisplayOrderReference(const QString& text) { return isDisplayOrderReference(text); }

// Tries the location first, then the payload's own url, then its metadata, where the entity must
// be "order" before type or audience count. A true result makes handleNotificationPayload stop the
// seller alarm.
bool RootLinkRouter::isSellerOrderNotificationPayload(const QString& payload, const QString& location) {
  if (isSellerOrderLocation(location)) return true;
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  if (parsed.url && isSellerOrderLocation(*parsed.url)) return true;
  const Json& meta = parsed.meta;
  if (metaText(meta, "entity").toLower() != QLatin1String("order")) return false;
  const QString type = metaText(meta, "type").toLower();
  if (type == QLatin1String("seller_order") || type == QLatin1String("admin_order")) return true;
  // Only the first non-empty field is compared: an audience of "customer" gives false even if the
  // role says "seller".
  const QString audience = firstNonEmpty({metaText(meta, "audience"), metaText(meta, "recipient_role"),
                                          metaText(meta, "recipientRole"), metaText(meta, "role")})
                               .toLower();
  return audience == QLatin1String("seller") || audience == QLatin1String("store") ||
         audience == QLatin1String("admin") || audience == QLatin1String("super_admin");
}

// Brings addresses to one form so that they can be compared as paths: "orders/5" and
// "/orders/5/?a=1" both become "/orders/5". An empty text stays empty and does not turn into "/".
QString RootLinkRouter::normalizedPayloadPath(const QString& text) {
  QString value = text.trimmed();
  if (value.isEmpty()) return value;
  if (const std::optional<QUrl> url = tryParseUri(value)) {
    const QString path = url->path().trimmed();
    if (!path.isEmpty()) value = path;
  }
  if (!value.startsWith(QLatin1Char('/'))) value.prepend(QLatin1Char('/'));
  if (value.size() > 1 && value.endsWith(QLatin1Char('/'))) value.chop(1);
  return value;
}

// A query parameter wins over the path, so "/orders/5?order_id=9" gives "9".
std::optional<QString> RootLinkRouter::orderIdFromUri(const QString& address, const QString& path) {
  if (const std::optional<QUrl> url = tryParseUri(address)) {
    const QString fromQuery = firstNonEmpty({queryValue(*url, "order"), queryValue(*url, "order_id"), queryValue(*url, "oid")});
    if (!fromQuery.isEmpty()) return fromQuery;
  }
  QStringList pieces;
  for (const QString& piece : path.split(QLatin1Char('/'))) {
    if (!piece.trimmed().isEmpty()) pieces.append(piece.trimmed());
  }
  // The first "order" or "orders" piece settles the answer: "/customer/order/12/items" gives "12",
  // and if nothing follows that piece there is no id, even without looking further.
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (pieces.at(i) == QLatin1String("order") || pieces.at(i) == QLatin1String("orders")) {
      if (i + 1 < pieces.size()) return pieces.at(i + 1);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<QString> RootLinkRouter::notificationIdFromUri(const QString& address) {
  const std::optional<QUrl> url = tryParseUri(address);
  if (!url) return std::nullopt;
  const QString id = firstNonEmpty({queryValue(*url, "notification_id"), queryValue(*url, "notificationId"),
                                    queryValue(*url, "nid")});
  if (id.isEmpty()) return std::nullopt;
  return id;
}

bool RootLinkRouter::notificationMatchesPayload(const AppNotification& notification, const QString& path,
                                                const std::optional<QString>& orderId) {
  const QString ownAddress = notification.url.value_or(QString());
  const QString ownPath = normalizedPayloadPath(ownAddress);
  if (ownPath == path) return true;
  // Needed for the last comparison: two missing ids are equal as optionals, so without this return
  // notifications that have no order would match a payload that has none.
  if (!orderId || orderId->isEmpty()) return false;
  const Json meta = notification.meta();
  const QString fromMeta = firstNonEmpty({metaText(meta, "entity_id"), metaText(meta, "order_id"), metaText(meta, "id")});
  // A different id in the metadata is not a refusal yet; the order id in the notification's own
  // address is still compared below.
  if (!fromMeta.isEmpty() && fromMeta == *orderId) return true;
  return orderIdFromUri(ownAddress, ownPath) == orderId;
}

}  // namespace kivo
