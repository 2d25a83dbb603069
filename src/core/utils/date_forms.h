#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kivo {

// Dates and times as the screens show them: fixed patterns in English and Arabic, Latin digits,
// in local time (whatever the zone of the given moment).

// "Jan 5, 2026" / "5 يناير 2026".
QString abbreviatedDate(const QDateTime& moment, bool arabic);
// "March 2026" / "مارس 2026": the full month name and the four-digit year.
QString monthYearText(const QDate& date, bool arabic);
// "Monday, January 5, 2026" / "الاثنين، 5 يناير 2026": the weekday, the full month name and the year.
QString fullDate(const QDate& date, bool arabic);
// "1/5/2026" (month first) / "5/1/2026" (day first).
QString shortDate(const QDateTime& moment, bool arabic);
// "3:04 PM" / "3:04 م" on a 12-hour clock, "15:04" on a 24-hour one.
QString timeOfDay(const QDateTime& moment, bool arabic, bool twentyFourHour = false);

// An ISO-8601 date and time ("2026-01-05T13:04:00Z", with or without fractions or an offset;
// without an offset it is local time); none when the text is no such moment.
std::optional<QDateTime> parseIsoDateTime(const QString& text);

enum class DateForm { abbreviated, shortDate };

// A service's time stamp as a line of text: none for a blank text, the trimmed text itself when
// it is no ISO-8601 moment, else the local date in `form`, " • " and the 12-hour time of day.
std::optional<QString> momentText(const QString& text, bool arabic, DateForm form);

}  // namespace kivo
