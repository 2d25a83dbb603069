/*
 * Turns links and notification taps into navigation. The start method launches two detached tasks:
 * one handles the launch link and then subscribes to later ones, the other initializes the
 * notification service and opens the payload the application was launched from. Links end in
 * handleIncomingUri and payloads in handleNotificationPayload; both can reach
 * mapPayloadToLocation, links only when no specific link rule decided. Coroutines that use the
 * router after a co_await hold a QPointer and test it first, because the router can be destroyed
 * while they are suspended.
 */
#include "app/deep_links/root_link_router.h"

#include "app/deep_links/deep_link_source.h"
#include "app/deep_links/link_text.h"
#include "app/router/home_location.h"
#include "core/audio/seller_order_alert_sound.h"
#include "core/navigation/deep_link_handoff.h"
#include "core/navigation/screen_navigator.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/windows_notification_identity.h"
#include "core/platform/link_handover.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "features/auth/data/referral_code_store.h"
#include "features/dashboard/data/order_reference_lookup.h"
#include "features/notifications/data/notifications_repository.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/notifications/domain/notification_payload.h"
#include "features/notifications/domain/notification_routes.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace kivo {

using link_text::firstNonEmpty;
using link_text::metaText;

RootLinkRouter::RootLinkRouter(ScreenNavigator& navigator, CurrentUser currentUser, KivoHttpClient* http,
                               RootLinkRouterOptions options, QObject* parent)
    : QObject(parent),
      m_navigator(navigator),
      m_currentUser(std::move(currentUser)),
      m_http(http),
      m_options(std::move(options)) {
  // The router owns a source only when the options name none. The pointer in the options is raw
  // either way, so a source passed in must stay alive as long as the router may use it.
  if (!m_options.deepLinks) {
    m_ownSource = std::make_unique<PluginDeepLinkSource>();
    m_options.deepLinks = m_ownSource.get();
  }
  if (!m_options.stopSellerAlarm) {
    m_options.stopSellerAlarm = [] { return SellerOrderAlertSound::instance().stop(); };
  }
}

// Stopping here also takes the sign-in callback away from the hand-over server, which can outlive
// the router.
RootLinkRouter::~RootLinkRouter() { stop(); }

LocalNotificationService& RootLinkRouter::notifications() const {
  return m_options.notifications ? *m_options.notifications : LocalNotificationService::instance();
}

void RootLinkRouter::start() {
  // Cleared so that a stopped router can start again; initDeepLinks reads the flag before it
  // subscribes.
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
  // The flag matters while initDeepLinks still waits for the launch link: there is no subscription
  // to reset yet, and the flag keeps that task from making one afterwards.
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
    // With the router as context object, Qt drops the call if the router is destroyed before the
    // timer fires.
    QTimer::singleShot(0, this, std::move(fn));
  }
}

QCoro::Task<void> RootLinkRouter::initDeepLinks() {
  QPointer<RootLinkRouter> self(this);
  DeepLinkSource* source = m_options.deepLinks;
  // A failure in fetching or opening the launch link is swallowed so that the subscription below
  // is still made.
  try {
    auto asking = source->initialLink();
    const std::optional<QString> link = co_await std::move(asking);
    if (self && link) {
      auto handling = self->handleIncomingUri(*link);
      co_await std::move(handling);
    }
  } catch (...) {
  }
  // Reached only once the launch link has been dealt with, so its navigation comes before that of
  // links from the subscription.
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
    // When initialization reports failure, the launch payload is not asked for.
    if (!initialized || !self) co_return;
    auto asking = service.launchPayload();
    launch = co_await std::move(asking);
  } catch (...) {
    co_return;
  }
  if (!self || !launch) co_return;
  const QString payload = *launch;
  // The launch payload waits for the next frame, while taps reported through the callback above
  // are handled as they come.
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
    // Saved before the link is mapped, so a code is kept even when the link leads to no location.
    ReferralCodeStore().saveFromUri(QUrl(trimmed));
  } catch (...) {
    // A code that cannot be kept does not stop the link.
  }
  auto mapping = locationForLink(trimmed);
  const std::optional<QString> location = co_await std::move(mapping);
  if (!self || !location) co_return;
  // Both hand-off values are set before the navigation, so code that runs during go already finds
  // them.
  DeepLinkHandoff::deepLinkSkipsSplash() = true;
  DeepLinkHandoff::pendingDeepLinkLocation() = *location;
  m_navigator.go(*location);
}

// A rule other than the catch-all decides by itself, except that an order named by its display
// reference is first looked up. The catch-all asks the resolver and keeps the rule's path as the
// fallback. A link that does not parse has neither a location nor the catch-all mark, so the
// result is none.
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
    // A look-up that finds nothing also ends here, and the rule's own location stands.
    co_return rule.location;
  }
  // A "kivo" link whose host begins the route goes to the resolver as that route.
  auto mapping = mapPayloadToLocation(rule.hostReadAsPath && rule.location ? *rule.location : link);
  const std::optional<QString> resolved = co_await std::move(mapping);
  const std::optional<QString> location = resolved ? resolved : rule.location;
  // The resolver gives pages by their paths; the page the link names still reads the link's
  // query ("kivo://admin/rides?tab=invoices" opens the invoices).
  if (!location || rule.query.isEmpty() || !rule.location || location->contains(QLatin1Char('?'))) co_return location;
  // Trailing slashes do not make another page: "/admin/rides/" equals "/admin/rides". The size
  // test keeps a lone "/" from becoming empty.
  const auto samePage = [](QString a, QString b) {
    while (a.size() > 1 && a.endsWith(QLatin1Char('/'))) a.chop(1);
    while (b.size() > 1 && b.endsWith(QLatin1Char('/'))) b.chop(1);
    return a == b;
  };
  // When the resolver chose a different page, the query is left off, since its parameters belong
  // to the page the link named.
  if (!samePage(*location, *rule.location)) co_return location;
  co_return *location + QLatin1Char('?') + rule.query;
}

QCoro::Task<std::optional<QString>> RootLinkRouter::mapPayloadToLocation(QString text) {
  QPointer<RootLinkRouter> self(this);
  const NotificationPayloadData payload = parseNotificationPayload(text);
  // Worked out first because it serves twice: in place of a bare notifications list, and as the
  // answer when the payload or its route is empty.
  const std::optional<QString> messageRoute = notificationMessageRouteFromMeta(payload.meta);
  if (!payload.raw.isEmpty()) {
    const std::optional<AppUser> user = m_currentUser();
    const QString route = resolveNotificationRoute(payload.meta, payload.url, user);
    if (!route.isEmpty()) {
      auto fallback = resolveOrderRouteFallback(route, payload.meta, payload.url.value_or(QString()));
      const QString resolved = co_await std::move(fallback);
      if (!self) co_return std::nullopt;
      // The list can appear as the plain path or as the one for this user's role. Either way it
      // says nothing about the single notification, so the message page is preferred when there is
      // one.
      const bool isList = resolved == QLatin1String("/notifications") || resolved == notificationsPathForUser(m_currentUser());
      if (isList && messageRoute) co_return messageRoute;
      co_return resolved;
    }
  }
  co_return messageRoute;
}

// Looks for a display reference in the metadata, then in the route, then in the payload's address,
// and exchanges it for the order's id. Without a reference, or when the look-up finds nothing, the
// route comes back unchanged.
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

// Without an HTTP client or a current user the id is empty and no request is made; both callers
// then keep the location they already had.
QCoro::Task<QString> RootLinkRouter::lookupOrderIdForUser(QString reference) {
  if (!m_http) co_return QString();
  const std::optional<AppUser> user = m_currentUser();
  if (!user) co_return QString();
  auto lookup = lookupOrderIdByReference(*m_http, *user, reference);
  co_return co_await std::move(lookup);
}

// The cancelling is awaited before the location is worked out, whereas stopping the alarm and
// marking as read are detached, so navigation does not wait for them.
QCoro::Task<void> RootLinkRouter::handleNotificationPayload(std::optional<QString> payload) {
  QPointer<RootLinkRouter> self(this);
  const QString text = payload.value_or(QString());
  auto cancelling = cancelOpenedPersistentNotification(text);
  co_await std::move(cancelling);
  if (!self) co_return;
  auto mapping = mapPayloadToLocation(text);
  const std::optional<QString> mapped = co_await std::move(mapping);
  if (!self) co_return;
  // A payload that maps to no location still opens the user's notifications page.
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
  // Home is opened directly, so it is not stacked on itself. If there is a page to go back to, the
  // new page goes on top of it; otherwise home is put beneath it first.
  if (location == home) {
    m_navigator.go(location);
  } else if (m_navigator.canPop()) {
    m_navigator.push(location);
  } else {
    // A notification opens above the user's home, so going back leads home.
    m_navigator.go(home);
    // The push is left for after go(home). The location is captured by value because this
    // coroutine's locals may be gone when the function runs.
    afterNextFrame([self, location] {
      if (self) self->m_navigator.push(location);
    });
  }
}

QCoro::Task<void> RootLinkRouter::cancelOpenedPersistentNotification(QString payload) {
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  const std::optional<std::int64_t> id = json::parseDecimalInteger(metaText(parsed.meta, "local_notification_id"));
  // An id outside the range of int cancels nothing. Without this test 2147483648 would narrow to
  // -2147483648 and could name a different notification.
  if (!id || *id < std::numeric_limits<int>::min() || *id > std::numeric_limits<int>::max()) co_return;
  // handleNotificationPayload awaits this without a try of its own, so an exception let through
  // here would keep the tap from opening its page.
  try {
    auto cancelling = notifications().cancel(static_cast<int>(*id));
    co_await std::move(cancelling);
  } catch (...) {
  }
}

QCoro::Task<void> RootLinkRouter::markNotificationReadFromPayload(QString payload) {
  if (!m_http || !m_currentUser()) co_return;
  // Taken before the first co_await: the rest works on this reference and on locals, so the router
  // may go away meanwhile, but the client must not.
  KivoHttpClient& http = *m_http;
  const NotificationPayloadData parsed = parseNotificationPayload(payload);
  // A payload without a url is itself read as the address.
  const QString address = parsed.url ? *parsed.url : payload;
  const QString path = normalizedPayloadPath(address);
  // Returns before any id is read, so a payload for the plain list marks nothing.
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
      // Entries already read are passed over, so an older unread one with the same path or order
      // can still be found.
      if (notification.isRead() || !notificationMatchesPayload(notification, path, orderId)) continue;
      if (!notification.id.trimmed().isEmpty()) {
        auto marking = repository.markAsRead(notification.id);
        co_await std::move(marking);
      }
      // The search ends at the first unread match even if that entry has no id, so it marks at
      // most one notification.
      break;
    }
  } catch (...) {
  }
}

}  // namespace kivo
