#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo {

// The readers below are strict (ride_json_read.h): a number key holding anything but a JSON
// number, a numeric text included, throws json::JsonReadError; missing or null keys bring the
// defaults.

// The ride service's tariff: money in Egyptian pounds, distances in kilometres.
struct RidePricing {
  double baseFareInside = 15;
  double kmRateInside = 4;
  double baseFareOutside = 30;
  double kmRateOutside = 6;
  double baseFareFreight = 50;
  double kmRateFreight = 8;
  double scooterBaseFare = 10;
  double scooterKmRate = 2.5;
  double scooterMinFare = 10;
  bool tieredDistanceEnabled = false;  // on for JSON true or the number 1 only ("1" is off)
  double longDistanceThresholdKm = 30;
  double kmRateAboveThreshold = 6;
  double scooterKmRateAboveThreshold = 3.5;
  double scooterDiscountPercent = 25;
  double minFare = 15;

  // From the status's "pricing" object.
  static RidePricing fromJson(const Json& json);
  bool operator==(const RidePricing&) const = default;
};

// The peak surcharge.
struct RideSurgeInfo {
  bool active = false;  // JSON true only
  double multiplier = 1;
  std::int64_t percent = 0;
  std::optional<QString> label;
  double amount = 0;
  std::optional<QString> startTime;
  std::optional<QString> endTime;

  // From a "surge" object.
  static RideSurgeInfo fromJson(const Json& json);
  bool operator==(const RideSurgeInfo&) const = default;
};

// The reply of the rides status: whether rides are offered and where, the texts of the paused
// service, the captain sign-up, the tariff and the surge.
struct RideServiceStatus {
  bool isEnabled = false;  // "is_enabled", JSON true only
  QString disabledTitleAr = defaultDisabledTitleAr();
  QString disabledTitleEn = defaultDisabledTitleEn();
  QString disabledMessageAr = defaultDisabledMessageAr();
  QString disabledMessageEn = defaultDisabledMessageEn();
  bool captainSignupOpen = true;  // "allow_captain_registration": off only for JSON false
  QString captainTermsAr = defaultCaptainTermsAr();
  RidePricing pricing;
  QStringList servedCities;        // "enabled_cities", each entry's text form
  QStringList servedGovernorates;  // "enabled_governorates"
  bool walletPaymentAllowed = true;  // "enable_wallet_payment" (top level, else in "pricing")
  double lateCancelFee = 15;         // "late_cancel_fee" (top level, else in "pricing")
  double userWalletBalance = 0;
  // The "surge" object; else, when the pricing's "surge_active" is JSON true, one made of the
  // pricing's surge keys (multiplier 1.25 and percent 25 unless given, amount 0); else none.
  std::optional<RideSurgeInfo> surge;

  // "disabled_title", "disabled_message", "captain_terms" and "pricing" count as {} when absent
  // or null and must be objects otherwise; "enabled_cities" and "enabled_governorates" must be
  // arrays when present.
  static RideServiceStatus fromJson(const Json& json);

  // The service is on and serves the place: a governorate matches a served one (a leading
  // "محافظة" ignored; either may contain the other), and the city or the region matches a served
  // city the same way. An empty list passes; a blank governorate passes the governorate test.
  bool isAreaEnabled(const std::optional<QString>& city, const std::optional<QString>& governorate,
                     const std::optional<QString>& region = std::nullopt) const;

  static QString defaultDisabledTitleAr();
  static QString defaultDisabledTitleEn();
  static QString defaultDisabledMessageAr();
  static QString defaultDisabledMessageEn();
  // The six lines of the captain terms, joined by line breaks (the text the captain registration
  // shows when the status cannot be loaded).
  static QString defaultCaptainTermsAr();

  bool operator==(const RideServiceStatus&) const = default;
};

}  // namespace kivo
