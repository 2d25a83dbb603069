#pragma once

#include "core/platform/url_launcher.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Turn-by-turn navigation in Google Maps, opened through the host's URL launcher.
namespace kivo::ride_route {

// The host of the Google Maps web links: a deployment setting.
struct GoogleMapsLinkSettings {
  QString webBaseUrl = QStringLiteral("https://www.google.com");
};
const GoogleMapsLinkSettings& googleMapsLinks();
void setGoogleMapsLinks(GoogleMapsLinkSettings settings);

// "google.navigation:q=30.0444,31.2357&mode=d".
QString googleNavigationAppLink(double latitude, double longitude);
// The directions page toward `destination` (a "lat,lng" text or an address label).
QUrl googleMapsDirectionsUrl(const QString& destination);

// Outside addresses open through the host's URL launcher (core/platform/url_launcher.h).
using kivo::canLaunchUrl;
using kivo::launchUrl;
using kivo::UrlLaunchMode;

// Opens navigation toward the position, or toward the label when the position is missing or has
// a 0 coordinate: the app link first, the web link when the app link cannot be opened. Only a
// failure to open the web link reaches `onWebLinkError`, with the error's text.
QCoro::Task<> launchGoogleNavigation(QString label, std::optional<double> latitude, std::optional<double> longitude,
                                     std::function<void(const QString&)> onWebLinkError);

}  // namespace kivo::ride_route
