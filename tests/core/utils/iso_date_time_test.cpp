/*
 * Checks three ISO writers with one table: a row holds one time and the text wanted from
 * isoDateTime(), isoLocalDateTime() and isoUtcDateTime(). An invalid time must give empty text
 * from all three. The local column depends on the process running in the Cairo time zone.
 */
#include "core/utils/iso_date_time.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Tests run in Africa/Cairo: UTC+2 in winter, UTC+3 under summer time (July).
TEST(IsoDateTime, LocalTimesHaveNoOffsetAndEveryOtherTimeIsWrittenInUtc) {
  // Shows the same clock as local time but is a named zone, so isoDateTime() must write 18:00 as
  // 16:00Z, not as 18:00 without an offset.
  const QTimeZone cairo("Africa/Cairo");
  struct Case {
    const char* name;
    QDateTime time;
    const char* asHeld;
    // A null pointer skips the local check, as in the rows for the years 987 and 12345.
    const char* local;
    const char* utc;
  } cases[] = {
      {"local winter time", QDateTime(QDate(2025, 1, 31), QTime(18, 0), Qt::LocalTime), "2025-01-31T18:00:00.000",
       "2025-01-31T18:00:00.000", "2025-01-31T16:00:00.000Z"},
      {"UTC on summer time", QDateTime(QDate(2025, 7, 1), QTime(9, 5, 7, 42), Qt::UTC), "2025-07-01T09:05:07.042Z",
       "2025-07-01T12:05:07.042", "2025-07-01T09:05:07.042Z"},
      {"a named zone is its instant", QDateTime(QDate(2025, 1, 31), QTime(18, 0), cairo), "2025-01-31T16:00:00.000Z",
       "2025-01-31T18:00:00.000", "2025-01-31T16:00:00.000Z"},
      {"an offset crossing midnight", QDateTime(QDate(2026, 3, 1), QTime(1, 30), QTimeZone(5 * 3600)),
       "2026-02-28T20:30:00.000Z", "2026-02-28T22:30:00.000", "2026-02-28T20:30:00.000Z"},
      {"a short year is padded", QDateTime(QDate(987, 6, 5), QTime(4, 3, 2, 1), Qt::UTC), "0987-06-05T04:03:02.001Z",
       nullptr, "0987-06-05T04:03:02.001Z"},
      {"a year past 9999", QDateTime(QDate(12345, 1, 2), QTime(0, 0), Qt::UTC), "+012345-01-02T00:00:00.000Z", nullptr,
       "+012345-01-02T00:00:00.000Z"},
      {"invalid", QDateTime(), "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only a time held as local keeps its clock reading here. 01:30 on March 1 at +05:00 becomes
    // 20:30Z on February 28.
    EXPECT_EQ(isoDateTime(c.time), QString::fromLatin1(c.asHeld));
    if (c.local) { EXPECT_EQ(isoLocalDateTime(c.time), QString::fromLatin1(c.local)); }
    EXPECT_EQ(isoUtcDateTime(c.time), QString::fromLatin1(c.utc));
  }
}

}  // namespace
}  // namespace kivo
