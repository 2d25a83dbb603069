#pragma once

#include "features/dashboard/domain/seller/seller_dashboard_stats.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The seller home page's figures from /seller/dashboard, with today's orders and revenue
// recounted over the store's own orders of the local calendar day. Holds only the HTTP client.
class SellerDashboardRepository {
public:
  explicit SellerDashboardRepository(KivoHttpClient& http) : m_http(&http) {}

  // A reply that is not an object fails with the StateError "Unexpected dashboard response".
  // With `recomputeTodayStats`, today's figures come from the recount; any failure of the
  // recount (a 403 for staff who may not see orders, say) silently keeps the service's figures.
  QCoro::Task<SellerDashboardStats> fetchDashboard(bool recomputeTodayStats = true);

private:
  struct TodayFigures {
    std::int64_t ordersToday = 0;
    double revenueToday = 0.0;
  };

  QCoro::Task<std::optional<TodayFigures>> recomputeTodayStats();
  // The orders of one kind whose creation falls on now's local day, page by page while a page
  // kept one of today and pages remain.
  QCoro::Task<std::vector<SellerOrder>> fetchOrdersForToday(bool delivered, QDateTime now);

  KivoHttpClient* m_http;
};

}  // namespace kivo
