#pragma once

#include <QString>

// The weight rules of products sold by weight, shared by the product tile's weight picker and
// the product page's weight card.
namespace kivo {

// The weight a minus (direction -1) or plus (+1) press sets: current ± step, rounded to two
// decimals the way it is sent ("0.20" read back as 0.2).
double steppedWeight(double current, double step, int direction);
// Whether that press is allowed: the two-decimal weight it would send lies within
// minimum..maximum (both also taken at two decimals), so binary leftovers such as
// 0.3 - 0.1 = 0.19999... never switch a step off.
bool canStepWeight(double current, double step, double minimum, double maximum, int direction);
// "0.50", "1.25" with a fractional part, "2" when whole (at two decimals).
QString weightAmountText(double weight);
// The shortest decimal text of a weight (0.75 -> "0.75"); with `keepPointZero` a whole weight
// keeps ".0" (1 -> "1.0").
QString shortestWeightText(double weight, bool keepPointZero);
// The unit as shown: "كجم" for "kg" in Arabic, else the unit unchanged.
QString weightUnitLabel(const QString& unit, bool arabic);

}  // namespace kivo
