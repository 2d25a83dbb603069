#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/admin/admin_order_row.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace kivo {

class KivoHttpClient;

// The administration's endpoints under /admin. Holds only the HTTP client and keeps no state, so
// callers build one whenever they need it. Transport and HTTP failures reach the caller as the
// client's exceptions.
class AdminRepository {
public:
  explicit AdminRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /admin/orders with page, per_page, and "search" and "status_group" (trimmed) only when
  // not blank. The rows under "orders" and the block under "pagination"; a body that is not an
  // object gives an empty page with a paging block of zeros.
  QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> fetchOrders(int page, int perPage, QString search = {},
                                                                      QString statusGroup = {});

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
