/*
 * Drives the point-of-sale device settings view through its widgets and checks what it shows and
 * what it leaves in the stored registry, remote controls and action log. A test makes a device,
 * saves a hub configuration on its client, opens the view on that client, then clicks or syncs and
 * waits for labels, snack bars or dialogs to follow. Host and client talk over the loopback
 * address, and scripted peers stand in for hosts that answer badly. Timestamps come from one
 * shared clock that tests move by hand, so stored times can be compared as exact text. Widgets are
 * found by object name and by their deviceId property, so renaming either in the view breaks these
 * tests.
 */
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_device_settings_view.h"

#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "support/qtry.h"

#include "features/dashboard/data/seller/pos/scripted_pos_host.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Holds the devices, the view under test and a record of the navigation callbacks. Checks that
// follow a click mostly wait with QTRY macros, since the view need not have caught up when the
// click returns.
class PosDeviceSettingsTest : public ::testing::Test {
protected:
  // Builds a view on the given device and returns it, while the fixture keeps ownership. Calling
  // it again replaces the earlier view, so a pointer from an earlier call, or to a widget inside
  // that view, must not be used afterwards. The callbacks write a prefix and the route to m_moves,
  // which lets a test tell going to a route from pushing one.
  PosDeviceSettingsView* open(test::PosHubTestDevice& device) {
    PosDeviceSettingsDeps deps;
    deps.hub = &device.client;
    deps.clock = &m_devices.clock;
    deps.goToRoute = [this](const QString& route) { m_moves << "go " + route; };
    deps.pushRoute = [this](const QString& route) { m_moves << "push " + route; };
    deps.showWorkspaceModeDialog = [this] { m_moves << "mode dialog"; };
    deps.showHubConfigDialog = [this] { m_moves << "network dialog"; };
    m_view = std::make_unique<PosDeviceSettingsView>(std::move(deps));
    m_view->resize(1300, 900);
    m_view->show();
    return m_view.get();
  }

  // Registry entries as the hub stored them, read in again by the device.
  void registerDevices(test::PosHubTestDevice& device, std::vector<LocalHubDeviceEntry> entries) {
    // The stored entries are read first and the new ones appended, because writeDevices gets the
    // whole list; writing just the new ones would drop what was there. Duplicate ids are not
    // merged here. The final refresh is needed because the write goes to the preferences, past the
    // client.
    LocalHubAdminStore admin(device.preferences);
    std::vector<LocalHubDeviceEntry> devices = admin.readDevices("42");
    devices.insert(devices.end(), entries.begin(), entries.end());
    admin.writeDevices(devices, "42");
    runTask(device.client.refreshNetworkAdminData());
  }
  // A host and a client of it; their device ids are made a second apart, so they differ.
  void startHostAndClient() {
    m_devices.host = m_devices.device("host");
    // The host is configured before the client because the client's configuration needs the port
    // the host really bound, and boundPort() is read for that below.
    runTask(m_devices.host->client.saveHubConfig({"host", "", 0, "Counter"}));
    m_devices.clock.advance(std::chrono::seconds(1));
    m_devices.client = m_devices.device("client");
    runTask(m_devices.client->client.saveHubConfig({"client", "127.0.0.1", m_devices.host->manager.boundPort(), "Till 2"}));
  }
  // Gives the local ISO text of a moment before the shared clock's present: 12 gives a time twelve
  // seconds back. It reads the clock at the call, so advancing the clock later makes the entry
  // older.
  QString secondsAgo(int seconds) { return pos_json::isoText(m_devices.clock.now().toLocalTime().addSecs(-seconds)); }

  // Returns the visible card of a device, or null. Hidden widgets are passed over, so the view
  // must be shown, and a card that is no longer on display does not count.
  QWidget* cardOf(const QString& deviceId) {
    for (QWidget* card : m_view->findChildren<QWidget*>("posDeviceCard")) {
      if (card->property("deviceId").toString() == deviceId && card->isVisible()) return card;
    }
    return nullptr;
  }
  QString textIn(QWidget* parent, const char* name) {
    auto* label = parent ? parent->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString("<none>");
  }
  // Texts come in the order of the widget tree, which tests rely on when they take front() as the
  // topmost row of the log.
  QStringList visibleTexts(const char* name) {
    QStringList texts;
    for (QLabel* label : m_view->findChildren<QLabel*>(name)) {
      if (label->isVisible()) texts << label->text();
    }
    return texts;
  }
  // Accepts the message either on display or still waiting in the queue, since an earlier snack
  // bar may hold the place. On a timeout the macro leaves just this helper, so the calling test
  // goes on unless it checks for failure itself.
  void expectSnack(const QString& text) {
    QTRY_VERIFY((KivoSnackBar::current(m_view.get()) && KivoSnackBar::current(m_view.get())->message() == text) ||
                queuedSnackBarMessages(m_view.get()).contains(text));
  }
  // Looks once without waiting, so call it after a wait has shown that the action is finished.
  bool snackShown() { return KivoSnackBar::current(m_view.get()) || !queuedSnackBarMessages(m_view.get()).isEmpty(); }

  test::PosHubDevices m_devices;
  // Declared after m_devices and therefore destroyed before it, because the view holds pointers to
  // the clock and to a device's client.
  std::unique_ptr<PosDeviceSettingsView> m_view;
  QStringList m_moves;
};

// Pins the edge between the two states: an entry seen 12 seconds ago is Online and one seen 13
// seconds ago is Offline. The entries are registered after the view opens, so it also has to pick
// them up from the refresh.
TEST_F(PosDeviceSettingsTest, DeviceCardsTellStatusModeAndLastSeenLatestFirst) {
  auto host = m_devices.device("host");
  runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
  open(*host);
  // The second and third entries exercise the fallbacks. An empty label shows the device id, the
  // unknown mode "kitchen" shows as Cashier, " HOST " is matched without regard to case or outer
  // spaces, an empty hub mode reads Disabled, and a blank last action gives no line.
  registerDevices(*host, {{.deviceId = "device-12", .deviceLabel = "Twelve", .workspaceMode = "cashDesk",
                           .hubMode = "client", .lastSeenAtIso = secondsAgo(12), .lastAction = "save_order"},
                          {.deviceId = "device-13", .deviceLabel = "", .workspaceMode = "kitchen", .hubMode = " HOST ",
                           .lastSeenAtIso = secondsAgo(13), .lastAction = "  "},
                          {.deviceId = "device-bad", .deviceLabel = "Broken clock", .workspaceMode = "deliveryDesk",
                           .hubMode = "", .lastSeenAtIso = "yesterday"}});
  // The unreadable time of device-bad shows as the present moment, yet its status is Offline: the
  // text shown falls back to now, the status does not.
  const struct {
    QString id, name, status, mode, hubMode, lastSeen, lastAction;
  } cases[] = {
      {"device-12", "Twelve", "Online", "Cash confirmation", "Local client", formatPosWhen(m_devices.clock.now().addSecs(-12)),
       "Last action: save_order"},
      {"device-13", "device-13", "Offline", "Cashier", "Local host", formatPosWhen(m_devices.clock.now().addSecs(-13)),
       "<none>"},
      {"device-bad", "Broken clock", "Offline", "Delivery desk", "Disabled", formatPosWhen(m_devices.clock.now()), "<none>"},
  };
  for (const auto& expected : cases) {
    QWidget* card = nullptr;
    QTRY_VERIFY((card = cardOf(expected.id)) != nullptr);
    EXPECT_EQ(textIn(card, "posDeviceName"), expected.name);
    EXPECT_EQ(textIn(card, "posDeviceStatusChip"), expected.status) << expected.id.toStdString();
    EXPECT_EQ(textIn(card, "posDeviceWorkspaceChip"), expected.mode);
    EXPECT_EQ(textIn(card, "posDeviceHubModeChip"), expected.hubMode);
    EXPECT_EQ(textIn(card, "posDeviceLastSeen"), "Last seen: " + expected.lastSeen) << expected.id.toStdString();
    EXPECT_EQ(textIn(card, "posDeviceLastAction"), expected.lastAction);
  }
  // Latest first by the stored text: the unreadable "yesterday" sorts above every real time.
  QStringList order;
  for (QWidget* card : m_view->findChildren<QWidget*>("posDeviceCard")) {
    if (card->isVisible()) order << card->property("deviceId").toString();
  }
  EXPECT_EQ(order, (QStringList{"device-bad", host->client.deviceId(), "device-12", "device-13"}));
}

// Opens the same page on both ends of a network with the same extra entry. The client shows the
// cards and their mode buttons too, but disabled, and its note points to the host.
TEST_F(PosDeviceSettingsTest, ModeButtonsWorkOnlyOnAHost) {
  startHostAndClient();
  const LocalHubDeviceEntry other{.deviceId = "device-other", .deviceLabel = "Other", .lastSeenAtIso = secondsAgo(1)};
  for (test::PosHubTestDevice* device : {m_devices.host.get(), m_devices.client.get()}) {
    const bool host = device == m_devices.host.get();
    // Registered before the view opens, so the cards are expected at once and looked up below
    // without waiting.
    registerDevices(*device, {other});
    open(*device);
    EXPECT_EQ(visibleTexts("posDeviceDevicesNote"),
              QStringList{host ? "Manage connected devices and review their latest activity here."
                               : "Global device control is available on the local host device."});
    for (const QString& id : {device->client.deviceId(), QString("device-other")}) {
      QWidget* card = cardOf(id);
      ASSERT_NE(card, nullptr);
      const QList<QPushButton*> buttons = card->findChildren<QPushButton*>();
      QStringList labels;
      for (QPushButton* button : buttons) {
        labels << button->text();
        EXPECT_EQ(button->isEnabled(), host) << button->objectName().toStdString();
      }
      EXPECT_EQ(labels, (QStringList{"Cashier", "Delivery desk", "Cash confirmation", "Active orders", "Device settings"}));
    }
  }
}

// A host changing its own entry takes a different path from changing another device: the mode is
// set on its client directly, the log says change_local_workspace, and no control is stored for a
// later fetch.
TEST_F(PosDeviceSettingsTest, TheHostsOwnEntryChangesItsModeHereAndQueuesNothing) {
  auto host = m_devices.device("host");
  runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
  open(*host);
  QWidget* card = nullptr;
  QTRY_VERIFY((card = cardOf(host->client.deviceId())) != nullptr);
  card->findChild<QPushButton*>("posDeviceModeButton_activeOrders")->click();
  QTRY_COMPARE(host->client.workspaceMode(), SellerPosWorkspaceMode::activeOrders);
  // The log is checked with a wait of its own because the mode may change before the entry is
  // written. The newest entry is at the front.
  QTRY_VERIFY(!host->hubLog().empty() && host->hubLog().front().action == "change_local_workspace");
  EXPECT_EQ(host->hubLog().front().details, "workspace=activeOrders");
  EXPECT_EQ(host->hubLog().front().deviceId, host->client.deviceId());
  EXPECT_TRUE(LocalHubAdminStore(host->preferences).readControls("42").empty());
  QTRY_COMPARE(textIn(m_view.get(), "posDeviceModeChip"), QString("Active orders"));
  EXPECT_TRUE(m_moves.isEmpty());  // the page stays where it is
  EXPECT_FALSE(snackShown());
}

TEST_F(PosDeviceSettingsTest, ARemoteChangeIsQueuedLoggedAndReachesTheDeviceAtItsNextFetch) {
  startHostAndClient();
  test::PosHubTestDevice& host = *m_devices.host;
  test::PosHubTestDevice& till = *m_devices.client;
  runTask(till.client.syncWithLocalHub(true));  // the host learns the till from its fetch
  // The sync stored the till at the host; this makes the host's client read the registry again so
  // that the view has a card for it.
  runTask(host.client.refreshNetworkAdminData());
  open(host);
  QWidget* card = nullptr;
  QTRY_VERIFY((card = cardOf(till.client.deviceId())) != nullptr);
  card->findChild<QPushButton*>("posDeviceModeButton_cashDesk")->click();
  expectSnack("Workspace change command sent to Till 2.");

  // Read without waiting, here and for the log below: by the time the snack bar announces the
  // command, the control and its log entry must already be stored.
  const auto controls = LocalHubAdminStore(host.preferences).readControls("42");
  ASSERT_EQ(controls.count(till.client.deviceId()), 1u);
  EXPECT_EQ(controls.at(till.client.deviceId()).workspaceMode, "cashDesk");
  EXPECT_EQ(controls.at(till.client.deviceId()).updatedAtIso, pos_json::isoText(m_devices.clock.now().toLocalTime()));
  const LocalHubActionLogEntry logged = host.hubLog().front();
  // The log id is made from the clock's microseconds. It can be computed here because the clock
  // has not moved since the click.
  EXPECT_EQ(logged.id, "log-" + QString::number(m_devices.clock.nowMicros()));
  EXPECT_EQ(logged.deviceId, till.client.deviceId());
  EXPECT_EQ(logged.deviceLabel, "Till 2");
  EXPECT_EQ(logged.action, "queue_remote_control");
  EXPECT_EQ(logged.details, "workspace=cashDesk");
  // The log panel shows it first.
  QTRY_VERIFY(!visibleTexts("posDeviceLogAction").isEmpty() &&
              visibleTexts("posDeviceLogAction").front() == "queue_remote_control");
  EXPECT_EQ(visibleTexts("posDeviceLogDetails").front(), "workspace=cashDesk");
  EXPECT_EQ(visibleTexts("posDeviceLogTime").front(), formatPosWhen(m_devices.clock.now()));
  EXPECT_EQ(till.client.workspaceMode(), SellerPosWorkspaceMode::pos);  // nothing waits for the till

  // The queued mode takes effect during this fetch: the line above still finds the till in pos,
  // the line below in cashDesk.
  runTask(till.client.syncWithLocalHub(true));
  EXPECT_EQ(till.client.workspaceMode(), SellerPosWorkspaceMode::cashDesk);
}

// The empty label passes unchanged into the snack bar and the stored log entry, while the log
// panel falls back to the device id. The wait at the end is for the panel's own text, not the
// stored one.
TEST_F(PosDeviceSettingsTest, ARemoteChangeForAnUnlabelledDeviceNamesNobody) {
  auto host = m_devices.device("host");
  runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
  registerDevices(*host, {{.deviceId = "device-x", .deviceLabel = "", .lastSeenAtIso = secondsAgo(30)}});
  open(*host);
  QWidget* card = nullptr;
  QTRY_VERIFY((card = cardOf("device-x")) != nullptr);
  card->findChild<QPushButton*>("posDeviceModeButton_deviceSettings")->click();
  expectSnack("Workspace change command sent to .");
  EXPECT_EQ(host->hubLog().front().deviceLabel, "");
  QTRY_VERIFY(!visibleTexts("posDeviceLogName").isEmpty() && visibleTexts("posDeviceLogName").front() == "device-x");
}

TEST_F(PosDeviceSettingsTest, TheConnectionTestTellsWhatItTried) {
  // Listening on port 0 lets the system pick a free port; closing the server after reading the
  // number leaves a port where a connection attempt should fail quickly.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int deadPort = probe.serverPort();
  probe.close();  // nothing answers there any more
  const struct {
    const char* name;
    LocalPosHubConfig config;
    QString message;
  } cases[] = {
      {"disabled", {"disabled", "127.0.0.1", 8787, ""}, "Local cashier network is disabled on this device."},
      {"client without hosts", {"client", "  ", deadPort, ""}, "Enter the host device address first."},
      {"client with hosts down", {"client", "127.0.0.1,\n127.0.0.2", deadPort, ""},
       "Connection test completed with 127.0.0.1, 127.0.0.2."},
      {"host", {"host", "", 0, ""}, "Connection test completed with local host."},
  };
  for (const auto& testCase : cases) {
    auto device = m_devices.device(testCase.name);
    runTask(device->client.saveHubConfig(testCase.config));
    open(*device);
    m_view->findChild<QPushButton*>("posDeviceTestConnection")->click();
    expectSnack(testCase.message);
    // Stops at the first failing case and names it, because a failure inside expectSnack does not
    // end this loop.
    if (::testing::Test::HasFailure()) FAIL() << testCase.name;
    // The device belongs to this pass of the loop and the view points to its client, so the view
    // must go before the device does.
    m_view.reset();
  }

  // A client whose host answered names that host.
  startHostAndClient();
  open(*m_devices.client);
  // Runs the view's task to its end directly instead of clicking, so the test of the connection is
  // finished before the snack bar is looked for.
  runTask(m_view->testLocalHubConnection());
  expectSnack("Connection test completed with 127.0.0.1.");
}

// Compares three roles in turn: the host shows its key but no sources, the client shows port,
// sources and active source but no key, and an unconfigured device shows Disabled and a dash for
// its label.
TEST_F(PosDeviceSettingsTest, TheNetworkCardTellsTheSettingsAndTheHostsKey) {
  startHostAndClient();
  open(*m_devices.host);
  ASSERT_FALSE(m_devices.host->client.hubKey().isEmpty());
  EXPECT_EQ(textIn(m_view.get(), "posDeviceNetworkChip"), "Local host");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceLabelLine"), "Device label: Counter");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceHubKeyLine"), "Hub key: " + m_devices.host->client.hubKey());
  EXPECT_EQ(textIn(m_view.get(), "posDeviceSourcesLine"), "<none>");

  // The client syncs before its view opens, so the first drawing already has an active source to
  // name.
  runTask(m_devices.client->client.syncWithLocalHub(true));
  open(*m_devices.client);
  const QString port = QString::number(m_devices.host->manager.boundPort());
  EXPECT_EQ(textIn(m_view.get(), "posDeviceNetworkChip"), "Local client");
  EXPECT_EQ(textIn(m_view.get(), "posDevicePortLine"), "Port: " + port);
  EXPECT_EQ(textIn(m_view.get(), "posDeviceSourcesLine"), "Sources: 127.0.0.1");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceActiveSourceLine"), "Active source: 127.0.0.1");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceHubKeyLine"), "<none>");  // the key shows on the host only

  auto fresh = m_devices.device("fresh");
  open(*fresh);
  EXPECT_EQ(textIn(m_view.get(), "posDeviceNetworkChip"), "Disabled");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceLabelLine"), "Device label: -");
  EXPECT_EQ(textIn(m_view.get(), "posDeviceActiveSourceLine"), "<none>");
  // A device that never saved a hub configuration has neither registry entries nor log, so both
  // lists show their empty text, devices first.
  EXPECT_EQ(visibleTexts("posDeskEmpty"), (QStringList{"No devices are registered yet.", "No activity log yet."}));
}

// A backup host that refuses this host's data: the network card, the hub status of the point of
// sale, says so in the page's language.
TEST_F(PosDeviceSettingsTest, TheNetworkCardTellsOfABackupHostThatRefusesThisDevicesData) {
  // A peer that serves an empty snapshot and refuses every push as too large.
  QTcpServer peer;
  ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
  const QByteArray empty = encodeSellerPosSnapshot(SellerPosSnapshot{});
  // Just the start of the request matters: GET receives the snapshot with its exact length,
  // anything else receives status 413 and no body. Closing after the write ends the reply, and Qt
  // still sends the bytes waiting in the socket first.
  QObject::connect(&peer, &QTcpServer::newConnection, &peer, [&peer, empty] {
    while (QTcpSocket* socket = peer.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, empty] {
        const QByteArray request = socket->readAll();
        socket->write(request.startsWith("GET") ? "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(empty.size()) +
                                                      "\r\n\r\n" + empty
                                                : QByteArray("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\n\r\n"));
        socket->disconnectFromHost();
      });
    }
  });
  auto host = m_devices.device("host");
  // With this peer the save is expected to throw, so the exception is taken here and the test goes
  // on with the same device.
  EXPECT_THROW(runTask(host->client.saveHubConfig({"host", "127.0.0.1", peer.serverPort(), "Counter"})), std::runtime_error);
  open(*host);
  runTask(host->client.syncWithLocalHub(true));
  QTRY_COMPARE(visibleTexts("posDevicePushRefusedLine"),
               QStringList{"The host 127.0.0.1 refused this device's data: it is larger than that host takes. It is "
                           "sent again once it is smaller."});
  // Changing the locale of the open view must translate the line in place, with no new sync. The
  // wait tests for an empty list first because front() needs an element.
  m_view->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  QTRY_VERIFY(!visibleTexts("posDevicePushRefusedLine").isEmpty() &&
              visibleTexts("posDevicePushRefusedLine").front().contains(QStringLiteral("رفض الجهاز")));
}

TEST_F(PosDeviceSettingsTest, TheNetworkCardNamesAHostWhoseAnswerThisClientDidNotTake) {
  test::ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  // An empty object is readable JSON but not a whole snapshot, so this reaches the check of the
  // content, not a parsing or connection failure.
  host.answer("/snapshot", {"{}"});
  auto client = m_devices.device("client");
  runTask(client->client.saveHubConfig({"client", "127.0.0.1", host.port(), "Till 2"}));
  open(*client);
  QTRY_COMPARE(visibleTexts("posDeviceHostAnswerLine"),
               QStringList{"The host 127.0.0.1 answered with data that is not a whole point-of-sale snapshot. This "
                           "device kept its own data."});
  // The characters 0x2066 and 0x2069 open and close a left-to-right isolate around the address,
  // which keeps its digits and dots in order inside the right-to-left sentence.
  m_view->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  // After the mark that sets the line's reading direction.
  QTRY_VERIFY(visibleTexts("posDeviceHostAnswerLine").size() == 1 &&
              visibleTexts("posDeviceHostAnswerLine").front().endsWith(
                  QStringLiteral("أرسل الجهاز ") + QChar(0x2066) + "127.0.0.1" + QChar(0x2069) +
                  QStringLiteral(" ردًا ليس نسخة كاملة من بيانات الكاشير، فاحتفظ هذا الجهاز ببياناته.")));
  // Its next whole answer takes the line away.
  host.answer("/snapshot", {encodeSellerPosSnapshot(SellerPosSnapshot{})});
  // The line belongs to the latest answer: one sync with a whole snapshot, even an empty one, must
  // clear it.
  runTask(client->client.syncWithLocalHub(true));
  QTRY_VERIFY(visibleTexts("posDeviceHostAnswerLine").isEmpty());
}

TEST_F(PosDeviceSettingsTest, AClientOffersTheSalesItsHostsSnapshotLeftOutAmongTheBackupImportsSources) {
  test::ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  host.answer("/snapshot", {encodeSellerPosSnapshot(SellerPosSnapshot{})});
  auto client = m_devices.device("client");
  // The sales are seeded before the client joins the host, so they are already on the device when
  // the host's empty snapshot arrives.
  test::seedPosSales(*client, {test::posOrder("POS-1", {test::posLine("p1", 10, 1)}), test::posOrder("POS-2", {test::posLine("p2", 5, 1)})},
                     m_devices.clock);
  runTask(client->client.saveHubConfig({"client", "127.0.0.1", host.port(), "Till 2"}));
  // Saving the configuration has already taken the host's snapshot; the sales are gone from the
  // current file and can come just from the kept copy.
  ASSERT_TRUE(client->file().salesOrders.empty());
  open(*client);
  QTest::mouseClick(m_view->findChild<QWidget*>("posDeviceTool_importBackup"), Qt::LeftButton);
  QWidget* dialog = nullptr;
  QTRY_VERIFY((dialog = m_view->findChild<QWidget*>("posBackupSourcesDialog")) != nullptr && dialog->isVisible());
  ASSERT_EQ(dialog->findChildren<QPushButton*>("posKeptCopyRestore").size(), 1);
  // The counts describe the kept copy, not the current file, which the check above found empty.
  EXPECT_EQ(dialog->findChild<QLabel*>("posKeptCopyCounts")->text(), "Sales: 2 · Active orders: 2");
}

TEST_F(PosDeviceSettingsTest, EveryButtonAndToolGoesWhereItSays) {
  auto till = m_devices.device("till");
  open(*till);
  // Each control must cause exactly one move. The list is cleared before each click and compared
  // whole, so a second callback or the wrong kind of navigation fails too.
  const struct {
    const char* control;
    QString move;
  } cases[] = {
      {"posDeviceChangeMode", "mode dialog"},
      {"posDeviceConfigureNetwork", "network dialog"},
      {"posDeviceTool_printerSettings", "push /seller/pos/printer-settings"},
      {"posDeviceTool_sectionPrinters", "push /seller/pos/section-printers"},
      {"posDeviceTool_openCashier", "go /seller/pos"},
  };
  for (const auto& testCase : cases) {
    m_moves.clear();
    QWidget* control = m_view->findChild<QWidget*>(testCase.control);
    ASSERT_NE(control, nullptr) << testCase.control;
    // Sent as a mouse event because the controls are looked up as plain widgets, which have no
    // click() of their own.
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(m_moves, QStringList{testCase.move}) << testCase.control;
  }
  // Label, colour and icon are joined into one text per chip, so a single comparison also fixes
  // the number and order of the tools.
  QStringList tools;
  for (PosActionChip* chip : m_view->findChildren<PosActionChip*>()) {
    tools << chip->label() + " " + chip->color().name() + " " + chip->iconName();
    EXPECT_TRUE(chip->hasAction());
  }
  EXPECT_EQ(tools, (QStringList{"Printer settings #6b7280 tune", "Section printers #8e5a2b print", "Backup #5d4037 save",
                                "Import backup #00796b upload_file", "Open cashier #d4a13a point_of_sale"}));

  // Refresh reads the registry again: an entry stored meanwhile shows.
  LocalHubAdminStore(till->preferences).putDevice({.deviceId = "device-new", .lastSeenAtIso = secondsAgo(1)}, "42");
  // The entry went straight into the preferences, past the client, so the view cannot show it
  // until the refresh button is pressed.
  EXPECT_EQ(cardOf("device-new"), nullptr);
  m_view->findChild<QPushButton*>("posDeviceRefresh")->click();
  QTRY_VERIFY(cardOf("device-new") != nullptr);

  // On the point-of-sale screen's page the view fills the device settings workspace and replaces
  // the route through the page.
  PosDeliveryDriverList drivers("42", &till->preferences);
  PosDeskDeps deps;
  deps.hub = &till->client;
  deps.drivers = &drivers;
  deps.clock = &m_devices.clock;
  // The "page " prefix tells this callback from the one in open(), which records "go " for the
  // same route; the check at the end shows that the click went through the page.
  deps.goToRoute = [this](const QString& route) { m_moves << "page " + route; };
  SellerPosDeskPage page(SellerPosWorkspaceMode::deviceSettings, deps);
  page.resize(1300, 900);
  page.show();
  ASSERT_NE(page.deviceSettings(), nullptr);
  m_moves.clear();
  QTest::mouseClick(page.deviceSettings()->findChild<QWidget*>("posDeviceTool_openCashier"), Qt::LeftButton);
  EXPECT_EQ(m_moves, QStringList{"page /seller/pos"});
}

// A whole snapshot pushed by another device (or a backup) replaced the host's sales: the snapshot it
// replaced was kept, and the backup import offers it beside a file; restoring puts it back, keeping
// the replacing one in turn. Without earlier copies the import asks for the file at once.
TEST_F(PosDeviceSettingsTest, AReplacedSnapshotComesBackFromTheBackupImportsSources) {
  auto host = m_devices.device("host");
  runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
  open(*host);
  // Nothing has been kept yet, so the tool skips the sources dialog and the file chooser is asked
  // once.
  QTest::mouseClick(m_view->findChild<QWidget*>("posDeviceTool_importBackup"), Qt::LeftButton);
  QTRY_COMPARE(host->dialogs.chosenFiles, 1);
  EXPECT_EQ(m_view->findChild<QWidget*>("posBackupSourcesDialog"), nullptr);

  SellerPosSnapshot sold;
  sold.salesOrders = {test::posOrder("POS-1", {test::posLine("p1", 10, 1)})};
  // The update ignores the current snapshot and returns the one with the sale. This ordinary write
  // over an empty snapshot leaves no kept copy, which is why just one is offered later.
  runTask(host->store().update([&sold](const SellerPosSnapshot&) { return sold; }));
  m_devices.clock.advance(std::chrono::minutes(5));
  // This write, marked as a whole replacement, is the one that keeps the snapshot it replaces: the
  // one with POS-1.
  runTask(host->store().replace(SellerPosSnapshot{}, SellerPosWriteKind::wholeReplacement));
  ASSERT_TRUE(host->file().salesOrders.empty());

  // Clicks the import tool and returns the sources dialog once it is visible, or null if none was
  // found. The wait sits in an inner lambda returning nothing because the macro leaves its
  // function without a value on a timeout.
  const auto sources = [this]() -> QWidget* {
    QTest::mouseClick(m_view->findChild<QWidget*>("posDeviceTool_importBackup"), Qt::LeftButton);
    QWidget* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = m_view->findChild<QWidget*>("posBackupSourcesDialog")) != nullptr && dialog->isVisible()); }();
    return dialog;
  };
  // The file is still one of the sources.
  QWidget* dialog = sources();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("posBackupFromFile")->click();
  // The count goes from 1 to 2 as the file is asked for again. The old dialog may then be deleted
  // or just hidden, so the test waits for either before opening another under the same name.
  QTRY_COMPARE(host->dialogs.chosenFiles, 2);
  QTRY_VERIFY(m_view->findChild<QWidget*>("posBackupSourcesDialog") == nullptr ||
              !m_view->findChild<QWidget*>("posBackupSourcesDialog")->isVisible());

  dialog = sources();
  ASSERT_NE(dialog, nullptr);
  const QList<QPushButton*> restores = dialog->findChildren<QPushButton*>("posKeptCopyRestore");
  ASSERT_EQ(restores.size(), 1);
  EXPECT_EQ(dialog->findChild<QLabel*>("posKeptCopyCounts")->text(), "Sales: 1 · Active orders: 0");
  restores.front()->click();
  QTRY_VERIFY(host->page.messages.contains("The earlier copy was restored."));
  ASSERT_EQ(host->file().salesOrders.size(), 1u);
  EXPECT_EQ(host->file().salesOrders[0].id, "POS-1");
  EXPECT_EQ(host->hubLog().front().action, "restore_snapshot");
  // Restoring does not use up the copy: the one with POS-1 stays and the empty snapshot that the
  // restore replaced joins it, which makes two.
  EXPECT_EQ(runTask(host->client.keptSnapshots()).size(), 2u);  // the empty one it replaced, too
}

// What the dashboard frame leaves the page of a 1280x720 window: the navigation column, the app
// bar and their margins taken away.
const QSize kPosDeviceSettingsContentIn1280By720(990, 628);

// The Part's five tools, whole, in the device settings workspace of a 1280x720 window, in both
// languages.
TEST_F(PosDeviceSettingsTest, TheFiveDeviceToolsShowWholeInA1280By720Window) {
  auto till = m_devices.device("till");
  PosDeliveryDriverList drivers("42", &till->preferences);
  PosDeskDeps deps;
  deps.hub = &till->client;
  deps.drivers = &drivers;
  deps.clock = &m_devices.clock;
  for (const bool arabic : {false, true}) {
    // A new page for each language, so the layout is worked out from the start and nothing carries
    // over from the other direction.
    SellerPosDeskPage page(SellerPosWorkspaceMode::deviceSettings, deps);
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English, arabic ? QLocale::Egypt : QLocale::UnitedStates);
    page.setLocale(locale);
    // Set apart from the locale because setting a widget's locale in Qt does not turn its layout
    // around.
    page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    page.resize(kPosDeviceSettingsContentIn1280By720);
    page.show();
    QList<PosActionChip*> chips;
    // The search is repeated at each try of the wait, so chips created late are still found.
    QTRY_COMPARE((chips = page.findChildren<PosActionChip*>()).size(), 5);
    for (PosActionChip* chip : chips) {
      QTRY_VERIFY(chip->isVisible());
      // The chip's own rectangle, cut by every widget around it up to the page: nothing is cut off.
      QRect shown = chip->rect();
      // Each step moves the rectangle into the parent's coordinates and cuts it to the parent's
      // area, ending with the page itself. A chip 120 wide at x 900 in a parent 990 wide would
      // keep 90, and the size check below would fail.
      for (QWidget* widget = chip; widget != &page; widget = widget->parentWidget()) {
        shown = shown.translated(widget->pos()).intersected(widget->parentWidget()->rect());
      }
      EXPECT_EQ(shown.size(), chip->size()) << chip->label().toStdString() << (arabic ? " (ar)" : "");
    }
  }
}

TEST_F(PosDeviceSettingsTest, AHostsRedrawKeepsTheFocusedButtonAndChangesNothingWhenNothingShownChanged) {
  auto host = m_devices.device("host");
  runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
  registerDevices(*host, {{.deviceId = "device-x", .deviceLabel = "Till", .lastSeenAtIso = secondsAgo(30)}});
  open(*host);
  QWidget* card = nullptr;
  QTRY_VERIFY((card = cardOf("device-x")) != nullptr);
  // The focus goes to a button that is not the first on its card, so falling back to the first
  // button after a redraw would be noticed.
  card->findChild<QPushButton*>("posDeviceModeButton_cashDesk")->setFocus();

  runTask(host->client.refreshNetworkAdminData());  // the same state: the same widgets
  // The same pointer shows that the card was left alone, not replaced by an equal one.
  EXPECT_EQ(cardOf("device-x"), card);

  runTask(host->client.recordLocalDeviceAction("save_order", "POS-1"));  // a new log entry: drawn again
  QTRY_VERIFY(!visibleTexts("posDeviceLogAction").isEmpty() && visibleTexts("posDeviceLogAction").front() == "save_order");
  // Gives the child that last took the focus within the view, so it does not depend on the window
  // being the active one.
  QWidget* focused = m_view->focusWidget();
  ASSERT_NE(focused, nullptr);
  // The old card has been replaced by now, so its pointer is compared but must not be followed.
  EXPECT_NE(cardOf("device-x"), card);
  // The button's object name repeats on each device's card, so the deviceId property is needed as
  // well to show that the focus returned to the same device.
  EXPECT_EQ(focused->objectName(), "posDeviceModeButton_cashDesk");
  EXPECT_EQ(focused->property("deviceId").toString(), "device-x");
}

}  // namespace
}  // namespace kivo
