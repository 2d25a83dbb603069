/*
 * Builds permissions and roles from JSON with the lenient seller readers; a role hands its list to
 * recordList, which runs PermissionModel::fromJson on every element, so both levels share the same
 * id rounding.
 */
#include "features/dashboard/domain/common/role_models.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

PermissionModel PermissionModel::fromJson(const Json& json) {
  return PermissionModel{
      .id = seller_json::asInt(seller_json::at(json, "id")),
      .name = json::readText(json, "name"),
  };
}

RoleModel RoleModel::fromJson(const Json& json) {
  return RoleModel{
      .id = seller_json::asInt(seller_json::at(json, "id")),
      .name = json::readText(json, "name"),
      .permissions = seller_json::recordList<PermissionModel>(json, "permissions"),
  };
}

}  // namespace kivo
