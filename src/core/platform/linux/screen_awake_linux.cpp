#include "core/platform/linux/screen_awake_linux.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace kivo {

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage screenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverInterface, method);
}

}  // namespace

FreedesktopScreenAwake::FreedesktopScreenAwake(BusConnector connectBus, QObject* parent)
    : QObject(parent), m_connectBus(std::move(connectBus)) {}

FreedesktopScreenAwake::~FreedesktopScreenAwake() {
  // The service also drops an inhibition when its caller leaves the bus; say so while the
  // application (and so its bus) is still there.
  if (m_cookie && QCoreApplication::instance()) sendUnInhibit(*m_cookie);
}

QDBusConnection& FreedesktopScreenAwake::bus() {
  if (!m_bus) m_bus = m_connectBus ? m_connectBus() : QDBusConnection::sessionBus();
  return *m_bus;
}

void FreedesktopScreenAwake::setAwake(bool on) {
  if (on == m_wanted) return;
  m_wanted = on;
  if (on) {
    if (!m_cookie && !m_inhibiting) sendInhibit();
    return;
  }
  if (m_cookie) {
    sendUnInhibit(*m_cookie);
    m_cookie.reset();
  }
  // An Inhibit still on its way is undone when its cookie arrives.
}

void FreedesktopScreenAwake::sendInhibit() {
  if (!bus().isConnected()) return;
  QDBusMessage message = screenSaverCall(QStringLiteral("Inhibit"));
  message << QStringLiteral("Brevant Kivo") << QStringLiteral("Live delivery map");
  m_inhibiting = true;
  auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    m_inhibiting = false;
    // Refused, or no screen saver on the bus: the display follows its own timers.
    const QDBusPendingReply<uint> reply = *call;
    if (!reply.isError()) {
      if (m_wanted) {
        m_cookie = reply.value();
      } else {
        sendUnInhibit(reply.value());
      }
    }
    emit inhibitAnswered();
  });
}

void FreedesktopScreenAwake::sendUnInhibit(uint cookie) {
  if (!bus().isConnected()) return;
  QDBusMessage message = screenSaverCall(QStringLiteral("UnInhibit"));
  message << cookie;
  // Nothing waits for the answer: a failure changes nothing we could act on.
  bus().asyncCall(message);
}

std::unique_ptr<ScreenAwake> createPlatformScreenAwake() { return std::make_unique<FreedesktopScreenAwake>(); }

}  // namespace kivo
