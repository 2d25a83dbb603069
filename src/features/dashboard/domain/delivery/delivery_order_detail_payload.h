#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One line of goods of an order the worker carries.
struct DeliveryOrderDetailItem {
  QString name;
  std::int64_t qty = 0;

  static DeliveryOrderDetailItem fromJson(const Json& json);
  bool operator==(const DeliveryOrderDetailItem&) const = default;
};

// One step of an order's history; the time stays the service's text.
struct DeliveryTimelineEvent {
  QString label;
  std::optional<QString> at;

  static DeliveryTimelineEvent fromJson(const Json& json);
  bool operator==(const DeliveryTimelineEvent&) const = default;
};

// One order as the worker opens it.
struct DeliveryOrderDetail {
  QString id;
  QString displayId;
  QString status;
  std::optional<QString> phase;
  QString pickupName;
  QString pickupAddress;
  QString dropoffAddress;
  std::optional<double> pickupLat;
  std::optional<double> pickupLng;
  std::optional<double> dropoffLat;
  std::optional<double> dropoffLng;
  QString customerName;
  QString customerPhone;
  double amount = 0.0;
  double orderAmount = 0.0;  // the goods alone; worked out from the amount when not sent
  double serviceFee = 0.0;
  double deliveryFee = 0.0;
  bool deliveryFeeKnown = true;
  std::optional<QString> eta;
  std::vector<DeliveryOrderDetailItem> items;
  std::optional<QString> notes;
  std::optional<QString> cancelReason;
  std::optional<QString> deliveryNote;
  std::optional<QString> proofImage;
  std::vector<DeliveryTimelineEvent> timeline;
  std::optional<QString> orderSource;
  double rewardDiscountAmount = 0.0;
  std::int64_t rewardPointsRedeemed = 0;

  // A delivery a store asked for rather than an order placed in the app.
  bool isSellerDeliveryRequest() const;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static DeliveryOrderDetail fromJson(const Json& json);
  bool operator==(const DeliveryOrderDetail&) const = default;
};

// The answer of one order: the order under "order".
struct DeliveryOrderDetailPayload {
  DeliveryOrderDetail order;

  static DeliveryOrderDetailPayload fromJson(const Json& json);
  bool operator==(const DeliveryOrderDetailPayload&) const = default;
};

}  // namespace kivo
