#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One permission key of the service ("roles.view", "permissions.assign").
struct PermissionModel {
  std::int64_t id = 0;
  QString name;  // the service's key, as sent

  // Ids through the rounding reader (7.6 gives 8, the text "7" gives 7); never fails.
  static PermissionModel fromJson(const Json& json);
  bool operator==(const PermissionModel&) const = default;
};

// A staff role with the permissions attached to it.
struct RoleModel {
  std::int64_t id = 0;
  QString name;
  std::vector<PermissionModel> permissions;  // in the order received

  // A "permissions" value that is not a list gives none; an entry that is not an object gives
  // a permission of defaults. Never fails.
  static RoleModel fromJson(const Json& json);
  bool operator==(const RoleModel&) const = default;
};

}  // namespace kivo
