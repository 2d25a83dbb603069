/*
 * Builds a promotion with its store and products from one JSON object, and tells bundles from
 * other kinds by the type text. Most fields become text whatever kind was sent, while the nested
 * store and products go through their own readers, whose JsonReadError is not caught here.
 */
#include "features/customer/domain/catalog_promotion.h"

#include "features/customer/domain/catalog_reading.h"

namespace kivo {

bool CatalogPromotion::isBundle() const { return type.trimmed().toLower() == QLatin1String("bundle"); }

CatalogPromotion CatalogPromotion::fromJson(const Json& json) {
  using namespace catalog;
  CatalogPromotion promotion;
  promotion.id = text(json, "id");
  promotion.name = text(json, "name");
  if (const std::optional<QString> image = optionalText(json, {"image_url", "imageUrl"})) promotion.imageUrl = image->trimmed();
  promotion.type = text(json, "type");
  promotion.value = text(json, "value");
  promotion.target = text(json, "target");
  promotion.targetType = optionalText(json, {"target_type", "targetType"}).value_or(QString());
  promotion.discountKind = optionalText(json, {"discount_kind", "discountKind"}).value_or(QString());
  // An optional, so a missing discount stays distinct from a discount of 0.
  promotion.discountValue = optionalRealOf(json::findAny(json, {"discount_value", "discountValue"}));
  promotion.bundleBenefit = optionalText(json, {"bundle_benefit", "bundleBenefit"}).value_or(QString());
  promotion.startsAt = optionalText(json, {"starts_at"});
  promotion.endsAt = optionalText(json, {"ends_at"});
  const Json* store = json::readStrictObject(json, "store");
  // Without a store object the store reader gets an empty one, giving its defaults such as id 0
  // and the name "Store".
  promotion.store = CatalogStore::fromJson(store ? *store : Json::object());
  promotion.products = listOfObjects<CatalogProduct>(json::find(json, "products"), CatalogProduct::fromJson);
  return promotion;
}

}  // namespace kivo
