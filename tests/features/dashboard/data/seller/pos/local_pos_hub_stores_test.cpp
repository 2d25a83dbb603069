/*
 * Checks the per-seller point-of-sale stores that keep their state as text in a preferences file,
 * together with the rules for hub keys and for which network peers may connect. A test usually
 * plants raw text under a preference key and reads it through a store, or saves through a store
 * and inspects the text that results. This pins both the lenient reading and the exact stored
 * form. Time comes from a manual clock where it matters. The last test closes and damages the file
 * between runs, so there the order of scopes is part of the check.
 */
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"

#include "core/platform/clear_text_scan.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Each test gets its own temporary home and preferences file, so nothing stored carries over. The
// members depend on each other in declaration order: the preferences need the home's path, and the
// admin store works on those preferences. Reordering them would use a member before it is built.
class LocalPosHubStoresTest : public ::testing::Test {
protected:
  // Goes around the stores, so a test can plant text that no store would write itself. Both
  // helpers use seller "42", which the store calls must name as well.
  void setStored(const char* ending, const QString& value) {
    m_preferences.setString(localPosHubPreferenceKey("42", ending), value);
  }
  std::optional<QString> stored(const char* ending) const {
    return m_preferences.getString(localPosHubPreferenceKey("42", ending));
  }
  LocalHubDeviceEntry device(const QString& id, const QString& seenAt, const QString& action = {}) {
    LocalHubDeviceEntry entry;
    entry.deviceId = id;
    entry.lastSeenAtIso = seenAt;
    entry.lastAction = action;
    return entry;
  }

  test::TempHome m_home;
  Preferences m_preferences{QDir(m_home.path()).filePath("hub.ini")};
  LocalHubAdminStore m_admin{m_preferences};
};

TEST_F(LocalPosHubStoresTest, HubSettingsReadLenientlyWithEveryInvalidPortAs8787) {
  struct Case {
    const char* stored;
    LocalPosHubConfig expected;
  };
  // Mode and text fields are trimmed and the mode is lowercased, so " Client " reads as client,
  // while an unknown mode such as "server" becomes disabled. A port may be a number or numeric
  // text, and a fraction is cut off: 8788.9 gives 8788. One bad field does not spoil the others:
  // port -5 falls back to 8787 but the mode stays host.
  const Case cases[] = {
      {R"({"mode":"HOST","port":"9090"})", {"host", "", 9090, ""}},
      {R"({"mode":" Client ","host":" 10.0.0.2 ","port":8788.9,"deviceLabel":" Front "})",
       {"client", "10.0.0.2", 8788, "Front"}},
      {R"({"mode":"server","port":0})", {"disabled", "", 8787, ""}},
      {R"({"mode":"host","port":-5})", {"host", "", 8787, ""}},
      {R"({"port":"eighty"})", {"disabled", "", 8787, ""}},
      {R"({"mode":"host","port":65535})", {"host", "", 65535, ""}},
      {R"({"mode":"host","port":65536})", {"host", "", 8787, ""}},  // would wrap to port 0
      {R"({"mode":"host","port":74323})", {"host", "", 8787, ""}},  // would wrap to 8787's neighbour
      {"[1,2]", {"disabled", "", 8787, ""}},
      {"not json", {"disabled", "", 8787, ""}},
      {"   ", {"disabled", "", 8787, ""}},
  };
  LocalPosHubConfigStore store(m_preferences);
  for (const Case& c : cases) {
    // The text is planted for "42" and loaded for " 42 ", so each case also shows that blanks
    // around the seller id do not lead to a different key.
    setStored("hub_config", QString::fromUtf8(c.stored));
    EXPECT_EQ(runTask(store.load(" 42 ")), c.expected) << c.stored;
  }
  // Saving writes compact JSON with the fields in a fixed order and the port as a number. The
  // semicolon in the host must come back unchanged.
  runTask(store.save({"client", "A;B", 8790, "Till 2"}, " 42 "));
  EXPECT_EQ(stored("hub_config"), R"({"mode":"client","host":"A;B","port":8790,"deviceLabel":"Till 2"})");
}

TEST_F(LocalPosHubStoresTest, WorkspaceModeMatchesOnlyExactNames) {
  SellerPosWorkspaceModeStore store(m_preferences);
  // Blanks around a name are ignored but case is not: " deliveryDesk " matches, "cashdesk" does
  // not. Unknown and empty text both fall back to pos.
  const std::pair<const char*, SellerPosWorkspaceMode> cases[] = {
      {"cashDesk", SellerPosWorkspaceMode::cashDesk},
      {" deliveryDesk ", SellerPosWorkspaceMode::deliveryDesk},
      {"cashdesk", SellerPosWorkspaceMode::pos},
      {"activeOrders", SellerPosWorkspaceMode::activeOrders},
      {"deviceSettings", SellerPosWorkspaceMode::deviceSettings},
      {"", SellerPosWorkspaceMode::pos},
  };
  for (const auto& [text, mode] : cases) {
    setStored("workspace_mode", text);
    EXPECT_EQ(runTask(store.load("42")), mode) << text;
  }
  runTask(store.save(SellerPosWorkspaceMode::activeOrders, "42"));
  EXPECT_EQ(stored("workspace_mode"), "activeOrders");
}

TEST_F(LocalPosHubStoresTest, DeviceIdIsMadeOnceFromTheMicroseconds) {
  test::ManualTimeSource clock;
  LocalPosDeviceIdentityStore store(m_preferences, clock);
  const QString id = runTask(store.loadOrCreate("42"));
  // The manual clock stands still between the call and this line, so the same microsecond count
  // can be expected exactly.
  EXPECT_EQ(id, QStringLiteral("device-") + QString::number(clock.nowMicros()));
  // An id made anew after this step would carry a different number, so equality proves that the
  // stored one was returned.
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(runTask(store.loadOrCreate("42")), id);
}

TEST_F(LocalPosHubStoresTest, UpsertReplacesTheWholeEntryAndListsNewestFirst) {
  runTask(m_admin.upsertDevice(device("device-1", "2026-12-15T10:00:01.000", "save_order"), "42"));
  runTask(m_admin.upsertDevice(device("device-2", "2026-12-15T10:00:05.000"), "42"));
  runTask(m_admin.upsertDevice(device("device-3", ""), "42"));
  std::vector<LocalHubDeviceEntry> devices = runTask(m_admin.loadDevices("42"));
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].deviceId, "device-2");
  EXPECT_EQ(devices[2].deviceId, "device-3");  // an empty time sorts last

  // At second 09 device-1 overtakes device-2 at 05 and moves to the front. The list stays at three
  // because the device id decides which entry is replaced.
  runTask(m_admin.upsertDevice(device("device-1", "2026-12-15T10:00:09.000"), "42"));
  devices = runTask(m_admin.loadDevices("42"));
  EXPECT_EQ(devices[0].deviceId, "device-1");
  EXPECT_EQ(devices[0].lastAction, "");  // nothing of the old entry survives
  EXPECT_EQ(devices.size(), 3u);
}

TEST_F(LocalPosHubStoresTest, TheLogKeepsThe300NewestEntries) {
  std::vector<LocalHubActionLogEntry> logs;
  const auto logEntry = [](const QString& id) {
    LocalHubActionLogEntry entry;
    entry.id = id;
    return entry;
  };
  // Fills the log exactly to its limit, newest first: log-300 at the front, log-1 at the back.
  // Appending log-301 puts it in front and pushes out log-1, which leaves log-2 as the last.
  for (int i = 0; i < 300; ++i) logs.push_back(logEntry(QStringLiteral("log-%1").arg(300 - i)));
  runTask(m_admin.saveLogs(logs, "42"));
  runTask(m_admin.appendLog(logEntry("log-301"), "42"));
  logs = runTask(m_admin.loadLogs("42"));
  ASSERT_EQ(logs.size(), 300u);
  EXPECT_EQ(logs.front().id, "log-301");
  EXPECT_EQ(logs.back().id, "log-2");
}

TEST_F(LocalPosHubStoresTest, OneControlPerDeviceIsTakenOnce) {
  runTask(m_admin.queueControl({"device-1", "cashDesk", "t1"}, "42"));
  // A second control for the same device replaces the waiting one, so the take below yields t2 and
  // t1 is never delivered. Taking it leaves device-2's control in place.
  runTask(m_admin.queueControl({"device-1", "deliveryDesk", "t2"}, "42"));
  runTask(m_admin.queueControl({"device-2", "pos", "t3"}, "42"));
  EXPECT_EQ(runTask(m_admin.takeControl("device-1", "42")), (LocalHubDeviceControl{"device-1", "deliveryDesk", "t2"}));
  EXPECT_EQ(runTask(m_admin.takeControl("device-1", "42")), std::nullopt);
  EXPECT_EQ(runTask(m_admin.loadControls("42")).size(), 1u);
  // A value that is not an object does not drop its device: the entry stays in the map with every
  // field empty.
  setStored("hub_controls", R"({"device-9":7})");
  EXPECT_EQ(runTask(m_admin.loadControls("42")).at("device-9"), LocalHubDeviceControl{});
}

// Every poll of every device re-registers it. A contact that changes only the last-seen time is
// read back at once but reaches the file within the hold (or with the next other change, or when
// the preferences close); any other change is written at once. The file then holds what writing
// every contact would have left.
TEST_F(LocalPosHubStoresTest, AContactThatOnlyRenewsTheLastSeenTimeReachesTheFileWithinTheHold) {
  test::ManualTimeSource clock;
  // A separate admin store on the manual clock, so the test can step through the hold. The hold
  // follows this clock, not the times written in the entries.
  LocalHubAdminStore admin(m_preferences, clock);
  const auto seen = [](const QString& id, const QString& at, const QString& mode) {
    LocalHubDeviceEntry entry{id, "Till", mode, "client", at, {}, {}, "192.168.1.20"};
    return entry;
  };
  // Opens the same file through fresh preferences, so it sees only what has been written and not
  // what the first store still holds in memory.
  const auto inFile = [this] {
    Preferences reopened(m_preferences.filePath());
    return LocalHubAdminStore(reopened).readDevices("42");
  };
  admin.putDevice(seen("device-1", "2026-12-15T10:00:00.000", "pos"), "42");
  clock.advance(std::chrono::seconds(2));
  admin.putDevice(seen("device-1", "2026-12-15T10:00:02.000", "pos"), "42");
  EXPECT_EQ(admin.readDevices("42").at(0).lastSeenAtIso, "2026-12-15T10:00:02.000");
  EXPECT_EQ(inFile().at(0).lastSeenAtIso, "2026-12-15T10:00:00.000");

  // A new device is written at once, with what was held.
  admin.putDevice(seen("device-2", "2026-12-15T10:00:03.000", "cashDesk"), "42");
  std::vector<LocalHubDeviceEntry> stored = inFile();
  ASSERT_EQ(stored.size(), 2u);
  // Device-1 comes second because 02 is older than device-2's 03. Its time is 02 and no longer 00,
  // which shows that the held contact went out with this write.
  EXPECT_EQ(stored[1], seen("device-1", "2026-12-15T10:00:02.000", "pos"));

  // Polls of both: held, even where the newest-first order changes, until the hold has passed.
  clock.advance(std::chrono::seconds(2));
  // In memory device-1 now leads with 04, yet the file still lists device-2 first: a changed order
  // alone does not force a write.
  admin.putDevice(seen("device-1", "2026-12-15T10:00:04.000", "pos"), "42");
  EXPECT_EQ(inFile().at(0).deviceId, "device-2");
  // Once the hold has passed, the next contact writes the whole list, including device-1's held
  // time of 04.
  clock.advance(std::chrono::milliseconds(LocalHubAdminStore::kPresenceHoldMs));
  admin.putDevice(seen("device-2", "2026-12-15T10:00:14.000", "cashDesk"), "42");
  EXPECT_EQ(inFile(), admin.readDevices("42"));
  EXPECT_EQ(inFile().at(0).lastSeenAtIso, "2026-12-15T10:00:14.000");

  // Another desk shows at once.
  clock.advance(std::chrono::seconds(2));
  // Only two seconds have passed since the last write, so it is the changed workspace mode that
  // brings this contact to the file.
  admin.putDevice(seen("device-1", "2026-12-15T10:00:16.000", "deliveryDesk"), "42");
  EXPECT_EQ(inFile().at(0), seen("device-1", "2026-12-15T10:00:16.000", "deliveryDesk"));
}

// Every fetch takes its device's control: with none queued the stored text is left as it is when
// it already reads as the map that remains, and written in that form when it does not.
TEST_F(LocalPosHubStoresTest, TakingNoControlLeavesTheStoredTextAsItIs) {
  setStored("hub_controls", R"({"device-9":7})");
  // Nothing is queued for device-1, but the planted 7 reads as an empty control for device-9. The
  // text therefore differs from the map that remains and is rewritten.
  EXPECT_EQ(m_admin.removeControl("device-1", "42"), std::nullopt);
  const QString normalised = stored("hub_controls").value_or(QString());
  EXPECT_EQ(normalised, R"({"device-9":{"deviceId":"","workspaceMode":"","updatedAtIso":""}})");

  m_preferences.setWritesFailForTests(true);  // a write now would throw
  // The text is already in its normal form now, so this call returns without writing; otherwise
  // the failing write would throw here.
  EXPECT_EQ(m_admin.removeControl("device-1", "42"), std::nullopt);
  EXPECT_EQ(stored("hub_controls"), normalised);
  m_preferences.setWritesFailForTests(false);

  runTask(m_admin.queueControl({"device-1", "cashDesk", "t1"}, "42"));
  m_preferences.setWritesFailForTests(true);
  // A queued control has to be removed from storage before it is handed out. When that write fails
  // the caller gets the error and no control.
  EXPECT_THROW(m_admin.removeControl("device-1", "42"), std::runtime_error);
}

TEST_F(LocalPosHubStoresTest, StoredListsThatAreNotJsonArraysReadEmpty) {
  // Covers empty text, broken JSON, an object in place of the array, and an array whose items are
  // not objects. The last shows that unusable items are skipped rather than turned into blank
  // devices.
  for (const char* text : {"", "{", R"({"deviceId":"x"})", "[1,\"a\"]"}) {
    setStored("hub_devices", text);
    EXPECT_TRUE(runTask(m_admin.loadDevices("42")).empty()) << text;
  }
}

TEST(LocalHubDeviceEntryTest, OnlineBelowThirteenWholeSeconds) {
  const QDateTime now = QDateTime::fromString("2026-12-15T10:00:13.000", Qt::ISODateWithMs);
  // The age is cut to whole seconds before the comparison: 12.9 s counts as 12 and is online, 13 s
  // is not. A time ahead of now gives a negative age, so a device whose clock runs fast still
  // counts as online. Text that is no date means offline.
  const std::pair<const char*, bool> cases[] = {
      {"2026-12-15T10:00:01.000", true},   // 12 s
      {"2026-12-15T10:00:00.100", true},   // 12.9 s
      {"2026-12-15T10:00:00.000", false},  // 13 s
      {"2026-12-15T10:00:20.000", true},   // in the future
      {"yesterday", false},
  };
  for (const auto& [seen, online] : cases) {
    LocalHubDeviceEntry entry;
    entry.lastSeenAtIso = seen;
    EXPECT_EQ(entry.isOnline(now), online) << seen;
  }
}

TEST(LocalHubKeyTest, KeysAreTenUnmistakableSignsComparedWithoutCaseBlanksOrDashes) {
  const QString key = generateLocalHubKey();
  // Ten signs plus the dash at index 5. The loop below checks the normalised form, which no longer
  // has the dash.
  ASSERT_EQ(key.size(), 11);
  EXPECT_EQ(key[5], '-');
  for (const QChar c : normalizeLocalHubKey(key)) EXPECT_FALSE(QStringLiteral("01OIL").contains(c)) << key.toStdString();
  EXPECT_NE(generateLocalHubKey(), key);

  struct Case {
    const char* sent;
    bool matches;
  };
  // Case, blanks and dashes do not count, but length does: a key one sign short or one sign long
  // fails even though the rest agrees.
  const Case cases[] = {
      {"ABCDE-FGH23", true}, {"abcde fgh23", true}, {" ABCDEFGH23 ", true}, {"ABCDE-FGH24", false},
      {"ABCDE-FGH2", false}, {"ABCDE-FGH233", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(localHubKeysMatch(c.sent, "ABCDE-FGH23"), c.matches) << c.sent;
  // Two empty keys are equal as text but still do not match, so an unset key cannot be met by
  // sending none.
  EXPECT_FALSE(localHubKeysMatch("", ""));
  EXPECT_EQ(formatLocalHubKey("abcdefgh23"), "ABCDE-FGH23");
}

TEST(LocalHubAdmissionTest, PeersOutsideLoopbackNeedTheKeyAndPublicPeersNeverGetIn) {
  struct Case {
    const char* peer;
    const char* key;
    bool admitted;
  };
  const Case cases[] = {
      {"127.0.0.1", "", true},        {"127.8.9.10", "", true},          {"::1", "", true},
      {"192.168.1.5", "", false},     {"192.168.1.5", "WRONG-KEY99", false}, {"192.168.1.5", "abcde-fgh23", true},
      {"10.1.2.3", "ABCDEFGH23", true}, {"172.31.0.4", "ABCDE-FGH23", true}, {"172.32.0.4", "ABCDE-FGH23", false},
      {"169.254.3.3", "ABCDE-FGH23", true}, {"100.64.0.1", "ABCDE-FGH23", true}, {"100.128.0.1", "ABCDE-FGH23", false},
      {"8.8.8.8", "ABCDE-FGH23", false},  {"8.8.8.8", "", false},        {"fe80::1", "ABCDE-FGH23", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(admitsLocalHubPeer(QHostAddress(QString::fromLatin1(c.peer)), c.key, "ABCDE-FGH23"), c.admitted)
        << c.peer << " " << c.key;
  }
}

TEST_F(LocalPosHubStoresTest, TheHubKeyIsKeptOnlyInProtectedForm) {
  ProtectedStoreOptions options;
  // With no keyring to reach, the store must still return the key and keep it in protected form.
  options.keyring = test::unreachableKeyring();
  ProtectedStore protectedStore(options);
  LocalPosHubKeyStore keys(m_preferences, protectedStore);
  // Loading never makes a key; that is left to loadOrCreate.
  EXPECT_EQ(runTask(keys.load("42")), std::nullopt);
  const QString made = runTask(keys.loadOrCreate("42"));
  EXPECT_EQ(runTask(keys.loadOrCreate("42")), made);
  ASSERT_TRUE(stored("hub_key").has_value());
  EXPECT_TRUE(stored("hub_key")->startsWith("kivo-protected:v1:"));
  m_preferences.setString("flush", "1");
  // The whole home folder is searched, not just the preferences file. Both spellings are needed: a
  // search for the dashed key would miss one written without its dash.
  EXPECT_EQ(test::filesContaining(m_home.path(), made.toUtf8()), QStringList());
  EXPECT_EQ(test::filesContaining(m_home.path(), normalizeLocalHubKey(made).toUtf8()), QStringList());

  runTask(keys.save("pqrst uvwxy", "42"));  // a key typed in replaces the made one
  EXPECT_EQ(runTask(keys.load("42")), "PQRST-UVWXY");
  // The key has its own entry, and saving it does not create hub settings.
  EXPECT_FALSE(stored("hub_config").has_value());
}

// The preferences file damaged or emptied (a power loss, a full disk): the hub settings, the hub
// key and the queue counter come back from the copy kept of them beside it, so the host stays a
// host for its tills and no queue number is handed out twice on one day.
TEST(LocalPosDamagedPreferencesTest, TheHubModeKeyAndQueueCounterSurviveADamagedPreferencesFile) {
  test::TempHome home;
  test::ManualTimeSource clock;
  ProtectedStoreOptions options;
  options.keyring = test::unreachableKeyring();
  ProtectedStore protectedStore(options);
  const QString path = QDir(home.path()).filePath("device.ini");
  const QString folder = QDir(home.path()).filePath("seller_pos");
  const LocalPosHubConfig host{"host", "", 8899, "Counter"};
  QString key;
  {
    // This scope closes the preferences before the file is overwritten below, so the later rounds
    // start from what is on disk and not from values in memory.
    Preferences preferences(path);
    runTask(LocalPosHubConfigStore(preferences).save(host, "42"));
    key = runTask(LocalPosHubKeyStore(preferences, protectedStore).loadOrCreate("42"));
    SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42", preferences, clock, folder));
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(runTask(store.nextQueueNumber()), number);
  }
  // Runs on across both rounds: the first must hand out 4, the second 5. The second round thus
  // shows that a number given out after a recovery is itself kept. The clock is never advanced, so
  // all of this falls on one day.
  std::int64_t expected = 4;
  // The first round empties the file, the second fills it with bytes that are neither valid text
  // nor settings. The length of 14 takes in the literal's closing zero byte. The size printed on
  // failure, 0 or 14, tells the rounds apart.
  for (const QByteArray& damage : {QByteArray(), QByteArray("\xff\xfe[broken\n=\x01\n", 14)}) {
    {
      // The file object closes at the end of this scope, which puts the damage on disk before the
      // preferences open the same path.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(damage);
    }
    Preferences preferences(path);
    EXPECT_EQ(runTask(LocalPosHubConfigStore(preferences).load("42")), host) << damage.size();
    EXPECT_EQ(runTask(LocalPosHubKeyStore(preferences, protectedStore).load("42")), key) << damage.size();
    SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42", preferences, clock, folder));
    EXPECT_EQ(runTask(store.nextQueueNumber()), expected++) << damage.size();
  }
}

}  // namespace
}  // namespace kivo
