/*
 * Decodes the home page reply from the outside in: the content reads its banners and sections, and
 * each section reads its stores. Banners and sections that lack what they need for display are
 * erased after decoding.
 */
#include "features/customer/domain/catalog_home_content.h"

#include "features/customer/domain/catalog_reading.h"

#include <algorithm>

namespace kivo {

CatalogHomeBanner CatalogHomeBanner::fromJson(const Json& json) {
  // Filled by position; all four fields are QString, so swapped entries would still compile.
  return {catalog::text(json, "id"), json::readTrimmedText(json, "title"), json::readTrimmedText(json, "image_url"),
          json::readTrimmedText(json, "link_url")};
}

CatalogHomeSection CatalogHomeSection::fromJson(const Json& json) {
  using namespace catalog;
  CatalogHomeSection section;
  section.id = text(json, "id");
  section.name = json::readTrimmedText(json, "name");
  section.imageUrl = json::readTrimmedText(json, "image_url");
  section.stores = listOfObjects<CatalogStore>(json::find(json, "stores"), CatalogStore::fromJson);
  section.storesCount = truncatedIntOf(json::findAny(json, {"stores_count", "storesCount"}));
  // Needs the stores read above. A count of 0 with three stores read becomes 3, while a count of
  // 40 with ten stores listed stays 40.
  if (section.storesCount == 0) section.storesCount = static_cast<std::int64_t>(section.stores.size());
  return section;
}

CatalogHomeContent CatalogHomeContent::fromJson(const Json& json) {
  using namespace catalog;
  CatalogHomeContent content;
  content.banners = listOfObjects<CatalogHomeBanner>(json::find(json, "banners"), CatalogHomeBanner::fromJson);
  std::erase_if(content.banners, [](const CatalogHomeBanner& banner) { return banner.imageUrl.isEmpty(); });
  content.sections = listOfObjects<CatalogHomeSection>(json::find(json, "sections"), CatalogHomeSection::fromJson);
  // Only the name decides, so a named section without stores is kept.
  std::erase_if(content.sections, [](const CatalogHomeSection& section) { return section.name.isEmpty(); });
  return content;
}

}  // namespace kivo
