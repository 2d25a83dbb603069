#pragma once

// The two read-only sections of the order page: "Ratings & reviews" (the store's, the delivery's,
// the order's and each product's review) and "Order activity" (the delivery assignment and the
// audit trail). Both come from the record alone and have no requests or actions.

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace kivo::admin {

// The rating clamped to 0..5 as that many "★".
QString starsLabel(std::int64_t rating);
// "Seller review", "Delivery review", "Order review" for "seller", "delivery" and "order".
QString reviewSectionTitle(const QString& kind, bool arabic);
// The icon name of an audit action, by the first of delete, cancel, assign, confirm, refund and
// deliver that the trimmed, lower-cased action holds; history for none.
QString auditIcon(const QString& action);
// "name: value • ..." over the first four values that are present, not blank and not "null".
QString auditDetailsLabel(const Json& details);

// The sections, or nullptr when they have nothing to show.
QWidget* buildOrderReviewsSection(const AdminOrderDetailsOrder& order, QWidget* parent);
QWidget* buildOrderAuditSection(const AdminOrderDetailsOrder& order, QWidget* parent);

}  // namespace kivo::admin
