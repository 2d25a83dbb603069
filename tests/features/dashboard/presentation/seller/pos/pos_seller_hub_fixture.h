/*
 * Gives seller POS tests a real preferences file, local store and hub client in a temporary home,
 * with HTTP requests answered by a fake service. The constructor ties the preferences, clock and
 * protected store into one environment, which the hub manager and client then share. Tests seed
 * the store first and then build whatever reads from the client on top of it.
 */
#pragma once

#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "core/platform/fake_secret_keyring.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

// Seller "42" of this device: a temporary home with its preferences and local store, the hub
// client with a hub manager of its own, and the fake service behind an HTTP client.
class PosSellerHubFixture : public ::testing::Test {
protected:
  PosSellerHubFixture()
      : m_preferences(QDir(m_home.path()).filePath("pos.ini")),
        m_protected(ProtectedStoreOptions{.keyring = unreachableKeyring()}),
        m_environment{&m_preferences, &m_clock, &m_protected, QDir(m_home.path()).filePath("seller_pos")},
        m_manager(m_environment) {
    EXPECT_TRUE(m_service.start());
    m_http = makeTestHttpClient(m_service);
    LocalHubClientOptions options;
    options.environment = m_environment;
    options.manager = &m_manager;
    m_hub = std::make_unique<LocalHubClient>(QStringLiteral("42"), options);
  }

  SellerPosLocalStore store() {
    return runTask(SellerPosLocalStore::open("42", m_preferences, m_clock, m_environment.storeFolder));
  }
  // The update ignores the stored state and returns the given snapshot, so seeding replaces
  // earlier contents instead of merging.
  void seed(const SellerPosSnapshot& snapshot) {
    runTask(store().update([snapshot](const SellerPosSnapshot&) { return snapshot; }));
  }

  // Members are built top to bottom and destroyed in reverse: the home must exist before paths are
  // taken from it, and the client must go before the manager it points to.
  TempHome m_home;
  ManualTimeSource m_clock;
  Preferences m_preferences;
  ProtectedStore m_protected;
  SellerPosHubEnvironment m_environment;
  SellerPosHubManager m_manager;
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<LocalHubClient> m_hub;
};

}  // namespace kivo::test
