/*
 * Reads and changes a seller's orders over HTTP, each method being a coroutine that suspends while
 * its request runs. Paths for a single seller order come from orderPath, and JSON bodies are
 * filled before the request is awaited. Replies that carry orders are parsed by pageOf or orderOf,
 * while the two driver requests discard theirs. Parameters are taken by value so that the
 * coroutine frame owns them across each suspension.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/seller/seller_portal_order_reply.h"

#include <exception>

namespace kivo {

using namespace seller_portal;

namespace {

constexpr int archivePageSize = 100;
// Together with the page size this caps an archive at 20 * 100 = 2000 orders. Reaching the cap
// ends the loop normally, without an error.
constexpr int archiveMaxPages = 20;

// Without an action the path names the order itself; id "42" with "status" gives
// /seller/orders/42/status. Only the id goes through idSegment, so an action must be a literal
// that is already valid in a path.
QString orderPath(const QString& id, const char* action = nullptr) {
  QString path = QStringLiteral("/seller/orders/") + idSegment(id);
  if (action) path += QLatin1Char('/') + QLatin1String(action);
  return path;
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<SellerOrder>>> SellerPortalRepository::fetchOrders(int page, int perPage,
                                                                                          std::optional<QString> scope,
                                                                                          QString source) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage).add(QStringLiteral("delivered"), false);
  addTrimmed(options.query, QStringLiteral("scope"), scope);
  addTrimmed(options.query, QStringLiteral("source"), source);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/orders"), std::move(options));
  co_return pageOf<SellerOrder>(response.data, "orders");
}

QCoro::Task<SellerOrder> SellerPortalRepository::fetchOrder(QString id) {
  const HttpResponse response = co_await m_http->get(orderPath(id));
  co_return orderOf(response.data);
}

QCoro::Task<std::vector<SellerOrder>> SellerPortalRepository::fetchOrdersArchive(QString scope, QString source) {
  std::vector<SellerOrder> orders;
  for (int page = 1; page <= archiveMaxPages; ++page) {
    // scope and source are passed as copies, not moved, because the following pages need them
    // again.
    auto next = fetchOrders(page, archivePageSize, scope, source);
    PagedResponse<std::vector<SellerOrder>> result = co_await next;
    const bool empty = result.data.empty();
    orders.insert(orders.end(), std::make_move_iterator(result.data.begin()), std::make_move_iterator(result.data.end()));
    // The page is compared after its orders are added, so with lastPage 3 the third page is still
    // included. A paging block of zeros stops after page 1, since 1 >= 0.
    if (page >= result.pagination.lastPage || empty) break;
  }
  co_return orders;
}

QCoro::Task<SellerOrder> SellerPortalRepository::updateOrderStatus(QString id, QString status,
                                                                   SellerStatusChangeOptions options) {
  Json body = Json::object();
  body["status"] = utf8(status);
  putTrimmed(body, "delivery_management_mode", options.deliveryManagementMode);
  if (options.prepMinutes) body["prep_minutes"] = *options.prepMinutes;
  putTrimmed(body, "cancel_reason", options.cancelReason);
  const HttpResponse response = co_await m_http->put(orderPath(id, "status"), std::move(body));
  co_return orderOf(response.data);
}

QCoro::Task<SellerOrder> SellerPortalRepository::updateOrderItems(QString id, Json items, QString reason) {
  Json body = Json::object();
  // Unlike the cancel reason of a status change, this key is present even when trimming leaves an
  // empty text.
  body["reason"] = utf8(reason.trimmed());
  body["items"] = std::move(items);
  const HttpResponse response = co_await m_http->put(orderPath(id, "items"), std::move(body));
  co_return orderOf(response.data);
}

QCoro::Task<Json> SellerPortalRepository::fetchOrderTracking(QString id) {
  // C++ forbids co_await inside a catch handler, so the flag carries the failure out and the
  // second request starts after the handler has ended.
  bool sellerFailed = false;
  HttpResponse response;
  try {
    response = co_await m_http->get(orderPath(id, "tracking"));
  } catch (const std::exception&) {
    // Older orders are tracked only through the customer endpoint; its answer or failure counts.
    sellerFailed = true;
  }
  if (sellerFailed) {
    response = co_await m_http->get(QStringLiteral("/customer/orders/") + idSegment(id) + QStringLiteral("/tracking"));
  }
  co_return seller_json::asMap(response.data);
}

QCoro::Task<void> SellerPortalRepository::assignDeliveryDriver(QString orderId, QString driverId) {
  Json body = Json::object();
  body["seller_delivery_driver_id"] = seller_json::bodyId(driverId);
  co_await m_http->post(orderPath(orderId, "assign-delivery-driver"), std::move(body));
}

QCoro::Task<void> SellerPortalRepository::requestNearbyDrivers(QString orderId) {
  co_await m_http->post(orderPath(orderId, "request-nearby-drivers"), Json::object());
}

QCoro::Task<SellerOrder> SellerPortalRepository::confirmCashReceived(QString orderId) {
  const HttpResponse response = co_await m_http->post(orderPath(orderId, "cash-confirm"), Json::object());
  co_return orderOf(response.data);
}

}  // namespace kivo
