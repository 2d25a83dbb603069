#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One line of an order as the customer-service desk sees it. The line's "id" is not kept.
struct CustomerServiceOrderLineItem {
  QString name;
  std::int64_t qty = 0;
  double price = 0.0;
  std::optional<QString> image;  // none when missing, null or empty

  static CustomerServiceOrderLineItem fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderLineItem&) const = default;
};

// Where the courier is now. Coordinates are taken as sent, without a range check.
struct CustomerServiceOrderTrackingLocation {
  double lat = 0.0;
  double lng = 0.0;
  QString label;

  static CustomerServiceOrderTrackingLocation fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderTrackingLocation&) const = default;
};

// One step of the delivery as the service logged it.
struct CustomerServiceOrderTrackingCheckpoint {
  QString label;
  QString timestamp;
  QString status;
  std::optional<QString> description;

  static CustomerServiceOrderTrackingCheckpoint fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderTrackingCheckpoint&) const = default;
};

// The delivery tracking block of an order.
struct CustomerServiceOrderTracking {
  // Each none when missing or blank, else as sent (not trimmed).
  std::optional<QString> courier;
  std::optional<QString> phone;
  std::optional<QString> vehicle;
  std::optional<QString> eta;
  // "currentLocation" when it is an object, else "current_location" when that is one.
  std::optional<CustomerServiceOrderTrackingLocation> currentLocation;
  // From the first present of "checkpoints", "tracking_checkpoints".
  std::vector<CustomerServiceOrderTrackingCheckpoint> checkpoints;

  static CustomerServiceOrderTracking fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderTracking&) const = default;
};

// One order in full for the customer-service desk: money, payment, timeline, places, lines and
// tracking. Where two keys are named, the first present one is read and the other is not, also
// when the first holds a blank text; camelCase comes first unless a field says otherwise.
struct CustomerServiceOrderDetails {
  QString id;
  QString fulfillmentType = QStringLiteral("delivery");
  QString seller;
  QString customer;
  double total = 0.0;
  double customerTotal = 0.0;  // "customerTotal", "customer_total", else "total"
  // "total_discount", else "discount_amount"; the reward and delivery-fee discounts together when
  // that is not above 0.
  double totalDiscount = 0.0;
  // "discount_label", else "discountLabel", trimmed ("null" kept); built in Arabic from the total
  // discount and its reason when that is blank and there is a discount.
  std::optional<QString> discountLabel;
  double platformFeeCustomer = 0.0;
  double platformFeeSeller = 0.0;
  double platformFeeDelivery = 0.0;
  std::optional<QString> paymentMethod;  // none when blank, else as sent
  std::optional<QString> paymentStatus;  // none when blank, else as sent
  std::optional<QString> cashConfirmedAt;
  std::optional<QString> settledAt;
  std::int64_t itemsCount = 0;  // "items" as a number: 0 when "items" holds the lines
  QString status;
  std::optional<QString> statusRaw;  // as sent, not trimmed
  std::optional<QString> deliveryId;  // the assigned delivery worker
  bool canResetDelivery = false;
  QString createdAt;
  QString placedAt;
  std::optional<QString> deliveredAt;
  std::optional<QString> deliveryAddress;  // an object gives its bracketed text form
  std::optional<QString> driver;
  std::optional<std::int64_t> prepMinutes;
  std::optional<QString> prepStartedAt;
  std::optional<QString> prepReadyAt;
  std::optional<QString> deliveryAssignedAt;
  std::optional<QString> deliveryPickedUpAt;
  std::optional<QString> cancelledAt;
  std::optional<double> sellerLat;  // no range check
  std::optional<double> sellerLng;
  std::optional<QString> sellerLocationLabel;
  std::optional<double> customerLat;
  std::optional<double> customerLng;
  std::optional<QString> customerLocationLabel;
  double deliveryFee = 0.0;
  // The first present of "lineItems", "line_items", "items", when it is a list.
  std::vector<CustomerServiceOrderLineItem> lineItems;
  std::optional<CustomerServiceOrderTracking> tracking;  // when "tracking" is an object

  bool hasDiscount() const { return totalDiscount > 0 || (discountLabel && !discountLabel->isEmpty()); }

  // Never fails: no value of the order, its lines or its tracking makes the read fail; a
  // non-object reads as an empty object.
  static CustomerServiceOrderDetails fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderDetails&) const = default;
};

}  // namespace kivo
