#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kivo {

// The files of the dashboards' background notifier, all in the folder
// "dashboard_background_notifier" of the application-support folder.
struct DashboardNotifierPaths {
  QString folder;
  QString notifierScript;  // "dashboard_notifier.ps1"
  QString watchdogScript;  // "dashboard_notifier_watchdog.ps1"
  QString config;          // "dashboard_notifier_config.json"
  QString state;           // "dashboard_notifier_state.json"
  QString log;             // "dashboard_notifier.log"
  // The retired seller notifier's script, only ever stopped.
  QString retiredScript;

  static DashboardNotifierPaths inSupportFolder(const QString& supportFolder);
};

// The configuration the application writes for the notifier and the watchdog. Written with every
// key in this order; read leniently (a missing key takes its "missing" meaning).
struct DashboardNotifierConfig {
  bool enabled = false;
  bool orderAlertEnabled = false;
  QString mode;
  QString apiBaseUrl;
  QString authToken;  // the token protected for the current user, Base64; "" for none
  QString appUserModelId;
  QString appName;
  QString appProcessName;
  QString appIconPath;
  bool soundEnabled = false;
  QString soundPath;
  QString orderSoundPath;
  bool centerOrderAlertEnabled = false;
  // As read: 0 when missing or not a whole number.
  std::int64_t pollIntervalSeconds = 0;
  std::int64_t orderRingerDurationSeconds = 0;
  QString statePath;

  Json toJson() const;
  static DashboardNotifierConfig fromJson(const Json& json);

  // 15 s, or the configured whole number other than 0, at least 5 s.
  std::chrono::seconds pollInterval() const;
  // 45 s, or the configured whole number other than 0, at least 5 s.
  std::chrono::seconds ringerDuration() const;

  bool operator==(const DashboardNotifierConfig&) const = default;
};

// What the notifier remembers between cycles.
struct DashboardNotifierState {
  bool baselineSeeded = false;
  QString tokenFingerprint;
  QString mode;
  QStringList seenIds;  // "#" + id, oldest first
  QString lastNotificationId;
  QString lastCheckedAt;

  Json toJson() const;
  static DashboardNotifierState fromJson(const Json& json);
};

namespace dashboard_notifier {

inline constexpr int kMaxSeenIds = 250;

// Replaces the file whole with EF BB BF and the text in UTF-8, creating its folder first.
// Throws std::runtime_error when the folder or the file cannot be written.
void writeUtf8BomFile(const QString& path, const QString& text);
// Replaces the file whole with the bytes (no byte-order mark). Throws std::runtime_error.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// A JSON file (a byte-order mark allowed); none for a blank path, a missing file or bad JSON.
std::optional<Json> readJsonFile(const QString& path);

// Appends "yyyy-MM-dd HH:mm:ss <message>" (local time) as one UTF-8 line; failures are ignored.
void appendLogLine(const QString& logPath, const QDateTime& now, const QString& message);

}  // namespace dashboard_notifier

}  // namespace kivo
