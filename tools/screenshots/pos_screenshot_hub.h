/*
 * Gathers what a hub client needs into one object whose constructor returns only after the
 * client's load has finished. The stores take their paths under the temporary home, the
 * environment points at those stores, and the manager and client are built on the environment.
 */
#pragma once

// The point-of-sale screenshot programs' seller "42": a hub client over a temporary home (its own
// preferences, protected store and snapshot folder), loaded and ready to show.

#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "support/run_task.h"

#include <QDir>
#include <QTemporaryDir>

namespace kivo {

// Declaration order matters: members are built top to bottom and destroyed in reverse. `home`
// comes first because paths are taken from it, and `hub` last because it uses the rest, so the
// folder outlives its users.
struct PosScreenshotHub {
  PosScreenshotHub()
      : preferences(QDir(home.path()).filePath(QStringLiteral("preferences.ini"))),
        protectedStore(protectedOptions()),
        environment{&preferences, &TimeSource::system(), &protectedStore,
                    QDir(home.path()).filePath(QStringLiteral("seller_pos"))},
        manager(environment),
        hub(QStringLiteral("42"), clientOptions(environment, manager)) {
    test::runTask(hub.load());
  }

  static ProtectedStoreOptions protectedOptions() {
    ProtectedStoreOptions options;
    options.keyring = test::unreachableKeyring();
    return options;
  }
  static LocalHubClientOptions clientOptions(const SellerPosHubEnvironment& environment, SellerPosHubManager& manager) {
    LocalHubClientOptions options;
    options.environment = environment;
    options.manager = &manager;
    return options;
  }

  QTemporaryDir home;
  Preferences preferences;
  ProtectedStore protectedStore;
  SellerPosHubEnvironment environment;
  SellerPosHubManager manager;
  LocalHubClient hub;
};

}  // namespace kivo
