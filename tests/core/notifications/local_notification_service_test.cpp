/*
 * Runs the Linux notification service over a real but private D-Bus, with a fake server in the
 * desktop's place, so nothing appears on the screen of whoever runs the tests. The fixture starts
 * only the bus; a test calls startServer() when it wants a server to answer, which leaves room to
 * check the service without one. Clicks are sent from the fake server and travel back over the bus
 * to the handler given to initialize(). The last two tests need no bus and cover the replaceable
 * shared instance and the application's identity and icon.
 */
#include "core/notifications/linux/local_notification_service_linux.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/windows_notification_identity.h"

#include "support/private_notification_bus.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/system_daemons.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using test::runTask;

using test::FakeNotificationServer;
using test::PrivateBus;

class FreedesktopNotificationServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    KIVO_REQUIRE_SYSTEM_PROGRAM(m_bus.start(), "dbus-daemon for a private bus");
  }

  // Puts the fake notification server on the bus.
  void startServer() {
    // The object is registered before the name is claimed, so a client that finds the name can
    // reach the object at once.
    QDBusConnection server = m_bus.connect(QStringLiteral("notification-server"));
    ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_server,
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.Notifications")));
  }

  // The service is given a way to connect instead of a connection, under a name other than the
  // server's, so the two talk over the bus as separate clients.
  std::unique_ptr<FreedesktopNotificationService> makeService() {
    return std::make_unique<FreedesktopNotificationService>(
        [this] { return m_bus.connect(QStringLiteral("notification-client")); });
  }

  PrivateBus m_bus;
  FakeNotificationServer m_server;
};

// The service's own ids differ from those the server hands out, here from 100 on. Id 5 becomes 100
// and keeps it when replaced; id 6 becomes 101. Clicks and closings speak of the server's ids, so
// the service has to map them back.
TEST_F(FreedesktopNotificationServiceTest, ShowsReplacesWithdrawsAndHandsBackTheClickedPayload) {
  startServer();
  auto service = makeService();
  QStringList taps;
  ASSERT_TRUE(runTask(service->initialize(WindowsNotificationIdentity::initializationSettings(),
                                          [&taps](const QString& payload) { taps << "first:" + payload; })));

  runTask(service->show(5, "New order", "Order 15", "payload-a"));
  runTask(service->show(5, "New order", "Order 15 is paid", "payload-b"));  // same id: replaced
  LocalToastDetails silent;
  silent.silent = true;
  runTask(service->show(6, "Ticket", "Answered", "payload-c", silent));
  ASSERT_EQ(m_server.shown.size(), 3);
  EXPECT_EQ(m_server.shown[0].appName, "Brevant Kivo");
  EXPECT_EQ(m_server.shown[0].replacesId, 0u);
  EXPECT_EQ(m_server.shown[0].summary, "New order");
  EXPECT_EQ(m_server.shown[0].body, "Order 15");
  // "default" is the action a server reports when the notification itself is clicked, so without
  // it a click would bring nothing back.
  EXPECT_EQ(m_server.shown[0].actions.value(0), "default");
  EXPECT_EQ(m_server.shown[1].replacesId, 100u);
  EXPECT_EQ(m_server.shown[2].replacesId, 0u);
  EXPECT_FALSE(m_server.shown[0].hints.contains("suppress-sound"));
  EXPECT_TRUE(m_server.shown[2].hints.value("suppress-sound").toBool());

  // Clicks on notifications that are not ours, and other actions, are no taps.
  m_server.click(999, "default");
  m_server.click(101, "snooze");
  m_server.click(100, "default");
  // Signals arrive over the bus later, hence the waiting. The clicks to be ignored were sent
  // first, so had they counted they would stand ahead of this one. The payload is that of the
  // replacement, not of the first showing.
  QTRY_COMPARE(taps, QStringList{"first:payload-b"});

  // A later initialisation installs its own handler.
  ASSERT_TRUE(runTask(service->initialize(WindowsNotificationIdentity::initializationSettings(),
                                          [&taps](const QString& payload) { taps << "second:" + payload; })));
  // This notification was shown before the second initialisation: its payload is kept and goes to
  // the new handler alone.
  m_server.click(101, "default");
  QTRY_COMPARE(taps, (QStringList{"first:payload-b", "second:payload-c"}));

  runTask(service->cancel(77));  // never shown: nothing to withdraw
  runTask(service->cancel(6));
  // Id 6 is withdrawn under the server's number 101, and the unknown 77 sends no request.
  EXPECT_EQ(m_server.closed, QList<uint>{101u});
  EXPECT_EQ(runTask(service->launchPayload()), std::nullopt);
}

// The bus is up here but nobody owns the notification name. Initialising then reports false, and
// showing or cancelling must do nothing instead of throwing.
TEST_F(FreedesktopNotificationServiceTest, WithoutANotificationServiceNothingFails) {
  auto onBus = makeService();
  EXPECT_FALSE(runTask(onBus->initialize(WindowsNotificationIdentity::initializationSettings(), {})));
  EXPECT_NO_THROW(runTask(onBus->show(1, "t", "b", "p")));
  EXPECT_NO_THROW(runTask(onBus->cancel(1)));

  // No bus at all.
  FreedesktopNotificationService noBus(
      [] { return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kivo-bus"), "no-bus"); });
  EXPECT_FALSE(runTask(noBus.initialize(WindowsNotificationIdentity::initializationSettings(), {})));
  EXPECT_NO_THROW(runTask(noBus.show(1, "t", "b", "p")));
  // Qt keeps named connections in a global list, so this one is removed by hand.
  QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));

  // A service that starts later is found by the next initialisation.
  startServer();
  EXPECT_TRUE(runTask(onBus->initialize(WindowsNotificationIdentity::initializationSettings(), {})));
  runTask(onBus->show(1, "t", "b", "p"));
  EXPECT_EQ(m_server.shown.size(), 1);
}

TEST(LocalNotificationServiceInstance, TestsCanInstallTheirOwn) {
  // An unknown connection name gives an unconnected object, so no bus is needed.
  FreedesktopNotificationService mine([] { return QDBusConnection(QStringLiteral("never-connected")); });
  LocalNotificationService::setInstanceForTests(&mine);
  EXPECT_EQ(&LocalNotificationService::instance(), &mine);
  // The instance is a local variable, so it must be taken out before it goes out of scope, or the
  // shared pointer to it would dangle.
  LocalNotificationService::setInstanceForTests(nullptr);
  EXPECT_NE(&LocalNotificationService::instance(), &mine);
}

TEST(WindowsNotificationIdentityTest, SettingsAndIconSearch) {
  const LocalNotificationSettings settings = WindowsNotificationIdentity::initializationSettings();
  EXPECT_EQ(settings.appName, "Brevant Kivo");
  EXPECT_EQ(settings.appUserModelId, "com.kivo.app");
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                  .match(settings.toastActivatorId)
                  .hasMatch());

  QTemporaryDir root;
  const QDir dir(root.path());
  const QString exe = dir.filePath("bin/kivo_app");
  const QString installed = dir.filePath("bin/data/kivo_assets/assets/images/brevantkivo_app_icon.png");
  const QString working = dir.filePath("work/assets/images/brevantkivo_app_icon.png");
  // Creates the missing parent folders first, since opening a file for writing does not.
  const auto touch = [](const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
  };
  const QString workFolder = dir.filePath("work");
  // The candidates appear from least to most preferred and earlier ones stay in place, so each
  // step proves a preference: the program itself with no icon file, then the one in the working
  // folder, then the installed one.
  EXPECT_EQ(WindowsNotificationIdentity::appIconPath(exe, workFolder), exe);
  ASSERT_TRUE(touch(working));
  EXPECT_EQ(WindowsNotificationIdentity::appIconPath(exe, workFolder), working);
  ASSERT_TRUE(touch(installed));
  EXPECT_EQ(WindowsNotificationIdentity::appIconPath(exe, workFolder), installed);
}

}  // namespace
}  // namespace kivo

