#include "features/dashboard/domain/seller/seller_ratings_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerRatingBucket SellerRatingBucket::fromJson(const Json& json) {
  return SellerRatingBucket{.label = json::readText(json, "label"),
                            .percent = seller_json::asInt(seller_json::at(json, "percent"))};
}

SellerRatingsPayload SellerRatingsPayload::fromJson(const Json& json) {
  return SellerRatingsPayload{
      .avg = seller_json::asDouble(seller_json::at(json, "avg")),
      .total = seller_json::asInt(seller_json::at(json, "total")),
      .distribution = seller_json::recordList<SellerRatingBucket>(json, "distribution"),
      .reviews = seller_json::recordList<SellerReviewItem>(json, "reviews"),
      .pagination = ApiPagination::fromJson(seller_json::asMap(seller_json::at(json, "pagination"))),
  };
}

}  // namespace kivo
