#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// One ride of the administration's ride list. Read leniently (ride_json_read.h): numbers may come
// as texts, missing values bring the defaults; reading never fails.
struct AdminRideItem {
  std::int64_t id = 0;
  QString displayCode;  // "ride_code", else "RIDE-" and the id's text form
  std::optional<QString> customerName;  // the "customer" object's "name", else its "full_name"
  std::optional<QString> customerPhone;
  std::optional<std::int64_t> captainId;
  std::optional<QString> captainName;   // the "user" object inside "captain": "name", else "full_name"
  std::optional<QString> captainPhone;
  std::optional<QString> vehicleName;   // the "captain" object's "vehicle_name"
  QString scope = QStringLiteral("inside_city");  // "trip_scope"
  QString pickupPlace = QStringLiteral("—");      // "pickup_address"
  QString dropoffPlace = QStringLiteral("—");     // "dropoff_address"
  double distanceKm = 0;
  double estimatedFare = 0;
  double finalFare = 0;
  double adminCommission = 0;
  double captainEarnings = 0;
  QString status = QStringLiteral("requested");
  std::optional<std::int64_t> rating;
  std::optional<QString> ratingText;    // "rating_comment"
  std::optional<QString> bookingNotes;  // "customer_notes"
  std::optional<QString> cancelReason;  // "cancellation_reason"
  std::optional<QString> cancelledBy;
  std::int64_t rewardPointsRedeemed = 0;
  double rewardDiscountAmount = 0;
  std::optional<double> collectedAmount;
  double changeAmount = 0;
  std::int64_t changeAsPoints = 0;  // "change_points"
  std::int64_t pointsEarned = 0;    // "reward_points_earned"

  static AdminRideItem fromJson(const Json& json);
  bool operator==(const AdminRideItem&) const = default;
};

}  // namespace kivo
