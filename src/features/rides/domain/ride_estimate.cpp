/*
 * Turns the service's estimate reply into value structs: RideEstimate::fromJson reads the
 * top-level fields and hands each nested object to its own reader. Absent numbers take defaults,
 * while a number key of the wrong kind throws out of the whole read, so no half-filled estimate is
 * returned.
 */
#include "features/rides/domain/ride_estimate.h"

#include "core/utils/json_read.h"
#include "features/rides/domain/ride_json_read.h"

namespace kivo {

RidePromoPreview RidePromoPreview::fromJson(const Json& json) {
  using namespace ride_strict;
  RidePromoPreview promo;
  promo.valid = trueOnly(json, "valid");
  promo.code = text(json, "code");
  promo.title = text(json, "title");
  // Runs inside RideEstimate::fromJson, so a text such as "5" here fails the entire estimate,
  // although the promo itself is optional.
  promo.discountAmount = real(json, "discount_amount", 0);
  promo.error = text(json, "error");
  return promo;
}

UserRewardsInfo UserRewardsInfo::fromJson(const Json& json) {
  using namespace ride_strict;
  UserRewardsInfo rewards;
  rewards.balancePoints = whole(json, "points_balance", 0);
  rewards.maxDiscount = real(json, "max_discount", 0);
  rewards.pointsForMaxDiscount = whole(json, "points_to_max_discount", 0);
  rewards.pointsToEarn = whole(json, "estimated_points_earned", 0);
  return rewards;
}

RideEstimate RideEstimate::fromJson(const Json& json) {
  using namespace ride_strict;
  RideEstimate estimate;
  estimate.distanceKm = real(json, "distance_km", 0);
  // The fallback of 10 matches the struct's default; 12.9 is cut to 12.
  estimate.durationMinutes = whole(json, "estimated_duration_minutes", 10);
  estimate.estimatedFare = real(json, "estimated_fare", 0);
  estimate.adminCommission = real(json, "admin_commission", 0);
  estimate.captainEarnings = real(json, "captain_earnings", 0);
  if (const Json* rewards = json::readStrictObject(json, "user_rewards")) {
    estimate.rewardsInfo = UserRewardsInfo::fromJson(*rewards);
  }
  // find() returns a value of any kind, so the object test is what keeps a reply like "promo":
  // false from reaching the strict reader.
  if (const Json* promo = json::find(json, "promo"); promo && promo->is_object()) {
    estimate.promo = RidePromoPreview::fromJson(*promo);
  }
  if (const Json* surge = json::find(json, "surge"); surge && surge->is_object()) {
    estimate.surge = RideSurgeInfo::fromJson(*surge);
  }
  estimate.userWalletBalance = real(json, "user_wallet_balance", 0);
  estimate.walletPaymentAllowed = notFalse(json, "enable_wallet_payment");
  return estimate;
}

}  // namespace kivo
