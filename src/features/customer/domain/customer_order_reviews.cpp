/*
 * Reads the reviews of one order. The store, delivery and order reviews pass through reviewAt, the
 * product reviews through listOf.
 */
#include "features/customer/domain/customer_order_reviews.h"

#include "features/customer/domain/customer_reading.h"

namespace kivo {

namespace {

// Keeps "no review" apart from an empty one: a missing or non-object value gives none, while an
// empty object gives a review with rating 0.
std::optional<CustomerOrderReview> reviewAt(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  if (!value || !value->is_object()) return std::nullopt;
  return CustomerOrderReview::fromJson(*value);
}

}  // namespace

CustomerOrderReview CustomerOrderReview::fromJson(const Json& json) {
  return {customer::integer(json, {"rating"}), customer::text(json, {"comment"})};
}

CustomerProductReview CustomerProductReview::fromJson(const Json& json) {
  // The values follow the field order; product id and rating share a type, so swapping them would
  // still compile.
  return {customer::integer(json, {"product_id"}), customer::integer(json, {"rating"}), customer::text(json, {"comment"})};
}

CustomerOrderReviews CustomerOrderReviews::fromJson(const Json& reply) {
  const Json& json = customer::objectOr(reply);
  CustomerOrderReviews reviews;
  reviews.seller = reviewAt(json, "seller");
  reviews.delivery = reviewAt(json, "delivery");
  reviews.order = reviewAt(json, "order");
  reviews.products = customer::listOf<CustomerProductReview>(json, "products", CustomerProductReview::fromJson);
  return reviews;
}

}  // namespace kivo
