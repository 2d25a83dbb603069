/*
 * Feeds literal JSON to the customer catalog's readers and compares the query list that a catalog
 * filter builds. The reading tests parse a raw string, call a static fromJson and look at the
 * fields, which pins what is trimmed, dropped, defaulted or refused with JsonReadError. The query
 * tests compare the complete list of pairs, so the order of the parameters is held as well as
 * their values. The tests share no state and can run in any order.
 */
#include "features/customer/domain/catalog_filter.h"
#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/domain/catalog_locations.h"
#include "features/customer/domain/governorate_item.h"
#include "features/customer/domain/service_availability.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using Query = QList<QPair<QString, QString>>;

TEST(CatalogHomeContentReading, DropsBannersWithoutPicturesAndSectionsWithoutNames) {
  const CatalogHomeContent content = CatalogHomeContent::fromJson(Json::parse(R"({
      "banners": [{"id": 1, "title": " Hi ", "image_url": " /b.png ", "link_url": "/customer/store/3"}, {"id": 2}, "x"],
      "sections": [{"id": "s1", "name": "Food", "stores_count": 0, "stores": [{"id": 1}, {"id": 2}, {"id": 3}]},
                   {"id": "s2", "name": "  "},
                   {"id": "s3", "name": "Pharmacy", "storesCount": "12"}]})"));
  // Of three entries one is left: banner 2 has no picture and "x" is not an object.
  ASSERT_EQ(content.banners.size(), 1u);
  EXPECT_EQ(content.banners[0], (CatalogHomeBanner{"1", "Hi", "/b.png", "/customer/store/3"}));
  ASSERT_EQ(content.sections.size(), 2u);
  // The three listed stores outweigh the stated count of 0. The next section lists none, so its
  // count comes from the text "12" under the camel-case key.
  EXPECT_EQ(content.sections[0].storesCount, 3);
  EXPECT_EQ(content.sections[1].storesCount, 12);
}

TEST(CatalogLocationsReading, TextCitiesAndTrimmedRegions) {
  const CatalogLocations locations = CatalogLocations::fromJson(Json::parse(R"({
      "cities": ["Cairo", 5, " Giza ", ""],
      "regionsByCity": {" Cairo ": [" ", 3, "Maadi"], "": ["x"], "Giza": "none", "Cairo": ["Zamalek"]}})"));
  EXPECT_EQ(locations.cities, QStringList({"Cairo", "Giza"}));
  // Four keys become two entries: both spellings of Cairo meet after trimming, the blank key is
  // dropped, and Giza stays with an empty list because "none" is not a list.
  ASSERT_EQ(locations.regionsByCity.size(), 2);
  EXPECT_EQ(locations.regionsOf("Cairo"), QStringList({"Zamalek"}));  // the later key wins
  EXPECT_EQ(locations.regionsOf("Giza"), QStringList());
}

TEST(GovernorateReading, CountsStrictNumbersAndCityCentres) {
  const GovernorateItem item = GovernorateItem::fromJson(Json::parse(R"({"id": 5.9, "name_en": " Cairo ",
      "cities": [{"id": 1, "is_active": true, "center_latitude": 30.1}, {"id": 2, "is_active": false}, {"id": 3, "is_active": true, "lat": 29.9, "lng": 31.2, "radius_km": 20}]})"));
  EXPECT_EQ(item.id, 5);
  EXPECT_EQ(item.nameEn, "Cairo");
  // No count is given, so the active cities are counted: 1 and 3 of the three.
  EXPECT_EQ(item.activeCitiesCount, 2);
  EXPECT_EQ(item.adminsCount, 0);
  EXPECT_EQ(item.cities[0].lat, 30.1);
  // City 1 names no radius and gets the default of 15.
  EXPECT_EQ(item.cities[0].radiusKm, 15.0);
  EXPECT_EQ(item.cities[2].radiusKm, 20.0);
  // A count in the reply wins over counting: 9 is kept though one active city is listed.
  EXPECT_EQ(GovernorateItem::fromJson(Json::parse(R"({"active_cities_count": 9, "cities": [{"is_active": true}]})")).activeCitiesCount, 9);
  // Numbers written as text are refused here, unlike the store count of a home section.
  for (const char* failing : {R"({"id": "5"})", R"({"cities": [{"id": "1"}]})", R"({"cities": [{"lat": "30.1"}]})",
                              R"({"admins_count": "2"})", R"({"cities": [{"radius_km": "2"}]})"}) {
    EXPECT_THROW(GovernorateItem::fromJson(Json::parse(failing)), json::JsonReadError) << failing;
  }
  EXPECT_THROW(ServiceAvailability::fromJson(Json::parse(R"({"distance_km": "3"})")), json::JsonReadError);
  // A number in place of a boolean does not throw; it reads as false.
  EXPECT_EQ(ServiceAvailability::fromJson(Json::parse(R"({"is_served": 1, "message": " no "})")).isServed, false);
}

TEST(CatalogFilterQuery, TheDefaultFilterSendsPageSizeAndSort) {
  EXPECT_EQ(CatalogFilter{}.toQueryParameters(1, 50).items(), (Query{{"page", "1"}, {"per_page", "50"}, {"sort", "latest"}}));
}

TEST(CatalogFilterQuery, EveryFieldInItsOrder) {
  CatalogFilter filter;
  filter.q = " cake ";
  filter.city = " Cairo ";
  filter.region = "Maadi";
  filter.sellerId = 7;
  filter.storeActivity = " bakery ";
  filter.categories = {" Sweets", "  ", "Bread"};
  filter.priceMin = 100.0;
  filter.priceMax = 30.0444;
  filter.freeDelivery = true;
  filter.arrivesThisWeek = true;
  filter.includeInactive = true;
  filter.sort = CatalogSort::priceAsc;
  filter.lat = 30.0;
  filter.lng = 31.25;
  // Without a governorate the region is sent under both names. Blank categories are dropped but
  // the others keep their blanks, hence " Sweets". Prices keep a decimal, include_inactive is "1"
  // where the other flags are "true", and a minimum above the maximum is sent unchanged.
  EXPECT_EQ(filter.toQueryParameters(2, 20).items(),
            (Query{{"page", "2"}, {"per_page", "20"}, {"sort", "price-asc"}, {"governorate", "Maadi"}, {"q", "cake"},
                   {"city", "Cairo"}, {"region", "Maadi"}, {"seller_id", "7"}, {"store_activity", "bakery"},
                   {"categories", " Sweets,Bread"}, {"price_min", "100.0"}, {"price_max", "30.0444"},
                   {"free_delivery", "true"}, {"arrives_this_week", "true"}, {"include_inactive", "1"},
                   {"lat", "30.0"}, {"lng", "31.25"}}));
}

TEST(CatalogFilterQuery, LeftOutValues) {
  CatalogFilter filter;
  filter.sellerId = 0;
  filter.lat = 30.0;  // without lng neither is sent
  filter.categories = {" "};
  filter.governorate = "Giza";
  filter.region = "Dokki";
  // A seller id of 0 is left out, but a category list holding just blanks still sends an empty
  // parameter. The governorate that was set is not replaced by the region.
  EXPECT_EQ(filter.toQueryParameters(1, 10).items(),
            (Query{{"page", "1"}, {"per_page", "10"}, {"sort", "latest"}, {"governorate", "Giza"}, {"region", "Dokki"},
                   {"categories", ""}}));
}

TEST(CatalogFilterCopy, PassedNoneClearsOnlyTheClearableFields) {
  CatalogFilter filter;
  filter.city = "Cairo";
  filter.q = "milk";
  filter.sort = CatalogSort::rating;
  filter.freeDelivery = true;
  filter.categories = {"Dairy"};
  EXPECT_EQ(filter.copyWith({}), filter);
  // A typed empty optional counts as a passed value and clears the city; q is not named and stays.
  const CatalogFilter cleared = filter.copyWith({.city = std::optional<QString>()});
  EXPECT_EQ(cleared.city, std::nullopt);
  EXPECT_EQ(cleared.q, QString("milk"));
  const CatalogFilter kept = filter.copyWith({.categories = std::nullopt, .freeDelivery = std::nullopt, .sort = std::nullopt});
  EXPECT_EQ(kept, filter);
  const CatalogFilter replaced = filter.copyWith({.q = QString("eggs"), .sort = CatalogSort::nearest});
  EXPECT_EQ(replaced.q, QString("eggs"));
  EXPECT_EQ(replaced.sort, CatalogSort::nearest);
  EXPECT_EQ(replaced.city, QString("Cairo"));
}

}  // namespace
}  // namespace kivo
