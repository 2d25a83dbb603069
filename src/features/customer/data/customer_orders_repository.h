#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_order_summary.h"
#include "features/customer/domain/paginated.h"

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// The customer's order endpoints under /customer/orders. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it. Transport and HTTP failures reach the caller
// as the client's exceptions.
class CustomerOrdersRepository {
public:
  explicit CustomerOrdersRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /customer/orders with page and per_page; the reply read by customerOrdersFromResponse.
  QCoro::Task<Paginated<CustomerOrderSummary>> fetchOrders(int page, int perPage);

private:
  KivoHttpClient* m_http;
};

// One page of orders from an order-list reply: the rows under "data", the page numbers under
// "meta", each falling back to the requested page, the current page and the row count when 0.
// A reply that is not an object gives an empty first-and-last page.
Paginated<CustomerOrderSummary> customerOrdersFromResponse(const Json& reply, int requestedPage);

}  // namespace kivo
