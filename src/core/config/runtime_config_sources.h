#pragma once

#include <QString>

namespace kivo {

// The KIVO_* build-time defines as the loader sees them. Each value is trimmed; an empty value
// counts as unset. compiledIn() holds the values fixed by the build (cmake/KivoOptions.cmake).
struct RuntimeConfigDefines {
  QString apiBaseUrl{};              // KIVO_API_BASE_URL
  QString stripePublishableKey{};    // KIVO_STRIPE_PUBLISHABLE_KEY
  QString googleIosClientId{};       // KIVO_GOOGLE_IOS_CLIENT_ID
  QString googleWebClientId{};       // KIVO_GOOGLE_WEB_CLIENT_ID
  QString metaAppId{};               // KIVO_META_APP_ID
  QString metaClientToken{};         // KIVO_META_CLIENT_TOKEN
  QString metaDisplayName{};         // KIVO_META_DISPLAY_NAME
  QString metaInstallReferrerKey{};  // KIVO_META_INSTALL_REFERRER_KEY

  static RuntimeConfigDefines compiledIn();
  bool operator==(const RuntimeConfigDefines&) const = default;
};

// Deployment settings behind the fallback configurations (cmake/KivoOptions.cmake). The default
// API endpoint and website are never empty; the built-in keys may be empty, which makes them
// absent in the full fallback.
struct RuntimeConfigFallbacks {
  QString defaultApiBaseUrl{};       // KIVO_DEFAULT_API_BASE_URL, https with the path "/api"
  QString defaultWebsiteUrl{};       // KIVO_DEFAULT_WEBSITE_URL, https with the path "/"
  QString stripePublishableKey{};    // KIVO_FALLBACK_STRIPE_PUBLISHABLE_KEY
  QString googleIosClientId{};       // KIVO_FALLBACK_GOOGLE_IOS_CLIENT_ID
  QString googleWebClientId{};       // KIVO_FALLBACK_GOOGLE_WEB_CLIENT_ID
  QString metaAppId{};               // KIVO_FALLBACK_META_APP_ID
  QString metaClientToken{};         // KIVO_FALLBACK_META_CLIENT_TOKEN
  QString metaInstallReferrerKey{};  // KIVO_FALLBACK_META_INSTALL_REFERRER_KEY

  static RuntimeConfigFallbacks compiledIn();
  bool operator==(const RuntimeConfigFallbacks&) const = default;
};

// Everything the loader reads besides the configuration file itself. The defaults are the
// process's own: compiled-in values, the asset folder set by the application entry, and the
// current working directory.
struct RuntimeConfigSources {
  RuntimeConfigDefines defines = RuntimeConfigDefines::compiledIn();
  RuntimeConfigFallbacks fallbacks = RuntimeConfigFallbacks::compiledIn();
  // The engine's asset folder (data/kivo_assets beside the executable); its "assets/config.json"
  // is the packed configuration. Empty: the folder set with RuntimeConfig::setAssetFolder.
  QString assetFolder{};
  // Base of the three fallback files; empty: the current working directory.
  QString workingDirectory{};
};

}  // namespace kivo
