#pragma once

#include "core/platform/date_time_picker.h"

#include <QList>

#include <optional>

namespace kivo::test {

// The date and time pickers of a test: each opening is recorded and answered at once with the next
// scripted answer (none: dismissed; when the script runs out, dismissed as well).
class ScriptedDateTimePicker final : public DateTimePicker {
public:
  ScriptedDateTimePicker() { DateTimePicker::setCurrent(this); }
  ~ScriptedDateTimePicker() override { DateTimePicker::setCurrent(nullptr); }
  ScriptedDateTimePicker(const ScriptedDateTimePicker&) = delete;
  ScriptedDateTimePicker& operator=(const ScriptedDateTimePicker&) = delete;

  QCoro::Task<std::optional<QDate>> openDatePicker(QWidget*, DatePickerRange range) override {
    dateRanges.append(range);
    std::optional<QDate> answer = dates.isEmpty() ? std::nullopt : dates.takeFirst();
    co_return answer;
  }
  QCoro::Task<std::optional<DateRange>> openDateRangePicker(QWidget*, DateRangePickerOptions options) override {
    rangeOptions.append(options);
    std::optional<DateRange> answer = ranges.isEmpty() ? std::nullopt : ranges.takeFirst();
    co_return answer;
  }
  QCoro::Task<std::optional<QTime>> openTimePicker(QWidget*, QTime initial) override {
    timeInitials.append(initial);
    std::optional<QTime> answer = times.isEmpty() ? std::nullopt : times.takeFirst();
    co_return answer;
  }

  QList<std::optional<QDate>> dates;  // the answers, in turn
  QList<std::optional<QTime>> times;
  QList<std::optional<DateRange>> ranges;
  QList<DatePickerRange> dateRanges;  // what each opening was given
  QList<QTime> timeInitials;
  QList<DateRangePickerOptions> rangeOptions;
};

}  // namespace kivo::test
