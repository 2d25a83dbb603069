#include "features/dashboard/domain/customer_service/customer_service_agent.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

CustomerServiceAgent CustomerServiceAgent::fromJson(const Json& json) {
  const Json& a = admin_json::asMap(json);
  return {admin_json::plainText(a, "id"), admin_json::plainText(a, "name"), admin_json::plainText(a, "email")};
}

}  // namespace kivo
