/*
 * Writes date-times as ISO text, converting to local time or UTC first and then formatting the
 * resulting fields. The year is padded separately from the rest.
 */
#include "core/utils/iso_date_time.h"

#include <cstdlib>

namespace kivo {

namespace {

// The sign is joined after the padding, so the zeros stand behind it: 33 gives "0033", -5 gives
// "-0005" and 12025 gives "+012025".
QString isoYear(int year) {
  if (year >= 0 && year <= 9999) return QString::number(year).rightJustified(4, u'0');
  if (year < 0 && year >= -9999) return u'-' + QString::number(-year).rightJustified(4, u'0');
  return (year < 0 ? u'-' : u'+') + QString::number(std::abs(year)).rightJustified(6, u'0');
}

// `shown` in its own wall-clock fields, "Z" added for UTC.
QString isoFields(const QDateTime& shown, bool utc) {
  QString text = isoYear(shown.date().year()) + shown.toString(QStringLiteral("-MM-ddTHH:mm:ss.zzz"));
  if (utc) text += u'Z';
  return text;
}

}  // namespace

QString isoLocalDateTime(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  return isoFields(moment.toLocalTime(), false);
}

QString isoUtcDateTime(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  return isoFields(moment.toUTC(), true);
}

QString isoDateTime(const QDateTime& time) {
  return time.timeSpec() == Qt::LocalTime ? isoLocalDateTime(time) : isoUtcDateTime(time);
}

}  // namespace kivo
