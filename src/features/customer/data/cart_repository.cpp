/*
 * Runs the cart operations as HTTP requests, each turning its reply into a CustomerCartPayload
 * that replaces what the caller held. Nothing here touches CartStore, so the caller has to pass
 * the cart's lines on for the badges to follow. Errors of the client are not caught and reach
 * whoever awaits the task.
 */
#include "features/customer/data/cart_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"

namespace kivo {

void requireId(const QString& id, const char* what) {
  // A blank id would leave the path naming the whole collection.
  if (id.trimmed().isEmpty()) throw StateError(QStringLiteral("Missing %1.").arg(QLatin1String(what)));
}

Json cartAddBody(std::int64_t productId, const std::vector<CartSelectionInput>& selectedOptions,
                 std::optional<double> weight) {
  Json body = Json::object();
  body["product_id"] = productId;
  body["quantity"] = 1;
  // A missing, zero or negative weight sends no key, while 0.75 is sent as it is.
  if (weight && *weight > 0) body["weight"] = *weight;
  Json options = Json::array();
  for (const CartSelectionInput& selection : selectedOptions) options.push_back(selection.toJson());
  body["selectedOptions"] = std::move(options);
  return body;
}

QCoro::Task<CustomerCartPayload> CartRepository::fetchCart() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/cart"));
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> CartRepository::addToCart(std::int64_t productId,
                                                           std::vector<CartSelectionInput> selectedOptions,
                                                           std::optional<double> weight) {
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/customer/cart"), cartAddBody(productId, selectedOptions, weight));
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> CartRepository::updateCartItem(QString itemId, int quantity) {
  // This runs inside the coroutine, so the StateError arrives when the task is awaited, not at the
  // call itself. It has to stay ahead of the request.
  requireId(itemId, "cart item id");
  Json body = Json::object();
  body["quantity"] = quantity;
  const HttpResponse response = co_await m_http->put(QStringLiteral("/customer/cart/") + pathSegment(itemId), body);
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> CartRepository::removeCartItem(QString itemId) {
  requireId(itemId, "cart item id");
  const HttpResponse response = co_await m_http->del(QStringLiteral("/customer/cart/") + pathSegment(itemId));
  co_return CustomerCartPayload::fromJson(response.data);
}

}  // namespace kivo
