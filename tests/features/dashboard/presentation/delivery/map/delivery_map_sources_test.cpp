// Where the live map's orders come from: the merge of the feed, the order list and the focused
// lookup, order-list rows as map rows, the three-step lookup and the tracking path.

#include "features/dashboard/presentation/screens/delivery/map/delivery_map_sources.h"

#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kivo::delivery {
namespace {

using test::FakeResponse;

// An absent latitude or longitude stays an empty optional, while an omitted label becomes an empty
// string. The scores below show that an empty label earns nothing: two bare points give 4, and two
// labelled ones give 6.
DeliveryMapPoint sourcePoint(std::optional<double> lat, std::optional<double> lng, const char* label = "") {
  return DeliveryMapPoint{lat, lng, QString::fromUtf8(label)};
}

// The phase is fixed because the merge tests tell rows apart by id and displayId alone. Rows that
// share an id need different display ids, or an assertion could not show which one was kept.
DeliveryMapOrderRow sourceRow(const char* id, DeliveryMapPoint pickup, DeliveryMapPoint dropoff, const char* displayId = "") {
  return DeliveryMapOrderRow{QString::fromLatin1(id), QString::fromLatin1(displayId), QStringLiteral("to_store"),
                             std::move(pickup), std::move(dropoff)};
}

// Pairs each id with its display id, so one comparison checks both the order of the rows and which
// source won each id.
QStringList idsOf(const std::vector<DeliveryMapOrderRow>& rows) {
  QStringList ids;
  for (const DeliveryMapOrderRow& row : rows) ids << row.id + QLatin1Char(':') + row.displayId;
  return ids;
}

// Two rules are checked together. The higher score normally wins, but when both rows have a
// distance and one of them is implausibly long, the plausible row wins whatever the scores. Most
// pairs are tried in both argument orders, so the result cannot come from position alone.
TEST(DeliveryMapSources, TheRicherRowWinsUnlessItsStoreAndCustomerAreAContinentApart) {
  const DeliveryMapOrderRow full = sourceRow("1", sourcePoint(30.0, 31.0, "Store"), sourcePoint(30.05, 31.0, "Home"), "full");
  const DeliveryMapOrderRow labelsOnly = sourceRow("1", sourcePoint(std::nullopt, std::nullopt, "Store"),
                                                   sourcePoint(std::nullopt, std::nullopt, "Home"), "labels");
  // A customer placed at 0, 0 is more than 1500 km from a store in Cairo.
  const DeliveryMapOrderRow far = sourceRow("1", sourcePoint(30.0, 31.0, "Store"), sourcePoint(0.0, 0.0, "Home"), "far");
  const DeliveryMapOrderRow nearBare = sourceRow("1", sourcePoint(30.0, 31.0), sourcePoint(30.01, 31.0), "near");
  // A point with both coordinates adds 2 and a label adds 1. The full row gets 2 + 2 + 1 + 1 = 6,
  // the row with labels only 1 + 1 = 2, and the bare row 2 + 2 = 4.
  EXPECT_EQ(coordsScore(full), 6);
  EXPECT_EQ(coordsScore(labelsOnly), 2);
  EXPECT_EQ(coordsScore(nearBare), 4);
  EXPECT_EQ(preferRicherOrder(labelsOnly, full).displayId, "full");
  EXPECT_EQ(preferRicherOrder(full, labelsOnly).displayId, "full");
  EXPECT_EQ(preferRicherOrder(far, nearBare).displayId, "near");  // fewer points, but believable
  EXPECT_EQ(preferRicherOrder(nearBare, far).displayId, "near");
  EXPECT_EQ(preferRicherOrder(far, labelsOnly).displayId, "far");  // one distance alone decides nothing
  const DeliveryMapOrderRow twin = sourceRow("1", sourcePoint(30.0, 31.0, "Store"), sourcePoint(30.05, 31.0, "Home"), "twin");
  EXPECT_EQ(preferRicherOrder(full, twin).displayId, "full");  // a tie keeps the present row
  const double km = rowDistanceKm(nearBare).value_or(-1);
  // A step of 0.01 degrees of latitude near 30 north is about 1.109 km on the WGS84 ellipsoid. A
  // sphere of mean earth radius gives about 1.112 km, which falls outside this tolerance, so
  // changing the distance formula can break the test.
  EXPECT_NEAR(km, 1.109, 0.002);
  EXPECT_DOUBLE_EQ(km * 1000, std::round(km * 1000));  // whole metres
  // With no coordinates the distance is absent, not zero. A zero would look like a believable
  // short trip and upset the preference rule.
  EXPECT_FALSE(rowDistanceKm(labelsOnly));
}

// Ids compare as text, character by character, so "100" comes before "12" and "9" comes last.
// Numeric sorting would give 9, 10, 12, 100.
TEST(DeliveryMapSources, MergesTheFeedWithTheListAndTheFocusRowSortedByIdAsText) {
  // The feed repeats id 12, with scores of 0 and then 1, so duplicates inside one source have to
  // be settled as well as those between sources.
  const std::vector<DeliveryMapOrderRow> feed = {
      sourceRow("9", sourcePoint(30.0, 31.0, "S"), sourcePoint(30.01, 31.0, "C"), "feed-9"),
      sourceRow("12", sourcePoint(std::nullopt, std::nullopt), sourcePoint(std::nullopt, std::nullopt), "feed-12-old"),
      sourceRow("12", sourcePoint(std::nullopt, std::nullopt, "S"), sourcePoint(std::nullopt, std::nullopt), "feed-12"),
  };
  // Id 9 scores 4 here against 6 in the feed, so the feed row stays. Id 12 scores 6 against the
  // feed's best of 1, so the list row replaces it. Id 10 is found only here and is added.
  const std::vector<DeliveryMapOrderRow> list = {
      sourceRow("9", sourcePoint(30.0, 31.0), sourcePoint(30.01, 31.0), "list-9"),
      sourceRow("12", sourcePoint(30.0, 31.0, "S"), sourcePoint(30.01, 31.0, "C"), "list-12"),
      sourceRow("10", sourcePoint(30.0, 31.0), sourcePoint(30.01, 31.0), "list-10"),
  };
  // The focused order is in neither source, and it still gets a row although it has no
  // coordinates, only one label.
  const DeliveryMapOrderRow focus = sourceRow("100", sourcePoint(std::nullopt, std::nullopt, "S"),
                                              sourcePoint(std::nullopt, std::nullopt), "focus-100");
  EXPECT_EQ(idsOf(mergeEffectiveOrders(feed, list, focus)),
            (QStringList{"10:list-10", "100:focus-100", "12:list-12", "9:feed-9"}));
  EXPECT_EQ(idsOf(mergeEffectiveOrders({}, {}, std::nullopt)), QStringList{});
}

TEST(DeliveryMapSources, ThePrimaryOrderIsTheFocusedOneElseTheFirst) {
  const std::vector<DeliveryMapOrderRow> orders = {sourceRow("10", {}, {}), sourceRow("9", {}, {})};
  // The focused id is trimmed before it is compared. The match is the second row, so the fallback
  // to the first cannot produce this result.
  EXPECT_EQ(primaryOrder(orders, QStringLiteral(" 9 "))->id, "9");
  // An id that matches no row falls back to the first order, just as having no focus does. Only an
  // empty list gives no primary order.
  EXPECT_EQ(primaryOrder(orders, QStringLiteral("77"))->id, "10");
  EXPECT_EQ(primaryOrder(orders, std::nullopt)->id, "10");
  EXPECT_FALSE(primaryOrder({}, QStringLiteral("9")));
}

TEST(DeliveryMapSources, ListRowsBecomeMapRowsWithTheirLabelsAndAPhaseInLowerCase) {
  DeliveryOrderRow row;
  row.id = QStringLiteral("31");
  row.displayId = QStringLiteral("D-31");
  row.phase = QStringLiteral(" To_Customer ");
  // The pickup label takes the first text that is not blank. The name holds only spaces and is
  // passed over, then the address is trimmed and used, so "Bakery" in pickupLabel is never
  // reached.
  row.pickupName = QStringLiteral("  ");
  row.pickupAddress = QStringLiteral(" 14 Tahrir St ");
  row.pickupLabel = QStringLiteral("Bakery");
  row.pickupLat = 30.0385;
  row.pickupLng = 31.2107;
  row.dropoffLabel = QStringLiteral("Home");
  // The longitude is left unset on purpose: a lone latitude must be dropped, not kept as half a
  // point.
  row.dropoffLat = 30.06;
  const DeliveryMapOrderRow mapped = mapOrderFromOrderRow(row);
  EXPECT_EQ(mapped.id, "31");
  EXPECT_EQ(mapped.displayId, "D-31");
  EXPECT_EQ(mapped.phase, "to_customer");
  EXPECT_EQ(mapped.pickup, (DeliveryMapPoint{30.0385, 31.2107, QStringLiteral("14 Tahrir St")}));
  // A customer with half a coordinate keeps its label only: there is no address geocoder.
  EXPECT_EQ(mapped.dropoff, (DeliveryMapPoint{std::nullopt, std::nullopt, QStringLiteral("Home")}));
  // A missing phase and an unrecognised one such as "picked_up" both become "to_store", so the map
  // row has a phase either way.
  row.phase.reset();
  EXPECT_EQ(mapOrderFromOrderRow(row).phase, "to_store");
  row.phase = QStringLiteral("picked_up");
  EXPECT_EQ(mapOrderFromOrderRow(row).phase, "to_store");
}

// Each reply goes through both steps: normalizeTracking picks the object to read, and
// pathPointsFromTracking turns its list into points. Unusable entries are skipped before counting,
// and fewer than two points left gives no path instead of a short one.
TEST(DeliveryMapSources, TheTrackingPathNeedsTwoUsableEntries) {
  const auto entry = [](Json lat, Json lng) { return Json{{"latitude", std::move(lat)}, {"longitude", std::move(lng)}}; };
  struct Case {
    const char* name;
    Json reply;
    std::optional<QList<MapLatLng>> expected;
  };
  // The cases vary the wrapper ("data", "tracking" or none), the list key ("path", "route" or
  // "polyline_points") and the coordinate names. In the text case three entries shrink to two,
  // because "north" is not a number while "30.1" and "31.3" are.
  const std::vector<Case> cases = {
      {"one entry under data", Json{{"data", {{"path", Json::array({entry(30.1, 31.1)})}}}}, std::nullopt},
      {"two entries under data", Json{{"data", {{"path", Json::array({entry(30.1, 31.1), entry(30.2, 31.2)})}}}},
       QList<MapLatLng>{{30.1, 31.1}, {30.2, 31.2}}},
      {"a decimal text counts, other text is skipped",
       Json{{"tracking", {{"route", Json::array({entry("30.1", 31.1), entry("north", 31.2), Json{{"lat", 30.3}, {"lng", "31.3"}}})}}}},
       QList<MapLatLng>{{30.1, 31.1}, {30.3, 31.3}}},
      {"the reply itself, polyline points, non-objects skipped",
       Json{{"polyline_points", Json::array({7, entry(30.1, 31.1), entry(30.2, 31.2)})}},
       QList<MapLatLng>{{30.1, 31.1}, {30.2, 31.2}}},
      {"the first present key wins even when it is no list",
       Json{{"path", "none"}, {"route", Json::array({entry(30.1, 31.1), entry(30.2, 31.2)})}}, std::nullopt},
      {"data that is no object is not used", Json{{"data", "x"}, {"path", Json::array({entry(30.1, 31.1), entry(30.2, 31.2)})}},
       QList<MapLatLng>{{30.1, 31.1}, {30.2, 31.2}}},
  };
  // The case name is streamed into the failure message, since all cases share this one assertion.
  for (const Case& c : cases) EXPECT_EQ(pathPointsFromTracking(normalizeTracking(c.reply)), c.expected) << c.name;
}

// The client is declared after the service, so it is destroyed first and does not outlive the
// server it was built for.
class DeliveryOrderLookupTest : public ::testing::Test {
protected:
  DeliveryOrderLookupTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
  }
  // Builds a list reply with a single order. The tests give each order its own latitude, which
  // shows that the row came from the expected list.
  static Json listed(const char* id, double lat) {
    return Json{{"orders", Json::array({Json{{"id", id}, {"display_id", std::string("D-") + id}, {"pickup_lat", lat}, {"pickup_lng", 31.0}}})}};
  }
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
};

TEST_F(DeliveryOrderLookupTest, AskTheDetailThenTheCurrentListThenTheCompletedOnes) {
  service.on("GET", "/api/delivery/orders/5", FakeResponse::json(200, Json{{"order",
                                                                          {{"id", "5"},
                                                                           {"display_id", "D-5"},
                                                                           {"pickup_name", "Bakery"},
                                                                           {"dropoff_address", "Home"},
                                                                           {"pickup_lat", 30.0},
                                                                           {"phase", "to_store"}}}}));
  const std::optional<DeliveryOrderRow> byDetail = test::runTask(findOrderById(*http, QStringLiteral("5")));
  ASSERT_TRUE(byDetail);
  EXPECT_EQ(byDetail->pickupLabel, "Bakery");
  EXPECT_EQ(byDetail->dropoffLabel, "Home");
  EXPECT_FALSE(byDetail->pickupLat);  // a detail gives no coordinates

  // Order 6 fails at the detail and is missing from the current list, so the lookup has to reach
  // its third step.
  service.on("GET", "/api/delivery/orders/6", FakeResponse::json(404, Json{{"message", "Not found"}}));
  // The fake looks only at whether a mode is present: without one it lists order 7, with one it
  // lists order 6.
  service.on("GET", "/api/delivery/orders", [](const test::RecordedRequest& request) {
    return request.queryValue("mode") ? FakeResponse::json(200, listed("6", 30.6)) : FakeResponse::json(200, listed("7", 30.7));
  });
  const std::optional<DeliveryOrderRow> byCompleted = test::runTask(findOrderById(*http, QStringLiteral("6")));
  ASSERT_TRUE(byCompleted);
  EXPECT_EQ(byCompleted->pickupLat, 30.6);
  // A server error on the detail moves on to the lists just as a 404 does. Order 7 is already in
  // the current list, so the completed one is not asked.
  service.on("GET", "/api/delivery/orders/7", FakeResponse::json(500, Json::object()));
  EXPECT_EQ(test::runTask(findOrderById(*http, QStringLiteral("7")))->pickupLat, 30.7);
  service.on("GET", "/api/delivery/orders/8", FakeResponse::json(404, Json::object()));
  EXPECT_FALSE(test::runTask(findOrderById(*http, QStringLiteral("8"))));
  // Order 5 needs no list request, order 6 needs two, order 7 one and order 8 two, which makes
  // five. A lookup that skipped a step or did not stop at a match would change this total.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery/orders").size(), 5);
}

}  // namespace
}  // namespace kivo::delivery
