#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/product_option_group.h"

#include <QStringList>

#include <vector>

// The list readers of the catalogue records, shared by products, option templates and suggested
// products.
namespace kivo::seller_json {

// Image addresses: a text gives itself; a list gives each text element, each object's first
// present "url", "image" or "path", and the text form of any other element but null; every
// address trimmed and blank ones dropped. Anything else gives none.
QStringList parseImages(const Json& value);

// Option groups: the object elements of a list, numbered from 0 among themselves (entries that
// are not objects are skipped and not counted), each read with its number as the group's index;
// groups with a blank name or without values are dropped. Anything but a list gives none.
std::vector<ProductOptionGroup> parseOptionGroups(const Json& value);

}  // namespace kivo::seller_json
