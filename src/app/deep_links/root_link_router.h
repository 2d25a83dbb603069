#pragma once

#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"
#include "features/notifications/domain/app_notification.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class DeepLinkSource;
class DeepLinkSubscription;
class KivoHttpClient;
class LocalNotificationService;
class ScreenNavigator;

// What the link and tap handling reaches beyond the router; tests replace parts of it.
struct RootLinkRouterOptions {
  DeepLinkSource* deepLinks = nullptr;                // the host's deep-link plugin when null
  LocalNotificationService* notifications = nullptr;  // LocalNotificationService::instance() when null
  std::function<QCoro::Task<void>()> stopSellerAlarm;  // SellerOrderAlertSound::instance().stop() when empty
  // Runs `fn` after the next frame unless `context` is gone; a zero-delay timer when empty.
  std::function<void(QObject* context, std::function<void()> fn)> afterNextFrame;
  // Whether this instance waits for a browser sign-in to come back as a link; told to the
  // hand-over socket of this process while the router runs.
  std::function<bool()> awaitingBrowserSignIn;
};

// The root view's turning of outside events into navigation: links that open the application (the
// launch link and those arriving while it runs) and taps on its desktop notifications. Links
// follow the link rules first; notification payloads go through the notification resolver, with
// display order references ("ORD-…", "SO-…") looked up among the user's orders.
class RootLinkRouter : public QObject {
  Q_OBJECT
public:
  using CurrentUser = std::function<std::optional<AppUser>()>;

  // `navigator` must outlive the router; `http` may be null (no look-ups, no read marks).
  RootLinkRouter(ScreenNavigator& navigator, CurrentUser currentUser, KivoHttpClient* http,
                 RootLinkRouterOptions options = {}, QObject* parent = nullptr);
  ~RootLinkRouter() override;

  // Notification navigation, then deep links; neither waits for the other.
  void start();
  // Cancels the link subscription and leaves the hand-over socket.
  void stop();

  QCoro::Task<void> initDeepLinks();
  QCoro::Task<void> initNotificationNavigation();

  // Saves a referral code the link carries and opens the link's location (replacing the stack).
  QCoro::Task<void> handleIncomingUri(QString link);
  // A link's location: the link rules, or where only their catch-all applies, the resolver.
  QCoro::Task<std::optional<QString>> locationForLink(QString link);
  // A notification payload's location: the resolver with the order look-up, or the text page.
  QCoro::Task<std::optional<QString>> mapPayloadToLocation(QString text);
  QCoro::Task<void> handleNotificationPayload(std::optional<QString> payload);
  // The internal id of a display order reference among the user's orders; "" when not found or
  // when any source fails.
  QCoro::Task<QString> lookupOrderIdForUser(QString reference);
  QCoro::Task<void> markNotificationReadFromPayload(QString payload);

  // The link rules over a trimmed link. `catchAll` marks that only "any other path" applied;
  // `orderReference` is the raw id an order rule used.
  struct LinkRuleResult {
    std::optional<QString> location;
    bool catchAll = false;
    QString orderReference;
    // A "kivo" link's host that no rule names was read as the route's first segment.
    bool hostReadAsPath = false;
    // A path no rule names: the link's own query, encoded again, for the page it names.
    QString query;
  };
  static LinkRuleResult linkRuleLocation(const QString& text, const std::optional<AppUser>& user);

  static std::optional<QString> notificationMessageRouteFromMeta(const Json& meta);
  static QString displayOrderReferenceForRoute(const QString& route, const Json& meta);
  static QString routeOrderSegment(const QString& route);
  static bool looksLikeDisplayOrderReference(const QString& text);
  static bool isSellerOrderNotificationPayload(const QString& payload, const QString& location);
  static QString normalizedPayloadPath(const QString& text);
  static std::optional<QString> orderIdFromUri(const QString& address, const QString& path);
  static std::optional<QString> notificationIdFromUri(const QString& address);
  static bool notificationMatchesPayload(const AppNotification& notification, const QString& path,
                                         const std::optional<QString>& orderId);

private:
  QCoro::Task<QString> resolveOrderRouteFallback(QString route, Json meta, QString address);
  QCoro::Task<void> cancelOpenedPersistentNotification(QString payload);
  void afterNextFrame(std::function<void()> fn);
  LocalNotificationService& notifications() const;

  ScreenNavigator& m_navigator;
  CurrentUser m_currentUser;
  KivoHttpClient* m_http;
  RootLinkRouterOptions m_options;
  std::unique_ptr<DeepLinkSource> m_ownSource;
  std::unique_ptr<DeepLinkSubscription> m_subscription;
  bool m_stopped = false;
};

}  // namespace kivo
