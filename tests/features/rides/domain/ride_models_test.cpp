/*
 * Pins how the JSON of the ride features becomes typed values: service status, fare estimate,
 * admin ride rows, captain rows and date texts. Each test feeds literal JSON to a reader and
 * compares the fields, so the expected values spell out the defaults and the fallback order. The
 * readers differ in strictness: status and estimate throw on numbers sent as text, while the admin
 * rows convert what they can. Switches follow several different rules for what counts as on, and
 * the cases keep those rules apart.
 */
#include "core/utils/json_read.h"
#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"
#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_models.h"
#include "features/rides/domain/ride_service_status.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Parsing and reading happen in one call, so an exception from either step reaches the calling
// test.
RideServiceStatus statusOf(const char* json) { return RideServiceStatus::fromJson(Json::parse(json)); }

TEST(RideStatusReader, AnEmptyStatusBringsEveryDefault) {
  const RideServiceStatus status = statusOf("{}");
  EXPECT_FALSE(status.isEnabled);
  EXPECT_EQ(status.disabledTitleAr, "خدمة المشاوير والتوصيل");
  EXPECT_EQ(status.disabledTitleEn, "Ride Hailing Service");
  EXPECT_EQ(status.disabledMessageAr,
            "خدمة المشاوير غير متوفرة في الوقت الحالي - جاري تجهيز أسطول الكباتن، انتظرونا قريباً!");
  EXPECT_EQ(status.disabledMessageEn, "Ride service is currently unavailable. Coming soon!");
  EXPECT_TRUE(status.captainSignupOpen);
  // The terms are one text with a line break between items. The size is asserted before first()
  // and last() are used, since neither may be called on an empty list.
  const QStringList terms = status.captainTermsAr.split('\n');
  ASSERT_EQ(terms.size(), 6);
  EXPECT_EQ(terms.first(), "1. الالتزام بجميع القوانين وقواعد المرور والقيادة الآمنة.");
  EXPECT_EQ(terms.last(), "6. يحق للإدارة تعليق أو إيقاف الحساب في حال ثبوت مخالفة المعايير أو تكرار الشكاوى.");
  EXPECT_TRUE(status.walletPaymentAllowed);
  EXPECT_EQ(status.lateCancelFee, 15);
  EXPECT_EQ(status.userWalletBalance, 0);
  EXPECT_FALSE(status.surge);
  EXPECT_TRUE(status.servedCities.isEmpty());
  EXPECT_TRUE(status.servedGovernorates.isEmpty());
  const RidePricing& p = status.pricing;
  // Both lists must stay in the same order, as the comparison goes by position: 15 is the base
  // fare inside, 4 the rate per km inside, and so on to the minimum fare of 15. Exact equality on
  // doubles works here because values such as 2.5 and 3.5 have exact binary forms.
  EXPECT_EQ((std::vector<double>{p.baseFareInside, p.kmRateInside, p.baseFareOutside, p.kmRateOutside, p.baseFareFreight,
                                 p.kmRateFreight, p.scooterBaseFare, p.scooterKmRate, p.scooterMinFare,
                                 p.longDistanceThresholdKm, p.kmRateAboveThreshold, p.scooterKmRateAboveThreshold,
                                 p.scooterDiscountPercent, p.minFare}),
            (std::vector<double>{15, 4, 30, 6, 50, 8, 10, 2.5, 10, 30, 6, 3.5, 25, 15}));
  EXPECT_FALSE(p.tieredDistanceEnabled);
  // Null counts as absent everywhere.
  EXPECT_EQ(statusOf(R"({"pricing": null, "disabled_title": null, "captain_terms": null, "enabled_cities": null})"),
            status);
}

// Four switches, three rules. The service is on only for JSON true, so 1 and "true" leave it off.
// Signup and wallet start on and need JSON false to go off, so a signup value of 0 keeps signup
// open. Tiered distance accepts true or the number 1, but not the text "1".
TEST(RideStatusReader, SwitchesFollowTheirOwnRule) {
  struct Case {
    const char* json;
    bool enabled, signupOpen, wallet, tiered;
  };
  for (const Case c : {
           Case{R"({"is_enabled": 1, "allow_captain_registration": 0})", false, true, true, false},
           Case{R"({"is_enabled": "true", "allow_captain_registration": false})", false, false, true, false},
           Case{R"({"is_enabled": true, "enable_wallet_payment": false})", true, true, false, false},
           Case{R"({"pricing": {"tiered_distance_enabled": "1", "enable_wallet_payment": false}})", false, true, false, false},
           Case{R"({"enable_wallet_payment": true, "pricing": {"tiered_distance_enabled": 1, "enable_wallet_payment": false}})",
                false, true, true, true},
           Case{R"({"pricing": {"tiered_distance_enabled": true}})", false, true, true, true},
       }) {
    const RideServiceStatus status = statusOf(c.json);
    EXPECT_EQ(status.isEnabled, c.enabled) << c.json;
    EXPECT_EQ(status.captainSignupOpen, c.signupOpen) << c.json;
    // The wallet switch may sit at the top level or inside pricing, and the top level wins: true
    // outside with false inside gives true, while false inside alone gives false.
    EXPECT_EQ(status.walletPaymentAllowed, c.wallet) << c.json;
    EXPECT_EQ(status.pricing.tieredDistanceEnabled, c.tiered) << c.json;
  }
}

TEST(RideStatusReader, TextsFeesAndSurgeComeFromTheirPlaces) {
  // An empty text is a value and stays empty; only a missing language takes the default. A number
  // in a text field becomes its digits, so 7 reads as "7".
  const RideServiceStatus titled = statusOf(R"({"disabled_title": {"ar": ""}, "captain_terms": {"ar": 7}})");
  EXPECT_EQ(titled.disabledTitleAr, "");
  EXPECT_EQ(titled.disabledTitleEn, "Ride Hailing Service");
  EXPECT_EQ(titled.captainTermsAr, "7");
  EXPECT_EQ(statusOf(R"({"enabled_cities": [12, "المعادي"]})").servedCities, (QStringList{"12", "المعادي"}));
  EXPECT_EQ(statusOf(R"({"pricing": {"late_cancel_fee": 20}})").lateCancelFee, 20);
  // The top-level fee beats the one in pricing, 12.5 over 20. A null at the top counts as absent,
  // so the next case falls through to 20.
  EXPECT_EQ(statusOf(R"({"late_cancel_fee": 12.5, "pricing": {"late_cancel_fee": 20}})").lateCancelFee, 12.5);
  EXPECT_EQ(statusOf(R"({"late_cancel_fee": null, "pricing": {"late_cancel_fee": 20}})").lateCancelFee, 20);

  // Without a surge object, the flag in pricing is enough to build one, filled with a multiplier
  // of 1.25 and 25 percent.
  const auto flat = statusOf(R"({"pricing": {"surge_active": true}})").surge;
  ASSERT_TRUE(flat);
  EXPECT_TRUE(flat->active);
  EXPECT_EQ(flat->multiplier, 1.25);
  EXPECT_EQ(flat->percent, 25);
  EXPECT_EQ(flat->amount, 0);
  EXPECT_FALSE(flat->label);
  // A surge object of its own replaces the pricing flag entirely: its missing "active" reads as
  // false although pricing says true, and its missing multiplier is 1, not 1.25. The percentage is
  // cut to a whole number, 40.9 to 40.
  const auto own = statusOf(R"({"surge": {"percent": 40.9, "label": "Peak"}, "pricing": {"surge_active": true}})").surge;
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->active);
  EXPECT_EQ(own->multiplier, 1);
  EXPECT_EQ(own->percent, 40);
  EXPECT_EQ(own->label, "Peak");
  // A surge that is not an object is skipped without an error, and the pricing flag must be JSON
  // true, so 1 builds nothing.
  EXPECT_FALSE(statusOf(R"({"surge": "x", "pricing": {"surge_active": 1}})").surge);
}

// One bad field rejects the whole status instead of falling back to its default. Numeric text such
// as "15" is not a number here, and neither is true. The governorates must be a list, so even an
// empty object fails.
TEST(RideStatusReader, AValueOfTheWrongKindFailsTheWholeStatus) {
  for (const char* json : {R"({"pricing": {"base_fare_inside": "15"}})", R"({"pricing": "x"})",
                           R"({"disabled_message": ["x"]})", R"({"enabled_governorates": {}})",
                           R"({"user_wallet_balance": true})", R"({"late_cancel_fee": "15"})",
                           R"({"surge": {"multiplier": "2"}})", R"({"pricing": {"surge_active": true, "surge_percent": "5"}})"}) {
    EXPECT_THROW(statusOf(json), json::JsonReadError) << json;
  }
}

TEST(RideEstimateReader, NumbersAreStrictAndTheSubObjectsEachHaveTheirRule) {
  const RideEstimate empty = RideEstimate::fromJson(Json::object());
  EXPECT_EQ(empty.durationMinutes, 10);
  EXPECT_TRUE(empty.walletPaymentAllowed);
  // Absent sub-objects stay empty optionals, which lets callers tell "not sent" from a sub-object
  // full of zeros.
  EXPECT_FALSE(empty.rewardsInfo || empty.promo || empty.surge);
  // Fractions of a minute are dropped, not rounded: 12.7 gives 12.
  EXPECT_EQ(RideEstimate::fromJson(Json{{"estimated_duration_minutes", 12.7}}).durationMinutes, 12);

  const RideEstimate full = RideEstimate::fromJson(Json::parse(R"({
      "distance_km": 4.5, "estimated_fare": 38, "user_wallet_balance": 120, "enable_wallet_payment": 0,
      "user_rewards": {"points_balance": 340.9, "max_discount": 12.5, "points_to_max_discount": 250, "estimated_points_earned": 4},
      "promo": {"valid": true, "code": "KIVO20", "discount_amount": 7.6},
      "surge": {"active": true, "multiplier": 1.5}})"));
  EXPECT_EQ(full.distanceKm, 4.5);
  EXPECT_EQ(full.estimatedFare, 38);
  EXPECT_TRUE(full.walletPaymentAllowed);  // only JSON false turns it off
  // The order is points balance, largest discount, points needed for that discount, points earned.
  // The balance of 340.9 is cut to 340.
  EXPECT_EQ(full.rewardsInfo, (UserRewardsInfo{340, 12.5, 250, 4}));
  ASSERT_TRUE(full.promo);
  EXPECT_TRUE(full.promo->valid);
  EXPECT_EQ(full.promo->code, "KIVO20");
  EXPECT_EQ(full.promo->discountAmount, 7.6);
  ASSERT_TRUE(full.surge);
  EXPECT_EQ(full.surge->multiplier, 1.5);

  // A promo or surge of the wrong kind is ignored, whereas user_rewards of the wrong kind throws
  // in the loop below. Inside a promo that is an object, the numbers are strict again.
  const RideEstimate ignored = RideEstimate::fromJson(Json{{"promo", "x"}, {"surge", 3}});
  EXPECT_FALSE(ignored.promo || ignored.surge);
  for (const char* json : {R"({"user_rewards": "x"})", R"({"estimated_fare": "38"})",
                           R"({"user_rewards": {"points_balance": "3"}})", R"({"promo": {"discount_amount": "1"}})"}) {
    EXPECT_THROW(RideEstimate::fromJson(Json::parse(json)), json::JsonReadError) << json;
  }
}

TEST(RideDateTexts, ShortWeekdayDayMonthAndTwelveHourClockInBothLanguages) {
  struct Case {
    Json value;
    bool arabic;
    const char* date;
    const char* time;
  };
  // Times without a zone are shown as written. Hour 0 becomes 12 AM and hour 12 stays 12 PM. The
  // UTC cases need a local zone two hours ahead on those dates: 13:05 becomes 3:05 PM, and 22:59
  // on 7 March becomes 12:59 AM on 8 March, so the weekday must be taken after the conversion.
  for (const Case& c : {
           Case{"2025-01-06 15:05", false, "Mon, 6 Jan", "3:05 PM"},
           Case{"2025-01-06T15:05:00", true, "الإثنين 6 يناير", "3:05 م"},
           Case{"2025-01-06 00:00", false, "Mon, 6 Jan", "12:00 AM"},
           Case{"2025-01-06T00:00", true, "الإثنين 6 يناير", "12:00 ص"},
           Case{"2025-12-28T12:09:30.5", false, "Sun, 28 Dec", "12:09 PM"},
           // A UTC moment is shown in local (Cairo) time.
           Case{"2025-01-06T13:05:00Z", false, "Mon, 6 Jan", "3:05 PM"},
           Case{" 2025-03-07T22:59:00+00:00 ", true, "السبت 8 مارس", "12:59 ص"},
       }) {
    const auto parts = formatRideDateParts(c.value, c.arabic);
    ASSERT_TRUE(parts) << c.value.dump();
    EXPECT_EQ(parts->date, QString::fromUtf8(c.date)) << c.value.dump();
    EXPECT_EQ(parts->time, QString::fromUtf8(c.time)) << c.value.dump();
  }
  // Null, blank text, words and an impossible month all give no value, so a caller has to handle
  // the empty result.
  for (const Json& none : {Json(), Json("   "), Json("yesterday"), Json("2025-13-01")}) {
    EXPECT_FALSE(formatRideDateParts(none, false)) << none.dump();
  }
  // The overload for a ready QDateTime gives the same layout: the hour has no leading zero, the
  // minutes keep theirs.
  const QDateTime moment(QDate(2025, 1, 6), QTime(9, 7), Qt::LocalTime);
  EXPECT_EQ(formatRideDateParts(moment, false), (RideDateParts{"Mon, 6 Jan", "9:07 AM"}));
}

TEST(AdminRideRows, ReadLenientlyWithTheirDefaults) {
  // With no ride code the display code is built from the id. The unreadable rating gives 0, while
  // a row without any rating keeps it empty, as the last ride check shows.
  const AdminRideItem bare = AdminRideItem::fromJson(Json{{"id", 42}, {"rating", "x"}});
  EXPECT_EQ(bare.displayCode, "RIDE-42");
  EXPECT_EQ(bare.pickupPlace, "—");
  EXPECT_EQ(bare.dropoffPlace, "—");
  EXPECT_EQ(bare.scope, "inside_city");
  EXPECT_EQ(bare.status, "requested");
  EXPECT_EQ(bare.rating, 0);
  EXPECT_FALSE(bare.collectedAmount);
  // Mixes numbers and numeric texts on purpose, since these rows accept both: "7" reads as id 7
  // and "120.5" as a fare of 120.5.
  const AdminRideItem ride = AdminRideItem::fromJson(Json::parse(R"({
      "id": "7", "ride_code": "R-7", "final_fare": "120.5", "distance_km": 3.25, "reward_points_redeemed": "12.5",
      "change_points": 9.9, "customer": {"full_name": "Mona"}, "captain_id": "5",
      "captain": {"vehicle_name": "Verna", "user": {"name": "Ali", "full_name": "Ali Hassan", "phone": 100}},
      "collected_amount": "abc", "rating_comment": "Great"})"));
  EXPECT_EQ(ride.id, 7);
  EXPECT_EQ(ride.displayCode, "R-7");
  EXPECT_EQ(ride.finalFare, 120.5);
  EXPECT_EQ(ride.distanceKm, 3.25);
  // Whole-number fields treat the two kinds differently: the text "12.5" is not a whole number and
  // gives 0, while the number 9.9 is cut to 9.
  EXPECT_EQ(ride.rewardPointsRedeemed, 0);
  EXPECT_EQ(ride.changeAsPoints, 9);
  EXPECT_EQ(ride.customerName, "Mona");
  EXPECT_EQ(ride.captainId, 5);
  // The nested user's "name" comes before "full_name" when both are sent. The customer above has
  // only "full_name", which is then used.
  EXPECT_EQ(ride.captainName, "Ali");
  EXPECT_EQ(ride.captainPhone, "100");
  EXPECT_EQ(ride.vehicleName, "Verna");
  // An amount that was sent but cannot be read is 0, not empty. Only a missing one stays without a
  // value, as in the bare row.
  EXPECT_EQ(ride.collectedAmount, 0.0);
  EXPECT_EQ(ride.ratingText, "Great");
  EXPECT_FALSE(AdminRideItem::fromJson(Json::object()).rating);

  struct Switch {
    Json value;
    bool on;
  };
  // This switch takes exactly four forms as on among those tried: true, 1, "1" and "true". The
  // text match is case-sensitive, so "TRUE" is off.
  for (const Switch& s : {Switch{true, true}, Switch{1, true}, Switch{"1", true}, Switch{"true", true},
                          Switch{"yes", false}, Switch{2, false}, Switch{"TRUE", false}, Switch{false, false}}) {
    EXPECT_EQ(RideCaptainItem::fromJson(Json{{"is_online", s.value}}).isOnline, s.on) << s.value.dump();
  }
  const RideCaptainItem captain = RideCaptainItem::fromJson(Json::parse(R"({
      "id": 3, "vehicle_model_year": 2020, "personal_photo_url": "a.jpg", "personal_photo": "b.jpg",
      "vehicle_image": "v.jpg", "user": {"full_name": "Sara", "governorate": "Giza", "email": "s@x"},
      "created_at": "2025-01-06T10:00:00Z", "blocked_by_customer_names": ["A", 5]})"));
  EXPECT_EQ(captain.vehicleType, "private_car");
  EXPECT_EQ(captain.status, "pending");
  EXPECT_EQ(captain.vehicleModelYear, "2020");
  // The key ending in "_url" wins over the plain one when both are present.
  EXPECT_EQ(captain.personalPhotoUrl, "a.jpg");
  EXPECT_EQ(captain.vehicleImageUrl, "v.jpg");
  EXPECT_EQ(captain.name, "Sara");
  EXPECT_EQ(captain.governorate, "Giza");
  ASSERT_TRUE(captain.createdAt);
  EXPECT_EQ(captain.createdAt->timeSpec(), Qt::UTC);  // as parsed, not made local
  EXPECT_EQ(captain.createdAt->time(), QTime(10, 0));
  EXPECT_EQ(captain.blockingCustomerNames, (QStringList{"A", "5"}));
  // The list of names is strict even in this lenient row: its entries may be numbers, but a text
  // in place of the list throws.
  EXPECT_THROW(RideCaptainItem::fromJson(Json{{"blocked_by_customer_names", "none"}}), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
