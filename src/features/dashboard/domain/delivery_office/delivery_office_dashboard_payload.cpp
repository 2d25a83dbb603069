/*
 * Reads the office's home page from one answer: a summary record, a list of alerts and a list of
 * orders without a driver. The top-level reader hands each key to the matching type's own fromJson
 * shape, so a change to one block stays within its reader.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_dashboard_payload.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeDashboardSummary DeliveryOfficeDashboardSummary::fromJson(const Json& json) {
  const Json& s = oj::asMap(json);
  // Four integers filled by position: reordering the struct's members without this line would
  // silently swap the counters.
  return {oj::integer(s, "today_orders"), oj::integer(s, "active_orders"), oj::integer(s, "pending_members"), oj::integer(s, "live_drivers")};
}

DeliveryOfficeAlert DeliveryOfficeAlert::fromJson(const Json& json) {
  const Json& a = oj::asMap(json);
  return {oj::text(a, {"type"}), oj::integer(a, "count"), oj::text(a, {"message"})};
}

DeliveryOfficeUnassignedOrder DeliveryOfficeUnassignedOrder::fromJson(const Json& json) {
  const Json& o = oj::asMap(json);
  return {oj::text(o, {"order_id"}), oj::text(o, {"display_id"}), oj::text(o, {"seller"}), oj::number(o, "total_amount")};
}

DeliveryOfficeDashboardPayload DeliveryOfficeDashboardPayload::fromJson(const Json& json) {
  const Json& body = oj::asMap(json);
  // The type arguments must follow the member order of the payload.
  return {oj::record<DeliveryOfficeDashboardSummary>(body, "summary"), oj::records<DeliveryOfficeAlert>(body, "alerts"),
          oj::records<DeliveryOfficeUnassignedOrder>(body, "unassigned_orders")};
}

}  // namespace kivo
