/*
 * Fetches the administration's dashboard figures with one GET and parses them into a typed value,
 * after checking that the reply is a JSON object.
 */
#include "features/dashboard/data/admin/home/admin_dashboard_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"

namespace kivo {

QCoro::Task<AdminDashboardStats> AdminDashboardRepository::fetchDashboard() {
  const QString path = QStringLiteral("/admin/dashboard");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  if (!response.data.is_object()) throw StateError(QStringLiteral("Unexpected dashboard response"));
  co_return AdminDashboardStats::fromJson(response.data);
}

}  // namespace kivo
