#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace kivo {

class TimeSource;

// A map point as a readable address. Every field is a text, possibly empty, never absent.
struct ResolvedAddress {
  QString line1;          // main line: house and street, street and district, or a landmark
  QString line2;          // landmark, district and city as far as line1 does not name them
  QString street;
  QString houseNumber;    // as the geocoder gave it
  QString neighbourhood;  // district, suburb or quarter
  QString city;
  QString governorate;
  QString region;
  QString country;
  QString label;          // a short name: street, district or "My Location"
  QString displayName;    // the geocoder's full one-line address

  // The fields under their own names, for the address forms.
  QMap<QString, QString> toMap() const;

  bool operator==(const ResolvedAddress&) const = default;
};

// Where the geocoders live; a deployment setting, overridden by tests.
struct ReverseGeocodingSettings {
  QString nominatimBaseUrl = QStringLiteral("https://nominatim.openstreetmap.org");
  QString arcGisBaseUrl = QStringLiteral("https://geocode.arcgis.com");
  QByteArray contactEmail = "support@brevantkivo.com";
  std::chrono::milliseconds connectTimeout{4'000};
  std::chrono::milliseconds receiveTimeout{4'000};
  TimeSource* timeSource = nullptr;  // the system clock when null
};

// Turns a map point into an Egyptian address: Nominatim first, ArcGIS second, with a short-lived
// in-memory cache keyed by a 1/4000-degree cell, so a dragged pin costs few requests.
class ReverseGeocoding {
public:
  ReverseGeocoding() = delete;

  static constexpr int kCacheCapacity = 120;
  static constexpr std::chrono::minutes kCacheLifetime{30};

  // Never throws: every failure ends in none. Arabic when `languageCode` starts with "ar".
  static QCoro::Task<std::optional<ResolvedAddress>> lookup(double latitude, double longitude,
                                                             QString languageCode);

  // "120178_124943_ar" for 30.0444, 31.2357 in Arabic.
  static QString cacheKey(double latitude, double longitude, bool arabic);

  // Replaces the hosts and clock; drops the client and the cache (tests, deployment start).
  static void configure(ReverseGeocodingSettings settings);
  static const ReverseGeocodingSettings& settings();
  static void clearCache();
  static int cacheSize();
  static bool isCached(const QString& key);

  // The address a geocoder reply gives, or none when it names no address.
  static std::optional<ResolvedAddress> parseNominatim(const Json& reply, bool arabic);
  static std::optional<ResolvedAddress> parseArcGis(const Json& reply, bool arabic);

  // "Building 12" / "عقار 12"; numbers that already carry a building word stay as they are.
  static QString formatHouseNumber(const QString& number, bool arabic);
};

// The lookup as screens and view models take it, so that a test can answer it itself.
using ReverseGeocodingLookup =
    std::function<QCoro::Task<std::optional<ResolvedAddress>>(double latitude, double longitude, QString languageCode)>;
// ReverseGeocoding::lookup in that form.
ReverseGeocodingLookup defaultReverseGeocodingLookup();

}  // namespace kivo
