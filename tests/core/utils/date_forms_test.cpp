/*
 * Compares the date and time texts with exact expected strings, in English and Arabic, from tables
 * of cases. A row's ISO text goes through utc() or parseIsoDateTime() into a QDateTime, and the
 * formatting calls then show it in local time. The expected texts therefore hold only when the
 * process runs in the Cairo time zone. The last test takes raw text through momentText(), which
 * parses and formats in one call.
 */
#include "core/utils/date_forms.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Tests run in Africa/Cairo (UTC+2 in January): the forms show the local moment.
QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TEST(DateForms, FixedPatternsInBothLanguagesInLocalTime) {
  struct Case {
    const char* moment;
    const char* abbreviatedEn;
    const char* abbreviatedAr;
    const char* shortEn;
    const char* shortAr;
    const char* timeEn;
    const char* timeAr;
    const char* time24;
    const char* fullEn;
    const char* fullAr;
  } cases[] = {
      {"2026-01-05T13:04:00Z", "Jan 5, 2026", "5 يناير 2026", "1/5/2026", "5/1/2026", "3:04 PM", "3:04 م", "15:04",
       "Monday, January 5, 2026", "الاثنين، 5 يناير 2026"},
      // Local midnight and noon read 12 on the 12-hour clock.
      {"2026-12-30T22:00:00Z", "Dec 31, 2026", "31 ديسمبر 2026", "12/31/2026", "31/12/2026", "12:00 AM", "12:00 ص",
       "00:00", "Thursday, December 31, 2026", "الخميس، 31 ديسمبر 2026"},
      {"2026-03-09T10:30:00Z", "Mar 9, 2026", "9 مارس 2026", "3/9/2026", "9/3/2026", "12:30 PM", "12:30 م", "12:30",
       "Monday, March 9, 2026", "الاثنين، 9 مارس 2026"},
      // The UTC date is the day before the local one.
      {"2026-11-30T23:59:00Z", "Dec 1, 2026", "1 ديسمبر 2026", "12/1/2026", "1/12/2026", "1:59 AM", "1:59 ص", "01:59",
       "Tuesday, December 1, 2026", "الثلاثاء، 1 ديسمبر 2026"},
  };
  // The flag passed second picks the language: false for English, true for Arabic.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    const QDateTime moment = utc(c.moment);
    // Stops the test here if the row's own text did not parse, since the comparisons below would
    // then say nothing about the formatting.
    ASSERT_TRUE(moment.isValid());
    EXPECT_EQ(abbreviatedDate(moment, false), QString::fromUtf8(c.abbreviatedEn));
    EXPECT_EQ(abbreviatedDate(moment, true), QString::fromUtf8(c.abbreviatedAr));
    EXPECT_EQ(shortDate(moment, false), QString::fromUtf8(c.shortEn));
    EXPECT_EQ(shortDate(moment, true), QString::fromUtf8(c.shortAr));
    EXPECT_EQ(timeOfDay(moment, false), QString::fromUtf8(c.timeEn));
    EXPECT_EQ(timeOfDay(moment, true), QString::fromUtf8(c.timeAr));
    // The third argument asks for the 24-hour clock, which drops the morning or evening mark: 3:04
    // م becomes 15:04.
    EXPECT_EQ(timeOfDay(moment, true, true), QString::fromUtf8(c.time24));
    // fullDate() takes a bare date, so the caller must convert to local time first.
    // 2026-11-30T23:59Z is 01:59 on December 1 in Cairo; taking the date before converting would
    // give November 30.
    EXPECT_EQ(fullDate(moment.toLocalTime().date(), false), QString::fromUtf8(c.fullEn));
    EXPECT_EQ(fullDate(moment.toLocalTime().date(), true), QString::fromUtf8(c.fullAr));
  }
}

TEST(DateForms, IsoTextsParseWithFractionsAndOffsetsAndNothingElse) {
  const QDateTime expected = utc("2024-05-01T10:00:00Z");
  // Three spellings of one instant: 13:00 at +03:00 is 10:00 UTC, and outer spaces or a six-digit
  // fraction change nothing.
  for (const char* text : {"2024-05-01T10:00:00Z", " 2024-05-01T10:00:00.000000Z ", "2024-05-01T13:00:00+03:00"}) {
    SCOPED_TRACE(text);
    const auto parsed = parseIsoDateTime(QString::fromLatin1(text));
    ASSERT_TRUE(parsed.has_value());
    // Compares instants, so the time zone carried by the parsed value is left open.
    EXPECT_EQ(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
  }
  // Without Z or an offset the text is local time. Read as UTC, 15:04 would show as 5:04 PM here.
  const auto local = parseIsoDateTime(QStringLiteral("2026-01-05T15:04:00"));
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(timeOfDay(*local, false), QStringLiteral("3:04 PM"));
  // The last text has the right shape but a month 13, and must still give no value.
  for (const char* text : {"", "   ", "yesterday", "2024-13-01T10:00:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseIsoDateTime(QString::fromLatin1(text)).has_value());
  }
}

// Text that is no date comes back trimmed instead of being lost; blank text gives no value.
TEST(DateForms, MomentTextsJoinDateAndTimeOrKeepTheText) {
  struct Case {
    const char* text;
    DateForm form;
    bool arabic;
    const char* expected;  // nullptr: no text
  } cases[] = {
      {"2026-01-05T13:04:00Z", DateForm::abbreviated, false, "Jan 5, 2026 • 3:04 PM"},
      {"2026-01-05T13:04:00Z", DateForm::abbreviated, true, "5 يناير 2026 • 3:04 م"},
      {" 2026-01-05T13:04:00.000000Z ", DateForm::shortDate, false, "1/5/2026 • 3:04 PM"},
      {"2026-01-05T13:04:00Z", DateForm::shortDate, true, "5/1/2026 • 3:04 م"},
      {"  yesterday evening ", DateForm::shortDate, false, "yesterday evening"},
      {"   ", DateForm::abbreviated, false, nullptr},
      {"", DateForm::shortDate, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<QString> text = momentText(QString::fromUtf8(c.text), c.arabic, c.form);
    if (!c.expected) {
      EXPECT_FALSE(text.has_value());
    } else {
      // value_or() turns a missing text into a readable mismatch instead of an exception.
      EXPECT_EQ(text.value_or("<none>"), QString::fromUtf8(c.expected));
    }
  }
}

}  // namespace
}  // namespace kivo
