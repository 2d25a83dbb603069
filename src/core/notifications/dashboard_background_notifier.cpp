/*
 * Hands out the installed notifier or, while none is set, a static one whose sync() completes at
 * once. The installed object must stay alive until setInstance replaces it.
 */
#include "core/notifications/dashboard_background_notifier.h"

namespace kivo {

namespace {

class InactiveDashboardNotifier final : public DashboardBackgroundNotifier {
public:
  QCoro::Task<void> sync(bool, QString, bool) override { co_return; }
};

DashboardBackgroundNotifier* g_notifier = nullptr;

}  // namespace

DashboardBackgroundNotifier& DashboardBackgroundNotifier::instance() {
  static InactiveDashboardNotifier inactive;
  return g_notifier ? *g_notifier : inactive;
}

void DashboardBackgroundNotifier::setInstance(DashboardBackgroundNotifier* notifier) { g_notifier = notifier; }

}  // namespace kivo
