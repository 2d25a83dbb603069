/*
 * Runs a throwaway dbus-daemon from a configuration written to a temporary folder and exports a
 * recording notification object on it. start() has to succeed first, since it reads the address
 * that connect() dials. serveNotifications() goes through connect() too, so its connection is
 * among the names the destructor closes before it ends the daemon.
 */
#include "support/private_notification_bus.h"

#include <QFile>
#include <QStandardPaths>

namespace kivo::test {

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& icon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int timeout) {
  Q_UNUSED(icon);
  Q_UNUSED(timeout);
  // A non-zero replacesId comes back as the id and leaves the counter alone: from 100, calls with
  // 0, 100 and 0 return 100, 100 and 101. A replacement is still appended as its own entry.
  const uint id = replacesId != 0 ? replacesId : m_nextId++;
  shown.append({appName, replacesId, summary, body, actions, hints, id});
  return id;
}

bool PrivateBus::start() {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (daemon.isEmpty() || !m_dir.isValid()) return false;
  const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                 .arg(m_dir.path())
                 .toUtf8());
  file.close();
  m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                          QStringLiteral("--print-address")});
  if (!m_daemon.waitForStarted()) return false;
  // The address line may arrive in pieces, so this waits until a whole line is buffered; 10
  // seconds without new output, or the daemon exiting, gives false.
  while (!m_daemon.canReadLine()) {
    if (!m_daemon.waitForReadyRead(10000)) return false;
  }
  m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
  return !m_address.isEmpty();
}

PrivateBus::~PrivateBus() {
  for (const QString& name : m_names) QDBusConnection::disconnectFromBus(name);
  m_daemon.terminate();
  m_daemon.waitForFinished();
}

QDBusConnection PrivateBus::connect(const QString& name) {
  m_names << name;
  return QDBusConnection::connectToBus(m_address, name);
}

bool PrivateBus::serveNotifications(FakeNotificationServer& server, const QString& connectionName) {
  QDBusConnection bus = connect(connectionName);
  // The object goes up before the name is claimed, so a client that sees the name finds it
  // answering.
  return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
         bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

}  // namespace kivo::test
