/*
 * Turns a coordinate into a postal address by asking one geocoding service and, when that brings
 * no usable answer, a second one. lookup checks the range, then the cache, then sends the
 * requests; the two parse functions map the differently named reply fields onto one
 * ResolvedAddress, and an answer is cached before it is returned. Settings, HTTP client and cache
 * live in one process-wide State, which configure replaces as a whole. Nothing here locks that
 * state, so the calls belong on one thread.
 */
#include "core/network/reverse_geocoding.h"

#include "core/network/api_exceptions.h"
#include "core/network/outside_http_client.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kivo {

namespace {

const QString kArabicJoint = QStringLiteral("، ");
const QString kEnglishJoint = QStringLiteral(", ");

struct CacheEntry {
  ResolvedAddress address;
  qint64 storedAtMs = 0;
};

struct State {
  ReverseGeocodingSettings settings;
  std::unique_ptr<OutsideHttpClient> client;
  // Insertion order is the eviction order; 120 entries make a linear search cheap.
  std::vector<std::pair<QString, CacheEntry>> cache;
};

State& geocodingState() {
  static State instance;
  return instance;
}

TimeSource& clock() {
  State& s = geocodingState();
  return s.settings.timeSource ? *s.settings.timeSource : TimeSource::system();
}

// Built at the first request from the settings of that moment and then reused, so changed settings
// take effect only after configure has dropped it.
OutsideHttpClient& client() {
  State& s = geocodingState();
  if (!s.client) {
    OutsideClientSettings settings;
    settings.userAgent = "KivoDeliveryApp/1.0 (" + s.settings.contactEmail + ")";
    settings.defaultHeaders = HttpHeaders{{"Accept", "application/json"}, {"Accept-Language", "ar,en;q=0.9"}};
    settings.connectTimeout = s.settings.connectTimeout;
    settings.receiveTimeout = s.settings.receiveTimeout;
    settings.sendTimeout = s.settings.connectTimeout;
    settings.timeSource = s.settings.timeSource;
    s.client = std::make_unique<OutsideHttpClient>(std::move(settings));
  }
  return *s.client;
}

// The first listed key with a non-blank value, as trimmed text; objects and lists count as absent.
QString pick(const Json& object, std::initializer_list<std::string_view> keys) {
  // The order of the keys is their priority. A "city" of blanks and a "town" of "Giza" give
  // "Giza".
  for (const std::string_view key : keys) {
    const Json* value = json::find(object, key);
    if (!value || value->is_object() || value->is_array()) continue;
    const QString text = json::toText(*value).trimmed();
    if (!text.isEmpty()) return text;
  }
  return {};
}

QString firstNonEmpty(std::initializer_list<QString> values) {
  for (const QString& v : values) {
    if (!v.isEmpty()) return v;
  }
  return {};
}

QString defaultCountry(bool arabic) { return arabic ? QStringLiteral("مصر") : QStringLiteral("Egypt"); }

void saveToCache(const QString& key, const ResolvedAddress& address) {
  auto& cache = geocodingState().cache;
  const qint64 now = clock().nowMs();
  if (int(cache.size()) >= ReverseGeocoding::kCacheCapacity) cache.erase(cache.begin());
  for (auto& [k, entry] : cache) {
    if (k == key) {
      entry = CacheEntry{address, now};  // keeps its place in the order
      return;
    }
  }
  cache.emplace_back(key, CacheEntry{address, now});
}

}  // namespace

QMap<QString, QString> ResolvedAddress::toMap() const {
  return {
      {QStringLiteral("line1"), line1},
      {QStringLiteral("line2"), line2},
      {QStringLiteral("street"), street},
      {QStringLiteral("houseNumber"), houseNumber},
      {QStringLiteral("neighbourhood"), neighbourhood},
      {QStringLiteral("city"), city},
      {QStringLiteral("governorate"), governorate},
      {QStringLiteral("region"), region},
      {QStringLiteral("country"), country},
      {QStringLiteral("label"), label},
      {QStringLiteral("displayName"), displayName},
  };
}

// Rounds to a grid of 1/4000 degree, about 28 metres north to south, so nearby points share an
// answer: 30.0444 and 31.2357 in Arabic give "120178_124943_ar", and latitude 30.0445 falls in the
// same cell. The language is part of the key because the texts differ. Both numbers must be
// finite, which lookup checks first.
QString ReverseGeocoding::cacheKey(double latitude, double longitude, bool arabic) {
  return QString::number(std::llround(latitude * 4000)) + QLatin1Char('_') +
         QString::number(std::llround(longitude * 4000)) + QLatin1Char('_') +
         (arabic ? QStringLiteral("ar") : QStringLiteral("en"));
}

// The client and the cached answers belong to the old settings and go with them. A lookup still
// waiting on the old client ends as cancelled and returns nullopt.
void ReverseGeocoding::configure(ReverseGeocodingSettings settings) {
  State& s = geocodingState();
  s.client.reset();
  s.cache.clear();
  s.settings = std::move(settings);
}

// Refers to the live settings, so the content changes with the next configure; copy it to keep it.
const ReverseGeocodingSettings& ReverseGeocoding::settings() { return geocodingState().settings; }

void ReverseGeocoding::clearCache() { geocodingState().cache.clear(); }

int ReverseGeocoding::cacheSize() { return int(geocodingState().cache.size()); }

// Does not look at the age: an entry that lookup would pass over as too old still counts.
bool ReverseGeocoding::isCached(const QString& key) {
  for (const auto& [k, entry] : geocodingState().cache) {
    if (k == key) return true;
  }
  return false;
}

QString ReverseGeocoding::formatHouseNumber(const QString& number, bool arabic) {
  const QString trimmed = number.trimmed();
  if (trimmed.isEmpty()) return {};
  static const QStringList kOwnWording{QStringLiteral("عقار"), QStringLiteral("عمارة"), QStringLiteral("برج"),
                                       QStringLiteral("Building"), QStringLiteral("Villa"), QStringLiteral("فيلا")};
  // A text that already begins with such a word stays as it is: "Villa 7" is kept, while "12"
  // becomes "Building 12" in English.
  for (const QString& word : kOwnWording) {
    if (trimmed.startsWith(word)) return trimmed;
  }
  return (arabic ? QStringLiteral("عقار ") : QStringLiteral("Building ")) + trimmed;
}

// Gives nullopt only when the reply has no address object. An address with none of the known keys
// still gives a result, with a default region, country and label, and lookup then does not ask the
// second service.
std::optional<ResolvedAddress> ReverseGeocoding::parseNominatim(const Json& reply, bool arabic) {
  if (!reply.is_object()) return std::nullopt;
  const auto addressIt = reply.find("address");
  if (addressIt == reply.end() || !addressIt->is_object()) return std::nullopt;
  const Json& a = *addressIt;

  const QString house = pick(a, {"house_number", "building", "house_name", "isolated_dwelling", "unit", "door"});
  const QString street = pick(a, {"road", "pedestrian", "footway", "street", "residential", "path", "alley"});
  const QString landmark = pick(a, {"amenity", "shop", "office", "commercial", "tourism", "leisure", "historic"});
  const QString district = pick(a, {"neighbourhood", "suburb", "quarter", "city_district", "district"});
  const QString city = pick(a, {"city", "town", "village", "municipality", "county"});
  const QString governorate = pick(a, {"state", "province", "governorate", "region"});
  const QString countryValue = pick(a, {"country"});
  const QString displayName = pick(reply, {"display_name"});
  const QString joint = arabic ? kArabicJoint : kEnglishJoint;

  // Takes the most exact parts known: house with street, house, street with district, street,
  // landmark, district, and last the display name.
  QString line1;
  if (!house.isEmpty() && !street.isEmpty()) {
    line1 = formatHouseNumber(house, arabic) + kArabicJoint + street;
  } else if (!house.isEmpty()) {
    line1 = formatHouseNumber(house, arabic);
  } else if (!street.isEmpty() && !district.isEmpty()) {
    line1 = street + kArabicJoint + district;
  } else if (!street.isEmpty()) {
    line1 = street;
  } else if (!landmark.isEmpty()) {
    line1 = landmark;
  } else if (!district.isEmpty()) {
    line1 = district;
  } else if (!displayName.isEmpty()) {
    // Reached only when house, street, landmark and district are all empty. "Giza, , Egypt" gives
    // the parts "Giza" and "Egypt", since blanks are dropped before the first two are taken.
    QStringList parts;
    for (const QString& part : displayName.split(QLatin1Char(','))) {
      const QString t = part.trimmed();
      if (!t.isEmpty()) parts << t;
    }
    line1 = parts.mid(0, 2).join(kArabicJoint);
  }

  QStringList secondary;
  auto addPart = [&secondary](const QString& part) {
    const QString t = part.trimmed();
    if (!t.isEmpty() && !secondary.contains(t)) secondary << t;
  };
  // The second line leaves out what the first already contains, as a substring: with the street
  // "Cairo Road" the city "Cairo" is dropped here but still set in out.city.
  if (!landmark.isEmpty() && !line1.contains(landmark)) {
    addPart((arabic ? QStringLiteral("بجوار ") : QStringLiteral("Near ")) + landmark);
  }
  if (!district.isEmpty() && !line1.contains(district)) addPart(district);
  if (!city.isEmpty() && !line1.contains(city) && city != district) addPart(city);

  ResolvedAddress out;
  out.line1 = line1;
  out.line2 = secondary.join(joint);
  out.street = street;
  out.houseNumber = house;
  out.neighbourhood = district;
  out.governorate = governorate;
  // City and region borrow from other fields when empty; street, neighbourhood and governorate
  // stay as reported, so an empty one shows that the reply lacked it.
  out.city = firstNonEmpty({city, district, governorate});
  out.region = firstNonEmpty({governorate, city, defaultCountry(arabic)});
  out.country = countryValue.isEmpty() ? defaultCountry(arabic) : countryValue;
  // With house and street known the street is the label; otherwise the district comes before the
  // street, and a fixed phrase closes the gap when both are empty.
  if (!house.isEmpty() && !street.isEmpty()) {
    out.label = street;
  } else {
    out.label = firstNonEmpty({district, street, arabic ? QStringLiteral("موقعي") : QStringLiteral("My Location")});
  }
  out.displayName = displayName;
  return out;
}

std::optional<ResolvedAddress> ReverseGeocoding::parseArcGis(const Json& reply, bool arabic) {
  if (!reply.is_object()) return std::nullopt;
  const auto addressIt = reply.find("address");
  if (addressIt == reply.end() || !addressIt->is_object()) return std::nullopt;
  const Json& a = *addressIt;

  const QString street = pick(a, {"Address", "ShortLabel"});
  const QString district = pick(a, {"Neighborhood", "District"});
  const QString city = pick(a, {"City", "Subregion"});
  const QString region = pick(a, {"Region"});
  const QString longLabel = pick(a, {"LongLabel", "Match_addr"});
  const QString house = pick(a, {"AddNum"});
  const QString countryValue = pick(a, {"CntryName"});
  const QString mainLine = firstNonEmpty({street, district, city});
  // Region or country alone is not enough for an address; without a main line or a long label the
  // reply counts as no answer.
  if (mainLine.isEmpty() && longLabel.isEmpty()) return std::nullopt;

  QStringList secondary;
  // A district or city that became the main line itself is not repeated in the second line.
  if (!district.isEmpty() && !mainLine.contains(district)) secondary << district;
  if (!city.isEmpty() && !mainLine.contains(city)) secondary << city;

  ResolvedAddress out;
  out.line1 = firstNonEmpty({mainLine, longLabel});
  out.line2 = secondary.join(arabic ? kArabicJoint : kEnglishJoint);
  out.street = street;
  out.houseNumber = house;
  out.neighbourhood = district;
  out.governorate = region;
  out.city = firstNonEmpty({city, region});
  out.region = firstNonEmpty({region, city});
  out.country = countryValue.isEmpty() ? defaultCountry(arabic) : countryValue;
  out.label = firstNonEmpty({district, mainLine});
  out.displayName = firstNonEmpty({longLabel, mainLine});
  return out;
}

// The services are asked one after the other, never at once. The cache is filled only after a
// reply, so two lookups of one cell running together each send their own request.
QCoro::Task<std::optional<ResolvedAddress>> ReverseGeocoding::lookup(double latitude, double longitude,
                                                                     QString languageCode) {
  // Out-of-range points have no cell and no address; asking a geocoder would only waste a request.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
      std::abs(longitude) > 180) {
    co_return std::nullopt;
  }
  // "ar" and "ar-EG" select Arabic; a code with another beginning, or an empty one, selects
  // English.
  const bool arabic = languageCode.trimmed().toLower().startsWith(QLatin1String("ar"));
  const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
  const QString key = cacheKey(latitude, longitude, arabic);

  const qint64 now = clock().nowMs();
  for (const auto& [k, entry] : geocodingState().cache) {
    // An entry exactly kCacheLifetime old still counts; an older one is passed over and a request
    // follows.
    if (k == key && now - entry.storedAtMs <= std::chrono::milliseconds(kCacheLifetime).count()) {
      co_return entry.address;
    }
  }

  // A copy, because configure may replace the shared settings while this coroutine is suspended.
  const ReverseGeocodingSettings settings = geocodingState().settings;
  bool cancelled = false;
  try {
    OutsideRequestOptions options;
    options.query.add(QStringLiteral("format"), QStringLiteral("jsonv2"))
        .add(QStringLiteral("lat"), shortestDecimal(latitude))
        .add(QStringLiteral("lon"), shortestDecimal(longitude))
        .add(QStringLiteral("accept-language"), lang)
        .add(QStringLiteral("addressdetails"), QStringLiteral("1"))
        .add(QStringLiteral("namedetails"), QStringLiteral("1"))
        .add(QStringLiteral("zoom"), QStringLiteral("18"));
    auto request = client().get(joinOutsideUrl(settings.nominatimBaseUrl, QStringLiteral("/reverse")), options);
    const HttpResponse response = co_await request;
    if (auto address = parseNominatim(response.data, arabic)) {
      saveToCache(key, *address);
      co_return address;
    }
  } catch (const NetworkException& e) {
    // The client went away (new settings, or the end): nobody waits for a second opinion.
    if (e.kind() == HttpErrorKind::cancelled) cancelled = true;
  } catch (...) {
    // Unreachable, slow or odd: the second geocoder gets its turn.
  }
  if (cancelled) co_return std::nullopt;

  try {
    OutsideRequestOptions options;
    // This service takes one value with the longitude first: latitude 30.0444 and longitude
    // 31.2357 become "31.2357,30.0444".
    options.query.add(QStringLiteral("location"), shortestDecimal(longitude) + QLatin1Char(',') + shortestDecimal(latitude))
        .add(QStringLiteral("langCode"), lang)
        .add(QStringLiteral("forStorage"), QStringLiteral("false"))
        .add(QStringLiteral("f"), QStringLiteral("json"));
    auto request = client().get(
        joinOutsideUrl(settings.arcGisBaseUrl, QStringLiteral("/arcgis/rest/services/World/GeocodeServer/reverseGeocode")),
        options);
    const HttpResponse response = co_await request;
    if (auto address = parseArcGis(response.data, arabic)) {
      saveToCache(key, *address);
      co_return address;
    }
  } catch (...) {
  }
  // Neither service gave an address. This result is not cached, so the next lookup of the same
  // cell asks again.
  co_return std::nullopt;
}

ReverseGeocodingLookup defaultReverseGeocodingLookup() {
  return [](double latitude, double longitude, QString languageCode) {
    return ReverseGeocoding::lookup(latitude, longitude, std::move(languageCode));
  };
}

}  // namespace kivo
