#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One review account; kept only when both texts are non-empty.
struct RuntimeReviewAccount {
  QString email{};
  QString password{};

  // "email" and "password" trimmed (absent counts as empty); "label", "name" and "note" may be
  // present as texts and are not kept. A non-object reads as an empty object. A present value
  // that is not a string throws json::JsonReadError.
  static RuntimeReviewAccount fromJson(const Json& json);
  bool operator==(const RuntimeReviewAccount&) const = default;
};

// The review-access record carried in the configuration.
struct RuntimeReviewAccess {
  bool enabled = false;
  std::optional<QString> title{};
  std::optional<QString> note{};
  std::vector<RuntimeReviewAccount> accounts{};

  // "enabled" only for the literal true; "title" and "note" trimmed strings; "accounts" a list
  // whose object elements are read as accounts (others skipped), accounts with an empty e-mail or
  // password dropped. A non-object reads as an empty object. Wrong string kinds throw
  // json::JsonReadError.
  static RuntimeReviewAccess fromJson(const Json& json);
  bool operator==(const RuntimeReviewAccess&) const = default;
};

}  // namespace kivo
