#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/seller_order.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The seller dashboard's endpoints under /seller. Holds only the HTTP client and keeps no state,
// so callers build one whenever they need it. Transport and HTTP failures reach the caller as
// the client's exceptions.
class SellerPortalRepository {
public:
  explicit SellerPortalRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /seller/orders with page, per_page, delivered=false, and scope and source (trimmed) only
  // when they are not blank. A body without orders gives an empty page with a paging block of
  // zeros; an order whose typed texts have the wrong kind fails the whole page.
  QCoro::Task<PagedResponse<std::vector<SellerOrder>>> fetchOrders(int page, int perPage,
                                                                    std::optional<QString> scope = std::nullopt,
                                                                    QString source = QStringLiteral("all"));

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
