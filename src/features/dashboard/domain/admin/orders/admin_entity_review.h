#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// A customer's review of an order, a seller or a delivery worker.
struct AdminEntityReview {
  std::optional<std::int64_t> rating;
  std::optional<QString> comment;
  std::optional<QString> reply;
  std::optional<QString> customer;
  std::optional<QString> createdAt;
  std::optional<QString> repliedAt;

  // The rating leniently; "comment", "reply", "customer", "createdAt" and "repliedAt" must be
  // texts or null, else json::JsonReadError fails the whole reply.
  static AdminEntityReview fromJson(const Json& json);
  // The review under `value` when it is an object; none for anything else.
  static std::optional<AdminEntityReview> fromOptional(const Json& value);
  bool operator==(const AdminEntityReview&) const = default;
};

// A review of one product of the order: the review's fields read from the same object, and the
// product's name.
struct AdminProductReviewItem : AdminEntityReview {
  QString productName;  // text form of "productName", else "product_name"

  static AdminProductReviewItem fromJson(const Json& json);
  bool operator==(const AdminProductReviewItem&) const = default;
};

}  // namespace kivo
