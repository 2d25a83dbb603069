/*
 * Reads reviews from the service's JSON. fromOptional keeps "no review" apart from an empty one,
 * fromJson reads the fields, and the product variant reuses fromJson before adding its name.
 */
#include "features/dashboard/domain/admin/orders/admin_entity_review.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

AdminEntityReview AdminEntityReview::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& review = asMap(json);
  AdminEntityReview r;
  r.rating = asNullableInt(at(review, "rating"));
  r.comment = strictOptionalText(review, {"comment"});
  r.reply = strictOptionalText(review, {"reply"});
  r.customer = strictOptionalText(review, {"customer"});
  r.createdAt = strictOptionalText(review, {"createdAt"});
  r.repliedAt = strictOptionalText(review, {"repliedAt"});
  return r;
}

std::optional<AdminEntityReview> AdminEntityReview::fromOptional(const Json& value) {
  // An empty object still counts as a review, with every field unset.
  if (!value.is_object()) return std::nullopt;
  return fromJson(value);
}

AdminProductReviewItem AdminProductReviewItem::fromJson(const Json& json) {
  AdminProductReviewItem item;
  // Assigns only the base part of the item; productName is read next from the same object.
  static_cast<AdminEntityReview&>(item) = AdminEntityReview::fromJson(json);
  item.productName = admin_json::textOr(admin_json::asMap(json), {"productName", "product_name"});
  return item;
}

}  // namespace kivo
