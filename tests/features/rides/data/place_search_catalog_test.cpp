/*
 * Runs the online place search together with the real offline catalogue and city table, while one
 * local fake server plays all the geocoders. A search reports several lists through a callback:
 * first the catalogue's matches, later the lists merged with the geocoders' answers. The tests
 * compare the first list with the last, or read the requests that reached the fake server.
 */
#include "features/rides/data/egypt_zones_catalog.h"

#include "core/network/map_place_search_service.h"
#include "support/task_outcome.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;

const QString kCandidates = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/findAddressCandidates");

QStringList catalogTitles(const MapPlaceResultList& results) {
  QStringList out;
  for (const auto& r : results) out.append(r.title);
  return out;
}

// The place search over the real offline catalogue, with the geocoders faked on loopback.
class PlaceSearchWithCatalogueTest : public ::testing::Test {
protected:
  // By default the geocoders answer with valid but empty results, so a test sees only the places
  // it adds. The candidates route is not set here; each test registers its own answer before it
  // searches.
  void SetUp() override {
    ASSERT_TRUE(m_geo.start());
    m_geo.on("GET", "/arcgis/rest/services/World/GeocodeServer/suggest",
             FakeResponse::json(200, Json{{"suggestions", Json::array()}}));
    m_geo.on("GET", "/api/", FakeResponse::json(200, Json{{"features", Json::array()}}));
    m_geo.on("GET", "/search", FakeResponse::json(200, Json::array()));
    MapPlaceSearchSettings settings;
    // All three geocoders share one server and are told apart by their paths alone.
    settings.arcGisBaseUrl = settings.photonBaseUrl = settings.nominatimBaseUrl = m_geo.baseUrl();
    settings.timeSource = &m_clock;
    settings.localCatalog = EgyptZonesCatalog::placeCatalog();
    m_service = std::make_unique<MapPlaceSearchService>(settings);
  }

  // Runs one search to its end and returns the reported lists in order. The callback writes to a
  // local list by reference, so the task has to be finished before this returns, which the check
  // on done confirms. Passing NaN for the coordinates means there is no reference point.
  QList<MapPlaceResultList> search(const QString& query, const QString& city, double lat, double lng) {
    QList<MapPlaceResultList> lists;
    auto done = test::runToOutcome(test::asBool(m_service->searchPlacesStream(
        query, {}, city, QStringLiteral("المنوفية"), true, lat, lng,
        [&lists](const MapPlaceResultList& list) { lists.append(list); })));
    EXPECT_TRUE(done->done);
    return lists;
  }

  // The service holds a pointer to the clock and is declared last, so it is destroyed before the
  // clock and the server.
  FakeService m_geo;
  test::ManualTimeSource m_clock;
  std::unique_ptr<MapPlaceSearchService> m_service;
};

// The two mall points differ by 0.00036 degrees of latitude, which is the 40 m that lets them
// merge.
TEST_F(PlaceSearchWithCatalogueTest, CatalogueMatchesComeFirstAndMergeWithGeocoderPlaces) {
  // The geocoder knows Seven Stars Mall 40 m from the catalogue's point (an Arabic address, a
  // longer subtitle) and a pharmacy nearby.
  m_geo.on("GET", kCandidates, FakeResponse::json(200, Json::parse(R"json({"candidates":[
      {"score":98,"address":"سفن ستارز مول, شارع الجمهورية, المنطقة الخامسة, مدينة السادات",
       "location":{"x":30.5215,"y":30.36286},"attributes":{"PlaceName":"سفن ستارز مول (Seven Stars Mall)","Type":"Shopping Center"}},
      {"score":90,"address":"صيدلية سفن, مدينة السادات",
       "location":{"x":30.5230,"y":30.3610},"attributes":{"PlaceName":"صيدلية سفن","Type":"Pharmacy"}}]})json")));
  const QList<MapPlaceResultList> lists = search(QStringLiteral("سفن"), QStringLiteral("مدينة السادات"), 30.3625, 30.5215);
  ASSERT_GE(lists.size(), 2);
  // Offline results, before any answer: the mall, its district and the district's featured places.
  EXPECT_EQ(lists.first().size(), 5);
  for (const auto& r : lists.first()) EXPECT_EQ(r.source, "local_zone_catalog");

  const MapPlaceResultList last = lists.last();
  // Five offline places plus the pharmacy make six; the geocoder's mall is merged and adds no row.
  ASSERT_EQ(last.size(), 6);
  int mallCount = 0;
  for (const auto& r : last) mallCount += r.title == QStringLiteral("سفن ستارز مول (Seven Stars Mall)");
  EXPECT_EQ(mallCount, 1);
  EXPECT_TRUE(catalogTitles(last).contains(QStringLiteral("صيدلية سفن")));
  // Within 40 m the better score leads: the catalogue's own mall (99) before the geocoder's.
  EXPECT_EQ(last.first().title, QStringLiteral("سفن ستارز مول (Seven Stars Mall)"));
  // The richer Arabic subtitle of the geocoder's copy replaced the catalogue's.
  EXPECT_EQ(last.first().source, "arcgis");
  EXPECT_EQ(last.first().subtitle, QStringLiteral("شارع الجمهورية، المنطقة الخامسة، مدينة السادات"));
}

TEST_F(PlaceSearchWithCatalogueTest, CityTableGivesTheReferenceWhenThereIsNone) {
  m_geo.on("GET", kCandidates, FakeResponse::json(200, Json::parse(R"({"candidates":[]})")));
  search(QStringLiteral("xyz place"), QStringLiteral("مدينة السادات"), std::nan(""), std::nan(""));
  const auto photon = m_geo.requestsTo("GET", "/api/");
  ASSERT_EQ(photon.size(), 1);
  // The coordinates sent to the geocoder are the city table's centre for Sadat.
  EXPECT_EQ(photon[0].queryValue("lat"), "30.3636");
  EXPECT_EQ(photon[0].queryValue("lon"), "30.5067");
  // The area centre comes from the same table, where this name leads to Menouf.
  const auto centre = test::runToOutcome(m_service->resolveAreaCenter(QStringLiteral("مركز منوف"), {}));
  EXPECT_EQ(centre->value, (MapPlaceCoordinate{30.466, 30.932}));
}

}  // namespace
}  // namespace kivo
