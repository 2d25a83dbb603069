#pragma once

#include "features/customer/domain/customer_cart_payload.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The add-to-cart body of the cart and of a room, keys in this order: "product_id", "quantity"
// (always 1), "weight" (only above 0), "selectedOptions" (always, maybe empty).
Json cartAddBody(std::int64_t productId, const std::vector<CartSelectionInput>& selectedOptions,
                 std::optional<double> weight);

// The customer's personal cart under /customer/cart. Every call answers with the whole cart.
// A line id that is blank fails with a StateError before anything is sent.
class CartRepository {
public:
  explicit CartRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<CustomerCartPayload> fetchCart();
  QCoro::Task<CustomerCartPayload> addToCart(std::int64_t productId, std::vector<CartSelectionInput> selectedOptions = {},
                                             std::optional<double> weight = std::nullopt);
  // PUT /customer/cart/<line id> {"quantity": quantity}.
  QCoro::Task<CustomerCartPayload> updateCartItem(QString itemId, int quantity);
  // DELETE /customer/cart/<line id>, no body.
  QCoro::Task<CustomerCartPayload> removeCartItem(QString itemId);

private:
  KivoHttpClient* m_http;
};

// The StateError of an operation whose path needs an id that is blank.
void requireId(const QString& id, const char* what);

}  // namespace kivo
