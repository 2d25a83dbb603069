#pragma once

#include <QString>

namespace kivo {

// `value` with exactly `decimals` fixed decimals, an exact tie of the double rounded away from
// zero (12.25 -> "12.3", 0.125 -> "0.13"); Latin digits and "." in every language. With
// `grouped`, "," separates groups of three whole digits ("1,234,567.50"). A value that is not a
// number gives "0". This is the one number text of money and measures in every area.
QString formatFixedDecimals(double value, int decimals, bool grouped = false);
// With no decimals when `value` is whole, else with two ("10", "12.50").
QString formatWholeOrTwoDecimals(double value);

}  // namespace kivo
