/*
 * Serves the role and permission calls, with one HTTP request behind each method. Paths and name
 * bodies come from small helpers, and replies go through roleListOf or roleOf, which test the
 * outer JSON shape before any model is built. Each caller passes its own message to these helpers,
 * so the error tells which operation got the odd reply. Deleting a role is the one call that skips
 * this step, as it reads nothing back.
 */
#include "features/dashboard/data/common/roles_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

QString rolePath(std::int64_t id) { return QStringLiteral("/roles/") + QString::number(id); }

Json nameBody(const QString& name) {
  Json body = Json::object();
  body["name"] = name.toStdString();
  return body;
}

// Only the outer array is checked here; an empty one gives an empty vector. Each element passes
// through asMap before T::fromJson, and an exception from any element ends the whole call, so
// callers never get part of a list.
template <typename T>
std::vector<T> roleListOf(const Json& data, const char* unexpected) {
  if (!data.is_array()) throw StateError(QString::fromLatin1(unexpected));
  std::vector<T> records;
  records.reserve(data.size());
  for (const Json& element : data) records.push_back(T::fromJson(seller_json::asMap(element)));
  return records;
}

// The role must be the top-level object of the reply; null, an array or a text is refused before
// fromJson sees it.
RoleModel roleOf(const Json& data, const char* unexpected) {
  if (!data.is_object()) throw StateError(QString::fromLatin1(unexpected));
  return RoleModel::fromJson(data);
}

}  // namespace

QCoro::Task<std::vector<RoleModel>> RolesRepository::fetchRoles() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/roles"));
  co_return roleListOf<RoleModel>(response.data, "Unexpected roles response");
}

QCoro::Task<std::vector<PermissionModel>> RolesRepository::fetchPermissions() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/permissions"));
  co_return roleListOf<PermissionModel>(response.data, "Unexpected permissions response");
}

QCoro::Task<RoleModel> RolesRepository::createRole(QString name) {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/roles"), nameBody(name));
  co_return roleOf(response.data, "Unexpected role create response");
}

QCoro::Task<RoleModel> RolesRepository::updateRole(std::int64_t id, QString name) {
  const HttpResponse response = co_await m_http->put(rolePath(id), nameBody(name));
  co_return roleOf(response.data, "Unexpected role update response");
}

QCoro::Task<void> RolesRepository::deleteRole(std::int64_t id) { co_await m_http->del(rolePath(id)); }

QCoro::Task<RoleModel> RolesRepository::assignPermissions(std::int64_t id, std::vector<std::int64_t> permissionIds) {
  Json body = Json::object();
  // Set to an array before the loop, so an empty id list still goes out as []. With push_back
  // alone the key would be missing for a role that is to have no permissions.
  body["permission_ids"] = Json::array();
  for (const std::int64_t permissionId : permissionIds) body["permission_ids"].push_back(permissionId);
  const HttpResponse response = co_await m_http->post(rolePath(id) + QStringLiteral("/permissions"), std::move(body));
  co_return roleOf(response.data, "Unexpected assign permissions response");
}

}  // namespace kivo
