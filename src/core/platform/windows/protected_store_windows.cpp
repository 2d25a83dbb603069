// Windows protection: the system's data protection for the signed-in account (dpapi_windows.cpp).

#include "core/platform/protected_store.h"

#include "core/platform/windows/dpapi.h"

#include <vector>

namespace kivo {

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

}  // namespace kivo
