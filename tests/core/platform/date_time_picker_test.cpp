/*
 * Checks the date, time and range pickers from two sides. Tests with a scripted picker queue its
 * answers, run the pick function to its end and then read back what the picker was asked, which
 * shows how start values are clamped before a dialog is opened. The fixture's tests start the task
 * without waiting, find the real dialog's widgets by object name, work them, and then wait for the
 * outcome. Both sides share the range from kFirst to kLast.
 */
#include "core/platform/date_time_picker.h"

#include "support/qtry.h"
#include "support/scripted_date_time_picker.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The range touches three months, so a dialog opened at its end, in May, has April to step back
// to.
const QDate kFirst(2026, 3, 10);
const QDate kLast(2026, 5, 20);

TEST(DateTimePickers, AnInitialValueOutsideTheRangeOpensAtTheNearestEnd) {
  test::ScriptedDateTimePicker picker;
  struct Case {
    QDate initial;
    QDate opened;
  };
  // An invalid day, the last case, opens at the first day just as a day before the range does.
  for (const Case& c : {Case{QDate(2026, 4, 1), QDate(2026, 4, 1)}, Case{QDate(2025, 1, 1), kFirst},
                        Case{QDate(2027, 1, 1), kLast}, Case{QDate(), kFirst}}) {
    // The answer differs from each day the picker opens at, so the outcome cannot be mistaken for
    // the clamped start value.
    picker.dates = {QDate(2026, 4, 2)};
    const auto outcome = test::runToOutcome(pickDate(nullptr, kFirst, kLast, c.initial));
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(*outcome->value, QDate(2026, 4, 2));
    EXPECT_EQ(picker.dateRanges.last(), (DatePickerRange{kFirst, kLast, c.opened})) << c.initial.toString().toStdString();
  }
  // A last day before the first leaves the first day alone.
  EXPECT_EQ(clampedDay(QDate(2026, 6, 1), kFirst, QDate(2026, 1, 1)), kFirst);

  picker.times = {QTime(7, 30)};
  EXPECT_EQ(*test::runToOutcome(pickTime(nullptr, 26, -4))->value, QTime(7, 30));
  // Hour 26 and minute -4 are clamped each on its own, to 23 and 0, not carried over into another
  // hour or day.
  EXPECT_EQ(picker.timeInitials.last(), QTime(23, 0));
}

TEST(DateTimePickers, DateThenTimeGivesTheLocalMomentOrNoneWhenEitherIsDismissed) {
  test::ScriptedDateTimePicker picker;
  picker.dates = {QDate(2026, 4, 2)};
  picker.times = {QTime(18, 45)};
  // The day lies before the range, so the date step opens at kFirst, while the time of day reaches
  // the time step unchanged.
  const QDateTime initial(QDate(2026, 1, 1), QTime(9, 15), Qt::LocalTime);
  auto picked = test::runToOutcome(pickDateThenTime(nullptr, kFirst, kLast, initial));
  EXPECT_EQ(*picked->value, QDateTime(QDate(2026, 4, 2), QTime(18, 45), Qt::LocalTime));
  EXPECT_EQ(picker.dateRanges.last().initial, kFirst);
  EXPECT_EQ(picker.timeInitials.last(), QTime(9, 15));

  // A queued nullopt stands for a dismissed dialog. Dismissing either step empties the whole
  // answer, so a day already chosen is dropped when the time is dismissed.
  picker.dates = {std::nullopt};
  EXPECT_FALSE(*test::runToOutcome(pickDateThenTime(nullptr, kFirst, kLast, initial))->value);
  EXPECT_EQ(picker.timeInitials.size(), 1);  // no time asked after a dismissed day
  picker.dates = {QDate(2026, 4, 3)};
  picker.times = {std::nullopt};
  EXPECT_FALSE(*test::runToOutcome(pickDateThenTime(nullptr, kFirst, kLast, initial))->value);
}

// The dialogs themselves, driven as a person would.
class PickerDialogTest : public ::testing::Test {
protected:
  PickerDialogTest() {
    m_page.resize(700, 600);
    m_page.show();
  }
  template <typename T>
  T* shown(const char* name) {
    // Polls the visible windows until one has a descendant of this type and object name, because a
    // dialog may appear only some time after its task has started. Hidden windows are passed over,
    // so a closed dialog that still exists is not matched. The result is null when the wait runs
    // out.
    T* found = nullptr;
    (void)kivo::test::waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if ((found = top->findChild<T*>(QString::fromLatin1(name)))) return true;
      }
      return false;
    });
    return found;
  }
  // The parent handed to the pickers in this fixture's tests; its locale decides the language of
  // the dialog.
  QWidget m_page;
};

TEST_F(PickerDialogTest, TheDateDialogOpensAtTheDayKeepsToTheRangeAndHandsBackTheChoice) {
  // The pick stays pending after startTask, so the test can work the dialog. 1 September lies past
  // the range and is pulled back to 20 May.
  auto picked = test::startTask(pickDate(&m_page, kFirst, kLast, QDate(2026, 9, 1)));
  auto* calendar = shown<QCalendarWidget>("datePickerCalendar");
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), kLast);
  EXPECT_EQ(calendar->minimumDate(), kFirst);
  EXPECT_EQ(calendar->maximumDate(), kLast);
  auto* month = shown<QLabel>("datePickerMonth");
  EXPECT_EQ(month->text(), "May 2026");
  // May holds the last allowed day, so there is no later month to go to; one step back makes the
  // button usable again.
  EXPECT_FALSE(shown<QToolButton>("datePickerNext")->isEnabled());
  shown<QToolButton>("datePickerPrevious")->click();
  EXPECT_EQ(month->text(), "April 2026");
  EXPECT_TRUE(shown<QToolButton>("datePickerNext")->isEnabled());
  calendar->setSelectedDate(QDate(2026, 1, 1));  // outside: the calendar keeps to the range
  EXPECT_EQ(calendar->selectedDate(), kFirst);
  calendar->setSelectedDate(QDate(2026, 4, 12));
  shown<QPushButton>("datePickerOk")->click();
  // The value is there only once the task has finished, so a failed wait must end the test before
  // the value is dereferenced.
  ASSERT_TRUE(picked->wait(5000));
  EXPECT_EQ(*picked->value, QDate(2026, 4, 12));

  auto dismissed = test::startTask(pickDate(&m_page, kFirst, kLast, kFirst));
  shown<QPushButton>("datePickerCancel")->click();
  ASSERT_TRUE(dismissed->wait(5000));
  EXPECT_FALSE(*dismissed->value);

  // By keyboard: a day to the right, then Enter.
  auto typed = test::startTask(pickDate(&m_page, kFirst, kLast, QDate(2026, 4, 12)));
  calendar = shown<QCalendarWidget>("datePickerCalendar");
  ASSERT_NE(calendar, nullptr);
  // A calendar that forwards its focus to an inner view takes arrow keys there, so the key events
  // go to that proxy when there is one.
  QWidget* grid = calendar->focusProxy() ? calendar->focusProxy() : calendar;
  QTest::keyClick(grid, Qt::Key_Right);
  // Return accepts the day by itself, without a click on OK.
  QTest::keyClick(grid, Qt::Key_Return);
  ASSERT_TRUE(typed->wait(5000));
  EXPECT_EQ(*typed->value, QDate(2026, 4, 13));
}

TEST_F(PickerDialogTest, TheDateDialogSpeaksArabicWithWesternDigits) {
  // Set before the dialog opens. Egyptian Arabic writes numbers in Arabic-Indic digits by default,
  // so the expected year also pins the Western ones.
  m_page.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  auto picked = test::startTask(pickDate(&m_page, kFirst, kLast, QDate(2026, 3, 15)));
  EXPECT_EQ(shown<QLabel>("datePickerMonth")->text(), "مارس 2026");
  EXPECT_EQ(shown<QPushButton>("datePickerOk")->text(), "حسنًا");
  shown<QPushButton>("datePickerCancel")->click();
  ASSERT_TRUE(picked->wait(5000));
}

TEST_F(PickerDialogTest, TheTimeDialogTakesHourMinuteAndHalfOfTheDay) {
  struct Case {
    QTime initial;
    int hour;
    bool pm;
    const char* press;  // the half pressed, or none
    QTime chosen;
  };
  // 15:05 shows as hour 3 and 0:40 as hour 12. The last two cases leave the hour box alone and
  // press only the other half: 12:00 noon becomes 0:00, and 9:30 becomes 21:30.
  for (const Case& c : {Case{QTime(15, 5), 3, true, nullptr, QTime(15, 5)}, Case{QTime(0, 40), 12, false, nullptr, QTime(0, 40)},
                        Case{QTime(12, 0), 12, true, "timePickerAm", QTime(0, 0)},
                        Case{QTime(9, 30), 9, false, "timePickerPm", QTime(21, 30)}}) {
    auto picked = test::startTask(pickTime(&m_page, c.initial.hour(), c.initial.minute()));
    auto* hour = shown<QSpinBox>("timePickerHour");
    ASSERT_NE(hour, nullptr);
    EXPECT_EQ(hour->value(), c.hour);
    // Compared as text, because minute 5 must appear as "05" and the number alone would not show
    // the padding.
    EXPECT_EQ(shown<QSpinBox>("timePickerMinute")->text(),
              QStringLiteral("%1").arg(c.initial.minute(), 2, 10, QLatin1Char('0')));
    if (c.press) shown<QPushButton>(c.press)->click();
    shown<QPushButton>("timePickerOk")->click();
    ASSERT_TRUE(picked->wait(5000));
    EXPECT_EQ(*picked->value, c.chosen) << c.initial.toString().toStdString();
    QTest::qWait(10);  // the closed dialog goes
  }
}

TEST_F(PickerDialogTest, TheRangeDialogKeepsTheLastDayFromTheFirstAndHandsBackThePeriod) {
  auto picked = test::startTask(pickDateRange(&m_page, kFirst, kLast, DateRange{QDate(2026, 4, 1), QDate(2026, 4, 9)}));
  auto* from = shown<QCalendarWidget>("dateRangePickerFrom");
  auto* to = shown<QCalendarWidget>("dateRangePickerTo");
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(from->selectedDate(), QDate(2026, 4, 1));
  EXPECT_EQ(to->selectedDate(), QDate(2026, 4, 9));
  EXPECT_EQ(from->minimumDate(), kFirst);
  EXPECT_EQ(to->maximumDate(), kLast);
  // The new first day passes the chosen last day, 9 April. That raises the second calendar's
  // minimum, which pulls its selection along to 12 April, so the period cannot end before it
  // starts.
  from->setSelectedDate(QDate(2026, 4, 12));
  EXPECT_EQ(to->minimumDate(), QDate(2026, 4, 12));
  EXPECT_EQ(to->selectedDate(), QDate(2026, 4, 12));  // the calendar keeps its day within the range
  to->setSelectedDate(QDate(2026, 5, 2));
  shown<QPushButton>("dateRangePickerOk")->click();
  ASSERT_TRUE(picked->wait(5000));
  EXPECT_EQ(*picked->value, (DateRange{QDate(2026, 4, 12), QDate(2026, 5, 2)}));

  auto dismissed = test::startTask(pickDateRange(&m_page, kFirst, kLast, std::nullopt));
  shown<QPushButton>("dateRangePickerCancel")->click();
  ASSERT_TRUE(dismissed->wait(5000));
  EXPECT_FALSE(*dismissed->value);
}

TEST(DateTimePickers, ARangeOpensWithinItsDays) {
  test::ScriptedDateTimePicker picker;
  picker.ranges = {DateRange{kFirst, kFirst}};
  // The two ends are clamped separately, the first up to kFirst and the last down to kLast.
  EXPECT_EQ(*test::runToOutcome(pickDateRange(nullptr, kFirst, kLast, DateRange{QDate(2025, 1, 1), QDate(2027, 1, 1)}))->value,
            (DateRange{kFirst, kFirst}));
  EXPECT_EQ(picker.rangeOptions.last(), (DateRangePickerOptions{kFirst, kLast, DateRange{kFirst, kLast}}));
  // The one queued range is used up, so this call ends with no choice. A missing period is passed
  // on as missing, not filled in with the whole range.
  EXPECT_FALSE(*test::runToOutcome(pickDateRange(nullptr, kFirst, kLast, std::nullopt))->value);
  EXPECT_EQ(picker.rangeOptions.last().initial, std::nullopt);
}

}  // namespace
}  // namespace kivo
