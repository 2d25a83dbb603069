#pragma once

#include "core/utils/json.h"

#include <QString>

#include <exception>
#include <optional>

namespace kivo {

// What kind of failure a sign-in step ended with; screens pick their text by kind.
enum class AuthErrorKind {
  invalidCredentials,   // the service refused the credentials or the session
  network,              // unreachable service, no usable message, CSRF failures
  message,              // a message to show unchanged
  googleMisconfigured,  // a platform Google sign-in call failed with a developer error
  unexpected,           // anything else
  accountBlocked,       // signed in, but the account is blocked
};

// The failure of a sign-in step, for display.
struct AuthError {
  AuthErrorKind kind = AuthErrorKind::unexpected;
  std::optional<QString> message{};  // shown for the kind `message`
  std::optional<QString> details{};  // technical detail for diagnostics, never shown

  static AuthError ofKind(AuthErrorKind kind, std::optional<QString> details = std::nullopt);
  static AuthError withMessage(QString message);

  // Any thrown failure turned into an AuthError, first matching rule: HTTP client failures by
  // status and reply body, missing platform features, platform call failures, state errors,
  // then everything else as `unexpected`. Never throws.
  static AuthError fromFailure(std::exception_ptr failure);

  // The text of a failed browser sign-in for a provider and the reason the service sent back.
  static QString socialRedirectMessage(const QString& provider, const QString& reason);

  bool operator==(const AuthError&) const = default;
};

// The first field message of a validation reply ("errors": {"field": ["message", ...]}): a list
// gives its first element's text, other values their own text, trimmed; empty lists and blank
// texts pass to the next field. None when no field has one.
std::optional<QString> validationMessage(const Json& body);

}  // namespace kivo
