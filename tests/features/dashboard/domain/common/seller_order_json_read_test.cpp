/*
 * Pins the edge cases of the seller number readers and of asMap. Integers and reals are run
 * through tables that place accepted forms next to near misses, because the plain readers answer 0
 * for anything unreadable and give the caller no other sign of failure. The real-number table runs
 * each value through the nullable reader too, which keeps that difference visible.
 */
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using namespace seller_json;

struct IntCase {
  const char* name;
  Json value;
  std::int64_t expected;
};

TEST(SellerJsonRead, IntegersRoundRealsAndReadOnlyIntegerTexts) {
  // Values outside the 64-bit range give 0 and are not clamped, whether they come as a real such
  // as 1e30 or as digits. The most negative value is still accepted, although its magnitude is one
  // more than the largest positive integer.
  const IntCase cases[] = {
      {"integer", 42, 42},
      {"half up", 2.5, 3},
      {"half down", -2.5, -3},
      {"below half", 2.4, 2},
      {"integer text", " 17 ", 17},
      {"signed text", "-5", -5},
      {"hex text", "0x1F", 31},
      {"signed hex text", "-0X10", -16},
      {"grouped text", "1,250", 0},
      {"real text", "2.0", 0},
      {"word", "abc", 0},
      {"true", true, 0},
      {"false", false, 0},
      {"null", nullptr, 0},
      {"list", Json::array({1}), 0},
      {"beyond 64 bits", 1e30, 0},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
      {"digits beyond 64 bits", "99999999999999999999", 0},
      {"most negative", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const IntCase& c : cases) EXPECT_EQ(asInt(c.value), c.expected) << c.name;
}

struct DoubleCase {
  const char* name;
  Json value;
  std::optional<double> asDoubleResult;  // nullopt: NaN expected
  std::optional<double> nullable;
  bool nullableIsNaN = false;
};

TEST(SellerJsonRead, RealsReadDecimalTextsOnly) {
  // The whole text must be a number: "12." passes, but "1e" and "12 EGP" do not, and no leading
  // part is salvaged. The first row shows that a real 0 stays a value in the nullable reader.
  const DoubleCase cases[] = {
      {"integer", 0, 0.0, 0.0},
      {"real", 12.5, 12.5, 12.5},
      {"decimal text", " 12.5 ", 12.5, 12.5},
      {"leading point", ".5", 0.5, 0.5},
      {"trailing point", "12.", 12.0, 12.0},
      {"exponent", "-1.5e2", -150.0, -150.0},
      {"plus sign", "+3", 3.0, 3.0},
      {"with currency", "12 EGP", 0.0, std::nullopt},
      {"lone minus", "-", 0.0, std::nullopt},
      {"blank", "  ", 0.0, std::nullopt},
      {"incomplete exponent", "1e", 0.0, std::nullopt},
      {"infinity", "Infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
      {"null", nullptr, 0.0, std::nullopt},
      {"true", true, 0.0, std::nullopt},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(asDouble(c.value), *c.asDoubleResult) << c.name;
    EXPECT_EQ(nullableDouble(c.value), c.nullable) << c.name;
  }
  // NaN is unequal to itself, so EXPECT_EQ in the table could not check it.
  EXPECT_TRUE(std::isnan(asDouble("NaN")));
  EXPECT_EQ(asDouble("-Infinity"), -std::numeric_limits<double>::infinity());
}

TEST(SellerJsonRead, MapsOfAnyOtherKindAreEmpty) {
  const Json object = {{"a", 1}};
  EXPECT_EQ(&asMap(object), &object);
  for (const Json& other : {Json::array({1}), Json(), Json("x"), Json(3)}) EXPECT_TRUE(asMap(other).empty());
}

}  // namespace
}  // namespace kivo
