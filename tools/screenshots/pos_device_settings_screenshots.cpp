// Shows the device settings page of a host that knows two other devices (one online, one
// offline) and holds a short activity log, then the sources its backup import offers (a file, and
// one snapshot kept before another host's push replaced it), then the page of a client till whose
// two hosts answered what it does not take (one `{}`, one more than a snapshot may hold), in
// English and Arabic, light and dark, and saves "<outDir>/device_settings_<en|ar>_<light|dark>.png",
// "device_settings_copies_<...>.png" and "device_settings_client_<...>.png".
// Run it under a display: pos_device_settings_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "pos_desk_shot.h"
#include "pos_screenshot_hub.h"

#include "features/dashboard/data/seller/pos/scripted_pos_host.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTcpServer>
#include <QTest>

#include <cstdio>
#include <functional>

namespace kivo_shots::pos_device_settings_screenshots {

using namespace kivo;

namespace {

QString shotAgo(int seconds) { return pos_json::isoText(QDateTime::currentDateTime().addSecs(-seconds)); }

// Two other tills in the registry and a few log entries, in the page's language.
void seedDeviceShots(Preferences& preferences, LocalHubClient& hub, bool arabic) {
  const auto pick = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
  LocalHubAdminStore admin(preferences);
  std::vector<LocalHubDeviceEntry> devices;
  for (const LocalHubDeviceEntry& device : admin.readDevices(QStringLiteral("42"))) {
    if (device.deviceId == hub.deviceId()) devices.push_back(device);
  }
  devices.push_back({.deviceId = QStringLiteral("device-1766100000000001"),
                     .deviceLabel = pick("Till 2", "كاشير 2"),
                     .workspaceMode = QStringLiteral("deliveryDesk"),
                     .hubMode = QStringLiteral("client"),
                     .lastSeenAtIso = shotAgo(3),
                     .lastActionAtIso = shotAgo(40),
                     .lastAction = QStringLiteral("assign_driver"),
                     .hostAddress = QStringLiteral("192.168.1.10")});
  devices.push_back({.deviceId = QStringLiteral("device-1766100000000002"),
                     .deviceLabel = pick("Kitchen screen", "شاشة المطبخ"),
                     .workspaceMode = QStringLiteral("activeOrders"),
                     .hubMode = QStringLiteral("client"),
                     .lastSeenAtIso = shotAgo(3600),
                     .hostAddress = QStringLiteral("192.168.1.10")});
  admin.writeDevices(devices, QStringLiteral("42"));
  const QString till = pick("Till 2", "كاشير 2");
  const QString counter = pick("Counter", "الكاونتر");
  admin.writeLogs({{QStringLiteral("log-4"), QStringLiteral("device-1766100000000001"), till, QStringLiteral("assign_driver"),
                    QStringLiteral("POS-1766100000123 -> Hany"), shotAgo(40)},
                   {QStringLiteral("log-3"), QStringLiteral("device-1766100000000001"), till, QStringLiteral("save_order"),
                    QStringLiteral("POS-1766100000123"), shotAgo(300)},
                   {QStringLiteral("log-2"), hub.deviceId(), counter, QStringLiteral("queue_remote_control"),
                    QStringLiteral("workspace=activeOrders"), shotAgo(900)},
                   {QStringLiteral("log-1"), hub.deviceId(), counter, QStringLiteral("save_hub_config"), QString(),
                    shotAgo(1800)}},
                  QStringLiteral("42"));
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  const QString assets = screenshots::loadAssets();
  PosScreenshotHub shots;
  LocalHubClient& hub = shots.hub;
  Preferences& preferences = shots.preferences;
  // A host with one backup source, on the usual port when it is free.
  const LocalPosHubConfig host{QStringLiteral("host"), QStringLiteral("192.168.1.11"), LocalPosHubConfig::kDefaultPort,
                               QStringLiteral("Counter")};
  try {
    test::runTask(hub.saveHubConfig(host));
  } catch (...) {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    const int port = probe.serverPort();
    probe.close();
    test::runTask(hub.saveHubConfig(host.copyWith(host.mode, host.host, port, host.deviceLabel)));
  }
  PosDeliveryDriverList drivers(QStringLiteral("42"), &preferences);
  // Three sales, kept when a whole snapshot from another host took their place.
  test::runTask(hub.store()->update([](const SellerPosSnapshot& current) {
    SellerPosSnapshot sold = current;
    for (int i = 1; i <= 3; ++i) {
      LocalPosOrder sale;
      sale.id = QStringLiteral("POS-176610000%1").arg(i);
      sold.salesOrders.push_back(sale);
    }
    sold.orders = {sold.salesOrders.front()};
    return sold;
  }));
  test::runTask(hub.store()->replace(SellerPosSnapshot{}, SellerPosWriteKind::wholeReplacement));

  bool ok = true;
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    seedDeviceShots(preferences, hub, arabic);
    test::runTask(hub.refreshNetworkAdminData());
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QString& suffix = look.suffix;
    const QPixmap picture = posDeskShot(hub, drivers, SellerPosWorkspaceMode::deviceSettings, look, [&](QWidget& window) {
      QWidget* tool = window.findChild<QWidget*>(QStringLiteral("posDeviceTool_importBackup"));
      if (!tool) return;
      QTest::mouseClick(tool, Qt::LeftButton);
      QTest::qWait(600);
      if (auto* dialog = window.findChild<QDialog*>(QStringLiteral("posBackupSourcesDialog"))) {
        const QPixmap copies = dialog->grab();
        ok = !copies.isNull() && copies.save(out.filePath(QStringLiteral("device_settings_copies_%1.png").arg(suffix))) && ok;
        dialog->reject();
        QTest::qWait(100);
      } else {
        ok = false;
      }
    });
    ok = !picture.isNull() && picture.save(out.filePath(QStringLiteral("device_settings_%1.png").arg(suffix))) && ok;
  }

  // A client till of two hosts of this program's own: one answers `{}`, the other more than a
  // snapshot may hold; the till keeps its data and its network card names both.
  test::ScriptedPosHost empty;
  test::ScriptedPosHost oversized(QHostAddress(QStringLiteral("127.0.0.2")), empty.port());
  empty.answer(QStringLiteral("/snapshot"), {"{}"});
  oversized.answer(QStringLiteral("/snapshot"), {QByteArray(70'000'000, ' ')});
  PosScreenshotHub clientShots;
  test::runTask(clientShots.hub.saveHubConfig(
      {QStringLiteral("client"), QStringLiteral("127.0.0.1, 127.0.0.2"), empty.port(), QStringLiteral("Till 2")}));
  PosDeliveryDriverList clientDrivers(QStringLiteral("42"), &clientShots.preferences);
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QPixmap picture = posDeskShot(clientShots.hub, clientDrivers, SellerPosWorkspaceMode::deviceSettings, look);
    ok = !picture.isNull() && clientShots.hub.answerFailures().size() == 2 &&
         picture.save(out.filePath(QStringLiteral("device_settings_client_%1.png").arg(look.suffix))) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::pos_device_settings_screenshots
