// Shows the device settings page of a host that knows two other devices (one online, one
// offline) and holds a short activity log, then the sources its backup import offers (a file, and
// one snapshot kept before another host's push replaced it), in English and Arabic, light and
// dark, and saves
// "<outDir>/device_settings_<en|ar>_<light|dark>.png" and "device_settings_copies_<...>.png".
// Run it under a display: pos_device_settings_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/seller_pos_desk_page.h"
#include "pos_screenshot_hub.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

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
    const QLocale& locale = look.locale;
    const KivoTheme& theme = look.theme;
    QWidget window;
    applyTheme(&window, theme, locale);
    window.setLocale(locale);
    window.resize(1440, 960);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    PosDeskDeps deps;
    deps.hub = &hub;
    deps.drivers = &drivers;
    layout->addWidget(new SellerPosDeskPage(SellerPosWorkspaceMode::deviceSettings, deps, &window));
    window.show();
    QTest::qWait(500);
    const QPixmap picture = window.grab();
    const QString& suffix = look.suffix;
    ok = !picture.isNull() && picture.save(out.filePath(QStringLiteral("device_settings_%1.png").arg(suffix))) && ok;
    if (QWidget* tool = window.findChild<QWidget*>(QStringLiteral("posDeviceTool_importBackup"))) {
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
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::pos_device_settings_screenshots
