/*
 * Builds point-of-sale products from stored JSON or from a remote product, writes them back as
 * JSON, and makes copies with another stock. toJson and fromJson use the same keys, so a field
 * added to one has to be added to the other or it is lost on the next load. The order rules change
 * stock through copyWith, which leaves the original product as it was.
 */
#include "features/dashboard/domain/seller/pos/pos_local_product.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/common/seller_product_item.h"

namespace kivo {

PosLocalProduct PosLocalProduct::fromJson(const Json& json) {
  using namespace pos_json;
  PosLocalProduct product;
  product.id = text(json, "id");
  product.name = text(json, "name");
  product.description = text(json, "description");
  product.sku = text(json, "sku");
  product.price = decimal(json, "price");
  product.stock = integer(json, "stock");
  product.alertThreshold = integer(json, "alertThreshold");
  product.availableToday = json::readBoolExactTrue(json, "availableToday");
  product.primaryCategory = text(json, "primaryCategory");
  product.section = text(json, "section");
  product.categories = json::readStringList(json, "categories");
  // A missing or non-array value leaves the product without option groups, and elements that are
  // not objects are skipped, so one bad element does not lose the rest.
  if (const Json* groups = json::find(json, "optionGroups"); groups && groups->is_array()) {
    for (const Json& group : *groups) {
      if (group.is_object()) product.optionGroups.push_back(ProductOptionGroup::fromJson(group, 0));
    }
  }
  return product;
}

// The description is passed separately and is not read from `remote`.
PosLocalProduct PosLocalProduct::fromRemote(const SellerProductItem& remote, const QString& description) {
  PosLocalProduct product;
  product.id = remote.id;
  product.name = remote.name;
  product.description = description;
  product.sku = remote.sku;
  product.price = remote.price;
  product.stock = remote.stock;
  product.alertThreshold = remote.alertThreshold;
  product.availableToday = remote.availableToday;
  // The empty test is required, as first() must not be called on an empty list. From " Drinks "
  // and "Snacks" this takes "Drinks"; the category list itself stays untrimmed.
  product.primaryCategory = remote.categories.isEmpty() ? QString() : remote.categories.first().trimmed();
  product.section = remote.section;
  product.categories = remote.categories;
  product.optionGroups = remote.optionGroups;
  return product;
}

Json PosLocalProduct::toJson() const {
  Json categoryList = Json::array();
  for (const QString& category : categories) categoryList.push_back(category.toStdString());
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["name"] = name.toStdString();
  json["description"] = description.toStdString();
  json["sku"] = sku.toStdString();
  json["price"] = price;
  json["stock"] = stock;
  json["alertThreshold"] = alertThreshold;
  json["availableToday"] = availableToday;
  json["primaryCategory"] = primaryCategory.toStdString();
  json["section"] = section.toStdString();
  json["categories"] = std::move(categoryList);
  json["optionGroups"] = pos_json::arrayOf(optionGroups);
  return json;
}

// Takes any number as it is, so bounds such as those applied when a sale is taken are up to the
// caller.
PosLocalProduct PosLocalProduct::copyWith(std::int64_t newStock) const {
  PosLocalProduct copy = *this;
  copy.stock = newStock;
  return copy;
}

// The text is in lower case, so a search term has to be lowered before it is compared. Option
// groups are not part of it.
QString PosLocalProduct::searchText() const {
  QStringList parts{name, description, sku, primaryCategory, section};
  parts.append(categories);
  return parts.join(u' ').toLower();
}

}  // namespace kivo
