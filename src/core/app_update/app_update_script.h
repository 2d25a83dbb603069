#pragma once

#include <QString>

namespace kivo {

// The publisher the installer's code signature must name; a build may set KIVO_UPDATE_PUBLISHER.
QString expectedInstallerPublisher();

// The PowerShell updater: five mandatory parameters (-CurrentPid, -InstallerPath, -AppExePath,
// -AppWorkingDir, -LogPath). It logs its start (the heartbeat), waits up to 90 s for the
// application to exit, checks the installer's signature for `publisher`, runs it silently and
// starts the application again.
QString updaterScriptText(const QString& publisher);

}  // namespace kivo
