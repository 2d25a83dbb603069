#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// One order in the customer-service agent's order list.
struct CustomerServiceOrderRow {
  QString id;
  QString displayId;
  QString fulfillmentType = QStringLiteral("delivery");
  QString seller;
  QString customer;
  double total = 0.0;
  std::int64_t itemsCount = 0;
  QString status;
  std::optional<QString> statusRaw;
  QString createdAt;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static CustomerServiceOrderRow fromJson(const Json& json);
  bool operator==(const CustomerServiceOrderRow&) const = default;
};

}  // namespace kivo
