#pragma once

// Windows data protection for the current user, without Qt: the bytes are bound to the signed-in
// Windows account, so no other account can unprotect them. No UI is ever shown.

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::dpapi {

// The protected blob, or none when the system refused.
std::optional<std::vector<uint8_t>> protect(const std::vector<uint8_t>& plain);
// The original bytes, or none when the blob is damaged or belongs to another account.
std::optional<std::vector<uint8_t>> unprotect(const std::vector<uint8_t>& blob);

}  // namespace kivo::dpapi
