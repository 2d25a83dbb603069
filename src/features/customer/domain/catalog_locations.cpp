/*
 * Reads the catalogue's cities and the regions of each city, skipping entries of the wrong kind
 * instead of failing. The two parts are read independently, so a city can have regions without
 * being listed in cities, and the reverse.
 */
#include "features/customer/domain/catalog_locations.h"

#include "core/utils/json_read.h"

#include <algorithm>

namespace kivo {

namespace {

// The text entries of a list, trimmed, empty ones dropped; numbers and other kinds are skipped.
QStringList textEntries(const Json* list) {
  QStringList out;
  // A missing list and a value of another kind both end as an empty list.
  if (!list || !list->is_array()) return out;
  for (const Json& entry : *list) {
    if (!entry.is_string()) continue;
    QString text = json::toText(entry).trimmed();
    if (!text.isEmpty()) out.append(std::move(text));
  }
  return out;
}

}  // namespace

QStringList CatalogLocations::regionsOf(const QString& city) const {
  for (const auto& [name, regions] : regionsByCity) {
    // The match is exact and case-sensitive, and fromJson stores trimmed names, so pass the city
    // trimmed.
    if (name == city) return regions;
  }
  return {};
}

CatalogLocations CatalogLocations::fromJson(const Json& json) {
  CatalogLocations locations;
  locations.cities = textEntries(json::find(json, "cities"));
  const Json* regions = json::find(json, "regionsByCity");
  if (!regions || !regions->is_object()) return locations;
  for (auto it = regions->begin(); it != regions->end(); ++it) {
    const QString city = QString::fromStdString(it.key()).trimmed();
    if (city.isEmpty()) continue;
    // A value that is not a list still records the city, with no regions; on a repeated city it
    // empties the earlier list.
    QStringList list = textEntries(&it.value());
    // Each city gets one entry because regionsOf stops at the first match.
    auto existing = std::find_if(locations.regionsByCity.begin(), locations.regionsByCity.end(),
                                 [&city](const auto& entry) { return entry.first == city; });
    if (existing != locations.regionsByCity.end()) {
      existing->second = std::move(list);
    } else {
      locations.regionsByCity.append({city, std::move(list)});
    }
  }
  return locations;
}

}  // namespace kivo
