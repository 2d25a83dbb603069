#pragma once

#include "features/dashboard/domain/common/role_models.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The administration's staff roles and permissions under /roles and /permissions. Holds only the
// HTTP client; transport and status failures reach the caller as the client's exceptions, and a
// successful reply of the wrong shape fails with a StateError naming the operation.
class RolesRepository {
public:
  explicit RolesRepository(KivoHttpClient& http) : m_http(&http) {}

  // A reply that is not a list fails with "Unexpected roles response".
  QCoro::Task<std::vector<RoleModel>> fetchRoles();
  // A reply that is not a list fails with "Unexpected permissions response".
  QCoro::Task<std::vector<PermissionModel>> fetchPermissions();
  // POST /roles with {"name"} (as typed).
  QCoro::Task<RoleModel> createRole(QString name);
  // PUT /roles/{id} with {"name"} (as typed).
  QCoro::Task<RoleModel> updateRole(std::int64_t id, QString name);
  // DELETE /roles/{id}; whatever a successful reply holds is ignored.
  QCoro::Task<void> deleteRole(std::int64_t id);
  // POST /roles/{id}/permissions with the role's complete list of permission ids, [] included.
  QCoro::Task<RoleModel> assignPermissions(std::int64_t id, std::vector<std::int64_t> permissionIds);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
