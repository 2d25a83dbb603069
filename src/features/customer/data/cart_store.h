#pragma once

#include "features/customer/domain/customer_cart_payload.h"

#include <QMap>
#include <QObject>

#include <cstdint>
#include <vector>

namespace kivo {

// How many of each product lie in the cart, for the cart badges of every customer screen.
// Process-wide; every update publishes a new map and tells countsChanged(), also when the
// content is the same.
class CartStore : public QObject {
  Q_OBJECT
public:
  static CartStore& instance();

  // Product id to the quantity in the cart.
  static const QMap<std::int64_t, std::int64_t>& counts();
  // The lines of a cart or room answer: each product's quantities added up over its lines.
  static void setAllFromItems(const std::vector<CustomerCartItem>& items);
  // An empty cart (sign-out).
  static void clear();

signals:
  void countsChanged();

private:
  CartStore() = default;
  void publish(QMap<std::int64_t, std::int64_t> counts);

  QMap<std::int64_t, std::int64_t> m_counts;
};

}  // namespace kivo
