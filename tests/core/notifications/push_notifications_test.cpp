#include "core/notifications/push_notifications.h"

#include "core/network/kivo_http_client.h"
#include "core/notifications/device_tokens_repository.h"
#include "core/notifications/push_token_provider.h"
#include "core/settings/preferences.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QNetworkCookieJar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::FakeService;
using test::ManualTimeSource;
using test::runTask;

// A provider that answers from a script (the last answer repeats) and records when it was asked.
class ScriptedTokenProvider final : public PushTokenProvider {
public:
  struct Answer {
    bool fails = false;
    std::optional<QString> token;
  };
  ScriptedTokenProvider(ManualTimeSource& clock, std::deque<Answer> answers) : m_clock(clock), m_answers(std::move(answers)) {}

  QCoro::Task<std::optional<QString>> currentToken() override {
    askedAtMs.push_back(m_clock.nowMs());
    const Answer answer = m_answers.size() > 1 ? next() : m_answers.front();
    if (answer.fails) throw std::runtime_error("no messaging service");
    co_return answer.token;
  }

  std::vector<qint64> askedAtMs;

private:
  Answer next() {
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  ManualTimeSource& m_clock;
  std::deque<Answer> m_answers;
};

const ScriptedTokenProvider::Answer kFails{true, std::nullopt};
ScriptedTokenProvider::Answer token(const char* text) { return {false, QString(text)}; }

class PushNotificationsTest : public ::testing::Test {
protected:
  PushNotificationsTest() : m_preferences(m_dir.filePath("prefs.ini")) {
    EXPECT_TRUE(m_service.start());
    m_service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "csrf"));
    m_service.on("POST", "/api/device-tokens", FakeResponse::json(201, Json{{"ok", true}}));
    m_http = test::makeTestHttpClient(m_service);
    m_repository = std::make_unique<DeviceTokensRepository>(*m_http);
  }

  std::unique_ptr<PushNotifications> service(std::shared_ptr<PushTokenProvider> provider,
                                             PackageVersionInfo version = {"1.4.0", "12"},
                                             QLocale system = QLocale(QLocale::English, QLocale::UnitedStates)) {
    PushNotificationsOptions options;
    options.tokenProvider = std::move(provider);
    options.packageVersion = [version] { return version; };
    options.preferences = &m_preferences;
    options.systemLocale = system;
    options.timeSource = &m_clock;
    auto push = std::make_unique<PushNotifications>(*m_repository, std::move(options));
    runTask(push->initialize());
    return push;
  }

  std::shared_ptr<ScriptedTokenProvider> provider(std::deque<ScriptedTokenProvider::Answer> answers) {
    return std::make_shared<ScriptedTokenProvider>(m_clock, std::move(answers));
  }

  QList<test::RecordedRequest> registrations() const { return m_service.requestsTo("POST", "/api/device-tokens"); }

  QTemporaryDir m_dir;
  Preferences m_preferences;
  ManualTimeSource m_clock;
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<DeviceTokensRepository> m_repository;
};

TEST_F(PushNotificationsTest, SyncBeforeInitializeDoesNothing) {
  auto tokens = provider({token("abc")});
  PushNotificationsOptions options;
  options.tokenProvider = tokens;
  options.timeSource = &m_clock;
  PushNotifications push(*m_repository, options);
  runTask(push.syncToken());
  EXPECT_TRUE(tokens->askedAtMs.empty());
  EXPECT_FALSE(push.hasPendingRetry());
}

TEST_F(PushNotificationsTest, WithoutAMessagingPluginTheTokenRequestFailsAndIsRetried) {
  PushNotificationsOptions options;  // the host's plugin: none in tests
  options.timeSource = &m_clock;
  options.preferences = &m_preferences;
  PushNotifications push(*m_repository, options);
  runTask(push.initialize());
  runTask(push.syncToken());
  EXPECT_TRUE(push.hasPendingRetry());
  EXPECT_EQ(push.retryAttempts(), 1);
  EXPECT_TRUE(registrations().isEmpty());
}

TEST_F(PushNotificationsTest, AFailingProviderIsRetriedEightTimesOnTheFixedSchedule) {
  auto tokens = provider({kFails});
  auto push = service(tokens);
  const qint64 start = m_clock.nowMs();
  runTask(push->syncToken());
  m_clock.advance(300s);
  std::vector<qint64> offsets;
  for (qint64 at : tokens->askedAtMs) offsets.push_back((at - start) / 1000);
  EXPECT_EQ(offsets, (std::vector<qint64>{0, 5, 10, 15, 35, 55, 75, 95, 115}));
  EXPECT_EQ(push->retryAttempts(), 8);
  EXPECT_FALSE(push->hasPendingRetry());

  // The schedule is spent: a later sync makes one attempt and arms nothing.
  runTask(push->syncToken());
  m_clock.advance(300s);
  EXPECT_EQ(tokens->askedAtMs.size(), 10u);
  EXPECT_EQ(m_clock.pendingTimerCount(), 0);
}

TEST_F(PushNotificationsTest, ABlankTokenCountsAsMissing) {
  auto tokens = provider({token("   "), token(" tok-1 ")});
  auto push = service(tokens);
  runTask(push->syncToken());
  EXPECT_TRUE(registrations().isEmpty());
  EXPECT_EQ(push->retryAttempts(), 1);
  m_clock.advance(5s);
  ASSERT_TRUE(m_service.waitForRequests(2));  // the CSRF cookie, then the registration
  ASSERT_EQ(registrations().size(), 1);
  EXPECT_EQ(registrations()[0].json()->value("token", ""), "tok-1");
  // The timer-started attempt is not awaited by anyone: let its reply come back.
  QElapsedTimer waited;
  waited.start();
  while (push->retryAttempts() != 0 && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  EXPECT_EQ(push->retryAttempts(), 0);
}

TEST_F(PushNotificationsTest, ASyncDuringAPendingRetryArmsNoSecondTimer) {
  auto tokens = provider({kFails});
  auto push = service(tokens);
  runTask(push->syncToken());
  m_clock.advance(2s);
  runTask(push->syncToken());  // immediate attempt, fails, the pending timer stays the only one
  EXPECT_EQ(tokens->askedAtMs.size(), 2u);
  EXPECT_EQ(push->retryAttempts(), 1);
  EXPECT_EQ(m_clock.pendingTimerCount(), 1);
  m_clock.advance(3s);  // the original timer still fires at +5 s
  EXPECT_EQ(tokens->askedAtMs.size(), 3u);
  EXPECT_EQ(push->retryAttempts(), 2);
}

TEST_F(PushNotificationsTest, DisposeCancelsAndSignOutKeepsThePendingRetry) {
  auto tokens = provider({kFails});
  auto push = service(tokens);
  runTask(push->syncToken());
  runTask(push->clearToken());
  EXPECT_TRUE(push->hasPendingRetry());
  runTask(push->dispose());
  EXPECT_FALSE(push->hasPendingRetry());
  m_clock.advance(60s);
  EXPECT_EQ(tokens->askedAtMs.size(), 1u);
}

TEST_F(PushNotificationsTest, SendsTheRegistrationBodyInItsOrder) {
  struct Case {
    PackageVersionInfo version;
    const char* expected;
  };
  const Case cases[] = {
      {{"1.4.0", "12"},
       R"({"token":"tok","platform":"unknown","locale":"en","app_version":"1.4.0+12","supports_admin_order_alarm":true,"order_alert_channel":"kivo.seller.orders.v4"})"},
      {{" 1.4.0 ", "  "},
       R"({"token":"tok","platform":"unknown","locale":"en","app_version":"1.4.0","supports_admin_order_alarm":true,"order_alert_channel":"kivo.seller.orders.v4"})"},
      {{"", "12"},
       R"({"token":"tok","platform":"unknown","locale":"en","supports_admin_order_alarm":true,"order_alert_channel":"kivo.seller.orders.v4"})"},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    auto push = service(provider({token(" tok ")}), c.version);
    runTask(push->syncToken());
    ASSERT_EQ(registrations().size(), 1);
    EXPECT_EQ(registrations()[0].json()->dump(), c.expected);
  }
}

TEST_F(PushNotificationsTest, AFailingVersionLookupOmitsTheVersion) {
  PushNotificationsOptions options;
  options.tokenProvider = provider({token("tok")});
  options.packageVersion = []() -> PackageVersionInfo { throw std::runtime_error("no package info"); };
  options.preferences = &m_preferences;
  options.timeSource = &m_clock;
  PushNotifications push(*m_repository, options);
  runTask(push.initialize());
  runTask(push.syncToken());
  ASSERT_EQ(registrations().size(), 1);
  EXPECT_FALSE(registrations()[0].json()->contains("app_version"));
}

TEST_F(PushNotificationsTest, ARejectedRegistrationStillResetsTheRetries) {
  m_service.on("POST", "/api/device-tokens", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  auto push = service(provider({kFails, token("tok")}));
  runTask(push->syncToken());
  EXPECT_EQ(push->retryAttempts(), 1);
  runTask(push->syncToken());  // succeeds in getting a token; the service says no
  EXPECT_EQ(registrations().size(), 1);
  EXPECT_EQ(push->retryAttempts(), 0);
  EXPECT_FALSE(push->hasPendingRetry());
}

TEST_F(PushNotificationsTest, LocaleComesFromTheStoredChoiceElseTheSystemLanguage) {
  struct Case {
    std::optional<qint64> stored;
    QLocale system;
    const char* expected;
  };
  const Case cases[] = {
      {1, QLocale(QLocale::Arabic, QLocale::Egypt), "en"},
      {2, QLocale(QLocale::English, QLocale::UnitedStates), "ar"},
      {0, QLocale(QLocale::Arabic, QLocale::Egypt), "ar"},
      {0, QLocale(QLocale::French, QLocale::France), "ar"},
      {0, QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
      {std::nullopt, QLocale(QLocale::English, QLocale::Australia), "en"},
      {7, QLocale(QLocale::German, QLocale::Germany), "ar"},
  };
  for (const Case& c : cases) {
    if (c.stored) {
      m_preferences.setInt("kivo.locale", *c.stored);
    } else {
      m_preferences.remove("kivo.locale");
    }
    auto push = service(provider({kFails}), {}, c.system);
    EXPECT_EQ(runTask(push->preferredLanguageCode()), c.expected) << c.system.name().toStdString();
  }
}

}  // namespace
}  // namespace kivo
