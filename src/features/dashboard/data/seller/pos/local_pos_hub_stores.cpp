/*
 * Keeps a seller's hub settings, workspace mode, device id, device list, action log, queued device
 * controls and hub key as text in the preferences, under one preference key per seller and kind.
 * Reads turn missing or unparsable text into an empty or default value, while a save the
 * preferences refuse throws. The settings and the hub key also go into a second copy, and their
 * loads repair whichever side lacks them. The admin lists are stored whole: a change reads the
 * list, edits it and writes it back without suspending in between, so callers on one thread cannot
 * interleave. The hub key is sealed and opened only after the protected store's prepare has been
 * awaited.
 */
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"

#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/pos_preference_copy.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace kivo {

namespace {

// The JSON of a stored hub value; none when it is missing, blank or not JSON.
std::optional<Json> storedHubJson(const Preferences& preferences, const QString& key) {
  const QString text = preferences.getString(key).value_or(QString());
  if (text.trimmed().isEmpty()) return std::nullopt;
  Json parsed = json::parseBoundedOrDiscarded(text.toStdString());
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// A write the preferences refused: on a full disk it says so, as the snapshot's own writes do.
[[noreturn]] void refuseHubPreference(const Preferences& preferences, const QString& key, qsizetype size) {
  // The size passed is the file as it stands plus the new text: a file of 4000 bytes and a value
  // of 200 characters ask for 4200. If this check does not throw, the general error below does, so
  // no caller goes on after a refused write.
  throwIfSellerPosDiskFull(preferences.filePath(), QFileInfo(preferences.filePath()).size() + size);
  throw std::runtime_error("The preferences could not store " + key.toStdString());
}

// Turns the preferences' false into an exception, so a caller that returns normally knows that its
// value was accepted.
void storeHubText(Preferences& preferences, const QString& key, const QString& value) {
  if (!preferences.setString(key, value)) refuseHubPreference(preferences, key, value.size());
}

void storeHubJson(Preferences& preferences, const QString& key, const Json& value) {
  storeHubText(preferences, key, QString::fromStdString(value.dump()));
}

// Reads a list leniently: text that is no JSON array gives an empty list, and elements that are
// not objects are skipped, so [{…}, 3, {…}] gives two entries. The stored order is kept.
template <typename T>
std::vector<T> storedHubList(const Preferences& preferences, const QString& key) {
  std::vector<T> list;
  const std::optional<Json> stored = storedHubJson(preferences, key);
  if (!stored || !stored->is_array()) return list;
  for (const Json& element : *stored) {
    if (element.is_object()) list.push_back(T::fromJson(element));
  }
  return list;
}

// Keeps the first `limit` entries and drops the rest: five entries with a limit of 3 store entries
// 0, 1 and 2. A list that can be cut must therefore come newest first, or the newest entries are
// lost.
template <typename T>
Json hubListJson(const std::vector<T>& list, std::size_t limit) {
  Json array = Json::array();
  for (std::size_t i = 0; i < list.size() && i < limit; ++i) array.push_back(list[i].toJson());
  return array;
}

// The same controls give the same text, since the map hands them over in key order; removeControl
// depends on this when it compares the text with what is stored. An empty map gives "{}".
QString hubControlsText(const std::map<QString, LocalHubDeviceControl>& controls) {
  Json object = Json::object();
  for (const auto& [deviceId, control] : controls) object[deviceId.toStdString()] = control.toJson();
  return QString::fromStdString(object.dump());
}

// The config, workspace mode and hub key stores pass the seller id through here. The device id and
// admin stores build their keys from the id as given, so their callers must use one spelling for a
// seller throughout.
QString normalizedHubSeller(const QString& sellerId) { return SellerPosDeviceStore::normalizeSellerId(sellerId); }

}  // namespace

// Seller "42" with the ending "hub_logs" gives "seller_pos_42.hub_logs". Stored values are found
// by this exact text, so changing the pattern leaves existing ones unread.
QString localPosHubPreferenceKey(const QString& sellerId, const char* ending) {
  return QStringLiteral("seller_pos_") + sellerId + QLatin1Char('.') + QLatin1String(ending);
}

LocalPosHubConfigStore::LocalPosHubConfigStore(Preferences& preferences) : m_preferences(&preferences) {}
LocalPosHubConfigStore::LocalPosHubConfigStore() : LocalPosHubConfigStore(Preferences::instance()) {}

// The preferences win whenever they hold readable JSON; the copy is consulted only when they do
// not. With neither readable, the caller gets a default config and nothing is written.
QCoro::Task<LocalPosHubConfig> LocalPosHubConfigStore::load(QString sellerId) {
  const QString key = localPosHubPreferenceKey(normalizedHubSeller(sellerId), "hub_config");
  const PosPreferenceCopy copy(*m_preferences);
  std::optional<Json> stored = storedHubJson(*m_preferences, key);
  if (stored) {
    // Settings stored before their copy was kept get it now.
    const QString text = m_preferences->getString(key).value_or(QString());
    // Compared first, so that an ordinary load with both sides equal writes nothing.
    if (copy.text(key) != text) PosPreferenceCopy(*m_preferences).put({{key, Json(text.toStdString())}});
  } else if (const std::optional<QString> kept = copy.text(key)) {
    // The preferences lost them (a damaged or emptied file): the copy's settings, stored back.
    stored = json::parseBoundedOrDiscarded(kept->toStdString());
    // An unreadable copy counts as none and is not stored back over the preferences.
    if (stored->is_discarded()) {
      stored.reset();
    } else {
      // The result is not checked: the settings were already read from the copy, so a refused
      // write does not fail the load, and the next load finds the copy again.
      m_preferences->setString(key, *kept);
    }
  }
  co_return stored ? LocalPosHubConfig::fromJson(*stored) : LocalPosHubConfig{};
}

// The preferences are written first. If they refuse, the exception skips the copy, which keeps the
// settings saved before, and reaches the caller when the task is awaited.
QCoro::Task<void> LocalPosHubConfigStore::save(LocalPosHubConfig config, QString sellerId) {
  const QString key = localPosHubPreferenceKey(normalizedHubSeller(sellerId), "hub_config");
  storeHubJson(*m_preferences, key, config.toJson());
  // The copy takes the settings as one dumped string, not as nested JSON, because load compares
  // both sides as text.
  PosPreferenceCopy(*m_preferences).put({{key, Json(config.toJson().dump())}});
  co_return;
}

SellerPosWorkspaceModeStore::SellerPosWorkspaceModeStore(Preferences& preferences) : m_preferences(&preferences) {}
SellerPosWorkspaceModeStore::SellerPosWorkspaceModeStore() : SellerPosWorkspaceModeStore(Preferences::instance()) {}

// A missing, blank or unknown name gives the pos mode. No second copy is kept of this value, so
// losing the preferences also resets the mode to pos.
QCoro::Task<SellerPosWorkspaceMode> SellerPosWorkspaceModeStore::load(QString sellerId) {
  const QString stored = m_preferences->getString(localPosHubPreferenceKey(normalizedHubSeller(sellerId), "workspace_mode"))
                             .value_or(QString())
                             .trimmed();
  co_return sellerPosWorkspaceModeNamed(stored).value_or(SellerPosWorkspaceMode::pos);
}

QCoro::Task<void> SellerPosWorkspaceModeStore::save(SellerPosWorkspaceMode mode, QString sellerId) {
  storeHubText(*m_preferences, localPosHubPreferenceKey(normalizedHubSeller(sellerId), "workspace_mode"),
               sellerPosWorkspaceModeName(mode));
  co_return;
}

LocalPosDeviceIdentityStore::LocalPosDeviceIdentityStore(Preferences& preferences, TimeSource& clock)
    : m_preferences(&preferences), m_clock(&clock) {}
LocalPosDeviceIdentityStore::LocalPosDeviceIdentityStore()
    : LocalPosDeviceIdentityStore(Preferences::instance(), TimeSource::system()) {}

// The id is made once and then read back on later calls. Reading and storing happen without a
// suspension, so a second caller on the same thread finds the first one's id.
QCoro::Task<QString> LocalPosDeviceIdentityStore::loadOrCreate(QString sellerId) {
  const QString key = localPosHubPreferenceKey(sellerId, "device_id");
  const QString stored = m_preferences->getString(key).value_or(QString()).trimmed();
  if (!stored.isEmpty()) co_return stored;
  // The clock's microseconds make the id: a reading of 1500 gives "device-1500". It is stored
  // before it is returned, so a refused write throws instead of handing out an id that the next
  // call would not find.
  const QString created = QStringLiteral("device-") + QString::number(m_clock->nowMicros());
  storeHubText(*m_preferences, key, created);
  co_return created;
}

LocalHubAdminStore::LocalHubAdminStore(Preferences& preferences, TimeSource& clock)
    : m_preferences(&preferences), m_clock(&clock) {}
LocalHubAdminStore::LocalHubAdminStore(Preferences& preferences)
    : LocalHubAdminStore(preferences, TimeSource::system()) {}
LocalHubAdminStore::LocalHubAdminStore() : LocalHubAdminStore(Preferences::instance()) {}

std::vector<LocalHubDeviceEntry> LocalHubAdminStore::readDevices(const QString& sellerId) const {
  return storedHubList<LocalHubDeviceEntry>(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_devices"));
}

// Passing the list's own size as the limit means that devices, unlike logs, are never cut.
void LocalHubAdminStore::writeDevices(const std::vector<LocalHubDeviceEntry>& devices, const QString& sellerId) {
  storeHubJson(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_devices"), hubListJson(devices, devices.size()));
}

// Updates the entry with the same device id or adds a new one, then stores the whole list, latest
// seen first. A new or changed device is written at once; one that was merely seen again goes
// through a deferred write, so frequent contact does not cost a full write each time.
void LocalHubAdminStore::putDevice(const LocalHubDeviceEntry& entry, const QString& sellerId) {
  std::vector<LocalHubDeviceEntry> devices = readDevices(sellerId);
  const auto same = std::find_if(devices.begin(), devices.end(),
                                 [&entry](const LocalHubDeviceEntry& stored) { return stored.deviceId == entry.deviceId; });
  bool onlySeenAgain = false;
  if (same != devices.end()) {
    // The stored entry with the new time put in equals the incoming one exactly when nothing but
    // the time differs. Same name with a later time is only seen again; a different name as well
    // is a real change. The comparison must come before the stored entry is overwritten.
    LocalHubDeviceEntry seenAgain = *same;
    seenAgain.lastSeenAtIso = entry.lastSeenAtIso;
    onlySeenAgain = seenAgain == entry;
    *same = entry;
  } else {
    devices.insert(devices.begin(), entry);
  }
  // The times are compared as text, which follows the clock only while they all share one ISO
  // format and time zone. The sort is stable, so a new device, inserted in front, stays ahead of
  // others with an equal time.
  std::stable_sort(devices.begin(), devices.end(), [](const LocalHubDeviceEntry& a, const LocalHubDeviceEntry& b) {
    return a.lastSeenAtIso > b.lastSeenAtIso;
  });
  if (!onlySeenAgain) {
    writeDevices(devices, sellerId);
    return;
  }
  const QString text = QString::fromStdString(hubListJson(devices, devices.size()).dump());
  const QString key = localPosHubPreferenceKey(sellerId, "hub_devices");
  if (!m_preferences->setStringDeferred(key, text, m_clock->nowMs(), kPresenceHoldMs)) {
    refuseHubPreference(*m_preferences, key, text.size());
  }
}

std::vector<LocalHubActionLogEntry> LocalHubAdminStore::readLogs(const QString& sellerId) const {
  return storedHubList<LocalHubActionLogEntry>(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_logs"));
}

// The limit is applied on writing, from the front, so whatever is passed here must have its newest
// entry first.
void LocalHubAdminStore::writeLogs(const std::vector<LocalHubActionLogEntry>& logs, const QString& sellerId) {
  storeHubJson(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_logs"), hubListJson(logs, kLogLimit));
}

void LocalHubAdminStore::putLog(const LocalHubActionLogEntry& entry, const QString& sellerId) {
  std::vector<LocalHubActionLogEntry> logs = readLogs(sellerId);
  logs.insert(logs.begin(), entry);
  writeLogs(logs, sellerId);
}

// Builds the same list as putLog, newest first and cut to kLogLimit, but hands it to the deferred
// write with the clock's time and kPresenceHoldMs. A refusal still throws.
void LocalHubAdminStore::putLogHeld(const LocalHubActionLogEntry& entry, const QString& sellerId) {
  std::vector<LocalHubActionLogEntry> logs = readLogs(sellerId);
  logs.insert(logs.begin(), entry);
  const QString text = QString::fromStdString(hubListJson(logs, kLogLimit).dump());
  const QString key = localPosHubPreferenceKey(sellerId, "hub_logs");
  if (!m_preferences->setStringDeferred(key, text, m_clock->nowMs(), kPresenceHoldMs)) {
    refuseHubPreference(*m_preferences, key, text.size());
  }
}

// Text that is no JSON object gives an empty map. The map is keyed by the stored object's names,
// not by the device id inside each control.
std::map<QString, LocalHubDeviceControl> LocalHubAdminStore::readControls(const QString& sellerId) const {
  std::map<QString, LocalHubDeviceControl> controls;
  const std::optional<Json> stored = storedHubJson(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_controls"));
  if (!stored || !stored->is_object()) return controls;
  for (const auto& [deviceId, value] : stored->items()) {
    // A value that is not an object still keeps its device's place, as a control read from an
    // empty object.
    controls[QString::fromStdString(deviceId)] =
        LocalHubDeviceControl::fromJson(value.is_object() ? value : Json::object());
  }
  return controls;
}

void LocalHubAdminStore::writeControls(const std::map<QString, LocalHubDeviceControl>& controls,
                                       const QString& sellerId) {
  storeHubText(*m_preferences, localPosHubPreferenceKey(sellerId, "hub_controls"), hubControlsText(controls));
}

// Takes the device's control out of the stored map and returns it, or none when nothing was
// queued. The write comes before the return, so if it is refused the caller gets an exception and
// no control.
std::optional<LocalHubDeviceControl> LocalHubAdminStore::removeControl(const QString& deviceId,
                                                                       const QString& sellerId) {
  std::map<QString, LocalHubDeviceControl> controls = readControls(sellerId);
  std::optional<LocalHubDeviceControl> taken;
  if (const auto found = controls.find(deviceId); found != controls.end()) {
    taken = found->second;
    controls.erase(found);
  }
  // Every fetch of every device takes its control: with none queued the stored text usually
  // stays what it is, and rewriting it would rewrite and sync the whole preferences file.
  const QString key = localPosHubPreferenceKey(sellerId, "hub_controls");
  const QString text = hubControlsText(controls);
  // With the key missing, the first fetch differs from "{}" and stores it; the next fetch finds
  // "{}" equal and writes nothing. Stored text that cannot be read is replaced the same way.
  if (taken || m_preferences->getString(key) != text) storeHubText(*m_preferences, key, text);
  return taken;
}

QCoro::Task<std::vector<LocalHubDeviceEntry>> LocalHubAdminStore::loadDevices(QString sellerId) {
  co_return readDevices(sellerId);
}

// Stores the list in the order given; only putDevice sorts it.
QCoro::Task<void> LocalHubAdminStore::saveDevices(std::vector<LocalHubDeviceEntry> devices, QString sellerId) {
  writeDevices(devices, sellerId);
  co_return;
}

QCoro::Task<void> LocalHubAdminStore::upsertDevice(LocalHubDeviceEntry entry, QString sellerId) {
  putDevice(entry, sellerId);
  co_return;
}

QCoro::Task<std::vector<LocalHubActionLogEntry>> LocalHubAdminStore::loadLogs(QString sellerId) {
  co_return readLogs(sellerId);
}

QCoro::Task<void> LocalHubAdminStore::saveLogs(std::vector<LocalHubActionLogEntry> logs, QString sellerId) {
  writeLogs(logs, sellerId);
  co_return;
}

QCoro::Task<void> LocalHubAdminStore::appendLog(LocalHubActionLogEntry entry, QString sellerId) {
  putLog(entry, sellerId);
  co_return;
}

QCoro::Task<std::map<QString, LocalHubDeviceControl>> LocalHubAdminStore::loadControls(QString sellerId) {
  co_return readControls(sellerId);
}

QCoro::Task<void> LocalHubAdminStore::saveControls(std::map<QString, LocalHubDeviceControl> controls,
                                                   QString sellerId) {
  writeControls(controls, sellerId);
  co_return;
}

// One control is kept per device, and a later one replaces it: if two are queued for the same
// device before it fetches, only the second is ever taken.
QCoro::Task<void> LocalHubAdminStore::queueControl(LocalHubDeviceControl control, QString sellerId) {
  std::map<QString, LocalHubDeviceControl> controls = readControls(sellerId);
  controls[control.deviceId] = control;
  writeControls(controls, sellerId);
  co_return;
}

QCoro::Task<std::optional<LocalHubDeviceControl>> LocalHubAdminStore::takeControl(QString deviceId, QString sellerId) {
  co_return removeControl(deviceId, sellerId);
}

LocalPosHubKeyStore::LocalPosHubKeyStore(Preferences& preferences, ProtectedStore& protectedStore)
    : m_preferences(&preferences), m_protectedStore(&protectedStore) {}
LocalPosHubKeyStore::LocalPosHubKeyStore() : LocalPosHubKeyStore(Preferences::instance(), ProtectedStore::instance()) {}

// Must run after the protected store's prepare has been awaited, as load and loadOrCreate do. Text
// in the preferences that is not in protected form counts as lost, and the copy is tried instead.
// An empty result makes loadOrCreate generate a new key and overwrite both places, so each further
// reason to return none here is one more way for a shop's key to change.
std::optional<QString> LocalPosHubKeyStore::readPrepared(const QString& sellerId) const {
  const QString key = localPosHubPreferenceKey(normalizedHubSeller(sellerId), "hub_key");
  std::optional<QString> stored = m_preferences->getString(key);
  const PosPreferenceCopy copy(*m_preferences);
  if (stored && ProtectedStore::isProtectedText(*stored)) {
    // A key stored before its copy was kept gets it now (in the same protected form).
    if (copy.text(key) != stored) PosPreferenceCopy(*m_preferences).put({{key, Json(stored->toStdString())}});
  } else {
    // The preferences lost it: a new key would lock every till of the shop out.
    stored = copy.text(key);
    // The result is not checked, as the key from the copy is usable even when it cannot be stored
    // back.
    if (stored && ProtectedStore::isProtectedText(*stored)) m_preferences->setString(key, *stored);
  }
  if (!stored || !ProtectedStore::isProtectedText(*stored)) return std::nullopt;
  const std::optional<QByteArray> plain = m_protectedStore->unprotectText(*stored);
  if (!plain) return std::nullopt;
  const QString hubKey = QString::fromUtf8(*plain);
  // Opened text that normalizes to nothing is no key, so it is reported as none and not as an
  // empty key.
  if (normalizeLocalHubKey(hubKey).isEmpty()) return std::nullopt;
  return hubKey;
}

// Returns the formatted key, which is also what gets sealed, so callers should show this result
// and not their own argument.
QString LocalPosHubKeyStore::storePrepared(const QString& key, const QString& sellerId) {
  const QString shown = formatLocalHubKey(key);
  const QString preferenceKey = localPosHubPreferenceKey(normalizedHubSeller(sellerId), "hub_key");
  // Sealed once, with the same text going to both places, because readPrepared compares the sealed
  // texts and would rewrite the copy if they differed.
  const QString sealed = m_protectedStore->protectToText(shown.toUtf8());
  storeHubText(*m_preferences, preferenceKey, sealed);
  PosPreferenceCopy(*m_preferences).put({{preferenceKey, Json(sealed.toStdString())}});
  return shown;
}

QCoro::Task<std::optional<QString>> LocalPosHubKeyStore::load(QString sellerId) {
  co_await m_protectedStore->prepare();
  co_return readPrepared(sellerId);
}

// The key and seller id are taken by value because the coroutine can suspend at prepare, and
// references could outlive what they point to.
QCoro::Task<void> LocalPosHubKeyStore::save(QString key, QString sellerId) {
  co_await m_protectedStore->prepare();
  storePrepared(key, sellerId);
}

QCoro::Task<QString> LocalPosHubKeyStore::loadOrCreate(QString sellerId) {
  co_await m_protectedStore->prepare();
  // Read and create with no suspension in between, so two callers never make two keys.
  if (std::optional<QString> stored = readPrepared(sellerId)) co_return *stored;
  co_return storePrepared(generateLocalHubKey(), sellerId);
}

}  // namespace kivo
