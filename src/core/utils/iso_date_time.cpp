#include "core/utils/iso_date_time.h"

namespace kivo {

QString formatIsoDateTime(const QDateTime& moment, IsoClock clock) {
  if (clock == IsoClock::utc) {
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char('Z');
  }
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

}  // namespace kivo
