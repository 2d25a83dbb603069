#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>

#include <optional>

namespace kivo {

// The home page of the user's role ("/login" without a user). Reads the shared captain-approval
// flag at call time.
QString homeLocationFor(const std::optional<AppUser>& user);

}  // namespace kivo
