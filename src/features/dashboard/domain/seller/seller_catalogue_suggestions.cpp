/*
 * Reads two kinds of help for filling a catalogue: option templates and suggested products. Option
 * groups and images go through parsers shared with the seller's product code, while the remaining
 * fields are read one by one here. Template keys come in camelCase or snake_case.
 */
#include "features/dashboard/domain/seller/seller_catalogue_suggestions.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"
#include "features/dashboard/domain/common/seller_product_json_read.h"

namespace kivo {

SellerProductOptionTemplate SellerProductOptionTemplate::fromJson(const Json& json) {
  using seller_json::firstPresent;
  // Both counts are read as sent, not derived from the groups: a groupsCount of 3 beside two
  // parsed groups stays 3.
  return SellerProductOptionTemplate{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .optionGroups = seller_json::parseOptionGroups(firstPresent(json, {"optionGroups", "option_groups"})),
      .groupsCount = seller_json::asInt(firstPresent(json, {"groupsCount", "groups_count"})),
      .valuesCount = seller_json::asInt(firstPresent(json, {"valuesCount", "values_count"})),
      .updatedAt = json::toText(firstPresent(json, {"updatedAt", "updated_at"})),
  };
}

SellerSuggestedProduct SellerSuggestedProduct::fromJson(const Json& json) {
  using seller_json::at;
  // A value that is not an array gives an empty list. The single "category" is not copied into it,
  // so a product can have a category and no categories.
  const Json& categories = at(json, "categories");
  // "image" is used twice: strictly for the single image, and as a fallback source for the list
  // when "images" is not present. The strict read still applies when "images" is there, so a wrong
  // "image" fails the product either way. The flags need the JSON boolean true; 1 or "true" leaves
  // them false.
  return SellerSuggestedProduct{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .description = json::readText(json, "description"),
      .sku = json::readText(json, "sku"),
      .category = json::readText(json, "category"),
      .categories = categories.is_array() ? seller_json::textList(categories) : QStringList(),
      .image = json::readStrictString(json, "image"),
      .images = seller_json::parseImages(seller_json::firstPresent(json, {"images", "image", "image_url", "imageUrl"})),
      .price = seller_json::asDouble(at(json, "price")),
      .stock = seller_json::asInt(at(json, "stock")),
      .alertThreshold = seller_json::asInt(at(json, "alertThreshold")),
      .availableToday = json::readBoolExactTrue(json, "availableToday"),
      .requiresDeposit = json::readBoolExactTrue(json, "requiresDeposit"),
      .depositAmount = seller_json::asDouble(at(json, "depositAmount")),
      .alreadyAdded = json::readBoolExactTrue(json, "alreadyAdded"),
      .rating = seller_json::asDouble(at(json, "rating")),
      .reviews = seller_json::asInt(at(json, "reviews")),
  };
}

}  // namespace kivo
