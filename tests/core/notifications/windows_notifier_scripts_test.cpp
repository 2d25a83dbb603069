#include "core/notifications/dashboard_notifier_files.h"
#include "core/notifications/windows_dashboard_notifier_platform.h"
#include "core/notifications/windows_notifier_scripts.h"

#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kivo {
namespace {

namespace scripts = windows_notifier_scripts;

// A profile folder as some users have it: an apostrophe, typographic quotes and blanks.
const QString kProfile = QStringLiteral("C:\\Users\\Mona O'Brien ‘x’\\AppData\\Roaming\\kivo\\dashboard_background_notifier");
const QString kProfileLiteral =
    QStringLiteral("'C:\\Users\\Mona O''Brien ‘‘x’’\\AppData\\Roaming\\kivo\\dashboard_background_notifier");

TEST(WindowsNotifierScripts, LiteralsQuotingAndBase64) {
  EXPECT_EQ(scripts::powerShellLiteral(QStringLiteral("a'b‘c’d‚e‛f")), QStringLiteral("'a''b‘‘c’’d‚‚e‛‛f'"));
  EXPECT_EQ(scripts::powerShellLiteral(QString()), QStringLiteral("''"));
  EXPECT_EQ(scripts::commandLineQuoted(QStringLiteral("C:\\a \"b\"")), QStringLiteral("\"C:\\a \"\"b\"\"\""));
  EXPECT_EQ(scripts::base64Utf8(QStringLiteral("إغلاق")), QStringLiteral("2KXYutmE2KfZgg=="));
}

TEST(WindowsNotifierScripts, TheScriptsKeepAProfilePathInOneLiteral) {
  const QString config = kProfile + QStringLiteral("\\dashboard_notifier_config.json");
  const QString notifierPath = kProfile + QStringLiteral("\\dashboard_notifier.ps1");
  const QString notifier = scripts::notifierScript(config);
  EXPECT_TRUE(notifier.contains(QStringLiteral("$configPath = ") + kProfileLiteral + QStringLiteral("\\dashboard_notifier_config.json'\n")));
  EXPECT_TRUE(notifier.contains(QStringLiteral("$boostLayers = 2\n")));
  EXPECT_FALSE(notifier.contains(QStringLiteral("__KIVO_BOOST_LAYERS__")));
  EXPECT_FALSE(notifier.contains(QStringLiteral("_B64@")));
  // The Arabic texts travel as Base64: the script itself is plain ASCII apart from the path.
  EXPECT_TRUE(notifier.contains(scripts::base64Utf8(QStringLiteral("هناك طلب جديد على بريفانت كيفو"))));
  EXPECT_TRUE(notifier.contains(scripts::base64Utf8(scripts::orderAlertScript())));
  EXPECT_TRUE(notifier.contains(QStringLiteral("'Local\\KivoDashboardNotifier'")));
  EXPECT_TRUE(notifier.startsWith(QStringLiteral("$ErrorActionPreference = 'SilentlyContinue'")));
  const QString notifierWithoutPath = QString(notifier).remove(kProfileLiteral);
  for (const QChar c : notifierWithoutPath) ASSERT_LT(c.unicode(), 128) << "non-ASCII in the notifier script";

  const QString watchdog = scripts::watchdogScript(notifierPath, config);
  EXPECT_TRUE(watchdog.contains(QStringLiteral("$helperPath = ") + kProfileLiteral + QStringLiteral("\\dashboard_notifier.ps1'\n")));
  EXPECT_TRUE(watchdog.contains(QStringLiteral("$configPath = ") + kProfileLiteral + QStringLiteral("\\dashboard_notifier_config.json'\n")));
  EXPECT_TRUE(watchdog.contains(QStringLiteral("watchdog exiting because notifier is disabled")));

  EXPECT_TRUE(scripts::orderAlertScript().contains(QStringLiteral("فتح الطلب")));
  EXPECT_TRUE(scripts::ringerScript().contains(QStringLiteral("[Console]::Beep(880, 350)")));
}

// The Windows notifier takes new orders by the rule of the notifier program of Linux: an order is
// new when it was not seen and is newer than what was seen (a higher number, or for ids that are
// no numbers a place ahead of the seen ones), so an older order that moves up into the page is
// not announced. The scripts never run here (no PowerShell): the script is held to the rule's
// steps, and its cycle announces nothing but what the rule answers.
TEST(WindowsNotifierScripts, TheNotifierTakesNewOrdersByTheRuleOfTheLinuxNotifier) {
  const QString notifier = scripts::notifierScript(QStringLiteral("C:\\n\\dashboard_notifier_config.json"));
  EXPECT_TRUE(notifier.contains(QStringLiteral("$newIds = Select-NewOrderIds $known $listed $seeding\n")));
  EXPECT_EQ(notifier.count(QStringLiteral("$newIds.Add(")), 0) << "the cycle adds new ids of its own";
  // It keeps as many seen ids as the Linux notifier.
  EXPECT_TRUE(notifier.contains(QStringLiteral("if ($kept.Count -gt %1) {").arg(dashboard_notifier::kMaxSeenIds)));
  const qsizetype start = notifier.indexOf(QStringLiteral("function Select-NewOrderIds("));
  ASSERT_GE(start, 0) << "the script has no rule for new orders";
  const QString rule = notifier.mid(start, notifier.indexOf(QStringLiteral("\n}\n"), start) - start);
  // The rule's steps, as the Linux notifier takes them (dashboard_notifier::newOrderIds).
  const char* const steps[] = {
      // the newest number among the seen ids
      "foreach ($id in $known) {",
      "$number = Get-OrderNumber $id",
      "if ($null -ne $number -and ($null -eq $newestSeen -or $number -gt $newestSeen)) { $newestSeen = $number }",
      // a seen id of the list: those after it are older
      "if (Test-OrderIdIn $known $id) {",
      "if (-not (Test-OrderIdIn $new $id)) { $pastSeen = $true }",
      // an unseen id is known from now on, and new only when newer
      "$known.Add($id)",
      "if ($null -ne $number -and $null -ne $newestSeen) { $newer = $number -gt $newestSeen } else { $newer = -not $pastSeen }",
      "if ($newer -and -not $seeding) { $new.Add($id) }",
  };
  for (const char* step : steps) EXPECT_TRUE(rule.contains(QString::fromLatin1(step))) << step;
  // An id's number as the Linux notifier reads it: one leading "#" off, a whole number with an
  // optional sign and blanks around it, none otherwise.
  EXPECT_TRUE(notifier.contains(QStringLiteral(
      "[long]::TryParse($bare, [System.Globalization.NumberStyles]::Integer, [System.Globalization.CultureInfo]::InvariantCulture, [ref]$number)")));
}

TEST(WindowsNotifierScripts, StartersAndStopCommands) {
  const QString watchdog = QStringLiteral("C:\\p q\\dashboard_notifier_watchdog.ps1");
  EXPECT_EQ(scripts::watchdogCommandLine(watchdog),
            QStringLiteral("powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File \"C:\\p q\\dashboard_notifier_watchdog.ps1\""));
  EXPECT_EQ(scripts::startupLauncher(watchdog), QStringLiteral("@echo off\r\nstart \"\" /min ") + scripts::watchdogCommandLine(watchdog) +
                                                    QStringLiteral("\r\n"));
  const QString task = scripts::registerScheduledTaskCommand(kProfile + QStringLiteral("\\w.ps1"));
  EXPECT_TRUE(task.contains(QStringLiteral("$scriptPath = ") + kProfileLiteral + QStringLiteral("\\w.ps1'")));
  EXPECT_TRUE(task.contains(QStringLiteral("-MultipleInstances IgnoreNew")));
  EXPECT_TRUE(task.contains(QStringLiteral("schtasks.exe /Create /TN $taskName /SC ONLOGON")));
  EXPECT_TRUE(scripts::removeScheduledTaskCommand().contains(QStringLiteral("schtasks.exe /Delete /TN $taskName /F")));
  EXPECT_TRUE(scripts::stopHelperCommand(kProfile).startsWith(QStringLiteral("$target = ") + kProfileLiteral + QStringLiteral("';")));
}

TEST(WindowsNotifierPlatform, RunsTheStartersStopsAndStartsAsGiven) {
  test::TempHome home;
  QStringList runs;
  QStringList detached;
  QString appData = QDir(home.path()).filePath(QStringLiteral("roaming"));
  WindowsNotifierProcesses processes;
  processes.runAndWait = [&runs](QString program, QStringList arguments) -> QCoro::Task<void> {
    runs << program + QLatin1Char(' ') + arguments.join(QLatin1Char('|'));
    co_return;
  };
  processes.startDetached = [&detached](QString program, QStringList arguments) {
    detached << program + QLatin1Char(' ') + arguments.join(QLatin1Char('|'));
    return true;
  };
  processes.appData = [&appData] { return appData; };
  WindowsScriptNotifierPlatform platform(processes);
  const DashboardNotifierPaths paths = DashboardNotifierPaths::inSupportFolder(QDir(home.path()).filePath(QStringLiteral("s")));

  test::runTask(platform.writeHelpers(paths));
  QFile notifier(paths.notifierScript);
  ASSERT_TRUE(notifier.open(QIODevice::ReadOnly));
  EXPECT_TRUE(notifier.readAll().startsWith("\xEF\xBB\xBF$ErrorActionPreference"));

  test::runTask(platform.ensureStarters(paths));
  ASSERT_EQ(runs.size(), 3);
  EXPECT_EQ(runs.at(0), QStringLiteral("reg add|HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|/v|KivoDashboardNotifier|/t|REG_SZ|/d|") +
                            scripts::watchdogCommandLine(paths.watchdogScript) + QStringLiteral("|/f"));
  EXPECT_EQ(runs.at(1), QStringLiteral("reg delete|HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|/v|KivoSellerOrderNotifier|/f"));
  EXPECT_TRUE(runs.at(2).startsWith(QStringLiteral("powershell.exe -NoProfile|-NonInteractive|-ExecutionPolicy|Bypass|-WindowStyle|Hidden|-Command|$taskName")));
  QFile launcher(QDir::fromNativeSeparators(platform.startupLauncherPath()));
  ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
  EXPECT_TRUE(launcher.readAll().startsWith("@echo off\r\nstart \"\" /min powershell.exe"));
  launcher.close();

  runs.clear();
  test::runTask(platform.stopHelpers(paths));
  ASSERT_EQ(runs.size(), 2);
  EXPECT_TRUE(runs.at(0).contains(scripts::powerShellLiteral(paths.watchdogScript)));
  EXPECT_TRUE(runs.at(1).contains(scripts::powerShellLiteral(paths.notifierScript)));
  test::runTask(platform.startWatchdog(paths));
  EXPECT_EQ(detached, QStringList{QStringLiteral("powershell.exe -NoProfile|-ExecutionPolicy|Bypass|-WindowStyle|Hidden|-File|") +
                                  paths.watchdogScript});

  test::runTask(platform.removeStarters(paths));
  EXPECT_FALSE(QFile::exists(launcher.fileName()));
  // Without APPDATA the command file is neither written nor removed; the task still is.
  appData.clear();
  runs.clear();
  test::runTask(platform.ensureStarters(paths));
  EXPECT_EQ(runs.size(), 3);
  EXPECT_EQ(platform.startupLauncherPath(), QString());
}

}  // namespace
}  // namespace kivo
