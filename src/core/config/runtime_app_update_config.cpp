/*
 * Reads the update section of the configuration, filling in a default website address when the
 * section gives none.
 */
#include "core/config/runtime_app_update_config.h"

#include "core/config/runtime_config_sources.h"
#include "core/utils/json_read.h"

namespace kivo {

RuntimeAppUpdateConfig RuntimeAppUpdateConfig::fromJson(const Json& json, const QString& defaultWebsiteUrl) {
  // The default is used exactly as passed, so callers trim it beforehand.
  return RuntimeAppUpdateConfig{
      .websiteUrl = json::readStrictTrimmedString(json, "websiteUrl").value_or(defaultWebsiteUrl),
  };
}

RuntimeAppUpdateConfig RuntimeAppUpdateConfig::fromJson(const Json& json) {
  return fromJson(json, RuntimeConfigFallbacks::compiledIn().defaultWebsiteUrl);
}

}  // namespace kivo
