/*
 * Holds the process-wide store and the text form of protected bytes, which is the same on each
 * platform; protect() and unprotect() do the actual sealing.
 */
#include "core/platform/protected_store.h"

namespace kivo {

namespace {
std::unique_ptr<ProtectedStore>& sharedStore() {
  static std::unique_ptr<ProtectedStore> store;
  return store;
}

QLatin1String prefix() { return QLatin1String(ProtectedStore::kProtectedTextPrefix); }
}  // namespace

ProtectedStore& ProtectedStore::instance() {
  auto& store = sharedStore();
  if (!store) store = std::make_unique<ProtectedStore>();
  return *store;
}

// The previous store is released here, so references taken from instance() earlier must not be
// used afterwards.
void ProtectedStore::setInstanceForTests(std::unique_ptr<ProtectedStore> store) {
  sharedStore() = std::move(store);
}

bool ProtectedStore::isProtectedText(const QString& text) { return text.startsWith(prefix()); }

QString ProtectedStore::protectToText(const QByteArray& plain) {
  return prefix() + QString::fromLatin1(protect(plain).toBase64());
}

// The prefix is cut off and the rest decoded strictly: one invalid character gives none instead of
// skipped bytes. An empty remainder gives none too.
std::optional<QByteArray> ProtectedStore::unprotectText(const QString& text) {
  if (!isProtectedText(text)) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(text.mid(prefix().size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  return unprotect(decoded.decoded);
}

}  // namespace kivo
