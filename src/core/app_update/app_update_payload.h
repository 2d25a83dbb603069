#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// The reply of the version check.
struct AppUpdatePayload {
  QString latestVersion;
  QString minSupportedVersion;
  bool forceUpdate = false;
  QString storeUrl;
  QString websiteUrl;
  QString downloadUrl;
  QString downloadName;

  // Text keys: a string trimmed, absent or null "". "website_url" absent or null falls back to
  // `fallbackWebsiteUrl` (an empty string in the reply stays empty). "force_update" counts only
  // as the JSON literal true. A present text value of another kind throws json::JsonReadError.
  static AppUpdatePayload fromMap(const Json& map, const QString& fallbackWebsiteUrl);
  bool operator==(const AppUpdatePayload&) const = default;
};

}  // namespace kivo
