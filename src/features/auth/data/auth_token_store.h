#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace kivo {

// Raised when the preferences store cannot keep or remove the token.
class AuthTokenStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The bearer token of the signed-in user: one process-wide value in memory, read by the API client
// for every request, and kept protected for the current user in the preferences between runs.
// Operations fail with AuthTokenStoreError (preferences) or ProtectedStoreError (no protection key).
class AuthTokenStore {
public:
  AuthTokenStore() = delete;

  // The in-memory token trimmed; none when it is empty or absent.
  static std::optional<QString> token();

  // Reads the stored token into memory. A value stored in the clear by an earlier version is taken
  // and stored again protected; a protected value that cannot be unprotected is removed.
  static QCoro::Task<void> load();
  // Keeps a new token (trimmed); a blank one is the same as clear(). The in-memory token changes
  // before the write, so a request started meanwhile already carries it.
  static QCoro::Task<void> save(QString token);
  // Forgets the token and removes the stored entry.
  static QCoro::Task<void> clear();

  // "kivo.auth_token" followed by the instance suffix.
  static QString preferenceKey();

  // Forgets the in-memory token without touching the preferences (tests simulate a new process).
  static void resetMemoryForTests();
};

}  // namespace kivo
