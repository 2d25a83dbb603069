#pragma once

#include "features/dashboard/domain/delivery_orders_payload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The delivery worker's endpoints under /delivery. Holds only the HTTP client and keeps no state,
// so callers build one whenever they need it. Transport and HTTP failures reach the caller as the
// client's exceptions.
class DeliveryRepository {
public:
  explicit DeliveryRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /delivery/orders, with "mode" (trimmed) only when a mode is given and not blank
  // ("completed" for finished orders). A body that is not an object gives a payload of defaults.
  QCoro::Task<DeliveryOrdersPayload> fetchOrders(std::optional<QString> mode = std::nullopt);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
