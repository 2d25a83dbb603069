#pragma once

#include "features/rides/domain/ride_service_status.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The readers below are strict, as those of the rides status (ride_service_status.h).

// The service's check of a promo code.
struct RidePromoPreview {
  bool valid = false;  // JSON true only
  std::optional<QString> code;
  std::optional<QString> title;
  double discountAmount = 0;
  std::optional<QString> error;

  // From a "promo" object.
  static RidePromoPreview fromJson(const Json& json);
  bool operator==(const RidePromoPreview&) const = default;
};

// The customer's reward points for the estimated ride.
struct UserRewardsInfo {
  std::int64_t balancePoints = 0;         // "points_balance"
  double maxDiscount = 0;                 // "max_discount"
  std::int64_t pointsForMaxDiscount = 0;  // "points_to_max_discount"
  std::int64_t pointsToEarn = 0;          // "estimated_points_earned"

  // From a "user_rewards" object.
  static UserRewardsInfo fromJson(const Json& json);
  bool operator==(const UserRewardsInfo&) const = default;
};

// A fare estimate: the service's reply, or one worked out on the device from the tariff (built
// field by field).
struct RideEstimate {
  double distanceKm = 0;
  std::int64_t durationMinutes = 10;  // "estimated_duration_minutes"
  double estimatedFare = 0;
  double adminCommission = 0;
  double captainEarnings = 0;
  // "user_rewards": none when absent; any kind but an object fails the reader.
  std::optional<UserRewardsInfo> rewardsInfo;
  // "promo" and "surge": read when they hold objects, any other value is ignored.
  std::optional<RidePromoPreview> promo;
  std::optional<RideSurgeInfo> surge;
  double userWalletBalance = 0;
  bool walletPaymentAllowed = true;  // "enable_wallet_payment" (top level only): off only for false

  static RideEstimate fromJson(const Json& json);
  bool operator==(const RideEstimate&) const = default;
};

}  // namespace kivo
