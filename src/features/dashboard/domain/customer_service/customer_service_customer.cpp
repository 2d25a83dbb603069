#include "features/dashboard/domain/customer_service/customer_service_customer.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

CustomerServiceCustomerRow CustomerServiceCustomerRow::fromJson(const Json& json) {
  const Json& c = admin_json::asMap(json);
  return {admin_json::plainText(c, "id"),
          admin_json::plainText(c, "name"),
          admin_json::plainText(c, "email"),
          admin_json::asInt(admin_json::at(c, "orders")),
          admin_json::plainText(c, "spent"),
          admin_json::plainText(c, "joinedAt")};
}

CustomerServiceCustomerDetails CustomerServiceCustomerDetails::fromJson(const Json& json) {
  const Json& c = admin_json::asMap(json);
  CustomerServiceCustomerDetails r;
  r.id = admin_json::plainText(c, "id");
  r.name = admin_json::plainText(c, "name");
  r.email = admin_json::plainText(c, "email");
  r.phone = admin_json::plainText(c, "phone");
  r.city = admin_json::plainText(c, "city");
  r.address = admin_json::plainText(c, "address");
  r.totalOrders = admin_json::asInt(admin_json::at(c, "totalOrders"));
  r.totalSpent = admin_json::plainText(c, "totalSpent");
  r.joinedAt = admin_json::plainText(c, "joinedAt");
  r.isBlocked = json::readStrictBool(c, "isBlocked").value_or(false);
  if (const Json* wallet = admin_json::nullableMap(admin_json::at(c, "wallet")); wallet && !wallet->empty()) {
    static_cast<void>(json::readStrictBool(*wallet, "isBlocked"));  // checked, not kept
    r.walletBalance = admin_json::asDouble(admin_json::at(*wallet, "balance"));
  }
  return r;
}

CustomerServiceCustomerOrderRow CustomerServiceCustomerOrderRow::fromJson(const Json& json) {
  const Json& o = admin_json::asMap(json);
  return {admin_json::plainText(o, "id"), admin_json::plainText(o, "date"), admin_json::plainText(o, "total"),
          admin_json::asInt(admin_json::at(o, "items")), admin_json::plainText(o, "status")};
}

CustomerServiceCustomerDetailsPayload CustomerServiceCustomerDetailsPayload::fromJson(const Json& json) {
  const Json& p = admin_json::asMap(json);
  return {CustomerServiceCustomerDetails::fromJson(admin_json::at(p, "customer")),
          admin_json::mappedRecords<CustomerServiceCustomerOrderRow>(json::find(p, "orders"))};
}

}  // namespace kivo
