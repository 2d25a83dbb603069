// The delivery worker's feedbacks, performance and profile pages over the fake service.

#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_feedbacks_screen.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_body.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_performance_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_profile_screen.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"
#include "support/isolated_text.h"
#include "support/run_task.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace kivo {
namespace {

using test::FakeResponse;


// The screens get plain pointers to the fixture's HTTP client and clock, so they must be gone
// before the fixture is.
class DeliveryAccountScreensTest : public test::CatalogueScreenTest {
protected:
  DeliveryScreenDeps deps() {
    DeliveryScreenDeps deps;
    deps.http = m_http.get();
    deps.apiBase = m_service.apiBaseUrl();
    deps.time = &m_clock;
    return deps;
  }
};

// Feedback 801 is complete, while 802 has an empty comment and a reply of three blanks. That blank
// reply is what tells the table's reading from the cards': the table prints it as it is, the cards
// treat it as no reply.
Json feedbackRows() {
  return Json{{"average_rating", 4.25},
              {"feedbacks", Json::array({Json{{"id", 801}, {"customer", "Mona"}, {"rating", 5}, {"comment", "Fast"}, {"reply", "Thanks!"}, {"date", "2026-12-15"}},
                                         Json{{"id", 802}, {"customer", "Karim"}, {"rating", 4}, {"comment", ""}, {"reply", "   "}, {"date", "2026-12-14"}}})}};
}

TEST_F(DeliveryAccountScreensTest, FeedbacksAreCardsBelow700AndATableOtherwiseEachReadingTheReplyItsOwnWay) {
  m_service.on("GET", "/api/delivery/feedbacks", FakeResponse::json(200, feedbackRows()));
  auto* screen = new DeliveryFeedbacksScreen(deps());
  showScreen(screen, 1000, 900);
  QTRY_VERIFY(shown<QTableWidget>("deliveryFeedbacksTable") != nullptr);
  QTableWidget* table = shown<QTableWidget>("deliveryFeedbacksTable");
  EXPECT_EQ(test::withoutIsolates(table->item(0, 4)->text()), "Thanks!");
  EXPECT_EQ(test::withoutIsolates(table->item(1, 2)->text()), "—");
  EXPECT_EQ(test::withoutIsolates(table->item(1, 4)->text()), "   ");  // blanks as received
  // The average 4.25 lies exactly halfway between two one-decimal values and must be rounded up to
  // 4.3, not to the even digit 4.2.
  EXPECT_TRUE(test::shownTexts(m_window.get()).contains("4.3"));

  m_window->resize(600, 900);
  screen->resize(600, 900);
  QTRY_VERIFY(shown("deliveryFeedbackCards") != nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/delivery/feedbacks").size(), 1);  // no new load across 700
  QStringList buttons;
  for (QPushButton* button : m_window->findChildren<QPushButton*>("deliveryFeedbackReplyButton")) buttons << button->text();
  // The button's text depends on whether a reply exists: 801 has one to edit, and the blanks of
  // 802 count as none.
  EXPECT_EQ(buttons, (QStringList{"Edit reply", "Reply"}));
  int replies = 0;
  // Visible reply boxes are counted, since a hidden one may still be found by name. The one
  // expected belongs to 801.
  for (QWidget* reply : m_window->findChildren<QWidget*>("deliveryFeedbackReply")) replies += reply->isVisible() ? 1 : 0;
  EXPECT_EQ(replies, 1);
}

TEST_F(DeliveryAccountScreensTest, AReplyIsSentAsTypedTrimmedThenTheListReloads) {
  m_service.on("GET", "/api/delivery/feedbacks", FakeResponse::json(200, feedbackRows()));
  m_service.on("POST", "/api/delivery/reviews/802/reply", FakeResponse::json(200, Json{{"message", "ok"}}));
  auto* screen = new DeliveryFeedbacksScreen(deps());
  showScreen(screen, 1000, 900);
  QTRY_VERIFY(shown<QTableWidget>("deliveryFeedbacksTable") != nullptr);
  // Emits the table's signal directly in place of a mouse click. Row 1 holds feedback 802, which
  // is why the reply must go to the path with that id.
  shown<QTableWidget>("deliveryFeedbacksTable")->cellClicked(1, 0);
  QDialog* prompt = nullptr;
  // The condition also assigns, so the pointer found by the successful try is kept for the steps
  // that follow.
  QTRY_VERIFY((prompt = shown<QDialog>(QStringLiteral("kivoPromptDialog"))) != nullptr);
  prompt->findChild<QPlainTextEdit*>("kivoPromptField")->setPlainText(QStringLiteral("  Thank you, Karim  "));
  auto* send = prompt->findChild<QPushButton*>("kivoPromptSave");
  EXPECT_EQ(send->text(), "Send");
  send->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/delivery/reviews/802/reply").size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/delivery/reviews/802/reply").first().json().value_or(Json())["reply"], Json("Thank you, Karim"));
  QTRY_COMPARE(snack(), QStringLiteral("Reply sent."));
  // Two list requests in total: the first load and the reload after the reply was accepted.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/delivery/feedbacks").size(), 2);
}

TEST_F(DeliveryAccountScreensTest, PerformanceShowsRatesAsReceivedOverClampedBarsAndAFailureWithItsText) {
  // The accepted count arrives as a string and the others as numbers, and it must still be shown.
  // The acceptance rate of 120 and the cancellation rate of -5 lie outside 0 to 100 on purpose:
  // their texts keep the received figure, while the bars stop at 1.0 and 0.0.
  m_service.on("GET", "/api/delivery/dashboard",
               FakeResponse::json(200, Json{{"performance",
                                             {{"accepted_count", "12"}, {"completed_count", 10}, {"cancelled_count", 2},
                                              {"acceptance_rate", 120}, {"completion_rate", 87.45}, {"cancellation_rate", -5},
                                              {"avg_pickup_minutes", 12.5}, {"avg_delivery_minutes", 20}}}}));
  auto* screen = new DeliveryPerformanceScreen(deps());
  showScreen(screen, 1000, 1000);
  QTRY_VERIFY(shown("deliveryPerformanceRates") != nullptr);
  EXPECT_EQ(shown<ModernStatCard>("deliveryPerformanceAccepted")->valueText(), "12");
  EXPECT_EQ(test::withoutIsolates(shown<QLabel>("deliveryPerformanceAcceptanceValue")->text()), "120.0%");
  EXPECT_EQ(shown<delivery::DeliveryProgressBar>("deliveryPerformanceAcceptanceFill")->fraction(), 1.0);
  EXPECT_EQ(test::withoutIsolates(shown<QLabel>("deliveryPerformanceCompletionValue")->text()), "87.5%");
  EXPECT_EQ(test::withoutIsolates(shown<QLabel>("deliveryPerformanceCancellationValue")->text()), "-5.0%");
  EXPECT_EQ(shown<delivery::DeliveryProgressBar>("deliveryPerformanceCancellationFill")->fraction(), 0.0);
  EXPECT_EQ(shown<QLabel>("deliveryPerformancePickupValue")->text(), "12.5 min");

  // Registering the same route again replaces the answer for later requests, so the refresh below
  // fails after a first load that succeeded.
  m_service.on("GET", "/api/delivery/dashboard", FakeResponse::json(503, Json{{"message", "Try again later"}}));
  // The refresh is started without being awaited; the line after it polls for the failure panel
  // instead.
  runDetached(screen->refresh());
  QTRY_VERIFY(shown("deliveryPerformanceFailed") != nullptr);
  EXPECT_TRUE(test::shownTexts(m_window.get()).contains("Try again later"));
  EXPECT_EQ(shown("deliveryPerformanceRates"), nullptr);  // figures are not kept
}

// Several values are chosen for how they are read: the licence flag is the number 1 and not true,
// the preferred payout method is empty, and the phone comes under "mobile_number". The name is a
// parameter so that a test can serve a changed profile after a save.
Json profileBody(const char* name = "Omar Fathy") {
  return Json{{"user", {{"id", "3002"}, {"full_name", name}, {"email", "delivery@demo.kivo"}, {"mobile_number", "01005556677"}}},
              {"vehicle_type", "Motorcycle"},
              {"has_vehicle_license", 1},
              {"is_active", true},
              {"rating_avg", 4.25},
              {"payout", {{"preferred_method", ""}, {"wallet_number", "0100"}}},
              {"documents", Json::array()}};
}

// Adds what the profile tests share: opening the screen, typing into its fields and reading its
// summary. The profile route must be registered before open(), because the wait in it ends only
// with a loaded profile.
class DeliveryProfileTest : public DeliveryAccountScreensTest {
protected:
  void open() {
    m_screen = new DeliveryProfileScreen(deps());
    showScreen(m_screen, 1000, 1400);
    // Waits for the data, the end of loading and the form together, since the fields looked up
    // next exist for the tests only once the form is shown.
    QTRY_VERIFY(m_screen->profile().has_value() && !m_screen->isLoading() && shown("deliveryProfileForm") != nullptr);
  }
  QLineEdit* field(const char* name) { return shown<QLineEdit>(QString::fromLatin1(name)); }
  // Sends key presses after clearing the field, so the text arrives as a user's edit would. The
  // assertion leaves just this helper when the field is missing; the calling test goes on.
  void type(const char* name, const QString& text) {
    QLineEdit* edit = field(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // Collects the values of visible labels without their direction marks, so they can be compared
  // with plain text.
  QStringList summaryValues() const {
    QStringList values;
    for (QLabel* label : m_window->findChildren<QLabel*>("deliveryProfileSummaryValue")) {
      if (label->isVisible()) values << test::withoutIsolates(label->text());
    }
    return values;
  }
  DeliveryProfileScreen* m_screen = nullptr;
};

TEST_F(DeliveryProfileTest, TheSummaryShowsTheLoadedProfileAndOnlyTheBlankTestTrimsAPassword) {
  m_service.on("GET", "/api/delivery-profiles/me", FakeResponse::json(200, profileBody()));
  m_service.on("PUT", "/api/delivery-profiles/me", FakeResponse::json(200, Json{{"message", "ok"}}));
  open();
  EXPECT_TRUE(summaryValues().contains("01005556677"));  // the phone of "mobile_number"
  EXPECT_TRUE(summaryValues().contains("Any"));          // no preferred payout method
  EXPECT_TRUE(summaryValues().contains("4.3"));
  EXPECT_FALSE(shown<QCheckBox>("deliveryProfileHasLicense")->isChecked());  // only a JSON true counts
  EXPECT_EQ(shown("deliveryProfilePhoto"), nullptr);
  EXPECT_EQ(shown("deliveryProfileDocuments"), nullptr);

  type("deliveryProfileFullName", QStringLiteral("Omar F."));
  type("deliveryProfileNewPassword", QStringLiteral(" secret1 "));
  // The two passwords differ by the surrounding blanks alone. The mismatch reported below shows
  // that they are compared untrimmed.
  type("deliveryProfileConfirmPassword", QStringLiteral("secret1"));
  shown<QPushButton>("deliveryProfileSave")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Password confirmation does not match."));
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/delivery-profiles/me").isEmpty());
  // The summary shows the loaded profile and not the draft, so the new name must not appear before
  // it has been saved and loaded again.
  EXPECT_FALSE(summaryValues().contains("Omar F."));

  type("deliveryProfileConfirmPassword", QStringLiteral(" secret1 "));
  // The route has to serve the new name before Save is clicked, because the screen loads the
  // profile again after a successful save.
  m_service.on("GET", "/api/delivery-profiles/me", FakeResponse::json(200, profileBody("Omar F.")));
  QTRY_VERIFY(shown<QPushButton>("deliveryProfileSave")->isEnabled());
  shown<QPushButton>("deliveryProfileSave")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Saved."));
  const Json sent = m_service.requestsTo("PUT", "/api/delivery-profiles/me").first().json().value_or(Json());
  // The blanks belong to the password and are sent with it.
  EXPECT_EQ(sent["password"], Json(" secret1 "));
  EXPECT_EQ(sent["full_name"], Json("Omar F."));
  // This field was never touched: the loaded payout number goes back to the service along with the
  // edits.
  EXPECT_EQ(sent["payout_wallet_number"], Json("0100"));
  // The field is looked up again on each try and checked for null, as the form may not be shown
  // during the reload. An empty password field marks the end of the save.
  QTRY_VERIFY(field("deliveryProfileNewPassword") && field("deliveryProfileNewPassword")->text().isEmpty());
  EXPECT_EQ(field("deliveryProfileFullName")->text(), "Omar F.");

  // A password made of blanks counts as not entered, so the save goes through without a new
  // confirmation and the body has no "password" key.
  type("deliveryProfileNewPassword", QStringLiteral("   "));
  shown<QPushButton>("deliveryProfileSave")->click();
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/delivery-profiles/me").size(), 2);
  EXPECT_FALSE(m_service.requestsTo("PUT", "/api/delivery-profiles/me").last().json().value_or(Json()).contains("password"));
}

TEST_F(DeliveryProfileTest, SaveWaitsForALoadedProfile) {
  m_service.on("GET", "/api/delivery-profiles/me", FakeResponse::json(500, Json{{"message", "Profile service down"}}));
  // open() cannot be used here: it waits for a loaded profile, and this route never delivers one.
  m_screen = new DeliveryProfileScreen(deps());
  showScreen(m_screen, 1000, 1400);
  QTRY_VERIFY(!m_screen->isLoading() && shown("deliveryProfileFailed") != nullptr);
  EXPECT_EQ(snack(), "Profile service down");
  EXPECT_FALSE(shown<QPushButton>("deliveryProfileSave")->isEnabled());
  // Calls save() directly, past the disabled button, to check that the method itself sends nothing
  // without a loaded profile.
  test::runTask(m_screen->save());
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/delivery-profiles/me").isEmpty());
}

}  // namespace
}  // namespace kivo
