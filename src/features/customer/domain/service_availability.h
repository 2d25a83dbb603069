#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// The answer of the coverage check for the customer's location.
struct ServiceAvailability {
  bool isServed = false;
  QString governorate;
  QString city;
  QString message;  // shown when the area is not served
  std::optional<double> distanceKm;

  // "distance_km" must be a JSON number.
  static ServiceAvailability fromJson(const Json& json);
  // The answer for a reply that is not an object: not served, with the coverage message.
  static ServiceAvailability unknown();
  bool operator==(const ServiceAvailability&) const = default;
};

}  // namespace kivo
