#pragma once

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/customer_session_reset.h"
#include "support/demo_client_config.h"
#include "support/fake_service.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace kivo::test {

// Points the whole program at `service` as scripts/run.sh points it at the demo: an asset bundle
// under `home` whose config.json holds the demo's settings for the service's API, a fresh instance
// and an empty token store. False when the file cannot be written.
inline bool pointProgramAtService(const QString& home, const FakeService& service) {
  const QString bundle = QDir(home).filePath(QStringLiteral("bundle"));
  QDir().mkpath(bundle + QStringLiteral("/assets"));
  QFile config(bundle + QStringLiteral("/assets/config.json"));
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write(demoClientConfig(service.apiBaseUrl()));
  config.close();
  RuntimeConfig::setAssetFolder(bundle);
  AppInstance::resetForTests();
  AuthTokenStore::resetMemoryForTests();
  return true;
}

// Closes the program that pointProgramAtService pointed at the service, signing its user out,
// and forgets the bundle, the tokens and the customer's stores, for the next test.
inline void closeProgram(std::unique_ptr<KivoApp>& app, std::shared_ptr<KivoAppController>& controller) {
  app.reset();
  if (controller) runTask(controller->auth()->logout());
  controller.reset();
  RuntimeConfig::setAssetFolder(QString());
  AuthTokenStore::resetMemoryForTests();
  CustomerSessionReset::clearCustomerStores();
}

// The program's options for a test: no URL scheme, alert sounds, push service or link handling.
inline KivoAppOptions quietProgramOptions() {
  KivoAppOptions options;
  options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
  options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
  options.startPushService = false;
  options.startLinkHandling = false;
  return options;
}

}  // namespace kivo::test
