/*
 * Builds the coverage answer from a JSON reply, or a fixed not-served answer without a distance.
 */
#include "features/customer/domain/service_availability.h"

#include "core/utils/json_read.h"

namespace kivo {

ServiceAvailability ServiceAvailability::fromJson(const Json& json) {
  // The fields are filled by position, so this order must follow the member order of the struct.
  return {json::readBoolExactTrue(json, "is_served"), json::readTrimmedText(json, "governorate"),
          json::readTrimmedText(json, "city"), json::readTrimmedText(json, "message"),
          json::readStrictNumber(json, "distance_km")};
}

ServiceAvailability ServiceAvailability::unknown() {
  return {false, {}, {}, QStringLiteral("تعذر التحقق من التغطية حالياً."), std::nullopt};
}

}  // namespace kivo
