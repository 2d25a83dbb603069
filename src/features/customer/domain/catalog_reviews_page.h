#pragma once

#include "core/utils/json.h"

#include <cstdint>
#include <vector>

namespace kivo {

// One review of a product. Nothing of a single review is shown: the list is handed on whole.
struct CatalogReview {
  static CatalogReview fromJson(const Json& json);
  bool operator==(const CatalogReview&) const = default;
};

// The first page of a product's reviews.
struct CatalogReviewsPage {
  double avg = 0.0;
  std::int64_t total = 0;
  std::vector<CatalogReview> reviews;
  std::int64_t currentPage = 1;  // 1 .. 1000000
  std::int64_t lastPage = 1;     // 1 .. 1000000

  static CatalogReviewsPage fromJson(const Json& json);
  bool operator==(const CatalogReviewsPage&) const = default;
};

}  // namespace kivo
