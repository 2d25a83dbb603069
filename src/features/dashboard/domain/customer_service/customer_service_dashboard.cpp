#include "features/dashboard/domain/customer_service/customer_service_dashboard.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

CustomerServiceStatCard CustomerServiceStatCard::fromJson(const Json& json) {
  const Json& c = admin_json::asMap(json);
  return {admin_json::plainText(c, "label"), admin_json::plainText(c, "value"), admin_json::optionalText(c, "icon")};
}

CustomerServiceActivityItem CustomerServiceActivityItem::fromJson(const Json& json) {
  const Json& a = admin_json::asMap(json);
  return {admin_json::plainText(a, "title"), admin_json::plainText(a, "subtitle"), admin_json::plainText(a, "time"),
          admin_json::optionalText(a, "link")};
}

CustomerServiceDashboardPayload CustomerServiceDashboardPayload::fromJson(const Json& json) {
  const Json& d = admin_json::asMap(json);
  return {admin_json::mappedRecords<CustomerServiceStatCard>(json::find(d, "stat_cards")),
          admin_json::mappedRecords<CustomerServiceActivityItem>(json::find(d, "recent_activity"))};
}

}  // namespace kivo
