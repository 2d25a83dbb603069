/*
 * Reads products, groups of duplicate products and stock movements from JSON whose keys come in
 * more than one spelling. SellerProductItem::fromJson does most of the work: firstPresent picks
 * one spelling, a seller reader converts the value, and images and option groups go to parsers of
 * their own. Duplicate groups reuse it for their products through recordList.
 */
#include "features/dashboard/domain/common/seller_product_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"
#include "features/dashboard/domain/common/seller_product_json_read.h"

#include <initializer_list>
#include <string_view>

namespace kivo {

namespace {

using seller_json::firstPresent;

QStringList categoriesOf(const Json& json) {
  // A list under "categories" wins even when it is empty, so "category" is then ignored; its
  // entries are kept untrimmed.
  if (const Json& list = seller_json::at(json, "categories"); list.is_array()) return seller_json::textList(list);
  const QString category = json::readText(json, "category");
  if (category.trimmed().isEmpty()) return {};
  QStringList categories;
  // The older single text may name several categories: "Grills, ,Drinks" gives "Grills" and
  // "Drinks", as blank pieces are dropped.
  for (const QString& piece : category.split(QLatin1Char(','))) {
    if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty()) categories.append(trimmed);
  }
  return categories;
}

}  // namespace

SellerProductItem SellerProductItem::fromJson(const Json& json) {
  SellerProductItem product;
  product.id = json::readText(json, "id");
  product.name = json::readText(json, "name");
  product.description = json::readText(json, "description");
  product.categories = categoriesOf(json);
  product.section = json::toText(firstPresent(json, {"section", "kitchen"})).trimmed();
  product.price = seller_json::asDouble(seller_json::at(json, "price"));
  // Key order decides when both spellings are sent: alertThreshold 5 with alert_threshold 9 gives
  // 5. The weight limits below try the underscore spelling first.
  product.alertThreshold = seller_json::asInt(firstPresent(json, {"alertThreshold", "alert_threshold"}));
  product.prepMinutes = seller_json::asInt(firstPresent(json, {"prepMinutes", "prep_minutes"}));
  // The first present key settles it: requiresDeposit false hides a true under requires_deposit,
  // and 1 or "true" counts as false.
  product.requiresDeposit = json::isExactTrue(firstPresent(json, {"requiresDeposit", "requires_deposit"}));
  product.depositAmount = seller_json::asDouble(firstPresent(json, {"depositAmount", "deposit_amount"}));
  product.stock = seller_json::asInt(firstPresent(json, {"stock", "stock_quantity"}));
  product.availableToday = json::isExactTrue(firstPresent(json, {"availableToday", "is_active"}));
  product.sku = json::readText(json, "sku");
  product.tag = json::readText(json, "tag");
  product.rating = seller_json::asDouble(seller_json::at(json, "rating"));
  product.orders = seller_json::asInt(firstPresent(json, {"orders", "order_items_count"}));
  product.updatedAt = json::toText(firstPresent(json, {"updatedAt", "updated_at"}));
  product.images = seller_json::parseImages(firstPresent(json, {"images", "image", "image_url", "imageUrl"}));
  product.optionGroups = seller_json::parseOptionGroups(firstPresent(json, {"optionGroups", "option_groups"}));
  // Here either spelling is enough, so is_weight false with isWeight true still gives true;
  // firstPresent would have stopped at the false.
  product.isWeight = json::readBoolExactTrue(json, "is_weight") || json::readBoolExactTrue(json, "isWeight");
  // The inner call supplies the fallback of the outer one, so the order is weight_unit, then
  // weightUnit, then "kg".
  product.weightUnit = seller_json::textOr(json, "weight_unit", seller_json::textOr(json, "weightUnit", QStringLiteral("kg")));
  // The limits and the step stay none when absent or unreadable, which keeps "no limit sent" apart
  // from a limit of 0.
  product.minWeight = seller_json::nullableDouble(firstPresent(json, {"min_weight", "minWeight"}));
  product.maxWeight = seller_json::nullableDouble(firstPresent(json, {"max_weight", "maxWeight"}));
  product.weightStep = seller_json::nullableDouble(firstPresent(json, {"weight_step", "weightStep"}));
  return product;
}

SellerDuplicateProductGroup SellerDuplicateProductGroup::fromJson(const Json& json) {
  return SellerDuplicateProductGroup{
      .displayName = json::readText(json, "displayName"),
      .products = seller_json::recordList<SellerProductItem>(json, "products"),
  };
}

SellerStockHistoryItem SellerStockHistoryItem::fromJson(const Json& json) {
  // Quantities use the rounding reader, so the real 2.5 gives 3 but the text "2.5" gives 0. The
  // three are read independently; nothing checks that before and after differ by quantity.
  return SellerStockHistoryItem{
      .product = json::readText(json, "product"),
      .actionKey = json::readText(json, "action_key"),
      .direction = json::readText(json, "direction"),
      .quantity = seller_json::asInt(seller_json::at(json, "quantity")),
      .beforeQuantity = seller_json::asInt(seller_json::at(json, "before_quantity")),
      .afterQuantity = seller_json::asInt(seller_json::at(json, "after_quantity")),
      .note = json::readText(json, "note"),
  };
}

}  // namespace kivo
