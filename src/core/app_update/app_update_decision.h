#pragma once

#include "core/app_update/app_update_payload.h"

#include <QString>

#include <optional>

namespace kivo {

// What the update gate and the settings list act on; exists only when an update is available or
// required.
struct AppUpdateDecision {
  bool forced = false;     // the running version may no longer be used
  bool available = false;  // a newer version than the running one exists
  QString url;             // the update page
  QString latestVersion;   // never empty
  QString downloadUrl;     // possibly empty
  QString downloadName;    // possibly empty

  // `downloadUrl` when not empty; else `url` when it looks like an installer address; else "".
  QString preferredDownloadUrl() const;

  // None when the payload names no latest version, or the running version is neither outdated
  // nor below the supported minimum.
  static std::optional<AppUpdateDecision> fromPayload(const AppUpdatePayload& payload,
                                                      const QString& runningVersion);
  bool operator==(const AppUpdateDecision&) const = default;
};

// Trimmed and lower-cased, not empty and ending in ".exe", ".msix", ".msixbundle" or
// ".appinstaller" (a query string after the extension does not qualify).
bool looksLikeInstallerUrl(const QString& address);

// The same extension test for a bare file name.
bool hasInstallerExtension(const QString& fileName);

}  // namespace kivo
