#pragma once

namespace kivo {

// The kind of a dashboard frame, in this order. The delivery-office dashboard runs under
// `delivery` and is told apart by the signed-in user's delivery-office membership.
enum class DashboardRole { admin, seller, delivery, captain, customerService };

// The two list styles of the dashboard navigation; the collapsed icon rail is not a style.
enum class DashboardNavStyle { dashboard, customerLike };

}  // namespace kivo
