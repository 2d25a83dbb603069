#pragma once

#include "features/auth/domain/app_user.h"

#include <optional>

namespace kivo {

// The answer to a request for a new e-mail verification code.
struct EmailVerificationSendResult {
  bool sent = false;
  std::optional<AppUser> user{};

  bool operator==(const EmailVerificationSendResult&) const = default;
};

}  // namespace kivo
