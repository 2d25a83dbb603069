#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

bool AdminRatedOrderRow::hasAnyReview() const {
  return orderReview || sellerReview || deliveryReview || !productReviews.empty();
}

AdminRatedOrderRow AdminRatedOrderRow::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& row = asMap(json);
  AdminRatedOrderRow r;
  r.id = plainText(row, "id");
  r.orderId = asInt(firstValue(row, {"numericId", "orderId", "order_id"}));
  r.customer = textOr(row, {"customer"}, r.customer);
  r.customerPhone = textOr(row, {"customerPhone", "customer_phone"});
  r.seller = textOr(row, {"seller"}, r.seller);
  r.driver = textOr(row, {"driver"}, r.driver);
  r.total = plainText(row, "total");
  r.createdAt = textOr(row, {"createdAt", "created_at"});
  r.averageRating = asDouble(firstValue(row, {"averageRating", "average_rating"}));
  r.customerId = asInt(firstValue(row, {"customerId", "customer_id"}));
  r.sellerId = asInt(firstValue(row, {"sellerId", "seller_id"}));
  const Json* ticketId = firstPresent(row, {"ticketId", "ticket_id"});
  if (ticketId) r.ticketId = asInt(*ticketId);
  r.ticketNumber = optionalTextForm(row, {"ticketNumber", "ticket_number"});
  if (!r.ticketNumber && ticketId) r.ticketNumber = QStringLiteral("#") + textForm(*ticketId);
  r.orderReview = AdminEntityReview::fromOptional(firstValue(row, {"orderReview", "order_review"}));
  r.sellerReview = AdminEntityReview::fromOptional(firstValue(row, {"sellerReview", "seller_review"}));
  r.deliveryReview = AdminEntityReview::fromOptional(firstValue(row, {"deliveryReview", "delivery_review"}));
  r.productReviews = mappedRecords<AdminProductReviewItem>(firstPresent(row, {"productReviews", "product_reviews"}));
  return r;
}

}  // namespace kivo
