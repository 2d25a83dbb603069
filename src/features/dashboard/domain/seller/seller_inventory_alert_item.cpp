#include "features/dashboard/domain/seller/seller_inventory_alert_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerInventoryAlertItem SellerInventoryAlertItem::fromJson(const Json& json) {
  return SellerInventoryAlertItem{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .stock = seller_json::asInt(seller_json::at(json, "stock")),
      .min = seller_json::asInt(seller_json::at(json, "min")),
      .availableToday = json::readBoolExactTrue(json, "availableToday"),
  };
}

}  // namespace kivo
