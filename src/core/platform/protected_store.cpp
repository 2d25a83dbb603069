#include "core/platform/protected_store.h"

#if defined(_WIN32)
#include "core/platform/windows/dpapi.h"

#include <vector>
#endif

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

void ProtectedStore::setInstanceForTests(std::unique_ptr<ProtectedStore> store) {
  sharedStore() = std::move(store);
}

bool ProtectedStore::isProtectedText(const QString& text) { return text.startsWith(prefix()); }

QString ProtectedStore::protectToText(const QByteArray& plain) {
  return prefix() + QString::fromLatin1(protect(plain).toBase64());
}

std::optional<QByteArray> ProtectedStore::unprotectText(const QString& text) {
  if (!isProtectedText(text)) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(text.mid(prefix().size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  return unprotect(decoded.decoded);
}

#if defined(_WIN32)

// Windows protects for the current account by itself: no key of ours, nothing to prepare.
struct ProtectedStore::Impl {};

ProtectedStore::ProtectedStore(ProtectedStoreOptions) : m_impl(std::make_shared<Impl>()) {}
ProtectedStore::~ProtectedStore() = default;

QCoro::Task<void> ProtectedStore::prepare() { co_return; }
bool ProtectedStore::isPrepared() const { return true; }

QByteArray ProtectedStore::protect(const QByteArray& plain) {
  const std::vector<uint8_t> in(plain.begin(), plain.end());
  const auto out = dpapi::protect(in);
  if (!out) throw ProtectedStoreError("Windows data protection refused to protect the data");
  return QByteArray(reinterpret_cast<const char*>(out->data()), static_cast<qsizetype>(out->size()));
}

std::optional<QByteArray> ProtectedStore::unprotect(const QByteArray& sealed) {
  const std::vector<uint8_t> in(sealed.begin(), sealed.end());
  const auto out = dpapi::unprotect(in);
  if (!out) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(out->data()), static_cast<qsizetype>(out->size()));
}

#endif

}  // namespace kivo
