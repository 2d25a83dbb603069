/*
 * Builds the application root against a local fake service and checks that it takes the service
 * address from the configuration file and signs in with the current instance's token. The asset
 * folder, the instance and the token memory are process-wide, so they are set before the root is
 * created and reset at the end.
 */
#include "app/kivo_app_controller.h"

#include "core/config/app_instance.h"
#include "core/network/kivo_api_client.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/data/delivery/delivery_location_tracker.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kivo;
using namespace std::chrono_literals;

namespace {

// A configuration file that points the application at the fake service.
void writeConfig(const QString& assetFolder, const QString& apiBase) {
  // Opening a file for writing does not create missing folders, so the path has to exist first.
  QDir().mkpath(QDir(assetFolder).filePath("assets"));
  QFile file(QDir(assetFolder).filePath("assets/config.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The destructor flushes and closes the file on return, before the root reads it.
  file.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(apiBase).toUtf8());
}

}  // namespace

TEST(KivoAppController, BuildsTheRootAndRestoresThisInstancesSession) {
  test::TempHome home;
  test::FakeService service;
  ASSERT_TRUE(service.start());
  service.on("GET", "/api/user",
             test::FakeResponse::json(200, Json{{"id", 7}, {"name", "Mona"}, {"email", "mona@example.com"},
                                                {"email_verified_at", "2026-01-01T00:00:00Z"}, {"roles", {"customer"}}}));
  const QString assets = QDir(home.path()).filePath("assets_bundle");
  writeConfig(assets, service.apiBaseUrl());
  RuntimeConfig::setAssetFolder(assets);

  // Instance 2 has a token of its own; instance 1's is never sent.
  AppInstance::initWith("1", home.tempDir());
  test::runTask(AuthTokenStore::save("token-of-one"));
  AppInstance::initWith("2", home.tempDir());
  test::runTask(AuthTokenStore::save("token-of-two"));
  // The token expected below has to outlast this reset, so it comes from what was stored for
  // instance 2.
  AuthTokenStore::resetMemoryForTests();

  std::shared_ptr<KivoAppController> root = test::runTask(KivoAppController::create());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->runtimeConfig().apiBaseUrl, service.apiBaseUrl());
  ASSERT_NE(root->settings(), nullptr);
  ASSERT_NE(root->apiClient(), nullptr);
  ASSERT_NE(root->auth(), nullptr);
  ASSERT_NE(root->locationTracker(), nullptr);
  EXPECT_EQ(root->locationTracker()->heartbeatInterval(), 5s);
  EXPECT_DOUBLE_EQ(root->locationTracker()->minMovementMeters(), 5.0);
  EXPECT_EQ(root->locationTracker()->stationaryResendInterval(), 25s);
  // Creating the root configures the tracker but does not start it.
  EXPECT_FALSE(root->locationTracker()->isRunning());

  // The session is restored inside create(), so its single request is already recorded here
  // without waiting.
  const auto restores = service.requestsTo("GET", "/api/user");
  ASSERT_EQ(restores.size(), 1);
  EXPECT_EQ(restores[0].header("authorization"), "Bearer token-of-two");
  ASSERT_TRUE(root->auth()->user().has_value());
  EXPECT_EQ(root->auth()->user()->email, "mona@example.com");
  // The cookie folder carries the instance id: "2" gives cookies_2.
  EXPECT_TRUE(root->apiClient()->cookieFolderPath().endsWith("cookies_2"));

  // The root goes first, while the process-wide state it was built on is still in place.
  root.reset();
  RuntimeConfig::setAssetFolder(QString());
  AppInstance::resetForTests();
  AuthTokenStore::resetMemoryForTests();
}
