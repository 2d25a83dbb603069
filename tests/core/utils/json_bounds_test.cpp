/*
 * Checks the limits on JSON text, nesting depth and length, through both ways of parsing:
 * parseBounded(), which throws, and parseBoundedOrDiscarded(), which returns a discarded value.
 * isBoundsError() must tell a refused limit from ordinary malformed text, although both arrive as
 * the same exception type.
 */
#include "core/utils/json.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

// Wraps the inner text in the given number of arrays: nested(2) gives [[1]].
std::string nested(int depth, const std::string& inside = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// What the one bound lets through and what it refuses before any tree is built: the nesting of
// arrays and objects counts, brackets inside strings (escaped quotes included) do not.
TEST(JsonTextBounds, NestingBeyondTheBoundIsRefusedWhateverTheStringsHold) {
  // Rows are built from the constant, so they stay exactly at the bound or one past it when it
  // changes.
  const int bound = json::kMaxNestingDepth;
  std::string objects;
  for (int i = 0; i < bound; ++i) objects += "{\"a\":";
  objects += "1" + std::string(static_cast<std::size_t>(bound), '}');
  // The escaped quote in the middle does not end the string, so the braces after it are still text
  // and the real depth is one.
  const std::string bracketsInText = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  const struct {
    const char* name;
    std::string text;
    bool refused;
  } cases[] = {
      {"arrays at the bound", nested(bound), false},
      {"objects at the bound", objects, false},
      {"one level beyond", nested(bound + 1), true},
      {"objects one level beyond", "[" + objects + "]", true},
      {"a hundred thousand levels", "{\"command\":" + nested(100000) + "}", true},
      {"brackets inside a string", bracketsInText, false},
      {"an escaped backslash ends the string", "[\"\\\\\"," + nested(bound) + "]", true},
      {"many shallow lists", "[" + [] {
         // A thousand siblings open many brackets, but the nesting stays at three levels.
         std::string lists;
         for (int i = 0; i < 1000; ++i) lists += "[[]],";
         return lists;
       }() + "[]]", false},
  };
  for (const auto& c : cases) {
    if (c.refused) {
      // Catches by hand because the exception itself is inspected; the line after the call is
      // reached only when nothing was thrown.
      try {
        json::parseBounded(c.text);
        ADD_FAILURE() << c.name << ": taken";
      } catch (const Json::parse_error& error) {
        EXPECT_TRUE(json::isBoundsError(error)) << c.name << ": " << error.what();
      }
      EXPECT_TRUE(json::parseBoundedOrDiscarded(c.text).is_discarded()) << c.name;
    } else {
      EXPECT_NO_THROW(json::parseBounded(c.text)) << c.name;
      EXPECT_FALSE(json::parseBoundedOrDiscarded(c.text).is_discarded()) << c.name;
    }
  }
}

TEST(JsonTextBounds, ATextLongerThanItsReadersLimitIsRefusedAndMalformedOneStaysAParseError) {
  const std::string list = "[1,2,3]";
  // The limit is inclusive: the seven characters pass with a limit of 7 and are refused with 6.
  EXPECT_NO_THROW(json::parseBounded(list, list.size()));
  try {
    json::parseBounded(list, list.size() - 1);
    ADD_FAILURE() << "a text past its limit was taken";
  } catch (const Json::parse_error& error) {
    EXPECT_TRUE(json::isBoundsError(error)) << error.what();
  }
  try {
    // A text cut short is within both limits, so its error must not count as a bounds error.
    json::parseBounded("[1,2");
    ADD_FAILURE() << "a cut text was taken";
  } catch (const Json::parse_error& error) {
    EXPECT_FALSE(json::isBoundsError(error)) << error.what();
  }
}

}  // namespace
}  // namespace kivo
