#pragma once

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// Opens and closes the store through the seller's profile resource.
class SellerStoreRepository {
public:
  explicit SellerStoreRepository(KivoHttpClient& http) : m_http(&http) {}

  // PUT {"is_store_open": open}; answers `open` once the service accepted it, whatever it replied.
  QCoro::Task<bool> setStoreOpen(bool open);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
