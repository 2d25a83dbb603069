#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace kivo {

// The days a date picker lets the user choose and the day it opens at (within them).
struct DatePickerRange {
  QDate first;
  QDate last;
  QDate initial;
  bool operator==(const DatePickerRange&) const = default;
};

// A period of whole days, from `first` to `last` (both included).
struct DateRange {
  QDate first;
  QDate last;
  bool operator==(const DateRange&) const = default;
};

// The days a range picker lets the user choose and the period it opens with (none: today).
struct DateRangePickerOptions {
  QDate first;
  QDate last;
  std::optional<DateRange> initial;
  bool operator==(const DateRangePickerOptions&) const = default;
};

// The date and time pickers: dialogs over the page of `context`, in its language and theme,
// awaited without blocking the event loop. Screens pick through the free functions below, which
// reach current(); tests put a fake in place with setCurrent().
//
//   const std::optional<QDate> day = co_await pickDate(this, today, today.addDays(3650), today.addDays(365));
//   if (!day) co_return;  // dismissed
class DateTimePicker {
public:
  virtual ~DateTimePicker() = default;

  // A month calendar with the days outside the range disabled, opened at `range.initial` (already
  // within the range); none when dismissed.
  virtual QCoro::Task<std::optional<QDate>> openDatePicker(QWidget* context, DatePickerRange range) = 0;
  // Two month calendars, "From" and "To" (the last day never before the first), with the days
  // outside the options' range disabled, opened at its initial period; none when dismissed.
  virtual QCoro::Task<std::optional<DateRange>> openDateRangePicker(QWidget* context, DateRangePickerOptions options) = 0;
  // Hour, minute and AM/PM, opened at `initial`; none when dismissed.
  virtual QCoro::Task<std::optional<QTime>> openTimePicker(QWidget* context, QTime initial) = 0;

  // The dialogs, or the picker a test set.
  static DateTimePicker& current();
  // Puts `picker` in place of the dialogs (nullptr: the dialogs again). The caller keeps it alive.
  static void setCurrent(DateTimePicker* picker);
};

// `day` within first..last (a last before first counts as first): an earlier day gives first, a
// later one last; an invalid day gives first.
QDate clampedDay(QDate day, QDate first, QDate last);

// A day between `first` and `last`, the picker opened at `initial` (outside the range: at the
// nearest end of it); none when dismissed.
QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate first, QDate last, QDate initial);
// A period of days between `first` and `last`, the picker opened at `initial` (kept within the
// range; none: today); none when dismissed.
QCoro::Task<std::optional<DateRange>> pickDateRange(QWidget* context, QDate first, QDate last,
                                                   std::optional<DateRange> initial);
// A time of day, the picker opened at `hour`:`minute` (each kept within 0..23 and 0..59); none when
// dismissed.
QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, int hour, int minute);
// A day as pickDate, then a time of that day opened at `initial`'s hour and minute: the local
// moment, or none when either picker is dismissed.
QCoro::Task<std::optional<QDateTime>> pickDateThenTime(QWidget* context, QDate first, QDate last, QDateTime initial);

}  // namespace kivo
