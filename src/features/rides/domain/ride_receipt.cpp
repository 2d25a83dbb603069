/*
 * Turns a ride's JSON into receipt lines in display order. rideReceipt first reads the amounts
 * with defaults for missing ones, then writes either a single late-fee line or a breakdown closed
 * by the net total, and finally appends the reward point lines after either form. Lines appear in
 * the order of the add() calls, so moving a call moves its line.
 */
#include "features/rides/domain/ride_receipt.h"

#include "core/utils/fixed_decimals.h"
#include "features/rides/domain/ride_record.h"

#include <algorithm>
#include <limits>

namespace kivo {

QString rideReceiptMoney(double amount) { return formatFixedDecimals(amount, 2) + QStringLiteral(" ج.م"); }

// The JSON writer gives the shortest text that reads back as the same number, so 1.5 stays "1.5"
// where two fixed decimals would give "1.50".
QString rideShortestReal(double value) { return QString::fromStdString(Json(value).dump()); }

std::int64_t RideRewardPoints::total() const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(earned, change, &sum)) {
    // A sum overflows only when both parts have the same sign, so the sign of `earned` tells which
    // limit to hold the total at.
    return earned > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

RideRewardPoints rideRewardPoints(const Json& ride) {
  RideRewardPoints points;
  points.earned = ride_record::integer(ride, "reward_points_earned").value_or(0);
  points.change = ride_record::integer(ride, "change_points").value_or(0);
  points.changeAmount = ride_record::number(ride, "change_amount").value_or(0);
  return points;
}

RideReceipt rideReceipt(const Json& ride, bool arabic) {
  using Tone = RideReceiptLine::Tone;
  const auto amount = [&ride](const char* key, double fallback = 0) {
    return ride_record::number(ride, key).value_or(fallback);
  };
  const double estimated = amount("estimated_fare");
  // Without a final fare the estimate stands in, so the net below still has a fare to start from.
  const double finalFare = amount("final_fare", estimated);
  const double surge = amount("surge_amount");
  const double multiplier = amount("surge_multiplier", 1);
  const double waiting = amount("waiting_fee");
  const double lateFee = amount("late_cancel_fee");
  const double promo = amount("promo_discount_amount");
  const double pointsDiscount = amount("reward_discount_amount");
  const std::int64_t redeemed = ride_record::integer(ride, "reward_points_redeemed").value_or(0);
  const RideRewardPoints rewards = rideRewardPoints(ride);
  const QString code = ride_record::textOr(ride, "promo_code");

  // The estimate is treated as including the surge, which gets its own line: 65 with a surge of 15
  // shows a base of 50. A surge above the estimate gives 0.
  const double base = std::max(estimated - surge, 0.0);
  const std::optional<double> sentNet = ride_record::number(ride, "net_fare");
  // A net sent by the service wins even when it is 0. Otherwise 65 less a promo of 10 and points
  // worth 5 gives 50, never below zero.
  const double net = sentNet ? *sentNet : std::max(finalFare - promo - pointsDiscount, 0.0);

  RideReceipt receipt;
  // Lowercased first, so "Wallet" matches; a missing method counts as cash.
  receipt.wallet = ride_record::textOr(ride, "payment_method", QStringLiteral("cash")).toLower() == QLatin1String("wallet");
  const auto add = [&receipt](const char* key, const QString& label, const QString& value, Tone tone, bool total = false) {
    receipt.lines.append(RideReceiptLine{QString::fromLatin1(key), label, value, tone, total});
  };
  // Both conditions are needed: a late fee on a ride with another status gets the normal
  // breakdown, which does not list the fee.
  if (lateFee > 0 && ride_record::status(ride) == QLatin1String("cancelled")) {
    add("late_fee", arabic ? QStringLiteral("رسوم إلغاء متأخر بعد وصول الكابتن") : QStringLiteral("Late cancellation fee"),
        rideReceiptMoney(lateFee), Tone::lateFee, true);
  } else {
    add("base", arabic ? QStringLiteral("أجرة المسافة الأساسية") : QStringLiteral("Base trip fare"), rideReceiptMoney(base),
        Tone::plain);
    // Optional lines appear only for positive amounts. Their sign is put in front as text, so the
    // discounts below are expected as positive numbers.
    if (surge > 0) {
      // The two labels format the multiplier differently: 1.5 reads "1.50" in Arabic and "1.5" in
      // English.
      add("surge",
          arabic ? QStringLiteral("ساعات الذروة (×") + formatFixedDecimals(multiplier, 2) + QLatin1Char(')')
                 : QStringLiteral("Peak surge (×") + rideShortestReal(multiplier) + QLatin1Char(')'),
          QStringLiteral("+") + rideReceiptMoney(surge), Tone::surge);
    }
    if (waiting > 0) {
      add("waiting", arabic ? QStringLiteral("رسوم الانتظار الإضافي") : QStringLiteral("Extra waiting fee"),
          QStringLiteral("+") + rideReceiptMoney(waiting), Tone::waiting);
    }
    if (promo > 0) {
      // Only the Arabic label names the code, and it leaves out the brackets when the code is
      // empty.
      add("promo",
          arabic ? QStringLiteral("خصم كود") + (code.isEmpty() ? QString() : QStringLiteral(" (") + code + QLatin1Char(')'))
                 : QStringLiteral("Promo discount"),
          QStringLiteral("-") + rideReceiptMoney(promo), Tone::promo);
    }
    if (pointsDiscount > 0) {
      add("points",
          arabic ? QStringLiteral("خصم نقاط المكافآت (") + QString::number(redeemed) + QStringLiteral(" نقطة)")
                 : QStringLiteral("Points discount (") + QString::number(redeemed) + QStringLiteral(" pts)"),
          QStringLiteral("-") + rideReceiptMoney(pointsDiscount), Tone::points);
    }
    add("total", arabic ? QStringLiteral("الصافي المدفوع") : QStringLiteral("Net Total Paid"), rideReceiptMoney(net),
        Tone::total, true);
  }
  // Outside the branch above, so a cancelled ride with a late fee can still list its points. These
  // lines follow the total and don't change it.
  if (rewards.change > 0) {
    add("change",
        arabic ? QStringLiteral("فكة محولة لنقاط (") + rideReceiptMoney(rewards.changeAmount) + QLatin1Char(')')
               : QStringLiteral("Change to points"),
        QStringLiteral("+") + QString::number(rewards.change) + QStringLiteral(" نقطة"), Tone::changePoints);
  }
  if (rewards.earned > 0) {
    add("earned", arabic ? QStringLiteral("نقاط مكتسبة من المشوار") : QStringLiteral("Points earned"),
        QStringLiteral("+") + QString::number(rewards.earned) + QStringLiteral(" نقطة"), Tone::earnedPoints);
  }
  return receipt;
}

}  // namespace kivo
