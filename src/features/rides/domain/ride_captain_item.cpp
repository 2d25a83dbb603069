/*
 * Builds one captain row from a captain object and the "user" object nested in it, which supplies
 * the name, phone and email. Missing values keep the struct's defaults, and several texts have a
 * second key or place to fall back on. Only the list of blocking customers is strict: a wrong type
 * there throws, and no partly filled item is returned.
 */
#include "features/rides/domain/ride_captain_item.h"

#include "core/utils/json_read.h"
#include "features/rides/domain/ride_json_read.h"

namespace kivo {

namespace {

// The first of two keys that is present, as text.
std::optional<QString> captainTextOf(const Json& json, std::string_view key, std::string_view fallbackKey) {
  std::optional<QString> value = ride_lenient::text(json, key);
  // The second key is read only when the first gives no text.
  return value ? value : ride_lenient::text(json, fallbackKey);
}

}  // namespace

RideCaptainItem RideCaptainItem::fromJson(const Json& json) {
  using namespace ride_lenient;
  RideCaptainItem captain;
  const Json& user = nested(json, "user");
  captain.id = whole(json, "id");
  captain.name = captainTextOf(user, "name", "full_name");
  captain.phone = text(user, "phone");
  // Passing the member as the fallback keeps its default, so a missing type stays "private_car"
  // and, below, a missing status stays "pending".
  captain.vehicleType = text(json, "vehicle_type").value_or(captain.vehicleType);
  captain.vehicleName = text(json, "vehicle_name");
  captain.vehicleModelYear = text(json, "vehicle_model_year");
  captain.plateNumber = text(json, "plate_number");
  captain.status = text(json, "status").value_or(captain.status);
  captain.isOnline = flexibleSwitch(json, "is_online");
  captain.ratingAvg = real(json, "rating_avg");
  captain.tripsCompleted = whole(json, "completed_trips_count");
  captain.walletBalance = real(json, "wallet_balance");
  captain.unpaidCommissionDue = real(json, "unpaid_commission_due");
  captain.isCreditExceeded = flexibleSwitch(json, "is_credit_exceeded");
  captain.governorate = text(json, "governorate");
  // captainTextOf cannot serve here, because it looks up both keys in one object, while this
  // fallback is the same key in another object.
  if (!captain.governorate) captain.governorate = text(user, "governorate");
  captain.city = text(json, "city");
  // Each image prefers its "_url" key: {"personal_photo": "a.jpg"} alone gives "a.jpg".
  captain.personalPhotoUrl = captainTextOf(json, "personal_photo_url", "personal_photo");
  captain.vehicleImageUrl = captainTextOf(json, "vehicle_image_url", "vehicle_image");
  captain.driverLicenseImageUrl = captainTextOf(json, "driver_license_image_url", "driver_license_image");
  captain.vehicleLicenseImageUrl = captainTextOf(json, "vehicle_license_image_url", "vehicle_license_image");
  captain.nationalIdFrontImageUrl = captainTextOf(json, "national_id_front_image_url", "national_id_front_image");
  captain.nationalIdBackImageUrl = captainTextOf(json, "national_id_back_image_url", "national_id_back_image");
  captain.idCardNumber = text(json, "national_id");
  captain.vehicleColor = text(json, "vehicle_color");
  captain.email = text(user, "email");
  captain.createdAt = dateTime(json, "created_at");
  captain.adminRemarks = text(json, "admin_notes");
  // Read from its own key and not counted from the names below, so the two may differ.
  captain.blockCount = whole(json, "blocked_by_customers_count");
  if (const Json* names = json::find(json, "blocked_by_customer_names")) {
    if (!names->is_array()) throw json::JsonReadError("\"blocked_by_customer_names\" must be an array");
    // Elements are converted and not filtered, so order and duplicates are kept.
    for (const Json& entry : *names) captain.blockingCustomerNames.append(json::toText(entry));
  }
  return captain;
}

}  // namespace kivo
