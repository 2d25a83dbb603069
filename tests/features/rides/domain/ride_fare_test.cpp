/*
 * Checks the fare arithmetic done on the device and the readers that pull typed values out of a
 * ride's JSON. The fare tests fill a LocalEstimateInput, mostly through fareInputFor(), and pass
 * it to localEstimate(), which returns nothing when no stop is filled. Further tests call the
 * building blocks directly: the fare of one leg, legs made from coordinates, rounding and display.
 * Expected fares are rounded to whole units, so a change to a rate or to the point of rounding
 * shows up as a different number.
 */
#include "features/rides/domain/ride_fare.h"
#include "features/rides/domain/ride_record.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using ride_fare::LocalEstimateInput;

// One table row: the inputs first, then the three expected results. The surge and shown-estimate
// tests reuse it for inputs alone and leave the expected columns at 0.
struct RideLocalFareCase {
  const char* name;
  QString scope;
  QString vehicle;
  QString tripType;
  double tripKm;
  QList<double> legs;
  // Number of filled stops. In a multi_stop trip it must equal the number of legs; otherwise the
  // legs are ignored and tripKm is split evenly.
  int filled;
  double fare;
  // Distance the estimate reports, which for a round trip is twice tripKm: 8.3 becomes 16.6.
  double shownKm;
  std::int64_t minutes;
};

LocalEstimateInput fareInputFor(const RideLocalFareCase& c) {
  LocalEstimateInput input;
  input.tripScope = c.scope;
  input.vehicleType = c.vehicle;
  input.tripType = c.tripType;
  input.tripKm = c.tripKm;
  input.legDistances = c.legs;
  input.filledStops = c.filled;
  return input;
}

// The one-way private_car rows inside the city fit 15 plus 4 per km: 8.3 km gives 48.2, shown as
// 48, and 20 km gives 95. Durations fit 2.5 minutes per km, rounded, with a floor of 5: 8.3 km
// gives 20.75, so 21, while 1 km gives 2.5 and is raised to 5.
TEST(RideLocalFare, DefaultTariffPricesEachKindOfTrip) {
  const RideLocalFareCase cases[] = {
      {"one way 8.3 km", "inside_city", "private_car", "one_way", 8.3, {}, 1, 48, 8.3, 21},
      {"round trip 8.3 km", "inside_city", "private_car", "round_trip", 8.3, {}, 1, 87, 16.6, 42},
      {"two legs 3.0 and 2.0", "inside_city", "private_car", "multi_stop", 5, {3.0, 2.0}, 2, 45, 5, 13},
      {"legs not matching the stops are split evenly", "inside_city", "private_car", "multi_stop", 6, {6.0}, 2, 49, 6, 15},
      {"scooter 4 km", "inside_city", "scooter", "one_way", 4, {}, 1, 20, 4, 10},
      {"luxury 10 km rounds 71.5 up", "inside_city", "luxury", "one_way", 10, {}, 1, 72, 10, 25},
      {"exactly 20 km stays inside", "inside_city", "private_car", "one_way", 20, {}, 1, 95, 20, 50},
      {"20.1 km one way is priced outside", "inside_city", "private_car", "one_way", 20.1, {}, 1, 151, 20.1, 50},
      {"a short trip keeps the minimum duration", "inside_city", "private_car", "one_way", 1, {}, 1, 19, 1, 5},
      {"freight inside uses the freight rates", "freight", "freight_truck", "one_way", 10, {}, 1, 130, 10, 25},
  };
  for (const RideLocalFareCase& c : cases) {
    // Adds the row's name to a failure message, since all rows share the same assertion lines.
    SCOPED_TRACE(c.name);
    const std::optional<RideEstimate> estimate = ride_fare::localEstimate(fareInputFor(c));
    ASSERT_TRUE(estimate.has_value());
    EXPECT_DOUBLE_EQ(estimate->estimatedFare, c.fare);
    EXPECT_DOUBLE_EQ(estimate->distanceKm, c.shownKm);
    EXPECT_EQ(estimate->durationMinutes, c.minutes);
  }
}

// At 40 km with a threshold of 30, the private car pays the lower rate of 4 for the last 10 km,
// which is 40 of its 250. The truck pays one rate for the whole distance.
TEST(RideLocalFare, TiersApplyOutsideButNeverToFreight) {
  RidePricing tiered;
  tiered.tieredDistanceEnabled = true;
  tiered.longDistanceThresholdKm = 30;
  tiered.kmRateAboveThreshold = 4;
  EXPECT_DOUBLE_EQ(ride_fare::legFare(tiered, "outside_city", "private_car", 40), 250);
  // Outside rates win over freight, and freight is never tiered.
  EXPECT_DOUBLE_EQ(ride_fare::legFare(tiered, "outside_city", "freight_truck", 40), 270);
  EXPECT_DOUBLE_EQ(ride_fare::legFare(tiered, "freight", "freight_truck", 40), 370);
}

// Three conditions meet before a surge is applied: it is active, the ride is not scheduled, and
// the multiplier is above 1. Failing one of the last two gives the plain fare and no surge entry
// in the result.
TEST(RideLocalFare, SurgeOnlyForARideNowAboveOne) {
  RideLocalFareCase base{"", "inside_city", "private_car", "one_way", 8.3, {}, 1, 0, 0, 0};
  RideSurgeInfo surge;
  surge.active = true;
  surge.multiplier = 1.25;
  surge.percent = 25;
  surge.label = QStringLiteral("Rush");
  LocalEstimateInput now = fareInputFor(base);
  now.surge = surge;
  const auto surged = ride_fare::localEstimate(now);
  ASSERT_TRUE(surged && surged->surge);
  // 48 times 1.25 is 60, and the reported amount is the difference from the plain fare, 12.
  EXPECT_DOUBLE_EQ(surged->estimatedFare, 60);
  EXPECT_DOUBLE_EQ(surged->surge->amount, 12);
  EXPECT_EQ(surged->surge->label, QStringLiteral("Rush"));

  LocalEstimateInput later = now;
  later.scheduled = true;
  const auto scheduled = ride_fare::localEstimate(later);
  EXPECT_DOUBLE_EQ(scheduled->estimatedFare, 48);
  EXPECT_FALSE(scheduled->surge.has_value());

  LocalEstimateInput flat = now;
  // The surge is still marked active here; a multiplier of exactly 1 is what removes it.
  flat.surge->multiplier = 1;
  const auto plain = ride_fare::localEstimate(flat);
  EXPECT_DOUBLE_EQ(plain->estimatedFare, 48);
  EXPECT_FALSE(plain->surge.has_value());
}

// The fare is computed anew as 48, but commission, earnings, balance, promo and rewards are copied
// from the estimate already on screen. The captain's 40 stays as it was and is not derived again
// from the new fare.
TEST(RideLocalFare, KeepsTheServiceOnlyFiguresOfTheShownEstimate) {
  RideLocalFareCase base{"", "inside_city", "private_car", "one_way", 8.3, {}, 1, 0, 0, 0};
  RideEstimate shown;
  shown.adminCommission = 4;
  shown.captainEarnings = 40;
  shown.userWalletBalance = 77;
  shown.walletPaymentAllowed = false;
  shown.promo = RidePromoPreview{true, QStringLiteral("KIVO20"), std::nullopt, 10, std::nullopt};
  shown.rewardsInfo = UserRewardsInfo{100, 5, 50, 4};
  LocalEstimateInput input = fareInputFor(base);
  input.shown = shown;
  const auto estimate = ride_fare::localEstimate(input);
  EXPECT_DOUBLE_EQ(estimate->estimatedFare, 48);
  EXPECT_DOUBLE_EQ(estimate->adminCommission, 4);
  EXPECT_DOUBLE_EQ(estimate->captainEarnings, 40);
  EXPECT_DOUBLE_EQ(estimate->userWalletBalance, 77);
  EXPECT_FALSE(estimate->walletPaymentAllowed);
  EXPECT_EQ(estimate->promo, shown.promo);
  EXPECT_EQ(estimate->rewardsInfo, shown.rewardsInfo);

  // With no earlier estimate the captain's earnings equal the whole fare, wallet payment is
  // allowed and there is no promo.
  input.shown.reset();
  const auto fresh = ride_fare::localEstimate(input);
  EXPECT_DOUBLE_EQ(fresh->captainEarnings, 48);
  EXPECT_TRUE(fresh->walletPaymentAllowed);
  EXPECT_FALSE(fresh->promo.has_value());

  // No filled stop means there is nothing to price, so the caller gets an empty optional and not a
  // zero fare.
  input.filledStops = 0;
  EXPECT_FALSE(ride_fare::localEstimate(input).has_value());
}

TEST(RideTripDistances, LegsFromCoordinates) {
  using ride_fare::TripPoint;
  // About 300 m apart: 0.375 km raised to 0.5, the trip to 1 km.
  const auto close = ride_fare::tripDistances(TripPoint{30.0444, 31.2357}, {TripPoint{30.0471, 31.2357}});
  EXPECT_EQ(close.legs, QList<double>{0.5});
  EXPECT_DOUBLE_EQ(close.tripKm, 1);
  // Without the first stop's coordinates: 5 km and no legs.
  const auto unknown = ride_fare::tripDistances(TripPoint{30.0444, 31.2357}, {TripPoint{}, TripPoint{30.1, 31.3}});
  // The second stop has coordinates, yet no leg is built from it: without the first stop the whole
  // calculation gives way to the fallback.
  EXPECT_TRUE(unknown.legs.isEmpty());
  EXPECT_DOUBLE_EQ(unknown.tripKm, 5);
  // A stop without coordinates adds no leg between its neighbours.
  const auto gap = ride_fare::tripDistances(TripPoint{30.0, 31.0}, {TripPoint{30.1, 31.0}, TripPoint{}, TripPoint{30.2, 31.0}});
  // Of the three neighbouring pairs just 30.0 to 30.1 has both ends, so one leg remains and the
  // jump to 30.2 is not bridged.
  EXPECT_EQ(gap.legs.size(), 1);
}

// Ties such as 2.25 and 71.5 are exact in binary, so these results show the rounding rule itself
// and not a representation error.
TEST(RideFareRounding, TiesGoAwayFromZero) {
  EXPECT_DOUBLE_EQ(ride_fare::round1(2.25), 2.3);
  EXPECT_DOUBLE_EQ(ride_fare::round1(-2.25), -2.3);
  EXPECT_DOUBLE_EQ(ride_fare::roundWhole(71.5), 72);
  EXPECT_DOUBLE_EQ(ride_fare::roundWhole(20.75), 21);
  EXPECT_EQ(ride_fare::equalLegs(0.6, 2), (QList<double>{0.5, 0.5}));
  EXPECT_EQ(ride_fare::equalLegs(25, 3), (QList<double>{8.3, 8.3, 8.3}));
  // 12.04 rounds to 12.0 and loses its decimal, while 12.05 rounds up to 12.1. Leaving out the
  // second argument gives the Arabic unit.
  EXPECT_EQ(ride_fare::formatDisplayKm(12.04, false), QStringLiteral("12 km"));
  EXPECT_EQ(ride_fare::formatDisplayKm(12.05, false), QStringLiteral("12.1 km"));
  EXPECT_EQ(ride_fare::formatDisplayKm(8.3), QStringLiteral("8.3 كم"));
}

// Numbers are not read from text, nor a flag from "true"; the conversions made are cutting 12.7 to
// 12 and writing the number 40 as "40". Null, an object or an unreadable date gives an empty
// result, and object() gives a null pointer for a list.
TEST(RideRecordReaders, ReadOnlyTheRightKinds) {
  const Json ride = Json::parse(R"({"id": 12.7, "code": "12", "is_nearby": "true", "flag": true, "status": "Arrived",
                                    "fare": 40, "note": null, "captain": {"name": "A"}, "list": [1], "at": "2026-03-05T18:07:00Z"})");
  EXPECT_EQ(ride_record::integer(ride, "id"), 12);
  EXPECT_FALSE(ride_record::integer(ride, "code").has_value());
  EXPECT_FALSE(ride_record::number(ride, "code").has_value());
  EXPECT_EQ(ride_record::number(ride, "fare"), 40.0);
  EXPECT_FALSE(ride_record::isTrue(ride, "is_nearby"));
  EXPECT_TRUE(ride_record::isTrue(ride, "flag"));
  EXPECT_EQ(ride_record::status(ride), QStringLiteral("Arrived"));
  EXPECT_EQ(ride_record::text(ride, "fare"), QStringLiteral("40"));
  EXPECT_FALSE(ride_record::text(ride, "note").has_value());
  EXPECT_FALSE(ride_record::text(ride, "captain").has_value());
  EXPECT_NE(ride_record::object(ride, "captain"), nullptr);
  EXPECT_EQ(ride_record::object(ride, "list"), nullptr);
  EXPECT_EQ(ride_record::dateTime(ride, "at")->toUTC(), QDateTime(QDate(2026, 3, 5), QTime(18, 7), Qt::UTC));
  EXPECT_FALSE(ride_record::dateTime(ride, "code").has_value());
}

}  // namespace
}  // namespace kivo
