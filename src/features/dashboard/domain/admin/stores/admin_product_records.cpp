#include "features/dashboard/domain/admin/stores/admin_product_records.h"

#include "features/dashboard/domain/admin/admin_detail_json_read.h"
#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

std::vector<ProductOptionGroup> adminProductOptionGroups(const Json& value) {
  std::vector<ProductOptionGroup> groups;
  if (!value.is_array()) return groups;
  int position = 0;
  for (const Json& element : value) {
    if (element.is_object()) groups.push_back(ProductOptionGroup::fromJson(element, position));
    ++position;
  }
  return groups;
}

QStringList storeProductImages(const Json* value) {
  if (!value) return {};
  if (value->is_array()) return admin_json::textFormsKeepingNull(*value);
  const QString text = admin_json::textForm(*value).trimmed();
  if (text.isEmpty()) return {};
  return {text};
}

}  // namespace

AdminProductRow AdminProductRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminProductRow r;
  r.id = asInt(at(json, "id"));
  r.name = plainText(json, "name");
  r.seller = plainText(json, "seller");
  r.category = plainText(json, "category");
  r.price = asDouble(at(json, "price"));
  r.stockQuantity = asInt(at(json, "stock_quantity"));
  r.status = plainText(json, "status");
  r.createdAt = plainText(json, "created_at");
  return r;
}

AdminProductDetailsStore AdminProductDetailsStore::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminProductDetailsStore{asInt(at(json, "id")), plainText(json, "name")};
}

AdminProductDetailsProduct AdminProductDetailsProduct::fromJson(const Json& json) {
  using namespace admin_json;
  AdminProductDetailsProduct p;
  p.id = asInt(at(json, "id"));
  p.name = plainText(json, "name");
  p.description = plainText(json, "description");
  p.category = plainText(json, "category");
  p.sku = optionalText(json, "sku");
  p.section = optionalText(json, "section");
  p.price = asDouble(at(json, "price"));
  p.stockQuantity = asInt(at(json, "stock_quantity"));
  p.status = plainText(json, "status");
  p.isActive = exactTrue(json, "is_active");
  p.requiresDeposit = exactTrue(json, "requires_deposit");
  p.depositAmount = asDouble(at(json, "deposit_amount"));
  p.optionGroups = adminProductOptionGroups(at(json, "option_groups"));
  p.images = parseImageList(firstValue(json, {"images", "image", "image_url", "imageUrl"}));
  if (QString picked = pickScalarString(json, {"image_url", "imageUrl", "image"}); !picked.isEmpty()) {
    p.imageUrl = std::move(picked);
  } else if (!p.images.isEmpty()) {
    p.imageUrl = p.images.first();
  }
  p.rating = asDouble(at(json, "rating"));
  p.reviews = asInt(at(json, "reviews"));
  p.store = AdminProductDetailsStore::fromJson(asMap(at(json, "store")));
  return p;
}

AdminProductDetails AdminProductDetails::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminProductDetails{AdminProductDetailsProduct::fromJson(asMap(at(asMap(json), "product")))};
}

AdminStoreProductSummary AdminStoreProductSummary::copyWith(bool active, const QString& statusLabel) const {
  AdminStoreProductSummary copy = *this;
  copy.isActive = active;
  copy.status = statusLabel;
  return copy;
}

AdminStoreProductSummary AdminStoreProductSummary::fromJson(const Json& json) {
  using namespace admin_json;
  AdminStoreProductSummary s;
  s.id = plainText(json, "id");
  s.name = plainText(json, "name");
  s.category = plainText(json, "category");
  s.price = asDouble(at(json, "price"));
  s.status = plainText(json, "status");
  s.isActive = exactTrue(json, "is_active");
  s.description = plainText(json, "description");
  s.sku = plainText(json, "sku");
  s.stock = asInt(firstValue(json, {"stock", "stock_quantity"}));
  s.section = plainText(json, "section");
  s.images = storeProductImages(firstPresent(json, {"images", "image_url", "image"}));
  if (const Json* groups = firstPresent(json, {"option_groups", "optionGroups"}); groups && groups->is_array()) {
    s.optionGroups = *groups;
  }
  return s;
}

}  // namespace kivo
