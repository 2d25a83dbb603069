/*
 * Formats a moment from fixed English and Arabic name tables, so the system's locale plays no
 * part. The JSON overload parses first and passes only a parsed moment on to the QDateTime
 * overload.
 */
#include "features/rides/domain/ride_models.h"

#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

RideDateParts formatRideDateParts(const QDateTime& moment, bool arabic) {
  static const char* const kEnglishDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // The order must match the English table, as one index serves both. The Arabic names are UTF-8
  // and need fromUtf8 below.
  static const char* const kArabicDays[] = {"الإثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};
  static const char* const kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kArabicMonths[] = {"يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                              "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
  // Converted before the date is taken, since the day can move: 23:30 UTC is 01:30 the next day at
  // UTC+2.
  const QDateTime local = moment.toLocalTime();
  const QDate day = local.date();
  const QTime clock = local.time();
  // The moment must be valid: Qt gives 0 as the weekday and month of an invalid date, which would
  // make both indexes -1.
  const int weekday = day.dayOfWeek() - 1;  // Monday first
  const int month = day.month() - 1;
  const QString dayNumber = QString::number(day.day());
  // Twelve-hour clock: 0 and 12 both show 12, and 15 shows 3.
  const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
  const QString hhmm = QStringLiteral("%1:%2").arg(hour).arg(clock.minute(), 2, 10, QLatin1Char('0'));
  const bool morning = clock.hour() < 12;
  if (arabic) {
    return {QString::fromUtf8(kArabicDays[weekday]) + u' ' + dayNumber + u' ' + QString::fromUtf8(kArabicMonths[month]),
            hhmm + (morning ? QStringLiteral(" ص") : QStringLiteral(" م"))};
  }
  return {QString::fromLatin1(kEnglishDays[weekday]) + QStringLiteral(", ") + dayNumber + u' ' +
              QString::fromLatin1(kEnglishMonths[month]),
          hhmm + (morning ? QStringLiteral(" AM") : QStringLiteral(" PM"))};
}

std::optional<RideDateParts> formatRideDateParts(const Json& value, bool arabic) {
  const std::optional<QDateTime> moment = seller_json::parseDateTime(value);
  if (!moment) return std::nullopt;
  return formatRideDateParts(*moment, arabic);
}

}  // namespace kivo
