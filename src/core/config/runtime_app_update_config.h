#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// Update settings of the runtime configuration.
struct RuntimeAppUpdateConfig {
  QString websiteUrl{};  // the public website of the service, never empty

  // "websiteUrl" trimmed; absent or empty gives `defaultWebsiteUrl`. A non-object reads as an
  // empty object; a present value that is not a string throws json::JsonReadError.
  static RuntimeAppUpdateConfig fromJson(const Json& json, const QString& defaultWebsiteUrl);
  // As above with the compiled-in default website.
  static RuntimeAppUpdateConfig fromJson(const Json& json);
  bool operator==(const RuntimeAppUpdateConfig&) const = default;
};

}  // namespace kivo
