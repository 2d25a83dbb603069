/*
 * Checks that app instances on one machine keep separate sign-in sessions. Each client is made for
 * the slot that AppInstance holds at that moment and stores its cookies in a folder of that slot.
 * A fake service hands out a session cookie naming the caller and repeats back the one it
 * receives, which shows whose session a client really sends. The tests follow it through sign-in,
 * restart and sign-out, including a sign-out whose token store fails.
 */
#include "core/config/app_instance.h"
#include "core/network/kivo_api_client.h"
#include "core/network/persistent_cookie_jar.h"
#include "support/task_outcome.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "support/fake_service.h"
#include "support/temp_home.h"

#include <QDir>
#include <QNetworkCookie>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runToOutcome;

class KivoApiClientTest : public ::testing::Test {
protected:
  // The process-wide store is replaced before any client exists, with a keyring that cannot be
  // reached, so the tests do not depend on the keyring of the machine.
  void SetUp() override {
    ProtectedStoreOptions options;
    options.keyring = test::unreachableKeyring();
    ProtectedStore::setInstanceForTests(std::make_unique<ProtectedStore>(options));
    ASSERT_TRUE(m_service.start());
    // The x-instance header ends up in the cookie, for example "for-one", so a later reading tells
    // which sign-in it came from.
    m_service.on("GET", "/api/login", [](const test::RecordedRequest& r) {
      return FakeResponse::json(200, Json::object()).withCookie("kivo_session", "for-" + r.header("x-instance"));
    });
    m_service.on("GET", "/api/whoami", [](const test::RecordedRequest& r) {
      return FakeResponse::json(200, Json{{"session", r.cookie("kivo_session").toStdString()}});
    });
  }
  // Both are process-wide; left in place, they would carry over into the next test.
  void TearDown() override {
    AppInstance::resetForTests();
    ProtectedStore::setInstanceForTests(nullptr);
  }

  // The slot must be set before createWith, which takes the cookie folder from it. A client made
  // earlier keeps its own folder when the slot changes afterwards.
  std::unique_ptr<KivoApiClient> clientInSlot(const char* slot) {
    AppInstance::initWith(QString::fromLatin1(slot), QString());
    KivoApiClientOptions options;
    options.apiBaseUrl = QUrl(m_service.apiBaseUrl());
    options.backendBaseUri = QUrl(m_service.baseUrl());
    options.languageCode = [] { return QStringLiteral("en"); };
    options.accessToken.token = [] { return std::optional<QString>(); };
    options.accessToken.clear = [this]() -> QCoro::Task<void> {
      // The co_return below is what makes this lambda a coroutine, as its return type requires.
      ++m_tokenClears;
      co_return;
    };
    options.supportFolder = m_home.dataDir();
    return KivoApiClient::createWith(std::move(options));
  }

  // A failed request gives "failed" and a request without a session cookie gives an empty text, so
  // the two cannot be confused.
  QByteArray sessionSeenBy(KivoApiClient& client) {
    auto out = runToOutcome(client.httpClient().get("/whoami"));
    return out->value ? QByteArray::fromStdString(out->value->data.value("session", "")) : QByteArray("failed");
  }

  test::TempHome m_home;
  test::FakeService m_service;
  int m_tokenClears = 0;
};

TEST_F(KivoApiClientTest, EachInstanceKeepsItsOwnCookieFolderAndSignOutRemovesOnlyItsOwn) {
  auto first = clientInSlot("1");
  auto second = clientInSlot("2");
  EXPECT_EQ(QFileInfo(first->cookieFolderPath()).fileName(), QStringLiteral("cookies"));
  EXPECT_EQ(QFileInfo(second->cookieFolderPath()).fileName(), QStringLiteral("cookies_2"));

  RequestOptions one;
  one.headers = {{"x-instance", "one"}};
  RequestOptions two;
  two.headers = {{"x-instance", "two"}};
  ASSERT_TRUE(runToOutcome(first->httpClient().get("/login", one))->value);
  ASSERT_TRUE(runToOutcome(second->httpClient().get("/login", two))->value);
  EXPECT_EQ(sessionSeenBy(*first), "for-one");
  EXPECT_EQ(sessionSeenBy(*second), "for-two");
  EXPECT_TRUE(QDir(first->cookieFolderPath()).exists());
  EXPECT_TRUE(QDir(second->cookieFolderPath()).exists());

  // Signing out the second client clears the token once and removes cookies_2. Its next request
  // carries no session, while the first still sends "for-one".
  auto cleared = runToOutcome(test::asBool(second->clearPersistedSession()));
  ASSERT_TRUE(cleared->value);
  EXPECT_EQ(m_tokenClears, 1);
  EXPECT_FALSE(QDir(second->cookieFolderPath()).exists());
  EXPECT_TRUE(QDir(first->cookieFolderPath()).exists());
  EXPECT_EQ(sessionSeenBy(*second), "");
  EXPECT_EQ(sessionSeenBy(*first), "for-one");
}

TEST_F(KivoApiClientTest, ANewClientOfTheSameInstanceSendsTheStoredSession) {
  {
    // The inner block destroys this client before the next is made, so the session can reach the
    // new one only through what was stored in the folder.
    auto client = clientInSlot("1");
    RequestOptions one;
    one.headers = {{"x-instance", "one"}};
    ASSERT_TRUE(runToOutcome(client->httpClient().get("/login", one))->value);
  }
  auto restarted = clientInSlot("1");
  EXPECT_EQ(sessionSeenBy(*restarted), "for-one");
}

// Sign-out must not report success when the token could not be removed.
TEST_F(KivoApiClientTest, ATokenStoreFailureIsPassedOnFromSignOut) {
  KivoApiClientOptions options;
  auto failing = [] () -> QCoro::Task<void> {
    // The co_return after the throw is not reached, but it makes the lambda a coroutine: the
    // exception is then kept in the task and met by whoever awaits it, instead of leaving the
    // call.
    throw std::runtime_error("store locked");
    co_return;
  };
  AppInstance::initWith(QStringLiteral("3"), QString());
  options.apiBaseUrl = QUrl(m_service.apiBaseUrl());
  options.backendBaseUri = QUrl(m_service.baseUrl());
  options.accessToken.clear = failing;
  options.supportFolder = m_home.dataDir();
  auto broken = KivoApiClient::createWith(std::move(options));
  auto out = runToOutcome(test::asBool(broken->clearPersistedSession()));
  EXPECT_TRUE(out->error);
}

// The support folder is left unset; the failure comes from createWith itself, before there is a
// client to send anything.
TEST(KivoApiClientCreation, FailsWithoutAnApplicationSupportFolder) {
  KivoApiClientOptions options;
  options.apiBaseUrl = QUrl("http://127.0.0.1:1/api");
  EXPECT_ANY_THROW(KivoApiClient::createWith(options));
}

// An empty list gives nullopt and not a default value such as 0 or an empty string.
TEST(FirstOrNull, GivesTheFirstElementOrNone) {
  EXPECT_EQ(firstOrNull(std::vector<int>{4, 5}), 4);
  EXPECT_EQ(firstOrNull(QStringList{}), std::nullopt);
}

}  // namespace
}  // namespace kivo
