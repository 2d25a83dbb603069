#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo {

// One captain of the administration's captain list. Read leniently (ride_json_read.h); the one
// failure is a "blocked_by_customer_names" that is present and no array (json::JsonReadError), which
// drops the row from the list.
struct RideCaptainItem {
  std::int64_t id = 0;
  std::optional<QString> name;  // the "user" object's "name", else its "full_name"
  std::optional<QString> phone;
  QString vehicleType = QStringLiteral("private_car");
  std::optional<QString> vehicleName;
  std::optional<QString> vehicleModelYear;  // a number gives its text form
  std::optional<QString> plateNumber;
  QString status = QStringLiteral("pending");
  bool isOnline = false;  // true, 1, "1" or "true" only
  double ratingAvg = 0;
  std::int64_t tripsCompleted = 0;  // "completed_trips_count"
  double walletBalance = 0;
  double unpaidCommissionDue = 0;
  bool isCreditExceeded = false;  // as isOnline
  std::optional<QString> governorate;  // "governorate", else the "user" object's
  std::optional<QString> city;
  // Each "<name>_url", else "<name>".
  std::optional<QString> personalPhotoUrl;
  std::optional<QString> vehicleImageUrl;
  std::optional<QString> driverLicenseImageUrl;
  std::optional<QString> vehicleLicenseImageUrl;
  std::optional<QString> nationalIdFrontImageUrl;
  std::optional<QString> nationalIdBackImageUrl;
  std::optional<QString> idCardNumber;  // "national_id"
  std::optional<QString> vehicleColor;
  std::optional<QString> email;         // the "user" object's
  std::optional<QDateTime> createdAt;   // as parsed, not converted to local time
  std::optional<QString> adminRemarks;  // "admin_notes"
  std::int64_t blockCount = 0;          // "blocked_by_customers_count"
  QStringList blockingCustomerNames;    // "blocked_by_customer_names", each element's text form

  static RideCaptainItem fromJson(const Json& json);
  bool operator==(const RideCaptainItem&) const = default;
};

}  // namespace kivo
