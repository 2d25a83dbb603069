/*
 * Turns the KIVO_* macros of the build configuration into the two sets of values that the loader
 * starts from: the defines, which override the file, and the fallbacks, which stand in for it.
 */
#include "core/config/runtime_config_sources.h"

#include "kivo_build_config.h"

namespace kivo {

namespace {
// Trimming here means that a macro holding only spaces comes out empty and so counts as unset.
QString compiled(const char* value) { return QString::fromUtf8(value).trimmed(); }
}  // namespace

// Designated initialisers must follow the declaration order of the fields, so a new define goes at
// the same position in both places.
RuntimeConfigDefines RuntimeConfigDefines::compiledIn() {
  return RuntimeConfigDefines{
      .apiBaseUrl = compiled(KIVO_API_BASE_URL),
      .stripePublishableKey = compiled(KIVO_STRIPE_PUBLISHABLE_KEY),
      .googleIosClientId = compiled(KIVO_GOOGLE_IOS_CLIENT_ID),
      .googleWebClientId = compiled(KIVO_GOOGLE_WEB_CLIENT_ID),
      .metaAppId = compiled(KIVO_META_APP_ID),
      .metaClientToken = compiled(KIVO_META_CLIENT_TOKEN),
      .metaDisplayName = compiled(KIVO_META_DISPLAY_NAME),
      .metaInstallReferrerKey = compiled(KIVO_META_INSTALL_REFERRER_KEY),
  };
}

// There is no display name among these values, as fullFallback supplies a fixed one itself.
RuntimeConfigFallbacks RuntimeConfigFallbacks::compiledIn() {
  return RuntimeConfigFallbacks{
      .defaultApiBaseUrl = compiled(KIVO_DEFAULT_API_BASE_URL),
      .defaultWebsiteUrl = compiled(KIVO_DEFAULT_WEBSITE_URL),
      .stripePublishableKey = compiled(KIVO_FALLBACK_STRIPE_PUBLISHABLE_KEY),
      .googleIosClientId = compiled(KIVO_FALLBACK_GOOGLE_IOS_CLIENT_ID),
      .googleWebClientId = compiled(KIVO_FALLBACK_GOOGLE_WEB_CLIENT_ID),
      .metaAppId = compiled(KIVO_FALLBACK_META_APP_ID),
      .metaClientToken = compiled(KIVO_FALLBACK_META_CLIENT_TOKEN),
      .metaInstallReferrerKey = compiled(KIVO_FALLBACK_META_INSTALL_REFERRER_KEY),
  };
}

}  // namespace kivo
