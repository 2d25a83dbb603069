/*
 * Works out where the background notifier keeps its files, turns its configuration and state into
 * JSON and back, and does the disk access for them. Loading runs from readJsonFile to a fromJson,
 * which yields plain values; toJson gives the object for the way back, and the caller turns it
 * into text or bytes for one of the writers. Nothing is cached or shared between calls. The
 * writers report failure by throwing, readJsonFile by an empty result, and appendLogLine not at
 * all.
 */
#include "core/notifications/dashboard_notifier_files.h"

#include "core/utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace kivo {

namespace {

// The separators are made uniform first, so a result can be passed in again as the folder: on
// Windows "C:\Data" and "x.log" give "C:\Data\x.log".
QString joined(const QString& folder, const char* name) {
  return QDir::toNativeSeparators(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + QLatin1String(name));
}

// Only 0 selects the fallback; the floor of 5 comes after that. With a fallback of 15, 0 gives 15,
// 3 gives 5, -10 gives 5 and 60 stays 60.
std::chrono::seconds atLeastFive(std::int64_t configured, std::int64_t fallback) {
  const std::int64_t value = configured == 0 ? fallback : configured;
  return std::chrono::seconds(std::max<std::int64_t>(value, 5));
}

// A whole number as the scripts read one: an integer, or a text or real that is one; else 0.
std::int64_t wholeNumber(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return 0;
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    // 20.0 survives the round trip through the integer and gives 20; 20.5 comes back as 20,
    // differs and gives 0.
    return d == static_cast<double>(static_cast<std::int64_t>(d)) ? static_cast<std::int64_t>(d) : 0;
  }
  // A text goes this way, so "30" counts as 30; what does not parse becomes 0, which the interval
  // getters take as not configured.
  return json::parseDecimalInteger(json::toText(*value)).value_or(0);
}

}  // namespace

DashboardNotifierPaths DashboardNotifierPaths::inSupportFolder(const QString& supportFolder) {
  DashboardNotifierPaths paths;
  paths.folder = joined(supportFolder, "dashboard_background_notifier");
  paths.notifierScript = joined(paths.folder, "dashboard_notifier.ps1");
  paths.watchdogScript = joined(paths.folder, "dashboard_notifier_watchdog.ps1");
  paths.config = joined(paths.folder, "dashboard_notifier_config.json");
  paths.state = joined(paths.folder, "dashboard_notifier_state.json");
  paths.log = joined(paths.folder, "dashboard_notifier.log");
  // This one lies in a folder beside the notifier's, so it is built from supportFolder and not
  // from paths.folder.
  paths.retiredScript = joined(joined(supportFolder, "seller_background_notifier"), "seller_order_notifier.ps1");
  return paths;
}

Json DashboardNotifierConfig::toJson() const {
  return Json{{"enabled", enabled},
              {"orderAlertEnabled", orderAlertEnabled},
              {"mode", mode.toStdString()},
              {"apiBaseUrl", apiBaseUrl.toStdString()},
              {"authToken", authToken.toStdString()},
              {"appUserModelId", appUserModelId.toStdString()},
              {"appName", appName.toStdString()},
              {"appProcessName", appProcessName.toStdString()},
              {"appIconPath", appIconPath.toStdString()},
              {"soundEnabled", soundEnabled},
              {"soundPath", soundPath.toStdString()},
              {"orderSoundPath", orderSoundPath.toStdString()},
              {"centerOrderAlertEnabled", centerOrderAlertEnabled},
              {"pollIntervalSeconds", pollIntervalSeconds},
              {"orderRingerDurationSeconds", orderRingerDurationSeconds},
              {"statePath", statePath.toStdString()}};
}

DashboardNotifierConfig DashboardNotifierConfig::fromJson(const Json& json) {
  DashboardNotifierConfig c;
  c.enabled = json::readBoolExactTrue(json, "enabled");
  c.orderAlertEnabled = json::readBoolExactTrue(json, "orderAlertEnabled");
  c.mode = json::readText(json, "mode");
  c.apiBaseUrl = json::readText(json, "apiBaseUrl");
  c.authToken = json::readText(json, "authToken");
  c.appUserModelId = json::readText(json, "appUserModelId");
  c.appName = json::readText(json, "appName");
  c.appProcessName = json::readText(json, "appProcessName");
  c.appIconPath = json::readText(json, "appIconPath");
  c.soundEnabled = json::readBoolExactTrue(json, "soundEnabled");
  c.soundPath = json::readText(json, "soundPath");
  c.orderSoundPath = json::readText(json, "orderSoundPath");
  c.centerOrderAlertEnabled = json::readBoolExactTrue(json, "centerOrderAlertEnabled");
  // Kept as read, without the default or the floor: toJson writes this same number back, and
  // pollInterval applies both on use.
  c.pollIntervalSeconds = wholeNumber(json, "pollIntervalSeconds");
  c.orderRingerDurationSeconds = wholeNumber(json, "orderRingerDurationSeconds");
  c.statePath = json::readText(json, "statePath");
  return c;
}

std::chrono::seconds DashboardNotifierConfig::pollInterval() const { return atLeastFive(pollIntervalSeconds, 15); }

std::chrono::seconds DashboardNotifierConfig::ringerDuration() const {
  return atLeastFive(orderRingerDurationSeconds, 45);
}

Json DashboardNotifierState::toJson() const {
  // Starting from an array makes an empty list come out as [] and not as null.
  Json ids = Json::array();
  for (const QString& id : seenIds) ids.push_back(id.toStdString());
  return Json{{"baselineSeeded", baselineSeeded},
              {"tokenFingerprint", tokenFingerprint.toStdString()},
              {"mode", mode.toStdString()},
              {"seenIds", ids},
              {"lastNotificationId", lastNotificationId.toStdString()},
              {"lastCheckedAt", lastCheckedAt.toStdString()}};
}

DashboardNotifierState DashboardNotifierState::fromJson(const Json& json) {
  DashboardNotifierState s;
  s.baselineSeeded = json::readBoolExactTrue(json, "baselineSeeded");
  s.tokenFingerprint = json::readText(json, "tokenFingerprint");
  s.mode = json::readText(json, "mode");
  s.seenIds = json::readStringList(json, "seenIds");
  s.lastNotificationId = json::readText(json, "lastNotificationId");
  s.lastCheckedAt = json::readText(json, "lastCheckedAt");
  return s;
}

namespace dashboard_notifier {

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    throw std::runtime_error("cannot create the folder " + info.absolutePath().toStdString());
  }
  QSaveFile file(path);
  // The bytes go to a temporary file that commit renames over the path. When the open, the write
  // or the commit fails, the chain stops there and the temporary file is dropped, so the previous
  // content stays in place instead of a half-written file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
}

void writeUtf8BomFile(const QString& path, const QString& text) {
  writeFileAtomically(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

std::optional<Json> readJsonFile(const QString& path) {
  if (path.trimmed().isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  // QFile hands the mark over as ordinary bytes; removing it lets the output of both writers be
  // read here.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  Json parsed = json::parseBoundedOrDiscarded(bytes.constData(), bytes.constData() + bytes.size());
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

void appendLogLine(const QString& logPath, const QDateTime& now, const QString& message) {
  QFile file(logPath);
  // Append creates a missing file but not its folder, so lines are dropped until the folder
  // exists.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write((now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + message +
              QLatin1Char('\n'))
                 .toUtf8());
}

}  // namespace dashboard_notifier

}  // namespace kivo
