/*
 * Checks the steps of place search that need no network: normalising names, measuring and
 * formatting distances, sorting, merging duplicates, building cache keys and turning ArcGIS,
 * Photon and Nominatim replies into one common result type. Every call is static and gets its
 * whole input as arguments, so the tests share no state and can run in any order. The sorting and
 * merging tests place points at exact metre offsets along a meridian, and the parser tests feed
 * literal JSON that mixes good entries with ones that must be skipped.
 */
#include "core/network/map_place_search_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using Service = MapPlaceSearchService;

// Without an explicit address the title doubles as the full address. Merging compares addresses
// too, so tests that need two distinct places must keep those different.
MapPlaceResult place(QString title, double lat, double lng, double score = 90, QString fullAddress = {},
                     QString subtitle = {}, QString source = QStringLiteral("arcgis")) {
  MapPlaceResult r;
  r.title = title;
  r.subtitle = subtitle;
  r.fullAddress = fullAddress.isEmpty() ? title : fullAddress;
  r.latitude = lat;
  r.longitude = lng;
  r.score = score;
  r.source = source;
  return r;
}

// One metre of latitude in degrees on the 6,371 km sphere.
constexpr double kDegreesPerMetre = 1.0 / 111194.92664455873;

QStringList titles(const MapPlaceResultList& results) {
  QStringList out;
  for (const auto& r : results) out.append(r.title);
  return out;
}

// Arabic spellings that differ only in vowel marks, hamza or final letter form must compare equal:
// marks are removed, the alef variants become one letter, and taa marbuta becomes haa. Latin text
// is lowercased, and runs of spaces, tabs or newlines shrink to one space. The result serves for
// comparison rather than display, since it alters correct spelling.
TEST(PlaceNameNormalisation, UnifiesSpellingsAndBlanks) {
  const struct {
    QString input;
    QString expected;
  } cases[] = {
      {QStringLiteral("  مَدِينَة   السادات  "), QStringLiteral("مدينه السادات")},
      {QStringLiteral("أإآ ى ة ؤ ئ"), QStringLiteral("ااا ي ه و ي")},
      {QStringLiteral("\tCity\n  STARS "), QStringLiteral("city stars")},
      {QStringLiteral("مُسْتَشْفَىٰ"), QStringLiteral("مستشفي")},
      {QStringLiteral("   "), QString()},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(Service::normalizeArabic(c.input), c.expected) << c.input.toStdString();
}

// The unit is chosen from the raw value, before rounding: 995 is shown as "1000 m", while exactly
// 1000 becomes "1 km". One decimal is kept for short kilometre distances, as in 1540 to "1.5 km",
// but a trailing zero is dropped, and 25400 shows as a whole 25. Negative, infinite and NaN
// distances give empty text.
TEST(PlaceDistanceText, RoundsAsShown) {
  const struct {
    double meters;
    bool arabic;
    const char* expected;
  } cases[] = {
      {995, false, "1000 m"},  {1000, false, "1 km"},   {1540, false, "1.5 km"}, {19960, false, "20 km"},
      {0, false, "0 m"},       {3, false, "3 m"},       {249, false, "250 m"},   {25400, false, "25 km"},
      {3000, false, "3 km"},   {1540, true, "1.5 كم"},  {250, true, "250 م"},    {-1, false, ""},
      {std::numeric_limits<double>::infinity(), false, ""}, {std::nan(""), true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Service::formatDistance(c.meters, c.arabic), QString::fromUtf8(c.expected)) << c.meters;
  }
}

TEST(PlaceDistance, IsHaversineOnTheEarthSphere) {
  // One degree along a meridian is radius times pi / 180: 6,371,000 × 0.0174533 is about
  // 111,194.93 m.
  EXPECT_NEAR(Service::distanceBetweenMeters(0, 0, 1, 0), 111194.93, 0.01);
  EXPECT_NEAR(Service::distanceBetweenMeters(30.0444, 31.2357, 30.0444, 31.2357), 0.0, 1e-9);
  // Cairo to Alexandria, about 180 km.
  EXPECT_NEAR(Service::distanceBetweenMeters(30.0444, 31.2357, 31.2001, 29.9187), 179'700, 1'000);
}

// Distance decides unless two places lie within forty metres of each other in distance, and then
// the higher score wins. Here 100 m and 130 m differ by 30, so score 99 goes ahead of score 80,
// while the place with score 100 stays last at 5000 m.
TEST(PlaceSorting, NearestFirstWithScoreInsideFortyMetres) {
  const double lat = 30.0;
  const double lng = 31.0;
  const MapPlaceResultList input{
      place("far", lat + 5000 * kDegreesPerMetre, lng, 100),
      place("near-low", lat + 100 * kDegreesPerMetre, lng, 80),
      place("near-high", lat + 130 * kDegreesPerMetre, lng, 99),  // 30 m further, better score
      place("middle", lat + 1000 * kDegreesPerMetre, lng, 70),
  };
  const MapPlaceResultList sorted = Service::sortNearestToFarthest(input, lat, lng);
  EXPECT_EQ(titles(sorted), (QStringList{"near-high", "near-low", "middle", "far"}));
  // The input places carry no distance; sorting fills it in, measured from the given point.
  ASSERT_TRUE(sorted[2].distanceMeters);
  EXPECT_NEAR(*sorted[2].distanceMeters, 1000, 0.5);
  // The limit cuts the list after ordering, so the two best remain. A limit above the list size
  // returns all four.
  EXPECT_EQ(titles(Service::sortNearestToFarthest(input, lat, lng, 2)), (QStringList{"near-high", "near-low"}));
  EXPECT_EQ(Service::sortNearestToFarthest(input, lat, lng, 10).size(), 4);
}

// Such a rule can form a cycle. Place 1 beats 0 and place 2 beats 1 on score, each 30 m apart, yet
// 0 beats 2 because 60 m is decided by distance. Handing a comparison like that straight to
// std::sort breaks its ordering requirement and is undefined behaviour. Only the count is
// asserted, because no single order satisfies every pair; the point is that nothing is lost and
// the sort ends.
TEST(PlaceSorting, StaysWellBehavedOnIntransitiveChains) {
  // Places 30 m apart in a long chain: each neighbour pair goes by score, the ends by distance.
  MapPlaceResultList chain;
  for (int i = 0; i < 60; ++i) chain.append(place(QString::number(i), 30 + i * 30 * kDegreesPerMetre, 31, i % 7));
  const MapPlaceResultList sorted = Service::sortNearestToFarthest(chain, 30, 31);
  EXPECT_EQ(sorted.size(), 60);
}

TEST(PlaceMerging, SameNameCloseByIsOnePlace) {
  const double lat = 30.0729;
  const double lng = 31.3466;
  const auto stars = place("City Stars", lat, lng, 95, "City Stars, Nasr City");
  const auto mall100 = place("City Stars Mall", lat + 100 * kDegreesPerMetre, lng, 90, "City Stars Mall, Cairo");
  const auto mall200 = place("City Stars Mall", lat + 200 * kDegreesPerMetre, lng, 90, "City Stars Mall, Cairo");
  // One title contains the other, which is enough at 100 m but no longer at 200 m, where both
  // places are kept.
  EXPECT_EQ(titles(Service::mergeAndDeduplicate({stars, mall100}, false)), (QStringList{"City Stars"}));
  EXPECT_EQ(titles(Service::mergeAndDeduplicate({stars, mall200}, false)), (QStringList{"City Stars", "City Stars Mall"}));

  auto sameAddress = mall200;
  // An equal full address reaches further than a similar title: the pair that stayed apart at 200
  // m now merges, and separates again at 310 m.
  sameAddress.fullAddress = stars.fullAddress;
  EXPECT_EQ(Service::mergeAndDeduplicate({stars, sameAddress}, false).size(), 1);
  sameAddress.latitude = lat + 310 * kDegreesPerMetre;
  EXPECT_EQ(Service::mergeAndDeduplicate({stars, sameAddress}, false).size(), 2);

  // Short titles must be equal: "Mal" inside "Mall" is not enough.
  EXPECT_EQ(Service::mergeAndDeduplicate({place("Mal", lat, lng), place("Mall", lat, lng, 90, "x")}, false).size(), 2);
}

TEST(PlaceMerging, KeepsTheBetterWrittenDuplicate) {
  // Title, position and score are identical, so only the written text can decide which duplicate
  // survives. The flag asks for Arabic text: when true, the later Arabic entry replaces the
  // earlier English one, and when false the English one stays.
  const auto english = place("Spire Mall", 30.35, 30.5, 90, "Spire Mall, Sadat City", "Sadat City");
  const auto arabic = place("Spire Mall", 30.35, 30.5, 90, "سباير مول، السادات", "السادات");
  EXPECT_EQ(Service::mergeAndDeduplicate({english, arabic}, true).first().fullAddress, arabic.fullAddress);
  EXPECT_EQ(Service::mergeAndDeduplicate({english, arabic}, false).first().fullAddress, english.fullAddress);

  auto richer = english;
  richer.subtitle = "Sadat City, Monufia Governorate";  // more than 4 characters longer
  auto slightly = english;
  // "Sadat City" has 10 characters and this has 14. A gain of exactly 4 is not enough, so the
  // earlier entry is kept.
  slightly.subtitle = "Sadat City 123";
  EXPECT_EQ(Service::mergeAndDeduplicate({english, richer}, false).first().subtitle, richer.subtitle);
  EXPECT_EQ(Service::mergeAndDeduplicate({english, slightly}, false).first().subtitle, english.subtitle);
}

TEST(PlaceSearchKeys, LanguageAndCacheCell) {
  // The flag matters only for text without Arabic letters; one Arabic word in mixed text already
  // selects "ar".
  EXPECT_EQ(Service::detectLangCode("Mall", false), "en");
  EXPECT_EQ(Service::detectLangCode("Mall", true), "ar");
  EXPECT_EQ(Service::detectLangCode(QStringLiteral("مول City"), false), "ar");
  // The expected keys fit a grid of 0.04 degrees with rounding to the nearest cell: 30.0444 / 0.04
  // = 751.11 gives 751, 31.2357 / 0.04 = 780.89 gives 781, and 30.06 / 0.04 = 751.5 gives 752.
  // Nearby searches for the same text and language therefore share a cache entry, and the language
  // keeps Arabic and English results apart.
  EXPECT_EQ(Service::cacheKeyFor("mall", 30.0444, 31.2357, "en"), "mall|751,781|en");
  EXPECT_EQ(Service::cacheKeyFor("mall", 30.06, 31.2357, "en"), "mall|752,781|en");
}

// Matching ignores case and finds words inside longer text, as in "bus_stop". The order of the
// checks is part of the result: "Coffee Shop" has to end up as shopping, so moving a group of
// words can change categories. Empty text falls back to "place".
TEST(PlaceCategories, FirstMatchingWordDecides) {
  const struct {
    const char* type;
    const char* category;
  } cases[] = {{"University", "education"},   {"amenity hospital", "medical"}, {"Shopping Mall", "shopping"},
               {"railway station", "transit"}, {"Coffee Shop", "shopping"},   {"highway primary", "street"},
               {"Neighborhood", "area"},       {"Restaurant", "food"},        {"tourism museum", "place"},
               {"", "place"},                  {"bus_stop", "transit"}};
  for (const auto& c : cases) EXPECT_EQ(Service::mapCategory(c.type), c.category) << c.type;
}

TEST(AddressCleaning, PolishesAndDropsRepeatsPostcodesAndCountry) {
  // Polishing trims and restores the proper final letter for display, the opposite direction of
  // the normalising used for comparison.
  EXPECT_EQ(Service::polishSegment(QStringLiteral(" القاهره ")), QStringLiteral("القاهرة"));
  EXPECT_EQ(Service::polishSegment(QStringLiteral("مدينة السادات")), QStringLiteral("مدينة السادات"));
  EXPECT_EQ(Service::polishSegment(QStringLiteral("Nasr City")), QStringLiteral("Nasr City"));
  // The last argument is the title, and a segment equal to it is dropped regardless of case. The
  // two spellings of Cairo count as one, the five-digit postcode, both country names and the blank
  // go, and "123" stays because it is too short for a postcode. What remains is joined with the
  // Arabic comma.
  EXPECT_EQ(Service::cleanAddressSegments({QStringLiteral("City Stars"), QStringLiteral("11765"),
                                           QStringLiteral("القاهره"), QStringLiteral("القاهرة"), QStringLiteral("Egypt"),
                                           QStringLiteral("مصر"), QStringLiteral(" "), QStringLiteral("123")},
                                          QStringLiteral("city stars")),
            QStringLiteral("القاهرة، 123"));
  // Joining is less strict than cleaning: the country is dropped but the postcode stays.
  EXPECT_EQ(Service::joinUniqueAddress({QStringLiteral("City Stars"), QStringLiteral("11765"), QStringLiteral("Egypt")}),
            QStringLiteral("City Stars، 11765"));
  // Arabic-Indic digits are not a postcode.
  EXPECT_EQ(Service::cleanAddressSegments({QStringLiteral("١١٧٦٥")}, "x"), QStringLiteral("١١٧٦٥"));
}

// The score limit is inclusive: 70 is accepted and 69.9 is not. In the location, x is the
// longitude and y the latitude, and latitude 31.9 falls outside the accepted area. A missing
// location or an entry that is not an object skips that entry without failing the whole reply.
TEST(ArcGisCandidates, ReadsPlacesAndSkipsWeakOrForeignOnes) {
  const Json body = Json::parse(R"({"candidates":[
    {"address":"City Stars, Omar Ibn El Khattab, Nasr City, Cairo, 11765","score":99.5,
     "location":{"x":31.3466,"y":30.0729},
     "attributes":{"PlaceName":"City Stars","Place_addr":"","Type":"Shopping Center","City":"Cairo","Region":"Cairo"}},
    {"address":"Weak","score":69.9,"location":{"x":31.2,"y":30.0},"attributes":{"PlaceName":"Weak"}},
    {"address":"North","score":90,"location":{"x":31.2,"y":31.9},"attributes":{"PlaceName":"North"}},
    {"address":"NoLocation","score":90},
    {"address":"","score":80,"location":{"x":31.2,"y":30.0},"attributes":{"City":"Giza","Region":"Giza"}},
    {"address":"Tahrir Square","score":70,"location":{"x":31.2357,"y":30.0444},
     "attributes":{"Place_addr":"Tahrir Square, Downtown, Cairo","Region":"Cairo"}},
    "not an object"
  ]})");
  const MapPlaceResultList results = Service::parseArcGisCandidates(body);
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(results[0].title, "City Stars");
  // The empty Place_addr makes the address text the source. Its title and postcode are removed,
  // and the City and Region values add nothing because Cairo is already present.
  EXPECT_EQ(results[0].subtitle, QStringLiteral("Omar Ibn El Khattab، Nasr City، Cairo"));
  EXPECT_EQ(results[0].fullAddress, QStringLiteral("City Stars، Omar Ibn El Khattab، Nasr City، Cairo"));
  EXPECT_EQ(results[0].category, "shopping");
  EXPECT_EQ(results[0].score, 99.5);
  EXPECT_EQ(results[0].source, "arcgis");
  EXPECT_DOUBLE_EQ(results[0].latitude, 30.0729);
  // With no PlaceName, the title is the leading part of the address. "Downtown" appears only in
  // Place_addr, which shows that a filled Place_addr is used for the subtitle.
  EXPECT_EQ(results[1].title, "Tahrir Square");
  EXPECT_EQ(results[1].subtitle, QStringLiteral("Downtown، Cairo"));
  EXPECT_EQ(results[1].category, "place");

  // The entry without any name takes the fallback title when one is given.
  const MapPlaceResultList withFallback = Service::parseArcGisCandidates(body, QStringLiteral("Giza Zoo"));
  ASSERT_EQ(withFallback.size(), 3);
  // The unnamed entry sits between the two others because parsing keeps the reply's order. City
  // and Region are both "Giza" and appear once.
  EXPECT_EQ(withFallback[1].title, "Giza Zoo");
  EXPECT_EQ(withFallback[1].subtitle, "Giza");

  // A reply of the wrong overall shape gives an empty list and does not throw, so callers see it
  // as no results.
  for (const char* bad : {R"([])", R"({"candidates":{}})", R"("x")", R"(null)", R"({})"}) {
    EXPECT_TRUE(Service::parseArcGisCandidates(Json::parse(bad)).isEmpty()) << bad;
  }
}

// Text and key are both trimmed, and an entry missing either one is dropped. A collection such as
// "Restaurants" stands for a group of places, so it is skipped even with a valid key.
TEST(ArcGisSuggestions, SkipsCollectionsAndIncompleteEntries) {
  const Json body = Json::parse(R"({"suggestions":[
    {"text":" Cairo Tower, Zamalek ","magicKey":" k1 ","isCollection":false},
    {"text":"Restaurants","magicKey":"k2","isCollection":true},
    {"text":"","magicKey":"k3"}, {"text":"No key"}, 5]})");
  EXPECT_EQ(Service::parseArcGisSuggestions(body),
            (QList<ArcGisSuggestion>{{QStringLiteral("Cairo Tower, Zamalek"), QStringLiteral("k1")}}));
  EXPECT_TRUE(Service::parseArcGisSuggestions(Json::parse("[]")).isEmpty());
}

// The country code is trimmed and compared without case, so " eg " passes. Without a code, the
// country name decides, in English or Arabic. Coordinates come as longitude then latitude and must
// be two numbers; text is refused here, although the Nominatim parser accepts it. An entry with
// neither name nor street has no title and is dropped, as is one at longitude 38.
TEST(PhotonFeatures, KeepsEgyptianPlacesOnly) {
  const Json body = Json::parse(R"({"features":[
    {"properties":{"name":"Cairo Tower","street":"Hadayek Al Zohreya","district":"Zamalek","city":"القاهره",
                   "state":"Cairo Governorate","countrycode":" eg ","osm_key":"tourism","osm_value":"attraction"},
     "geometry":{"coordinates":[31.2243,30.0459]}},
    {"properties":{"name":"Abroad","countrycode":"SA","country":"Saudi Arabia"},"geometry":{"coordinates":[31.2,30.0]}},
    {"properties":{"name":"By name","country":"Egypt"},"geometry":{"coordinates":[31.2,30.0]}},
    {"properties":{"street":"Street only","country":"مصر","osm_key":"highway","osm_value":"residential"},
     "geometry":{"coordinates":[31.2,30.0]}},
    {"properties":{"name":"Short","countrycode":"EG"},"geometry":{"coordinates":[31.2]}},
    {"properties":{"name":"Text","countrycode":"EG"},"geometry":{"coordinates":["31.2","30.0"]}},
    {"properties":{"countrycode":"EG"},"geometry":{"coordinates":[31.2,30.0]}},
    {"properties":{"name":"Outside","countrycode":"EG"},"geometry":{"coordinates":[38.0,30.0]}}
  ]})");
  const MapPlaceResultList results = Service::parsePhotonFeatures(body);
  EXPECT_EQ(titles(results), (QStringList{"Cairo Tower", "By name", "Street only"}));
  // The city is polished on the way, so its last letter differs from the input. "Cairo
  // Governorate" stays beside the Arabic city name because the two are not equal as text.
  EXPECT_EQ(results[0].subtitle, QStringLiteral("Hadayek Al Zohreya، Zamalek، القاهرة، Cairo Governorate"));
  EXPECT_EQ(results[0].fullAddress, QStringLiteral("Cairo Tower، Hadayek Al Zohreya، Zamalek، القاهرة، Cairo Governorate"));
  // Photon entries here carry no score, so the parser assigns a fixed one. Nominatim places get 90
  // in the same way, which puts Photon ahead where score decides.
  EXPECT_EQ(results[0].score, 95);
  EXPECT_EQ(results[0].source, "photon");
  EXPECT_DOUBLE_EQ(results[0].latitude, 30.0459);
  EXPECT_DOUBLE_EQ(results[0].longitude, 31.2243);
  EXPECT_EQ(results[1].fullAddress, "By name");
  EXPECT_EQ(results[2].category, "street");
  EXPECT_TRUE(Service::parsePhotonFeatures(Json::parse("[1]")).isEmpty());
}

// Nominatim replies are a bare array, and coordinates may be text or numbers. The entry with
// latitude "x", the one at 35.0 and the one whose display name holds only a comma and blanks are
// skipped, leaving two of five.
TEST(NominatimResults, ReadsTextCoordinatesAndAddressParts) {
  const Json body = Json::parse(R"([
    {"lat":"30.0444","lon":"31.2357","name":"","display_name":"Tahrir Square, Downtown, Cairo, 11511, Egypt",
     "category":"highway","type":"pedestrian",
     "address":{"road":"Tahrir Square","suburb":"Downtown","town":"Cairo","state":"Cairo"}},
    {"lat":"x","lon":"31.2","name":"Bad"},
    {"lat":"35.0","lon":"31.2","name":"North"},
    {"lat":30.1,"lon":31.3,"name":"Numbers","display_name":"Numbers, Egypt"},
    {"lat":"30.1","lon":"31.3","display_name":" , "}
  ])");
  const MapPlaceResultList results = Service::parseNominatimResults(body);
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(results[0].title, "Tahrir Square");
  // Town and state are both "Cairo" and appear once; the postcode and country from the display
  // name do not reach the subtitle.
  EXPECT_EQ(results[0].subtitle, QStringLiteral("Downtown، Cairo"));
  EXPECT_EQ(results[0].fullAddress, QStringLiteral("Tahrir Square، Downtown، Cairo"));
  EXPECT_EQ(results[0].category, "street");
  EXPECT_EQ(results[0].score, 90);
  EXPECT_EQ(results[0].source, "nominatim");
  EXPECT_EQ(results[1].title, "Numbers");
  EXPECT_TRUE(Service::parseNominatimResults(Json::parse(R"({"a":1})")).isEmpty());
}

// The part before the comma is what gets compared with the pool. "City Stars" is already there as
// a title, "Nasr" is found within the pooled place's other text, and ", x" has nothing before its
// comma, so "d" is the first one picked.
TEST(MissingSuggestions, PicksOnlyWhatThePoolLacksAtMostFive) {
  const MapPlaceResultList pool{place("City Stars", 30, 31, 90, "City Stars، Nasr City", "Nasr City")};
  QList<ArcGisSuggestion> suggestions{{"City Stars, Cairo", "a"}, {"Nasr", "b"}, {", x", "c"},
                                      {"Cairo Festival City, New Cairo", "d"}};
  // Six more unknown names make seven candidates. The limit of five keeps "d" and p1 to p4 in
  // their original order, so p5 and p6 are left out.
  for (int i = 1; i <= 6; ++i) suggestions.append({QStringLiteral("Place %1").arg(i), QStringLiteral("p%1").arg(i)});
  const QList<ArcGisSuggestion> picked = Service::pickMissingSuggestions(suggestions, pool);
  ASSERT_EQ(picked.size(), 5);
  EXPECT_EQ(picked[0].magicKey, "d");
  EXPECT_EQ(picked[4].magicKey, "p4");
}

}  // namespace
}  // namespace kivo
