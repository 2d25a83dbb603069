#include "core/app_update/app_update_decision.h"

#include "core/app_update/app_update_version.h"

#include <array>

namespace kivo {

bool hasInstallerExtension(const QString& fileName) {
  static const std::array<QLatin1String, 4> extensions{QLatin1String(".exe"), QLatin1String(".msix"),
                                                       QLatin1String(".msixbundle"),
                                                       QLatin1String(".appinstaller")};
  const QString lower = fileName.trimmed().toLower();
  if (lower.isEmpty()) return false;
  for (const QLatin1String& extension : extensions) {
    if (lower.endsWith(extension)) return true;
  }
  return false;
}

bool looksLikeInstallerUrl(const QString& address) { return hasInstallerExtension(address); }

QString AppUpdateDecision::preferredDownloadUrl() const {
  if (!downloadUrl.isEmpty()) return downloadUrl;
  if (looksLikeInstallerUrl(url)) return url;
  return {};
}

std::optional<AppUpdateDecision> AppUpdateDecision::fromPayload(const AppUpdatePayload& payload,
                                                                const QString& runningVersion) {
  if (payload.latestVersion.isEmpty()) return std::nullopt;
  const bool available = compareVersions(runningVersion, payload.latestVersion) < 0;
  const bool belowMinimum = !payload.minSupportedVersion.isEmpty() &&
                            compareVersions(runningVersion, payload.minSupportedVersion) < 0;
  const bool forced = belowMinimum || (payload.forceUpdate && available);
  if (!forced && !available) return std::nullopt;
  AppUpdateDecision decision;
  decision.forced = forced;
  decision.available = available;
  decision.url = payload.storeUrl.isEmpty() ? payload.websiteUrl : payload.storeUrl;
  decision.latestVersion = payload.latestVersion;
  decision.downloadUrl = payload.downloadUrl;
  decision.downloadName = payload.downloadName;
  return decision;
}

}  // namespace kivo
