#pragma once

#include <QString>
#include <QStringList>

namespace kivo::windows_notifier_scripts {

// A PowerShell single-quoted literal: every character PowerShell takes for a single quote (the
// apostrophe and U+2018 to U+201B) is doubled, so no text can end the literal.
QString powerShellLiteral(const QString& text);
// A path for a command line of the Run value or a command file: in double quotes, each doubled.
QString commandLineQuoted(const QString& path);
// The UTF-8 bytes of a text as Base64 (how texts reach child scripts).
QString base64Utf8(const QString& text);

// The notifier script over a configuration file. "__KIVO_BOOST_LAYERS__" is "2" at its first
// occurrence, the Arabic texts and the two child scripts are held as Base64.
QString notifierScript(const QString& configPath);
// The watchdog script: keeps the notifier script running while the configuration is enabled.
QString watchdogScript(const QString& notifierScriptPath, const QString& configPath);
// The ringer and order alert window scripts the notifier writes beside itself before each start.
QString ringerScript();
QString orderAlertScript();

// "powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File" and the quoted path.
QString watchdogCommandLine(const QString& watchdogScriptPath);
// The Startup-folder command file: "@echo off" and the start of the watchdog, CR LF after each.
QString startupLauncher(const QString& watchdogScriptPath);
// The -Command texts of the scheduled task's registration (with the schtasks.exe fallback), its
// removal, and the stop of every other PowerShell running a script.
QString registerScheduledTaskCommand(const QString& watchdogScriptPath);
QString removeScheduledTaskCommand();
QString stopHelperCommand(const QString& scriptPath);

// The arguments before "-Command" of the scheduled-task commands and of the stop command.
QStringList scheduledTaskArguments(const QString& command);
QStringList stopHelperArguments(const QString& scriptPath);
// How a script starts hidden and detached.
QStringList startHelperArguments(const QString& scriptPath);

}  // namespace kivo::windows_notifier_scripts
