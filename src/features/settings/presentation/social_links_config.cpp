/*
 * Turns the service's JSON for its social accounts into four addresses, and a single address into
 * a URL to open. loadSocialLinks requests the version check, hands its "social" member to fromJson
 * and fills the gaps through mergeFallback. Its catch-all covers the parsing as well as the
 * request, so one member of the wrong kind gives up the whole answer for the built-in record.
 */
#include "features/settings/presentation/social_links_config.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"

namespace kivo {

namespace {

// A missing member, null and a string of blanks all end as "", the one value mergeFallback takes
// to mean "use the built-in address".
QString readAddress(const Json& social, const char* key) {
  const Json* value = json::find(social, key);
  if (!value || value->is_null()) return QString();
  if (!value->is_string()) throw json::JsonReadError(std::string("The social link \"") + key + "\" is not a string.");
  return QString::fromStdString(value->get<std::string>()).trimmed();
}

}  // namespace

SocialLinksConfig SocialLinksConfig::defaults() {
  return {QStringLiteral("https://www.facebook.com/brevantkivo"), QStringLiteral("https://www.instagram.com/brevantkivo"),
          QStringLiteral("https://www.tiktok.com/@brevantkivo"),
          QStringLiteral("https://www.linkedin.com/company/brevantkivo")};
}

SocialLinksConfig SocialLinksConfig::fromJson(const Json& social) {
  if (!social.is_object()) return {};
  return {readAddress(social, "facebook_url"), readAddress(social, "instagram_url"), readAddress(social, "tiktok_url"),
          readAddress(social, "linkedin_url")};
}

SocialLinksConfig SocialLinksConfig::mergeFallback() const {
  const SocialLinksConfig fallback = defaults();
  const auto pick = [](const QString& own, const QString& builtIn) { return own.isEmpty() ? builtIn : own; };
  return {pick(facebookUrl, fallback.facebookUrl), pick(instagramUrl, fallback.instagramUrl),
          pick(tiktokUrl, fallback.tiktokUrl), pick(linkedinUrl, fallback.linkedinUrl)};
}

QCoro::Task<SocialLinksConfig> loadSocialLinks(KivoHttpClient& client) {
  try {
    auto request = client.get(QStringLiteral("/app/version-check"));
    const HttpResponse response = co_await request;
    const Json& data = response.data;
    if (data.is_null()) co_return SocialLinksConfig::fromJson(Json::object()).mergeFallback();
    if (!data.is_object()) co_return SocialLinksConfig::defaults();
    const Json* social = json::find(data, "social");
    // Without a "social" member a null Json goes in; fromJson answers that with four empty
    // addresses, so the merge yields the built-in ones.
    co_return SocialLinksConfig::fromJson(social ? *social : Json()).mergeFallback();
  } catch (...) {
    co_return SocialLinksConfig::defaults();
  }
}

std::optional<QUrl> socialLinkTarget(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const bool hasScheme =
      trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
  // An address without a scheme would parse as a relative URL, hence the prefix.
  return QUrl(hasScheme ? trimmed : QStringLiteral("https://") + trimmed);
}

}  // namespace kivo
