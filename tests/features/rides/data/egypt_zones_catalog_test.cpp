/*
 * Checks the offline catalogue of districts and landmarks: its fixed Sadat data, the generic
 * districts it makes for other cities, the text search over both, and the points it gives to house
 * numbers. Whole-table counts and sums catch a changed row, and spot checks then pin single
 * values. The search tests depend on the order of results as well as their content, and the
 * house-number cases depend on the centre of one district from the same table.
 */
#include "features/rides/data/egypt_zones_catalog.h"

#include "core/network/map_place_search_service.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

const QString kSadat = QStringLiteral("مدينة السادات");

// Returns a reference into the list that sadatDistricts() gives, so that list has to outlive the
// call. An unknown id records a test failure and yields an empty district; it is static so that
// the reference stays valid after the return.
const CityDistrict& districtById(const QString& id) {
  for (const CityDistrict& d : EgyptZonesCatalog::sadatDistricts()) {
    if (d.id == id) return d;
  }
  static const CityDistrict none;
  ADD_FAILURE() << "no district " << id.toStdString();
  return none;
}

// Keeps the order of the results, so comparing the titles also checks the ranking.
QStringList zoneTitles(const QList<MapPlaceResult>& results) {
  QStringList out;
  for (const auto& r : results) out.append(r.title);
  return out;
}

TEST(SadatCatalogue, HoldsEveryDistrictAndLandmark) {
  const QList<CityDistrict>& districts = EgyptZonesCatalog::sadatDistricts();
  ASSERT_EQ(districts.size(), 25);
  // Listed in catalogue order; the 25 counts add up to the 97 landmarks expected below, so moving
  // a landmark between districts fails here even though the total stays the same.
  const QList<int> landmarksPerDistrict{9, 3, 4, 4, 5, 5, 3, 3, 4, 3, 3, 3, 5, 3, 3, 5, 3, 3, 3, 3, 3, 4, 4, 5, 4};
  int landmarks = 0, featured = 0, landmarkAliases = 0, districtAliases = 0, numbered = 0;
  double latSum = 0, lngSum = 0, centreLatSum = 0, centreLngSum = 0;
  QSet<QString> ids;
  for (int i = 0; i < districts.size(); ++i) {
    const CityDistrict& d = districts[i];
    EXPECT_EQ(d.landmarks.size(), landmarksPerDistrict[i]) << d.id.toStdString();
    EXPECT_EQ(d.city, kSadat);
    EXPECT_EQ(d.governorate, QStringLiteral("المنوفية"));
    EXPECT_EQ(d.firstBuildingNumber, 1);
    // The building count follows the flag: 500 when the district has numbered buildings, otherwise
    // 0.
    EXPECT_EQ(d.buildingCount, d.hasNumberedBuildings ? 500 : 0);
    ids.insert(d.id);
    districtAliases += d.aliases.size();
    // A bool adds 1 or 0, so this counts the districts whose flag is set.
    numbered += d.hasNumberedBuildings;
    centreLatSum += d.latitude;
    centreLngSum += d.longitude;
    for (const DistrictLandmark& l : d.landmarks) {
      ++landmarks;
      featured += l.featured;
      landmarkAliases += l.aliases.size();
      latSum += l.latitude;
      lngSum += l.longitude;
    }
  }
  EXPECT_EQ(ids.size(), 25);
  EXPECT_EQ(landmarks, 97);
  EXPECT_EQ(featured, 66);
  EXPECT_EQ(districtAliases, 94);
  EXPECT_EQ(landmarkAliases, 74);
  // The two districts without numbered buildings are sadat_center and sadat_industrial, both
  // checked again in the spot checks.
  EXPECT_EQ(numbered, 23);
  // The sums stand in for a list of all coordinates; a shift of 0.00001 in one landmark already
  // exceeds the tolerance. Two shifts that cancel out would not show.
  EXPECT_NEAR(latSum, 2945.32635, 1e-6);
  EXPECT_NEAR(lngSum, 2958.32383, 1e-6);
  EXPECT_NEAR(centreLatSum, 759.088, 1e-6);
  EXPECT_NEAR(centreLngSum, 762.4195, 1e-6);
  EXPECT_EQ(districts.first().id, "sadat_center");
  EXPECT_EQ(districts.last().id, "sadat_industrial");
}

TEST(SadatCatalogue, SpotChecksRows) {
  const CityDistrict& center = districtById("sadat_center");
  EXPECT_EQ(center.name, QStringLiteral("المحور المركزي والخدمات الحكومية"));
  EXPECT_EQ(center.shortName, QStringLiteral("المحور المركزي"));
  EXPECT_EQ(center.aliases, (QStringList{QStringLiteral("وسط البلد"), QStringLiteral("الخدمات المركزية"),
                                         QStringLiteral("جهاز المدينة")}));
  EXPECT_FALSE(center.hasNumberedBuildings);
  // The address joins the full name, the city and the governorate with the Arabic comma; the short
  // name is not used in it.
  EXPECT_EQ(center.fullAddress(), QStringLiteral("المحور المركزي والخدمات الحكومية، مدينة السادات، المنوفية"));
  EXPECT_EQ(center.landmarks[6],
            (DistrictLandmark{QStringLiteral("بنك QNB الأهلي"), "bank", 30.3642, 30.5048, false, {}}));

  const CityDistrict& zone15 = districtById("sadat_zone_15");
  EXPECT_EQ(zone15.shortName, QStringLiteral("المنطقة 15"));
  EXPECT_EQ(zone15.aliases.size(), 5);
  // The bare number is an alias of its own, beside the worded short name.
  EXPECT_EQ(zone15.aliases[3], "15");
  EXPECT_DOUBLE_EQ(zone15.latitude, 30.372);
  EXPECT_DOUBLE_EQ(zone15.longitude, 30.485);

  const CityDistrict& zone12 = districtById("sadat_zone_12");
  EXPECT_EQ(zone12.landmarks[0].name, QStringLiteral("سيتي مول (City Mall - طريق عز)"));
  EXPECT_DOUBLE_EQ(zone12.landmarks[0].latitude, 30.36735);
  EXPECT_DOUBLE_EQ(zone12.landmarks[0].longitude, 30.52692);
  EXPECT_EQ(zone12.landmarks[0].aliases.size(), 4);

  const CityDistrict& motamayez = districtById("sadat_motamayez");
  EXPECT_EQ(motamayez.landmarks[0].name, QStringLiteral("تاچ بلازا مول (Taj Plaza Mall)"));
  EXPECT_EQ(motamayez.landmarks[0].aliases, (QStringList{QStringLiteral("تاج بلازا"), QStringLiteral("تاچ بلازا")}));

  const CityDistrict& industrial = districtById("sadat_industrial");
  EXPECT_EQ(industrial.aliases.size(), 6);
  EXPECT_EQ(industrial.buildingCount, 0);
  EXPECT_EQ(industrial.landmarks.last(),
            (DistrictLandmark{QStringLiteral("مصانع جهينة والأغذية"), "service", 30.325, 30.538, true, {}}));

  const CityDistrict& range = districtById("sadat_zone_21_25");
  EXPECT_EQ(range.name, QStringLiteral("المناطق السكنية (21 إلى 25) - بيت الوطن وابني بيتك"));
  EXPECT_EQ(range.aliases.size(), 7);
}

TEST(CatalogueDistricts, SadatIsTheDefaultAndOtherCitiesGetFourGenericOnes) {
  // A null city, an empty one and two spellings of Sadat all give the full list of 25 districts.
  for (const QString& city : {QString(), QStringLiteral(""), QStringLiteral("Sadat City"), QStringLiteral("السادات")}) {
    EXPECT_EQ(EgyptZonesCatalog::getDistrictsForCity(city, {}).size(), 25) << city.toStdString();
  }
  // The spaces around both names are trimmed before they are stored in the districts, while the
  // capital letter of "Cairo" is kept.
  const QList<CityDistrict> cairo = EgyptZonesCatalog::getDistrictsForCity(" Cairo ", QStringLiteral(" القاهرة "));
  ASSERT_EQ(cairo.size(), 4);
  EXPECT_EQ(cairo[0].id, "city_center");
  EXPECT_EQ(cairo[0].name, QStringLiteral("وسط المدينة والخدمات المركزية"));
  EXPECT_EQ(cairo[0].shortName, QStringLiteral("وسط البلد"));
  EXPECT_EQ(cairo[0].city, "Cairo");
  EXPECT_EQ(cairo[0].governorate, QStringLiteral("القاهرة"));
  EXPECT_DOUBLE_EQ(cairo[0].latitude, 30.0444);
  EXPECT_DOUBLE_EQ(cairo[0].longitude, 31.2357);
  ASSERT_EQ(cairo[0].landmarks.size(), 2);
  EXPECT_EQ(cairo[0].landmarks[1].name, QStringLiteral("مستشفى المدينة العام"));
  // The hospital lies 0.002 degrees south and east of the city centre, at 30.0424, 31.2377.
  EXPECT_DOUBLE_EQ(cairo[0].landmarks[1].latitude, 30.0444 - 0.002);
  EXPECT_DOUBLE_EQ(cairo[0].landmarks[1].longitude, 31.2357 + 0.002);
  EXPECT_TRUE(cairo[0].landmarks[1].featured);
  // The numbered districts surround the centre at 0.008 degrees, about 890 m in latitude. For
  // Cairo, district_1 is at 30.0524, 31.2437.
  const struct {
    const char* id;
    double dLat;
    double dLng;
  } offsets[] = {{"district_1", 0.008, 0.008}, {"district_2", -0.008, 0.008}, {"district_3", 0.008, -0.008}};
  // The index is shifted by one because entry 0 is the city centre district, checked above.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cairo[i + 1].id, offsets[i].id);
    EXPECT_DOUBLE_EQ(cairo[i + 1].latitude, 30.0444 + offsets[i].dLat);
    EXPECT_DOUBLE_EQ(cairo[i + 1].longitude, 31.2357 + offsets[i].dLng);
    EXPECT_TRUE(cairo[i + 1].landmarks.isEmpty());
    EXPECT_EQ(cairo[i + 1].buildingCount, 500);
    EXPECT_TRUE(cairo[i + 1].hasNumberedBuildings);
  }
  // The centre is the one the city table gives for this name, and a governorate that was not
  // passed stays empty.
  const QList<CityDistrict> mansoura = EgyptZonesCatalog::getDistrictsForCity(QStringLiteral("المنصورة"), {});
  EXPECT_DOUBLE_EQ(mansoura[0].latitude, 31.0409);
  EXPECT_TRUE(mansoura[0].governorate.isEmpty());
  // A city without a known centre gets its districts around Cairo's centre instead of an empty
  // list.
  const QList<CityDistrict> unknown = EgyptZonesCatalog::getDistrictsForCity("Atlantis", {});
  EXPECT_DOUBLE_EQ(unknown[0].latitude, 30.0444);
}

// The query matches the mall by its own name and the fifth district through an alias. The district
// match also brings in three of its featured landmarks, although their names don't contain the
// query.
TEST(CatalogueSearch, DistrictAliasBringsItsFeaturedLandmarks) {
  const QList<MapPlaceResult> results = EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("سفن"));
  EXPECT_EQ(zoneTitles(results), (QStringList{QStringLiteral("سفن ستارز مول (Seven Stars Mall)"),
                                          QStringLiteral("مول الزهور التجاري"),
                                          QStringLiteral("مجمع محاكم السادات والنيابة العامة"),
                                          QStringLiteral("مكتب السجل المدني والشهر العقاري"),
                                          QStringLiteral("المنطقة السكنية الخامسة")}));
  // The list is not ordered by score alone: the district itself, with 95, comes after its
  // landmarks with 85. Sorting by score would break this order.
  const QList<double> scores{99, 85, 85, 85, 95};
  for (int i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].score, scores[i]);
    EXPECT_EQ(results[i].source, "local_zone_catalog");
  }
  // The subtitle uses the district's short name, the full address its full name.
  EXPECT_EQ(results[0].subtitle, QStringLiteral("المنطقة الخامسة، مدينة السادات"));
  EXPECT_EQ(results[0].fullAddress,
            QStringLiteral("سفن ستارز مول (Seven Stars Mall)، المنطقة السكنية الخامسة، مدينة السادات، المنوفية"));
  EXPECT_EQ(results[0].category, "commercial");
  EXPECT_DOUBLE_EQ(results[0].latitude, 30.3625);
  EXPECT_EQ(results[4].subtitle, QStringLiteral("مدينة السادات، المنوفية"));
  EXPECT_EQ(results[4].category, "neighbourhood");
  EXPECT_DOUBLE_EQ(results[4].longitude, 30.522);
}

TEST(CatalogueSearch, MatchesAcrossSpellingsAndSortsFromAReference) {
  // "ة"/"ه" and "أ"/"ا" are the same letter to the search, both ways round.
  EXPECT_EQ(zoneTitles(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("مستشفي حورس"))),
            (QStringList{QStringLiteral("مستشفى حورس التخصصي")}));
  EXPECT_FALSE(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("جامعه مدينه السادات")).isEmpty());
  EXPECT_FALSE(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("البنك الأهلي")).isEmpty());
  // One letter is too short to search for, and a query of spaces counts as empty.
  EXPECT_TRUE(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("س")).isEmpty());
  EXPECT_TRUE(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("  ")).isEmpty());
  EXPECT_EQ(zoneTitles(EgyptZonesCatalog::search(kSadat, {}, "spire mall")), (QStringList{QStringLiteral("سباير مول (Spire Mall)")}));

  // With a reference point the results carry distances, and the mall expected first is Troval
  // Mall.
  const QList<MapPlaceResult> sorted =
      EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("مول"), MapPlaceCoordinate{30.3878, 30.4948});
  ASSERT_GT(sorted.size(), 3);
  EXPECT_EQ(sorted[0].title, QStringLiteral("تروفال مول (Troval Mall - شارع أبو بكر الصديق)"));
  // This tests that a distance is present, not its value, so 0 m would pass too.
  for (int i = 1; i < sorted.size(); ++i) ASSERT_TRUE(sorted[i].distanceMeters);
  // Without a reference point the same query leaves the distance unset.
  EXPECT_FALSE(EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("مول"))[0].distanceMeters);

  // Generic districts are searched in the same way: of their landmarks, only the hospital in the
  // city centre matches.
  const QList<MapPlaceResult> cairo = EgyptZonesCatalog::search("Cairo", {}, QStringLiteral("مستشفى"));
  EXPECT_EQ(zoneTitles(cairo), (QStringList{QStringLiteral("مستشفى المدينة العام")}));
  EXPECT_EQ(cairo[0].fullAddress, QStringLiteral("مستشفى المدينة العام، وسط المدينة والخدمات المركزية، Cairo، "));
}

TEST(CatalogueSearch, EachLandmarkAndDistrictAppearsOnce) {
  // "المنطقة" matches nearly every district by name; nothing may come twice.
  const QList<MapPlaceResult> results = EgyptZonesCatalog::search(kSadat, {}, QStringLiteral("المنطقة"));
  QSet<QString> keys;
  // Title and address together form the key, so landmarks with the same name in different
  // districts count as two places.
  for (const auto& r : results) keys.insert(r.title + "|" + r.fullAddress);
  // More results than the 25 districts means that landmarks are in the list as well, so both kinds
  // are covered by the check for duplicates.
  EXPECT_GT(results.size(), 25);
  EXPECT_EQ(keys.size(), results.size());
}

TEST(HouseNumbers, FallOnTheDistrictGrid) {
  const CityDistrict& zone1 = districtById("sadat_zone_1");
  const struct {
    const char* number;
    const char* details;
    double lat;
    double lng;
    const char* title;
  } cases[] = {
      {"23", "", 30.365125, 30.517, "23"},
      {"1", "", 30.364425, 30.5162, "1"},
      {"100", "", 30.367575, 30.5198, "100"},
      {"101", "", 30.364425, 30.5162, "101"},
      {"Building", "", 30.364425, 30.5162, "Building"},
      {" 12B ", " Floor 3 ", 30.364775, 30.5166, "12B - Floor 3"},
      {"0", "", 30.364425, 30.5198, "0"},
      {"99999999999999999999", "", 30.364425, 30.5162, "99999999999999999999"},
      {"", "", 30.364425, 30.5162, "المنطقة السكنية الأولى"},
  };
  for (const auto& c : cases) {
    // The details come before the number in the argument list; both are strings, so swapping them
    // would still compile.
    const MapPlaceResult r = EgyptZonesCatalog::buildHouseNumberResult(zone1, QString::fromUtf8(c.details),
                                                                       QString::fromUtf8(c.number));
    // The points are computed from steps, so they are compared with a tolerance well below one
    // step.
    EXPECT_NEAR(r.latitude, c.lat, 1e-9) << c.number;
    EXPECT_NEAR(r.longitude, c.lng, 1e-9) << c.number;
    // Number and details are trimmed and joined with " - "; when both are empty, the district's
    // name becomes the title.
    EXPECT_EQ(r.title, QString::fromUtf8(c.title));
  }
  const MapPlaceResult r = EgyptZonesCatalog::buildHouseNumberResult(zone1, {}, "23");
  EXPECT_EQ(r.subtitle, QStringLiteral("المنطقة السكنية الأولى، مدينة السادات"));
  EXPECT_EQ(r.fullAddress, QStringLiteral("23، المنطقة السكنية الأولى، مدينة السادات، المنوفية"));
  EXPECT_EQ(r.category, "residential");
  EXPECT_EQ(r.score, 100);
  EXPECT_EQ(r.source, "custom_house_number");
  // Arabic-Indic digits are not a number here.
  EXPECT_NEAR(EgyptZonesCatalog::buildHouseNumberResult(zone1, {}, QStringLiteral("٢٣")).latitude, 30.364425, 1e-9);
}

// The kind is matched as a whole word and without regard to case: "Market" is found, but "shopping
// mall" is not and becomes point_of_interest, like any kind without a mapping of its own.
TEST(CatalogueCategories, LandmarkKindsBecomePlaceKinds) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"mall", "commercial"},   {"Market", "commercial"},     {"hospital", "medical"},
               {"university", "education"}, {"school", "education"}, {"club", "entertainment"},
               {"government", "government"}, {"bank", "point_of_interest"}, {"service", "point_of_interest"},
               {"shopping mall", "point_of_interest"}};
  for (const auto& c : cases) EXPECT_EQ(EgyptZonesCatalog::mapCategory(c.in), c.out) << c.in;
}

TEST(CatalogueCity, SadatByNameOnly) {
  EXPECT_TRUE(EgyptZonesCatalog::isSadatCity(QStringLiteral("مدينة السادات"), {}));
  EXPECT_TRUE(EgyptZonesCatalog::isSadatCity("SADAT City", {}));
  // Only the city decides: Sadat passed as the governorate does not make Cairo match.
  EXPECT_FALSE(EgyptZonesCatalog::isSadatCity("Cairo", QStringLiteral("السادات")));
  // An empty city is not Sadat here, although getDistrictsForCity gives Sadat's districts for one.
  EXPECT_FALSE(EgyptZonesCatalog::isSadatCity({}, {}));
}

}  // namespace
}  // namespace kivo
