#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <vector>

namespace kivo {

class Preferences;
class ProtectedStore;
class TimeSource;

// The preference key "seller_pos_<seller id>.<ending>", the seller id used as given.
QString localPosHubPreferenceKey(const QString& sellerId, const char* ending);

// Every operation here reads, changes and writes its key without a suspension in between, so two
// of them on one key never lose each other's change. A write the preferences refuse throws
// std::runtime_error.

// The device's hub settings under ".hub_config" (the seller id is normalised).
class LocalPosHubConfigStore {
public:
  explicit LocalPosHubConfigStore(Preferences& preferences);
  LocalPosHubConfigStore();

  QCoro::Task<LocalPosHubConfig> load(QString sellerId);
  QCoro::Task<void> save(LocalPosHubConfig config, QString sellerId);

private:
  Preferences* m_preferences;
};

// The desk the device opens on, under ".workspace_mode" (the seller id is normalised); `pos`
// unless the stored name is exactly another mode's.
class SellerPosWorkspaceModeStore {
public:
  explicit SellerPosWorkspaceModeStore(Preferences& preferences);
  SellerPosWorkspaceModeStore();

  QCoro::Task<SellerPosWorkspaceMode> load(QString sellerId);
  QCoro::Task<void> save(SellerPosWorkspaceMode mode, QString sellerId);

private:
  Preferences* m_preferences;
};

// This device's id under ".device_id": "device-" and the epoch microseconds of its creation.
class LocalPosDeviceIdentityStore {
public:
  LocalPosDeviceIdentityStore(Preferences& preferences, TimeSource& clock);
  LocalPosDeviceIdentityStore();

  QCoro::Task<QString> loadOrCreate(QString sellerId);

private:
  Preferences* m_preferences;
  TimeSource* m_clock;
};

// The hub's device registry (".hub_devices"), action log (".hub_logs", newest first, at most 300)
// and queued workspace controls (".hub_controls", one per device).
//
// A contact that changes nothing of a device's entry but its last-seen time (every poll of every
// device) is held by the preferences and reaches the file at most kPresenceHoldMs later, with the
// next other write, or when the preferences close: every read sees it at once, only the file
// lags, and a crash can lose those few seconds of last-seen times.
class LocalHubAdminStore {
public:
  static constexpr std::size_t kLogLimit = 300;
  static constexpr qint64 kPresenceHoldMs = 10000;

  LocalHubAdminStore(Preferences& preferences, TimeSource& clock);
  explicit LocalHubAdminStore(Preferences& preferences);
  LocalHubAdminStore();

  QCoro::Task<std::vector<LocalHubDeviceEntry>> loadDevices(QString sellerId);
  QCoro::Task<void> saveDevices(std::vector<LocalHubDeviceEntry> devices, QString sellerId);
  // Replaces the entry of the same device whole (or puts it first), then sorts by last-seen time
  // as text, newest first.
  QCoro::Task<void> upsertDevice(LocalHubDeviceEntry entry, QString sellerId);

  QCoro::Task<std::vector<LocalHubActionLogEntry>> loadLogs(QString sellerId);
  QCoro::Task<void> saveLogs(std::vector<LocalHubActionLogEntry> logs, QString sellerId);
  QCoro::Task<void> appendLog(LocalHubActionLogEntry entry, QString sellerId);

  QCoro::Task<std::map<QString, LocalHubDeviceControl>> loadControls(QString sellerId);
  QCoro::Task<void> saveControls(std::map<QString, LocalHubDeviceControl> controls, QString sellerId);
  QCoro::Task<void> queueControl(LocalHubDeviceControl control, QString sellerId);
  // Removes and returns the device's control; the map is written back also when there was none.
  QCoro::Task<std::optional<LocalHubDeviceControl>> takeControl(QString deviceId, QString sellerId);

  // The synchronous forms of the above, for callers that hold no suspension between steps.
  std::vector<LocalHubDeviceEntry> readDevices(const QString& sellerId) const;
  void writeDevices(const std::vector<LocalHubDeviceEntry>& devices, const QString& sellerId);
  void putDevice(const LocalHubDeviceEntry& entry, const QString& sellerId);
  std::vector<LocalHubActionLogEntry> readLogs(const QString& sellerId) const;
  void writeLogs(const std::vector<LocalHubActionLogEntry>& logs, const QString& sellerId);
  void putLog(const LocalHubActionLogEntry& entry, const QString& sellerId);
  // putLog for an entry that may reach the file with the next write, as the last-seen times do
  // (every read sees it at once): a whole-snapshot push comes every two seconds from a backup host.
  void putLogHeld(const LocalHubActionLogEntry& entry, const QString& sellerId);
  std::map<QString, LocalHubDeviceControl> readControls(const QString& sellerId) const;
  void writeControls(const std::map<QString, LocalHubDeviceControl>& controls, const QString& sellerId);
  // Leaves the stored text as it is when it already reads as the map left (nothing was queued).
  std::optional<LocalHubDeviceControl> removeControl(const QString& deviceId, const QString& sellerId);

private:
  Preferences* m_preferences;
  TimeSource* m_clock;
};

// The hub key of a seller on this device, under ".hub_key", only ever in protected form: the key
// the devices of one store share so the host admits them from the shop's network.
class LocalPosHubKeyStore {
public:
  LocalPosHubKeyStore(Preferences& preferences, ProtectedStore& protectedStore);
  LocalPosHubKeyStore();

  // The stored key, or none when there is none (or it cannot be unprotected).
  QCoro::Task<std::optional<QString>> load(QString sellerId);
  // Stores a typed key in its shown form ("XXXXX-XXXXX" when it has ten characters).
  QCoro::Task<void> save(QString key, QString sellerId);
  // The stored key, or a new one made and stored when there is none.
  QCoro::Task<QString> loadOrCreate(QString sellerId);

private:
  std::optional<QString> readPrepared(const QString& sellerId) const;
  QString storePrepared(const QString& key, const QString& sellerId);

  Preferences* m_preferences;
  ProtectedStore* m_protectedStore;
};

}  // namespace kivo
