/*
 * Checks the receipt built from a ride's JSON: which lines appear, in what order, and with which
 * labels and amounts in English and Arabic. Two helpers reduce a receipt to its line keys and to
 * the value under one key, so a table of rides can be compared briefly. The last test covers the
 * reward points total, which is computed apart from the receipt and must not overflow.
 */
#include "features/rides/domain/ride_receipt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kivo {
namespace {

// Keeps the order of the lines, so comparing the result catches a misplaced, missing or extra line
// at once.
QStringList receiptKeys(const RideReceipt& receipt) {
  QStringList keys;
  for (const RideReceiptLine& line : receipt.lines) keys << line.key;
  return keys;
}

// Returns a marker instead of an empty text for a missing key, so that "no such line" cannot be
// confused with a line whose value is empty.
QString receiptValue(const RideReceipt& receipt, const char* key) {
  for (const RideReceiptLine& line : receipt.lines) {
    if (line.key == QLatin1String(key)) return line.value;
  }
  return QStringLiteral("<none>");
}

// The base is the estimate less the surge, held at zero: 10 less 14 shows 0.00. The total is the
// final fare, or the estimate if none was sent, less the promo and points discounts, also held at
// zero: 50 less 5 gives 45.00. The waiting fee of 3 has its own line and is not added to that
// total. A net fare that was sent replaces the sum, so 44.125 shows as 44.13 and not 40.00.
TEST(RideReceipt, FareLinesFollowTheRide) {
  const struct {
    const char* name;
    Json ride;
    QStringList keys;
    const char* base;
    const char* total;
  } cases[] = {
      {"a plain fare", Json{{"estimated_fare", 40}, {"final_fare", 40}}, {"base", "total"}, "40.00 ج.م", "40.00 ج.م"},
      {"a zero final fare with a promo never goes below zero",
       Json{{"estimated_fare", 30}, {"final_fare", 0}, {"promo_discount_amount", 12.5}}, {"base", "promo", "total"}, "30.00 ج.م",
       "0.00 ج.م"},
      {"a surge above the estimate leaves no base", Json{{"estimated_fare", 10}, {"surge_amount", 14}, {"surge_multiplier", 2}},
       {"base", "surge", "total"}, "0.00 ج.م", "10.00 ج.م"},
      {"the estimate stands in for a missing final fare",
       Json{{"estimated_fare", 50}, {"reward_discount_amount", 5}, {"reward_points_redeemed", 50}, {"waiting_fee", 3}},
       {"base", "waiting", "points", "total"}, "50.00 ج.م", "45.00 ج.م"},
      {"the sent net fare wins", Json{{"estimated_fare", 50}, {"promo_discount_amount", 10}, {"net_fare", 44.125}},
       {"base", "promo", "total"}, "50.00 ج.م", "44.13 ج.م"},
      {"a cancelled ride with a late fee shows the fee alone, then the points",
       Json{{"status", "cancelled"}, {"estimated_fare", 60}, {"late_cancel_fee", 15}, {"reward_points_earned", 2}},
       {"late_fee", "earned"}, "<none>", "<none>"},
      {"a cancelled ride without a fee shows its fare", Json{{"status", "cancelled"}, {"estimated_fare", 60}}, {"base", "total"},
       "60.00 ج.م", "60.00 ج.م"},
      {"a numeric text counts as missing", Json{{"estimated_fare", "70"}, {"final_fare", 20}}, {"base", "total"}, "0.00 ج.م",
       "20.00 ج.م"},
  };
  // The late fee case expects the marker for both base and total, because a cancelled ride with a
  // fee has neither line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RideReceipt receipt = rideReceipt(c.ride, false);
    EXPECT_EQ(receiptKeys(receipt), c.keys);
    EXPECT_EQ(receiptValue(receipt, "base"), QString::fromUtf8(c.base));
    EXPECT_EQ(receiptValue(receipt, "total"), QString::fromUtf8(c.total));
  }
}

TEST(RideReceipt, LabelsAndValuesInBothLanguages) {
  // All the optional parts are present, so the surge, promo and points lines sit at indexes 1 to 3
  // after the base. A new line placed among them shifts the indexes used below.
  const Json ride{{"estimated_fare", 60},      {"final_fare", 60},          {"surge_amount", 10},
                  {"surge_multiplier", 1.5},   {"promo_code", "KIVO20"},    {"promo_discount_amount", 12},
                  {"reward_discount_amount", 5}, {"reward_points_redeemed", 40}, {"change_amount", 5},
                  {"change_points", 50},       {"reward_points_earned", 6}, {"payment_method", "WALLET"}};
  const RideReceipt english = rideReceipt(ride, false);
  // The payment method is compared without regard to case: "WALLET" counts as wallet.
  EXPECT_TRUE(english.wallet);
  EXPECT_EQ(english.lines[1].label, QStringLiteral("Peak surge (×1.5)"));
  EXPECT_EQ(english.lines[1].value, QStringLiteral("+10.00 ج.م"));
  EXPECT_EQ(english.lines[2].label, QStringLiteral("Promo discount"));
  EXPECT_EQ(english.lines[3].label, QStringLiteral("Points discount (40 pts)"));
  // The change line shows the 50 points given, not the 5.00 in money; the Arabic label carries the
  // money amount.
  EXPECT_EQ(receiptValue(english, "change"), QStringLiteral("+50 نقطة"));
  EXPECT_EQ(receiptValue(english, "earned"), QStringLiteral("+6 نقطة"));
  // The total is 60 less 12 for the promo and 5 for the points, which is 43. The surge of 10 is
  // already part of the fare and is not added again.
  EXPECT_EQ(receiptValue(english, "total"), QStringLiteral("43.00 ج.م"));

  const RideReceipt arabic = rideReceipt(ride, true);
  // Arabic writes the multiplier with two decimals, 1.50, where English writes 1.5. The Arabic
  // promo label also names the code, which the English one leaves out.
  EXPECT_EQ(arabic.lines[1].label, QStringLiteral("ساعات الذروة (×1.50)"));
  EXPECT_EQ(arabic.lines[2].label, QStringLiteral("خصم كود (KIVO20)"));
  EXPECT_EQ(arabic.lines[3].label, QStringLiteral("خصم نقاط المكافآت (40 نقطة)"));
  EXPECT_EQ(arabic.lines[5].label, QStringLiteral("فكة محولة لنقاط (5.00 ج.م)"));

  // A whole multiplier keeps its ".0" in English; anything but "wallet" is cash.
  EXPECT_EQ(rideReceipt(Json{{"surge_amount", 3}, {"surge_multiplier", 2}}, false).lines[1].label, QStringLiteral("Peak surge (×2.0)"));
  EXPECT_FALSE(rideReceipt(Json{{"payment_method", "card"}}, false).wallet);
  EXPECT_FALSE(rideReceipt(Json::object(), false).wallet);
}

// The points panel shows the total of what the service sent, which may be any JSON integer.
TEST(RideRewardPoints, TheTotalStaysWithinTheIntegersRange) {
  // Signed overflow is undefined in C++, so the sum has to be limited without first running past
  // the range. Adding 25 to the largest value must give that same value, and adding -1 to the
  // smallest must stay there.
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
  const struct {
    const char* name;
    Json ride;
    std::int64_t total;
  } cases[] = {
      {"earned and change", Json{{"reward_points_earned", 6}, {"change_points", 50}}, 56},
      {"a negative figure", Json{{"reward_points_earned", -6}, {"change_points", 2}}, -4},
      {"past the largest", Json{{"reward_points_earned", most}, {"change_points", 25}}, most},
      {"past the smallest", Json{{"reward_points_earned", least}, {"change_points", -1}}, least},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rideRewardPoints(c.ride).total(), c.total);
  }
}

}  // namespace
}  // namespace kivo
