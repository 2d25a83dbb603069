/*
 * Value types for the live map: a payload lists orders, and an order always holds a pickup and a
 * dropoff point, even when their contents are empty.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

struct DeliveryMapPoint {
  // Having a point does not mean having a position: test both lat and lng before drawing it, since
  // either can be missing.
  std::optional<double> lat;
  std::optional<double> lng;
  QString label;

  static DeliveryMapPoint fromJson(const Json& json);
  bool operator==(const DeliveryMapPoint&) const = default;
};

struct DeliveryMapOrderRow {
  QString id;
  QString displayId;
  QString phase;
  DeliveryMapPoint pickup;
  DeliveryMapPoint dropoff;

  static DeliveryMapOrderRow fromJson(const Json& json);
  bool operator==(const DeliveryMapOrderRow&) const = default;
};

// The worker's live map: the orders under way with their two ends.
struct DeliveryMapPayload {
  std::vector<DeliveryMapOrderRow> orders;

  static DeliveryMapPayload fromJson(const Json& json);
  bool operator==(const DeliveryMapPayload&) const = default;
};

}  // namespace kivo
