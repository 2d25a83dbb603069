/*
 * Decides which page a tapped notification opens, from its meta, its url and the user. Three
 * resolvers run in turn and the first non-empty path wins: known order and ticket pages in the
 * url, then the ids in the meta, then whatever else the url says. An empty string between them
 * means "not mine, try the next", so a resolver must not return one as a final answer. Most ids go
 * through the path builders, which move a link made for one area into the area of the user who
 * opens it.
 */
#include "features/notifications/domain/notification_routes.h"
#include "features/notifications/domain/notification_text.h"

#include "core/network/query_params.h"
#include "core/utils/json_read.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <initializer_list>

namespace kivo {

namespace {

using notification_text::firstNonEmpty;
using notification_text::isOneOf;


QString metaText(const Json& meta, std::string_view key) { return json::readText(meta, key); }

std::optional<QUrl> tryParseUri(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QUrl uri(text, QUrl::TolerantMode);
  if (!uri.isValid()) return std::nullopt;
  return uri;
}

// The URI's path (or the raw text when it has none), trimmed, with a leading "/" and without one
// trailing "/".
QString normalizedPathFromUriOrRaw(const std::optional<QUrl>& uri, const QString& raw) {
  // Taking only the path drops scheme, host and query, so a full web address and a bare route
  // compare alike. The raw text stands in when the path is blank, as with "?product=9".
  QString path = uri && !uri->path().trimmed().isEmpty() ? uri->path() : raw;
  path = path.trimmed();
  if (path.isEmpty()) return QString();
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  // The size check keeps a lone "/" from becoming empty.
  if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// The text after `prefix` up to the next "/", trimmed.
QString segmentAfter(const QString& path, const QString& prefix) {
  const QString rest = path.mid(prefix.size());
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  return (slash < 0 ? rest : rest.left(slash)).trimmed();
}

// The first of `prefixes` that `path` starts with; "" when none.
QString matchingPrefix(const QString& path, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) {
    if (path.startsWith(QLatin1String(prefix))) return QString::fromLatin1(prefix);
  }
  return QString();
}


// Matches a normalized path against the known order and ticket pages and gives the page that fits
// the user, or an empty string when the path is none of them. It keeps references to the caller's
// path, id and user, so it must not outlive them; it is built and used within one expression.
class ExplicitRouteResolver {
public:
  ExplicitRouteResolver(const QString& path, const QString& id, const std::optional<AppUser>& user)
      : m_path(path), m_id(id), m_user(user), m_prefix(homePrefixFor(user).value_or(QString())) {}

  QString resolve() const {
    if (m_prefix == QLatin1String("/admin")) {
      // An empty admin answer isn't final: "/admin/tickets" and "/delivery-office/orders", for
      // instance, are left to the general rules.
      if (QString route = resolveForAdmin(); !route.isEmpty()) return route;
    }
    return resolveForEveryone();
  }

private:
  QString orderOrFallback(const QString& id, const char* fallback) const {
    return id.isEmpty() ? QString::fromLatin1(fallback) : orderPathForUser(m_user, id);
  }
  QString appendId(const QString& base) const {
    if (m_id.isEmpty()) return base;
    return base.endsWith(QLatin1Char('/')) ? base + m_id : base + QLatin1Char('/') + m_id;
  }

  // Maps the order and ticket pages of other areas to the admin ones, so an admin who opens
  // "/seller/orders/15" gets "/admin/order/15". Without an id the admin list page is used.
  QString resolveForAdmin() const {
    if (isOneOf(m_path, {"/delivery/orders", "/seller/orders", "/customer-service/orders", "/customer/order",
                         "/customer/orders", "/admin/orders", "/admin/order"})) {
      return orderOrFallback(m_id, "/admin/order");
    }
    if (const QString prefix = matchingPrefix(m_path, {"/delivery/orders/", "/seller/orders/",
                                                       "/customer-service/orders/", "/customer/order/",
                                                       "/customer/orders/", "/admin/order/", "/admin/orders/"});
        !prefix.isEmpty()) {
      // The id in the path beats the one from the meta, which only fills in when the segment is
      // blank.
      return orderOrFallback(firstNonEmpty({segmentAfter(m_path, prefix), m_id}), "/admin/order");
    }
    if (isOneOf(m_path, {"/customer-service/tickets", "/customer/tickets"})) {
      return m_id.isEmpty() ? QStringLiteral("/admin/tickets") : ticketPathForUser(m_user, m_id);
    }
    if (const QString prefix =
            matchingPrefix(m_path, {"/customer-service/tickets/", "/customer/tickets/", "/admin/tickets/"});
        !prefix.isEmpty()) {
      const QString ticket = firstNonEmpty({segmentAfter(m_path, prefix), m_id});
      return ticket.isEmpty() ? QStringLiteral("/admin/tickets") : ticketPathForUser(m_user, ticket);
    }
    return QString();
  }

  // The order tables are tried before the tickets. An order link with an id is rebuilt for the
  // user's own area, so a customer who opens "/seller/orders/15" gets "/customer/order/15";
  // without an id the link leads to the fallback of its own table row.
  QString resolveForEveryone() const {
    struct OrderList {
      std::initializer_list<const char*> exact;
      std::initializer_list<const char*> prefixes;
      const char* fallback;
    };
    const bool officeUser = m_prefix == QLatin1String("/delivery-office");
    const OrderList orderLists[] = {
        {{"/delivery/orders"}, {"/delivery/orders/"}, "/delivery/orders"},
        {{"/delivery-office/orders"}, {"/delivery-office/orders/"}, "/delivery-office/orders"},
        {{"/seller/orders"}, {"/seller/orders/"}, "/seller/orders"},
        {{"/customer-service/orders"}, {"/customer-service/orders/"}, "/customer-service/orders"},
        {{"/admin/orders", "/admin/order"}, {"/admin/order/", "/admin/orders/"}, "/admin/order"},
        {{"/customer/order", "/customer/orders"}, {"/customer/order/", "/customer/orders/"}, "/customer/order"},
    };
    for (const OrderList& list : orderLists) {
      // The exact form carries no id, so the meta id is used here; the prefix form below takes the
      // id from the path alone.
      if (isOneOf(m_path, list.exact)) {
        // An office user's worker-order link leads to the office's own list.
        const bool toOfficeList = officeUser && m_path == QLatin1String("/delivery/orders");
        return orderOrFallback(m_id, toOfficeList ? "/delivery-office/orders" : list.fallback);
      }
      if (const QString prefix = matchingPrefix(m_path, list.prefixes); !prefix.isEmpty()) {
        return orderOrFallback(segmentAfter(m_path, prefix), list.fallback);
      }
    }
    // Unlike orders, tickets stay in the area the link names: a bare list page gets the meta id
    // appended, and a deeper path is returned untouched.
    for (const char* tickets : {"/customer-service/tickets", "/admin/tickets", "/customer/tickets"}) {
      const QString base = QString::fromLatin1(tickets);
      if (m_path == base) return appendId(base);
      if (m_path.startsWith(base + QLatin1Char('/'))) return m_path;
    }
    return QString();
  }

  const QString& m_path;
  const QString& m_id;
  const std::optional<AppUser>& m_user;
  QString m_prefix;
};

QString resolveExplicitRoleRoute(const Json& meta, const QString& url, const std::optional<AppUser>& user) {
  if (url.isEmpty()) return QString();
  const QString path = normalizedPathFromUriOrRaw(tryParseUri(url), url);
  if (path.isEmpty()) return QString();
  // The order sets which id wins when the meta has several: with entity_id 7 and order_id 15, a
  // bare "/customer/orders" opens order 7.
  const QString id = firstNonEmpty(
      {metaText(meta, "entity_id"), metaText(meta, "order_id"), metaText(meta, "ticket_id"), metaText(meta, "id")});
  return ExplicitRouteResolver(path, id, user).resolve();
}

// Picks a page from the ids in the meta alone; the url matters only for the fallback at the end.
// Special cases for applications and staff come first, because their generic ids would otherwise
// be read as something else, such as a seller's ref as a store.
QString resolveFromMeta(const Json& meta, const QString& url, const std::optional<AppUser>& user) {
  const QString type = metaText(meta, "type").trimmed().toLower();
  const QString entity = metaText(meta, "entity").trimmed().toLower();
  const QString ref = firstNonEmpty({metaText(meta, "entity_id"), metaText(meta, "id")});
  // The generic ref says nothing about its kind, so it counts for a kind only when the entity or
  // type confirms it. With type "order" and entity_id 15 the order is 15, while product stays
  // empty.
  const auto refWhen = [&ref](bool applies) { return applies ? ref : QString(); };
  const QString ticket = firstNonEmpty({metaText(meta, "ticket_id"), refWhen(entity == QLatin1String("ticket"))});
  const bool orderLike = entity == QLatin1String("order") || isOneOf(type, {"order", "delivery"});
  const QString order = firstNonEmpty({metaText(meta, "order_id"), refWhen(orderLike)});
  const QString product = firstNonEmpty({metaText(meta, "product_id"), refWhen(entity == QLatin1String("product"))});
  const QString store = firstNonEmpty({metaText(meta, "store_id"), metaText(meta, "seller_id"),
                                       refWhen(isOneOf(entity, {"store", "seller"}))});
  const bool admin = homePrefixFor(user) == QStringLiteral("/admin");

  // Only admins get the pending pages; for other users the same meta goes on to the general id
  // checks below.
  if (type == QLatin1String("application") && !ref.isEmpty() && admin) {
    if (entity == QLatin1String("seller")) return QStringLiteral("/admin/pending/seller/") + ref;
    if (entity == QLatin1String("delivery")) return QStringLiteral("/admin/pending/delivery/") + ref;
  }
  if ((type == QLatin1String("captain_application") || entity == QLatin1String("ride_captain")) && admin) {
    return QStringLiteral("/admin/rides?tab=captains");
  }
  if ((entity == QLatin1String("staff") || type == QLatin1String("seller_staff")) && !ref.isEmpty()) {
    return QStringLiteral("/seller/staff");
  }
  // The most specific hit is chosen by order, not by type: meta with both ticket_id 3 and order_id
  // 15 opens ticket 3.
  if (!ticket.isEmpty()) return ticketPathForUser(user, ticket);
  if (!order.isEmpty()) return orderPathForUser(user, order);
  if (!product.isEmpty()) return productPathForUser(user, product);
  if (!store.isEmpty()) return storePathForUser(user, store);
  // With no url there is nothing left to try, so the notification list is the answer. This also
  // means resolveFromUrl gets a non-empty url.
  if (url.isEmpty()) return notificationsPathForUser(user);
  return QString();
}

// Reads the url in three ways, each tried only when the one before finds nothing: query
// parameters, the app's own scheme, then the shape of the path.
QString resolveFromUrl(const QString& url, const std::optional<AppUser>& user) {
  const std::optional<QUrl> uri = tryParseUri(url);
  if (uri) {
    const QUrlQuery query(*uri);
    const auto param = [&query](const char* key) {
      return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    // A plain "id" parameter counts as a product and products are checked first, so
    // "?id=9&order_id=15" opens product 9.
    if (const QString product = firstNonEmpty({param("product"), param("product_id"), param("pid"), param("id")});
        !product.isEmpty()) {
      return productPathForUser(user, product);
    }
    if (const QString store = firstNonEmpty({param("store"), param("store_id"), param("seller"), param("sid")});
        !store.isEmpty()) {
      return storePathForUser(user, store);
    }
    if (const QString order = firstNonEmpty({param("order"), param("order_id"), param("oid")}); !order.isEmpty()) {
      return orderPathForUser(user, order);
    }
    if (const QString ticket = firstNonEmpty({param("ticket"), param("ticket_id"), param("tid")});
        !ticket.isEmpty()) {
      return ticketPathForUser(user, ticket);
    }

    if (uri->scheme().toLower() == QLatin1String("kivo")) {
      const QString host = uri->host().toLower();
      QStringList segments;
      for (const QString& segment : uri->path().split(QLatin1Char('/'))) {
        if (!segment.trimmed().isEmpty()) segments << segment.trimmed();
      }
      if (host == QLatin1String("login")) return QStringLiteral("/login");
      if (host == QLatin1String("register")) return QStringLiteral("/register");
      if (!segments.isEmpty()) {
        const QString& first = segments.first();
        if (isOneOf(host, {"product", "p"})) return productPathForUser(user, first);
        if (isOneOf(host, {"store", "s"})) return storePathForUser(user, first);
        if (isOneOf(host, {"order", "orders"})) {
          QString order = first;
          order.remove(QStringLiteral("%23")).remove(QLatin1Char('#'));
          return orderPathForUser(user, order.trimmed());
        }
        if (isOneOf(host, {"ticket", "tickets"})) return ticketPathForUser(user, first);
      }
    }
  }

  const QString path = normalizedPathFromUriOrRaw(uri, url);
  if (path.isEmpty()) return QString();
  // The general list address is turned into the list of the user's own area.
  if (path == QLatin1String("/notifications")) return notificationsPathForUser(user);
  if (path == QLatin1String("/seller/staff")) return path;

  QStringList pieces;
  for (const QString& piece : path.split(QLatin1Char('/'))) {
    if (!piece.trimmed().isEmpty()) pieces << piece;
  }
  // Short links such as "/product/9" match on their first two pieces and ignore what follows, so
  // "/product/9/reviews" opens product 9 too.
  if (pieces.size() >= 2) {
    const QString kind = pieces[0].toLower();
    const QString second = pieces[1].trimmed();
    if (!second.isEmpty() && isOneOf(kind, {"p", "product", "products"})) return productPathForUser(user, second);
    if (!second.isEmpty() && isOneOf(kind, {"s", "store", "stores"})) return storePathForUser(user, second);
  }
  // Customer links are rebuilt for the user, so an admin who opens "/customer/product/9" gets
  // "/admin/product/9". A blank id falls through to the plain path.
  for (const auto& [prefix, build] : {std::pair{"/customer/product/", &productPathForUser},
                                      std::pair{"/customer/store/", &storePathForUser}}) {
    if (path.startsWith(QLatin1String(prefix))) {
      if (const QString id = segmentAfter(path, QString::fromLatin1(prefix)); !id.isEmpty()) return build(user, id);
    }
  }
  return path;
}

}  // namespace

// The order matters: a known order or ticket page in the url beats the meta, and the meta beats
// product and store links in the url. The result is never empty, since an empty url ends at the
// notification list and any other url gives at least its own path.
QString resolveNotificationRoute(const Json& meta, const std::optional<QString>& url,
                                 const std::optional<AppUser>& user) {
  // Static, so the reference below stays valid; meta that isn't an object is treated as having no
  // entries.
  static const Json noMeta = Json::object();
  const Json& entries = meta.is_object() ? meta : noMeta;
  const QString target = url.value_or(QString()).trimmed();
  if (QString route = resolveExplicitRoleRoute(entries, target, user); !route.isEmpty()) return route;
  if (QString route = resolveFromMeta(entries, target, user); !route.isEmpty()) return route;
  return resolveFromUrl(target, user);
}

QString notificationMessageRoute(const QString& body, const QString& createdAt, const QString& title) {
  QueryParams query;
  query.add(QStringLiteral("title"), title).add(QStringLiteral("body"), body);
  // The time is trimmed and left out when blank, while title and body are passed on as given.
  if (const QString created = createdAt.trimmed(); !created.isEmpty()) query.add(QStringLiteral("created_at"), created);
  return QStringLiteral("/notification-message?") + QString::fromLatin1(query.encoded());
}

}  // namespace kivo
