#include "core/app_update/app_update_payload.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {
QString trimmedText(const Json& map, std::string_view key) {
  return json::readStrictString(map, key).value_or(QString()).trimmed();
}
}  // namespace

AppUpdatePayload AppUpdatePayload::fromMap(const Json& map, const QString& fallbackWebsiteUrl) {
  AppUpdatePayload payload;
  payload.latestVersion = trimmedText(map, "latest_version");
  payload.minSupportedVersion = trimmedText(map, "min_supported_version");
  payload.forceUpdate = json::readBoolExactTrue(map, "force_update");
  payload.storeUrl = trimmedText(map, "store_url");
  payload.websiteUrl = json::readStrictString(map, "website_url").value_or(fallbackWebsiteUrl).trimmed();
  payload.downloadUrl = trimmedText(map, "download_url");
  payload.downloadName = trimmedText(map, "download_name");
  return payload;
}

}  // namespace kivo
