#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>

namespace kivo {

// A customer's rating of one of the office's deliveries.
struct DeliveryOfficeReviewRow {
  QString orderId;
  QString deliveryId;  // the driver's user id
  QString driverName;
  QString customerName;
  std::int64_t rating = 0;
  QString comment;

  static DeliveryOfficeReviewRow fromJson(const Json& json);
  bool operator==(const DeliveryOfficeReviewRow&) const = default;
};

// One entry of the office's audit log.
struct DeliveryOfficeAuditLogRow {
  QString action;
  QString actorName;
  QString targetName;
  QString orderId;
  QString settlementId;
  QString description;
  QString createdAt;

  static DeliveryOfficeAuditLogRow fromJson(const Json& json);
  bool operator==(const DeliveryOfficeAuditLogRow&) const = default;
};

}  // namespace kivo
