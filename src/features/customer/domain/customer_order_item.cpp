/*
 * Turns one entry of an order's item list into a typed order line, leaving the option groups to
 * readSelectedOptions, which gets the whole entry.
 */
#include "features/customer/domain/customer_order_item.h"

#include "core/utils/json_read.h"

namespace kivo {

CustomerOrderItem CustomerOrderItem::fromJson(const Json& json) {
  CustomerOrderItem item;
  item.productId = json::readIntLenient(json, "product_id");
  item.name = json::readText(json, "name");
  item.qty = json::readIntLenient(json, "qty");
  item.price = json::readDoubleLenient(json, "price");
  item.selectedOptions = readSelectedOptions(json);
  return item;
}

}  // namespace kivo
