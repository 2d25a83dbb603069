/*
 * Works out the next weight of a minus or plus press and the texts shown for it. canStepWeight
 * tests the very value steppedWeight returns, and both limits are rounded the same way, so the
 * check and the press agree.
 */
#include "features/customer/presentation/customer_shared/weight_step.h"

#include "core/utils/fixed_decimals.h"

#include <charconv>

namespace kivo {

namespace {

double atTwoDecimals(double value) { return formatFixedDecimals(value, 2).toDouble(); }

}  // namespace

double steppedWeight(double current, double step, int direction) {
  return atTwoDecimals(direction < 0 ? current - step : current + step);
}

bool canStepWeight(double current, double step, double minimum, double maximum, int direction) {
  const double next = steppedWeight(current, step, direction);
  return direction < 0 ? next >= atTwoDecimals(minimum) : next <= atTwoDecimals(maximum);
}

QString weightAmountText(double weight) {
  const QString two = formatFixedDecimals(weight, 2);
  return two.endsWith(QLatin1String(".00")) ? two.chopped(3) : two;
}

QString shortestWeightText(double weight, bool keepPointZero) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, weight);
  QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
  // A weight written with an exponent, such as 1e+20, is left alone, since ".0" after the exponent
  // would no longer read as a number.
  if (keepPointZero && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QString weightUnitLabel(const QString& unit, bool arabic) {
  return arabic && unit == QLatin1String("kg") ? QStringLiteral("كجم") : unit;
}

}  // namespace kivo
