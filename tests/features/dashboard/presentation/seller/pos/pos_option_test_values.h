#pragma once

// Option values for the cashier's option tests, built field by field.

#include "features/customer/domain/product_option_group.h"

namespace kivo::test {

inline ProductOptionValue posOptionValue(const QString& id, const QString& label, double delta, bool isDefault = false) {
  ProductOptionValue value;
  value.id = id;
  value.label = label;
  value.priceDelta = delta;
  value.isDefault = isDefault;
  return value;
}

}  // namespace kivo::test
