#include "features/dashboard/domain/admin/people/admin_people_records.h"

#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

AdminCustomerRow AdminCustomerRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminCustomerRow r;
  r.id = plainText(json, "id");
  r.name = plainText(json, "name");
  r.email = plainText(json, "email");
  r.orders = asInt(at(json, "orders"));
  r.spent = plainText(json, "spent");
  r.joinedAt = plainText(json, "joinedAt");
  r.imageUrl = strictOptionalText(json, {"image_url"});
  return r;
}

AdminCustomerDetailsCustomer AdminCustomerDetailsCustomer::fromJson(const Json& json) {
  using namespace admin_json;
  AdminCustomerDetailsCustomer c;
  c.id = plainText(json, "id");
  c.name = plainText(json, "name");
  c.email = plainText(json, "email");
  c.phone = plainText(json, "phone");
  c.city = plainText(json, "city");
  c.address = plainText(json, "address");
  c.totalOrders = asInt(at(json, "totalOrders"));
  c.totalSpent = plainText(json, "totalSpent");
  c.joinedAt = plainText(json, "joinedAt");
  c.freeDeliveryOrdersRemaining = asInt(at(json, "freeDeliveryOrdersRemaining"));
  c.rewardPoints = asInt(firstValue(json, {"rewardPoints", "points_balance", "points"}));
  c.imageUrl = strictOptionalText(json, {"image_url"});
  return c;
}

AdminCustomerOrderSummary AdminCustomerOrderSummary::fromJson(const Json& json) {
  using namespace admin_json;
  AdminCustomerOrderSummary o;
  o.id = plainText(json, "id");
  o.date = plainText(json, "date");
  o.total = plainText(json, "total");
  o.items = asInt(at(json, "items"));
  o.status = plainText(json, "status");
  o.storeName = textOr(json, {"store_name", "seller", "store"});
  return o;
}

AdminCustomerDetails AdminCustomerDetails::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  return AdminCustomerDetails{AdminCustomerDetailsCustomer::fromJson(asMap(at(body, "customer"))),
                              mappedRecords<AdminCustomerOrderSummary>(json::find(body, "orders"))};
}

AdminUserRow AdminUserRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminUserRow u;
  u.id = asInt(at(json, "id"));
  u.name = plainText(json, "name");
  u.email = plainText(json, "email");
  u.phone = optionalText(json, "phone");
  u.roles = textFormsKeepingNull(at(json, "roles"));
  u.createdAt = plainText(json, "created_at");
  u.governorateId = presentInt(json, "governorate_id");
  u.governorate = optionalText(json, "governorate");
  if (const Json* assigned = nullableMap(at(json, "assigned_governorate"))) {
    u.assignedGovernorateNameAr = optionalText(*assigned, "name_ar");
  }
  return u;
}

}  // namespace kivo
