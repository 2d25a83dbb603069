/*
 * Runs the roles repository against a fake HTTP service and checks both directions: how replies
 * turn into role and permission models, and which requests the changes send. Each test first
 * registers the replies for its routes, then runs the repository's coroutines to their end with
 * runTask. Elements of a list are read leniently, while a reply whose outer shape is wrong raises
 * a StateError and an HTTP failure an ApiException.
 */
#include "features/dashboard/data/common/roles_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class RolesRepositoryTest : public test::RepositoryTest<RolesRepository> {};

TEST_F(RolesRepositoryTest, RolesReadLenientlyWithRoundedIds) {
  m_service.on("GET", "/api/roles", FakeResponse::json(200, Json::parse(R"([
    {"id": "7", "name": 12, "permissions": [{"id": 7.6, "name": "roles.view"}, "x"]},
    {"id": 7.6, "name": " Admin ", "permissions": null},
    3])")));
  const std::vector<RoleModel> roles = runTask(m_repository->fetchRoles());
  ASSERT_EQ(roles.size(), 3u);
  // Ids are taken from texts and rounded, so "7" gives 7 and 7.6 gives 8, and the number 12
  // becomes the name "12". An element that is no object, like "x" here or 3 below, keeps its place
  // as a default model.
  EXPECT_EQ(roles[0], (RoleModel{7, "12", {PermissionModel{8, "roles.view"}, PermissionModel{}}}));
  EXPECT_EQ(roles[1], (RoleModel{8, " Admin ", {}}));
  EXPECT_EQ(roles[2], RoleModel{});

  m_service.on("GET", "/api/permissions",
               FakeResponse::json(200, Json::parse(R"([{"id": 1, "name": "permissions.assign"}, null])")));
  EXPECT_EQ(runTask(m_repository->fetchPermissions()),
            (std::vector<PermissionModel>{{1, "permissions.assign"}, {}}));
}

TEST_F(RolesRepositoryTest, RepliesOfTheWrongShapeFailWithTheirOwnText) {
  // The wildcard serves the two reads, which want an array and get an object. The three routes
  // after it give the writes something that is no object: an array or a bare string.
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::parse(R"({"roles": []})")));
  m_service.on("POST", "/api/roles", FakeResponse::json(200, Json::array()));
  m_service.on("PUT", "/api/roles/3", FakeResponse::text(200, "\"ok\""));
  m_service.on("POST", "/api/roles/3/permissions", FakeResponse::json(200, Json::array({1})));
  struct Case {
    QString message;
    std::function<QCoro::Task<void>()> call;
  };
  const Case cases[] = {
      {"Unexpected roles response", [this] { return test::discard(m_repository->fetchRoles()); }},
      {"Unexpected permissions response", [this] { return test::discard(m_repository->fetchPermissions()); }},
      {"Unexpected role create response", [this] { return test::discard(m_repository->createRole("x")); }},
      {"Unexpected role update response", [this] { return test::discard(m_repository->updateRole(3, "x")); }},
      {"Unexpected assign permissions response",
       [this] { return test::discard(m_repository->assignPermissions(3, std::vector<std::int64_t>{1})); }},
  };
  for (const auto& [message, call] : cases) {
    try {
      // The call is made inside the try, so an error counts whether it is raised on starting the
      // task or on running it.
      runTask(call());
      ADD_FAILURE() << message.toStdString() << " was not raised";
    } catch (const StateError& error) {
      EXPECT_EQ(error.message(), message);
    }
  }
}

TEST_F(RolesRepositoryTest, ChangesSendTheNameAsTypedAndTheWholePermissionList) {
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::parse(R"({"id": 4, "name": "Ops"})")));
  // The body is not JSON, and deleteRole must still succeed, so it may not parse the reply.
  m_service.on("DELETE", "/api/roles/4", FakeResponse::text(200, "not json"));
  EXPECT_EQ(runTask(m_repository->createRole(" Ops ")).id, 4);
  // The name comes from the reply ("Ops"), not from the argument "Ops 2".
  EXPECT_EQ(runTask(m_repository->updateRole(4, "Ops 2")).name, "Ops");
  runTask(m_repository->deleteRole(4));
  runTask(m_repository->assignPermissions(4, {}));
  runTask(m_repository->assignPermissions(4, {1, 2, 9}));
  QList<QByteArray> sent;
  for (const auto& request : m_service.requests()) {
    if (request.path.startsWith(QLatin1String("/api/"))) sent.append(request.method + " " + request.target + " " + request.body);
  }
  // An empty permission list is sent as [], which is a real request and not a skipped one. The
  // delete has no body, hence the trailing space in its line.
  EXPECT_EQ(sent, (QList<QByteArray>{R"(POST /api/roles {"name":" Ops "})", R"(PUT /api/roles/4 {"name":"Ops 2"})",
                                     "DELETE /api/roles/4 ", R"(POST /api/roles/4/permissions {"permission_ids":[]})",
                                     R"(POST /api/roles/4/permissions {"permission_ids":[1,2,9]})"}));

  m_service.on("GET", "/api/roles", FakeResponse::json(500, Json{{"message", "down"}}));
  EXPECT_THROW(runTask(m_repository->fetchRoles()), ApiException);
}

}  // namespace
}  // namespace kivo
