#pragma once

#include "core/notifications/local_notification_service.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <functional>

namespace kivo {

// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications): Notify with a "default" action, CloseNotification, and the
// ActionInvoked signal as the tap.
class FreedesktopNotificationService : public QObject, public LocalNotificationService {
  Q_OBJECT
public:
  using BusConnector = std::function<QDBusConnection()>;

  // `connectBus` is asked once, at the first initialize; the session bus when empty.
  explicit FreedesktopNotificationService(BusConnector connectBus = {}, QObject* parent = nullptr);
  ~FreedesktopNotificationService() override;

  QCoro::Task<bool> initialize(LocalNotificationSettings settings, TapHandler onTap) override;
  QCoro::Task<std::optional<QString>> launchPayload() override;
  QCoro::Task<void> show(int id, QString title, QString body, QString payload,
                         LocalToastDetails details = LocalToastDetails()) override;
  QCoro::Task<void> cancel(int id) override;

  bool isAvailable() const { return m_available; }
  // Toasts the notification service has shown and numbered, so that a tap on them is understood.
  int toastsOnScreen() const { return static_cast<int>(m_payloads.size()); }

private Q_SLOTS:
  void onActionInvoked(uint serverId, const QString& actionKey);
  void onNotificationClosed(uint serverId, uint reason);

private:
  QCoro::Task<bool> connectToService();
  void forget(uint serverId);

  BusConnector m_connectBus;
  std::optional<QDBusConnection> m_bus;
  LocalNotificationSettings m_settings;
  TapHandler m_onTap;
  bool m_available = false;
  bool m_subscribed = false;
  QHash<int, uint> m_serverIds;       // our id -> the id the service gave the notification
  QHash<uint, QString> m_payloads;    // the service's id -> the payload handed back on a tap
};

}  // namespace kivo
