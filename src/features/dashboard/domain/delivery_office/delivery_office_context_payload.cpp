/*
 * Reads the office and its driver defaults out of the "office" key of the answer.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeOverview DeliveryOfficeOverview::fromJson(const Json& json) {
  const Json& o = oj::asMap(json);
  // Filled by position, so this order must match the struct's; swapping the two rates would still
  // compile.
  return {oj::text(o, {"name"}), oj::number(o, "default_commission_rate"), oj::number(o, "late_deduction_per_minute"),
          oj::optionalInt(o, "default_max_active_orders")};
}

DeliveryOfficeContextPayload DeliveryOfficeContextPayload::fromJson(const Json& json) {
  return {oj::record<DeliveryOfficeOverview>(oj::asMap(json), "office")};
}

}  // namespace kivo
