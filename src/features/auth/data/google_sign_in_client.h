#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kivo {

// The platform's Google sign-in client, used only to end a Google session at logout.
class GoogleSignInClient {
public:
  virtual ~GoogleSignInClient() = default;
  virtual QCoro::Task<void> disconnect() = 0;
  virtual QCoro::Task<void> signOut() = 0;
};

// The client of this platform: no client id of its own, the configured web client id (trimmed,
// when not empty) as server client id. On the desktop Google sign-in runs in the browser and
// leaves no Google account session inside the application, so there is nothing to end.
std::unique_ptr<GoogleSignInClient> createPlatformGoogleSignIn(std::optional<QString> serverClientId);

}  // namespace kivo
