#include "features/dashboard/data/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller_order_json_read.h"

namespace kivo {

namespace {

// The orders under "orders" (none when it is not a list) and the paging block.
PagedResponse<std::vector<SellerOrder>> readOrderPage(const Json& data) {
  const Json& body = seller_json::asMap(data);
  PagedResponse<std::vector<SellerOrder>> page;
  if (const Json* orders = json::find(body, "orders"); orders && orders->is_array()) {
    page.data.reserve(orders->size());
    for (const Json& element : *orders) page.data.push_back(SellerOrder::fromJson(seller_json::asMap(element)));
  }
  if (const Json* block = json::find(body, "pagination")) page.pagination = ApiPagination::fromJson(seller_json::asMap(*block));
  return page;
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<SellerOrder>>> SellerPortalRepository::fetchOrders(int page, int perPage,
                                                                                          std::optional<QString> scope,
                                                                                          QString source) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage).add(QStringLiteral("delivered"), false);
  if (const QString trimmed = scope.value_or(QString()).trimmed(); !trimmed.isEmpty()) {
    options.query.add(QStringLiteral("scope"), trimmed);
  }
  if (const QString trimmed = source.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("source"), trimmed);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/orders"), std::move(options));
  co_return readOrderPage(response.data);
}

}  // namespace kivo
