/*
 * Runs the place search against one local HTTP server that plays ArcGIS, Photon and Nominatim at
 * once, told apart by path, and checks both the requests sent and the result lists delivered. A
 * search offers local catalogue matches first, then sends four geocoder requests, and turns to
 * Nominatim when these find nothing. Tests register their canned answers before starting a search,
 * because the first list can arrive before the call returns. Time-outs and cache ages follow a
 * manual clock, so they pass only when a test advances it. The last tests use the same fixture for
 * warm-up, area centres and the session object that keeps only the newest search alive.
 */
#include "core/network/map_place_local_catalog.h"
#include "core/network/map_place_search_service.h"
#include "core/network/map_place_search_session.h"
#include "support/task_outcome.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::RecordedRequest;
using Pairs = QList<QPair<QString, QString>>;

const QString kCandidates = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/findAddressCandidates");
const QString kSuggest = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/suggest");
const QString kPhoton = QStringLiteral("/api/");
const QString kNominatim = QStringLiteral("/search");
const QString kOutFields = QStringLiteral("PlaceName,Place_addr,Type,City,Region");

// Takes latitude before longitude, while the ArcGIS reply holds longitude in x and latitude in y.
// An empty address falls back to the name, so tests that look only at titles need not supply one.
Json candidate(const std::string& name, double lat, double lng, double score = 95, const std::string& address = "") {
  return Json{{"address", address.empty() ? name : address},
              {"score", score},
              {"location", {{"x", lng}, {"y", lat}}},
              {"attributes", {{"PlaceName", name}, {"Type", "Shopping Center"}}}};
}

// An empty vector gives a well-formed reply without places, which SetUp uses as the default
// answer.
Json candidates(std::vector<Json> list) { return Json{{"candidates", Json(list)}}; }

// The coordinates go in GeoJSON order, longitude first. The city matters to the test of far
// places, where a query that names it brings the place into view.
Json photonFeature(const std::string& name, double lat, double lng, const std::string& city = "") {
  return Json{{"properties", {{"name", name}, {"city", city}, {"countrycode", "EG"}}},
              {"geometry", {{"coordinates", {lng, lat}}}}};
}

// The source string marks a place as coming from the catalogue, so a test can tell which of two
// merged duplicates survived.
MapPlaceResult localPlace(QString title, double lat, double lng) {
  MapPlaceResult r;
  r.title = title;
  r.subtitle = QStringLiteral("Zone");
  r.fullAddress = title + QStringLiteral("، Zone");
  r.latitude = lat;
  r.longitude = lng;
  r.score = 99;
  r.source = QStringLiteral("local_zone_catalog");
  return r;
}

// Stands in for the zone catalogue. It returns its whole list whatever the query, so a test
// decides the matches by filling places, and it records each query so a test can prove whether the
// catalogue was asked.
class FakeCatalog final : public MapPlaceLocalCatalog {
public:
  QList<MapPlaceResult> search(const QString&, const QString&, const QString& query,
                               MapPlaceCoordinate reference) const override {
    searches.append(query);
    // Uses the service's own sort, so the list arrives in distance order from the reference point.
    return MapPlaceSearchService::sortNearestToFarthest(places, reference.latitude, reference.longitude);
  }
  // Knows a single city by exact name. Any other name gives nullopt, which pushes the caller on to
  // its next fallback.
  std::optional<MapPlaceCoordinate> lookupCenter(const QString& city, const QString&) const override {
    if (city == QLatin1String("Sadat City")) return MapPlaceCoordinate{30.3636, 30.5067};
    return std::nullopt;
  }
  QList<MapPlaceResult> places;
  // Mutable because search is const in the interface but still has to record the query.
  mutable QStringList searches;
};

QStringList streamTitles(const MapPlaceResultList& results) {
  QStringList out;
  for (const auto& r : results) out.append(r.title);
  return out;
}

// Gives each test a new server, clock, catalogue and service, so cache entries and request counts
// start from zero every time.
class PlaceSearchStreamTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_geo.start());
    // By default each endpoint answers 200 with an empty result in its own shape. A test then
    // replaces only the paths it cares about, and an untouched search runs through to Nominatim.
    m_geo.on("GET", kCandidates, FakeResponse::json(200, candidates({})));
    m_geo.on("GET", kSuggest, FakeResponse::json(200, Json{{"suggestions", Json::array()}}));
    m_geo.on("GET", kPhoton, FakeResponse::json(200, Json{{"features", Json::array()}}));
    m_geo.on("GET", kNominatim, FakeResponse::json(200, Json::array()));
    m_catalog = std::make_shared<FakeCatalog>();
    MapPlaceSearchSettings settings;
    settings.arcGisBaseUrl = m_geo.baseUrl();
    settings.photonBaseUrl = m_geo.baseUrl();
    // The trailing slash is deliberate: requests are still expected at exactly /search, so the
    // service has to join base and path without doubling the slash.
    settings.nominatimBaseUrl = m_geo.baseUrl() + "/";
    settings.timeSource = &m_clock;
    // The fixture and the service share this object, so places set after the service was built
    // still reach its searches.
    settings.localCatalog = m_catalog;
    m_service = std::make_unique<MapPlaceSearchService>(settings);
  }

  // Handle for a running search. The lists are held through a shared pointer because the delivery
  // callback keeps writing to them after this struct has been copied out of search().
  struct Stream {
    std::shared_ptr<QList<MapPlaceResultList>> lists = std::make_shared<QList<MapPlaceResultList>>();
    std::shared_ptr<test::TaskOutcome<bool>> done;
    // The wait is bounded, so a search that never ends makes the test fail instead of hanging.
    bool finish() const { return done->wait(8000); }
  };

  // Starts a search without waiting for it; callers use finish() for that. Lists delivered
  // synchronously are already in the returned Stream. The default reference point is the one that
  // the expected locations and extents below are computed from.
  Stream search(const QString& query, CancelToken token = {}, const QString& city = {}, bool preferArabic = false,
                double lat = 30.0444, double lng = 31.2357, std::function<void(const MapPlaceResultList&)> also = {}) {
    Stream stream;
    auto lists = stream.lists;
    stream.done = test::startTask(test::asBool(m_service->searchPlacesStream(
        query, token, city, QString(), preferArabic, lat, lng, [lists, also](const MapPlaceResultList& list) {
          // Records the list before calling the extra hook, so a hook that cancels the search
          // still leaves the list that triggered it on record.
          lists->append(list);
          if (also) also(list);
        })));
    return stream;
  }

  // The two candidate requests of one search share a path and run side by side, so their order
  // says nothing. The maxLocations value identifies them: 14 for the one limited to an extent, 12
  // for the one without.
  std::optional<RecordedRequest> candidatesWith(const QString& maxLocations) const {
    for (const auto& r : m_geo.requestsTo("GET", kCandidates)) {
      if (r.queryValue("maxLocations") == maxLocations) return r;
    }
    return std::nullopt;
  }

  // Order matters here: members are destroyed in reverse, so the service goes before the clock it
  // points to and the server it talks to.
  FakeService m_geo;
  test::ManualTimeSource m_clock;
  std::shared_ptr<FakeCatalog> m_catalog;
  std::unique_ptr<MapPlaceSearchService> m_service;
};

// Compares complete ordered parameter lists, so an added, dropped or reordered parameter fails the
// test. The query is padded with spaces to show that it is trimmed before being sent.
TEST_F(PlaceSearchStreamTest, EachGeocoderIsAskedExactlyAsAgreed) {
  Stream stream = search(QStringLiteral(" Mall "));
  ASSERT_TRUE(stream.finish());

  const auto a = candidatesWith("14");
  ASSERT_TRUE(a);
  // The extent is the reference point plus and minus 0.4 degrees of longitude and 0.36 of
  // latitude: 31.2357 - 0.4 = 30.8357 and 30.0444 - 0.36 = 29.6844.
  EXPECT_EQ(a->query, (Pairs{{"SingleLine", "Mall"},
                             {"location", "31.2357,30.0444"},
                             {"searchExtent", "30.8357,29.6844,31.6357,30.4044"},
                             {"countryCode", "EG"},
                             {"maxLocations", "14"},
                             {"outFields", kOutFields},
                             {"langCode", "en"},
                             {"forStorage", "false"},
                             {"f", "json"}}));
  const auto b = candidatesWith("12");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->query, (Pairs{{"SingleLine", "Mall"},
                             {"location", "31.2357,30.0444"},
                             {"countryCode", "EG"},
                             {"maxLocations", "12"},
                             {"outFields", kOutFields},
                             {"langCode", "en"},
                             {"forStorage", "false"},
                             {"f", "json"}}));
  ASSERT_EQ(m_geo.requestsTo("GET", kSuggest).size(), 1);
  EXPECT_EQ(m_geo.requestsTo("GET", kSuggest)[0].query, (Pairs{{"text", "Mall"},
                                                               {"location", "31.2357,30.0444"},
                                                               {"searchExtent", "30.8357,29.6844,31.6357,30.4044"},
                                                               {"countryCode", "EG"},
                                                               {"maxSuggestions", "6"},
                                                               {"f", "json"}}));
  ASSERT_EQ(m_geo.requestsTo("GET", kPhoton).size(), 1);
  EXPECT_EQ(m_geo.requestsTo("GET", kPhoton)[0].query, (Pairs{{"q", "Mall"},
                                                              {"lat", "30.0444"},
                                                              {"lon", "31.2357"},
                                                              {"location_bias_scale", "0.85"},
                                                              {"limit", "20"}}));
  // Nothing found anywhere, so Nominatim is the last resort.
  ASSERT_EQ(m_geo.requestsTo("GET", kNominatim).size(), 1);
  // The viewbox uses a different half-width, 0.35 degrees, and lists left, top, right, bottom:
  // 30.0444 + 0.35 = 30.3944 comes before 29.6944. With bounded at 0 it only favours the area and
  // does not exclude places outside it.
  EXPECT_EQ(m_geo.requestsTo("GET", kNominatim)[0].query, (Pairs{{"q", "Mall"},
                                                                 {"format", "jsonv2"},
                                                                 {"addressdetails", "1"},
                                                                 {"countrycodes", "eg"},
                                                                 {"accept-language", "en"},
                                                                 {"limit", "10"},
                                                                 {"viewbox", "30.8857,30.3944,31.5857,29.6944"},
                                                                 {"bounded", "0"}}));
  // Two candidate requests, one suggest, one Photon and one Nominatim.
  EXPECT_EQ(m_geo.requestCount(), 5);
  for (const auto& r : m_geo.requests()) {
    EXPECT_EQ(r.header("User-Agent"), "BrevantKivoApp/1.0 (support@brevantkivo.app)");
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_FALSE(r.hasHeader("Cookie"));
    EXPECT_FALSE(r.hasHeader("Authorization"));
  }
  // When nothing at all is found the stream says so once.
  ASSERT_EQ(stream.lists->size(), 1);
  EXPECT_TRUE(stream.lists->first().isEmpty());
}

// The interface language stays at its default here, so the Arabic letters of the query alone must
// switch the request language.
TEST_F(PlaceSearchStreamTest, ArabicLettersAskInArabicAndNominatimRetriesWithTheCity) {
  Stream stream = search(QStringLiteral("مول"), {}, QStringLiteral("Sadat City"));
  ASSERT_TRUE(stream.finish());
  const auto a = candidatesWith("14");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->queryValue("langCode"), "ar");
  // The city's centre stands in for a reference point that is not a number.
  Stream centred = search(QStringLiteral("x y"), {}, QStringLiteral("Sadat City"), false, std::nan(""), 31.0);
  ASSERT_TRUE(centred.finish());
  // The centre replaces only the coordinate that is unusable: latitude comes from the catalogue's
  // 30.3636, while the valid longitude 31 is kept.
  EXPECT_EQ(m_geo.requestsTo("GET", kPhoton).last().queryValue("lat"), "30.3636");
  EXPECT_EQ(m_geo.requestsTo("GET", kPhoton).last().queryValue("lon"), "31");

  QStringList nominatimTexts;
  for (const auto& r : m_geo.requestsTo("GET", kNominatim)) nominatimTexts.append(*r.queryValue("q"));
  // Each search first asks with the bare text and, after an empty answer, again with the city
  // appended after an Arabic comma. Two searches therefore make four requests, in this order.
  EXPECT_EQ(nominatimTexts, (QStringList{QStringLiteral("مول"), QStringLiteral("مول، Sadat City"), "x y",
                                         QStringLiteral("x y، Sadat City")}));
  EXPECT_EQ(m_geo.requestsTo("GET", kNominatim).first().queryValue("accept-language"), "ar");
}

TEST_F(PlaceSearchStreamTest, LatinQueryUsesArabicWhenTheInterfaceIsArabic) {
  Stream stream = search(QStringLiteral("Mall"), {}, {}, /*preferArabic=*/true);
  ASSERT_TRUE(stream.finish());
  for (const auto& r : m_geo.requestsTo("GET", kCandidates)) EXPECT_EQ(r.queryValue("langCode"), "ar");
}

// Length is judged after trimming, so " b " counts as one character. The caller still gets its one
// empty list, which lets it clear old results, and even the local catalogue is left alone.
TEST_F(PlaceSearchStreamTest, TooShortQueryGivesOneEmptyListAndNoRequest) {
  for (const QString& query : {QStringLiteral("a"), QStringLiteral("   "), QStringLiteral(" b ")}) {
    Stream stream = search(query);
    ASSERT_TRUE(stream.finish());
    ASSERT_EQ(stream.lists->size(), 1);
    EXPECT_TRUE(stream.lists->first().isEmpty());
  }
  EXPECT_EQ(m_geo.requestCount(), 0);
  EXPECT_TRUE(m_catalog->searches.isEmpty());
}

TEST_F(PlaceSearchStreamTest, RepeatedQueryIsAnsweredFromTheCacheForTwentyMinutes) {
  std::vector<Json> many;
  // The places lie on a line going north in steps of 0.01 degrees, so the expected distance order
  // can be worked out from the index.
  for (int i = 0; i < 20; ++i) many.push_back(candidate("Mall " + std::to_string(i), 30.0444 + i * 0.01, 31.2357));
  m_geo.on("GET", kCandidates, FakeResponse::json(200, candidates(many)));
  Stream first = search(QStringLiteral("Mall"));
  ASSERT_TRUE(first.finish());
  ASSERT_FALSE(first.lists->isEmpty());
  const int sent = m_geo.requestCount();
  EXPECT_EQ(sent, 4);  // places found, so no Nominatim
  EXPECT_EQ(m_service->cacheSize(), 1);

  // Same cell (0.04 degree), same language: one list at once, nearest first, cut to 15.
  Stream again = search(QStringLiteral("mall"), {}, {}, false, 30.05, 31.24);
  // Done before any waiting, which shows that a cache hit is answered within the call itself.
  ASSERT_TRUE(again.done->done);
  ASSERT_EQ(again.lists->size(), 1);
  ASSERT_EQ(again.lists->first().size(), 15);
  // The cached places are sorted again for the new reference. From latitude 30.05, Mall 1 at
  // 30.0544 is 0.0044 degrees away and Mall 0 at 30.0444 is 0.0056, although Mall 0 was nearest in
  // the first search.
  EXPECT_EQ(again.lists->first().first().title, "Mall 1");
  EXPECT_EQ(m_geo.requestCount(), sent);

  // The age limit is inclusive: an entry exactly twenty minutes old still counts. One more
  // millisecond expires it, which also proves that the reads in between did not renew it.
  m_clock.advance(20min);
  Stream stillFresh = search(QStringLiteral("Mall"));
  ASSERT_TRUE(stillFresh.finish());
  EXPECT_EQ(m_geo.requestCount(), sent);

  m_clock.advance(1ms);
  Stream expired = search(QStringLiteral("Mall"));
  ASSERT_TRUE(expired.finish());
  EXPECT_EQ(m_geo.requestCount(), 2 * sent);

  // Another language or another cell is another entry.
  Stream arabic = search(QStringLiteral("Mall"), {}, {}, true);
  ASSERT_TRUE(arabic.finish());
  EXPECT_EQ(m_geo.requestCount(), 3 * sent);
}

// Each search makes the full five requests, so the second one shows that an empty result was not
// remembered and the place can appear once a geocoder knows it.
TEST_F(PlaceSearchStreamTest, EmptyResultsAreNotCached) {
  Stream first = search(QStringLiteral("Nothing"));
  ASSERT_TRUE(first.finish());
  Stream second = search(QStringLiteral("Nothing"));
  ASSERT_TRUE(second.finish());
  EXPECT_EQ(m_geo.requestCount(), 10);
  EXPECT_EQ(m_service->cacheSize(), 0);
}

TEST_F(PlaceSearchStreamTest, CacheKeepsAtMost150EntriesDroppingTheOldestWrite) {
  const MapPlaceResultList one{localPlace("Spot", 30.05, 31.24)};
  for (int i = 0; i < 150; ++i) m_service->writeCache(QStringLiteral("k%1").arg(i), one);
  // Makes all 150 entries stale without removing them, as stale entries leave only when read or
  // pushed out. They keep counting towards the limit.
  m_clock.advance(30min);
  m_service->writeCache("k0", one);  // rewriting keeps the entry's place, so it still goes first
  EXPECT_EQ(m_service->readCache("k1"), std::nullopt);  // stale: dropped on reading
  EXPECT_EQ(m_service->cacheSize(), 149);
  // Since k1 was dropped, writing it again puts it at the end of the order, behind k149. That is
  // why it survives the next eviction while the equally fresh k0 does not.
  m_service->writeCache("k1", one);
  EXPECT_EQ(m_service->cacheSize(), 150);

  // A search's write into the full cache drops the earliest written entry, whatever its age.
  m_geo.on("GET", kPhoton, FakeResponse::json(200, Json{{"features", {photonFeature("Spot", 30.05, 31.24)}}}));
  Stream s = search(QStringLiteral("Spot"));
  ASSERT_TRUE(s.finish());
  EXPECT_EQ(m_service->cacheSize(), 150);
  EXPECT_EQ(m_service->readCache("k0"), std::nullopt);
  EXPECT_TRUE(m_service->readCache("k1"));
  // The key holds the query in lower case, so "Spot" is found under "spot".
  EXPECT_TRUE(m_service->readCache(MapPlaceSearchService::cacheKeyFor("spot", 30.0444, 31.2357, "en")));
}

// Server errors count as no places rather than as an error for the caller. The single empty list
// must still come although several requests fail one after another.
TEST_F(PlaceSearchStreamTest, AllProvidersFailingGivesExactlyOneEmptyList) {
  for (const QString& path : {kCandidates, kSuggest, kPhoton, kNominatim}) m_geo.on("GET", path, FakeResponse(500));
  Stream stream = search(QStringLiteral("Mall"), {}, QStringLiteral("Cairo"));
  ASSERT_TRUE(stream.finish());
  ASSERT_EQ(stream.lists->size(), 1);
  EXPECT_TRUE(stream.lists->first().isEmpty());
}

TEST_F(PlaceSearchStreamTest, LocalPlacesShowFirstThenMergeWithGeocoderPlaces) {
  m_catalog->places = {localPlace("City Stars", 30.0729, 31.3466)};
  // The geocoder knows the same mall 60 m away and one more place.
  m_geo.on("GET", kCandidates,
           FakeResponse::json(200, candidates({candidate("City Stars Mall", 30.07344, 31.3466),
                                               candidate("Genena Mall", 30.0640, 31.3360)})));
  // Captures how many requests the server had seen when the first list came. Zero, checked below,
  // shows that local places do not wait for the network.
  int requestsAtFirstList = -1;
  Stream stream = search(QStringLiteral("Stars"), {}, {}, false, 30.0444, 31.2357, [&](const MapPlaceResultList&) {
    if (requestsAtFirstList < 0) requestsAtFirstList = m_geo.requestCount();
  });
  ASSERT_FALSE(stream.lists->isEmpty());  // before the call even returned
  EXPECT_EQ(streamTitles(stream.lists->first()), (QStringList{"City Stars"}));
  ASSERT_TRUE(stream.finish());
  EXPECT_EQ(requestsAtFirstList, 0);
  EXPECT_EQ(m_catalog->searches, (QStringList{"Stars"}));
  // The identical second candidate list changes nothing visible, so it is not sent again.
  ASSERT_EQ(stream.lists->size(), 2);
  const MapPlaceResultList last = stream.lists->last();
  // The geocoder's copy lies 0.00054 degrees of latitude from the local mall, about 60 m, and has
  // a similar name, so the two merge and the catalogue's version is kept. Genena Mall comes first
  // because it is nearer the reference point, roughly 10 km against 11.
  EXPECT_EQ(streamTitles(last), (QStringList{"Genena Mall", "City Stars"}));
  EXPECT_EQ(last[1].source, "local_zone_catalog");
  ASSERT_TRUE(last[0].distanceMeters);
  EXPECT_LT(*last[0].distanceMeters, *last[1].distanceMeters);
  EXPECT_TRUE(m_geo.requestsTo("GET", kNominatim).isEmpty());
}

TEST_F(PlaceSearchStreamTest, FarPlacesAreHiddenUnlessTheQueryNamesTheirCity) {
  // 40 km north of the reference point.
  m_geo.on("GET", kPhoton,
           FakeResponse::json(200, Json{{"features", {photonFeature("Far Mall", 30.0444 + 0.36, 31.2357, "Cairo")}}}));
  Stream plain = search(QStringLiteral("Far Mall"));
  ASSERT_TRUE(plain.finish());
  for (const auto& list : *plain.lists) EXPECT_TRUE(list.isEmpty());

  // The lower-case city in the query still matches the place's "Cairo", which lifts the distance
  // limit for it. The text differs from the first search, so this one has its own cache entry.
  Stream named = search(QStringLiteral("far mall cairo"));
  ASSERT_TRUE(named.finish());
  ASSERT_FALSE(named.lists->isEmpty());
  EXPECT_EQ(streamTitles(named.lists->last()), (QStringList{"Far Mall"}));

  // The cache holds what was found before filtering, so the repeat shows it.
  Stream cached = search(QStringLiteral("Far Mall"));
  ASSERT_TRUE(cached.finish());
  ASSERT_EQ(cached.lists->size(), 1);
  EXPECT_EQ(streamTitles(cached.lists->first()), (QStringList{"Far Mall"}));
}

// Cancels from inside the first delivery. Both candidate requests would bring Mall A, but nothing
// more may be delivered after the cancel, no matter which reply comes second.
TEST_F(PlaceSearchStreamTest, CancellingStopsDeliveryAbortsRequestsAndSkipsTheCache) {
  m_geo.on("GET", kCandidates, FakeResponse::json(200, candidates({candidate("Mall A", 30.05, 31.24)})));
  FakeResponse stalled;
  stalled.neverAnswer = true;
  m_geo.on("GET", kPhoton, stalled);
  CancelToken token;
  Stream stream = search(QStringLiteral("Mall"), token, {}, false, 30.0444, 31.2357,
                         [token](const MapPlaceResultList&) mutable { token.cancel(); });
  // The manual clock stands still in this test, so no time-out can end the stalled request and
  // only the cancel can let the stream finish.
  ASSERT_TRUE(stream.finish());  // Photon's hanging request was aborted by the cancel
  EXPECT_EQ(stream.lists->size(), 1);
  EXPECT_EQ(m_service->cacheSize(), 0);
  EXPECT_TRUE(m_geo.requestsTo("GET", kNominatim).isEmpty());
}

TEST_F(PlaceSearchStreamTest, AStalledGeocoderIsGivenUpAfterItsTimeOut) {
  FakeResponse stalled;
  stalled.neverAnswer = true;
  m_geo.on("GET", kPhoton, stalled);
  Stream stream = search(QStringLiteral("Mall"));
  // All four requests must be under way before the clock moves, so that the stalled one's time-out
  // is already running when the time passes.
  ASSERT_TRUE(m_geo.waitForRequests(4));
  // Lets the three empty answers arrive, so the check that follows shows the stream is waiting for
  // Photon alone.
  QTest::qWait(50);
  EXPECT_FALSE(stream.done->done);
  m_clock.advance(3500ms);
  ASSERT_TRUE(stream.finish());
  EXPECT_EQ(m_geo.requestsTo("GET", kNominatim).size(), 1);
}

TEST_F(PlaceSearchStreamTest, SuggestionsThePoolLacksAreResolvedByMagicKey) {
  m_geo.on("GET", kSuggest,
           FakeResponse::json(200, Json{{"suggestions",
                                         {{{"text", "Cairo Tower, Zamalek"}, {"magicKey", "k1"}},
                                          {{"text", "Mall A"}, {"magicKey", "k2"}}}}}));
  m_geo.on("GET", kCandidates, [](const RecordedRequest& r) {
    // The resolved candidate has neither an address nor a place name, so the title expected at the
    // end can only come from the suggestion's own text.
    if (r.queryValue("magicKey") == "k1") {
      return FakeResponse::json(200, Json::parse(R"({"candidates":[{"score":100,"address":"",
          "location":{"x":31.2243,"y":30.0459},"attributes":{"Region":"Cairo"}}]})"));
    }
    return FakeResponse::json(200, candidates({candidate("Mall A", 30.05, 31.24)}));
  });
  Stream stream = search(QStringLiteral("Tower"));
  ASSERT_TRUE(stream.finish());
  QList<RecordedRequest> resolutions;
  for (const auto& r : m_geo.requestsTo("GET", kCandidates)) {
    if (r.queryValue("magicKey")) resolutions.append(r);
  }
  ASSERT_EQ(resolutions.size(), 1);  // "Mall A" is already pooled
  // A magic key already identifies the place, so the query text, location, country and limit are
  // left out of this request.
  EXPECT_EQ(resolutions[0].query, (Pairs{{"magicKey", "k1"},
                                         {"outFields", kOutFields},
                                         {"langCode", "en"},
                                         {"forStorage", "false"},
                                         {"f", "json"}}));
  // Distance order again: Mall A is about 0.75 km from the reference point and the tower about 1.1
  // km.
  EXPECT_EQ(streamTitles(stream.lists->last()), (QStringList{"Mall A", "Cairo Tower, Zamalek"}));
}

TEST_F(PlaceSearchStreamTest, WarmUpSendsOneRequestPerService) {
  m_service->warmUp();
  m_service->warmUp();
  ASSERT_TRUE(m_geo.waitForRequests(1));
  // Waiting for one request would not reveal a second, so this pause gives an unwanted one time to
  // arrive before the count is checked.
  QTest::qWait(50);
  ASSERT_EQ(m_geo.requestCount(), 1);
  EXPECT_EQ(m_geo.requests()[0].path, kSuggest);
  EXPECT_EQ(m_geo.requests()[0].query,
            (Pairs{{"text", QStringLiteral("مصر")}, {"countryCode", "EG"}, {"maxSuggestions", "1"}, {"f", "json"}}));
}

// Walks the fallbacks in order: a given point, the catalogue, one geocoder request, then the
// default centre. The request count stays at zero until the geocoder's turn comes.
TEST_F(PlaceSearchStreamTest, AreaCentreFallsBackStepByStep) {
  auto given = test::runToOutcome(m_service->resolveAreaCenter("Nowhere", {}, 30.5, 31.5));
  EXPECT_EQ(given->value, (MapPlaceCoordinate{30.5, 31.5}));
  // The pair 0.0, 0.0 counts as no point given, so the catalogue decides.
  auto known = test::runToOutcome(m_service->resolveAreaCenter("Sadat City", {}, 0.0, 0.0));
  EXPECT_EQ(known->value, (MapPlaceCoordinate{30.3636, 30.5067}));
  auto nothing = test::runToOutcome(m_service->resolveAreaCenter("  ", "  "));
  EXPECT_EQ(nothing->value, kDefaultPlaceCenter);
  EXPECT_EQ(m_geo.requestCount(), 0);

  m_geo.on("GET", kCandidates, FakeResponse(500));
  // A server error leads straight to the default centre; the count of one shows that the request
  // is not repeated.
  auto failed = test::runToOutcome(m_service->resolveAreaCenter("Atlantis", {}, 0.0, 0.0));
  EXPECT_EQ(failed->value, kDefaultPlaceCenter);
  ASSERT_EQ(m_geo.requestCount(), 1);
  EXPECT_EQ(m_geo.requests()[0].query, (Pairs{{"SingleLine", "Atlantis"},
                                              {"location", "31.2357,30.0444"},
                                              {"countryCode", "EG"},
                                              {"maxLocations", "1"},
                                              {"outFields", kOutFields},
                                              {"langCode", "ar"},
                                              {"forStorage", "false"},
                                              {"f", "json"}}));

  m_geo.on("GET", kCandidates, FakeResponse::json(200, candidates({candidate("Atlantis", 27.2, 33.8)})));
  auto found = test::runToOutcome(m_service->resolveAreaCenter(" Atlantis ", "Red Sea"));
  EXPECT_EQ(found->value, (MapPlaceCoordinate{27.2, 33.8}));
  // City and area are trimmed and joined with an Arabic comma, the same form the Nominatim retry
  // uses.
  EXPECT_EQ(m_geo.requests().last().queryValue("SingleLine"), QStringLiteral("Atlantis، Red Sea"));
}

TEST_F(PlaceSearchStreamTest, SessionDeliversOnlyTheNewestSearch) {
  m_geo.on("GET", kCandidates, [](const RecordedRequest& r) {
    // Keeps the old search unfinished for the whole test, so it can end only by being replaced.
    if (r.queryValue("SingleLine") == "old") {
      FakeResponse stalled;
      stalled.neverAnswer = true;
      return stalled;
    }
    return FakeResponse::json(200, candidates({candidate("New Mall", 30.05, 31.24)}));
  });
  MapPlaceSearchSession session(m_service.get());
  QList<QStringList> seen;
  QObject::connect(&session, &MapPlaceSearchSession::resultsChanged,
                   [&](const QList<MapPlaceResult>& results) { seen.append(streamTitles(results)); });
  QSignalSpy finished(&session, &MapPlaceSearchSession::searchFinished);
  session.search("old", {}, {}, false, 30.0444, 31.2357);
  // Makes sure the old search is really in flight, otherwise the new one would have nothing to
  // replace.
  ASSERT_TRUE(m_geo.waitForRequests(4));
  session.search("new", {}, {}, false, 30.0444, 31.2357);
  ASSERT_TRUE(finished.wait(8000));
  // Leaves time for a late signal from the replaced search, which would raise the finished count
  // or add a list to seen.
  QTest::qWait(50);
  EXPECT_EQ(finished.size(), 1);
  EXPECT_FALSE(session.isSearching());
  EXPECT_EQ(seen, (QList<QStringList>{{"New Mall"}}));
}

}  // namespace
}  // namespace kivo
