#include "features/dashboard/domain/customer_service/customer_service_order_row.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

CustomerServiceOrderRow CustomerServiceOrderRow::fromJson(const Json& json) {
  const Json& row = seller_json::asMap(json);
  CustomerServiceOrderRow r;
  r.id = json::readText(row, "id");
  r.displayId = json::readText(row, "display_id");
  r.fulfillmentType = admin_json::textOr(row, {"fulfillment_type"}, QStringLiteral("delivery"));
  r.seller = json::readText(row, "seller");
  r.customer = json::readText(row, "customer");
  if (const Json* total = json::find(row, "total")) r.total = seller_json::asDouble(*total);
  if (const Json* items = json::find(row, "items")) r.itemsCount = seller_json::asInt(*items);
  r.status = json::readText(row, "status");
  if (const QString raw = admin_json::textOr(row, {"status_raw", "statusRaw"}).trimmed(); !raw.isEmpty()) r.statusRaw = raw;
  r.createdAt = json::readText(row, "createdAt");
  return r;
}

}  // namespace kivo
