#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// A customer's review of the seller, carried by an order and listed by the ratings endpoint.
struct SellerReviewItem {
  QString id;
  QString customer;
  std::int64_t rating = 0;
  QString comment;
  QString time;
  QString orderId;
  std::optional<QString> reply;  // the seller's reply

  // Throws json::JsonReadError when "reply" holds anything but a text.
  static SellerReviewItem fromJson(const Json& json);
  bool operator==(const SellerReviewItem&) const = default;
};

}  // namespace kivo
