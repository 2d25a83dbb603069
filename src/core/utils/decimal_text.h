#pragma once

#include <QString>

namespace kivo {

// `value` with `decimals` fixed decimals, an exact tie rounded away from zero (12.25 -> "12.3").
QString formatFixedDecimals(double value, int decimals);

}  // namespace kivo
