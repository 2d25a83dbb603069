/*
 * Pins down the rules by which JSON values become integers, reals, booleans, strings and lists.
 * Functions starting with read take an object and a key, while those starting with to take the
 * value itself. The families differ in what they do with the wrong kind: lenient ones fall back to
 * zero, false or empty text, optional ones give no value, and strict ones throw JsonReadError.
 * Tables run the same value through neighbouring rules where the difference matters.
 */
#include "core/utils/json_read.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivo::json {
namespace {

// Puts the value under the key "v", so that the readers taking an object and a key can be run over
// a table of bare values.
Json withValue(const Json& value) { return Json{{"v", value}}; }

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Text must be a whole decimal number,
// so "3.0" gives 0 although the real 3.0 would be taken. Numbers outside the signed 64-bit range
// give 0 instead of wrapping round.
TEST(LenientIntegerRule, TakesIntegersRoundsRealsAndParsesOnlyDecimalText) {
  const struct {
    Json value;
    std::int64_t expected;
  } cases[] = {
      {12, 12},
      {-4, -4},
      {2.5, 3},
      {-2.5, -3},
      {2.49, 2},
      {"3", 3},
      {" 7 ", 7},
      {"+8", 8},
      {"-9", -9},
      {"3.0", 0},
      {"0x10", 0},
      {"12abc", 0},
      {"", 0},
      {true, 0},
      {Json::array({1}), 0},
      {nullptr, 0},
      {1e300, 0},
      {"99999999999999999999", 0},
      {std::numeric_limits<std::uint64_t>::max(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readIntLenient(withValue(c.value), "v"), c.expected) << c.value.dump();
  }
  // An absent key and a document that is no object both read as 0 and do not throw.
  EXPECT_EQ(readIntLenient(Json::object(), "v"), 0);
  EXPECT_EQ(readIntLenient(Json("not an object"), "v"), 0);
}

// Stricter than the lenient rule: even 7.0, a real with a whole value, gives none, while the text
// "7" is accepted.
TEST(IntegerFromTextRule, RealsAndNonNumbersGiveNone) {
  const struct {
    Json value;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {7, 7}, {"7", 7}, {7.0, std::nullopt}, {"7.0", std::nullopt}, {"x", std::nullopt},
      {nullptr, std::nullopt}, {false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readOptionalIntFromText(withValue(c.value), "v"), c.expected) << c.value.dump();
  }
}

TEST(NumberFromTextRule, AcceptsNumbersAndDecimalTextOnly) {
  EXPECT_EQ(readOptionalDoubleFromText(withValue(12), "v"), 12.0);
  EXPECT_EQ(readOptionalDoubleFromText(withValue("12.5"), "v"), 12.5);
  // Outer spaces and an exponent are allowed: 2e3 is 2000.
  EXPECT_EQ(readOptionalDoubleFromText(withValue(" 2e3 "), "v"), 2000.0);
  // Refused although many number parsers accept the word; a caller thus gets no value instead of a
  // NaN.
  EXPECT_EQ(readOptionalDoubleFromText(withValue("nan"), "v"), std::nullopt);
  EXPECT_EQ(readOptionalDoubleFromText(withValue("1,5"), "v"), std::nullopt);
  EXPECT_EQ(readOptionalDoubleFromText(withValue(true), "v"), std::nullopt);
  // The lenient form of the same rule replaces no value with 0.
  EXPECT_EQ(readDoubleLenient(withValue("x"), "v"), 0.0);
  EXPECT_EQ(readDoubleLenient(withValue("-0.25"), "v"), -0.25);
}

// Strings keep their spaces, a whole real keeps its ".0", null becomes empty text and an array
// becomes compact JSON. Letters outside ASCII must come out as they are, not as escapes.
TEST(TextForm, WritesEveryKindTheWayTheServiceMeansIt) {
  const struct {
    Json value;
    const char* expected;
  } cases[] = {
      {"  as is ", "  as is "}, {42, "42"}, {7.0, "7.0"}, {0.1, "0.1"}, {true, "true"},
      {nullptr, ""}, {Json::array({1, "a"}), "[1,\"a\"]"}, {"قاهرة", "قاهرة"},
  };
  for (const auto& c : cases) EXPECT_EQ(toText(c.value), QString::fromUtf8(c.expected)) << c.value.dump();
}

// Strict readers separate nothing there, which is no value or a null pointer, from a value of the
// wrong kind, which throws.
TEST(StrictKinds, AbsentAndNullAreFineTheWrongKindThrows) {
  const Json doc = {{"s", " x "}, {"b", true}, {"n", 1}, {"o", Json::object()}, {"l", Json::array()}, {"z", nullptr}};
  EXPECT_EQ(readStrictString(doc, "s"), QStringLiteral(" x "));
  EXPECT_EQ(readStrictTrimmedString(doc, "s"), QStringLiteral("x"));
  // Text that is blank after trimming counts as absent.
  EXPECT_EQ(readStrictTrimmedString(Json{{"s", "   "}}, "s"), std::nullopt);
  EXPECT_EQ(readStrictBool(doc, "b"), true);
  EXPECT_EQ(readStrictBool(doc, "z"), std::nullopt);
  // Objects and arrays come back as pointers, so absence is a null pointer that the caller must
  // check.
  EXPECT_EQ(readStrictObject(doc, "missing"), nullptr);
  EXPECT_NE(readStrictArray(doc, "l"), nullptr);

  EXPECT_THROW(readStrictString(doc, "n"), JsonReadError);
  EXPECT_THROW(readStrictBool(doc, "n"), JsonReadError);
  EXPECT_THROW(readStrictBool(doc, "s"), JsonReadError);
  EXPECT_THROW(readStrictObject(doc, "l"), JsonReadError);
  EXPECT_THROW(readStrictArray(doc, "o"), JsonReadError);
}

// The exact rule accepts the JSON value true and nothing else in the table. The lenient one also
// takes 1, "1", "true" and "yes", whatever the case and outer spaces.
TEST(BooleanRules, ExactTrueAgainstLenient) {
  const struct {
    Json value;
    bool exact;
    bool lenient;
  } cases[] = {
      {true, true, true}, {false, false, false}, {"true", false, true}, {" YES ", false, true},
      {"1", false, true}, {1, false, true}, {0, false, false}, {"no", false, false}, {nullptr, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readBoolExactTrue(withValue(c.value), "v"), c.exact) << c.value.dump();
    EXPECT_EQ(readBoolLenient(withValue(c.value), "v"), c.lenient) << c.value.dump();
  }
}

TEST(StringRules, OnlyStringsOrTextForms) {
  const Json doc = {{"s", "  a  "}, {"n", 5}, {"o", Json::object()}};
  EXPECT_EQ(readString(doc, "s"), QStringLiteral("  a  "));
  EXPECT_EQ(readTrimmedString(doc, "s"), QStringLiteral("a"));
  // A number is not a string for this reader and gives empty text; the next one writes it as "5".
  EXPECT_EQ(readTrimmedString(doc, "n"), QString());
  EXPECT_EQ(readLenientString(doc, "n"), QStringLiteral("5"));
  // Even the lenient reader writes no text for an object.
  EXPECT_EQ(readLenientString(doc, "o"), QString());
  EXPECT_EQ(readTrimmedText(doc, "n"), QStringLiteral("5"));
  EXPECT_EQ(readOptionalTrimmedText(Json{{"s", " "}}, "s"), std::nullopt);
  const Json aliased = {{"image_url", "x"}, {"imageUrl", nullptr}};
  // The first name listed is present but null, so the search goes on and finds the value under the
  // second name.
  const Json* alias = findAny(aliased, {"imageUrl", "image_url"});
  // Must stop the test on null, because the next line dereferences the pointer.
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(*alias, "x");
}

// Items are turned to text and trimmed first, and dropped if nothing is left: of five items only
// "a" and "3" remain.
TEST(StringListRule, TrimsTextFormsAndDropsEmptyOnes) {
  const Json doc = {{"l", Json::array({" a ", "", 3, nullptr, "  "})}, {"s", "a"}};
  EXPECT_EQ(readStringList(doc, "l"), (QStringList{"a", "3"}));
  // A lone string is not taken as a list of one.
  EXPECT_TRUE(readStringList(doc, "s").isEmpty());
}


// Reals are cut toward zero: 2.7 gives 2 and -2.7 gives -2. A real too large for the type gives 0,
// not none, so a caller cannot tell it from a real zero.
TEST(TruncatingIntegerRule, TruncatesRealsAndParsesOnlyWholeNumberText) {
  const struct {
    Json value;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {12, 12},          {2.7, 2},         {-2.7, -2},          {" 12 ", 12},        {"12.0", std::nullopt},
      {"x", std::nullopt}, {true, std::nullopt}, {Json::array(), std::nullopt}, {nullptr, std::nullopt},
      {1e300, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toOptionalIntTruncating(c.value), c.expected) << c.value.dump();
    // The plain form must match the optional one, with 0 in place of none.
    EXPECT_EQ(toIntTruncating(c.value), c.expected.value_or(0)) << c.value.dump();
  }
  // The rounding rule of the other customer models reads the same real otherwise.
  EXPECT_EQ(toIntLenient(Json(2.7)), 3);
  EXPECT_EQ(toOptionalIntLenient(Json(2.5)), 3);
  EXPECT_EQ(toOptionalIntLenient(Json(" 25 ")), 25);
  EXPECT_EQ(toOptionalIntLenient(Json("")), std::nullopt);
  EXPECT_EQ(toOptionalIntLenient(Json(nullptr)), std::nullopt);
}

// A real is refused even when its value is whole: 250 and "250" count, 250.0 does not.
TEST(CountedNumberRule, OnlyWholeNumbersInTheirTextFormCount) {
  EXPECT_EQ(toCountedInt(Json(250)), 250);
  EXPECT_EQ(toCountedInt(Json("250")), 250);
  EXPECT_EQ(toCountedInt(Json(250.0)), std::nullopt);
  EXPECT_EQ(toCountedInt(Json(12.5)), std::nullopt);
  EXPECT_EQ(toCountedInt(Json("x")), std::nullopt);
}

// The two rules agree on every row except "on" and "ON", which only toBoolLenientOrOn() takes as
// true. Any other spelling added to one rule should be weighed against the other.
TEST(SwitchFlagRule, OnCountsOnlyForTheSwitchRule) {
  const struct {
    Json value;
    bool lenient;
    bool orOn;
  } cases[] = {
      {true, true, true},      {false, false, false}, {2.5, true, true},     {0, false, false},
      {" YES ", true, true},   {"1", true, true},     {"on", false, true},   {"ON", false, true},
      {"no", false, false},    {"", false, false},    {Json::array(), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toBoolLenient(c.value), c.lenient) << c.value.dump();
    EXPECT_EQ(toBoolLenientOrOn(c.value), c.orOn) << c.value.dump();
  }
}

// Numeric text throws here, unlike under the lenient rules; an absent or null value is still just
// no value.
TEST(StrictNumberRule, NumbersPassTextsThrow) {
  EXPECT_EQ(readStrictNumber(withValue(30.1), "v"), 30.1);
  // The fraction is cut, not rounded: 5.9 gives 5.
  EXPECT_EQ(readStrictTruncatedInt(withValue(5.9), "v"), 5);
  EXPECT_EQ(readStrictTruncatedInt(withValue(2.0), "v"), 2);
  EXPECT_EQ(readStrictNumber(Json::object(), "v"), std::nullopt);
  EXPECT_EQ(readStrictNumber(withValue(nullptr), "v"), std::nullopt);
  EXPECT_THROW(readStrictNumber(withValue("30.1"), "v"), JsonReadError);
  EXPECT_THROW(readStrictTruncatedInt(withValue("5"), "v"), JsonReadError);
  EXPECT_THROW(readStrictTruncatedInt(withValue(true), "v"), JsonReadError);
}

// Empty text, words and booleans give none, so a result of 0 can only come from an actual zero.
TEST(OptionalRealRule, NumbersAndNumericTextOnly) {
  EXPECT_EQ(toOptionalDoubleLenient(Json(" 30.05 ")), 30.05);
  EXPECT_EQ(toOptionalDoubleLenient(Json(3)), 3.0);
  EXPECT_EQ(toOptionalDoubleLenient(Json("")), std::nullopt);
  EXPECT_EQ(toOptionalDoubleLenient(Json("abc")), std::nullopt);
  EXPECT_EQ(toOptionalDoubleLenient(Json(true)), std::nullopt);
}

}  // namespace
}  // namespace kivo::json
