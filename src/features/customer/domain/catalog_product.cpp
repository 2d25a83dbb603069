/*
 * Decodes one catalogue product, with its offers, store and option groups, from a JSON object. The
 * picture list is read before the main image is settled, because its first entry is the fallback.
 * Descriptive texts such as name and category also pass through repairMisdecodedUtf8, whereas the
 * sku and the weight unit do not. Several keys are accepted in both snake_case and camelCase.
 */
#include "features/customer/domain/catalog_product.h"

#include "features/customer/domain/catalog_reading.h"
#include "features/customer/domain/catalog_text.h"

namespace kivo {

namespace {

// The picture list: texts as they are, objects by their "url", "image" or "path", anything else
// by its text form; trimmed, empty ones dropped.
QStringList readImages(const Json& json) {
  QStringList images;
  const Json* list = json::find(json, "images");
  if (!list || !list->is_array()) return images;
  for (const Json& entry : *list) {
    QString text;
    if (entry.is_string()) {
      text = json::toText(entry);
    } else if (entry.is_object()) {
      // An object with none of these keys gives an empty text, which the check below drops.
      text = catalog::optionalText(entry, {"url", "image", "path"}).value_or(QString());
    } else {
      text = json::toText(entry);
    }
    text = text.trimmed();
    if (!text.isEmpty()) images.append(std::move(text));
  }
  return images;
}

// The first present of "image", "image_url", "imageUrl" as a strict text; later keys are not
// consulted once one is present, even when its text is empty.
std::optional<QString> readMainImage(const Json& json) {
  for (const std::string_view key : {"image", "image_url", "imageUrl"}) {
    if (json::has(json, key)) return json::readStrictString(json, key)->trimmed();
  }
  return std::nullopt;
}

// Reads the option groups in the reply's order and keeps those a customer can choose from; a
// missing or non-list value gives no groups.
std::vector<ProductOptionGroup> readOptionGroups(const Json& json) {
  std::vector<ProductOptionGroup> groups;
  const Json* list = json::findAny(json, {"optionGroups", "option_groups"});
  if (!list || !list->is_array()) return groups;
  int position = 0;
  for (const Json& entry : *list) {
    if (entry.is_object()) {
      ProductOptionGroup group = ProductOptionGroup::fromJson(entry, position);
      // A group needs a name that is not blank and at least one value. The name is trimmed for
      // this test only and stored as ProductOptionGroup read it.
      if (!group.name.trimmed().isEmpty() && !group.values.empty()) groups.push_back(std::move(group));
    }
    // Skipped entries count too, so the position passed on is the index in the reply: after a
    // non-object at index 0, the next group gets position 1.
    ++position;
  }
  return groups;
}

}  // namespace

// The start and end are stored as read and not compared with the clock, so isActive reflects only
// the "is_active" key.
CatalogOffer CatalogOffer::fromJson(const Json& json) {
  using namespace catalog;
  CatalogOffer offer;
  offer.id = text(json, "id");
  offer.discountType = text(json, "discount_type");
  offer.discountValue = realOf(json, "discount_value");
  offer.isActive = json::readBoolExactTrue(json, "is_active");
  offer.startAt = optionalText(json, {"start_at"});
  offer.endAt = optionalText(json, {"end_at"});
  return offer;
}

CatalogProduct CatalogProduct::fromJson(const Json& json) {
  using namespace catalog;
  CatalogProduct product;
  product.id = truncatedIntOf(json::find(json, "id"));
  product.name = repairMisdecodedUtf8(strictTrimmedText(json, "name", QStringLiteral("Product")));
  product.description = repairMisdecodedUtf8(strictTrimmedText(json, "description", QString()));
  product.images = readImages(json);
  const std::optional<QString> mainImage = readMainImage(json);
  // An empty text counts as no main image. With "image" empty and "image_url" set to a.png,
  // readMainImage returns the empty text, so the first entry of the picture list is used and a.png
  // is not consulted. With no picture at all the field keeps its default.
  if (mainImage && !mainImage->isEmpty()) {
    product.image = mainImage;
  } else if (!product.images.isEmpty()) {
    product.image = product.images.first();
  }
  product.price = realOf(json, "price");
  product.originalPrice = optionalRealOf(json::find(json, "original_price"));
  product.rating = realOf(json, "rating");
  product.reviewsCount = truncatedIntOf(json::find(json, "reviews"));
  product.tag = repairMisdecodedUtf8(strictOptionalTrimmedText(json, "tag"));
  product.delivery = repairMisdecodedUtf8(strictOptionalTrimmedText(json, "delivery"));
  product.category = repairMisdecodedUtf8(strictTrimmedText(json, "category", QStringLiteral("General")));
  product.sku = strictOptionalTrimmedText(json, "sku");
  product.stockQuantity = truncatedIntOf(json::find(json, "stock_quantity"));
  product.requiresDeposit = json::readBoolExactTrue(json, "requires_deposit");
  product.depositAmount = optionalRealOf(json::find(json, "deposit_amount"));
  product.freeDelivery = strictBool(json, "free_delivery", false);
  product.arrivesThisWeek = strictBool(json, "arrives_this_week", false);
  product.offers = listOfObjects<CatalogOffer>(json::find(json, "offers"), CatalogOffer::fromJson);
  const Json* store = json::readStrictObject(json, "store");
  // The store is decoded even when the reply has none: CatalogStore then reads an empty object, so
  // its own defaults apply.
  product.store = CatalogStore::fromJson(store ? *store : Json::object());
  product.optionGroups = readOptionGroups(json);
  // These two flags pass true as their fallback, unlike the delivery flags above, which pass
  // false.
  product.isActive = strictBool(json, "is_active", true);
  product.isAvailableForOrder = strictBool(json, "is_available_for_order", true);
  // Either spelling being true is enough; a false "is_weight" does not outweigh a true "isWeight".
  product.isWeight = json::readBoolExactTrue(json, "is_weight") || json::readBoolExactTrue(json, "isWeight");
  product.weightUnit = optionalText(json, {"weight_unit", "weightUnit"}).value_or(QStringLiteral("kg"));
  // The limits are read whether or not isWeight is set, and each stays optional, so code that uses
  // them must cope with an unset one.
  product.minWeight = optionalRealOf(json::findAny(json, {"min_weight", "minWeight"}));
  product.maxWeight = optionalRealOf(json::findAny(json, {"max_weight", "maxWeight"}));
  product.weightStep = optionalRealOf(json::findAny(json, {"weight_step", "weightStep"}));
  return product;
}

}  // namespace kivo
