#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> AdminRepository::fetchOrders(int page, int perPage, QString search,
                                                                                     QString statusGroup) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  if (const QString trimmed = search.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("search"), trimmed);
  if (const QString trimmed = statusGroup.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("status_group"), trimmed);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/orders"), std::move(options));
  co_return readPagedList<AdminOrderRow>(seller_json::asMap(response.data), "orders",
                                          [](const Json& row) { return AdminOrderRow::fromJson(row); });
}

}  // namespace kivo
