#include "core/platform/date_time_picker.h"

#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/utils/date_forms.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

// The month grid: the toolkit's calendar (keyboard moves, paging, the range), its days drawn in
// the theme with Western digits, and without its own navigation bar (the dialog has one).
class PickerCalendar final : public QCalendarWidget {
public:
  explicit PickerCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("datePickerCalendar"));
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    setMinimumSize(300, 240);
    applyThemeColors();
  }

protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
    const KivoTheme theme = themeFor(this);
    const bool inRange = date >= minimumDate() && date <= maximumDate();
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    const bool selected = date == selectedDate();
    const bool today = date == QDate::currentDate();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int side = std::min(rect.width(), rect.height()) - 4;
    const QRectF disc(rect.center().x() - side / 2.0 + 0.5, rect.center().y() - side / 2.0 + 0.5, side, side);
    QColor text = theme.scheme.onSurface;
    if (selected) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(theme.scheme.primary);
      painter->drawEllipse(disc);
      text = theme.scheme.onPrimary;
    } else if (today && inRange) {
      painter->setPen(QPen(theme.primaryText(), 1.2));
      painter->setBrush(Qt::NoBrush);
      painter->drawEllipse(disc.adjusted(1, 1, -1, -1));
      text = theme.primaryText();
    }
    if (!selected && (!inRange || !inMonth)) text = withAlpha(theme.scheme.onSurface, inRange ? 0.45 : 0.25);
    QFont font = painter->font();
    font.setWeight(selected ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
  }

  void changeEvent(QEvent* event) override {
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange || isBrandColorsChange(event)) {
      applyThemeColors();
    }
  }

private:
  // The weekday row in the muted colour, weekends included (the toolkit paints them red).
  void applyThemeColors() {
    QTextCharFormat header;
    header.setForeground(themeFor(this).brand.mutedText);
    header.setFontWeight(QFont::DemiBold);
    setHeaderTextFormat(header);
    QTextCharFormat plain;
    plain.setForeground(themeFor(this).scheme.onSurface);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) setWeekdayTextFormat(day, plain);
  }
};

// A spin box that writes its value with at least two digits ("05"), in Western digits.
class TwoDigitSpinBox final : public QSpinBox {
public:
  TwoDigitSpinBox(int minimum, int maximum, bool padded, QWidget* parent) : QSpinBox(parent), m_padded(padded) {
    setLocale(QLocale::c());
    setRange(minimum, maximum);
    setWrapping(true);
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(86);
  }

protected:
  QString textFromValue(int value) const override {
    return m_padded ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
  }

private:
  bool m_padded;
};

QString pickerText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A month calendar under its own header: the month and year between the previous and next month
// arrows, which stop at the months of `first` and `last`. The arrows are named `prefix` +
// "Previous" and "Next", the month label `prefix` + "Month".
QWidget* pickerMonthPanel(QWidget* dialog, PickerCalendar* calendar, QDate first, QDate last, bool arabic,
                          const QString& prefix) {
  auto* month = new QLabel(dialog);
  month->setObjectName(prefix + QStringLiteral("Month"));
  month->setAlignment(Qt::AlignCenter);
  setRole(month, KivoRole::strongText, std::nullopt, {.weight = 700, .pixelSize = 16});
  // The previous month sits at the start of the reading direction, its arrow pointing there.
  const auto arrow = [dialog, arabic](const QString& name, bool previous) {
    auto* button = new QToolButton(dialog);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(iconFor(previous != arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                            KivoColor::onSurface()));
    button->setIconSize(QSize(22, 22));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
  };
  QToolButton* previous = arrow(prefix + QStringLiteral("Previous"), true);
  QToolButton* next = arrow(prefix + QStringLiteral("Next"), false);
  const auto showPage = [calendar, month, previous, next, arabic, first, last](int year, int shownMonth) {
    const QDate start(year, shownMonth, 1);
    month->setText(monthYearText(start, arabic));
    previous->setEnabled(start > QDate(first.year(), first.month(), 1));
    next->setEnabled(start < QDate(last.year(), last.month(), 1));
    calendar->update();
  };
  QObject::connect(calendar, &QCalendarWidget::currentPageChanged, dialog, showPage);
  QObject::connect(previous, &QToolButton::clicked, calendar, &QCalendarWidget::showPreviousMonth);
  QObject::connect(next, &QToolButton::clicked, calendar, &QCalendarWidget::showNextMonth);
  showPage(calendar->yearShown(), calendar->monthShown());

  using namespace ui;
  auto* panel = new QWidget(dialog);
  auto* header = new QWidget(panel);
  Row{spacing(4), Widget(previous), Stretch(), Widget(month), Stretch(), Widget(next)}.attachTo(header);
  Column{spacing(4), Widget(header), Widget(calendar)}.attachTo(panel);
  return panel;
}

PickerCalendar* pickerCalendarAt(QWidget* dialog, QWidget* context, QDate first, QDate last, QDate selected) {
  auto* calendar = new PickerCalendar(dialog);
  if (context) calendar->setLocale(context->locale());
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(selected);
  calendar->setCurrentPage(selected.year(), selected.month());
  return calendar;
}

class DialogDateTimePicker final : public DateTimePicker {
public:
  QCoro::Task<std::optional<QDate>> openDatePicker(QWidget* context, DatePickerRange range) override {
    const bool arabic = prefersArabic(context);
    auto* dialog = new KivoDialog(context, {.maxWidth = 420, .minWidth = 340});
    dialog->setObjectName(QStringLiteral("datePickerDialog"));
    dialog->setTitle(pickerText(context, "Select date", "اختيار التاريخ"));
    PickerCalendar* calendar = pickerCalendarAt(dialog, context, range.first, range.last, range.initial);
    // Enter or a double click on a day chooses it.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    dialog->body()->addWidget(pickerMonthPanel(dialog, calendar, range.first, range.last, arabic, QStringLiteral("datePicker")));
    dialog->addButton(pickerText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("datePickerCancel"));
    dialog->addButton(pickerText(context, "OK", "حسنًا"), KivoDialog::Accept, QStringLiteral("datePickerOk"));
    calendar->setFocus();

    QPointer<PickerCalendar> chosen(calendar);
    const int result = co_await KivoDialog::present(dialog);
    if (result != QDialog::Accepted || !chosen) co_return std::nullopt;
    co_return chosen->selectedDate();
  }

  QCoro::Task<std::optional<DateRange>> openDateRangePicker(QWidget* context, DateRangePickerOptions options) override {
    const bool arabic = prefersArabic(context);
    auto* dialog = new KivoDialog(context, {.maxWidth = 760, .minWidth = 340});
    dialog->setObjectName(QStringLiteral("dateRangePickerDialog"));
    dialog->setTitle(pickerText(context, "Select period", "اختيار الفترة"));
    const QDate today = clampedDay(QDate::currentDate(), options.first, options.last);
    const DateRange initial = options.initial.value_or(DateRange{today, today});
    const QDate start = clampedDay(initial.first, options.first, options.last);
    PickerCalendar* from = pickerCalendarAt(dialog, context, options.first, options.last, start);
    from->setObjectName(QStringLiteral("dateRangePickerFrom"));
    PickerCalendar* to = pickerCalendarAt(dialog, context, start, options.last, clampedDay(initial.last, start, options.last));
    to->setObjectName(QStringLiteral("dateRangePickerTo"));
    // The last day never comes before the first.
    QObject::connect(from, &QCalendarWidget::selectionChanged, to, [from, to] { to->setMinimumDate(from->selectedDate()); });
    const auto side = [&](const char* english, const char* arabicText, PickerCalendar* calendar, const QString& prefix) {
      auto* label = new QLabel(pickerText(context, english, arabicText), dialog);
      setRole(label, KivoRole::mutedText, std::nullopt, {.weight = 700});
      auto* column = new QWidget(dialog);
      using namespace ui;
      Column{spacing(6), Widget(label), Widget(pickerMonthPanel(dialog, calendar, options.first, options.last, arabic, prefix))}
          .attachTo(column);
      return column;
    };
    auto* sides = new QWidget(dialog);
    auto* row = new QBoxLayout(context && context->window() && context->window()->width() < 720 ? QBoxLayout::TopToBottom
                                                                                                 : QBoxLayout::LeftToRight,
                               sides);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(side("From", "من", from, QStringLiteral("dateRangePickerFrom")));
    row->addWidget(side("To", "إلى", to, QStringLiteral("dateRangePickerTo")));
    dialog->body()->addWidget(sides);
    dialog->addButton(pickerText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("dateRangePickerCancel"));
    dialog->addButton(pickerText(context, "OK", "حسنًا"), KivoDialog::Accept, QStringLiteral("dateRangePickerOk"));
    from->setFocus();

    QPointer<PickerCalendar> first(from);
    QPointer<PickerCalendar> last(to);
    const int result = co_await KivoDialog::present(dialog);
    if (result != QDialog::Accepted || !first || !last) co_return std::nullopt;
    co_return DateRange{first->selectedDate(), std::max(first->selectedDate(), last->selectedDate())};
  }

  QCoro::Task<std::optional<QTime>> openTimePicker(QWidget* context, QTime initial) override {
    auto* dialog = new KivoDialog(context, {.maxWidth = 360, .minWidth = 300});
    dialog->setObjectName(QStringLiteral("timePickerDialog"));
    dialog->setTitle(pickerText(context, "Select time", "اختيار الوقت"));
    const int hour12 = initial.hour() % 12 == 0 ? 12 : initial.hour() % 12;
    auto* hour = new TwoDigitSpinBox(1, 12, false, dialog);
    hour->setObjectName(QStringLiteral("timePickerHour"));
    hour->setValue(hour12);
    auto* minute = new TwoDigitSpinBox(0, 59, true, dialog);
    minute->setObjectName(QStringLiteral("timePickerMinute"));
    minute->setValue(initial.minute());
    auto* am = new QPushButton(pickerText(context, "AM", "ص"), dialog);
    am->setObjectName(QStringLiteral("timePickerAm"));
    auto* pm = new QPushButton(pickerText(context, "PM", "م"), dialog);
    pm->setObjectName(QStringLiteral("timePickerPm"));
    auto morning = std::make_shared<bool>(initial.hour() < 12);
    const auto showHalf = [am, pm, morning] {
      setSelected(am, *morning);
      setSelected(pm, !*morning);
    };
    for (QPushButton* half : {am, pm}) {
      setRole(half, KivoRole::chip);
      QObject::connect(half, &QPushButton::clicked, dialog, [half, am, morning, showHalf] {
        *morning = half == am;
        showHalf();
      });
    }
    showHalf();

    using namespace ui;
    auto* clock = new QWidget(dialog);
    // Hours before minutes in either language.
    clock->setLayoutDirection(Qt::LeftToRight);
    Row{spacing(8), Stretch(), Widget(hour), Text(QStringLiteral(":")).font(22, 700), Widget(minute), Space(12),
        Column{spacing(6), Widget(am), Widget(pm)}, Stretch()}
        .attachTo(clock);
    dialog->body()->addWidget(clock);
    dialog->addButton(pickerText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("timePickerCancel"));
    dialog->addButton(pickerText(context, "OK", "حسنًا"), KivoDialog::Accept, QStringLiteral("timePickerOk"));
    hour->setFocus();

    QPointer<QSpinBox> hourGuard(hour);
    QPointer<QSpinBox> minuteGuard(minute);
    const int result = co_await KivoDialog::present(dialog);
    if (result != QDialog::Accepted || !hourGuard || !minuteGuard) co_return std::nullopt;
    const int chosenHour = hourGuard->value() % 12 + (*morning ? 0 : 12);
    co_return QTime(chosenHour, minuteGuard->value());
  }
};

DateTimePicker* g_dateTimePicker = nullptr;

}  // namespace

DateTimePicker& DateTimePicker::current() {
  static DialogDateTimePicker dialogs;
  return g_dateTimePicker ? *g_dateTimePicker : dialogs;
}

void DateTimePicker::setCurrent(DateTimePicker* picker) { g_dateTimePicker = picker; }

QDate clampedDay(QDate day, QDate first, QDate last) {
  if (!last.isValid() || last < first) last = first;
  if (!day.isValid()) return first;
  return std::clamp(day, first, last);
}

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate first, QDate last, QDate initial) {
  if (!last.isValid() || last < first) last = first;
  const DatePickerRange range{first, last, clampedDay(initial, first, last)};
  QCoro::Task<std::optional<QDate>> picking = DateTimePicker::current().openDatePicker(context, range);
  co_return co_await std::move(picking);
}

QCoro::Task<std::optional<DateRange>> pickDateRange(QWidget* context, QDate first, QDate last,
                                                   std::optional<DateRange> initial) {
  if (!last.isValid() || last < first) last = first;
  if (initial) {
    initial->first = clampedDay(initial->first, first, last);
    initial->last = clampedDay(initial->last, initial->first, last);
  }
  DateRangePickerOptions options;
  options.first = first;
  options.last = last;
  options.initial = initial;
  QCoro::Task<std::optional<DateRange>> picking = DateTimePicker::current().openDateRangePicker(context, options);
  co_return co_await std::move(picking);
}

QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, int hour, int minute) {
  const QTime initial(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
  QCoro::Task<std::optional<QTime>> picking = DateTimePicker::current().openTimePicker(context, initial);
  co_return co_await std::move(picking);
}

QCoro::Task<std::optional<QDateTime>> pickDateThenTime(QWidget* context, QDate first, QDate last, QDateTime initial) {
  QPointer<QWidget> guard(context);
  const QTime at = initial.isValid() ? initial.time() : QTime(0, 0);
  QCoro::Task<std::optional<QDate>> dayPick = pickDate(context, first, last, initial.date());
  const std::optional<QDate> day = co_await std::move(dayPick);
  if (!day || (context && !guard)) co_return std::nullopt;
  QCoro::Task<std::optional<QTime>> timePick = pickTime(context, at.hour(), at.minute());
  const std::optional<QTime> time = co_await std::move(timePick);
  if (!time) co_return std::nullopt;
  co_return QDateTime(*day, *time, Qt::LocalTime);
}

}  // namespace kivo
