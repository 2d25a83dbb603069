#pragma once

#include "features/dashboard/domain/admin/home/admin_dashboard_stats.h"

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// The platform figures of the administration's home and reports pages. Holds only the HTTP
// client and keeps no state, so callers build one whenever they need it.
class AdminDashboardRepository {
public:
  explicit AdminDashboardRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /admin/dashboard. A reply that is not an object fails with StateError "Unexpected
  // dashboard response"; a strict figure of another kind with json::JsonReadError; transport and
  // HTTP failures reach the caller unchanged.
  QCoro::Task<AdminDashboardStats> fetchDashboard();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
