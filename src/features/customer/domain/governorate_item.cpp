/*
 * Reads governorates with their cities and administrators. Ids, coordinates, the radius and the
 * counts are read strictly, so a text in their place throws instead of becoming a default, and
 * nothing here catches that error. Texts are trimmed and flags are true only for JSON true. The
 * nested lists are read before the counts, which fall back on them.
 */
#include "features/customer/domain/governorate_item.h"

#include "features/customer/domain/catalog_reading.h"

#include <algorithm>

namespace kivo {

namespace {

// The first present of two keys, which must hold a JSON number.
std::optional<double> strictNumberOfEither(const Json& json, std::string_view first, std::string_view second) {
  // The second key is read only when the first is absent: a text under the first throws rather
  // than falling back.
  return json::has(json, first) ? json::readStrictNumber(json, first) : json::readStrictNumber(json, second);
}

}  // namespace

CityItem CityItem::fromJson(const Json& json) {
  CityItem city;
  city.id = json::readStrictTruncatedInt(json, "id").value_or(0);
  city.nameAr = json::readTrimmedText(json, "name_ar");
  city.nameEn = json::readTrimmedText(json, "name_en");
  city.isActive = json::readBoolExactTrue(json, "is_active");
  city.lat = strictNumberOfEither(json, "lat", "center_latitude");
  city.lng = strictNumberOfEither(json, "lng", "center_longitude");
  // Repeats the field's own default of 15.0; change both together.
  city.radiusKm = json::readStrictNumber(json, "radius_km").value_or(15.0);
  return city;
}

GovernorateAdminSummary GovernorateAdminSummary::fromJson(const Json& json) {
  GovernorateAdminSummary admin;
  admin.id = json::readStrictTruncatedInt(json, "id").value_or(0);
  admin.name = json::readTrimmedText(json, "name");
  admin.email = json::readTrimmedText(json, "email");
  // The check keeps a missing phone as none, while a blank one that is present becomes an empty
  // text.
  if (json::has(json, "phone")) admin.phone = json::readTrimmedText(json, "phone");
  return admin;
}

GovernorateItem GovernorateItem::fromJson(const Json& json) {
  using namespace catalog;
  GovernorateItem item;
  item.id = json::readStrictTruncatedInt(json, "id").value_or(0);
  item.nameAr = json::readTrimmedText(json, "name_ar");
  item.nameEn = json::readTrimmedText(json, "name_en");
  item.code = json::readTrimmedText(json, "code");
  item.isActive = json::readBoolExactTrue(json, "is_active");
  item.cities = listOfObjects<CityItem>(json::find(json, "cities"), CityItem::fromJson);
  // Needs the cities already read. With three cities, two of them active, the fallback is 2; a
  // figure sent by the service wins even when it differs.
  const auto activeCities = std::count_if(item.cities.begin(), item.cities.end(), [](const CityItem& c) { return c.isActive; });
  item.activeCitiesCount = json::readStrictTruncatedInt(json, "active_cities_count").value_or(activeCities);
  item.admins = listOfObjects<GovernorateAdminSummary>(json::find(json, "admins"), GovernorateAdminSummary::fromJson);
  // The size is cast because value_or must yield the signed type of the field.
  item.adminsCount =
      json::readStrictTruncatedInt(json, "admins_count").value_or(static_cast<std::int64_t>(item.admins.size()));
  return item;
}

}  // namespace kivo
