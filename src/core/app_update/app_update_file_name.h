#pragma once

#include <QString>

namespace kivo {

struct AppUpdateDecision;

// The names the update folder reserves for itself.
inline constexpr const char* kUpdaterScriptFileName = "update-and-restart.ps1";
inline constexpr const char* kUpdateLogFileName = "update.log";

// "Brevant-Kivo-Setup-" + the version ("latest" when empty), made safe, + ".exe".
QString defaultInstallerFileName(const QString& latestVersion);

// The last segment of the address's path, trimmed; "" when it does not parse or has none.
QString fileNameFromUrl(const QString& address);

// A file name safe on a command line and inside the update folder: blank runs become one blank,
// the ends are trimmed, and every character outside letters, digits, ".", "_" and "-" becomes "_"
// ("a/b:c*.exe" -> "a_b_c_.exe"). Empty gives "" (the caller picks the default).
QString sanitizeFileName(const QString& name);

// The installer's file name for a decision: its `downloadName`, else the address's last segment,
// sanitised; a result without an installer extension, or one naming the script or the log,
// becomes the default name.
QString installerFileNameFor(const AppUpdateDecision& decision);

}  // namespace kivo
