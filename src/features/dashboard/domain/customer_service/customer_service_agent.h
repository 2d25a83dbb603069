#pragma once

#include "core/utils/json.h"

#include <QString>

namespace kivo {

// An agent who can take tickets. The service's "roles" are not kept.
struct CustomerServiceAgent {
  QString id;
  QString name;
  QString email;

  // Never fails: a non-object reads as an empty object, giving an agent of empty texts.
  static CustomerServiceAgent fromJson(const Json& json);
  bool operator==(const CustomerServiceAgent&) const = default;
};

}  // namespace kivo
