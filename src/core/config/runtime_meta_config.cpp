/*
 * Reads the app-events values from JSON and merges other values over them. An absent value stays
 * nullopt throughout, which lets the merge tell a value to apply from one to leave alone.
 */
#include "core/config/runtime_meta_config.h"

#include "core/utils/json_read.h"

namespace kivo {

// nullopt means keep, so a field cannot be cleared this way. A present but empty string would
// replace the field, which is why metaDefines turns blank defines into nullopt first.
RuntimeMetaConfig RuntimeMetaConfig::copyWith(std::optional<QString> newAppId,
                                              std::optional<QString> newClientToken,
                                              std::optional<QString> newDisplayName,
                                              std::optional<QString> newInstallReferrerKey) const {
  RuntimeMetaConfig copy = *this;
  if (newAppId) copy.appId = std::move(newAppId);
  if (newClientToken) copy.clientToken = std::move(newClientToken);
  if (newDisplayName) copy.displayName = std::move(newDisplayName);
  if (newInstallReferrerKey) copy.androidInstallReferrerDecryptionKey = std::move(newInstallReferrerKey);
  return copy;
}

// One value of the wrong kind throws, so no partly filled result is returned.
RuntimeMetaConfig RuntimeMetaConfig::fromJson(const Json& json) {
  return RuntimeMetaConfig{
      .appId = json::readStrictTrimmedString(json, "appId"),
      .clientToken = json::readStrictTrimmedString(json, "clientToken"),
      .displayName = json::readStrictTrimmedString(json, "displayName"),
      .androidInstallReferrerDecryptionKey =
          json::readStrictTrimmedString(json, "androidInstallReferrerDecryptionKey"),
  };
}

}  // namespace kivo
