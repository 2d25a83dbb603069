/*
 * Writes a double as fixed-decimal text by working on its decimal digits as characters, not by
 * scaling and rounding the number. The digits are cut at the wanted place and a carry runs through
 * the kept ones; grouping, the point and the sign come last.
 */
#include "core/utils/fixed_decimals.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kivo {

QString formatFixedDecimals(double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (decimals < 0) decimals = 0;
  // The exact decimal expansion of the double, so only a true tie rounds away from zero.
  std::string exact(1200, '\0');
  const auto written = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                     std::chars_format::fixed, 1100);
  exact.resize(written.ptr - exact.data());
  const auto dot = exact.find('.');
  std::string whole = exact.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
  if (fraction.size() < std::size_t(decimals)) fraction.append(std::size_t(decimals) - fraction.size(), '0');
  const std::string kept = fraction.substr(0, decimals);
  const std::string rest = fraction.substr(decimals);
  // The first dropped digit decides: 0.125 to two decimals drops "5" and gives 0.13, while 1.005
  // is held as 1.00499... and gives 1.00.
  const bool roundUp = !rest.empty() && rest[0] >= '5';

  std::string digits = whole + kept;
  if (roundUp) {
    // Nines turn to zeros until the carry lands: 9.996 to two decimals goes from "999" to "1000",
    // that is 10.00.
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) digits.insert(digits.begin(), '1');
    else ++digits[i];
  }
  // Counted from the right, since a carry may have added a digit.
  std::string integral = digits.substr(0, digits.size() - decimals);
  if (grouped) {
    for (int at = int(integral.size()) - 3; at > 0; at -= 3) integral.insert(std::size_t(at), 1, ',');
  }
  std::string text = integral;
  if (decimals > 0) text += '.' + digits.substr(digits.size() - decimals);
  // Keeps -0.004 from showing as "-0.00".
  const bool zero = text.find_first_not_of("0.,") == std::string::npos;
  if (value < 0 && !zero) text.insert(text.begin(), '-');
  return QString::fromStdString(text);
}

QString formatWholeOrTwoDecimals(double value) {
  return std::isfinite(value) && value == std::floor(value) ? formatFixedDecimals(value, 0) : formatFixedDecimals(value, 2);
}

}  // namespace kivo
