#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// A fulfilment type naming an order the customer collects ("pickup", any case, blanks around).
bool isPickupFulfillment(const QString& fulfillmentType);
// An order source naming a delivery a store asked the office for ("seller_delivery_request" or
// "store", any case, blanks around).
bool isStoreDeliveryRequestSource(const QString& orderSource);

// One order in the delivery office's lists. Times stay the service's texts.
struct DeliveryOfficeOrderRow {
  QString orderId;  // the office's order operations address an order by it
  QString displayId;
  QString status;
  QString fulfillmentType = QStringLiteral("delivery");
  QString orderSource;
  QString sellerId;
  QString driver;
  QString supervisor;
  QString assignedAt;
  QString acceptedAt;
  QString customer;
  QString customerAddress;
  QString seller;
  double totalAmount = 0.0;
  double deliveryFee = 0.0;
  std::optional<std::int64_t> prepMinutes;
  QString prepStartedAt;
  QString placedAt;
  QString deliveredAt;
  QString cancelledAt;
  QString statusUpdatedAt;
  QString notes;
  bool driverPaidStore = false;

  // The customer collects the order at the store ("pickup", any case, blanks around).
  bool isPickup() const;
  // A delivery a store asked the office for ("seller_delivery_request" or "store").
  bool isStoreDeliveryRequest() const;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static DeliveryOfficeOrderRow fromJson(const Json& json);
  bool operator==(const DeliveryOfficeOrderRow&) const = default;
};

}  // namespace kivo
