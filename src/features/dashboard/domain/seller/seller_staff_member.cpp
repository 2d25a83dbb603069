/*
 * Reads staff accounts, their section grants and the staff activity log from JSON. The grants are
 * driven by one table that ties a JSON key to a flag and to its optional replacement, and reading,
 * writing, copying and hashing all loop over it, so they cover the same flags in the same order.
 */
#include "features/dashboard/domain/seller/seller_staff_member.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <array>
#include <string_view>

namespace kivo {

namespace {

// Holds pointers to members, not to values, so one constant table serves any permissions object
// through the .* and ->* operators.
struct StaffGrant {
  std::string_view key;
  bool SellerStaffPermissions::*flag;
  std::optional<bool> SellerStaffPermissions::Changes::*change;
};

// Takes one member name for both structs, so a flag and its replacement must be called the same in
// SellerStaffPermissions and in Changes.
#define KIVO_STAFF_GRANT(key, name) StaffGrant{key, &SellerStaffPermissions::name, &SellerStaffPermissions::Changes::name}
// The size must match the entries: too many fail to compile, but missing ones would leave null
// member pointers for the loops to follow. A flag absent here would still be compared by
// operator==, yet not read, written, changed or hashed.
constexpr std::array<StaffGrant, 17> staffGrants{{
    KIVO_STAFF_GRANT("can_pos", canPos),
    KIVO_STAFF_GRANT("can_orders", canOrders),
    KIVO_STAFF_GRANT("can_products", canProducts),
    KIVO_STAFF_GRANT("can_inventory", canInventory),
    KIVO_STAFF_GRANT("can_promotions", canPromotions),
    KIVO_STAFF_GRANT("can_finance", canFinance),
    KIVO_STAFF_GRANT("can_customer_insights", canCustomerInsights),
    KIVO_STAFF_GRANT("can_delivery_ops", canDeliveryOps),
    KIVO_STAFF_GRANT("can_delivery_settings", canDeliverySettings),
    KIVO_STAFF_GRANT("can_schedules", canSchedules),
    KIVO_STAFF_GRANT("can_open_close", canOpenClose),
    KIVO_STAFF_GRANT("can_cash_remittances", canCashRemittances),
    KIVO_STAFF_GRANT("can_ratings", canRatings),
    KIVO_STAFF_GRANT("can_saved_replies", canSavedReplies),
    KIVO_STAFF_GRANT("can_activity_log", canActivityLog),
    KIVO_STAFF_GRANT("can_staff_activity", canStaffActivity),
    KIVO_STAFF_GRANT("can_exports", canExports),
}};
#undef KIVO_STAFF_GRANT

}  // namespace

SellerStaffPermissions SellerStaffPermissions::fromJson(const Json& json) {
  SellerStaffPermissions permissions;
  for (const StaffGrant& grant : staffGrants) permissions.*grant.flag = json::readBoolExactTrue(json, grant.key);
  return permissions;
}

Json SellerStaffPermissions::toJson() const {
  Json out = Json::object();
  for (const StaffGrant& grant : staffGrants) out[std::string(grant.key)] = this->*grant.flag;
  return out;
}

SellerStaffPermissions SellerStaffPermissions::copyWith(const Changes& changes) const {
  SellerStaffPermissions copy = *this;
  for (const StaffGrant& grant : staffGrants) {
    // Tests whether a replacement was given, not whether it is true, so a given false takes the
    // grant away and nullopt leaves it alone.
    if (const std::optional<bool>& given = changes.*grant.change) copy.*grant.flag = *given;
  }
  return copy;
}

std::size_t SellerStaffPermissions::hash() const {
  std::size_t bits = 0;
  // Each flag gets its own bit, the first entry ending highest: can_pos lands on bit 16 and
  // can_exports on bit 0, so those two alone give 65537. Different grants therefore never share a
  // value.
  for (const StaffGrant& grant : staffGrants) bits = (bits << 1) | (this->*grant.flag ? 1u : 0u);
  return bits;
}

SellerStaffMember SellerStaffMember::fromJson(const Json& json) {
  const Json& permissions = seller_json::at(json, "permissions");
  // Checked before asMap, which would turn a list or a text into an empty object and quietly read
  // it as no grants. Null passes and leaves all the flags false.
  if (!permissions.is_null() && !permissions.is_object()) {
    throw json::JsonReadError("The staff member's \"permissions\" is not an object.");
  }
  return SellerStaffMember{
      .id = json::readText(json, "id"),
      .fullName = json::readText(json, "full_name"),
      .email = json::readText(json, "email"),
      .phone = json::readText(json, "phone"),
      .isActive = json::readBoolExactTrue(json, "is_active"),
      .permissions = SellerStaffPermissions::fromJson(seller_json::asMap(permissions)),
      .lastLoginAt = seller_json::parseDateTime(seller_json::at(json, "last_login_at")),
      .lastActivityAt = seller_json::parseDateTime(seller_json::at(json, "last_activity_at")),
      .createdAt = seller_json::parseDateTime(seller_json::at(json, "created_at")),
  };
}

SellerStaffActivityItem SellerStaffActivityItem::fromJson(const Json& json) {
  return SellerStaffActivityItem{
      .time = json::readText(json, "time"),
      .action = json::readText(json, "action"),
      .actor = json::readText(json, "actor"),
      .detail = json::readText(json, "detail"),
      .actionKey = json::readText(json, "action_key"),
  };
}

SellerStaffActivityPayload SellerStaffActivityPayload::fromJson(const Json& json) {
  return SellerStaffActivityPayload{
      .items = seller_json::recordList<SellerStaffActivityItem>(json, "items"),
      .pagination = ApiPagination::fromJson(seller_json::asMap(seller_json::at(json, "pagination"))),
      .filters = SellerActivityLogFilters::fromJson(seller_json::asMap(seller_json::at(json, "filters"))),
  };
}

}  // namespace kivo
