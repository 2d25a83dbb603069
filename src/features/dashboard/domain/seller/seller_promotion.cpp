#include "features/dashboard/domain/seller/seller_promotion.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerPromotionItem SellerPromotionItem::fromJson(const Json& json) {
  return SellerPromotionItem{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .imageUrl = json::toText(seller_json::firstPresent(json, {"image_url", "imageUrl"})).trimmed(),
      .type = json::readText(json, "type"),
      .value = json::readText(json, "value"),
      .active = json::readBoolExactTrue(json, "active"),
      .starts = json::readText(json, "starts"),
      .ends = json::readText(json, "ends"),
      .target = json::readText(json, "target"),
  };
}

SellerPromotionDetails SellerPromotionDetails::fromJson(const Json& json) {
  const Json& promotion = json::has(json, "promotion") ? seller_json::asMap(seller_json::at(json, "promotion")) : json;
  const Json& payload = seller_json::at(promotion, "payload");
  return SellerPromotionDetails{
      .item = SellerPromotionItem::fromJson(promotion),
      .payload = payload.is_object() ? payload : Json::object(),
  };
}

SellerPromotionAnalyticsItem SellerPromotionAnalyticsItem::fromJson(const Json& json) {
  return SellerPromotionAnalyticsItem{
      .name = json::readText(json, "name"),
      .active = json::readBoolExactTrue(json, "active"),
      .ordersCount = seller_json::asInt(seller_json::at(json, "orders_count")),
      .revenue = seller_json::asDouble(seller_json::at(json, "revenue")),
      .conversion = seller_json::asDouble(seller_json::at(json, "conversion")),
      .impactedProducts = seller_json::asInt(seller_json::at(json, "impacted_products")),
  };
}

}  // namespace kivo
