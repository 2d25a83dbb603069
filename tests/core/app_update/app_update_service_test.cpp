/*
 * Drives the update service against a fake server and a platform made of recording lambdas, so no
 * installer or script really runs. A check sends this build's version and turns the reply into a
 * decision. Launching that decision downloads the installer into the update folder, checks its
 * signature, starts the PowerShell script and waits for the script's line in the log before it
 * quits the app. Where a start fails or the line stays away, the tests follow the fallbacks
 * through the command interpreter, the shell and finally the file's address. The log is thus both
 * a signal to the service and the tests' record of the order of steps.
 */
#include "core/app_update/app_update_file_name.h"
#include "core/app_update/app_update_log.h"
#include "core/app_update/app_update_service.h"
#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// A file that cannot be opened reads as empty, so a log that was never written gives no messages
// and no failure.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log's messages without their time stamps.
QStringList logMessages() {
  QStringList messages;
  // Lines end in CRLF, so the split leaves an empty last piece, which the bracket check drops. The
  // message starts two characters after the closing bracket: in "[t] x" close is 2 and x is at 4.
  for (const QString& line : QString::fromUtf8(readAll(AppUpdateLog::logPath())).split(QStringLiteral("\r\n"))) {
    const qsizetype close = line.indexOf(QStringLiteral("] "));
    if (line.startsWith(QLatin1Char('[')) && close > 0) messages << line.mid(close + 2);
  }
  return messages;
}

// Writes past the service's own logger, to play the script or to leave older files behind. It
// creates the folder itself because a test may call it before the service has made one.
// ASSERT_TRUE needs a void function, and its failure ends only this call, not the caller.
void appendRaw(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
  file.write(bytes);
}

// Each test gets its own home folder, server and client. The flags at the end steer the platform's
// lambdas, which read them when they are called, so a test can set them before or after it builds
// the service, as long as that is before the launch.
class AppUpdateServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_fake.start());
    HttpClientSettings settings;
    settings.apiBaseUrl = QUrl(m_fake.apiBaseUrl());
    settings.backendBaseUri = QUrl(m_fake.baseUrl());
    settings.languageCode = [] { return QStringLiteral("en"); };
    // A token is set so that the download test can show that it does not travel with the installer
    // request.
    settings.accessToken = [] { return std::optional<QString>(QStringLiteral("secret-token")); };
    m_client = std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
  }

  // A Windows-like platform whose steps are recorded instead of run.
  AppUpdatePlatform windowsPlatform() {
    AppUpdatePlatform platform;
    platform.installerSupported = true;
    // Heartbeat lines must carry this process id to count, which is why the lines written by the
    // tests end in pid=42.
    platform.processId = [] { return qint64(42); };
    platform.executablePath = [] { return QStringLiteral("/opt/kivo/kivo_app"); };
    platform.startDetached = [this](const QString& program, const QStringList& arguments, const QString&) {
      // Recorded before the outcome is decided, so m_started also lists the attempts that failed.
      m_started << (QStringList{program} + arguments);
      if (m_failingPrograms.contains(program)) return false;
      // Plays the script by writing its start line with the path that follows -InstallerPath. The
      // check looks at the arguments and not at the program, so it also works when cmd.exe starts
      // PowerShell, while an installer started through cmd.exe lacks the argument and writes
      // nothing.
      if (m_writeHeartbeat && arguments.contains(QStringLiteral("-InstallerPath"))) {
        const QString installer = arguments.at(arguments.indexOf(QStringLiteral("-InstallerPath")) + 1);
        appendRaw(AppUpdateLog::logPath(), "[2026-12-15T10:00:01] updater_started installer=" + installer.toUtf8() +
                                               " app=/opt/kivo/kivo_app pid=42\r\n");
      }
      // In spite of its name, this flag is the answer for every program outside m_failingPrograms,
      // cmd.exe included.
      return m_powerShellStarts;
    };
    platform.openWithShell = [this](const QString& path) {
      m_shellOpened << path;
      return m_shellOpens;
    };
    platform.verifySignature = [this](const QString& path, const QString&) {
      m_verified << path;
      // A text set here is the reason for a refusal, and it turns up in the log; by default the
      // file is let through.
      return m_signatureFailure;
    };
    platform.quitApplication = [this] { ++m_quits; };
    return platform;
  }

  // Without a platform, the service is set up as on a machine that cannot run the installer, so a
  // launch goes to the update page. The returned service holds the fixture's client and lambdas
  // that capture the fixture, so it must not outlive the test.
  AppUpdateService service(std::optional<AppUpdatePlatform> platform = std::nullopt) {
    AppUpdateServiceOptions options;
    options.openUrl = [this](const QUrl& url) {
      m_opened << url;
      return m_opens;
    };
    AppUpdatePlatform noInstaller;
    noInstaller.installerSupported = false;
    options.platform = platform ? *platform : noInstaller;
    // These short times keep a missing heartbeat cheap: the wait ends after about 60 ms, which at
    // steps of 10 ms leaves about six looks at the log.
    options.heartbeatTimeout = 60ms;
    options.heartbeatInterval = 10ms;
    options.exitDelay = 1ms;
    return AppUpdateService(m_client.get(), QStringLiteral("https://kivo.example/download"), options);
  }

  // The name goes into the address unchanged, so a caller has to percent-encode it where needed.
  // The page and the download have different hosts, so the recorded addresses tell which of them
  // was used.
  AppUpdateDecision installerDecision(const QString& name = QStringLiteral("Kivo-Setup.exe")) {
    AppUpdateDecision decision;
    decision.forced = true;
    decision.latestVersion = QStringLiteral("2.0.0");
    decision.url = QStringLiteral("https://kivo.example/download");
    decision.downloadUrl = m_fake.baseUrl() + QStringLiteral("/files/") + name;
    return decision;
  }

  // The home folder is declared first, so it is there before the members below it and goes after
  // them; likewise the client is destroyed before the server it talks to.
  test::TempHome m_home;
  test::FakeService m_fake;
  std::unique_ptr<KivoHttpClient> m_client;
  QList<QUrl> m_opened;
  bool m_opens = true;
  QList<QStringList> m_started;
  bool m_powerShellStarts = true;
  QStringList m_failingPrograms;  // these never start
  // When off, the script seems to start but never reports, which leads to the fallback after the
  // heartbeat wait.
  bool m_writeHeartbeat = true;
  QStringList m_shellOpened;
  bool m_shellOpens = true;
  QStringList m_verified;
  QString m_signatureFailure;
  int m_quits = 0;
};

TEST_F(AppUpdateServiceTest, VersionCheckAsksForThisBuildAndDecides) {
  struct Case {
    const char* name;
    FakeResponse reply;
    bool decided;
    bool forced;
  };
  // The running build is 1.1.45 with build number 96, so the second row names exactly this build,
  // and its force flag has no effect. An answer of 200 without a body means that there is no
  // update, not that the check failed.
  const Case cases[] = {
      {"same version", FakeResponse::json(200, Json{{"latest_version", "1.1.45"}}), false, false},
      {"same version with build record",
       FakeResponse::json(200, Json{{"latest_version", "1.1.45+96"}, {"force_update", true}}), false, false},
      {"minimum 9.0", FakeResponse::json(200, Json{{"latest_version", "1.1.45"}, {"min_supported_version", "9.0"}}),
       true, true},
      {"newer", FakeResponse::json(200, Json{{"latest_version", "1.1.46"}}), true, false},
      {"empty body", FakeResponse(200), false, false},
  };
  for (const auto& c : cases) {
    // Requests are cleared for each row so that the count of one below belongs to this check
    // alone.
    m_fake.clearRequests();
    m_fake.on("GET", "/api/app/version-check", c.reply);
    AppUpdateService updates = service();
    const auto decision = test::runTask(updates.checkForUpdate());
    ASSERT_EQ(decision.has_value(), c.decided) << c.name;
    if (decision) {
      EXPECT_EQ(decision->forced, c.forced) << c.name;
    }
    const auto requests = m_fake.requestsTo("GET", "/api/app/version-check");
    ASSERT_EQ(requests.size(), 1) << c.name;
    EXPECT_EQ(requests[0].queryValue("platform"), QStringLiteral("windows"));
    EXPECT_EQ(requests[0].queryValue("version"), QStringLiteral("1.1.45"));
    EXPECT_EQ(requests[0].queryValue("build"), QStringLiteral("96"));
  }
}

TEST_F(AppUpdateServiceTest, MalformedRepliesAndTransportErrorsFailTheCheck) {
  AppUpdateService updates = service();
  // A value of the wrong type and a reply of the wrong shape both end in JsonReadError, an error
  // status in ApiException. None of them is passed off as "no update", so the caller can tell a
  // failed check from an up-to-date program.
  m_fake.on("GET", "/api/app/version-check", FakeResponse::json(200, Json{{"latest_version", 2}}));
  EXPECT_THROW(test::runTask(updates.checkForUpdate()), json::JsonReadError);
  m_fake.on("GET", "/api/app/version-check", FakeResponse::json(200, Json::array({1})));
  EXPECT_THROW(test::runTask(updates.checkForUpdate()), json::JsonReadError);
  m_fake.on("GET", "/api/app/version-check", FakeResponse::json(500, Json{{"message", "down"}}));
  EXPECT_THROW(test::runTask(updates.checkForUpdate()), ApiException);
}

TEST_F(AppUpdateServiceTest, DownloadStreamsIntoTheUpdateFolderWithProgressAndNoToken) {
  const QByteArray installer(200'000, 'k');
  // The body arrives in pieces with short pauses, which gives the progress callback steps to
  // report.
  m_fake.on("GET", "/files/Kivo-Setup.exe",
            FakeResponse::text(200, installer, "application/octet-stream").withBodyInChunks(4, 5ms));
  const QString target = QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe"));
  // An older file already lies at the target. The comparison with the whole body below shows that
  // it is replaced, neither kept nor appended to.
  appendRaw(target, "an older installer");
  QList<double> fractions;
  AppUpdateService updates = service();
  const QString path =
      test::runTask(updates.downloadWindowsInstaller(installerDecision(), [&](double f) { fractions << f; }));
  EXPECT_EQ(QDir::fromNativeSeparators(path), target);
  EXPECT_EQ(readAll(path), installer);
  ASSERT_FALSE(fractions.isEmpty());
  EXPECT_DOUBLE_EQ(fractions.last(), 1.0);
  // A report of 0 is not expected: each fraction lies above 0, and the last one is 1.
  for (double f : fractions) EXPECT_TRUE(f > 0.0 && f <= 1.0);
  // The token is meant for the API, while a download address comes from the reply and may name
  // another host, so the request must go out without it.
  EXPECT_FALSE(m_fake.requestsTo("GET", "/files/Kivo-Setup.exe").at(0).hasHeader("authorization"));
}

TEST_F(AppUpdateServiceTest, FailedDownloadsLeaveNoFile) {
  AppUpdateService updates = service();
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(404, "missing"));
  EXPECT_THROW(test::runTask(updates.downloadWindowsInstaller(installerDecision())), ApiException);
  // A connection closed without an answer gives NetworkException, whereas the answered 404 above
  // gives ApiException.
  FakeResponse cut(200);
  cut.closeWithoutAnswer = true;
  m_fake.on("GET", "/files/Kivo-Setup.exe", cut);
  EXPECT_THROW(test::runTask(updates.downloadWindowsInstaller(installerDecision())), NetworkException);
  // A file left under the installer's name after a failure could later be taken for a complete
  // download.
  EXPECT_FALSE(QFileInfo::exists(QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe"))));

  // The page address does not end in an installer extension, so this decision has nothing to
  // download, and the attempt is refused with a message of its own.
  AppUpdateDecision pageOnly;
  pageOnly.latestVersion = QStringLiteral("2.0.0");
  pageOnly.url = QStringLiteral("https://kivo.example/download");
  try {
    test::runTask(updates.downloadWindowsInstaller(pageOnly));
    FAIL() << "expected AppUpdateException";
  } catch (const AppUpdateException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("No downloadable Windows installer URL."));
  }
}

TEST_F(AppUpdateServiceTest, WithoutAWindowsInstallerItLogsAndOpensTheUpdatePage) {
  AppUpdateService updates = service();
  // The decision does carry a download address, but it is not used on a platform without installer
  // support.
  test::runTask(updates.launchUpdate(installerDecision()));
  EXPECT_EQ(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://kivo.example/download"))});
  EXPECT_EQ(m_fake.requestCount(), 0);  // nothing is downloaded
  EXPECT_EQ(logMessages(), QStringList{QStringLiteral(
                               "launch_update_skipped reason=windows_installer_unsupported url=https://kivo.example/download")});

  // There is no further fallback behind the update page, so if it cannot be opened the caller
  // learns of it by an exception.
  m_opens = false;
  try {
    test::runTask(updates.launchUpdate(installerDecision()));
    FAIL() << "expected AppUpdateException";
  } catch (const AppUpdateException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Unable to start update."));
  }
}

TEST_F(AppUpdateServiceTest, OnlyWebAndStoreAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Only http, https and the store scheme pass. Other schemes could open local programs or system
  // settings on the word of a server reply. ms-settings starts with the same letters as the store
  // scheme, so comparing a short prefix would not do.
  const Case cases[] = {
      {"https://kivo.example/download", true},
      {"http://kivo.example/download", true},
      {"ms-windows-store://pdp/?productid=9N", true},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"javascript:alert(1)", false},
      {"ms-settings:privacy", false},
      {"", false},
  };
  for (const auto& c : cases) {
    m_opened.clear();
    AppUpdateDecision decision;
    decision.available = true;
    decision.latestVersion = QStringLiteral("2.0.0");
    decision.url = QString::fromUtf8(c.url);
    AppUpdateService updates = service();
    bool failed = false;
    try {
      test::runTask(updates.launchUpdate(decision));
    } catch (const AppUpdateException&) {
      failed = true;
    }
    EXPECT_EQ(failed, !c.opened) << c.url;
    EXPECT_EQ(m_opened.size(), c.opened ? 1 : 0) << c.url;
  }
  // The log keeps growing over all rows, so it is searched for the line and not compared as a
  // whole.
  EXPECT_TRUE(logMessages().contains(QStringLiteral("launch_external_refused scheme=javascript")));
}

TEST_F(AppUpdateServiceTest, UpdaterHandsOverAfterItsHeartbeatAndQuits) {
  // The server's route is given in decoded form, while the address below carries a%20b%26c.exe. On
  // disk the file is a_b_c.exe: the escapes are decoded first, then the blank and the ampersand
  // become an underscore each.
  m_fake.on("GET", "/files/a b&c.exe", FakeResponse::text(200, "MZ installer", "application/octet-stream"));
  AppUpdateService updates = service(windowsPlatform());
  test::runTask(updates.launchUpdate(installerDecision(QStringLiteral("a%20b%26c.exe"))));

  const QString folder = AppUpdateLog::updateFolderPath();
  const QString installer = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("a_b_c.exe")));
  const QString script = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("update-and-restart.ps1")));
  // The signature is checked on the saved file, under the same path that the script is given to
  // install.
  EXPECT_EQ(m_verified, QStringList{installer});
  ASSERT_EQ(m_started.size(), 1);
  // The working folder is the one that holds the executable. The log path is the file the service
  // watches, so the script's first line reaches it there. cmd.exe has no part in this as long as
  // PowerShell starts directly.
  EXPECT_EQ(m_started[0], (QStringList{"powershell.exe", "-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle",
                                       "Hidden", "-File", script, "-CurrentPid", "42", "-InstallerPath", installer,
                                       "-AppExePath", "/opt/kivo/kivo_app", "-AppWorkingDir", "/opt/kivo", "-LogPath",
                                       AppUpdateLog::logPath()}));
  EXPECT_TRUE(readAll(script).contains("updater_started"));
  EXPECT_EQ(m_quits, 1);
  EXPECT_TRUE(m_shellOpened.isEmpty());
  const QStringList messages = logMessages();
  // The fourth line comes from the platform lambda playing the script, the others from the
  // service. The exit line after it shows that the app quits only once the heartbeat is there.
  ASSERT_EQ(messages.size(), 5);
  EXPECT_EQ(messages[0], QStringLiteral("launch_update_start version=2.0.0 download=") +
                             installerDecision(QStringLiteral("a%20b%26c.exe")).downloadUrl);
  EXPECT_EQ(messages[1], QStringLiteral("download_complete path=") + installer + QStringLiteral(" version=2.0.0"));
  EXPECT_EQ(messages[2], QStringLiteral("launch_updater_script script=") + script + QStringLiteral(" installer=") +
                             installer + QStringLiteral(" pid=42"));
  EXPECT_TRUE(messages[3].startsWith(QStringLiteral("updater_started")));
  EXPECT_EQ(messages[4], QStringLiteral("exiting_current_app_for_update"));
}

TEST_F(AppUpdateServiceTest, OldLinesAreNoHeartbeatSoTheInstallerStartsDirectly) {
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(200, "MZ installer", "application/octet-stream"));
  const QString installer =
      QDir::toNativeSeparators(QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe")));
  // A heartbeat of an earlier attempt, for the same process and installer.
  appendRaw(AppUpdateLog::logPath(),
            "[2026-12-14T09:00:00] updater_started installer=" + installer.toUtf8() + " app=x pid=42\r\n");
  // By its content the older line would pass as a heartbeat, since process id and installer both
  // match. Only its place in the log, before this launch, rules it out, so the service must look
  // at nothing but what was added since.
  m_writeHeartbeat = false;
  AppUpdateService updates = service(windowsPlatform());
  test::runTask(updates.launchUpdate(installerDecision()));
  // The app stays open because no script has confirmed that it will install the update and start
  // the app again.
  EXPECT_EQ(m_quits, 0);
  EXPECT_EQ(m_shellOpened, QStringList{installer});
  const QStringList messages = logMessages();
  EXPECT_EQ(messages.mid(messages.size() - 2),
            (QStringList{QStringLiteral("launch_updater_script_no_heartbeat_fallback"),
                         QStringLiteral("launch_local_installer path=") + installer}));
}

TEST_F(AppUpdateServiceTest, PowerShellThatCannotStartFallsBackToTheInstallerThenItsFileAddress) {
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(200, "MZ installer", "application/octet-stream"));
  // This makes cmd.exe fail as well as PowerShell. With the shell refusing too, each way to start
  // a program is closed, and only the file's address is left to try.
  m_powerShellStarts = false;
  m_shellOpens = false;
  AppUpdateService updates = service(windowsPlatform());
  test::runTask(updates.launchUpdate(installerDecision()));
  const QString installer =
      QDir::toNativeSeparators(QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe")));
  // Here a file address is opened, although the same scheme is refused when it comes from a server
  // reply: this one is built from the path of the installer the service itself has just saved and
  // checked.
  EXPECT_EQ(m_opened, QList<QUrl>{QUrl::fromLocalFile(installer)});
  // Every start was tried: PowerShell itself and through the command interpreter, then the
  // installer through the shell and through the command interpreter.
  QStringList programs;
  for (const QStringList& started : m_started) {
    // The recorded list holds cmd.exe, /c, start and the empty title, so index 4 is the program
    // that start runs. value(4) gives an empty string on a shorter list, where at(4) would stop
    // the program.
    programs << (started.first() == QLatin1String("cmd.exe") ? QStringLiteral("cmd.exe start ") + started.value(4) : started.first());
  }
  EXPECT_EQ(programs, (QStringList{"powershell.exe", "cmd.exe start powershell.exe", "cmd.exe start " + installer}));
  const QStringList messages = logMessages();
  EXPECT_EQ(messages.mid(messages.size() - 3),
            (QStringList{QStringLiteral("launch_updater_script_failed_fallback"), QStringLiteral("launch_local_installer path=") + installer,
                         QStringLiteral("launch_local_installer_cmd path=") + installer}));
}

TEST_F(AppUpdateServiceTest, APowerShellThatCannotStartItselfIsStartedThroughTheCommandInterpreter) {
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(200, "MZ installer", "application/octet-stream"));
  // Only the direct start fails. cmd.exe is not on the list, so the second attempt succeeds and
  // the script's start line is written.
  m_failingPrograms = QStringList{QStringLiteral("powershell.exe")};
  AppUpdateService updates = service(windowsPlatform());
  test::runTask(updates.launchUpdate(installerDecision()));
  const QString folder = AppUpdateLog::updateFolderPath();
  const QString installer = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("Kivo-Setup.exe")));
  const QString script = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("update-and-restart.ps1")));
  const QStringList updater{"-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle", "Hidden", "-File", script,
                            "-CurrentPid", "42", "-InstallerPath", installer, "-AppExePath", "/opt/kivo/kivo_app",
                            "-AppWorkingDir", "/opt/kivo", "-LogPath", AppUpdateLog::logPath()};
  ASSERT_EQ(m_started.size(), 2);
  EXPECT_EQ(m_started[0], QStringList{"powershell.exe"} + updater);
  EXPECT_EQ(m_started[1], (QStringList{"cmd.exe", "/c", "start", "", "powershell.exe"} + updater));
  // Started so, the script's heartbeat hands the update over as a direct start does.
  EXPECT_EQ(m_quits, 1);
  EXPECT_TRUE(m_shellOpened.isEmpty());
  EXPECT_EQ(logMessages().last(), QStringLiteral("exiting_current_app_for_update"));
}

TEST_F(AppUpdateServiceTest, AnInstallerTheShellCannotStartIsStartedThroughTheCommandInterpreter) {
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(200, "MZ installer", "application/octet-stream"));
  // The script does get started, by way of cmd.exe, but it stays silent. The service waits in
  // vain, turns to the installer, and is then refused by the shell too.
  m_failingPrograms = QStringList{QStringLiteral("powershell.exe")};
  m_writeHeartbeat = false;
  m_shellOpens = false;
  AppUpdateService updates = service(windowsPlatform());
  test::runTask(updates.launchUpdate(installerDecision()));
  const QString installer =
      QDir::toNativeSeparators(QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe")));
  EXPECT_EQ(m_shellOpened, QStringList{installer});
  ASSERT_FALSE(m_started.isEmpty());
  // Only the last start is compared, because the two attempts to start the script come before it.
  EXPECT_EQ(m_started.last(), (QStringList{"cmd.exe", "/c", "start", "", installer}));
  // Once cmd.exe has started the installer, the file's address is not tried any more.
  EXPECT_TRUE(m_opened.isEmpty());
  EXPECT_EQ(m_quits, 0);
  const QStringList messages = logMessages();
  EXPECT_EQ(messages.mid(messages.size() - 3),
            (QStringList{QStringLiteral("launch_updater_script_no_heartbeat_fallback"),
                         QStringLiteral("launch_local_installer path=") + installer,
                         QStringLiteral("launch_local_installer_cmd path=") + installer}));
}

TEST_F(AppUpdateServiceTest, AFailedSignatureDeletesTheFileAndStartsNothing) {
  m_fake.on("GET", "/files/Kivo-Setup.exe", FakeResponse::text(200, "MZ tampered", "application/octet-stream"));
  m_signatureFailure = QStringLiteral("signature_untrusted");
  AppUpdateService updates = service(windowsPlatform());
  // A refused signature ends the launch with an exception and not with a fallback, since the
  // fallbacks would run the very file that was refused.
  EXPECT_THROW(test::runTask(updates.launchUpdate(installerDecision())), AppUpdateException);
  const QString installer =
      QDir::toNativeSeparators(QDir(AppUpdateLog::updateFolderPath()).filePath(QStringLiteral("Kivo-Setup.exe")));
  // The file is deleted as well, so that nothing can start it from the update folder later.
  EXPECT_FALSE(QFileInfo::exists(installer));
  EXPECT_TRUE(m_started.isEmpty());
  EXPECT_TRUE(m_shellOpened.isEmpty());
  EXPECT_TRUE(m_opened.isEmpty());
  EXPECT_EQ(logMessages().last(), QStringLiteral("signature_untrusted path=") + installer);
}

TEST_F(AppUpdateServiceTest, TheLogOpensOnlyOnceItExists) {
  AppUpdateService updates = service();
  // A log that does not exist yet gives false and opens nothing; it is no error.
  EXPECT_FALSE(test::runTask(updates.openWindowsUpdateLog()));
  EXPECT_TRUE(m_opened.isEmpty());
  // One appended line is enough to create the log, after which the same service opens it as a
  // local file address.
  AppUpdateLog::append(QStringLiteral("installer_start"), QDateTime::currentDateTime());
  EXPECT_TRUE(test::runTask(updates.openWindowsUpdateLog()));
  EXPECT_EQ(m_opened, QList<QUrl>{QUrl::fromLocalFile(test::runTask(updates.windowsUpdateLogPath()))});
}

}  // namespace
}  // namespace kivo
