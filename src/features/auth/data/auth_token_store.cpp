#include "features/auth/data/auth_token_store.h"

#include "core/config/app_instance.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"

namespace kivo {

namespace {

std::optional<QString>& memoryToken() {
  static std::optional<QString> token;
  return token;
}

// Bumped by every change of the token, so an operation that waited for the key does not undo a later one.
quint64& generation() {
  static quint64 value = 0;
  return value;
}

void setMemoryToken(const QString& token) {
  ++generation();
  const QString trimmed = token.trimmed();
  memoryToken() = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void removeEntry(const QString& key) {
  if (!Preferences::instance().remove(key)) throw AuthTokenStoreError("the stored access token could not be removed");
}

void storeProtected(const QString& key, const QString& token) {
  const QString stored = ProtectedStore::instance().protectToText(token.toUtf8());
  if (!Preferences::instance().setString(key, stored)) {
    throw AuthTokenStoreError("the access token could not be stored");
  }
}

}  // namespace

QString AuthTokenStore::preferenceKey() { return QStringLiteral("kivo.auth_token") + AppInstance::suffix(); }

std::optional<QString> AuthTokenStore::token() {
  const auto& token = memoryToken();
  if (!token) return std::nullopt;
  const QString trimmed = token->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QCoro::Task<void> AuthTokenStore::load() {
  const QString key = preferenceKey();
  const auto stored = Preferences::instance().getString(key);
  if (!stored) {
    ++generation();
    memoryToken().reset();
    co_return;
  }
  if (!ProtectedStore::isProtectedText(*stored)) {
    // Stored in the clear by an earlier version: taken as the token and protected at once.
    setMemoryToken(*stored);
    if (const auto token = memoryToken()) storeProtected(key, *token);
    else removeEntry(key);
    co_return;
  }
  const quint64 started = generation();
  co_await ProtectedStore::instance().prepare();
  if (generation() != started) co_return;
  const auto plain = ProtectedStore::instance().unprotectText(*stored);
  if (!plain) {
    // Protected by another user or key, or damaged: it can never be read again.
    ++generation();
    memoryToken().reset();
    removeEntry(key);
    co_return;
  }
  setMemoryToken(QString::fromUtf8(*plain));
}

QCoro::Task<void> AuthTokenStore::save(QString token) {
  const QString key = preferenceKey();
  setMemoryToken(token);
  const auto current = memoryToken();
  if (!current) {
    removeEntry(key);
    co_return;
  }
  const quint64 started = generation();
  co_await ProtectedStore::instance().prepare();
  if (generation() != started) co_return;
  storeProtected(key, *current);
}

QCoro::Task<void> AuthTokenStore::clear() {
  ++generation();
  memoryToken().reset();
  removeEntry(preferenceKey());
  co_return;
}

void AuthTokenStore::resetMemoryForTests() {
  ++generation();
  memoryToken().reset();
}

}  // namespace kivo
