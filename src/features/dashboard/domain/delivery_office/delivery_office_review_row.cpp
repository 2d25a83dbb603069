/*
 * Reads two independent kinds of row, customer ratings and audit log entries, from flat objects.
 */
#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"

#include "features/dashboard/domain/common/delivery_office_json_read.h"

namespace kivo {

namespace oj = office_json;

DeliveryOfficeReviewRow DeliveryOfficeReviewRow::fromJson(const Json& json) {
  const Json& r = oj::asMap(json);
  // Filled by position; five of the six values are texts, so a swapped pair would compile
  // unnoticed.
  return {oj::text(r, {"order_id"}),      oj::text(r, {"delivery_id"}), oj::text(r, {"driver_name"}),
          oj::text(r, {"customer_name"}), oj::integer(r, "rating"),     oj::text(r, {"comment"})};
}

DeliveryOfficeAuditLogRow DeliveryOfficeAuditLogRow::fromJson(const Json& json) {
  const Json& a = oj::asMap(json);
  // Seven texts by position: keep this order and the struct's in step.
  return {oj::text(a, {"action"}),      oj::text(a, {"actor_name"}),  oj::text(a, {"target_name"}), oj::text(a, {"order_id"}),
          oj::text(a, {"settlement_id"}), oj::text(a, {"description"}), oj::text(a, {"created_at"})};
}

}  // namespace kivo
