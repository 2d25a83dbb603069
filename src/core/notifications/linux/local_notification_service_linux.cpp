/*
 * Shows desktop notifications over D-Bus and hands the payload of a clicked one back to the
 * application. initialize has to succeed first; until then show and cancel return without a call.
 * Two tables carry the state: our id leads to the id the service assigned, and that one leads to
 * the payload. show fills them from the reply, the action signal reads them, and cancel or the
 * closed signal clears them. The bus calls are coroutines, so the object may be gone when an
 * answer arrives, and members are touched after a wait only once a QPointer confirms it still
 * exists.
 */
#include "core/notifications/linux/local_notification_service_linux.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

// An asynchronous bus call: the event loop keeps running while the service answers.
QCoro::Task<QDBusMessage> callService(QDBusConnection bus, QDBusMessage message) {
  QDBusPendingCallWatcher watcher(bus.asyncCall(message));
  if (!watcher.isFinished()) {
    auto finished = qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_await finished;
  }
  // Errors and timeouts arrive as a message too, of a type other than ReplyMessage, so callers
  // test the type instead of catching.
  co_return watcher.reply();
}

QDBusMessage serviceCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

FreedesktopNotificationService::FreedesktopNotificationService(BusConnector connectBus, QObject* parent)
    : QObject(parent), m_connectBus(std::move(connectBus)) {}

FreedesktopNotificationService::~FreedesktopNotificationService() {
  // m_subscribed is set after m_bus has been filled, so testing it first makes the dereference
  // valid.
  if (m_subscribed && m_bus->isConnected()) {
    m_bus->disconnect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
    m_bus->disconnect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onNotificationClosed(uint, uint)));
  }
}

QCoro::Task<bool> FreedesktopNotificationService::initialize(LocalNotificationSettings settings, TapHandler onTap) {
  // Settings and handler are replaced on each call, even when the service is already connected.
  m_settings = std::move(settings);
  m_onTap = std::move(onTap);
  if (m_available) co_return true;
  // A service that was missing may have started since: ask again.
  const bool available = co_await connectToService();
  co_return available;
}

QCoro::Task<bool> FreedesktopNotificationService::connectToService() {
  if (!m_bus) m_bus = m_connectBus ? m_connectBus() : QDBusConnection::sessionBus();
  if (!m_bus->isConnected()) co_return false;
  if (!m_subscribed) {
    // Set once and kept when the service doesn't answer: a later initialize comes through here
    // again, and a second connection would deliver each tap twice.
    m_subscribed = true;
    // Subscribe before the first notification can be clicked; signals about other senders'
    // notifications are filtered out by our own id table.
    m_bus->connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    m_bus->connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                   SLOT(onNotificationClosed(uint, uint)));
  }
  QPointer<FreedesktopNotificationService> self(this);
  const QDBusMessage reply = co_await callService(*m_bus, serviceCall(QStringLiteral("GetCapabilities")));
  if (!self) co_return false;
  // The call serves as a probe: any proper reply means a service is there, and the capabilities
  // themselves aren't read.
  m_available = reply.type() == QDBusMessage::ReplyMessage;
  co_return m_available;
}

QCoro::Task<std::optional<QString>> FreedesktopNotificationService::launchPayload() {
  // A freedesktop notification never starts the application: a click reaches a running one.
  co_return std::nullopt;
}

QCoro::Task<void> FreedesktopNotificationService::show(int id, QString title, QString body, QString payload,
                                                       LocalToastDetails details) {
  if (!m_available) co_return;
  QDBusMessage call = serviceCall(QStringLiteral("Notify"));
  const QString icon =
      QFileInfo(m_settings.iconPath).isFile() ? QUrl::fromLocalFile(m_settings.iconPath).toString() : QString();
  QVariantMap hints;
  // The specification wants this hint as a D-Bus byte; a plain int would go out with another type.
  if (details.urgent) hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));  // critical
  if (QFileInfo(details.imageFile).isFile()) hints.insert(QStringLiteral("image-path"), details.imageFile);
  // Silence wins over a sound file when both are given.
  if (details.silent) {
    hints.insert(QStringLiteral("suppress-sound"), true);
  } else if (QFileInfo(details.soundFile).isFile()) {
    hints.insert(QStringLiteral("sound-file"), details.soundFile);
  }
  // The second argument names the notification to replace, and 0 asks for a new one, so showing
  // the same id again updates it in place. The final -1 leaves the display time to the service.
  call << m_settings.appName << m_serverIds.value(id, 0u) << icon << title << body
       << QStringList{kDefaultAction, m_settings.appName} << hints << int(-1);
  QPointer<FreedesktopNotificationService> self(this);
  const QDBusMessage reply = co_await callService(*m_bus, call);
  if (!self || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) co_return;
  const uint serverId = reply.arguments().constFirst().toUInt();
  // The service may answer with a new number instead of reusing the old one. If our id 7 stood for
  // 40 and the reply says 41, the payload of 40 is dropped and 7 now leads to 41.
  if (const auto previous = m_serverIds.constFind(id); previous != m_serverIds.constEnd() && *previous != serverId) {
    m_payloads.remove(*previous);
  }
  m_serverIds.insert(id, serverId);
  m_payloads.insert(serverId, payload);
}

QCoro::Task<void> FreedesktopNotificationService::cancel(int id) {
  if (!m_available) co_return;
  const auto found = m_serverIds.constFind(id);
  if (found == m_serverIds.constEnd()) co_return;
  const uint serverId = *found;
  // Forgotten before the call goes out, so a click that arrives while the service is answering
  // finds no payload.
  forget(serverId);
  QDBusMessage call = serviceCall(QStringLiteral("CloseNotification"));
  call << serverId;
  const QDBusMessage reply = co_await callService(*m_bus, call);
  Q_UNUSED(reply);  // a notification the user already dismissed is no error of ours
}

void FreedesktopNotificationService::onActionInvoked(uint serverId, const QString& actionKey) {
  if (actionKey != kDefaultAction) return;
  const auto found = m_payloads.constFind(serverId);
  if (found == m_payloads.constEnd()) return;
  // Copied because the handler may call show or cancel, which change the table that found points
  // into.
  const QString payload = *found;
  if (m_onTap) m_onTap(payload);
}

void FreedesktopNotificationService::onNotificationClosed(uint serverId, uint reason) {
  Q_UNUSED(reason);
  forget(serverId);
}

void FreedesktopNotificationService::forget(uint serverId) {
  m_payloads.remove(serverId);
  // The table is keyed by our ids, so finding a service id takes a walk through it. erase returns
  // the next entry, hence the increment in the other branch alone.
  for (auto it = m_serverIds.begin(); it != m_serverIds.end();) {
    if (*it == serverId) {
      it = m_serverIds.erase(it);
    } else {
      ++it;
    }
  }
}

namespace detail {
LocalNotificationService& platformLocalNotificationService() {
  // Never destroyed: it may be asked for until the process ends, after the bus is gone.
  static auto* service = new FreedesktopNotificationService;
  return *service;
}
}  // namespace detail

}  // namespace kivo
