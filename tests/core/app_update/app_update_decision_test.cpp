/*
 * Pins down the parts of the updater that need neither network nor process, mostly as tables of
 * inputs and expected results. A server reply becomes an AppUpdatePayload and, together with the
 * running version, an optional AppUpdateDecision, which in turn yields a download address and an
 * installer file name. Command lines are quoted for the program that will read them. The log
 * format and the script text are checked as well, because the app recognizes the running script by
 * a line that the script writes to the log.
 */
#include "core/app_update/app_update_decision.h"
#include "core/app_update/app_update_file_name.h"
#include "core/app_update/app_update_log.h"
#include "core/app_update/app_update_payload.h"
#include "core/app_update/app_update_script.h"
#include "core/app_update/app_update_service.h"
#include "core/app_update/app_update_version.h"
#include "core/app_update/windows_command_line.h"
#include "core/utils/json_read.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Handed to fromMap as the configured page, so a result equal to it shows that the reply named no
// page of its own.
const QString kWebsite = QStringLiteral("https://kivo.example/download");

// expected is exactly 1, 0 or -1, not just a sign, because results are compared for equality.
struct VersionCase {
  const char* a;
  const char* b;
  int expected;
};

TEST(AppUpdateVersions, ComparePieceByPiece) {
  // Pieces compare as numbers, so 1.10 is above 1.9 and 2 is below 10. A missing piece counts as
  // 0, which makes 1.2 equal to 1.2.0 and the empty text equal to 0, and so does a piece that is
  // no number: 1.x.2 equals 1.0.2. A leading V is ignored.
  const VersionCase cases[] = {
      {"1.10", "1.9", 1},     {"1.2", "1.2.0", 0},     {"V1.3", "1.3", 0},      {"1.1.9", "1.2", -1},
      {"1.1.45", "1.1.45+96", 0},  // a build record is not a newer version
      {"1.1.45+96", "1.1.45+97", 0}, {"1.2.3+4", "1.2.4", -1}, {"", "0", 0},   {"2", "10", -1},
      {"1.x.2", "1.0.2", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " vs " << c.b;
    // The swapped call must give the negated result, so each row covers both directions.
    EXPECT_EQ(compareVersions(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.expected) << c.b << " vs " << c.a;
  }
}

// forced and available matter only where decided is true; otherwise the loop moves on before it
// looks at them.
struct DecisionCase {
  const char* name;
  const char* running;
  Json reply;
  bool decided;
  bool forced;
  bool available;
};

TEST(AppUpdateDecisions, FromTheReplyAndTheRunningVersion) {
  // A decision needs either a latest version above the running one, which sets available, or a
  // minimum above it, which sets forced. Running 1.1.45 with latest 1.1.45 and minimum 9.0 is
  // therefore forced but not available. The force flag alone brings no decision about, and without
  // a latest version even a minimum of 9.0 is ignored. Only a JSON true forces: the number 1 and
  // the text "true" leave the update optional.
  const DecisionCase cases[] = {
      {"same version, no minimum", "1.1.45", Json{{"latest_version", "1.1.45"}}, false, false, false},
      {"same version with build", "1.1.45", Json{{"latest_version", "1.1.45+96"}, {"force_update", true}}, false,
       false, false},
      {"minimum above running", "1.1.45", Json{{"latest_version", "1.1.45"}, {"min_supported_version", "9.0"}}, true,
       true, false},
      {"newer optional", "1.2.0", Json{{"latest_version", "1.2.1"}, {"min_supported_version", "1.2.0"}}, true, false,
       true},
      {"newer forced by flag", "1.2.0",
       Json{{"latest_version", "1.2.1"}, {"min_supported_version", "1.2.0"}, {"force_update", true}}, true, true,
       true},
      {"minimum only", "1.1.9", Json{{"latest_version", "1.1.9"}, {"min_supported_version", "1.2"}}, true, true,
       false},
      {"force as number", "1.2.0", Json{{"latest_version", "1.2.1"}, {"force_update", 1}}, true, false, true},
      {"force as string", "1.2.0", Json{{"latest_version", "1.2.1"}, {"force_update", "true"}}, true, false, true},
      {"no latest version", "1.0", Json{{"min_supported_version", "9.0"}}, false, false, false},
      {"running newer", "2.0", Json{{"latest_version", "1.9"}, {"force_update", true}}, false, false, false},
  };
  for (const auto& c : cases) {
    const auto decision =
        AppUpdateDecision::fromPayload(AppUpdatePayload::fromMap(c.reply, kWebsite), QString::fromUtf8(c.running));
    ASSERT_EQ(decision.has_value(), c.decided) << c.name;
    if (!decision) continue;
    EXPECT_EQ(decision->forced, c.forced) << c.name;
    EXPECT_EQ(decision->available, c.available) << c.name;
    // The version is filled in even when only the minimum led to the decision; the default
    // installer file name is built from it.
    EXPECT_FALSE(decision->latestVersion.isEmpty()) << c.name;
  }
}

TEST(AppUpdatePayloads, TextKeysMustBeStrings) {
  // A value of the wrong type is refused and not turned into text. Null is the exception and
  // passes, as the last check shows.
  for (const char* key : {"latest_version", "min_supported_version", "store_url", "website_url", "download_url",
                          "download_name"}) {
    EXPECT_THROW(AppUpdatePayload::fromMap(Json{{key, 1}}, kWebsite), json::JsonReadError) << key;
    EXPECT_THROW(AppUpdatePayload::fromMap(Json{{key, Json::object()}}, kWebsite), json::JsonReadError) << key;
  }
  EXPECT_NO_THROW(AppUpdatePayload::fromMap(Json{{"latest_version", nullptr}}, kWebsite));
}

TEST(AppUpdatePayloads, UpdatePageFallsBackToTheConfiguredWebsite) {
  // Text is trimmed, so " 2.0 " becomes 2.0. The reply has no website_url, so the configured page
  // takes its place, and as store_url is empty that page also becomes the decision's url.
  const auto fallback = AppUpdatePayload::fromMap(Json{{"latest_version", " 2.0 "}, {"store_url", ""}}, kWebsite);
  EXPECT_EQ(fallback.latestVersion, QStringLiteral("2.0"));
  EXPECT_EQ(fallback.websiteUrl, kWebsite);
  const auto decided = AppUpdateDecision::fromPayload(fallback, QStringLiteral("1.0"));
  ASSERT_TRUE(decided);
  EXPECT_EQ(decided->url, kWebsite);

  // A website_url that is present but empty is not the same as an absent one: it stays empty, the
  // configured page does not step in, and the decision has no page to open.
  const auto emptied =
      AppUpdatePayload::fromMap(Json{{"latest_version", "2.0"}, {"store_url", ""}, {"website_url", ""}}, kWebsite);
  EXPECT_EQ(emptied.websiteUrl, QString());
  EXPECT_EQ(AppUpdateDecision::fromPayload(emptied, QStringLiteral("1.0"))->url, QString());

  // A store address that is not empty goes before the configured page, and it is trimmed like the
  // version.
  const auto store = AppUpdatePayload::fromMap(
      Json{{"latest_version", "2.0"}, {"store_url", " ms-windows-store://pdp/?productid=X "}}, kWebsite);
  EXPECT_EQ(AppUpdateDecision::fromPayload(store, QStringLiteral("1.0"))->url,
            QStringLiteral("ms-windows-store://pdp/?productid=X"));
}

TEST(AppUpdateDecisions, PreferredDownloadAddress) {
  struct Case {
    const char* downloadUrl;
    const char* url;
    const char* expected;
  };
  // A download address of its own is taken first. Otherwise the page address serves, but only if
  // it ends in an installer extension, in upper or lower case: Setup.EXE counts, while
  // setup.exe?v=2 ends in its query and gives nothing.
  const Case cases[] = {
      {"https://cdn.example/a.exe", "https://kivo.example", "https://cdn.example/a.exe"},
      {"", "https://kivo.example/Setup.EXE", "https://kivo.example/Setup.EXE"},
      {"", "https://kivo.example/app.msixbundle", "https://kivo.example/app.msixbundle"},
      {"", "https://kivo.example/Kivo.appinstaller", "https://kivo.example/Kivo.appinstaller"},
      {"", "https://kivo.example/setup.exe?v=2", ""},
      {"", "https://kivo.example/download", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    AppUpdateDecision decision;
    decision.downloadUrl = QString::fromUtf8(c.downloadUrl);
    decision.url = QString::fromUtf8(c.url);
    EXPECT_EQ(decision.preferredDownloadUrl(), QString::fromUtf8(c.expected)) << c.url;
  }
}

TEST(AppUpdateFileNames, SafeForTheUpdateFolderAndCommandLines) {
  struct Case {
    const char* downloadName;
    const char* downloadUrl;
    const char* expected;
  };
  // The given name is tried first, then the last part of the address with its percent escapes
  // decoded, then a default built from the version. Outer blanks are trimmed, a run of blanks
  // becomes one underscore, and other characters outside the allowed set become one each. In the
  // calc.exe row the quote, the blank, the ampersand and the second blank thus give four
  // underscores.
  const Case cases[] = {
      {"a/b:c*.exe", "", "a_b_c_.exe"},
      {"", "https://cdn.example/files/", "Brevant-Kivo-Setup-2.0.exe"},
      {"", "https://cdn.example/files/Kivo%20Setup.exe", "Kivo_Setup.exe"},
      {"  Kivo   Setup  .msix ", "", "Kivo_Setup_.msix"},
      {"evil\" & calc.exe", "", "evil____calc.exe"},
      {"$(Invoke-Bad).exe", "", "__Invoke-Bad_.exe"},
      {"payload.ps1", "", "Brevant-Kivo-Setup-2.0.exe"},        // not an installer
      {"update-and-restart.ps1", "", "Brevant-Kivo-Setup-2.0.exe"},  // the script's own name
      {"UPDATE.LOG", "", "Brevant-Kivo-Setup-2.0.exe"},          // the log's own name
      {"..", "", "Brevant-Kivo-Setup-2.0.exe"},
      {"كيفو.exe", "", "____.exe"},
  };
  for (const auto& c : cases) {
    AppUpdateDecision decision;
    decision.latestVersion = QStringLiteral("2.0");
    decision.downloadName = QString::fromUtf8(c.downloadName);
    decision.downloadUrl = QString::fromUtf8(c.downloadUrl);
    // Rows without an address get one that ends in x.exe. A refused name such as payload.ps1 is
    // thereby seen to lead straight to the default name and not to the name in the address.
    if (decision.downloadUrl.isEmpty()) decision.downloadUrl = QStringLiteral("https://cdn.example/x.exe");
    EXPECT_EQ(installerFileNameFor(decision), QString::fromUtf8(c.expected)) << c.downloadName << c.downloadUrl;
  }
  // An empty version is replaced by the word latest. Slashes in a version become underscores, so
  // the result stays a single file name and cannot lead into another folder.
  EXPECT_EQ(defaultInstallerFileName(QStringLiteral("")), QStringLiteral("Brevant-Kivo-Setup-latest.exe"));
  EXPECT_EQ(defaultInstallerFileName(QStringLiteral("1.0/../x")), QStringLiteral("Brevant-Kivo-Setup-1.0_.._x.exe"));
}

TEST(WindowsCommandLines, ArgumentsSurviveTheRoundTrip) {
  struct Case {
    const char* argument;
    const char* quoted;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"", "\"\""},
      {"C:\\Program Files\\Kivo\\kivo.exe", "\"C:\\Program Files\\Kivo\\kivo.exe\""},
      {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      {"C:\\no\\space\\", "C:\\no\\space\\"},
      {"x & calc", "\"x & calc\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteWindowsArgument(c.argument), c.quoted) << c.argument;
  // The empty argument stays as a pair of quotes; if it were dropped, the arguments after it would
  // move up by one.
  EXPECT_EQ(buildWindowsCommandLine("powershell.exe", {"-File", "C:\\t m\\u.ps1", ""}),
            "powershell.exe -File \"C:\\t m\\u.ps1\" \"\"");
}

// cmd.exe reads its own line by its own rules: outside quotes it runs "&", "|", "<", ">" and "^",
// and it expands "%...%" even inside them. Every argument after "/c start" is quoted for it, and
// what no quoting keeps literal builds no line at all.
TEST(WindowsCommandLines, TheCommandInterpreterGetsEveryArgumentQuotedOrNoLine) {
  struct Case {
    const char* rule;
    std::vector<std::string> arguments;
    const char* line;  // "": refused
  };
  // The empty argument after start is the window title. start takes a first argument in quotes as
  // the title, so without it the quoted installer path would be read as one and not be run.
  const Case cases[] = {
      {"the installer in a folder with a blank",
       {"/c", "start", "", R"(C:\Users\Mona Ali\AppData\Local\Temp\kivo-updates\Kivo-Setup.exe)"},
       R"(cmd.exe /c start "" "C:\Users\Mona Ali\AppData\Local\Temp\kivo-updates\Kivo-Setup.exe")"},
      {"an ampersand without a blank is quoted all the same",
       {"/c", "start", "", R"(C:\Users\A&B\Temp\kivo-updates\a_b&c.exe)"},
       R"(cmd.exe /c start "" "C:\Users\A&B\Temp\kivo-updates\a_b&c.exe")"},
      {"the updater script through PowerShell",
       {"/c", "start", "", "powershell.exe", "-NoProfile", "-File", R"(C:\T (x86)^1\u.ps1)", "-CurrentPid", "42",
        "-AppWorkingDir", R"(C:\Program Files\Kivo\)"},
       R"(cmd.exe /c start "" "powershell.exe" "-NoProfile" "-File" "C:\T (x86)^1\u.ps1" "-CurrentPid" "42" )"
       R"("-AppWorkingDir" "C:\Program Files\Kivo\\")"},
      {"a percent sign is expanded even inside quotes", {"/c", "start", "", R"(C:\Temp\%PATH%.exe)"}, ""},
      {"an exclamation mark is expanded where delayed expansion is on", {"/c", "start", "", R"(C:\Temp\go!.exe)"}, ""},
      {"a double quote ends any quoting", {"/c", "start", "", R"(C:\Temp\a"b.exe)"}, ""},
      {"a line break ends the command", {"/c", "start", "", "C:\\Temp\\a\nb.exe"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buildWindowsCommandLine("cmd.exe", c.arguments), c.line) << c.rule;
    // The interpreter is told by its file name, wherever it lies and however it is written.
    const std::string line = c.line;
    // Only the program differs here, so the expected line is the full path plus whatever follows
    // the seven characters of cmd.exe. A refused row stays empty.
    EXPECT_EQ(buildWindowsCommandLine(R"(C:\Windows\System32\CMD.EXE)", c.arguments),
              line.empty() ? line : R"(C:\Windows\System32\CMD.EXE)" + line.substr(7))
        << c.rule;
  }
  // Any other program reads its line as the C runtime does.
  EXPECT_EQ(buildWindowsCommandLine("kivo_app.exe", {R"(C:\A&B\x.exe)"}), R"(kivo_app.exe C:\A&B\x.exe)");
}

TEST(UpdaterHeartbeat, OnlyTheScriptsStartLineForThisProcessAndInstaller) {
  const QString installer = QStringLiteral("C:\\Temp\\kivo-updates\\Setup.exe");
  struct Case {
    const char* line;
    bool heartbeat;
  };
  // The installer path matches in any letter case, as Windows file names do, but the process id
  // must match whole: neither pid=421 nor xpid=42 stands for 42. The app's own
  // launch_updater_script line names the same installer and process, yet it only says that a start
  // was tried, so it does not count.
  const Case cases[] = {
      {"[2026-12-15T10:00:00] updater_started installer=C:\\Temp\\kivo-updates\\Setup.exe app=C:\\k.exe pid=42", true},
      {"[2026-12-15T10:00:00] updater_started installer=c:\\temp\\KIVO-UPDATES\\setup.exe app=C:\\k.exe pid=42", true},
      {"[2026-12-15T10:00:00] updater_started installer=C:\\Temp\\kivo-updates\\Setup.exe app=C:\\k.exe pid=421", false},
      {"[2026-12-15T10:00:00] updater_started installer=C:\\Temp\\kivo-updates\\Other.exe app=C:\\k.exe pid=42", false},
      {"[2026-12-15T10:00:00.000] launch_updater_script script=s installer=C:\\Temp\\kivo-updates\\Setup.exe pid=42",
       false},
      {"[2026-12-15T10:00:00] updater_started installer=C:\\Temp\\kivo-updates\\Setup.exe app=C:\\k.exe xpid=42", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isUpdaterHeartbeatLine(QString::fromUtf8(c.line), 42, installer), c.heartbeat) << c.line;
  }
}

TEST(UpdateLog, LineFormat) {
  // Milliseconds are padded to three digits, so 67 is written as .067. The script's own time
  // stamps have no milliseconds, so both forms occur in one log.
  const QDateTime time(QDate(2026, 12, 15), QTime(10, 4, 5, 67), Qt::LocalTime);
  EXPECT_EQ(AppUpdateLog::formatLine(time, QStringLiteral("installer_start")),
            QByteArray("[2026-12-15T10:04:05.067] installer_start\r\n"));
  // Only the ends are compared, since the folders before them depend on the machine.
  EXPECT_TRUE(AppUpdateLog::updateFolderPath().endsWith(QStringLiteral("kivo-updates")));
  EXPECT_TRUE(AppUpdateLog::logPath().endsWith(QStringLiteral("kivo-updates/update.log")));
}

TEST(UpdaterScript, TakesItsParametersAndQuotesThePublisher) {
  // The publisher lands in a single-quoted PowerShell string, where two quotes stand for one. Left
  // single, the quote in O'Brien would end the string early.
  const QString script = updaterScriptText(QStringLiteral("O'Brien Ltd"));
  // Several of these pieces are agreements with other code: the parameter names are those the
  // service passes on the command line, and the updater_started text is the line that
  // isUpdaterHeartbeatLine looks for. Changing one side alone breaks the handover.
  for (const char* expected :
       {"[int]$CurrentPid", "[string]$InstallerPath", "[string]$AppExePath", "[string]$AppWorkingDir",
        "[string]$LogPath", "$ExpectedPublisher = 'O''Brien Ltd'",
        "updater_started installer=$InstallerPath app=$AppExePath pid=$CurrentPid", "-LiteralPath $InstallerPath",
        "/VERYSILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /FORCECLOSEAPPLICATIONS", "installer_complete",
        "app_relaunched", "app_relaunch_skipped_missing_exe", "\"updater_error \"", "$i -lt 180",
        "Start-Sleep -Milliseconds 500", "process_force_stopped", "process_stop_skipped", "yyyy-MM-dd\\THH:mm:ss"}) {
    EXPECT_TRUE(script.contains(QString::fromUtf8(expected))) << expected;
  }
  // Both of these would parse the text handed to them as commands once more, so a path with an
  // ampersand or a dollar sign could change its meaning.
  EXPECT_FALSE(script.contains(QStringLiteral("cmd.exe")));
  EXPECT_FALSE(script.contains(QStringLiteral("Invoke-Expression")));
  EXPECT_TRUE(script.contains(QStringLiteral("\r\n")));
}

}  // namespace
}  // namespace kivo
