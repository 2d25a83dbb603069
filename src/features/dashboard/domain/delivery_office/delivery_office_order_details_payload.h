#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

struct DeliveryOfficeOrderItem {
  QString name;
  std::int64_t qty = 0;
  double price = 0.0;

  static DeliveryOfficeOrderItem fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOrderItem&) const = default;
};

// The customer's rating of the delivery.
struct DeliveryOfficeOrderReview {
  std::int64_t rating = 0;
  QString comment;
  QString customerName;

  static DeliveryOfficeOrderReview fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOrderReview&) const = default;
};

// A driver an order can be given to; `userId` is what assignment sends.
struct DeliveryOfficeDriverOption {
  QString userId;
  QString name;

  static DeliveryOfficeDriverOption fromJson(const Json& json);
  bool operator==(const DeliveryOfficeDriverOption&) const = default;
};

// One office order in full. Times stay the service's texts.
struct DeliveryOfficeOrderDetails {
  QString id;
  QString displayId;
  QString status;
  QString fulfillmentType = QStringLiteral("delivery");
  QString orderSource;
  QString customerName;
  QString customerPhone;
  QString customerAddress;
  std::optional<double> customerLat;
  std::optional<double> customerLng;
  QString sellerName;
  QString driverName;
  QString assignedDriverName;
  QString assignedDriverId;
  QString assignedAt;
  double totalAmount = 0.0;
  double deliveryFee = 0.0;
  std::optional<std::int64_t> prepMinutes;
  QString prepStartedAt;
  QString prepReadyAt;
  QString paymentMethod;
  QString paymentStatus;
  QString placedAt;
  QString deliveredAt;
  QString cancelledAt;
  QString statusUpdatedAt;
  QString notes;
  bool driverPaidStore = false;
  QString storeOrderNumber;
  std::optional<DeliveryOfficeOrderReview> deliveryReview;  // only when an object was sent
  std::vector<DeliveryOfficeOrderItem> items;

  // The same tests as the order row's.
  bool isPickup() const;
  bool isStoreDeliveryRequest() const;

  static DeliveryOfficeOrderDetails fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOrderDetails&) const = default;
};

struct DeliveryOfficeOrderDetailsPayload {
  DeliveryOfficeOrderDetails order;
  std::vector<DeliveryOfficeDriverOption> drivers;

  static DeliveryOfficeOrderDetailsPayload fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOrderDetailsPayload&) const = default;
};

}  // namespace kivo
