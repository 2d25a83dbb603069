#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The addresses of the service's accounts on the four social networks.
struct SocialLinksConfig {
  QString facebookUrl;
  QString instagramUrl;
  QString tiktokUrl;
  QString linkedinUrl;

  // The built-in addresses, used until the service names its own and wherever it names none.
  static SocialLinksConfig defaults();

  // Reads "facebook_url", "instagram_url", "tiktok_url" and "linkedin_url" of `social` (a value
  // that is not an object counts as empty): each a string (trimmed) or null (""). A member of any
  // other kind throws json::JsonReadError.
  static SocialLinksConfig fromJson(const Json& social);

  // Every empty address replaced by the built-in one of its network.
  SocialLinksConfig mergeFallback() const;

  bool operator==(const SocialLinksConfig&) const = default;
};

// The social links the service sends with its version check (GET "/app/version-check", member
// "social"), gaps filled from the built-in ones; any failure gives the built-in record.
QCoro::Task<SocialLinksConfig> loadSocialLinks(KivoHttpClient& client);

// The address a social row opens: trimmed, "https://" put in front when it names neither
// "http://" nor "https://"; none when empty.
std::optional<QUrl> socialLinkTarget(const QString& address);

}  // namespace kivo
