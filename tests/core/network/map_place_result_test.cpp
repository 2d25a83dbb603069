/*
 * Pins down how a map place is written to JSON, read back, judged storable and copied. The
 * writer's text is compared whole, so key order counts, while the reader is fed sparse objects as
 * well as the writer's own output. Score and distance are not written, so a place that goes
 * through JSON comes back with score 100 and no distance.
 */
#include "core/network/map_place_result.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(MapPlaceResultJson, WritesCamelCaseKeysInOrderWithoutScoreOrDistance) {
  MapPlaceResult place{"Home", "Zone 1", "Home، Zone 1", 30.5, 31.0, QStringLiteral("education"), 12.0, 88, "saved_home"};
  EXPECT_EQ(place.toJson().dump(),
            R"({"title":"Home","subtitle":"Zone 1","fullAddress":"Home، Zone 1","latitude":30.5,"longitude":31.0,)"
            R"("category":"education","source":"saved_home"})");
  // An absent category drops its key altogether; it is not written as null.
  place.category.reset();
  EXPECT_FALSE(place.toJson().contains("category"));
}

TEST(MapPlaceResultJson, ReadsLenientlyWithDefaults) {
  // Scalars of another type become text here: 7 is read as "7", and the integer 30 is accepted as
  // a latitude.
  const MapPlaceResult read = MapPlaceResult::fromJson(Json::parse(R"({"title":7,"latitude":30,"category":5})"));
  EXPECT_EQ(read.title, "7");
  EXPECT_EQ(read.subtitle, "");
  EXPECT_EQ(read.latitude, 30.0);
  EXPECT_EQ(read.longitude, 0.0);
  EXPECT_EQ(read.category, "5");
  EXPECT_EQ(read.source, "recent");
  EXPECT_EQ(read.score, 100);
  EXPECT_FALSE(read.distanceMeters);

  const MapPlaceResult original{"A", "B", "C", 30.1, 31.2, std::nullopt, 5.0, 70, "photon"};
  const MapPlaceResult back = MapPlaceResult::fromJson(original.toJson());
  MapPlaceResult expected = original;
  // Only these two fields may differ after the round trip: score 70 returns as 100 and the 5.0 m
  // distance is gone.
  expected.score = 100;
  expected.distanceMeters.reset();
  EXPECT_EQ(back, expected);
  EXPECT_EQ(back.title, "A");
  EXPECT_EQ(back.score, 100);
  EXPECT_FALSE(back.distanceMeters);
}

TEST(MapPlaceResultJson, NonNumericCoordinateFailsTheRead) {
  EXPECT_THROW(MapPlaceResult::fromJson(Json::parse(R"({"latitude":"30.1"})")), json::JsonReadError);
  EXPECT_THROW(MapPlaceResult::fromJson(Json::parse(R"({"longitude":true})")), json::JsonReadError);
  // Null counts as a missing coordinate, whereas the text "30.1" throws although it looks numeric.
  EXPECT_NO_THROW(MapPlaceResult::fromJson(Json::parse(R"({"latitude":null})")));
}

TEST(MapPlaceResultValidity, NeedsAnAddressAndNonZeroCoordinates) {
  const struct {
    const char* fullAddress;
    double lat;
    double lng;
    bool valid;
  } cases[] = {{"Zone 1", 30.3, 30.5, true}, {"  ", 30.3, 30.5, false}, {"Zone 1", 0, 30.5, false},
               {"Zone 1", 30.3, 0, false}};
  for (const auto& c : cases) {
    MapPlaceResult p;
    // Two spaces count as no address, so blank text is rejected even with good coordinates.
    p.fullAddress = c.fullAddress;
    p.latitude = c.lat;
    p.longitude = c.lng;
    EXPECT_EQ(p.isValidStoredPlace(), c.valid) << c.fullAddress << c.lat << c.lng;
  }
}

TEST(MapPlaceResultCopy, ReplacesOnlyTheNamedFields) {
  const MapPlaceResult p{"A", "B", "C", 30.1, 31.2, QStringLiteral("food"), std::nullopt, 70, "photon"};
  const MapPlaceResult c = p.copyWith(QStringLiteral("New"), 42.0, QStringLiteral("recent"));
  EXPECT_EQ(c.title, "New");
  EXPECT_EQ(c.distanceMeters, 42.0);
  EXPECT_EQ(c.source, "recent");
  EXPECT_EQ(c.subtitle, "B");
  EXPECT_EQ(c.category, "food");
  EXPECT_EQ(c.score, 70);
  EXPECT_EQ(p.copyWith(), p);
}

}  // namespace
}  // namespace kivo
