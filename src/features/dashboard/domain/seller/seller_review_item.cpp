/*
 * Reads one customer review from JSON, leniently for the rating but strictly for the reply.
 */
#include "features/dashboard/domain/seller/seller_review_item.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerReviewItem SellerReviewItem::fromJson(const Json& json) {
  SellerReviewItem review;
  review.id = json::readText(json, "id");
  review.customer = json::readText(json, "customer");
  // find gives a pointer, so a missing rating stays 0 without a dereference; asInt rounds a real,
  // so 4.5 becomes 5.
  const Json* rating = json::find(json, "rating");
  review.rating = rating ? seller_json::asInt(*rating) : 0;
  review.comment = json::readText(json, "comment");
  review.time = json::readText(json, "time");
  review.orderId = json::readText(json, "orderId");
  review.reply = json::readStrictString(json, "reply");
  return review;
}

}  // namespace kivo
