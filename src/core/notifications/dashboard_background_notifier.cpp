#include "core/notifications/dashboard_background_notifier.h"

namespace kivo {

namespace {
DashboardBackgroundNotifier* g_notifier = nullptr;
}

DashboardBackgroundNotifier& DashboardBackgroundNotifier::instance() {
  static RecordingDashboardNotifier recording;
  return g_notifier ? *g_notifier : recording;
}

void DashboardBackgroundNotifier::setInstance(DashboardBackgroundNotifier* notifier) { g_notifier = notifier; }

QCoro::Task<void> RecordingDashboardNotifier::sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) {
  m_state.isAdminPortalUser = isAdminPortalUser;
  m_state.apiBaseUrl = std::move(apiBaseUrl);
  m_state.isSellerPortalUser = isSellerPortalUser;
  ++m_state.syncCount;
  co_return;
}

}  // namespace kivo
