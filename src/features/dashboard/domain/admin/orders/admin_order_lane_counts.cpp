/*
 * Reads the three lane counts from one object; they are filled by position, so they must follow
 * the struct's field order.
 */
#include "features/dashboard/domain/admin/orders/admin_order_lane_counts.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

AdminOrderLaneCounts AdminOrderLaneCounts::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& counts = asMap(json);
  return {asInt(at(counts, "active")), asInt(at(counts, "completed")), asInt(at(counts, "cancelled"))};
}

}  // namespace kivo
