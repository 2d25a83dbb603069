#include "features/dashboard/domain/seller/pos/local_pos_cart_item.h"

#include "features/dashboard/domain/seller/pos/local_pos_order.h"

namespace kivo {

Json LocalPosCartItem::toJson() const {
  // A cart line is written as the stored line it becomes, led by its key.
  LocalPosOrderItem line;
  line.productId = productId;
  line.name = name;
  line.sku = sku;
  line.unitPrice = unitPrice;
  line.qty = qty;
  line.selectedOptions = selectedOptions;
  line.selectedSummary = selectionSummary;
  Json json = Json::object();
  json["lineKey"] = lineKey.toStdString();
  const Json lineJson = line.toJson();
  for (const auto& [key, value] : lineJson.items()) json[key] = value;
  return json;
}

}  // namespace kivo
