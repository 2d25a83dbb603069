/*
 * Pins how the admin_json helpers turn loosely typed JSON into text, numbers, flags and record
 * lists. The first tests fix the text form of single values; the later ones expect the same forms
 * when values are reached through a key, a list of candidate keys or a whole array. Much of the
 * contrast lies between sibling helpers that treat null, blank text or a wrong kind differently,
 * so a change to one should be compared with its neighbours here.
 */
#include "features/dashboard/domain/common/admin_json_read.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

TEST(AdminJsonRead, RealsAreWrittenInTheirShortestRoundTripForm) {
  using namespace admin_json;
  struct Case {
    double value;
    const char* expected;
  };
  // Plain decimals run from 0.00001 up to below 1e21, and outside that the exponent form takes
  // over, as 1e-7 and 1e+21 show. Whole reals keep ".0", so they stay distinct from integers.
  // Comparing texts also catches a lost sign on -0.0, which a comparison of doubles would miss.
  const Case cases[] = {
      {150.0, "150.0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {30.0444, "30.0444"},
      {0.000001, "0.000001"},
      {0.00001, "0.00001"},
      {1e-7, "1e-7"},
      {-1.5e-7, "-1.5e-7"},
      {1e15, "1000000000000000.0"},
      {1e20, "100000000000000000000.0"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {5e-324, "5e-324"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(realText(c.value), c.expected) << c.expected;
}

TEST(AdminJsonRead, TextFormOfEveryKind) {
  using namespace admin_json;
  const Json nested = Json::parse(R"({"lat": 30.1, "x": [1e-7, true, null, "a\"b", 150.0, 7]})");
  struct Case {
    Json value;
    const char* expected;
  };
  // The unsigned case is 2^64 - 1, which does not fit a signed 64-bit integer. A string at the top
  // comes out bare and untrimmed, but inside the nested object it is quoted and escaped again.
  const Case cases[] = {
      {150, "150"},
      {150.0, "150.0"},
      {Json::parse("18446744073709551615"), "18446744073709551615"},
      {" x ", " x "},
      {true, "true"},
      {nullptr, ""},
      {nested, R"({"lat":30.1,"x":[1e-7,true,null,"a\"b",150.0,7]})"},
      {Json::object(), "{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(textForm(c.value), c.expected) << c.value.dump();
  EXPECT_EQ(plainText(Json{{"a", nullptr}}, "a"), "");
  EXPECT_EQ(optionalText(Json{{"a", nullptr}}, "a"), std::nullopt);
  EXPECT_EQ(optionalText(Json{{"a", 1e21}}, "a"), QString("1e+21"));
  // A null under "a" counts as absent, so the search moves on to "b".
  EXPECT_EQ(optionalTextForm(Json{{"a", nullptr}, {"b", 2.0}}, {"a", "b"}), QString("2.0"));
}

TEST(AdminJsonRead, NumbersRoundAndReadOnlyTheirTexts) {
  using namespace admin_json;
  struct IntCase {
    Json value;
    std::int64_t expected;
  };
  // Halves round away from zero: 7.5 gives 8 and -7.5 gives -8. Text must be an integer as
  // written, so "7.0" reads as 0 instead of being rounded.
  const IntCase ints[] = {
      {7, 7},          {7.5, 8},  {-7.5, -8}, {"7", 7},   {" 7 ", 7},          {"7.0", 0},
      {"0x10", 16},    {nullptr, 0}, {true, 0}, {Json::object(), 0}, {Json::array({7}), 0}, {"", 0},
  };
  for (const IntCase& c : ints) EXPECT_EQ(asInt(c.value), c.expected) << c.value.dump();

  EXPECT_EQ(asDouble(3), 3.0);
  EXPECT_EQ(asDouble("3.25"), 3.25);
  EXPECT_EQ(asDouble("3,25"), 0.0);
  EXPECT_EQ(asDouble(nullptr), 0.0);
  // asInt and asDouble turn such values into 0; the nullable readers keep them apart from a real
  // zero.
  for (const Json& unreadable : {Json(), Json("abc"), Json(true)}) {
    EXPECT_EQ(asNullableInt(unreadable), std::nullopt) << unreadable.dump();
    EXPECT_EQ(asNullableDouble(unreadable), std::nullopt) << unreadable.dump();
  }
  EXPECT_EQ(asNullableInt(2.5), 3);
  EXPECT_EQ(asNullableDouble("2.5"), 2.5);
}

TEST(AdminJsonRead, PickedTextsSkipBlanksAndNullWords) {
  using namespace admin_json;
  const Json row = Json::parse(R"({"a": " NULL ", "b": 5, "o": {}, "l": [], "r": 2.0, "s": "  kept  "})");
  EXPECT_EQ(pickString(row, {"a", "b"}), "5");
  EXPECT_EQ(pickString(row, {"o", "b"}), "{}");
  // The scalar variant passes over objects and lists, where pickString above accepts "{}".
  EXPECT_EQ(pickScalarString(row, {"o", "l"}), "");
  EXPECT_EQ(pickScalarString(row, {"o", "a", "r"}), "2.0");
  EXPECT_EQ(pickString(row, {"missing", "s"}), "kept");
  EXPECT_EQ(optionalPickedText(row, {"a", "missing"}), std::nullopt);

  EXPECT_EQ(joinNonEmpty({QString(" Cairo"), std::nullopt, QString("null"), QString(""), QString("Egypt ")}),
            "Cairo, Egypt");
  EXPECT_EQ(joinNonEmpty({std::nullopt, QString("NULL")}), "");

  EXPECT_EQ(asNullableString(" x "), QString("x"));
  // Unlike the pickers, this reader keeps the word null as ordinary text and does not trim.
  EXPECT_EQ(asNullableString("null"), QString("null"));
  EXPECT_EQ(asNullableString(5), QString("5"));
  EXPECT_EQ(asNullableString("   "), std::nullopt);
  EXPECT_EQ(asNullableString(nullptr), std::nullopt);
}

TEST(AdminJsonRead, StrictTextsRefuseOtherKinds) {
  using namespace admin_json;
  EXPECT_EQ(strictOptionalText(Json{{"a", nullptr}, {"b", " x "}}, {"a", "b"}), QString(" x "));
  // Reading stops at the first text, so the 5 under "b" raises no error.
  EXPECT_EQ(strictOptionalText(Json{{"a", "y"}, {"b", 5}}, {"a", "b"}), QString("y"));
  EXPECT_EQ(strictOptionalText(Json::object(), {"a", "b"}), std::nullopt);
  for (const Json& wrong : {Json(5), Json(1.5), Json(true), Json::object(), Json::array()}) {
    EXPECT_THROW(strictOptionalText(Json{{"a", nullptr}, {"b", wrong}}, {"a", "b"}), json::JsonReadError) << wrong.dump();
  }
}

TEST(AdminJsonRead, FlagsAreOnlyTheBooleanTrue) {
  using namespace admin_json;
  const Json row = Json::parse(R"({"t": true, "s": "true", "n": 1, "f": false})");
  EXPECT_TRUE(exactTrue(row, "t"));
  for (const char* key : {"s", "n", "f", "missing"}) EXPECT_FALSE(exactTrue(row, key)) << key;
  EXPECT_TRUE(anyExactTrue(row, {"s", "n", "t"}));
  EXPECT_FALSE(anyExactTrue(row, {"s", "n", "f"}));
}

struct AdminJsonRecordProbe {
  QString text;
  static AdminJsonRecordProbe fromJson(const Json& json) { return {admin_json::plainText(json, "t")}; }
};

TEST(AdminJsonRead, RecordListsEitherMapOrSkipOtherElements) {
  using namespace admin_json;
  const Json list = Json::parse(R"([{"t": "a"}, "x", 5, {"t": 1}])");
  // Each of the four elements becomes a record, so positions match the source list; objectRecords
  // below drops "x" and 5, which moves {"t": 1} from index 3 to index 1.
  const auto mapped = mappedRecords<AdminJsonRecordProbe>(&list);
  ASSERT_EQ(mapped.size(), 4u);
  EXPECT_EQ(mapped[1].text, "");
  EXPECT_EQ(mapped[3].text, "1");
  const auto objects = objectRecords<AdminJsonRecordProbe>(&list);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1].text, "1");
  const Json notAList = Json{{"t", "a"}};
  EXPECT_TRUE(mappedRecords<AdminJsonRecordProbe>(&notAList).empty());
  EXPECT_TRUE(objectRecords<AdminJsonRecordProbe>(nullptr).empty());
}

}  // namespace
}  // namespace kivo
