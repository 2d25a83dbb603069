/*
 * Checks the office settings screen from parsing typed text to showing saved values, using real
 * widgets and a fake HTTP service. The first test calls the text helpers directly; the others go
 * through a fixture that serves one JSON office, opens the screen, drives its dialog and inspects
 * the recorded requests. A save travels from dialog field to PUT body to the stored office, and
 * comes back to the tiles through a second GET. Request counts therefore matter as much as visible
 * text: one GET means nothing was reloaded, two mean a save went through. Replies set up before
 * open() shape the first load.
 */
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_settings_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Looks among top-level widgets because a dialog is a window of its own even when it has a parent.
// A closed dialog that has not been deleted yet is skipped by the visibility check, so null means
// that none is on screen.
QDialog* settingsShownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("officeSettingsDialog")) return dialog;
  }
  return nullptr;
}

TEST(OfficeSettingsTexts, TilesPrefillsAndWhatSaveReads) {
  EXPECT_EQ(officeSettingsRateTile(12.5), QStringLiteral("12.50%"));
  // 0.125 is exact in binary, so this is a true tie: it pins rounding half up to 0.13, where
  // rounding half to even would give 0.12.
  EXPECT_EQ(officeSettingsRateTile(0.125), QStringLiteral("0.13%"));
  EXPECT_EQ(officeSettingsRatePrefill(12.5), QStringLiteral("12.5"));
  // The prefill keeps at least one decimal, so a whole 10 reads "10.0", while 12.5 is not padded
  // to two decimals as it is on the tile.
  EXPECT_EQ(officeSettingsRatePrefill(10), QStringLiteral("10.0"));
  EXPECT_EQ(officeSettingsMaxPrefill(std::nullopt), QString());
  EXPECT_EQ(officeSettingsMaxPrefill(4), QStringLiteral("4"));
  struct Case {
    const char* commission;
    const char* max;
    std::optional<double> rate;
    std::optional<std::int64_t> limit;
    bool limitValid;  // a blank limit is none, and valid: no limit
  };
  // The two fields are read independently: "12,5" with "4" loses the rate to its comma but still
  // yields limit 4. Surrounding spaces are dropped, so " 3 " is 3 and a limit of only spaces
  // counts as blank. "NaN" must give no rate, although many number parsers accept it.
  for (const Case& c : {Case{"12.5", "", 12.5, std::nullopt, true}, Case{" 7 ", " 3 ", 7.0, 3, true},
                        Case{"12,5", "4", std::nullopt, 4, true}, Case{"abc", "x", std::nullopt, std::nullopt, false},
                        Case{"", "2.5", std::nullopt, std::nullopt, false}, Case{"NaN", "   ", std::nullopt, std::nullopt, true},
                        Case{"10", "five", 10.0, std::nullopt, false}}) {
    const OfficeSettingsInput input = readOfficeSettingsInput(QString::fromLatin1(c.commission), QString::fromLatin1(c.max));
    // An absent optional has to match an absent one here, so a parser that fell back to 0 for bad
    // text would fail.
    EXPECT_EQ(input.commissionRate, c.rate) << c.commission;
    EXPECT_EQ(input.maxActiveOrders, c.limit) << c.max;
    EXPECT_EQ(input.limitValid, c.limitValid) << c.max;
  }
}

// Shares one office between the fake service and the test body. Member order matters: members are
// destroyed in reverse, so the host widget goes before the HTTP client, and the client before the
// service it talks to.
class OfficeSettingsTest : public ::testing::Test {
protected:
  OfficeSettingsTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    // The office is read when the request arrives, not when the route is set up. A test can change
    // it before open(), and a reload sees what the last PUT stored.
    service.on("GET", "/api/delivery-office/me", [this](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"office", office}, {"membership", {{"role", "manager"}}}});
    });
    service.on("PUT", "/api/delivery-office/settings", [this](const test::RecordedRequest& request) {
      const Json body = request.json().value_or(Json::object());
      office["default_commission_rate"] = body["default_commission_rate"];
      office["default_max_active_orders"] = body["default_max_active_orders"];
      return FakeResponse::json(200, Json{{"message", "OK"}});
    });
  }
  // The screen holds a raw pointer to the client, so it is deleted while the members still exist.
  // Deleting it also takes it out of the host's children, so the host does not delete it again.
  ~OfficeSettingsTest() override { delete screen; }

  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    screen = new DeliveryOfficeSettingsScreen(std::move(deps), &host);
    host.resize(1000, 800);
    screen->resize(1000, 800);
    host.show();
    // Waits for the load to end, then for its outcome to be visible, so a test never reads tiles
    // that are still being filled. A failed load ends the wait too.
    QTRY_VERIFY(screen->loadState() != DeliveryOfficeSettingsScreen::LoadState::running);
    QTRY_VERIFY(shown("officeSettingsCard") || shown("officeSettingsFailed"));
  }
  bool shown(const char* name) const {
    for (QWidget* widget : screen->findChildren<QWidget*>(name)) {
      // Visibility is judged relative to the screen, and a hidden widget of the same name does not
      // hide a visible one from the search.
      if (widget->isVisibleTo(screen)) return true;
    }
    return false;
  }
  QString tile(const char* name) const {
    for (QWidget* block : screen->findChildren<QWidget*>(name)) {
      if (block->isVisibleTo(screen)) return block->findChild<QLabel*>("officeKvValue")->text();
    }
    // An empty string means no visible tile of that name, which stays distinct from the "-" that a
    // tile shows for no limit.
    return QString();
  }
  // Presses "Edit settings" until its dialog shows: after a dialog closed, the screen takes the
  // next press once it has handled that close.
  QDialog* edit() {
    // The waiting macro leaves its function with a plain return on failure, which a function
    // returning a pointer cannot do, so it runs inside a void lambda.
    [&] { QTRY_VERIFY(shown("officeSettingsEdit")); }();
    const auto press = [&] {
      // The wait calls this repeatedly, so a dialog that is already open is returned before
      // anything is clicked again.
      if (QDialog* open = settingsShownDialog()) return open;
      for (QPushButton* button : screen->findChildren<QPushButton*>("officeSettingsEdit")) {
        if (button->isVisibleTo(screen)) button->click();
      }
      return settingsShownDialog();
    };
    QDialog* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = press()) != nullptr); }();
    return dialog;
  }
  QList<test::RecordedRequest> saves() const { return service.requestsTo("PUT", "/api/delivery-office/settings"); }
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    // No snack bar and one with an empty message both give an empty string.
    return bar ? bar->message() : QString();
  }

  test::ManualTimeSource clock;  // the service's answer delays; outlives the service
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  QWidget host;
  DeliveryOfficeSettingsScreen* screen = nullptr;
  Json office = Json{{"name", "Cairo Express"}, {"default_commission_rate", 12.5}, {"late_deduction_per_minute", 0.5}};
};

TEST_F(OfficeSettingsTest, TilesShowTheDefaultsAndABlankLimitIsSentAsNull) {
  open();
  EXPECT_EQ(tile("officeSettingsRate"), QStringLiteral("12.50%"));
  EXPECT_EQ(tile("officeSettingsMax"), QStringLiteral("-"));
  EXPECT_EQ(tile("officeSettingsLate"), QStringLiteral("0.50 EGP"));
  QDialog* dialog = edit();
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeSettingsCommission")->text(), QStringLiteral("12.5"));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->text(), QString());
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  QTRY_COMPARE(saves().size(), 1);
  // The blank limit must be present as an explicit null: a body without the key would not compare
  // equal. The untouched rate goes out as the number 12.5, not as text.
  EXPECT_EQ(saves().front().json(), std::optional<Json>(Json{{"default_max_active_orders", nullptr}, {"default_commission_rate", 12.5}}));
  QTRY_COMPARE(snackText(), QStringLiteral("Settings updated."));
  // One GET from open() and one reload. The count is not waited for, so the reload must have
  // reached the service by the time the snack bar speaks.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/me").size(), 2);

  // A new rate and limit show on the tiles after the reload.
  dialog = edit();
  dialog->findChild<QLineEdit*>("officeSettingsCommission")->setText(QStringLiteral("15"));
  // The spaces are trimmed before sending: " 6 " becomes the integer 6 in the body below.
  dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->setText(QStringLiteral(" 6 "));
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  QTRY_COMPARE(saves().size(), 2);
  EXPECT_EQ(saves().back().json(), std::optional<Json>(Json{{"default_max_active_orders", 6}, {"default_commission_rate", 15.0}}));
  QTRY_COMPARE(tile("officeSettingsRate"), QStringLiteral("15.00%"));
  QTRY_COMPARE(tile("officeSettingsMax"), QStringLiteral("6"));
}

TEST_F(OfficeSettingsTest, ALimitThatIsNoWholeNumberIsRefusedAndNothingIsSent) {
  office["default_max_active_orders"] = 4;
  open();
  QPointer<QDialog> dialog(edit());
  // "-" is what the tile shows for no limit, yet typed into the field it is refused like any other
  // text; only a blank means no limit.
  for (const char* typed : {"five", "2.5", "-"}) {
    ASSERT_TRUE(dialog) << typed;
    dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->setText(QString::fromLatin1(typed));
    dialog->findChild<QPushButton*>("officeSettingsSave")->click();
    // Read right after the click without waiting, because the form refuses by itself and needs no
    // answer from the service.
    QLabel* error = dialog->findChild<QLabel*>("officeSettingsError");
    EXPECT_TRUE(error->isVisible()) << typed;
    EXPECT_EQ(error->text(), QStringLiteral("Enter a valid maximum of active orders.")) << typed;
    EXPECT_TRUE(dialog && settingsShownDialog() == dialog) << typed;
  }
  EXPECT_TRUE(saves().isEmpty());
  // The commission speaks first when both are wrong.
  ASSERT_TRUE(dialog);
  // The limit field still holds "-" from the last round, so both fields are wrong at this press.
  dialog->findChild<QLineEdit*>("officeSettingsCommission")->setText(QStringLiteral("abc"));
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  EXPECT_EQ(dialog->findChild<QLabel*>("officeSettingsError")->text(), QStringLiteral("Enter a valid commission rate."));
  dialog->findChild<QPushButton*>("officeSettingsCancel")->click();
  QTRY_VERIFY(settingsShownDialog() == nullptr);
  EXPECT_TRUE(saves().isEmpty());
  EXPECT_EQ(tile("officeSettingsMax"), QStringLiteral("4"));

  // A whole number saves, and only once its answer and the reload are in is "nothing was sent
  // before" read: a refused press that sent after all would be recorded ahead of this save.
  dialog = edit();
  ASSERT_TRUE(dialog);
  dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->setText(QStringLiteral("6"));
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  QTRY_VERIFY(settingsShownDialog() == nullptr);
  QTRY_COMPARE(snackText(), QStringLiteral("Settings updated."));
  // Fatal on purpose: front() on an empty list would be undefined.
  ASSERT_EQ(saves().size(), 1);
  // The rate is 12.5 again, which shows that the "abc" left in the cancelled dialog did not carry
  // over into the new one.
  EXPECT_EQ(saves().front().json(), std::optional<Json>(Json{{"default_max_active_orders", 6}, {"default_commission_rate", 12.5}}));
  QTRY_COMPARE(tile("officeSettingsMax"), QStringLiteral("6"));
}

TEST_F(OfficeSettingsTest, ARefusedSaveKeepsTheDialogWithWhatWasTypedAndTheServicesWords) {
  // With the manual clock, a delayed answer is held until the test advances time, so the state
  // during a save can be examined without racing it.
  service.setTimeSource(&clock);
  service.on("PUT", "/api/delivery-office/settings", [this](const test::RecordedRequest& request) {
    const Json body = request.json().value_or(Json::object());
    const Json limit = body.value("default_max_active_orders", Json());
    // A negative whole number passes the form's own check, so -3 is a value only the service can
    // refuse. A null limit is no integer and falls through to the accepted path.
    if (limit.is_number_integer() && limit.get<std::int64_t>() < 0) {
      return FakeResponse::json(422, Json{{"message", "The default max active orders must be at least 0."}}).withDelay(1s);
    }
    office["default_commission_rate"] = body["default_commission_rate"];
    office["default_max_active_orders"] = limit;
    return FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(1s);
  });
  open();
  const QPointer<QDialog> dialog(edit());
  // Guarded: a dialog that closed too early is deleted.
  const QPointer<QLineEdit> commission(dialog->findChild<QLineEdit*>("officeSettingsCommission"));
  const QPointer<QLineEdit> limit(dialog->findChild<QLineEdit*>("officeSettingsMaxActive"));
  const QPointer<QPushButton> save(dialog->findChild<QPushButton*>("officeSettingsSave"));
  const QPointer<QPushButton> cancel(dialog->findChild<QPushButton*>("officeSettingsCancel"));
  const QPointer<QLabel> error(dialog->findChild<QLabel*>("officeSettingsError"));
  commission->setText(QStringLiteral("15"));
  limit->setText(QStringLiteral("-3"));
  save->click();
  // The request is recorded while its answer is still held, so from here until the clock moves the
  // save is in progress.
  QTRY_COMPARE(saves().size(), 1);
  // While the save runs the dialog stays, and neither Save, Cancel, Escape nor a press outside
  // can act on it.
  ASSERT_TRUE(dialog && settingsShownDialog() == dialog) << "the dialog stays while its save runs";
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(cancel->isEnabled());
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
  // Clicking a disabled button does nothing. The event pass after it lets a queued close or send
  // take effect before the dialog is checked.
  save->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog && settingsShownDialog() == dialog);

  clock.advance(1s);
  QTRY_VERIFY(error && error->isVisible());
  EXPECT_EQ(error->text(), QStringLiteral("The default max active orders must be at least 0."));
  ASSERT_TRUE(dialog && settingsShownDialog() == dialog) << "a refusal keeps the dialog";
  EXPECT_EQ(commission->text(), QStringLiteral("15"));
  EXPECT_EQ(limit->text(), QStringLiteral("-3"));
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(cancel->isEnabled());
  // Still one, so the extra Save press made while the request was running was dropped and not
  // queued for later.
  EXPECT_EQ(saves().size(), 1) << "one press, one request";
  EXPECT_NE(snackText(), QStringLiteral("Settings updated."));
  // Only the GET from open() is there: a refused save does not reload.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/me").size(), 1);
  EXPECT_EQ(tile("officeSettingsMax"), QStringLiteral("-"));

  // Mended in place, the same dialog saves and closes; the tiles show the new values.
  limit->setText(QStringLiteral("3"));
  save->click();
  QTRY_COMPARE(saves().size(), 2);
  EXPECT_EQ(saves().back().json(), std::optional<Json>(Json{{"default_max_active_orders", 3}, {"default_commission_rate", 15.0}}));
  // The clock has not moved since this press, so the answer cannot have arrived and the dialog
  // must still be open.
  EXPECT_TRUE(dialog && settingsShownDialog() == dialog);
  clock.advance(1s);
  QTRY_VERIFY(settingsShownDialog() == nullptr);
  QTRY_COMPARE(snackText(), QStringLiteral("Settings updated."));
  QTRY_COMPARE(tile("officeSettingsMax"), QStringLiteral("3"));
  EXPECT_EQ(tile("officeSettingsRate"), QStringLiteral("15.00%"));
}

// A refused save, the form's own or the service's, shows its reason under the fields and leaves
// the dialog and its fields where they were under the pointer.
TEST_F(OfficeSettingsTest, ARefusedSaveLeavesTheDialogWhereItWas) {
  service.on("PUT", "/api/delivery-office/settings", [](const test::RecordedRequest&) {
    return FakeResponse::json(422, Json{{"message", "The default max active orders must be at least 0."}});
  });
  open();
  // "five" is stopped by the form and "-3" by the service, so both ways of showing a reason are
  // measured. Each round opens a new dialog, which starts without an error.
  for (const char* limit : {"five", "-3"}) {
    SCOPED_TRACE(limit);
    const QPointer<QDialog> dialog(edit());
    auto* save = dialog->findChild<QPushButton*>("officeSettingsSave");
    auto* commission = dialog->findChild<QLineEdit*>("officeSettingsCommission");
    dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->setText(QString::fromLatin1(limit));
    // Gives the layout time to settle, so that the positions taken next are final ones.
    QTest::qWait(20);
    // Positions are relative to the dialog, so they show movement inside it and not a move of the
    // window itself.
    const auto place = [&] { return std::make_pair(commission->mapTo(dialog, QPoint(0, 0)), save->mapTo(dialog, QPoint(0, 0))); };
    const auto before = place();
    QTest::mouseClick(save, Qt::LeftButton);
    auto* error = dialog->findChild<QLabel*>("officeSettingsError");
    QTRY_VERIFY(error->isVisible());
    QTest::qWait(20);
    // The field above the reason must keep its exact position; only the button below is allowed to
    // shift down.
    EXPECT_EQ(place().first, before.first);
    EXPECT_GT(place().second.y(), before.second.y()) << "the Save button makes room for the reason below it";
    dialog->findChild<QPushButton*>("officeSettingsCancel")->click();
    QTRY_VERIFY(settingsShownDialog() == nullptr);
  }
}

TEST_F(OfficeSettingsTest, ARateThatIsNoNumberSendsNothingAndCancelSendsNothingEither) {
  office["default_max_active_orders"] = 4;
  open();
  EXPECT_EQ(tile("officeSettingsMax"), QStringLiteral("4"));
  QDialog* dialog = edit();
  EXPECT_EQ(dialog->findChild<QLineEdit*>("officeSettingsMaxActive")->text(), QStringLiteral("4"));
  dialog->findChild<QLineEdit*>("officeSettingsCommission")->setText(QStringLiteral("abc"));
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  QLabel* error = dialog->findChild<QLabel*>("officeSettingsError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(), QStringLiteral("Enter a valid commission rate."));
  EXPECT_EQ(settingsShownDialog(), dialog);
  dialog->findChild<QPushButton*>("officeSettingsCancel")->click();
  QTRY_VERIFY(settingsShownDialog() == nullptr);
  // A request sent by mistake would arrive through the event loop, so it gets 50 ms to show up
  // before the list is taken as empty.
  QTest::qWait(50);
  EXPECT_TRUE(saves().isEmpty());
  EXPECT_EQ(snackText(), QString());
}

TEST_F(OfficeSettingsTest, ARefusalShowsTheServicesWordsAndAFailedLoadItsFailure) {
  service.on("PUT", "/api/delivery-office/settings",
             FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}));
  open();
  const QPointer<QDialog> dialog(edit());
  // Nothing was edited: the prefilled values are valid, so the press gets past the form and the
  // 403 comes from the service.
  dialog->findChild<QPushButton*>("officeSettingsSave")->click();
  QTRY_VERIFY(dialog && dialog->findChild<QLabel*>("officeSettingsError")->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("officeSettingsError")->text(), QStringLiteral("This action is unauthorized."));
  EXPECT_EQ(snackText(), QString()) << "the dialog says it, and no \"Settings updated.\" follows";
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/me").size(), 1);
  EXPECT_EQ(tile("officeSettingsRate"), QStringLiteral("12.50%"));
  dialog->findChild<QPushButton*>("officeSettingsCancel")->click();
  QTRY_VERIFY(settingsShownDialog() == nullptr);

  // open() overwrites the pointer, so the first screen is deleted by hand; nulling it keeps the
  // destructor from deleting it twice.
  delete screen;
  screen = nullptr;
  // Replaces the fixture's answer for this route, so the second screen's first load fails.
  service.on("GET", "/api/delivery-office/me", FakeResponse::json(500, Json{{"message", "Office is down."}}));
  open();
  auto* failed = screen->findChild<DashboardEmptyState*>("officeSettingsFailed");
  ASSERT_NE(failed, nullptr);
  // The title is the screen's own wording, while the message below it is taken from the body of
  // the 500 answer.
  EXPECT_EQ(failed->title(), QStringLiteral("Could not load settings"));
  EXPECT_EQ(failed->message(), QStringLiteral("Office is down."));
}

}  // namespace
}  // namespace kivo::office
