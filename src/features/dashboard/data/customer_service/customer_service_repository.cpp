// The order operations of CustomerServiceRepository: the list, one order, and its two actions.

#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/customer_service/customer_service_requests.h"

namespace kivo {

namespace csr = customer_service_requests;

// Each filter is optional on its own: a search text that is missing or blank after trimming adds
// no "q" to the query, and the page and page size are passed on without a range check.
QCoro::Task<PagedResponse<std::vector<CustomerServiceOrderRow>>> CustomerServiceRepository::fetchOrders(
    int page, int perPage, QString q, std::optional<bool> delivered) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("q"), q);
  // Tests whether a value is present, not what it is, so there are three cases: none sends no
  // filter, while true and false are both sent. Testing the bool itself would lose the filter for
  // undelivered orders.
  if (delivered) options.query.add(QStringLiteral("delivered"), *delivered);
  auto reply = m_http->get(QStringLiteral("/customer-service/orders"), std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<CustomerServiceOrderRow>(response.data, "orders");
}

QCoro::Task<CustomerServiceOrderDetails> CustomerServiceRepository::fetchOrderDetails(QString orderId) {
  const QString path = csr::itemPath("orders", orderId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return csr::recordUnder<CustomerServiceOrderDetails>(response.data, "order");
}

// The reply is not read; a caller that wants the order's new state has to call fetchOrderDetails
// afterwards.
QCoro::Task<void> CustomerServiceRepository::markOrderInstaPaid(QString orderId, std::optional<QString> reference) {
  const QString path = csr::itemPath("orders", orderId, "insta/mark-paid");
  Json body = Json::object();
  // The key is always part of the body, even without a reference, unlike the search text in
  // fetchOrders, which is left out when blank.
  body["reference"] = csr::trimmedOrNull(reference);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Works like markOrderInstaPaid: the "reason" key is always sent, and success is reported only by
// the task ending without an exception.
QCoro::Task<void> CustomerServiceRepository::resetOrderDelivery(QString orderId, std::optional<QString> reason) {
  const QString path = csr::itemPath("orders", orderId, "delivery/reset");
  Json body = Json::object();
  body["reason"] = csr::trimmedOrNull(reason);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

}  // namespace kivo
