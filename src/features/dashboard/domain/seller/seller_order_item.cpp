#include "features/dashboard/domain/seller/seller_order_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerOrderItem SellerOrderItem::fromJson(const Json& json) {
  static const Json null;
  auto first = [&](std::initializer_list<std::string_view> keys) -> const Json& {
    const Json* value = json::findAny(json, keys);
    return value ? *value : null;
  };
  SellerOrderItem item;
  item.id = seller_json::asInt(first({"id"}));
  if (const Json* productId = json::findAny(json, {"product_id", "productId"})) item.productId = json::toText(*productId);
  item.section = json::toText(first({"section", "kitchen"})).trimmed();
  if (const Json* categories = json::find(json, "categories")) item.categories = json::toTrimmedTextList(*categories);
  item.name = json::readText(json, "name");
  item.qty = seller_json::asInt(first({"qty", "quantity"}));
  item.price = seller_json::asDouble(first({"price", "unit_price", "unitPrice"}));
  const Json& options = first({"selected_options", "selectedOptions", "options"});
  if (options.is_array()) {
    for (const Json& element : options) {
      if (element.is_object()) item.selectedOptions.push_back(SelectedProductOptionGroup::fromJson(element));
    }
  }
  item.notes = json::toText(first({"notes", "description", "item_notes"})).trimmed();
  return item;
}

}  // namespace kivo
