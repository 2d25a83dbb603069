/*
 * Asks the server for a delivery worker's orders and leaves reading the answer to the payload
 * type.
 */
#include "features/dashboard/data/delivery_repository.h"

#include "core/network/kivo_http_client.h"

namespace kivo {

QCoro::Task<DeliveryOrdersPayload> DeliveryRepository::fetchOrders(std::optional<QString> mode) {
  RequestOptions options;
  // An absent mode and one of only spaces both end up empty here, so neither is sent.
  if (const QString trimmed = mode.value_or(QString()).trimmed(); !trimmed.isEmpty()) {
    options.query.add(QStringLiteral("mode"), trimmed);
  }
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/orders"), std::move(options));
  co_return DeliveryOrdersPayload::fromJson(response.data);
}

}  // namespace kivo
