/*
 * Drives the update gate against a local fake service and a hand-moved clock. A test sets the
 * version answer, builds the gate, which starts its check during construction, then turns the
 * event loop until the expected state is reached. Two kinds of time are in play: settle runs on
 * the real clock for network and dialog work, while retry countdowns move through m_time.advance.
 * Opened addresses are recorded instead of launched, so the length of m_opened serves as the count
 * of launch attempts that got that far.
 */
#include "core/widgets/update_gate/kivo_update_gate.h"

#include "core/l10n/localization_scope.h"
#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkCookieJar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Runs the event loop until `done` holds; false when it never does (no fixed waits in tests).
bool settle(const std::function<bool()>& done, int capMs = 5000) {
  // Real time, not the manual clock: the cap has to expire even when a test leaves m_time standing
  // still.
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > capMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // With no outer event loop running, processEvents leaves deleteLater requests pending, and a
    // closed dialog could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed dialogs go away
  }
  // One more pass handles events posted while the condition was coming true, so the assertions
  // that follow see their effects.
  QCoreApplication::processEvents();
  return true;
}

// The minimum of 9.0 lies above the 1.1.45 that the client reports, which makes the update forced.
// The download address is what lets it start without a press.
const Json kForcedWithInstaller{{"latest_version", "9.0.0"},
                                {"min_supported_version", "9.0"},
                                {"download_url", "https://cdn.example/Brevant-Kivo-Setup.exe"}};
// Still forced, but with no download address the gate waits for the user to press the button.
const Json kForcedPageOnly{{"latest_version", "9.0.0"}, {"min_supported_version", "9.0"}};
// With no minimum version, the same newer release is merely offered in a dialog.
const Json kOptional{{"latest_version", "9.0.0"}};
// The running version with a build suffix; the gate must come to no decision on it.
const Json kCurrent{{"latest_version", "1.1.45+96"}};

class AppUpdateGateTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The service has to be up before its addresses are read below. A failed ASSERT here ends
    // SetUp, and gtest then skips the test body.
    ASSERT_TRUE(m_fake.start());
    HttpClientSettings settings;
    settings.apiBaseUrl = QUrl(m_fake.apiBaseUrl());
    settings.backendBaseUri = QUrl(m_fake.baseUrl());
    settings.languageCode = [] { return QStringLiteral("en"); };
    settings.accessToken = [] { return std::nullopt; };
    m_client = std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
  }

  // Call this before makeGate, because the check begins with construction. A later call changes
  // what the next resume check receives.
  void answer(const Json& reply) { m_fake.on("GET", "/api/app/version-check", FakeResponse::json(200, reply)); }

  // Builds a gate whose launches end in the recording openUrl callback. The callback reads m_opens
  // at the moment of each launch, so a test can turn failure into success while the gate is alive.
  // It captures the fixture, so a gate must not outlive it.
  std::unique_ptr<AppUpdateGate> makeGate(QWidget* parent = nullptr) {
    AppUpdateGateOptions options;
    options.timeSource = &m_time;
    options.serviceOptions.openUrl = [this](const QUrl& url) {
      m_opened << url;
      return m_opens;
    };
    AppUpdatePlatform noInstaller;
    // With installers unsupported, even an answer with a download address goes through openUrl,
    // which keeps the retry tests free of real downloads.
    noInstaller.installerSupported = false;
    options.serviceOptions.platform = noInstaller;
    auto* content = new QLabel(QStringLiteral("application content"));
    content->setObjectName(QStringLiteral("content"));
    auto gate = std::make_unique<AppUpdateGate>(m_client.get(), QStringLiteral("https://kivo.example/download"),
                                                content, options, parent);
    gate->resize(800, 600);
    return gate;
  }

  // The gate swaps the content and the forced page in one stacked layout, so the current widget's
  // object name tells which is showing.
  static bool showsForcedPage(const AppUpdateGate& gate) {
    return gate.findChild<QStackedLayout*>()->currentWidget()->objectName() == QStringLiteral("appUpdateForcedPage");
  }
  // Gives null when no child has that type and name; the dialog tests rely on this to see that a
  // dialog is absent.
  template <typename T>
  static T* part(const QWidget& gate, const char* name) {
    return gate.findChild<T*>(QString::fromLatin1(name));
  }
  // An empty string stands for no snack bar at all, so callers can wait for text without a null
  // check.
  static QString snackText(const QWidget& gate) {
    const KivoSnackBar* bar = KivoSnackBar::current(&gate);
    return bar ? bar->message() : QString();
  }
  // Waits until the gate is idle with a countdown of `seconds`.
  bool countingFrom(const AppUpdateGate& gate, int seconds) {
    // An empty secondsLeft compares unequal to any number, so this stays false until a countdown
    // exists.
    return settle([&] { return !gate.isLaunching() && gate.secondsLeft() == seconds; });
  }

  // Members are destroyed in reverse order, so the client goes before the service it talks to.
  test::TempHome m_home;
  test::ManualTimeSource m_time;
  test::FakeService m_fake;
  std::unique_ptr<KivoHttpClient> m_client;
  QList<QUrl> m_opened;
  // Launches fail unless a test says otherwise, which is what sets off the retry schedule.
  bool m_opens = false;
};

TEST_F(AppUpdateGateTest, ContentStaysWhileCheckingThenAForcedAnswerTakesOver) {
  answer(kForcedPageOnly);
  auto gate = makeGate();
  // Checked before the event loop has turned, so the answer cannot have arrived yet and the
  // content must still be showing.
  EXPECT_TRUE(gate->isChecking());
  EXPECT_FALSE(showsForcedPage(*gate));
  ASSERT_TRUE(settle([&] { return !gate->isChecking(); }));
  EXPECT_TRUE(showsForcedPage(*gate));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateForcedTitle")->text(), QStringLiteral("Update required"));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateForcedMessage")->text(),
            QStringLiteral("A new version of Brevant Kivo is available. Please update the app to continue."));
  EXPECT_EQ(part<QPushButton>(*gate, "appUpdateNowButton")->text(), QStringLiteral("Update now"));
  EXPECT_EQ(part<QPushButton>(*gate, "appUpdateOpenLogButton")->text(), QStringLiteral("Open Update Log"));
  const auto requests = m_fake.requestsTo("GET", "/api/app/version-check");
  // ASSERT rather than EXPECT, because the next line indexes the first request.
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].queryValue("version"), QStringLiteral("1.1.45"));
}

TEST_F(AppUpdateGateTest, TheRunningBuildIsNeverOfferedItself) {
  answer(kCurrent);
  auto gate = makeGate();
  ASSERT_TRUE(settle([&] { return !gate->isChecking(); }));
  EXPECT_FALSE(gate->decision().has_value());
  EXPECT_FALSE(showsForcedPage(*gate));
  EXPECT_EQ(part<QWidget>(*gate, "appUpdateOptionalDialog"), nullptr);
}

TEST_F(AppUpdateGateTest, AForcedInstallerStartsByItselfOnceAndRetriesOnAGrowingSchedule) {
  answer(kForcedWithInstaller);
  auto gate = makeGate();
  // The first failed start sets a wait of 10 seconds; nothing has been pressed and the manual
  // clock has not moved.
  ASSERT_TRUE(countingFrom(*gate, 10));
  EXPECT_EQ(m_opened.size(), 1);  // started without a press
  EXPECT_EQ(snackText(*gate), QStringLiteral("Unable to start update."));
  QLabel* countdown = part<QLabel>(*gate, "appUpdateRetryCountdown");
  EXPECT_FALSE(countdown->isHidden());
  EXPECT_EQ(countdown->text(), QStringLiteral("Retrying automatically in 10 seconds."));
  EXPECT_TRUE(part<QPushButton>(*gate, "appUpdateNowButton")->isEnabled());

  // Nine of the ten seconds pass: the label reads 1 and no second attempt may have begun.
  m_time.advance(9s);
  EXPECT_EQ(countdown->text(), QStringLiteral("Retrying automatically in 1 seconds."));
  EXPECT_EQ(m_opened.size(), 1);
  int attempts = 1;
  // Each round spends the last second of the previous wait, which triggers one attempt, then stops
  // one second short of the new wait. After 9s + 1s comes attempt 2 with a wait of 20, then 19s +
  // 1s brings attempt 3 with 30, and so on to attempt 5.
  for (int wait : {20, 30, 60, 60}) {
    m_time.advance(1s);
    ASSERT_TRUE(countingFrom(*gate, wait)) << wait;
    EXPECT_EQ(m_opened.size(), ++attempts);
    m_time.advance(std::chrono::seconds(wait - 1));
    EXPECT_EQ(m_opened.size(), attempts);
  }
}

TEST_F(AppUpdateGateTest, UpdateNowDuringTheCountdownStartsAtOnceAndEndsIt) {
  answer(kForcedWithInstaller);
  auto gate = makeGate();
  ASSERT_TRUE(countingFrom(*gate, 10));
  m_opens = true;
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateNowButton"), Qt::LeftButton);
  // The count is part of the condition because isLaunching alone is also false before the press
  // has taken effect.
  ASSERT_TRUE(settle([&] { return !gate->isLaunching() && m_opened.size() == 2; }));
  EXPECT_FALSE(gate->secondsLeft().has_value());
  EXPECT_TRUE(part<QLabel>(*gate, "appUpdateRetryCountdown")->isHidden());
  // A successful start clears the failure count as well as the countdown.
  EXPECT_EQ(gate->retryAttempts(), 0);
  // Twice the longest wait of 60 seconds, so a countdown left running would show up as a third
  // attempt.
  m_time.advance(120s);
  EXPECT_EQ(m_opened.size(), 2);
  EXPECT_TRUE(showsForcedPage(*gate));
}

TEST_F(AppUpdateGateTest, AResumeChecksSilentlyAndTheCountdownGoesOn) {
  answer(kForcedWithInstaller);
  auto gate = makeGate();
  ASSERT_TRUE(countingFrom(*gate, 10));
  m_time.advance(3s);
  gate->onAppResumed();
  // A resume check does not raise the checking state, unlike the one at construction.
  EXPECT_FALSE(gate->isChecking());
  // This counts requests that reached the service, not answers the gate has handled, hence the
  // short pause that follows.
  ASSERT_TRUE(settle([&] { return m_fake.requestsTo("GET", "/api/app/version-check").size() == 2; }));
  settle([] { return false; }, 50);  // let the answer land
  EXPECT_TRUE(showsForcedPage(*gate));
  // 10 - 3 = 7: the repeated forced answer neither restarts the countdown nor adds an attempt.
  EXPECT_EQ(gate->secondsLeft(), 7);
  EXPECT_EQ(gate->retryAttempts(), 1);
  EXPECT_EQ(m_opened.size(), 1);  // the automatic start is not repeated
  // The remaining seven seconds run out and the second failure moves the wait on to 20.
  m_time.advance(7s);
  EXPECT_TRUE(countingFrom(*gate, 20));
}

TEST_F(AppUpdateGateTest, WithoutAnInstallerTheButtonOpensTheUpdatePageAndNothingRetries) {
  answer(kForcedPageOnly);
  m_opens = true;
  auto gate = makeGate();
  ASSERT_TRUE(settle([&] { return !gate->isChecking(); }));
  // The condition is never true, so this simply turns the loop for about 50 ms to give an unwanted
  // automatic start time to show itself.
  settle([] { return false; }, 50);
  EXPECT_TRUE(m_opened.isEmpty());  // no automatic start
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateNowButton"), Qt::LeftButton);
  ASSERT_TRUE(settle([&] { return !gate->isLaunching(); }));
  EXPECT_EQ(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://kivo.example/download"))});
  EXPECT_TRUE(showsForcedPage(*gate));

  m_opens = false;
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateNowButton"), Qt::LeftButton);
  ASSERT_TRUE(settle([&] { return !gate->isLaunching() && m_opened.size() == 2; }));
  EXPECT_EQ(snackText(*gate), QStringLiteral("Unable to start update."));
  // A failed page opening is reported to the user, but unlike a failed installer start it sets no
  // countdown.
  EXPECT_FALSE(gate->secondsLeft().has_value());
  m_time.advance(120s);
  EXPECT_EQ(m_opened.size(), 2);
}

TEST_F(AppUpdateGateTest, TheOptionalUpdateIsOfferedOnceUntilTheAnswerChangesKind) {
  answer(kOptional);
  auto gate = makeGate();
  gate->show();
  ASSERT_TRUE(settle([&] { return part<QWidget>(*gate, "appUpdateOptionalDialog") != nullptr; }));
  EXPECT_FALSE(showsForcedPage(*gate));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateOptionalTitle")->text(), QStringLiteral("New update available"));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateOptionalMessage")->text(),
            QStringLiteral("A newer version is available with fixes and improvements."));
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateOptionalLater"), Qt::LeftButton);
  // Waits until the dialog object is really gone, since the later checks look it up by the same
  // name.
  ASSERT_TRUE(settle([&] { return part<QWidget>(*gate, "appUpdateOptionalDialog") == nullptr; }));
  EXPECT_TRUE(m_opened.isEmpty());

  // The count is cumulative and includes the check made at construction, so the first resume
  // expects 2.
  auto resumeAndWait = [&](int requests) {
    gate->onAppResumed();
    ASSERT_TRUE(settle([&] { return m_fake.requestsTo("GET", "/api/app/version-check").size() == requests; }));
    settle([] { return false; }, 50);
  };
  resumeAndWait(2);
  EXPECT_EQ(part<QWidget>(*gate, "appUpdateOptionalDialog"), nullptr);  // same kind: not again

  // An answer without an update in between makes the next optional answer a change of kind, so the
  // dialog may appear again.
  answer(kCurrent);
  resumeAndWait(3);
  answer(kOptional);
  resumeAndWait(4);
  ASSERT_TRUE(settle([&] { return part<QWidget>(*gate, "appUpdateOptionalDialog") != nullptr; }));
  m_opens = true;
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateOptionalUpdateNow"), Qt::LeftButton);
  // Later opened nothing, so the first recorded address belongs to this press.
  ASSERT_TRUE(settle([&] { return m_opened.size() == 1 && !gate->isLaunching(); }));
  EXPECT_EQ(m_opened[0], QUrl(QStringLiteral("https://kivo.example/download")));
  EXPECT_TRUE(settle([&] { return part<QWidget>(*gate, "appUpdateOptionalDialog") == nullptr; }));
}

TEST_F(AppUpdateGateTest, TheLogBeforeAnyUpdateIsNotAvailableYet) {
  answer(kForcedPageOnly);
  auto gate = makeGate();
  ASSERT_TRUE(settle([&] { return !gate->isChecking(); }));
  // No update has been started in this test, so the gate has to answer with a message instead of
  // opening something.
  QTest::mouseClick(part<QPushButton>(*gate, "appUpdateOpenLogButton"), Qt::LeftButton);
  ASSERT_TRUE(settle([&] { return !snackText(*gate).isEmpty(); }));
  EXPECT_EQ(snackText(*gate), QStringLiteral("Update log file is not available yet."));
  EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(AppUpdateGateTest, ArabicTexts) {
  answer(kForcedWithInstaller);
  QWidget frame;
  // Set on the frame before the gate is built inside it, so the gate's texts are looked up in
  // Arabic.
  new LocalizationScope(&frame, QLocale(QLocale::Arabic));
  auto gate = makeGate(&frame);
  ASSERT_TRUE(countingFrom(*gate, 10));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateForcedTitle")->text(), QStringLiteral("تحديث مطلوب"));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateForcedMessage")->text(),
            QStringLiteral("يوجد إصدار جديد من Brevant Kivo. يرجى تحديث التطبيق للمتابعة."));
  EXPECT_EQ(part<QPushButton>(*gate, "appUpdateNowButton")->text(), QStringLiteral("تحديث الآن"));
  EXPECT_EQ(part<QLabel>(*gate, "appUpdateRetryCountdown")->text(), QStringLiteral("ستتم إعادة المحاولة خلال 10 ثانية."));
  EXPECT_EQ(part<QPushButton>(*gate, "appUpdateOpenLogButton")->text(), QStringLiteral("فتح سجل التحديث"));
  EXPECT_EQ(snackText(*gate), QStringLiteral("تعذر بدء التحديث."));
  // The gate is both a child of the frame and held by the unique_ptr. Deleting it first removes it
  // from the frame, which would otherwise delete it a second time.
  gate.reset();
}

TEST_F(AppUpdateGateTest, WhileLaunchingTheButtonIsBusyAndTheProgressShows) {
  // The body arrives in pieces with pauses, which keeps the launch going long enough for the busy
  // state and the progress to be observed.
  const QByteArray installer(300'000, 'k');
  m_fake.on("GET", "/files/Brevant-Kivo-Setup.exe",
            FakeResponse::text(200, installer, "application/octet-stream").withBodyInChunks(6, 20ms));
  // Copies the shared answer and points its download at the fake service, so the installer is
  // really fetched.
  Json reply = kForcedWithInstaller;
  reply["download_url"] = (m_fake.baseUrl() + QStringLiteral("/files/Brevant-Kivo-Setup.exe")).toStdString();
  answer(reply);
  // makeGate is not used here because it switches installer support off.
  AppUpdateGateOptions options;
  options.timeSource = &m_time;
  options.serviceOptions.openUrl = [this](const QUrl& url) {
    m_opened << url;
    return false;
  };
  AppUpdatePlatform windowsLike;
  windowsLike.installerSupported = true;
  // Returning an error code rejects the downloaded file, so the launch fails after the download
  // and not during it.
  windowsLike.verifySignature = [](const QString&, const QString&) { return QStringLiteral("signature_untrusted"); };
  options.serviceOptions.platform = windowsLike;
  AppUpdateGate gate(m_client.get(), QStringLiteral("https://kivo.example/download"), nullptr, options);
  QPushButton* button = part<QPushButton>(gate, "appUpdateNowButton");
  QProgressBar* bar = part<QProgressBar>(gate, "appUpdateProgressBar");
  ASSERT_TRUE(settle([&] { return gate.isLaunching(); }));
  EXPECT_EQ(button->text(), QStringLiteral("Updating..."));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(part<QLabel>(gate, "appUpdateRetryCountdown")->isHidden());
  ASSERT_TRUE(settle([&] { return gate.progress().has_value(); }));
  // A progress bar whose maximum is 0 shows only a busy animation; a positive maximum means real
  // progress is displayed.
  EXPECT_GT(bar->maximum(), 0);
  // The signature check fails: nothing is opened and the retry countdown follows.
  ASSERT_TRUE(countingFrom(gate, 10));
  // A rejected installer must not fall back to opening the address.
  EXPECT_TRUE(m_opened.isEmpty());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(button->text(), QStringLiteral("Update now"));
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(AppUpdateGateTest, ComingBackFromHiddenIsAResume) {
  answer(kCurrent);
  auto gate = makeGate();
  gate->show();
  // The first check is finished before hiding, so the second request can be put down to the
  // return.
  ASSERT_TRUE(settle([&] { return !gate->isChecking(); }));
  gate->hide();
  gate->show();
  EXPECT_TRUE(settle([&] { return m_fake.requestsTo("GET", "/api/app/version-check").size() == 2; }));
}

// Attempts are numbered from 1, and from the fourth on the wait stays at 60 seconds.
TEST(AppUpdateGateSchedule, WaitsGrowThenStay) {
  EXPECT_EQ(AppUpdateGate::retryWaitFor(1), 10s);
  EXPECT_EQ(AppUpdateGate::retryWaitFor(2), 20s);
  EXPECT_EQ(AppUpdateGate::retryWaitFor(3), 30s);
  EXPECT_EQ(AppUpdateGate::retryWaitFor(4), 60s);
  EXPECT_EQ(AppUpdateGate::retryWaitFor(9), 60s);
}

}  // namespace
}  // namespace kivo
