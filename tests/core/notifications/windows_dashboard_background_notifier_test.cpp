#include "core/notifications/windows_dashboard_background_notifier.h"

#include "core/notifications/linux/dashboard_notifier_locks.h"
#include "core/notifications/linux/dashboard_notifier_platform_linux.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/platform/fake_secret_keyring.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_gate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Records the platform steps a sync takes.
class RecordingPlatform final : public DashboardNotifierPlatform {
public:
  QCoro::Task<void> writeHelpers(DashboardNotifierPaths) override { co_return record("writeHelpers"); }
  QCoro::Task<void> ensureStarters(DashboardNotifierPaths) override { co_return record("ensureStarters"); }
  QCoro::Task<void> stopRetired(DashboardNotifierPaths) override { co_return record("stopRetired"); }
  QCoro::Task<void> stopHelpers(DashboardNotifierPaths) override { co_return record("stopHelpers"); }
  QCoro::Task<void> removeStarters(DashboardNotifierPaths) override { co_return record("removeStarters"); }
  QCoro::Task<void> startWatchdog(DashboardNotifierPaths) override { co_return record("startWatchdog"); }
  void setApplicationAnnounces(bool announces) override { record(announces ? "announces" : "silent"); }

  void record(const char* step) { (*steps) << QString::fromLatin1(step); }
  std::shared_ptr<QStringList> steps = std::make_shared<QStringList>();
};

class BackgroundNotifierSyncTest : public ::testing::Test {
protected:
  void SetUp() override {
    keyring = std::make_shared<test::FakeSecretKeyring>();
    ProtectedStoreOptions options;
    options.keyring = keyring;
    ProtectedStore::setInstanceForTests(std::make_unique<ProtectedStore>(options));
    support = QDir(home.path()).filePath(QStringLiteral("support o'brien ‘x’"));
    QDir().mkpath(support);
    QFile sound(QDir(support).filePath(QStringLiteral("notification.wav")));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
    sound.close();
  }
  void TearDown() override { ProtectedStore::setInstanceForTests(nullptr); }

  WindowsDashboardBackgroundNotifierOptions options(std::unique_ptr<DashboardNotifierPlatform> platform) {
    WindowsDashboardBackgroundNotifierOptions o;
    o.token = [this] { return token; };
    o.platform = std::move(platform);
    o.supportFolder = support;
    o.appIconPath = QStringLiteral("/icons/kivo.png");
    const QString notificationSound = QDir(support).filePath(QStringLiteral("notification.wav"));
    o.bundledNotificationSound = [notificationSound] { return std::optional<QString>(notificationSound); };
    o.bundledNewOrderSound = [this] { return std::optional<QString>(QDir(support).filePath(QStringLiteral("missing.mp3"))); };
    return o;
  }

  Json writtenConfig(const WindowsDashboardBackgroundNotifier& notifier) const {
    QFile file(notifier.paths().config);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("secret-token-123"));
    return Json::parse(bytes.mid(3).toStdString());
  }

  // The first sync waits before writing anything until releaseHeldSync().
  void holdFirstWrite(WindowsDashboardBackgroundNotifierOptions& o) {
    o.beforeStep = [this](QString step) -> QCoro::Task<void> {
      if (step == QLatin1String("write") && hold) {
        hold = false;
        co_await gate.wait();
      }
    };
  }
  void releaseHeldSync() {
    gate.open();
  }

  test::TestGate gate;
  bool hold = true;
  test::TempHome home;
  std::shared_ptr<test::FakeSecretKeyring> keyring;
  QString support;
  std::optional<QString> token = QStringLiteral("secret-token-123");
};

TEST_F(BackgroundNotifierSyncTest, TheConfigurationFollowsTheUsersRolesAndToken) {
  WindowsDashboardBackgroundNotifier notifier(options(std::make_unique<RecordingPlatform>()));
  const DashboardNotifierPaths paths = notifier.paths();
  struct Case {
    const char* label;
    bool admin, seller;
    QString protectedToken;
    bool enabled, orderAlert;
    const char* mode;
  };
  const Case cases[] = {
      {"seller and administrator", true, true, "p", true, true, "seller"},
      {"administrator without a token", true, false, "", false, true, "admin"},
      {"seller without a token", false, true, "", false, true, "seller"},
      {"anyone else", false, false, "p", false, false, ""},
  };
  for (const Case& c : cases) {
    const DashboardNotifierConfig config = notifier.configurationFor(c.admin, " http://x/api ", c.seller, c.protectedToken, paths);
    EXPECT_EQ(config.enabled, c.enabled) << c.label;
    EXPECT_EQ(config.orderAlertEnabled, c.orderAlert) << c.label;
    EXPECT_EQ(config.mode, c.mode) << c.label;
    EXPECT_EQ(config.apiBaseUrl, "http://x/api") << c.label;
  }
}

TEST_F(BackgroundNotifierSyncTest, ASellerGetsTheProtectedTokenTheSoundsAndARestart) {
  auto platform = std::make_unique<RecordingPlatform>();
  const auto steps = platform->steps;
  Preferences::instance().setString(QStringLiteral("kivo.seller.auto_print.sound_file_path"),
                                    QDir(support).filePath(QStringLiteral("deleted.mp3")));
  WindowsDashboardBackgroundNotifier notifier(options(std::move(platform)));
  test::runTask(notifier.sync(false, QStringLiteral("http://127.0.0.1:9/api"), true));

  const Json config = writtenConfig(notifier);
  std::vector<std::string> keys;
  for (const auto& [key, value] : config.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"enabled", "orderAlertEnabled", "mode", "apiBaseUrl", "authToken", "appUserModelId",
                                            "appName", "appProcessName", "appIconPath", "soundEnabled", "soundPath",
                                            "orderSoundPath", "centerOrderAlertEnabled", "pollIntervalSeconds",
                                            "orderRingerDurationSeconds", "statePath"}));
  EXPECT_EQ(config["enabled"], true);
  EXPECT_EQ(config["mode"], "seller");
  EXPECT_EQ(config["appUserModelId"], "com.kivo.app");
  EXPECT_EQ(config["appIconPath"], "/icons/kivo.png");
  EXPECT_EQ(config["soundEnabled"], true);
  // The seller's own sound is gone: the built-in notification sound; the new-order one is missing.
  EXPECT_EQ(QString::fromStdString(config["soundPath"]), QDir(support).filePath(QStringLiteral("notification.wav")));
  EXPECT_EQ(config["orderSoundPath"], "");
  EXPECT_EQ(config["pollIntervalSeconds"], 15);
  EXPECT_EQ(QString::fromStdString(config["statePath"]), notifier.paths().state);
  const auto plain = ProtectedStore::instance().unprotect(QByteArray::fromBase64(QByteArray::fromStdString(config["authToken"])));
  EXPECT_EQ(plain, QByteArray("secret-token-123"));
  EXPECT_EQ(*steps, (QStringList{"writeHelpers", "ensureStarters", "stopRetired", "stopHelpers", "announces", "startWatchdog"}));

  // An administrator's order sound is the notification sound; signing out stops and removes.
  steps->clear();
  Preferences::instance().remove(QStringLiteral("kivo.seller.auto_print.sound_file_path"));
  test::runTask(notifier.sync(true, QStringLiteral("http://127.0.0.1:9/api"), false));
  EXPECT_EQ(QString::fromStdString(writtenConfig(notifier)["orderSoundPath"]),
            QDir(support).filePath(QStringLiteral("notification.wav")));
  token.reset();
  steps->clear();
  test::runTask(notifier.sync(true, QStringLiteral("http://127.0.0.1:9/api"), false));
  EXPECT_EQ(writtenConfig(notifier)["enabled"], false);
  EXPECT_EQ(writtenConfig(notifier)["authToken"], "");
  EXPECT_EQ(*steps, (QStringList{"writeHelpers", "ensureStarters", "stopRetired", "stopHelpers", "silent", "removeStarters"}));
}

TEST_F(BackgroundNotifierSyncTest, OfSeveralWaitingSyncsOnlyTheNewestRuns) {
  auto platform = std::make_unique<RecordingPlatform>();
  const auto steps = platform->steps;
  auto o = options(std::move(platform));
  holdFirstWrite(o);
  WindowsDashboardBackgroundNotifier notifier(std::move(o));
  auto first = test::startTask(notifier.sync(false, QStringLiteral("http://a/api"), true));
  auto second = test::startTask(notifier.sync(false, QStringLiteral("http://b/api"), true));
  auto third = test::startTask(notifier.sync(false, QStringLiteral("http://c/api"), true));
  QCoreApplication::processEvents();
  EXPECT_TRUE(steps->isEmpty());
  releaseHeldSync();
  ASSERT_TRUE(first->wait(5000));
  ASSERT_TRUE(second->wait(5000));
  ASSERT_TRUE(third->wait(5000));
  EXPECT_EQ(steps->count(QStringLiteral("startWatchdog")), 2);
  EXPECT_EQ(writtenConfig(notifier)["apiBaseUrl"], "http://c/api");
}

// The real program behind a real sync: a sign-in held up in its steps and a sign-out after it.
class LinuxNotifierProcessesTest : public BackgroundNotifierSyncTest {
protected:
  void SetUp() override {
    BackgroundNotifierSyncTest::SetUp();
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QString runtime = QDir(home.path()).filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    BackgroundNotifierSyncTest::TearDown();
  }
  QByteArray m_savedRuntime;
};

TEST_F(LinuxNotifierProcessesTest, ASignOutAfterAHeldUpSignInLeavesNothingRunning) {
  auto platform = std::make_unique<LinuxDashboardNotifierPlatform>();
  const QString program = platform->program();
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  auto o = options(std::move(platform));
  holdFirstWrite(o);
  WindowsDashboardBackgroundNotifier notifier(std::move(o));
  const QString config = notifier.paths().config;

  // Signing in: runs until it is held before writing anything.
  auto signIn = test::startTask(notifier.sync(false, QStringLiteral("http://127.0.0.1:9/api"), true));
  QCoreApplication::processEvents();
  // Signing out meanwhile.
  token.reset();
  auto signOut = test::startTask(notifier.sync(false, QStringLiteral("http://127.0.0.1:9/api"), false));
  QCoreApplication::processEvents();
  releaseHeldSync();
  ASSERT_TRUE(signIn->wait(10000));
  ASSERT_TRUE(signOut->wait(10000));

  EXPECT_EQ(writtenConfig(notifier)["enabled"], false);
  EXPECT_FALSE(QFile::exists(LinuxDashboardNotifierPlatform::autostartEntryPath()));
  // Give a helper that might have survived time to start, then look for it.
  QTest::qWait(1500);
  EXPECT_TRUE(LinuxDashboardNotifierPlatform::processesOf(program, config).isEmpty());
  EXPECT_FALSE(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::watchdogLockPath()));
  EXPECT_FALSE(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::notifierLockPath()));
}

TEST_F(LinuxNotifierProcessesTest, SigningInStartsTheWatchdogAndTheNotifierAndWritesTheAutostartEntry) {
  auto platform = std::make_unique<LinuxDashboardNotifierPlatform>();
  const QString program = platform->program();
  WindowsDashboardBackgroundNotifier notifier(options(std::move(platform)));
  const QString config = notifier.paths().config;
  test::runTask(notifier.sync(false, QStringLiteral("http://127.0.0.1:9/api"), true));

  QFile entry(LinuxDashboardNotifierPlatform::autostartEntryPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                  .contains(QStringLiteral("Exec=") +
                            LinuxDashboardNotifierPlatform::desktopEntryExec(program, {"--watchdog", "--config", config})));
  QTRY_VERIFY_WITH_TIMEOUT(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::notifierLockPath()), 10000);
  EXPECT_TRUE(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::watchdogLockPath()));
  EXPECT_TRUE(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::applicationSignedInLockPath()));
  EXPECT_EQ(LinuxDashboardNotifierPlatform::processesOf(program, config).size(), 2);

  token.reset();
  test::runTask(notifier.sync(false, QStringLiteral("http://127.0.0.1:9/api"), true));
  EXPECT_TRUE(LinuxDashboardNotifierPlatform::processesOf(program, config).isEmpty());
  EXPECT_FALSE(QFile::exists(LinuxDashboardNotifierPlatform::autostartEntryPath()));
  EXPECT_FALSE(dashboard_notifier_locks::isLockHeld(dashboard_notifier_locks::applicationSignedInLockPath()));
}

TEST(DesktopEntryExec, QuotesEveryArgumentByTheDesktopEntryRules) {
  EXPECT_EQ(LinuxDashboardNotifierPlatform::desktopEntryExec(QStringLiteral("/opt/kivo/bin/kivo_dashboard_notifier"),
                                                             {QStringLiteral("--config"), QStringLiteral("/home/o'b $x/100%/a\"b\\c")}),
            QStringLiteral(R"("/opt/kivo/bin/kivo_dashboard_notifier" "--config" "/home/o'b \\$x/100%%/a\\"b\\\\c")"));
}

}  // namespace
}  // namespace kivo
