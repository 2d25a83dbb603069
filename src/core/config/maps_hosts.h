#pragma once

#include <QString>
#include <QUrl>

namespace kivo {

// The web hosts that map searches and navigation links open, deployment settings of every area
// ("https://www.google.com", "https://waze.com", "https://maps.apple.com" unless set otherwise).
QString mapsBaseUrl();
void setMapsBaseUrl(const QString& base);
QString wazeBaseUrl();
void setWazeBaseUrl(const QString& base);
QString appleMapsBaseUrl();
void setAppleMapsBaseUrl(const QString& base);

// "<maps base>/maps/search/?api=1&query=<encoded place>".
QUrl mapsSearchUrl(const QString& place);

}  // namespace kivo
