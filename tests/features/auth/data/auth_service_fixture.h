/*
 * Supplies tests with a fake HTTP service that is already running, and a client and repository
 * that call it. Process-wide state (token memory, preferences, protected store) is reset before
 * the client is built, and token memory and the protected store again at the end, so one test's
 * token does not reach the next. The service must start before the client is built, because its
 * base URL goes into the client's options.
 */
#pragma once

// A signed-out application over the fake service: private folders, a protected store without a
// keyring, the API client and the auth repository talking real HTTP to 127.0.0.1.

#include "core/network/kivo_api_client.h"
#include "support/task_outcome.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/data/auth_token_store.h"
#include "support/fake_service.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

class AuthServiceFixture : public ::testing::Test {
protected:
  AuthServiceFixture() {
    AuthTokenStore::resetMemoryForTests();
    Preferences::resetInstanceForTests();
    ProtectedStoreOptions options;
    options.keyring = unreachableKeyring();
    ProtectedStore::setInstanceForTests(std::make_unique<ProtectedStore>(options));
    EXPECT_TRUE(m_service.start());
    // The cookie value is percent-encoded: csrf%3Dvalue decodes to csrf=value, so the two forms
    // can be told apart in a request.
    m_service.on("GET", "/sanctum/csrf-cookie",
                 FakeResponse(204).withCookie("XSRF-TOKEN", "csrf%3Dvalue").withCookie("kivo_session", "s1"));
    m_client = clientFor(QUrl(m_service.baseUrl()));
    m_repository = std::make_unique<AuthRepository>(m_client->httpClient(),
                                                    [this] { return m_client->clearPersistedSession(); });
  }
  ~AuthServiceFixture() override {
    // The repository holds a callback that captures this and reaches through m_client, so it goes
    // first, while the client still exists.
    m_repository.reset();
    m_client.reset();
    AuthTokenStore::resetMemoryForTests();
    ProtectedStore::setInstanceForTests(nullptr);
  }

  // An API client over `backend` + "/api", reading and clearing the stored token.
  std::unique_ptr<KivoApiClient> clientFor(const QUrl& backend) {
    KivoApiClientOptions options;
    options.apiBaseUrl = QUrl(backend.toString() + QStringLiteral("/api"));
    options.backendBaseUri = backend;
    options.languageCode = [] { return QStringLiteral("en"); };
    // The lambda asks the store at each call instead of copying a token now, so a later sign-in is
    // seen by the same client.
    options.accessToken.token = [] { return AuthTokenStore::token(); };
    options.accessToken.clear = [] { return AuthTokenStore::clear(); };
    options.supportFolder = m_home.dataDir();
    return KivoApiClient::createWith(std::move(options));
  }

  // A backend address where nothing listens.
  static QUrl unreachableBackend() {
    // Starting the service first yields a real port number; stopping it then frees that port.
    FakeService closed;
    closed.start();
    const QUrl url(closed.baseUrl());
    closed.stop();
    return url;
  }

  static Json userJson(const char* id, bool blocked = false) {
    return Json{{"id", id}, {"full_name", "Mona Adel"}, {"email", "mona@example.com"}, {"roles", Json::array({"customer"})},
                {"is_blocked", blocked}};
  }
  static FakeResponse tokenReply(const char* token) { return FakeResponse::json(200, Json{{"data", {{"token", token}}}}); }

  TempHome m_home;
  FakeService m_service;
  std::unique_ptr<KivoApiClient> m_client;
  std::unique_ptr<AuthRepository> m_repository;
};

}  // namespace kivo::test
