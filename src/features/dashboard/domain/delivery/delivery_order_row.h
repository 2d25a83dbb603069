#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// One order in the delivery worker's order list. Times stay the service's texts.
struct DeliveryOrderRow {
  QString id;
  QString displayId;
  QString pickupLabel;
  QString dropoffLabel;
  double amount = 0.0;
  std::optional<QString> matchType;
  std::optional<double> deliveryFee;
  bool deliveryFeeKnown = true;
  std::optional<QString> pickupName;
  std::optional<QString> pickupAddress;
  std::optional<QString> dropoffAddress;
  std::optional<double> pickupLat;
  std::optional<double> pickupLng;
  std::optional<double> dropoffLat;
  std::optional<double> dropoffLng;
  std::optional<double> distanceKm;
  std::optional<QString> prepReadyAt;
  QString status;
  std::optional<QString> phase;
  std::optional<QString> orderSource;
  std::optional<QString> fulfillmentType;
  std::optional<QString> notes;
  std::optional<QString> deliveryNote;
  std::optional<double> rewardDiscountAmount;

  // The customer collects the order at the store ("pickup", any case, blanks around).
  bool isPickup() const;
  // A delivery a store asked for rather than an order placed in the app.
  bool isSellerDeliveryRequest() const;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static DeliveryOrderRow fromJson(const Json& json);
  bool operator==(const DeliveryOrderRow&) const = default;
};

}  // namespace kivo
