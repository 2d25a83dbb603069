#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/customer_service/customer_service_order_row.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The customer-service endpoints under /customer-service. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it. Transport and HTTP failures reach the caller
// as the client's exceptions.
class CustomerServiceRepository {
public:
  explicit CustomerServiceRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /customer-service/orders with page, per_page, "q" (trimmed) only when not blank and
  // "delivered" (true/false) only when given. The rows under "orders" and the block under
  // "pagination"; a body that is not an object gives an empty page with a paging block of zeros.
  QCoro::Task<PagedResponse<std::vector<CustomerServiceOrderRow>>> fetchOrders(
      int page, int perPage, QString q = {}, std::optional<bool> delivered = std::nullopt);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
