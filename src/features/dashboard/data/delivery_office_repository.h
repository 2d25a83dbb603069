#pragma once

#include "features/dashboard/domain/delivery_office_order_row.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace kivo {

class KivoHttpClient;

// The delivery office's endpoints under /delivery-office. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it. Transport and HTTP failures reach the caller
// as the client's exceptions.
class DeliveryOfficeRepository {
public:
  explicit DeliveryOfficeRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /delivery-office/orders with "status_group" and "source", each trimmed and sent only when
  // not blank; the rows under "orders" (none when it is not a list).
  QCoro::Task<std::vector<DeliveryOfficeOrderRow>> fetchOrders(QString statusGroup = {}, QString source = {});

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
