/*
 * Pins the table of Egyptian city centres and the lookup that reads it. One test checks the table
 * as a whole through counts, sums and a few fixed positions; the other runs names through the
 * lookup, which tries an exact name before a substring and can fall back on the governorate.
 */
#include "features/rides/data/egypt_city_coordinates.h"

#include "core/network/map_place_search_service.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(CityCentres, TableHoldsEveryNameInOrder) {
  const auto& entries = EgyptCityCoordinates::entries();
  ASSERT_EQ(entries.size(), 97);
  QSet<QString> keys;
  QList<MapPlaceCoordinate> distinct;
  double latSum = 0, lngSum = 0;
  for (const auto& [key, centre] : entries) {
    // Keys must be stored already normalised, such as "القاهره" with a final "ه"; a key that
    // normalising would alter fails here.
    EXPECT_EQ(MapPlaceSearchService::normalizeArabic(key), key) << key.toStdString();
    keys.insert(key);
    if (!distinct.contains(centre)) distinct.append(centre);
    latSum += centre.latitude;
    lngSum += centre.longitude;
  }
  EXPECT_EQ(keys.size(), 97);
  // Names may share a point: 97 keys have only 69 different centres.
  EXPECT_EQ(distinct.size(), 69);
  // The sums guard every row without listing it: moving one latitude by 0.0001 exceeds the
  // tolerance.
  EXPECT_NEAR(latSum, 2929.0096, 1e-6);
  EXPECT_NEAR(lngSum, 3038.808, 1e-6);
  EXPECT_EQ(entries.first().first, QStringLiteral("القاهره"));
  EXPECT_EQ(entries[9].first, QStringLiteral("القاهره الجديده"));
  EXPECT_EQ(entries[11].first, QStringLiteral("التجمع"));
  EXPECT_EQ(entries.last().first, QStringLiteral("العريش"));
  EXPECT_EQ(entries.last().second, (MapPlaceCoordinate{31.1321, 33.8033}));
}

// "new cairo" is an exact name and gives 30.0074, while "New Cairo District" goes to the substring
// pass and gives Cairo's 30.0444.
TEST(CityCentres, LookupByExactNameThenSubstring) {
  const struct {
    QString city;
    QString governorate;
    std::optional<MapPlaceCoordinate> expected;
  } cases[] = {
      {QStringLiteral("مركز منوف"), {}, MapPlaceCoordinate{30.466, 30.932}},
      {QStringLiteral("محافظة الجيزة"), {}, MapPlaceCoordinate{30.0131, 31.2089}},
      {QStringLiteral("New Cairo District"), {}, MapPlaceCoordinate{30.0444, 31.2357}},
      {QStringLiteral("new cairo"), {}, MapPlaceCoordinate{30.0074, 31.4913}},
      {QStringLiteral("Atlantis"), QStringLiteral("الشرقية"), MapPlaceCoordinate{30.5877, 31.502}},
      {QStringLiteral("  Sadat City "), {}, MapPlaceCoordinate{30.3636, 30.5067}},
      {QStringLiteral("قسم أول المنصورة"), {}, MapPlaceCoordinate{31.0409, 31.3785}},
      {QStringLiteral("العاشر من رمضان"), {}, MapPlaceCoordinate{30.2965, 31.7418}},
      {QStringLiteral("مرسى مطروح"), {}, MapPlaceCoordinate{31.3543, 27.2373}},
      {QStringLiteral("Atlantis"), QStringLiteral("Nowhere"), std::nullopt},
      {QStringLiteral("محافظة"), {}, std::nullopt},
      {{}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EgyptCityCoordinates::lookup(c.city, c.governorate), c.expected) << c.city.toStdString();
  }
}

}  // namespace
}  // namespace kivo
