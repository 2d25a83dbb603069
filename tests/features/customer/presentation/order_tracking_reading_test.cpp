/*
 * Checks the functions that turn tracking replies and route replies into positions, labels and yes
 * or no answers. They take JSON, text or coordinates and return values, so no screen, service or
 * clock is set up. Most tests feed several shapes of the same data, with numbers as text, wrappers
 * or broken entries, and expect the readable part to survive.
 */
#include "features/customer/presentation/orders/order_tracking_reading.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// MapLatLng holds latitude first, but the route path wants longitude first, so {30.0, 31.2357}
// becomes "31.2357,30.0". Whole numbers keep one decimal: 31 is written 31.0.
TEST(OrderTrackingReading, RoadRoutePathKeepsPointZeroAndTheKeyFourDecimals) {
  const MapLatLng courier{30.0, 31.2357};
  const MapLatLng customer{30.05, 31};
  EXPECT_EQ(trackingRoadRoutePath(courier, customer), "/route/v1/driving/31.2357,30.0;31.0,30.05");
  EXPECT_EQ(trackingRoadRouteUrl("http://127.0.0.1:9/osrm", courier, customer).toString(),
            "http://127.0.0.1:9/osrm/route/v1/driving/31.2357,30.0;31.0,30.05?overview=full&geometries=geojson");
  // The key is latitude first and rounded: 30.04441 becomes 30.0444 and 31.23569 becomes 31.2357,
  // so positions that differ by less than the fourth decimal can share a key.
  EXPECT_EQ(roadRouteKey({30.04441, 31.23569}, customer), "30.0444,31.2357->30.0500,31.0000");
}

TEST(OrderTrackingReading, RoadRouteReplyNeedsTwoReadablePairs) {
  // In the first reply the number pair and the text pair count, while [1] and "x" are skipped,
  // which leaves 2. In the fourth one good pair remains, too few for a line, so the result is
  // empty.
  struct Case {
    const char* reply;
    int points;
  } cases[] = {
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0], ["31.3", " 30.1 "], [1], "x"]}}]})", 2},
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0]]}}]})", 0},
      {R"({"routes": []})", 0},
      {R"({"routes": [{"geometry": {"coordinates": [[31.2, 30.0], ["a", 1]]}}]})", 0},
      {R"([1, 2])", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(trackingRoadRouteFromReply(Json::parse(c.reply)).size(), c.points);
  }
  // The pair ["31.3", " 30.1 "] comes back with its values swapped into latitude 30.1 and
  // longitude 31.3, blanks removed.
  EXPECT_EQ(trackingRoadRouteFromReply(Json::parse(cases[0].reply)).last(), (MapLatLng{30.1, 31.3}));
}

TEST(OrderTrackingReading, RecordsReadTheSameWrappedOrBare) {
  const char* bare = R"({"status": "picked_up", "store": {"lat": "30.1", "lng": 31.2, "label": "Shop"},
      "current_location": {"latitude": 30.2, "longitude": 31.3, "current_heading": "45"},
      "path": [{"lat": 1, "lng": 2}, 5, {"lat": 3}, {"lat": 4, "lng": 5}]})";
  // The same record is read bare, under "data" and under "tracking"; each must give equal results
  // once normalized.
  for (const std::string& reply : {std::string(bare), R"({"data": )" + std::string(bare) + "}",
                                   R"({"tracking": )" + std::string(bare) + "}"}) {
    SCOPED_TRACE(reply);
    const Json record = normalizeTrackingRecord(Json::parse(reply));
    EXPECT_EQ(trackingStatus(record), "picked_up");
    // The record has no phase, and "inactive" is what stands in for it.
    EXPECT_EQ(trackingPhase(record), "inactive");
    EXPECT_EQ(trackingPointPosition(trackingStorePoint(record)), (MapLatLng{30.1, 31.2}));
    EXPECT_EQ(trackingPointPosition(trackingCourierMovePoint(record)), (MapLatLng{30.2, 31.3}));
    EXPECT_EQ(trackingPointHeading(trackingCourierMovePoint(record)), 45.0);
    EXPECT_FALSE(trackingPointPosition(trackingCustomerPoint(record)).has_value());
    // The entry 5 and the point without a longitude are dropped, and the two whole points keep
    // their order.
    EXPECT_EQ(trackingServicePath(record), (QList<MapLatLng>{{1, 2}, {4, 5}}));
  }
  // The view also places a courier known only under "location"; a refresh does not move it.
  const Json located = Json::parse(R"({"location": {"lat": 0, "lng": 0}})");
  // Zero is a real coordinate here, so {0, 0} must not be taken for a missing position.
  EXPECT_EQ(trackingPointPosition(trackingCourierViewPoint(located)), (MapLatLng{0, 0}));
  EXPECT_FALSE(trackingPointPosition(trackingCourierMovePoint(located)).has_value());
  // A blank phone and an empty mobile are passed over, and the search goes down through the nested
  // users to a number, which is returned as text.
  EXPECT_EQ(trackingPointPhone(Json::parse(R"({"phone": " ", "user": {"mobile": "", "user": {"tel": 1012345678}}})")),
            "1012345678");
}

TEST(OrderTrackingReading, CourierOnTheWayAndFinalStatuses) {
  // "preparing" appears twice: there the phase decides, to_customer giving true and to_store
  // false. "picked_up" is true even while the phase is "inactive".
  struct Case {
    const char* status;
    const char* phase;
    bool onTheWay;
  } cases[] = {{"picked_up", "inactive", true},  {"preparing", "to_store", false}, {"Out for delivery", "", true},
               {"preparing", "to_customer", true}, {"تم الاستلام", "", true},       {"assigned", "to_store", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(trackingCourierOnTheWay(QString::fromUtf8(c.status), c.phase), c.onTheWay);
  }
  for (const char* final : {"Delivered", "cancelled", "canceled_by_store", "مكتمل"}) EXPECT_TRUE(trackingStatusIsFinal(QString::fromUtf8(final)));
  EXPECT_FALSE(trackingStatusIsFinal("out_for_delivery"));
  // The flag selects the Arabic label, and blanks and letter case in the phase are ignored. A
  // phase without a label is returned as it came.
  EXPECT_EQ(trackingPhaseLabel(" To_Store ", true), "إلى المتجر");
  EXPECT_EQ(trackingPhaseLabel("returning", false), "returning");
}

}  // namespace
}  // namespace kivo
