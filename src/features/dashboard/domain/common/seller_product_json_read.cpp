#include "features/dashboard/domain/common/seller_product_json_read.h"

#include "core/utils/json_read.h"

namespace kivo::seller_json {

QStringList parseImages(const Json& value) {
  QStringList images;
  if (value.is_string()) {
    if (const QString trimmed = json::toText(value).trimmed(); !trimmed.isEmpty()) images.append(trimmed);
    return images;
  }
  if (!value.is_array()) return images;
  for (const Json& element : value) {
    QString address;
    if (element.is_object()) {
      if (const Json* found = json::findAny(element, {"url", "image", "path"})) address = json::toText(*found);
    } else if (!element.is_null()) {
      address = json::toText(element);
    }
    if (address = address.trimmed(); !address.isEmpty()) images.append(address);
  }
  return images;
}

std::vector<ProductOptionGroup> parseOptionGroups(const Json& value) {
  std::vector<ProductOptionGroup> groups;
  if (!value.is_array()) return groups;
  int index = 0;
  for (const Json& element : value) {
    if (!element.is_object()) continue;
    ProductOptionGroup group = ProductOptionGroup::fromJson(element, index++);
    if (!group.name.trimmed().isEmpty() && !group.values.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace kivo::seller_json
