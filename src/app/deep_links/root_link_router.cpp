#include "app/deep_links/root_link_router.h"

#include "app/deep_links/deep_link_source.h"
#include "app/router/home_location.h"
#include "core/audio/seller_order_alert_sound.h"
#include "core/navigation/deep_link_handoff.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/query_params.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/windows_notification_identity.h"
#include "core/platform/link_handover.h"
#include "core/utils/json_read.h"
#include "features/auth/data/referral_code_store.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/dashboard/data/admin_repository.h"
#include "features/dashboard/data/customer_service_repository.h"
#include "features/dashboard/data/delivery_office_repository.h"
#include "features/dashboard/data/delivery_repository.h"
#include "features/dashboard/data/seller_portal_repository.h"
#include "features/notifications/data/notifications_repository.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/notifications/domain/notification_payload.h"
#include "features/notifications/domain/notification_routes.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <initializer_list>
#include <limits>

namespace kivo {

namespace {

// Order pages in the order their prefixes are tried.
constexpr const char* kOrderPrefixes[] = {"/seller/orders/",   "/delivery/orders/",         "/delivery-office/orders/",
                                          "/customer/order/",  "/customer-service/orders/", "/admin/order/"};

// The first entry non-empty after trimming, trimmed; "" when none.
QString firstNonEmpty(std::initializer_list<QString> values) {
  for (const QString& value : values) {
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return {};
}

QString metaText(const Json& meta, std::string_view key) { return json::readTrimmedText(meta, key); }

// A trimmed, non-empty text parsed as an address; none on failure.
std::optional<QUrl> tryParseUri(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QUrl url(trimmed);
  if (!url.isValid()) return std::nullopt;
  return url;
}

QString queryValue(const QUrl& url, const char* key) {
  return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The link's query written again with every value encoded, so a "+" stays a "+".
QString withCarriedQuery(const QString& path, const QUrl& url) {
  QueryParams params;
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) params.add(key, value);
  if (params.isEmpty()) return path;
  return path + QLatin1Char('?') + QString::fromLatin1(params.encoded());
}

QString registerWithReferral(const QString& code) {
  return QStringLiteral("/register?") + QString::fromLatin1(QueryParams{{QStringLiteral("ref"), code}}.encoded());
}

QStringList segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// The first segment of what follows `prefix` in `path`, trimmed.
QString nextSegmentAfter(const QString& path, const QString& prefix) {
  return path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0).trimmed();
}

// Detached work: its failures end with it.
QCoro::Task<void> runDetached(std::function<QCoro::Task<void>()> work) {
  try {
    QCoro::Task<void> task = work();
    co_await std::move(task);
  } catch (...) {
  }
}

bool isSellerOrderLocation(const QString& text) {
  const QString value = text.trimmed().toLower();
  return value == QLatin1String("/seller/orders") || value == QLatin1String("/admin/orders") ||
         value.startsWith(QLatin1String("/seller/orders/")) || value.startsWith(QLatin1String("/admin/order"));
}

}  // namespace

RootLinkRouter::RootLinkRouter(ScreenNavigator& navigator, CurrentUser currentUser, KivoHttpClient* http,
                               RootLinkRouterOptions options, QObject* parent)
    : QObject(parent),
      m_navigator(navigator),
      m_currentUser(std::move(currentUser)),
      m_http(http),
      m_options(std::move(options)) {
  if (!m_options.deepLinks) {
    m_ownSource = std::make_unique<PluginDeepLinkSource>();
    m_options.deepLinks = m_ownSource.get();
  }
  if (!m_options.stopSellerAlarm) {
    m_options.stopSellerAlarm = [] { return SellerOrderAlertSound::instance().stop(); };
  }
}

RootLinkRouter::~RootLinkRouter() { stop(); }

LocalNotificationService& RootLinkRouter::notifications() const {
  return m_options.notifications ? *m_options.notifications : LocalNotificationService::instance();
}

void RootLinkRouter::start() {
  m_stopped = false;
  if (m_options.awaitingBrowserSignIn) {
    if (LinkHandoverServer* server = LinkHandoverServer::current()) {
      server->setAwaitingBrowserSignIn(m_options.awaitingBrowserSignIn);
    }
  }
  QPointer<RootLinkRouter> self(this);
  runDetached([self]() -> QCoro::Task<void> {
    if (self) co_await self->initNotificationNavigation();
  });
  runDetached([self]() -> QCoro::Task<void> {
    if (self) co_await self->initDeepLinks();
  });
}

void RootLinkRouter::stop() {
  m_stopped = true;
  m_subscription.reset();
  if (m_options.awaitingBrowserSignIn) {
    if (LinkHandoverServer* server = LinkHandoverServer::current()) server->setAwaitingBrowserSignIn({});
  }
}

void RootLinkRouter::afterNextFrame(std::function<void()> fn) {
  if (m_options.afterNextFrame) {
    m_options.afterNextFrame(this, std::move(fn));
  } else {
    QTimer::singleShot(0, this, std::move(fn));
  }
}

QCoro::Task<void> RootLinkRouter::initDeepLinks() {
  QPointer<RootLinkRouter> self(this);
  DeepLinkSource* source = m_options.deepLinks;
  try {
    auto asking = source->initialLink();
    const std::optional<QString> link = co_await std::move(asking);
    if (self && link) {
      auto handling = self->handleIncomingUri(*link);
      co_await std::move(handling);
    }
  } catch (...) {
  }
  if (!self || m_stopped) co_return;
  m_subscription = source->listen([self](const QString& link) {
    if (!self) return;
    runDetached([self, link]() -> QCoro::Task<void> {
      if (self) co_await self->handleIncomingUri(link);
    });
  });
}

QCoro::Task<void> RootLinkRouter::initNotificationNavigation() {
  QPointer<RootLinkRouter> self(this);
  LocalNotificationService& service = notifications();
  std::optional<QString> launch;
  try {
    auto initializing = service.initialize(WindowsNotificationIdentity::initializationSettings(),
                                           [self](const QString& payload) {
                                             if (!self) return;
                                             runDetached([self, payload]() -> QCoro::Task<void> {
                                               if (self) co_await self->handleNotificationPayload(payload);
                                             });
                                           });
    const bool initialized = co_await std::move(initializing);
    if (!initialized || !self) co_return;
    auto asking = service.launchPayload();
    launch = co_await std::move(asking);
  } catch (...) {
    co_return;
  }
  if (!self || !launch) co_return;
  const QString payload = *launch;
  afterNextFrame([self, payload] {
    if (!self) return;
    runDetached([self, payload]() -> QCoro::Task<void> {
      if (self) co_await self->handleNotificationPayload(payload);
    });
  });
}

QCoro::Task<void> RootLinkRouter::handleIncomingUri(QString link) {
  const QString trimmed = link.trimmed();
  if (trimmed.isEmpty()) co_return;
  QPointer<RootLinkRouter> self(this);
  try {
    ReferralCodeStore().saveFromUri(QUrl(trimmed));
  } catch (...) {
    // A code that cannot be kept does not stop the link.
  }
  auto mapping = locationForLink(trimmed);
  const std::optional<QString> location = co_await std::move(mapping);
  if (!self || !location) co_return;
  DeepLinkHandoff::deepLinkSkipsSplash() = true;
  DeepLinkHandoff::pendingDeepLinkLocation() = *location;
  m_navigator.go(*location);
}

QCoro::Task<std::optional<QString>> RootLinkRouter::locationForLink(QString link) {
  QPointer<RootLinkRouter> self(this);
  const LinkRuleResult rule = linkRuleLocation(link, m_currentUser());
  if (!rule.catchAll) {
    if (rule.location && looksLikeDisplayOrderReference(rule.orderReference)) {
      // An order link naming the order as people see it opens the order it stands for.
      auto lookup = lookupOrderIdForUser(rule.orderReference);
      const QString id = co_await std::move(lookup);
      if (self && !id.isEmpty()) co_return orderPathForUser(m_currentUser(), id);
    }
    co_return rule.location;
  }
  // A "kivo" link whose host begins the route goes to the resolver as that route.
  auto mapping = mapPayloadToLocation(rule.hostReadAsPath && rule.location ? *rule.location : link);
  const std::optional<QString> resolved = co_await std::move(mapping);
  co_return resolved ? resolved : rule.location;
}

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

  const QString group = firstNonEmpty({queryValue(url, "group_code"), queryValue(url, "groupOrder"), queryValue(url, "group")});
  if (!group.isEmpty()) return found(QStringLiteral("/group-order/") + group.toUpper());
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
    if (code.isEmpty()) return result;
    return found(QStringLiteral("/group-order/") + code);
  }
  if (path == QLatin1String("/login") || path == QLatin1String("/register")) return found(withCarriedQuery(path, url));
  const QString first = segments.value(0);
  if (segments.size() >= 2 &&
      (first == QLatin1String("invite") || first == QLatin1String("ref") || first == QLatin1String("referral"))) {
    return found(registerWithReferral(segments.at(1)));
  }
  if (path == QLatin1String("/notifications")) return found(notificationsPathForUser(user));
  if (path.startsWith(QLatin1String("/customer/orders/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/orders/"));
    if (!next.isEmpty()) return orderFound(next);
    return found(QStringLiteral("/customer/order/") + path.mid(QStringLiteral("/customer/orders/").size()));
  }
  if (path == QLatin1String("/customer/orders")) return found(QStringLiteral("/customer/order"));
  if (path.startsWith(QLatin1String("/customer/order/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/order/"));
    if (!next.isEmpty()) return orderFound(next);
    return found(path);
  }
  if (path.startsWith(QLatin1String("/customer/product/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/product/"));
    if (!next.isEmpty()) return found(productPathForUser(user, next));
  }
  if (path.startsWith(QLatin1String("/customer/store/"))) {
    const QString next = nextSegmentAfter(path, QStringLiteral("/customer/store/"));
    if (!next.isEmpty()) return found(storePathForUser(user, next));
  }
  if (segments.size() >= 2) {
    if (first == QLatin1String("p") || first == QLatin1String("product") || first == QLatin1String("products")) {
      return found(productPathForUser(user, segments.at(1)));
    }
    if (first == QLatin1String("s") || first == QLatin1String("store") || first == QLatin1String("stores")) {
      return found(storePathForUser(user, segments.at(1)));
    }
  }
  result.catchAll = true;
  result.location = path;
  return result;
}

QCoro::Task<std::optional<QString>> RootLinkRouter::mapPayloadToLocation(QString text) {
  QPointer<RootLinkRouter> self(this);
  const NotificationPayloadData payload = parseNotificationPayload(text);
  const std::optional<QString> messageRoute = notificationMessageRouteFromMeta(payload.meta);
  if (!payload.raw.isEmpty()) {
    const std::optional<AppUser> user = m_currentUser();
    const QString route = resolveNotificationRoute(payload.meta, payload.url, user);
    if (!route.isEmpty()) {
      auto fallback = resolveOrderRouteFallback(route, payload.meta, payload.url.value_or(QString()));
      const QString resolved = co_await std::move(fallback);
      if (!self) co_return std::nullopt;
      const bool isList = resolved == QLatin1String("/notifications") || resolved == notificationsPathForUser(m_currentUser());
      if (isList && messageRoute) co_return messageRoute;
      co_return resolved;
    }
  }
  co_return messageRoute;
}

std::optional<QString> RootLinkRouter::notificationMessageRouteFromMeta(const Json& meta) {
  const QString title = metaText(meta, "title");
  QString body = metaText(meta, "body");
  if (body.isEmpty()) body = metaText(meta, "message");
  if (title.isEmpty() && body.isEmpty()) return std::nullopt;
  return notificationMessageRoute(body, metaText(meta, "created_at"), title);
}

QCoro::Task<QString> RootLinkRouter::resolveOrderRouteFallback(QString route, Json meta, QString address) {
  QPointer<RootLinkRouter> self(this);
  QString reference = displayOrderReferenceForRoute(route, meta);
  if (reference.isEmpty()) {
    // The resolver writes order pages with the digits of the id only; the reference people see
    // is still in the payload's own address.
    const QString fromAddress = routeOrderSegment(normalizedPayloadPath(address));
    if (looksLikeDisplayOrderReference(fromAddress)) reference = fromAddress;
  }
  if (!reference.isEmpty()) {
    auto lookup = lookupOrderIdForUser(reference);
    const QString id = co_await std::move(lookup);
    if (self && !id.isEmpty()) co_return orderPathForUser(m_currentUser(), id);
  }
  co_return route;
}

QString RootLinkRouter::displayOrderReferenceForRoute(const QString& route, const Json& meta) {
  const QString fromMeta = firstNonEmpty({metaText(meta, "display_id"), metaText(meta, "displayId")});
  if (looksLikeDisplayOrderReference(fromMeta)) return fromMeta;
  const QString segment = routeOrderSegment(route);
  if (looksLikeDisplayOrderReference(segment)) return segment;
  return {};
}

QString RootLinkRouter::routeOrderSegment(const QString& route) {
  for (const char* prefix : kOrderPrefixes) {
    const QString p = QString::fromLatin1(prefix);
    if (route.startsWith(p)) return nextSegmentAfter(route, p);
  }
  return {};
}

bool RootLinkRouter::looksLikeDisplayOrderReference(const QString& text) {
  const QString value = text.trimmed().toUpper();
  return value.startsWith(QLatin1String("ORD-")) || value.startsWith(QLatin1String("SO-"));
}

QCoro::Task<QString> RootLinkRouter::lookupOrderIdForUser(QString reference) {
  const QString wanted = reference.trimmed().toUpper();
  if (wanted.isEmpty() || !m_http) co_return QString();
  const std::optional<AppUser> user = m_currentUser();
  if (!user) co_return QString();
  KivoHttpClient& http = *m_http;
  auto matches = [&wanted](const QString& id, const QString& displayId) {
    const QString i = id.trimmed().toUpper();
    const QString d = displayId.trimmed().toUpper();
    if (i.isEmpty() && d.isEmpty()) return false;
    return (!d.isEmpty() && d == wanted) || (!i.isEmpty() && (i == wanted || QStringLiteral("ORD-") + i == wanted));
  };
  const bool seller = user->isSellerPortalUser();
  const bool delivery = user->isDeliveryActive || user->roles.contains(QLatin1String("delivery"));
  const bool customerService = user->roles.contains(QLatin1String("customer_service"));
  const bool superAdmin = user->roles.contains(QLatin1String("super_admin"));
  try {
    if (seller) {
      SellerPortalRepository repository(http);
      auto request = repository.fetchOrders(1, 100, QStringLiteral("all"));
      const auto page = co_await std::move(request);
      for (const auto& order : page.data) {
        if (matches(order.id, order.displayId)) co_return order.id;
      }
    }
    if (user->isDeliveryOfficeUser()) {
      DeliveryOfficeRepository repository(http);
      auto request = repository.fetchOrders();
      const auto rows = co_await std::move(request);
      for (const auto& row : rows) {
        if (matches(row.orderId, row.displayId)) co_return row.orderId;
      }
    }
    if (delivery) {
      DeliveryRepository repository(http);
      const std::optional<QString> modes[] = {std::nullopt, QStringLiteral("completed")};
      for (const std::optional<QString>& mode : modes) {
        auto request = repository.fetchOrders(mode);
        const auto payload = co_await std::move(request);
        for (const auto& row : payload.orders) {
          if (matches(row.id, row.displayId)) co_return row.id;
        }
      }
    }
    if (customerService) {
      CustomerServiceRepository repository(http);
      const std::optional<bool> deliveredFilters[] = {std::nullopt, true};
      for (const std::optional<bool>& delivered : deliveredFilters) {
        auto request = repository.fetchOrders(1, 100, reference, delivered);
        const auto page = co_await std::move(request);
        for (const auto& row : page.data) {
          if (matches(row.id, row.displayId)) co_return row.id;
        }
      }
    }
    if (superAdmin) {
      AdminRepository repository(http);
      auto request = repository.fetchOrders(1, 100, reference);
      const auto page = co_await std::move(request);
      for (const auto& row : page.data) {
        if (matches(row.id, QString())) co_return row.id;
      }
    }
    if (!seller && !user->isDeliveryActive && !customerService && !superAdmin) {
      CustomerOrdersRepository repository(http);
      auto request = repository.fetchOrders(1, 100);
      const auto page = co_await std::move(request);
      for (const auto& order : page.data) {
        const QString id = QString::number(order.id);
        if (matches(id, QString())) co_return id;
      }
    }
  } catch (...) {
    // A failing source ends the whole look-up.
  }
  co_return QString();
}

QCoro::Task<void> RootLinkRouter::handleNotificationPayload(std::optional<QString> payload) {
  QPointer<RootLinkRouter> self(this);
  const QString text = payload.value_or(QString());
  auto cancelling = cancelOpenedPersistentNotification(text);
  co_await std::move(cancelling);
  if (!self) co_return;
  auto mapping = mapPayloadToLocation(text);
  const std::optional<QString> mapped = co_await std::move(mapping);
  if (!self) co_return;
  const QString location = mapped ? *mapped : notificationsPathForUser(m_currentUser());
  if (isSellerOrderNotificationPayload(text, location)) {
    runDetached(m_options.stopSellerAlarm);
  }
  const QString trimmed = text.trimmed();
  if (!trimmed.isEmpty()) {
    // Read marks run beside the navigation.
    runDetached([self, trimmed]() -> QCoro::Task<void> {
      if (self) co_await self->markNotificationReadFromPayload(trimmed);
    });
  }
  const QString home = homeLocationFor(m_currentUser());
  if (location == home) {
    m_navigator.go(location);
  } else if (m_navigator.canPop()) {
    m_navigator.push(location);
  } else {
    // A notification opens above the user's home, so going back leads home.
    m_navigator.go(home);
    afterNextFrame([self, location] {
      if (self) self->m_navigator.push(location);
    });
  }
}

QCoro::Task<void> RootLinkRouter::cancelOpenedPersistentNotification(QString payload) {
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  const std::optional<std::int64_t> id = json::parseDecimalInteger(metaText(parsed.meta, "local_notification_id"));
  if (!id || *id < std::numeric_limits<int>::min() || *id > std::numeric_limits<int>::max()) co_return;
  try {
    auto cancelling = notifications().cancel(static_cast<int>(*id));
    co_await std::move(cancelling);
  } catch (...) {
  }
}

QCoro::Task<void> RootLinkRouter::markNotificationReadFromPayload(QString payload) {
  if (!m_http || !m_currentUser()) co_return;
  KivoHttpClient& http = *m_http;
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  const QString address = parsed.url ? *parsed.url : payload;
  const QString path = normalizedPayloadPath(address);
  if (path == QLatin1String("/notifications")) co_return;
  const QString notificationId =
      firstNonEmpty({metaText(parsed.meta, "notification_id"), metaText(parsed.meta, "notificationId"),
                     notificationIdFromUri(address).value_or(QString())});
  const std::optional<QString> orderId = orderIdFromUri(address, path);
  NotificationsRepository repository(http);
  if (!notificationId.isEmpty()) {
    try {
      auto marking = repository.markAsRead(notificationId);
      co_await std::move(marking);
      co_return;
    } catch (...) {
      // Falls back to finding the notification among the latest ones.
    }
  }
  try {
    auto fetching = repository.fetchNotifications(1, 40);
    const NotificationsPage page = co_await std::move(fetching);
    for (const AppNotification& notification : page.data) {
      if (notification.isRead() || !notificationMatchesPayload(notification, path, orderId)) continue;
      if (!notification.id.trimmed().isEmpty()) {
        auto marking = repository.markAsRead(notification.id);
        co_await std::move(marking);
      }
      break;
    }
  } catch (...) {
  }
}

bool RootLinkRouter::isSellerOrderNotificationPayload(const QString& payload, const QString& location) {
  if (isSellerOrderLocation(location)) return true;
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  if (parsed.url && isSellerOrderLocation(*parsed.url)) return true;
  const Json& meta = parsed.meta;
  if (metaText(meta, "entity").toLower() != QLatin1String("order")) return false;
  const QString type = metaText(meta, "type").toLower();
  if (type == QLatin1String("seller_order") || type == QLatin1String("admin_order")) return true;
  const QString audience = firstNonEmpty({metaText(meta, "audience"), metaText(meta, "recipient_role"),
                                          metaText(meta, "recipientRole"), metaText(meta, "role")})
                               .toLower();
  return audience == QLatin1String("seller") || audience == QLatin1String("store") ||
         audience == QLatin1String("admin") || audience == QLatin1String("super_admin");
}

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

std::optional<QString> RootLinkRouter::orderIdFromUri(const QString& address, const QString& path) {
  if (const std::optional<QUrl> url = tryParseUri(address)) {
    const QString fromQuery = firstNonEmpty({queryValue(*url, "order"), queryValue(*url, "order_id"), queryValue(*url, "oid")});
    if (!fromQuery.isEmpty()) return fromQuery;
  }
  QStringList pieces;
  for (const QString& piece : path.split(QLatin1Char('/'))) {
    if (!piece.trimmed().isEmpty()) pieces.append(piece.trimmed());
  }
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
  if (!orderId || orderId->isEmpty()) return false;
  const Json meta = notification.meta();
  const QString fromMeta = firstNonEmpty({metaText(meta, "entity_id"), metaText(meta, "order_id"), metaText(meta, "id")});
  if (!fromMeta.isEmpty() && fromMeta == *orderId) return true;
  return orderIdFromUri(ownAddress, ownPath) == orderId;
}

}  // namespace kivo
