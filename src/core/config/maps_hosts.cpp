/*
 * Holds the base addresses for map and navigation links and builds the search link from one of
 * them. Each getter and setter pair shares one static string, so a change affects only links built
 * afterwards.
 */
#include "core/config/maps_hosts.h"

namespace kivo {

namespace {

// Returned by reference so that the setter can assign to it.
QString& mapsBase() {
  static QString base = QStringLiteral("https://www.google.com");
  return base;
}

QString& wazeBase() {
  static QString base = QStringLiteral("https://waze.com");
  return base;
}

QString& appleBase() {
  static QString base = QStringLiteral("https://maps.apple.com");
  return base;
}

// The appended path starts with a slash, so a base ending in "//" loses both of its own.
QString withoutTrailingSlash(QString base) {
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

}  // namespace

QString mapsBaseUrl() { return mapsBase(); }

void setMapsBaseUrl(const QString& base) { mapsBase() = base; }

QString wazeBaseUrl() { return wazeBase(); }

void setWazeBaseUrl(const QString& base) { wazeBase() = base; }

QString appleMapsBaseUrl() { return appleBase(); }

void setAppleMapsBaseUrl(const QString& base) { appleBase() = base; }

QUrl mapsSearchUrl(const QString& place) {
  // Encoding keeps reserved characters inside the query value: "A & B" becomes "A%20%26%20B".
  const QByteArray encoded = QUrl::toPercentEncoding(place.trimmed());
  return QUrl(withoutTrailingSlash(mapsBase()) + QStringLiteral("/maps/search/?api=1&query=") + QString::fromLatin1(encoded),
              QUrl::StrictMode);
}

}  // namespace kivo
