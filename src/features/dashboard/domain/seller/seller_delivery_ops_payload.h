#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One of the store's own drivers.
struct SellerInternalDriver {
  QString id;
  QString name;
  QString phone;
  bool isActive = false;
  bool available = false;
  bool hasActiveOrder = false;

  static SellerInternalDriver fromJson(const Json& json);
  bool operator==(const SellerInternalDriver&) const = default;
};

// A delivery worker of the service near the store.
struct SellerNearbyDriver {
  QString id;
  QString name;
  QString phone;
  QString vehicle;
  std::int64_t capacity = 0;
  std::optional<double> distanceKm;  // none when the service sent no distance

  static SellerNearbyDriver fromJson(const Json& json);
  bool operator==(const SellerNearbyDriver&) const = default;
};

// One order on the delivery operations board; `id` is the order id of the order operations.
struct SellerDeliveryOpsAssignment {
  QString id;
  QString orderId;
  QString customer;
  QString address;
  QString driver;
  std::optional<QString> deliveryId;
  QString deliveryManagementMode = QStringLiteral("platform");
  QString status;
  QString eta;

  static SellerDeliveryOpsAssignment fromJson(const Json& json);
  bool operator==(const SellerDeliveryOpsAssignment&) const = default;
};

// The delivery operations board: the orders out for delivery and the drivers who can take them.
struct SellerDeliveryOpsPayload {
  std::vector<SellerDeliveryOpsAssignment> assignments;
  std::vector<SellerInternalDriver> internalDrivers;
  std::vector<SellerNearbyDriver> nearbyDrivers;

  static SellerDeliveryOpsPayload fromJson(const Json& json);
  bool operator==(const SellerDeliveryOpsPayload&) const = default;
};

}  // namespace kivo
