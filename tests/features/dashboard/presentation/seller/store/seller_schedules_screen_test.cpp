/*
 * Checks how the seller's opening hours are read, edited and saved, and how a dated exception is
 * added. The service gives fixed answers and a scripted picker stands in for the date and time
 * dialogs, so each choice or dismissal is queued before the action that asks for it. Edits stay in
 * the form until a save sends the whole week, after which the screen reads the schedule again. The
 * GET answer does not change after a PUT, so a reload brings back the original texts.
 */
#include "features/dashboard/presentation/screens/seller/store/seller_schedules_screen.h"

#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"
#include "support/scripted_date_time_picker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kivo {
namespace {

using test::FakeResponse;

TEST(ScheduleTimes, ReadsHoursAndMinutesOrFallsBackToNow) {
  // The seconds are there to show that the fallback drops them: unreadable text gives 14:37, not
  // 14:37:12.
  const QDateTime now(QDate(2026, 12, 15), QTime(14, 37, 12), Qt::LocalTime);
  struct Case {
    const char* text;
    QTime time;
  };
  const Case cases[] = {
      {"9:05", QTime(9, 5)}, {" 21:30 ", QTime(21, 30)}, {"00:00", QTime(0, 0)}, {"23:59", QTime(23, 59)},
      {"24:00", QTime(14, 37)}, {"9:5", QTime(14, 37)}, {"09:00:00", QTime(14, 37)}, {"12:60", QTime(14, 37)},
      {"", QTime(14, 37)}, {"١٢:٣٠", QTime(14, 37)},
  };
  // The hour may have one digit but the minutes need two, so "9:05" is read while "9:5" falls
  // back. Seconds, out-of-range values and digits other than 0 to 9 fall back as well.
  for (const Case& c : cases) EXPECT_EQ(seller::parseScheduleTimeOrNow(QString::fromUtf8(c.text), now), c.time) << c.text;
  EXPECT_EQ(seller::formatScheduleTime(QTime(9, 5)), "09:05");
}

class SellerSchedulesTest : public test::CatalogueScreenTest {
protected:
  SellerSchedulesTest() {
    // Sunday's times cannot be read as times of day, which lets a test see that such texts are
    // kept and sent back unchanged.
    m_service.on("GET", "/api/seller/schedules",
                 FakeResponse::json(200, Json{{"days", Json::array({Json{{"day", "Saturday"}, {"open", "9:05"}, {"close", "23:00"}},
                                                                    Json{{"day", "Sunday"}, {"open", "24:00"}, {"close", ""}}})},
                                              {"exceptions", Json::array({Json{{"label", "Revolution Day"}, {"date", "2027-01-25"}}})}}));
    m_service.on("PUT", "/api/seller/schedules", FakeResponse::json(200, Json{{"ok", true}}));
    m_service.on("POST", "/api/seller/schedules/exceptions", FakeResponse::json(201, Json{{"exception", Json::object()}}));
  }

  void open() {
    SellerSchedulesScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerSchedulesScreen(std::move(deps));
    showScreen(m_screen);
    QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/schedules").size()), 1);
    QTRY_VERIFY(!m_screen->loading());
  }

  // Looks the rows up on each call, so a test does not hold on to widgets across a reload.
  QList<QWidget*> days() const { return m_window->findChildren<QWidget*>("sellerScheduleDay"); }
  QLineEdit* field(int day, const char* name) const { return days().at(day)->findChild<QLineEdit*>(name); }

  // Fills in the open prompt and saves it, or cancels it when the text is null. An empty but
  // non-null text would still be saved. The one-line and the multi-line prompt use the same field
  // name, so both types are tried.
  void answerPrompt(const QString& text) {
    QDialog* prompt = nullptr;
    QTRY_VERIFY((prompt = m_window->findChild<QDialog*>("kivoPromptDialog")) && prompt->isVisible());
    if (auto* line = prompt->findChild<QLineEdit*>("kivoPromptField")) line->setText(text);
    if (auto* lines = prompt->findChild<QPlainTextEdit*>("kivoPromptField")) lines->setPlainText(text);
    prompt->findChild<QPushButton*>(text.isNull() ? "kivoPromptCancel" : "kivoPromptSave")->click();
    QTRY_VERIFY(!prompt || !prompt->isVisible());
    // Lets the flow that was waiting for this answer move on, because the next prompt is looked up
    // by the same name.
    QTest::qWait(20);
  }

  test::ScriptedDateTimePicker m_picker;
  SellerSchedulesScreen* m_screen = nullptr;
};

TEST_F(SellerSchedulesTest, AfterAFailedFirstLoadSaveSendsNothing) {
  // Replaces the constructor's answer, which has to happen before open() sends the request.
  m_service.on("GET", "/api/seller/schedules", FakeResponse::json(500, Json{{"message", "Schedules are unavailable."}}));
  open();
  QTRY_COMPARE(snack(), QString("Schedules are unavailable."));
  EXPECT_FALSE(m_screen->hasLoaded());
  EXPECT_FALSE(shown<QPushButton>("sellerSchedulesSave")->isEnabled());
  EXPECT_TRUE(days().isEmpty());
  // The disabled button cannot start a save, so the call is made directly. save() itself has to
  // refuse while nothing has loaded.
  test::runTask(m_screen->save());
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/schedules").isEmpty());
}

TEST_F(SellerSchedulesTest, AFieldOpensThePickerAtItsTimeAndTheWeekGoesAsShown) {
  open();
  ASSERT_EQ(days().size(), 2);
  EXPECT_TRUE(shown<QPushButton>("sellerSchedulesSave")->isEnabled());
  EXPECT_TRUE(field(0, "sellerScheduleOpenTime")->isReadOnly());

  // The first use of the picker chooses 9:05 and the second one is dismissed.
  m_picker.times = {QTime(9, 5), std::nullopt};
  QTest::mouseClick(field(0, "sellerScheduleOpenTime"), Qt::LeftButton);
  QTRY_COMPARE(m_picker.timeInitials.size(), 1);
  EXPECT_EQ(m_picker.timeInitials[0], QTime(9, 5));
  // The stored "9:05" becomes "09:05" although the time is the same, because a picked time is
  // written with two-digit hours.
  QTRY_COMPARE(field(0, "sellerScheduleOpenTime")->text(), QString("09:05"));
  // "24:00" cannot be read: the picker opens at now, and dismissing it keeps the text.
  field(1, "sellerScheduleOpenTime")->setFocus();
  // The Return key must open the picker just as the click did.
  QTest::keyClick(field(1, "sellerScheduleOpenTime"), Qt::Key_Return);
  QTRY_COMPARE(m_picker.timeInitials.size(), 2);
  EXPECT_EQ(m_picker.timeInitials[1], QTime(10, 0));
  EXPECT_EQ(field(1, "sellerScheduleOpenTime")->text(), "24:00");

  // Switching a day off shows it closed at once and sends nothing until Save.
  days().at(0)->findChild<QCheckBox*>("sellerScheduleDayOpen")->click();
  QTRY_VERIFY(days().at(0)->findChild<QLabel*>("sellerScheduleDayClosedInfo") != nullptr);
  EXPECT_EQ(days().at(0)->findChild<QLabel*>("sellerScheduleDayStatus")->text(), "Closed");
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/schedules").isEmpty());

  shown<QPushButton>("sellerSchedulesSave")->click();
  QTRY_COMPARE(snack(), QString("Saved."));
  const QList<test::RecordedRequest> saves = m_service.requestsTo("PUT", "/api/seller/schedules");
  ASSERT_EQ(saves.size(), 1);
  // A closed day keeps its times and gains the flag, so opening it again loses nothing. Sunday's
  // unreadable texts go out as they came.
  EXPECT_EQ(*saves[0].json(), Json::parse(R"({"days": [{"day": "Saturday", "open": "09:05", "close": "23:00", "closed": true},
                                                        {"day": "Sunday", "open": "24:00", "close": "", "closed": false}]})"));
  // The save reloads what the service stored.
  QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/schedules").size()), 2);
  QTRY_VERIFY(!m_screen->saving());
  // The field read "09:05" before the save, so "9:05" shows that the row was filled again from the
  // reload.
  EXPECT_EQ(field(0, "sellerScheduleOpenTime")->text(), "9:05");
}

TEST_F(SellerSchedulesTest, AnExceptionTakesATypedDateWhenThePickerIsDismissed) {
  open();
  m_picker.dates = {std::nullopt};
  // addException() pauses at each question, so it runs detached while the test answers in turn:
  // label, picker, typed date, note.
  runDetached(m_screen->addException());
  answerPrompt("Holiday");
  QTRY_COMPARE(m_picker.dateRanges.size(), 1);
  EXPECT_EQ(m_picker.dateRanges[0], (DatePickerRange{QDate(2000, 1, 1), QDate(2100, 1, 1), QDate(2026, 12, 15)}));
  // No such date exists, yet the text is sent as typed: the screen does not check it.
  answerPrompt("2025-13-45");
  answerPrompt(QString());  // no note
  QTRY_COMPARE(snack(), QString("Exception added."));
  const QList<test::RecordedRequest> added = m_service.requestsTo("POST", "/api/seller/schedules/exceptions");
  ASSERT_EQ(added.size(), 1);
  // The cancelled note does not stop the exception, and the body has no key for it.
  EXPECT_EQ(*added[0].json(), Json::parse(R"({"label": "Holiday", "date": "2025-13-45"})"));
  QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/schedules").size()), 2);
}

TEST_F(SellerSchedulesTest, ARefreshWhileLoadingStartsNoSecondRead) {
  open();
  runDetached(m_screen->fetch());
  runDetached(m_screen->fetch());
  QTRY_VERIFY(!m_screen->loading());
  // One read comes from open() and one from the first fetch(). The second fetch() finds loading
  // under way and sends nothing.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/schedules").size(), 2);
  EXPECT_EQ(shown<QLabel>("sellerScheduleException")->text(), QString::fromUtf8("Revolution Day (\u20662027-01-25\u2069)"));
}

}  // namespace
}  // namespace kivo
