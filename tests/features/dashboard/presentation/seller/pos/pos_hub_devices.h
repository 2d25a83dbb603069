#pragma once

// Cashier devices for point-of-sale screen tests: each has its own folder, preferences, hub
// server and hub client, so a host and its clients talk over loopback as two tills would.

#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/local_pos_test_records.h"

#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>

#include <memory>
#include <optional>

namespace kivo::test {

class PosHubTestPage final : public LocalHubPage {
public:
  bool isArabic() const override { return false; }
  void showHubMessage(const QString& text, std::chrono::milliseconds) override { messages.push_back(text); }
  QString currentRoutePath() const override { return QStringLiteral("/seller/pos/history"); }
  void goToRouteAfterFrame(const QString&) override {}
  bool openedAsCashier() const override { return false; }
  // Agrees at once, so a step that asks for confirmation goes on without a user.
  QCoro::Task<bool> confirmLocalPosAction(QString, QString, QString, QString) override { co_return true; }
  QStringList messages;
};

class SilentPosBackupDialogs final : public LocalPosBackupDialogs {
public:
  std::optional<QString> chooseSavePath(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> chooseJsonFile(const QString&) override {
    ++chosenFiles;
    return std::nullopt;
  }
  int chosenFiles = 0;  // how often a backup file was asked for
};

class SilentPosHubSound final : public LocalHubAlertSound {
public:
  void play() override {}
};

struct PosHubTestDevice {
  PosHubTestDevice(const QString& root, const QString& name, TimeSource& clock, ProtectedStore& protectedStore)
      : preferences(QDir(root).filePath(name + ".ini")),
        environment{&preferences, &clock, &protectedStore, QDir(root).filePath(name)},
        manager(environment),
        client(QStringLiteral("42"), options(environment, manager, sound, dialogs)) {
    // An unloaded client refuses order changes, so loading finishes before the page is attached
    // and a test gets the device.
    runTask(client.load());
    client.attachPage(&page);
  }
  ~PosHubTestDevice() { client.detachPage(&page); }

  // Being static, it also lets a test build a second client on an existing device's parts. The
  // options hold raw pointers to manager, sound and dialogs, which must outlive the client.
  static LocalHubClientOptions options(const SellerPosHubEnvironment& environment, SellerPosHubManager& manager,
                                       LocalHubAlertSound& sound, LocalPosBackupDialogs& dialogs) {
    LocalHubClientOptions options;
    options.environment = environment;
    options.manager = &manager;
    options.alertSound = &sound;
    options.dialogs = &dialogs;
    return options;
  }

  SellerPosLocalStore& store() { return *client.store(); }
  SellerPosSnapshot file() { return runTask(store().read()); }
  std::vector<LocalHubDeviceEntry> registeredDevices() {
    return runTask(LocalHubAdminStore(preferences).loadDevices(QStringLiteral("42")));
  }
  std::vector<LocalHubActionLogEntry> hubLog() {
    return runTask(LocalHubAdminStore(preferences).loadLogs(QStringLiteral("42")));
  }

  // Declaration order matters: environment points at preferences, manager is built from
  // environment, and client from all of these. page comes last and is destroyed first, which is
  // why the destructor detaches it from client beforehand.
  Preferences preferences;
  SellerPosHubEnvironment environment;
  SellerPosHubManager manager;
  SilentPosHubSound sound;
  SilentPosBackupDialogs dialogs;
  LocalHubClient client;
  PosHubTestPage page;
};

// Stores products p1 (stock 10) and p2 (stock 5) and the sales of `orders` on `device`.
inline void seedPosSales(PosHubTestDevice& device, const std::vector<LocalPosOrder>& orders, const TimeSource& clock) {
  runTask(device.store().update([&](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot next = snapshot;
    // Stock is set first and each sale is then applied to the result of the one before, so p1 with
    // sales of 2 and 1 ends at 7.
    next.products = {posProduct("p1", 10), posProduct("p2", 5)};
    for (const LocalPosOrder& order : orders) next = applySavedOrderToSnapshot(next, order, clock);
    return next;
  }));
}

// A temporary home with a manual clock and a protected store without keyring.
class PosHubDevices {
public:
  PosHubDevices() {
    ProtectedStoreOptions options;
    options.keyring = unreachableKeyring();
    m_protected = std::make_unique<ProtectedStore>(options);
  }

  std::unique_ptr<PosHubTestDevice> device(const QString& name) {
    // The name picks both the .ini file and the folder, so two devices in one test need different
    // names.
    return std::make_unique<PosHubTestDevice>(m_home.path(), name, clock, *m_protected);
  }
  // A running host on a free port and a client of it.
  void startHostAndClient() {
    host = device(QStringLiteral("host"));
    runTask(host->client.saveHubConfig({"host", "", 0, "Counter"}));
    client = device(QStringLiteral("client"));
    runTask(client->client.saveHubConfig({"client", "127.0.0.1", host->manager.boundPort(), "Till 2"}));
  }

  // Members are destroyed in reverse: client, host, then the store and clock they point to, and
  // the home folder last.
  TempHome m_home;
  ManualTimeSource clock;
  std::unique_ptr<ProtectedStore> m_protected;
  std::unique_ptr<PosHubTestDevice> host;
  std::unique_ptr<PosHubTestDevice> client;
};

}  // namespace kivo::test
