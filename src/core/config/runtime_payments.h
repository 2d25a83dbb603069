#pragma once

#include "core/utils/json.h"

namespace kivo {

// Payment method switches of the runtime configuration; the checkout offers a method only when
// its switch is on (card also needs a publishable key).
struct RuntimePayments {
  bool card = false;
  bool insta = false;
  bool wallet = false;

  // Each switch is on only for the JSON literal true; a non-object switches all three off.
  static RuntimePayments fromJson(const Json& json);
  bool operator==(const RuntimePayments&) const = default;
};

}  // namespace kivo
