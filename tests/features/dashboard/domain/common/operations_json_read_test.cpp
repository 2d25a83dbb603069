/*
 * Checks the delivery, seller and office readers side by side, since they read the same JSON
 * values by different rules. Delivery numbers are first cleaned of currency, grouping and Arabic
 * digits and then parsed, while the seller reader refuses such text. The remaining tests cover
 * optional integers, date-times, nested lookup, map and list access, and the form ids take in
 * request bodies.
 */
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/delivery_office_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"


#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

// Money fields of delivery, cash and finance records arrive formatted for people, in either digit
// set; the Arabic decimal separator is a point and the Arabic thousands separator is dropped.
TEST(OperationsJsonRead, FormattedMoneyReadsAsItsValue) {
  struct Case {
    Json value;
    QString cleaned;
    std::int64_t asInt;
    double asDouble;
  };
  // Cleaning keeps the first point and drops later ones, so "1.2.3" becomes "1.23". A minus counts
  // only ahead of the digits: "EGP -45" stays negative, but "12-5" becomes "125". The integer is
  // rounded from the real value, so 1234.50 gives 1235 and -2.5 gives -3. A lone "-" survives
  // cleaning and still reads as 0.
  const Case cases[] = {
      {"1,234.50 EGP", "1234.50", 1235, 1234.5},
      {"١٢٣", "123", 123, 123.0},
      {"EGP -45", "-45", -45, -45.0},
      {"1.2.3", "1.23", 1, 1.23},
      {"12-5", "125", 125, 125.0},
      {"١٢٫٥", "12.5", 13, 12.5},
      {"٣٫٥", "3.5", 4, 3.5},
      {"۱۲٫۵", "12.5", 13, 12.5},
      {"١٬٢٣٤٫٥٠ ج.م", "1234.50", 1235, 1234.5},
      {"1,250", "1250", 1250, 1250.0},
      {"12 EGP", "12", 12, 12.0},
      {"abc", "", 0, 0.0},
      {".5", ".5", 1, 0.5},
      {"-", "-", 0, 0.0},
      {"12.5", "12.5", 13, 12.5},
      {2.5, "2.5", 3, 2.5},
      {-2.5, "-2.5", -3, -2.5},
      {7, "7", 7, 7.0},
      {true, "", 0, 0.0},
      {false, "", 0, 0.0},
      {nullptr, "", 0, 0.0},
  };

  for (const Case& c : cases) {
    EXPECT_EQ(delivery_json::sanitizeNumberString(c.value), c.cleaned) << c.value.dump();
    EXPECT_EQ(delivery_json::dInt(c.value), c.asInt) << c.value.dump();
    EXPECT_EQ(delivery_json::dDouble(c.value), c.asDouble) << c.value.dump();
  }
}

TEST(OperationsJsonRead, SellerAndOfficeIntegersDifferOnRealsAndGroupedTexts) {
  // The delivery reader gives 1250 for this same text.
  EXPECT_EQ(seller_json::asInt("1,250"), 0);
  EXPECT_EQ(seller_json::asInt(2.5), 3);
  EXPECT_EQ(office_json::asInt(2.5), 2);
  // 2.7 shows that the office reader truncates: 2.5 alone giving 2 could also come from rounding
  // to even.
  EXPECT_EQ(seller_json::asInt(2.7), 3);
  EXPECT_EQ(office_json::asInt(2.7), 2);
  EXPECT_EQ(seller_json::asDouble("12 EGP"), 0.0);
  EXPECT_EQ(seller_json::nullableDouble("  "), std::nullopt);
  EXPECT_EQ(seller_json::nullableDouble(0), 0.0);
}

TEST(OperationsJsonRead, NullableIntegersAreNoneForBlanksAndUnreadableValues) {
  // A real is rounded, but text has to be an integer already, so 2.5 gives 3 while "12.5" gives
  // none.
  const std::pair<Json, std::optional<std::int64_t>> cases[] = {
      {7, 7},
      {2.5, 3},
      {-2.5, -3},
      {" 12 ", 12},
      {"0x10", 16},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12.5", std::nullopt},
      {"abc", std::nullopt},
      {true, std::nullopt},
      {nullptr, std::nullopt},
      {Json::array({1}), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(seller_json::nullableInt(value), expected) << value.dump();
}

TEST(OperationsJsonRead, DateTimesAreUtcWithAZoneAndLocalWithout) {
  const auto utc = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
  };
  const auto local = [](int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
  };
  // An offset is subtracted to reach UTC: 10:30 at +03:00 is 07:30, and 10:30 at -01:30 is 12:00.
  // A date alone means local midnight. Impossible dates and hours are refused, not rolled over,
  // and so is a mix of dashed and compact date forms.
  const std::pair<Json, std::optional<QDateTime>> cases[] = {
      {"2024-05-01T10:30:00+03:00", utc(2024, 5, 1, 7, 30)},
      {"2024-05-01T10:30:00Z", utc(2024, 5, 1, 10, 30)},
      {"2024-05-01T10:30:00.250-0130", utc(2024, 5, 1, 12, 0, 0, 250)},
      {"20240501T103000Z", utc(2024, 5, 1, 10, 30)},
      {" 2024-05-01 10:30 ", local(2024, 5, 1, 10, 30)},
      {"2024-05-01", local(2024, 5, 1, 0, 0)},
      {"yesterday", std::nullopt},
      {"2024-02-30", std::nullopt},
      {"2024-05-01T25:00", std::nullopt},
      {"2024-0501", std::nullopt},
      {"", std::nullopt},
      {nullptr, std::nullopt},
      {true, std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    const std::optional<QDateTime> parsed = seller_json::parseDateTime(value);
    // Presence is asserted first because the lines below dereference both optionals.
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << value.dump();
    if (!expected) continue;
    EXPECT_EQ(*parsed, *expected) << value.dump();
    // QDateTime equality compares instants, so a UTC value can equal a local one; the time spec
    // needs its own check.
    EXPECT_EQ(parsed->timeSpec(), expected->timeSpec()) << value.dump();
  }
}

TEST(OperationsJsonRead, DeepLooksUpNestedKeysAndStopsAtAnythingElse) {
  const Json root = {{"a", {{"b", {{"c", 3}}}}}, {"t", "text"}};
  EXPECT_EQ(seller_json::deep(root, {"a", "b", "c"}), Json(3));
  // Comparing addresses proves that the result refers to the caller's object and is not a copy, so
  // it must not outlive root.
  EXPECT_EQ(&seller_json::deep(root, {}), &root);
  EXPECT_TRUE(seller_json::deep(root, {"t", "b"}).is_null());
  EXPECT_TRUE(seller_json::deep(root, {"a", "missing", "c"}).is_null());
  EXPECT_TRUE(seller_json::deep(Json::array({1}), {"a"}).is_null());
}

TEST(OperationsJsonRead, MapsAndListsOfAnyOtherKindAreEmpty) {
  const Json object = {{"a", 1}};
  const Json list = Json::array({1, 2});
  EXPECT_EQ(&delivery_json::dMap(object), &object);
  EXPECT_EQ(&delivery_json::dList(list), &list);
  // A wrong kind yields an empty container instead of an exception, so callers can iterate without
  // testing the kind.
  for (const Json& other : {list, Json(), Json("x")}) EXPECT_TRUE(delivery_json::dMap(other).empty()) << other.dump();
  for (const Json& other : {object, Json(), Json(3)}) EXPECT_TRUE(delivery_json::dList(other).empty()) << other.dump();
}

// Ids in bodies: decimal integer text travels as a number, anything else as the text it is.
TEST(OperationsJsonRead, BodyIdsAreNumbersOnlyForDecimalIntegerText) {
  // Digits beyond 64 bits stay text, so no precision is lost, and hex is not converted, although
  // the integer readers accept it.
  const std::pair<QString, Json> cases[] = {
      {"17", 17},
      {" 17 ", 17},
      {"-4", -4},
      {"+8", 8},
      {"0x1F", "0x1F"},
      {"drv-17", "drv-17"},
      {"12.0", "12.0"},
      {"99999999999999999999", "99999999999999999999"},
      {"", ""},
  };
  for (const auto& [id, expected] : cases) {
    const Json sent = seller_json::bodyId(id);
    // The dumped forms show the kind as well as the value: the number 17 dumps without quotes, the
    // text with them.
    EXPECT_EQ(sent.dump(), expected.dump()) << id.toStdString();
  }
}

}  // namespace
}  // namespace kivo
