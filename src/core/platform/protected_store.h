#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kivo {

class TimeSource;

// Raised when data cannot be protected at all, or when no key is available to unprotect it.
class ProtectedStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Where a per-user secret key is kept on platforms whose protection needs a key of ours
// (the desktop keyring, reached through QtKeychain, on Linux). Replaceable in tests.
class SecretKeyring {
public:
  enum class ReadStatus { Found, NotFound, Unavailable };
  struct ReadResult {
    ReadStatus status = ReadStatus::Unavailable;
    QByteArray secret;
  };

  virtual ~SecretKeyring() = default;
  virtual QCoro::Task<ReadResult> readSecret() = 0;
  // True once the keyring has stored the secret.
  virtual QCoro::Task<bool> writeSecret(QByteArray secret) = 0;
};

struct ProtectedStoreOptions {
  // Null: the system keyring. Ignored where the platform protects data itself (Windows).
  std::shared_ptr<SecretKeyring> keyring;
  // Empty: "protected_store.key" in the application-support folder.
  QString keyFilePath;
  // How long the keyring may take to answer before the key file is used.
  std::chrono::milliseconds keyringTimeout{3000};
  // Null: TimeSource::system().
  TimeSource* timeSource = nullptr;
};

// Protection of small secrets (the access token, the cookie file) for the current user:
// Windows data protection for the current user on Windows; on Linux AES-256-GCM under a per-user
// key held in the desktop keyring or, where no keyring answers, in a key file readable by the
// user alone. The key is created once and never replaced while it exists.
class ProtectedStore {
public:
  explicit ProtectedStore(ProtectedStoreOptions options = {});
  ~ProtectedStore();
  ProtectedStore(const ProtectedStore&) = delete;
  ProtectedStore& operator=(const ProtectedStore&) = delete;

  // The store of this process.
  static ProtectedStore& instance();
  // Replaces the store of this process (tests); null makes the next instance() build a fresh one.
  static void setInstanceForTests(std::unique_ptr<ProtectedStore> store);

  // Makes the key ready without blocking the event loop; waiting at most the keyring time-out.
  // Never throws: a missing key shows up when protect() or unprotect() is called.
  QCoro::Task<void> prepare();
  bool isPrepared() const;

  // The protected form of `plain`. Prepares first when prepare() has not run (this may wait for
  // the keyring, bounded by its time-out). Throws ProtectedStoreError when no key can be had.
  QByteArray protect(const QByteArray& plain);
  // The original bytes, or none when `sealed` is damaged or was protected by another user or key.
  // Throws ProtectedStoreError when no key can be had at all.
  std::optional<QByteArray> unprotect(const QByteArray& sealed);

  // Text forms for preference values: kProtectedTextPrefix + base64 of the protected bytes.
  static constexpr const char* kProtectedTextPrefix = "kivo-protected:v1:";
  static bool isProtectedText(const QString& text);
  QString protectToText(const QByteArray& plain);
  // None for a text that is not in the protected form or cannot be unprotected.
  std::optional<QByteArray> unprotectText(const QString& text);

  struct Impl;

private:
  std::shared_ptr<Impl> m_impl;
};

}  // namespace kivo
