#include "features/dashboard/domain/admin/approvals/admin_home_content.h"

#include "features/dashboard/domain/common/admin_json_read.h"

#include <cmath>

namespace kivo {

namespace {

// The home content's own whole-number rule: reals truncate where admin_json::asInt rounds.
std::int64_t homeContentInt(const Json& value) {
  if (value.is_number_integer()) return admin_json::asInt(value);
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0) return 0;
    return static_cast<std::int64_t>(truncated);
  }
  return seller_json::parseIntegerText(admin_json::textForm(value)).value_or(0);
}

QString homeContentTrimmed(const Json& object, std::string_view key) { return admin_json::plainText(object, key).trimmed(); }

}  // namespace

AdminHomeBanner AdminHomeBanner::fromJson(const Json& json) {
  using namespace admin_json;
  AdminHomeBanner b;
  b.id = plainText(json, "id");
  b.title = homeContentTrimmed(json, "title");
  b.city = seller_json::strictTrimmedText(json, "city");
  b.governorate = seller_json::strictTrimmedText(json, "governorate");
  b.imageUrl = homeContentTrimmed(json, "image_url");
  b.linkUrl = homeContentTrimmed(json, "link_url");
  b.sortOrder = homeContentInt(at(json, "sort_order"));
  b.isActive = exactTrue(json, "is_active");
  return b;
}

AdminHomeSection AdminHomeSection::fromJson(const Json& json) {
  using namespace admin_json;
  AdminHomeSection s;
  s.id = plainText(json, "id");
  s.name = homeContentTrimmed(json, "name");
  s.imageUrl = homeContentTrimmed(json, "image_url");
  for (const Json& element : asList(at(json, "store_ids"))) {
    if (const std::int64_t id = homeContentInt(element); id > 0) s.storeIds.push_back(id);
  }
  s.stores = objectRecords<CatalogStore>(firstPresent(json, {"stores"}));
  s.sortOrder = homeContentInt(at(json, "sort_order"));
  s.isActive = exactTrue(json, "is_active");
  return s;
}

AdminStoreOption AdminStoreOption::fromJson(const Json& json) {
  return {admin_json::plainText(json, "id"), homeContentTrimmed(json, "name"), homeContentTrimmed(json, "activity"),
          seller_json::strictTrimmedText(json, "logo")};
}

AdminHomeContent AdminHomeContent::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  return {objectRecords<AdminHomeBanner>(firstPresent(body, {"banners"})),
          objectRecords<AdminHomeSection>(firstPresent(body, {"sections"})),
          objectRecords<AdminStoreOption>(firstPresent(body, {"available_stores"}))};
}

}  // namespace kivo
