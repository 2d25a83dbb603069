/*
 * Turns one ride object of the service into an AdminRideItem, key by key, with the ride_lenient
 * readers. It starts from a default item, and where a text has a default, value_or receives the
 * member itself, so the defaults are defined only in the struct. The customer and captain details
 * come from nested objects.
 */
#include "features/rides/domain/admin_ride_item.h"

#include "core/utils/json_read.h"
#include "features/rides/domain/ride_json_read.h"

namespace kivo {

AdminRideItem AdminRideItem::fromJson(const Json& json) {
  using namespace ride_lenient;
  AdminRideItem ride;
  ride.id = whole(json, "id");
  const Json* id = json::find(json, "id");
  // Uses the id as it came and not ride.id, so an id that is no number still shows. Without
  // "ride_code", id 42 gives "RIDE-42" and a missing id gives "RIDE-".
  ride.displayCode = text(json, "ride_code").value_or(QStringLiteral("RIDE-") + (id ? json::toText(*id) : QString()));
  const Json& customer = nested(json, "customer");
  ride.customerName = text(customer, "name");
  if (!ride.customerName) ride.customerName = text(customer, "full_name");
  ride.customerPhone = text(customer, "phone");
  ride.captainId = optionalWhole(json, "captain_id");
  const Json& captain = nested(json, "captain");
  // The captain's name and phone sit one level deeper, in "user", while the vehicle name is on the
  // captain itself.
  const Json& captainUser = nested(captain, "user");
  ride.captainName = text(captainUser, "name");
  if (!ride.captainName) ride.captainName = text(captainUser, "full_name");
  ride.captainPhone = text(captainUser, "phone");
  ride.vehicleName = text(captain, "vehicle_name");
  ride.scope = text(json, "trip_scope").value_or(ride.scope);
  ride.pickupPlace = text(json, "pickup_address").value_or(ride.pickupPlace);
  ride.dropoffPlace = text(json, "dropoff_address").value_or(ride.dropoffPlace);
  ride.distanceKm = real(json, "distance_km");
  ride.estimatedFare = real(json, "estimated_fare");
  ride.finalFare = real(json, "final_fare");
  ride.adminCommission = real(json, "admin_commission");
  ride.captainEarnings = real(json, "captain_earnings");
  ride.status = text(json, "status").value_or(ride.status);
  ride.rating = optionalWhole(json, "rating");
  ride.ratingText = text(json, "rating_comment");
  ride.bookingNotes = text(json, "customer_notes");
  ride.cancelReason = text(json, "cancellation_reason");
  ride.cancelledBy = text(json, "cancelled_by");
  ride.rewardPointsRedeemed = whole(json, "reward_points_redeemed");
  ride.rewardDiscountAmount = real(json, "reward_discount_amount");
  // Stays optional so that no recorded amount differs from a collected 0; the fares above read as
  // 0 when missing.
  ride.collectedAmount = optionalReal(json, "collected_amount");
  ride.changeAmount = real(json, "change_amount");
  ride.changeAsPoints = whole(json, "change_points");
  ride.pointsEarned = whole(json, "reward_points_earned");
  return ride;
}

}  // namespace kivo
