#include "core/app_update/app_update_script.h"

#ifndef KIVO_UPDATE_PUBLISHER
#define KIVO_UPDATE_PUBLISHER "Brevant"
#endif

namespace kivo {

namespace {
// A PowerShell single-quoted literal: nothing inside is expanded, a quote is doubled.
QString singleQuoted(QString text) {
  text.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + text + QLatin1Char('\'');
}

const char* const kScript = R"PS(param(
  [Parameter(Mandatory = $true)][int]$CurrentPid,
  [Parameter(Mandatory = $true)][string]$InstallerPath,
  [Parameter(Mandatory = $true)][string]$AppExePath,
  [Parameter(Mandatory = $true)][string]$AppWorkingDir,
  [Parameter(Mandatory = $true)][string]$LogPath
)

$ErrorActionPreference = 'Stop'
$ExpectedPublisher = @PUBLISHER@

function Write-UpdateLog([string]$Message) {
  try {
    $stamp = Get-Date -Format 'yyyy-MM-dd\THH:mm:ss'
    $encoding = New-Object System.Text.UTF8Encoding($false)
    [System.IO.File]::AppendAllText($LogPath, "[$stamp] $Message`r`n", $encoding)
  } catch {
  }
}

try {
  Write-UpdateLog "updater_started installer=$InstallerPath app=$AppExePath pid=$CurrentPid"

  $exited = $false
  for ($i = 0; $i -lt 180; $i++) {
    $running = Get-Process -Id $CurrentPid -ErrorAction SilentlyContinue
    if (-not $running) {
      Write-UpdateLog "process_exited pid=$CurrentPid"
      $exited = $true
      break
    }
    Start-Sleep -Milliseconds 500
  }
  if (-not $exited) {
    try {
      Stop-Process -Id $CurrentPid -Force -ErrorAction Stop
      Write-UpdateLog "process_force_stopped pid=$CurrentPid"
    } catch {
      Write-UpdateLog "process_stop_skipped pid=$CurrentPid"
    }
  }

  $signature = Get-AuthenticodeSignature -LiteralPath $InstallerPath
  if ($signature.Status -ne 'Valid') {
    throw "signature_untrusted status=$($signature.Status) path=$InstallerPath"
  }
  $publisher = $signature.SignerCertificate.GetNameInfo([System.Security.Cryptography.X509Certificates.X509NameType]::SimpleName, $false)
  if ($publisher -ne $ExpectedPublisher) {
    throw "signature_publisher_mismatch path=$InstallerPath"
  }

  Write-UpdateLog "installer_start"
  $installer = New-Object System.Diagnostics.ProcessStartInfo
  $installer.FileName = $InstallerPath
  $installer.Arguments = '/VERYSILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /FORCECLOSEAPPLICATIONS'
  $installer.UseShellExecute = $true
  $process = [System.Diagnostics.Process]::Start($installer)
  $process.WaitForExit()
  Write-UpdateLog "installer_complete"

  if (Test-Path -LiteralPath $AppExePath -PathType Leaf) {
    $app = New-Object System.Diagnostics.ProcessStartInfo
    $app.FileName = $AppExePath
    $app.WorkingDirectory = $AppWorkingDir
    $app.UseShellExecute = $true
    [void][System.Diagnostics.Process]::Start($app)
    Write-UpdateLog "app_relaunched"
  } else {
    Write-UpdateLog "app_relaunch_skipped_missing_exe"
  }
} catch {
  Write-UpdateLog ("updater_error " + $_.Exception.Message)
  throw
}
)PS";
}  // namespace

QString expectedInstallerPublisher() { return QStringLiteral(KIVO_UPDATE_PUBLISHER); }

QString updaterScriptText(const QString& publisher) {
  QString script = QString::fromUtf8(kScript);
  script.replace(QLatin1String("@PUBLISHER@"), singleQuoted(publisher));
  // The script is written with Windows line ends.
  script.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return script;
}

}  // namespace kivo
