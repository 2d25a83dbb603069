#include "features/customer/data/customer_orders_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"

namespace kivo {

Paginated<CustomerOrderSummary> customerOrdersFromResponse(const Json& reply, int requestedPage) {
  Paginated<CustomerOrderSummary> page;
  if (!reply.is_object()) return page;
  if (const Json* rows = json::find(reply, "data"); rows && rows->is_array()) {
    page.data.reserve(rows->size());
    for (const Json& row : *rows) page.data.push_back(CustomerOrderSummary::fromJson(row));
  }
  static const Json noMeta = Json::object();
  const Json* metaValue = json::find(reply, "meta");
  const Json& meta = metaValue && metaValue->is_object() ? *metaValue : noMeta;
  const std::int64_t currentPage = json::readIntLenient(meta, "current_page");
  const std::int64_t lastPage = json::readIntLenient(meta, "last_page");
  const std::int64_t total = json::readIntLenient(meta, "total");
  page.currentPage = currentPage != 0 ? currentPage : requestedPage;
  page.lastPage = lastPage != 0 ? lastPage : page.currentPage;
  page.total = total != 0 ? total : static_cast<std::int64_t>(page.data.size());
  return page;
}

QCoro::Task<Paginated<CustomerOrderSummary>> CustomerOrdersRepository::fetchOrders(int page, int perPage) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/orders"), std::move(options));
  co_return customerOrdersFromResponse(response.data, page);
}

}  // namespace kivo
