#pragma once

#include <QString>

#include <optional>

namespace kivo {

// The answer to a phone sign-in code request.
struct SendPhoneCodeResult {
  // A code that a test set-up of the service returns; shown by the phone sign-in screen.
  std::optional<QString> debugCode{};

  bool operator==(const SendPhoneCodeResult&) const = default;
};

}  // namespace kivo
