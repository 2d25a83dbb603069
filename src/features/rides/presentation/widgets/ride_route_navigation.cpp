/*
 * Opens driving navigation in Google Maps, trying the app link before the web directions page.
 * launchGoogleNavigation runs the sequence: openAppLink turns each failure into false so the web
 * link can follow, while openWebLink lets exceptions through to be reported as text. The web host
 * comes from one settings object shared by the whole process.
 */
#include "features/rides/presentation/widgets/ride_route_navigation.h"

#include "core/network/outside_http_client.h"
#include "core/network/query_params.h"
#include "core/platform/platform_channel.h"

#include <exception>
#include <utility>

namespace kivo::ride_route {

namespace {

// Built on first use. googleMapsLinks returns a reference to this same object, so a reference kept
// by a caller sees later changes.
GoogleMapsLinkSettings& linkSettings() {
  static GoogleMapsLinkSettings instance;
  return instance;
}

// Rethrows to recover the exception's type; the pointer must not be null.
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const PlatformException& e) {
    return QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// Tries the app link; false when it cannot be opened or any step fails.
QCoro::Task<bool> openAppLink(QString link) {
  try {
    const bool supported = co_await canLaunchUrl(link);
    if (!supported) co_return false;
    const bool opened = co_await launchUrl(link, UrlLaunchMode::externalApplication);
    co_return opened;
  } catch (...) {
    co_return false;
  }
}

QCoro::Task<> openWebLink(QUrl url) {
  // Full encoding keeps the escapes of spaces and Arabic letters in an address label.
  const QString link = url.toString(QUrl::FullyEncoded);
  const bool external = co_await launchUrl(link, UrlLaunchMode::externalApplication);
  // Runs only when the first attempt returns false; an exception there leaves the coroutine at
  // once.
  if (!external) co_await launchUrl(link, UrlLaunchMode::platformDefault);
}

}  // namespace

const GoogleMapsLinkSettings& googleMapsLinks() { return linkSettings(); }

void setGoogleMapsLinks(GoogleMapsLinkSettings settings) { linkSettings() = std::move(settings); }

QString googleNavigationAppLink(double latitude, double longitude) {
  return QStringLiteral("google.navigation:q=") + shortestDecimal(latitude) + QLatin1Char(',') +
         shortestDecimal(longitude) + QStringLiteral("&mode=d");
}

QUrl googleMapsDirectionsUrl(const QString& destination) {
  QUrl url = joinOutsideUrl(linkSettings().webBaseUrl, QStringLiteral("/maps/dir/"));
  const QueryParams query{{QStringLiteral("api"), QStringLiteral("1")},
                          {QStringLiteral("destination"), destination},
                          {QStringLiteral("travelmode"), QStringLiteral("driving")}};
  // The query is already encoded, so strict mode takes it as it stands instead of repairing it.
  url.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
  return url;
}

QCoro::Task<> launchGoogleNavigation(QString label, std::optional<double> latitude, std::optional<double> longitude,
                                     std::function<void(const QString&)> onWebLinkError) {
  QString destination = label;
  if (latitude && longitude && *latitude != 0 && *longitude != 0) {
    const bool opened = co_await openAppLink(googleNavigationAppLink(*latitude, *longitude));
    if (opened) co_return;
    // From here the web link aims at the same coordinates as the app link; the label serves only
    // when the position was unusable.
    destination = shortestDecimal(*latitude) + QLatin1Char(',') + shortestDecimal(*longitude);
  }
  std::exception_ptr failure;
  try {
    co_await openWebLink(googleMapsDirectionsUrl(destination));
  } catch (...) {
    failure = std::current_exception();
  }
  // The callback runs after the handler has ended, and an empty one is skipped because calling it
  // would throw.
  if (failure && onWebLinkError) onWebLinkError(errorText(failure));
}

}  // namespace kivo::ride_route
