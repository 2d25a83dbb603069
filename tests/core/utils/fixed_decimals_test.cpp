/*
 * Checks formatFixedDecimals() against a table of values, decimal counts and grouping flags.
 */
#include "core/utils/fixed_decimals.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

TEST(FixedDecimals, RoundsExactTiesAwayFromZeroAndGroupsWholeDigitsOnRequest) {
  struct Case {
    double value;
    int decimals;
    bool grouped;
    const char* text;
  } cases[] = {
      {1234567.5, 2, true, "1,234,567.50"}, {1234567.5, 0, true, "1,234,568"}, {999.995, 2, true, "1,000.00"},
      {999999.5, 0, true, "1,000,000"},     {-1250, 0, true, "-1,250"},       {123, 0, true, "123"},
      {1234567.5, 2, false, "1234567.50"},  {0.125, 2, false, "0.13"},        {-0.004, 2, true, "0.00"},
      {12.5, 0, true, "13"},                {std::numeric_limits<double>::quiet_NaN(), 2, true, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFixedDecimals(c.value, c.decimals, c.grouped), QString::fromLatin1(c.text)) << c.value;
  }
}

}  // namespace
}  // namespace kivo
