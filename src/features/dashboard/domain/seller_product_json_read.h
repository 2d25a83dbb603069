#pragma once

#include "core/utils/json.h"

#include <QStringList>

// The list readers of the catalogue records, shared by products, option templates and suggested
// products.
namespace kivo::seller_json {

// Image addresses: a text gives itself; a list gives each text element, each object's first
// present "url", "image" or "path", and the text form of any other element but null; every
// address trimmed and blank ones dropped. Anything else gives none.
QStringList parseImages(const Json& value);

}  // namespace kivo::seller_json
