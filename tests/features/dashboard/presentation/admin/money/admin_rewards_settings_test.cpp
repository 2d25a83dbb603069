// The administrators' reward settings over the fake service: the fields read and bounded on save,
// the settings fetched again right before the save so other pricing values stay as the service
// holds them, fallen-back keys asked about, and the approximate coupon value.

#include "features/dashboard/presentation/screens/admin/money/admin_rewards_settings_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// A complete record: every pricing key with `baseFee` as the base fee, and the reward keys.
Json rewardsTestRecord(double baseFee, std::int64_t pointsPerEgp = 100, std::int64_t freeDelivery = 1000) {
  // Fields not set here keep the defaults of AdminPricingSettings. The referrer points are 400 and
  // not the default 500, so a test can tell a loaded value from a fallback.
  AdminPricingSettings settings;
  settings.deliveryBaseFee = baseFee;
  settings.rewardPointsPerEgp = pointsPerEgp;
  settings.rewardFreeDeliveryPoints = freeDelivery;
  settings.rewardReferrerPoints = 400;
  return Json{{"pricing", settings.toJson()}};
}

// Saving combines three sources: the typed texts, the loaded settings for texts that cannot be
// read, and the record being written onto for everything else.
TEST(AdminRewardsSettingsRules, FieldsAreBoundedAndTheApproximateValueNeverDividesByZero) {
  AdminPricingSettings loaded;
  // Both values differ from the defaults of 1.00 and 500, so the second case proves that
  // unreadable text returns to the loaded value and not to a default.
  loaded.rewardOrderEarnPointsPerEgp = 1.5;
  loaded.rewardReferrerPoints = 400;
  // Points per pound and free delivery points are at least 1, the others at least 0: "0" becomes 1
  // and "-2.5" becomes 0. Spaces around a number are ignored. "abc", an empty text and "12.5" in a
  // whole-number field keep the loaded value, here 100, 1.5, 400, 100 and 1000.
  const struct {
    admin::RewardFieldTexts typed;
    std::int64_t perEgp;
    double earn;
    std::int64_t referrer;
    std::int64_t referred;
    std::int64_t freeDelivery;
  } cases[] = {
      {{"0", "-2.5", "0", " 7 ", "0"}, 1, 0, 0, 7, 1},
      {{"abc", "abc", "abc", "", "12.5"}, 100, 1.5, 400, 100, 1000},
      {{" 150 ", "2.25", "-3", "5", "-9"}, 150, 2.25, 0, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.pointsPerEgp.toStdString() + " " + c.typed.earnPointsPerEgp.toStdString());
    AdminPricingSettings onto;
    // The base fee of 31 exists only in the record written onto, so finding it in the result shows
    // that it was not taken from loaded.
    onto.deliveryBaseFee = 31;
    const AdminPricingSettings saved = admin::withRewardFields(onto, loaded, c.typed);
    EXPECT_EQ(saved.rewardPointsPerEgp, c.perEgp);
    EXPECT_EQ(saved.rewardOrderEarnPointsPerEgp, c.earn);
    EXPECT_EQ(saved.rewardReferrerPoints, c.referrer);
    EXPECT_EQ(saved.rewardReferredPoints, c.referred);
    EXPECT_EQ(saved.rewardFreeDeliveryPoints, c.freeDelivery);
    EXPECT_EQ(saved.deliveryBaseFee, 31) << "everything else comes from the record it is written onto";
  }

  // With an empty pricing object the fields show the built-in defaults. The earn rate has two
  // decimals and the others are whole numbers.
  const AdminPricingSettings missing = AdminPricingSettings::fromJson(Json{{"pricing", Json::object()}});
  const admin::RewardFieldTexts seeded = admin::rewardFieldTexts(missing);
  EXPECT_EQ((QStringList{seeded.pointsPerEgp, seeded.earnPointsPerEgp, seeded.referrerPoints, seeded.referredPoints,
                         seeded.freeDeliveryPoints}),
            (QStringList{"100", "1.00", "500", "100", "1000"}));

  AdminPricingSettings value;
  value.rewardPointsPerEgp = 150;
  // The free delivery points divided by the points per pound: 1000 / 150 = 6.666..., shown as
  // 6.67.
  EXPECT_EQ(admin::approximateFreeDeliveryValue(value), QStringLiteral("6.67"));
  // A divisor of zero or less gives 0.00 instead of an infinite or negative amount.
  for (std::int64_t perEgp : {0, -4}) {
    value.rewardPointsPerEgp = perEgp;
    EXPECT_EQ(admin::approximateFreeDeliveryValue(value), QStringLiteral("0.00")) << perEgp;
  }
}

// Hosts the settings screen on a manual clock. The save route answers with whatever was sent, so
// the reply shows what the screen put into the request.
class AdminRewardsSettingsTest : public ::testing::Test {
protected:
  AdminRewardsSettingsTest() {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // The service stores what a save sends and answers with it.
    m_service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), [](const test::RecordedRequest& request) {
      // The body comes back in this reply alone. GET requests keep answering with what each test
      // registered, and an unreadable body is answered as an empty record.
      return FakeResponse::json(200, Json{{"pricing", request.json().value_or(Json::object())}});
    });
  }
  // A confirm dialog left open by a test that stopped early is rejected first, so the save waiting
  // for it can end before the window and its screen go.
  ~AdminRewardsSettingsTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // The GET route must be registered before this call, since the screen loads without further
  // prompting. The window owns the screen, and m_screen only points to it.
  AdminRewardsSettingsScreen* open() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new AdminRewardsSettingsScreen(deps, m_window.get());
    layout->addWidget(m_screen);
    m_window->resize(1100, 900);
    m_window->show();
    return m_screen;
  }
  // Returns null when no visible field has the name, so tests wait for the ready state before
  // using the result.
  QLineEdit* field(const char* name) const {
    for (QLineEdit* edit : m_window->findChildren<QLineEdit*>(QString::fromLatin1(name))) {
      if (edit->isVisible()) return edit;
    }
    return nullptr;
  }
  QPushButton* saveButton() const {
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QStringLiteral("adminRewardsSave"))) {
      if (button->isVisible()) return button;
    }
    return nullptr;
  }
  // Reads the label without its direction isolates, and gives an empty text when it is not
  // visible.
  QString approximate() const {
    for (QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("adminRewardsApproximate"))) {
      if (label->isVisible()) return test::withoutIsolates(label->text());
    }
    return QString();
  }
  QList<test::RecordedRequest> puts() const { return m_service.requestsTo("PUT", QStringLiteral("/api/admin/pricing-settings")); }
  qsizetype gets() const { return m_service.requestsTo("GET", QStringLiteral("/api/admin/pricing-settings")).size(); }
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->findChild<QLabel*>()->text() : QString();
  }
  // The confirm dialog is a window of its own and not a child of m_window, so all visible
  // top-level widgets are searched.
  static QPushButton* confirmButton(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      if (auto* button = widget->findChild<QPushButton*>(QString::fromLatin1(name))) return button;
    }
    return nullptr;
  }

  // Declared first and so destroyed last, after the service, client and window that use it.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<QWidget> m_window;
  AdminRewardsSettingsScreen* m_screen = nullptr;
};

// Shows that a save does not overwrite a price changed by someone else while the screen was open.
TEST_F(AdminRewardsSettingsTest, ASaveKeepsAPricingValueChangedElsewhereAndReseedsFromTheReply) {
  // The first answer serves the load and the second the fetch before the save. The base fee moves
  // from 25 to 30 in between, as if it had been changed elsewhere.
  m_service.onSequence("GET", QStringLiteral("/api/admin/pricing-settings"),
                       {FakeResponse::json(200, rewardsTestRecord(25)), FakeResponse::json(200, rewardsTestRecord(30))});
  open();
  QTRY_COMPARE(m_screen->load(), AdminRewardsSettingsScreen::Load::ready);
  EXPECT_EQ(field("adminRewardsPointsPerEgp")->text(), QStringLiteral("100"));
  EXPECT_EQ(field("adminRewardsEarnPerEgp")->text(), QStringLiteral("1.00"));
  EXPECT_EQ(field("adminRewardsReferrer")->text(), QStringLiteral("400"));
  // 1000 free delivery points at 100 points per pound make EGP 10.00.
  EXPECT_EQ(approximate(), QStringLiteral("Approximate points value: EGP 10.00."));

  field("adminRewardsPointsPerEgp")->setText(QStringLiteral("150"));
  EXPECT_EQ(approximate(), QStringLiteral("Approximate points value: EGP 10.00.")) << "the loaded value, not the typing";
  field("adminRewardsReferrer")->setText(QStringLiteral("abc"));
  saveButton()->click();
  QTRY_COMPARE(snack(), QStringLiteral("Rewards settings saved."));
  ASSERT_EQ(puts().size(), 1);
  // One request for the load and one for the save. Without the second, the save would send back
  // the old base fee of 25.
  EXPECT_EQ(gets(), 2) << "the settings are fetched again right before the save";
  const Json body = *puts()[0].json();
  // The request carries the whole record, so the fresh 30 has to be in it next to the edited 150.
  EXPECT_EQ(body.at("delivery_base_fee").get<double>(), 30) << "the service's current value, not the one loaded";
  EXPECT_EQ(body.at("reward_points_per_egp").get<std::int64_t>(), 150);
  EXPECT_EQ(body.at("reward_referrer_points").get<std::int64_t>(), 400) << "unreadable text keeps the loaded value";
  // The label follows the saved settings now: 1000 / 150 gives 6.67. It changed with the reply and
  // not with the typing.
  QTRY_COMPARE(approximate(), QStringLiteral("Approximate points value: EGP 6.67."));
  EXPECT_EQ(field("adminRewardsPointsPerEgp")->text(), QStringLiteral("150"));
  EXPECT_EQ(field("adminRewardsReferrer")->text(), QStringLiteral("400")) << "the fields reseed from the saved settings";
  EXPECT_FALSE(m_screen->saving());
}

// A key missing from the service's answer is filled from a default, and saving would write that
// default back. The administrator is therefore asked first.
TEST_F(AdminRewardsSettingsTest, FallenBackKeysAreAskedAboutAndAFailedFetchSendsNothing) {
  Json partial = rewardsTestRecord(25);
  // Without this key the base fee falls back, which is what makes the save open the confirm
  // dialog.
  partial["pricing"].erase("delivery_base_fee");
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, partial));
  open();
  QTRY_COMPARE(m_screen->load(), AdminRewardsSettingsScreen::Load::ready);
  QPushButton* save = saveButton();

  save->click();
  QTRY_VERIFY(confirmButton("kivoConfirmCancel"));
  EXPECT_FALSE(save->isEnabled()) << "one save at a time";
  confirmButton("kivoConfirmCancel")->click();
  // Cancelling must also end the saving state, or the button would stay disabled and the next
  // press would do nothing.
  QTRY_VERIFY(!m_screen->saving());
  EXPECT_TRUE(puts().isEmpty()) << "cancelled: nothing written";

  save->click();
  // The question comes again on the second press, as the earlier cancel is not remembered. Only
  // the confirmed press leads to a request.
  QTRY_VERIFY(confirmButton("kivoConfirmOk"));
  confirmButton("kivoConfirmOk")->click();
  QTRY_COMPARE(puts().size(), 1);

  QTRY_VERIFY(!m_screen->saving());
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  // Lets the message of the successful save expire, so the next message seen is the one for the
  // failed fetch.
  m_clock.advance(AdminRewardsSettingsScreen::kSnack);
  saveButton()->click();
  QTRY_VERIFY(!snack().isEmpty() && snack() != QStringLiteral("Rewards settings saved."));
  QTRY_VERIFY(!m_screen->saving());
  EXPECT_EQ(puts().size(), 1) << "a failed fetch sends nothing";
  EXPECT_EQ(m_screen->load(), AdminRewardsSettingsScreen::Load::ready) << "the loaded settings stay on screen";
}

// Covers a failed first load with its retry, and then a pull to refresh that arrives in the middle
// of a save.
TEST_F(AdminRewardsSettingsTest, AFailedLoadOffersRetryAndAPullWhileSavingDoesNothing) {
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  open();
  QTRY_COMPARE(m_screen->load(), AdminRewardsSettingsScreen::Load::failed);
  auto* failed = m_window->findChild<QWidget*>(QStringLiteral("adminRewardsFailed"));
  ASSERT_TRUE(failed);
  QStringList words;
  for (QLabel* label : failed->findChildren<QLabel*>()) words << label->text();
  EXPECT_TRUE(words.contains(QStringLiteral("Failed to load rewards settings."))) << words.join(QLatin1Char('|')).toStdString();
  // The retry brings 0 points per pound, which the approximate value has to survive as 0.00.
  m_service.on("GET", QStringLiteral("/api/admin/pricing-settings"), FakeResponse::json(200, rewardsTestRecord(25, 0)));
  m_window->findChild<QPushButton*>(QStringLiteral("adminRewardsRetry"))->click();
  QTRY_COMPARE(m_screen->load(), AdminRewardsSettingsScreen::Load::ready);
  EXPECT_EQ(approximate(), QStringLiteral("Approximate points value: EGP 0.00.")) << "no division by zero";

  FakeResponse slow = FakeResponse::json(200, rewardsTestRecord(25));
  slow.delay = std::chrono::milliseconds(1000);
  // The held reply keeps the screen in its saving state until the clock is advanced by 1000 ms.
  m_service.on("PUT", QStringLiteral("/api/admin/pricing-settings"), slow);
  saveButton()->click();
  // Once the PUT is recorded, the fetch before the save is already done, so the GET count taken
  // below is stable.
  QTRY_COMPARE(puts().size(), 1);
  ASSERT_TRUE(m_screen->saving());
  const qsizetype before = gets();
  // The pull is started without waiting for its result. Handling events then gives any request it
  // might send the chance to go out.
  runDetached(m_screen->handlePull());
  QCoreApplication::processEvents();
  EXPECT_EQ(gets(), before) << "a pull while saving does nothing";
  m_clock.advance(std::chrono::milliseconds(1000));
  QTRY_VERIFY(!m_screen->saving());
  // The end of the save does not load again either: the fields are filled from the PUT reply, so
  // no further GET is expected.
  EXPECT_EQ(gets(), before);
}

}  // namespace
}  // namespace kivo
