/*
 * Formats dates and times in fixed English and Arabic patterns and reads ISO-8601 text. The
 * functions that take a QDateTime convert it to local time first, while those that take a QDate
 * use it as it is. Names come from the tables below and not from a system locale, so the output
 * doesn't depend on the machine's language. An invalid date or time gives an empty string.
 * momentText joins the pieces: it parses the text, then puts one of the date forms before the time
 * of day.
 */
#include "core/utils/date_forms.h"

namespace kivo {

namespace {

constexpr const char* kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The abbreviated and the full Arabic forms share this table; only English has a separate short
// one.
constexpr const char* kArabicMonths[12] = {"يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                           "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};

constexpr const char* kEnglishFullMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};

// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday to 7 for Sunday, and the
// index is that number less one.
constexpr const char* kEnglishWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kArabicWeekdays[7] = {"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};

}  // namespace

QString fullDate(const QDate& date, bool arabic) {
  if (!date.isValid()) return QString();
  const int month = date.month() - 1;
  const int weekday = date.dayOfWeek() - 1;
  if (arabic) {
    return QStringLiteral("%1، %2 %3 %4")
        .arg(QString::fromUtf8(kArabicWeekdays[weekday]))
        .arg(date.day())
        .arg(QString::fromUtf8(kArabicMonths[month]))
        .arg(date.year());
  }
  // For 5 January 2026 both indexes are 0, which gives "Monday, January 5, 2026". The two names
  // are filled in by one call, and the numbers then take the places left.
  return QStringLiteral("%1, %2 %3, %4")
      .arg(QLatin1String(kEnglishWeekdays[weekday]), QLatin1String(kEnglishFullMonths[month]))
      .arg(date.day())
      .arg(date.year());
}

QString monthYearText(const QDate& date, bool arabic) {
  if (!date.isValid()) return QString();
  const int month = date.month() - 1;
  // Padded with zeros to four digits, so the year 987 reads "0987".
  const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
  return QString::fromUtf8(arabic ? kArabicMonths[month] : kEnglishFullMonths[month]) + QLatin1Char(' ') + year;
}

QString abbreviatedDate(const QDateTime& moment, bool arabic) {
  // The local conversion can change the day: 23:30 UTC on 5 January is already 6 January in a zone
  // two hours ahead.
  const QDate date = moment.toLocalTime().date();
  const int month = date.month() - 1;
  // An invalid date has month 0, so the index is -1 and must be caught before it reaches a table.
  if (month < 0 || month > 11) return QString();
  if (arabic) {
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QString::fromUtf8(kArabicMonths[month])).arg(date.year());
  }
  return QStringLiteral("%1 %2, %3").arg(QLatin1String(kEnglishMonths[month])).arg(date.day()).arg(date.year());
}

QString shortDate(const QDateTime& moment, bool arabic) {
  const QDate date = moment.toLocalTime().date();
  if (!date.isValid()) return QString();
  return arabic ? QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year())
                : QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString timeOfDay(const QDateTime& moment, bool arabic, bool twentyFourHour) {
  const QTime time = moment.toLocalTime().time();
  if (!time.isValid()) return QString();
  const QString minutes = QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
  if (twentyFourHour) return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(minutes);
  // Hours 0 and 12 both show as 12, and 15 becomes 3; the marker tells midnight from noon.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  const bool morning = time.hour() < 12;
  const QString marker = arabic ? (morning ? QStringLiteral("ص") : QStringLiteral("م"))
                                : (morning ? QStringLiteral("AM") : QStringLiteral("PM"));
  return QStringLiteral("%1:%2 %3").arg(hour).arg(minutes, marker);
}

std::optional<QDateTime> parseIsoDateTime(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  // Tried only when the format with milliseconds rejects the text.
  if (!parsed.isValid()) parsed = QDateTime::fromString(trimmed, Qt::ISODate);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

std::optional<QString> momentText(const QString& text, bool arabic, DateForm form) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const std::optional<QDateTime> moment = parseIsoDateTime(trimmed);
  // Text that can't be parsed is shown as it came, less the outer spaces, so the reader still sees
  // something.
  if (!moment) return trimmed;
  const QString date = form == DateForm::abbreviated ? abbreviatedDate(*moment, arabic) : shortDate(*moment, arabic);
  // Both halves convert the same moment to local time, so the day and the hour agree.
  return date + QStringLiteral(" • ") + timeOfDay(*moment, arabic);
}

}  // namespace kivo
