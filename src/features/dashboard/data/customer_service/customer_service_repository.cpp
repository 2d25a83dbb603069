#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

QCoro::Task<PagedResponse<std::vector<CustomerServiceOrderRow>>> CustomerServiceRepository::fetchOrders(
    int page, int perPage, QString q, std::optional<bool> delivered) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  if (const QString trimmed = q.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("q"), trimmed);
  if (delivered) options.query.add(QStringLiteral("delivered"), *delivered);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer-service/orders"), std::move(options));
  co_return readPagedList<CustomerServiceOrderRow>(seller_json::asMap(response.data), "orders",
                                                    [](const Json& row) { return CustomerServiceOrderRow::fromJson(row); });
}

}  // namespace kivo
