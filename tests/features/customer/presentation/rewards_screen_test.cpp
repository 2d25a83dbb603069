/*
 * Runs the rewards page against a fake service, with a clock the tests move by hand and callbacks
 * that record opened links and hold a referral code. makeScreen sets the service's answer, builds
 * the screen and runs a refresh to its end, so a test starts from a finished load. It then changes
 * the answer, the clock or the stored code and checks that the page follows. The titles of history
 * entries are checked without a screen.
 */
#include "features/customer/presentation/account/rewards_screen.h"

#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

class RewardsScreenTest : public ::testing::Test {
protected:
  RewardsScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_holder.resize(900, 1400);
  }
  // The rating address is copied into the deps here, so a test has to change m_ratingUrl before
  // this call. The referral code is read and cleared through callbacks on the member, so later
  // changes to it are seen. The service's answer is set before the screen exists, because the
  // refresh needs it.
  RewardsScreen* makeScreen(const Json& rewards, bool arabic = false) {
    m_service.on("GET", "/api/customer/rewards", FakeResponse::json(200, {{"data", rewards}}));
    m_holder.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    RewardsScreenDeps deps;
    deps.http = m_http.get();
    deps.backendBaseUri = QUrl("https://api.kivo.example/");
    deps.ratingUrl = m_ratingUrl;
    deps.time = &m_clock;
    deps.openUrl = [this](QString url) -> QCoro::Task<bool> {
      m_opened << url;
      co_return true;
    };
    deps.readReferralCode = [this] { return m_referral; };
    deps.clearReferralCode = [this] { m_referral.clear(); };
    auto* screen = new RewardsScreen(std::move(deps), &m_holder);
    test::runTask(screen->refresh());
    return screen;
  }
  static QString shown(QWidget* screen, const char* name) {
    auto* label = screen->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
  }
  static QPushButton* button(QWidget* screen, const char* name) { return screen->findChild<QPushButton*>(name); }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  QWidget m_holder;
  QString m_ratingUrl = QStringLiteral("https://kivo.example/download/windows");
  QStringList m_opened;
  QString m_referral;
};

// The text and the button follow the clock differently. Right after opening, the text says 44 and
// one second later 43, so at 44 seconds it has run out and reads "Claim points". The button needs
// the full 45: in the second wait 1 + 43.5 = 44.5 seconds leave it off, and the last half second
// turns it on.
TEST_F(RewardsScreenTest, RatingTaskWaitsFortyFiveSecondsOnTheClockThenClaims) {
  RewardsScreen* screen = makeScreen({{"points_balance", 10}, {"app_rating_task_points", 50}});
  // This pointer is used through both waits, so the countdown has to update the same button. After
  // the claim the button is looked up again, because a reload can replace the cards.
  QPushButton* claim = button(screen, "rewardsClaimRating");
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->text(), "Open rating first");
  EXPECT_FALSE(claim->isEnabled());
  test::runTask(screen->openRatingStore());
  EXPECT_EQ(m_opened, QStringList{m_ratingUrl});
  m_clock.advance(500ms);
  EXPECT_EQ(claim->text(), "Wait 44s");
  EXPECT_FALSE(claim->isEnabled());
  m_clock.advance(43500ms);  // 44 s: under one second left
  EXPECT_EQ(claim->text(), "Claim points");
  EXPECT_FALSE(claim->isEnabled());
  // Opening again starts the wait over.
  test::runTask(screen->openRatingStore());
  EXPECT_EQ(claim->text(), "Wait 44s");
  m_clock.advance(1s);
  EXPECT_EQ(claim->text(), "Wait 43s");
  m_clock.advance(43500ms);
  EXPECT_FALSE(claim->isEnabled());
  m_clock.advance(500ms);
  EXPECT_EQ(claim->text(), "Claim points");
  EXPECT_TRUE(claim->isEnabled());

  m_service.on("POST", "/api/customer/rewards/claim-app-rating", FakeResponse::json(200, {{"data", {{"points_balance", 60}}}}));
  m_service.on("GET", "/api/customer/rewards",
               FakeResponse::json(200, {{"data", {{"points_balance", 60}, {"app_rating_task_points", 50},
                                                  {"app_rating_task_completed", 1}}}}));
  test::runTask(screen->claimAppRatingTask());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rewards/claim-app-rating").size(), 1);
  ASSERT_NE(KivoSnackBar::current(screen), nullptr);
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), "Rating task points added.");
  EXPECT_EQ(button(screen, "rewardsClaimRating")->text(), "Done");
  EXPECT_FALSE(button(screen, "rewardsClaimRating")->isEnabled());
  EXPECT_EQ(shown(screen, "rewardsBalance"), "60");
}

TEST_F(RewardsScreenTest, WithoutARatingAddressTheTaskStaysAtOpenRatingFirst) {
  m_ratingUrl.clear();
  RewardsScreen* screen = makeScreen({{"app_rating_task_points", 50}});
  test::runTask(screen->openRatingStore());
  // 60 seconds is longer than the wait of 45, so the unchanged text shows that no wait was
  // started.
  m_clock.advance(60s);
  EXPECT_TRUE(m_opened.isEmpty());
  EXPECT_EQ(button(screen, "rewardsClaimRating")->text(), "Open rating first");
  EXPECT_FALSE(button(screen, "rewardsClaimRating")->isEnabled());
  // No task points: no task card.
  RewardsScreen* without = makeScreen({{"app_rating_task_points", 0}});
  EXPECT_EQ(button(without, "rewardsClaimRating"), nullptr);
}

TEST_F(RewardsScreenTest, PointsCardAndCouponFollowTheBalance) {
  // A cost or rate of 0 is used as sent here, where the profile card's rule replaces it by a
  // default. With a cost of 0, 30 points leave nothing to collect, so the coupon can be redeemed
  // although the bar is at 0, and a rate of 0 gives a value of 0.00.
  struct Case {
    Json rewards;
    const char* line;
    int progress;  // of 1000
    bool canRedeem;
  } cases[] = {
      {{{"points_balance", 750}, {"free_delivery_points", 1000}, {"points_per_egp", 100}},
       "250 points left for a free delivery coupon. Current value is about EGP 7.50 off.", 750, false},
      {{{"points_balance", 1200}, {"free_delivery_points", 1000}, {"points_per_egp", 100}},
       "You have enough points for a free delivery coupon. Current value is about EGP 12.00 off.", 1000, true},
      {{{"points_balance", 30}, {"free_delivery_points", 0}, {"points_per_egp", 0}},
       "You have enough points for a free delivery coupon. Current value is about EGP 0.00 off.", 0, true},
      // A negative cost counts as 0 points left.
      {{{"points_balance", 30}, {"free_delivery_points", -5}},
       "You have enough points for a free delivery coupon. Current value is about EGP 0.30 off.", 0, true},
      // Whole numbers only from integer text: 12.0 gives the defaults (cost 1000, 100 a pound).
      {{{"points_balance", "250"}, {"free_delivery_points", 12.0}},
       "750 points left for a free delivery coupon. Current value is about EGP 2.50 off.", 250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RewardsScreen* screen = makeScreen(c.rewards);
    EXPECT_EQ(shown(screen, "rewardsPointsLine"), QString::fromUtf8(c.line));
    EXPECT_EQ(screen->findChild<QProgressBar*>("rewardsProgress")->value(), c.progress);
    EXPECT_EQ(button(screen, "rewardsRedeem")->isEnabled(), c.canRedeem);
    delete screen;
  }
}

TEST_F(RewardsScreenTest, InviteLinkAndFiguresComeFromTheCodeAndCounts) {
  // The code is trimmed before it goes into the link. With 5 installs and 7 pending orders the
  // difference would be -2, and the rewarded figure stops at 0. The first install has the status
  // "Rewarded" but no rewarded_at and reads "Reviewing", while the second has just the date and
  // reads "Rewarded".
  RewardsScreen* screen = makeScreen({{"referral_code", " KV42 "}, {"referral_installs_count", 5},
                                      {"referral_pending_orders_count", 7}, {"referral_recent_installs",
                                      {{{"name", " "}, {"status", "Rewarded"}}, {{"name", "Mona"}, {"rewarded_at", "2026-01-01"}}}}});
  EXPECT_EQ(screen->inviteLink(), "https://kivo.example/invite/KV42");
  EXPECT_EQ(shown(screen, "rewardsRewardedMetricFigure"), "0");
  EXPECT_TRUE(button(screen, "rewardsShare")->isEnabled());
  QStringList rows;
  for (QLabel* status : screen->findChildren<QLabel*>("rewardsInstallStatus")) rows << status->text();
  EXPECT_EQ(rows, QStringList({"Reviewing", "Rewarded"}));
  EXPECT_EQ(screen->findChildren<QLabel*>("rewardsInstallName").front()->text(), "New user");
  RewardsScreen* noCode = makeScreen({{"referral_code", "  "}});
  EXPECT_FALSE(button(noCode, "rewardsCopyLink")->isEnabled());
  EXPECT_FALSE(button(noCode, "rewardsShare")->isEnabled());
}

TEST_F(RewardsScreenTest, StoredReferralCodeGoesOutBeforeEveryLoadUntilTheServiceTakesIt) {
  m_referral = QStringLiteral("AB12");
  // The load inside makeScreen meets the 500: the page is shown all the same and the code is kept.
  // The next refresh sends it again, gets the 200 and clears it, so the third has nothing to send.
  m_service.onSequence("POST", "/api/customer/rewards/mark-referral-install",
                       {FakeResponse::json(500, Json::object()), FakeResponse::json(200, Json::object())});
  RewardsScreen* screen = makeScreen({{"points_balance", 5}});
  EXPECT_EQ(screen->bodyState(), RewardsScreen::BodyState::shown);
  EXPECT_EQ(m_referral, "AB12");
  test::runTask(screen->refresh());
  const auto marks = m_service.requestsTo("POST", "/api/customer/rewards/mark-referral-install");
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(*marks.back().json(), Json({{"referral_code", "AB12"}, {"platform", "windows"}, {"source", "app_open"}}));
  EXPECT_TRUE(m_referral.isEmpty());
  test::runTask(screen->refresh());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/customer/rewards/mark-referral-install").size(), 2);
}

TEST_F(RewardsScreenTest, FailuresShowTheFixedTexts) {
  RewardsScreen* screen = makeScreen({{"points_balance", 1500}, {"free_delivery_points", 1000}});
  m_service.on("POST", "/api/customer/rewards/redeem-free-delivery",
               FakeResponse::json(422, {{"message", "Not enough points on the server"}}));
  // The service's own message is not passed on here, unlike on the profile page's orders card. The
  // button has to be enabled again afterwards so the customer can retry.
  test::runTask(screen->redeemFreeDelivery());
  ASSERT_NE(KivoSnackBar::current(screen), nullptr);
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), "Could not redeem points right now.");
  EXPECT_TRUE(button(screen, "rewardsRedeem")->isEnabled());
  // A failed reload replaces every card with the failure card.
  m_service.on("GET", "/api/customer/rewards", FakeResponse::json(500, Json::object()));
  // refresh() shows the failure and still throws, so a caller has to be ready for the exception.
  EXPECT_ANY_THROW(test::runTask(screen->refresh()));
  EXPECT_EQ(shown(screen, "rewardsFailure"), "Could not load rewards. Pull to refresh.");
  // The replaced cards can still be found until their pending deletions are delivered, so this
  // comes before the lookup.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(button(screen, "rewardsRedeem"), nullptr);
}

TEST(RewardsHistoryTitle, ArabicTitlesByTypeWithTheOrderNumber) {
  // Arabic titles for order_earned come from the type, with the number from orderId, trimmed, or
  // from the description when orderId is empty. A description of blanks counts as none in Arabic,
  // so admin_debit gets its fixed title, while "Gift" is shown trimmed for admin_credit. English
  // keeps the description untouched, blanks included, and uses the type when it is empty.
  struct Case {
    const char* type;
    const char* description;
    const char* orderId;
    const char* arabic;
    const char* english;
  } cases[] = {
      {"order_earned", "Earned on order #1042", "", "نقاط مكتسبة من الطلب #1042", "Earned on order #1042"},
      {"order_earned", "Earned", " 77 ", "نقاط مكتسبة من الطلب #77", "Earned"},
      {"order_earned", "Earned", "", "نقاط مكتسبة من طلب", "Earned"},
      {"admin_debit", "  ", "", "خصم نقاط من الإدارة", "  "},
      {"admin_credit", " Gift ", "", "Gift", " Gift "},
      {"bonus", "", "", "bonus", "bonus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arabic);
    CustomerRewardTransaction entry;
    entry.type = c.type;
    entry.description = QString::fromUtf8(c.description);
    entry.orderId = c.orderId;
    EXPECT_EQ(RewardsScreen::historyTitle(entry, true), QString::fromUtf8(c.arabic));
    EXPECT_EQ(RewardsScreen::historyTitle(entry, false), QString::fromUtf8(c.english));
  }
}

}  // namespace
}  // namespace kivo
