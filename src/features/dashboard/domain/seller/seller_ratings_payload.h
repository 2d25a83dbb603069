#pragma once

#include "core/network/paging.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_review_item.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One bar of the rating distribution.
struct SellerRatingBucket {
  QString label;
  std::int64_t percent = 0;

  static SellerRatingBucket fromJson(const Json& json);
  bool operator==(const SellerRatingBucket&) const = default;
};

// The store's ratings with one page of reviews.
struct SellerRatingsPayload {
  double avg = 0.0;
  std::int64_t total = 0;
  std::vector<SellerRatingBucket> distribution;
  std::vector<SellerReviewItem> reviews;
  ApiPagination pagination;

  static SellerRatingsPayload fromJson(const Json& json);
  bool operator==(const SellerRatingsPayload&) const = default;
};

}  // namespace kivo
