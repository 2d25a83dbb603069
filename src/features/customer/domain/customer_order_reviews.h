#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The customer's review of the store, the delivery or the order as a whole.
struct CustomerOrderReview {
  std::int64_t rating = 0;
  QString comment;

  static CustomerOrderReview fromJson(const Json& json);
  bool operator==(const CustomerOrderReview&) const = default;
};

// The customer's review of one product of an order.
struct CustomerProductReview {
  std::int64_t productId = 0;
  std::int64_t rating = 0;
  QString comment;

  static CustomerProductReview fromJson(const Json& json);
  bool operator==(const CustomerProductReview&) const = default;
};

// The customer's reviews of one order.
struct CustomerOrderReviews {
  std::optional<CustomerOrderReview> seller;
  std::optional<CustomerOrderReview> delivery;
  std::optional<CustomerOrderReview> order;
  std::vector<CustomerProductReview> products;

  static CustomerOrderReviews fromJson(const Json& json);
  bool operator==(const CustomerOrderReviews&) const = default;
};

}  // namespace kivo
