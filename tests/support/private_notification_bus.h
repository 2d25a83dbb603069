#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace kivo::test {

// A notification server of our own on a private bus: it records what the client asks and lets
// the test click a notification.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
  struct Shown {
    QString appName;
    uint replacesId;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    uint id;  // the id this server gave it
  };

  QList<Shown> shown;
  QList<uint> closed;

  void click(uint id, const QString& action) { Q_EMIT ActionInvoked(id, action); }

public Q_SLOTS:
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
  void CloseNotification(uint id) {
    closed.append(id);
    Q_EMIT NotificationClosed(id, 3);
  }

Q_SIGNALS:
  void ActionInvoked(uint id, const QString& actionKey);
  void NotificationClosed(uint id, uint reason);

private:
  uint m_nextId = 100;
};

// A private session bus: a dbus-daemon of our own with a minimal configuration, so no real
// notification service can be activated on it.
class PrivateBus {
public:
  PrivateBus() = default;
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // False when no dbus-daemon is installed or it does not come up.
  bool start();
  QDBusConnection connect(const QString& name);
  // Puts `server` on the bus under the freedesktop name; false when that fails.
  bool serveNotifications(FakeNotificationServer& server, const QString& connectionName);

private:
  QTemporaryDir m_dir;
  QProcess m_daemon;
  QString m_address;
  QStringList m_names;
};

}  // namespace kivo::test
