/*
 * Writes one cart line as a JSON object, leaving the chosen options to selectedGroupsToJson.
 */
#include "features/dashboard/domain/local_pos_cart_item.h"

#include "features/dashboard/domain/local_pos_order.h"

namespace kivo {

Json LocalPosCartItem::toJson() const {
  Json json = Json::object();
  json["lineKey"] = lineKey.toStdString();
  json["productId"] = productId.toStdString();
  json["name"] = name.toStdString();
  json["sku"] = sku.toStdString();
  json["unitPrice"] = unitPrice;
  json["qty"] = qty;
  json["selectedOptions"] = selectedGroupsToJson(selectedOptions);
  // The key differs from the member's name, so a reader must look for "selectedSummary".
  json["selectedSummary"] = selectionSummary.toStdString();
  return json;
}

}  // namespace kivo
