#include "features/dashboard/data/seller/seller_store_repository.h"

#include "core/network/kivo_http_client.h"

namespace kivo {

QCoro::Task<bool> SellerStoreRepository::setStoreOpen(bool open) {
  Json body = Json::object();
  body["is_store_open"] = open;
  co_await m_http->put(QStringLiteral("/seller-profiles/me"), std::move(body));
  co_return open;
}

}  // namespace kivo
