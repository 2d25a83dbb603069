// The delivery maps' geometry: whole-metre distances, the visiting order of the stops, the road
// replies, the pin colours, headings and the texts that key the road lines.

#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_road_route.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivo::delivery {
namespace {

// Pins down the calculations behind the delivery maps by feeding them small inputs and comparing
// the results, with no widget or network involved. Optional latitudes and longitudes become
// coordinates only as finite pairs, distances in whole metres decide the tour, and headings fall
// back on the bearing between two points. The helpers build rows in one line and print a tour as
// text.
DeliveryMapPoint mapPoint(std::optional<double> lat, std::optional<double> lng, const char* label = "") {
  return DeliveryMapPoint{lat, lng, QString::fromUtf8(label)};
}

DeliveryMapOrderRow mapRow(const char* id, const char* phase, DeliveryMapPoint pickup, DeliveryMapPoint dropoff,
                           const char* displayId = "") {
  return DeliveryMapOrderRow{QString::fromLatin1(id), QString::fromLatin1(displayId), QString::fromLatin1(phase),
                             std::move(pickup), std::move(dropoff)};
}

// Each stop becomes a string such as "2 1 dropoff", the second stop, for order 1, so one list
// comparison covers order, numbering and kind.
QStringList stopsOf(const std::vector<OptimizedStop>& tour) {
  QStringList stops;
  for (const OptimizedStop& stop : tour) {
    stops << QString::number(stop.sequence) + QLatin1Char(' ') + stop.orderId + (stop.pickup ? " pickup" : " dropoff");
  }
  return stops;
}

TEST(DeliveryMapDistance, VincentyInWholeMetres) {
  // The geodesy textbook pair: Flinders Peak to Buninyong, 54,972.271 m.
  const MapLatLng flindersPeak{-(37 + 57 / 60.0 + 3.72030 / 3600), 144 + 25 / 60.0 + 29.52440 / 3600};
  // The minus stands before the whole bracket: negating the degrees alone would count the minutes
  // and seconds northwards.
  const MapLatLng buninyong{-(37 + 39 / 60.0 + 10.15610 / 3600), 143 + 55 / 60.0 + 35.38390 / 3600};
  EXPECT_EQ(distanceM(flindersPeak, buninyong), 54972);
  EXPECT_EQ(distanceM(buninyong, flindersPeak), 54972);
  // Identical points need their own answer, as the usual Vincenty iteration divides by the sine of
  // the angle between them, which is zero here.
  EXPECT_EQ(distanceM(flindersPeak, flindersPeak), 0);
  const MapLatLng cairo{30.0444, 31.2357};
  EXPECT_EQ(distanceM(cairo, cairo), 0);
}

TEST(DeliveryMapPoints, OnlyFinitePairsAreCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(pointToLatLng(mapPoint(30.1, 31.2)), (MapLatLng{30.1, 31.2}));
  EXPECT_EQ(pointToLatLng(mapPoint(95, 200)), (MapLatLng{95, 200}));  // no range check
  EXPECT_FALSE(pointToLatLng(mapPoint(30.1, std::nullopt)));
  EXPECT_FALSE(pointToLatLng(mapPoint(nan, 31.2)));
  EXPECT_FALSE(pointToLatLng(mapPoint(30.1, inf)));
}

// The tour is greedy: from where it stands it takes the nearest stop open at that moment, and a
// drop-off opens only once its pickup is done. Ties go to pickups, then to the earlier order.
TEST(DeliveryMapTour, VisitsTheNearestStopWithPickupsFirstAndEachDropOffAfterItsPickup) {
  const MapLatLng worker{30.0, 31.0};
  struct Case {
    const char* name;
    std::vector<DeliveryMapOrderRow> rows;
    std::optional<MapLatLng> start;
    QStringList expected;
  };
  // In the first tie, 0.001 degrees of longitude is about 96 m either side of the worker. Pickup 2
  // wins; its drop-off is then 96 m away and drop-off 1 some 193 m. In the second tie, after
  // pickup 1, pickup 2 is 193 m off and drop-off 1 over 9 km, so both pickups come first.
  const std::vector<Case> cases = {
      {"without a position the first pickup comes first, however far",
       {mapRow("1", "to_store", mapPoint(30.5, 31.5), mapPoint(30.6, 31.6)),
        mapRow("2", "to_store", mapPoint(30.0, 31.0), mapPoint(30.01, 31.0))},
       std::nullopt,
       {"1 1 pickup", "2 1 dropoff", "3 2 pickup", "4 2 dropoff"}},
      {"a pickup and a drop-off at equal whole metres: the pickup",
       {mapRow("1", "to_customer", mapPoint(std::nullopt, std::nullopt), mapPoint(30.0, 30.999)),
        mapRow("2", "to_store", mapPoint(30.0, 31.001), mapPoint(30.0, 31.002))},
       worker,
       {"1 2 pickup", "2 2 dropoff", "3 1 dropoff"}},
      {"two pickups at equal whole metres: the earlier order",
       {mapRow("1", "to_store", mapPoint(30.0, 30.999), mapPoint(30.0, 30.9)),
        mapRow("2", "to_store", mapPoint(30.0, 31.001), mapPoint(30.0, 31.1))},
       worker,
       {"1 1 pickup", "2 2 pickup", "3 2 dropoff", "4 1 dropoff"}},
      {"a near drop-off waits for its own pickup",
       {mapRow("1", "to_store", mapPoint(30.02, 31.0), mapPoint(30.0001, 31.0))},
       worker,
       {"1 1 pickup", "2 1 dropoff"}},
      {"a phase of \" TO_CUSTOMER \" counts as picked up: no store stop",
       {mapRow("1", " TO_CUSTOMER ", mapPoint(30.0, 31.0), mapPoint(30.01, 31.0))},
       worker,
       {"1 1 dropoff"}},
      {"an order to the store without store coordinates gets no stop at all",
       {mapRow("1", "to_store", mapPoint(std::nullopt, 31.0), mapPoint(30.01, 31.0))},
       worker,
       {}},
      {"a later row of the same order takes its place",
       {mapRow("1", "to_store", mapPoint(30.5, 31.5), mapPoint(30.6, 31.6)),
        mapRow("2", "to_store", mapPoint(30.3, 31.3), mapPoint(30.31, 31.3)),
        mapRow("1", "to_store", mapPoint(30.001, 31.0), mapPoint(30.002, 31.0))},
       std::nullopt,
       {"1 1 pickup", "2 1 dropoff", "3 2 pickup", "4 2 dropoff"}},
  };
  // In the repeated-row case the later row for order 1 stands where the first one stood. Moved to
  // the end of the list, it would let order 2 open the tour, because without a start the first
  // listed pickup leads.
  for (const Case& c : cases) EXPECT_EQ(stopsOf(computeOptimizedStops(c.rows, c.start)), c.expected) << c.name;
  EXPECT_TRUE(computeOptimizedStops({}, worker).empty());
}

TEST(DeliveryMapTour, StopsCarryTheirLabelsWithArabicDefaults) {
  const std::vector<OptimizedStop> tour = computeOptimizedStops(
      {mapRow("7", "to_store", mapPoint(30.0, 31.0, "  "), mapPoint(30.01, 31.0, " Home, Zamalek "), "D-7"),
       mapRow("8", "to_store", mapPoint(30.1, 31.0, "Bakery"), mapPoint(30.11, 31.0))},
      std::nullopt);
  ASSERT_EQ(tour.size(), 4u);
  // Finds a stop by order and kind, as the checks below are about texts, not visiting order. A
  // missing stop reports a failure and yields an empty one, so the end iterator is not read.
  const auto stop = [&tour](const char* id, bool pickup) {
    const auto found = std::find_if(tour.begin(), tour.end(),
                                    [&](const OptimizedStop& s) { return s.orderId == QLatin1String(id) && s.pickup == pickup; });
    EXPECT_NE(found, tour.end()) << id;
    return found == tour.end() ? OptimizedStop() : *found;
  };
  EXPECT_EQ(stop("7", true).orderLabel, "D-7");
  // A label of blanks counts as none and takes the Arabic word for the store, while the address
  // stays empty instead of repeating that word.
  EXPECT_EQ(stop("7", true).label, "المتجر");
  EXPECT_EQ(stop("7", true).address, "");
  // A real label is kept as it came, spaces included; only the address is trimmed.
  EXPECT_EQ(stop("7", false).label, " Home, Zamalek ");
  EXPECT_EQ(stop("7", false).address, "Home, Zamalek");
  EXPECT_EQ(stop("8", true).orderLabel, "ORD-8");
  EXPECT_EQ(stop("8", true).label, "Bakery");
  EXPECT_EQ(stop("8", false).label, "العميل");
}

TEST(DeliveryMapTargets, TheCustomerOnlyForExactlyToCustomer) {
  const DeliveryMapPoint store = mapPoint(30.0, 31.0);
  const DeliveryMapPoint customer = mapPoint(30.1, 31.1);
  EXPECT_EQ(routeTargets(mapRow("1", "to_customer", store, customer)).target, (MapLatLng{30.1, 31.1}));
  // The tour counts this one as picked up, yet its target stays the store.
  EXPECT_EQ(routeTargets(mapRow("1", " TO_CUSTOMER ", store, customer)).target, (MapLatLng{30.0, 31.0}));
  EXPECT_EQ(routeTargets(mapRow("1", "to_store", store, customer)).target, (MapLatLng{30.0, 31.0}));
  const RouteTargets none = routeTargets(std::nullopt);
  EXPECT_FALSE(none.pickup || none.dropoff || none.target);
}

TEST(DeliveryRoadRoute, ReadsTheFirstRoutesLineAndRefusesAnyEntryThatIsNoNumber) {
  const auto reply = [](Json coordinates) {
    return Json{{"routes", Json::array({Json{{"geometry", Json{{"coordinates", std::move(coordinates)}}}}})}};
  };
  struct Case {
    const char* name;
    Json reply;
    std::optional<QList<MapLatLng>> expected;
  };
  // A null number, a short list or a plain text in place of a pair drops just that element, and a
  // third number is ignored. Text where a number belongs, as in "31.2", gives up the whole reply.
  // What remains needs two points to make a line, so one survivor also gives none.
  const std::vector<Case> cases = {
      {"two pairs, longitude first", reply(Json::array({Json::array({31.2, 30.1}), Json::array({31.3, 30.2})})),
       QList<MapLatLng>{{30.1, 31.2}, {30.2, 31.3}}},
      {"one coordinate gives none", reply(Json::array({Json::array({31.2, 30.1})})), std::nullopt},
      {"a null entry is skipped",
       reply(Json::array({Json::array({31.2, nullptr}), Json::array({31.2, 30.1}), Json::array({31.3, 30.2})})),
       QList<MapLatLng>{{30.1, 31.2}, {30.2, 31.3}}},
      {"a short or non-list element is skipped",
       reply(Json::array({Json::array({31.2}), "x", Json::array({31.2, 30.1, 9}), Json::array({31.3, 30.2})})),
       QList<MapLatLng>{{30.1, 31.2}, {30.2, 31.3}}},
      {"a text entry spoils the reply", reply(Json::array({Json::array({"31.2", 30.1}), Json::array({31.3, 30.2})})),
       std::nullopt},
      {"what is left after skipping is one point", reply(Json::array({Json::array({31.2, nullptr}), Json::array({31.3, 30.2})})),
       std::nullopt},
      {"no routes", Json{{"routes", Json::array()}}, std::nullopt},
      {"no geometry", Json{{"routes", Json::array({Json{{"distance", 10}}})}}, std::nullopt},
      {"not an object", Json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readRoadRoute(c.reply), c.expected) << c.name;
}

TEST(DeliveryRoadRoute, AsksTheRoutingServiceLongitudeFirstInShortestForm) {
  // The base address ends in a slash, which the path must not double. A whole number such as 30.0
  // keeps its one decimal.
  const QUrl url = roadRouteUrl(QStringLiteral("https://router.example/base/"), MapLatLng{30.0, 31.2357}, MapLatLng{30.05, 31.0});
  EXPECT_EQ(url.path(), "/base/route/v1/driving/31.2357,30.0;31.0,30.05");
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("overview"), "full");
  EXPECT_EQ(query.queryItemValue("geometries"), "geojson");
}

// The expected colours fix the hash itself: another hash would recolour the stores. An empty id
// still gets a colour, and two ids may share one, as "9104" and the long id do.
TEST(DeliveryMapPins, StoreColoursComeFromAStableHashOfTheId) {
  const QList<QPair<const char*, QColor>> cases = {
      {"", QColor(0x1E, 0x88, 0xE5)},         {"A", QColor(0x43, 0xA0, 0x47)},
      {"10", QColor(0x6D, 0x4C, 0x41)},       {"9104", QColor(0x00, 0x89, 0x7B)},
      {"order-long-identifier-2026", QColor(0x00, 0x89, 0x7B)},
  };
  for (const auto& [id, colour] : cases) EXPECT_EQ(routeColorForOrder(QString::fromLatin1(id)), colour) << id;
}

TEST(DeliveryMapHeading, ReportedHeadingsCountWithinARangeElseTheBearingOfTheMove) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const MapLatLng from{30.0, 31.0};
  const MapLatLng north{30.001, 31.0};
  const MapLatLng east{30.0, 31.001};
  // Both ends of the range count as reported, and 360 comes back as 360, not folded to 0.
  EXPECT_EQ(resolveHeading(360, north, from, 10.0), 360.0);
  EXPECT_EQ(resolveHeading(0, north, from, 10.0), 0.0);
  // A reported -1 is out of range, so the move decides: due east, about 90. The tolerance is
  // needed because the initial bearing along a great circle differs slightly from 90 between
  // points on one latitude.
  EXPECT_NEAR(*resolveHeading(-1, east, from, 10.0), 90.0, 0.01);
  EXPECT_NEAR(*resolveHeading(nan, north, from, 10.0), 0.0, 0.01);
  EXPECT_EQ(resolveHeading(nan, north, std::nullopt, 10.0), 10.0);
  // Under 2 m the last heading stays.
  EXPECT_EQ(resolveHeading(nan, MapLatLng{30.00001, 31.0}, from, 10.0), 10.0);
  // 0.00001 degrees of latitude is about 1.1 m, too short a move for a bearing, and there is no
  // last heading to keep either.
  EXPECT_EQ(resolveHeading(nan, MapLatLng{30.00001, 31.0}, from, std::nullopt), std::nullopt);
  EXPECT_NEAR(initialBearingDeg(from, MapLatLng{29.999, 31.0}), 180.0, 0.01);
  EXPECT_NEAR(initialBearingDeg(from, MapLatLng{30.0, 30.999}), 270.0, 0.01);

  // The difference is the shorter way round, from 0 to 180: 350 to 10 is 20, not 340. Full turns
  // drop out, as 720 counts as 0.
  const QList<std::tuple<double, double, double>> deltas = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {90, 90, 0}, {720, 30, 30}};
  for (const auto& [a, b, expected] : deltas) EXPECT_DOUBLE_EQ(headingDeltaDeg(a, b), expected) << a << " " << b;
}

TEST(DeliveryMapKeys, LegKeysKeepTheShortestFormAndOverviewKeysFourDecimals) {
  EXPECT_EQ(exactPointKey(MapLatLng{30.3626, 31.0}), "30.3626,31.0");
  EXPECT_EQ(exactPointKey(MapLatLng{30.04441234, -0.5}), "30.04441234,-0.5");
  EXPECT_EQ(roundedPointKey(MapLatLng{30.3626, 30.4973}), "30.3626,30.4973");
  // Overview keys pad and round to four decimals, roughly 11 m of latitude, so a small drift can
  // keep its key.
  EXPECT_EQ(roundedPointKey(MapLatLng{30.0, 31.23456}), "30.0000,31.2346");
}

}  // namespace
}  // namespace kivo::delivery
