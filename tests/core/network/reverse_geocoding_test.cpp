/*
 * Tests the lookup of a street address for a coordinate, with two local fake servers in place of
 * Nominatim and ArcGIS and a clock moved by hand. A lookup goes to Nominatim first and to ArcGIS
 * if that gives no address; a result is cached by map cell and language. Settings and cache belong
 * to the ReverseGeocoding class as a whole, so the fixture configures it before each test and
 * resets it afterwards. The last test feeds replies straight to the parsers, without any network.
 */
#include "core/network/reverse_geocoding.h"

#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/task_outcome.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

const QString kReversePath = QStringLiteral("/reverse");
const QString kArcGisPath = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/reverseGeocode");

// Several tests compare the cache size and request counts with exact numbers, so they depend on
// starting with an empty cache and new servers.
class ReverseGeocodingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(nominatim.start());
    ASSERT_TRUE(arcgis.start());
    ReverseGeocodingSettings settings;
    settings.nominatimBaseUrl = nominatim.baseUrl();
    settings.arcGisBaseUrl = arcgis.baseUrl();
    settings.contactEmail = "maps@example.com";
    // The settings hold a plain pointer to the fixture's clock, which therefore has to stay alive
    // while they are in force.
    settings.timeSource = &clock;
    ReverseGeocoding::configure(settings);
  }
  // Default settings replace the pointer to the clock before the fixture's members are destroyed.
  void TearDown() override { ReverseGeocoding::configure({}); }

  // Blocks the test but keeps the event loop running, which the request needs in order to finish.
  std::optional<ResolvedAddress> lookup(double lat, double lng, const QString& lang) {
    return QCoro::waitFor(ReverseGeocoding::lookup(lat, lng, lang));
  }

  test::ManualTimeSource clock;
  test::FakeService nominatim;
  test::FakeService arcgis;
};

Json tahrirReply() {
  return Json{{"display_name", "5, Tahrir Street, Downtown, Cairo, Egypt"},
              {"address", {{"house_number", "5"}, {"road", "Tahrir Street"}, {"suburb", "Downtown"},
                           {"city", "Cairo"}, {"state", "Cairo Governorate"}, {"country", "Egypt"}}}};
}

TEST_F(ReverseGeocodingTest, AsksNominatimWithItsParametersAndBuildsTheAddress) {
  nominatim.on("GET", kReversePath, test::FakeResponse::json(200, tahrirReply()));
  const auto address = lookup(30.0444, 31.2357, QStringLiteral("en_US"));
  ASSERT_TRUE(address);
  // The parts of the first line are joined with the Arabic comma even in an English address, while
  // the second line uses ", ".
  EXPECT_EQ(address->line1, QStringLiteral("Building 5، Tahrir Street"));
  EXPECT_EQ(address->line2, QStringLiteral("Downtown, Cairo"));
  EXPECT_EQ(address->label, QStringLiteral("Tahrir Street"));
  EXPECT_EQ(address->houseNumber, QStringLiteral("5"));
  EXPECT_EQ(address->region, QStringLiteral("Cairo Governorate"));
  EXPECT_EQ(address->toMap().size(), 11);
  EXPECT_EQ(address->toMap().value(QStringLiteral("houseNumber")), QStringLiteral("5"));

  ASSERT_EQ(nominatim.requestCount(), 1);
  const auto request = nominatim.requests().first();
  // The list is compared in order, so the order of the parameters counts too. "en_US" is reduced
  // to "en".
  const QList<QPair<QString, QString>> expected{{"format", "jsonv2"}, {"lat", "30.0444"}, {"lon", "31.2357"},
                                                {"accept-language", "en"}, {"addressdetails", "1"},
                                                {"namedetails", "1"}, {"zoom", "18"}};
  EXPECT_EQ(request.query, expected);
  EXPECT_EQ(request.header("User-Agent"), "KivoDeliveryApp/1.0 (maps@example.com)");
  EXPECT_EQ(request.header("Accept"), "application/json");
  // This header names both languages, although the query parameter asks for English alone.
  EXPECT_EQ(request.header("Accept-Language"), "ar,en;q=0.9");
  EXPECT_FALSE(request.hasHeader("Cookie"));
  EXPECT_FALSE(request.hasHeader("Authorization"));
  EXPECT_EQ(arcgis.requestCount(), 0);
}

TEST_F(ReverseGeocodingTest, CacheCoversTheCellPerLanguageForThirtyMinutes) {
  nominatim.on("GET", kReversePath, test::FakeResponse::json(200, tahrirReply()));
  // The numbers match the coordinates times 4000, rounded: 30.0444 gives 120177.6 and so 120178,
  // 31.2357 gives 124942.8 and so 124943. The nearby point below rounds to the same pair.
  EXPECT_EQ(ReverseGeocoding::cacheKey(30.0444, 31.2357, true), QStringLiteral("120178_124943_ar"));
  ASSERT_TRUE(lookup(30.0444, 31.2357, QStringLiteral("en")));
  ASSERT_TRUE(lookup(30.04441, 31.23571, QStringLiteral("en")));  // about a metre away, same cell
  EXPECT_EQ(nominatim.requestCount(), 1);
  // The language is matched without regard to case or region, and Arabic has an entry of its own,
  // so the English answer is not reused.
  ASSERT_TRUE(lookup(30.0444, 31.2357, QStringLiteral("AR-eg")));
  EXPECT_EQ(nominatim.requestCount(), 2);
  EXPECT_EQ(nominatim.requests().last().queryValue("accept-language"), QStringLiteral("ar"));

  clock.advance(30min);
  ASSERT_TRUE(lookup(30.0444, 31.2357, QStringLiteral("en")));
  EXPECT_EQ(nominatim.requestCount(), 2);  // still within its 30 minutes
  clock.advance(1s);
  ASSERT_TRUE(lookup(30.0444, 31.2357, QStringLiteral("en")));
  EXPECT_EQ(nominatim.requestCount(), 3);  // stale: asked again, and the answer replaces it
  // One English and one Arabic entry. The Arabic one is past its thirty minutes too but still
  // counts: a lookup in another language does not clear it out.
  EXPECT_EQ(ReverseGeocoding::cacheSize(), 2);
}

TEST_F(ReverseGeocodingTest, FallsBackToArcGisAndCachesNothingWhenNeitherResolves) {
  nominatim.on("GET", kReversePath, test::FakeResponse::json(500, Json{{"error", "down"}}));
  // A successful status with an empty address still counts as no result.
  arcgis.on("GET", kArcGisPath, test::FakeResponse::json(200, Json{{"address", Json::object()}}));
  EXPECT_FALSE(lookup(30.5, 31.25, QStringLiteral("ar")));
  ASSERT_EQ(arcgis.requestCount(), 1);
  // ArcGIS takes the longitude first: latitude 30.5 and longitude 31.25 become "31.25,30.5".
  const QList<QPair<QString, QString>> expected{
      {"location", "31.25,30.5"}, {"langCode", "ar"}, {"forStorage", "false"}, {"f", "json"}};
  EXPECT_EQ(arcgis.requests().first().query, expected);
  EXPECT_EQ(ReverseGeocoding::cacheSize(), 0);

  arcgis.on("GET", kArcGisPath,
            test::FakeResponse::json(200, Json{{"address", {{"Address", "شارع التحرير"}, {"Neighborhood", "الدقي"},
                                                            {"City", "الجيزة"}, {"Region", "الجيزة"},
                                                            {"LongLabel", "شارع التحرير، الدقي، الجيزة"}}}}));
  // The same point is asked again at once; it reaches the server because the failed lookup left
  // nothing in the cache.
  const auto address = lookup(30.5, 31.25, QStringLiteral("ar"));
  ASSERT_TRUE(address);
  EXPECT_EQ(address->line1, QStringLiteral("شارع التحرير"));
  // City and region are the same word in the reply, and it appears once here.
  EXPECT_EQ(address->line2, QStringLiteral("الدقي، الجيزة"));
  EXPECT_EQ(address->label, QStringLiteral("الدقي"));
  // The reply names no country; the Arabic name for Egypt is filled in.
  EXPECT_EQ(address->country, QStringLiteral("مصر"));
  EXPECT_EQ(address->displayName, QStringLiteral("شارع التحرير، الدقي، الجيزة"));
  EXPECT_EQ(ReverseGeocoding::cacheSize(), 1);
}

// New settings end the lookups still out with none: the second geocoder is not asked for them.
TEST_F(ReverseGeocodingTest, ALookupOutWhenTheSettingsChangeEndsWithNone) {
  test::FakeResponse never;
  never.neverAnswer = true;
  nominatim.on("GET", kReversePath, never);
  // ArcGIS has an answer ready, so a lookup that went on to it would return an address and fail
  // the test.
  arcgis.on("GET", kArcGisPath, test::FakeResponse::json(200, Json{{"address", {{"Address", "x"}}}}));
  auto out = test::startTask(ReverseGeocoding::lookup(30.5, 31.25, QStringLiteral("en")));
  // The settings may change only once the request is really out; otherwise the test would not
  // cover a lookup in flight.
  ASSERT_TRUE(nominatim.waitForRequests(1));
  ReverseGeocoding::configure({});
  ASSERT_TRUE(out->wait());
  // Two levels of optional: the outer one says that the task returned normally, the inner one that
  // it found no address.
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(*out->value);
  EXPECT_EQ(arcgis.requestCount(), 0);
}

TEST_F(ReverseGeocodingTest, UnreachableServicesGiveNone) {
  nominatim.stop();
  arcgis.stop();
  EXPECT_FALSE(lookup(30.1, 31.1, QStringLiteral("en")));
  // A latitude that is not a number ends in none as well, not in an exception.
  EXPECT_FALSE(lookup(std::nan(""), 31.1, QStringLiteral("en")));
}

TEST_F(ReverseGeocodingTest, TheHundredAndTwentyFirstCellEvictsTheFirstStored) {
  nominatim.on("GET", kReversePath, test::FakeResponse::json(200, tahrirReply()));
  for (int i = 0; i < 121; ++i) {
    // A step of 0.001 degrees is four cells, so the 121 points all have different keys and none is
    // answered from the cache.
    ASSERT_TRUE(lookup(30.0 + i * 0.001, 31.0, QStringLiteral("en")));
    if (i == 0) clock.advance(1min);  // the first is not the oldest by much; order alone decides
  }
  EXPECT_EQ(ReverseGeocoding::cacheSize(), 120);
  // The clock has moved one minute in all, so no entry is stale; the first is gone because the
  // limit of 120 was passed.
  EXPECT_FALSE(ReverseGeocoding::isCached(ReverseGeocoding::cacheKey(30.0, 31.0, false)));
  EXPECT_TRUE(ReverseGeocoding::isCached(ReverseGeocoding::cacheKey(30.001, 31.0, false)));
}

struct NominatimCase {
  const char* name;
  Json reply;
  bool arabic;
  const char* line1;
  const char* line2;
  const char* label;
  const char* region;
  const char* country;
};

// A house number that already contains the building word gets no second one. Blank parts and the
// country drop out of a display name: " Zamalek , , Cairo, Egypt" leaves Zamalek and Cairo. The
// region falls back from state to city to country, and a district equal to the city is written
// once.
TEST(ReverseGeocodingAnswers, NominatimRepliesBecomeAddressLines) {
  const std::vector<NominatimCase> cases{
      {"building word kept", Json{{"address", {{"house_number", "عمارة 7"}, {"road", "شارع النيل"}}}}, true,
       "عمارة 7، شارع النيل", "", "شارع النيل", "مصر", "مصر"},
      {"display name only", Json{{"display_name", " Zamalek , , Cairo, Egypt"}, {"address", Json::object()}}, false,
       "Zamalek، Cairo", "", "My Location", "Egypt", "Egypt"},
      {"display name only, Arabic", Json{{"display_name", "الزمالك، القاهرة"}, {"address", Json::object()}}, true,
       "الزمالك، القاهرة", "", "موقعي", "مصر", "مصر"},
      {"landmark near", Json{{"address", {{"road", "Nasr Road"}, {"shop", "City Stars"}, {"city", "Cairo"}}}}, false,
       "Nasr Road", "Near City Stars, Cairo", "Nasr Road", "Cairo", "Egypt"},
      {"street and district", Json{{"address", {{"road", "Road 9"}, {"suburb", "Maadi"}, {"city", "Maadi"}}}}, false,
       "Road 9، Maadi", "", "Maadi", "Maadi", "Egypt"},
      {"numeric house", Json{{"address", {{"house_number", 12}}}}, false, "Building 12", "", "My Location", "Egypt",
       "Egypt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto address = ReverseGeocoding::parseNominatim(c.reply, c.arabic);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->line1, QString::fromUtf8(c.line1));
    EXPECT_EQ(address->line2, QString::fromUtf8(c.line2));
    EXPECT_EQ(address->label, QString::fromUtf8(c.label));
    EXPECT_EQ(address->region, QString::fromUtf8(c.region));
    EXPECT_EQ(address->country, QString::fromUtf8(c.country));
  }
  // An address that is not an object, a reply that is not an object and an error reply give no
  // result rather than an address made of defaults.
  EXPECT_FALSE(ReverseGeocoding::parseNominatim(Json{{"address", "Cairo"}}, false));
  EXPECT_FALSE(ReverseGeocoding::parseNominatim(Json::array(), false));
  EXPECT_FALSE(ReverseGeocoding::parseArcGis(Json{{"error", {{"code", 400}}}}, false));
}

}  // namespace
}  // namespace kivo
