#pragma once

#include "core/utils/fixed_decimals.h"

#include <QString>

namespace kivo {

// An amount of money as the staff pages show it: "EGP " and two fixed decimals ("EGP 12.50").
inline QString formatEgpAmount(double amount) { return QStringLiteral("EGP ") + formatFixedDecimals(amount, 2); }

}  // namespace kivo
