#include "core/notifications/windows_notifier_scripts.h"

#include "core/notifications/dashboard_notifier_files.h"

namespace kivo::windows_notifier_scripts {

namespace {

const char* const kTaskName = "KivoDashboardNotifier";
const char* const kHiddenFile = "-NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File";

const char* const kNotifier = R"PS($ErrorActionPreference = 'SilentlyContinue'
[Console]::OutputEncoding = [System.Text.Encoding]::UTF8
$configPath = @CONFIG_PATH@
$boostLayers = __KIVO_BOOST_LAYERS__

$owned = $false
try {
  $mutex = New-Object System.Threading.Mutex($false, 'Local\KivoDashboardNotifier')
  try { $owned = $mutex.WaitOne(0, $false) } catch [System.Threading.AbandonedMutexException] { $owned = $true }
} catch { $owned = $false }
if (-not $owned) { exit 0 }

Add-Type -AssemblyName System.Security
Add-Type -AssemblyName System.Windows.Forms
Add-Type -AssemblyName System.Drawing
Add-Type -AssemblyName PresentationCore

$folder = Split-Path -Parent $configPath
$logPath = Join-Path $folder 'dashboard_notifier.log'
$ringerPath = Join-Path $folder 'dashboard_order_ringer.ps1'
$alertPath = Join-Path $folder 'dashboard_order_alert.ps1'
$entropy = [System.Text.Encoding]::UTF8.GetBytes('Brevant Kivo protected store')
$utf8 = New-Object System.Text.UTF8Encoding($false)

function Decode-Text([string]$value) {
  if ([string]::IsNullOrWhiteSpace($value)) { return '' }
  try { return [System.Text.Encoding]::UTF8.GetString([Convert]::FromBase64String($value)) } catch { return '' }
}

$adminOrderTitle = Decode-Text '@ADMIN_TITLE_B64@'
$sellerOrderTitle = Decode-Text '@SELLER_TITLE_B64@'
$ringerScript = Decode-Text '@RINGER_B64@'
$alertScript = Decode-Text '@ALERT_B64@'

function Write-Log([string]$message) {
  try { [System.IO.File]::AppendAllText($logPath, (Get-Date).ToString('yyyy-MM-dd HH:mm:ss') + ' ' + $message + "`r`n", $utf8) } catch {}
}

function Read-JsonFile([string]$path) {
  if ([string]::IsNullOrWhiteSpace($path)) { return $null }
  if (-not (Test-Path -LiteralPath $path)) { return $null }
  try {
    $text = [System.IO.File]::ReadAllText($path, [System.Text.Encoding]::UTF8)
    if ($text.Length -gt 0 -and $text[0] -eq [char]0xFEFF) { $text = $text.Substring(1) }
    return ($text | ConvertFrom-Json)
  } catch { return $null }
}

function Write-JsonFile([string]$path, $value) {
  try { [System.IO.File]::WriteAllText($path, ($value | ConvertTo-Json -Depth 6 -Compress), $utf8) } catch {}
}

function Convert-ApiResponse($response) {
  if ($null -eq $response) { return $null }
  if (-not ($response -is [string])) { return $response }
  $text = $response.Trim()
  if ($text.StartsWith([string][char]0xFEFF)) { $text = $text.Substring(1) }
  elseif ($text.StartsWith([string][char]0xEF + [char]0xBB + [char]0xBF)) { $text = $text.Substring(3) }
  $brace = $text.IndexOf('{')
  $bracket = $text.IndexOf('[')
  $start = -1
  if ($brace -ge 0 -and $bracket -ge 0) { $start = [Math]::Min($brace, $bracket) } elseif ($brace -ge 0) { $start = $brace } else { $start = $bracket }
  if ($start -gt 0) { $text = $text.Substring($start) }
  if ([string]::IsNullOrWhiteSpace($text)) { return $null }
  try { return ($text | ConvertFrom-Json -ErrorAction Stop) } catch { Write-Log ('response json parse failed: ' + $_.Exception.Message); return $null }
}

function Get-TokenFingerprint([string]$token) {
  if ([string]::IsNullOrWhiteSpace($token)) { return '' }
  $sha = [System.Security.Cryptography.SHA256]::Create()
  try { return (($sha.ComputeHash([System.Text.Encoding]::UTF8.GetBytes($token)) | ForEach-Object { $_.ToString('x2') }) -join '') } finally { $sha.Dispose() }
}

function Get-Token([string]$protected) {
  if ([string]::IsNullOrWhiteSpace($protected)) { return '' }
  try {
    $plain = [System.Security.Cryptography.ProtectedData]::Unprotect([Convert]::FromBase64String($protected), $entropy, [System.Security.Cryptography.DataProtectionScope]::CurrentUser)
    return [System.Text.Encoding]::UTF8.GetString($plain)
  } catch { return '' }
}

function Invoke-Api([string]$base, [string]$path, [string]$token) {
  $headers = @{ 'Accept' = 'application/json'; 'Authorization' = ('Bearer ' + $token); 'X-Requested-With' = 'XMLHttpRequest' }
  $response = Invoke-WebRequest -Uri ($base + $path) -Headers $headers -Method Get -TimeoutSec 20 -UseBasicParsing -ErrorAction Stop
  return (Convert-ApiResponse ([string]$response.Content))
}

function Get-OrderStatusCode($order) {
  $status = ''
  foreach ($key in @('status', 'status_code', 'statusCode', 'status_label', 'statusLabel')) {
    $value = [string]$order.$key
    if (-not [string]::IsNullOrWhiteSpace($value)) { $status = $value.Trim().ToLowerInvariant(); break }
  }
  if ($status -eq 'pending' -or $status -eq 'awaiting_payment' -or $status.Contains('pending')) { return 'pending' }
  return $status
}

function Test-ActiveOrderStatus([string]$status) {
  if ([string]::IsNullOrWhiteSpace($status)) { return $true }
  return -not (@('delivered', 'completed', 'cancelled', 'canceled', 'rejected', 'refunded', 'failed') -contains $status)
}

function Get-OrderIdentity($order) { return ([string]$order.id).Trim() }

function Get-OrderIds($response) {
  $list = $null
  if ($null -ne $response) {
    if ($null -ne $response.orders) { $list = $response.orders } elseif ($null -ne $response.data) { $list = $response.data } elseif ($null -ne $response.items) { $list = $response.items }
  }
  $ids = New-Object System.Collections.Generic.List[string]
  foreach ($order in @($list)) {
    if ($null -eq $order) { continue }
    if (-not (Test-ActiveOrderStatus (Get-OrderStatusCode $order))) { continue }
    $id = (Get-OrderIdentity $order).TrimStart('#').Trim()
    if ($id.Length -eq 0) { continue }
    $ids.Add('#' + $id)
  }
  return $ids
}

# An id's number ("#1018" is 1018, one leading "#" off); none for an id that is no number.
function Get-OrderNumber([string]$id) {
  $bare = $id
  if ($bare.StartsWith('#')) { $bare = $bare.Substring(1) }
  $number = [long]0
  if ([long]::TryParse($bare, [System.Globalization.NumberStyles]::Integer, [System.Globalization.CultureInfo]::InvariantCulture, [ref]$number)) { return $number }
  return $null
}

function Test-OrderIdIn($ids, [string]$id) {
  foreach ($seen in $ids) { if ([string]::Equals($seen, $id, [System.StringComparison]::OrdinalIgnoreCase)) { return $true } }
  return $false
}

# The rule of new orders, the Linux notifier's own: an order is new only when it was not seen and
# is newer than what was seen, so an older one that moves up into the page (one ahead of it
# cancelled) is not. Newer is a higher number, or for ids that are no numbers a place ahead of the
# seen ones (the list comes newest first). Every unseen id joins the known ones.
function Select-NewOrderIds($known, $listed, [bool]$seeding) {
  $newestSeen = $null
  foreach ($id in $known) {
    $number = Get-OrderNumber $id
    if ($null -ne $number -and ($null -eq $newestSeen -or $number -gt $newestSeen)) { $newestSeen = $number }
  }
  $new = New-Object System.Collections.Generic.List[string]
  $pastSeen = $false
  foreach ($id in $listed) {
    if (Test-OrderIdIn $known $id) {
      if (-not (Test-OrderIdIn $new $id)) { $pastSeen = $true }
      continue
    }
    $known.Add($id)
    $number = Get-OrderNumber $id
    if ($null -ne $number -and $null -ne $newestSeen) { $newer = $number -gt $newestSeen } else { $newer = -not $pastSeen }
    if ($newer -and -not $seeding) { $new.Add($id) }
  }
  return ,$new
}

function Get-OrdersEndpoint([string]$mode) {
  if ($mode -eq 'admin') { return '/admin/orders?page=1&per_page=25&status_group=active' }
  return '/seller/orders?page=1&per_page=25&scope=current&source=all'
}

function Get-OrdersLaunchRoute([string]$mode, [string]$id) {
  if ($mode -eq 'admin') { return '/admin/order/' + $id }
  return '/seller/orders/' + $id
}

function Play-CustomSound([string]$path) {
  if ([string]::IsNullOrWhiteSpace($path) -or -not (Test-Path -LiteralPath $path)) { return $false }
  try {
    if ($path.ToLowerInvariant().EndsWith('.wav')) {
      $player = New-Object System.Media.SoundPlayer($path)
      $player.PlaySync()
      return $true
    }
    $players = @()
    for ($i = 0; $i -lt $boostLayers; $i++) {
      $p = New-Object System.Windows.Media.MediaPlayer
      $p.Open([Uri]$path)
      $p.Volume = 1.0
      $players += $p
    }
    $waited = 0
    while ($waited -lt 5000 -and @($players | Where-Object { -not $_.NaturalDuration.HasTimeSpan }).Count -gt 0) { Start-Sleep -Milliseconds 100; $waited += 100 }
    foreach ($p in $players) { $p.Play() }
    $elapsed = 0
    while ($elapsed -lt 20000) {
      $first = $players[0]
      if ($first.NaturalDuration.HasTimeSpan -and $first.Position -ge $first.NaturalDuration.TimeSpan) { break }
      Start-Sleep -Milliseconds 150
      $elapsed += 150
    }
    foreach ($p in $players) { $p.Stop(); $p.Close() }
    return $true
  } catch { return $false }
}

function Play-FallbackSound {
  try {
    [Console]::Beep(740, 120); Start-Sleep -Milliseconds 60
    [Console]::Beep(988, 140); Start-Sleep -Milliseconds 60
    [Console]::Beep(1319, 180); Start-Sleep -Milliseconds 140
    [Console]::Beep(988, 120)
  } catch {
    [System.Media.SystemSounds]::Exclamation.Play()
    Start-Sleep -Milliseconds 350
    [System.Media.SystemSounds]::Asterisk.Play()
  }
}

function Stop-OrderRinger {
  foreach ($process in @(Get-CimInstance Win32_Process | Where-Object { $_.Name -match '^powershell(\.exe)?$' -and $_.CommandLine -and $_.CommandLine.Contains($ringerPath) })) {
    try { Stop-Process -Id $process.ProcessId -Force -ErrorAction Stop } catch {}
  }
}

function Start-OrderRinger([string]$soundPath, [int]$seconds) {
  try {
    [System.IO.File]::WriteAllText($ringerPath, $ringerScript, $utf8)
    Stop-OrderRinger
    $soundArg = [Convert]::ToBase64String([System.Text.Encoding]::UTF8.GetBytes([string]$soundPath))
    Start-Process -FilePath 'powershell.exe' -WindowStyle Hidden -ArgumentList @('-NoProfile', '-ExecutionPolicy', 'Bypass', '-STA', '-File', ('"' + $ringerPath + '"'), $soundArg, [string]$seconds) -ErrorAction Stop | Out-Null
  } catch {
    Write-Log ('order ringer failed: ' + $_.Exception.Message)
    if (-not (Play-CustomSound $soundPath)) { Play-FallbackSound }
  }
}

function Escape-Xml([string]$text) { return [System.Security.SecurityElement]::Escape([string]$text) }

function Get-NotificationDataValue($notification, [string]$name) {
  if ($null -ne $notification.data) {
    $value = [string]$notification.data.$name
    if (-not [string]::IsNullOrWhiteSpace($value)) { return $value }
  }
  $own = [string]$notification.$name
  if (-not [string]::IsNullOrWhiteSpace($own)) { return $own }
  return ''
}

function Get-LatestUnreadNotification($response) {
  if ($null -eq $response) { return $null }
  foreach ($item in @($response.data)) {
    if ($null -ne $item -and [string]::IsNullOrWhiteSpace([string]$item.read_at)) { return $item }
  }
  return $null
}

function Test-OrderNotification($notification, [string]$url) {
  $parts = @()
  foreach ($name in @('entity', 'type', 'action', 'status', 'audience', 'recipient_role', 'role')) { $parts += (Get-NotificationDataValue $notification $name) }
  $text = (($parts -join ' ') + ' ' + $url).Trim().ToLowerInvariant()
  if ($text.Length -eq 0) { return $false }
  foreach ($word in @('delivered', 'completed', 'cancelled', 'canceled', 'rejected', 'refunded', 'failed')) { if ($text.Contains($word)) { return $false } }
  foreach ($word in @('order', 'seller_order', 'delivery', '/seller/orders', '/admin/order')) { if ($text.Contains($word)) { return $true } }
  return $false
}

function Convert-FilePathToUri([string]$path) { return ([System.Uri](Resolve-Path -LiteralPath $path).ProviderPath).AbsoluteUri }

function Show-WindowsToast($config, [string]$title, [string]$body, [string]$route, [string]$scenario) {
  $appId = [string]$config.appUserModelId
  if ([string]::IsNullOrWhiteSpace($appId)) { return $false }
  if ([string]::IsNullOrWhiteSpace($title) -and [string]::IsNullOrWhiteSpace($body)) { return $false }
  try {
    if ([string]::IsNullOrWhiteSpace($scenario)) { $scenario = 'urgent' }
    $image = ''
    $icon = [string]$config.appIconPath
    if (-not [string]::IsNullOrWhiteSpace($icon) -and (Test-Path -LiteralPath $icon)) { $image = '<image placement="appLogoOverride" src="' + (Escape-Xml (Convert-FilePathToUri $icon)) + '"/>' }
    $sound = 'ms-winsoundevent:Notification.Default'
    if ($scenario -eq 'alarm') { $sound = 'ms-winsoundevent:Notification.Looping.Alarm3' }
    $xmlText = '<toast launch="' + (Escape-Xml $route) + '" duration="long" scenario="' + (Escape-Xml $scenario) + '"><visual><binding template="ToastGeneric">' + $image + '<text>' + (Escape-Xml $title) + '</text><text>' + (Escape-Xml $body) + '</text></binding></visual><audio src="' + $sound + '"/></toast>'
    [Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, ContentType = WindowsRuntime] | Out-Null
    [Windows.Data.Xml.Dom.XmlDocument, Windows.Data.Xml.Dom.XmlDocument, ContentType = WindowsRuntime] | Out-Null
    $xml = New-Object Windows.Data.Xml.Dom.XmlDocument
    $xml.LoadXml($xmlText)
    $toast = New-Object Windows.UI.Notifications.ToastNotification $xml
    [Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier($appId).Show($toast)
    return $true
  } catch { return $false }
}

function Show-BalloonNotification([string]$title, [string]$body) {
  if ([string]::IsNullOrWhiteSpace($title) -and [string]::IsNullOrWhiteSpace($body)) { return }
  try {
    $tray = New-Object System.Windows.Forms.NotifyIcon
    $tray.Icon = [System.Drawing.SystemIcons]::Information
    $tray.Visible = $true
    $tray.ShowBalloonTip(10000, $title, $body, [System.Windows.Forms.ToolTipIcon]::Info)
    Start-Sleep -Seconds 11
    $tray.Dispose()
  } catch {}
}

function Show-Announcement($config, [string]$mode, [string]$title, [string]$body, [string]$route) {
  $scenario = 'alarm'
  if ($mode -eq 'admin') { $scenario = 'default' }
  if (-not (Show-WindowsToast $config $title $body $route $scenario)) { Show-BalloonNotification $title $body }
}

function Show-CenterOrderAlert([string]$title, [string]$body, [string]$route) {
  if ([string]::IsNullOrWhiteSpace($title) -and [string]::IsNullOrWhiteSpace($body)) { return }
  try {
    [System.IO.File]::WriteAllText($alertPath, $alertScript, $utf8)
    $encoded = @($title, $body, $route) | ForEach-Object { [Convert]::ToBase64String([System.Text.Encoding]::UTF8.GetBytes([string]$_)) }
    Start-Process -FilePath 'powershell.exe' -WindowStyle Normal -ArgumentList (@('-NoProfile', '-ExecutionPolicy', 'Bypass', '-STA', '-File', ('"' + $alertPath + '"')) + $encoded) -ErrorAction Stop | Out-Null
  } catch { Write-Log ('center alert failed: ' + $_.Exception.Message) }
}

function Start-Sound($config, [string]$mode, [bool]$orderRinger) {
  if ($config.soundEnabled -ne $true) { return }
  $seconds = 45
  try { $configured = [int]$config.orderRingerDurationSeconds; if ($configured -ne 0) { $seconds = [Math]::Max(5, $configured) } } catch {}
  if ($orderRinger -and $mode -ne 'admin') { Start-OrderRinger ([string]$config.orderSoundPath) $seconds; return }
  if (-not (Play-CustomSound ([string]$config.soundPath))) { Play-FallbackSound }
}

while ($true) {
  $config = Read-JsonFile $configPath
  $interval = 15
  if ($null -ne $config) { try { $configured = [int]$config.pollIntervalSeconds; if ($configured -ne 0) { $interval = $configured } } catch {} }
  $interval = [Math]::Max(5, $interval)
  if ($null -eq $config -or $config.enabled -ne $true) { Start-Sleep -Seconds $interval; continue }
  $apiBase = ([string]$config.apiBaseUrl).Trim().TrimEnd('/')
  $token = Get-Token ([string]$config.authToken)
  $statePath = [string]$config.statePath
  if ([string]::IsNullOrWhiteSpace($apiBase) -or [string]::IsNullOrWhiteSpace($token) -or [string]::IsNullOrWhiteSpace($statePath)) { Start-Sleep -Seconds $interval; continue }

  $state = Read-JsonFile $statePath
  $fingerprint = Get-TokenFingerprint $token
  $mode = ([string]$config.mode).Trim().ToLowerInvariant()
  $seeding = ($null -eq $state) -or ($state.baselineSeeded -ne $true) -or ([string]$state.tokenFingerprint -ne $fingerprint) -or ([string]$state.mode -ne $mode)
  $latestId = $null
  try {
    $latest = Get-LatestUnreadNotification (Invoke-Api $apiBase '/notifications?page=1&per_page=10' $token)
    $latestId = ''
    if ($null -ne $latest) { $latestId = ([string]$latest.id).Trim() }
    $known = New-Object System.Collections.Generic.List[string]
    if ($null -ne $state) { foreach ($id in @($state.seenIds)) { $text = ([string]$id).Trim(); if ($text.Length -gt 0) { $known.Add($text) } } }
    $alertSounded = $false
    $lastId = ''
    if ($null -ne $state) { $lastId = [string]$state.lastNotificationId }
    if ($latestId.Length -gt 0 -and -not $seeding -and $latestId -ne $lastId) {
      $title = Get-NotificationDataValue $latest 'title'
      $message = Get-NotificationDataValue $latest 'message'
      $url = Get-NotificationDataValue $latest 'url'
      if ([string]::IsNullOrWhiteSpace($title)) { $title = [string]$config.appName }
      if ([string]::IsNullOrWhiteSpace($url)) { $url = '/notifications' }
      $isOrder = Test-OrderNotification $latest $url
      if ($isOrder) {
        Write-Log ('Unread order notification detected: ' + $latestId)
        if ($title.Trim() -eq ([string]$config.appName).Trim()) { if ($mode -eq 'admin') { $title = $adminOrderTitle } else { $title = $sellerOrderTitle } }
      }
      Show-Announcement $config $mode $title $message $url
      if ($isOrder -and $config.centerOrderAlertEnabled -eq $true) { Show-CenterOrderAlert $title $message $url }
      Start-Sound $config $mode $isOrder
      $alertSounded = $true
    }
    $newIds = New-Object System.Collections.Generic.List[string]
    if ($config.orderAlertEnabled -eq $true) {
      $listed = Get-OrderIds (Invoke-Api $apiBase (Get-OrdersEndpoint $mode) $token)
      $newIds = Select-NewOrderIds $known $listed $seeding
    }
    $kept = @($known)
    if ($kept.Count -gt @MAX_SEEN_IDS@) { $kept = $kept[($kept.Count - @MAX_SEEN_IDS@)..($kept.Count - 1)] }
    Write-JsonFile $statePath ([ordered]@{ baselineSeeded = $true; tokenFingerprint = $fingerprint; mode = $mode; seenIds = @($kept); lastNotificationId = $latestId; lastCheckedAt = (Get-Date).ToUniversalTime().ToString('o') })
    if ($config.orderAlertEnabled -eq $true -and $newIds.Count -gt 0) {
      Write-Log ('New active order ids detected: ' + ($newIds -join ', '))
      foreach ($id in $newIds) {
        $bare = $id.TrimStart('#')
        $route = Get-OrdersLaunchRoute $mode $bare
        $title = $sellerOrderTitle
        if ($mode -eq 'admin') { $title = $adminOrderTitle }
        $body = $title + ': #' + $bare
        Show-Announcement $config $mode $title $body $route
        if (-not $alertSounded) {
          if ($config.centerOrderAlertEnabled -eq $true) { Show-CenterOrderAlert $title $body $route }
          Start-Sound $config $mode $true
        }
      }
    }
  } catch {
    Write-Log ('poll failed: ' + $_.Exception.Message)
    # A notification announced in this cycle must not come back every cycle while a later request
    # fails: the last state is kept with this cycle's notification noted. A seeding cycle writes
    # nothing, or every order would count as new.
    if ($null -ne $latestId -and -not $seeding -and $null -ne $state) {
      $state.lastNotificationId = $latestId
      $state.lastCheckedAt = (Get-Date).ToUniversalTime().ToString('o')
      Write-JsonFile $statePath $state
    }
  }
  Start-Sleep -Seconds $interval
}
)PS";

const char* const kWatchdog = R"PS($ErrorActionPreference = 'SilentlyContinue'
$helperPath = @HELPER_PATH@
$configPath = @CONFIG_PATH@

$owned = $false
try {
  $mutex = New-Object System.Threading.Mutex($false, 'Local\KivoDashboardNotifierWatchdog')
  try { $owned = $mutex.WaitOne(0, $false) } catch [System.Threading.AbandonedMutexException] { $owned = $true }
} catch { $owned = $false }
if (-not $owned) { exit 0 }

$logPath = Join-Path (Split-Path -Parent $configPath) 'dashboard_notifier.log'
$utf8 = New-Object System.Text.UTF8Encoding($false)

function Write-Log([string]$message) {
  try { [System.IO.File]::AppendAllText($logPath, (Get-Date).ToString('yyyy-MM-dd HH:mm:ss') + ' ' + $message + "`r`n", $utf8) } catch {}
}

function Read-JsonFile([string]$path) {
  if ([string]::IsNullOrWhiteSpace($path)) { return $null }
  if (-not (Test-Path -LiteralPath $path)) { return $null }
  try {
    $text = [System.IO.File]::ReadAllText($path, [System.Text.Encoding]::UTF8)
    if ($text.Length -gt 0 -and $text[0] -eq [char]0xFEFF) { $text = $text.Substring(1) }
    return ($text | ConvertFrom-Json)
  } catch { return $null }
}

function Test-HelperIsRunning {
  foreach ($process in @(Get-CimInstance Win32_Process)) {
    if ($process.ProcessId -eq $PID) { continue }
    if ($process.Name -notmatch '^powershell(\.exe)?$') { continue }
    $line = [string]$process.CommandLine
    if ($line.Contains('-File') -and $line.Contains($helperPath)) { return $true }
  }
  return $false
}

function Start-Helper {
  try {
    Start-Process -FilePath 'powershell.exe' -WindowStyle Hidden -ArgumentList @('-NoProfile', '-ExecutionPolicy', 'Bypass', '-WindowStyle', 'Hidden', '-File', ('"' + $helperPath + '"')) -ErrorAction Stop | Out-Null
    Write-Log 'watchdog started helper'
  } catch { Write-Log ('watchdog start helper failed: ' + $_.Exception.Message) }
}

while ($true) {
  $config = Read-JsonFile $configPath
  if ($null -eq $config -or $config.enabled -ne $true) {
    Write-Log 'watchdog exiting because notifier is disabled'
    exit 0
  }
  if (-not (Test-HelperIsRunning) -and (Test-Path -LiteralPath $helperPath)) { Start-Helper }
  Start-Sleep -Seconds 30
}
)PS";

const char* const kRinger = R"PS(param([string]$SoundBase64 = '', [string]$DurationSeconds = '45')
$ErrorActionPreference = 'SilentlyContinue'
Add-Type -AssemblyName PresentationCore
$soundPath = ''
try { $soundPath = [System.Text.Encoding]::UTF8.GetString([Convert]::FromBase64String($SoundBase64)) } catch {}
$seconds = 45
try { $parsed = [int]$DurationSeconds; if ($parsed -ne 0) { $seconds = [Math]::Max(5, $parsed) } } catch {}
$deadline = (Get-Date).AddSeconds($seconds)
$hasFile = -not [string]::IsNullOrWhiteSpace($soundPath) -and (Test-Path -LiteralPath $soundPath)
if ($hasFile -and $soundPath.ToLowerInvariant().EndsWith('.wav')) {
  try {
    $player = New-Object System.Media.SoundPlayer($soundPath)
    while ((Get-Date) -lt $deadline) { $player.PlaySync(); Start-Sleep -Milliseconds 600 }
    exit 0
  } catch {}
}
while ((Get-Date) -lt $deadline) {
  if ($hasFile) {
    try {
      $media = New-Object System.Windows.Media.MediaPlayer
      $media.Open([Uri]$soundPath)
      $media.Volume = 1.0
      $waited = 0
      while ($waited -lt 4000 -and -not $media.NaturalDuration.HasTimeSpan) { Start-Sleep -Milliseconds 100; $waited += 100 }
      $media.Play()
      $elapsed = 0
      while ($elapsed -lt 15000) {
        if ($media.NaturalDuration.HasTimeSpan -and $media.Position -ge $media.NaturalDuration.TimeSpan) { break }
        Start-Sleep -Milliseconds 150
        $elapsed += 150
      }
      $media.Stop()
      $media.Close()
    } catch {}
  } else {
    try { [Console]::Beep(880, 350); Start-Sleep -Milliseconds 120; [Console]::Beep(1175, 450) } catch { [System.Media.SystemSounds]::Exclamation.Play(); Start-Sleep -Milliseconds 700 }
  }
  Start-Sleep -Milliseconds 650
}
)PS";

const char* const kAlert = R"PS(param([string]$TitleBase64 = '', [string]$BodyBase64 = '', [string]$RouteBase64 = '')
$ErrorActionPreference = 'SilentlyContinue'
Add-Type -AssemblyName System.Windows.Forms
Add-Type -AssemblyName System.Drawing

function Decode-Text([string]$value) {
  if ([string]::IsNullOrWhiteSpace($value)) { return '' }
  try { return [System.Text.Encoding]::UTF8.GetString([Convert]::FromBase64String($value)) } catch { return '' }
}

$title = Decode-Text $TitleBase64
$body = Decode-Text $BodyBase64
$route = Decode-Text $RouteBase64
$ringerPath = Join-Path $PSScriptRoot 'dashboard_order_ringer.ps1'
$arabic = ($title + $body) -match '[\u0600-\u06FF]'

function Stop-Ringer {
  foreach ($process in @(Get-CimInstance Win32_Process | Where-Object { $_.CommandLine -and $_.CommandLine.Contains($ringerPath) })) {
    try { Stop-Process -Id $process.ProcessId -Force -ErrorAction Stop } catch {}
  }
}

$form = New-Object System.Windows.Forms.Form
if ($arabic) {
  $form.Text = 'تنبيه طلب جديد - Brevant Kivo'
  $form.RightToLeft = [System.Windows.Forms.RightToLeft]::Yes
  $form.RightToLeftLayout = $true
} else {
  $form.Text = 'New Order Alert - ' + $title
}
$form.Size = New-Object System.Drawing.Size(470, 250)
$form.MinimumSize = New-Object System.Drawing.Size(380, 200)
$form.StartPosition = [System.Windows.Forms.FormStartPosition]::CenterScreen
$form.TopMost = $true
$form.ShowInTaskbar = $true
$form.FormBorderStyle = [System.Windows.Forms.FormBorderStyle]::FixedDialog
$form.MinimizeBox = $false
$form.MaximizeBox = $false

$layout = New-Object System.Windows.Forms.TableLayoutPanel
$layout.Dock = [System.Windows.Forms.DockStyle]::Fill
$layout.Padding = New-Object System.Windows.Forms.Padding(16)
$layout.RowCount = 3
$layout.ColumnCount = 1
[void]$layout.RowStyles.Add((New-Object System.Windows.Forms.RowStyle([System.Windows.Forms.SizeType]::AutoSize)))
[void]$layout.RowStyles.Add((New-Object System.Windows.Forms.RowStyle([System.Windows.Forms.SizeType]::Percent, 100)))
[void]$layout.RowStyles.Add((New-Object System.Windows.Forms.RowStyle([System.Windows.Forms.SizeType]::AutoSize)))

$titleLabel = New-Object System.Windows.Forms.Label
$titleLabel.Text = $title
$titleLabel.AutoSize = $true
$titleLabel.Font = New-Object System.Drawing.Font('Segoe UI', 14, [System.Drawing.FontStyle]::Bold)
$bodyLabel = New-Object System.Windows.Forms.Label
$bodyLabel.Text = $body
$bodyLabel.Dock = [System.Windows.Forms.DockStyle]::Fill
$bodyLabel.Font = New-Object System.Drawing.Font('Segoe UI', 11)

$buttons = New-Object System.Windows.Forms.FlowLayoutPanel
$buttons.FlowDirection = [System.Windows.Forms.FlowDirection]::RightToLeft
$buttons.Dock = [System.Windows.Forms.DockStyle]::Fill
$buttons.AutoSize = $true
$close = New-Object System.Windows.Forms.Button
if ($arabic) { $close.Text = 'إغلاق' } else { $close.Text = 'Close' }
$close.AutoSize = $true
$close.Add_Click({ Stop-Ringer; $form.Close() })
[void]$buttons.Controls.Add($close)
if (-not [string]::IsNullOrWhiteSpace($route)) {
  $open = New-Object System.Windows.Forms.Button
  if ($arabic) { $open.Text = 'فتح الطلب' } else { $open.Text = 'Open order' }
  $open.AutoSize = $true
  $open.Add_Click({
    Stop-Ringer
    try { Start-Process ('kivo://' + $route.TrimStart('/')) } catch {}
    $form.Close()
  })
  [void]$buttons.Controls.Add($open)
}

[void]$layout.Controls.Add($titleLabel, 0, 0)
[void]$layout.Controls.Add($bodyLabel, 0, 1)
[void]$layout.Controls.Add($buttons, 0, 2)
$form.Controls.Add($layout)
$form.Add_Shown({ $form.WindowState = [System.Windows.Forms.FormWindowState]::Normal; $form.Activate(); $form.BringToFront() })
[void]$form.ShowDialog()
)PS";

}  // namespace

QString powerShellLiteral(const QString& text) {
  QString quoted;
  quoted.reserve(text.size() + 2);
  for (const QChar c : text) {
    quoted += c;
    if (c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B)) quoted += c;
  }
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString commandLineQuoted(const QString& path) {
  QString doubled = path;
  doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString base64Utf8(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

QString notifierScript(const QString& configPath) {
  QString script = QString::fromUtf8(kNotifier);
  const QString placeholder = QStringLiteral("__KIVO_BOOST_LAYERS__");
  script.replace(script.indexOf(placeholder), placeholder.size(), QStringLiteral("2"));
  script.replace(QStringLiteral("@ADMIN_TITLE_B64@"), base64Utf8(QStringLiteral("طلب جديد للإدارة من Brevant Kivo")));
  script.replace(QStringLiteral("@SELLER_TITLE_B64@"), base64Utf8(QStringLiteral("هناك طلب جديد على بريفانت كيفو")));
  script.replace(QStringLiteral("@RINGER_B64@"), base64Utf8(ringerScript()));
  script.replace(QStringLiteral("@ALERT_B64@"), base64Utf8(orderAlertScript()));
  script.replace(QStringLiteral("@MAX_SEEN_IDS@"), QString::number(dashboard_notifier::kMaxSeenIds));
  // The path goes in last, so nothing in it is taken for a placeholder.
  return script.replace(QStringLiteral("@CONFIG_PATH@"), powerShellLiteral(configPath));
}

QString watchdogScript(const QString& notifierScriptPath, const QString& configPath) {
  QString script = QString::fromUtf8(kWatchdog);
  const qsizetype helper = script.indexOf(QStringLiteral("@HELPER_PATH@"));
  script.replace(helper, QStringLiteral("@HELPER_PATH@").size(), powerShellLiteral(notifierScriptPath));
  const qsizetype config = script.indexOf(QStringLiteral("@CONFIG_PATH@"), helper + powerShellLiteral(notifierScriptPath).size());
  script.replace(config, QStringLiteral("@CONFIG_PATH@").size(), powerShellLiteral(configPath));
  return script;
}

QString ringerScript() { return QString::fromUtf8(kRinger); }
QString orderAlertScript() { return QString::fromUtf8(kAlert); }

QString watchdogCommandLine(const QString& watchdogScriptPath) {
  return QStringLiteral("powershell.exe ") + QLatin1String(kHiddenFile) + QLatin1Char(' ') + commandLineQuoted(watchdogScriptPath);
}

QString startupLauncher(const QString& watchdogScriptPath) {
  return QStringLiteral("@echo off\r\nstart \"\" /min ") + watchdogCommandLine(watchdogScriptPath) + QStringLiteral("\r\n");
}

QString registerScheduledTaskCommand(const QString& watchdogScriptPath) {
  const QString arguments = QLatin1String(kHiddenFile) + QLatin1Char(' ') + commandLineQuoted(watchdogScriptPath);
  return QStringLiteral("$taskName = ") + powerShellLiteral(QLatin1String(kTaskName)) + QStringLiteral("; $scriptPath = ") +
         powerShellLiteral(watchdogScriptPath) + QStringLiteral("; $arguments = ") + powerShellLiteral(arguments) +
         QStringLiteral(
             "; try { "
             "$action = New-ScheduledTaskAction -Execute 'powershell.exe' -Argument $arguments; "
             "$triggers = @((New-ScheduledTaskTrigger -AtLogOn), (New-ScheduledTaskTrigger -Once -At (Get-Date).AddMinutes(1) "
             "-RepetitionInterval (New-TimeSpan -Minutes 1) -RepetitionDuration (New-TimeSpan -Days 30))); "
             "$settings = New-ScheduledTaskSettingsSet -AllowStartIfOnBatteries -DontStopIfGoingOnBatteries "
             "-MultipleInstances IgnoreNew -ExecutionTimeLimit (New-TimeSpan -Days 30); "
             "Register-ScheduledTask -TaskName $taskName -Action $action -Trigger $triggers -Settings $settings "
             "-Description 'Brevant Kivo dashboard background notifier' -Force -ErrorAction Stop | Out-Null "
             "} catch { "
             "schtasks.exe /Create /TN $taskName /SC ONLOGON /TR ('powershell.exe ' + $arguments) /F | Out-Null "
             "}");
}

QString removeScheduledTaskCommand() {
  return QStringLiteral("$taskName = ") + powerShellLiteral(QLatin1String(kTaskName)) +
         QStringLiteral("; try { Unregister-ScheduledTask -TaskName $taskName -Confirm:$false -ErrorAction Stop | Out-Null } "
                        "catch { schtasks.exe /Delete /TN $taskName /F | Out-Null }");
}

QString stopHelperCommand(const QString& scriptPath) {
  return QStringLiteral("$target = ") + powerShellLiteral(scriptPath) +
         QStringLiteral("; Get-CimInstance Win32_Process | Where-Object { $_.ProcessId -ne $PID -and $_.Name -match "
                        "'^powershell(\\.exe)?$' -and $_.CommandLine -and $_.CommandLine.Contains('-File') -and "
                        "$_.CommandLine.Contains($target) } | ForEach-Object { try { Stop-Process -Id $_.ProcessId -Force "
                        "-ErrorAction Stop } catch {} }");
}

QStringList scheduledTaskArguments(const QString& command) {
  return {QStringLiteral("-NoProfile"),  QStringLiteral("-NonInteractive"), QStringLiteral("-ExecutionPolicy"),
          QStringLiteral("Bypass"),      QStringLiteral("-WindowStyle"),    QStringLiteral("Hidden"),
          QStringLiteral("-Command"),    command};
}

QStringList stopHelperArguments(const QString& scriptPath) {
  return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-WindowStyle"),
          QStringLiteral("Hidden"),     QStringLiteral("-Command"),        stopHelperCommand(scriptPath)};
}

QStringList startHelperArguments(const QString& scriptPath) {
  return {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
          QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"), QStringLiteral("-File"), scriptPath};
}

}  // namespace kivo::windows_notifier_scripts
