#include "features/dashboard/domain/customer_service/customer_service_order_row.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

CustomerServiceOrderRow CustomerServiceOrderRow::fromJson(const Json& json) {
  const Json& row = admin_json::asMap(json);
  CustomerServiceOrderRow r;
  r.id = admin_json::plainText(row, "id");
  r.displayId = admin_json::plainText(row, "display_id");
  r.fulfillmentType = admin_json::textOr(row, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.seller = admin_json::plainText(row, "seller");
  r.customer = admin_json::plainText(row, "customer");
  r.total = admin_json::asDouble(admin_json::at(row, "total"));
  r.itemsCount = admin_json::asInt(admin_json::at(row, "items"));
  r.status = admin_json::plainText(row, "status");
  if (const QString raw = admin_json::textOr(row, {"status_raw", "statusRaw"}).trimmed(); !raw.isEmpty()) r.statusRaw = raw;
  r.createdAt = admin_json::plainText(row, "createdAt");
  return r;
}

}  // namespace kivo
