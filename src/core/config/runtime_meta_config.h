#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// App-events values of the runtime configuration (unused on this platform, carried as read).
struct RuntimeMetaConfig {
  std::optional<QString> appId{};
  std::optional<QString> clientToken{};
  std::optional<QString> displayName{};
  std::optional<QString> androidInstallReferrerDecryptionKey{};

  // A copy in which each given value replaces its field.
  RuntimeMetaConfig copyWith(std::optional<QString> appId = std::nullopt,
                             std::optional<QString> clientToken = std::nullopt,
                             std::optional<QString> displayName = std::nullopt,
                             std::optional<QString> androidInstallReferrerDecryptionKey = std::nullopt) const;

  // Each key a trimmed string (empty counts as absent); a non-object gives all four absent.
  // A present value that is not a string throws json::JsonReadError.
  static RuntimeMetaConfig fromJson(const Json& json);
  bool operator==(const RuntimeMetaConfig&) const = default;
};

}  // namespace kivo
