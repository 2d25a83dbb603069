#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/orders/admin_entity_review.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// An order that its customer rated, as the administration's ratings screen lists it.
struct AdminRatedOrderRow {
  QString id;
  std::int64_t orderId = 0;
  QString customer = QStringLiteral("عميل");
  QString customerPhone;
  QString seller = QStringLiteral("N/A");
  QString driver = QStringLiteral("N/A");
  QString total;
  QString createdAt;
  double averageRating = 0.0;
  std::int64_t customerId = 0;
  std::int64_t sellerId = 0;
  std::optional<std::int64_t> ticketId;
  // The service's ticket number, else "#" and the ticket id as sent, else none.
  std::optional<QString> ticketNumber;
  std::optional<AdminEntityReview> orderReview;
  std::optional<AdminEntityReview> sellerReview;
  std::optional<AdminEntityReview> deliveryReview;
  std::vector<AdminProductReviewItem> productReviews;

  bool hasAnyReview() const;

  // camelCase keys first, then snake_case. Lenient, except that a review text of another kind
  // throws json::JsonReadError (AdminEntityReview), which fails the whole page.
  static AdminRatedOrderRow fromJson(const Json& json);
  bool operator==(const AdminRatedOrderRow&) const = default;
};

}  // namespace kivo
